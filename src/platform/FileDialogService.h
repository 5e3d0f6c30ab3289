#pragma once
// The file dialogues of every screen (open a file, save as, pick a folder) go through here.
// A running program shows a QFileDialog; a test scripts the answers beforehand and reads back
// what was asked, so no modal dialogue ever blocks a test.
//
// Platform layer:
// - `FileDialogService` (replaces the common file dialogue):
//   `GetOpenFileName`/`GetSaveFileName(title, start, filter)`, `GetExistingDirectory`; the empty text
//   means cancelled; tests queue answers (`QueueAnswer`) and read `Asked()`

#include <QString>
#include <QStringList>
#include <deque>

namespace platform {

struct AskedFileDialog {
    enum class Kind { Open, OpenMultiple, Save, Folder };
    Kind kind = Kind::Open;
    QString title;
    QString startPath; // the folder or file the dialogue opened on
    QString filter;    // Qt filter text ("Tekstbestanden (*.txt)"); empty for a folder
};

class FileDialogService {
  public:
    // Each returns the chosen path, or the empty text when the user cancelled.
    static QString GetOpenFileName(const QString& title, const QString& startPath,
                                   const QString& filter = {});
    static QString GetSaveFileName(const QString& title, const QString& startPath,
                                   const QString& filter = {});
    static QString GetExistingDirectory(const QString& title, const QString& startPath);
    // Several existing files chosen at once, as full paths in the order chosen; an empty list
    // when the user cancelled.
    static QStringList GetOpenFileNames(const QString& title, const QString& startPath,
                                        const QString& filter = {});

    // Test scripting: while on, answers come from the queue in order (an empty queue answers
    // as a cancel) and every dialogue is recorded in Asked().
    static void SetScripted(bool on);
    static bool IsScripted();
    static void QueueAnswer(const QString& path);
    // One answer of several files (for GetOpenFileNames).
    static void QueueAnswers(const QStringList& paths);
    static const std::deque<AskedFileDialog>& Asked();
    static void Reset();
};

} // namespace platform
