// The real terminal face over ncursesw: the start-up checks, the terminal's modes, the copy of the
// screen model to the terminal, keys and the bell. Glyphs, the crash restore and the view
// decisions have files of their own.
#include "console/terminal.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "console/console.h"
#include "console/key_map.h"
#include "console/terminal_glyphs.h"
#include "console/terminal_restore.h"
#include "console/terminal_view.h"

// Last, so that their macros cannot reach the project's own headers.
#include <curses.h>
#include <termcap.h>

namespace orveltan {
namespace {

constexpr int EscapeDelayMs = 40;       // how long a lone Esc waits for the rest of a sequence
constexpr int PrivateKeyBase = 0x2000;  // curses key codes for the strings taught with define_key
constexpr int LostTerminalStatus = 128 + SIGHUP;
// Keys kept while the program sleeps or beeps, as many as the DOS keyboard buffer held; more are
// dropped, so a paste cannot fill the terminal's input and hold a Ctrl-C typed after it.
constexpr std::size_t TypeAheadKeys = 15;
constexpr std::string_view LinuxBellDefaults = "\x1B[10]\x1B[11]";

bool Usable(const char* capability) {
  // tigetstr answers (char*)-1 for a name that is not a string capability.
  return capability != nullptr &&
         capability != reinterpret_cast<const char*>(-1) &&  // NOLINT(performance-no-int-to-ptr)
         *capability != '\0';
}

// A terminfo string with its padding worked out, as bytes to write later.
std::string* expandTarget = nullptr;
int ExpandChar(int c) {
  expandTarget->push_back(static_cast<char>(c));
  return c;
}
std::string Expand(const char* capability) {
  std::string out;
  if (!Usable(capability)) return out;
  expandTarget = &out;
  tputs(capability, 1, ExpandChar);
  expandTarget = nullptr;
  return out;
}

// Ends the program with 128 + the signal's number when a signal to end has come.
void EndOnSignal() {
  if (int signal = PendingEndSignal()) throw ProgramExit{128 + signal};
}

}  // namespace

struct Terminal::Curses {
  enum class Palette { None, Eight, Sixteen };

  explicit Curses(const Screen& s) : screen(s) {}

  const Screen& screen;
  Palette palette = Palette::None;
  std::array<Glyph, 256> glyphs{};
  std::unordered_map<int, DosKey> keys;
  std::deque<DosKey> typedAhead;  // keys taken from the terminal while the program slept or beeped
  int pendingScan = -1;

  bool toneOn = false;
  int toneHertz = 0;
  bool linuxBell = false;

  std::uint64_t drawnVersion = 0;
  bool dirty = true;  // the terminal must be redrawn whatever the model says
  int drawnLines = 0, drawnColumns = 0;
  int top = 1;
  // The row drawn at the terminal's top, counted over the whole run (the screen's scrolls plus
  // its row); 0 while no frame of the screen is there.
  std::uint64_t drawnStart = 0;
  bool closed = false;

  void SetUpModes();
  void SetUpColours();
  void SetUpKeys();
  void SetUpRestore();

