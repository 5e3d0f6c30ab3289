#pragma once
// The one place where Qt's keys become the key codes the grid rules are written in: the
// numeric keypad (96-105, 110), F-keys (112-123), punctuation (186-222) and the shift state
// (1 Shift, 2 Ctrl, 4 Alt, summed).
//
// Grid controller:
// - Keys: `GridToetsen` (src/platform, so the shell's key preview uses it too) is the one place where
//   Qt keys become the original key codes (keypad 96-105/110, F-keys 112-123, punctuation 186-222)
//   and shift states (1, 2, 4); `GridToetsen::KnopLetter` is the one mapping of Insert/Delete to the
//   button letters I/V. Hosts and tests may call `Tb_KeyDown(code, shift)` (the code by value; it
//   returns the code as the engine left it), `MoveToCell`, `MSHZoekFunctie`, `SpringNaarPlek`,
//   `SortCol`, `fg_EnterCell`, `fg_leavecell` directly. Text reaches a cell only as typed keys:
//   Ctrl+V and composed characters are typed key by key through the same rules; drops and the edit
//   menu are refused.

#include <Qt>

class QKeyEvent;

namespace GridToetsen {

inline constexpr int vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17,
                     vbKeyMenu = 18, vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33, vbKeyPageDown = 34,
                     vbKeyEnd = 35, vbKeyHome = 36, vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39,
                     vbKeyDown = 40, vbKeyInsert = 45, vbKeyDelete = 46, vbKeyNumpad0 = 96,
                     vbKeyNumpad9 = 105, vbKeyDecimal = 110, vbKeyDivide = 111, vbKeyF1 = 112, vbKeyF2 = 113,
                     vbKeyF3 = 114, vbKeyF4 = 115, vbKeyF5 = 116, vbKeyF6 = 117, vbKeyF7 = 118, vbKeyF8 = 119,
                     vbKeyF9 = 120, vbKeyF10 = 121, vbKeyF11 = 122, vbKeyF12 = 123, vbKeySemicolon = 186,
                     vbKeyComma = 188, vbKeyMinus = 189, vbKeyPoint = 190, vbKeyQuoteLeft = 192,
                     vbKeyBracketLeft = 219, vbKeyQuote = 222,
                     // Two punctuation codes of the full keyboard table that no Qt key gives today.
    vbKeyOem8 = 223, vbKeyOem102 = 226;

// A keypad digit (vbKeyNumpad0 to vbKeyNumpad9) as the key code of the digit it types, '0' to
// '9'; any other key code as it is. Screens that act on a digit key take both rows of digits alike.
inline constexpr int KeypadAlsCijfer(int KeyCode) {
    return KeyCode >= vbKeyNumpad0 && KeyCode <= vbKeyNumpad9 ? KeyCode - (vbKeyNumpad0 - '0') : KeyCode;
}

// The grid controller's own: digit and letter keys, and the shift states.
inline constexpr int vbKey0 = 48, vbKey9 = 57, vbKeyA = 65, vbKeyD = 68, vbKeyE = 69, vbKeyP = 80,
                     vbKeyW = 87, vbKeyZ = 90, vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4;

// Key code of a key event (0 when the key has none).
int KeyCode(const QKeyEvent& e);
// The same for a Qt key with its modifiers (the keypad modifier picks the keypad's codes).
int KeyCode(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The accelerator letter a key stands for on a button bar: Insert is I, Delete is V, a letter
// key itself; 0 for any other key.
int KnopLetter(int KeyCode);
// Shift state of a key event.
int Shift(const QKeyEvent& e);
// Character code a key event types (0 for none); Backspace gives 8.
int KeyAscii(const QKeyEvent& e);

} // namespace GridToetsen
