// Line ends, the end-of-file mark and the UTF-8 conversion of the location file's lines.
#include "locations/line_reader.h"

#include <optional>

#include "console/cp437.h"

namespace orveltan {
namespace {

constexpr int CarriageReturn = 13;
constexpr int LineFeed = 10;
constexpr int EndOfFileMark = 26;
constexpr std::size_t ReadChunk = 64 * 1024;

// Decodes one UTF-8 character at the start of `bytes` into `code`; returns its length, or 0 when
// the bytes there are not well-formed (overlong forms, surrogates and values above U+10FFFF
// included).
std::size_t DecodeUtf8(std::string_view bytes, char32_t& code) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    unsigned char b = byte(i);
    if (i == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return 0;
    code = (code << 6) | (b & 0x3F);
  }
  return length;
}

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

LineReader::LineReader(ByteSource& source) : source_(source), buffer_(ReadChunk) {}

int LineReader::Peek() {
  if (ended_) return -1;
  if (position_ == filled_) {
    long count = source_.Read(buffer_.data(), buffer_.size());
    if (count <= 0) {
      ended_ = true;
      failed_ = count < 0;
      return -1;
    }
    position_ = 0;
    filled_ = static_cast<std::size_t>(count);
  }
  int byte = static_cast<unsigned char>(buffer_[position_]);
  if (byte == EndOfFileMark) {
    ended_ = true;
    return -1;
  }
  return byte;
}

bool LineReader::AtEnd() { return Peek() < 0; }

std::string LineReader::ReadLine() {
  std::string line;
  lastLength_ = 0;
  for (int byte = Peek(); byte >= 0; byte = Peek()) {
    ++position_;
    if (byte == LineFeed) break;
    if (byte == CarriageReturn) {
      if (Peek() == LineFeed) ++position_;
      break;
    }
    ++lastLength_;
    if (line.size() < MaxLineBytes) line.push_back(static_cast<char>(byte));
  }
  return line;
}

std::string StoredLineText(std::string_view bytes) {
  // An ASCII line decodes to itself, so only lines with other bytes can differ.
  return FromUtf8(bytes).value_or(std::string(bytes.substr(0, MaxLineText)));
}

bool ReadsAsUtf8(std::string_view bytes) {
  bool ascii = true;
  for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  return !ascii && FromUtf8(bytes).has_value();
}

}  // namespace orveltan
