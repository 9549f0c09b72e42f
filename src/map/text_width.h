// The width of a text in the one font the map names (DejaVu Sans), from the font's own advance
// widths, so labels can be kept apart without a renderer at hand.
#pragma once

#include <string_view>

namespace orveltan {

// The font every text of the map is set in.
inline constexpr char MapFontFamily[] = "DejaVu Sans";

// The advance width of a UTF-8 text at `fontSize` pixels, in pixels. A character the table does not
// hold counts as the widest one, so a measured box is never too small.
double TextWidth(std::string_view text, double fontSize, bool bold = false);

}  // namespace orveltan
