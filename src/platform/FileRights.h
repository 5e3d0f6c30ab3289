#pragma once
// Files that hold secrets (password hashes: the login database, a user's settings) or a firm's
// data (work files, backups, restored files, the lock roster) are made readable and writable by
// their owner only from the moment they exist, whatever the process's file-creation mask allows.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace platform::FileRights {

// Makes the file (empty) when it is not there yet, owner-only from the start, so that nothing
// is ever written to it while others could read it. A file that is already there keeps its
// rights. False when the file could not be made.
bool CreatePrivate(const QString& path);
// Opens `file` (its name set) for writing as a new, empty file, owner-only from the start. A
// file already under that name (a work file an earlier run left, with whatever rights) is
// removed first. `extra` adds open flags (Unbuffered). False when the file could not be made.
bool OpenNewPrivate(QFile& file, QIODevice::OpenMode extra = {});
// Writes `data` as the whole file `path`, owner-only: into a work file beside it ("<path>.XXXXXX",
// made owner-only), synced, renamed over the old file in one step. False when it could not; the
// old file is then as it was.
bool WritePrivate(const QString& path, const QByteArray& data);
// Takes every right of others and the group from an existing file.
bool MakePrivate(const QString& path);
// True when neither the group nor others may read or write the file.
bool IsPrivate(const QString& path);

} // namespace platform::FileRights
