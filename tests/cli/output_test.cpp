// The row writers: nested and listed columns in JSON, the CSV header and quoting, escapes, and the
// screens' rounding without a minus before zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cli/output.h"
#include "text/number_text.h"

namespace orveltan::testing {
namespace {

constexpr Column Columns[] = {{"name", true},      {"at.lat", false},        {"at.lon", false},
                              {"list[].n", false}, {"list[].to.unit", true}, {"last", false}};

std::string Rows(OutputFormat format, const std::vector<std::vector<std::string_view>>& rows) {
  std::string text;
  Output output;
  output.CaptureInto(&text);
  RowWriter writer(format, Columns, output);
  for (const std::vector<std::string_view>& row : rows) writer.Row(row);
  output.Flush();
  return text;
}

TEST(OutputTest, JsonObjectsAndLists) {
  EXPECT_EQ(
      Rows(OutputFormat::Json, {{"a", "1.5", "-2", "3", "km", "4"}}),
      "{\"name\":\"a\",\"at\":{\"lat\":1.5,\"lon\":-2},\"list\":[{\"n\":3,\"to\":{\"unit\":\"km\"}}],\"last\":4}\n");
  // An empty list when every value of its columns is empty; null for another empty value.
  EXPECT_EQ(Rows(OutputFormat::Json, {{"b", "", "0", "", "", "5"}}),
            "{\"name\":\"b\",\"at\":{\"lat\":null,\"lon\":0},\"list\":[],\"last\":5}\n");
  // Quotes, backslashes and control bytes escaped; one object a line.
  EXPECT_EQ(
      Rows(OutputFormat::Json, {{"say \"hi\"\\\x01\x1f\x20", "1", "2", "", "", "3"}, {"x", "1", "2", "", "", "3"}}),
      "{\"name\":\"say \\\"hi\\\"\\\\\\u0001\\u001f \",\"at\":{\"lat\":1,\"lon\":2},\"list\":[],\"last\":3}\n"
      "{\"name\":\"x\",\"at\":{\"lat\":1,\"lon\":2},\"list\":[],\"last\":3}\n");
}

// Text longer than the buffer, and characters that reach its end, go out whole and in order.
TEST(OutputTest, WritesAcrossTheBufferWhole) {
  std::string text, expected;
  auto output = std::make_unique<Output>();
  output->CaptureInto(&text);
  const std::string big(100000, 'x');
  output->Write(big);
  expected += big;
  for (int k = 0; k < 70000; ++k) {
    const char c = static_cast<char>('a' + k % 26);
    output->Write(c);
    expected += c;
  }
  char* room = output->Room(64 * 1024);  // the whole buffer
  ASSERT_NE(room, nullptr);
  std::fill(room, room + 64 * 1024, 'y');
  output->End(room + 64 * 1024);
  expected.append(64 * 1024, 'y');
  EXPECT_EQ(output->Room(64 * 1024 + 1), nullptr);
  EXPECT_TRUE(output->Flush());
  EXPECT_EQ(text.size(), expected.size());
  EXPECT_TRUE(text == expected);
}

TEST(OutputTest, CsvHeaderOnceAndQuoting) {
  EXPECT_EQ(Rows(OutputFormat::Csv, {{"Boston, Mass.", "1", "2", "", "", "3"},
                                     {"say \"hi\"", "1", "2", "7", "mi", "3"},
                                     {"two\nlines", "1", "2", "", "", "3"},
                                     {"cr\r", "1", "2", "", "", "3"}}),
            "name,at_lat,at_lon,list_n,list_to_unit,last\n"
            "\"Boston, Mass.\",1,2,,,3\n"
            "\"say \"\"hi\"\"\",1,2,7,mi,3\n"
            "two?lines,1,2,,,3\n"  // a line end cannot break the row
            "cr?,1,2,,,3\n");
}

TEST(OutputTest, RoundedAsTheScreensWithoutMinusZero) {
  // 1e300 is written with every digit of its binary value, as Python's int(1e300) gives them.
  const std::string big =
      "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864043704443832"
      "88387817694252323536043057564479218478"
      "6706982848387200926575803737830233794788090059368953234970799945081119038967640880074652742780142494579258788820"
      "056842838115669472196386865459400540160";
  struct Case {
    double x;
    int decimals;
    std::string text;
  } cases[] = {{2843.875, 2, "2843.88"}, {2.5, 0, "3"},          {0.125, 2, "0.13"}, {-0.125, 2, "-0.13"},
               {-0.004, 2, "0.00"},      {-0.0, 1, "0.0"},       {-0.05, 1, "-0.1"}, {-0.049, 1, "0.0"},
               {-71.1, 4, "-71.1000"},   {359.995, 2, "360.00"}, {1e300, 0, big},    {-1e300, 1, "-" + big + ".0"}};
  for (const Case& c : cases) {
    RowValues values;
    values.AddFixed(c.x, c.decimals);
    EXPECT_EQ(values.Values()[0], c.text) << c.x;
    EXPECT_EQ(FixedText(c.x, c.decimals), c.text) << c.x;
    char row[FixedCharsRoom];
    EXPECT_EQ(std::string(row, RowWriter::PutFixed(row, c.x, c.decimals)), c.text) << c.x;
  }
}

// Numbers echoed as given: the shortest text that reads back, and no minus before a zero.
TEST(OutputTest, NumbersEchoedAsGiven) {
  struct Case {
    double x;
    const char* text;
  } cases[] = {{500, "500"}, {0.1, "0.1"},      {-2.5, "-2.5"},
               {-0.0, "0"},  {1e300, "1e+300"}, {1.0 / 3, "0.3333333333333333"}};
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.x), c.text) << c.x;
}

}  // namespace
}  // namespace orveltan::testing
