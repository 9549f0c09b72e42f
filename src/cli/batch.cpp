// The batch loop: lines cut in place from a buffer of fixed size, texts split without copying, one
// case function call and one row a line.
//
// Quick path: a line of four short decimals goes straight to the pair function (RunPairLine),
// without the point texts. It must give the row that the general path (RunTexts: the texts read
// as two points by the case function) gives; BatchTest.FourNumbersInEachSpelling holds the two
// equal for each spelling of the numbers.
#include "cli/batch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "text/number_text.h"

namespace orveltan {
namespace {

// Lines cut from a byte source in place; a line stays valid until the next call. The rows written
// so far go out before each read, which may wait: a program that writes a line and waits for its
// row (or a person at a terminal) gets it.
class CaseLines {
 public:
  CaseLines(ByteSource& source, Output& output) : source_(source), output_(output), buffer_(Capacity) {}

  // The next line without its end; false at the end of the input. A line longer than
  // MaxBatchLine is skipped to its end and comes back empty with `tooLong` set.
  bool Next(std::string_view& line, bool& tooLong) {
    tooLong = false;
    for (;;) {
      if (skipLineFeed_ && start_ < filled_) {
        if (buffer_[start_] == '\n') ++start_;
        skipLineFeed_ = false;
      }
      std::size_t end = LineEnd();
      if (end < filled_) {
        tooLong = tooLong || end - start_ > MaxBatchLine;
        line = tooLong ? std::string_view() : std::string_view(buffer_.data() + start_, end - start_);
        skipLineFeed_ = buffer_[end] == '\r';
        start_ = end + 1;
        return true;
      }
      if (end - start_ > MaxBatchLine) {  // drop what is held of an overlong line
        tooLong = true;
        start_ = filled_;
      }
      if (ended_) {
        if (start_ == filled_ && !tooLong) return false;
        tooLong = tooLong || filled_ - start_ > MaxBatchLine;
        line = tooLong ? std::string_view() : std::string_view(buffer_.data() + start_, filled_ - start_);
        start_ = filled_;
        return true;
      }
      Fill();
    }
  }
  bool Failed() const { return failed_; }

 private:
  static constexpr std::size_t Capacity = std::size_t{64} * 1024;
  static_assert(Capacity > 2 * MaxBatchLine);

  // Where the line from start_ ends: its first CR or LF, or filled_.
  std::size_t LineEnd() const {
    const char* from = buffer_.data() + start_;
    const auto size = filled_ - start_;
    const void* feed = std::memchr(from, '\n', size);
    const auto length = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - from) : size;
    const void* ret = std::memchr(from, '\r', length);
    return start_ + (ret ? static_cast<std::size_t>(static_cast<const char*>(ret) - from) : length);
  }

  // Moves the start of an unfinished line to the front and reads after it.
  void Fill() {
    std::memmove(buffer_.data(), buffer_.data() + start_, filled_ - start_);
    filled_ -= start_;
    start_ = 0;
    if (!output_.Flush()) {  // nothing more is read for output that cannot be written
      ended_ = true;
      return;
    }
    long count = source_.Read(buffer_.data() + filled_, Capacity - filled_);
    if (count <= 0) {
      ended_ = true;
      failed_ = count < 0;
      return;
    }
    filled_ += static_cast<std::size_t>(count);
  }

  ByteSource& source_;
  Output& output_;
  std::vector<char> buffer_;
  std::size_t start_ = 0, filled_ = 0;
  bool skipLineFeed_ = false, ended_ = false, failed_ = false;
};

// The texts of a case line: blank-separated, up to a '#'.
void SplitTexts(std::string_view line, std::vector<std::string_view>& texts) {
  texts.clear();
  line = line.substr(0, line.find('#'));
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    if (end > at) texts.push_back(line.substr(at, end - at));
    at = end;
  }
}

// Digits, signs, points and exponents only: a number of GeodSolve's form, read (and refused, if
// it is no number) by the signed-degrees reader.
bool IsNumberShaped(std::string_view text) {
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E')
      return false;
  }
  return digit;
}

