// Number syntax and output formats.
#include "console/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

}  // namespace

std::optional<double> ParseRealText(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (!SkipDigits(text, i)) return std::nullopt;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (!SkipDigits(text, i)) return std::nullopt;
  }
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!SkipDigits(text, i)) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  std::string copy(text);
  double value = std::strtod(copy.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;
  return value;
}

std::string FormatFixed(double x, int w, int d) {
  if (!std::isfinite(x)) return PadLeft("?", w);
  const std::size_t places = d > 0 ? static_cast<std::size_t>(d) : 0;
  // The exact decimal expansion of the double (it always terminates), then rounded by hand so that
  // a true half goes away from zero, where printf would round it to even.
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