  void Sync(bool final);
  void DrawRow(const Cell* cells, int terminalRow, int width);
  void PushToHistory(std::uint64_t from, std::uint64_t to, int shown, int width);
  void ScrollTerminal(int count);
  void ShowNarrowNotice();
  int Read(wint_t& received, int milliseconds);
  bool TakeEscapeRest();
  std::optional<DosKey> Decode(int kind, wint_t received);
  bool TakeKeyAtOnce(std::optional<DosKey>& key);
  std::optional<DosKey> ReadKey();
  void TakeWaitingKeys();
  int GetKey();
  void ToneOn(int hertz);
  void ToneOff();
  void Pause(int milliseconds);
  void Sleep(int milliseconds);
  void Ring();
  void Close();
};

// Keeps the terminal on its normal screen: the last screen must stay visible after the end, and
// suspending must not take it away. newterm has already queued the switch to the alternate
// screen, so that goes out now and the switch back follows at once; both strings are then emptied
// for the rest of the run (endwin, resuming after Ctrl-Z). The switch back puts the cursor where
// the shell left it, behind curses' back: it goes back to where curses has it, and the first
// frame clears every cell, so none of the shell's text stays.
static void StayOnTheNormalScreen() {
  char* enter = tigetstr("smcup");
  char* leave = tigetstr("rmcup");
  if (Usable(enter) && Usable(leave)) {
    doupdate();
    WriteToTerminal(Expand(leave) + Expand(tiparm(tigetstr("cup"), getcury(curscr), getcurx(curscr))));
    clearok(curscr, TRUE);
  }
  if (Usable(enter)) enter[0] = '\0';
  if (Usable(leave)) leave[0] = '\0';
}

void Terminal::Curses::SetUpModes() {
  StayOnTheNormalScreen();
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  // Curses scrolls no rows by itself: the rows that leave the top are scrolled off on purpose,
  // into the terminal's history (PushToHistory).
  idlok(stdscr, FALSE);
  typeahead(-1);  // draw in full even while keys are waiting
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(EscapeDelayMs);
  // Ctrl+S and Ctrl+Q are keys here, not flow control.
  termios modes{};
  if (tcgetattr(STDOUT_FILENO, &modes) == 0) {
    modes.c_iflag &= static_cast<tcflag_t>(~IXON);
    tcsetattr(STDOUT_FILENO, TCSANOW, &modes);
  }
  def_prog_mode();
}

void Terminal::Curses::SetUpColours() {
  if (!has_colors() || start_color() == ERR) return;
  if (COLORS >= 16 && COLOR_PAIRS >= 128)
    palette = Palette::Sixteen;
  else if (COLORS >= 8 && COLOR_PAIRS >= 64)
    palette = Palette::Eight;
  else
    return;
  // Pair 0 is light grey on black already, as no default colours are asked for.
  bool sixteen = palette == Palette::Sixteen;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < 16; ++fg) {
      short pair = ColourPair(fg, bg, sixteen);
      if (pair == 0) continue;
      short colour = sixteen ? static_cast<short>(AnsiColour(fg) + (fg & 8)) : AnsiColour(fg);
      init_pair(pair, colour, AnsiColour(bg));
    }
  }
}

void Terminal::Curses::SetUpKeys() {
  // The terminal's own description first: curses decodes these strings already.
  for (const std::string& name : KeyCapabilityNames()) {
    char* sequence = tigetstr(name.c_str());
    if (!Usable(sequence)) continue;
    std::optional<DosKey> key = CapabilityKey(name, sequence);
    int code = key_defined(sequence);
    if (key && code > 0) keys.emplace(code, *key);
  }
  // Then the common strings the description lacks (a terminal inside tmux or screen often sends
  // keys its TERM does not list); a string it has keeps the meaning the description gives it.
  int next = PrivateKeyBase;
  for (const KnownSequence& known : KnownSequences()) {
    int code = key_defined(known.sequence.c_str());
    if (code == 0) {
      if (define_key(known.sequence.c_str(), next) == OK) keys.emplace(next++, known.key);
    } else if (code > 0) {
      keys.emplace(code, known.key);
    }
  }
}

void Terminal::Curses::SetUpRestore() {
  RestoreStrings strings;
  strings.reset =
      Expand(tigetstr("sgr0")) + Expand(tigetstr("op")) + Expand(tigetstr("cnorm")) + Expand(tigetstr("rmkx"));
  strings.pitchReset = std::string(LinuxBellDefaults);
  char* move = tigetstr("cup");
  for (std::size_t row = 0; row < strings.cursorToRow.size(); ++row)
    strings.cursorToRow[row] = Expand(tiparm(move, static_cast<int>(row), 0));
  PrepareRestore(std::move(strings));
}

