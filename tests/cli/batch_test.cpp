// Batch use: one row a case line in input order, error rows in place, the line ends and comments,
// GeodSolve's input form, and the same digits as one case on the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cli/batch.h"
#include "cli/bearing.h"
#include "cli/call.h"
#include "cli/cli_fixture.h"
#include "locations/location_fixture.h"

namespace orveltan::testing {
namespace {

struct BatchRun {
  int status = 0;
  std::string output;
  std::string turn;  // the --rotate turn noted: its bearing and why
};

// Bytes read in pieces of changing sizes (1 byte to more than a read of the batch), every fifth
// read said to wait after it and ending at a CR if one comes before: line ends, CR LF pairs and
// overlong lines fall across reads everywhere.
class PieceBytes : public ByteSource {
 public:
  explicit PieceBytes(std::string_view bytes) : bytes_(bytes) {}
  long Read(char* buffer, std::size_t size) override {
    static constexpr std::size_t Sizes[] = {1, 2, 3, 37, 4097, 100000, 5, 65536, 4096};
    std::size_t count = std::min({size, bytes_.size(), Sizes[reads_++ % std::size(Sizes)]});
    if (const std::size_t ret = bytes_.find('\r'); WouldWait() && ret < count) count = ret + 1;
    std::copy_n(bytes_.data(), count, buffer);
    bytes_.remove_prefix(count);
    return static_cast<long>(count);
  }
  bool WouldWait() const override { return reads_ % 5 == 0; }

