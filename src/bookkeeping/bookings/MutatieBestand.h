#pragma once
// The bookings file as a whole, without a window: the year end (totals to the previous-year
// column, bookings emptied) with its archive of the database, emptying, cleaning of lines with
// amount 0, the periods switch and the reopening of closed periods. frmMutatieBestandBeheer
// puts the messages around it.
//
// Opening balance, backup and restore, logo switches:
// - Archives: `MutatieBestand::MaakArchief` is the one archive maker (year end and backup): a `VACUUM
//   INTO` copy checked with `integrity_check` (its `MVorig` cleared for a backup), the folder's text
//   files beside it, written under a work name, read back, synced, renamed and the folder synced,
//   readable by its owner only; left-overs of a cut-off run (`archief-XXXXXX/`, `*.zip.deel` and
//   libzip's own work file `*.zip.deel.XXXXXX`) go at the next run.
//   `MutatieBestand::ArchiefNaam`/`LeesArchiefNaam` build and read archive names (a blank as "~", the
//   backup's date parts with two digits, the year end's without leading zeros, read from the right
//   either way, "_2" for a second one in a minute), so every administration name round-trips; a name
//   read from a file passes the administration-name rule.

#include "platform/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace MutatieBestand {

// The archive's name for an administration at a moment, without ".zip": the name (a blank written
// "~"), then "_" and the year, month, day, hour and minute. The backup screen writes the last four
// with two digits ("MY~ADM_2019_03_07_09_05"); the year end's archive writes each number as it is
// ("DEMO_2024_3_5_9_7"). Nothing of the name is cut, so LeesArchiefNaam gives it back.
enum class Cijfers { TweeCijfers, ZonderVoorloopnullen };
QString ArchiefNaam(const QString& administratie, const QDateTime& moment,
                    Cijfers cijfers = Cijfers::TweeCijfers);
// The parts of an archive's file name (with or without ".zip"): the date parts are read from the
// right (with or without leading zeros), a second archive of one minute ("_2") gives its number,
// "~" is a blank again. nullopt for a name that is no archive name or whose administration
// would not pass the administration-name rule.
struct ArchiefDelen {
    QString administratie;
    QDateTime moment;
    int volgnummer = 1;
};
std::optional<ArchiefDelen> LeesArchiefNaam(const QString& bestandsnaam);

// Archives the database file `database` (open on `db`) as `zipPad`, holding one entry named
// after the file: a consistent copy made through the connection, so nothing has to be closed.
// The archive is closed, read back (every entry's checksum), synced to the disk and renamed, and
// its folder synced, before this returns true; on false `fout` says why and no archive is left.
// What an earlier run cut off left in the folder (its work folder, its part-written archive) is
// removed first.
bool MaakArchief(platform::Database& db, const QString& database, const QString& zipPad, QString* fout);
// The same with more in it: every file of `bijlagen` as an entry named after the file (a second
// of the same name is left out), and, when `mvorigWissen`, the settings row's open-marker
// (TABELA.MVorig) cleared in the copy only. The copy is checked (integrity_check) either way.
struct ArchiefOpties {
    QStringList bijlagen;
    bool mvorigWissen = false;
};
bool MaakArchief(platform::Database& db, const QString& database, const QString& zipPad, QString* fout,
                 const ArchiefOpties& opties);

// The archive maker the screen calls; MaakArchief unless a test puts another in its place
// (reset with the process state).
inline std::function<bool(platform::Database&, const QString&, const QString&, QString*)> Archiveer;
// The clock the screen names its archive by; the system's unless a test puts another in its place.
inline std::function<QDateTime()> Nu;
void Reset();

// A free archive path in `map` for `naam` (".zip" added): a second archive within one minute
// gets "_2", "_3" behind the name.
QString VrijArchiefPad(const QString& map, const QString& naam);

// The year end, in one transaction: every account total recomputed over all dates (a booked
// account missing from the chart stops it: `ontbrekend` names it), the lines that carry a journal
// code deleted, the previous-year column and the opening balances cleared, then each total moved
// to the previous-year column. False with nothing changed when a step fails.
enum class Uitkomst { Gedaan, OntbrekendeRekening, Fout };
struct Resultaat {
    Uitkomst uitkomst = Uitkomst::Fout;
    QString rekening; // the missing account
};
Resultaat Verplaats(platform::Database& db, std::array<qint64, 2> collectief);
// Deletes the lines that carry a journal code and clears every total and previous-year figure.
bool Verwijder(platform::Database& db);
// Deletes the lines with amount 0 except invoice lines and those with article number -2 or -3;
// the count of deleted lines, nullopt on failure (nothing deleted).
std::optional<qint64> Saneer(platform::Database& db);
// Flips TABELA.ToonAlleBoekingen; the new stored value, nullopt on failure.
std::optional<bool> WisselPeriodes(platform::Database& db);
// Opens every line whose period number occurs among the lines dated in the period, and sets
// the earliest date back to 01-01-1900.
bool OpenPeriodes(platform::Database& db, const QDate& van, const QDate& tot);

} // namespace MutatieBestand
