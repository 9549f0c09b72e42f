// Reading and writing numbers as text: the one number syntax that typed numbers, coordinates and
// file fields share, and the fixed, scientific and integer output formats.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace orveltan {

// Accepts exactly: optional + or -, one or more digits, optionally a point and one or more digits,
// optionally E or e with an optional sign and one or more digits. Nothing may precede or follow.
// A value beyond the range of a double is refused; one too small to represent reads as 0.
std::optional<double> ParseRealText(std::string_view text);

// The number at the start of [first, last) when it is the usual short form, a sign, 1 to 15 digits
// and a point among them, followed by anything else: its value (the one ParseRealText gives) in
// `value` and the end of its digits. nullptr for any other start.
const char* ReadShortDecimal(const char* first, const char* last, double& value);

// The decimal forms GeodSolve reads besides those: a point with no digit before it or after it
// (".25", "-.5", "+.75", "5.", "-5."), at least one digit in all, read as the plain spelling
// ("0.25", "5") is. ParseDecimalText is ParseRealText with these forms (the exponent as there:
// "1e1", ".5e1"); ReadDecimal is ReadShortDecimal with them. The screens' numbers keep the stricter
// form of ParseRealText.
std::optional<double> ParseDecimalText(std::string_view text);
const char* ReadDecimal(const char* first, const char* last, double& value);
// ReadDecimal where ReadPadding bytes past `last` may be read (their values do not matter): the
// same result, reading the digits before and after the point eight at a time.
constexpr std::size_t ReadPadding = 16;
const char* ReadPaddedDecimal(const char* first, const char* last, double& value);

// x rounded to d decimals, halves away from zero on the exact binary value; a minus sign when x is
// negative even if it rounds to zero; a point only when d > 0; right-aligned in w columns, never
// cut. A value that is not finite is shown as "?" so no screen ever reads nan or inf.
std::string FormatFixed(double x, int w, int d);

// FormatFixed(x, 0, d) written into [first, last) without allocating, for output in bulk. Returns
// the end of what was written, or nullptr when it does not fit (FixedCharsRoom is enough for any x
// with d up to 20).
char* FixedChars(char* first, char* last, double x, int d);
constexpr std::size_t FixedCharsRoom = 340;

// FixedChars, and then no minus sign before digits that are all zero ("-0.00" is "0.00"): a number
// as a row holds it. PutRowFixed writes the same quickly for the small numbers of a row (below
// 2^26 in units of the last decimal, 1 to 7 decimals), any other x through RowFixedChars; it needs
// FixedCharsRoom bytes at `at` and may write past the end it returns (within those bytes).
char* RowFixedChars(char* first, char* last, double x, int d);
[[gnu::always_inline]] inline char* PutRowFixed(char* at, double x, int d);
// The minus sign before digits that are all zero dropped from [first, end); returns the new end.
char* WithoutMinusZero(char* first, char* end);

namespace number_detail {

// 10^0 to 10^15, each exact in a double.
inline constexpr double PowerOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// magnitude * 10^d (d up to 15) rounded half away from zero on the exact product, given p, that
// product rounded, below 2^52. p is within half a unit of its last place (at most p * 2^-53) of the
// exact product, so it is rounded as that product unless its fraction lies that close to 1/2;
// there the exact error (fma) decides: the product against n + 1/2 (n = floor(p)) is
// (p - n - 1/2) + error, whose first part is exact and whose sign is the sum's sign.
inline std::uint64_t RoundedUnits(double magnitude, int d, double p) {
  const auto units = static_cast<std::int64_t>(p);  // floor: p is not negative
  const double above = p - static_cast<double>(units) - 0.5;
  const double decided = std::fabs(above) > p * 0x1p-52 ? above : above + std::fma(magnitude, PowerOfTen[d], -p);
  return static_cast<std::uint64_t>(units) + (decided >= 0 ? 1 : 0);
}

// The eight decimal digits of n below 10^8 (leading zeros too) as byte values 0 to 9, the first
// digit in the lowest byte: n split in halves of four digits, each in two of two digits, each in
// two digits, by multiplications that divide exactly in that range (x * 10486 >> 20 is x / 100 up
// to 9999, x * 103 >> 10 is x / 10 up to 99).
inline std::uint64_t EightDigits(std::uint32_t n) {
  std::uint64_t v = (n / 10000) | (std::uint64_t{n % 10000} << 32);
  const std::uint64_t hundreds = ((v * 10486) >> 20) & 0x0000007F0000007FU;
  v = hundreds | ((v - hundreds * 100) << 16);
  const std::uint64_t tens = ((v * 103) >> 10) & 0x000F000F000F000FU;
  return tens | ((v - tens * 10) << 8);
}

// units (below 10^8) with a point `d` digits (1 to 7) from the end and no zeros in front but the
// one before the point; writes up to 16 bytes at `at`.
inline char* PutUnits(char* at, std::uint32_t units, int d) {
  const std::uint64_t digits = EightDigits(units);
  const int leading = std::countr_zero(digits) / 8;  // 8 for 0
  const int zeros = leading < 7 - d ? leading : 7 - d;
  const std::uint64_t text = digits + 0x3030303030303030U;
  const std::uint64_t whole = text >> (8 * zeros), fraction = text >> (8 * (8 - d));
  std::memcpy(at, &whole, sizeof whole);
  at += 8 - d - zeros;
  *at++ = '.';
  std::memcpy(at, &fraction, sizeof fraction);
  return at + d;
}

}  // namespace number_detail

[[gnu::always_inline]] inline char* PutRowFixed(char* at, double x, int d) {
  static_assert(std::endian::native == std::endian::little);
  const double magnitude = std::fabs(x);
  const double p = d >= 1 && d <= 7 ? magnitude * number_detail::PowerOfTen[d] : 0x1p26;
  if (!(p < 0x1p26)) return RowFixedChars(at, at + FixedCharsRoom, x, d);  // NaN too
  const auto units = static_cast<std::uint32_t>(number_detail::RoundedUnits(magnitude, d, p));
  *at = '-';
  at += std::signbit(x) && units != 0 ? 1 : 0;
  return number_detail::PutUnits(at, units, d);
}

// Blank or minus sign, one digit, a point, w - 7 digits (1 to 10), E, the exponent's sign and at
// least two digits; a wider field gets blanks on the left.
std::string FormatScientific(double x, int w);

// Digits with a minus sign when negative, right-aligned in w columns.
std::string FormatInteger(long long n, int w);

}  // namespace orveltan
