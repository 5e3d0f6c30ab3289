#pragma once
// Files that hold secrets (password hashes: the login database, a user's settings) are made
// readable and writable by their owner only, whatever the process's file-creation mask allows.

#include <QString>

namespace platform::FileRights {

// Makes the file (empty) when it is not there yet, owner-only from the start, so that nothing
// is ever written to it while others could read it. A file that is already there keeps its
// rights. False when the file could not be made.
bool CreatePrivate(const QString& path);
// Takes every right of others and the group from an existing file.
bool MakePrivate(const QString& path);
// True when neither the group nor others may read or write the file.
bool IsPrivate(const QString& path);

} // namespace platform::FileRights
