#pragma once
// The schema upgrade of an administration: legacy tables removed, old per-administration
// table names turned into TABEL names, every table brought to the current layout (one rebuild
// per table when its columns differ, with the data carried over and repaired), the VAT codes
// seeded where the table is still of the older kind, and the version stamped at the end.
// Each table is one transaction; a failing table stops the upgrade before the stamp.

#include "platform/Database.h"

#include <QString>

namespace AdminUpgrade {

struct Resultaat {
    bool gelukt = false;
    QString tabel; // the table whose phase failed
    QString fout;
};

// Brings the administration open in `db` to the current layout. `naam` is the
// administration's name (its old tables are named after it).
Resultaat PasDatabaseAan(platform::Database& db, const QString& naam);

// Renames tables named `naam` followed by one letter to TABEL and that letter, where no TABEL
// table of that letter exists yet. True when every rename succeeded.
bool HernoemTabellen(platform::Database& db, const QString& naam);

// The hidden menu item "Aanpassen": upgrades the administration open on DatabaseVerbinding
// with its message, the journal guard and input blocked while it runs. Returns what happened;
// without an open connection nothing is changed and the result is not a success.
Resultaat mnuDatabaseAanpassen_Click();

} // namespace AdminUpgrade
