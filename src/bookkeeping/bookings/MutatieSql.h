#pragma once
// Small pieces the booking store's statements share: the select list of a join (a column that
// two joined tables share is named "TABEL.KOLOM", as the screens read it), statement text with
// named values bound in order, and the reading of dates and numbers the screens keep as text.

#include "platform/Schema.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace MutatieSql {

// The select list of a join of tables, in join order, from the administration's layout, and the
// description of its result columns (each typed as its table column, under its result name), so
// a record set or cursor reads every column of the join typed.
struct Join {
    QString kolommen;
    platform::Table resultaat;
};
const Join& Kolommen(const QStringList& tabellen);

// Replaces every :naam in the text by ? and appends its value, asked of `waarde` in the order the
// names stand. nullopt when a value cannot be had; `fout` then names it.
std::optional<QString> Bind(const QString& sql, const std::function<std::optional<QVariant>(const QString&)>& waarde,
                            QVariantList& params, QString* fout);

// A date text as the screens keep it ("dd-mm-yyyy", or as typed) in the stored form yyyy-mm-dd.
std::optional<QString> IsoDatum(const QString& tekst);
// A number text as the user writes it (decimal comma, blanks around); nullopt for no number.
std::optional<double> Getal(const QString& tekst);
// A LIKE pattern that finds the text anywhere, its % and _ (and the escape sign \) escaped.
QString BevatPatroon(const QString& tekst);

} // namespace MutatieSql
