#pragma once
// Named look-ups and writes of invoicing beside the booking store (mutatieboeken): the VAT codes
// in force on an invoice date, the lines the totals read, the amounts of the debtor line and the
// VAT lines, the period of a balanced invoice, the account totals the invoice touches, and the
// data of a printed invoice. Every write runs in one transaction (joining the caller's) and
// changes nothing when it fails; LastError() says why, in the system's words.
//
// Assumes an open DatabaseVerbinding; without one every call returns false or nullopt.
//
// Invoicing:
// - Registered by `FacturenRegistratie::Registreer()` (one line in `Samenstelling::Boekhouding()`).
//   An invoice is the group of `TABELB` rows of the invoice journal with one `FAKTUUR`; the booking
//   store writes its lines (see "Booking store"), this folder computes, prints and edits around them.
// - Store side (`FactuurOpslag`, one transaction each, joining the caller's):
//   `WerkFactuurBij(factuur, vorige)` rewrites the debtor line's total, the VAT lines (per VAT
//   account, only rows with relation kind '' on their own account, never an article line booked on
//   the same account), sets the month as period when the rows balance, and recomputes the account
//   totals it touches through `PeriodeCijfers::WerkBij`; a line whose character 30 is no digit stops
//   it with "regel n" in `LastError()` and changes nothing. `LeesAfdruk` gathers a print from the
//   invoice's own rows: its debtor's address and settings (`deb_inclus`, `deb_pak_pa`, `deb_n_afdr`,
//   `btw_identi`), its delivery relation (the debtor line's `ART_NUMMER`; a delivery relation other
//   than the debtor always prints the delivery block), lines with articles, amounts and print-line
//   blocks. `FactuurAfdruk::Toon` makes the text and opens the preview; the list and the summary both
//   print through it.
// - Plans: the reads that join an invoice's rows to `TABELD` or `TABELF` and sort them by line write
//   `ORDER BY +B.Regel`, and the VAT-line update `+Reken=? AND +BTW_REK=Reken`: without the unary
//   plus SQLite walks the whole table in line order, or a VAT account's index (most of the table),
//   instead of the invoice index.
// - Deleting an invoice (`FactuurOpslag::VerwijderFactuur`, Esc on the summary of an invoice whose
//   stored total is 0): its rows go and the totals of every account they gave to are computed again,
//   in one transaction.
// - `Open` closes an editor that is open, sets `HuidigeSubKnop` to the group's caption and shows the
//   editor (false for an unknown group). On closing, the focus goes back to `MSHFlexGrid1` of
//   `frmAanmanenRelatiesNew` ("menuknop62") or `frmFactuurBekijkenNew`. The dunning letter builds its
//   blocks with the same builder under "menuknop62" (header 31-45, body 46-60, footer 61-75, each
//   line left or right by its own letter).

#include "bookkeeping/invoices/FactuurBedragen.h"
#include "bookkeeping/invoices/FactuurTekst.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <set>
#include <vector>

