// The real terminal face over ncursesw: the start-up checks, the copy of the screen model to the
// terminal, keys, the bell, signals, and the restore on every way out.
#include "console/terminal.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "console/console.h"
#include "console/cp437.h"
#include "console/key_map.h"

// Last, so that their macros cannot reach the project's own headers.
#include <curses.h>
#include <termcap.h>

namespace orveltan {
namespace {

constexpr int EscapeDelayMs = 40;       // how long a lone Esc waits for the rest of a sequence
constexpr int PrivateKeyBase = 0x2000;  // curses key codes for the strings taught with define_key
constexpr int LostTerminalStatus = 128 + SIGHUP;
constexpr int EndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int FatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr std::string_view LinuxBellDefaults = "\x1B[10]\x1B[11]";

// DOS colour numbers 0-7 to curses colours: DOS counts blue, green, red, curses red, green, blue.
constexpr short DosToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

bool Usable(const char* capability) {
  // tigetstr answers (char*)-1 for a name that is not a string capability.
  return capability != nullptr && capability != reinterpret_cast<const char*>(-1) &&  // NOLINT(performance-no-int-to-ptr)
         *capability != '\0';
}

// Writes all of `text` with write(2), which a signal handler may call.
void WriteAll(const char* text, std::size_t length) {
  while (length > 0) {
    ssize_t n = write(STDOUT_FILENO, text, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text += n;
    length -= static_cast<std::size_t>(n);
  }
}

void WriteAll(std::string_view text) { WriteAll(text.data(), text.size()); }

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

// What a signal handler needs to put the terminal back, prepared while the program runs: the
// modes the terminal had before, the strings that end attributes, keypad mode and the bell's
// pitch, and where the shell's prompt belongs.
volatile std::sig_atomic_t endSignal = 0;
struct {
  termios modes{};
  bool haveModes = false;
  std::string reset;
  std::string pitchReset;
  std::array<std::string, Screen::Rows> cursorToRow;  // cursor to column 1 of terminal row r
  volatile std::sig_atomic_t armed = 0;
  volatile std::sig_atomic_t pitchChanged = 0;
  volatile std::sig_atomic_t promptRow = 0;
  volatile std::sig_atomic_t promptNewline = 0;
} restore;

void OnEndSignal(int number) { endSignal = number; }

// Restores with async-signal-safe calls only, then lets the signal take its default course
// (SA_RESETHAND has put the default action back).
void OnFatalSignal(int number) {
  if (restore.armed) {
    restore.armed = 0;
    if (restore.haveModes) tcsetattr(STDOUT_FILENO, TCSANOW, &restore.modes);
    WriteAll(restore.reset.data(), restore.reset.size());
    if (restore.pitchChanged) WriteAll(restore.pitchReset.data(), restore.pitchReset.size());
    const std::string& move = restore.cursorToRow[static_cast<std::size_t>(restore.promptRow)];
    WriteAll(move.data(), move.size());
    if (restore.promptNewline) WriteAll("\n", 1);
  }
  raise(number);
}

// The first screen row shown when only `shown` rows fit: the cursor's row stays in view and the
// rows hidden are those farthest from it.
int ViewTop(int shown, int cursorRow) {
  return std::clamp(cursorRow - shown / 2, 1, Screen::Rows - shown + 1);
}

// The curses stand-in of a glyph where the locale cannot show it: line and block characters and a
// few symbols; nothing for the rest.
const cchar_t* StandIn(char32_t u) {
  // The double and mixed lines U+2552-U+256C come in threes per shape.
  if (u >= 0x2552 && u <= 0x256C) {
    const cchar_t* const shapes[] = {WACS_ULCORNER, WACS_URCORNER, WACS_LLCORNER,
                                     WACS_LRCORNER, WACS_LTEE,     WACS_RTEE,
                                     WACS_TTEE,     WACS_BTEE,     WACS_PLUS};
    return shapes[(u - 0x2552) / 3];
  }
  switch (u) {
    case 0x2500: case 0x2550: return WACS_HLINE;
    case 0x2502: case 0x2551: return WACS_VLINE;
    case 0x250C: return WACS_ULCORNER;
    case 0x2510: return WACS_URCORNER;
    case 0x2514: return WACS_LLCORNER;
    case 0x2518: return WACS_LRCORNER;
    case 0x251C: return WACS_LTEE;
    case 0x2524: return WACS_RTEE;
    case 0x252C: return WACS_TTEE;
    case 0x2534: return WACS_BTEE;
    case 0x253C: return WACS_PLUS;
    case 0x2591: case 0x2592: case 0x2593: return WACS_CKBOARD;
    case 0x2588: case 0x2584: case 0x2580: case 0x258C: case 0x2590: case 0x25A0: return WACS_BLOCK;
    case 0x00B0: return WACS_DEGREE;
    case 0x00B1: return WACS_PLMINUS;
    case 0x2264: return WACS_LEQUAL;
    case 0x2265: return WACS_GEQUAL;
    case 0x03C0: return WACS_PI;
    case 0x2022: case 0x2219: case 0x00B7: return WACS_BULLET;
    case 0x00A3: return WACS_STERLING;
    case 0x2190: return WACS_LARROW;
    case 0x2191: return WACS_UARROW;
    case 0x2192: return WACS_RARROW;
    case 0x2193: return WACS_DARROW;
    case 0x2666: return WACS_DIAMOND;
    default: return nullptr;
  }
}

bool Representable(char32_t u) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, static_cast<wchar_t>(u), &state) != static_cast<std::size_t>(-1) &&
         wcwidth(static_cast<wchar_t>(u)) == 1;
}

bool IsBlankCell(const Cell& cell) {
  return (cell.ch == ' ' || cell.ch == 0x00 || cell.ch == 0xFF) && (cell.attr & 0x70) == 0;
}

}  // namespace

