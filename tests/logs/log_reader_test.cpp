// The log readers: each format's awkward records, broken records named in place, the formats decided
// from the content, input cut anywhere, the real logs read whole and the EDI points rule.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "logs/log_fields.h"
#include "logs/log_reader.h"

namespace orveltan::testing {
namespace {

// Binary mode keeps line ends as they are, which the byte-for-byte comparisons need. A file that
// cannot be opened gives an empty string, which the reader refuses to open as a log.
std::string LogFile(const std::string& name) {
  std::ifstream in(std::string(ORVELTAN_TEST_LOGS) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A read function over `bytes`, at most `piece` bytes a call.
LogReadFunction FromMemory(const std::string& bytes, std::size_t piece) {
  // The position is shared, so copies of the function go on from the same place instead of
  // starting again. The bytes are held by reference: the caller's string must outlive the reader.
  auto at = std::make_shared<std::size_t>(0);
  return [&bytes, piece, at](char* buffer, std::size_t size) -> long {
    // The smallest of the buffer's room, the piece limit and what is left. Ten bytes in pieces of
    // 7 come as 7, then 3, then 0, and 0 tells the reader that the input has ended.
    const std::size_t n = std::min({size, piece, bytes.size() - *at});
    std::memcpy(buffer, bytes.data() + *at, n);
    *at += n;
    return static_cast<long>(n);
  };
}

// A record's fields as one text, for comparing whole records.
std::string Fields(const LogRecord& r) {
  // A broken record shows only its number and message, so whatever fields were read before the
  // error are not compared.
  if (!r.error.empty()) return std::to_string(r.number) + " " + std::string(r.error);
  std::string text = std::to_string(r.number) + " line " + std::to_string(r.line);
  // Every field puts its bar first, even when empty, so each value keeps its place. In "20m||PSK"
  // the frequency between band and mode is missing; a record that ends at its grid has eight bars
  // after it.
  for (std::string_view v : {r.call, r.date, r.time, r.band, r.frequency, r.mode, r.grid, r.lat, r.lon, r.myGrid,
                             r.myLat, r.myLon, r.exchange, r.cqZone, r.claimedPoints}) {
    text += '|';
    text += v;
  }
  if (r.duplicate) text += "|dup";
  return text;
}

struct ReadLog {
  bool opened = false;
  // Means something only when opened is true; a log that failed to open keeps this default.
  LogFormat format = LogFormat::Adif;
  LogHeader header;
  std::vector<std::string> records;
  std::string rebuilt;  // ADIF: the prologue, every record's bytes and the epilogue
};

// Runs one reader from start to end. Without a forced format the reader decides from the content.
ReadLog Read(const std::string& bytes, std::size_t piece = 1 << 20, std::optional<LogFormat> forced = {}) {
  ReadLog log;
  LogReader reader(FromMemory(bytes, piece));
  log.opened = reader.Open(forced);
  if (!log.opened) return log;
  log.format = reader.Format();
  // The order matters for rebuilt: the prologue goes before the first record and the epilogue
  // after the last, with each body and end tag between them in file order. The one record is
  // refilled by each Next, so its text is copied out before the next call.
  log.rebuilt = reader.Prologue();
  LogRecord record;
  while (reader.Next(record)) {
    log.records.push_back(Fields(record));
    log.rebuilt += record.body;
    log.rebuilt += record.endTag;
  }
  log.rebuilt += reader.Epilogue();
  log.header = reader.Header();
  return log;
}

TEST(LogReaderTest, AdifLengthsInBytesLowerCaseNamesLatLonAndABrokenLength) {
  const std::string bytes = LogFile("fixtures/awkward.adi");
  const ReadLog log = Read(bytes);
  ASSERT_TRUE(log.opened);
  EXPECT_EQ(log.format, LogFormat::Adif);
  const std::vector<std::string> expected = {
      // TORELLÓ is 8 bytes: the grid after it is read.
      "1 line 4|EA3MR|2017-09-22|17:26|20m||PSK|JN12DB||||||||",
      // A tag inside a value is part of the value; no blank is needed between fields.
      "2 line 5|DL1AB|2017-09-23|10:15:00|20m|14.074|FT8|||||||||",
      // No grid, the position in ADIF's form; a newline as a value; an empty CQZ.
      "3 line 6|W1ABC|||||||N042 24.000|W071 06.500|JO57|||||",
      "4 record 4 (byte 409): the length of CALL (40) runs past the end of the record",
      "5 line 9|VK2AB||||||||||S033 52.000|E151 12.000||30|",
  };
  // The wrong length in record 4 must not swallow what follows: record 5 is still read and keeps
  // its number.
  EXPECT_EQ(log.records, expected);
  // The broken record's bytes have to be there as well, so a log can be written back without
  // losing what could not be read.
  EXPECT_EQ(log.rebuilt, bytes);
}

TEST(LogReaderTest, RecordsAreTheSameWhereverTheInputIsCut) {
  for (const char* name : {"fixtures/awkward.adi", "fixtures/vhf.cbr", "fixtures/contest.edi", "fixtures/extra.csv"}) {
    const std::string bytes = LogFile(name);
    const ReadLog whole = Read(bytes);
    // Pieces of one byte cut inside every tag, length and multi-byte letter; 7 and 64 move the
    // cuts elsewhere. The uncut read is the standard for the records, while ADIF must also give
    // back its exact bytes.
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{64}}) {
      const ReadLog cut = Read(bytes, piece);
      EXPECT_EQ(cut.records, whole.records) << name << " in pieces of " << piece;
      if (whole.format == LogFormat::Adif) {
        EXPECT_EQ(cut.rebuilt, bytes) << name << " in pieces of " << piece;
      }
    }
  }
}

TEST(LogReaderTest, CabrilloVhfExchangeTransmitterNumberAndTooFewFields) {
  const ReadLog log = Read(LogFile("fixtures/vhf.cbr"));
  ASSERT_TRUE(log.opened);
  EXPECT_EQ(log.format, LogFormat::Cabrillo);
  EXPECT_EQ(log.header.stationCall, "OK1ABC");
  EXPECT_EQ(log.header.grid, "JO70EC");
  EXPECT_EQ(log.header.contest, "VHF-CONTEST");
  // The frequency stays as written while the band is worked out from it: 144 and 144000 both give
  // 2m, and 1.2G gives 23cm. The exchange is kept whole, so the locator in "59 012 JO62QM" does
  // not fill the grid field.
  const std::vector<std::string> expected = {
      "1 line 6|DL1XYZ|2016-05-07|14:01|2m|144|PH|||||||59 012 JO62QM||",
      "2 line 7|OE3XYZ|2016-05-07|14:05|2m|144000|CW|||||||599 020 JN88EF||",
      "3 record 3 (line 8): a QSO line needs a frequency, mode, date, time and both calls",
      "4 line 9|SP6XYZ|2016-05-07|14:20|23cm|1.2G|PH|||||||59 004 JO80AB||",
  };
  EXPECT_EQ(log.records, expected);  // nothing after END-OF-LOG:
}

TEST(LogReaderTest, EdiHeaderDuplicatesAndTooFewSemicolons) {
  const ReadLog log = Read(LogFile("fixtures/contest.edi"));
  ASSERT_TRUE(log.opened);
  EXPECT_EQ(log.format, LogFormat::Edi);
  EXPECT_EQ(log.header.stationCall, "YO2LZA");
  EXPECT_EQ(log.header.grid, "KN05RK");
  EXPECT_EQ(log.header.band, "2m");
  EXPECT_EQ(log.header.claimedTotal, "1234");
  // The last value is the points the log claims. Record 3 repeats the call of record 1 in lower
  // case and in another mode, and is still a duplicate that keeps its claimed 387. A record with
  // too few fields takes a number, so the next one is 5.
  const std::vector<std::string> expected = {
      "1 line 10|HG1Z|2016-05-07|14:01|2m||SSB|JN86KU||||||||387",
      "2 line 11|9A4V|2016-05-07|14:04|2m||SSB|JN95KI||||||||999",
      "3 line 12|hg1z|2016-05-07|14:05|2m||CW|JN86KU||||||||387|dup",  // the same call again
      "4 record 4 (line 13): an EDI record has 15 fields separated by ';', this one 6",
      "5 line 14|HG1W|2016-05-07|14:09|2m||SSB|JN87GF||||||||0|dup",  // marked by the log
  };
  EXPECT_EQ(log.records, expected);
}

TEST(LogReaderTest, CsvKnownColumnsQuotesAndColumnsPassedThrough) {
  const std::string bytes = LogFile("fixtures/extra.csv");
  // The reader is used directly because Read keeps no extra columns.
  LogReader reader(FromMemory(bytes, 1 << 20));
  ASSERT_TRUE(reader.Open({}));
  EXPECT_EQ(reader.Format(), LogFormat::Csv);
  EXPECT_EQ(reader.ExtraColumns(), (std::vector<std::string>{"Name", "Comment"}));
  std::vector<std::string> records, extras;
  LogRecord record;
  while (reader.Next(record)) {
    records.push_back(Fields(record));
    // Extra values stand in the order of ExtraColumns, here Name then Comment. The slash is the
    // test's own separator.
    extras.push_back(std::string(record.extra[0]) + "/" + std::string(record.extra[1]));
  }
  const std::vector<std::string> expected = {
      "1 line 2|DL1ABC|2024-01-05|12:00|20m||SSB|JO62qm||||||||",
      "2 line 3|G4XYZ|2024-01-05|12:10|40m||CW|||||||||",
      "3 line 4|W1AW|2024-01-05|12:15:00|20m||CW|FN31pr||||||||",
  };
  EXPECT_EQ(records, expected);
  // A comma inside a value does not split it, and quotes within a value come back single. The last
  // record has both extras empty, yet both entries exist to be indexed.
  EXPECT_EQ(extras, (std::vector<std::string>{"Hans/Berlin, Germany", "Bob/said \"hi\"", "/"}));
}

TEST(LogReaderTest, FormatDecidedFromTheContentOrForced) {
  struct Case {
    std::string text;
    std::optional<LogFormat> forced, found;  // found: none when the text is no log
  };
  // A byte order mark, blank lines or leading text must not hide the format. Separated words alone
  // do not make a CSV log: "name,place" is refused, while a heading with a call column is enough,
  // even with no records after it. A forced format that does not fit fails and does not fall back
  // to the one the content shows.
  const Case cases[] = {
      {"\xEF\xBB\xBF\r\n[REG1TEST;1]\nPCall=X\n", {}, LogFormat::Edi},
      {"START-OF-LOG: 3.0\n", {}, LogFormat::Cabrillo},
      {"any text\n<eoh>\n<call:4>W1AW<eor>", {}, LogFormat::Adif},
      {"  <call:4>W1AW<eor>", {}, LogFormat::Adif},
      {"call;locator\nW1AW;FN31\n", {}, LogFormat::Csv},
      {"hello\nworld\n", {}, {}},
      {"name,place\n", {}, {}},
      {"<html>\n", {}, {}},
      {"", {}, {}},
      {"START-OF-LOG: 3.0\n", LogFormat::Adif, {}},  // forced, and not that format
      {"call,grid\n", LogFormat::Csv, LogFormat::Csv},
  };
  for (const Case& c : cases) {
    const ReadLog log = Read(c.text, 1 << 20, c.forced);
    EXPECT_EQ(log.opened, c.found.has_value()) << c.text;
    // The check above does not stop the test, so this guards against reading an empty optional or
    // comparing the default format of an unopened log.
    if (log.opened && c.found) {
      EXPECT_EQ(log.format, *c.found) << c.text;
    }
  }
}

TEST(LogReaderTest, RealAdifLogsComeBackByteForByte) {
  struct Case {
    const char* name;
    std::size_t records;
  };
  for (const Case& c :
       {Case{"real/adif-sa6mwa-8m-wire-ft8-auto.adif", 98}, Case{"real/adif-sa6mwa-miscellaneous.adif", 318},
        Case{"real/adif-stevenmburns-wsjtx_log.adi", 528}}) {
    const std::string bytes = LogFile(c.name);
    for (std::size_t piece : {std::size_t{1} << 20, std::size_t{4093}}) {
      const ReadLog log = Read(bytes, piece);
      ASSERT_TRUE(log.opened) << c.name;
      EXPECT_EQ(log.records.size(), c.records) << c.name;
      // Broken records are returned and counted like the others, so the count alone would not
      // reveal them. Their messages contain "record ", whereas a good record's text starts with
      // its number and "line".
      for (const std::string& r : log.records) EXPECT_EQ(r.find("record "), std::string::npos) << c.name << r;
      EXPECT_EQ(log.rebuilt, bytes) << c.name;
    }
  }
}

TEST(LogReaderTest, EdiPointsPerCommencedKilometre) {
  struct Case {
    double km;
    long points;
  };
  // The points are the whole kilometres plus one: 43.17 gives 43 + 1 = 44. Rounding up would be
  // wrong at exact distances, where 1.0 must give 2 and 0.0 must give 1.
  const Case cases[] = {{0.0, 1}, {0.99, 1}, {1.0, 2}, {1.01, 2}, {43.17, 44}, {99.999, 100}, {1000.0, 1001}};
  for (const Case& c : cases) EXPECT_EQ(EdiPoints(c.km), c.points) << c.km;
}

TEST(LogReaderTest, FieldForms) {
  struct Location {
    std::string_view text;
    std::optional<double> degrees;
  };
  // Degrees plus minutes over 60, negative for S and W: S033 52.500 is -(33 + 52.5 / 60) =
  // -33.875. Refused are a latitude above 90, minutes of 60, an unknown letter, degrees of two
  // digits and an empty text; 180 itself is allowed.
  const Location locations[] = {{"N042 24.000", 42.4},  {"W071 06.000", -71.1}, {"S033 52.500", -33.875},
                                {"E180 00.000", 180.0}, {"N091 00.000", {}},    {"N042 60.000", {}},
                                {"X042 24.000", {}},    {"N42 24.000", {}},     {"", {}}};
  for (const Location& l : locations) {
    const std::optional<double> read = AdifLocation(l.text);
    EXPECT_EQ(read.has_value(), l.degrees.has_value()) << l.text;
    if (read && l.degrees) {
      EXPECT_DOUBLE_EQ(*read, *l.degrees) << l.text;
    }
  }
  std::string out;
  // The number of digits decides: eight have the full year, six get the century 20 in front. Text
  // in any other form comes back unchanged. Each result is compared before the next call uses out
  // again.
  EXPECT_EQ(IsoDate("20190617", out), "2019-06-17");
  EXPECT_EQ(IsoDate("160507", out), "2016-05-07");
  EXPECT_EQ(IsoDate("2016-05-07", out), "2016-05-07");
  EXPECT_EQ(IsoDate("7 May", out), "7 May");
  // Seconds appear only when the log gives them; none are made up for a time of four digits.
  EXPECT_EQ(IsoTime("2137", out), "21:37");
  EXPECT_EQ(IsoTime("213745", out), "21:37:45");
  EXPECT_EQ(IsoTime("21:37", out), "21:37");
  // The decimal comma is accepted as a point, and text that names no band gives an empty result.
  EXPECT_EQ(EdiBand("1,3 GHz"), "23cm");
  EXPECT_EQ(EdiBand("432 MHz"), "70cm");
  EXPECT_EQ(EdiBand("many"), "");
  // The number may be a frequency in kHz, as 7025, or a band's short form in MHz, as 50.
  EXPECT_EQ(CabrilloBand("7025"), "40m");
  EXPECT_EQ(CabrilloBand("50"), "6m");
  // Without a band the frequency in MHz decides; a band that is given is only put in lower case.
  EXPECT_EQ(AdifBand("", "14.074", out), "20m");
  EXPECT_EQ(AdifBand("2M", "", out), "2m");
  // AppendAdifField adds to what is there, so text left by the calls above would spoil the
  // comparison. The length it writes is that of the value, 4 for "52.4", and the blank after it is
  // not counted.
  out.clear();
  AppendAdifField(out, "ANT_AZ", "52.4");
  EXPECT_EQ(out, "<ANT_AZ:4>52.4 ");
}

}  // namespace
}  // namespace orveltan::testing
