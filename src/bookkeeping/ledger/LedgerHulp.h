#pragma once
// Small readings shared by the ledger screens: a typed account, group or cost-centre number,
// and whether a bound look-up finds a row.

#include "bookkeeping/bookings/MutatieSql.h"
#include "shell/module1ext.h"
#include "platform/Database.h"

#include <QString>
#include <QVariantList>
#include <cmath>
#include <optional>

namespace LedgerHulp {

// A number as typed in a cell ("12", "12,0"): its whole part, or nothing when it is no number.
inline std::optional<qint64> nummer(const QString& tekst) {
    const auto g = MutatieSql::Getal(tekst);
    if (!g) return std::nullopt;
    return static_cast<qint64>(std::trunc(*g));
}

// True when the query, with its values bound, gives a row on the open administration.
inline bool bestaat(const QString& sql, const QVariantList& params) {
    if (!module1ext::DatabaseVerbinding) return false;
    const QVariant v = module1ext::DatabaseVerbinding->Scalar(sql, params);
    return v.isValid() && !v.isNull();
}

} // namespace LedgerHulp
