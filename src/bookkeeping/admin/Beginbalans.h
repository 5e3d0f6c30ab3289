#pragma once
// The opening balance of a new administration, built from the administration it was copied from
// (the chooser's last copy step): booking lines of kind B in the new administration's journal of
// kind B, one per balance-sheet account of the source with a total, one per open invoice of a
// debtor or creditor, and one balancing line on the equity account, so that they add up to 0.
//
// Line columns (all lines: kind 'B', the journal's code as S, contra account, VAT code, VAT
// account and VAT amount 0, PERIODE the month of the opening-balance date, REGEL 1..n in the
// order kind, account, relation, invoice):
//   account line    REKEN the source account, BEDRAG its total over all the source's lines by
//                   the ledger computation's rules, OMSCHRIJV its name, DATUM the opening date
//   invoice line    one per relation's invoice whose remainder is not 0: REKEN the account of
//                   the invoice's last line (the collective account when that line has no
//                   relation kind but a contra account), SUBADMIN the kind's letter, RELAT,
//                   FAKTUUR, DATUM, OMSCHRIJV, ART_NUMMER and KOSTPLAATS of that line, BEDRAG
//                   the remainder
//   balancing line  REKEN the equity account (the source's first account of kind Q, else 1999;
//                   made in the new chart when missing), BEDRAG minus the sum of the others,
//                   OMSCHRIJV "Vermogen begin boekjaar", DATUM the opening date
// Afterwards every account with lines carries their sum as its total.
//
// Opening balance, backup and restore, logo switches:
// - Opening balance (`BeginbalansOpbouw::Maak`, the chooser's `MaakBeginbalansAanActie`, set by
//   `AdminRegistratie`): one transaction on the new administration with the source attached by its
//   path (a missing source refused), set-based: the source's totals by the ledger computation's rules
//   over all its lines (`PeriodeCijfers::TotalenVan` on the attached schema, nothing written there),
//   one line per balance-sheet account, one per relation's open invoice
//   (`BeginbalansOpbouw::VerzamelOpenPosten`: an invoice carried in an opening balance counts by that
//   line, not again by its invoice lines), one balancing line on the source's equity account (made in
//   the new chart when missing), numbered by `frmBoekhouding::HerNummeringRegels`, totals of the
//   accounts with lines (the numbers from a sort of the keys alone, joined to the lines by rowid; the
//   open invoices come in their grouping's order, so no whole line is sorted twice). An empty
//   `TABELB` (a new administration) is filled without its indexes: they are dropped and made again
//   from their own text in `sqlite_master` after the lines, in the same transaction, so a failure or
//   a kill leaves them as they were. An administration that has a line of kind B is refused
//   (`AlAanwezig`): a second build would double it. It returns what it built
//   (`frmAdministratieKiezenNew::Beginbalans`); the chooser ends with "Alle gegevens zijn
//   overgenomen" only when every step asked for ran and the build made lines, otherwise "Niet alle
//   gegevens zijn overgenomen: ..." naming what is missing. The opening-balance date starts the
//   booking period.
// - Opening-balance rebuild (`BeginbalansOpbouw::MaakOpnieuw`, shown by
//   `frmAdministratieKenmerken::MaakBeginbalansOpnieuwAan`, which no control calls): the opening
//   balance made again inside an administration whose fiscal year moved on, one transaction,
//   set-based. A debtor's or creditor's opening-balance invoice that no other line of its relation
//   carries refuses it with nothing changed (`TABELA` included). Previous-year amounts are the sum of
//   an account's old opening lines; the invoice groups are one relation's invoice
//   (`temp.HerbouwGroepen`, one grouped insert per kind), the VAT lines are the kind-P accounts of
//   `TABELW`, one equity account throughout; the other lines are numbered on after the opening
//   balance.

#include "bookkeeping/admin/frmAdministratieKiezenNew.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>