namespace FactuurOpslag {

// A VAT code as the invoice date sees it: its account and its rate (thousandths of a percent).
struct BtwCode {
    bool bestaat = false;
    qint64 rekening = 0;
    qint64 tarief = 0;
};
using BtwTabel = std::array<BtwCode, 21>;

// The VAT codes 1..20 with the rate column of the date ("dd-mm-yyyy" or a QDate's text).
std::optional<BtwTabel> LeesBtwTabel(const QString& datum);

// The invoice's date (the debtor line's), "dd-mm-yyyy"; nullopt when it has no debtor line.
std::optional<QString> FactuurDatum(qint64 factuur);
// The invoice's (first) debtor line: its number and the invoice's date as FactuurDatum gives it,
// in one read; nullopt, with LastError() set, when it has none or it cannot be read.
struct FactuurKop {
    qint64 regel = 0;
    QString datum;
    QDate dag; // the same date (invalid when the line holds none)
};
std::optional<FactuurKop> LeesFactuurKop(qint64 factuur);
// The article and free-text lines ('F' rows) of the invoice, every date, in line order.
std::optional<std::vector<FactuurBedragen::Regel>> LeesRegels(qint64 factuur);
// The invoice's amounts at the rates of its date; nullopt with LastError() set when a line cannot
// be read.
std::optional<FactuurBedragen::Totalen> BerekenTotalen(qint64 factuur);

// Brings the invoice up to date after its lines changed: the debtor line gets the total including
// VAT, every VAT line (relation kind '', its own VAT account) the VAT of the classes booked on its
// account, a balanced invoice's rows the month of its date as period, and the account totals of
// the debtors' account, the VAT accounts, the revenue accounts of its lines and `vorige` (accounts
// lines were moved away from) are recomputed. Leaves the amounts in module1ext::FactuurTotalen.
bool WerkFactuurBij(qint64 factuur, const std::set<qint64>& vorige = {});
// The same for a caller that read the invoice's debtor line (its date) and the VAT table of that
// date in its own transaction (a line save checks its code against them): they are not read again.
bool WerkFactuurBij(qint64 factuur, const FactuurKop& kop, const BtwTabel& btw,
                    const std::set<qint64>& vorige);

// Deletes every row of the invoice and computes the totals of the accounts they gave to again;
// one transaction.
bool VerwijderFactuur(qint64 factuur);

// Sets the period of every row of a balanced invoice to the month of its date; an unbalanced one
// keeps its periods.
bool ZetFactuurPeriode(qint64 factuur);

// The stored total of the invoice (the debtor line's amount).
std::optional<platform::Bedrag> OpgeslagenTotaal(qint64 factuur);

// Everything an invoice or packing-slip print shows, from the invoice's own rows: its debtor's
// address and settings, its delivery relation, its lines and articles, its amounts and the
// print-line blocks (`subKnop` "Factuur" adds the footer). nullopt with LastError() set when the
// invoice does not exist or its amounts cannot be computed.
std::optional<FactuurTekst::Factuur> LeesAfdruk(qint64 factuur, const QString& subKnop);

// --- Look-ups of the invoice screens -------------------------------------------------------------
// Values come back as stored (QVariant) where the screens show them raw.

// A debtor's name and address (TABELD), as stored.
struct Naw {
    bool gevonden = false;
    QVariant naam, init, adres, pc, plaats;
};
// The invoice's first debtor line (relation kind D, journal kind F) with its debtor's address.
struct DebiteurRegel {
    bool gevonden = false;
    QVariant faktuur, relat, artNummer, datum, omschrijving, bedrag, reken, regel;
    Naw debiteur;
};
// nullopt when the lines cannot be read.
std::optional<DebiteurRegel> LeesDebiteurRegel(qint64 factuur);
// The line number of the invoice's first debtor line; nullopt when it has none.
std::optional<qint64> DebiteurRegelNummer(qint64 factuur);
// The debtor's address (read through the debtors' record class); nullopt when it cannot be read.
std::optional<Naw> LeesNaw(qint64 relatie);

// Of more than one debtor line of the invoice those of amount 0 go, one debtor line always stays;
// one transaction. False with LastError() set when a read or delete failed.
bool VerwijderNulDebiteurRegels(qint64 factuur);

// True when any invoice line is stored.
bool ErZijnFacturen();

// An invoice line (relation kind F) as the line list shows it, with its article's name.
struct ArtikelRegel {
    QVariant regel, omschrijving, artNummer, bedrag, reken, btwRek, artNaam;
};
// The invoice's lines in line order; nullopt with LastError() set when they cannot be read.
std::optional<std::vector<ArtikelRegel>> LeesArtikelRegels(qint64 factuur);
// The invoice's line `regel` as LeesArtikelRegels reads it: none when it is no article or
// free-text line of the invoice; nullopt with LastError() set when it cannot be read.
std::optional<std::vector<ArtikelRegel>> LeesArtikelRegel(qint64 factuur, qint64 regel);
// The account and the amount of one booking line (null when there is none).
QVariant RegelRekening(qint64 regel);
QVariant RegelBedrag(qint64 regel);

// An open invoice of the list: its debtor line with the debtor's number and name.
struct OpenFactuur {
    std::optional<qint64> faktuur, num, regel, artNummer;
    QDate datum;
    platform::Bedrag bedrag;
    QString omschrijving, naam;
};
// The invoices not closed whose debtor line is dated up to `tot`, by number; nullopt with `fout`
// set when they cannot be read.
std::optional<std::vector<OpenFactuur>> LeesOpenFacturen(const QDate& tot, QString& fout);

} // namespace FactuurOpslag
