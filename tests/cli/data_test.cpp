// The data subcommand's text: each file's kind whole in a column of its own, the rest of its lines
// under its first.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/cli_fixture.h"
#include "cli/data.h"

namespace orveltan::testing {
namespace {

TEST(DataCommandTest, EveryKindStandsWholeBeforeItsColumn) {
  CaseRun run = RunCase(DataCase, DataColumns(), {});
  EXPECT_EQ(run.status, SuccessStatus) << run.error;
  const std::string kinds[] = {"location file",   "country file", "call book",        "land file",
                               "land file 1:50m", "border file",  "border file 1:50m"};
  std::istringstream lines(run.output);
  std::string line;
  std::size_t column = 0, next = 0;
  while (std::getline(lines, line)) {
    const std::size_t start = line.find_first_not_of(' ');
    ASSERT_NE(start, std::string::npos) << line;
    if (start > 0) {  // a line under the first of its file
      EXPECT_EQ(start, column) << line;
      continue;
    }
    ASSERT_LT(next, std::size(kinds)) << line;
    const std::string& kind = kinds[next++];
    ASSERT_TRUE(line.starts_with(kind + "  ")) << line;
    const std::size_t text = line.find_first_not_of(' ', kind.size());
    if (column == 0) column = text;
    EXPECT_EQ(text, column) << line;
    EXPECT_EQ(line.substr(text), "not found") << line;  // the test world holds no data file
  }
  EXPECT_EQ(next, std::size(kinds));
}

}  // namespace
}  // namespace orveltan::testing
