// The cleaning of outside text: controls in every form become '?', well-formed text stays as it is.
#include <gtest/gtest.h>

#include "text/utf8.h"

namespace orveltan::testing {
namespace {

TEST(Utf8Test, PrintableTextCleansControlsAndKeepsCharacters) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Z\xc3\xbcrich \xe2\x86\x92 \xf0\x9f\x93\xa1", "Z\xc3\xbcrich \xe2\x86\x92 \xf0\x9f\x93\xa1"},
      {"\x1b]0;pwned\x07\x1b[2J", "?]0;pwned??[2J"},
      {"a\x9b"
       "2J",
       "a?2J"},  // C1 as a byte of its own
      {"a\xc2\x9b"
       "2J",
       "a?2J"},                                  // C1 in its UTF-8 form: one character, one '?'
      {"\xc2\xa0\xc2\xbf", "\xc2\xa0\xc2\xbf"},  // the first characters past C1 stay
      {"tab\there\x7f\n", "tab?here??"},
      {"\xff\xc0\xaf\xed\xa0\x80", "??????"},  // no UTF-8, an overlong form, a surrogate
      {"\xe2\x82", "??"},                      // cut short
  };
  for (const auto& c : cases) EXPECT_EQ(PrintableText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace orveltan::testing
