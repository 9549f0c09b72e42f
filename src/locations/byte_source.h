// Bytes read in pieces, from a file or from memory. The location loader reads through ByteSource, so
// tests can hand it bytes directly.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace orveltan {

// A stream of bytes read in pieces.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `size` bytes into `buffer`. Returns the number read, 0 at the end of the data, or
  // -1 on a read error.
  virtual long Read(char* buffer, std::size_t size) = 0;
  // Whether a Read now would wait for the bytes (a pipe or terminal with none yet).
  virtual bool WouldWait() const { return false; }
};

// A file opened for reading; closed when the object goes. Only a regular file or a FIFO is
// opened: anything else (a terminal or another device, a socket, a directory) is refused before
// it is opened, so nothing is read from it.
class FileBytes : public ByteSource {
 public:
  // Called whenever the open or a read comes back early because of a signal, and after every
  // read, so that the program can end there (by throwing); a FIFO may keep both waiting for good.
  using WhileWaiting = std::function<void()>;

  // Opens `name` as given, so a bare name is looked up in the current directory.
  explicit FileBytes(const char* name, WhileWaiting whileWaiting = {});
  // Standard input, read in the same way (whatever it is) and left open.
  struct StandardInputTag {};
  explicit FileBytes(StandardInputTag) : descriptor_(0), owned_(false) {}
  ~FileBytes() override;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  bool IsOpen() const { return descriptor_ >= 0; }
  // The name is there but is no regular file or FIFO.
  bool Refused() const { return refused_; }
  // The system's reason why the open or the last read failed (an errno value), 0 when none did.
  int SystemError() const { return systemError_; }
  long Read(char* buffer, std::size_t size) override;
  bool WouldWait() const override;

 private:
  void Waited() const;

  int descriptor_ = -1;
  bool owned_ = true;
  bool refused_ = false;
  int systemError_ = 0;
  WhileWaiting whileWaiting_;
};

// Bytes held in memory, read like a file.
class MemoryBytes : public ByteSource {
 public:
  explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
  long Read(char* buffer, std::size_t size) override;

 private:
  std::string_view bytes_;
};

// Reads the rest of `source` into `bytes`, at most `limit` of them: Whole when it ended there,
// TooLarge when more followed (an endless source, /dev/zero through a FIFO, stops there), Failed on a
// read error.
enum class ReadOutcome { Whole, TooLarge, Failed };
ReadOutcome ReadAllBytes(ByteSource& source, std::size_t limit, std::string& bytes);

// Reads the file `path` (a regular file or a FIFO, as FileBytes opens it) whole into `bytes`, at
// most `limit` of them. False, with `error` as "PATH: what went wrong (the system's reason)", when
// it cannot be opened, is of another kind, cannot be read or holds more. With `absentIsEmpty`, a
// name that is not there reads as no bytes.
bool ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& error,
                   bool absentIsEmpty = false);

}  // namespace orveltan
