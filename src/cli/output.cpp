// The output buffer and the CSV and JSON rows.
//
// Quick path: a plain row (BeginPlainRow) is written around its values from the texts of a model
// row that Row, the general path, writes once; the rows must be equal, as
// BatchTest.FieldsWriteTheColumnsNamedInTheirOrder and BatchTest.FieldsHoldTheFullRowsDigits hold.
#include "cli/output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "text/number_text.h"
#include "text/utf8.h"

namespace orveltan {
namespace {

constexpr std::size_t MaxDepth = 4;

// A path's components: "hops[].hop.value" -> "hops[]", "hop", "value".
std::size_t SplitPath(std::string_view path, std::string_view (&parts)[MaxDepth + 1]) {
  std::size_t count = 0;
  while (count < MaxDepth) {
    std::size_t dot = path.find('.');
    parts[count++] = path.substr(0, dot);
    if (dot == std::string_view::npos) return count;
    path.remove_prefix(dot + 1);
  }
  parts[count++] = path;
  return count;
}

bool IsList(std::string_view part) { return part.ends_with("[]"); }
std::string_view Name(std::string_view part) { return IsList(part) ? part.substr(0, part.size() - 2) : part; }

// A JSON string is well-formed UTF-8: a character passes as it is, a control character (C1 and
// DEL too) as an escape, and a byte that is no part of a character as U+FFFD.
void WriteJsonString(Output& output, std::string_view text) {
  output.Write('"');
  while (!text.empty()) {
    char32_t code = 0;
    const std::size_t length = DecodeUtf8(text, code);
    if (length == 0) {
      output.Write("\xEF\xBF\xBD");
    } else if (code == '"' || code == '\\') {
      output.Write('\\');
      output.Write(text[0]);
    } else if (IsControlCharacter(code)) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(code));
      output.Write(escaped);
    } else {
      output.Write(text.substr(0, length));
    }
    text.remove_prefix(length == 0 ? 1 : length);
  }
  output.Write('"');
}

// Outside text in text form: its control characters as '?' (see PrintableText).
void WritePrintable(Output& output, std::string_view text) {
  if (IsPrintableAscii(text))
    output.Write(text);
  else
    output.Write(PrintableText(text));
}

// A CSV field, its control characters as '?' (see PrintableText).
void WriteCsvField(Output& output, std::string_view field) {
  std::string cleaned;
  if (!IsPrintableAscii(field)) cleaned = PrintableText(field);
  const std::string_view text = cleaned.empty() ? field : cleaned;
  bool plain = true;
  for (char c : text) plain = plain && c != ',' && c != '"';
  if (plain) {
    output.Write(text);
    return;
  }
  output.Write('"');
  for (char c : text) {
    if (c == '"') output.Write('"');
    output.Write(c);
  }
  output.Write('"');
}

bool HasBlank(std::string_view text) {
  for (char c : text)
    if (c == ' ' || c == '\t') return true;
  return false;
}

void WriteJsonValue(Output& output, std::string_view value, bool text) {
  if (value.empty())
    output.Write("null");
  else if (text)
    WriteJsonString(output, value);
  else
    output.Write(value);
}

// The objects (each alone or in a list) open inside a JSON row, and whether each has a member yet.
class JsonNesting {
 public:
  explicit JsonNesting(Output& output) : output_(output) {}
  std::size_t Depth() const { return depth_; }

  // How many of the open objects the path of components `parts` (the last one the value's) stays in.
  std::size_t Shared(std::span<const std::string_view> parts) const {
    std::size_t common = 0;
    while (common < depth_ && common + 1 < parts.size() && open_[common] == parts[common]) ++common;
    return common;
  }

  // Ends the objects open past the first `keep`.
  void CloseTo(std::size_t keep) {
    while (depth_ > keep) {
      output_.Write('}');
      if (IsList(open_[--depth_])) output_.Write(']');
    }
  }

  // A member's name in the innermost object, after a comma when it is not the first.
  void Member(std::string_view name) {
    if (!first_[depth_]) output_.Write(',');
    first_[depth_] = false;
    WriteJsonString(output_, name);
    output_.Write(':');
  }

  // The value of the member just named: the object `part`, in a list when it names one.
  void Open(std::string_view part) {
    if (IsList(part)) output_.Write('[');
    output_.Write('{');
    open_[depth_++] = part;
    first_[depth_] = true;
  }

