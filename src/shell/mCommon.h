#pragma once
// File and folder tests used before a file is opened, written, copied or deleted. The two
// existence tests never fail to their caller: they answer true or false and, when the test
// itself cannot be made (a malformed name, a drive or share that is not there), show at most
// one green status message.
//
// Paths are Qt paths: AddBackslash appends '/', the separator Qt uses on every platform
// (QDir::separator() is '/' here too); a path already ending in the native separator counts.

#include <QString>

namespace mCommon {

// True for an existing file (hidden, system and read-only ones included; folders never). A
// path with "*" or "?" is a pattern: true when any file matches it.
bool FileExists(const QString& pad);
// True for an existing folder, with or without a trailing separator.
bool FolderExists(QString pad);
// Appends the separator when the path does not end in one; an empty path stays empty.
void AddBackslash(QString& pad);
// Deletes the file when it exists, read-only or not. False when an existing file could not be
// deleted (in use, no rights); the caller reports that.
bool DeleteFile(const QString& pad);

} // namespace mCommon
