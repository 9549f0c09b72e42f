// Coordinate text: the screens' form, accepted and refused.
#include <gtest/gtest.h>

#include <optional>

#include "text/coordinate_text.h"

namespace orveltan::testing {
namespace {

using Kind = CoordinateKind;

TEST(CoordinateTextTest, AcceptedAndRefusedForms) {
  struct Case {
    const char* text;
    Kind kind;
    std::optional<double> value;
  } cases[] = {
      {"41.93N", Kind::Latitude, 41.93},  {"41.93S", Kind::Latitude, -41.93}, {"41.93n", Kind::Latitude, 41.93},
      {"41.93s", Kind::Latitude, -41.93}, {"90N", Kind::Latitude, 90},        {"90.5N", Kind::Latitude, {}},
      {"0N", Kind::Latitude, 0},          {"-0N", Kind::Latitude, 0},         {"-41.9N", Kind::Latitude, {}},
      {"+41.9N", Kind::Latitude, 41.9},   {"4.19E1N", Kind::Latitude, 41.9},  {" 41.9N", Kind::Latitude, 41.9},
      {"  9.5S", Kind::Latitude, -9.5},   {"41.9N ", Kind::Latitude, {}},     {"41.9 N", Kind::Latitude, {}},
      {"N", Kind::Latitude, {}},          {"", Kind::Latitude, {}},           {"41.9E", Kind::Latitude, {}},
      {"41.9W", Kind::Latitude, {}},      {"41.N", Kind::Latitude, {}},       {".18N", Kind::Latitude, {}},
      {"41,9N", Kind::Latitude, {}},      {"4193", Kind::Latitude, {}},       {"1E999N", Kind::Latitude, {}},
      {"0.18E", Kind::Longitude, -0.18},  {"0.18e", Kind::Longitude, -0.18},  {"71.1W", Kind::Longitude, 71.1},
      {"71.1w", Kind::Longitude, 71.1},   {" 71.1W", Kind::Longitude, 71.1},  {"180W", Kind::Longitude, 180},
      {"180E", Kind::Longitude, -180},    {"180.5E", Kind::Longitude, {}},    {".18E", Kind::Longitude, {}},
      {"71.1N", Kind::Longitude, {}},     {"71.1S", Kind::Longitude, {}},     {"-71W", Kind::Longitude, {}},
  };
  for (const Case& c : cases) {
    std::optional<double> value = CoordinateValue(c.text, c.kind);
    ASSERT_EQ(value.has_value(), c.value.has_value()) << '"' << c.text << '"';
    if (value) {
      EXPECT_EQ(*value, *c.value) << '"' << c.text << '"';
    }
  }
}

}  // namespace
}  // namespace orveltan::testing
