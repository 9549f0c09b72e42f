// The stop signals recorded by a handler that only stores the number.
#include "cli/stop_signals.h"

#include <iterator>

namespace orveltan {
namespace {

// The constructor puts a recording handler on the signals in Caught and ignores the one in
// Ignored, and the destructor restores the actions saved before. In between, Received polls the
// one file-wide number that the handler stores.
constexpr int Caught[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int Ignored = SIGPIPE;
volatile std::sig_atomic_t received = 0;

extern "C" void Record(int signal) {
  // Keeps the first number: SIGINT followed by SIGTERM still reads as SIGINT.
  if (received == 0) received = signal;
}

}  // namespace

StopSignals::StopSignals() {
  received = 0;
  struct sigaction action {};
  action.sa_handler = Record;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(Caught); ++i) sigaction(Caught[i], &action, &previous_[i]);
  action.sa_handler = SIG_IGN;
  sigaction(Ignored, &action, &previous_.back());
}

StopSignals::~StopSignals() {
  for (std::size_t i = 0; i < std::size(Caught); ++i) sigaction(Caught[i], &previous_[i], nullptr);
  sigaction(Ignored, &previous_.back(), nullptr);
}

int StopSignals::Received() { return received; }

}  // namespace orveltan
