#pragma once
// The mail folder "mail-map" of the program folder: the service reports and route lists that
// wait to be mailed, known by their file names alone. A service report is
// {plan weeks}_{customer number}_{name}_{place}_.pdf, a route list {yyyy-mm-dd}_{mechanic}_.pdf
// (exactly 18 characters); JPEG images named the same way are listed too. Verdeel sorts a
// folder listing into the rows of the mail book's two file lists.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace MailMap {

struct Monteur {
    QString Kort;
    QString Naam;
    QString Telefoon;
};

struct Resultaat {
    // Rows of the service-report list: plan weeks, customer number, name, place, running number.
    std::vector<QStringList> rapporten;
    // Rows of the route-list list: date, abbreviation, mechanic, telephone, running number.
    std::vector<QStringList> routeLijsten;
    // Route lists left out because no mechanic has their abbreviation: characters 12 and 13 of
    // each name, in order.
    QStringList onbekendeAfkortingen;
};

// The folder of the mail documents.
QString Pad();

// True for a name that holds "pdf" or "jpg" anywhere, in any letter case.
bool IsDocument(const QString& naam);

// Sorts the file names (in the order given) into the two lists. A name with too few
// underscores for its kind cannot be cut and is passed over. `zoekMonteur` looks a route
// list's abbreviation up.
Resultaat Verdeel(const QStringList& namen,
                  const std::function<std::optional<Monteur>(const QString& afkorting)>& zoekMonteur);

} // namespace MailMap
