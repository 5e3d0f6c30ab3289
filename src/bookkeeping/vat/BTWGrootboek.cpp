/*
 * Answers account questions for the VAT screens: two calls pass straight to GrootBoeken, while the
 * code range comes from two queries here that share one condition.
 */
#include "bookkeeping/vat/BTWGrootboek.h"

#include "bookkeeping/ledger/GrootBoeken.h"
#include "shell/module1ext.h"

using module1ext::DatabaseVerbinding;

namespace BTWGrootboek {

bool Bestaat(qint64 reken) { return GrootBoeken::RekeningBestaat(reken); }

bool Maak(qint64 reken, const QString& naam) { return GrootBoeken::InSertBTWRekening(reken, naam); }

std::optional<std::pair<qint64, qint64>> IdBereik() {
    if (!DatabaseVerbinding) return std::nullopt;
    const QString voorwaarde =
        QStringLiteral(" from tabelw where exists (select reken from tabelr where reken=tabelw.btw_rek)");
    const QVariant laagste = DatabaseVerbinding->Scalar("Select min(btw_id)" + voorwaarde);
    const QVariant hoogste = DatabaseVerbinding->Scalar("Select max(btw_id)" + voorwaarde);
    // An aggregate over no rows yields NULL, so without a matching code the result is nullopt
    // instead of a range 0 to 0.
    if (laagste.isNull() || hoogste.isNull() || !laagste.isValid()) return std::nullopt;
    return std::pair{laagste.toLongLong(), hoogste.toLongLong()};
}

} // namespace BTWGrootboek
