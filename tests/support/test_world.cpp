// The world every unit test runs in: HOME, the XDG folders and each data file's variable point
// into a fresh temporary folder that holds nothing, and ORVELTAN_QTH is unset, so no test finds the
// user's files or an installed package's (a cty.dat under /usr/share would make FN4 a call of
// France). A test that wants a file puts it there itself (ScopedDirectory, ScopedEnvironment).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "locations/data_paths.h"

namespace orveltan::testing {
namespace {

class TestWorld : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "orveltan-world-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    Set("HOME", root_ / "home");
    Set("XDG_DATA_HOME", root_ / "home/.local/share");
    Set("XDG_DATA_DIRS", root_ / "share");
    Set("XDG_CONFIG_HOME", root_ / "home/.config");
    for (const DataFile& file : DataFiles) Set(file.variable, root_ / "none" / file.name);
    unsetenv(HomeVariable);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

 private:
  static void Set(const char* variable, const std::filesystem::path& path) { setenv(variable, path.c_str(), 1); }
  std::filesystem::path root_;
};

[[maybe_unused]] ::testing::Environment* const World = ::testing::AddGlobalTestEnvironment(new TestWorld);

}  // namespace
}  // namespace orveltan::testing