struct Terminal::Curses {
  enum class Palette { None, Eight, Sixteen };

  explicit Curses(const Screen& s) : screen(s) {}

  const Screen& screen;
  Palette palette = Palette::None;
  std::array<wchar_t, 256> glyph{};
  std::array<attr_t, 256> glyphAttr{};
  std::unordered_map<int, DosKey> keys;
  int pendingScan = -1;

  bool toneOn = false;
  int toneHertz = 0;
  bool linuxBell = false;

  std::uint64_t drawnVersion = 0;
  bool dirty = true;  // the terminal must be redrawn whatever the model says
  int drawnLines = 0, drawnColumns = 0;
  int top = 1;
  bool closed = false;
  std::array<struct sigaction, std::size(EndSignals) + std::size(FatalSignals)> previous{};

  void SetUpModes();
  void SetUpColours();
  short PairOf(int fg, int bg) const;
  void SetUpGlyphs();
  void SetUpKeys();
  void SetUpRestore();
  void InstallSignals();
  void RemoveSignals();

  void Sync(bool final);
  void DrawRow(int screenRow, int terminalRow, int width);
  void ShowNarrowNotice();
  int PromptRow(int shown) const;
  void NoteCursorForCrash(int shown);
  int GetKey();
  void Sleep(int milliseconds);
  void Ring();
  void Close();
};

// Keeps the terminal on its normal screen: the last screen must stay visible after the end, and
// suspending must not take it away. newterm has already queued the switch to the alternate
// screen, so that goes out now and the switch back follows at once; both strings are then emptied
// for the rest of the run (endwin, resuming after Ctrl-Z).
static void StayOnTheNormalScreen() {
  char* enter = tigetstr("smcup");
  char* leave = tigetstr("rmcup");
  if (Usable(enter) && Usable(leave)) {
    doupdate();
    WriteAll(Expand(leave));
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
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < 16; ++fg) {
      short pair = PairOf(fg, bg);
      if (pair == 0) continue;
      short colour = palette == Palette::Sixteen ? static_cast<short>(DosToCurses[fg & 7] + (fg & 8))
                                                 : DosToCurses[fg & 7];
      init_pair(pair, colour, DosToCurses[bg]);
    }
  }
}

// The colour pair of a DOS foreground (0-15) and background (0-7). The numbering puts light grey
// on black, the program's usual colours, on pair 0. With eight colours the intensity bit is left
// out, and A_BOLD shows it instead.
short Terminal::Curses::PairOf(int fg, int bg) const {
  if (palette == Palette::Sixteen) return static_cast<short>(bg * 16 + (fg ^ 7));
  return static_cast<short>(bg * 8 + ((fg & 7) ^ 7));
}

