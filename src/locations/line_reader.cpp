// Line ends, the end-of-file mark and the UTF-8 conversion of the location file's lines.
#include "locations/line_reader.h"

#include <algorithm>
#include <optional>

#include "text/cp437.h"
#include "text/utf8.h"

namespace orveltan {
namespace {

constexpr char CarriageReturn = 13;
constexpr char LineFeed = 10;
constexpr char EndOfFileMark = 26;
constexpr std::size_t ReadChunk = std::size_t{64} * 1024;

// The line's first MaxLineText characters decoded as UTF-8, or none when they are not valid.
std::optional<std::string> FromUtf8(std::string_view bytes) {
  std::string text;
  while (!bytes.empty() && text.size() < MaxLineText) {
    char32_t code;
    std::size_t length = DecodeUtf8(bytes, code);
    if (length == 0) return std::nullopt;
    if (length == 1) {
      text.push_back(bytes[0]);
    } else {
      std::optional<unsigned char> byte = UnicodeToCp437(code);
      text.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    bytes.remove_prefix(length);
  }
  return text;
}

}  // namespace

void Utf8Judge::TakeOther(unsigned char byte) {
  if (pending_ > 0) {
    wellFormed_ = wellFormed_ && byte >= low_ && byte <= high_;
    low_ = 0x80;
    high_ = 0xBF;
    --pending_;
    return;
  }
  beyondAscii_ = true;
  const Utf8Lead lead = ReadUtf8Lead(byte);
  wellFormed_ = wellFormed_ && lead.length > 0;
  pending_ = lead.length > 0 ? static_cast<int>(lead.length) - 1 : 0;
  low_ = lead.low;
  high_ = lead.high;
}

LineReader::LineReader(ByteSource& source) : source_(source), buffer_(ReadChunk) {}

int LineReader::Peek() {
  if (ended_) return -1;
  if (position_ == filled_) {
    const std::size_t allowed = std::min(buffer_.size(), MaxSourceBytes - taken_);
    long count = allowed > 0 ? source_.Read(buffer_.data(), allowed) : 0;
    if (count <= 0) {
      ended_ = true;
      failed_ = count < 0;
      return -1;
    }
    position_ = 0;
    filled_ = static_cast<std::size_t>(count);
    taken_ += filled_;
  }
  int byte = static_cast<unsigned char>(buffer_[position_]);
  if (byte == EndOfFileMark) {
    ended_ = true;
    return -1;
  }
  return byte;
}

void LineReader::Take() { judge_.Take(static_cast<unsigned char>(buffer_[position_++])); }

bool LineReader::AtEnd() { return Peek() < 0; }

std::string_view LineReader::TakePiece(bool toLineEnd) {
  const char* begin = buffer_.data() + position_;
  const char* end = buffer_.data() + filled_;
  const char* stop = begin;
  for (; stop != end; ++stop) {
    const char byte = *stop;
    if (byte == EndOfFileMark || (toLineEnd && (byte == CarriageReturn || byte == LineFeed))) break;
    judge_.Take(static_cast<unsigned char>(byte));
  }
  position_ += static_cast<std::size_t>(stop - begin);
  return {begin, static_cast<std::size_t>(stop - begin)};
}

std::string LineReader::ReadLine() {
  std::string line;
  lastLength_ = 0;
  // A piece at a time: the line's bytes in the buffer, then its end or the next buffer.
  for (int byte = Peek(); byte >= 0; byte = Peek()) {
    if (byte == LineFeed || byte == CarriageReturn) {
      Take();
      if (byte == CarriageReturn && Peek() == LineFeed) Take();
      break;
    }
    const std::string_view piece = TakePiece(true);
    lastLength_ += piece.size();
    line.append(piece.substr(0, MaxLineBytes - std::min(line.size(), MaxLineBytes)));
  }
  return line;
}

void LineReader::SkipRest() {
  while (Peek() >= 0) TakePiece(false);
}

std::string StoredLineText(std::string_view bytes, bool utf8) {
  // A line of a UTF-8 file decodes, as the file was judged whole; the fallback is for safety.
  if (utf8) {
    if (std::optional<std::string> text = FromUtf8(bytes)) return *text;
  }
  return std::string(bytes.substr(0, MaxLineText));
}

}  // namespace orveltan
