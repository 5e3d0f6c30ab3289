#pragma once
// Backup and restore of an administration (its database file and the text files of its folder)
// as a zip archive named by MutatieBestand::ArchiefNaam, without a window:
// frmBackupenRestoreNew puts the screen around it.
//
// A backup is a consistent copy made through the open connection (VACUUM INTO, so nothing is
// closed), checked (integrity_check) and with the open-marker TABELA.MVorig cleared in the copy
// only, zipped with the folder's "*.txt" files under a work name, read back in full and only then
// given its name (MutatieBestand::MaakArchief).
//
// A restore takes only archives whose entries are plain file names (no folder, no "..", no link)
// holding the administration's database and texts only, each and all of them together believable
// against what they pack to (no archive that unpacks a few megabytes into gigabytes, in one entry
// or in many), and all of them together of a size the disk has room for. Entries are
// unpacked a block at a time, never held whole in memory, and a stop request (a logout) ends the
// unpacking between two blocks. The database is unpacked beside the live one, checked, and put
// in place whole by platform::DatabaseFile::Replace (refused while any connection or another
// process holds the file); the text files are each written whole after it. Every file written is
// its owner's only from its creation; a disk without room says so. No work copy stays, and what a
// restore that was cut off left is cleared up by the next restore of that administration.

#include "platform/Database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace AdminBackup {

struct Uitkomst {
    bool gelukt = false;
    QString pad;  // the archive made, or the database restored
    QString naam; // the administration restored
    QString fout; // why not, in the system's words
};

// Backs up the administration whose database `database` is open on `db` into folder `doelMap`
// (made when missing), named for `moment` (a second one of the same minute gets "_2").
Uitkomst MaakBackup(platform::Database& db, const QString& database, const QString& doelMap,
                    const QDateTime& moment);

// Restores archive `zipPad` into its administration's folder under `databaseDir` (made when
// missing). The administration is the one the archive's name names.
Uitkomst ZetTerug(const QString& zipPad, const QString& databaseDir);

// The archives of one folder ("*.zip" whose name reads as an archive name), in name order;
// nothing is renamed or deleted.
QStringList Archieven(const QString& map);

// The free bytes of the disk holding a folder (QStorageInfo); tests put a smaller disk in its
// place. Negative: unknown, not checked.
inline std::function<qint64(const QString& map)> VrijeRuimte;
// Called after each block a restore wrote; tests stop a restore half-way through it.
inline std::function<void()> BlokHaak;
// Both back to what the program uses (with the process state).
void Reset();

} // namespace AdminBackup
