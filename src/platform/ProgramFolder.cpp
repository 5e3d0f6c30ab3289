/*
 * Keeps one folder path for the whole process, filled on first use when nothing has set it, and
 * builds the paths of the program's files on it.
 */
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace platform::ProgramFolder {

namespace {
QString& current() {
    static QString p;
    return p;
}
} // namespace

QString Path() {
    if (current().isEmpty()) SetPath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    return current();
}

void SetPath(const QString& dir) {
    QDir().mkpath(dir);
    current() = QDir::cleanPath(QDir(dir).absolutePath());
}

void InitFromArguments(const QStringList& args) {
    const int i = args.indexOf("--programmamap");
    if (i >= 0 && i + 1 < args.size())
        SetPath(args.at(i + 1));
    else
        SetPath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
}

QString File(const QString& relative) { return QDir(Path()).filePath(relative); }

// After this the next Path() call takes the user's data folder, even if an earlier folder came
// from the arguments.
void Reset() { current().clear(); }

} // namespace platform::ProgramFolder
