#pragma once
// Message boxes and input boxes of every screen go through here. A running program shows a
// real QMessageBox/QInputDialog; a test scripts the answers beforehand and reads back what was
// asked, so no modal box ever blocks a test.
//
// Platform layer:
// - `MessageService` (replaces message boxes and input boxes): `MsgBox(prompt, style, title)` with
//   the original's style/result constants, `InputBox`; tests script answers and read what was shown

#include <QString>
#include <QStringList>
#include <deque>

namespace platform {

// The original's message-box constants, kept so callers read as the behaviour is described.
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct ShownMessage {
    QString prompt;
    int style = 0;
    QString title;
    bool isInput = false;
};

class MessageService {
public:
    // Shows a message box; returns one of MsgBoxResult.
    static int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {});
    // Shows an input box; returns the typed text, or the empty text when cancelled.
    static QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});

    // Test scripting: when scripting is on, answers are taken from the queues in order (a box
    // without a queued answer gets the default button / the default text) and every box is
    // recorded in Shown().
    static void SetScripted(bool on);
    static bool IsScripted();
    static void QueueAnswer(int result);
    static void QueueInput(const QString& text);
    static const std::deque<ShownMessage>& Shown();
    static void ClearShown();
    static void Reset();
};

} // namespace platform
