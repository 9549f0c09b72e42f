// The SVG writer of the map (see map_svg.h).
#include "map/map_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "geo/spherical.h"
#include "map/rim_clip.h"
#include "text/number_text.h"
#include "text/utf8.h"

namespace orveltan {

namespace {

// Layout, in pixels.
constexpr double DiscX = MapWidth / 2.0, DiscY = 468, DiscRadius = 330;
constexpr double SpokeLabelGap = 16;
// Beyond this part of the radius a label turns towards the centre.
constexpr double LabelInwards = 0.6;
// The legend's lines of paths, below the one of the unit.
constexpr double LegendTop = DiscY + DiscRadius + 62, LegendLine = 15;
// The land is cut this far (radians, about 6 km) short of the antipode, where the projection
// spreads one point over the whole rim.
constexpr double AntipodeGap = 1E-3;
// The longest drawn segment, and how far a curve may stray from its straight pieces, in pixels.
constexpr double MaxSegment = 8, Flatness = 0.2;
constexpr double GraticuleStep = 30, GraticuleSample = 2;  // degrees
constexpr int MaxRings = 8;
// A ring this close to the rim (a part of its distance) is left out: the rim stands for it.
constexpr double RingNearRim = 0.97;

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

class Canvas {
 public:
  explicit Canvas(double scale) : scale_(scale) {}
  double X(PlanePoint p) const { return DiscX + p.x * scale_; }
  double Y(PlanePoint p) const { return DiscY - p.y * scale_; }
  std::string At(PlanePoint p) const { return Number(X(p), 1) + "," + Number(Y(p), 1); }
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
  double scale_;
};

std::string Text(double x, double y, const std::string& text, const char* attributes) {
  return "<text x=\"" + Number(x, 1) + "\" y=\"" + Number(y, 1) + "\" " + attributes + ">" + text + "</text>\n";
}

// A circle about the disc's centre; `radius` as written in the picture.
std::string DiscCircle(const char* cls, const std::string& radius) {
  return "<circle class=\"" + std::string(cls) + "\" cx=\"" + Number(DiscX, 1) + "\" cy=\"" + Number(DiscY, 1) +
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

std::string RingsAndSpokes(const Canvas& canvas, double rimArc, double rimDistance, double step, Unit unit) {
  std::string out;
  for (int i = 0; i < 12; ++i) {
    double bearing = DegreesToRadians(30.0 * i);
    out += Line({0, 0}, Polar(bearing, rimArc), canvas, "spoke");
    static const char* const names[] = {"N", "30", "60", "E", "120", "150", "S", "210", "240", "W", "300", "330"};
    PlanePoint at = Polar(bearing, rimArc);
    double x = canvas.X(at) + SpokeLabelGap * std::sin(bearing), y = canvas.Y(at) - SpokeLabelGap * std::cos(bearing);
    out += Text(x, y + 4, names[i], "class=\"spoke-label\"");
  }
  for (int i = 1; i * step < rimDistance * RingNearRim; ++i) {
    double r = rimArc * (i * step) / rimDistance;
    out += DiscCircle("ring", Number(r * (DiscRadius / rimArc), 1));
    PlanePoint top{0, r};
    out += Text(canvas.X(top) + 3, canvas.Y(top) - 3, Round(i * step) + " " + UnitSymbol(unit), "class=\"ring-label\"");
  }
  return out;
}

// The legend's first line: the unit, the rings' spacing and what the rim stands for.
std::string DistanceCaption(Unit unit, bool whole, double rimDistance, double step) {
  double legendY = LegendTop - LegendLine - 3;
  std::string rim =
      (whole ? "the rim is the antipode, " : "the rim is at ") + RimDistanceText(rimDistance) + " " + UnitSymbol(unit);
  return Text(24, legendY,
              std::string("Distances in ") + UnitName(unit) + " (" + UnitSymbol(unit) + "): range rings every " +
                  Round(step) + " " + UnitSymbol(unit) + "; " + rim + ". Land: Natural Earth.",
              "class=\"legend\"");
}

std::string Targets(const MapRequest& request, const AzimuthalProjection& projection, const Canvas& canvas,
                    double rimArc, std::string& legend) {
  std::string paths, marks;
  QuietWarning warning;
  double perDegree = UnitsPerDegree(request.unit);
  double legendY = LegendTop;
  for (const MapTarget& t : request.targets) {
    // The figures are the great-circle screens' arithmetic; the place on the picture is the
    // projection's, which also has a direction from a centre at a pole.
    GreatCircle gc = GreatCircleArc(request.lat, request.lon, t.lat, t.lon, warning);
    double bearingDeg = InitialBearing(request.lat, t.lat, gc.lonDiff, gc.arc, warning);
    double distance = ArcToDistance(gc.arc, perDegree);
    Vec3 point = UnitVector(t.lat, t.lon);
    double direction = projection.BearingTo(point), arc = projection.ArcTo(point);
    PlanePoint end = Polar(direction, std::min(arc, rimArc));
    paths += Line({0, 0}, end, canvas, "path");
    std::string name = XmlText(t.text);
    std::string figures = Number(bearingDeg, 1) + "\u00b0  " + Number(distance, 0) + " " + UnitSymbol(request.unit);
    std::string entry = name + ": " + figures;
    if (request.longPath) {
      double longBearing = LongPathBearing(bearingDeg);
      double longArc = LongPathArc(gc.arc);
      // Out to the antipode (the rim) the other way, and back in from the rim along the short
      // path's line to the point.
      paths += Line({0, 0}, Polar(direction + Pi, std::min(LongPathArc(arc), rimArc)), canvas, "long-path");
      if (arc < rimArc) paths += Line(Polar(direction, rimArc), end, canvas, "long-path");
      entry += "; long path " + Number(longBearing, 1) + "\u00b0  " + Number(ArcToDistance(longArc, perDegree), 0) +
               " " + UnitSymbol(request.unit);
    }
    // The label stands on the outer side of its marker, or on the inner side near the rim, where
    // the picture's edge would cut it.
    bool right = (canvas.X(end) >= DiscX) != (std::hypot(end.x, end.y) > LabelInwards * rimArc);
    double x = canvas.X(end) + (right ? 7 : -7), y = canvas.Y(end);
    const char* anchor = right ? "class=\"label\" text-anchor=\"start\"" : "class=\"label\" text-anchor=\"end\"";
    marks +=
        "<circle class=\"target\" cx=\"" + Number(canvas.X(end), 1) + "\" cy=\"" + Number(y, 1) + "\" r=\"3.5\"/>\n";
    marks += Text(x, y - 2, name, anchor);
    marks += Text(x, y + 10, figures, anchor);
    legend += Text(24, legendY, entry, "class=\"legend\"");
    legendY += LegendLine;
  }
  return paths + marks;
}

const char* const Style = R"(<style>
text { font-family: DejaVu Sans, Verdana, sans-serif; fill: #1b2733; }
.ocean { fill: #e8f1fa; }
.land path { fill: #dcebd2; fill-rule: evenodd; stroke: #5b8a4a; stroke-width: 0.6; stroke-linejoin: round; }
.rim { fill: none; stroke: #34495e; stroke-width: 1.6; }
.graticule { fill: none; stroke: #8fa3b8; stroke-width: 0.4; stroke-opacity: 0.6; }
.spoke { stroke: #56677a; stroke-width: 0.5; stroke-opacity: 0.7; }
.ring { fill: none; stroke: #56677a; stroke-width: 0.6; stroke-dasharray: 4 3; }
.ring-label { font-size: 10px; fill: #3d4d5e; }
.spoke-label { font-size: 12px; text-anchor: middle; font-weight: bold; }
.path { stroke: #c0392b; stroke-width: 1.8; }
.long-path { stroke: #c0392b; stroke-width: 1.2; stroke-dasharray: 6 4; }
.target { fill: #c0392b; stroke: #ffffff; stroke-width: 1; }
.centre { fill: #1b2733; stroke: #ffffff; stroke-width: 1; }
.label { font-size: 11px; paint-order: stroke; stroke: #ffffff; stroke-width: 3px; stroke-linejoin: round; }
.title { font-size: 19px; font-weight: bold; }
.subtitle, .legend { font-size: 12px; }
</style>
)";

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

std::string DrawMapSvg(const MapRequest& request, const std::vector<LandPolygon>& land) {
  double perDegree = UnitsPerDegree(request.unit);
  double worldDistance = ArcToDistance(Pi, perDegree);
  bool whole = !(request.rimArc > 0) || request.rimArc >= Pi;
  double rimArc = whole ? Pi : request.rimArc;
  double rimDistance = whole ? worldDistance : ArcToDistance(rimArc, perDegree);
  Canvas canvas(DiscRadius / rimArc);
  AzimuthalProjection projection(request.lat, request.lon);
  RimClip clip(projection, std::min(rimArc, Pi - AntipodeGap), MaxSegment * rimArc / DiscRadius,
               Flatness * rimArc / DiscRadius);
  double step = RingStep(rimDistance);

  std::string legend;
  std::string targets = Targets(request, projection, canvas, rimArc, legend);
  // The picture grows downwards when the legend lists more paths than its foot holds.
  double legendLines = static_cast<double>(request.targets.size() + (request.night ? 1 : 0));
  int height = std::max(MapHeight, static_cast<int>(LegendTop + LegendLine * legendLines));
  std::string svg;
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(MapWidth) + "\" height=\"" +
         std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(MapWidth) + " " + std::to_string(height) +
         "\">\n";
  svg += Style;
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  std::string title = "Great-circle map centred on " + XmlText(request.position);
  if (!request.locator.empty()) title += " (" + XmlText(request.locator) + ")";
  svg += Text(24, 34, title, "class=\"title\"");
  svg += Text(24, 54,
              "Azimuthal equidistant: lines from the centre are great circles, true in bearing and to scale "
              "in distance.",
              "class=\"subtitle\"");
  svg += DiscCircle("ocean", Number(DiscRadius, 1));
  svg += Land(clip, canvas, land);
  if (request.night) {
    svg += NightLayer(*request.night, projection, clip, rimArc, rimArc / DiscRadius,
                      [&](const std::vector<PlanePath>& paths, bool closed) { return canvas.PathData(paths, closed); });
    legend += Text(24, LegendTop + LegendLine * (legendLines - 1), XmlText(request.night->legend), "class=\"legend\"");
  }
  svg += DiscCircle("rim", Number(DiscRadius, 1));
  svg += Graticule(clip, canvas);
  svg += RingsAndSpokes(canvas, rimArc, rimDistance, step, request.unit);
  svg += targets;
  svg += DiscCircle("centre", "4");
  svg += DistanceCaption(request.unit, whole, rimDistance, step);
  svg += legend;
  svg += "</svg>\n";
  return svg;
}

}  // namespace orveltan
