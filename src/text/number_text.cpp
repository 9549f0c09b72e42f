// Number syntax and output formats.
//
// Quick paths: ReadShortDecimal reads the usual short decimals without ParseRealText's general
// reading, and FixedChars writes FormatFixed's digits without allocating; each must give the
// general path's value or text. NumberTextTest.ShortDecimalsReadAsTheGeneralReading and
// NumberTextTest.FixedAtAndNearHalvesMatchesWholeNumberRounding hold them equal. Two more serve
// the batch rows: ReadPaddedDecimal must give ReadDecimal's end and value
// (NumberTextTest.PaddedDecimalsReadAsReadDecimal), and PutRowFixed (number_text.h) RowFixedChars'
// text (NumberTextTest.FixedAtAndNearHalvesMatchesWholeNumberRounding and
// NumberTextTest.FixedAwayFromHalvesIsCorrectlyRounded).
#include "text/number_text.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "text/ascii.h"
namespace orveltan {
namespace {

// 10^0 to 10^15 as whole numbers.
constexpr std::uint64_t WholePowerOfTen[] = {
    1,         10,         100,         1000,         10000,         100000,         1000000,         10000000,
    100000000, 1000000000, 10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000, 1000000000000000};
using number_detail::PowerOfTen;

// Advances i over one or more digits; false when there is none.
bool SkipDigits(std::string_view text, std::size_t& i) {
  std::size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i > start;
}

std::string PadLeft(std::string text, int w) {
  if (w > 0 && static_cast<int>(text.size()) < w) text.insert(0, static_cast<std::size_t>(w) - text.size(), ' ');
  return text;
}

// The digits of n below 10^16, none for 0: floor(log10(2) * bits) is the count or one less.
std::size_t DigitCount(std::uint64_t n) {
  const auto guess = static_cast<std::size_t>((std::bit_width(n | 1) * 1233) >> 12);
  return guess + (n >= WholePowerOfTen[guess] ? 1 : 0);
}

// Two digits of 0..99 written before `at`; returns where they start.
char* PutPair(char* at, std::size_t pair) {
  static constexpr char Pairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  *--at = Pairs[2 * pair + 1];
  *--at = Pairs[2 * pair];
  return at;
}

// The usual case, |x| * 10^d below 2^52 with d up to 15, rounded on whole numbers (RoundedUnits);
// the digits of the whole number get the point d places from their end. Returns nullptr where this
// does not apply or the digits do not fit.
char* SmallFixedChars(char* first, char* last, double magnitude, int d) {
  if (d > 15) return nullptr;
  const double p = magnitude * PowerOfTen[d];
  if (!(p < 0x1p52)) return nullptr;
  std::uint64_t units = number_detail::RoundedUnits(magnitude, d, p);
  std::size_t places = static_cast<std::size_t>(d);
  // The digits from the last, two at a time, in place: d decimals, the point, then the whole
  // digits (at least one).
  const std::size_t count = DigitCount(units);
  const std::size_t size = (count > places ? count - places : 1) + (places > 0 ? places + 1 : 0);
  if (static_cast<std::size_t>(last - first) < size) return nullptr;
  char* at = first + size;
  if (places > 0) {
    for (; places >= 2; places -= 2, units /= 100) at = PutPair(at, static_cast<std::size_t>(units % 100));
    if (places == 1) {
      *--at = static_cast<char>('0' + units % 10);
      units /= 10;
    }
    *--at = '.';
  }
  for (; units >= 100; units /= 100) at = PutPair(at, static_cast<std::size_t>(units % 100));
  if (units >= 10)
    PutPair(at, static_cast<std::size_t>(units));
  else
    *--at = static_cast<char>('0' + units);
  return first + size;
}

bool IsDigitAt(std::string_view text, std::size_t at) { return at < text.size() && IsDigit(text[at]); }

// ReadShortDecimal, and with `barePoint` ReadDecimal. The digits as a whole number, exact in a
// double, divided by a power of ten, exact too, is one correctly rounded operation, so it is the
// value strtod gives.
const char* ReadDecimalDigits(const char* first, const char* last, double& value, bool barePoint) {
  const char* at = first;
  const bool negative = at < last && *at == '-';
  if (at < last && (*at == '+' || *at == '-')) ++at;
  std::uint64_t whole = 0;
  const char* start = at;
  for (unsigned digit = 0; at < last && (digit = static_cast<unsigned char>(*at) - unsigned{'0'}) < 10; ++at)
    whole = whole * 10 + digit;
  const bool digitsBefore = at != start;
  if (!digitsBefore && !barePoint) return nullptr;
  std::size_t decimals = 0;
  bool point = false;
  if (at < last && *at == '.' && (barePoint || at + 1 < last)) {
    const char* dot = at++;
    for (unsigned digit = 0; at < last && (digit = static_cast<unsigned char>(*at) - unsigned{'0'}) < 10; ++at)
      whole = whole * 10 + digit;
    decimals = static_cast<std::size_t>(at - dot - 1);
    point = true;
    if (decimals == 0 && !barePoint) return nullptr;
  }
  if (!digitsBefore && decimals == 0) return nullptr;
  if (static_cast<std::size_t>(at - start) - (point ? 1 : 0) > 15) return nullptr;
  const double magnitude = static_cast<double>(whole) / PowerOfTen[decimals];
  value = negative ? -magnitude : magnitude;
  return at;
}

// The eight bytes at `at`, the first in the lowest byte.
std::uint64_t EightBytes(const char* at) {
  std::uint64_t bytes = 0;
  std::memcpy(&bytes, at, sizeof bytes);
  return bytes;
}

// How many of `bytes` from the first one on are digits (8 for all). Past the first byte that is
// no digit the sums may carry; the bytes before it are digits and carry nothing.
std::size_t LeadingDigits(std::uint64_t bytes) {
  const std::uint64_t other = ((bytes + 0x4646464646464646U) | (bytes - 0x3030303030303030U)) & 0x8080808080808080U;
  return static_cast<std::size_t>(std::countr_zero(other)) / 8;
}

// The whole number that the first `count` (1 to 8) bytes of `bytes`, digits, write: pairs, then
// fours, then eight.
std::uint64_t DigitsValue(std::uint64_t bytes, std::size_t count) {
  std::uint64_t v = (bytes << (8 * (8 - count))) & 0x0F0F0F0F0F0F0F0FU;  // leading zeros shifted in
  v = (v * 2561) >> 8;
  v = ((v & 0x00FF00FF00FF00FFU) * 6553601) >> 16;
  return ((v & 0x0000FFFF0000FFFFU) * 42949672960001U) >> 32;
}

// The whole text in the short form of ReadShortDecimal; none for any other text.
std::optional<double> ShortDecimal(std::string_view text) {
  double value = 0;
  const char* last = text.data() + text.size();
  const char* end = ReadShortDecimal(text.data(), last, value);
  if (!end || end != last) return std::nullopt;
  return value;
}

// The syntax ParseRealText accepts: a sign, digits, a fraction and an exponent, each part complete.
bool IsRealText(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (!SkipDigits(text, i)) return false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (!SkipDigits(text, i)) return false;
  }
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!SkipDigits(text, i)) return false;
  }
  return i == text.size();
}

}  // namespace

