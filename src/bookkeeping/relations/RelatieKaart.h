#pragma once
// The relation ledger card without a window: a relation's booking lines (per invoice, as the
// store's card modes read them) in, the card's rows out -- each line with its invoice's running
// balance, then the DEBET, CREDIT and "totaal" rows -- and the card's print text. The item walk
// (OpenPosten) counts each invoice and decides which settled ones an open-items card leaves out;
// the sums always cover every line read.

#include "bookkeeping/relations/OpenPosten.h"
#include "bookkeeping/relations/RelatieSoort.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace RelatieKaart {

// The card's columns (view 1).
enum Kolom { Dagboek, Regel, Relatie, Boekst, Datum, Bedrag, Omschrijving, Saldo, ID, AantalKolommen };

struct Kaart {
    bool ok = true;
    QString fout;
    QString sleutel;                // the relation's search key (SLEUTEL_1) of the first line
    std::vector<QStringList> rijen; // the lines, then the dash, DEBET, CREDIT, dash and "totaal" rows
    OpenPosten::Bedrag facturen, betalingen, totaal;
    bool heeftRegels = false; // a line was read
};

// Reads the cursor to its end. A B line of 0.00 gets no row and changes nothing.
Kaart Lees(platform::Cursor& c, RelatieSoort soort, bool toonAlle);

// The print "RELATIE-KAART MET SALDO PER FACTUUR": the company (name, address, postcode, town),
// the collective account and its name, the relation line (number, name, postal address,
// postcode, town), the titles and the grid's rows (columns Dagboek to Saldo). Lines end in CR LF
// but the last; no number is cut (a field grows instead).
QString Afdruk(const QStringList& bedrijf, const QString& rekening, const QString& rekeningNaam,
               const QStringList& relatie, const std::vector<QStringList>& rijen);

} // namespace RelatieKaart
