// The output of the command line: text for a person, CSV with a header row, or JSON with one object
// a line, written through one buffer whose failure is reported at the end. Numbers are rounded by
// the console's number formats, so the digits are the screens'.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/number_text.h"

namespace orveltan {

// Exit statuses of the command line.
constexpr int SuccessStatus = 0;
constexpr int CaseFailedStatus = 1;  // some input could not be used, or a write failed
constexpr int CliUsageStatus = 2;

// Text is for a person; Fields is text a row a line (batch use): the values separated by blanks,
// an empty one as "-", one holding a blank in double quotes.
enum class OutputFormat { Text, Csv, Json, Fields };

// Standard output through a buffer of our own; nothing is written until Flush or the buffer fills.
class Output {
 public:
  void Write(std::string_view text);
  void Write(char c);
  // Where `size` bytes (at most the buffer's capacity) can be written in place, what is held flushed
  // first when they do not fit; End then takes the end of what was written there.
  char* Room(std::size_t size);
  void End(const char* end) { used_ = static_cast<std::size_t>(end - buffer_); }
  // Writes what is held; false when the system refused some of it (then every later call is too).
  bool Flush();
  bool Failed() const { return failed_; }
  // The system's reason for the failure (an errno value), kept from the write that failed.
  int Error() const { return error_; }
  // Sends what is flushed to `text` instead of standard output (for tests).
  void CaptureInto(std::string* text) { capture_ = text; }

 private:
  std::string* capture_ = nullptr;
  static constexpr std::size_t Capacity = std::size_t{64} * 1024;
  char buffer_[Capacity];
  std::size_t used_ = 0;
  bool failed_ = false;
  int error_ = 0;
};

// Flushes `output` and closes standard output. On failure writes "orveltan: write error: <reason>"
// on standard error and returns 1; otherwise returns `status`.
int FinishOutput(Output& output, int status);
// Writes `text` on standard output and closes it; 0, or 1 with a message when it cannot be written.
int WriteAndFinish(std::string_view text);
// Writes each line of `messages` on standard error as one message, "orveltan: ...", shown as
// PrintableText shows outside text; nothing for none.
void WriteMessages(std::string_view messages);

// A message on one line, as a row holds it: its first line, and when that ends in ':' the indented
// lines of the list that follows ("N lines of the location file have the name ...; name one of them: ..."),
// shown as PrintableText shows outside text.
std::string OneLine(std::string_view message);

// A column of a result: its path ("from.lat"; "hops[].count" for a member of a list that holds at
// most one object) and whether its value is quoted in JSON (text) or not (a number).
struct Column {
  std::string_view path;
  bool quoted;
  // A column that batch use alone fills: left out of every row outside batch use, and of a JSON
  // object and a text row when empty (the CSV field stays). It comes after every column that a
  // plain row (RowWriter::BeginPlainRow) writes, which leaves it empty.
  bool batchOnly = false;
};
// Column lists one after the other, as one list (for a row made of shared groups of columns).
template <std::size_t... Sizes>
constexpr std::array<Column, (Sizes + ...)> JoinColumns(const std::array<Column, Sizes>&... parts) {
  std::array<Column, (Sizes + ...)> all{};
  std::size_t k = 0;
  ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(k)), k += Sizes), ...);
  return all;
}

// A row's values, one per column, held in one arena kept from row to row: it grows to hold the
// longest row seen, so a row costs no allocation once the first rows are written, and no value is cut.
class RowValues {
 public:
  void Clear() {
    values_.clear();
    used_ = 0;
  }
  // Adds a value (copied); an empty value is null in JSON and an empty field in CSV.
  void Add(std::string_view value);
  // x rounded to `decimals` as the screens round, without padding; "-0.0" is written "0.0". A value
  // that is not wanted (see Want) is added empty, unformatted.
  void AddFixed(double x, int decimals);
  // The values wanted, bit k for value k (RowWriter::WantedColumns); all by default.
  void Want(std::uint64_t wanted) { wanted_ = wanted; }
  // Whether the next value added is wanted: one that is not may be added empty, left uncomputed.
  bool WantsNext() const { return values_.size() >= 64 || ((wanted_ >> values_.size()) & 1U) != 0; }
  std::span<const std::string_view> Values() const { return values_; }

