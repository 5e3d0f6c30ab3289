#pragma once
// When a debtor is foreign for VAT: its VAT country code, trimmed and in capitals, is neither
// empty nor "NL". A debtor without a code (or without a row) is domestic. Every report that
// tells foreign supplies apart (the VAT return's row 3, the intra-community list) asks this one
// rule, so "NL " or " nl" cannot be foreign for one and domestic for the other.

#include "bookkeeping/relations/OpenPosten.h"

#include <QString>

namespace BuitenlandseDebiteur {

// The rule as an SQL condition over a TABELD country-code column (e.g. "d.BTW_LANDCO").
inline QString Voorwaarde(const QString& landcodeKolom) {
    return QStringLiteral("upper(trim(coalesce(%1, ''))) NOT IN ('NL', '')").arg(landcodeKolom);
}

// The intra-community supplies as an SQL condition over TABELB named `b`: the lines of a
// foreign debtor's items (the lines that move the debtors' collective account, combined sales
// bookings included) in the invoicing and sales journals. Each counts with
// OpenPosten::AandeelSql(b). Box 3 of the ledger-based VAT return and both IC lists read these.
inline QString IcRegels(const QString& b) {
    return QStringLiteral(
               "%1.DB_Soort IN ('F', 'V') AND %2 AND %1.Relat IN (SELECT fd.NUM FROM TABELD fd WHERE %3)")
        .arg(b, OpenPosten::ItemRegels(RelatieSoort::Debiteur, b),
             Voorwaarde(QStringLiteral("fd.BTW_LANDCO")));
}

} // namespace BuitenlandseDebiteur