void Terminal::Curses::DrawRow(const Cell* cells, int terminalRow, int width) {
  std::array<cchar_t, Screen::Columns> line{};
  bool sixteen = palette == Palette::Sixteen;
  for (int x = 0; x < width; ++x) {
    const Cell& cell = cells[x];
    int fg = cell.attr & 0x0F;
    int bg = (cell.attr >> 4) & 0x07;
    const Glyph& glyph = glyphs[cell.ch];
    attr_t style = glyph.alternateCharset ? A_ALTCHARSET : A_NORMAL;
    short pair = palette == Palette::None ? short{0} : ColourPair(fg, bg, sixteen);
    if (!sixteen && (fg & Screen::IntensityBit)) style |= A_BOLD;
    if (palette == Palette::None && bg != 0) style |= A_REVERSE;
    wchar_t text[2] = {glyph.character, L'\0'};
    setcchar(&line[static_cast<std::size_t>(x)], text, style, pair, nullptr);
  }
  mvwadd_wchnstr(stdscr, terminalRow, 0, line.data(), width);
}

// The rows that left the top of the view since the last frame (from `from` up to `to`, counted
// as drawnStart is) go into the terminal's history, in order, each once: drawn at the top and
// scrolled off by the terminal itself. Curses would often redraw them in place instead (when rows
// repeat it cannot tell how far the screen moved), and then they would be gone.
void Terminal::Curses::PushToHistory(std::uint64_t from, std::uint64_t to, int shown, int width) {
  const std::uint64_t scrolls = screen.Scrolls();
  const auto held = static_cast<std::uint64_t>(Screen::HeldScrolledRows);
  if (scrolls > held) from = std::max(from, scrolls - held + 1);  // older rows are no longer kept
  while (from < to) {
    int count = static_cast<int>(std::min(to - from, static_cast<std::uint64_t>(shown)));
    for (int i = 0; i < count; ++i) {
      std::uint64_t row = from + static_cast<std::uint64_t>(i);
      const Cell* cells = row > scrolls ? &screen.At(1, static_cast<int>(row - scrolls)) : screen.ScrolledOffRow(row);
      DrawRow(cells, i, width);
    }
    wnoutrefresh(stdscr);
    doupdate();
    ScrollTerminal(count);
    from += static_cast<std::uint64_t>(count);
  }
}

// Scrolls the whole terminal up `count` rows with line feeds on its last row, which terminals keep
// in their history.
void Terminal::Curses::ScrollTerminal(int count) {
  const char* region = tigetstr("csr");
  const char* forward = tigetstr("ind");
  const char* move = tigetstr("cup");
  std::string out = Usable(region) ? Expand(tiparm(region, 0, LINES - 1)) : std::string();
  out += Expand(tiparm(move, LINES - 1, 0));
  for (int i = 0; i < count; ++i) out += Usable(forward) ? Expand(forward) : std::string("\n");
  out += Expand(tiparm(move, getcury(curscr), getcurx(curscr)));
  WriteToTerminal(out);
  // Curses no longer knows what the terminal shows: the next frame draws every row whole (without
  // clearing the terminal, which would put its rows into the history again).
  redrawwin(stdscr);
}

void Terminal::Curses::ShowNarrowNotice() {
  std::string notice =
      "Please widen this window to " + std::to_string(Screen::Columns) + " columns (now " + std::to_string(COLS) + ").";
  mvwaddnstr(stdscr, 0, 0, notice.c_str(), std::max(COLS - 1, 1));
}

void Terminal::Curses::Sync(bool final) {
  if (closed) return;
  if (LINES != drawnLines || COLS != drawnColumns) dirty = true;
  if (!dirty && screen.Version() == drawnVersion) return;
  if (dirty) werase(stdscr);
  int shown = std::min(LINES, Screen::Rows);
  if (COLS < Screen::Columns && !final) {
    if (!dirty) werase(stdscr);
    ShowNarrowNotice();
    NotePromptRow(1, LINES);
    drawnStart = 0;
  } else {
    top = ViewTop(screen, shown);
    int width = std::min(COLS, Screen::Columns);
    std::uint64_t start = screen.Scrolls() + static_cast<std::uint64_t>(top);
    if (!dirty && drawnStart != 0 && start > drawnStart) PushToHistory(drawnStart, start, shown, width);
    drawnStart = start;
    for (int i = 0; i < shown; ++i) DrawRow(&screen.At(1, top + i), i, width);
    wmove(stdscr, screen.CursorRow() - top, std::min(screen.CursorColumn(), width) - 1);
    NotePromptRow(PromptRow(screen, top, shown), LINES);
  }
  wnoutrefresh(stdscr);
  doupdate();
  drawnVersion = screen.Version();
  drawnLines = LINES;
  drawnColumns = COLS;
  dirty = false;
}

