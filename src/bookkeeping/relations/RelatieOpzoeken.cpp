/*
 * Answers small questions about ledger accounts, VAT accounts and journals with one query each on
 * the open administration. The functions keep no state and test the connection first. An empty
 * answer can mean either that nothing was found or that nothing could be read; only
 * VerzamelRekening tells these apart, through `gelezen`.
 */
#include "bookkeeping/relations/RelatieOpzoeken.h"

#include "platform/Database.h"
#include "shell/module1ext.h"

#include <QSqlQuery>

using module1ext::DatabaseVerbinding;

namespace RelatieOpzoeken {

std::optional<Rekening> VerzamelRekening(platform::Database& db, const QString& letter, bool* gelezen) {
    if (gelezen) *gelezen = false;
    auto q = db.Query(QStringLiteral("SELECT Reken, NaamRekeni FROM TABELR WHERE trim(SubAdmin) = ? "
                                     "ORDER BY rowid LIMIT 1"),
                      {letter.trimmed()});
    if (!q) return std::nullopt;
    // Set once the query has run and before the row is looked for: nullopt with true means that no
    // account has the letter, nullopt with false that the read failed.
    if (gelezen) *gelezen = true;
    if (!q->next()) return std::nullopt;
    return Rekening{static_cast<qint64>(q->value(0).toDouble()), q->value(1).toString()};
}

std::optional<Rekening> VerzamelRekening(const QString& letter, bool* gelezen) {
    if (gelezen) *gelezen = false;
    if (!DatabaseVerbinding) return std::nullopt;
    return VerzamelRekening(*DatabaseVerbinding, letter, gelezen);
}

// Only the column side is folded, so the caller must pass capitals: "v" would match nothing. A
// NULL contra account counts as none.
std::optional<qint64> TegenRekening(const QString& boekSoort) {
    if (!DatabaseVerbinding) return std::nullopt;
    const QVariant tegen = DatabaseVerbinding->Scalar(
        QStringLiteral("SELECT TegenReken FROM TABELC WHERE upper(DB_Soort) = ?"), {boekSoort});
    if (!tegen.isValid() || tegen.isNull()) return std::nullopt;
    return tegen.toLongLong();
}

std::vector<qint64> BTWRekeningen() {
    std::vector<qint64> uit;
    if (!DatabaseVerbinding) return uit;
    if (auto q = DatabaseVerbinding->Query(QStringLiteral("SELECT BTW_REK FROM TABELW WHERE BTW_REK > 0")))
        while (q->next())
            uit.push_back(q->value(0).toLongLong());
    return uit;
}

std::vector<qint64> BTWSchuldRekeningen(int kolom) {
    std::vector<qint64> uit;
    if (!DatabaseVerbinding || kolom < 1 || kolom > 12) return uit;
    // The rate column's name is one of twelve fixed names, never a value from outside.
    const QString perc = QStringLiteral("BTW_PERC%1").arg(kolom);
    // An account that serves two VAT codes matches twice in this join and then appears twice in
    // the list.
    if (auto q = DatabaseVerbinding->Query(
            "SELECT REKEN FROM TABELR, TABELG, TABELW WHERE SOORT = 'P' AND REKEN_SOOR = SOORT AND "
            "GROEP_NUM = GROEP AND GROEP_NUM = 91 AND BTW_REK = REKEN AND " +
            perc + " > 0 ORDER BY REKEN"))
        while (q->next())
            if (q->value(0).toLongLong() > 0) uit.push_back(q->value(0).toLongLong());
    return uit;
}

bool IsBTWRekeningMetTarief(qint64 rekening, int kolom) {
    if (!DatabaseVerbinding || kolom < 1 || kolom > 12) return false;
    // The rate test sits in the WHERE clause, so finding a row at all is the answer. The column
    // number goes into the SQL text because a column name cannot be bound.
    return DatabaseVerbinding
        ->Scalar(QStringLiteral("SELECT BTW_REK FROM TABELW WHERE BTW_REK = ? AND BTW_PERC%1 > 0").arg(kolom),
                 {rekening})
        .isValid();
}

} // namespace RelatieOpzoeken
