/*
 * Shows message and input boxes, or answers them from queues when scripted. MsgBox and InputBox
 * decide in the same order: scripted mode first, which records the call and takes the next queued
 * reply, then a requested stop, which returns without opening a window, and only then the Qt
 * dialog. The stop is tested again afterwards because it can come while the dialog is open. All
 * calls share one static state, which has no lock.
 */
#include "platform/MessageService.h"

#include "platform/StopSignal.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLoggingCategory>
#include <QMessageBox>

// With warning as the threshold, the info line MsgBox logs appears only when logging rules enable
// this category.
Q_LOGGING_CATEGORY(lcMeldingen, "suite.meldingen", QtWarningMsg)

namespace platform {

namespace {
struct State {
    bool scripted = false;
    std::deque<int> answers;
    std::deque<QString> inputs;
    std::deque<ShownMessage> shown;
};
State& state() {
    static State s;
    return s;
}

int defaultAnswer(int style) {
    const int buttons = style & 7;
    // The default-button bits are tested apart from the button set in the low three bits: vbYesNo
    // with vbDefaultButton2 gives vbNo. Two-button styles ignore the third-button bit.
    const bool second = style & vbDefaultButton2;
    const bool third = style & vbDefaultButton3;
    switch (buttons) {
    case vbOKCancel: return second ? vbCancel : vbOK;
    case vbAbortRetryIgnore: return third ? vbIgnore : second ? vbRetry : vbAbort;
    case vbYesNoCancel: return third ? vbCancel : second ? vbNo : vbYes;
    case vbYesNo: return second ? vbNo : vbYes;
    case vbRetryCancel: return second ? vbCancel : vbRetry;
    default: return vbOK;
    }
}

// The answer that changes nothing, for a program that is being stopped.
int stilAntwoord(int style) {
    // Ignores the default button in the style: vbYesNo gives vbNo even where Yes is the default.
    switch (style & 7) {
    case vbOKCancel:
        return vbCancel;
    case vbAbortRetryIgnore:
        return vbAbort;
    case vbYesNoCancel:
        return vbCancel;
    case vbYesNo:
        return vbNo;
    case vbRetryCancel:
        return vbCancel;
    default:
        return vbOK;
    }
}

QString defaultTitle(const QString& title) {
    return title.isEmpty() ? QApplication::applicationName() : title;
}
} // namespace

int MessageService::MsgBox(const QString& prompt, int style, const QString& title) {
    auto& s = state();
    if (s.scripted) {
        s.shown.push_back({prompt, style, title, false});
        // An empty queue is no error: the reply is the button a real box would preselect. A queued
        // answer is returned as it is, unchecked against the style's buttons.
        if (s.answers.empty()) return defaultAnswer(style);
        const int a = s.answers.front();
        s.answers.pop_front();
        return a;
    }
    if (StopSignal::IsGestopt()) return stilAntwoord(style);
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(defaultTitle(title));
    box.setText(prompt);
    // The icon is one value within these bits, not a set of flags, so it is compared whole.
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    // Pairs each Qt button with its result code; the list supplies the button set, the default and
    // the translation of the click.
    struct B { QMessageBox::StandardButton b; int r; };
    std::vector<B> buttons;
    switch (style & 7) {
    case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbAbortRetryIgnore:
        buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel:
        buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
    case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
    default: buttons = {{QMessageBox::Ok, vbOK}}; break;
    }
    QMessageBox::StandardButtons all;
    for (auto& b : buttons) all |= b.b;
    box.setStandardButtons(all);
    const int def = defaultAnswer(style);
    for (auto& b : buttons)
        if (b.r == def) box.setDefaultButton(b.b);
    qCInfo(lcMeldingen) << "message box open:" << box.windowTitle();
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    if (StopSignal::IsGestopt()) return stilAntwoord(style); // closed by the stop, not by the user
    for (auto& b : buttons)
        if (b.b == clicked) return b.r;
    // Reached when exec returns none of the listed buttons; vbCancel can then come back even for a
    // style without a Cancel button.
    return (style & 7) == vbOKOnly ? vbOK : vbCancel;
}

QString MessageService::InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    auto& s = state();
    if (s.scripted) {
        // Style 0 and the final true mark the record as an input box.
        s.shown.push_back({prompt, 0, title, true});
        if (s.inputs.empty()) return defaultText;
        QString a = s.inputs.front();
        s.inputs.pop_front();
        return a;
    }
    if (StopSignal::IsGestopt()) return QString();
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), defaultTitle(title), prompt,
                                               QLineEdit::Normal, defaultText, &ok);
    // Cancel and a stop both give a null string, which isEmpty cannot tell from confirmed empty
    // text.
    return ok && !StopSignal::IsGestopt() ? text : QString();
}

void MessageService::SetScripted(bool on) { state().scripted = on; }
bool MessageService::IsScripted() { return state().scripted; }
void MessageService::QueueAnswer(int result) { state().answers.push_back(result); }
void MessageService::QueueInput(const QString& text) { state().inputs.push_back(text); }
const std::deque<ShownMessage>& MessageService::Shown() { return state().shown; }
void MessageService::ClearShown() { state().shown.clear(); }

// Leaves scripted mode as it was; only the queues and the record are emptied.
void MessageService::Reset() {
    auto& s = state();
    s.answers.clear();
    s.inputs.clear();
    s.shown.clear();
}

} // namespace platform