// One read from curses: a character, a key code or ERR. `milliseconds` is how long it may wait
// for the first byte (-1: until one comes).
int Terminal::Curses::Read(wint_t& received, int milliseconds) {
  wtimeout(stdscr, milliseconds);
  errno = 0;
  received = 0;
  return wget_wch(stdscr, &received);
}

// After an Esc: takes what came with it at once as part of the same key, so Alt+X or a sequence
// the key table does not know is one key rather than an Esc and letters. False for a lone Esc.
bool Terminal::Curses::TakeEscapeRest() {
  std::u32string rest;
  bool taken = false;
  for (;;) {
    wint_t received = 0;
    // The first byte must be there already; the rest of a sequence may come in pieces.
    int kind = Read(received, rest.empty() ? 0 : EscapeDelayMs);
    if (kind == ERR) break;  // nothing more, or a signal
    if (kind == KEY_CODE_YES) {
      // A key curses decoded right after the Esc (Alt+Up) is the same key; a resize stays itself.
      if (received == KEY_RESIZE || !rest.empty())
        ungetch(static_cast<int>(received));
      else
        taken = true;
      break;
    }
    EscapeStep step = NextInEscape(rest, static_cast<char32_t>(received));
    if (step == EscapeStep::NotPart) {
      unget_wch(static_cast<wchar_t>(received));
      break;
    }
    rest.push_back(static_cast<char32_t>(received));
    if (step == EscapeStep::Last) break;
  }
  return taken || !rest.empty();
}

// The key curses delivered, as the program reads it; nothing for a resize, which redraws.
std::optional<DosKey> Terminal::Curses::Decode(int kind, wint_t received) {
  if (kind != KEY_CODE_YES) {
    if (received == KeyEsc && TakeEscapeRest()) return KeyWithoutDosCode;
    return CharacterKey(static_cast<char32_t>(received)).value_or(KeyWithoutDosCode);
  }
  if (received == KEY_RESIZE) {
    dirty = true;
    clearok(curscr, TRUE);
    return std::nullopt;
  }
  auto found = keys.find(static_cast<int>(received));
  return found != keys.end() ? found->second : KeyWithoutDosCode;
}

// A key curses can give without waiting (it may hold bytes read ahead), decoded into `key`; true
// when it took something from the input, a key or not.
bool Terminal::Curses::TakeKeyAtOnce(std::optional<DosKey>& key) {
  wint_t received = 0;
  int kind = Read(received, 0);
  if (kind == ERR) return errno == EILSEQ;  // bytes that are no character, dropped
  key = Decode(kind, received);
  return true;
}

// Waits for one key from the terminal; nothing for a resize, a signal or bytes that are no
// character. A terminal that has gone ends the program.
std::optional<DosKey> Terminal::Curses::ReadKey() {
  std::optional<DosKey> key;
  if (!WaitForInput([this, &key] { return TakeKeyAtOnce(key); })) return key;
  wint_t received = 0;
  int kind = Read(received, -1);
  if (kind != ERR) return Decode(kind, received);
  if (errno == EINTR || errno == EILSEQ) return std::nullopt;
  // A hang-up, a closed pseudo-terminal: end instead of spinning.
  throw ProgramExit{LostTerminalStatus};
}

void Terminal::Curses::TakeWaitingKeys() {
  if (closed) return;
  for (;;) {
    wint_t received = 0;
    int kind = Read(received, 0);
    if (kind == ERR && errno != EILSEQ) break;  // nothing more waiting, or a signal
    std::optional<DosKey> key = kind == ERR ? std::nullopt : Decode(kind, received);
    if (key && typedAhead.size() < TypeAheadKeys) typedAhead.push_back(*key);
  }
  EndOnSignal();
}

int Terminal::Curses::GetKey() {
  if (pendingScan >= 0) {
    int code = pendingScan;
    pendingScan = -1;
    return code;
  }
  std::optional<DosKey> key;
  if (!typedAhead.empty()) {
    key = typedAhead.front();
    typedAhead.pop_front();
  }
  while (!key) {
    EndOnSignal();
    Sync(false);
    key = ReadKey();
  }
  if (key->extended) {
    pendingScan = key->code;
    return 0;
  }
  return key->code;
}

