// ISO 8601 dates and instants, read and written (see sun_time.h).
#include "cli/sun_time.h"

#include <chrono>
#include <cmath>

#include "text/ascii.h"

namespace orveltan {
namespace {

// `count` digits at the front of `text`, taken off it; false when they are not there.
bool TakeDigits(std::string_view& text, std::size_t count, int& value) {
  // The text is shortened only on success, but `value` may hold a partial number after a failure.
  // Two digits off "07:24" give 7 and leave ":24".
  if (text.size() < count) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!IsDigit(text[i])) return false;
    value = value * 10 + (text[i] - '0');
  }
  text.remove_prefix(count);
  return true;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

bool TakeDate(std::string_view& text, CalendarDate& date) {
  // The parts are taken strictly left to right, and the calendar check comes last, when all three
  // numbers are set. A failure can leave `text` partly consumed, which is why callers pass a copy.
  return TakeDigits(text, 4, date.year) && TakeChar(text, '-') && TakeDigits(text, 2, date.month) &&
         TakeChar(text, '-') && TakeDigits(text, 2, date.day) && IsCalendarDate(date);
}

// The zone after a clock time: Z, or an offset +HH:MM, +HHMM or +HH (or -), in seconds ahead of UTC.
bool TakeZone(std::string_view& text, int& ahead) {
  if (TakeChar(text, 'Z') || TakeChar(text, 'z')) {
    ahead = 0;
    return text.empty();
  }
  int sign = TakeChar(text, '+') ? 1 : (TakeChar(text, '-') ? -1 : 0);
  int hours = 0, minutes = 0;
  if (sign == 0 || !TakeDigits(text, 2, hours)) return false;
  // The colon is optional, and so are the minutes, which stay 0 when the text ends after the
  // hours.
  TakeChar(text, ':');
  if (!text.empty() && !TakeDigits(text, 2, minutes)) return false;
  // The sign covers hours and minutes together: -05:30 gives -19800.
  ahead = sign * (hours * 3600 + minutes * 60);
  return text.empty() && hours <= 23 && minutes <= 59;
}

constexpr long SecondsPerDayWhole = 86400;

// Days and seconds of an instant rounded to the minute.
struct Split {
  long day, second;
};
Split SplitMinute(UtcTime time) {
  // Rounding comes before the split, so 23:59:30 carries into 00:00 of the next day instead of
  // showing a 60th minute.
  auto seconds = static_cast<long>(std::llround(time / 60)) * 60;
  // Division rounds toward zero, so times before 1970 need this rounding down: -60 seconds gives
  // day -1 and second 86340, which is 23:59.
  long day = seconds >= 0 ? seconds / SecondsPerDayWhole : -((-seconds + SecondsPerDayWhole - 1) / SecondsPerDayWhole);
  return {day, seconds - day * SecondsPerDayWhole};
}

// Keeps the last two digits only and expects a number that is not negative.
std::string TwoDigits(long n) { return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; }

std::string ClockOf(long second) { return TwoDigits(second / 3600) + ":" + TwoDigits(second / 60 % 60); }

}  // namespace

UtcTime TimeNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

bool ReadDate(std::string_view option, std::string_view text, CalendarDate& date, std::string& error) {
  std::string_view rest = text;
  // Anything left over after the date makes the text unusable, so a full instant is refused here.
  if (TakeDate(rest, date) && rest.empty()) return true;
  error = std::string(option) + " \"" + std::string(text) + "\" is not a day of the calendar: " + DateForms;
  return false;
}

bool ReadInstant(std::string_view option, std::string_view text, UtcTime& time, std::string& error) {
  if (text == "now") {
    time = TimeNow();
    return true;
  }
  std::string_view rest = text;
  CalendarDate date{};
  int hour = 0, minute = 0, second = 0, ahead = 0;
  // Seconds are optional, but a colon after the minutes demands them.
  bool read = TakeDate(rest, date) && (TakeChar(rest, 'T') || TakeChar(rest, 't') || TakeChar(rest, ' ')) &&
              TakeDigits(rest, 2, hour) && TakeChar(rest, ':') && TakeDigits(rest, 2, minute) &&
              (!TakeChar(rest, ':') || TakeDigits(rest, 2, second)) && hour <= 23 && minute <= 59 && second <= 59;
  // Tested before TakeZone, which would also fail on an empty rest and give the less helpful
  // message.
  if (read && rest.empty()) {
    error = std::string(option) + " \"" + std::string(text) + "\" has no zone, so it names no instant: " + TimeForms;
    return false;
  }
  if (!read || !TakeZone(rest, ahead)) {
    error = std::string(option) + " \"" + std::string(text) + "\" is not a time: " + TimeForms;
    return false;
  }
  // The offset is subtracted to reach UTC: 19:00+01:00 is 68400 - 3600 = 64800 seconds, or 18:00.
  // The result may fall on a neighbouring day, as 00:30+01:00 does.
  time = static_cast<double>(DayNumber(date)) * SecondsPerDay + hour * 3600.0 + minute * 60.0 + second - ahead;
  return true;
}

std::string DateText(const CalendarDate& date) {
  // Written as two pairs to keep leading zeros, so year 987 becomes "0987".
  std::string year = TwoDigits(date.year / 100) + TwoDigits(date.year % 100);
  return year + "-" + TwoDigits(date.month) + "-" + TwoDigits(date.day);
}

std::string InstantText(UtcTime time) {
  Split at = SplitMinute(time);
  return DateText(DateOfDay(at.day)) + "T" + ClockOf(at.second) + "Z";
}

std::string ClockText(UtcTime time, const CalendarDate& date) {
  Split at = SplitMinute(time);
  long off = at.day - DayNumber(date);
  std::string text = ClockOf(at.second);
  if (off != 0) text += (off > 0 ? "+" : "-") + std::to_string(off > 0 ? off : -off);
  return text;
}

std::string DurationText(double seconds) {
  // Rounded to whole minutes before the split, so 3599 seconds gives "01:00" and never "00:60".
  long minutes = std::lround(seconds / 60);
  return TwoDigits(minutes / 60) + ":" + TwoDigits(minutes % 60);
}

}  // namespace orveltan
