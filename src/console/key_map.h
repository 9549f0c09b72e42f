// Terminal keys to DOS key codes: the one table of the terminal face, kept apart from curses so
// that a test can read it. Keys are named by their terminal-description capability (khome, kf13)
// and by the strings terminals send.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_codes.h"

namespace orveltan {

// A key as the program reads it: a plain code, or an extended key (0, then its scan code).
struct DosKey {
  int code = 0;
  bool extended = false;
  bool operator==(const DosKey&) const = default;
};

// A key the terminal delivered that has no DOS code: a character code page 437 lacks (a typed
// "€"), a function key this table does not know. It is still a key: extended, with a scan code no
// DOS key has, so "press a key" takes it, every question refuses it with the beep (as any other
// extended key) and the typed-line editor drops it.
constexpr DosKey KeyWithoutDosCode{scan::NoDosCode, true};

// Modifier bits of a function key, as terminals encode them (their parameter minus one).
namespace modifier {
constexpr int Shift = 1;
constexpr int Alt = 2;
constexpr int Ctrl = 4;
}  // namespace modifier

// Function key n (1-12) with the given modifier bits, as DOS reports it. The keyboard gives Alt
// precedence over Ctrl and Ctrl over Shift; nothing for n outside 1-12.
std::optional<DosKey> FunctionKey(int n, int modifiers);

// A character the terminal delivered (a Unicode code point): control characters as themselves
// (Ctrl+letter 1-26, Esc 27), DEL as Backspace, NUL as Ctrl+@, printable characters as their code
// page 437 byte; nothing for a character the code page does not have.
std::optional<DosKey> CharacterKey(char32_t character);

// Esc followed at once by more (Alt+letter, a sequence no table here knows) is one key, with no
// DOS code. What the character `next` does to such a key, given the characters after the Esc so
// far: it does not belong (it is a key of its own), it belongs and the key is whole, or it belongs
// and more may follow. After Esc any character belongs (Alt+character); after ESC [ or ESC O
// parameter and intermediate bytes go on and a final byte ends the sequence, as terminals send
// them; ESC [ [ takes one letter more (the Linux console's F1-F5).
enum class EscapeStep { NotPart, Last, GoesOn };
EscapeStep NextInEscape(std::u32string_view afterEsc, char32_t next);
// The longest run after an Esc that is taken as one key; what comes after it is a key of its own.
constexpr std::size_t LongestEscapeRun = 32;

// The function key a string denotes, in the forms terminals send: ESC O P-S, ESC [ 11-24 ~,
// ESC [ [ A-E (F1-F12); ESC [ 1 ; m P-S, ESC O m P-S, ESC [ n ; m ~ (with modifier m - 1);
// ESC [ 25-34 ~ (the Linux console's Shift+F3-F10).
std::optional<DosKey> FunctionKeyFromSequence(std::string_view sequence);

// The key a terminal-description key capability stands for, given its name and its string:
// kf1-kf12 are F1-F12 by number, kf13-kf63 by what their string encodes (terminals number them
// differently), the others by name.
std::optional<DosKey> CapabilityKey(std::string_view name, std::string_view sequence);

// Every key capability the terminal face looks up, kf1-kf63 included.
const std::vector<std::string>& KeyCapabilityNames();

// Strings that common terminals (xterm, tmux, the Linux console) send, for teaching curses those
// its description of the terminal lacks.
struct KnownSequence {
  std::string sequence;
  DosKey key;
};
const std::vector<KnownSequence>& KnownSequences();

}  // namespace orveltan
