// The location file loader: line ends, Ctrl-Z, the 80-character cut, the 600-line limit with its
// warning, UTF-8 files, the notice, the stops for a missing file and a read error, what is no
// file, a FIFO, and endless sources.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "locations/data_paths.h"
#include "locations/line_reader.h"
#include "locations/location_file.h"
#include "locations/location_fixture.h"
#include "support/scripted_console.h"

namespace orveltan::testing {
namespace {

// Feeds chosen bytes to the location file loader and checks the ProgramState, the screen, the bell
// and the exit code it leaves. Tests of the content hand ReadDataFile a source in memory, mostly
// through Loaded, and compare the first LineCount entries of LocationTable with the lines
// expected. Tests of finding and opening the file call LoadDataFile inside a ScopedDirectory,
// because it searches the current folder and places named by the environment. Loads expected to
// end the program run inside RunProcedure, which turns that end into an exit code.
std::vector<std::string> Lines(const ProgramState& state) {
  return {state.LocationTable.begin(), state.LocationTable.begin() + state.LineCount};
}

// Loads `bytes` with the cursor at column 1 of row 3.
struct Loaded {
  // The cursor starts on row 3, not at the top, so a notice or warning written at a fixed row
  // would show up as a failure. The members s and state are built before this body runs, and the
  // source is gone when it ends, so tests look at what the load left behind.
  explicit Loaded(std::string_view bytes) {
    s.console.MoveCursor(1, 3);
    MemoryBytes file(bytes);
    ReadDataFile(s.console, state, file);
  }
  ScriptedConsole s;
  ProgramState state;
};

std::string NumberedLines(int count, std::string_view end = "\r\n") {
  std::string bytes;
  for (int k = 1; k <= count; ++k) bytes += "line " + std::to_string(k) + std::string(end);
  return bytes;
}

// CR LF is one line end, but LF CR is two. In "VE3\n\rW1\r\n\r\n" the LF ends VE3, the CR ends an
// empty line, CR LF ends W1 and the last pair ends another empty line. A line end with nothing
// after it starts no further line.
TEST(LocationFileTest, LinesAndTheirEnds) {
  // Two letters show which part survives the cut: the first 80 characters are the 60 a's and 20 of
  // the b's. The other 20 must be skipped up to the line end and not become a line of their own.
  const std::string hundred = std::string(60, 'a') + std::string(40, 'b');
  struct Case {
    // A std::string, because one case contains a zero byte and so has to give its length, 6,
    // explicitly.
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"VE3\r\nW1\r\n", {"VE3", "W1"}},
      {"VE3\nW1\n", {"VE3", "W1"}},  // line feeds only
      {"VE3\rW1", {"VE3", "W1"}},    // carriage returns only, no end after the last line
      {"VE3\n\rW1\r\n\r\n", {"VE3", "", "W1", ""}},
      {"VE3\r\n\x1AW1\r\n", {"VE3"}},  // Ctrl-Z ends the data
      {"VE3\x1A\r\nW1", {"VE3"}},
      {"\x1A"
       "VE3",
       {}},
      {hundred + "\r\nnext\r\n", {hundred.substr(0, 80), "next"}},
      {std::string(5000, 'x') + "\nnext", {std::string(80, 'x'), "next"}},
      {std::string("a\0b\tc\x7F", 6) + "\r\n", {std::string("a\0b\tc\x7F", 6)}},  // other bytes kept
  };
  for (const Case& c : cases) {
    Loaded l(c.bytes);
    EXPECT_EQ(Lines(l.state), c.lines) << ::testing::PrintToString(c.bytes);
    EXPECT_TRUE(l.state.DataLoaded);
    EXPECT_EQ(l.s.Row(3), "");  // the notice is gone
    // The cursor is back where it stood before the load, so the next output takes the row the
    // notice had.
    EXPECT_EQ(l.s.screen.CursorColumn(), 1);
    EXPECT_EQ(l.s.screen.CursorRow(), 3);
    // The notice is written in another attribute, which must not leak into later output.
    EXPECT_EQ(l.s.screen.Attribute(), 0x07);
    EXPECT_EQ(l.s.speaker.bells, 0);
  }
}

TEST(LocationFileTest, Utf8LinesBecomeCodePage437) {
  // The 78 x's and two two-byte characters make 80 characters in 82 bytes, and "tail" lies beyond
  // the cut. A cut at 80 bytes would lose the second accented letter, since the first fills bytes
  // 79 and 80.
  const std::string umlauts80 = std::string(78, 'x') + "\xC3\xBC\xC3\xA9" + "tail";  // 82 characters
  struct Case {
    std::string bytes;
    std::string line;
  } cases[] = {
      {"Z\xC3\xBCrich", "Z\x81rich"},                                  // u with diaeresis
      {"\xC3\x85land \xE2\x89\xA5 2\xC2\xB0", "\x8Fland \xF2 2\xF8"},  // A ring, >=, degree
      {"Euro \xE2\x82\xAC", "Euro ?"},                                 // no code page 437 form
      {"\xF0\x9F\x93\xA1 dish", "? dish"},                             // four bytes
      {"Z\x81rich", "Z\x81rich"},                                      // not UTF-8: taken as code page 437
      {"\xC0\xAF overlong", "\xC0\xAF overlong"},
      {"\xED\xA0\x80 surrogate", "\xED\xA0\x80 surrogate"},
      {"cut \xC3", "cut \xC3"},
      {umlauts80, std::string(78, 'x') + "\x81\x82"},  // 80 characters kept, not 80 bytes
      {"\xEF\xBB\xBFPrefix  Name", "Prefix  Name"},    // a byte order mark is dropped
  };
  for (const Case& c : cases) {
    // The added CR LF means that "cut \xC3" breaks off at a line end, not at the end of the file,
    // which is a case of its own in the next test.
    Loaded l(c.bytes + "\r\n");
    ASSERT_EQ(l.state.LineCount, 1);
    EXPECT_EQ(l.state.LocationTable[0], c.line) << ::testing::PrintToString(c.bytes);
  }
  // Only at the start of the file.
  Loaded second("VE3\r\n\xEF\xBB\xBFW1\r\n");
  // Past the start of the file the three bytes are an ordinary character, U+FEFF, and become a
  // question mark because code page 437 has no form for it.
  EXPECT_EQ(second.state.LocationTable[1], "?W1");
}

// One invalid sequence anywhere in the data makes the loader keep the bytes of all lines as they
// are. Most cases therefore pair a bad sequence with a good line: that line comes out as
// "Z\x81rich" if the file was taken as UTF-8 and unchanged if not. Overlong forms, surrogates and
// values past U+10FFFF count as invalid although their bit patterns can be decoded; F4 90 80 80,
// for example, would be U+110000.
TEST(LocationFileTest, Utf8IsDecidedForTheWholeFile) {
  const std::string zurich = "Z\xC3\xBCrich";  // valid UTF-8, taken as such only in a UTF-8 file
  // A code page 437 line whose bytes C3 A9 happen to form UTF-8 ("\xC3\xA9" is e acute there).
  const std::string cp437 = LocationLine("F", "Caf\xC3\xA9 de l'Op\x82ra", "48.9N", "2.3E");
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a UTF-8 file: every line converted", "W1\r\n" + zurich + "\r\n", {"W1", "Z\x81rich"}},
      {"a byte order mark is dropped", "\xEF\xBB\xBF" + zurich, {"Z\x81rich"}},
      {"bytes after a Ctrl-Z are no data", zurich + "\r\n\x1A\xFF", {"Z\x81rich"}},
      {"a code page 437 file keeps its bytes and columns", cp437 + "\r\n", {cp437}},
      {"overlong three bytes", zurich + "\r\nx\xE0\x80\xAF", {zurich, "x\xE0\x80\xAF"}},
      {"overlong four bytes", zurich + "\r\n\xF0\x80\x80\xAF", {zurich, "\xF0\x80\x80\xAF"}},
      {"past U+10FFFF", zurich + "\r\n\xF4\x90\x80\x80", {zurich, "\xF4\x90\x80\x80"}},
      {"overlong two bytes", "\xC0\xAF\r\n" + zurich, {"\xC0\xAF", zurich}},
      {"a surrogate", zurich + "\r\n\xED\xA0\x80", {zurich, "\xED\xA0\x80"}},
      {"a stray continuation byte", zurich + "\r\n\x80", {zurich, "\x80"}},
      {"a character cut by the line end", "\xE2\x89\r\n" + zurich, {"\xE2\x89", zurich}},
      {"a character cut by the end of the file", zurich + "\r\n\xC3", {zurich, "\xC3"}},
      {"a byte order mark is kept in a file that is not UTF-8",
       "\xEF\xBB\xBF" + zurich + "\x81",
       {"\xEF\xBB\xBF" + zurich + "\x81"}},
      {"a bad byte in the part of a long line that is skipped",
       zurich + std::string(100, ' ') + "\xFF",
       {zurich + std::string(80 - zurich.size(), ' ')}},
  };
  for (const Case& c : cases) {
    Loaded l(c.bytes);
    // The case is named by its description, since the bytes themselves would be hard to tell apart
    // in a failure message.
    EXPECT_EQ(Lines(l.state), c.lines) << c.what;
  }
  // A bad byte past the lines held counts too.
  Loaded past(zurich + "\r\n" + NumberedLines(600) + "\xFF\r\n");
  EXPECT_EQ(past.state.LocationTable[0], zurich);
  // The same file without the bad byte is converted, so that byte alone made the difference.
  Loaded within(zurich + "\r\n" + NumberedLines(600));
  EXPECT_EQ(within.state.LocationTable[0], "Z\x81rich");
}

