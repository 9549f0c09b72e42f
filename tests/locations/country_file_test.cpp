// The country file reader and the call to entity rule, over a small fixture and the shipped file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "locations/country_file.h"
#include "locations/data_paths.h"
#include "locations/location_fixture.h"

namespace orveltan::testing {
namespace {

// Four entities: whole calls, prefixes of several lengths, every override, a list over several
// lines (one of them continued without a comma) and an entity marked '*'.
constexpr std::string_view Fixture =
    "Alpha Land:               14:  28:  EU:   51.00:   -10.00:    -1.0:  AL:\n"
    "    AL,AL7(15)[29],=AL7/W1XX<60.5/-20.25>{AS}~-3.0~,\n"
    "    AM;\n"
    "Beta Isle:                05:  08:  NA:   37.60:    91.87:     5.0:  BI:\n"
    "    B,BI,BI9,BQ(4)[7]<10/20>,\n"
    "    =BI9ZZ,=AL/B1XX;\n"
    "Gamma Island:             32:  56:  OC:  -17.78:  -177.92:   -12.0:  G9:\n"
    "    G9\n"
    "    G8;\n"
    "Delta Rock:               13:  16:  SA:  -51.63:    58.72:     4.5:  *D7:\n"
    "    D7,=G9AB/P;\n";

// Records a parse failure and goes on with an empty CountryFile: gtest's ASSERT macros return
// without a value, so they cannot be used in a function that returns one.
CountryFile ReadFixture(std::string_view text = Fixture) {
  std::string error;
  auto file = ParseCountryFile(text, error);
  EXPECT_TRUE(file) << error;
  return file ? *file : CountryFile{};
}

// The cases pin the order of the rule. A whole call listed with = beats a prefix, the longest
// prefix beats a shorter one, and of two parts around a slash the shorter gives the place:
// AL1ABC/G9 is looked up as G9. There is no falling back to the other part, so AL1ABC/ZZ has no
// entity although AL would match.
TEST(CountryFileTest, CallsFindTheirEntityByTheRule) {
  const CountryFile file = ReadFixture();
  struct Case {
    const char* call;
    const char* entity;  // nullptr: no entity
    CallOutcome outcome;
    int cq = 0, itu = 0;
    const char* continent = "";
    // In degrees, with the file's signs: north and west positive. The UTC offset changes sign on
    // the way in, so Alpha Land's -1.0 is read as 1 and Beta Isle's 5.0 as -5.
    double latitude = 0, longitude = 0, utcOffset = 0;
  };
  // Overrides replace just the values they name: AL7/W1XX takes position, continent and offset
  // from its alias but keeps the entity's zones 14 and 28. G9AB/P is looked up as written before
  // /P is dropped, so it reaches Delta Rock; G9AB/QRP is not listed, loses its suffix and matches
  // G9. In AL1ABC/MM/P the /MM behind the /P still rules out an entity.
  const Case cases[] = {
      {"AL1ABC", "Alpha Land", CallOutcome::Found, 14, 28, "EU", 51, -10, 1},
      {"al1abc", "Alpha Land", CallOutcome::Found, 14, 28, "EU", 51, -10, 1},
      {"AM2X", "Alpha Land", CallOutcome::Found, 14, 28, "EU", 51, -10, 1},
      {"AL7XY", "Alpha Land", CallOutcome::Found, 15, 29, "EU", 51, -10, 1},                 // (cq)[itu]
      {"AL7/W1XX", "Alpha Land", CallOutcome::Found, 14, 28, "AS", 60.5, -20.25, 3},         // every override
      {"BI9ABC", "Beta Isle", CallOutcome::Found, 5, 8, "NA", 37.6, 91.87, -5},              // BI9, not BI or B
      {"BX1ABC", "Beta Isle", CallOutcome::Found, 5, 8, "NA", 37.6, 91.87, -5},              // B
      {"BI9ZZ", "Beta Isle", CallOutcome::Found, 5, 8, "NA", 37.6, 91.87, -5},               // whole call
      {"AL/B1XX", "Beta Isle", CallOutcome::Found, 5, 8, "NA", 37.6, 91.87, -5},             // whole call, not AL
      {"G9/AL1ABC", "Gamma Island", CallOutcome::Found, 32, 56, "OC", -17.78, -177.92, 12},  // prefix first
      {"AL1ABC/G9", "Gamma Island", CallOutcome::Found, 32, 56, "OC", -17.78, -177.92, 12},  // prefix last
      {"AL1X/G9AB", "Alpha Land", CallOutcome::Found, 14, 28, "EU", 51, -10, 1},             // as long: the first
      {"G9AB/AL1X", "Gamma Island", CallOutcome::Found, 32, 56, "OC", -17.78, -177.92, 12},
      {"G8ABC", "Gamma Island", CallOutcome::Found, 32, 56, "OC", -17.78, -177.92, 12},  // after a break
      {"AL1ABC/7", "Alpha Land", CallOutcome::Found, 14, 28, "EU", 51, -10, 1},          // a digit keeps it
      {"G9/AL1ABC/P", "Gamma Island", CallOutcome::Found, 32, 56, "OC", -17.78, -177.92, 12},
      {"BQ1/P", "Beta Isle", CallOutcome::Found, 4, 7, "NA", 10, 20, -5},  // <lat/lon>
      {"BQ1/M", "Beta Isle", CallOutcome::Found, 4, 7, "NA", 10, 20, -5},
      {"BQ1/QRP", "Beta Isle", CallOutcome::Found, 4, 7, "NA", 10, 20, -5},
      {"BQ1/A", "Beta Isle", CallOutcome::Found, 4, 7, "NA", 10, 20, -5},
      {"BQ1/LGT", "Beta Isle", CallOutcome::Found, 4, 7, "NA", 10, 20, -5},
      {"G9AB/P", "Delta Rock", CallOutcome::Found, 13, 16, "SA", -51.63, 58.72, -4.5},      // listed with /P
      {"G9AB/QRP", "Gamma Island", CallOutcome::Found, 32, 56, "OC", -17.78, -177.92, 12},  // not listed so
      {"D7ABC", "Delta Rock", CallOutcome::Found, 13, 16, "SA", -51.63, 58.72, -4.5},
      {"AL1ABC/MM", nullptr, CallOutcome::MaritimeMobile},
      {"AL1ABC/MM/P", nullptr, CallOutcome::MaritimeMobile},
      {"AL1ABC/AM", nullptr, CallOutcome::AeronauticalMobile},
      {"ZZ1ABC", nullptr, CallOutcome::NoEntity},
      {"AL1ABC/ZZ", nullptr, CallOutcome::NoEntity},
      {"", nullptr, CallOutcome::NotACall},
      {"AL-1", nullptr, CallOutcome::NotACall},
      {"/AL1", nullptr, CallOutcome::NotACall},
      {"AL1/", nullptr, CallOutcome::NotACall},
      {"G9//AL1", nullptr, CallOutcome::NotACall},
      {"G9/AL1ABC/X9", nullptr, CallOutcome::NotACall},
      {"ALPHA", nullptr, CallOutcome::NotACall},
      {"1234", nullptr, CallOutcome::NotACall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    CallLookup found = LookUpCall(file, c.call);
    EXPECT_EQ(found.outcome, c.outcome);
    if (!c.entity) {
      EXPECT_EQ(found.entity, nullptr);
      EXPECT_FALSE(CallOutcomeText(found.outcome).empty());
      continue;
    }
    ASSERT_NE(found.entity, nullptr);
    EXPECT_EQ(found.entity->name, c.entity);
    EXPECT_EQ(found.place.cq, c.cq);
    EXPECT_EQ(found.place.itu, c.itu);
    EXPECT_EQ(found.place.Continent(), c.continent);
    // Compared without a tolerance: the reader has to give the same double as the literal, still
    // in degrees.
    EXPECT_EQ(found.place.latitude, c.latitude);
    EXPECT_EQ(found.place.longitude, c.longitude);
    EXPECT_EQ(found.place.utcOffset, c.utcOffset);
  }
  // The CallLookup is a temporary, but the entity belongs to file, so the reference stays valid
  // while file lives.
  const CountryEntity& delta = *LookUpCall(file, "D7ABC").entity;
  // The * of *D7 sets waeOnly and is not kept in the prefix.
  EXPECT_EQ(delta.prefix, "D7");
  EXPECT_TRUE(delta.waeOnly);
  EXPECT_FALSE(LookUpCall(file, "AL1").entity->waeOnly);
}

TEST(CountryFileTest, AnyLineEndReadsTheSame) {
  for (std::string_view end : {"\r\n", "\r"}) {
    std::string text(Fixture);
    // The search goes on after the inserted text: \r\n itself holds a \n, and starting again at
    // the same place would find it without end.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + end.size()))
      text.replace(at, 1, end);
    const CountryFile file = ReadFixture("\xEF\xBB\xBF" + text);
    EXPECT_EQ(file.entities.size(), 4u);
    EXPECT_EQ(LookUpCall(file, "G8ABC").entity->name, "Gamma Island");
    EXPECT_EQ(LookUpCall(file, "AL7/W1XX").place.latitude, 60.5);
    // Lines still count with these ends: the fourth line's entity is broken.
    std::string error;
    std::string broken = text;
    broken.replace(broken.find("05:"), 3, "XX:");
    EXPECT_FALSE(ParseCountryFile(broken, error));
    EXPECT_EQ(error.substr(0, 8), "line 4: ") << error;
  }
}

TEST(CountryFileTest, AMalformedEntryNamesItsLineAndGivesNoFile) {
  const std::string head = "Alpha Land: 14: 28: EU: 51.00: -10.00: -1.0: AL:\n";
  struct Case {
    std::string text;
    const char* start;  // the message's start: the line named
    const char* names;  // a piece of what the message says
  };
  const Case cases[] = {
      {"Alpha Land: 14: 28: EU: 51.00: -10.00: AL:\n    AL;\n", "line 1: ", "eight fields"},
      {"Alpha Land: 14: 28: EU: 51.00: -10.00: -1.0: AL: 7\n    AL;\n", "line 1: ", "after the eighth"},
      {"Alpha Land: 41: 28: EU: 51.00: -10.00: -1.0: AL:\n    AL;\n", "line 1: ", "CQ zone"},
      {"Alpha Land: 14: 28: EU: 51.00: -10.00: -1.0: AL:\n    AL;\nBeta: 5: 8: XX: 1: 2: 3: B:\n B;\n",
       "line 3: ", "continent"},
      {"Alpha Land: 14: 28: EU: 95.00: -10.00: -1.0: AL:\n    AL;\n", "line 1: ", "latitude"},
      {"Alpha Land: 14: 28: EU: 51.00: -10.0x: -1.0: AL:\n    AL;\n", "line 1: ", "longitude"},
      {"Alpha Land: 14: 28: EU: 51.00: -10.00: one: AL:\n    AL;\n", "line 1: ", "UTC offset"},
      {head + "    AL,\n    AL7(15;\n", "line 3: ", "'AL7(15'"},
      {head + "    AL,AL7[],\n    AM;\n", "line 2: ", "'AL7[]'"},
      {head + "    AL,AL7{XX};\n", "line 2: ", "'AL7{XX}'"},
      {head + "    AL<51.0>;\n", "line 2: ", "'AL<51.0>'"},
      {head + "    AL~1.0;\n", "line 2: ", "'AL~1.0'"},
      {head + "    AL,(15);\n", "line 2: ", "'(15)'"},
      {head + "    AL,\n    AM\n", "line 1: ", "no ';'"},
      {head + "    AL,\n\nBeta Isle: 5: 8: NA: 1: 2: 3: B:\n    B;\n", "line 4: ", "no ';'"},
      {"\n  \n", "line 1: ", "no entity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(ParseCountryFile(c.text, error));
    EXPECT_EQ(error.substr(0, std::string_view(c.start).size()), c.start) << error;
    EXPECT_NE(error.find(c.names), std::string::npos) << error;
  }
}

TEST(CountryFileTest, AReadErrorGivesNoFile) {
  // Fails from the first Read on. The message has no path, since ReadCountryFile sees just a byte
  // source; LoadCountryFile puts the path in front of its messages.
  struct Failing : ByteSource {
    long Read(char*, std::size_t) override { return -1; }
  } source;
  std::string error;
  EXPECT_FALSE(ReadCountryFile(source, error));
  EXPECT_EQ(error, "cannot be read");
}

TEST(CountryFileTest, AFileThatDoesNotReadIsNamedWithItsFault) {
  ScopedDirectory dir;
  std::string error;
  const std::string broken = (dir.path() / "broken.dat").string();
  // Leaves out the last two bytes, the ; and the line end. The temporary stream closes at the end
  // of the statement, so the text is written out before it is loaded.
  std::ofstream(broken, std::ios::binary) << Fixture.substr(0, Fixture.size() - 2);
  EXPECT_FALSE(LoadCountryFile(broken, error));
  EXPECT_EQ(error, broken + ": line 10: the aliases of 'Delta Rock' have no ';' at their end");
  const std::string none = (dir.path() / "none.dat").string();
  EXPECT_FALSE(LoadCountryFile(none, error));
  EXPECT_EQ(error, none + ": cannot be opened");
}

TEST(CountryFileTest, TheShippedFileReadsAndFindsWellKnownCalls) {
  std::string error;
  auto file = LoadCountryFile(std::string(ORVELTAN_SHIPPED_DATA) + "/" + CountryFileName, error);
  ASSERT_TRUE(file) << error;
  // A lower bound, so the shipped data can gain or lose a few entities without failing the test.
  EXPECT_GT(file->entities.size(), 300u);

  struct Case {
    const char* call;
    const char* entity;
    const char* prefix;
    int cq, itu;
  };
  // These rows rest on the shipped data as well as on the rule. DL1ABC/3D2 goes by its shorter
  // part to Fiji, while 3D2AG/P is Rotuma Island, whose own prefix is written 3D2/r and so differs
  // from Fiji's.
  const Case cases[] = {
      {"DL1ABC", "Fed. Rep. of Germany", "DL", 14, 28},
      {"EA6ABC", "Balearic Islands", "EA6", 14, 37},
      {"K0ABC", "United States of America", "K", 4, 7},
      {"W1AW/4", "United States of America", "K", 5, 8},
      {"VP8/G4XYZ", "Falkland Islands", "VP8", 13, 16},
      {"DL1ABC/3D2", "Fiji", "3D2", 32, 56},
      {"3D2AG/P", "Rotuma Island", "3D2/r", 32, 56},
      {"JA1XYZ", "Japan", "JA", 25, 45},
      {"VK2ABC", "Australia", "VK", 30, 59},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    CallLookup found = LookUpCall(*file, c.call);
    ASSERT_EQ(found.outcome, CallOutcome::Found);
    EXPECT_EQ(found.entity->name, c.entity);
    EXPECT_EQ(found.entity->prefix, c.prefix);
    EXPECT_EQ(found.place.cq, c.cq);
    EXPECT_EQ(found.place.itu, c.itu);
  }
  // Germany: 51 N, 10 E (west positive inside), an hour ahead of UTC.
  CallLookup germany = LookUpCall(*file, "DL1ABC");
  EXPECT_EQ(germany.place.latitude, 51.0);
  EXPECT_EQ(germany.place.longitude, -10.0);
  EXPECT_EQ(germany.place.utcOffset, 1.0);
  // /MM outweighs the call in front of it, so there is no entity however well known the call's
  // prefix is.
  EXPECT_EQ(LookUpCall(*file, "G4XYZ/MM").outcome, CallOutcome::MaritimeMobile);
}

TEST(CountryFileTest, TheLoggersSpecialRulesOverTheShippedFile) {
  std::string error;
  auto file = LoadCountryFile(std::string(ORVELTAN_SHIPPED_DATA) + "/" + CountryFileName, error);
  ASSERT_TRUE(file) << error;
  struct Case {
    const char* call;
    const char* entity;  // nullptr: none
    // 0 is no CQ zone and leaves the zone unchecked.
    int cq = 0;
  };
  // KG4 means Guantanamo Bay when exactly two letters follow: KG4AB does, while KG4A and KG4ABC go
  // to the United States. The /P is taken off before the letters are counted. Suffixes such as
  // /LH, /B and /J are dropped too; kept, they would be the shorter part and decide the entity.
  const Case cases[] = {
      {"KG4AB", "Guantanamo Bay", 8},
      {"KG4AB/P", "Guantanamo Bay", 8},
      {"KG4ABC", "United States of America", 5},
      {"KG4A", "United States of America", 5},
      {"G4XYZ/LH", "England"},
      {"W1AW/B", "United States of America"},
      {"W1AW/BCN", "United States of America"},
      {"PA3ABC/J", "Netherlands"},
      {"PA3ABC/JOTA", "Netherlands"},
      {"PA3ABC/YOTA", "Netherlands"},
      {"DL1ABC/QRPP", "Fed. Rep. of Germany"},
      {"DL1ABC/ABCD", "Fed. Rep. of Germany"},  // 4 letters or more
      {"DL1ABC/AM", nullptr},
      {"DL1ABC/MM", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    const CallLookup found = LookUpCall(*file, c.call);
    if (!c.entity) {
      EXPECT_EQ(found.entity, nullptr);
      continue;
    }
    ASSERT_NE(found.entity, nullptr);
    EXPECT_EQ(found.entity->name, c.entity);
    if (c.cq) {
      EXPECT_EQ(found.place.cq, c.cq);
    }
  }
}

TEST(CountryFileTest, ACallSignHasAPrefixADigitAndASuffixEndingInALetter) {
  // With slashes, one part that is a call sign is enough: VP8/G4XYZ passes by G4XYZ. Case does not
  // matter, and several digits may stand together, as in PF100ROVER.
  for (const char* call : {"K1A", "DL1ABC", "3D2AG", "2E0ABC", "4U1ITU", "PF100ROVER", "VP8/G4XYZ", "W1AW/6",
                           "G4XYZ/P/MM", "dl1abc", "VE3/K1ABC"})
    EXPECT_TRUE(IsCallSign(call)) << call;
  // FN42lk2 ends in a digit, BOGUS has none, 11A has no letter in its prefix, and both parts of
  // VP8/KH6 end in a digit. An empty part, as in W1AW/, spoils the whole text.
  for (const char* text :
       {"FN4", "FN42lk2", "KH6", "VP8", "1234", "BOGUS", "W1-AW", "/W1AW", "W1AW/", "VP8/KH6", "11A", "G4/XYZ/1/2", ""})
    EXPECT_FALSE(IsCallSign(text)) << text;
  // VP8 and KH6 fail as call signs above but pass here, since a bare prefix ends at its digit. G
  // has no digit, and W1AW goes on with a suffix.
  for (const char* prefix : {"VP8", "3D2", "KH6", "kh6"}) EXPECT_TRUE(IsBarePrefix(prefix)) << prefix;
  for (const char* text : {"W1AW", "VP8/G", "G", "BOGUS", "KH6ABC7"}) EXPECT_FALSE(IsBarePrefix(text)) << text;
}

}  // namespace
}  // namespace orveltan::testing