void Terminal::Curses::SetUpGlyphs() {
  bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  for (int b = 0; b < 256; ++b) {
    char32_t u = Cp437ToUnicode(static_cast<unsigned char>(b));
    wchar_t shown = L'?';
    attr_t extra = A_NORMAL;
    if (utf8) {
      if (wcwidth(static_cast<wchar_t>(u)) == 1) shown = static_cast<wchar_t>(u);
    } else if (u == 0x00A0 || (u >= 0x20 && u < 0x7F)) {
      shown = u == 0x00A0 ? L' ' : static_cast<wchar_t>(u);
    } else if (const cchar_t* standIn = StandIn(u)) {
      wchar_t text[CCHARW_MAX + 1] = {};
      short pair = 0;
      getcchar(standIn, text, &extra, &pair, nullptr);
      shown = text[0];
    } else if (Representable(u)) {
      shown = static_cast<wchar_t>(u);
    }
    glyph[static_cast<std::size_t>(b)] = shown;
    glyphAttr[static_cast<std::size_t>(b)] = extra;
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
  restore.reset = Expand(tigetstr("sgr0")) + Expand(tigetstr("op")) + Expand(tigetstr("cnorm")) +
                  Expand(tigetstr("rmkx"));
  restore.pitchReset = std::string(LinuxBellDefaults);
  char* move = tigetstr("cup");
  for (int row = 0; row < Screen::Rows; ++row)
    restore.cursorToRow[static_cast<std::size_t>(row)] = Expand(tiparm(move, row, 0));
}

void Terminal::Curses::InstallSignals() {
  std::size_t i = 0;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a key wait must come back with EINTR so the program can end.
  action.sa_handler = OnEndSignal;
  action.sa_flags = 0;
  for (int number : EndSignals) {
    sigaction(number, &action, &previous[i]);
    // A signal the program was started with ignored (nohup, a background job) stays ignored.
    if (previous[i].sa_handler == SIG_IGN) sigaction(number, &previous[i], nullptr);
    ++i;
  }
  action.sa_handler = OnFatalSignal;
  action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
  for (int number : FatalSignals) sigaction(number, &action, &previous[i++]);
  restore.armed = 1;
}

void Terminal::Curses::RemoveSignals() {
  restore.armed = 0;
  std::size_t i = 0;
  for (int number : EndSignals) sigaction(number, &previous[i++], nullptr);
  for (int number : FatalSignals) sigaction(number, &previous[i++], nullptr);
}

void Terminal::Curses::DrawRow(int screenRow, int terminalRow, int width) {
  std::array<cchar_t, Screen::Columns> line{};
  for (int x = 0; x < width; ++x) {
    const Cell& cell = screen.At(x + 1, screenRow);
    int fg = cell.attr & 0x0F;
    int bg = (cell.attr >> 4) & 0x07;
    attr_t style = glyphAttr[cell.ch];
    short pair = palette == Palette::None ? short{0} : PairOf(fg, bg);
    if (palette != Palette::Sixteen && (fg & Screen::IntensityBit)) style |= A_BOLD;
    if (palette == Palette::None && bg != 0) style |= A_REVERSE;
    wchar_t text[2] = {glyph[cell.ch], L'\0'};
    setcchar(&line[static_cast<std::size_t>(x)], text, style, pair, nullptr);
  }
  mvwadd_wchnstr(stdscr, terminalRow, 0, line.data(), width);
}

void Terminal::Curses::ShowNarrowNotice() {
  std::string notice = "Please widen this window to " + std::to_string(Screen::Columns) + " columns (now " +
                       std::to_string(COLS) + ").";
  mvwaddnstr(stdscr, 0, 0, notice.c_str(), std::max(COLS - 1, 1));
}

// The terminal row (from 0) where the shell's prompt belongs after the end: below the cursor and
// below every row in view that shows something.
int Terminal::Curses::PromptRow(int shown) const {
  int below = screen.CursorRow();
  for (int row = top; row < top + shown; ++row) {
    for (int column = 1; column <= Screen::Columns; ++column) {
      if (!IsBlankCell(screen.At(column, row))) {
        below = std::max(below, row + 1);
        break;
      }
    }
  }
  return below - top;
}

void Terminal::Curses::NoteCursorForCrash(int shown) {
  int row = PromptRow(shown);
  restore.promptRow = std::min({row, LINES - 1, Screen::Rows - 1});
  restore.promptNewline = row >= LINES ? 1 : 0;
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
    restore.promptRow = 1;
    restore.promptNewline = 0;
  } else {
    top = ViewTop(shown, screen.CursorRow());
    int width = std::min(COLS, Screen::Columns);
    for (int i = 0; i < shown; ++i) DrawRow(top + i, i, width);
    wmove(stdscr, screen.CursorRow() - top, std::min(screen.CursorColumn(), width) - 1);
    NoteCursorForCrash(shown);
  }
  wnoutrefresh(stdscr);
  doupdate();
  drawnVersion = screen.Version();
  drawnLines = LINES;
  drawnColumns = COLS;
  dirty = false;
}

