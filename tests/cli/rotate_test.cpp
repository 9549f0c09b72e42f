// The rotate subcommand with Hamlib's simulated rotator (model 1) in the process: the bearing
// sent for the short and the long path and for a bare bearing, what cannot be reached, and the
// rotator chosen from the options and the config file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "cli/command.h"
#include "cli/rotate.h"
#include "locations/location_fixture.h"

namespace orveltan::testing {
namespace {

// Runs the rotate command in the test's own process and compares its status, printed text and
// error text with what is expected. Dummy fills in options for the simulated rotator, a test
// adjusts them, and Rotate passes them to RunRotate with the output captured in a string. Before
// any run, a test sets the environment variables, so that the home location and config folder are
// its own and not those of the user running it.
struct RotateRun {
  int status = 0;
  std::string output, error;
};

RotateRun Rotate(RotateOptions options) {
  RotateRun run;
  auto output = std::make_unique<Output>();
  output->CaptureInto(&run.output);
  run.status = RunRotate(options, *output, run.error);
  // Text may still be buffered in the Output, so it is flushed before the caller reads run.output.
  output->Flush();
  return run;
}

// With noWait the command returns while the rotator is still turning, so its last line ends in
// "turning"; pass false to have it wait for the position reached.
RotateOptions Dummy(std::vector<std::string> point, bool noWait = true) {
  RotateOptions options;
  options.point = std::move(point);
  options.rotator.model = 1;
  options.rotator.noWait = noWait;
  return options;
}

TEST(RotateCommandTest, BearingSentForEachPath) {
  // From 0,0 to 1N 0.1E: 5.7 degrees; the long path's 185.7 is nearer as -174.3 in the
  // simulated rotator's range of -180..450.
  ScopedEnvironment env{{"ORVELTAN_QTH", "0,0"}, {"XDG_CONFIG_HOME", "/nonexistent"}};
  // A point may be one argument or two, and two are echoed joined by a comma. The second bearing
  // appears only where the rotator takes another number for the same direction: 350 is sent as 350
  // - 360 = -10, a turn of 10 degrees from 0 instead of 350. For a bare bearing the long path adds
  // 180: 10 gives 190, sent as -170.
  struct Case {
    std::vector<std::string> point;
    bool longPath;
    std::string firstLine;
  } cases[] = {
      {{"1,0.1"}, false, "1,0.1: short path 5.7°"},
      {{"1N", "0.1E"}, true, "1N,0.1E: long path 185.7° (-174.3° on the rotator)"},
      {{"350"}, false, "bearing 350.0° (-10.0° on the rotator)"},
      {{"10"}, true, "10, long path 190.0° (-170.0° on the rotator)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstLine);
    RotateOptions options = Dummy(c.point);
    options.longPath = c.longPath;
    RotateRun run = Rotate(options);
    ASSERT_EQ(run.status, SuccessStatus) << run.error;
    // Each run starts at 0.0° again, so no case depends on where the one before it turned the
    // rotator.
    EXPECT_EQ(run.output, c.firstLine + "\nat 0.0°, turning\n");
  }
  // Waited for: the position reached ends the output.
  RotateRun run = Rotate(Dummy({"2.5"}, false));
  ASSERT_EQ(run.status, SuccessStatus) << run.error;
  EXPECT_EQ(run.output, "bearing 2.5°\nat 2.5°\n");
}

TEST(RotateCommandTest, WhatCannotBeDoneIsRefused) {
  ScopedEnvironment env{{"ORVELTAN_QTH", "0,0"}, {"XDG_CONFIG_HOME", "/nonexistent"}};
  RotateOptions high = Dummy({"10"});
  high.rotator.elevation = 95;
  RotateRun run = Rotate(high);
  EXPECT_EQ(run.status, CaseFailedStatus);
  EXPECT_EQ(run.error, "rotator (model 1): its elevation goes from 0.0° to 90.0° and cannot reach 95.0°");
  // Bearing 10 is within reach, yet nothing is printed: the elevation is refused before any
  // bearing line is written.
  EXPECT_EQ(run.output, "");

  struct Case {
    std::vector<std::string> point;
    bool stop;
    std::string says;
  } usage[] = {
      {{}, false, "rotate takes one POINT"},
      {{"FN42", "JO01"}, false, "rotate takes one POINT"},
      {{"nowhere-at-all"}, false, "POINT \"nowhere-at-all\": "},
      {{"10"}, true, "--stop takes no POINT"},
  };
  for (const Case& c : usage) {
    RotateOptions options = Dummy(c.point);
    options.stop = c.stop;
    run = Rotate(options);
    EXPECT_EQ(run.status, CliUsageStatus) << c.says;
    // Only a part of the message is compared, which leaves the reason after the colon free to
    // change.
    EXPECT_NE(run.error.find(c.says), std::string::npos) << c.says << ": " << run.error;
  }
}

TEST(RotateCommandTest, RotatorFromTheOptionsThenTheConfigFile) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orveltan-rotate-test";
  // An ofstream creates no folders, so this one must exist before the first config is written.
  std::filesystem::create_directories(folder / "orveltan");
  ScopedEnvironment env{{"XDG_CONFIG_HOME", folder.c_str()}};
  const std::string config = (folder / "orveltan" / "config").string();
  // Port 1 of the loopback address: nothing listens there, so an open fails at once.
  struct Case {
    std::string file;
    // Without a value the option counts as not given and the file decides. A model given as an
    // option wins over the file's: 1 is used although the file says 2. A host:port device without
    // a model option means model 2, even where the file says rotator = 1.
    std::optional<int> model;
    std::string device;
    int status;
    std::string says;
  } cases[] = {
      {"qth = FN42\n", {}, "", CliUsageStatus, "no rotator is set: give --model N"},
      {"rotator = 1\n", {}, "", SuccessStatus, "at 0.0°, elevation 0.0°"},
      {"rotator = two\n", {}, "", CliUsageStatus, "\"rotator = two\" is not a Hamlib model number"},
      {"rotator_device = 127.0.0.1:1\n",
       {},
       "",
       CaseFailedStatus,
       "cannot open the rotator (model 2 at 127.0.0.1:1): "},
      {"rotator = 2\nrotator_device = /nonexistent/tty\n", 1, "", SuccessStatus, "at 0.0°"},
      {"rotator = 1\n", {}, "127.0.0.1:1", CaseFailedStatus, "cannot open the rotator (model 2 at 127.0.0.1:1): "},
      {"rotator = 1\n", {}, "/nonexistent/tty", SuccessStatus, "at 0.0°"},  // the simulated one opens nothing
      {"", {}, "/dev/ttyUSB0", CliUsageStatus, "the rotator's device /dev/ttyUSB0 needs its Hamlib model: --model N"},
      {"", 99999, "", CaseFailedStatus, "Hamlib knows no rotator model 99999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " " + c.device);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Rotate reads it. Opening it truncates, so no setting is left from the case before.
    std::ofstream(config) << c.file;
    RotateOptions options;
    // Asks for the present position, which is why these runs give no point.
    options.where = true;
    options.rotator.model = c.model;
    options.rotator.device = c.device;
    RotateRun run = Rotate(options);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE((c.status == SuccessStatus ? run.output : run.error).find(c.says), std::string::npos)
        << run.output << run.error;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orveltan::testing
