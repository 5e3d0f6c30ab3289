#pragma once
// The ledger accounts the VAT screens' grid rules ask about: whether an account exists, making
// a VAT account typed on a VAT code, and the range of VAT codes whose account exists. Without
// an open administration nothing exists and nothing is made.

#include <QString>
#include <optional>
#include <utility>

namespace BTWGrootboek {

// The account (TABELR.reken) exists.
bool Bestaat(qint64 reken);
// Makes the account as a VAT account (kind "P", group 91, all amounts 0) with this name;
// true when it was written.
bool Maak(qint64 reken, const QString& naam);
// The lowest and highest VAT code (TABELW.btw_id) whose account exists; nullopt for none.
std::optional<std::pair<qint64, qint64>> IdBereik();

} // namespace BTWGrootboek
