#pragma once
// The one rule for spreadsheet files (Afdruk.csv and the other passes): a field is written as it
// is, or between double quotes with its inner quotes doubled when it holds the separator, a quote
// or a line break. Every pass that writes fields goes through here, so a description holding the
// separator never shifts the columns.

#include <QString>
#include <QStringList>

namespace Csv {

// One field, quoted when it must be.
QString Veld(const QString& veld, const QString& scheiding);

// One row: the fields through `Veld`, joined by the separator.
QString Regel(const QStringList& velden, const QString& scheiding);

} // namespace Csv