 private:
  std::string_view bytes_;
  std::size_t reads_ = 0;
};

BatchRun Batch(std::string_view input, CaseFunction run, std::span<const Column> columns, OutputFormat format,
               bool pairs, std::string_view fields = {}, std::size_t jobs = 1, bool pieces = false) {
  const PairFunction pairFunction = pairs ? WriteBearing : nullptr;
  BatchRun result;
  CommonOptions options;
  options.format = format;
  options.rotate = true;  // the turn is only noted
  Output output;
  output.CaptureInto(&result.output);
  CaseWriter writer(options, columns, output);
  std::string error;
  if (!fields.empty()) {
    EXPECT_TRUE(writer.rows.SelectColumns(fields, true, error)) << error;
    writer.values.Want(writer.rows.WantedColumns());
  }
  PointContext context;
  MemoryBytes bytes(input);
  PieceBytes inPieces(input);
  result.status =
      RunBatch(pieces ? static_cast<ByteSource&>(inPieces) : bytes, run, pairFunction, context, writer, jobs);
  output.Flush();
  if (writer.turn) result.turn = std::to_string(writer.turn->bearing) + " " + writer.turn->why;
  return result;
}

TEST(BatchTest, OneRowACaseLineInOrderWithErrorRowsInPlace) {
  ScopedEnvironment env{{"ORVELTAN_QTH", nullptr}, {"XDG_CONFIG_HOME", "/nonexistent"}};
  const std::string input =
      "42.4N,71.1W 52N,0.18E\n"
      "# a comment line and a blank line give no row\n"
      "\n"
      "42.4 -71.1 52 0.18   # GeodSolve's form\n"
      "91 0 0 0\n"
      "FN42 JO01\r\n" +
      std::string(5000, 'x') +
      "\n"
      "JO01\r"
      "FN42 JO01";
  BatchRun run = Batch(input, BearingCase, BearingColumns(), OutputFormat::Fields, true);
  EXPECT_EQ(run.status, CaseFailedStatus);
  EXPECT_EQ(
      run.output,
      "1 42.4000 -71.1000 FN42kj 52.0000 0.1800 JO02ca 52.42 2843.9 5266.4 3272.4 232.42 18769.1 34757.5 21597.3\n"
      "4 42.4000 -71.1000 FN42kj 52.0000 0.1800 JO02ca 52.42 2843.9 5266.4 3272.4 232.42 18769.1 34757.5 21597.3\n"
      "5 error: FROM \"91,0\": the latitude must be within -90 to 90 and the longitude within -180 to 180\n"
      "6 42.5000 -71.0000 FN42mm 51.5000 1.0000 JO01mm 52.94 2875.1 5324.3 3308.4 232.94 18737.8 34699.6 21561.3\n"
      "7 error: the line is longer than 4096 characters\n"
      "8 error: FROM \"home\": no home position is set: export ORVELTAN_QTH=FN42lk (any point text), or write "
      "the line\n"
      "9 42.5000 -71.0000 FN42mm 51.5000 1.0000 JO01mm 52.94 2875.1 5324.3 3308.4 232.94 18737.8 34699.6 21561.3\n");

  // Without the pairs rule four numbers are no case; a good run ends with status 0.
  EXPECT_EQ(Batch("42.4 -71.1 52 0.18\n", BearingCase, BearingColumns(), OutputFormat::Fields, false).status,
            CaseFailedStatus);
  EXPECT_EQ(Batch("FN42 JO01\n\n", BearingCase, BearingColumns(), OutputFormat::Fields, true).status, SuccessStatus);
  // A line of the longest length is read; one character more is too long.
  const std::string longest = "FN42 JO01" + std::string(MaxBatchLine - 9, ' ');
  EXPECT_EQ(
      Batch(longest + "\n" + longest + " \n", BearingCase, BearingColumns(), OutputFormat::Fields, true).output,
      "1 42.5000 -71.0000 FN42mm 51.5000 1.0000 JO01mm 52.94 2875.1 5324.3 3308.4 232.94 18737.8 34699.6 21561.3\n"
      "2 error: the line is longer than 4096 characters\n");
  // Lines across the ends of the input buffer (64 KiB) are read whole, each once and in order.
  std::string many;
  for (int k = 0; k < 9000; ++k) many += k % 2 ? "FN42 JO01\r\n" : "FN42  JO01\n";
  const BatchRun all = Batch(many, BearingCase, BearingColumns(), OutputFormat::Fields, true);
  EXPECT_EQ(all.status, SuccessStatus);
  EXPECT_EQ(std::count(all.output.begin(), all.output.end(), '\n'), 9000);
  EXPECT_TRUE(all.output.ends_with(
      "\n9000 42.5000 -71.0000 FN42mm 51.5000 1.0000 JO01mm 52.94 2875.1 5324.3 3308.4 232.94 18737.8 34699.6 "
      "21561.3\n"));
  // The text of a line reaches the output without its control characters.
  EXPECT_EQ(Batch("\x1b]0;title\x07 JO01\n", BearingCase, BearingColumns(), OutputFormat::Fields, true).output,
            "1 error: FROM \"?]0;title?\": the text is none of the forms, nor a call sign\n");
}

// Four numbers read in one pass give the row that the general reading of the same texts gives, in
// each spelling; a line that is not four short decimals (or not places) is read the general way.
TEST(BatchTest, FourNumbersInEachSpelling) {
  const std::string row =
      " 42.4000 -71.1000 FN42kj 52.0000 0.1800 JO02ca 52.42 2843.9 5266.4 3272.4 232.42 18769.1 34757.5 21597.3\n";
  const struct {
    const char* line;
    const char* row;  // nullptr: the row above
  } cases[] = {
      {"42.4 -71.1 52 0.18", nullptr},
      {"\t 42.4\t-71.1  52 0.18 \t", nullptr},
      {"+42.40 -71.1000 +52 0.180", nullptr},
      {"42.4 -71.1 5.2e1 1.8E-1", nullptr},
      {"42.4 -71.1 52 0.18 # a comment", nullptr},
      // GeodSolve's bare points, read in one pass and (past 15 digits) the general way.
      {"42.4 -71.1 52. .18", nullptr},
      {"+42.4 -71.1 +52. +.18", nullptr},
      {"42.4 -71.1 52. 0.180000000000000000", nullptr},
      {"42.4000000000000000 -71.1 52. .18", nullptr},
      {"42.4 -71.1 .52e2 18.e-2", nullptr},
      {"42.4 -71.1 52 .1.",
       "error: TO \"52,.1.\": signed degrees are two numbers, latitude first, east positive: "
       "41.93,-71.10"},
      {"42.4 -71.1 52 180.5",
       "error: TO \"52,180.5\": the latitude must be within -90 to 90 and the longitude within "
       "-180 to 180"},
      {"42.4 -71.1 52", "error: bearing takes one or two points, FROM (home when left out) and TO"},
  };
  for (const auto& c : cases) {
    BatchRun run = Batch(std::string(c.line) + "\n", BearingCase, BearingColumns(), OutputFormat::Fields, true);
    EXPECT_EQ(run.output, "1" + (c.row ? " " + std::string(c.row) + "\n" : row)) << c.line;
  }
}

TEST(BatchTest, CsvAndJsonRowsCarryTheLineAndTheError) {
  const char* input = "FN42 JO01\n91 0 0 0\n";
  BatchRun csv = Batch(input, BearingCase, BearingColumns(), OutputFormat::Csv, true);
  EXPECT_EQ(
      csv.output,
      "line,from_lat,from_lon,from_locator,to_lat,to_lon,to_locator,short_path_bearing,short_path_nm,"
      "short_path_km,short_path_mi,long_path_bearing,long_path_nm,long_path_km,long_path_mi,call,error\n"
      "1,42.5000,-71.0000,FN42mm,51.5000,1.0000,JO01mm,52.94,2875.1,5324.3,3308.4,232.94,18737.8,34699.6,21561.3,,\n"
      "2,,,,,,,,,,,,,,,,\"FROM \"\"91,0\"\": the latitude must be within -90 to 90 and the longitude within -180 "
      "to 180\"\n");
  BatchRun json = Batch(input, BearingCase, BearingColumns(), OutputFormat::Json, true);
  EXPECT_EQ(json.output,
            "{\"line\":1,\"from\":{\"lat\":42.5000,\"lon\":-71.0000,\"locator\":\"FN42mm\"},\"to\":{\"lat\":51.5000,"
            "\"lon\":1.0000,\"locator\":\"JO01mm\"},\"short_path\":{\"bearing\":52.94,\"nm\":2875.1,\"km\":5324.3,"
            "\"mi\":3308.4},\"long_path\":{\"bearing\":232.94,\"nm\":18737.8,\"km\":34699.6,\"mi\":21561.3}}\n"
            "{\"line\":2,\"error\":\"FROM \\\"91,0\\\": the latitude must be within -90 to 90 and the longitude "
            "within -180 to 180\"}\n");
}

// --fields: the columns named, in their order, in each format; the line number only where named;
// an error row keeps its message and its line where named.
TEST(BatchTest, FieldsWriteTheColumnsNamedInTheirOrder) {
  const char* input = "FN42 JO01\n91 0 0 0\n";
  const std::string error = "FROM \"91,0\": the latitude must be within -90 to 90 and the longitude within -180 to 180";
  struct Case {
    const char* fields;
    OutputFormat format;
    std::string rows;
  } cases[] = {
      {"line,short_path.bearing,short_path.km", OutputFormat::Fields, "1 52.94 5324.3\n2 error: " + error + "\n"},
      {"short_path.bearing,short_path.km", OutputFormat::Fields, "52.94 5324.3\nerror: " + error + "\n"},
      {"to.locator,line,long_path.mi", OutputFormat::Csv,
       "to_locator,line,long_path_mi,error\nJO01mm,1,21561.3,\n,2,,\"FROM \"\"91,0\"\": the latitude must be "
       "within -90 to 90 and the longitude within -180 to 180\"\n"},
      {"short_path.km,from.lat,line", OutputFormat::Json,
       "{\"short_path\":{\"km\":5324.3},\"from\":{\"lat\":42.5000},\"line\":1}\n{\"line\":2,\"error\":\"FROM "
       "\\\"91,0\\\": the latitude must be within -90 to 90 and the longitude within -180 to 180\"}\n"},
      {"from.locator", OutputFormat::Json,
       "{\"from\":{\"locator\":\"FN42mm\"}}\n{\"error\":\"FROM \\\"91,0\\\": the latitude must be within -90 to "
       "90 and the longitude within -180 to 180\"}\n"},
      // A group named apart is written together, each value in its place.
      {"short_path.km,line,from.lat,short_path.bearing", OutputFormat::Json,
       "{\"short_path\":{\"km\":5324.3,\"bearing\":52.94},\"line\":1,\"from\":{\"lat\":42.5000}}\n{\"line\":2,"
       "\"error\":\"FROM \\\"91,0\\\": the latitude must be within -90 to 90 and the longitude within -180 to "
       "180\"}\n"},
  };
  for (const Case& c : cases) {
    BatchRun run = Batch(input, BearingCase, BearingColumns(), c.format, true, c.fields);
    EXPECT_EQ(run.status, CaseFailedStatus);
    EXPECT_EQ(run.output, c.rows) << c.fields;
  }
}

TEST(BatchTest, AnUnknownFieldIsRefusedWithTheNames) {
  Output output;
  for (std::string_view list : {"short_path.bearing,azimuth", "", "short_path", "line"}) {
    RowWriter rows(OutputFormat::Csv, BearingColumns(), output);
    std::string error;
    EXPECT_FALSE(rows.SelectColumns(list, list == "line" ? false : true, error)) << list;
    EXPECT_NE(error.find("the columns are"), std::string::npos) << error;
    EXPECT_NE(error.find("short_path.bearing,short_path.nm"), std::string::npos) << error;
  }
}

// `count` pseudo-random point pairs in GeodSolve's input form, the same on every run.
std::string RandomPairs(int count) {
  std::string input;
  unsigned state = 14;
  auto next = [&state](int range, int offset) {
    state = state * 1103515245U + 12345U;
    return static_cast<double>((state >> 8) % (static_cast<unsigned>(range) * 10000U)) / 10000.0 - offset;
  };
  for (int k = 0; k < count; ++k) {
    for (int p = 0; p < 2; ++p) {
      input += std::to_string(next(180, 90)) + ' ';
      input += std::to_string(next(360, 180)) + (p == 0 ? " " : "\n");
    }
  }
  return input;
}

// The digits: over 100,000 pseudo-random pairs, the rows with --fields hold the full rows' columns
// byte for byte, in each format (the full row's fields read from its CSV row).
TEST(BatchTest, FieldsHoldTheFullRowsDigits) {
  const std::string input = RandomPairs(100000);
  const BatchRun full = Batch(input, BearingCase, BearingColumns(), OutputFormat::Csv, true);
  ASSERT_EQ(full.status, SuccessStatus);
  const char* fields = "short_path.bearing,short_path.km,to.locator,line,long_path.mi";
  std::string csv = "short_path_bearing,short_path_km,to_locator,line,long_path_mi,error\n", text, json;
  for (std::size_t at = full.output.find('\n') + 1; at < full.output.size();) {
    const std::size_t end = full.output.find('\n', at);
    std::vector<std::string> f;
    for (std::size_t from = at; from <= end;) {
      const std::size_t comma = std::min(full.output.find(',', from), end);
      f.push_back(full.output.substr(from, comma - from));
      from = comma + 1;
    }
    csv += f[7] + ',' + f[9] + ',' + f[6] + ',' + f[0] + ',' + f[14] + ",\n";
    text += f[7] + ' ' + f[9] + ' ' + f[6] + ' ' + f[0] + ' ' + f[14] + '\n';
    json += "{\"short_path\":{\"bearing\":" + f[7] + ",\"km\":" + f[9] + "},\"to\":{\"locator\":\"" + f[6] +
            "\"},\"line\":" + f[0] + ",\"long_path\":{\"mi\":" + f[14] + "}}\n";
    at = end + 1;
  }
  for (const auto& [format, expected] :
       {std::pair{OutputFormat::Csv, &csv}, {OutputFormat::Fields, &text}, {OutputFormat::Json, &json}}) {
    const BatchRun some = Batch(input, BearingCase, BearingColumns(), format, true, fields);
    EXPECT_TRUE(some.output == *expected) << some.output.substr(0, 200);
  }
}

// Lines run on four threads give the bytes of one, and the turn of the first row (the first
// block's lines all fail): rows in input order, error rows and blank lines in their places, every
// line end, overlong lines (one longer than a block), in every format and with --fields, the input
// read whole or in pieces with reads that would wait.
TEST(BatchTest, JobsWriteTheRowsOfOneThread) {
  const std::string pairs = RandomPairs(100000);
  std::string input;
  int line = 0;
  for (std::size_t at = 0; at < pairs.size(); ++line) {
    const std::size_t end = pairs.find('\n', at);
    const int kind = line % 13;
    input += line < 4500 || kind == 0 ? "91 0 0 0"
             : line % 9973 == 0       ? std::string(5000, '7')
             : line == 50000          ? std::string(1500000, '7')
             : line == 60000          ? std::string(70000, '7')
             : kind == 1              ? ""
             : kind == 2              ? "# a comment"
             : kind == 3              ? "FN42 JO01 JO02"
                                      : pairs.substr(at, end - at);
    input += line % 7 == 0 ? "\r\n" : line % 11 == 0 ? "\r" : "\n";  // CR and a blank line: CR LF
    at = end + 1;
  }
  input += "0 0 0 181";  // no line end
  for (OutputFormat format : {OutputFormat::Csv, OutputFormat::Json, OutputFormat::Fields}) {
    for (std::string_view fields : {"", "line,short_path.bearing,short_path.km"}) {
      const BatchRun one = Batch(input, BearingCase, BearingColumns(), format, true, fields);
      EXPECT_EQ(one.status, CaseFailedStatus);
      EXPECT_FALSE(one.turn.empty());
      for (bool pieces : {false, true}) {
        const BatchRun four = Batch(input, BearingCase, BearingColumns(), format, true, fields, 4, pieces);
        EXPECT_EQ(four.status, one.status);
        EXPECT_TRUE(four.output == one.output) << fields << (pieces ? ", in pieces" : "");
        EXPECT_EQ(four.turn, one.turn);
      }
    }
  }
}

// A line of a call and a point that is no call, or CALL@POINT, is one station from home, its call
// passed through; two calls, or a call and a position of a call, stay FROM and TO.
TEST(BatchTest, StationLinesPassTheirCallThrough) {
  const std::string shipped = std::string(ORVELTAN_SHIPPED_DATA) + "/cty.dat";
  ScopedEnvironment env{{"ORVELTAN_CTY", shipped.c_str()}, {"ORVELTAN_QTH", "FN42"}};
  const std::string station =
      "42.5000 -71.0000 FN42mm 52.5208 13.3750 JO62qm 48.02 3274.5 6063.9 3767.9 228.02 "
      "18338.4 33960.0 21101.8 DL1ABC\n";
  const std::string input = "DL1ABC JO62qm\ndl1abc@JO62qm\nDL1ABC 52.5208N 13.375E\nFN42 JO62qm\nW1AW DL1ABC\n";
  BatchRun run = Batch(input, BearingCase, BearingColumns(), OutputFormat::Fields, true);
  EXPECT_EQ(run.status, SuccessStatus);
  const std::vector<std::string> rows = [&] {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < run.output.size();) {
      const std::size_t end = run.output.find('\n', at);
      lines.push_back(run.output.substr(at, end + 1 - at));
      at = end + 1;
    }
    return lines;
  }();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], "1 " + station);
  EXPECT_EQ(rows[1], "2 " + station);
  EXPECT_EQ(rows[2], "3 " + station);
  EXPECT_EQ(rows[3], "4 " + station.substr(0, station.size() - 8) + "\n");  // FROM FN42 and TO: no call
  EXPECT_TRUE(rows[4].starts_with("5 37.6000 -91.8700")) << rows[4];        // W1AW to DL1ABC
  EXPECT_FALSE(rows[4].ends_with("DL1ABC\n")) << rows[4];
  BatchRun csv =
      Batch("DL1ABC JO62qm\n42.5 -71 52.5208 13.375\n", BearingCase, BearingColumns(), OutputFormat::Csv, true);
  EXPECT_NE(csv.output.find(",long_path_mi,call,error\n1,"), std::string::npos) << csv.output;
  EXPECT_NE(csv.output.find(",21101.8,DL1ABC,\n2,"), std::string::npos) << csv.output;
  EXPECT_TRUE(csv.output.ends_with(",21101.8,,\n")) << csv.output;  // the quick path's row: no call
}

