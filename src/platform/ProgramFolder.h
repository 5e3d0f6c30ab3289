#pragma once
// The program's own writable folder: by default the user's data folder for the product, or
// the folder given with "--programmamap DIR" (which tests always use). Work files, the
// default database folder "Database", "mail-map", "files", "telebank" and "tmp" live in it.
//
// Platform layer:
// - `ProgramFolder` (replaces the program's folder): `--programmamap DIR` or the user's data folder

#include <QString>
#include <QStringList>

namespace platform::ProgramFolder {

QString Path();
void SetPath(const QString& dir);
// Takes "--programmamap DIR" from the arguments when given; else the user's data folder.
void InitFromArguments(const QStringList& args);
// A path inside the program folder.
QString File(const QString& relative);
void Reset();

} // namespace platform::ProgramFolder
