// The wave subcommand: the W screen's one-hop angle, then hops of equal length.
#include "cli/wave.h"

#include "cli/cases.h"
#include "text/number_text.h"

namespace orveltan {
namespace {

// WaveCase checks the two lengths, ComputeWave derives the angles, and WriteWave puts them out as
// text or as one row. The one-hop angle comes first; a search for the fewest equal hops follows
// only when that angle is under the wanted minimum. A search that finds nothing has to be caught
// before WriteWave, which divides by the hop count. The rows follow the column order given here.
constexpr Column Columns[] = {{"path.value", false},       {"path.unit", true},       {"height.value", false},
                              {"height.unit", true},       {"angle", false},          {"hops[].count", false},
                              {"hops[].hop.value", false}, {"hops[].hop.unit", true}, {"hops[].angle", false}};

std::string LengthText(double value, Unit unit) { return FixedText(value, 1) + " " + std::string(UnitText(unit)); }

// The result as text, or as a row for the other formats.
void WriteWave(const Length& path, const Length& height, const WaveResult& r, CaseWriter& writer) {
  // Hops share the path equally, in the path's own unit: 5000 km in 2 hops is 2500 km each.
  // Without hops the 0 is not printed.
  const double hopLength = r.hopsWanted ? path.value / r.hops.count : 0;
  if (writer.options.format == OutputFormat::Text) {
    std::string text = "path " + LengthText(path.value, path.unit) + ", layer height " +
                       LengthText(height.value, height.unit) + "\n1 hop: radiation angle " + AngleText(r.oneHop) +
                       " degrees\n";
    if (r.hopsWanted)
      text += std::to_string(r.hops.count) + " hops of " + LengthText(hopLength, path.unit) + ": radiation angle " +
              AngleText(r.hops.angle) + " degrees\n";
    writer.output.Write(text);
    return;
  }
  RowValues& v = writer.values;
  v.Clear();
  v.Add(NumberText(path.value));
  v.Add(UnitText(path.unit));
  v.Add(NumberText(height.value));
  v.Add(UnitText(height.unit));
  v.Add(AngleText(r.oneHop));
  // When one hop is enough, the row ends after the angle and the hops[] columns receive no value.
  if (r.hopsWanted) {
    v.Add(std::to_string(r.hops.count));
    v.Add(FixedText(hopLength, 1));
    v.Add(UnitText(path.unit));
    v.Add(AngleText(r.hops.angle));
  }
  writer.rows.Row(v.Values());
}

}  // namespace

std::span<const Column> WaveColumns() { return Columns; }

std::string AngleText(const WaveAngleResult& angle) {
  // The sign is kept apart from the size, so an angle below the horizon needs its minus added
  // here.
  return (angle.BelowHorizon ? "-" : "") + FormatFixed(angle.RadiationAngle, 0, 1);
}

WaveResult ComputeWave(const Length& path, const Length& height, double minAngle) {
  QuietWarning warning;
  const double halfArc = PathToHalfArc(path.value, path.unit);
  const double miles = HeightToStatuteMiles(height.value, height.unit);
  // The hop part starts with a count of 0 and is replaced only if the search below runs.
  WaveResult r{WaveAngle(halfArc, miles, warning), false, {0, halfArc, {0, false}}};
  // The signed angle makes one below the horizon count as less than zero: 2 degrees below is -2,
  // which is under a minimum of 3. An angle equal to the minimum is enough and asks for no hops.
  r.hopsWanted = SignedAngle(r.oneHop) < minAngle;
  if (r.hopsWanted) r.hops = FewestHops(halfArc, miles, minAngle, warning);
  return r;
}

int WaveCase(std::span<const std::string_view> arguments, PointContext&, CaseWriter& writer, std::string& error) {
  if (arguments.size() != 2) {
    error = "wave takes PATH and HEIGHT, each a length (5000km, 300km)";
    return CliUsageStatus;
  }
  Length path, height;
  if (!ReadLength(arguments[0], path, error)) {
    // ReadLength's message is kept, with the argument's name put before it to tell which of the
    // two lengths was wrong.
    error = "PATH " + error;
    return CliUsageStatus;
  }
  if (!ReadLength(arguments[1], height, error)) {
    error = "HEIGHT " + error;
    return CliUsageStatus;
  }
  // Zero passes for both lengths; only values under it are refused.
  if (path.value < 0 || height.value < 0) {
    error = "the path length and the layer height cannot be negative";
    return CliUsageStatus;
  }
  WaveResult r = ComputeWave(path, height, writer.options.minAngle);
  // A count of 0 after a search means no hop number up to MaxHops worked. The arguments were
  // usable, so this is a failed case and not a usage error, and returning here keeps the 0 from
  // becoming a divisor in WriteWave.
  if (r.hopsWanted && r.hops.count == 0) {
    error = "no number of equal hops up to " + std::to_string(MaxHops) + " reaches " +
            FixedText(writer.options.minAngle, 1) + " degrees";
    return CaseFailedStatus;
  }
  WriteWave(path, height, r, writer);
  return SuccessStatus;
}

namespace {

CommandRunner SetUpWave(CLI::App& command) {
  return SetUpCases(command, FormatOption | MinAngleOption | BatchOption,
                    {"PATH HEIGHT", "two lengths: 5000km, 300mi, 270nm (bare: km)"}, {WaveColumns, WaveCase});
}

}  // namespace

const Command WaveCommand = {
    "wave", "wave [OPTIONS] PATH HEIGHT", "one-hop wave angle, or hops when it is low",
    "The one-hop radiation angle over PATH under a layer HEIGHT high (each\n5000km, 300mi, 270nm; bare: km), and the "
    "fewest equal hops that reach\n--min-angle when one hop does not.",
    SetUpWave};

}  // namespace orveltan