TEST(LocationFileTest, SixHundredLinesAreHeldWithoutWarning) {
  for (const std::string& bytes : {NumberedLines(600), NumberedLines(600, "\n"),
                                   NumberedLines(600) + "\x1A"
                                                        "more"}) {
    Loaded l(bytes);
    EXPECT_EQ(l.state.LineCount, 600);
    EXPECT_EQ(l.state.LocationTable[599], "line 600");
    EXPECT_EQ(l.s.speaker.bells, 0);
    EXPECT_EQ(l.s.Row(3), "");
    EXPECT_EQ(l.s.screen.CursorRow(), 3);
  }
}

TEST(LocationFileTest, MoreDataAfterSixHundredLinesGivesTheWarning) {
  for (const std::string& bytes : {NumberedLines(601), NumberedLines(600) + "\r\n", NumberedLines(600) + "x"}) {
    Loaded l(bytes);
    EXPECT_EQ(l.state.LineCount, 600);
    // The warning is no failure: the 600 lines count as loaded and can be searched.
    EXPECT_TRUE(l.state.DataLoaded);
    EXPECT_EQ(l.s.speaker.bells, 1);
    // The warning starts on the row where the notice stood and fills rows 3 to 8. Row 9 stays
    // blank, and the cursor waits on row 10.
    EXPECT_EQ(l.s.Row(3), "******************************* WARNING *******************************");
    EXPECT_EQ(l.s.Row(4), "ORVELTAN.DAT contains more than the 600 lines allotted here for memory.");
    EXPECT_EQ(l.s.Row(5), "The last line read was:");
    EXPECT_EQ(l.s.Row(6), "line 600");
    EXPECT_EQ(l.s.Row(7), "File data beyond this line will not be used in these data searches.");
    EXPECT_EQ(l.s.Row(8), std::string(71, '*'));
    EXPECT_EQ(l.s.Row(9), "");
    EXPECT_EQ(l.s.screen.CursorColumn(), 1);
    EXPECT_EQ(l.s.screen.CursorRow(), 10);
    // This cell carried the notice's attribute during the load; the warning is written over it in
    // the normal one.
    EXPECT_EQ(l.s.screen.At(1, 3).attr, 0x07);
  }
}

