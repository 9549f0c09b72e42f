// The batch loop: lines cut in place from a buffer of fixed size, texts split without copying, one
// case function call and one row a line.
//
// Quick path: a line of four short decimals goes straight to the pair function (RunPairLine),
// without the point texts. It must give the row that the general path (RunTexts: the texts read
// as two points by the case function) gives; BatchTest.FourNumbersInEachSpelling holds the two
// equal for each spelling of the numbers.
#include "cli/batch.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "text/number_text.h"

namespace orveltan {
namespace {

// Where the line from `from` ends in data[0, size): its first CR or LF, or size.
std::size_t LineEnd(const char* data, std::size_t from, std::size_t size) {
  const char* at = data + from;
  const void* feed = std::memchr(at, '\n', size - from);
  const auto length = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - at) : size - from;
  const void* ret = std::memchr(at, '\r', length);
  return from + (ret ? static_cast<std::size_t>(static_cast<const char*>(ret) - at) : length);
}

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
  std::size_t LineEnd() const { return orveltan::LineEnd(buffer_.data(), start_, filled_); }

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

// Input cut into blocks of whole lines, raw bytes as read, run on a pool of threads started once;
// the blocks' rows and messages are written in input order by the thread that reads. At most
// BlocksAThread blocks a thread are in flight (being read into, waiting, being run, or run and
// waiting to be written), so memory stays flat.
//
// The reader only finds the line ends (to know each block's first line number and to cut it at
// the last line end); the threads cut the lines again and run them. A line longer than
// MaxBatchLine is held to MaxBatchLine + 1 bytes, its rest skipped, so a block holds whole lines.
class BlockRunner {
 public:
  BlockRunner(CaseFunction run, PairFunction pairs, CaseWriter& writer, std::size_t jobs) : writer_(writer) {
    for (std::size_t k = 0; k < jobs * BlocksAThread; ++k) {
      blocks_.push_back(std::make_unique<Block>());
      free_.push_back(blocks_.back().get());
    }
    for (std::size_t k = 0; k < jobs; ++k) workers_.push_back(std::make_unique<Worker>(run, pairs, writer));
    for (auto& worker : workers_) threads_.emplace_back([this, w = worker.get()] { Work(*w); });
  }
  ~BlockRunner() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
      queue_.clear();  // blocks not started are dropped (the run ends early)
    }
    work_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }
  BlockRunner(const BlockRunner&) = delete;
  BlockRunner& operator=(const BlockRunner&) = delete;

  // Reads `input` to its end, or until a write fails; true when a line failed. `number` ends as
  // the number of lines read, `readFailed` set when the input could not be read.
  bool Run(ByteSource& input, long& number, bool& readFailed) {
    block_ = Take();
    while (Read(input, readFailed)) {
    }
    // After a failed write the blocks not run yet are dropped (see ~BlockRunner).
    if (!writer_.output.Failed()) WriteDone(true);
    Give(block_);
    number = number_;
    return anyFailed_;
  }

 private:
  static constexpr std::size_t BlockLines = 4096, BlockBytes = std::size_t{1} << 20, BlocksAThread = 3;
  static constexpr std::size_t ReadSize = std::size_t{64} * 1024, MinRoom = std::size_t{16} * 1024;
  static_assert(MaxBatchLine + 1 + ReadSize + MinRoom < BlockBytes);

  // One read of the input, the blocks filled sent and those run written; false at the end of the
  // input or once a write has failed.
  bool Read(ByteSource& input, bool& readFailed) {
    WriteDone(false);
    if (writer_.output.Failed()) return false;
    // A read that may wait comes after the rows of every line read are sent.
    if ((lines_ > 0 || !pending_.empty()) && input.WouldWait()) {
      if (lines_ > 0) Send(lastEnd_);
      WriteDone(true);
      if (!writer_.output.Flush()) return false;
    }
    if (lines_ > 0 && filled_ + MinRoom > BlockBytes) Send(lastEnd_);
    const std::size_t from = filled_;
    const long count = input.Read(block_->bytes.get() + from, std::min(ReadSize, BlockBytes - from));
    if (count <= 0) {
      readFailed = count < 0;
      if (filled_ > lastEnd_) ++lines_;  // a last line without its end
      if (lines_ > 0) Send(filled_);
      return false;
    }
    filled_ += static_cast<std::size_t>(count);
    FindLineEnds(from);
    while (lines_ == BlockLines) {  // the lines after the cut may fill a block again
      Send(lastEnd_);
      FindLineEnds(filled_);
    }
    return true;
  }

  struct Block {
    std::unique_ptr<char[]> bytes{new char[BlockBytes]};  // pages untouched until read into
    std::size_t begin = 0, size = 0;                      // its lines: bytes[begin, size)
    long first = 0;                                       // the number of its first line
    std::string text, messages;                           // its rows, and its lines' messages
    std::optional<CaseWriter::Turn> turn;                 // its first row's turn (--rotate)
    bool failed = false, done = false;                    // a line failed; it was run
  };
  // A thread's writer of rows (into a block's text) and its PointContext.
  struct Worker {
    Worker(CaseFunction run, PairFunction pairs, const CaseWriter& main)
        : writer(main.options, main.rows.AllColumns(), *output), runner{run, pairs, context, writer, {}, {}, {}} {
      writer.rows.HeaderWritten();
      writer.rows.SelectLike(main.rows);
      writer.values.Want(main.rows.WantedColumns());
    }
    std::unique_ptr<Output> output = std::make_unique<Output>();
    CaseWriter writer;
    PointContext context;
    LineRunner runner;
  };

  // Counts in lines_ the line ends of the block after lastEnd_, up to BlockLines, the bytes from
  // `from` on read just now; holds an unfinished line to MaxBatchLine + 1 bytes.
  void FindLineEnds(std::size_t from) {
    char* data = block_->bytes.get();
    if (skipping_) {  // the rest of an overlong line
      const std::size_t end = LineEnd(data, from, filled_);
      std::memmove(data + from, data + end, filled_ - end);
      filled_ -= end - from;
      skipping_ = filled_ == from;  // no line end read yet
    }
    if (pendingReturn_ && filled_ > lastEnd_) {  // a CR at the end of what was read, and LF after it
      if (data[lastEnd_] == '\n') {
        ++lastEnd_;
        if (lines_ == 0) block_->begin = lastEnd_;
      }
      pendingReturn_ = false;
    }
    while (lines_ < BlockLines) {
      const std::size_t end = LineEnd(data, lastEnd_, filled_);
      if (end == filled_) break;
      ++lines_;
      lastEnd_ = end + 1;
      if (data[end] == '\r') {
        if (lastEnd_ == filled_)
          pendingReturn_ = true;
        else if (data[lastEnd_] == '\n')
          ++lastEnd_;
      }
    }
    if (lines_ < BlockLines && filled_ - lastEnd_ > MaxBatchLine + 1) {
      filled_ = lastEnd_ + MaxBatchLine + 1;
      skipping_ = true;
    }
  }

  // Hands the lines of the block before `cut` to the threads; the next block goes on with the
  // bytes after it.
  void Send(std::size_t cut) {
    Block* block = block_;
    block->size = cut;
    block->first = number_ + 1;
    number_ += static_cast<long>(lines_);
    const char* rest = block->bytes.get() + cut;
    const std::size_t restSize = filled_ - cut;
    {
      const std::lock_guard lock(mutex_);
      queue_.push_back(block);
      pending_.push_back(block);
    }
    work_.notify_one();
    // Only this thread writes into a block's bytes, and the threads read no further than `cut`.
    block_ = Take();
    std::memmove(block_->bytes.get(), rest, restSize);
    block_->begin = 0;
    filled_ = restSize;
    lastEnd_ = 0;
    lines_ = 0;
  }

  // A block to read into: a free one, else the first in flight once it is run and written.
  Block* Take() {
    while (free_.empty()) WriteDone(true, 1);
    Block* block = free_.back();
    free_.pop_back();
    return block;
  }
  void Give(Block* block) { free_.push_back(block); }

  // Writes the blocks run, in input order, up to the first not run yet; with `wait`, waits for
  // that one too, until `count` blocks are written or none is left. Once a write has failed, the
  // blocks are dropped unwritten.
  void WriteDone(bool wait, std::size_t count = SIZE_MAX) {
    for (std::size_t written = 0; written < count; ++written) {
      Block* block = nullptr;
      {
        std::unique_lock lock(mutex_);
        if (pending_.empty()) return;
        if (wait) done_.wait(lock, [&] { return pending_.front()->done; });
        if (!pending_.front()->done) return;
        block = pending_.front();
        pending_.pop_front();
      }
      Write(*block);
      Give(block);
    }
  }

  void Write(Block& block) {
    if (!writer_.output.Failed()) {
      if (!block.text.empty() && writer_.options.format == OutputFormat::Csv) {
        writer_.rows.SetLine(block.first);
        writer_.rows.BeginRows();
      }
      writer_.output.Write(block.text);
      std::fputs(block.messages.c_str(), stderr);
      if (!writer_.turn && block.turn) writer_.turn = std::move(block.turn);
      anyFailed_ = anyFailed_ || block.failed;
    }
    block.text.clear();
    block.messages.clear();
    block.turn.reset();
    block.failed = false;
    block.done = false;
  }

  // A thread's loop: the blocks taken from the queue run, until the runner goes.
  void Work(Worker& worker) {
    for (;;) {
      Block* block = nullptr;
      {
        std::unique_lock lock(mutex_);
        work_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;
        block = queue_.front();
        queue_.pop_front();
      }
      RunBlock(worker, *block);
      {
        const std::lock_guard lock(mutex_);
        block->done = true;
      }
      done_.notify_one();
    }
  }

  static void RunBlock(Worker& worker, Block& block) {
    worker.output->CaptureInto(&block.text);
    worker.writer.turn.reset();
    const char* data = block.bytes.get();
    long number = block.first;
    for (std::size_t at = block.begin; at < block.size;) {
      const std::size_t end = LineEnd(data, at, block.size);
      const std::string_view line(data + at, end - at);
      block.failed =
          !RunLine(worker.runner, line, line.size() > MaxBatchLine, number++, &block.messages) || block.failed;
      at = end + 1;
      if (end + 1 < block.size && data[end] == '\r' && data[end + 1] == '\n') ++at;
    }
    worker.output->Flush();
    block.turn = std::move(worker.writer.turn);
  }

  CaseWriter& writer_;
  std::vector<std::unique_ptr<Block>> blocks_;
  std::vector<Block*> free_;  // this thread's alone
  std::vector<std::unique_ptr<Worker>> workers_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable work_, done_;  // a block queued (or the end); a block run
  std::deque<Block*> queue_;             // blocks sent and not taken by a thread yet
  std::deque<Block*> pending_;           // blocks sent and not written yet, in input order
  bool stop_ = false;
  // The reader's state (this thread's alone): the block being filled, the bytes read into it, the
  // end of its last whole line, the number of its lines, and of the lines sent before it.
  Block* block_ = nullptr;
  std::size_t filled_ = 0, lastEnd_ = 0, lines_ = 0;
  long number_ = 0;
  bool pendingReturn_ = false;  // the last line ends at a CR at the end of what was read
  bool skipping_ = false;       // the rest of an overlong line is being skipped
  bool anyFailed_ = false;
};

}  // namespace

int RunBatch(ByteSource& input, CaseFunction run, PairFunction pairs, PointContext& context, CaseWriter& writer,
             std::size_t jobs) {
  bool anyFailed = false, readFailed = false;
  long number = 0;
  if (jobs > 1) {
    anyFailed = BlockRunner(run, pairs, writer, jobs).Run(input, number, readFailed);
  } else {
    CaseLines lines(input, writer.output);
    LineRunner runner{run, pairs, context, writer, {}, {}, {}};
    std::string_view line;
    bool tooLong = false;
    // A failed write ends the run at once: endless input into a full disk or a closed pipe stops.
    while (!writer.output.Failed() && lines.Next(line, tooLong))
      anyFailed = !RunLine(runner, line, tooLong, ++number, nullptr) || anyFailed;
    readFailed = lines.Failed();
  }
  if (readFailed) {
    std::fprintf(stderr, "orveltan: standard input: read error after line %ld\n", number);
    anyFailed = true;
  }
  return anyFailed ? CaseFailedStatus : SuccessStatus;
}

}  // namespace orveltan
