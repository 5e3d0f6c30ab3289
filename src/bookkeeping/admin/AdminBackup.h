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
// unpacking between two blocks. The database and its texts are one administration: every text's
// place is checked before anything is written (a folder of its name, a file that may not be
// written refuse the restore), the texts are unpacked as the database's companions and the
// database beside the live one, checked, and all of them put in place in one swap by
// platform::DatabaseFile::Replace (refused while any connection or another process holds the
// file). Every file written is its owner's only from its creation; a disk without room says so.
// No work copy stays, and a restore that was cut off is finished or undone whole (database and
// texts together) by the next opening or restore of that administration.
//
// Opening balance, backup and restore, logo switches:
// - Restore (`AdminBackup::ZetTerug`): only plain entry names (no folder, "..", link, line break or
//   other control character; accents and emoji are letters) and the administration's database and
//   texts, at most `AdminBackup::MaxEntries` of them (a backup of more is not made); an entry, or
//   all entries together, more than 100 times their packed size (above 64 MB), or all together more
//   than the disk's free room (`AdminBackup::VrijeRuimte`, 16 MB kept free) is refused before
//   anything is written; entries are streamed a megabyte at a time, never past their stated size,
//   and a stop request
//   (`platform::StopSignal::IsGevraagd`, a logout under the input block) ends the unpacking cleanly.
//   A text whose place cannot take it refuses the restore before anything is written. The database is
//   checked beside the live one and put in place by `platform::DatabaseFile::Replace` (refused while any
//   process holds it) together with the texts, its companions (`<db>-bij-<text>`): once the database is
//   ready the texts take their places, then the database its own; a restore cut off is undone whole
//   (before the ready mark) or finished whole (after it) by the next opening or restore. The screen
//   `frmBackupenRestoreNew` (1241 backup, 1242 restore; its folder view `Dir1`, `MapWeergave`, chooses the
//   backup folder in backup mode; `MapWeergave::Verbreed` gives it a column as wide as its names and keeps
//   the current folder's name in sight as the arrow keys move, however deep the folder lies: Enter takes it,
//   "Database" is added to a path without it, the archive goes into its administration's folder) lists the
//   open administration or the archives of its folder (listing changes no file), takes the list's letters A,
//   M, B and R small or capital in its key preview (before the grid controller would take them as typing),
//   acts on the second press on the same row, opens the restored administration through the opening routine
//   (upgrade included) and hands the archive's real file name to the mail composer. Tab in the list
//   goes along the controls under it left to right (folder view, "&Afsluiten", the action,
//   "&Mailen"), from the last back to the list. Its hidden "Verwijderen" (no key or click reaches it)
//   deletes the chosen row's archive; `frmAdministratieKenmerken::MaakBackupAan` (no control calls
//   it) archives the open administration into the folder the restore lists, without a question.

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

// The most entries an archive of one administration holds (its database and the texts of its
// folder): a restore refuses an archive of more, and a backup is not made of more, so every backup
// made can be restored.
inline constexpr qint64 MaxEntries = 10000;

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
