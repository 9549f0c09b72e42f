// The log command: rows of each format with error rows in place, the ADIF log written back with only
// the named fields added, the EDI points check on a log with known faults and on the real logs, the
// summary, and a file that is no log.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "cli/log_command.h"
#include "cli/log_places.h"
#include "cli/log_summary.h"
#include "locations/location_fixture.h"

namespace orveltan::testing {
namespace {

// Runs the log command over log files and checks its four products: rows, an ADIF log written
// back, the points check and the summary. Log does the running, with file names completed by
// LogPath, and collects output, error and messages apart, so a test can tell what went to which.
// For the ADIF form, InsertedFields walks the original and the written bytes side by side and
// TagAt recognises the tags put in between. The fixture pins the country file and leaves home
// unset, and a test that needs a home sets it for its own scope.
std::string LogPath(const std::string& name) { return std::string(ORVELTAN_TEST_LOGS) + "/" + name; }

// Read in binary so that line ends and odd bytes stay as they are; the ADIF comparison counts
// bytes. A file that cannot be opened gives an empty string.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The messages are the lines handed to the callback while the run goes on; error is the text
// RunLog itself fills in.
struct LogRunResult {
  int status = 0;
  std::string output, error;
  std::vector<std::string> messages;
};

// Both parameters are copies, because the names are completed and the callback is replaced here. A
// name that starts with a slash, as for files a test has just written, is left alone, and so is
// "-". No name may be empty, since front() is called on it.
LogRunResult Log(std::vector<std::string> files, LogOptions options = {}) {
  LogRunResult run;
  for (std::string& file : files)
    if (file != "-" && file.front() != '/') file = LogPath(file);
  // Replaces any callback the caller set. It refers to the local run and so is good only until
  // this function returns.
  options.message = [&run](const std::string& text) { run.messages.push_back(text); };
  Output output;
  output.CaptureInto(&run.output);
  PointContext context;
  run.status = RunLog(files, options, context, output, run.error);
  // Must come before the return, so that output still held back reaches run.output.
  output.Flush();
  return run;
}

// The country file shipped, and no home.
class LogCommandTest : public ::testing::Test {
 protected:
  // Declared before env_, which takes a pointer into this string: members are initialised in the
  // order of their declaration.
  std::string cty_ = std::string(ORVELTAN_SHIPPED_DATA) + "/cty.dat";
  ScopedEnvironment env_{
      {"ORVELTAN_CTY", cty_.c_str()}, {"ORVELTAN_QTH", nullptr}, {"XDG_CONFIG_HOME", "/nonexistent"}};
};

// A newline at the end adds no empty last entry, but blank lines in between are kept, so the
// indexes used by the tests count them.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Five records, of which two have no position of our own and one is broken. Each keeps its number
// and its place among the rows, so a row can be traced back to its record.
TEST_F(LogCommandTest, RowsOfEachFormatWithErrorRowsInPlace) {
  LogOptions csv;
  csv.format = OutputFormat::Csv;
  const LogRunResult run = Log({"fixtures/awkward.adi"}, csv);
  // The two good records do not make up for the failed ones.
  EXPECT_EQ(run.status, CaseFailedStatus);
  const std::vector<std::string> expected = {
      "record,call,date,time,band,mode,locator,lat,lon,located,entity,prefix,continent,cq,itu,short_path_bearing,"
      "short_path_nm,short_path_km,short_path_mi,long_path_bearing,long_path_nm,long_path_km,long_path_mi,points,"
      "claimed_points,error",
      "1,EA3MR,,,,,,,,,,,,,,,,,,,,,,,,\"no position of our own: neither the record nor the log gives one, and home "
      "is not set\"",
      "2,DL1AB,,,,,,,,,,,,,,,,,,,,,,,,\"no position of our own: neither the record nor the log gives one, and home "
      "is not set\"",
      // The position in ADIF's form; our end from MY_GRIDSQUARE.
      "3,W1ABC,,,,,FN42kj,42.4000,-71.1083,given,United States of "
      "America,K,NA,5,8,290.73,3088.9,5720.2,3554.4,110.73,18524.0,"
      "34303.7,21315.3,,,",
      "4,,,,,,,,,,,,,,,,,,,,,,,,,record 4 (byte 409): the length of CALL (40) runs past the end of the record",
      // No grid: the call's entity; the record's own CQ zone; our end from MY_LAT/MY_LON.
      "5,VK2AB,,,,,PG66dh,-23.7000,132.3300,entity centre,Australia,VK,OC,30,59,296.72,1162.5,2152.8,1337.7,116.72,"
      "20450.4,37871.1,23532.1,,,",
  };
  EXPECT_EQ(Lines(run.output), expected);
  // The same reason is told once, with the first record it struck, and then counted: records 1 and
  // 2 give one message and the closing "2 records in all".
  EXPECT_EQ(run.messages,
            (std::vector<std::string>{
                LogPath("fixtures/awkward.adi") +
                    ": record 1 (line 4): no position of our own: neither the record nor the log gives one, and home "
                    "is not set",
                LogPath("fixtures/awkward.adi") +
                    ": record 4 (byte 409): the length of CALL (40) runs past the end of the record",
                LogPath("fixtures/awkward.adi") + ": 2 records in all not placed for that reason"}));
}

TEST_F(LogCommandTest, CabrilloLocatorsInTheExchangeAndCsvColumnsPassedThrough) {
  // A home is set here, yet the rows must take our end from the log's own header where it has one.
  ScopedEnvironment home{{"ORVELTAN_QTH", "JO62"}};
  const LogRunResult cabrillo = Log({"fixtures/vhf.cbr"});
  const std::vector<std::string> rows = Lines(cabrillo.output);
  // An assertion that stops the test, because the rows are indexed below.
  ASSERT_EQ(rows.size(), 4u);
  // Our end from GRID-LOCATOR, theirs from the locator in the received exchange.
  EXPECT_TRUE(rows[0].starts_with("1 DL1XYZ 2016-05-07 14:01 2m PH JO62QM 52.5208 13.3750 given ")) << rows[0];
  // The broken line takes number 3 and the next contact is still 4, so an error does not shift the
  // numbering.
  EXPECT_TRUE(rows[2].starts_with("3 error: record 3 (line 8)")) << rows[2];
  EXPECT_TRUE(rows[3].starts_with("4 SP6XYZ 2016-05-07 14:20 23cm PH JO80AB 50.0625 16.0417 given Poland")) << rows[3];

  LogOptions json;
  json.format = OutputFormat::Json;
  const LogRunResult csv = Log({"fixtures/extra.csv"}, json);
  EXPECT_EQ(csv.status, SuccessStatus);
  const std::vector<std::string> objects = Lines(csv.output);
  ASSERT_EQ(objects.size(), 3u);
  // Name and Comment are columns of the input file; they come through under their own headings, in
  // their own case.
  EXPECT_EQ(JsonValue(objects[0], "", "Name"), "Hans");
  EXPECT_EQ(JsonValue(objects[0], "", "Comment"), "Berlin, Germany");
  EXPECT_EQ(JsonValue(objects[1], "", "located"), "entity centre");  // no locator
  // JsonValue stops at the next quotation mark, here the escaped one, so only the backslash before
  // it is left at the end of the value.
  EXPECT_EQ(JsonValue(objects[1], "", "Comment"), "said \\");        // the quote escaped
  EXPECT_FALSE(JsonValue(objects[2], "short_path", "km").empty());
}

// The ADIF tag "<NAME:LENGTH>" at the start of `text`: its size in bytes (0 when there is none),
// with its name and value length.
std::size_t TagAt(std::string_view text, std::string& name, std::size_t& length) {
  // Starts past the opening bracket. For "<CQZ:2>14" the name is CQZ, the length 2, and the result
  // 7, the size of the tag without its value.
  std::size_t k = 1;
  if (text.empty() || text[0] != '<') return 0;
  while (k < text.size() && (std::isalpha(static_cast<unsigned char>(text[k])) || text[k] == '_')) ++k;
  // Without a colon right after the name it is no field; this is where <EOR> drops out.
  if (k == 1 || k >= text.size() || text[k] != ':') return 0;
  name.assign(text.substr(1, k - 1));
  // Steps over the colon and remembers where the digits start, so that a length with no digits can
  // be refused.
  const std::size_t digits = ++k;
  while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
  // The bracket must follow the digits at once, so a tag with a type after its length is not
  // recognised.
  if (k == digits || k >= text.size() || text[k] != '>') return 0;
  // At least one digit is certain here, so stoul always has a number to read.
  length = std::stoul(std::string(text.substr(digits, k - digits)));
  return k + 1;
}

// The fields of `written` that `original` does not have at that place, by name; empty when `written`
// is not `original` with fields inserted.
std::vector<std::string> InsertedFields(const std::string& original, const std::string& written) {
  std::vector<std::string> names;
  // i is the place in the original and j in the written log. Both advance over equal bytes, and
  // only j over an inserted field.
  std::size_t i = 0, j = 0;
  while (j < written.size()) {
    std::string name;
    std::size_t length = 0;
    const std::size_t tag = TagAt(std::string_view(written).substr(j), name, length);
    // A tag that stands in the original at the same place is the original's own and is matched
    // byte by byte below. Any other is taken as inserted. At the end of the original the
    // comparison is with an empty piece, so a tag there counts as inserted too.
    if (tag > 0 && original.compare(i, tag, written, j, tag) != 0) {
      names.push_back(name);
      // For "<CQZ:2>14 " this is 7 + 2 + 1 = 10 bytes.
      j += tag + length + 1;  // the value and a blank
      continue;
    }
    // A mismatch gives one entry of plain words in place of the names gathered so far. It equals
    // no field name, so the callers' checks fail and print the place.
    if (i >= original.size() || original[i] != written[j]) return {"differs at byte " + std::to_string(i)};
    ++i;
    ++j;
  }
  // Written may have ended early, with every byte right so far; the rest of the original would
  // then be missing.
  if (i != original.size()) return {"cut at byte " + std::to_string(i)};
  return names;
}

// Whether `name` is one of the fields the log command adds, in either case.
bool IsAddedField(std::string name) {
  // The cast matters because toupper is undefined for negative values, which a plain char may
  // hold.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const char* added : {"DISTANCE", "ANT_AZ", "CQZ", "ITUZ", "CONT"})
    if (name == added) return true;
  return false;
}

TEST_F(LogCommandTest, AdifWrittenBackWithOnlyTheNamedFieldsAdded) {
  // Gives our end to the records that name none; without it the first two would fail, as in the
  // rows test, and get no distance or azimuth.
  ScopedEnvironment home{{"ORVELTAN_QTH", "JO57xq"}};
  LogOptions adif;
  adif.adif = true;
  const LogRunResult awkward = Log({"fixtures/awkward.adi"}, adif);
  // The names come in file order, so the list below shows record by record what was added: five,
  // five, four and three.
  const std::vector<std::string> added = InsertedFields(Bytes(LogPath("fixtures/awkward.adi")), awkward.output);
  // W1ABC names CQZ (empty) and VK2AB names DISTANCE and CQZ: those stay as they are; the broken
  // record comes back as it was; the lower-case record gets lower-case names.
  EXPECT_EQ(added,
            (std::vector<std::string>{"DISTANCE", "ANT_AZ", "CQZ", "ITUZ", "CONT", "distance", "ant_az", "cqz", "ituz",
                                      "cont", "DISTANCE", "ANT_AZ", "ITUZ", "CONT", "ANT_AZ", "ITUZ", "CONT"}));
  // The length in each tag is that of the text written, 6 for 1865.8, and the new fields stand
  // just before the end of the record, each followed by a blank.
  EXPECT_NE(awkward.output.find("<GRIDSQUARE:6>JN12DB <QSO_DATE:8>20170922 <TIME_ON:4>1726 <BAND:3>20M <MODE:3>PSK "
                                "<DISTANCE:6>1865.8 <ANT_AZ:5>205.6 <CQZ:2>14 <ITUZ:2>37 <CONT:2>EU <EOR>"),
            std::string::npos)
      << awkward.output;

  for (const char* name : {"real/adif-sa6mwa-8m-wire-ft8-auto.adif", "real/adif-sa6mwa-miscellaneous.adif",
                           "real/adif-stevenmburns-wsjtx_log.adi"}) {
    const LogRunResult run = Log({name}, adif);
    const std::vector<std::string> fields = InsertedFields(Bytes(LogPath(name)), run.output);
    // Something must have been added, or the loop below would check nothing and pass.
    ASSERT_FALSE(fields.empty()) << name;
    for (const std::string& f : fields) {
      EXPECT_TRUE(IsAddedField(f)) << name << ": " << f;
    }
    // No record names a field twice.
    std::size_t from = 0;
    for (std::size_t end = run.output.find("<E", from); end != std::string::npos;) {
      // The end mark may be in either case. A search that fails gives npos, the largest value, so
      // the minimum picks the one that was found, and npos is left only when neither remains.
      end = std::min(run.output.find("<eor>", from), run.output.find("<EOR>", from));
      if (end == std::string::npos) break;
      const std::string record = run.output.substr(from, end - from);
      for (const char* field : {"<DISTANCE:", "<ANT_AZ:", "<CQZ:", "<ITUZ:", "<CONT:", "<distance:", "<cqz:"}) {
        const std::size_t first = record.find(field);
        EXPECT_TRUE(first == std::string::npos || record.find(field, first + 1) == std::string::npos)
            << name << ": " << record;
      }
      // Skips the five bytes of the end mark, so that the next record starts after it.
      from = end + 5;
    }
  }
}

TEST_F(LogCommandTest, EdiPointsCheckedAgainstTheRuleRecordByRecord) {
  // The result is the next whole number above the distance: 43.17 km scores 44, not 43.
  EXPECT_EQ(EdiRulePoints("JO55WW", "JO65FR"), 44);  // the rule's example, 43.17 km
  LogOptions summary;
  summary.summary = true;
  summary.format = OutputFormat::Json;
  // Known faults: record 2 claims 999 for 202 points, record 3 is the same call again (0 points)
  // and claims 387, CQSOP 1234 is not the total; record 5 is marked a duplicate and claims 0.
  const LogRunResult faulty = Log({"fixtures/contest.edi"}, summary);
  EXPECT_EQ(faulty.status, CaseFailedStatus);
  // The records that agree carry 387 points on both sides: 387 + 202 + 0 = 589 by the rule and 387
  // + 999 + 387 = 1773 claimed. The total in CQSOP is reported beside them and changes neither
  // sum.
  EXPECT_NE(
      faulty.output.find("\"points\":{\"rule\":589,\"claimed\":1773,\"cqsop\":1234,\"differing\":2,"
                         "\"differences\":[{\"record\":2,\"call\":\"9A4V\",\"claimed_points\":999,\"points\":202},"
                         "{\"record\":3,\"call\":\"hg1z\",\"claimed_points\":387,\"points\":0}]}"),
      std::string::npos)
      << faulty.output;

  long records = 0, differing = 0;
  for (const char* name :
       {"real/edi-01UT5DV_144-1.EDI", "real/edi-E71W_144.edi", "real/edi-LZ2FO_144.edi", "real/edi-LZ2TZG_144.edi",
        "real/edi-LZ3A_144.edi", "real/edi-yo2lza_20160514_091251.edi", "real/edi-yu1bbv_20160514_050820.edi"}) {
    const LogRunResult run = Log({name}, summary);
    // stol throws on an empty string, so a summary without this member fails the test instead of
    // counting as zero.
    records += std::stol(JsonValue(run.output, "", "contacts"));
    differing += std::stol(JsonValue(run.output, "points", "differing"));
    EXPECT_EQ(JsonValue(run.output, "", "not_placed"), "0") << name;
    // A log whose claims are all right gives no difference.
    if (JsonValue(run.output, "points", "differing") == "0") {
      EXPECT_EQ(run.status, SuccessStatus) << name;
    }
  }
  EXPECT_EQ(records, 689);
  // 587 of the 689 claims agree with the rule, so 102 differ. Only the sums over all seven logs
  // are pinned, not the figures of each.
  EXPECT_EQ(records - differing, 587);

  // A record without a locator to measure to scores nothing (its call still places it).
  ScopedDirectory folder;
  ScopedEnvironment countries{{"ORVELTAN_CTY", cty_.c_str()}};
  const std::string path = folder.path().string() + "/nowwl.edi";
  // The unnamed stream is closed at the end of this statement, so the file is complete before Log
  // opens it. The contact has a call and claims 50 points, but its locator field is empty.
  std::ofstream(path)
      << "[REG1TEST;1]\nPWWLo=KN05RK\nCQSOP=50\n[QSORecords;1]\n160507;1401;HG1Z;1;59;001;59;002;;;50;;;;\n";
  const LogRunResult noWwl = Log({path}, summary);
  EXPECT_NE(noWwl.output.find("\"differences\":[{\"record\":1,\"call\":\"HG1Z\",\"claimed_points\":50,\"points\":0}]"),
            std::string::npos)
      << noWwl.output;

  const LogRunResult rows = Log({"fixtures/contest.edi"});
  // The points message comes after any others, hence back().
  EXPECT_EQ(rows.messages.back(), LogPath("fixtures/contest.edi") +
                                      ": 2 of 4 records claim other points than the rule gives; 589 points by the "
                                      "rule, 1234 claimed in CQSOP");
}

TEST_F(LogCommandTest, SummaryCountsPerBandAndTheBestDx) {
  LogOptions summary;
  summary.summary = true;
  // A log whose claims all agree, so it ends with success, unlike the faulty one above.
  const LogRunResult run = Log({"real/edi-LZ2FO_144.edi"}, summary);
  EXPECT_EQ(run.status, SuccessStatus);
  const std::vector<std::string> lines = Lines(run.output);
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[1], "contacts   90");
  EXPECT_EQ(lines[2], "placed     given 90");
  EXPECT_TRUE(lines[4].starts_with("best DX    ")) << lines[4];
  // The band table is found by its place: the heading at index 6, and the bands from index 7.
  EXPECT_EQ(lines[6], "band        contacts  entities  cq zones  itu zones  continents   squares");
  EXPECT_TRUE(lines[7].starts_with("2m                90")) << lines[7];
  // Three totals must meet: the rule's, the sum of the records' own claims, and the one in the
  // header.
  EXPECT_EQ(lines[9], "points     29941 by the rule; 29941 claimed by the records, CQSOP 29941");
  EXPECT_EQ(lines[10], "differ     0 records");
}

TEST_F(LogCommandTest, FilesThatAreNoLogAndOptionsThatDoNotGoTogether) {
  ScopedDirectory folder;
  const std::string text = folder.path().string() + "/notes.txt";
  std::ofstream(text) << "hello\nworld\n";
  // A text file, a folder and a missing file: each gets a message of its own, in the order given,
  // and none stops the others from being tried.
  const LogRunResult run = Log({text, folder.path().string(), folder.path().string() + "/missing.adi"});
  EXPECT_EQ(run.status, CaseFailedStatus);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.messages, (std::vector<std::string>{
                              text + ": not an ADIF, Cabrillo, EDI or CSV log",
                              folder.path().string() + ": not a regular file or a FIFO",
                              folder.path().string() + "/missing.adi: cannot be opened (No such file or directory)"}));
  LogOptions adif;
  adif.adif = true;
  // The format suits some files and not others, so the refusal is a message about this file.
  EXPECT_EQ(Log({"fixtures/contest.edi"}, adif).messages.front(),
            LogPath("fixtures/contest.edi") + ": --format adif writes an ADIF log back, and this is an EDI log");
  LogOptions csvSummary;
  csvSummary.summary = true;
  csvSummary.format = OutputFormat::Csv;
  // These two options clash whatever the file, so it is a usage error, as is a run without files.
  EXPECT_EQ(Log({"fixtures/contest.edi"}, csvSummary).status, CliUsageStatus);
  EXPECT_EQ(Log({}).status, CliUsageStatus);
}

TEST_F(LogCommandTest, ControlCharactersInFieldsReachNoTerminal) {
  ScopedDirectory folder;
  ScopedEnvironment home{{"ORVELTAN_QTH", "FN42"}};
  const std::string path = folder.path().string() + "/escape.csv";
  // Terminal sequences in two places: a window title and a clear screen in a column passed
  // through, and a clear screen inside a call.
  std::ofstream(path) << "call,locator,name\nW1AW,FN31pr,\x1b]0;x\x07\x1b[2J\nW1\x1b[2JAW,,\n";
  const LogRunResult run = Log({path});
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find('\x07'), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("?]0;x??[2J"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace orveltan::testing
