#pragma once
// Files that hold secrets (password hashes: the login database, a user's settings) or a firm's
// data (work files, backups, restored files, the lock roster) are made readable and writable by
// their owner only from the moment they exist, whatever the process's file-creation mask allows.
//
// Data rules for record classes:
// - Rights: a database file the system makes (`Open` with `CreateIfMissing`, every file
//   `DatabaseFile::Replace` puts in place, restored ones included) is readable by its owner only
//   (0600; SQLite gives its journal the same rights), as are backups and every copy of the books
//   (a `VACUUM INTO` copy goes into an owner-only empty file made first; a kept copy is written
//   owner-only where it cannot be a second name of the file); existing files keep theirs.
//
// Shell: the lock roster, stop requests, fixed screens and the installation's settings:
// - Private files: the login database and a user's settings file hold password hashes and are made
//   readable by their owner only (`platform::FileRights::CreatePrivate`: made with mode 0600 before
//   anything is written); a settings file that others could read is taken back at the next save. An
//   existing login database keeps the rights its installer gave it. Every other file that holds a
//   firm's data is owner-only from its creation through `FileRights`: a work file at a fixed name by
//   `OpenNewPrivate` (an earlier run's is removed first: the bank import's `output.asc` and
//   `schema.ini`, the restore's `<db>-nieuw` and `<db>-bij-<text>`, the backup's `*.zip.deel`, whose
//   rights libzip's own work file copies), a file written whole by `PrivateSaveFile` (QSaveFile's
//   way, through an owner-only work file that its save holds under a `flock` while its process lives,
//   so the next save of the same file removes the work files killed saves left, "<file>.XXXXXX":
//   the audit file's, the roster's; `WritePrivate` for one block or a picture's `save`), a file
//   appended to after `CreatePrivate`, and the lock files (`<db>-slot`, `<roster>-slot`) through
//   `TryLockPrivate`. A full disk on a file the program writes itself is named as on
//   the database (`platform::VolleSchijf`: "de schijf is vol (<system text>)"; a write the disk took
//   in part counts, as SQLite counts it).

#include <QByteArray>
#include <QFile>
#include <QLockFile>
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
// syncs it and renames it over `path` in one step (a large older file is let go on a thread of its
// own, so the commit does not wait while its room is freed). Not committed (a failed write, a
// `cancelWriting`), the work file goes and `path` is as it was.
class PrivateSaveFile : public QTemporaryFile {
  public:
    explicit PrivateSaveFile(const QString& path);
    // Opens the work file (for reading and writing, whatever the mode asked); false, as QSaveFile,
    // when `path` is there but may not be written.
    bool open(QIODevice::OpenMode = QIODevice::WriteOnly) override;
    // Renames the work file into place. `wachtOpSchijf` false for a file whose loss in a power cut
    // costs nothing (it names only running processes): written and renamed, not synced.
    bool commit(bool wachtOpSchijf = true);
    void cancelWriting() { afgebroken_ = true; }

  protected:
    // Starts writing to the disk what was written so far every few megabytes, so the sync of a
    // large file at its commit has less left to wait for.
    qint64 writeData(const char* data, qint64 len) override;

  private:
    QString doel_;
    bool afgebroken_ = false;
    qint64 nietGestart_ = 0; // where the part not yet sent to the disk begins
};

// Takes `lock` as QLockFile::tryLock does, waiting up to `waitMs` for another process that holds
// it, but with the lock file owner-only from its creation (QLockFile makes it with the process's
// file-creation mask; it names the process, the program and the machine that work on a firm's
// files). While the lock file is made, files other threads make are owner-only as well.
bool TryLockPrivate(QLockFile& lock, int waitMs);

// Takes every right of others and the group from an existing file.
bool MakePrivate(const QString& path);
// True when neither the group nor others may read or write the file.
bool IsPrivate(const QString& path);

} // namespace platform::FileRights
