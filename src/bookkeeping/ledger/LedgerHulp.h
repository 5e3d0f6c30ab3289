#pragma once
// Small readings shared by the ledger screens: a typed account, group or cost-centre number.
// What the tables hold is asked of their record classes (GrootBoeken, GrootBoekGroepen, ...).

#include "bookkeeping/bookings/MutatieSql.h"

#include <QString>
#include <cmath>
#include <optional>

namespace LedgerHulp {

// A number as typed in a cell ("12", "12,0"): its whole part, or nothing when it is no number.
inline std::optional<qint64> nummer(const QString& tekst) {
    const auto g = MutatieSql::Getal(tekst);
    if (!g) return std::nullopt;
    return static_cast<qint64>(std::trunc(*g));
}

} // namespace LedgerHulp
