// Code page 437, the screen's character set, and Unicode.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orveltan {

// The Unicode character that shows a byte on screen; every byte has a visible glyph.
char32_t Cp437ToUnicode(unsigned char byte);

// The byte for a typed or filed Unicode character: printable ASCII and the characters of
// 0x80-0xFF; none for control characters and for what the code page does not have.
std::optional<unsigned char> UnicodeToCp437(char32_t code);

// Appends the UTF-8 form of a character of the Basic Multilingual Plane (every glyph of the table).
void AppendUtf8(std::string& out, char32_t code);

// Code page 437 text as UTF-8, glyph by glyph.
std::string Cp437ToUtf8(std::string_view text);

}  // namespace orveltan
