#pragma once
// A database file is made or replaced whole. The new file is written beside the old one under a
// work name, synced, marked ready by a rename and then renamed over the old one in one step, so
// the file's own name always holds either the old file or the complete new one. A process that
// is killed halfway leaves only its work files; the next make, replace or opening of that file
// finishes the swap (the new file was ready) or undoes it (it was not).
//
// Files that belong with the database as one whole (an administration's texts beside its file)
// go with it as its companions: the builder writes each under `CompanionWorkPath` beside the new
// file; they are synced with it, each place is checked (`CanTakePlace`) before the ready mark, and
// once the new file is ready the companions take their places and then the file its name. Before
// the ready mark a swap cut off is undone whole, after it finished whole, by whatever puts it right
// (the next make, replace or opening), so the file and its companions are always all old or all new.
//
// Platform layer:
// - `DatabaseFile` (replaces making and replacing a database file): `Replace(target, build,
//   options)`: the new file is built under `<file>-nieuw`, synced, renamed to `<file>-klaar` (ready)
//   and then renamed over the file in one step, under a lock `<file>-slot`; the old file is kept
//   under `keepOldAs` when asked (a hard link, a copy where there are none); nothing is replaced
//   while the file is in use or read-only, also when another program opened it while the new file
//   was built (looked at again just before the ready mark); `onlyWhenMissing` makes a file only
//   where none is, or where one has no tables (`Inspect`: missing, no tables, made, unreadable; an
//   unreadable file is never made anew). `FinishInterrupted(target)` puts a swap a killed process
//   left right: the unfinished work file goes, a ready one takes the name unless the file in place
//   was used since; companions (`CompanionWorkPath`) go or take their places with it.
//   `FreeCopyName` numbers kept copies. `SetStepHook` lets tests kill a process between the steps

#include <QString>
#include <functional>

namespace platform {
class Database;
}

namespace platform::DatabaseFile {

enum class Result {
    Done,            // the new file stands under the target's name
    AlreadyThere,    // only a missing file was to be made, and the target has tables
    InUse,           // a connection holds the target open: not replaced
    ReadOnly,        // the target is a read-only file: not replaced
    Busy,            // another process was making or replacing the same file all the while
    OpenedMeanwhile, // another program opened the target while the new file was made: not replaced
    Failed,          // the new file could not be made or put in place; the target is as it was
};

struct Outcome {
    Result result = Result::Failed;
    QString error; // why not, in the user's words (the builder's own text where it gave one)
    bool ok() const { return result == Result::Done; }
};

struct Options {
    // Make only when the target is missing or has no tables (a file without tables was never
    // finished); any other target is left alone and reported as AlreadyThere.
    bool onlyWhenMissing = false;
    // Where the old file is kept before the new one takes its name (a second name of the same
    // file, or a copy where the file system has no such names). Empty: the old file goes.
    QString keepOldAs;
    // How long to wait for another process that is making or replacing the same file.
    int waitMs = 30000;
};

// Writes the complete new database at `workPath` (which does not exist yet) and closes it, and
// the companions that go with it under their `CompanionWorkPath`s; on failure returns false with
// `error` set where it has something to say.
using Builder = std::function<bool(const QString& workPath, QString* error)>;

// Makes or replaces `target` whole through `build`. Nothing is replaced while the target is in
// use or read-only; a failed build leaves the target untouched and no work file behind.
Outcome Replace(const QString& target, const Builder& build, const Options& options = {});

// A builder's usual body: makes the database file `workPath` (a work file that does not exist
// yet) and runs `fill` on it inside one transaction. When anything fails the file is removed
// again and `error` says why (what `fill` put there, otherwise the database's last error). The
// commit does not wait for the disk: Replace syncs the whole work file before it takes its name.
// Both products make their new files through it.
bool FillNew(const QString& workPath, const std::function<bool(Database&)>& fill, QString* error = nullptr);

// Finishes or undoes a swap of `target` that a killed process left halfway: an unfinished work
// file is removed; a ready one takes the target's name, unless the target has been used since
// (then the ready file is the stale one and goes). Waits for a make or replace that is running
// (`SetFinishWaitMs`, 30 s); false when that was still at work when the wait ended: the file may
// then be taken away at any moment, and an opening must not go on to write in it.
bool FinishInterrupted(const QString& target);
// How long FinishInterrupted waits for another process's make or replace; tests shorten it.
void SetFinishWaitMs(int ms);

// What lies under a database file's name. A file without tables (zero bytes, or a database that
// got no table) was never finished; a file that is not readable as a database is there all the
// same, and is never made anew in its place.
enum class FileState { Missing, NoTables, Made, Unreadable };
FileState Inspect(const QString& path);
// True when the file is marked read-only (no write permission for its owner, or not writable
// for this process).
bool IsReadOnly(const QString& path);
// The first free name `<folder>/<base><label>_<n>.db` (n = 1, 2, ...) beside `target`, for a
// copy that is kept for good.
QString FreeCopyName(const QString& target, const QString& label);

// The work file of a make or replace, and the name it gets once it is complete.
QString WorkPath(const QString& target);
QString ReadyPath(const QString& target);
// The work file of the companion `name` (a plain file name in the target's folder) of a make or
// replace of `target`: "<file>-bij-<name>" beside it.
QString CompanionWorkPath(const QString& target, const QString& name);
// True when a file can be put at `path` by a rename: nothing is there, or a file that may be
// written (not a folder, not read-only).
bool CanTakePlace(const QString& path);

// The steps between which a make or replace can be cut off; tests stop a process there.
enum class Step {
    Waiting,         // another process holds the make or replace of this file; waiting for it
    Built,           // the new file is complete and synced under its work name
    OldKept,         // the old file is kept under its copy name (when asked)
    Ready,           // the new file is marked ready
    CompanionPlaced, // one companion took its place (after the ready mark, before the file's own)
    Replaced         // the new file stands under the target's name
};
void SetStepHook(std::function<void(Step)> hook);

// Writes a file's data through to the disk; false when it could not. Every file that a rename
// makes visible is synced first, so the name never points at data a power cut could take.
bool SyncFile(const QString& path);
// Makes the renames in a folder durable (nothing where the system has no such call).
void SyncFolder(const QString& folder);
// Tests see every path SyncFile and SyncFolder are asked to sync (empty: none).
void SetSyncHook(std::function<void(const QString&)> hook);

} // namespace platform::DatabaseFile
