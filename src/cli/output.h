// The output of the command line: text for a person, CSV with a header row, or JSON with one object
// a line, written through one buffer whose failure is reported at the end. Numbers are rounded by
// the console's number formats, so the digits are the screens'.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace orveltan {

// Text is for a person; Fields is text a row a line (batch use): the values separated by blanks,
// an empty one as "-", one holding a blank in double quotes.
enum class OutputFormat { Text, Csv, Json, Fields };

// Standard output through a buffer of our own; nothing is written until Flush or the buffer fills.
class Output {
 public:
  void Write(std::string_view text);
  void Write(char c);
  // Writes what is held; false when the system refused some of it (then every later call is too).
  bool Flush();
  bool Failed() const { return failed_; }
  // Sends what is flushed to `text` instead of standard output (for tests).
  void CaptureInto(std::string* text) { capture_ = text; }

 private:
  std::string* capture_ = nullptr;
  static constexpr std::size_t Capacity = std::size_t{64} * 1024;
  char buffer_[Capacity];
  std::size_t used_ = 0;
  bool failed_ = false;
};

// Flushes `output` and closes standard output. On failure writes "orveltan: write error: <reason>"
// on standard error and returns 1; otherwise returns `status`.
int FinishOutput(Output& output, int status);

// A column of a result: its path ("from.lat"; "hops[].count" for a member of a list that holds at
// most one object) and whether its value is text (quoted in JSON) or a number.
struct Column {
  std::string_view path;
  bool text;
};

// A row's values, one per column, held in a fixed arena so that a row costs no allocation.
class RowValues {
 public:
  static constexpr std::size_t MaxValues = 32;
  void Clear() { count_ = used_ = 0; }
  // Adds a value (copied); an empty value is null in JSON and an empty field in CSV.
  void Add(std::string_view value);
  // x rounded to `decimals` as the screens round, without padding; "-0.0" is written "0.0".
  void AddFixed(double x, int decimals);
  std::span<const std::string_view> Values() const { return {values_, count_}; }

 private:
  char arena_[1024];
  std::size_t used_ = 0;
  std::string_view values_[MaxValues];
  std::size_t count_ = 0;
};

// x rounded to `decimals` as the screens round (FormatFixed without padding), and a minus sign only
// when a digit other than 0 follows it.
std::string FixedText(double x, int decimals);
// The shortest text that reads back as x, for a number echoed as given ("500", "0.1", "1e+300").
std::string NumberText(double x);

// Writes rows of a fixed set of columns as CSV (the header before the first row; names are the
// paths with "." as "_" and "[]" dropped) or as JSON (one object a line; a "[]" group whose values
// are all empty is an empty list).
//
// In batch use every row starts with the number of its input line ("line", the first CSV column),
// and the CSV rows end with an "error" column (empty on good rows) unless the columns have one.
// A JSON object whose values are all empty is left out, and so is an empty "error" column.
class RowWriter {
 public:
  RowWriter(OutputFormat format, std::span<const Column> columns, Output& output)
      : format_(format), columns_(columns), output_(output) {}
  void Row(std::span<const std::string_view> values);
  // A row of the first keys.size() columns (what the row is about, as a call) and "error".
  void ErrorRow(std::span<const std::string_view> keys, std::string_view message);
  // Batch use: the rows that follow carry `line`.
  void SetLine(long line) { line_ = line; }
  bool InBatch() const { return line_ > 0; }

 private:
  void CsvHeader();
  void CsvRow(std::span<const std::string_view> values, std::string_view error);
  void JsonRow(std::span<const std::string_view> values);
  void FieldsRow(std::span<const std::string_view> values);
  void WriteLine();
  // The index of the column "error", or columns_.size() when there is none.
  std::size_t ErrorColumn() const;

  OutputFormat format_;
  std::span<const Column> columns_;
  Output& output_;
  bool headerWritten_ = false;
  long line_ = 0;
};

}  // namespace orveltan