  void EmptyList() { output_.Write("[]"); }

 private:
  Output& output_;
  std::string_view open_[MaxDepth + 1];
  std::size_t depth_ = 0;
  bool first_[MaxDepth + 2] = {true};
};

// Whether `path` lies inside `group` (its leading components).
bool InGroup(std::string_view path, std::string_view group) {
  return path.starts_with(group) && path.size() > group.size() && path[group.size()] == '.';
}

// The leading components of `path` up to and with `part`, one of them.
std::string_view GroupOf(std::string_view path, std::string_view part) {
  return path.substr(0, static_cast<std::size_t>(part.data() + part.size() - path.data()));
}

// The end of the run of columns from `i` on whose paths lie inside `group`.
std::size_t GroupEnd(std::span<const Column> columns, std::size_t i, std::string_view group) {
  std::size_t end = i;
  while (end < columns.size() && InGroup(columns[end].path, group)) ++end;
  return end;
}

bool AllEmpty(std::span<const std::string_view> values, std::size_t from, std::size_t end) {
  for (std::size_t k = from; k < end && k < values.size(); ++k)
    if (!values[k].empty()) return false;
  return true;
}

// Opens the objects below the open ones that column `i`, of path components `parts`, lies in.
// A group is empty when every value of its columns is: a list is then written [], an object left
// out; that returns false, with `i` at the group's last column.
bool OpenGroups(JsonNesting& json, std::span<const Column> columns, std::span<const std::string_view> values,
                std::span<const std::string_view> parts, std::size_t& i) {
  while (json.Depth() + 1 < parts.size()) {
    const std::string_view part = parts[json.Depth()];
    const std::size_t end = GroupEnd(columns, i, GroupOf(columns[i].path, part));
    const bool empty = AllEmpty(values, i, end);
    if (empty && !IsList(part)) {
      i = end - 1;
      return false;
    }
    json.Member(Name(part));
    if (empty) {
      json.EmptyList();
      i = end - 1;
      return false;
    }
    json.Open(part);
  }
  return true;
}

// The members of a JSON row for the columns, in JSON order (RowWriter::MakeJsonOrder), and their
// values; the objects they open are closed after them. A good row has no empty "error" member.
void WriteJsonMembers(JsonNesting& json, std::span<const Column> columns, std::span<const std::string_view> values,
                      bool inBatch, Output& output) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    std::string_view components[MaxDepth + 1];
    const std::span<const std::string_view> parts(components, SplitPath(columns[i].path, components));
    json.CloseTo(json.Shared(parts));
    if (!OpenGroups(json, columns, values, parts, i)) continue;
    std::string_view value = i < values.size() ? values[i] : std::string_view();
    if (columns[i].batchOnly && (value.empty() || !inBatch)) continue;
    if (parts.size() == 1 && value.empty() && parts[0] == "error") continue;
    json.Member(parts.back());
    WriteJsonValue(output, value, columns[i].quoted);
  }
  json.CloseTo(0);
}

}  // namespace

void WriteJsonText(Output& output, std::string_view text) { WriteJsonString(output, text); }

void Output::Write(std::string_view text) {
  while (!text.empty()) {
    if (used_ == Capacity) Flush();
    std::size_t n = text.size() < Capacity - used_ ? text.size() : Capacity - used_;
    std::memcpy(buffer_ + used_, text.data(), n);
    used_ += n;
    text.remove_prefix(n);
  }
}

void Output::Write(char c) {
  if (used_ == Capacity) Flush();
  buffer_[used_++] = c;
}

char* Output::Room(std::size_t size) {
  if (size > Capacity) return nullptr;
  if (Capacity - used_ < size) Flush();
  return buffer_ + used_;
}

