// The one way a file the program makes is written (see output_file.h).
#include "locations/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace orveltan {
namespace {

// A chain of symbolic links longer than this is refused, as the system refuses one (ELOOP).
constexpr int MaxLinks = 40;
constexpr int EndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

volatile std::sig_atomic_t caughtSignal = 0;

extern "C" void RecordSignal(int signal) { caughtSignal = signal; }

// While a file is written: the end signals recorded instead of ending the program at once, so the
// temporary file can be removed first, and the size limit's SIGXFSZ ignored, so that the write
// fails with EFBIG instead of killing the program. The old actions come back at the end; a
// recorded signal is then raised again.
class SignalsHeld {
 public:
  SignalsHeld() {
    caughtSignal = 0;
    struct sigaction record {};
    record.sa_handler = RecordSignal;
    sigemptyset(&record.sa_mask);
    record.sa_flags = 0;  // no SA_RESTART: a wait (a FIFO's open, say) comes back with EINTR
    for (std::size_t k = 0; k < std::size(EndSignals); ++k) ::sigaction(EndSignals[k], &record, &old_[k]);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &oldSizeLimit_);
  }
  ~SignalsHeld() {
    ::sigaction(SIGXFSZ, &oldSizeLimit_, nullptr);
    for (std::size_t k = 0; k < std::size(EndSignals); ++k) ::sigaction(EndSignals[k], &old_[k], nullptr);
    if (caughtSignal != 0) ::raise(caughtSignal);
  }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  struct sigaction old_[std::size(EndSignals)]{};
  struct sigaction oldSizeLimit_ {};
};

bool Signalled() { return caughtSignal != 0; }

// The folder part of a path, with its final '/' ("" for a bare name).
std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The name at the end of the links that start at `path` (`path` itself when it is no link), and
// whether something is there (`status` then tells what); false, with errno set, when the chain
// cannot be followed.
bool FollowLinks(const std::string& path, std::string& target, bool& exists, struct stat& status) {
  target = path;
  for (int hop = 0; hop <= MaxLinks; ++hop) {
    if (::lstat(target.c_str(), &status) != 0) {
      exists = false;
      return errno == ENOENT;
    }
    exists = true;
    if (!S_ISLNK(status.st_mode)) return true;
    std::string link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1, '\0');
    const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
    if (length < 0) return false;
    link.resize(static_cast<std::size_t>(length));
    target = !link.empty() && link[0] == '/' ? link : Folder(target) + link;
  }
  errno = ELOOP;
  return false;
}

// Writes every byte to `descriptor`, again after an interruption unless an end signal came.
bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    if (Signalled()) {
      errno = EINTR;
      return false;
    }
    const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      if (count == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

// Runs the producer into `descriptor`; false, with errno set, when a write failed or the producer
// gave up.
bool Produce(int descriptor, const ProduceBytes& produce) {
  int failure = 0;
  const WriteBytes write = [descriptor, &failure](std::string_view bytes) {
    if (failure == 0 && !WriteAll(descriptor, bytes)) failure = errno;
    return failure == 0;
  };
  const bool produced = produce(write);
  if (failure == 0 && !produced) failure = Signalled() ? EINTR : ECANCELED;
  errno = failure;
  return failure == 0;
}

// A device, a FIFO or a socket: written into directly. A FIFO's open waits for a reader.
bool WriteInto(const std::string& target, const ProduceBytes& produce) {
  int descriptor = -1;
  while (descriptor < 0 && !Signalled()) {
    descriptor = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0 && errno != EINTR) return false;
  }
  if (descriptor < 0) {
    errno = EINTR;
    return false;
  }
  bool written = Produce(descriptor, produce);
  const int saved = errno;
  if (::close(descriptor) != 0 && written) return false;
  errno = saved;
  return written;
}

// The permission bits of the new file: the old file's, or those of a file made afresh.
mode_t NewMode(bool exists, const struct stat& status) {
  if (exists) return status.st_mode & 0777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A regular file or a new name: the bytes go to a mkstemp name beside it, which is flushed and
// renamed over it; on any failure the temporary file is removed.
bool Replace(const std::string& target, bool exists, const struct stat& status, const ProduceBytes& produce) {
  std::string temporary = target + ".XXXXXX";
  const int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) return false;
  bool written = ::fchmod(descriptor, NewMode(exists, status)) == 0 && Produce(descriptor, produce) &&
                 ::fsync(descriptor) == 0 && !Signalled();
  int saved = Signalled() ? EINTR : errno;
  if (::close(descriptor) != 0 && written) {
    written = false;
    saved = errno;
  }
  if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
    written = false;
    saved = errno;
  }
  if (!written) ::unlink(temporary.c_str());
  errno = saved;
  return written;
}

}  // namespace

bool WriteOutputFile(const std::string& path, const ProduceBytes& produce, std::string& error) {
  bool written = false;
  {
    const SignalsHeld held;
    std::string target;
    bool exists = false;
    struct stat status {};
    written =
        FollowLinks(path, target, exists, status) &&
        (exists && !S_ISREG(status.st_mode) ? WriteInto(target, produce) : Replace(target, exists, status, produce));
    if (!written) error = path + ": " + std::strerror(errno);
  }
  return written;
}

bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string& error) {
  return WriteOutputFile(
      path, [bytes](const WriteBytes& write) { return write(bytes); }, error);
}

}  // namespace orveltan
