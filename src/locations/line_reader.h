// Cutting the location file into lines, judging whether the file is UTF-8, and the text that is
// kept of each line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "locations/byte_source.h"
#include "locations/location_line.h"

namespace orveltan {

// Judges a stream of bytes, one at a time: is it all well-formed UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF, no character cut off at the end) with at least one character
// beyond ASCII?
class Utf8Judge {
 public:
  void Take(unsigned char byte) {
    if (byte >= 0x80 || pending_ > 0) TakeOther(byte);  // ASCII outside a character changes nothing
  }
  bool IsUtf8() const { return wellFormed_ && pending_ == 0 && beyondAscii_; }

 private:
  void TakeOther(unsigned char byte);

  bool wellFormed_ = true;
  bool beyondAscii_ = false;
  int pending_ = 0;                         // continuation bytes still due for the current character
  unsigned char low_ = 0x80, high_ = 0xBF;  // the range of the next continuation byte
};

// Reads lines from a byte source. A line ends at CR LF, at CR or at LF; the data end at the end of
// the source, at the first Ctrl-Z (26) or after MaxSourceBytes, whichever comes first. A read error
// ends the data too, and Failed() tells it apart. Every byte of the data goes through a Utf8Judge.
class LineReader {
 public:
  // The bytes kept of a line: enough for MaxLineText characters of four UTF-8 bytes each.
  static constexpr std::size_t MaxLineBytes = 4 * MaxLineText;
  // No more is read from one source: 16 MiB, over fifty times what the lines a search can use
  // take (600 of them, each of MaxLineBytes and a CR LF, is 193 KiB), so a real location file
  // never reaches it, while an endless source (a FIFO that is never closed) cannot hold the
  // program.
  static constexpr std::size_t MaxSourceBytes = std::size_t{16} << 20;

  explicit LineReader(ByteSource& source);

  // True when no more data follow: the end of the source, a Ctrl-Z, or a read error.
  bool AtEnd();
  // The next line's first MaxLineBytes bytes, without its end; the rest of the line and its end
  // are skipped. Empty at the end of the data.
  std::string ReadLine();
  // Reads the rest of the data, so that IsUtf8 judges all of it.
  void SkipRest();
  bool Failed() const { return failed_; }
  // The judgement of the data read so far (see Utf8Judge).
  bool IsUtf8() const { return judge_.IsUtf8(); }
  // The length in bytes of the last line read, the part skipped included, without its end.
  std::size_t LastLineLength() const { return lastLength_; }

 private:
  // The next byte without taking it, or -1 at the end of the data.
  int Peek();
  // Takes the byte that Peek returned.
  void Take();
  // Takes the bytes from the current one up to the end of the data, the end of the buffer or, with
  // `toLineEnd`, the end of the line; returns them.
  std::string_view TakePiece(bool toLineEnd);

  ByteSource& source_;
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  std::size_t taken_ = 0;  // bytes read from the source so far
  bool ended_ = false;
  bool failed_ = false;
  Utf8Judge judge_;
  std::size_t lastLength_ = 0;
};

// The text stored for a line's bytes, at most MaxLineText characters of code page 437. A line of a
// UTF-8 file (`utf8`, as LineReader::IsUtf8 judged the whole file) is converted, so the columns
// count the characters a modern editor shows; a character without a code page 437 form becomes
// "?". A line of any other file is taken as code page 437 bytes.
std::string StoredLineText(std::string_view bytes, bool utf8);

// The UTF-8 byte order mark that some editors put at the start of a file.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace orveltan
