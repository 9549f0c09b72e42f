// The sun subcommand and the windows of a path (see sun.h).
#include "cli/sun.h"

#include <cmath>
#include <vector>

#include "cli/cases.h"
#include "cli/sun_time.h"

namespace orveltan {
namespace {

// SunCase turns the arguments into points, with home standing in for an empty list, and hands them
// to one of two writers. WriteTextBlocks goes point by point, while WriteRows goes day by day with
// the points inside each day. Both take the four events of a day from EventsOf and describe a
// missing one through EventWords. Exactly two points form a path, for which DayWindows adds the
// windows of each UTC day. ReadSunDates bounds the day count that the loops and indexes rely on.
constexpr std::array<Column, 7> DayColumns = {{{"point", true},
                                               {"date", true},
                                               {"civil_dawn", true},
                                               {"sunrise", true},
                                               {"sunset", true},
                                               {"civil_dusk", true},
                                               {"day_length", true}}};
// The window columns come last, so AddDayValues must fill its seven values before AddWindowValues
// adds its two.
constexpr auto PathDayColumns = JoinColumns(DayColumns, WindowColumns);

// The words of an event that does not happen: the side the Sun keeps (sun.h's SunEvent), and for
// dawn and dusk whether it still rises.
const char* EventWords(const SunEvent& event, const SunEvent& sunrise, bool twilight) {
  // Below is decided first. What remains is Above: a dawn that stays Above while sunrise Crosses
  // or is Below means the Sun leaves the sky but never sinks past twilight, so "twilight all
  // night". With sunrise Above as well, dawn and sunrise both say "sun up all day".
  if (event.side == SunSide::Below) return "sun down all day";
  if (twilight && sunrise.side != SunSide::Above) return "twilight all night";
  return "sun up all day";
}

// Holds a pointer into a SunDay, so that day must outlive the array that EventsOf returns.
struct DayEvent {
  const SunEvent* event;
  bool twilight;
};
// The order is that of the columns civil_dawn to civil_dusk and of CellWidths; changing it here
// alone would put times under the wrong headings.
std::array<DayEvent, 4> EventsOf(const SunDay& day) {
  return {{{&day.civilDawn, true}, {&day.sunrise, false}, {&day.sunset, false}, {&day.civilDusk, true}}};
}

// No windows give an empty value here, where WindowsLine writes "none" for a reader. Two windows
// become "from/to from/to", each end a full instant with its date.
std::string IntervalsText(const std::vector<TimeWindow>& windows) {
  std::string text;
  for (const TimeWindow& w : windows) {
    if (!text.empty()) text += ' ';
    text += InstantText(w.from) + "/" + InstantText(w.to);
  }
  return text;
}

// Clock times are relative to `date`: a window from 22:30 to the next UTC midnight reads
// "22:30-00:00+1".
std::string WindowsLine(const std::vector<TimeWindow>& windows, const CalendarDate& date) {
  if (windows.empty()) return "none";
  std::string text;
  for (const TimeWindow& w : windows) {
    if (!text.empty()) text += "  ";
    text += ClockText(w.from, date) + "-" + ClockText(w.to, date);
  }
  return text;
}

// Right-aligns the cell in `width`: "12:19" in 9 gets four blanks before it, and "23:58-1" gets
// two. A cell as wide as the column or wider still gets one blank, so neighbours never run
// together.
void Pad(std::string& line, std::size_t width, const std::string& cell) {
  line.append(width > cell.size() ? width - cell.size() : 1, ' ');
  line += cell;
}

constexpr const char* TextHeading = "date        civil dawn  sunrise   sunset  civil dusk  day length\n";
// Each width is the heading's word plus the blanks before it, such as 12 for two blanks and "civil
// dawn". A change to TextHeading needs the same change here.
constexpr std::size_t CellWidths[] = {12, 9, 9, 12};

// "2026-12-25       11:47    12:19    21:21       21:53       09:02", and the words of the
// events that do not happen after it.
std::string TextRow(const SunDay& day, const CalendarDate& date) {
  std::string line = DateText(date), words;
  std::size_t k = 0;
  for (const DayEvent& e : EventsOf(day)) {
    bool happens = e.event->side == SunSide::Crosses;
    Pad(line, CellWidths[k++], happens ? ClockText(e.event->time, date) : "-");
    std::string said = happens ? "" : EventWords(*e.event, day.sunrise, e.twilight);
    // Events often share their words, so each phrase is added once: four events that are all Below
    // give a single "sun down all day". The substring search works because none of the three
    // phrases contains another.
    if (!said.empty() && words.find(said) == std::string::npos) words += (words.empty() ? "" : ", ") + said;
  }
  Pad(line, 12, DurationText(day.dayLength));
  if (!words.empty()) line += "  " + words;
  return line + "\n";
}

void AddDayValues(RowValues& values, std::string_view point, const SunDay& day, const CalendarDate& date) {
  values.Add(point);
  values.Add(DateText(date));
  // A missing event puts its words in the column where the instant would stand, so the number of
  // values stays the same on every row.
  for (const DayEvent& e : EventsOf(day))
    values.Add(e.event->side == SunSide::Crosses ? InstantText(e.event->time)
                                                 : EventWords(*e.event, day.sunrise, e.twilight));
  values.Add(DurationText(day.dayLength));
}

// Counting in day numbers carries over month and year ends: 2026-12-31 and 1 give 2027-01-01.
CalendarDate DateAfter(const CalendarDate& date, int days) { return DateOfDay(DayNumber(date) + days); }

void WriteTextBlocks(std::span<const Point> points, const SunDates& dates, Output& output) {
  for (std::size_t p = 0; p < points.size(); ++p) {
    if (p > 0) output.Write('\n');
    WriteEchoLine(output, "point", points[p], true);
    output.Write('\n');
    output.Write(TextHeading);
    std::vector<SunDay> days = SunDaysAt(points[p].lat, points[p].lon, dates.date, dates.days);
    for (int d = 0; d < dates.days; ++d)
      output.Write(TextRow(days[static_cast<std::size_t>(d)], DateAfter(dates.date, d)));
  }
  // The windows belong to the pair, so they follow once after both points' tables. One point, or
  // three and more, get none.
  if (points.size() == 2) WriteWindowBlock(output, points[0], points[1], dates);
}

bool WriteRows(std::span<const Point> points, const SunDates& dates, OutputFormat format, Output& output,
               std::string_view fields, std::string& error) {
  bool path = points.size() == 2;
  RowWriter rows(format, path ? std::span<const Column>(PathDayColumns) : std::span<const Column>(DayColumns), output);
  RowValues values;
  // The selection is checked before any day is computed, so an unknown field ends the call before
  // a data row is written.
  if (!fields.empty() && !rows.SelectColumns(fields, false, error)) return false;
  values.Want(rows.WantedColumns());
  std::vector<std::vector<SunDay>> days;
  // Each point's days are computed in one call up front, because the rows below run by day first
  // and need days[p][d] of each point in turn.
  for (const Point& point : points) days.push_back(SunDaysAt(point.lat, point.lon, dates.date, dates.days));
  for (int d = 0; d < dates.days; ++d) {
    CalendarDate date = DateAfter(dates.date, d);
    PathWindows windows;
    // Computed once a day and repeated on both points' rows: two points over three days make six
    // rows but three window computations.
    if (path) windows = DayWindows(points[0], points[1], date);
    for (std::size_t p = 0; p < points.size(); ++p) {
      values.Clear();
      AddDayValues(values, points[p].text, days[p][static_cast<std::size_t>(d)], date);
      if (path) AddWindowValues(values, windows);
      rows.Row(values.Values());
    }
  }
  return true;
}

}  // namespace

bool ReadSunDates(const std::string& dateText, int days, SunDates& dates, std::string& error) {
  if (dateText.empty()) {
    // The floor drops the time of day, leaving the number of the current UTC day.
    dates.date = DateOfDay(static_cast<long>(std::floor(TimeNow() / SecondsPerDay)));
  } else if (!ReadDate("--date", dateText, dates.date, error)) {
    return false;
  }
  // Both ends are allowed. On a failure here dates.date has already been set while dates.days has
  // not, so a caller must not use `dates` after false.
  if (days < 1 || days > MaxSunDays) {
    error = "--days " + std::to_string(days) + ": the number of days must be 1 to " + std::to_string(MaxSunDays);
    return false;
  }
  dates.days = days;
  return true;
}

PathWindows DayWindows(const Point& from, const Point& to, const CalendarDate& date) {
  // Day numbers count from the epoch of UtcTime, so the product is 00:00 UTC of `date`, whatever
  // the longitudes of the two points.
  UtcTime start = static_cast<double>(DayNumber(date)) * SecondsPerDay;
  return PathSunWindows(from.lat, from.lon, to.lat, to.lon, start, start + SecondsPerDay);
}

void AddWindowValues(RowValues& values, const PathWindows& windows) {
  values.Add(IntervalsText(windows.greyLine));
  values.Add(IntervalsText(windows.darkness));
}

void WriteWindowLines(Output& output, const CalendarDate& date, const PathWindows& windows) {
  output.Write(DateText(date) + "  grey line  " + WindowsLine(windows.greyLine, date) + "\n");
  output.Write(DateText(date) + "  darkness   " + WindowsLine(windows.darkness, date) + "\n");
}

void WriteWindowBlock(Output& output, const Point& from, const Point& to, const SunDates& dates) {
  output.Write("\npath   grey line (both ends at dawn or dusk) and darkness (all the short path), UTC\n");
  for (int d = 0; d < dates.days; ++d) {
    CalendarDate date = DateAfter(dates.date, d);
    WriteWindowLines(output, date, DayWindows(from, to, date));
  }
}

int SunCase(std::span<const std::string_view> arguments, const SunDates& dates, PointContext& context,
            OutputFormat format, Output& output, std::string& error, std::string_view fields) {
  PointArguments grouped;
  GroupPointArguments(arguments, grouped);
  std::span<const std::string_view> texts = grouped.Texts();
  // The two counts differ when more points were given than can be held; the command refuses them
  // instead of leaving some out.
  if (grouped.count != texts.size()) {
    error = "sun takes at most " + std::to_string(PointArguments::MaxArguments) + " points";
    return CliUsageStatus;
  }
  // With no arguments there is still one slot, which the loop fills by reading the text "home" as
  // if it had been typed.
  std::vector<Point> points(texts.empty() ? 1 : texts.size());
  // All points are read before anything is written, so a bad last argument leaves no partial
  // output.
  for (std::size_t k = 0; k < points.size(); ++k) {
    std::string_view text = texts.empty() ? std::string_view("home") : texts[k];
    if (!ReadPointArgument("POINT", text, context, points[k], error)) return CliUsageStatus;
  }
  // `fields` goes to WriteRows only; the text form has fixed columns and takes no account of it.
  if (format == OutputFormat::Text)
    WriteTextBlocks(points, dates, output);
  else if (!WriteRows(points, dates, format, output, fields, error))
    return CliUsageStatus;
  return SuccessStatus;
}

namespace {

// These are the columns of a single point's rows; with two points WriteRows uses PathDayColumns
// instead.
std::span<const Column> SunColumns() { return DayColumns; }

// The case function of the command table: its rows are written by SunCase, which chooses the
// columns by the number of points.
int SunCommandCase(std::span<const std::string_view> arguments, PointContext& context, CaseWriter& writer,
                   std::string& error) {
  return SunCase(arguments, writer.options.dates, context, writer.options.format, writer.output, error,
                 writer.options.fields);
}

CommandRunner SetUpSun(CLI::App& command) {
  return SetUpCases(command, FormatOption | DateOption | DaysOption,
                    {"[POINT...]", "points (orveltan --help); none is home; two a path"},
                    {SunColumns, SunCommandCase, nullptr, nullptr, true});
}

}  // namespace

const Command SunCommand = {
    "sun", "sun [OPTIONS] [POINT...]", "sunrise, sunset, twilight and the grey line",
    "Civil dawn, sunrise, sunset, civil dusk and the day's length at each POINT\n(home when none is given) on "
    "each day from --date (default today, UTC) for\n--days days; of two points also the path's grey-line and "
    "darkness windows.\nA date's day is each point's local solar day; the windows are of the UTC day.",
    SetUpSun};

}  // namespace orveltan
