// The sun subcommand: dates and times read and written, the rows of a point and of a path.
#include <gtest/gtest.h>

#include "cli/cli_fixture.h"
#include "cli/sun.h"
#include "cli/sun_time.h"

namespace orveltan::testing {
namespace {

// Checks the sun command from its parts up to whole tables: reading instants and dates, writing
// them rounded to the minute, then the rows that SunCase prints as text, CSV and JSON. Utc builds
// the expected instants as a day number times the seconds in a day plus the time of day, so the
// parsing and writing tests share one scale. RunSun captures what a whole run prints.
UtcTime Utc(int year, int month, int day, int hour, int minute, int second = 0) {
  return static_cast<double>(DayNumber({year, month, day})) * SecondsPerDay + hour * 3600.0 + minute * 60.0 + second;
}

TEST(SunCommandTest, ReadsTimesWithTheirZoneAndRefusesTheRest) {
  // The offset is subtracted to reach UTC: 19:00+01:00 is 18:00, 13:30-0430 is 18:00, and 01:00+02
  // on 1 January falls back to 23:00 on 31 December of the year before.
  struct Good {
    const char* text;
    UtcTime time;
  } good[] = {{"2026-12-25T18:00Z", Utc(2026, 12, 25, 18, 0)},
              {"2026-12-25t18:00:30z", Utc(2026, 12, 25, 18, 0, 30)},
              {"2026-12-25T19:00+01:00", Utc(2026, 12, 25, 18, 0)},
              {"2026-12-25 13:30-0430", Utc(2026, 12, 25, 18, 0)},
              {"2027-01-01T01:00+02", Utc(2026, 12, 31, 23, 0)}};
  for (const Good& g : good) {
    UtcTime time = 0;
    std::string error;
    EXPECT_TRUE(ReadInstant("--time", g.text, time, error)) << g.text << ": " << error;
    // These are whole seconds, which a double holds exactly, so no tolerance is needed.
    EXPECT_EQ(time, g.time) << g.text;
  }
  // A well-formed time without a zone gets a message of its own; the others fail as times, 24:00
  // and a one-digit offset among them.
  struct Bad {
    const char* text;
    const char* says;
  } bad[] = {{"2026-12-25T18:00", "has no zone"},     {"2026-12-25", "is not a time"},
             {"2026-13-01T18:00Z", "is not a time"},  {"2026-12-25T24:00Z", "is not a time"},
             {"2026-12-25T18:00+1", "is not a time"}, {"18:00Z", "is not a time"}};
  for (const Bad& b : bad) {
    UtcTime time = 0;
    std::string error;
    EXPECT_FALSE(ReadInstant("--time", b.text, time, error)) << b.text;
    EXPECT_NE(error.find(b.says), std::string::npos) << error;
    EXPECT_NE(error.find(TimeForms), std::string::npos) << error;
  }
  CalendarDate date{};
  std::string error;
  EXPECT_TRUE(ReadDate("--date", "2028-02-29", date, error));
  // 2026 is no leap year, unlike 2028 above, so its 29 February is refused. Months and days need
  // two digits, and nothing may follow the date.
  for (const char* text : {"2026-13-01", "2026-02-29", "2026-2-3", "2026-12-25x", ""}) {
    EXPECT_FALSE(ReadDate("--date", text, date, error)) << text;
    EXPECT_NE(error.find(DateForms), std::string::npos) << error;
  }
}

// Rounded to the minute as a whole instant, so no clock reads 24:00 or :60.
TEST(SunCommandTest, WritesTimesToTheMinute) {
  const CalendarDate date{2026, 12, 24};
  EXPECT_EQ(InstantText(Utc(2026, 12, 24, 23, 59, 45)), "2026-12-25T00:00Z");
  // The suffix counts days from the date given: 23:59:45 rounds up into the 25th, hence +1.
  EXPECT_EQ(ClockText(Utc(2026, 12, 24, 23, 59, 45), date), "00:00+1");
  EXPECT_EQ(ClockText(Utc(2026, 12, 23, 18, 2, 29), date), "18:02-1");
  // Half a minute rounds up.
  EXPECT_EQ(ClockText(Utc(2026, 12, 24, 7, 4, 30), date), "07:05");
  EXPECT_EQ(InstantText(Utc(1969, 12, 31, 23, 0)), "1969-12-31T23:00Z");
  // A duration is no clock time, so a full day may read 24:00.
  EXPECT_EQ(DurationText(86399.9), "24:00");
  EXPECT_EQ(DurationText(0), "00:00");
  // 9:59:31 is 599.5 minutes and a little more, which rounds to 600, so the carry reaches the
  // hours.
  EXPECT_EQ(DurationText(9 * 3600 + 59 * 60 + 31), "10:00");
}

struct SunRun {
  int status;
  std::string output, error;
};
SunRun RunSun(std::vector<std::string_view> arguments, OutputFormat format, CalendarDate date, int days = 1) {
  SunRun run{0, {}, {}};
  Output output;
  output.CaptureInto(&run.output);
  PointContext context;
  run.status = SunCase(arguments, SunDates{date, days}, context, format, output, run.error);
  output.Flush();
  return run;
}

TEST(SunCommandTest, RowsOfPointsAndTheWindowsOfAPath) {
  SunRun london = RunSun({"51.51N", "0.13W"}, OutputFormat::Text, {2026, 12, 21});
  // The day length is not the difference of the printed times: 08:04 to 15:53 is 7:49, but the
  // unrounded times give 07:50.
  EXPECT_EQ(london.output,
            "point  51.51N, 0.13W    IO91wm\n\n"
            "date        civil dawn  sunrise   sunset  civil dusk  day length\n"
            "2026-12-21       07:23    08:04    15:53       16:34       07:50\n");
  // 70N has the midnight sun in June and no sunrise in December; 80S no twilight in June.
  SunRun polar = RunSun({"70,20", "-80,0", "0,0"}, OutputFormat::Csv, {2026, 6, 21});
  // CSV writes full instants where the text table has clock times, and quotes a point because it
  // contains a comma. Where the sun doesn't cross a height, the state takes the place of the time.
  EXPECT_EQ(polar.output,
            "point,date,civil_dawn,sunrise,sunset,civil_dusk,day_length\n"
            "\"70,20\",2026-06-21,sun up all day,sun up all day,sun up all day,sun up all day,24:00\n"
            "\"-80,0\",2026-06-21,sun down all day,sun down all day,sun down all day,sun down all day,00:00\n"
            "\"0,0\",2026-06-21,2026-06-21T05:36Z,2026-06-21T05:58Z,2026-06-21T18:06Z,2026-06-21T18:28Z,12:07\n");
  SunRun december = RunSun({"70,20"}, OutputFormat::Text, {2026, 12, 21});
  // The sun stays down but twilight comes, so only sunrise and sunset are dashes, and the state
  // moves to the end of the row.
  EXPECT_NE(december.output.find("2026-12-21       08:34        -        -       12:42       00:00  sun down all day"),
            std::string::npos)
      << december.output;
  // Wellington's day of the 25th begins on the UTC 24th; the path's windows are of the UTC day.
  SunRun path = RunSun({"51.51N", "0.13W", "41.29S", "174.78E"}, OutputFormat::Text, {2026, 12, 21});
  // From 16:44 on the day before to 07:54 is 7:16 + 7:54 = 15:10.
  EXPECT_NE(path.output.find("2026-12-21     16:10-1  16:44-1    07:54       08:28       15:10"), std::string::npos)
      << path.output;
  // The morning window closes at Wellington's civil dusk, 08:28, and the evening one at London's,
  // 16:34. There is no darkness because Wellington's night, about 08:28 to 16:10, lies within
  // London's daylight and twilight.
  EXPECT_NE(path.output.find("2026-12-21  grey line  07:24-08:28  16:10-16:34\n2026-12-21  darkness   none\n"),
            std::string::npos)
      << path.output;
  SunRun json = RunSun({"IO91wm", "RE78ir"}, OutputFormat::Json, {2026, 12, 21}, 2);
  // Two points for two days make four rows, one JSON object to a line.
  EXPECT_EQ(std::count(json.output.begin(), json.output.end(), '\n'), 4);
  EXPECT_EQ(JsonValue(json.output, "", "point"), "IO91wm");
  EXPECT_EQ(JsonValue(json.output, "", "sunrise"), "2026-12-21T08:04Z");
  // A locator names a square, not the exact coordinates used above, so the last digit of the
  // minute is left open.
  EXPECT_NE(JsonValue(json.output, "", "grey_line").find("2026-12-21T07:2"), std::string::npos) << json.output;
  EXPECT_EQ(JsonValue(json.output, "", "darkness"), "null");
  // The first two letters of a locator go no further than R, so XX99 is no place.
  EXPECT_EQ(RunSun({"XX99"}, OutputFormat::Text, {2026, 12, 21}).status, CliUsageStatus);
}

}  // namespace
}  // namespace orveltan::testing
