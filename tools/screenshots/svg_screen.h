// Draws the screen model as an SVG picture: the 80x25 grid in a monospace font, the DOS colours of
// each cell and the code page 437 glyphs, with the cursor as the text-mode underline.
#pragma once

#include <string>
#include <string_view>

#include "console/screen.h"

namespace orveltan {

// Pixel size of one character cell in the picture.
constexpr int SvgCellWidth = 10;
constexpr int SvgCellHeight = 19;

// The whole picture as UTF-8 text; `title` becomes the picture's accessible title. The same screen
// always gives the same bytes.
std::string ScreenToSvg(const Screen& screen, std::string_view title);

// The colour of a DOS colour number 0-15 as "#rrggbb".
std::string_view DosColor(int color);

}  // namespace orveltan
