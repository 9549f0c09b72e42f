// The land file's reader: the shipped file reads whole; a malformed file names its line.
#include <gtest/gtest.h>

#include <cmath>

#include "map/land_file.h"
#include "map/shipped_land.h"
#include "support/recording_warning.h"

namespace orveltan::testing {
namespace {

LandFile Read(const std::string& text) { return ReadLandFile(text); }

TEST(LandFileTest, ReadsPolygonsRingsAndPointsEastPositiveInHundredths) {
  LandFile land = Read(
      "# comment\r\nP\r\nR\r\n-7110 4250\r\n100 4250\r\n100 -100\r\nR\n0 0\n1 0\n1 1\nP\nR\n18000 -9000\n0 0\n5 5\n");
  ASSERT_EQ(land.error, "");
  ASSERT_EQ(land.polygons.size(), 2u);
  ASSERT_EQ(land.polygons[0].size(), 2u);
  ASSERT_EQ(land.polygons[0][0].size(), 3u);
  EXPECT_NEAR(Deg(LatitudeOf(land.polygons[0][0][0])), 42.5, 1E-12);
  EXPECT_NEAR(Deg(LongitudeOf(land.polygons[0][0][0])), 71.1, 1E-12);  // 71.10W, west positive inside
  EXPECT_NEAR(Deg(LatitudeOf(land.polygons[1][0][0])), -90, 1E-12);

  EXPECT_EQ(ShippedLand().error, "");
  EXPECT_GT(ShippedLand().polygons.size(), 100u);
  // No outline runs along the 180th meridian (a seam where two polygons would meet), and none
  // reaches a pole (Antarctica is a ring round the south pole, not a box down to it).
  for (const LandPolygon& polygon : ShippedLand().polygons)
    for (const LandRing& ring : polygon)
      for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vec3 &a = ring[i], &b = ring[(i + 1) % ring.size()];
        EXPECT_FALSE(std::abs(LongitudeOf(a)) > Pi - 1E-9 && std::abs(LongitudeOf(b)) > Pi - 1E-9);
        EXPECT_LT(std::abs(Deg(LatitudeOf(a))), 89.0);
      }
}

TEST(LandFileTest, AMalformedFileNamesTheLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "line 0: no polygon"},
      {"R\n", "line 1: a ring before the first polygon"},
      {"P\n0 0\n", "line 2: a point before the first ring"},
      {"P\nR\n0 0\n1 1\nR\n", "line 5: the ring before has fewer than 3 points"},
      {"P\nR\n0 0\n1 1\n", "line 4: the last ring has fewer than 3 points"},
      {"P\nR\n0 0 0\n", "line 3: expected P, R, L or two whole numbers"},
      {"P\nR\n0.5 0\n", "line 3: expected P, R, L or two whole numbers"},
      {"P\nR\n0\n", "line 3: expected P, R, L or two whole numbers"},
      {"P\nR\n18001 0\n", "line 3: a point outside -18000..18000 and -9000..9000"},
      {"P\nR\n0 -9001\n", "line 3: a point outside -18000..18000 and -9000..9000"},
      {"P\nR\n99999999999 0\n", "line 3: expected P, R, L or two whole numbers"},
      {"L\n0 0\nL\n", "line 3: the line before has fewer than 2 points"},
      {"L\n0 0\n", "line 2: the last line has fewer than 2 points"},
  };
  for (const Case& c : cases) {
    LandFile land = Read(c.text);
    EXPECT_EQ(land.error, c.error) << c.text;
    EXPECT_TRUE(land.polygons.empty() && land.lines.empty()) << c.text;
  }
  // Borders are open lines, beside polygons or alone.
  LandFile borders = Read("# borders\nL\n100 200\n-100 200\nL\n0 0\n0 1\n0 2\nP\nR\n0 0\n1 0\n1 1\n");
  EXPECT_EQ(borders.error, "");
  ASSERT_EQ(borders.lines.size(), 2U);
  EXPECT_EQ(borders.lines[1].size(), 3U);
  EXPECT_NEAR(Deg(LongitudeOf(borders.lines[0][1])), 1.0, 1E-12);  // 1 degree west, west positive
  EXPECT_EQ(borders.polygons.size(), 1U);
}

// A file of more points than a map draws is refused with its count; one at the limit is drawn.
TEST(LandFileTest, APointLimit) {
  std::string text = "P\nR\n";
  for (std::size_t k = 0; k < MaxLandPoints; ++k) text += std::to_string(k % 300) + " " + std::to_string(k % 7) + "\n";
  EXPECT_EQ(Read(text).error, "");
  text += "0 0\n0 1\n";
  LandFile land = Read(text);
  EXPECT_EQ(land.error, std::to_string(MaxLandPoints + 2) + " points, more than the 100000 a map draws");
  EXPECT_TRUE(land.polygons.empty());
}

}  // namespace
}  // namespace orveltan::testing
