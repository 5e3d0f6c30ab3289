#pragma once
// The journal print of the list's menu code "menuknop101": the booking lines of one journal in
// the booking period, ordered by line number, written as a spreadsheet file (Afdruk.csv, one
// row per line) or as the fixed-width report "OVERZICHTSVERSLAG" (Afdruk.txt, then Afdruk.rtf
// in Courier New). A kind N journal with a contra account also lists the opening-balance lines
// of that account. The texts are made apart from the screen (the *Tekst functions read the lines
// through a cursor, one at a time) and the passes write and open them.
//
// Journals:
// - Print `DagboekAfdruk`: `SpreadsheetTekst` and `VerslagTekst` read the journal's lines through a
//   `platform::Cursor` and return the file text; the passes write it with
//   `Preview::SchrijfAfdrukCsv`/`SchrijfAfdrukTxt` (a file that cannot be written is reported and
//   nothing is opened). CSV fields holding the separator, a quote or a line break are quoted; the
//   report's grand total widens its field rather than lose digits.

#include <QDateTime>
#include <QString>

namespace platform {
class Database;
}
class frmDagBoekenNew;

namespace DagboekAfdruk {

// The journal as the list's current row shows it: code, kind, contra account ("" for none).
struct Dagboek {
    QString code;
    QString soort;
    QString tegenrekening;
};

// The company lines of the report's head.
struct Bedrijf {
    QString naam, adres, postcode, plaats;
};

struct Uitvoer {
    QString tekst;       // the file's text, every row ending in CR LF
    qint64 records = 0;  // lines the selection returned (listed or not)
    bool gelukt = true;  // false when the selection could not be read (treated as empty)
};

// How a selected line counts for the journal of kind `soort`.
enum class Klasse { NRegel, Opening, EigenSoort, Anders };
Klasse Klasseer(const QString& regelSoort, bool rekenGevuld, const QString& soort);

// The spreadsheet text: header row, one row per listed line, 100 minus signs, the total.
// Period dates as dd-mm-yyyy texts.
Uitvoer SpreadsheetTekst(platform::Database& db, const Dagboek& dagboek, const QString& periodeVan,
                         const QString& periodeTot, const QString& scheiding);
// The report text; `nu` is the printing time shown in its head.
Uitvoer VerslagTekst(platform::Database& db, const Dagboek& dagboek, const QString& periodeVan,
                     const QString& periodeTot, const Bedrijf& bedrijf, const QDateTime& nu);

// The button passes of the list: write the work file and open it, with the list's messages.
// A work file that cannot be written is reported and nothing is opened.
void SpreadsheetPass(const Dagboek& dagboek);
void TekstPass(const Dagboek& dagboek, frmDagBoekenNew& lijst);

} // namespace DagboekAfdruk
