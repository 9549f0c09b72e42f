// Key codes as the program reads them: the plain codes it acts on, and the scan codes that follow
// the 0 of an extended key.
#pragma once

namespace orveltan {

constexpr int KeyExtended = 0;  // an extended key: its scan code comes at the next read
constexpr int KeyBell = 7;      // written to the screen, it sounds the bell
constexpr int KeyBackspace = 8;
constexpr int KeyEnter = 13;
constexpr int KeyEsc = 27;

// Scan codes of the extended keys.
namespace scan {
constexpr int CtrlAt = 3;  // Ctrl+@ (the NUL character)
constexpr int ShiftTab = 15;
constexpr int F1 = 59;  // F1-F10: 59-68
constexpr int Home = 71;
constexpr int Up = 72;
constexpr int PgUp = 73;
constexpr int Left = 75;
constexpr int Center = 76;  // keypad 5
constexpr int Right = 77;
constexpr int End = 79;
constexpr int Down = 80;
constexpr int PgDn = 81;
constexpr int Ins = 82;
constexpr int Del = 83;
constexpr int ShiftF1 = 84;  // Shift+F1-F10: 84-93
constexpr int CtrlF1 = 94;   // Ctrl+F1-F10: 94-103
constexpr int AltF1 = 104;   // Alt+F1-F10: 104-113
constexpr int F11 = 133;
constexpr int F12 = 134;
constexpr int ShiftF11 = 135;  // then Shift+F12, Ctrl+F11, Ctrl+F12, Alt+F11, Alt+F12: 136-140
// No DOS key has it: the code of a key that has no DOS code (see KeyWithoutDosCode).
constexpr int NoDosCode = 255;
}  // namespace scan

}  // namespace orveltan
