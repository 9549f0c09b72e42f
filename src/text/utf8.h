// UTF-8 as the program reads it, and text from outside (arguments, environment, files, standard
// input) made safe to print: one decoder, one cleaning function.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orveltan {

// What a UTF-8 lead byte starts: the character's length in bytes (0: no lead byte), the value
// bits of the lead byte, and the range of the second byte. The ranges leave out overlong forms
// (E0 80-9F, F0 80-8F), surrogates (ED A0-BF) and values past U+10FFFF (F4 90-BF); C0, C1 and
// F5-FF lead nothing.
struct Utf8Lead {
  std::size_t length;
  char32_t bits;
  unsigned char low, high;
};
Utf8Lead ReadUtf8Lead(unsigned char lead);

// Decodes one UTF-8 character at the start of `bytes` (not empty) into `code`; returns its length,
// or 0 when the bytes there are not well-formed.
std::size_t DecodeUtf8(std::string_view bytes, char32_t& code);

// A control character: C0 (tab and line feed included), DEL or C1.
constexpr bool IsControlCharacter(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// Only printable ASCII (0x20-0x7E): nothing to clean.
constexpr bool IsPrintableAscii(std::string_view text) {
  for (char c : text)
    if (c < ' ' || c > '~') return false;
  return true;
}

// Outside text as it may be printed in text form (a message, a text row, a line on a terminal):
// each control character, in a byte of its own or in its UTF-8 form (C2 80-9F), and each byte that
// is not part of well-formed UTF-8 shown as '?', so that no escape sequence reaches a terminal;
// everything else as it is.
std::string PrintableText(std::string_view text);

}  // namespace orveltan