// A batch row holds the digits of the same case given as arguments; and the short path's bearing
// and kilometres are those of GeodSolve on a sphere, rounded:
//   echo LAT1 LON1 LAT2 LON2 | GeodSolve -i -e 6371000 0 -f -p 12   (azi1; a12 times 111.1775)
TEST(BatchTest, RowsHoldTheDigitsOfOneCase) {
  struct Case {
    std::vector<std::string_view> points;
    const char *bearing, *km;  // nullptr: not defined, or not decided by the reference
  } cases[] = {{{"42.4N,71.1W", "52N,0.18E"}, "52.42", "5266.4"},                // 52.4227, 47.369256
               {{"-33.8688,151.2093", "35.6895,139.6917"}, "350.09", "7825.4"},  // -9.9133, 70.386440
               {{"0,0", "0,180"}, nullptr, nullptr},                     // 180: 20011.95, a half the last bit rounds
               {{"89.9999,0", "-89.9999,0.0001"}, "180.00", "20011.9"},  // 179.99995, 179.9998
               {{"JN58td25", "FN42lk"}, "297.43", "6176.1"},             // -62.5720, 55.552073
               {{"0.03125,-0.03125", "12.125,45.0625"}, "73.15", "5152.5"}};  // 73.1544, 46.344970
  std::string input;
  std::string expected;
  int line = 0;
  for (const Case& c : cases) {
    input += std::string(c.points[0]) + " " + std::string(c.points[1]) + "\n";
    CommonOptions options;
    options.format = OutputFormat::Csv;
    CaseRun one = RunCase(BearingCase, BearingColumns(), c.points, options);
    ASSERT_EQ(one.status, SuccessStatus) << one.error;
    const std::string row = one.output.substr(one.output.find('\n') + 1);
    expected += std::to_string(++line) + "," + row.substr(0, row.size() - 1) + ",,\n";  // no call, no error
  }
  BatchRun batch = Batch(input, BearingCase, BearingColumns(), OutputFormat::Csv, true);
  EXPECT_EQ(batch.status, SuccessStatus);
  EXPECT_EQ(batch.output.substr(batch.output.find('\n') + 1), expected);
  std::size_t at = batch.output.find('\n') + 1;
  for (const Case& c : cases) {
    std::vector<std::string> fields;
    const std::size_t end = batch.output.find('\n', at);
    for (std::size_t from = at; from <= end;) {
      const std::size_t comma = std::min(batch.output.find(',', from), end);
      fields.push_back(batch.output.substr(from, comma - from));
      from = comma + 1;
    }
    at = end + 1;
    ASSERT_GE(fields.size(), 10u);
    if (c.bearing) {
      EXPECT_EQ(fields[7], c.bearing) << c.points[0];
    }
    if (c.km) {
      EXPECT_EQ(fields[9], c.km) << c.points[0];
    }
  }
}