 private:
  // Where `size` bytes can be written after the values held, the arena grown when they do not fit.
  char* Room(std::size_t size) { return arena_.size() - used_ >= size ? arena_.data() + used_ : Grow(size); }
  // Room for `size` bytes more in a larger arena, the values held moved with it.
  char* Grow(std::size_t size);

  std::string arena_ = std::string(1024, '\0');  // its size is its room
  std::size_t used_ = 0;
  std::vector<std::string_view> values_;  // into arena_
  std::uint64_t wanted_ = ~std::uint64_t{0};
};

// A JSON string: `text` in quotes, with quotes, backslashes and control characters escaped.
void WriteJsonText(Output& output, std::string_view text);

// x rounded to `decimals` as the screens round (FormatFixed without padding), and a minus sign only
// when a digit other than 0 follows it.
std::string FixedText(double x, int decimals);
// The shortest text that reads back as x, for a number echoed as given ("500", "0.1", "1e+300").
std::string NumberText(double x);

// Writes rows of a fixed set of columns as CSV (the header before the first row; names are the
// paths with "." as "_" and "[]" dropped) or as JSON (one object a line; a "[]" group whose values
// are all empty is an empty list; a group's columns together where its first column comes, and a
// column named twice written once, so that no object holds a name twice).
//
// In batch use every row starts with the number of its input line ("line", the first CSV column),
// and the CSV rows end with an "error" column (empty on good rows) unless the columns have one.
// A JSON object whose values are all empty is left out, and so is an empty "error" column.
class RowWriter {
 public:
  RowWriter(OutputFormat format, std::span<const Column> columns, Output& output)
      : format_(format), columns_(columns), output_(output), all_(columns) {}
  void Row(std::span<const std::string_view> values);
  // A row of the first keys.size() columns (what the row is about, as a call) and "error".
  void ErrorRow(std::span<const std::string_view> keys, std::string_view message);
  // A row of plain values in batch use (present, and free of blanks, quotes, commas and control
  // characters: numbers and locators), written in place without holding the values: BeginPlainRow
  // writes the row's start and returns where the rest goes, with room for `valueRoom` bytes of
  // values; PlainSeparator writes what goes before value `column`, and EndPlainRow what ends the row.
  // nullptr from BeginPlainRow where rows are not written that way (text, or not in batch use).
  // With columns selected (Selected) the row holds theirs alone: SelectedPlainColumns gives the full
  // row's column of each of its values in order (LineSource for the line number, PutLineNumber),
  // and SelectedSeparator what goes before the value at place j there.
  char* BeginPlainRow(std::size_t valueRoom);
  char* PlainSeparator(char* at, std::size_t column) const { return Put(at, PlainPart(column + 1)); }
  void EndPlainRow(char* at) { output_.End(Put(at, PlainPart(plain_.size() - 1))); }
  bool Selected() const { return !chosen_.empty(); }
  std::span<const std::size_t> SelectedPlainColumns() const { return plainColumns_; }
  char* SelectedSeparator(char* at, std::size_t j) const { return j == 0 ? at : Put(at, PlainPart(j)); }
  char* PutLineNumber(char* at);
  static constexpr std::size_t LineSource = ~std::size_t{0};
  // x rounded as RowValues::AddFixed rounds it, written at `at`; returns its end (FixedCharsRoom
  // bytes are enough).
  [[gnu::always_inline]] static char* PutFixed(char* at, double x, int decimals) {
    return PutRowFixed(at, x, decimals);
  }
  // Batch use: the rows that follow carry `line`.
  void SetLine(long line) { line_ = line; }
  bool InBatch() const { return line_ > 0; }
  // Keeps the columns named in `list` ("line,short_path.bearing,short_path.km": their paths, and in
  // batch use "line", the line number), in its order: the header, every row and every error row
  // after it hold those alone. False with `error` listing the names when one is none of them.
  bool SelectColumns(std::string_view list, bool batch, std::string& error);
  // The columns of the full row that are written, bit k for column k.
  std::uint64_t WantedColumns() const;
  // The columns `other` selects (a writer of the same columns).
  void SelectLike(const RowWriter& other) {
    ForgetPlainRow();
    chosen_ = other.chosen_;
    source_ = other.source_;
    columns_ = chosen_.empty() ? all_ : std::span<const Column>(chosen_);
    jsonOrderMade_ = false;
  }
  // The full row's columns, selected or not.
  std::span<const Column> AllColumns() const { return all_; }
  // In CSV, the header row now unless it is written already.
  void BeginRows() {
    if (format_ == OutputFormat::Csv && !headerWritten_) CsvHeader();
  }
  // The header is left to another writer (the rows of a block, written after it).
  void HeaderWritten() { headerWritten_ = true; }

