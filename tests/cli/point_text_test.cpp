// Point texts: one table of accepted texts with the point read, one of refused texts, the names of
// the location file, the home position, and the joining of two arguments.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "cli/point_text.h"
#include "locations/location_fixture.h"

namespace orveltan::testing {
namespace {

struct Accepted {
  const char* text;
  double lat, lonEast;
};

// Each text reads as its point.
void ExpectAccepted(std::span<const Accepted> cases, PointContext& context) {
  for (const Accepted& c : cases) {
    Point p;
    std::string error;
    ASSERT_TRUE(ReadPoint(c.text, context, p, error)) << c.text << ": " << error;
    EXPECT_NEAR(p.lat, c.lat, 1E-9) << c.text;
    EXPECT_NEAR(-p.lon, c.lonEast, 1E-9) << c.text;
    EXPECT_EQ(p.text, c.text);
  }
}

TEST(PointTextTest, AcceptedTexts) {
  const Accepted cases[] = {
      // the screens' form
      {"41.93N,71.10W", 41.93, -71.10},
      {"41.93n, 71.10w", 41.93, -71.10},
      {"0.5S,180E", -0.5, 180},
      {"90N,0W", 90, 0},
      {" 33.9S,18.4E ", -33.9, 18.4},
      // degrees, minutes and seconds
      {"41\xC2\xB0"
       "55'48\"N,71\xC2\xB0"
       "06'W",
       41.93, -71.10},
      {"41d55m48sN,71d6mW", 41.93, -71.10},
      {"41:55:48N,71:06:00W", 41.93, -71.10},
      {"41\xC2\xB0"
       "55.8'N,71.1W",
       41.93, -71.10},
      {"41\xC2\xB0N,71\xC2\xB0"
       "30'E",
       41, 71.5},
      {"41\xC2\xB0"
       "59'59.99\"S,179:59:59.5E",
       -(41 + 59.0 / 60 + 59.99 / 3600), 179 + 59.0 / 60 + 59.5 / 3600},
      {"89:59:59N,0:0:1W", 89 + 59.0 / 60 + 59.0 / 3600, -1.0 / 3600},
      {"90:00:00N,0W", 90, 0},  // the limits exactly
      {"0:00:00S,180:00:00E", 0, 180},
      {"41:55N,71:06e", 41 + 55.0 / 60, 71.1},  // lower-case hemisphere letters
      {"33:54s,18:24w", -33.9, -18.4},
      {"33.9s,18.4e", -33.9, 18.4},
      {"41D55M48sN,71D6mW", 41.93, -71.10},
      {"41\xC2\xB0"
       "55\xE2\x80\xB2"
       "48\xE2\x80\xB3N,71\xC2\xB0"
       "06'W",
       41.93, -71.10},  // prime and double prime
      {"41\xC2\xB0"
       "55'48''N,71.1W",
       41.93, -71.10},  // two single quotes for seconds
      // signed decimal degrees, east positive
      {"41.93,-71.10", 41.93, -71.10},
      {"-33.87, 151.21", -33.87, 151.21},
      {"0,180", 0, 180},
      {"-90,-180", -90, -180},
      // locators: the centre
      {"FN", 45, -70},
      {"FN42", 42.5, -71},
      {"fn42LK", 42.4375, -71.041666666667},
      {"JN58td25", 48.147916666667, 11.604166666667},
  };
  PointContext context;
  ExpectAccepted(cases, context);
}

TEST(PointTextTest, RefusedTexts) {
  const char* cases[] = {
      "",
      "91N,0E",         // latitude beyond 90
      "0N,180.5W",      // longitude beyond 180
      "41.93W,71.10N",  // the hemispheres swapped
      "41.93N,",        // a comma with nothing after it
      ",71.10W",
      "41.93N,,71.10W",  // a comma in the wrong place
      "41.93N,71.10W,",
      "N41.93,W71.10",   // the letter in front
      "41.93N,-71.10",   // a letter on one side only
      "-41.93N,71.10W",  // a sign with a hemisphere letter
      "41\xC2\xB0"
      "60'N,71W",       // minutes at 60
      "41:55:60N,71W",  // seconds at 60
      "41.5:30N,71W",   // a fraction before the last part
      "41\xC2\xB0"
      "55'48\",71\xC2\xB0"
      "06'",                 // no hemisphere letters
      "41d55m48s,71d6mW",    // seconds without a hemisphere, not 48 seconds south
      "41'55\xC2\xB0N,71W",  // minutes before degrees
      "91:00:00N,0E",
      "90:00:01N,0E",  // just past the limits
      "0N,180:00:01E",
      "90.01N,0E",
      "0N,180.01W",
      "90.0001,0",
      "0,-180.0001",
      "91,0",  // signed degrees out of range
      "0,181",
      "41.93;-71.10",  // not a comma
      "41.93,-71.10,5",
      "1e400,5",
      "FS",  // a field letter past R
      "FN4",
      "FN42ly",  // a subsquare letter past X
      "FN42lk2",
      "call:W1AW/MM",  // a call sign of no entity
      "call:FN42/",    // not a call sign
      "loc:W1AW",      // not a locator
      "@",
  };
  PointContext context;
  for (const char* text : cases) {
    Point p;
    std::string error;
    EXPECT_FALSE(ReadPoint(text, context, p, error)) << "\"" << text << "\" read as " << p.lat << ", " << p.lon;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(PointTextTest, NamesFromTheLocationFile) {
  ScopedDirectory folder;
  std::ofstream("ORVELTAN.DAT") << LocationLine("W1", "Boston, Massachusetts", "42.4N", "71.1W") << "\r\n"
                                << LocationLine("VE1", "Springhill", "45.6N", "64.1W") << "\r\n"
                                << LocationLine("W5", "Springfield", "37.2N", "93.3W") << "\r\n"
                                << LocationLine("ZZ", "Broken", "99.9N", "0.0W") << "\r\n";
  PointContext context;
  Point p;
  std::string error;
  ASSERT_TRUE(ReadPoint("@Boston", context, p, error)) << error;
  EXPECT_DOUBLE_EQ(p.lat, 42.4);
  EXPECT_DOUBLE_EQ(p.lon, 71.1);

  EXPECT_FALSE(ReadPoint("@Spring", context, p, error));  // two lines: both are listed
  EXPECT_NE(error.find("Springhill"), std::string::npos) << error;
  EXPECT_NE(error.find("Springfield"), std::string::npos) << error;
  EXPECT_FALSE(ReadPoint("@boston", context, p, error));  // exact case
  EXPECT_FALSE(ReadPoint("@Broken", context, p, error));  // the line's latitude is no coordinate
  EXPECT_NE(error.find("no valid coordinates"), std::string::npos) << error;
}

TEST(PointTextTest, CallSignsThroughTheCountryFile) {
  const std::string shipped = std::string(ORVELTAN_SHIPPED_DATA) + "/cty.dat";
  ScopedEnvironment env{{"ORVELTAN_CTY", shipped.c_str()},
                        {"ORVELTAN_DAT", "/nonexistent/ORVELTAN.DAT"},
                        {"ORVELTAN_CALLS", "/nonexistent/callbook.txt"}};
  const Accepted accepted[] = {
      {"W1AW", 37.60, -91.87},
      {"ja1xyz", 36.40, 138.38},
      {"VP8/G4XYZ", -51.63, -58.72},
      {"call:FN42", 46.00, 2.00},
      {"loc:FN42", 42.5, -71.0},
      {"FN42", 42.5, -71.0},
      {"DL1ABC/P", 51.00, 10.00},
      {"call:FN4", 46.00, 2.00},
      {"DL1ABC@JO62qm", 52.520833333333, 13.375},
      {"VK2ABC@-33.87,151.21", -33.87, 151.21},
  };
  PointContext context;
  ExpectAccepted(accepted, context);
  // A call says how it was placed; no other point does.
  for (auto [text, located] : {std::pair{"W1AW", "entity centre"}, {"DL1ABC@JO62qm", "given"}, {"FN42", ""}}) {
    Point p;
    std::string error;
    ASSERT_TRUE(ReadPoint(text, context, p, error)) << error;
    EXPECT_EQ(p.located, located) << text;
  }
  struct Refused {
    const char* text;
    const char* says;
  };
  const Refused refused[] = {{"G4XYZ/MM", "maritime mobile"},
                             {"Q1ABC", "no entity"},
                             {"W1-AW", "nor a call sign"},
                             {"loc:W1AW", "locator"},
                             {"FN4", "not a locator: pairs of letters A-R, digits 0-9, letters A-X"},
                             {"FN42lk2", "not a locator"},
                             {"KH6", "not a locator"},
                             {"DL1ABC@W1AW", "a call sign is no position here"},
                             {"W1-AW@FN42", "not a call"}};
  for (const Refused& c : refused) {
    Point p;
    std::string error;
    EXPECT_FALSE(ReadPoint(c.text, context, p, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
  }
  ScopedEnvironment missing{{"ORVELTAN_CTY", "/nonexistent/cty.dat"}};
  PointContext without;
  Point p;
  std::string error;
  EXPECT_FALSE(ReadPoint("W1AW", without, p, error));
  EXPECT_EQ(error, "call sign W1AW cannot be looked up: cty.dat not found; looked for /nonexistent/cty.dat");
}

TEST(PointTextTest, HomePosition) {
  ScopedDirectory folder;
  const std::string config = std::filesystem::current_path().string();
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  unsetenv("ORVELTAN_QTH");
  {
    PointContext context;
    Point p;
    std::string error;
    EXPECT_FALSE(ReadPoint("home", context, p, error));
    EXPECT_NE(error.find("ORVELTAN_QTH"), std::string::npos) << error;
    EXPECT_NE(error.find(config + "/orveltan/config"), std::string::npos) << error;
  }
  std::filesystem::create_directories("orveltan");
  std::ofstream("orveltan/config") << "# my station\ncall = W1AW\n qth = FN42lk \n# qth = JO01\n";
  {
    PointContext context;
    Point p;
    std::string error;
    ASSERT_TRUE(ReadPoint("home", context, p, error)) << error;
    EXPECT_NEAR(p.lat, 42.4375, 1E-9);
  }
  setenv("ORVELTAN_QTH", "", 1);  // set but empty: the file's
  {
    PointContext context;
    Point p;
    std::string error;
    ASSERT_TRUE(ReadPoint("home", context, p, error)) << error;
    EXPECT_NEAR(p.lat, 42.4375, 1E-9);
  }
  setenv("ORVELTAN_QTH", "33.9S,18.4E", 1);  // the variable goes before the file
  {
    PointContext context;
    Point p;
    std::string error;
    ASSERT_TRUE(ReadPoint("home", context, p, error)) << error;
    EXPECT_DOUBLE_EQ(p.lat, -33.9);
  }
  setenv("ORVELTAN_QTH", "home", 1);
  {
    PointContext context;
    Point p;
    std::string error;
    EXPECT_FALSE(ReadPoint("home", context, p, error));
  }
  unsetenv("ORVELTAN_QTH");
  unsetenv("XDG_CONFIG_HOME");
}

// A relative (or empty) XDG_CONFIG_HOME is not used: the config file is the one under HOME; with
// neither, no file is looked for (not "/.config/...").
TEST(PointTextTest, ConfigFileUnderAnAbsoluteFolderOnly) {
  struct Case {
    const char *config, *home, *path;
  } cases[] = {
      {"/nonexistent/xdg", "/home/op", "/nonexistent/xdg/orveltan/config"},
      {"xdg", "/home/op", "/home/op/.config/orveltan/config"},
      {"", "/home/op", "/home/op/.config/orveltan/config"},
      {nullptr, "/home/op", "/home/op/.config/orveltan/config"},
      {nullptr, nullptr, "$XDG_CONFIG_HOME/orveltan/config"},
      {"", "home/op", "$XDG_CONFIG_HOME/orveltan/config"},
  };
  for (const Case& c : cases) {
    ScopedEnvironment env{{"XDG_CONFIG_HOME", c.config}, {"HOME", c.home}, {"ORVELTAN_QTH", nullptr}};
    PointContext context;
    Point p;
    std::string error;
    EXPECT_FALSE(ReadPoint("home", context, p, error));
    EXPECT_TRUE(error.ends_with("in " + std::string(c.path))) << error;
  }
}

// The config file is read whole, in whole lines: a long comment stays a comment, a line past the
// limit and a file that is no regular file or FIFO are refused with the file's name.
TEST(PointTextTest, ConfigFileReadInWholeLines) {
  ScopedDirectory folder;
  const std::string config = std::filesystem::current_path().string();
  ScopedEnvironment env{{"XDG_CONFIG_HOME", config.c_str()}, {"ORVELTAN_QTH", nullptr}};
  std::filesystem::create_directories("orveltan");
  struct Case {
    std::string text;
    double lat;           // the home position's latitude, when it reads
    const char* refusal;  // else a part of the message
  };
  const Case cases[] = {
      // 600 bytes of comment after the home line; its 512th byte starts "qth = JO01".
      {"qth = FN42lk\r\n#" + std::string(510, '-') + "qth = JO01 " + std::string(78, '-') + "\r\n", 42.4375, nullptr},
      {"qth = FN42lk\r\n#" + std::string(1022, '-') + "\r\n", 42.4375, nullptr},  // 1024 bytes with its CR
      {"qth = FN42lk\r\n#" + std::string(1023, '-') + "\r\n", 0, "line 2 is longer than 1024 bytes"},
      {"qth = FN42lk\nqth = " + std::string(2000, 'A') + "\n", 0, "line 2 is longer than 1024 bytes"},
  };
  for (const Case& c : cases) {
    std::ofstream("orveltan/config", std::ios::binary | std::ios::trunc) << c.text;
    PointContext context;
    Point p;
    std::string error;
    const bool read = ReadPoint("home", context, p, error);
    if (!c.refusal) {
      ASSERT_TRUE(read) << error;
      EXPECT_NEAR(p.lat, c.lat, 1E-9);
    } else {
      EXPECT_FALSE(read);
      EXPECT_NE(error.find(config + "/orveltan/config: " + c.refusal), std::string::npos) << error;
    }
  }
  std::filesystem::remove("orveltan/config");
  std::filesystem::create_symlink("/dev/zero", "orveltan/config");
  PointContext context;
  Point p;
  std::string error;
  EXPECT_FALSE(ReadPoint("home", context, p, error));
  EXPECT_NE(error.find("config: not a regular file or a FIFO"), std::string::npos) << error;
}

TEST(PointTextTest, TwoArgumentsJoinedIntoOnePoint) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::vector<std::string> grouped;
  } cases[] = {
      {{"41.93N", "71.10W", "52N", "0.18E"}, {"41.93N,71.10W", "52N,0.18E"}},
      {{"41:55:48N", "71:06W"}, {"41:55:48N,71:06W"}},
      {{"FN42", "52N", "0.18E"}, {"FN42", "52N,0.18E"}},
      {{"FN", "JO01"}, {"FN", "JO01"}},  // a locator that ends in N stays itself
      {{"41.93N,71.10W", "71.10W"}, {"41.93N,71.10W", "71.10W"}},
      {{"52N", "45", "500km"}, {"52N", "45", "500km"}},
      {{"G4XYN", "VK2ABW"}, {"G4XYN", "VK2ABW"}},  // two call signs
      {{"41d55m48sN", "71d6mW"}, {"41d55m48sN,71d6mW"}},
      {{"41D55M48sN", "71D6MW"}, {"41D55M48sN,71D6MW"}},  // upper-case designators are no call
  };
  for (const Case& c : cases) {
    PointArguments grouped;
    GroupPointArguments(c.arguments, grouped);
    EXPECT_EQ(std::vector<std::string>(grouped.Texts().begin(), grouped.Texts().end()), c.grouped);
  }
}

}  // namespace
}  // namespace orveltan::testing
