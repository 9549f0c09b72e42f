// Number syntax and output formats.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "text/number_text.h"

namespace orveltan {
namespace {

TEST(NumberTextTest, FixedRoundsHalvesAwayFromZero) {
  struct Case {
    double x;
    int w, d;
    const char* text;
  } cases[] = {
      {0.125, 0, 2, "0.13"},
      {2.5, 0, 0, "3"},
      {-2.5, 0, 0, "-3"},
      {-0.001, 0, 2, "-0.00"},
      {0.0, 0, 2, "0.00"},
      {-0.0, 0, 2, "0.00"},
      {2.675, 0, 2, "2.67"},
      {359.996, 1, 2, "360.00"},
      {9.95, 0, 1, "9.9"},
      {0.05, 0, 1, "0.1"},
      {1.5, 6, 1, "   1.5"},
      {-1.5, 6, 1, "  -1.5"},
      {1234.5, 2, 1, "1234.5"},
      {7, 1, 0, "7"},
      {0.5, 0, 0, "1"},
      {99.95, 0, 1, "100.0"},
      {1e21, 0, 0, "1000000000000000000000"},
      {NAN, 0, 1, "?"},
      {INFINITY, 3, 1, "  ?"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.x, c.w, c.d), c.text) << c.x << " " << c.w << " " << c.d;
}

// Every multiple of 1/64 in a range holds halves at 0 to 7 decimals and numbers near them; each is
// checked against rounding done on whole numbers, and the writers without allocation agree (the
// row's without a minus sign before zeros).
TEST(NumberTextTest, FixedAtAndNearHalvesMatchesWholeNumberRounding) {
  for (int d = 0; d <= 7; ++d) {
    long long scale = 1;
    for (int k = 0; k < d; ++k) scale *= 10;
    for (long long k = -2000; k <= 2000; ++k) {
      const double x = static_cast<double>(k) / 64;  // exact
      // |x| * 10^d = |k| * scale / 64, rounded half away from zero.
      const long long n = std::llabs(k) * scale;
      const long long units = n / 64 + (n % 64 >= 32 ? 1 : 0);
      std::string expected = std::to_string(units / scale);
      if (d > 0) {
        std::string decimals = std::to_string(units % scale);
        expected += "." + std::string(static_cast<std::size_t>(d) - decimals.size(), '0') + decimals;
      }
      if (k < 0) expected.insert(0, 1, '-');
      ASSERT_EQ(FormatFixed(x, 0, d), expected) << k << "/64 at " << d;
      char text[FixedCharsRoom];
      char* end = FixedChars(text, text + sizeof text, x, d);
      ASSERT_NE(end, nullptr);
      ASSERT_EQ(std::string(text, end), expected);
      char row[FixedCharsRoom];
      ASSERT_EQ(std::string(row, PutRowFixed(row, x, d)), units == 0 && k < 0 ? expected.substr(1) : expected)
          << k << "/64 at " << d;
    }
  }
  // Past the quick writer's range (2^26 units) the general one writes the row's number.
  char row[FixedCharsRoom];
  for (const auto& [x, text] : {std::pair{6710886.3, "6710886.3"}, {6710886.4, "6710886.4"}, {-1e9, "-1000000000.0"}})
    EXPECT_EQ(std::string(row, PutRowFixed(row, x, 1)), text);
  EXPECT_EQ(FormatFixed(-1.7976931348623157e308, 0, 0).size(), 310u);
  EXPECT_EQ(FormatFixed(1.0 / 3, 0, 60), "0.333333333333333314829616256247390992939472198486328125000000");
  char tiny[2];
  EXPECT_EQ(FixedChars(tiny, tiny + sizeof tiny, 123.5, 0), nullptr);
  EXPECT_EQ(FixedChars(tiny, tiny + sizeof tiny, 1e30, 0), nullptr);
}

// Away from halves the digits are the correctly rounded ones, as to_chars gives them, at every
// magnitude: a sweep over random numbers from 1e-8 to 1e20 at 0 to 6 decimals.
TEST(NumberTextTest, FixedAwayFromHalvesIsCorrectlyRounded) {
  std::mt19937_64 random(14);
  std::uniform_real_distribution<double> mantissa(1, 10);
  std::uniform_int_distribution<int> exponent(-8, 20), decimals(0, 6);
  for (int k = 0; k < 200000; ++k) {
    const double x = (k % 2 ? -1 : 1) * mantissa(random) * std::pow(10.0, exponent(random));
    const int d = decimals(random);
    if (std::fmod(std::ldexp(std::fabs(x), d + 1), 2.0) == 1.0) continue;  // a true half: the test above
    char expected[FixedCharsRoom];
    auto [end, ec] = std::to_chars(expected, expected + sizeof expected, x, std::chars_format::fixed, d);
    ASSERT_EQ(ec, std::errc());
    ASSERT_EQ(FormatFixed(x, 0, d), std::string(expected, end)) << x << " at " << d;
    char row[FixedCharsRoom];
    ASSERT_EQ(std::string(row, PutRowFixed(row, x, d)), std::string(expected, WithoutMinusZero(expected, end)))
        << x << " at " << d;
  }
}

TEST(NumberTextTest, Scientific) {
  struct Case {
    double x;
    int w;
    const char* text;
  } cases[] = {
      {1.5, 17, " 1.5000000000E+00"},
      {-2, 17, "-2.0000000000E+00"},
      {0, 17, " 0.0000000000E+00"},
      {1.0000002, 17, " 1.0000002000E+00"},
      {12345.678, 12, " 1.23457E+04"},
      {1.5, 20, "    1.5000000000E+00"},
      {1.5, 3, " 1.5E+00"},
      {-1e-100, 17, "-1.0000000000E-100"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatScientific(c.x, c.w), c.text) << c.x << " " << c.w;
}

TEST(NumberTextTest, Integer) {
  EXPECT_EQ(FormatInteger(600, 0), "600");
  EXPECT_EQ(FormatInteger(-42, 5), "  -42");
  EXPECT_EQ(FormatInteger(12345, 2), "12345");
}

// Every reading gives the bits strtod gives: random decimals of 1 to 17 digits with and without
// exponents, and the edges of the range.
TEST(NumberTextTest, RealValueIsStrtods) {
  std::mt19937_64 random(13);
  std::uniform_int_distribution<int> length(1, 17), digit(0, 9), exponent(-30, 30), coin(0, 3);
  std::vector<std::string> texts = {"0",
                                    "-0",
                                    "0.000000000000001",
                                    "999999999999999",
                                    "9999999999999999",
                                    "1e-310",
                                    "2.2250738585072014e-308",
                                    "1.7976931348623157e308",
                                    "-4.9e-324"};
  for (int k = 0; k < 100000; ++k) {
    std::string text = coin(random) == 0 ? "-" : "";
    const int n = length(random), point = std::uniform_int_distribution<int>(0, n - 1)(random);
    for (int d = 0; d < n; ++d) {
      text += static_cast<char>('0' + digit(random));
      if (d == point && d + 1 < n) text += '.';
    }
    if (coin(random) == 1) text += "e" + std::to_string(exponent(random));
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    std::optional<double> value = ParseRealText(text);
    ASSERT_TRUE(value) << text;
    const double expected = std::strtod(text.c_str(), nullptr);
    ASSERT_EQ(std::memcmp(&*value, &expected, sizeof expected), 0) << text << " read as " << *value;
  }
}

TEST(NumberTextTest, RealSyntax) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"0", true, 0},          {"42", true, 42},    {"+1.5", true, 1.5}, {"-0.18", true, -0.18}, {"1E3", true, 1000},
      {"2.5e-2", true, 0.025}, {"7E+01", true, 70}, {"1e-400", true, 0}, {".5", false, 0},       {"5.", false, 0},
      {"12abc", false, 0},     {"", false, 0},      {"+", false, 0},     {"1E", false, 0},       {"1E+", false, 0},
      {"1e400", false, 0},     {" 5", false, 0},    {"5 ", false, 0},    {"1.2.3", false, 0},    {"0x10", false, 0},
      {"inf", false, 0},       {"nan", false, 0},   {"--1", false, 0},   {"1,5", false, 0},
  };
  for (const Case& c : cases) {
    auto v = ParseRealText(c.text);
    EXPECT_EQ(v.has_value(), c.ok) << c.text;
    if (c.ok && v) {
      EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
  }
}

// GeodSolve's decimal forms with a bare point read as the plain spelling, bit for bit, in the general
// reader and the one-pass reader alike; the screens' reader keeps refusing them (RealSyntax).
TEST(NumberTextTest, DecimalFormsReadAsThePlainSpelling) {
  const struct {
    const char* text;
    const char* plain;  // nullptr: refused
  } cases[] = {
      {".25", "0.25"},    {"-.5", "-0.5"},
      {"+.75", "0.75"},   {"5.", "5"},
      {"-5.", "-5"},      {"+5.", "5"},
      {"0.", "0"},        {"-.0", "-0"},
      {"180.", "180"},    {".123456789012345", "0.123456789012345"},
      {".5e1", "5"},      {"5.e-1", "0.5"},
      {"42.4", "42.4"},   {"1e1", "10"},
      {".", nullptr},     {"-.", nullptr},
      {"+.", nullptr},    {"..5", nullptr},
      {"5..", nullptr},   {".e5", nullptr},
      {"1.2.3", nullptr}, {"- .5", nullptr},
      {".5.", nullptr},   {"", nullptr},
      {"5.x", nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<double> value = ParseDecimalText(c.text);
    const std::string_view text = c.text;
    double quick = 0;
    const char* end = ReadDecimal(text.data(), text.data() + text.size(), quick);
    if (!c.plain) {
      EXPECT_FALSE(value) << c.text;
      EXPECT_TRUE(!end || end != text.data() + text.size()) << c.text;
      continue;
    }
    const double expected = std::strtod(c.plain, nullptr);
    ASSERT_TRUE(value) << c.text;
    EXPECT_EQ(std::memcmp(&*value, &expected, sizeof expected), 0) << c.text;
    if (end == text.data() + text.size()) {
      EXPECT_EQ(std::memcmp(&quick, &expected, sizeof expected), 0) << c.text;
    }
  }
}

// The padded reading gives ReadDecimal's end and value for every start: short decimals with up to
// 15 digits and every spelling around them, followed by a blank, by digits of a next line, or by
// nothing.
TEST(NumberTextTest, PaddedDecimalsReadAsReadDecimal) {
  std::mt19937_64 random(22);
  const char* pieces[] = {"-", "+", ".", "e", "5", "12", "0", "1234567", " ", "x"};
  for (int k = 0; k < 200000; ++k) {
    std::string text = random() % 2 ? "-" : "";
    if (k % 4 == 0) {  // any spelling
      for (std::uint64_t n = 1 + random() % 5; n > 0; --n) text += pieces[random() % std::size(pieces)];
    } else {  // a short decimal
      const std::uint64_t digits = 1 + random() % 15, point = random() % (digits + 1);
      for (std::uint64_t i = 0; i < digits; ++i) {
        if (i == point) text += '.';
        text += static_cast<char>('0' + random() % 10);
      }
    }
    char padded[64 + ReadPadding];
    std::memset(padded, '7', sizeof padded);  // what follows the text is read past it
    std::memcpy(padded, text.data(), text.size());
    const std::size_t size = text.size() + (k % 3 == 0 ? 1 : 0);  // with a blank after it
    padded[text.size()] = k % 3 == 0 ? ' ' : padded[text.size()];
    double expected = -1, value = -2;
    const char* end = ReadDecimal(padded, padded + size, expected);
    const char* quick = ReadPaddedDecimal(padded, padded + size, value);
    ASSERT_EQ(quick, end) << text;
    if (end) {
      ASSERT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text;
    }
  }
}

// The quick reading of short decimals gives ParseRealText's value for each, up to 15 digits, and
// leaves every other start to the general reading.
TEST(NumberTextTest, ShortDecimalsReadAsTheGeneralReading) {
  std::mt19937_64 random(21);
  for (int k = 0; k < 100000; ++k) {
    const std::uint64_t digits = 1 + random() % 15, point = random() % digits;
    std::string text = random() % 2 ? "-" : "";
    for (std::uint64_t i = 0; i < digits; ++i) {
      if (i == point && i > 0) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    const std::string line = text + " rest";
    double value = -1;
    const char* end = ReadShortDecimal(line.data(), line.data() + line.size(), value);
    if (end == nullptr) continue;  // not the short form: the general reading's
    ASSERT_EQ(end - line.data(), static_cast<std::ptrdiff_t>(text.size())) << text;
    ASSERT_EQ(value, ParseRealText(text).value()) << text;
  }
  double value = 0;
  for (const char* text : {".5", "+", "-", ""})
    EXPECT_EQ(ReadShortDecimal(text, text + std::strlen(text), value), nullptr) << text;
}

}  // namespace
}  // namespace orveltan