TEST(LocationFileTest, TheNoticeStandsWhileTheFileIsRead) {
  struct Probe : ByteSource {
    explicit Probe(ScriptedConsole& console) : s(console) {}
    long Read(char* buffer, std::size_t size) override {
      // The source looks at the screen from inside the loader's own call, the one moment when the
      // notice must be visible. Only the first call records it, so later reads can't replace what
      // was seen.
      if (reads++ == 0) {
        row = s.Row(3);
        attr = s.screen.At(1, 3).attr;
      }
      return data.Read(buffer, size);
    }
    ScriptedConsole& s;
    MemoryBytes data{"VE3\r\n"};
    int reads = 0;
    std::string row;
    int attr = 0;
  };
  ScriptedConsole s;
  ProgramState state;
  s.console.MoveCursor(1, 3);
  Probe probe(s);
  ReadDataFile(s.console, state, probe);
  EXPECT_EQ(probe.row, "READING DATA FILE");
  EXPECT_EQ(probe.attr, 0x70);  // black on light grey
  EXPECT_EQ(s.Row(3), "");
}

TEST(LocationFileTest, AReadErrorEndsWithRuntimeError100) {
  struct Failing : ByteSource {
    long Read(char* buffer, std::size_t size) override {
      // The first call delivers a whole line and the start of another, so the error strikes when
      // part of the data has already been taken in. The temporary MemoryBytes starts at its first
      // byte, which is enough because it is used once.
      if (reads++ > 0) return -1;
      return MemoryBytes("VE3\r\nW1").Read(buffer, size);
    }
    int reads = 0;
  } failing;
  ScriptedConsole s;
  ProgramState state;
  s.console.MoveCursor(1, 3);
  EXPECT_EQ(RunProcedure([&] { ReadDataFile(s.console, state, failing); }).exitCode, 100);
  EXPECT_EQ(s.Row(3), "Runtime error 100");
  // Lines read before the error must not pass for a loaded file.
  EXPECT_FALSE(state.DataLoaded);
}

