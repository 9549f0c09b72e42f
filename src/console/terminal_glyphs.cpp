// The code page 437 glyphs of the terminal face, with curses' stand-ins where the locale has no
// Unicode.
#include "console/terminal_glyphs.h"

#include <langinfo.h>

#include <climits>
#include <cstring>
#include <cwchar>

#include "text/cp437.h"

// Last, so that its macros cannot reach the project's own headers.
#include <curses.h>

namespace orveltan {
namespace {

// The curses stand-in of a glyph where the locale cannot show it: line and block characters and a
// few symbols; nothing for the rest.
const cchar_t* StandIn(char32_t u) {
  // The double and mixed lines U+2552-U+256C come in threes per shape.
  if (u >= 0x2552 && u <= 0x256C) {
    const cchar_t* const shapes[] = {WACS_ULCORNER, WACS_URCORNER, WACS_LLCORNER, WACS_LRCORNER, WACS_LTEE,
                                     WACS_RTEE,     WACS_TTEE,     WACS_BTEE,     WACS_PLUS};
    return shapes[(u - 0x2552) / 3];
  }
  // A table: the code points of one stand-in share its line.
  // clang-format off
  switch (u) {
    case 0x2500:
    case 0x2550: return WACS_HLINE;
    case 0x2502:
    case 0x2551: return WACS_VLINE;
    case 0x250C: return WACS_ULCORNER;
    case 0x2510: return WACS_URCORNER;
    case 0x2514: return WACS_LLCORNER;
    case 0x2518: return WACS_LRCORNER;
    case 0x251C: return WACS_LTEE;
    case 0x2524: return WACS_RTEE;
    case 0x252C: return WACS_TTEE;
    case 0x2534: return WACS_BTEE;
    case 0x253C: return WACS_PLUS;
    case 0x2591:
    case 0x2592:
    case 0x2593: return WACS_CKBOARD;
    case 0x2588:
    case 0x2584:
    case 0x2580:
    case 0x258C:
    case 0x2590:
    case 0x25A0: return WACS_BLOCK;
    case 0x00B0: return WACS_DEGREE;
    case 0x00B1: return WACS_PLMINUS;
    case 0x2264: return WACS_LEQUAL;
    case 0x2265: return WACS_GEQUAL;
    case 0x03C0: return WACS_PI;
    case 0x2022:
    case 0x2219:
    case 0x00B7: return WACS_BULLET;
    case 0x00A3: return WACS_STERLING;
    case 0x2190: return WACS_LARROW;
    case 0x2191: return WACS_UARROW;
    case 0x2192: return WACS_RARROW;
    case 0x2193: return WACS_DARROW;
    case 0x2666: return WACS_DIAMOND;
    default: return nullptr;
  }
  // clang-format on
}

bool Representable(char32_t u) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, static_cast<wchar_t>(u), &state) != static_cast<std::size_t>(-1) &&
         wcwidth(static_cast<wchar_t>(u)) == 1;
}

}  // namespace

std::array<Glyph, 256> MakeGlyphTable() {
  std::array<Glyph, 256> table{};
  bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  for (int b = 0; b < 256; ++b) {
    char32_t u = Cp437ToUnicode(static_cast<unsigned char>(b));
    Glyph& glyph = table[static_cast<std::size_t>(b)];
    if (utf8) {
      if (wcwidth(static_cast<wchar_t>(u)) == 1) glyph.character = static_cast<wchar_t>(u);
    } else if (u == 0x00A0 || (u >= 0x20 && u < 0x7F)) {
      glyph.character = u == 0x00A0 ? L' ' : static_cast<wchar_t>(u);
    } else if (const cchar_t* standIn = StandIn(u)) {
      wchar_t text[CCHARW_MAX + 1] = {};
      attr_t extra = A_NORMAL;
      short pair = 0;
      getcchar(standIn, text, &extra, &pair, nullptr);
      glyph.character = text[0];
      glyph.alternateCharset = (extra & A_ALTCHARSET) != 0;
    } else if (Representable(u)) {
      glyph.character = static_cast<wchar_t>(u);
    }
  }
  return table;
}

}  // namespace orveltan
