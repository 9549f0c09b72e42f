// The terminal face's key table, apart from curses: key capabilities, the strings terminals send,
// and typed characters, each to its DOS key code.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "console/key_map.h"

namespace orveltan {
namespace {

constexpr DosKey Ext(int code) { return DosKey{code, true}; }
constexpr DosKey Key(int code) { return DosKey{code, false}; }

std::string Show(const std::optional<DosKey>& key) {
  if (!key) return "none";
  return (key->extended ? "0," : "") + std::to_string(key->code);
}

// A key string for messages, ESC shown as \E.
std::string Visible(std::string_view sequence) {
  std::string out;
  for (char c : sequence) out += c == '\x1B' ? std::string("\\E") : std::string(1, c);
  return out;
}

TEST(KeyMapTest, CapabilitiesOfTheTerminalDescription) {
  struct Case {
    const char* name;
    const char* sequence;
    std::optional<DosKey> key;
  } cases[] = {
      {"khome", "\x1B[1~", Ext(71)},
      {"kfnd", "\x1B[1~", Ext(71)},
      {"kcuu1", "\x1BOA", Ext(72)},
      {"kpp", "\x1B[5~", Ext(73)},
      {"kcub1", "\x1BOD", Ext(75)},
      {"kcuf1", "\x1BOC", Ext(77)},
      {"kend", "\x1B[4~", Ext(79)},
      {"kslt", "\x1B[4~", Ext(79)},
      {"kcud1", "\x1BOB", Ext(80)},
      {"knp", "\x1B[6~", Ext(81)},
      {"kich1", "\x1B[2~", Ext(82)},
      {"kdch1", "\x1B[3~", Ext(83)},
      {"kbs", "\x7F", Key(8)},
      {"kent", "\x1BOM", Key(13)},
      {"kcbt", "\x1B[Z", Ext(15)},
      // F1-F12 by number, whatever their strings.
      {"kf1", "\x1BOP", Ext(59)},
      {"kf5", "\x1B[[E", Ext(63)},
      {"kf10", "\x1B[21~", Ext(68)},
      {"kf11", "\x1B[23~", Ext(133)},
      {"kf12", "\x1B[24~", Ext(134)},
      // xterm and tmux: Shift from kf13, Ctrl from kf25, Alt from kf49.
      {"kf13", "\x1B[1;2P", Ext(84)},
      {"kf22", "\x1B[21;2~", Ext(93)},
      {"kf25", "\x1B[1;5P", Ext(94)},
      {"kf34", "\x1B[21;5~", Ext(103)},
      {"kf49", "\x1B[1;3P", Ext(104)},
      {"kf58", "\x1B[21;3~", Ext(113)},
      {"kf23", "\x1B[23;2~", Ext(135)},
      {"kf36", "\x1B[24;5~", Ext(138)},
      {"kf60", "\x1B[24;3~", Ext(140)},
      // Two modifiers: Alt before Ctrl before Shift, as the PC keyboard reports them.
      {"kf37", "\x1B[1;6P", Ext(94)},
      {"kf61", "\x1B[1;4P", Ext(104)},
      {"kf44", "\x1B[20;7~", Ext(112)},
      // The Linux console: kf13-kf20 are Shift+F3-F10.
      {"kf13", "\x1B[25~", Ext(86)},
      {"kf16", "\x1B[29~", Ext(89)},
      {"kf20", "\x1B[34~", Ext(93)},
      // Nothing for what the table does not know.
      {"kf13", "\x1B[99~", std::nullopt},
      {"kf40", "", std::nullopt},
      {"kf64", "\x1B[1;2P", std::nullopt},
      {"kf0", "\x1BOP", std::nullopt},
      {"kmous", "\x1B[M", std::nullopt},
      {"kfx", "\x1BOP", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Show(CapabilityKey(c.name, c.sequence)), Show(c.key)) << c.name << " " << Visible(c.sequence);
}

TEST(KeyMapTest, FunctionKeyStrings) {
  struct Case {
    const char* sequence;
    std::optional<DosKey> key;
  } cases[] = {
      {"\x1BOP", Ext(59)},
      {"\x1BOS", Ext(62)},
      {"\x1BO2P", Ext(84)},
      {"\x1BO5Q", Ext(95)},
      {"\x1B[11~", Ext(59)},
      {"\x1B[15~", Ext(63)},
      {"\x1B[17~", Ext(64)},
      {"\x1B[24~", Ext(134)},
      {"\x1B[[A", Ext(59)},
      {"\x1B[[E", Ext(63)},
      {"\x1B[1;2S", Ext(87)},
      {"\x1B[15;2~", Ext(88)},
      {"\x1B[15;5~", Ext(98)},
      {"\x1B[17;3~", Ext(109)},
      {"\x1B[23;5~", Ext(137)},
      {"\x1B[24;2~", Ext(136)},
      {"\x1B[24;7~", Ext(140)},
      // Meta, an unknown number, a modifier on the Linux console's codes, broken forms.
      {"\x1B[1;9P", std::nullopt},
      {"\x1B[16~", std::nullopt},
      {"\x1B[25;2~", std::nullopt},
      {"\x1B[2;2P", std::nullopt},
      {"\x1B[1P", std::nullopt},
      {"\x1B[15;2", std::nullopt},
      {"\x1B[[F", std::nullopt},
      {"\x1BOT", std::nullopt},
      {"\x1B[15;~", std::nullopt},
      {"\x1B[A", std::nullopt},
      {"OP", std::nullopt},
      {"\x1B", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(FunctionKeyFromSequence(c.sequence)), Show(c.key)) << Visible(c.sequence);
}

TEST(KeyMapTest, TypedCharacters) {
  struct Case {
    char32_t character;
    std::optional<DosKey> key;
  } cases[] = {
      {U'a', Key('a')},
      {U'X', Key('X')},
      {U' ', Key(' ')},
      {U'~', Key('~')},
      {U'\r', Key(13)},
      {U'\n', Key(10)},
      {U'\t', Key(9)},
      {0x1B, Key(27)},
      {0x01, Key(1)},
      {0x1A, Key(26)},
      {0x1C, Key(28)},
      {0x08, Key(8)},
      {0x7F, Key(8)},
      {0x00, Ext(3)},
      {U'é', Key(0x82)},
      {U'Ç', Key(0x80)},
      {U'ß', Key(0xE1)},
      {U'°', Key(0xF8)},
      {0x00A0, Key(0xFF)},
      {U'╔', Key(0xC9)},
      // Nothing for characters the code page does not have, for C1 controls, and for the glyphs
      // that only show the control bytes.
      {U'€', std::nullopt},
      {U'ő', std::nullopt},
      {0x0085, std::nullopt},
      {U'☺', std::nullopt},
      {0x110000, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Show(CharacterKey(c.character)), Show(c.key)) << static_cast<unsigned>(c.character);
}

TEST(KeyMapTest, KnownSequencesCoverTheCommonTerminals) {
  std::map<std::string, DosKey> known;
  for (const KnownSequence& k : KnownSequences()) {
    auto [it, added] = known.emplace(k.sequence, k.key);
    EXPECT_TRUE(added) << "twice: " << Visible(k.sequence);
  }
  struct Case {
    const char* sequence;
    DosKey key;
  } expected[] = {
      {"\x1B[1~", Ext(71)},    {"\x1BOH", Ext(71)},      {"\x1B[H", Ext(71)},      {"\x1B[7~", Ext(71)},
      {"\x1B[4~", Ext(79)},    {"\x1BOF", Ext(79)},      {"\x1B[A", Ext(72)},      {"\x1BOB", Ext(80)},
      {"\x1B[3~", Ext(83)},    {"\x1B[Z", Ext(15)},      {"\x1BOP", Ext(59)},      {"\x1B[[A", Ext(59)},
      {"\x1B[11~", Ext(59)},   {"\x1B[1;2P", Ext(84)},   {"\x1B[1;5Q", Ext(95)},   {"\x1B[1;3R", Ext(106)},
      {"\x1B[15;2~", Ext(88)}, {"\x1B[21;5~", Ext(103)}, {"\x1B[21;3~", Ext(113)}, {"\x1B[24;2~", Ext(136)},
      {"\x1B[25~", Ext(86)},
  };
  for (const Case& c : expected) {
    auto found = known.find(c.sequence);
    ASSERT_NE(found, known.end()) << Visible(c.sequence);
    EXPECT_EQ(Show(found->second), Show(c.key)) << Visible(c.sequence);
  }
  // curses cannot be taught a string that begins another one.
  for (const auto& [a, keyA] : known)
    for (const auto& [b, keyB] : known)
      EXPECT_FALSE(a != b && b.starts_with(a)) << Visible(a) << " begins " << Visible(b);
}

// How many characters after an Esc make one key with it, the characters coming at once.
std::size_t EscapeRun(std::u32string_view after) {
  std::u32string taken;
  for (char32_t c : after) {
    EscapeStep step = NextInEscape(taken, c);
    if (step == EscapeStep::NotPart) break;
    taken.push_back(c);
    if (step == EscapeStep::Last) break;
  }
  return taken.size();
}

TEST(KeyMapTest, EscapeWithMoreAtOnceIsOneKey) {
  struct Case {
    std::u32string_view after;  // what follows the Esc
    std::size_t run;            // how much of it belongs to the key
  } cases[] = {
      {U"x", 1},    {U"xB", 1},  {U"\x1B", 1},   {U"\x1B[A", 1},   {U"[99~", 4}, {U"[99~5", 4}, {U"[1;9Z0", 5},
      {U"[ q", 3},  {U"[\r", 1}, {U"[", 1},      {U"OP", 2},       {U"O5P", 3},  {U"O x", 1},   {U"[[A", 3},
      {U"[[Ab", 3}, {U"[[1", 2}, {U"[?1;2c", 6}, {U"[9\x1B[A", 2}, {U"é", 1},    {U"[9é", 2},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (char32_t ch : c.after) shown += ch < 0x80 ? static_cast<char>(ch) : '?';
    EXPECT_EQ(EscapeRun(c.after), c.run) << Visible(shown);
  }
  // A flood of parameters is cut: what follows the longest run is a key of its own.
  EXPECT_EQ(EscapeRun(U"[" + std::u32string(100, U'1') + U"~"), LongestEscapeRun);
}

TEST(KeyMapTest, CapabilityNamesIncludeEveryFunctionKey) {
  const auto& names = KeyCapabilityNames();
  for (const char* name : {"khome", "kend", "kdch1", "kbs", "kf1", "kf12", "kf13", "kf63"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  EXPECT_EQ(std::find(names.begin(), names.end(), "kf64"), names.end());
}

}  // namespace
}  // namespace orveltan