 private:
  void CsvHeader();
  void CsvRow(std::span<const std::string_view> values, std::string_view error);
  void JsonRow(std::span<const std::string_view> values);
  // One JSON object: the line number of its own in batch use, the members of `columns` (in JSON
  // order) and, when `error` is given, the member "error".
  void JsonObject(std::span<const Column> columns, std::span<const std::string_view> values,
                  const std::string_view* error);
  // Finds the JSON order of the columns (jsonOrder_).
  void MakeJsonOrder();
  void FieldsRow(std::span<const std::string_view> values);
  void WriteLineNumber();
  // Whether the writer puts the line number first itself (batch use, and no columns selected, which
  // place it where they name it).
  bool OwnLine() const { return InBatch() && chosen_.empty(); }
  // The values of the selected columns taken from `values` (the full row's first columns), held
  // until the next call; `values` itself when none are selected.
  std::span<const std::string_view> Chosen(std::span<const std::string_view> values);
  // The index of the column "error", or columns_.size() when there is none.
  std::size_t ErrorColumn() const;
  // The texts around the values of a plain row (see BeginPlainRow): before the line number, after
  // it, between the values, after the last; made once, from a row of placeholders.
  void MakePlainRow();
  // The full row's column of each value of a plain row, in the row's order (LineSource for the line
  // number, first unless columns are selected); none of the columns that batch use alone fills.
  std::vector<std::size_t> PlainValueColumns() const;
  // The text of a row of line 1 of the columns selected here, of the full row's values `values`.
  std::string ModelRowText(std::span<const std::string_view> values) const;
  // plain_ from a model row of tokens (MakePlainRow), and the values' columns in its order; false
  // where a mark holds no token.
  bool CutPlainRow(const std::string& text, std::vector<std::size_t>& order);
  void ForgetPlainRow() {
    plainMade_ = false;
    plain_.clear();
    plainColumns_.clear();
  }
  static char* Put(char* at, std::string_view text);
  std::string_view PlainPart(std::size_t k) const { return {plainText_.data() + plain_[k].from, plain_[k].size}; }

  OutputFormat format_;
  std::span<const Column> columns_;
  Output& output_;
  bool headerWritten_ = false;
  long line_ = 0;
  static constexpr std::size_t PlainSlack = 16;
  bool plainMade_ = false;
  struct Part {
    std::size_t from, size;
  };
  std::string plainText_;                  // the texts one after the other, and PlainSlack bytes
  std::vector<Part> plain_;                // where each of them is in plainText_
  std::size_t plainSize_ = 0;              // their length together
  std::vector<std::size_t> plainColumns_;  // SelectedPlainColumns
  // The line number's digits as PutLineNumber last wrote them, and that line.
  char plainLine_[24] = {};
  std::size_t plainLineSize_ = 0;
  long plainLineOf_ = 0;
  // The selected columns (SelectColumns) and, for each, the full row's column it is, or LineSource.
  std::span<const Column> all_;
  std::vector<Column> chosen_;
  std::vector<std::string_view> chosenValues_;
  std::vector<std::size_t> source_;
  char lineText_[24] = {};
  // The columns as a JSON object holds them: the members of a group together, at the group's first
  // column, and a column named twice once (so that no name is written twice in one object). Made
  // from the columns when first needed; jsonOrder_ holds, for each, its place in columns_.
  bool jsonOrderMade_ = false;
  bool jsonInOrder_ = true;  // the JSON order is the columns' own
  std::vector<std::size_t> jsonOrder_;
  std::vector<Column> jsonColumns_;
  std::vector<std::string_view> jsonValues_;
  std::vector<Column> keyColumns_;  // an error row's, in JSON order
};

}  // namespace orveltan