TEST(LocationFileTest, WhatIsNoRegularFileOrFifoIsRefusedUnread) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    // A plain function pointer is enough, since none of the lambdas captures anything.
    void (*make)(const fs::path&);
  } cases[] = {
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
      {"an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"an empty device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
      {"a terminal", [](const fs::path& p) { fs::create_symlink("/dev/tty", p); }},
      {"a socket",
       [](const fs::path& p) {
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         // copy adds no terminating zero. The address was cleared first and the last byte is left
         // alone, so the path ends properly even if it is cut to fit.
         p.string().copy(address.sun_path, sizeof address.sun_path - 1);
         int s = socket(AF_UNIX, SOCK_STREAM, 0);
         // A failed ASSERT leaves just this lambda. The load below would then find no file and end
         // with 1 instead of 100.
         ASSERT_EQ(bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
         // Closing the socket leaves its name in the folder, and that name is what the loader has
         // to refuse.
         close(s);
       }},
  };
  for (const Case& c : cases) {
    ScopedDirectory dir;
    c.make(dir.path() / "ORVELTAN.DAT");
    ScriptedConsole s;
    ProgramState state;
    // Code 100 sets a refusal apart from a missing file, which gives 1. It also catches an empty
    // device being read as a file without lines, which would load without error.
    EXPECT_EQ(RunProcedure([&] { LoadDataFile(s.console, state); }).exitCode, 100) << c.what;
    EXPECT_EQ(s.Row(1), "Runtime error 100") << c.what;
    EXPECT_EQ(state.LineCount, 0) << c.what;
  }
}

TEST(LocationFileTest, AFifoIsReadAsItsWriterWrites) {
  ScopedDirectory dir;
  ASSERT_EQ(mkfifo("ORVELTAN.DAT", 0600), 0);
  // Opening a FIFO for writing blocks until a reader opens it, so the writer needs its own thread
  // while the loader reads on this one.
  std::thread writer([path = dir.path() / "ORVELTAN.DAT"] {
    std::ofstream fifo(path, std::ios::binary);
    // The flush hands over the first line on its own. A short read is thus possible, and the
    // loader must go on until the writer closes its end.
    fifo << "VE3\r\n" << std::flush << "W1\r\n";
  });
  ScriptedConsole s;
  ProgramState state;
  LoadDataFile(s.console, state);
  writer.join();
  EXPECT_EQ(Lines(state), (std::vector<std::string>{"VE3", "W1"}));
}

TEST(LocationFileTest, AnEndlessSourceStopsAtTheByteLimit) {
  // Endless bytes: the line limit ends a source of short lines, the byte limit one endless line.
  struct Endless : ByteSource {
    explicit Endless(std::string_view p) : pattern(p) {}
    long Read(char* buffer, std::size_t size) override {
      // Counting from taken carries the pattern on across calls: with "y\n" and a buffer of 3, the
      // first call gives "y\ny" and the next starts with the line feed.
      for (std::size_t i = 0; i < size; ++i) buffer[i] = pattern[(taken + i) % pattern.size()];
      taken += size;
      return static_cast<long>(size);
    }
    std::string_view pattern;
    std::size_t taken = 0;
  };
  Endless lines("y\n"), line("x");
  ScriptedConsole s;
  ProgramState state;
  ReadDataFile(s.console, state, lines);
  EXPECT_EQ(state.LineCount, MaxDataLines);
  EXPECT_EQ(s.Row(2), "ORVELTAN.DAT contains more than the 600 lines allotted here for memory.");

  ScriptedConsole t;
  ProgramState other;
  ReadDataFile(t.console, other, line);
  EXPECT_EQ(Lines(other), (std::vector<std::string>{std::string(MaxLineText, 'x')}));
  // The reads add up to the limit exactly, so the last request is not allowed to run past it.
  EXPECT_EQ(line.taken, LineReader::MaxSourceBytes);
  // Reaching the byte limit counts as the end of the data, with neither a warning nor an error.
  EXPECT_TRUE(other.DataLoaded);
  EXPECT_EQ(t.Row(1), "");
}

TEST(LocationFileTest, AMissingFileEndsWithStatus1) {
  // This place lies outside the temporary folder, so the test needs a machine where no data file
  // is installed there.
  const std::string installed = std::string(InstalledDataFolder()) + "/ORVELTAN.DAT";
  ScopedDirectory dir;
  const std::string home = dir.path().string();
  ScriptedConsole s;
  ProgramState state;
  s.console.MoveCursor(1, 3);
  EXPECT_EQ(RunProcedure([&] { LoadDataFile(s.console, state); }).exitCode, 1);
  EXPECT_EQ(s.Beeps(), 1);
  EXPECT_EQ(s.Row(3), "");
  EXPECT_EQ(s.Row(4), "Unable to find file ORVELTAN.DAT in the current subdirectory.");
  EXPECT_EQ(s.Row(5), "Returning you to DOS...");
  EXPECT_EQ(s.Row(6), "");
  EXPECT_EQ(s.screen.CursorRow(), 7);
  // The note for standard error names every place looked in.
  EXPECT_EQ(s.console.ExitNote(), "ORVELTAN.DAT not found; looked for ./ORVELTAN.DAT, " + home +
                                      "/.local/share/orveltan/ORVELTAN.DAT, " + home +
                                      "/share/orveltan/ORVELTAN.DAT and " + installed);
}

TEST(LocationFileTest, TheFileIsFoundByTheDataFileSearch) {
  struct Case {
    const char* file;      // where the file is written, under the current directory
    const char* override;  // ORVELTAN_DAT, under the current directory
  } cases[] = {
      {"ORVELTAN.DAT", nullptr},
      {".local/share/orveltan/orveltan.dat", nullptr},
      {"mine.dat", "mine.dat"},
  };
  for (const Case& c : cases) {
    ScopedDirectory dir;
    std::filesystem::create_directories((dir.path() / c.file).parent_path());
    // The unnamed stream is closed at the end of this statement, so the bytes are on disk before
    // the load starts.
    std::ofstream(dir.path() / c.file, std::ios::binary) << "VE3\r\nW1\r\n";
    const std::string named = c.override ? (dir.path() / c.override).string() : "";
    // A null value leaves the variable unset. Declared after dir, this object is undone first, and
    // dir then restores the values from before the test.
    ScopedEnvironment environment{{"ORVELTAN_DAT", c.override ? named.c_str() : nullptr}};
    ScriptedConsole s;
    ProgramState state;
    LoadDataFile(s.console, state);
    EXPECT_EQ(Lines(state), (std::vector<std::string>{"VE3", "W1"})) << c.file;
  }
}

}  // namespace
}  // namespace orveltan::testing
