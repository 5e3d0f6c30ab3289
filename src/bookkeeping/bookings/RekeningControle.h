#pragma once
// The account and invoice check, without a window: every invoice of the invoice journal in the
// booking period must add up to 0.00, and for every other journal the total its lines give for
// its contra account must agree with that account's stored total (TABELR.bedrag).
// frmBoekhouding::ControleerRekeningen shows the outcome.
//
// Ledger computation and the home screen:
// - Check (`RekeningControle`): every invoice of the period is summed per invoice number (the last
//   one too), every journal is examined (no fixed number of slots), the unbalanced invoice numbers
//   go to `temp.ControleFacturen` (TABELB is never altered), and the clean message comes only when
//   every statement ran. The sums of every journal, contra account and invoice come from one pass
//   over the line table in the program; where a line holds a value the program does not compare or
//   sum exactly as SQLite does, each sum is a statement of its own, as the rules below are written.
//
// Booking side lists, journal overview and invoice check:
// - Journal pass of the account check (`RekeningControle::Controleer`): a purchase or sales journal
//   is judged by the booking screen's own balance rule (lines without contra account and relation
//   lines, with their VAT, in the booking period; a line booked against the contra account without
//   relation kind carries its own counter-entry), so a journal the screen closed at 0,00 is never
//   listed with a difference, and one out of balance shows the figure the screen shows.
// - Invoice check: `RekeningControle::ControleerFacturen` is the account check's invoice pass with
//   parameters (period or not, invoice number 0 as an invoice of its own, debtors only); the check of
//   one journal sums every line whatever its date, advancing the home screen's bar (`Voortgang`) per
//   invoice, keeps the verdicts in `temp.ControleFacturen` (which row 31 reads; `periode` is never
//   touched) and empties it once the list stands. "Alle facturen zijn in evenwicht." follows only a
//   check that ran; a failed one says why in red. Enter or a click opens the invoice line editor by
//   name; a line or debtor that is gone is reported and nothing opens.

#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "platform/Database.h"

#include <QDate>
#include <functional>
#include <optional>
#include <vector>

namespace RekeningControle {

// The journal last examined, as the check leaves it in HuidigDagboek and DagboekSaldo.
struct Dagboek {
    QString code, soort, tegen;
    platform::Bedrag verwacht; // the expected total of its contra account
};

struct Resultaat {
    // Element 0 the invoice journal (the sum of the invoices that do not add up), then every
    // other journal in the order of TABELC by kind and code, each with its difference (zero when
    // in order). The code of a journal in order stays empty, as the result list shows only
    // differences.
    std::vector<module1ext::DagboekVerschilRegel> verschillen;
    // The invoice numbers found out of balance (also kept in the temporary table
    // temp.ControleFacturen until the next check).
    std::vector<qint64> facturen;
    std::optional<Dagboek> laatste;
    bool volledig = true; // every statement ran; false: `fout` says which failed
    QString fout;

    bool HeeftVerschil() const;
};

// The invoice pass: the lines of one invoicing journal summed per invoice number with GROUP BY
// (the last invoice too); the numbers whose sum is not 0.00 go to the temporary table
// temp.ControleFacturen, which the next pass empties first (TABELB is never altered). What counts
// is a parameter: the account check takes the booking period's lines of invoices with a number
// and a debtor; the invoice check of one journal takes every line, whatever its date, and an
// invoice number 0 as an invoice of its own.
struct FactuurKeuze {
    std::optional<QDate> van, tot;  // both set: only lines dated in between count
    bool zonderNummer = true;       // lines with invoice number 0 are an invoice of their own
    bool alleenMetDebiteur = false; // only lines whose relation is a debtor
};
struct FactuurControle {
    std::vector<qint64> facturen; // out of balance, by number
    platform::Bedrag verschil;    // the sum of their sums
    qint64 gecontroleerd = 0;     // invoices summed
    bool volledig = true;         // every statement ran; false: `fout` says which failed
    QString fout;
};
// `stap` (may be empty) is told the number of invoices summed so far, after each.
FactuurControle ControleerFacturen(platform::Database& db, const QString& dagboek, const FactuurKeuze& keuze,
                                   const std::function<void(qint64)>& stap = {});
// The invoice numbers among the invoicing journal's lines (the number of invoices the check
// will sum, a line without number counting as one); 0 when the statement failed.
qint64 AantalFacturen(platform::Database& db, const QString& dagboek);
// Empties temp.ControleFacturen: the verdicts of the last check are let go. False when there is
// no such table yet (no check ran on this connection) or the statement failed.
bool VergeetFacturen(platform::Database& db);

// Runs the check on the open administration for the booking period `van`..`tot` (both
// included); reads only, apart from its temporary table.
Resultaat Controleer(platform::Database& db, const QDate& van, const QDate& tot);

} // namespace RekeningControle
