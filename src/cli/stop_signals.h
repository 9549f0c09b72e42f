// The signals that ask a long command to stop (Ctrl-C, SIGTERM, SIGHUP), caught while an object
// of this class lives so that the command can end its work first, and let through again after.
// SIGPIPE is ignored meanwhile: a closed pipe or socket is then an error that the command reports,
// not an end before it has stopped what it started.
#pragma once

#include <array>
#include <csignal>

namespace orveltan {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  // The signal that came first, or 0.
  static int Received();

 private:
  std::array<struct sigaction, 4> previous_{};
};

// The exit status of a program ended by `signal`.
constexpr int SignalStatus(int signal) { return 128 + signal; }

}  // namespace orveltan
