// The code page 437 table: every byte shows a visible glyph, and typed characters come back as the
// bytes that show them.
#include <gtest/gtest.h>

#include <set>

#include "text/cp437.h"

namespace orveltan {
namespace {

bool IsControl(char32_t u) { return u < 0x20 || (u >= 0x7F && u < 0xA0); }

TEST(Cp437Test, EveryByteHasAVisibleGlyph) {
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) {
    char32_t u = Cp437ToUnicode(static_cast<unsigned char>(b));
    EXPECT_FALSE(IsControl(u)) << "byte " << b;
    // Only NUL shares its glyph (the blank) with another byte.
    if (b != 0) {
      EXPECT_TRUE(seen.insert(u).second) << "byte " << b;
    }
  }
  struct Case {
    unsigned char byte;
    char32_t glyph;
  } cases[] = {{0x00, U' '}, {0x01, U'☺'}, {0x07, U'•'}, {0x0A, U'◙'}, {0x1B, U'←'}, {0x7F, U'⌂'}, {0x80, U'Ç'},
               {0xB5, U'╡'}, {0xC6, U'╞'}, {0xC9, U'╔'}, {0xCD, U'═'}, {0xE1, U'ß'}, {0xF8, U'°'}, {0xFF, 0x00A0}};
  for (const Case& c : cases) EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << static_cast<int>(c.byte);
}

TEST(Cp437Test, TypedCharactersRoundTrip) {
  for (int b = 0x20; b < 0x100; ++b) {
    if (b == 0x7F) continue;
    std::optional<unsigned char> back = UnicodeToCp437(Cp437ToUnicode(static_cast<unsigned char>(b)));
    ASSERT_TRUE(back.has_value()) << "byte " << b;
    EXPECT_EQ(*back, b);
  }
  // Control characters, and the glyphs that stand for control bytes, are not typed characters.
  for (char32_t u : {char32_t{0x00}, char32_t{0x07}, char32_t{0x1B}, char32_t{0x7F}, char32_t{0x85}, U'☺', U'⌂', U'€'})
    EXPECT_FALSE(UnicodeToCp437(u).has_value()) << static_cast<unsigned>(u);
}

}  // namespace
}  // namespace orveltan