bool Output::Flush() {
  if (capture_) capture_->append(buffer_, used_);
  std::size_t done = capture_ ? used_ : 0;
  while (!failed_ && done < used_) {
    ssize_t n = ::write(STDOUT_FILENO, buffer_ + done, used_ - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      error_ = n == 0 ? EIO : errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  used_ = 0;
  return !failed_;
}

int FinishOutput(Output& output, int status) {
  // Whatever went through stdio (a library's message, say) is flushed too.
  const bool flushed = output.Flush();
  bool written = flushed && std::fflush(stdout) == 0;
  int error = flushed ? errno : output.Error();
  if (::close(STDOUT_FILENO) != 0 && written && errno != EBADF) {
    written = false;
    error = errno;
  }
  if (written) return status;
  std::fprintf(stderr, "orveltan: write error: %s\n", std::strerror(error));
  return 1;
}

char* RowValues::Grow(std::size_t size) {
  std::string grown(std::max(2 * arena_.size(), used_ + size), '\0');
  std::memcpy(grown.data(), arena_.data(), used_);
  for (std::string_view& value : values_) value = {grown.data() + (value.data() - arena_.data()), value.size()};
  arena_.swap(grown);
  return arena_.data() + used_;
}

void RowValues::Add(std::string_view value) {
  char* at = Room(value.size());
  if (!value.empty()) std::memcpy(at, value.data(), value.size());  // an empty view may point nowhere
  values_.emplace_back(at, value.size());
  used_ += value.size();
}

void RowValues::AddFixed(double x, int decimals) {
  if (!WantsNext()) {
    values_.emplace_back(arena_.data() + used_, 0);
    return;
  }
  char* first = Room(FixedCharsRoom);
  char* end = FixedChars(first, first + FixedCharsRoom, x, decimals);
  if (!end) {
    Add(FixedText(x, decimals));
    return;
  }
  end = WithoutMinusZero(first, end);
  values_.emplace_back(first, static_cast<std::size_t>(end - first));
  used_ += static_cast<std::size_t>(end - first);
}

std::string FixedText(double x, int decimals) {
  std::string text = FormatFixed(x, 0, decimals);
  text.erase(static_cast<std::size_t>(WithoutMinusZero(text.data(), text.data() + text.size()) - text.data()));
  return text;
}

std::string NumberText(double x) {
  char text[32];
  std::to_chars_result r = std::to_chars(text, text + sizeof text, x == 0 ? 0.0 : x);
  return std::string(text, r.ptr);
}

bool RowWriter::SelectColumns(std::string_view list, bool batch, std::string& error) {
  ForgetPlainRow();
  chosen_.clear();
  source_.clear();
  columns_ = all_;
  jsonOrderMade_ = false;
  for (std::size_t at = 0; at <= list.size();) {
    const std::size_t end = std::min(list.find(',', at), list.size());
    const std::string_view name = list.substr(at, end - at);
    at = end + 1;
    std::size_t k = 0;
    while (k < all_.size() && all_[k].path != name) ++k;
    if (k < all_.size()) {
      chosen_.push_back(all_[k]);
      source_.push_back(k);
    } else if (batch && name == "line") {
      chosen_.push_back({"line", false});
      source_.push_back(LineSource);
    } else {
      std::string names = batch ? "line" : "";
      for (const Column& column : all_) names.append(names.empty() ? "" : ",").append(column.path);
      error = "--fields: \"" + std::string(name) + "\" is not a column; the columns are " + names;
      chosen_.clear();
      source_.clear();
      return false;
    }
  }
  columns_ = chosen_;
  return true;
}

std::uint64_t RowWriter::WantedColumns() const {
  if (chosen_.empty()) return ~std::uint64_t{0};
  std::uint64_t wanted = 0;
  for (std::size_t k : source_)
    if (k < 64) wanted |= std::uint64_t{1} << k;
  return wanted;
}

std::span<const std::string_view> RowWriter::Chosen(std::span<const std::string_view> values) {
  if (chosen_.empty()) return values;
  const std::size_t lineSize =
      static_cast<std::size_t>(std::to_chars(lineText_, lineText_ + sizeof lineText_, line_).ptr - lineText_);
  chosenValues_.clear();
  for (const std::size_t k : source_)
    chosenValues_.push_back(k == LineSource ? std::string_view(lineText_, lineSize)
                                            : (k < values.size() ? values[k] : std::string_view()));
  return chosenValues_;
}

void RowWriter::Row(std::span<const std::string_view> all) {
  const std::span<const std::string_view> values = Chosen(all);
  if (format_ == OutputFormat::Json)
    JsonRow(values);
  else if (format_ == OutputFormat::Fields)
    FieldsRow(values);
  else
    CsvRow(values, {});
}

void RowWriter::ErrorRow(std::span<const std::string_view> allKeys, std::string_view message) {
  const std::span<const std::string_view> keys = Chosen(allKeys);
  // The columns a key fills: the first keys.size() of the full row, and the line number.
  auto isKey = [&](std::size_t i) {
    return chosen_.empty() ? i < keys.size() : source_[i] == LineSource || source_[i] < allKeys.size();
  };
  if (format_ == OutputFormat::Csv) {
    CsvRow(keys, message);
  } else if (format_ == OutputFormat::Json) {
    // The key columns as a good row writes them, then the error.
    if (!jsonOrderMade_) MakeJsonOrder();
    keyColumns_.clear();
    jsonValues_.clear();
    for (std::size_t i : jsonOrder_) {
      if (i >= keys.size() || !isKey(i)) continue;
      keyColumns_.push_back(columns_[i]);
      jsonValues_.push_back(keys[i]);
    }
    JsonObject(keyColumns_, jsonValues_, &message);
  } else {
    if (OwnLine()) {
      WriteLineNumber();
      output_.Write(' ');
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (!isKey(i)) continue;
      WritePrintable(output_, keys[i]);
      output_.Write(' ');
    }
    output_.Write("error: ");
    WritePrintable(output_, message);
    output_.Write('\n');
  }
}

char* RowWriter::Put(char* at, std::string_view text) {
  // The texts of a plain row are followed by PlainSlack readable bytes, and there is as much room
  // after each: a short one is one fixed-size copy.
  if (text.size() <= PlainSlack)
    std::memcpy(at, text.data(), PlainSlack);
  else
    std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

std::vector<std::size_t> RowWriter::PlainValueColumns() const {
  std::vector<std::size_t> columns;
  if (Selected()) {
    for (std::size_t source : source_)
      if (source == LineSource || !all_[source].batchOnly) columns.push_back(source);
  } else {
    columns.push_back(LineSource);
    for (std::size_t k = 0; k < all_.size(); ++k)
      if (!all_[k].batchOnly) columns.push_back(k);
  }
  return columns;
}

namespace {

// The tokens of a model row (RowWriter::MakePlainRow): column k's letter between two marks.
constexpr char Mark = '`';
constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

std::string RowWriter::ModelRowText(std::span<const std::string_view> values) const {
  std::string text;
  auto scratch = std::make_unique<Output>();
  scratch->CaptureInto(&text);
  RowWriter model(format_, all_, *scratch);
  model.SelectLike(*this);
  model.headerWritten_ = true;
  model.line_ = 1;
  model.Row(values);
  scratch->Flush();
  return text;
}

bool RowWriter::CutPlainRow(const std::string& text, std::vector<std::size_t>& order) {
  std::size_t from = 0;
  for (std::size_t at = text.find_first_of("`1"); at != std::string::npos; at = text.find_first_of("`1", from)) {
    const bool isLine = text[at] == '1';
    if (!isLine && (at + 2 >= text.size() || text[at + 2] != Mark)) return false;
    order.push_back(isLine ? LineSource : Letters.find(text[at + 1]));
    plain_.push_back({from, at - from});
    from = at + (isLine ? 1 : 3);
  }
  plain_.push_back({from, text.size() - from});
  return true;
}

void RowWriter::MakePlainRow() {
  plainMade_ = true;
  if (format_ == OutputFormat::Text || !InBatch() || all_.size() > Letters.size()) return;
  // A row of line 1 whose value of column k is a token, k's letter between two bytes that no
  // format escapes, quotes or cleans (printable ones: outside text is cleaned to printable ASCII)
  // and no column name or separator holds, cut there. The tokens say which value goes where (a
  // format may put a group's members together).
  std::vector<std::string> tokens;
  std::vector<std::string_view> values;
  for (std::size_t k = 0; k < all_.size(); ++k) tokens.push_back({Mark, Letters[k], Mark});
  for (std::size_t k = 0; k < all_.size(); ++k) values.emplace_back(all_[k].batchOnly ? std::string_view() : tokens[k]);
  const std::string text = ModelRowText(values);
  const std::vector<std::size_t> columns = PlainValueColumns();
  const bool line = std::count(columns.begin(), columns.end(), LineSource) > 0;
  // The line number is the row's one digit (none without it); anything else is no plain row.
  const auto digits = std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digits != (line ? 1 : 0) ||
      std::count(text.begin(), text.end(), Mark) != 2 * static_cast<std::ptrdiff_t>(columns.size() - (line ? 1 : 0)))
    return;
  // Without columns selected the line number and the columns come in their order; with them, the
  // values are those of the columns selected, each as often.
  std::vector<std::size_t> order;
  const bool cut = CutPlainRow(text, order);
  std::vector<std::size_t> sorted = order, expected = columns;
  std::sort(sorted.begin(), sorted.end());
  std::sort(expected.begin(), expected.end());
  if (!cut || sorted != expected || (!Selected() && order != columns)) {
    plain_.clear();
    return;
  }
  plainSize_ = 0;
  for (const Part& part : plain_) plainSize_ += part.size;
  plainText_ = text;
  plainText_.append(PlainSlack, '\0');
  if (Selected()) plainColumns_ = std::move(order);
}

char* RowWriter::BeginPlainRow(std::size_t valueRoom) {
  if (!InBatch()) return nullptr;
  if (!plainMade_) MakePlainRow();
  if (plain_.empty()) return nullptr;
  if (format_ == OutputFormat::Csv && !headerWritten_) CsvHeader();
  constexpr std::size_t LineRoom = sizeof plainLine_;
  char* at = output_.Room(plainSize_ + LineRoom + valueRoom + PlainSlack);
  if (!at) return nullptr;
  at = Put(at, PlainPart(0));
  return Selected() ? at : PutLineNumber(at);
}

char* RowWriter::PutLineNumber(char* at) {
  // Lines mostly come one after the other: the digits of the last one counted up by one.
  if (line_ == plainLineOf_ + 1 && plainLineOf_ > 0 && plainLineSize_ < sizeof plainLine_) {
    std::size_t k = plainLineSize_;
    while (k > 0 && plainLine_[k - 1] == '9') plainLine_[--k] = '0';
    if (k > 0) {
      ++plainLine_[k - 1];
    } else {
      std::memmove(plainLine_ + 1, plainLine_, plainLineSize_++);
      plainLine_[0] = '1';
    }
  } else if (line_ != plainLineOf_ || plainLineSize_ == 0) {
    plainLineSize_ =
        static_cast<std::size_t>(std::to_chars(plainLine_, plainLine_ + sizeof plainLine_, line_).ptr - plainLine_);
  }
  plainLineOf_ = line_;
  std::memcpy(at, plainLine_, sizeof plainLine_);
  return at + plainLineSize_;
}

void RowWriter::WriteLineNumber() {
  char digits[24];
  std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, line_);
  output_.Write(std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
}

std::size_t RowWriter::ErrorColumn() const {
  std::size_t i = 0;
  while (i < columns_.size() && columns_[i].path != "error") ++i;
  return i;
}

void RowWriter::CsvHeader() {
  headerWritten_ = true;
  if (OwnLine()) output_.Write(columns_.empty() ? "line" : "line,");
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].batchOnly && !InBatch()) continue;
    if (i > 0) output_.Write(',');
    for (std::size_t k = 0; k < columns_[i].path.size(); ++k) {
      char c = columns_[i].path[k];
      if (c == '.')
        output_.Write('_');
      else if (c != '[' && c != ']')
        output_.Write(c);
    }
  }
  if (InBatch() && ErrorColumn() == columns_.size()) output_.Write(",error");
  output_.Write('\n');
}

