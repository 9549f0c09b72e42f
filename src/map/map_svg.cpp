// The SVG writer of the map (see map_svg.h).
#include "map/map_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "geo/spherical.h"
#include "map/rim_clip.h"
#include "map/text_width.h"
#include "text/number_text.h"
#include "text/utf8.h"

namespace orveltan {

namespace {

// The land is cut this far (radians, about 6 km) short of the antipode, where the projection
// spreads one point over the whole rim.
constexpr double AntipodeGap = 1E-3;
// The longest drawn segment, and how far a curve may stray from its straight pieces, in pixels.
constexpr double MaxSegment = 8, Flatness = 0.2;
constexpr double GraticuleStep = 30, GraticuleSample = 2;  // degrees
constexpr int MaxRings = 8;
// A ring this close to the rim (a part of its distance) is left out: the rim stands for it.
constexpr double RingNearRim = 0.97;
// The rim: a tick every 10 degrees, a label every 30 beyond the ticks.
constexpr int RimTicks = 36, TickEvery = 3;
constexpr double TickLength = 5, RimLabelGap = 16, RimFont = 12, RingFont = 10;
// Type: an em's part above the baseline and below it (DejaVu Sans), and the white halo round a
// label's letters.
constexpr double Ascent = 0.93, Descent = 0.24, Halo = 1.5;
constexpr double LabelFont = 11, LabelLine = 13;
constexpr double MarkerRadius = 3.5, MarkerClearance = 4.5, CentreClearance = 5;
constexpr double ArrowLength = 10, ArrowHalfWidth = 5;
constexpr double ContactRadius = 1.6, ContactClearance = 2.5;
// The points of a line between two stations, degrees of arc apart.
constexpr double BetweenStep = 1;
constexpr double PlaceNameFont = 9;
// A centre this close to a pole (radians) has its rim labelled with longitudes.
constexpr double PoleTolerance = 1E-9;

std::string UnitSymbol(Unit unit) { return std::string(FactsOf(unit).symbol); }
std::string UnitName(Unit unit) { return std::string(FactsOf(unit).name); }

// The screens' fixed format (halves away from zero), so the picture's figures are theirs.
std::string Number(double value, int decimals) { return FormatFixed(value, 0, decimals); }

// A distance of the rings' round steps with the digits it has (2500, 2.5, 0.0002).
std::string Round(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// The rim's distance: whole units, or three digits below 10 (a map of a few hundred metres).
std::string RimDistanceText(double value) {
  if (value >= 10) return Number(value, 0);
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", value);
  return text;
}

// The round step of the range rings: 1, 2, 2.5 or 5 times a power of ten, at most MaxRings rings.
double RingStep(double rimDistance) {
  double power = std::pow(10.0, std::floor(std::log10(rimDistance / MaxRings)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (rimDistance / (m * power) <= MaxRings) return m * power;
  return 10 * power;
}

// A meridian's longitude in whole degrees: 0°, 30°E, 180°, 150°W (from a west-positive angle).
std::string MeridianText(double westRadians, int decimals) {
  double east = -RadiansToDegrees(westRadians);
  east = std::remainder(east, 360.0);
  std::string digits = Number(std::abs(east), decimals);
  if (std::stod(digits) == 0 || std::stod(digits) == 180) return digits + "\u00b0";
  return digits + "\u00b0" + (east > 0 ? "E" : "W");
}

class Canvas {
 public:
  Canvas(const PageFrame& frame, double scale) : cx_(frame.cx), cy_(frame.cy), scale_(scale) {}
  double X(PlanePoint p) const { return cx_ + p.x * scale_; }
  double Y(PlanePoint p) const { return cy_ - p.y * scale_; }
  std::string At(PlanePoint p) const { return Number(X(p), 1) + "," + Number(Y(p), 1); }
  std::string AtPixel(double x, double y) const { return Number(x, 1) + "," + Number(y, 1); }
  // Path data of pieces, each closed with Z when `closed`.
  std::string PathData(const std::vector<PlanePath>& paths, bool closed) const {
    std::string d;
    for (const PlanePath& path : paths) {
      if (path.size() < 2) continue;
      d += "M" + At(path[0]);
      for (std::size_t i = 1; i < path.size(); ++i) d += "L" + At(path[i]);
      if (closed) d += "Z";
    }
    return d;
  }

 private:
  double cx_, cy_, scale_;
};

std::string Text(double x, double y, const std::string& text, const std::string& attributes) {
  return "<text x=\"" + Number(x, 1) + "\" y=\"" + Number(y, 1) + "\" " + attributes + ">" + text + "</text>\n";
}

// The box of a text set from (x, y) on its baseline, anchored at its start, middle or end.
Box TextBox(double x, double y, double width, double font, double anchor) {
  double left = x - anchor * width;
  return {left - Halo, y - Ascent * font - Halo, left + width + Halo, y + Descent * font + Halo};
}

// A circle about the disc's centre; `radius` as written in the picture.
std::string DiscCircle(const PageFrame& frame, const char* cls, const std::string& radius) {
  return "<circle class=\"" + std::string(cls) + "\" cx=\"" + Number(frame.cx, 1) + "\" cy=\"" + Number(frame.cy, 1) +
         "\" r=\"" + radius + "\"/>\n";
}

std::string Line(PlanePoint a, PlanePoint b, const Canvas& canvas, const char* cls) {
  return "<path class=\"" + std::string(cls) + "\" d=\"M" + canvas.At(a) + "L" + canvas.At(b) + "\"/>\n";
}

PlanePoint Polar(double bearing, double arc) { return {arc * std::sin(bearing), arc * std::cos(bearing)}; }

std::string Graticule(const RimClip& clip, const Canvas& canvas) {
  std::vector<PlanePath> pieces;
  auto add = [&](const std::vector<Vec3>& line) {
    for (PlanePath& p : clip.Line(line)) pieces.push_back(std::move(p));
  };
  for (double lon = -180; lon < 180; lon += GraticuleStep) {
    std::vector<Vec3> meridian;
    for (double lat = -90; lat <= 90; lat += GraticuleSample)
      meridian.push_back(UnitVector(DegreesToRadians(lat), DegreesToRadians(lon)));
    add(meridian);
  }
  for (double lat = -90 + GraticuleStep; lat < 90; lat += GraticuleStep) {
    std::vector<Vec3> parallel;
    for (double lon = -180; lon <= 180; lon += GraticuleSample)
      parallel.push_back(UnitVector(DegreesToRadians(lat), DegreesToRadians(lon)));
    add(parallel);
  }
  return "<path class=\"graticule\" d=\"" + canvas.PathData(pieces, false) + "\"/>\n";
}

// Filled and outlined; where land meets the rim its outline runs under the rim drawn afterwards.
std::string Land(const RimClip& clip, const Canvas& canvas, const std::vector<LandPolygon>& land) {
  std::string out = "<g class=\"land\">\n";
  for (const LandPolygon& polygon : land) {
    ClippedPolygon cut = clip.Polygon(polygon);
    if (!cut.fill.empty()) out += "<path d=\"" + canvas.PathData(cut.fill, true) + "\"/>\n";
  }
  return out + "</g>\n";
}

std::string Borders(const RimClip& clip, const Canvas& canvas, const std::vector<LandRing>& borders) {
  if (borders.empty()) return "";
  std::vector<PlanePath> pieces;
  for (const LandRing& line : borders)
    for (PlanePath& p : clip.Line(line)) pieces.push_back(std::move(p));
  return "<path class=\"border\" d=\"" + canvas.PathData(pieces, false) + "\"/>\n";
}

// One path's figures and its place on the picture.
struct PathFacts {
  std::string name, figures, entry;
  PlanePoint end;        // the marker: the point, or where its direction meets the rim
  double direction = 0;  // its bearing on the picture
  double arc = 0;        // its true arc from the centre
  bool beyond = false;   // past the rim: drawn as an arrowhead there
  double labelWidth = 0;
  bool contact = false;  // a log's contact: thin, a small marker
  bool labelled = true;  // gets a label and a line in the list
};

class Drawing {
 public:
  Drawing(const MapRequest& request, const PageFrame& frame, double rimArc, MapFacts& facts)
      : request_(request),
        frame_(frame),
        canvas_(frame, frame.radius / rimArc),
        projection_(request.lat, request.lon),
        rimArc_(rimArc),
        placer_({frame.margin, frame.cy - frame.radius - RimText(), frame.width - frame.margin,
                 frame.cy + frame.radius + RimText()}),
        facts_(facts) {}

  const Canvas& Pixels() const { return canvas_; }
  const AzimuthalProjection& Projection() const { return projection_; }
  static double RimText() { return 30; }

  std::string Rim();
  std::string Rings(double rimDistance, double step);
  std::string Paths(std::vector<PathFacts>& paths);
  std::string Labels(std::vector<PathFacts>& paths);
  std::string PlaceNames();

 private:
  void Block(const Box& box) {
    placer_.Block(box);
    facts_.blocked.push_back(box);
  }
  bool AtPole() const { return std::abs(std::abs(request_.lat) - Pi / 2) < PoleTolerance; }
  std::string RimLabel(int i) const;
  std::string Marker(const PathFacts& path);
  std::string Label(const PathFacts& path, const PlacedLabel& at) const;

  const MapRequest& request_;
  const PageFrame& frame_;
  Canvas canvas_;
  AzimuthalProjection projection_;
  double rimArc_;
  LabelPlacer placer_;
  MapFacts& facts_;
};

// Bearings every 30 degrees; from a pole, where every bearing is one meridian, the longitudes.
std::string Drawing::RimLabel(int i) const {
  static const char* const names[] = {"N", "30", "60", "E", "120", "150", "S", "210", "240", "W", "300", "330"};
  if (!AtPole()) return names[i];
  double bearing = DegreesToRadians(30.0 * i);
  return MeridianText(LongitudeOf(projection_.PointAt(bearing, Pi / 2)), 0);
}

std::string Drawing::Rim() {
  std::string out;
  for (int i = 0; i < RimTicks; ++i) {
    double bearing = 2 * Pi * i / RimTicks;
    double s = std::sin(bearing), c = std::cos(bearing);
    PlanePoint at = Polar(bearing, rimArc_);
    double x = canvas_.X(at), y = canvas_.Y(at);
    if (i % TickEvery != 0) {
      out += "<path class=\"tick\" d=\"M" + canvas_.AtPixel(x, y) + "L" +
             canvas_.AtPixel(x + TickLength * s, y - TickLength * c) + "\"/>\n";
      continue;
    }
    out += Line({0, 0}, at, canvas_, "spoke");
    std::string name = RimLabel(i / TickEvery);
    facts_.rimLabels.push_back(name);
    double lx = x + RimLabelGap * s, ly = y - RimLabelGap * c + 4;
    Block(TextBox(lx, ly, TextWidth(name, RimFont, true), RimFont, 0.5));
    out += Text(lx, ly, name, "class=\"spoke-label\"");
  }
  return out;
}

std::string Drawing::Rings(double rimDistance, double step) {
  std::string out;
  for (int i = 1; i * step < rimDistance * RingNearRim; ++i) {
    double r = rimArc_ * (i * step) / rimDistance;
    out += DiscCircle(frame_, "ring", Number(r * (frame_.radius / rimArc_), 1));
    PlanePoint top{0, r};
    std::string text = Round(i * step) + " " + UnitSymbol(request_.unit);
    double x = canvas_.X(top) + 3, y = canvas_.Y(top) - 3;
    Block(TextBox(x, y, TextWidth(text, RingFont), RingFont, 0));
    out += Text(x, y, text, "class=\"ring-label\"");
  }
  return out;
}

std::string Drawing::Marker(const PathFacts& path) {
  double x = canvas_.X(path.end), y = canvas_.Y(path.end);
  if (path.contact && !path.beyond) {
    Block(BoxAround(x, y, ContactClearance));
    return "<circle class=\"contact\" cx=\"" + Number(x, 1) + "\" cy=\"" + Number(y, 1) + "\" r=\"" +
           Number(ContactRadius, 1) + "\"/>\n";
  }
  if (!path.beyond) {
    Block(BoxAround(x, y, MarkerClearance));
    return "<circle class=\"target\" cx=\"" + Number(x, 1) + "\" cy=\"" + Number(y, 1) + "\" r=\"" +
           Number(MarkerRadius, 1) + "\"/>\n";
  }
  // On the rim, pointing out along the path's true direction.
  double s = std::sin(path.direction), c = std::cos(path.direction);
  double bx = x - ArrowLength * s, by = y + ArrowLength * c;
  double px = ArrowHalfWidth * c, py = ArrowHalfWidth * s;
  Block({std::min({x, bx - px, bx + px}), std::min({y, by - py, by + py}), std::max({x, bx - px, bx + px}),
         std::max({y, by - py, by + py})});
  return "<path class=\"beyond\" d=\"M" + canvas_.AtPixel(x, y) + "L" + canvas_.AtPixel(bx + px, by + py) + "L" +
         canvas_.AtPixel(bx - px, by - py) + "Z\"/>\n";
}

std::string Drawing::Paths(std::vector<PathFacts>& paths) {
  std::string lines, marks;
  for (const PathFacts& path : paths) {
    if (path.contact) {
      if (!request_.between) lines += Line({0, 0}, path.end, canvas_, "contact-path");
      marks += Marker(path);
      continue;
    }
    lines += Line({0, 0}, path.end, canvas_, "path");
    if (request_.longPath) {
      // Out to the antipode (the rim) the other way, and back in from the rim along the short
      // path's line to the point.
      lines += Line({0, 0}, Polar(path.direction + Pi, std::min(LongPathArc(path.arc), rimArc_)), canvas_, "long-path");
      if (path.arc < rimArc_) lines += Line(Polar(path.direction, rimArc_), path.end, canvas_, "long-path");
    }
    marks += Marker(path);
  }
  Block(BoxAround(frame_.cx, frame_.cy, CentreClearance));
  return lines + marks;
}

std::string Drawing::Label(const PathFacts& path, const PlacedLabel& at) const {
  std::string out;
  if (at.moved)
    out += "<path class=\"leader\" d=\"M" + canvas_.AtPixel(canvas_.X(path.end), canvas_.Y(path.end)) + "L" +
           canvas_.AtPixel(at.leaderX, at.leaderY) + "\"/>\n";
  double x = at.box.left + Halo, y = at.box.top + Halo + Ascent * LabelFont;
  out += Text(x, y, path.name, "class=\"label\"");
  out += Text(x, y + LabelLine, path.figures, "class=\"label\"");
  return out;
}

std::string Drawing::Labels(std::vector<PathFacts>& paths) {
  std::string out;
  double height = 2 * Halo + Ascent * LabelFont + LabelLine + Descent * LabelFont;
  for (PathFacts& path : paths) {
    if (!path.labelled) continue;
    double x = canvas_.X(path.end), y = canvas_.Y(path.end);
    double dx = std::sin(path.direction), dy = -std::cos(path.direction);
    // Outwards of the marker, or inwards near the rim, where the picture's edge would cut it.
    bool right = (x >= frame_.cx) != (std::hypot(path.end.x, path.end.y) > 0.6 * rimArc_);
    std::optional<PlacedLabel> at = placer_.Place(x, y, path.labelWidth + 2 * Halo, height, dx, dy,
                                                  std::hypot(x - frame_.cx, y - frame_.cy), right);
    if (!at) {
      ++facts_.unlabelled;
      path.entry = "* " + path.entry;
      continue;
    }
    facts_.labels.push_back(*at);
    out += Label(path, *at);
  }
  return out;
}

// Each name centred on its place where that is free, the first ones first.
std::string Drawing::PlaceNames() {
  std::string out;
  for (const MapPlaceName& name : request_.placeNames) {
    Vec3 point = UnitVector(name.lat, name.lon);
    if (projection_.ArcTo(point) > rimArc_) continue;
    PlanePoint at = projection_.Project(point);
    double x = canvas_.X(at), y = canvas_.Y(at) + PlaceNameFont * 0.35;
    std::string text = XmlText(name.text);
    Box box = TextBox(x, y, TextWidth(name.text, PlaceNameFont, true), PlaceNameFont, 0.5);
    if (!placer_.Take(box)) continue;
    out += Text(x, y, text, "class=\"place-name\"");
  }
  return out;
}

// A point's marker as seen from the centre: its direction and true arc, and where it stands (on the
// rim when it lies beyond it), with its name as picture text.
PathFacts MarkerFacts(const AzimuthalProjection& projection, double rimArc, double lat, double lon,
                      const std::string& name) {
  PathFacts path;
  Vec3 point = UnitVector(lat, lon);
  path.direction = projection.BearingTo(point);
  path.arc = projection.ArcTo(point);
  path.beyond = path.arc > rimArc;
  path.end = Polar(path.direction, std::min(path.arc, rimArc));
  path.name = XmlText(name);
  return path;
}

// The path to each target: the figures from the great-circle screens' arithmetic, the place on
// the picture from the projection, which also has a direction from a centre at a pole (where the
// figures give the meridian instead of the bearing, the same for every point).
std::vector<PathFacts> PathsOf(const MapRequest& request, const AzimuthalProjection& projection, double rimArc,
                               bool atPole) {
  std::vector<PathFacts> out;
  QuietWarning warning;
  double perDegree = UnitsPerDegree(request.unit);
  std::string unit = " " + UnitSymbol(request.unit);
  for (const MapTarget& t : request.targets) {
    GreatCircle gc = GreatCircleArc(request.lat, request.lon, t.lat, t.lon, warning);
    double bearingDeg = InitialBearing(request.lat, t.lat, gc.lonDiff, gc.arc, warning);
    PathFacts path = MarkerFacts(projection, rimArc, t.lat, t.lon, t.text);
    std::string heading = atPole ? "meridian " + MeridianText(t.lon, 1) : Number(bearingDeg, 1) + "\u00b0";
    path.figures = heading + "  " + Number(ArcToDistance(gc.arc, perDegree), 0) + unit;
    path.entry = path.name + ": " + path.figures;
    if (request.longPath && !atPole)
      path.entry += "; long path " + Number(LongPathBearing(bearingDeg), 1) + "\u00b0  " +
                    Number(ArcToDistance(LongPathArc(gc.arc), perDegree), 0) + unit;
    else if (request.longPath)
      path.entry += "; long path " + Number(ArcToDistance(LongPathArc(gc.arc), perDegree), 0) + unit;
    path.labelWidth = std::max(TextWidth(t.text, LabelFont), TextWidth(path.figures, LabelFont));
    out.push_back(std::move(path));
  }
  return out;
}

// The great circle between each contact's two stations, cut at the rim.
std::string BetweenLines(const MapRequest& request, const RimClip& clip, const Canvas& canvas) {
  std::vector<PlanePath> pieces;
  for (const MapContact& c : request.contacts) {
    Vec3 ours = UnitVector(c.ourLat, c.ourLon), theirs = UnitVector(c.lat, c.lon);
    int steps = std::max(1, static_cast<int>(std::ceil(RadiansToDegrees(ArcBetween(ours, theirs)) / BetweenStep)));
    std::vector<Vec3> line;
    for (int i = 0; i <= steps; ++i) line.push_back(Slerp(ours, theirs, static_cast<double>(i) / steps));
    for (PlanePath& p : clip.Line(line)) pieces.push_back(std::move(p));
  }
  if (pieces.empty()) return "";
  return "<path class=\"contact-path\" d=\"" + canvas.PathData(pieces, false) + "\"/>\n";
}

// The contacts as paths from the centre, the farthest `contactLabels` of them labelled.
void AddContacts(const MapRequest& request, const AzimuthalProjection& projection, double rimArc,
                 std::vector<PathFacts>& paths) {
  QuietWarning warning;
  double perDegree = UnitsPerDegree(request.unit);
  std::vector<PathFacts> contacts;
  contacts.reserve(request.contacts.size());
  for (const MapContact& c : request.contacts) {
    GreatCircle gc = GreatCircleArc(request.lat, request.lon, c.lat, c.lon, warning);
    double bearingDeg = InitialBearing(request.lat, c.lat, gc.lonDiff, gc.arc, warning);
    PathFacts path = MarkerFacts(projection, rimArc, c.lat, c.lon, c.call);
    path.figures = Number(bearingDeg, 1) + "\u00b0  " + Number(ArcToDistance(gc.arc, perDegree), 0) + " " +
                   UnitSymbol(request.unit);
    path.entry = path.name + ": " + path.figures;
    path.labelWidth = std::max(TextWidth(c.call, LabelFont), TextWidth(path.figures, LabelFont));
    path.contact = true;
    path.labelled = false;
    contacts.push_back(std::move(path));
  }
  std::vector<std::size_t> order(contacts.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return contacts[a].arc > contacts[b].arc; });
  for (std::size_t i = 0; i < order.size() && i < request.contactLabels; ++i) contacts[order[i]].labelled = true;
  // The labelled ones first, farthest first, so they have the first choice of places.
  auto unlabelled =
      std::stable_partition(contacts.begin(), contacts.end(), [](const PathFacts& p) { return p.labelled; });
  std::stable_sort(contacts.begin(), unlabelled, [](const PathFacts& a, const PathFacts& b) { return a.arc > b.arc; });
  paths.insert(paths.end(), std::make_move_iterator(contacts.begin()), std::make_move_iterator(contacts.end()));
}

const char* const Style = R"(<style>
text { font-family: DejaVu Sans; fill: #1b2733; }
.ocean { fill: #e8f1fa; }
.land path { fill: #dcebd2; fill-rule: evenodd; stroke: #5b8a4a; stroke-width: 0.6; stroke-linejoin: round; }
.border { fill: none; stroke: #8a7f6a; stroke-width: 0.4; stroke-linejoin: round; }
.rim { fill: none; stroke: #34495e; stroke-width: 1.6; }
.tick { stroke: #34495e; stroke-width: 0.8; }
.graticule { fill: none; stroke: #8fa3b8; stroke-width: 0.4; stroke-opacity: 0.6; }
.spoke { stroke: #56677a; stroke-width: 0.5; stroke-opacity: 0.7; }
.ring { fill: none; stroke: #56677a; stroke-width: 0.6; stroke-dasharray: 4 3; }
.ring-label { font-size: 10px; fill: #3d4d5e; }
.spoke-label { font-size: 12px; text-anchor: middle; font-weight: bold; }
.path { stroke: #c0392b; stroke-width: 1.8; }
.long-path { stroke: #c0392b; stroke-width: 1.2; stroke-dasharray: 6 4; }
.target { fill: #c0392b; stroke: #ffffff; stroke-width: 1; }
.beyond { fill: #c0392b; stroke: #ffffff; stroke-width: 0.8; }
.contact-path { fill: none; stroke: #c0392b; stroke-width: 0.5; stroke-opacity: 0.35; }
.contact { fill: #c0392b; fill-opacity: 0.8; }
.leader { stroke: #1b2733; stroke-width: 0.7; stroke-dasharray: 2 1.5; }
.centre { fill: #1b2733; stroke: #ffffff; stroke-width: 1; }
.label { font-size: 11px; paint-order: stroke; stroke: #ffffff; stroke-width: 3px; stroke-linejoin: round; }
.place-name { font-size: 9px; font-weight: bold; text-anchor: middle; fill: #6b5d45; }
.title { font-size: 19px; font-weight: bold; }
.subtitle, .legend { font-size: 12px; }
</style>
)";

// The legend's lines above the path list: the unit, the rings' spacing and what the rim stands for;
// the night's hour; the note on paths with no room for their label.
std::vector<std::string> LegendLines(const MapRequest& request, bool whole, double rimDistance, double step,
                                     std::size_t unlabelled) {
  std::string symbol = UnitSymbol(request.unit);
  std::string rim =
      (whole ? "the rim is the antipode, " : "the rim is at ") + RimDistanceText(rimDistance) + " " + symbol;
  std::vector<std::string> lines{"Distances in " + UnitName(request.unit) + " (" + symbol + "): range rings every " +
                                     Round(step) + " " + symbol + "; " + rim + ".",
                                 request.landCredit};
  if (request.night) lines.push_back(XmlText(request.night->legend));
  if (!request.contactNote.empty()) lines.push_back(XmlText(request.contactNote));
  if (unlabelled > 0)
    lines.push_back("* No room on the map for the label of " + std::to_string(unlabelled) +
                    (unlabelled == 1 ? " path" : " paths") + ": listed here only.");
  return lines;
}

std::string Legend(const PageFrame& frame, const std::vector<std::string>& lines, const std::vector<PathFacts>& paths) {
  std::string out;
  double y = frame.captionY;
  for (const std::string& line : lines) {
    out += Text(frame.margin, y, line, "class=\"legend\"");
    y += frame.legendLine;
  }
  std::string size = "class=\"legend\" style=\"font-size: " + Number(frame.listFont, 1) + "px\"";
  auto rows = static_cast<std::size_t>(std::max(frame.rows, 1));
  std::size_t i = 0;
  for (const PathFacts& path : paths) {
    if (!path.labelled) continue;
    std::size_t column = i / rows, row = i % rows;
    out += Text(frame.margin + static_cast<double>(column) * frame.columnWidth,
                frame.listTop + static_cast<double>(row) * frame.listLine, path.entry, size);
    ++i;
  }
  return out;
}

std::string Header(const MapRequest& request, const PageFrame& frame) {
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // Blanks kept as written: the labels' figures are two blanks apart.
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" xml:space=\"preserve\" width=\"" + frame.widthText +
         "\" height=\"" + frame.heightText + "\" viewBox=\"0 0 " + Number(frame.width, 1) + " " +
         Number(frame.height, 1) + "\">\n";
  svg += Style;
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  std::string title = "Great-circle map centred on " + XmlText(request.position);
  if (!request.locator.empty()) title += " (" + XmlText(request.locator) + ")";
  if (!request.title.empty()) title = XmlText(request.title);
  svg += Text(frame.margin, frame.margin + 10, title, "class=\"title\"");
  svg += Text(frame.margin, frame.margin + 30,
              "Azimuthal equidistant: lines from the centre are great circles, true in bearing and to scale "
              "in distance.",
              "class=\"subtitle\"");
  return svg;
}

// The width of each path's list entry at the list's usual type size.
std::vector<double> EntryWidths(const std::vector<PathFacts>& paths) {
  std::vector<double> widths;
  widths.reserve(paths.size());
  for (const PathFacts& path : paths)
    if (path.labelled) widths.push_back(TextWidth("* " + path.entry, 12));
  return widths;
}

}  // namespace

namespace {

const char* const Replacement = "\uFFFD";

void AppendAscii(std::string& out, char c) {
  switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    case '\'': out += "&apos;"; break;
    default:
      if (c < 0x20 || c == 0x7F)
        out += Replacement;
      else
        out += c;
  }
}

}  // namespace

std::string XmlText(const std::string& text) {
  std::string out;
  for (std::string_view rest = text; !rest.empty();) {
    char32_t code = 0;
    const std::size_t length = DecodeUtf8(rest, code);
    if (length == 1)
      AppendAscii(out, rest[0]);
    else if (length > 1 && !IsControlCharacter(code))
      out.append(rest.substr(0, length));
    else
      out += Replacement;
    rest.remove_prefix(length == 0 ? 1 : length);
  }
  return out;
}

std::string DrawMapSvg(const MapRequest& request, const std::vector<LandPolygon>& land, MapFacts* facts) {
  MapFacts own;
  MapFacts& out = facts ? *facts : own;
  out = MapFacts{};
  double perDegree = UnitsPerDegree(request.unit);
  bool whole = !(request.rimArc > 0) || request.rimArc >= Pi;
  double rimArc = whole ? Pi : request.rimArc;
  double rimDistance = whole ? ArcToDistance(Pi, perDegree) : ArcToDistance(rimArc, perDegree);
  double step = RingStep(rimDistance);
  AzimuthalProjection projection(request.lat, request.lon);
  bool atPole = std::abs(std::abs(request.lat) - Pi / 2) < PoleTolerance;
  std::vector<PathFacts> paths = PathsOf(request, projection, rimArc, atPole);
  AddContacts(request, projection, rimArc, paths);
  // The legend's lines counted with room for the note on unlabelled paths, which is known only
  // once the labels are placed.
  auto legendLines = static_cast<int>(LegendLines(request, whole, rimDistance, step, 1).size());
  PageFrame frame = LayOutPage(request.page, legendLines, EntryWidths(paths));
  out.width = frame.width;
  out.height = frame.height;
  Drawing drawing(request, frame, rimArc, out);
  const Canvas& canvas = drawing.Pixels();
  RimClip clip(drawing.Projection(), std::min(rimArc, Pi - AntipodeGap), MaxSegment * rimArc / frame.radius,
               Flatness * rimArc / frame.radius);

  std::string svg = Header(request, frame);
  svg += DiscCircle(frame, "ocean", Number(frame.radius, 1));
  svg += Land(clip, canvas, land);
  svg += Borders(clip, canvas, request.borders);
  if (request.between) svg += BetweenLines(request, clip, canvas);
  if (request.night)
    svg += NightLayer(*request.night, drawing.Projection(), clip, rimArc, rimArc / frame.radius,
                      [&](const std::vector<PlanePath>& p, bool closed) { return canvas.PathData(p, closed); });
  svg += DiscCircle(frame, "rim", Number(frame.radius, 1));
  svg += Graticule(clip, canvas);
  svg += drawing.Rim();
  svg += drawing.Rings(rimDistance, step);
  svg += drawing.Paths(paths);
  svg += DiscCircle(frame, "centre", "4");
  svg += drawing.Labels(paths);
  svg += drawing.PlaceNames();
  svg += Legend(frame, LegendLines(request, whole, rimDistance, step, out.unlabelled), paths);
  svg += "</svg>\n";
  return svg;
}

}  // namespace orveltan
