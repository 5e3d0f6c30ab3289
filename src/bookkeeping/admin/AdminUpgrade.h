#pragma once
// The schema upgrade of an administration: legacy tables removed, old per-administration
// table names turned into TABEL names, every table brought to the current layout (one rebuild
// per table when its columns differ, with the data carried over and repaired), the VAT codes
// seeded where the table is still of the older kind, and the version stamped at the end.
// Each table is one transaction; a failing table stops the upgrade before the stamp.

#include "platform/Database.h"

#include <QString>
#include <functional>

namespace AdminUpgrade {

struct Resultaat {
    bool gelukt = false;
    QString tabel; // the table whose phase failed
    QString fout;
};

// Told after every table how far the upgrade is: rows of the tables done so far (each table
// counts one row more, so a run over empty tables moves too) out of the whole.
using Voortgang = std::function<void(qint64 gedaan, qint64 totaal)>;

// Brings the administration open in `db` to the current layout. `naam` is the
// administration's name (its old tables are named after it).
Resultaat PasDatabaseAan(platform::Database& db, const QString& naam, const Voortgang& voortgang = {});

// The upgrade as the system runs it on an administration: its status message (not under the
// backup screen's menu codes), the refusal while the current journal is out of balance, input
// blocked while the tables are rebuilt, and the status bar restored afterwards, or a red message
// naming the table that failed.
Resultaat PasAanMetMelding(platform::Database& db, const QString& naam, const Voortgang& voortgang = {});

// The standard article groups that still hold the accounts earlier versions seeded (every VAT
// code's sales one rate off) get the accounts of their own rates, in one transaction; a group the
// user changed in any of the three columns stays as it is. Runs with the upgrade and at every
// opening, since administrations made at the current version were seeded the old way too.
bool HerstelStandaardArtikelGroepen(platform::Database& db);

// Renames tables named `naam` followed by one letter to TABEL and that letter, where no TABEL
// table of that letter exists yet. True when every rename succeeded.
bool HernoemTabellen(platform::Database& db, const QString& naam);

// The hidden menu item "Aanpassen": upgrades the administration open on DatabaseVerbinding as
// PasAanMetMelding does. Without a connection nothing is changed; with a connection that never
// opened the repair runs instead (its reopening upgrades the file). Under the conversion's and
// the chooser's copy menu codes those two checks are skipped.
Resultaat mnuDatabaseAanpassen_Click();

} // namespace AdminUpgrade
