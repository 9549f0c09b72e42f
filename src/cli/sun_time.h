// Dates and instants as the command line reads and writes them: ISO 8601, always in UTC on output.
#pragma once

#include <string>
#include <string_view>

#include "geo/sun.h"

namespace orveltan {

inline constexpr char DateForms[] = "a date is written YYYY-MM-DD (2026-12-25)";
inline constexpr char TimeForms[] =
    "a time is written with its zone: 2026-12-25T18:00Z, 2026-12-25T18:00:30Z, 2026-12-25T19:00+01:00, "
    "or now";

// The instant now, from the system clock.
UtcTime TimeNow();

// "2026-12-25": false, with `error` naming the option and the form, when the text is no day of
// the calendar.
bool ReadDate(std::string_view option, std::string_view text, CalendarDate& date, std::string& error);
// "2026-12-25T18:00Z", "2026-12-25T18:00:30Z", "2026-12-25T19:00+01:00" (also +0100 and +01, and a
// blank for the T), or "now". A time without a zone is refused: it names no instant.
bool ReadInstant(std::string_view option, std::string_view text, UtcTime& time, std::string& error);

std::string DateText(const CalendarDate& date);  // "2026-12-25"
// The instant to the nearest minute: "2026-12-25T07:24Z".
std::string InstantText(UtcTime time);
// The instant's clock time to the nearest minute, "07:24", with "-1" or "+1" after it when it
// falls on the UTC day before or after `date` (and "-2", "+2" further off).
std::string ClockText(UtcTime time, const CalendarDate& date);
// A length of time to the nearest minute: "10:32", "24:00".
std::string DurationText(double seconds);

}  // namespace orveltan