int Terminal::Curses::GetKey() {
  if (pendingScan >= 0) {
    int code = pendingScan;
    pendingScan = -1;
    return code;
  }
  for (;;) {
    if (endSignal != 0) throw ProgramExit{128 + endSignal};
    Sync(false);
    wint_t received = 0;
    errno = 0;
    int kind = wget_wch(stdscr, &received);
    if (kind == ERR) {
      if (errno == EINTR || errno == EILSEQ) continue;  // a signal, or bytes that are no character
      // The terminal has gone (a hang-up, a closed pseudo-terminal): end instead of spinning.
      throw ProgramExit{LostTerminalStatus};
    }
    std::optional<DosKey> key;
    if (kind == KEY_CODE_YES) {
      if (received == KEY_RESIZE) {
        dirty = true;
        clearok(curscr, TRUE);
        continue;
      }
      auto found = keys.find(static_cast<int>(received));
      if (found != keys.end()) key = found->second;
    } else {
      key = CharacterKey(static_cast<char32_t>(received));
    }
    if (!key) continue;
    if (key->extended) {
      pendingScan = key->code;
      return 0;
    }
    return key->code;
  }
}

void Terminal::Curses::Sleep(int milliseconds) {
  timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&left, &left) == -1 && errno == EINTR) {
    if (endSignal != 0) throw ProgramExit{128 + endSignal};
  }
}

void Terminal::Curses::Ring() {
  if (closed) return;
  Sync(false);
  beep();
}

void Terminal::Curses::Close() {
  if (closed) return;
  if (COLS < Screen::Columns) dirty = true;  // the notice gives way to what fits of the screen
  Sync(true);
  int shown = std::min(LINES, Screen::Rows);
  int row = PromptRow(shown);
  RemoveSignals();
  if (restore.pitchChanged) WriteAll(restore.pitchReset);
  endwin();
  closed = true;
  // endwin leaves the cursor on the terminal's last line; the prompt belongs under the screen.
  std::string move = Expand(tiparm(tigetstr("cup"), std::min(row, LINES - 1), 0));
  if (row >= LINES) move += '\n';
  WriteAll(move);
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
  restore.haveModes = tcgetattr(STDOUT_FILENO, &restore.modes) == 0;
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    error = std::string("the terminal \"") + termName + "\" cannot be opened";
    return nullptr;
  }
  std::unique_ptr<Terminal> face(new Terminal(screen));
  Curses& c = *face->curses_;
  c.linuxBell = std::string_view(termName).substr(0, 5) == "linux";
  c.SetUpModes();
  c.SetUpColours();
  c.SetUpGlyphs();
  c.SetUpKeys();
  c.SetUpRestore();
  c.InstallSignals();
  return face;
}

int Terminal::GetKey() { return curses_->GetKey(); }

void Terminal::ToneOn(int hertz) {
  Curses& c = *curses_;
  bool starting = !c.toneOn;
  c.toneOn = true;
  c.toneHertz = hertz;
  if (starting && !c.linuxBell) c.Ring();
}

void Terminal::ToneOff() {
  Curses& c = *curses_;
  c.toneOn = false;
  if (restore.pitchChanged) {
    WriteAll(restore.pitchReset);
    restore.pitchChanged = 0;
  }
}

void Terminal::Pause(int milliseconds) {
  Curses& c = *curses_;
  c.Sync(false);
  if (c.toneOn && c.linuxBell && !c.closed) {
    // The Linux console sets the bell's pitch and length: each tone sounds for its pause.
    std::string tone = "\x1B[10;" + std::to_string(c.toneHertz) + "]\x1B[11;" +
                       std::to_string(milliseconds) + "]\a";
    restore.pitchChanged = 1;
    WriteAll(tone);
  }
  c.Sleep(milliseconds);
}

void Terminal::Bell() { curses_->Ring(); }

void Terminal::Sync() { curses_->Sync(false); }

void Terminal::Close() { curses_->Close(); }

}  // namespace orveltan
