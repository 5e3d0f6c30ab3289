#pragma once
// How the items screens write what the item walk (OpenPosten) gives: amounts "#0.00" with the
// locale's decimal sign, dates "dd-mm-yyyy", the article line's packed fields, the item list's
// print, and the one red message of a read that failed. Numbers and amounts are never cut: a
// print column that is too narrow for one grows instead.

#include "bookkeeping/relations/OpenPosten.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace PostenOpmaak {

QString BedragTekst(const OpenPosten::Bedrag& b);
QString DatumTekst(const QDate& d); // "" for no date
// A whole number as a list cell shows it ("20240003"); nullopt for a text that is none
// ("", the dash row, "totaal").
std::optional<qint64> LeesGetal(const QString& tekst);
// A decimal as the invoice lines store it ("2.5"), written "#0.00" with the locale's sign.
QString DecimaalTekst(const QString& punt);

// The cells of one item on the one-relation list, "Fact.Nr" to "Saldo" ("Betaald" is the
// payments with the sign turned: a debtor's -121.00 shows 121.00).
QStringList ItemCellen(const OpenPosten::Post& p);

// The list's totals: what was invoiced, what was paid (as booked), and their balance.
struct Totalen {
    OpenPosten::Bedrag bedrag, betaald;
    void Tel(const OpenPosten::Post& p) {
        bedrag += p.bedrag;
        betaald += p.betaald;
    }
    OpenPosten::Bedrag Saldo() const {
        OpenPosten::Bedrag s = bedrag;
        s += betaald;
        return s;
    }
};

// The two rows that close an item list of the columns number, amount, invoice date, paid, payment
// date, balance and ID: dashes under the number and the three amounts, then "Totaal" and the
// sums. The date columns stay empty and the ID column holds `id` in both: a list is written
// whole, row by row, so no cell keeps what an earlier fill put there.
std::vector<QStringList> SlotRijen(const OpenPosten::Bedrag& bedrag, const OpenPosten::Bedrag& betaald,
                                   const OpenPosten::Bedrag& saldo, const QString& id);

// An article line of an invoice (level 3): description, article number, quantity, price,
// discount, amount (sign turned), VAT code. `omschrijving` packs quantity (characters 1-11),
// price (12-23), discount (24-29) and VAT code (30) with "." as decimal point; article -1 is a
// free-text line whose description fills characters 1-29.
QStringList ArtikelCellen(qint64 artikel, const QString& omschrijving, const QString& artikelNaam,
                          const OpenPosten::Bedrag& bedrag, const QString& btwCode);

// Right-aligned in `breedte` characters; a longer text is kept whole.
QString Rechts(int breedte, const QString& tekst);
// Left-aligned text cut or padded to `breedte` (descriptions only).
QString Links(int breedte, const QString& tekst);

// One item line of the all-relations print appended to `t`: invoice number (8 wide), description
// (30), what was invoiced (date, journal and amount in 35), the last payment (right-aligned in 40)
// and the balance (20), as Links, Rechts and BedragTekst with decimal sign `decimaal` write
// them, without a text of its own per field: the print writes tens of thousands of these.
void PostAfdrukRegel(QString& t, const OpenPosten::Post& p, QChar decimaal);

// The print "RELATIE-Posten MET SALDO PER FACTUUR" of the one-relation item list: company
// (name, address, postcode, town), collective account and its name, the relation line (number,
// name, postal address, postcode, town; none for sub-administrations) and the grid's rows below
// the header (columns "Fact.Nr" to "Saldo").
QString RelatiePostenAfdruk(const QStringList& bedrijf, const QString& rekening, const QString& rekeningNaam,
                            const std::optional<QStringList>& relatie, const std::vector<QStringList>& rijen);

// A read that failed: the red status-bar message with the reason.
void MeldLeesFout(const QString& wat, const QString& reden);

// The collective account of a relation kind (RelatieOpzoeken::VerzamelRekening) as the items
// screens show it, number and name as text. nullopt when there is none or, with `gelezen` set
// false, when the chart could not be read.
struct VerzamelRekening {
    QString nummer, naam;
};
std::optional<VerzamelRekening> LeesVerzamelRekening(const QString& letter, bool* gelezen = nullptr);

} // namespace PostenOpmaak
