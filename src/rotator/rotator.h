// A rotator, turned, read and stopped through Hamlib. The Hamlib side is one file
// (hamlib_rotator.cpp); everything else sees only this interface, which a test can fake.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace orveltan {

// Hamlib's model numbers of its two software rotators: the simulated one in the process, and
// rotctld over the network.
constexpr int DummyRotatorModel = 1;
constexpr int NetworkRotatorModel = 2;
// How long one command waits for the rotator's answer, in milliseconds; a command that gets none
// is not repeated, so a rotator that stops answering is reported after this long.
constexpr int RotatorTimeoutMs = 2000;

// Degrees. Azimuth from north, clockwise; a range may start below 0 or end past 360 (overlap).
struct RotatorRange {
  double minAzimuth = 0, maxAzimuth = 360;
  double minElevation = 0, maxElevation = 0;
};

struct RotatorPosition {
  double azimuth = 0, elevation = 0;
};

class Rotator {
 public:
  virtual ~Rotator() = default;
  // The range the rotator turns in, as its driver (or rotctld) states it.
  virtual RotatorRange Range() const = 0;
  // Each false with `error` set to Hamlib's message when the rotator refuses or does not answer.
  virtual bool SetPosition(RotatorPosition target, std::string& error) = 0;
  virtual bool GetPosition(RotatorPosition& position, std::string& error) = 0;
  virtual bool Stop(std::string& error) = 0;
};

struct RotatorSettings {
  int model = NetworkRotatorModel;
  std::string device;  // a device path or HOST:PORT; empty: the model's own default
  std::string extra;   // more of Hamlib's settings, "name=value,name=value" (as rotctl -C takes them)
};

// Opens the rotator; null with `error` saying why (an unknown model, a setting refused, Hamlib's
// message when the device cannot be opened).
std::unique_ptr<Rotator> OpenRotator(const RotatorSettings& settings, std::string& error);

struct RotatorModel {
  int number;
  std::string maker, name;
};
// Every rotator model Hamlib knows, by number.
std::vector<RotatorModel> RotatorModels();

}  // namespace orveltan
