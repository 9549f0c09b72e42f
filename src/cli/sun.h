// orveltan sun [POINT...] [--date YYYY-MM-DD] [--days N]: civil dawn, sunrise, sunset, civil dusk
// and the day's length of each point (home when none is given) for each day; for two points also
// the grey-line and darkness windows of the path between them. The same windows for `bearing
// --sun` and `call --sun`. The definitions (the local solar day of a point, the UTC day of the
// windows, the altitudes, the band) are those of geo/sun.h.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "geo/sun.h"

namespace orveltan {

inline constexpr int MaxSunDays = 3660;

// The dates of --date (today's UTC date when empty) and --days; false with `error` set when a
// text cannot be used.
bool ReadSunDates(const std::string& dateText, int days, SunDates& dates, std::string& error);

// The columns of the windows, on a path's rows: ISO 8601 intervals, "from/to", separated by blanks.
constexpr std::array<Column, 2> WindowColumns = {{{"grey_line", true}, {"darkness", true}}};

// The windows of the path between two points over the UTC day of `date`.
PathWindows DayWindows(const Point& from, const Point& to, const CalendarDate& date);
// Their values for the columns, and their lines of the text output ("2026-12-21  grey line  ...").
void AddWindowValues(RowValues& values, const PathWindows& windows);
void WriteWindowLines(Output& output, const CalendarDate& date, const PathWindows& windows);

// The text after a path's lines: its windows on each day of `dates`, under a heading.
void WriteWindowBlock(Output& output, const Point& from, const Point& to, const SunDates& dates);

// The rows of `sun`: each point (home when none) and each day of `dates`; two points are a path,
// whose rows also carry its windows. Returns SuccessStatus, or CliUsageStatus with `error` set when
// an argument cannot be used.
int SunCase(std::span<const std::string_view> arguments, const SunDates& dates, PointContext& context,
            OutputFormat format, Output& output, std::string& error, std::string_view fields = {});

// The entry of the command table.
extern const Command SunCommand;

}  // namespace orveltan
