#pragma once
// The customer overviews apart from their screen: the columns of each kind, the lines its query
// gives, and the two outputs made of the lines (the fixed-width report and the spreadsheet text).
// Kinds: "Planning", "RelatieNummer", "Branche", "PostCode", "Verkoper", "Email", "Machines".

#include "common/grid/LijstScherm.h"
#include "platform/Database.h"

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

namespace KlantOverzicht {

// The grid's columns of a kind, the hidden "ID" last; empty for an unknown kind.
std::span<const LijstKolom> Kolommen(const QString& soort);
// The grid's width of a kind, in twips.
int GridBreedte(const QString& soort);

struct Regels {
    std::vector<QStringList> rijen;    // one text per column, the hidden column included
    double machines = 0, bezoeken = 0; // "PostCode" totals
    QString fout;                      // why the query failed ("" when it ran)
};
// The lines of a kind, in order.
Regels Lees(platform::Database& db, const QString& soort);

// The report text ("&Word"): title with the firm's name, header line, one line per row (each
// beginning with its line break) and the closing rules. `rijen` are the grid rows 1..n.
QString WordTekst(const QString& soort, const QString& bedrijfsNaam, const std::vector<QStringList>& rijen);
// The spreadsheet text ("Excel"): a rule, the header row, a rule, the rows; fields up to the
// column before "ID", separated by ";" and quoted where they must be; every row ends in CR LF.
QString CsvTekst(const QString& soort, const QStringList& koppen, const std::vector<QStringList>& rijen);

} // namespace KlantOverzicht
