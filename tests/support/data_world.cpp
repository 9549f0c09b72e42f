// The data files' part of the tests' world (test_world.cpp): each data file's variable names a
// file in the world's empty folder and ORVELTAN_QTH is unset, so no test finds the user's files or
// an installed package's (a cty.dat under /usr/share would make FN4 a call of France). The folder
// the tests' build looks in last is one of their own that does not exist (tests/CMakeLists.txt).
#include <gtest/gtest.h>
#include <stdlib.h>

#include "locations/data_paths.h"
#include "support/test_world.h"

namespace orveltan::testing {
namespace {

class DataWorld : public ::testing::Environment {
 public:
  void SetUp() override {
    for (const DataFile& file : DataFiles) setenv(file.variable, (WorldRoot() / "none" / file.name).c_str(), 1);
    unsetenv(HomeVariable);
  }
};

[[maybe_unused]] ::testing::Environment* const World = ::testing::AddGlobalTestEnvironment(new DataWorld);

}  // namespace
}  // namespace orveltan::testing
