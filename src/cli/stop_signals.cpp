// The stop signals recorded by a handler that only stores the number.
#include "cli/stop_signals.h"

namespace orveltan {
namespace {

constexpr int Caught[] = {SIGINT, SIGTERM, SIGHUP};
volatile std::sig_atomic_t received = 0;

extern "C" void Record(int signal) {
  if (received == 0) received = signal;
}

}  // namespace

StopSignals::StopSignals() {
  received = 0;
  struct sigaction action {};
  action.sa_handler = Record;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < previous_.size(); ++i) sigaction(Caught[i], &action, &previous_[i]);
}

StopSignals::~StopSignals() {
  for (std::size_t i = 0; i < previous_.size(); ++i) sigaction(Caught[i], &previous_[i], nullptr);
}

int StopSignals::Received() { return received; }

}  // namespace orveltan
