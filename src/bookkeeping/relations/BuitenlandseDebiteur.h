#pragma once
// When a debtor is foreign for VAT: its VAT country code, trimmed and in capitals, is neither
// empty nor "NL". A debtor without a code (or without a row) is domestic. Every report that
// tells foreign supplies apart (the VAT return's row 3, the intra-community list) asks this one
// rule, so "NL " or " nl" cannot be foreign for one and domestic for the other.

#include <QString>

namespace BuitenlandseDebiteur {

// The rule as an SQL condition over a TABELD country-code column (e.g. "d.BTW_LANDCO").
inline QString Voorwaarde(const QString& landcodeKolom) {
    return QStringLiteral("upper(trim(coalesce(%1, ''))) NOT IN ('NL', '')").arg(landcodeKolom);
}

} // namespace BuitenlandseDebiteur
