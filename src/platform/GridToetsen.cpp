/*
 * Translates Qt key events into the numbers that key-handling code works with: a code for the key
 * pressed, a bit mask of the modifiers held, and the character typed. The key code depends on the
 * key and on whether it sits on the keypad, while the character comes from the event's text, so
 * one press can give a code without a character. Nothing is stored between calls, and 0 means
 * there is nothing to report.
 */
#include "platform/GridToetsen.h"

#include <QKeyEvent>

namespace GridToetsen {

int KeyCode(const QKeyEvent& e) {
    return KeyCode(e.key(), e.modifiers());
}

int KnopLetter(int KeyCode) {
    if (KeyCode == vbKeyInsert) return 'I';
    if (KeyCode == vbKeyDelete) return 'V';
    return KeyCode >= 'A' && KeyCode <= 'Z' ? KeyCode : 0;
}

int KeyCode(int k, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers & Qt::KeypadModifier;
    // Keypad keys go first because Qt gives them the same key values as the main keys: plus is 107
    // here but 187 below. Keypad keys without a case here, such as Enter, fall through to the
    // general table.
    if (keypad) {
        if (k >= Qt::Key_0 && k <= Qt::Key_9) return vbKeyNumpad0 + (k - Qt::Key_0);
        switch (k) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            return 109;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return vbKeyDecimal;
        case Qt::Key_Slash:
            return 111;
        default:
            break;
        }
    }
    // Qt reports a letter key as its capital whatever the Shift state, so b and B both give 66.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 65 + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return 48 + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace:
        return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vbKeyReturn;
    case Qt::Key_Shift:
        return vbKeyShift;
    case Qt::Key_Control:
        return vbKeyControl;
    case Qt::Key_Alt:
        return vbKeyMenu;
    case Qt::Key_Escape:
        return vbKeyEscape;
    case Qt::Key_Space:
        return vbKeySpace;
    case Qt::Key_PageUp:
        return vbKeyPageUp;
    case Qt::Key_PageDown:
        return vbKeyPageDown;
    case Qt::Key_End:
        return vbKeyEnd;
    case Qt::Key_Home:
        return vbKeyHome;
    case Qt::Key_Left:
        return vbKeyLeft;
    case Qt::Key_Up:
        return vbKeyUp;
    case Qt::Key_Right:
        return vbKeyRight;
    case Qt::Key_Down:
        return vbKeyDown;
    case Qt::Key_Insert:
        return vbKeyInsert;
    case Qt::Key_Delete:
        return vbKeyDelete;
    case Qt::Key_Semicolon:
        return 186;
    // Both characters of one key on a US layout share a code, so Shift does not change the result.
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return vbKeyComma;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return vbKeyMinus;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return vbKeyPoint;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
        return 192;
    case Qt::Key_BracketLeft:
        return 219;
    case Qt::Key_Backslash:
        return 220;
    case Qt::Key_BracketRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    default:
        return 0;
    }
}

// The bits add up: Shift with Ctrl gives 3, all three give 7.
int Shift(const QKeyEvent& e) {
    int s = 0;
    if (e.modifiers() & Qt::ShiftModifier) s |= 1;
    if (e.modifiers() & Qt::ControlModifier) s |= 2;
    if (e.modifiers() & Qt::AltModifier) s |= 4;
    return s;
}

int KeyAscii(const QKeyEvent& e) {
    // These keys are settled before the modifier test, so Ctrl+Enter still gives 13 while Ctrl+C
    // gives 0.
    if (e.key() == Qt::Key_Backspace) return 8;
    if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) return 13;
    if (e.key() == Qt::Key_Escape) return 27;
    if (e.key() == Qt::Key_Tab) return 9;
    const QString t = e.text();
    // Keys such as the arrows carry no text and end here.
    if (t.isEmpty() || (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return 0;
    // The whole character: a pair of UTF-16 units (an emoji) is one key, never half of one.
    const char32_t c = QStringView(t).toUcs4().value(0);
    // The Delete key's text (127) is no character: it removes one, it does not type one.
    return c >= 32 && c != 127 ? int(c) : 0;
}

} // namespace GridToetsen
