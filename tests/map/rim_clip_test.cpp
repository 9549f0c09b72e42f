// Cutting at the rim: land crossing the antipode leaves no streak, and shapes that hold the centre,
// the antipode or the whole disc are filled the right way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "map/land_file.h"
#include "map/rim_clip.h"
#include "map/shipped_land.h"
#include "support/recording_warning.h"

namespace orveltan::testing {
namespace {

// Inside the filled area by the even-odd rule over every path.
bool Filled(const std::vector<PlanePath>& fill, PlanePoint p) {
  bool inside = false;
  for (const PlanePath& path : fill)
    for (std::size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
      PlanePoint a = path[i], b = path[j];
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
  return inside;
}

PlanePoint Polar(double bearingDeg, double arc) {
  return {arc * std::sin(Rad(bearingDeg)), arc * std::cos(Rad(bearingDeg))};
}

// A ring round `around` (seen from the map's centre: at bearing and arc in degrees) at `radius`
// degrees, the inside on the right (clockwise); `reversed` makes the inside everything else.
LandRing Circle(const AzimuthalProjection& map, double bearing, double arc, double radius, bool reversed = false,
                int points = 72) {
  AzimuthalProjection local(LatitudeOf(map.PointAt(Rad(bearing), Rad(arc))),
                            LongitudeOf(map.PointAt(Rad(bearing), Rad(arc))));
  LandRing ring;
  const double step = 360.0 / points;
  for (int i = 0; i < points; ++i) ring.push_back(local.PointAt(Rad(reversed ? -step * i : step * i), Rad(radius)));
  return ring;
}

TEST(RimClipTest, ShapesHoldingTheCentreTheAntipodeOrTheDiscAreFilledTheRightWay) {
  AzimuthalProjection map(Rad(40), Rad(4));
  struct Case {
    const char* what;
    double rim;                   // degrees
    double bearing, arc, radius;  // the circle, degrees
    bool reversed;
    bool centre, rimTop, rimBottom;  // filled at the centre, and just inside the rim (by more than
                                     // the flatness) at 0 and at 180
  } cases[] = {
      {"round the centre", 179.9, 0, 0, 30, false, true, false, false},
      {"round the antipode", 179.9, 0, 180, 30, false, false, true, true},
      {"off to one side", 179.9, 90, 90, 10, false, false, false, false},
      {"everything but a cap round the centre", 179.9, 0, 0, 30, true, false, true, true},
      {"across the rim of a small map, at the top", 60, 0, 60, 20, false, false, true, false},
      {"a small map inside a shape", 10, 0, 5, 40, false, true, true, true},
      {"a small map in the sea", 10, 0, 90, 40, false, false, false, false},
  };
  for (const Case& c : cases) {
    double rim = Rad(c.rim);
    RimClip clip(map, rim, 0.05, 0.002);
    ClippedPolygon cut = clip.Polygon({Circle(map, c.bearing, c.arc, c.radius, c.reversed)});
    EXPECT_EQ(Filled(cut.fill, {1E-4, 1E-4}), c.centre) << c.what;
    EXPECT_EQ(Filled(cut.fill, Polar(0.5, rim - 0.005)), c.rimTop) << c.what;
    EXPECT_EQ(Filled(cut.fill, Polar(180.5, rim - 0.005)), c.rimBottom) << c.what;
  }
}

// A shape across the rim of a 3000 km map of JO01 fills exactly its part inside the rim, wherever
// its ring starts (inside the rim, outside it, so that the outline enters from the rim): every
// point of a grid over the disc, away from the outline, is filled when the shape holds it (a
// circle drawn as a 24-gon, the edges' sag within 0.2 degrees).
TEST(RimClipTest, AShapeAcrossTheRimFillsItsPartInsideWhereverItsRingStarts) {
  AzimuthalProjection map(Rad(51.5), Rad(-1));
  const double rim = Rad(3000 / 111.1775);
  RimClip clip(map, rim, 0.01, 0.0005);
  struct Case {
    double bearing, arc, radius;  // the circle, degrees
  } cases[] = {{90, 25, 10}, {200, 20, 15}, {300, 15, 20}};
  for (const Case& c : cases) {
    const Vec3 middle = map.PointAt(Rad(c.bearing), Rad(c.arc));
    const LandRing ring = Circle(map, c.bearing, c.arc, c.radius, false, 24);
    for (std::size_t start = 0; start < ring.size(); start += 3) {
      LandRing turned = ring;
      std::rotate(turned.begin(), turned.begin() + static_cast<std::ptrdiff_t>(start), turned.end());
      ClippedPolygon cut = clip.Polygon({turned});
      int wrong = 0, inside = 0;
      for (double x = -rim; x <= rim; x += rim / 50)
        for (double y = -rim; y <= rim; y += rim / 50) {
          const double r = std::hypot(x, y);
          if (r > rim - 0.003) continue;
          const double fromMiddle = Deg(ArcBetween(map.PointAt(std::atan2(x, y), r), middle));
          if (std::abs(fromMiddle - c.radius) < 0.4) continue;  // on the outline
          inside += fromMiddle < c.radius;
          wrong += Filled(cut.fill, {x, y}) != (fromMiddle < c.radius);
        }
      EXPECT_GT(inside, 0) << c.bearing << " from point " << start;
      EXPECT_EQ(wrong, 0) << c.bearing << " from point " << start;
    }
  }
}

// For a centre whose antipode lies inside land, no drawn edge is longer than the step the edges
// are divided to (a streak across the disc would be as long as the disc is wide), every point lies
// within the rim, and the land round the antipode fills the rim all round.
TEST(RimClipTest, LandRoundTheAntipodeIsCutAtTheRimWithoutStreaks) {
  const LandFile& land = ShippedLand();
  ASSERT_EQ(land.error, "");
  struct Case {
    const char* what;
    double lat, lon;  // degrees, west positive
    bool centreOnLand;
  } cases[] = {
      {"Madrid, antipode in New Zealand", 40.4, 3.7, true},
      {"the Pacific, antipode in Chad", -15, 162, false},
      {"the north pole, antipode in Antarctica", 90, 0, false},
  };
  const double step = 0.03;  // a hundredth of the disc's width
  for (const Case& c : cases) {
    AzimuthalProjection map(Rad(c.lat), Rad(c.lon));
    const double rim = Pi - 1E-3;
    RimClip clip(map, rim, step, step / 20);
    std::vector<PlanePath> fill;
    double longest = 0, farthest = 0;
    for (const LandPolygon& polygon : land.polygons) {
      ClippedPolygon cut = clip.Polygon(polygon);
      for (const PlanePath& path : cut.fill)
        for (std::size_t i = 0; i < path.size(); ++i) {
          PlanePoint a = path[i], b = path[(i + 1) % path.size()];
          farthest = std::max(farthest, std::hypot(a.x, a.y));
          longest = std::max(longest, std::hypot(b.x - a.x, b.y - a.y));
        }
      fill.insert(fill.end(), cut.fill.begin(), cut.fill.end());
    }
    EXPECT_LE(longest, step * 1.000001) << c.what;
    EXPECT_LE(farthest, rim + 1E-9) << c.what;
    for (double bearing = 1; bearing < 360; bearing += 30)
      EXPECT_TRUE(Filled(fill, Polar(bearing, rim - 1E-4))) << c.what << " at " << bearing;
    EXPECT_EQ(Filled(fill, {1E-4, 1E-4}), c.centreOnLand) << c.what;
  }
}

}  // namespace
}  // namespace orveltan::testing