const char* ReadShortDecimal(const char* first, const char* last, double& value) {
  return ReadDecimalDigits(first, last, value, false);
}

const char* ReadDecimal(const char* first, const char* last, double& value) {
  return ReadDecimalDigits(first, last, value, true);
}

const char* ReadPaddedDecimal(const char* first, const char* last, double& value) {
  // The usual case, 1 to 7 digits, and a point and digits or nothing more, 8 digits at most: the
  // digits without the point as one whole number, divided by a power of ten as ReadDecimalDigits
  // divides them.
  const char* at = first;
  const bool negative = at < last && *at == '-';
  if (at < last && (*at == '+' || *at == '-')) ++at;
  const auto left = static_cast<std::size_t>(last - at);
  const std::uint64_t head = EightBytes(at);
  const std::size_t whole = std::min(LeadingDigits(head), left);
  if (whole == 0 || whole == 8) return ReadDecimal(first, last, value);
  std::uint64_t digits = head;
  std::size_t decimals = 0;
  if (whole < left && at[whole] == '.') {
    const std::uint64_t tail = EightBytes(at + whole + 1);
    decimals = std::min(LeadingDigits(tail), left - whole - 1);
    if (decimals == 0 || whole + decimals > 8) return ReadDecimal(first, last, value);
    // The digits after the point moved up to the point's place.
    digits = (head & ((std::uint64_t{1} << (8 * whole)) - 1)) | (tail << (8 * whole));
  }
  const std::size_t count = whole + decimals;
  const double magnitude = static_cast<double>(DigitsValue(digits, count)) / PowerOfTen[decimals];
  value = negative ? -magnitude : magnitude;
  return at + count + (decimals > 0 ? 1 : 0);
}

std::optional<double> ParseDecimalText(std::string_view text) {
  // The point with no digit on one side gets a 0 there, and the text is then read as written so.
  const std::size_t sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return ParseRealText(text);
  const bool before = point > sign && IsDigitAt(text, point - 1);
  const bool after = IsDigitAt(text, point + 1);
  if (before && after) return ParseRealText(text);
  if (!before && !after) return std::nullopt;
  std::string plain(text);
  plain.insert(before ? point + 1 : point, "0");
  return ParseRealText(plain);
}