TEST(BatchTest, CallSignsOneALine) {
  const std::string shipped = std::string(ORVELTAN_SHIPPED_DATA) + "/cty.dat";
  ScopedEnvironment env{{"ORVELTAN_CTY", shipped.c_str()},
                        {"ORVELTAN_QTH", "FN42"},
                        {"ORVELTAN_DAT", "/nonexistent/ORVELTAN.DAT"},
                        {"ORVELTAN_CALLS", "/nonexistent/callbook.txt"}};
  BatchRun run = Batch("W1AW\nG4XYZ/MM\nVK2ABC JA1XYZ\nbogus\n", CallCase, CallColumns(), OutputFormat::Json, false);
  EXPECT_EQ(run.status, CaseFailedStatus);
  EXPECT_EQ(run.output,
            "{\"line\":1,\"call\":\"W1AW\",\"entity\":\"United States of America\",\"prefix\":\"K\",\"continent\":"
            "\"NA\",\"cq\":5,\"itu\":8,\"lat\":37.6000,\"lon\":-91.8700,\"utc_offset\":-5,\"located\":\"entity "
            "centre\",\"located_from\":"
            "\"United States of America\",\"short_path\":{\"bearing\":"
            "259.90,\"nm\":1000.2,\"km\":1852.3,\"mi\":1150.9},\"long_path\":{\"bearing\":79.90,\"nm\":20612.7,\"km\":"
            "38171.6,\"mi\":23718.8}}\n"
            "{\"line\":2,\"call\":\"G4XYZ/MM\",\"error\":\"maritime mobile (/MM) belongs to no entity\"}\n"
            "{\"line\":3,\"error\":\"one call sign a line\"}\n"
            "{\"line\":4,\"call\":\"BOGUS\",\"error\":\"not a call sign: a prefix, a digit and a suffix ending in "
            "a letter (K1A, 3D2AG)\"}\n");
  // Without home the paths are empty: "-" in text, a text with blanks in quotes.
  ScopedEnvironment away{{"ORVELTAN_QTH", nullptr}, {"XDG_CONFIG_HOME", "/nonexistent"}};
  EXPECT_EQ(Batch("W1AW\n", CallCase, CallColumns(), OutputFormat::Fields, false).output,
            "1 W1AW \"United States of America\" K NA 5 8 37.6000 -91.8700 -5 \"entity centre\" "
            "\"United States of America\" - - - - - - - -\n");
}

