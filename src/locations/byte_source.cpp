// Reading a file through the POSIX calls.
#include "locations/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    if (count < 0 && errno != EINTR) return -1;
    Waited();
    if (count >= 0) return static_cast<long>(count);
  }
}

long MemoryBytes::Read(char* buffer, std::size_t size) {
  std::size_t count = size < bytes_.size() ? size : bytes_.size();
  if (count > 0) std::memcpy(buffer, bytes_.data(), count);
  bytes_.remove_prefix(count);
  return static_cast<long>(count);
}

}  // namespace orveltan
