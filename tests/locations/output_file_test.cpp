// The file writer: an end signal or a failed producer during the write leaves the old file and no
// temporary file; a write that succeeds replaces the file whole.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "locations/location_fixture.h"
#include "locations/output_file.h"

namespace orveltan::testing {
namespace {

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The folder holds the one file, as it was.
void ExpectOnlyOld(const std::filesystem::path& folder) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    ++files;
    EXPECT_EQ(entry.path().filename(), "map.svg");
  }
  EXPECT_EQ(files, 1);
  EXPECT_EQ(Contents(folder / "map.svg"), "old\n");
}

TEST(OutputFileTest, ReplacesWholeOrNotAtAll) {
  ScopedDirectory folder;
  std::filesystem::create_directory("out");
  std::ofstream("out/map.svg") << "old\n";
  std::string error;
  // The producer gives up halfway.
  EXPECT_FALSE(WriteOutputFile(
      "out/map.svg", [](const WriteBytes& write) { return write("half") && false; }, error));
  EXPECT_NE(error.find("out/map.svg: "), std::string::npos) << error;
  ExpectOnlyOld("out");
  // A signal that ends the program comes during the write: the temporary file goes first.
  for (int signal : {SIGINT, SIGTERM}) {
    EXPECT_EXIT(
        {
          std::string ignored;
          WriteOutputFile(
              "out/map.svg",
              [signal](const WriteBytes& write) { return write("half") && ::raise(signal) == 0 && write("rest"); },
              ignored);
          std::exit(0);
        },
        ::testing::KilledBySignal(signal), "");
    ExpectOnlyOld("out");
  }
  ASSERT_TRUE(WriteOutputFile("out/map.svg", "new\n", error)) << error;
  EXPECT_EQ(Contents("out/map.svg"), "new\n");
}

}  // namespace
}  // namespace orveltan::testing
