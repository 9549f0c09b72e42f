// The map as PDF or PNG: the SVG picture rendered by librsvg onto a cairo surface, a PDF page of
// the page's true size or a PNG of the picture's pixels. The only file that sees librsvg or cairo.
#pragma once

#include <string>

namespace orveltan {

enum class PictureFormat { Svg, Pdf, Png };

// Renders `svg`, `widthPixels` x `heightPixels` at 96 pixels an inch, into `bytes`: a PDF of one
// page of that size in points, or a PNG of that many pixels. False, with `error` set, when the
// libraries refuse it.
bool RenderPicture(const std::string& svg, PictureFormat format, double widthPixels, double heightPixels,
                   std::string& bytes, std::string& error);

}  // namespace orveltan
