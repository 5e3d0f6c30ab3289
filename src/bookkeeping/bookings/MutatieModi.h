#pragma once
// The booking-line query per screen mode, as one table: every row names the menu code it
// serves, the condition on the five arguments under which it applies, and its statement. The
// rows are tested in order and the last one that holds wins (so the later, narrower row of a
// mode replaces an earlier one); only the winning statement runs. mutatieboeken::
// GetMutatieBoeken and LeesMutatieBoeken run what Kies chooses.
//
// The arguments A0 to A4 are what the screens pass: in the journal modes the journal's code,
// kind and contra account ("0" for none), then a line-kind letter, an invoice or a relation
// number. Statements name their values (:a0, :van, :factuur, ...; see MutatieSql::Maak); dates
// are compared as stored ISO text, so every range includes both ends.
//
// Booking store:
// - Every booking line (`TABELB`) is read and written through the record class `mutatieboeken`; the
//   booking-entry, invoice, relation, overview and report screens stand on it. It works as the other
//   record classes do (`AdminKenmerken` is the model): on `DatabaseVerbinding`, every value bound and
//   converted through the layout, inputs and results in process-wide values.
// - Inputs and outputs: the current booking line and invoice are the globals of
//   `module1ext_Boekingen.h` (`HuidigRegelNummer`, `HuidigRekeningNummer`, `HuidigeBoekingsDatum`,
//   `HuidigBedrag` and `HuidigBTWBedrag` as `platform::Bedrag`, `HuidigRelatieNummer`,
//   `HuidigFactuurNummer`, `HuidigeOmschrijving`, `HuidigeBTWCode`, `HuidigeKostenPlaats`,
//   `HuidigePeriode`, the invoice values `VolgendFactuurNummer`, `FactuurDebiteurNummer`, ...,
//   `FactuurKiezenDatum` and `MutatieOverzichtDatum` for the two screens' dates), with
//   `HuidigDagboek` (code, kind, contra account), `HuidigeSubAdmin` and `StandaardRekeningJN`
//   (module1ext.h) and `HuidigBTWRekening`/`HuidigBTWPercentage` (module1ext_BTW.h). A screen fills
//   them, calls the store, and reads back what the store leaves (the line number taken, the net
//   amount, the relation kind, `VolgendFactuurNummer`, `FactuurBestaat`).
// - Reads: small reads return a `platform::RecordSet` read in full (also `CurrentRecord()`): an
//   unopened one where the operation's condition does not hold (`IsOpen()` false), `nullptr` when a
//   value cannot be used or the statement fails (`Database::LastError()` says why, in the system's
//   words). Large reads stream through a `platform::Cursor`: `GetAlleMutatieBoeken`, the four
//   trial-balance passes `GetAlleMutatieBoekenSaldivdRekeningen(0..3)` and `LeesMutatieBoeken`, the
//   streamed form of the screen-mode query for the mutation search and the item lists of all
//   relations (`nullptr` where the condition does not hold, a cursor that is not `Ok()` with the
//   reason on a failure). Let a cursor go before changing booking lines.
// - Screen modes: `GetMutatieBoeken(A0..A4)` copies its arguments into `HuidigDagboek` and runs the
//   winning row of one table in code, `MutatieModi::Tabel()`: 40 rows of menu code (exact, or a
//   prefix such as "menuknop3*"), condition on the arguments and statement. The rows are tested in
//   order, the last that holds wins, only its statement runs (`MutatieModi::Kies` tells which row and
//   statement without running it). A statement names its values (`:van`, `:tot`, `:begin` 1900-01-01,
//   `:vandaag`, `:factuur`, `:relatie`, `:a0`...); `MutatieSql::Maak` binds them, dates as ISO text
//   so ranges include both ends. Joined tables are selected column by column
//   (`MutatieSql::Kolommen`): a column two tables share comes as "TABELB.REKEN" and "TABELR.REKEN",
//   the rest under its own name, all typed. A relation's lines are written `SubAdmin IN ('D','') AND
//   (SubAdmin='D' OR Tegen_REKE<>0)` so the index on relation kind and number serves them; no indexed
//   column is wrapped in a function. `TheBusyModesUseAnIndex` checks the plans.
// - Saving (`InSertMutatieBoeken`, `InsertExtraBoekingsRegel`,
//   `ReplaceMutatieBoekenVanuitBoekingengeenFactuur`, the invoice operations
//   `InsertFactuurinMutatieBoeken1..4`, `InsertFactuurBTWinMutatieBoeken`, `Replace...Factuur...`):
//   each runs in one `platform::Transaction` (joining the caller's) that also takes the numbers it
//   needs: the insert takes the highest line number plus one when none (or one past the end) is
//   given, a new invoice takes its line number and, when another invoice took the shown number
//   meanwhile, the next free invoice number. Inserting at n shifts the lines from n up first; a
//   failure undoes the shift. Returns false with `LastError()` set when nothing was stored; apart
//   from the line preparation (document number "0" for none, `HuidigeTegenRekening`, the relation
//   kind of a purchase or sales line on another account), the globals it leaves change only on
//   success. `MaakNieuweFactuur()` (debtor line and the VAT lines of codes 1 and 2) and
//   `VoegFactuurRegelToe()` (shift, article line, its VAT line) are the compound saves the invoice
//   screens call, each whole or not at all.
// - Rules kept: text is bound, never quoted, so a description is stored as typed however often it is
//   saved; descriptions are cut to 30 characters on every path; an ordinary line stores article 0; a
//   line of a normal journal without relation kind is stored net of its VAT on every path (so a
//   rewrite of an unchanged line keeps its amount); the invoice operations touch only the invoice's
//   own lines (`DB_SOORT 'F'`); a new VAT line takes its article line's date; no invoice number is
//   handed out twice (after 999999 none is left and `BepaalHoogsteFactuurNr` says so).
// - Indexes: `TABELB` has the indexes of `AdminSchema` (line, account, invoice, journal, date,
//   relation kind + number, article, contra account, VAT account); opening an administration makes
//   those a file lacks (`BoekingIndexen::MaakOntbrekende`). Figures in docs/BENCHMARKS.md.

#include "platform/Schema.h"

#include <QString>
#include <QVariantList>
#include <array>
#include <span>

namespace MutatieModi {

using Zoektermen = std::array<QString, 5>;

struct Rij {
    int nummer;           // the row's number, as the screens' documentation names the modes
    const char* menuKnop; // the menu code, compared exactly; ending in '*': every code beginning so
    bool (*geldt)(const Zoektermen& a); // the condition on the arguments
    const char* tabellen;               // the joined tables, whose columns make the select list (%K)
    const char* sql;                    // the statement
};

// The rows in the order they are tested.
std::span<const Rij> Tabel();

// What a menu code and its arguments choose.
struct Selectie {
    int rij = 0;                               // the winning row; 0: none holds
    QString sql;                               // its statement, values as ? placeholders
    QVariantList params;                       // the values, bound in order
    const platform::Table* kolommen = nullptr; // result columns by name, typed
    QString fout;                              // a value the statement cannot use; empty when fine
};

// The winning row for `menuKnop` and the arguments (A0 trimmed), its statement and values;
// reads the booking period, the current invoice and relation, changes nothing.
Selectie Kies(const QString& menuKnop, const Zoektermen& a);

} // namespace MutatieModi
