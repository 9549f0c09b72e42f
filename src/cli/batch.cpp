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
#include <memory>
#include <thread>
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
  // Whether Next would wait for the input: no line held, and none to be read yet.
  bool WouldWait() const { return !Buffered() && source_.WouldWait(); }
  // Whether Next has a line without reading.
  bool Buffered() const {
    std::size_t from = start_;
    if (skipLineFeed_ && from < filled_ && buffer_[from] == '\n') ++from;
    return ended_ || std::memchr(buffer_.data() + from, '\n', filled_ - from) ||
           std::memchr(buffer_.data() + from, '\r', filled_ - from);
  }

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
  // Read from a copy with room after it, where the numbers are read eight digits at a time.
  char padded[96 + ReadPadding] = {};
  if (line.size() > sizeof padded - ReadPadding) return false;
  std::memcpy(padded, line.data(), line.size());
  const char* at = padded;
  const char* last = at + line.size();
  for (double& number : numbers) {
    while (at < last && (*at == ' ' || *at == '\t')) ++at;
    const char* end = ReadPaddedDecimal(at, last, number);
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
  Point from, to;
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
  Point from, to;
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

// What runs the lines of one writer: the case functions, and the texts and messages of a line.
struct LineRunner {
  CaseFunction run;
  PairFunction pairs;
  PointContext& context;
  CaseWriter& writer;
  std::vector<std::string_view> texts;
  std::string joined[2];
  std::string error;
};

// One line run, its row written; false when it failed. Its message goes to `messages`, or to
// standard error when that is null.
bool RunLine(LineRunner& r, std::string_view line, bool tooLong, long number, std::string* messages) {
  r.error.clear();
  int status = CliUsageStatus;
  r.writer.rows.SetLine(number);
  if (tooLong) {
    r.error = "the line is longer than " + std::to_string(MaxBatchLine) + " characters";
  } else if (!RunPairLine(line, r.pairs, r.writer, status)) {
    SplitTexts(line, r.texts);
    if (r.texts.empty()) return true;
    status = RunTexts(r.texts, r.joined, r.run, r.pairs, r.context, r.writer, r.error);
  }
  if (status == SuccessStatus) return true;
  const std::string message = OneLine(r.error);
  if (status == CliUsageStatus) r.writer.rows.ErrorRow({}, message);
  if (message.empty()) return false;
  const std::string text = "orveltan: line " + std::to_string(number) + ": " + message + "\n";
  if (messages)
    *messages += text;
  else
    std::fputs(text.c_str(), stderr);
  return false;
}

// Lines run on several threads: a block of lines for each, the blocks' rows written in input order.
class BlockRunner {
 public:
  BlockRunner(CaseFunction run, PairFunction pairs, CaseWriter& writer, std::size_t jobs) : writer_(writer) {
    for (std::size_t k = 0; k < jobs; ++k) {
      auto job = std::make_unique<Job>(writer);
      job->writer.rows.HeaderWritten();
      job->writer.rows.SelectLike(writer.rows);
      job->writer.values.Want(writer.rows.WantedColumns());
      job->runner = std::make_unique<LineRunner>(LineRunner{run, pairs, job->context, job->writer, {}, {}, {}});
      jobs_.push_back(std::move(job));
    }
  }

  // Takes a line; false once the blocks are full (RunBlocks then).
  bool Add(std::string_view line, bool tooLong, long number) {
    Job& job = *jobs_[filling_];
    job.lines.push_back({job.bytes.size(), line.size(), number, tooLong});
    job.bytes.append(line);
    if (job.lines.size() == BlockLines || job.bytes.size() >= BlockBytes) ++filling_;
    return filling_ < jobs_.size();
  }

  // Runs the blocks taken, the first here and the others on threads, and writes their rows and
  // messages in order; true when a line failed.
  bool RunBlocks() {
    std::vector<std::thread> threads;
    for (std::size_t k = 1; k < jobs_.size() && !jobs_[k]->lines.empty(); ++k)
      threads.emplace_back([job = jobs_[k].get()] { job->RunAll(); });
    jobs_[0]->RunAll();
    for (std::thread& thread : threads) thread.join();
    bool failed = false;
    for (const auto& job : jobs_) {
      if (!job->text.empty() && writer_.options.format == OutputFormat::Csv) {
        writer_.rows.SetLine(job->lines.front().number);
        writer_.rows.BeginRows();
      }
      writer_.output.Write(job->text);
      std::fputs(job->messages.c_str(), stderr);
      if (!writer_.turn && job->writer.turn) writer_.turn = job->writer.turn;
      failed = failed || job->failed;
      job->Clear();
    }
    filling_ = 0;
    return failed;
  }
  bool Empty() const { return jobs_[0]->lines.empty(); }

 private:
  static constexpr std::size_t BlockLines = 4096, BlockBytes = std::size_t{1} << 20;
  struct LineAt {
    std::size_t from, size;
    long number;
    bool tooLong;
  };
  struct Job {
    explicit Job(const CaseWriter& main) : writer(main.options, main.rows.AllColumns(), *output) {
      output->CaptureInto(&text);
    }
    void RunAll() {
      for (const LineAt& line : lines)
        failed = !RunLine(*runner, std::string_view(bytes).substr(line.from, line.size), line.tooLong, line.number,
                          &messages) ||
                 failed;
      output->Flush();
    }
    void Clear() {
      lines.clear();
      bytes.clear();
      text.clear();
      messages.clear();
      failed = false;
    }
    std::unique_ptr<Output> output = std::make_unique<Output>();
    CaseWriter writer;
    PointContext context;
    std::unique_ptr<LineRunner> runner;
    std::vector<LineAt> lines;
    std::string bytes, text, messages;
    bool failed = false;
  };
  CaseWriter& writer_;
  std::vector<std::unique_ptr<Job>> jobs_;
  std::size_t filling_ = 0;
};

int RunJobs(CaseLines& lines, CaseFunction run, PairFunction pairs, CaseWriter& writer, std::size_t jobs,
            long& number) {
  BlockRunner blocks(run, pairs, writer, jobs);
  bool anyFailed = false;
  std::string_view line;
  bool tooLong = false;
  while (!writer.output.Failed()) {
    // What is taken is run before a read that may wait, so that its rows are sent first.
    if (!blocks.Empty() && lines.WouldWait()) anyFailed = blocks.RunBlocks() || anyFailed;
    if (!lines.Next(line, tooLong)) break;
    if (!blocks.Add(line, tooLong, ++number)) anyFailed = blocks.RunBlocks() || anyFailed;
  }
  if (!blocks.Empty() && !writer.output.Failed()) anyFailed = blocks.RunBlocks() || anyFailed;
  return anyFailed;
}

}  // namespace

int RunBatch(ByteSource& input, CaseFunction run, PairFunction pairs, PointContext& context, CaseWriter& writer,
             std::size_t jobs) {
  CaseLines lines(input, writer.output);
  bool anyFailed = false;
  long number = 0;
  if (jobs > 1) {
    anyFailed = RunJobs(lines, run, pairs, writer, jobs, number);
  } else {
    LineRunner runner{run, pairs, context, writer, {}, {}, {}};
    std::string_view line;
    bool tooLong = false;
    // A failed write ends the run at once: endless input into a full disk or a closed pipe stops.
    while (!writer.output.Failed() && lines.Next(line, tooLong))
      anyFailed = !RunLine(runner, line, tooLong, ++number, nullptr) || anyFailed;
  }
  if (lines.Failed()) {
    std::fprintf(stderr, "orveltan: standard input: read error after line %ld\n", number);
    anyFailed = true;
  }
  return anyFailed ? CaseFailedStatus : SuccessStatus;
}

}  // namespace orveltan