// `values` are the first columns' (all of them on a good row); `error` goes into the error column.
void RowWriter::CsvRow(std::span<const std::string_view> values, std::string_view error) {
  if (!headerWritten_) CsvHeader();
  const std::size_t errorColumn = ErrorColumn();
  if (OwnLine()) {
    WriteLineNumber();
    if (!columns_.empty()) output_.Write(',');
  }
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].batchOnly && !InBatch()) continue;
    if (i > 0) output_.Write(',');
    if (i == errorColumn && !error.empty())
      WriteCsvField(output_, error);
    else if (i < values.size())
      WriteCsvField(output_, values[i]);
  }
  if (InBatch() && errorColumn == columns_.size()) {
    output_.Write(',');
    WriteCsvField(output_, error);
  }
  output_.Write('\n');
}

void RowWriter::FieldsRow(std::span<const std::string_view> values) {
  if (OwnLine()) WriteLineNumber();
  std::string cleaned;
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::string_view value = values[i];
    if (i < columns_.size() && columns_[i].batchOnly && (value.empty() || !InBatch())) continue;
    if (i > 0 || OwnLine()) output_.Write(' ');
    const bool text = i < columns_.size() && columns_[i].quoted;  // numbers hold no blanks
    if (text && !IsPrintableAscii(value)) value = cleaned = PrintableText(value);
    if (value.empty()) {
      output_.Write('-');
    } else if (text && HasBlank(value)) {
      output_.Write('"');
      output_.Write(value);
      output_.Write('"');
    } else {
      output_.Write(value);
    }
  }
  output_.Write('\n');
}

