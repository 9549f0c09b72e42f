// The screen model as SVG: one background rectangle per run of cells that share a background, one
// text element per run of cells that share an attribute, stretched to the grid so that any
// monospace font keeps the columns.
#include "svg_screen.h"

#include <array>

#include "text/cp437.h"

namespace orveltan {
namespace {

constexpr std::array<std::string_view, 16> Palette = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};
// At this size the advance of the common monospace fonts is the cell's width and their box
// characters span its height, so the grid holds even where a viewer ignores textLength.
constexpr std::string_view FontSize = "16.6";
constexpr int Baseline = 15;  // from the top of a cell
constexpr int CursorHeight = 2;

std::size_t Foreground(unsigned char attr) { return attr & 0x0Fu; }
std::size_t Background(unsigned char attr) { return (attr >> 4) & 0x07u; }

// One cell's glyph, escaped for XML text.
void AppendGlyph(std::string& out, unsigned char byte) {
  char32_t code = Cp437ToUnicode(byte);
  switch (code) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    case '\'': out += "&apos;"; break;
    default: AppendUtf8(out, code);
  }
}

std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) AppendGlyph(out, static_cast<unsigned char>(c));
  return out;
}

std::string Rect(int x, int y, int width, int height, std::string_view color) {
  return "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" fill=\"" + std::string(color) + "\"/>\n";
}

void AppendBackgrounds(std::string& out, const Screen& screen, int row) {
  int y = (row - 1) * SvgCellHeight;
  for (int c = 1; c <= Screen::Columns;) {
    std::size_t bg = Background(screen.At(c, row).attr);
    int end = c;
    while (end <= Screen::Columns && Background(screen.At(end, row).attr) == bg) ++end;
    if (bg != 0) out += Rect((c - 1) * SvgCellWidth, y, (end - c) * SvgCellWidth, SvgCellHeight, Palette[bg]);
    c = end;
  }
}

void AppendTexts(std::string& out, const Screen& screen, int row) {
  int y = (row - 1) * SvgCellHeight + Baseline;
  for (int c = 1; c <= Screen::Columns;) {
    std::size_t fg = Foreground(screen.At(c, row).attr);
    int end = c;
    while (end <= Screen::Columns && Foreground(screen.At(end, row).attr) == fg) ++end;
    // Blanks at either end of a run add nothing but width.
    int first = c;
    while (first < end && Cp437ToUnicode(screen.At(first, row).ch) == U' ') ++first;
    int last = end - 1;
    while (last >= first && Cp437ToUnicode(screen.At(last, row).ch) == U' ') --last;
    if (first <= last) {
      out += "<text x=\"" + std::to_string((first - 1) * SvgCellWidth) + "\" y=\"" + std::to_string(y) +
             "\" textLength=\"" + std::to_string((last - first + 1) * SvgCellWidth) +
             "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" + std::string(Palette[fg]) + "\">";
      for (int k = first; k <= last; ++k) AppendGlyph(out, screen.At(k, row).ch);
      out += "</text>\n";
    }
    c = end;
  }
}

}  // namespace

std::string_view DosColor(int color) { return Palette[color & 0x0F]; }

std::string ScreenToSvg(const Screen& screen, std::string_view title) {
  const int width = Screen::Columns * SvgCellWidth;
  const int height = Screen::Rows * SvgCellHeight;
  std::string out;
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
         "\" font-family=\"DejaVu Sans Mono, Consolas, Menlo, monospace\" font-size=\"" + std::string(FontSize) +
         "\" xml:space=\"preserve\" style=\"white-space:pre\">\n";
  out += "<title>" + Escaped(title) + "</title>\n";
  out += Rect(0, 0, width, height, Palette[0]);
  for (int row = 1; row <= Screen::Rows; ++row) AppendBackgrounds(out, screen, row);
  // The cursor: the underline of a text-mode screen, in its cell's foreground colour.
  const Cell& under = screen.At(screen.CursorColumn(), screen.CursorRow());
  out += Rect((screen.CursorColumn() - 1) * SvgCellWidth, screen.CursorRow() * SvgCellHeight - CursorHeight - 1,
              SvgCellWidth, CursorHeight, Palette[Foreground(under.attr)]);
  for (int row = 1; row <= Screen::Rows; ++row) AppendTexts(out, screen, row);
  out += "</svg>\n";
  return out;
}

}  // namespace orveltan