// A line of four numbers in the short decimal form (ReadDecimal: ".25" and "5." too), blank-separated,
// and nothing else (GeodSolve's usual input), read in one pass; false for any other line.
bool ReadFourDecimals(std::string_view line, double (&numbers)[4]) {
  const char* at = line.data();
  const char* last = at + line.size();
  for (double& number : numbers) {
    while (at < last && (*at == ' ' || *at == '\t')) ++at;
    const char* end = ReadDecimal(at, last, number);
    if (!end || (end < last && *end != ' ' && *end != '\t')) return false;
    at = end;
  }
  while (at < last && (*at == ' ' || *at == '\t')) ++at;
  return at == last;
}

// The quick way through a line of two places given as four signed decimals: false, with nothing
// written, for any other line (or places out of range), which then takes the general way.
bool RunPairLine(std::string_view line, PairFunction pairs, CaseWriter& writer, int& status) {
  double numbers[4];
  Place from, to;
  std::string error;
  if (!pairs || !ReadFourDecimals(line, numbers) || !SignedDegreesCoordinates(numbers[0], numbers[1], from, error) ||
      !SignedDegreesCoordinates(numbers[2], numbers[3], to, error))
    return false;
  status = pairs(from, to, writer);
  return true;
}

// A case line's texts run: as two points when `pairs` takes them, else by the subcommand. Four
// numbers that are no places go to the subcommand as two points, so that it says which is wrong.
int RunTexts(std::vector<std::string_view>& texts, std::string (&joined)[2], CaseFunction run, PairFunction pairs,
             PointContext& context, CaseWriter& writer, std::string& error) {
  const bool fourTexts = pairs && texts.size() == 4;
  Place from, to;
  if (fourTexts && ReadSignedDegrees(texts[0], texts[1], from, error) &&
      ReadSignedDegrees(texts[2], texts[3], to, error))
    return pairs(from, to, writer);
  if (fourTexts && std::all_of(texts.begin(), texts.end(), IsNumberShaped)) {
    for (std::size_t k = 0; k < 2; ++k) {
      joined[k].assign(texts[2 * k]);
      joined[k] += ',';
      joined[k] += texts[2 * k + 1];
    }
    texts.assign({joined[0], joined[1]});
  }
  error.clear();
  return run(texts, context, writer, error);
}

}  // namespace

int RunBatch(ByteSource& input, CaseFunction run, PairFunction pairs, PointContext& context, CaseWriter& writer) {
  CaseLines lines(input, writer.output);
  std::vector<std::string_view> texts;
  std::string joined[2];
  std::string error;
  bool anyFailed = false;
  long number = 0;
  std::string_view line;
  bool tooLong = false;
  // A failed write ends the run at once: endless input into a full disk or a closed pipe stops.
  while (!writer.output.Failed() && lines.Next(line, tooLong)) {
    ++number;
    error.clear();
    int status = CliUsageStatus;
    writer.rows.SetLine(number);
    if (tooLong) {
      error = "the line is longer than " + std::to_string(MaxBatchLine) + " characters";
    } else if (!RunPairLine(line, pairs, writer, status)) {
      SplitTexts(line, texts);
      if (texts.empty()) continue;
      status = RunTexts(texts, joined, run, pairs, context, writer, error);
    }
    if (status == SuccessStatus) continue;
    anyFailed = true;
    const std::string message = OneLine(error);
    if (status == CliUsageStatus) writer.rows.ErrorRow({}, message);
    if (!message.empty()) std::fprintf(stderr, "orveltan: line %ld: %s\n", number, message.c_str());
  }
  if (lines.Failed()) {
    std::fprintf(stderr, "orveltan: standard input: read error after line %ld\n", number);
    anyFailed = true;
  }
  return anyFailed ? CaseFailedStatus : SuccessStatus;
}

}  // namespace orveltan
