// Cutting the location file into lines, and the text that is kept of each line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "locations/byte_source.h"

namespace orveltan {

// Characters kept of a file line; the rest of the line is skipped.
constexpr std::size_t MaxLineText = 80;

// Reads lines from a byte source. A line ends at CR LF, at CR or at LF; the data end at the end of
// the source or at the first Ctrl-Z (26), whichever comes first. A read error ends the data too,
// and Failed() tells it apart.
class LineReader {
 public:
  // The bytes kept of a line: enough for MaxLineText characters of four UTF-8 bytes each.
  static constexpr std::size_t MaxLineBytes = 4 * MaxLineText;

  explicit LineReader(ByteSource& source);

  // True when no more data follow: the end of the source, a Ctrl-Z, or a read error.
  bool AtEnd();
  // The next line's first MaxLineBytes bytes, without its end; the rest of the line and its end
  // are skipped. Empty at the end of the data.
  std::string ReadLine();
  bool Failed() const { return failed_; }
  // The length in bytes of the last line read, the part skipped included, without its end.
  std::size_t LastLineLength() const { return lastLength_; }

 private:
  // The next byte without taking it, or -1 at the end of the data.
  int Peek();

  ByteSource& source_;
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool ended_ = false;
  bool failed_ = false;
  std::size_t lastLength_ = 0;
};

// The text stored for a line's bytes, at most MaxLineText characters of code page 437. A line that
// is valid UTF-8 and holds characters beyond ASCII is converted, so the columns count the
// characters a modern editor shows; a character without a code page 437 form becomes "?". Any
// other line is taken as code page 437 bytes. The judgement covers the characters that are kept.
std::string StoredLineText(std::string_view bytes);
// True when StoredLineText converts the line from UTF-8: it holds characters beyond ASCII and
// those it keeps are valid UTF-8.
bool ReadsAsUtf8(std::string_view bytes);

// The UTF-8 byte order mark that some editors put at the start of a file.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace orveltan
