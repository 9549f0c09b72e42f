// Bytes read in pieces, from a file or from memory. The location loader reads through ByteSource, so
// tests can hand it bytes directly.
#pragma once

#include <cstddef>
#include <string_view>

namespace orveltan {

// A stream of bytes read in pieces.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `size` bytes into `buffer`. Returns the number read, 0 at the end of the data, or
  // -1 on a read error.
  virtual long Read(char* buffer, std::size_t size) = 0;
};

// A file opened for reading; closed when the object goes.
class FileBytes : public ByteSource {
 public:
  // Opens `name` as given, so a bare name is looked up in the current directory.
  explicit FileBytes(const char* name);
  ~FileBytes() override;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  bool IsOpen() const { return descriptor_ >= 0; }
  long Read(char* buffer, std::size_t size) override;

 private:
  int descriptor_ = -1;
};

// Bytes held in memory, read like a file.
class MemoryBytes : public ByteSource {
 public:
  explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
  long Read(char* buffer, std::size_t size) override;

 private:
  std::string_view bytes_;
};

}  // namespace orveltan
