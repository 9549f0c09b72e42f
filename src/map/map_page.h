// The page the map is laid out on: its size, the disc's place and size, and the legend's lines and
// the path list below it. On a page (A4 or Letter, portrait) everything fits at any number of
// paths: the list goes into columns, then into a second block of smaller type, and only then does
// the disc shrink. Without a page the picture is 760 pixels wide and grows downwards.
#pragma once

#include <string>
#include <vector>

namespace orveltan {

enum class MapPage { A4, Letter, None };

// The page's size in points (1/72 inch), for the PDF writer; 0 for none.
double PageWidthPoints(MapPage page);
double PageHeightPoints(MapPage page);

struct PageFrame {
  double width = 0, height = 0;       // the picture in pixels (96 an inch)
  std::string widthText, heightText;  // as the SVG's size: "210mm", or the pixels
  double margin = 0;
  double cx = 0, cy = 0, radius = 0;  // the disc
  double captionY = 0;                // the baseline of the legend's first line
  double legendLine = 0;              // the legend's line spacing
  double listTop = 0;                 // the baseline of the path list's first row
  double listFont = 0, listLine = 0;  // the path list's type size and line spacing
  double columnWidth = 0;
  int columns = 1, rows = 0;
};

// The frame for a legend of `legendLines` lines and a path list of entries this wide (pixels at
// the list's usual size of 12 pixels).
PageFrame LayOutPage(MapPage page, int legendLines, const std::vector<double>& entryWidths);

}  // namespace orveltan
