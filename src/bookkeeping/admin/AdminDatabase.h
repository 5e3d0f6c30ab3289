#pragma once
// Making a new bookkeeping administration: its folder, its database file with every table of
// the layout and the seed rows that make it usable at once (settings row, journals, chart of
// accounts, VAT codes, articles and print-text lines). The new file carries version 1; the
// schema upgrade brings it to the current layout when it is first opened.
//
// Administration databases:
// - New administration: `AdminDatabase::MaakDatabase()` (globals `HuidigeDatabaseDir`,
//   `AdministratieMap`, `HuidigeDatabaseNaam`) makes `<dir>/N/N.db` through `MaakBestand`: all tables
//   and seed rows in one transaction in a work file that takes the name when complete; on failure no
//   file is left, and a file without tables (a creation cut off) is made anew. Version 1.
// - Files made whole: `MaakBestand`, `MaakDemo` (made and upgraded under the work name, or the
//   file the build made with `MaakDemoBestand` copied there), the
//   conversion and the repair all go through `platform::DatabaseFile::Replace`.

#include "platform/Database.h"

#include <QString>
#include <array>
#include <functional>
#include <span>

namespace AdminDatabase {

// The database file of administration `naam` in its folder `map` under `databaseDir`.
QString DatabasePad(const QString& databaseDir, const QString& map, const QString& naam);

// Creates the file at `pad` with the full layout and seed rows. It is written under a work name
// and renamed into place when complete, so a cut-off creation leaves nothing under `pad`. A file
// there without tables was never finished and is made anew; any other file there is refused.
// On failure `fout` says why.
bool MaakBestand(const QString& pad, QString* fout = nullptr);

enum class MaakResultaat {
    Aangemaakt, // the file was made; DatabaseVerbinding is open on it
    NaamBezet,  // a database of that name lies directly in the database folder: nothing done
    BestaatAl,  // the administration's folder already holds its file: status bar restored
    Mislukt,    // a folder or the file could not be made; nothing half made is left
};

struct Maak {
    MaakResultaat resultaat = MaakResultaat::Mislukt;
    QString fout;
};

// Makes the administration named HuidigeDatabaseNaam in the folder AdministratieMap under
// HuidigeDatabaseDir, and opens DatabaseVerbinding on it through the one opening routine (so
// it is in the current layout). Both names must pass the
// administration-name rule. Sets NieuweAdministratie when it goes on to make one.
Maak MaakDatabase();

// The demonstration administration DEMO in `databaseDir`, put in place under a work name when its
// file is missing or was never finished (first start). Two programs starting at once make it
// once. True when the file is there afterwards. An executable built with the file MaakDemoBestand
// made at build time (the resource ":/demo/DEMO.db", app/DemoMaken.cpp) copies that file;
// one without it makes the file itself.
bool MaakDemo(const QString& databaseDir);

// Makes the demonstration administration's database at `pad` (a new file): the layout and seed
// rows of version 1, brought to the current layout by the upgrade.
bool MaakDemoBestand(const QString& pad, QString* fout = nullptr);

// Screens that show the administrations are brought up to date after a creation: the chooser's
// list, when it is open.
void WerkSchermenBij();

// The standard article groups of a new administration. Each VAT code's sales go to the revenue
// account of its rate: code 0 the zero rate (82xx), code 1 the high rate (80xx), code 2 the low
// rate (81xx). `vroeger` holds what earlier versions seeded, every code one rate off; the upgrade
// corrects a standard group that still holds exactly those values and leaves any other alone.
struct StandaardArtikelGroep {
    int groep;
    const char* naam;
    std::array<int, 3> bt;      // art_gr_bt0, art_gr_bt1, art_gr_bt2
    std::array<int, 3> vroeger; // the same columns as earlier versions seeded them
};
std::span<const StandaardArtikelGroep> StandaardArtikelGroepen();

} // namespace AdminDatabase
