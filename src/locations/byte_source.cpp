// Reading a file through the POSIX calls.
#include "locations/byte_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orveltan {

FileBytes::FileBytes(const char* name) {
  do {
    descriptor_ = ::open(name, O_RDONLY | O_CLOEXEC);
  } while (descriptor_ < 0 && errno == EINTR);
}

FileBytes::~FileBytes() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

long FileBytes::Read(char* buffer, std::size_t size) {
  if (descriptor_ < 0) return -1;
  for (;;) {
    ssize_t count = ::read(descriptor_, buffer, size);
    if (count >= 0) return static_cast<long>(count);
    if (errno != EINTR) return -1;
  }
}

long MemoryBytes::Read(char* buffer, std::size_t size) {
  std::size_t count = size < bytes_.size() ? size : bytes_.size();
  if (count > 0) std::memcpy(buffer, bytes_.data(), count);
  bytes_.remove_prefix(count);
  return static_cast<long>(count);
}

}  // namespace orveltan
