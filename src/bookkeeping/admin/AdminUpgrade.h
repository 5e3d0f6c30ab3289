#pragma once
// The schema upgrade of an administration: legacy tables removed, old per-administration
// table names turned into TABEL names, every table brought to the current layout (one rebuild
// per table when its columns differ, with the data carried over and repaired), the VAT codes
// seeded where the table is still of the older kind, and the version stamped at the end.
// Each table is one transaction; a failing table stops the upgrade before the stamp.
//
// Administration databases:
// - Upgrade: `AdminUpgrade::PasDatabaseAan(db, naam)` works on any open file (no window): legacy
//   tables dropped, `<naam>X` tables renamed to `TABELX`, then, in one transaction with a savepoint
//   per table (a failing table is undone whole, the ones before it stay), per table a step that
//   creates it when missing or rebuilds it once when its columns differ (old columns dropped, values
//   converted to the storage form with text stored without its padding, old phone parts joined, empty
//   values filled (`Fase::standaard`) and marked lines left out (`Fase::waar`) in the same INSERT ...
//   SELECT, the booking lines' contra accounts and VAT codes joined in from two small temporary lists
//   (`Fase::koppeling`, `Fase::afgeleid`; journal codes that occur twice fall back to the loop over
//   the journals), indexes built after the data; conversions look at a value's kind first), the VAT
//   codes seeded only while `TABELW` still has its older layout, the standard article groups
//   (`AdminDatabase::StandaardArtikelGroepen`: code 0 to the zero-rate, 1 to the high-rate, 2 to the
//   low-rate revenue account) corrected only where a group still holds the values earlier versions
//   seeded (one rate off), and the version stamped once after the last table. Values the user sets
//   (`S`, report period, cost centres, earliest date, booking-screen switch, VAT codes) are written
//   only where new or empty, so a second run changes nothing. Columns of an old file that the layout
//   does not know are kept at the end. Old files hold plain numbers; a column declared INTEGER holds
//   the storage form already. The relations' new `IBAN_1`/`IBAN_2` (18 characters) are filled where
//   empty from `BANK`/`GIRO` as the old format(bank,'AA0000000000000000') did: "AA" and the number
//   right-aligned in 16 digits (417164300 becomes "AA0000000417164300"), a place-holder in the IBAN's
//   form whose country and check digits the user completes; a value that is not all digits (already
//   an IBAN, or written with separators) is kept as it stands.
//   `AdminUpgrade::mnuDatabaseAanpassen_Click()` is the hidden menu item's handler
//   (`AdminRegistratie` registers it for "mnuDatabaseAanpassen"; input blocked while it runs). First
//   start makes `<ProgramFolder>/Database/DEMO/DEMO.db` upgraded (`AdminDatabase::MaakDemo`).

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
