// The world every unit test runs in: HOME and the XDG folders point into a fresh temporary folder
// that holds nothing, so no test finds the user's files or an installed package's. The tests that
// reach the data files also link data_world.cpp, which points each data file's variable there too.
// A test that wants a file puts it there itself (ScopedDirectory, ScopedEnvironment).
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace orveltan::testing {
namespace {

void Set(const char* variable, const std::filesystem::path& path) { setenv(variable, path.c_str(), 1); }

class TestWorld : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::filesystem::path& root = WorldRoot();
    Set("HOME", root / "home");
    Set("XDG_DATA_HOME", root / "home/.local/share");
    Set("XDG_DATA_DIRS", root / "share");
    Set("XDG_CONFIG_HOME", root / "home/.config");
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(WorldRoot(), ignored);
  }
};

[[maybe_unused]] ::testing::Environment* const World = ::testing::AddGlobalTestEnvironment(new TestWorld);

}  // namespace

const std::filesystem::path& WorldRoot() {
  static const std::filesystem::path root = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "orveltan-world-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return std::filesystem::path(pattern);
  }();
  return root;
}

}  // namespace orveltan::testing
