// Reading and writing numbers as text: the one number syntax that typed numbers, coordinates and
// file fields share, and the fixed, scientific and integer output formats.
#pragma once

#include <cstddef>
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

// x rounded to d decimals, halves away from zero on the exact binary value; a minus sign when x is
// negative even if it rounds to zero; a point only when d > 0; right-aligned in w columns, never
// cut. A value that is not finite is shown as "?" so no screen ever reads nan or inf.
std::string FormatFixed(double x, int w, int d);

// FormatFixed(x, 0, d) written into [first, last) without allocating, for output in bulk. Returns
// the end of what was written, or nullptr when it does not fit (FixedCharsRoom is enough for any x
// with d up to 20).
char* FixedChars(char* first, char* last, double x, int d);
constexpr std::size_t FixedCharsRoom = 340;

// Blank or minus sign, one digit, a point, w - 7 digits (1 to 10), E, the exponent's sign and at
// least two digits; a wider field gets blanks on the left.
std::string FormatScientific(double x, int w);

// Digits with a minus sign when negative, right-aligned in w columns.
std::string FormatInteger(long long n, int w);

}  // namespace orveltan
