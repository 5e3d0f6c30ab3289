#pragma once
// The roster beside an open database file ("N.ldb" beside "N.db"): one line per process that
// holds the file open (computer, process id, user), added when a process opens it and removed
// when it closes it; the file is deleted when the last line goes. So "administration in use"
// and "administration closed" can be seen from outside, by any process, as with the old engine's
// lock files. Lines of processes that no longer run on this computer are dropped whenever the
// roster is read; every change of the roster is made under a lock of its own.
//
// Shell: the lock roster, stop requests, fixed screens and the installation's settings:
// - Lock roster (`platform::LockRoster`, src/platform/LockRoster.*): the lock file `N.ldb` beside an
//   open `N.db` is a roster, one line per process holding the file ("computer TAB process id TAB user
//   TAB start time"). `Database::Open` adds this process (once, however many connections it has to
//   the file: a private connection beside `DatabaseVerbinding` is counted in-process), `Close` of its
//   last connection removes it, and the file is deleted when the last line goes. Every read drops
//   lines of processes of this computer that no longer run (on Linux a process id given to a later
//   process is told apart by its start time); lines of other computers count as running. Changes are
//   made under a lock of their own (`N.ldb-slot`, a `QLockFile`) and written whole.
//   `Database::IsInUse(path)` is true while another connection of this process or another process
//   holds the file, so the gate's "closed administration" test, the repair's and the file swap's
//   in-use tests hold across processes.

#include <QString>
#include <vector>

namespace platform::LockRoster {

struct Entry {
    QString computer;
    qint64 process = 0;
    QString user;
    QString started; // when the process started, where the system tells (tells a reused id apart)
};

// This process as a roster line.
Entry Self();

// Adds this process to the roster at `rosterPath` (once, however often it is called).
// False when the roster could not be written.
bool Add(const QString& rosterPath);
// Removes this process; the roster file goes when nobody is left.
void Remove(const QString& rosterPath);
// The processes that hold the file now (entries of dead processes of this computer left out).
std::vector<Entry> Entries(const QString& rosterPath);
// True when a process other than this one is on the roster.
bool HeldByOther(const QString& rosterPath);

// Whether the process of an entry of this computer still runs (entries of other computers
// count as running: they cannot be checked from here).
bool IsAlive(const Entry& e);

} // namespace platform::LockRoster
