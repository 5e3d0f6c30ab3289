#pragma once
// Column repair of an administration that is older than the program or was changed by hand:
// every bookkeeping table is compared with the layout and every column it lacks is added. The
// repair only adds; it never creates or drops a table or changes a column that is there.
//
// Administration databases:
// - Column repair: `AdminKolommen::ControleerKolommen(db)` adds every layout column a table lacks
//   (one transaction, never drops or retypes); `ControleerTabelNamen(db, naam)` renames `<naam>X`
//   tables to `TABELX` and marks the file version 1.

#include "platform/Database.h"

#include <QString>
#include <QStringList>

namespace AdminKolommen {

struct Resultaat {
    bool gelukt = false;
    QStringList toegevoegd;          // "TABELR.bedrag", in the order added
    QStringList ontbrekendeTabellen; // tables the administration does not have (left alone)
    QString fout;
};

// Adds the missing columns of TABELA, B, C, D, I, S, E, F, G, H, J, R and W, in one
// transaction (a refused addition leaves the file as it was).
Resultaat ControleerKolommen(platform::Database& db);

// Turns an administration whose tables still carry its own name followed by a letter into
// TABEL names, marks it version 1 so the next opening upgrades it, and removes the old tables
// of the letters H, W, L, N and O that are left. Nothing happens when TABELA exists.
bool ControleerTabelNamen(platform::Database& db, const QString& naam);

} // namespace AdminKolommen
