// Terminal keys to DOS key codes.
#include "console/key_map.h"

#include <array>
#include <charconv>

#include "text/cp437.h"

namespace orveltan {
namespace {

constexpr int KeyDelete = 127;  // what most terminals send for Backspace
constexpr char Esc = '\x1B';

constexpr DosKey Plain(int code) { return DosKey{code, false}; }
constexpr DosKey Extended(int code) { return DosKey{code, true}; }

// The keys other than the function keys, each with the terminal-description capabilities that
// name it and the strings that xterm, tmux, rxvt and the Linux console send for it. The keypad's
// corner keys (ka1 ...) arrive only in application-keypad mode and mean what they show on a PC
// keypad with NumLock off.
struct EditingKey {
  DosKey key;
  std::array<std::string_view, 3> capabilities;
  std::array<std::string_view, 4> sequences;
};
constexpr EditingKey EditingKeys[] = {
    {Extended(scan::Home), {"khome", "kfnd", "ka1"}, {"\x1B[1~", "\x1B[7~", "\x1B[H", "\x1BOH"}},
    {Extended(scan::Up), {"kcuu1"}, {"\x1B[A", "\x1BOA"}},
    {Extended(scan::PgUp), {"kpp", "ka3"}, {"\x1B[5~"}},
    {Extended(scan::Left), {"kcub1"}, {"\x1B[D", "\x1BOD"}},
    {Extended(scan::Center), {"kb2"}, {"\x1B[E", "\x1B[G", "\x1BOE"}},
    {Extended(scan::Right), {"kcuf1"}, {"\x1B[C", "\x1BOC"}},
    {Extended(scan::End), {"kend", "kslt", "kc1"}, {"\x1B[4~", "\x1B[8~", "\x1B[F", "\x1BOF"}},
    {Extended(scan::Down), {"kcud1"}, {"\x1B[B", "\x1BOB"}},
    {Extended(scan::PgDn), {"knp", "kc3"}, {"\x1B[6~"}},
    {Extended(scan::Ins), {"kich1"}, {"\x1B[2~"}},
    {Extended(scan::Del), {"kdch1"}, {"\x1B[3~"}},
    {Extended(scan::ShiftTab), {"kcbt"}, {"\x1B[Z"}},
    {Plain(KeyEnter), {"kent"}, {}},
    {Plain(KeyBackspace), {"kbs"}, {}},
};

constexpr int FunctionKeyCount = 63;

// The number in ESC [ n ~ for F1-F12 (0: none).
constexpr std::array<int, 13> TildeCodeOfF = {0, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};

// F1-F12 from the number in ESC [ n ~; 0 when n is not one of them.
int FunctionOfTildeCode(int code) {
  for (std::size_t n = 1; n < TildeCodeOfF.size(); ++n)
    if (TildeCodeOfF[n] == code) return static_cast<int>(n);
  return 0;
}

// The Linux console sends ESC [ 25~ 26~ 28~ 29~ 31~ 32~ 33~ 34~ for Shift+F3 to Shift+F10.
constexpr std::array<int, 8> LinuxShiftedCodes = {25, 26, 28, 29, 31, 32, 33, 34};
constexpr int FirstLinuxShifted = 3;

int ShiftedFunctionOfLinuxCode(int code) {
  for (std::size_t i = 0; i < LinuxShiftedCodes.size(); ++i)
    if (LinuxShiftedCodes[i] == code) return static_cast<int>(i) + FirstLinuxShifted;
  return 0;
}

// Reads a decimal number at the front of `text`, removing it; nothing when none is there.
std::optional<int> TakeNumber(std::string_view& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

// Modifier bits from a key's modifier parameter (1 = none, 2 = Shift, ...); nothing for Meta and
// anything beyond it, which DOS keyboards do not have.
std::optional<int> ModifiersOf(int parameter) {
  if (parameter < 1 || parameter > 8) return std::nullopt;
  return parameter - 1;
}

std::optional<DosKey> FinalLetterKey(char final, int modifiers) {
  if (final < 'P' || final > 'S') return std::nullopt;
  return FunctionKey(final - 'P' + 1, modifiers);
}

// What follows ESC O: P, or m P with a modifier parameter m.
std::optional<DosKey> SingleShiftKey(std::string_view rest) {
  int modifiers = 0;
  if (std::optional<int> m = TakeNumber(rest)) {
    std::optional<int> bits = ModifiersOf(*m);
    if (!bits) return std::nullopt;
    modifiers = *bits;
  }
  if (rest.size() != 1) return std::nullopt;
  return FinalLetterKey(rest[0], modifiers);
}

// What follows ESC [: n ~, n ; m ~, 1 ; m P, or the Linux console's [ A to [ E.
std::optional<DosKey> ControlSequenceKey(std::string_view rest) {
  if (rest.size() == 2 && rest[0] == '[') {
    if (rest[1] < 'A' || rest[1] > 'E') return std::nullopt;
    return FunctionKey(rest[1] - 'A' + 1, 0);
  }
  std::optional<int> code = TakeNumber(rest);
  if (!code) return std::nullopt;
  std::optional<int> modifiers = 0;
  bool modified = false;
  if (!rest.empty() && rest[0] == ';') {
    rest.remove_prefix(1);
    std::optional<int> m = TakeNumber(rest);
    if (!m) return std::nullopt;
    modifiers = ModifiersOf(*m);
    if (!modifiers) return std::nullopt;
    modified = true;
  }
  if (rest.size() != 1) return std::nullopt;
  if (rest[0] == '~') {
    if (int n = FunctionOfTildeCode(*code)) return FunctionKey(n, *modifiers);
    if (int n = ShiftedFunctionOfLinuxCode(*code); n && !modified) return FunctionKey(n, modifier::Shift);
    return std::nullopt;
  }
  if (*code != 1 || !modified) return std::nullopt;  // ESC [ 1 ; m P
  return FinalLetterKey(rest[0], *modifiers);
}

// Every function-key sequence that FunctionKeyFromSequence reads: F1-F12 plain and with each
// modifier, the Linux console's F1-F5 and its shifted function keys.
std::vector<std::string> FunctionKeySequences() {
  std::vector<std::string> strings;
  const std::string esc(1, Esc);
  for (char letter = 'A'; letter <= 'E'; ++letter) strings.push_back(esc + "[[" + letter);
  for (std::size_t n = 1; n < TildeCodeOfF.size(); ++n) {
    std::string code = std::to_string(TildeCodeOfF[n]);
    strings.push_back(esc + "[" + code + "~");
    if (n <= 4) strings.push_back(esc + "O" + static_cast<char>('P' + n - 1));
    for (int m = 2; m <= 8; ++m) {
      if (n <= 4)
        strings.push_back(esc + "[1;" + std::to_string(m) + static_cast<char>('P' + n - 1));
      else
        strings.push_back(esc + "[" + code + ";" + std::to_string(m) + "~");
    }
  }
  for (int code : LinuxShiftedCodes) strings.push_back(esc + "[" + std::to_string(code) + "~");
  return strings;
}

}  // namespace

std::optional<DosKey> FunctionKey(int n, int modifiers) {
  if (n < 1 || n > 12 || modifiers < 0 || modifiers > 7) return std::nullopt;
  if (n <= 10) {
    if (modifiers & modifier::Alt) return Extended(scan::AltF1 + n - 1);
    if (modifiers & modifier::Ctrl) return Extended(scan::CtrlF1 + n - 1);
    if (modifiers & modifier::Shift) return Extended(scan::ShiftF1 + n - 1);
    return Extended(scan::F1 + n - 1);
  }
  int offset = n - 11;  // F11 or F12
  if (modifiers & modifier::Alt) return Extended(scan::ShiftF11 + 4 + offset);
  if (modifiers & modifier::Ctrl) return Extended(scan::ShiftF11 + 2 + offset);
  if (modifiers & modifier::Shift) return Extended(scan::ShiftF11 + offset);
  return Extended(scan::F11 + offset);
}

std::optional<DosKey> CharacterKey(char32_t character) {
  if (character == 0) return Extended(scan::CtrlAt);
  if (character < 0x20) return Plain(static_cast<int>(character));
  if (character == KeyDelete) return Plain(KeyBackspace);
  std::optional<unsigned char> byte = UnicodeToCp437(character);
  if (!byte) return std::nullopt;
  return Plain(*byte);
}

EscapeStep NextInEscape(std::u32string_view afterEsc, char32_t next) {
  if (afterEsc.empty()) return next == '[' || next == 'O' ? EscapeStep::GoesOn : EscapeStep::Last;
  if (afterEsc.size() >= LongestEscapeRun) return EscapeStep::NotPart;
  const bool parameter = next >= 0x30 && next <= 0x3F;
  const bool intermediate = next >= 0x20 && next <= 0x2F;
  const bool final = next >= 0x40 && next <= 0x7E;
  if (afterEsc == U"[" && next == '[') return EscapeStep::GoesOn;
  if (afterEsc == U"[[") return final ? EscapeStep::Last : EscapeStep::NotPart;
  if (parameter || (intermediate && afterEsc[0] == '[')) return EscapeStep::GoesOn;
  return final ? EscapeStep::Last : EscapeStep::NotPart;
}

std::optional<DosKey> FunctionKeyFromSequence(std::string_view s) {
  if (s.size() < 3 || s[0] != Esc) return std::nullopt;
  if (s[1] == 'O') return SingleShiftKey(s.substr(2));
  if (s[1] == '[') return ControlSequenceKey(s.substr(2));
  return std::nullopt;
}

std::optional<DosKey> CapabilityKey(std::string_view name, std::string_view sequence) {
  if (name.size() > 2 && name.substr(0, 2) == "kf" && name[2] >= '0' && name[2] <= '9') {
    std::string_view digits = name.substr(2);
    std::optional<int> n = TakeNumber(digits);
    if (!n || !digits.empty() || *n < 1 || *n > FunctionKeyCount) return std::nullopt;
    if (*n <= 12) return FunctionKey(*n, 0);
    return FunctionKeyFromSequence(sequence);
  }
  for (const EditingKey& e : EditingKeys)
    for (std::string_view capability : e.capabilities)
      if (!capability.empty() && capability == name) return e.key;
  return std::nullopt;
}

const std::vector<std::string>& KeyCapabilityNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const EditingKey& e : EditingKeys)
      for (std::string_view capability : e.capabilities)
        if (!capability.empty()) n.emplace_back(capability);
    for (int k = 1; k <= FunctionKeyCount; ++k) n.push_back("kf" + std::to_string(k));
    return n;
  }();
  return names;
}

const std::vector<KnownSequence>& KnownSequences() {
  static const std::vector<KnownSequence> known = [] {
    std::vector<KnownSequence> k;
    for (const EditingKey& e : EditingKeys)
      for (std::string_view sequence : e.sequences)
        if (!sequence.empty()) k.push_back({std::string(sequence), e.key});
    for (const std::string& s : FunctionKeySequences()) k.push_back({s, *FunctionKeyFromSequence(s)});
    return k;
  }();
  return known;
}

}  // namespace orveltan
