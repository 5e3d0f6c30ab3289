#pragma once
// Files that hold secrets (password hashes: the login database, a user's settings) or a firm's
// data (work files, backups, restored files, the lock roster) are made readable and writable by
// their owner only from the moment they exist, whatever the process's file-creation mask allows.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryFile>
#include <functional>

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
// The same for data that a writer puts into the device it is given (a picture's `save`).
bool WritePrivate(const QString& path, const std::function<bool(QIODevice&)>& write);
// A file written whole, as QSaveFile writes it, but owner-only from its creation: the data goes
// into a work file beside `path` ("<path>.XXXXXX", owner-only whatever the mask), and `commit`
// syncs it and renames it over `path` in one step. Not committed (a failed write, a
// `cancelWriting`), the work file goes and `path` is as it was.
class PrivateSaveFile : public QTemporaryFile {
  public:
    explicit PrivateSaveFile(const QString& path);
    // Opens the work file (for reading and writing, whatever the mode asked); false, as QSaveFile,
    // when `path` is there but may not be written.
    bool open(QIODevice::OpenMode = QIODevice::WriteOnly) override;
    bool commit();
    void cancelWriting() { afgebroken_ = true; }

  private:
    QString doel_;
    bool afgebroken_ = false;
};

// Takes every right of others and the group from an existing file.
bool MakePrivate(const QString& path);
// True when neither the group nor others may read or write the file.
bool IsPrivate(const QString& path);

} // namespace platform::FileRights