void Terminal::Curses::ToneOn(int hertz) {
  bool starting = !toneOn;
  toneOn = true;
  toneHertz = hertz;
  if (starting && !linuxBell) Ring();
}

void Terminal::Curses::ToneOff() {
  toneOn = false;
  ResetPitch();
}

void Terminal::Curses::Pause(int milliseconds) {
  Sync(false);
  if (toneOn && linuxBell && !closed) {
    // The Linux console sets the bell's pitch and length: each tone sounds for its pause.
    std::string tone = "\x1B[10;" + std::to_string(toneHertz) + "]\x1B[11;" + std::to_string(milliseconds) + "]\a";
    NotePitchChanged();
    WriteToTerminal(tone);
  }
  Sleep(milliseconds);
}

void Terminal::Curses::Sleep(int milliseconds) {
  TakeWaitingKeys();
  timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&left, &left) == -1 && errno == EINTR) EndOnSignal();
  TakeWaitingKeys();
}

void Terminal::Curses::Ring() {
  if (closed) return;
  Sync(false);
  beep();
  TakeWaitingKeys();
}

void Terminal::Curses::Close() {
  if (closed) return;
  // A second Ctrl-C (or a Ctrl-Z) while the terminal is put back waits until the process has
  // ended, so the restore always runs to its end.
  HoldSignalsForTheEnd();
  if (COLS < Screen::Columns) dirty = true;  // the notice gives way to what fits of the screen
  Sync(true);
  ResetPitch();
  endwin();
  RestoreTerminalModes();
  closed = true;
  // endwin leaves the cursor on the terminal's last line; the prompt belongs under the screen.
  PlacePromptAfterEnd();
  RemoveSignalHandlers();
}

Terminal::Terminal(const Screen& screen) : curses_(std::make_unique<Curses>(screen)) {}

Terminal::~Terminal() { Close(); }

std::unique_ptr<Terminal> Terminal::Open(const Screen& screen, std::string& error) {
  std::setlocale(LC_ALL, "");
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "standard input and standard output must be a terminal";
    return nullptr;
  }
  const char* termName = std::getenv("TERM");
  if (termName == nullptr || *termName == '\0') {
    error = "the terminal type is not known: TERM is not set";
    return nullptr;
  }
  // The description is looked at first, on its own: newterm would leave memory behind when it
  // fails, and a terminal that cannot move the cursor is refused before its modes change.
  int found = tgetent(nullptr, termName);
  if (found != 1) {
    error = found == 0 ? std::string("the terminal type \"") + termName + "\" is not known"
                       : std::string("no terminal descriptions can be read");
    return nullptr;
  }
  if (!Usable(tigetstr("cup"))) {
    error = std::string("the terminal type \"") + termName + "\" cannot move the cursor";
    return nullptr;
  }
  SaveTerminalModes();
  // From here on a signal only sets a note that the first wait reads.
  InstallSignalHandlers();
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    RemoveSignalHandlers();
    error = std::string("the terminal \"") + termName + "\" cannot be opened";
    return nullptr;
  }
  std::unique_ptr<Terminal> face(new Terminal(screen));
  Curses& c = *face->curses_;
  c.linuxBell = std::string_view(termName).substr(0, 5) == "linux";
  c.SetUpModes();
  c.SetUpColours();
  c.glyphs = MakeGlyphTable();
  c.SetUpKeys();
  c.SetUpRestore();
  return face;
}

int Terminal::GetKey() { return curses_->GetKey(); }

void Terminal::ShowNow() { curses_->Sync(false); }

void Terminal::EndIfSignalled() { EndOnSignal(); }

void Terminal::ToneOn(int hertz) { curses_->ToneOn(hertz); }

void Terminal::ToneOff() { curses_->ToneOff(); }

void Terminal::Pause(int milliseconds) { curses_->Pause(milliseconds); }

void Terminal::Bell() { curses_->Ring(); }

void Terminal::Close() { curses_->Close(); }

}  // namespace orveltan