void RowWriter::MakeJsonOrder() {
  jsonOrderMade_ = true;
  // Each column's place: the first column of each group its path lies in, outermost first, then its
  // own index; sorted by those, a group's members come together where the group first comes.
  struct Place {
    std::array<std::size_t, MaxDepth + 1> firsts{};
    std::size_t column;
  };
  std::vector<Place> places;
  for (std::size_t k = 0; k < columns_.size(); ++k) {
    const std::string_view path = columns_[k].path;
    bool again = false;
    for (std::size_t j = 0; j < k && !again; ++j) again = columns_[j].path == path;
    if (again) continue;  // its value is the earlier one's
    std::string_view parts[MaxDepth + 1];
    const std::size_t count = SplitPath(path, parts);
    Place place{{}, k};
    for (std::size_t d = 0; d + 1 < count; ++d) {
      const std::string_view group = GroupOf(path, parts[d]);
      std::size_t first = 0;
      while (!InGroup(columns_[first].path, group)) ++first;
      place.firsts[d] = first;
    }
    place.firsts[count - 1] = k;
    places.push_back(place);
  }
  std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.firsts < b.firsts; });
  jsonOrder_.clear();
  jsonColumns_.clear();
  for (const Place& place : places) {
    jsonOrder_.push_back(place.column);
    jsonColumns_.push_back(columns_[place.column]);
  }
  jsonInOrder_ = jsonOrder_.size() == columns_.size();
  for (std::size_t j = 0; j < jsonOrder_.size() && jsonInOrder_; ++j) jsonInOrder_ = jsonOrder_[j] == j;
}

