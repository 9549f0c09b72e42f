// The SVG renderer: colours, glyphs, escaping and the cursor, on a small screen.
#include <gtest/gtest.h>

#include "svg_screen.h"

namespace orveltan {
namespace {

TEST(SvgScreenTest, HighlightGlyphsAndEscapes) {
  Screen screen;
  screen.MoveCursor(3, 2);
  screen.SetAttribute(0x70);  // black on light grey
  for (char ch : std::string("<a&\"'>")) screen.Put(static_cast<unsigned char>(ch));
  screen.SetAttribute(0x0F);  // bright white
  screen.Put(0xC9);           // double top-left corner
  screen.MoveCursor(1, 25);
  std::string svg = ScreenToSvg(screen, "A & B");

  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"475\"", 0), 0u);
  EXPECT_NE(svg.find("<title>A &amp; B</title>"), std::string::npos);
  // The highlight: a light grey band under columns 3-8 of row 2, black text on it.
  EXPECT_NE(svg.find("<rect x=\"20\" y=\"19\" width=\"60\" height=\"19\" fill=\"#aaaaaa\"/>"), std::string::npos);
  EXPECT_NE(svg.find("<text x=\"20\" y=\"34\" textLength=\"60\" lengthAdjust=\"spacingAndGlyphs\" "
                     "fill=\"#000000\">&lt;a&amp;&quot;&apos;&gt;</text>"),
            std::string::npos);
  // Code page 437 0xC9 is U+2554, in UTF-8.
  EXPECT_NE(svg.find("fill=\"#ffffff\">\xE2\x95\x94</text>"), std::string::npos);
  // The cursor's underline at the foot of cell 1,25.
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"472\" width=\"10\" height=\"2\" fill=\"#aaaaaa\"/>"), std::string::npos);
  // Blank cells draw nothing: one text element for each of the two runs.
  std::size_t texts = 0;
  for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) ++texts;
  EXPECT_EQ(texts, 2u);
}

TEST(SvgScreenTest, DosPalette) {
  EXPECT_EQ(DosColor(0), "#000000");
  EXPECT_EQ(DosColor(1), "#0000aa");  // DOS 1 is blue, 4 red
  EXPECT_EQ(DosColor(4), "#aa0000");
  EXPECT_EQ(DosColor(6), "#aa5500");  // brown, not dark yellow
  EXPECT_EQ(DosColor(7), "#aaaaaa");
  EXPECT_EQ(DosColor(15), "#ffffff");
}

}  // namespace
}  // namespace orveltan
