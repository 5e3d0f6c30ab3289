#pragma once
// Named look-ups and writes of invoicing beside the booking store (mutatieboeken): the VAT codes
// in force on an invoice date, the lines the totals read, the amounts of the debtor line and the
// VAT lines, the period of a balanced invoice, the account totals the invoice touches, and the
// data of a printed invoice. Every write runs in one transaction (joining the caller's) and
// changes nothing when it fails; LastError() says why, in the system's words.
//
// Assumes an open DatabaseVerbinding; without one every call returns false or nullopt.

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
