/*
 * Asks the user for files or folders, or answers from a script. Each of the four dialogue methods
 * first tries `scripted`, which records the question and takes the next queued answer; the Qt
 * dialogue is shown only when scripting is off. One queue serves all four kinds, so answers must
 * be queued in the order the dialogues will come.
 */
#include "platform/FileDialogService.h"

#include <QApplication>
#include <QFileDialog>

namespace platform {

namespace {
struct State {
    bool scripted = false;
    // One entry for each dialogue, not for each file; an empty list stands for a cancel.
    std::deque<QStringList> answers;
    std::deque<AskedFileDialog> asked;
};
State& state() {
    static State s;
    return s;
}

// Returns true with `answer` set when the dialogue is scripted.
bool scripted(AskedFileDialog::Kind kind, const QString& title, const QString& start, const QString& filter,
              QStringList& answer) {
    auto& s = state();
    if (!s.scripted) return false;
    s.asked.push_back({kind, title, start, filter});
    answer.clear();
    if (!s.answers.empty()) {
        answer = s.answers.front();
        s.answers.pop_front();
    }
    return true;
}

bool scripted(AskedFileDialog::Kind kind, const QString& title, const QString& start, const QString& filter,
              QString& answer) {
    QStringList paths;
    if (!scripted(kind, title, start, filter, paths)) return false;
    // Takes the first path only: a queued {a, b} gives a, and b is gone with its entry. An empty
    // list gives the empty text, which callers read as a cancel.
    answer = paths.value(0);
    return true;
}
} // namespace

QString FileDialogService::GetOpenFileName(const QString& title, const QString& startPath,
                                           const QString& filter) {
    QString answer;
    if (scripted(AskedFileDialog::Kind::Open, title, startPath, filter, answer)) return answer;
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, startPath, filter);
}

QString FileDialogService::GetSaveFileName(const QString& title, const QString& startPath,
                                           const QString& filter) {
    QString answer;
    if (scripted(AskedFileDialog::Kind::Save, title, startPath, filter, answer)) return answer;
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, startPath, filter);
}

QString FileDialogService::GetExistingDirectory(const QString& title, const QString& startPath) {
    QString answer;
    if (scripted(AskedFileDialog::Kind::Folder, title, startPath, {}, answer)) return answer;
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, startPath);
}

QStringList FileDialogService::GetOpenFileNames(const QString& title, const QString& startPath,
                                               const QString& filter) {
    QStringList answer;
    if (scripted(AskedFileDialog::Kind::OpenMultiple, title, startPath, filter, answer)) {
        answer.removeAll(QString()); // a queued empty text is a cancel
        return answer;
    }
    return QFileDialog::getOpenFileNames(QApplication::activeWindow(), title, startPath, filter);
}

void FileDialogService::SetScripted(bool on) {
    // Changes the flag only: queued answers and recorded questions stay, ready for when scripting
    // goes on again.
    state().scripted = on;
}
bool FileDialogService::IsScripted() {
    return state().scripted;
}
void FileDialogService::QueueAnswer(const QString& path) {
    state().answers.push_back({path});
}
void FileDialogService::QueueAnswers(const QStringList& paths) {
    state().answers.push_back(paths);
}
const std::deque<AskedFileDialog>& FileDialogService::Asked() {
    return state().asked;
}

void FileDialogService::Reset() {
    // Switches scripting off as well, so a test that goes on must call SetScripted(true) again
    // before the next dialogue, or a real one opens.
    state() = State{};
}

} // namespace platform
