// The map's page (see map_page.h).
#include "map/map_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orveltan {
namespace {

constexpr double PixelsPerPoint = 96.0 / 72.0;
constexpr double FreeWidth = 760;  // the picture without a page
// From the page's top to the disc's: the title, the subtitle and the rim's text.
constexpr double AboveDisc = 114;
// Room for the rim's text on either side of the disc.
constexpr double RimText = 40;
// From the disc's foot to the legend's first baseline.
constexpr double BelowDisc = 44;
constexpr double LargestRadius = 330, SmallestRadius = 150;
constexpr double ListFont = 12, ListLine = 15, CompactFont = 9.5, CompactLine = 11.5;
constexpr double ColumnGap = 18;

struct Size {
  double width, height;  // points
  const char *widthText, *heightText;
};

Size SizeOf(MapPage page) {
  if (page == MapPage::A4) return {595.2756, 841.8898, "210mm", "297mm"};
  if (page == MapPage::Letter) return {612, 792, "8.5in", "11in"};
  return {0, 0, "", ""};
}

std::string Pixels(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

// The list in as many columns as the width holds, at a type size; its rows.
void Columns(PageFrame& frame, const std::vector<double>& widths, double font, double line) {
  double widest = 0;
  for (double w : widths) widest = std::max(widest, w * font / ListFont);
  frame.listFont = font;
  frame.listLine = line;
  frame.columnWidth = widest + ColumnGap;
  double room = frame.width - 2 * frame.margin;
  frame.columns = std::max(1, static_cast<int>(room / frame.columnWidth));
  auto count = static_cast<int>(widths.size());
  frame.rows = (count + frame.columns - 1) / frame.columns;
}

// The disc's radius that leaves room for `below` pixels under it, at most the largest.
double RadiusFor(const PageFrame& frame, double below) {
  double room = frame.height - frame.margin - below - BelowDisc - AboveDisc - frame.margin;
  return std::min({LargestRadius, frame.width / 2 - frame.margin - RimText, room / 2});
}

}  // namespace

double PageWidthPoints(MapPage page) { return SizeOf(page).width; }
double PageHeightPoints(MapPage page) { return SizeOf(page).height; }

PageFrame LayOutPage(MapPage page, int legendLines, const std::vector<double>& entryWidths) {
  PageFrame frame;
  Size size = SizeOf(page);
  bool free = page == MapPage::None;
  frame.margin = free ? 24 : 36;
  frame.width = free ? FreeWidth : size.width * PixelsPerPoint;
  frame.height = free ? 0 : size.height * PixelsPerPoint;
  frame.legendLine = ListLine;
  double legend = legendLines * ListLine;
  Columns(frame, entryWidths, ListFont, ListLine);
  if (free) {
    frame.radius = LargestRadius;
  } else {
    frame.radius = RadiusFor(frame, legend + frame.rows * ListLine);
    if (frame.radius < RadiusFor(frame, 0)) {
      // The list's second block: smaller type in more columns, before the disc gives way.
      Columns(frame, entryWidths, CompactFont, CompactLine);
      frame.radius = std::max(SmallestRadius, RadiusFor(frame, legend + frame.rows * CompactLine));
    }
  }
  frame.cx = frame.width / 2;
  frame.cy = frame.margin + AboveDisc + frame.radius;
  frame.captionY = frame.cy + frame.radius + BelowDisc;
  frame.listTop = frame.captionY + legend;
  double bottom = frame.listTop + (frame.rows - 1) * frame.listLine + frame.margin;
  if (free) frame.height = std::max(900.0, std::ceil(bottom));
  if (!free && bottom > frame.height && frame.rows > 1) {
    // More paths than even the smallest disc leaves room for: the rows close up.
    frame.listLine = (frame.height - frame.margin - frame.listTop) / (frame.rows - 1);
    frame.listFont = std::min(frame.listFont, frame.listLine * 0.85);
  }
  frame.widthText = free ? Pixels(frame.width) : size.widthText;
  frame.heightText = free ? Pixels(frame.height) : size.heightText;
  return frame;
}

}  // namespace orveltan
