#pragma once
// The administrations of an administrations folder as the chooser lists them: every folder
// directly under it is one administration, named after the folder, with its database and a small
// summary file (fiscal year, company, street, postcode, town) beside it. The list is read from
// the summary files; a missing one is written from the database's settings row, which is read
// over a short read-only connection of its own (DatabaseVerbinding is never touched, and no
// database file is ever made by reading it).
//
// Summary file `<naam>.txt`: written as five lines of UTF-8, each ended by CR LF, so a value may
// hold a comma ("Jansen, B.V."). Older files hold the five values on one line separated by
// commas; such a file is still read by that rule. Text that is not UTF-8 is read as Windows-1252.
//
// Administration chooser:
// - List and summary files (`AdministratieOverzicht`): the folders under the administrations folder
//   (its own name "Database"), filtered by prefix, sorted, "DUVA"/"DUVAOVERIG" left out; names are
//   shown in capitals and found on disk without regard to letter case (`MapVan`, `DatabaseVan`),
//   every name through the administration-name rule. Summary files are written in five lines of UTF-8
//   (a value may hold a comma); a one-line file is read by the comma rule, text that is not UTF-8 as
//   Windows-1252. A missing summary is written from `TABELA`, read over a read-only connection of its
//   own (no lock-roster line, no file made by reading); `DatabaseVerbinding` is never touched by the
//   list. After the company details are copied the new administration's summary is removed, so the
//   next list writes it from the copied row.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace AdministratieOverzicht {

inline constexpr int AantalWaarden = 5; // fiscal year, company, street, postcode, town

// The five values of a summary file's text; values the text lacks are empty.
QStringList LeesSamenvattingTekst(const QByteArray& inhoud);
// The same from a file; five empty values when it cannot be read.
QStringList LeesSamenvatting(const QString& pad);
// The text of a summary file in the five-line layout.
QByteArray SamenvattingTekst(const QStringList& waarden);
// Writes the summary file whole (a work file renamed into place). False when it could not.
bool SchrijfSamenvatting(const QString& pad, const QStringList& waarden);

// The five values of the settings row TABELA of database `dbPad`, read without writing
// anything; nullopt when the file is missing, cannot be opened or has no TABELA. A table
// without rows gives five empty values.
std::optional<QStringList> LeesUitDatabase(const QString& dbPad);

// True for a folder that holds administrations: its own name is "Database" (any letter case).
bool IsDatabaseMap(const QString& map);

// The folder of administration `naam` under `databaseDir` as it is named on disk, found without
// regard to letter case; empty when there is none. The name must pass the administration-name
// rule, otherwise nothing is found.
QString MapVan(const QString& databaseDir, const QString& naam);
// The database file of administration `naam` (folder and file found without regard to letter
// case); empty when there is none.
QString DatabaseVan(const QString& databaseDir, const QString& naam);
// The summary file of the administration in folder `map` (named as on disk) under databaseDir.
QString SamenvattingVan(const QString& databaseDir, const QString& map);

struct Administratie {
    QString naam;        // the folder's name in capitals, as the list shows it
    QString map;         // the folder's name as on disk
    QStringList waarden; // the five summary values
};

// Every administration under `databaseDir` whose name begins with `zoekTekst` (letter case
// ignored), sorted by name; the service product's folders "DUVA" and "DUVAOVERIG" are left out.
// A missing summary file is written from the database (an administration whose database cannot
// be read is listed with empty values and gets none). nullopt when `databaseDir` is not an
// administrations folder (the list then stays as it was).
std::optional<std::vector<Administratie>> ZoekAdministraties(const QString& databaseDir,
                                                             const QString& zoekTekst);

// The activation's search: for every administration whose name begins with `voorvoegsel` and
// whose folder holds its database, writes the summary file when it is missing. Returns the
// databases' summed size (0 when none matched, or when `databaseDir` is no administrations
// folder); `aantal` (when given) the number of databases found.
qint64 DoorzoekMap(const QString& databaseDir, const QString& voorvoegsel, int* aantal = nullptr);

} // namespace AdministratieOverzicht
