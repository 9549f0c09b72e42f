// Reading a file through the POSIX calls.
#include "locations/byte_source.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace orveltan {

namespace {

bool Readable(const struct stat& status) { return S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode); }

}  // namespace

FileBytes::FileBytes(const char* name, WhileWaiting whileWaiting) : whileWaiting_(std::move(whileWaiting)) {
  // The kind is looked at before the open, which a device may answer with an action of its own.
  struct stat status {};
  if (::stat(name, &status) == 0 && !Readable(status)) {
    refused_ = true;
    return;
  }
  // A FIFO's open waits for a writer.
  for (;;) {
    descriptor_ = ::open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (descriptor_ >= 0 || errno != EINTR) break;
    Waited();
  }
  if (descriptor_ < 0) systemError_ = errno;
  // The name may have changed in between: the kind of what was opened decides.
  if (descriptor_ >= 0 && (::fstat(descriptor_, &status) != 0 || !Readable(status))) {
    ::close(descriptor_);
    descriptor_ = -1;
    refused_ = true;
  }
}

FileBytes::~FileBytes() {
  if (descriptor_ >= 0 && owned_) ::close(descriptor_);
}

void FileBytes::Waited() const {
  if (whileWaiting_) whileWaiting_();
}

long FileBytes::Read(char* buffer, std::size_t size) {
  if (descriptor_ < 0) return -1;
  for (;;) {
    ssize_t count = ::read(descriptor_, buffer, size);
    if (count < 0 && errno != EINTR) {
      systemError_ = errno;
      return -1;
    }
    Waited();
    if (count >= 0) return static_cast<long>(count);
  }
}

bool FileBytes::WouldWait() const {
  if (descriptor_ < 0) return false;
  pollfd ready = {descriptor_, POLLIN, 0};
  return ::poll(&ready, 1, 0) == 0;
}

long MemoryBytes::Read(char* buffer, std::size_t size) {
  std::size_t count = size < bytes_.size() ? size : bytes_.size();
  if (count > 0) std::memcpy(buffer, bytes_.data(), count);
  bytes_.remove_prefix(count);
  return static_cast<long>(count);
}

ReadOutcome ReadAllBytes(ByteSource& source, std::size_t limit, std::string& bytes) {
  bytes.clear();
  char buffer[std::size_t{1} << 16];
  for (;;) {
    // One byte past the limit tells a source of exactly `limit` bytes from a longer one.
    const std::size_t room = std::min(sizeof buffer, limit + 1 - bytes.size());
    const long count = source.Read(buffer, room);
    if (count < 0) return ReadOutcome::Failed;
    if (count == 0) return ReadOutcome::Whole;
    if (bytes.size() + static_cast<std::size_t>(count) > limit) return ReadOutcome::TooLarge;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
}

bool ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& error,
                   bool absentIsEmpty) {
  FileBytes file(path.c_str());
  ReadOutcome read = ReadOutcome::Failed;
  if (file.IsOpen()) read = ReadAllBytes(file, limit, bytes);
  if (read == ReadOutcome::Whole) return true;
  bytes.clear();
  if (absentIsEmpty && !file.IsOpen() && file.SystemError() == ENOENT) return true;
  if (file.Refused())
    error = path + ": not a regular file or a FIFO";
  else if (read == ReadOutcome::TooLarge)
    error = path + ": larger than " + std::to_string(limit) + " bytes, the most such a file may take";
  else
    error = path + ": " + (file.IsOpen() ? "read error" : "cannot be opened") + " (" +
            std::strerror(file.SystemError()) + ")";
  return false;
}

}  // namespace orveltan