namespace BeginbalansOpbouw {

using Uitkomst = frmAdministratieKiezenNew::Beginbalans;

inline constexpr const char* VermogenNaam = "Vermogen begin boekjaar";
inline constexpr qint64 StandaardVermogen = 1999;

// The remainders of the open invoices of one relation kind ('D' debtors, 'C' creditors) among
// the booking lines of schema `schema` ("main" or an attached "bron"), as rows of
// temp.OpenPosten (soort, relat, faktuur, bedrag in cents, and the columns of the invoice's
// last line). A group is one relation's invoice. Lines that count: the kind's own lines (relation
// kind `soort`, or, when `verzamel` is not 0, the kind's combined bookings: OpenPosten::ItemRegels),
// of the journal kinds B, N and F/V (debtors) or I (creditors), each with what it moves on the
// collective account (OpenPosten::Aandeel); once an invoice has an opening-balance line (B), that
// line stands for the invoice and its F, V or I lines no longer count (payments N always do).
// Empties temp.OpenPosten first for that kind only; the kind's new rows follow each other by
// relation and invoice. False when a statement failed.
bool VerzamelOpenPosten(platform::Database& db, const QString& schema, const QString& soort, qint64 verzamel);

// Builds the opening balance in the administration open on `doel` from the source's file
// `bronPad` as of `datum`, in one transaction: anything but Gemaakt leaves `doel` as it was.
// The source is attached read-only by its path (the commit is the new file's alone). A target that has a line
// of kind B already (an opening balance made before or typed) is refused with AlAanwezig. Sets element 0 of
// HuidigDagboek to the journal's code when the lines were made.
Uitkomst Maak(platform::Database& doel, const QString& bronPad, const QDate& datum);

// The opening balance made again inside the open administration once its fiscal year `jaar` has
// moved on (TABELA.Boekjaar already holds it), in one transaction: anything but Gemaakt leaves
// the administration as it was, TABELA included. What it writes, in this order:
//   previous-year amounts  TABELR.bedragv, where 0, becomes the sum of the account's old
//                          opening-balance lines
//   balance-account lines  the old lines without relation kind go; one line per account of kind
//                          A or P without collective mark, BEDRAG its bedragv, DATUM 1 January of
//                          `jaar`; a normal journal's contra account loses what the normal lines
//                          booked against it before `jaar`
//   invoice lines          one group per relation's invoice among the lines up to the end of
//                          `jaar` (debtors: F, V and N lines; creditors: I and N; the kind's own
//                          lines and its combined bookings, OpenPosten::ItemRegels), its open
//                          amount what they move on the collective account (OpenPosten::Aandeel):
//                          an existing opening-balance line of the group takes it, a
//                          new one is made on the collective account unless it is 0, and a new
//                          one dated in `jaar` or later goes again. Sub-administrations (S, up to
//                          1 January): a new line only, when no opening-balance line carries the
//                          relation's invoice
//   VAT lines              one per account of kind P named in the VAT code table, dated at the
//                          booking period's start: its bookings before `jaar` less the VAT amounts
//                          of the collective accounts' relation lines that name it
//   equity line            the equity account (first of kind Q, else 1999, made when missing)
//                          balances the others; the account's total is set to it
// Then the balance-account lines of 0.00 go, the opening balance is numbered 1..n and the other
// lines on from n in their former order; TABELA.VroegsteDatum becomes 01-01-1900 and
// BBalansBerekend true. Sets element 0 of HuidigDagboek when made.
struct Herbouw {
    enum class Uitkomst {
        Gemaakt,
        Geweigerd,            // an opening-balance invoice no other line of its relation carries
        GeenRegels,           // no booking line at all
        GeenDagboek,          // no journal of kind B
        GeenVerzamelrekening, // no debtors' or creditors' collective account
        Mislukt
    };
    Uitkomst uitkomst = Uitkomst::Mislukt;
    qint64 factuur = 0; // Geweigerd: the invoice number
    qint64 regels = 0;  // Gemaakt: the opening balance's lines
    QString fout;       // Mislukt: the reason
};
Herbouw MaakOpnieuw(platform::Database& db, int jaar);

} // namespace BeginbalansOpbouw
