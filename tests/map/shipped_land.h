// The shipped land file, read once for the tests that draw the world.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "map/land_file.h"

namespace orveltan::testing {

inline const LandFile& ShippedLand() {
  static const LandFile land = [] {
    std::ifstream in(std::string(ORVELTAN_SHIPPED_DATA) + "/land-110m.dat", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return ReadLandFile(bytes.str());
  }();
  return land;
}

}  // namespace orveltan::testing