std::optional<double> ParseRealText(std::string_view text) {
  if (std::optional<double> value = ShortDecimal(text)) return value;
  if (!IsRealText(text)) return std::nullopt;
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Beyond the range of a double, or too small to represent normally: strtod tells which.
    std::string copy(text);
    value = std::strtod(copy.c_str(), nullptr);
    if (std::isinf(value)) return std::nullopt;
    return value;
  }
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

char* FixedChars(char* first, char* last, double x, int d) {
  if (first == last) return nullptr;
  if (!std::isfinite(x)) {
    *first = '?';
    return first + 1;
  }
  if (d < 0) d = 0;
  if (x < 0) *first++ = '-';
  const double magnitude = std::fabs(x);
  if (char* end = SmallFixedChars(first, last, magnitude, d)) return end;
  // A double's fraction is binary, so it lies exactly halfway between two numbers of d decimals
  // only when magnitude * 2^(d+1) is an odd whole number. Anywhere else the correctly rounded
  // digits of to_chars are the ones wanted; at a half they would round to even, so the half is
  // written out exactly (its d+1 decimals end in 5) and rounded away from zero by hand.
  const bool half = d < 1000 && std::fmod(std::ldexp(magnitude, d + 1), 2.0) == 1.0;
  auto [end, ec] = std::to_chars(first, last, magnitude, std::chars_format::fixed, half ? d + 1 : d);
  if (ec != std::errc()) return nullptr;
  if (!half) return end;
  --end;  // the final 5
  char* k = end - 1;
  for (; k >= first; --k) {
    if (*k == '.') continue;
    if (*k != '9') break;
    *k = '0';
  }
  if (k >= first) {
    ++*k;
  } else {  // every digit was 9: one more in front
    if (end == last) return nullptr;
    std::memmove(first + 1, first, static_cast<std::size_t>(end - first));
    *first = '1';
    ++end;
  }
  if (d == 0) --end;  // to_chars wrote "2.5" for a half at no decimals: drop the point
  return end;
}

char* WithoutMinusZero(char* first, char* end) {
  if (end == first || *first != '-') return end;
  for (const char* c = first + 1; c < end; ++c)
    if (*c != '0' && *c != '.') return end;
  std::memmove(first, first + 1, static_cast<std::size_t>(end - first - 1));
  return end - 1;
}

char* RowFixedChars(char* first, char* last, double x, int d) {
  char* end = FixedChars(first, last, x, d);
  return end ? WithoutMinusZero(first, end) : first;
}

std::string FormatFixed(double x, int w, int d) {
  char text[FixedCharsRoom];
  if (char* end = FixedChars(text, text + sizeof text, x, d)) return PadLeft(std::string(text, end), w);
  // Past that room: the exact decimal expansion of the double (it always terminates), then rounded
  // by hand so that a true half goes away from zero, where printf would round it to even.
  const std::size_t places = d > 0 ? static_cast<std::size_t>(d) : 0;
  const int len = std::snprintf(nullptr, 0, "%.1100f", std::fabs(x));
  std::vector<char> buf(static_cast<std::size_t>(len) + 1);
  std::snprintf(buf.data(), buf.size(), "%.1100f", std::fabs(x));
  std::string exact(buf.data());
  std::size_t point = exact.find('.');
  std::string digits = exact.substr(0, point) + exact.substr(point + 1, places);
  bool roundUp = exact[point + 1 + places] >= '5';
  if (roundUp) {
    // k digits are left to carry into: the digits from k on were nines and are now zeros.
    std::size_t k = digits.size();
    while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
    if (k == 0)
      digits.insert(0, 1, '1');
    else
      ++digits[k - 1];
  }
  std::size_t whole = digits.size() - places;
  std::string out = digits.substr(0, whole);
  if (places > 0) out += "." + digits.substr(whole);
  if (x < 0) out.insert(0, 1, '-');
  return PadLeft(out, w);
}

std::string FormatScientific(double x, int w) {
  if (!std::isfinite(x)) return PadLeft("?", w);
  int digits = w - 7;
  if (digits < 1) digits = 1;
  if (digits > 10) digits = 10;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*E", digits, std::fabs(x));
  std::string out = (x < 0 ? "-" : " ") + std::string(buf);
  return PadLeft(out, w);
}

std::string FormatInteger(long long n, int w) { return PadLeft(std::to_string(n), w); }

}  // namespace orveltan
