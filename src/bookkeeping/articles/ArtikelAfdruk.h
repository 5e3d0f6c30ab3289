#pragma once
// The fixed-column texts of the article list print and the revenue list prints, written to
// Afdruk.txt through the 400-character line buffer (AlternatieveTab): made from the rows the
// screens show, without a window, so a test can compare them with a golden file.
//
// Articles and revenue lists:
// - Prints: `ArtikelAfdruk` makes the article list and the revenue list texts (400-character lines of
//   `AlternatieveTab`) without a window; the screens write them with `Preview::SchrijfAfdrukTxt`,
//   `ZetAfdrukTxtOmInRtf` and `OpenAfdrukInWord` (a file that cannot be written is reported and
//   nothing is opened).

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace ArtikelAfdruk {

// Company name, address and town, in that order.
using Bedrijf = QStringList;

// The article list: a row is the texts of columns Art.Nr to BTW as the grid shows them.
QString ArtikelLijst(const Bedrijf& bedrijf, const QDateTime& moment, const std::vector<QStringList>& rijen);

// A revenue list of the menu code ("menuknop80" to "menuknop88"): a row is the grid's texts
// from column 0 on (the hidden ID column is never printed). Empty for another code.
QString OmzetLijst(const QString& menuKnop, const Bedrijf& bedrijf, const QDateTime& moment,
                   const std::vector<QStringList>& rijen);

} // namespace ArtikelAfdruk