// Without home a call's row has no paths: the empty values are written as empty fields and nulls (the
// sanitizer build checks that an empty value is copied soundly), as arguments and in batch use.
TEST(BatchTest, CallsWithoutHomeInEveryFormat) {
  const std::string shipped = std::string(ORVELTAN_SHIPPED_DATA) + "/cty.dat";
  ScopedEnvironment env{
      {"ORVELTAN_CTY", shipped.c_str()}, {"ORVELTAN_QTH", nullptr}, {"XDG_CONFIG_HOME", "/nonexistent"}};
  const std::string entity = "W1AW,United States of America,K,NA,5,8,37.6000,-91.8700,-5,";
  const std::string noPaths = ",,,,,,,,,\n";  // eight path columns and the error, all empty
  CommonOptions csv;
  csv.format = OutputFormat::Csv;
  CaseRun one = RunCase(CallCase, CallColumns(), {"W1AW"}, csv);
  EXPECT_EQ(one.status, SuccessStatus) << one.error;
  EXPECT_TRUE(one.output.find("\n" + entity) != std::string::npos && one.output.ends_with(noPaths)) << one.output;
  CommonOptions json;
  json.format = OutputFormat::Json;
  one = RunCase(CallCase, CallColumns(), {"W1AW"}, json);
  EXPECT_EQ(one.status, SuccessStatus) << one.error;
  EXPECT_TRUE(one.output.starts_with("{\"call\":\"W1AW\",\"entity\":\"United States of America\",") &&
              one.output.find("path") == std::string::npos && one.output.ends_with("}\n"))
      << one.output;
  BatchRun batch = Batch("W1AW\n", CallCase, CallColumns(), OutputFormat::Csv, false);
  EXPECT_EQ(batch.status, SuccessStatus);
  EXPECT_TRUE(batch.output.find("\n1," + entity) != std::string::npos && batch.output.ends_with(noPaths))
      << batch.output;
  batch = Batch("W1AW\n", CallCase, CallColumns(), OutputFormat::Fields, false);
  EXPECT_EQ(batch.status, SuccessStatus);
  EXPECT_TRUE(batch.output.starts_with("1 W1AW \"United States of America\" K NA") &&
              batch.output.ends_with(" - - - - - - - -\n"))
      << batch.output;
}

}  // namespace
}  // namespace orveltan::testing