void RowWriter::JsonRow(std::span<const std::string_view> values) {
  if (!jsonOrderMade_) MakeJsonOrder();
  std::span<const Column> columns = columns_;
  if (!jsonInOrder_) {
    jsonValues_.clear();
    for (std::size_t k : jsonOrder_) jsonValues_.push_back(k < values.size() ? values[k] : std::string_view());
    values = jsonValues_;
    columns = jsonColumns_;
  }
  JsonObject(columns, values, nullptr);
}

void RowWriter::JsonObject(std::span<const Column> columns, std::span<const std::string_view> values,
                           const std::string_view* error) {
  JsonNesting json(output_);
  output_.Write('{');
  if (OwnLine()) {
    json.Member("line");
    WriteLineNumber();
  }
  WriteJsonMembers(json, columns, values, InBatch(), output_);
  if (error) {
    json.Member("error");
    WriteJsonString(output_, *error);
  }
  output_.Write("}\n");
}

int WriteAndFinish(std::string_view text) {
  static Output output;
  output.Write(text);
  return FinishOutput(output, SuccessStatus);
}

std::string OneLine(std::string_view message) {
  std::size_t end = message.find('\n');
  std::string line(message.substr(0, end));
  if (line.ends_with(':')) {
    while (end != std::string_view::npos && message.substr(end + 1).starts_with("  ")) {
      std::size_t next = message.find('\n', end + 1);
      line += ' ';
      line += message.substr(end + 3, next == std::string_view::npos ? std::string_view::npos : next - end - 3);
      end = next;
    }
  }
  // A case line's control characters (an escape sequence, say) reach no terminal.
  return PrintableText(line);
}

void WriteMessages(std::string_view messages) {
  for (std::size_t at = 0; at < messages.size();) {
    std::size_t end = std::min(messages.find('\n', at), messages.size());
    // What a message quotes from outside reaches the terminal without its control characters.
    std::fprintf(stderr, "orveltan: %s\n", PrintableText(messages.substr(at, end - at)).c_str());
    at = end + 1;
  }
}

}  // namespace orveltan
