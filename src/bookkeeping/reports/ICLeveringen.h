#pragma once
// The intra-community supplies list without a window: the amounts booked on debtors whose VAT
// country code names another country than the Netherlands, per debtor or per debtor and
// invoice, as rows of text. frmICLeveringenNew shows them.

#include "platform/Database.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace ICLeveringen {
// The rows of the list in the mode's columns (per invoice when `perFactuur`), the dash row and
// the total row included; no row at all when no line matches. nullopt when the query failed.
std::optional<std::vector<QStringList>> Rijen(platform::Database& db, bool perFactuur);
} // namespace ICLeveringen
