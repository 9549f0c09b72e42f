// The glyph each code page 437 byte is drawn with on the terminal in use.
#pragma once

#include <array>

namespace orveltan {

struct Glyph {
  wchar_t character = L'?';
  bool alternateCharset = false;  // a line or block character of the terminal's own set
};

// Every byte's glyph. In a UTF-8 locale the code page's own character where it takes one column;
// otherwise ASCII as itself, line and block characters and a few symbols as the terminal's
// stand-ins, the rest as the locale has it, and "?" for what it cannot show. Call once curses is
// open.
std::array<Glyph, 256> MakeGlyphTable();

}  // namespace orveltan
