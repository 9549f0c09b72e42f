// Number syntax and output formats.
#include "console/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace orveltan {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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

// The usual case, |x| * 10^d below 2^52 with d up to 15, rounded on whole numbers: p = |x| * 10^d
// rounded, e its exact error (fma), so |x| * 10^d is exactly p + e, and p + e against n + 1/2
// (n = floor(p)) is (p - n - 1/2) + e, whose first part is exact and whose sign is the sum's sign.
// The digits of the whole number n then get the point d places from their end.
// Returns nullptr where this does not apply or the digits do not fit.
char* SmallFixedChars(char* first, char* last, double magnitude, int d) {
  static constexpr double Scale[] = {1e0, 1e1, 1e2, 1e3, 1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (d > 15) return nullptr;
  const double p = magnitude * Scale[d];
  if (!(p < 0x1p52)) return nullptr;
  const double e = std::fma(magnitude, Scale[d], -p);
  auto units = static_cast<std::uint64_t>(p);  // floor: p is not negative
  if ((p - static_cast<double>(units) - 0.5) + e >= 0) ++units;
  const auto places = static_cast<std::size_t>(d);
  char digits[24];
  auto [digitsEnd, ec] = std::to_chars(digits, digits + sizeof digits, units);
  const auto count = static_cast<std::size_t>(digitsEnd - digits);
  const std::size_t whole = count > places ? count - places : 0;  // digits before the point
  const std::size_t size = (whole > 0 ? whole : 1) + (places > 0 ? places + 1 : 0);
  if (ec != std::errc() || static_cast<std::size_t>(last - first) < size) return nullptr;
  char* out = first;
  if (whole > 0) {
    std::memcpy(out, digits, whole);
    out += whole;
  } else {
    *out++ = '0';
  }
  if (places == 0) return out;
  *out++ = '.';
  const std::size_t shown = count - whole;  // digits after the point; zeros in front of the rest
  std::memset(out, '0', places - shown);
  std::memcpy(out + places - shown, digits + whole, shown);
  return out + places;
}

// Where the digits of a number text lie: the mantissa from `digitsStart` to `digitsEnd` (its point
// included), with `decimals` digits after the point.
struct RealParts {
  std::size_t digitsStart = 0, digitsEnd = 0, decimals = 0;
};

// The syntax ParseRealText accepts: a sign, digits, a fraction and an exponent, each part complete.
bool IsRealText(std::string_view text, RealParts& parts) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  parts.digitsStart = i;
  if (!SkipDigits(text, i)) return false;
  if (i < text.size() && text[i] == '.') {
    const std::size_t point = ++i;
    if (!SkipDigits(text, i)) return false;
    parts.decimals = i - point;
  }
  parts.digitsEnd = i;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!SkipDigits(text, i)) return false;
  }
  return i == text.size();
}

}  // namespace

std::optional<double> ParseRealText(std::string_view text) {
  RealParts parts;
  if (!IsRealText(text, parts)) return std::nullopt;
  const bool negative = text.front() == '-';
  // Up to 15 digits and no exponent: the digits as a whole number, exact in a double, divided by a
  // power of ten, exact too, is one correctly rounded operation, so it is the value strtod gives.
  if (parts.digitsEnd == text.size() &&
      parts.digitsEnd - parts.digitsStart - (parts.decimals > 0 ? 1 : 0) <= 15) {
    static constexpr double Scale[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t whole = 0;
    for (std::size_t k = parts.digitsStart; k < parts.digitsEnd; ++k)
      if (text[k] != '.') whole = whole * 10 + static_cast<std::uint64_t>(text[k] - '0');
    const double magnitude = static_cast<double>(whole) / Scale[parts.decimals];
    return negative ? -magnitude : magnitude;
  }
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
