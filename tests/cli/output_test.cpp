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

// A value longer than the arena's first room, added after others and before more, and more values
// than any row of the program has: each comes out whole in every format, and all of them selected.
TEST(OutputTest, LongValuesAndManyOfThemComeOutWhole) {
  const std::string longText(3000, 'n');
  std::vector<std::string> names;
  std::vector<Column> columns;
  RowValues values;
  for (int k = 0; k < 70; ++k) names.push_back("c" + std::to_string(k));
  for (int k = 0; k < 70; ++k) {
    columns.push_back({names[static_cast<std::size_t>(k)], k != 2});
    if (k == 1)
      values.Add(longText);
    else if (k == 2)
      values.AddFixed(-1.25, 1);
    else
      values.Add(k == 0 ? "first" : "v" + std::to_string(k));
  }
  ASSERT_EQ(values.Values().size(), 70u);
  std::string csv = "first," + longText + ",-1.3", json = "{\"c0\":\"first\",\"c1\":\"" + longText + "\",\"c2\":-1.3",
              fields = "first " + longText + " -1.3";
  for (int k = 3; k < 70; ++k) {
    const std::string v = "v" + std::to_string(k);
    csv += "," + v;
    json += ",\"c" + std::to_string(k) + "\":\"" + v + "\"";
    fields += " " + v;
  }
  struct Case {
    OutputFormat format;
    std::string row;
  } cases[] = {
      {OutputFormat::Csv, csv + "\n"}, {OutputFormat::Json, json + "}\n"}, {OutputFormat::Fields, fields + "\n"}};
  for (const Case& c : cases) {
    std::string text;
    Output output;
    output.CaptureInto(&text);
    RowWriter writer(c.format, columns, output);
    writer.HeaderWritten();
    writer.Row(values.Values());
    output.Flush();
    EXPECT_EQ(text.size(), c.row.size()) << static_cast<int>(c.format);
    EXPECT_TRUE(text == c.row) << text.substr(0, 200);
  }
  // Every column selected, and the first once more: more than 64 columns, none dropped.
  std::string list, text, error;
  for (const std::string& name : names) list += name + ",";
  list += "c0";
  Output output;
  output.CaptureInto(&text);
  RowWriter writer(OutputFormat::Fields, columns, output);
  ASSERT_TRUE(writer.SelectColumns(list, false, error)) << error;
  writer.Row(values.Values());
  output.Flush();
  EXPECT_TRUE(text == fields + " first\n") << text.substr(text.size() > 200 ? text.size() - 200 : 0);
}

// An error row writes its key columns as the good row does, in their objects; --fields that splits
// a group, or names a column twice, writes each group once, its members where the group first comes
// (CSV keeps the order named).
TEST(OutputTest, JsonGroupsOnceInErrorRowsAndSplitSelections) {
  const std::string_view keys[] = {"a", "1.5"};
  const std::vector<std::string_view> row = {"a", "1.5", "-2", "3", "km", "4"};
  struct Case {
    const char* fields;
    OutputFormat format;
    std::string rows;
  } cases[] = {
      {"", OutputFormat::Json,
       "{\"name\":\"a\",\"at\":{\"lat\":1.5,\"lon\":-2},\"list\":[{\"n\":3,\"to\":{\"unit\":\"km\"}}],\"last\":4}\n"
       "{\"name\":\"a\",\"at\":{\"lat\":1.5},\"error\":\"bad\"}\n"},
      {"at.lat,name,at.lon,at.lat", OutputFormat::Json,
       "{\"at\":{\"lat\":1.5,\"lon\":-2},\"name\":\"a\"}\n{\"at\":{\"lat\":1.5},\"name\":\"a\",\"error\":\"bad\"}\n"},
      {"list[].n,last,list[].to.unit,at.lon", OutputFormat::Json,
       "{\"list\":[{\"n\":3,\"to\":{\"unit\":\"km\"}}],\"last\":4,\"at\":{\"lon\":-2}}\n{\"error\":\"bad\"}\n"},
      {"at.lat,name,at.lon,at.lat", OutputFormat::Csv, "at_lat,name,at_lon,at_lat\n1.5,a,-2,1.5\n"},
  };
  for (const Case& c : cases) {
    std::string text, error;
    Output output;
    output.CaptureInto(&text);
    RowWriter writer(c.format, Columns, output);
    if (*c.fields) {
      ASSERT_TRUE(writer.SelectColumns(c.fields, false, error)) << error;
    }
    writer.Row(row);
    if (c.format == OutputFormat::Json) writer.ErrorRow(keys, "bad");
    output.Flush();
    EXPECT_EQ(text, c.rows) << c.fields;
  }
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
