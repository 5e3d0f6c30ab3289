/*
 * Reads and maintains the account groups in TABELG, keyed by kind and number together. The
 * record-set reader picks one of three queries from which arguments are filled and keeps the
 * result as the object's current record. Inserts, renames and deletes go through one shared
 * statement description, while a change of the key itself needs its own UPDATE. Except for
 * GroepenVanSoort, which takes its database from the caller, the reads and writes here use the
 * shared DatabaseVerbinding and fail when it is not set.
 */
#include "bookkeeping/ledger/GrootBoekGroepen.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/MutatieSql.h"
#include "platform/TableStatements.h"
#include "shell/module1ext.h"

#include <cmath>

using namespace module1ext;

namespace {

// Built once, on first use. Callers pass values by position, so their order must follow these
// lists: kind, number, name for an insert or update, and just the two key values for a delete.
const platform::TableStatements& groepStatements() {
    static const platform::TableStatements s(*AdminSchema::Tabel("TABELG"), {"reken_soor", "groep_num"},
                                             {"reken_soor", "groep_num", "groep_naam"});
    return s;
}

} // namespace

std::shared_ptr<platform::RecordSet> GrootBoekGroepen::GetGrootBoekGroepen(const QString& strGroepsSoort,
                                                                           const QString& strGroepsnr) {
    NietGevonden = 0;
    // "A Activa" names kind A: the letter up to the first blank.
    const QString soort = strGroepsSoort.section(' ', 0, 0).trimmed();
    QString sql;
    QVariantList params;
    if (soort.isEmpty() && strGroepsnr.isEmpty()) {
        sql = "SELECT * FROM TABELG ORDER BY REKEN_SOOR,GROEP_NUM";
    } else if (!soort.isEmpty() && strGroepsnr.isEmpty()) {
        sql = "SELECT * FROM TABELG WHERE REKEN_SOOR=? ORDER BY GROEP_NUM";
        params = {soort};
    } else if (!soort.isEmpty()) {
        // A fraction is cut off, so "12.7" looks for group 12. Text that is no number binds NULL,
        // and since GROEP_NUM=NULL matches nothing the result is an opened set without rows, not
        // an error.
        const auto nr = MutatieSql::Getal(strGroepsnr);
        sql = "SELECT * FROM TABELG WHERE GROEP_NUM=? AND REKEN_SOOR=?";
        params = {nr ? static_cast<qint64>(std::trunc(*nr)) : QVariant(), soort};
    } else {
        // A number without a kind does not name one group, because the same number can occur under
        // several kinds; this branch answers without touching the database.
        SetCurrentRecord(std::make_shared<platform::RecordSet>());
        return CurrentRecord();
    }
    if (!DatabaseVerbinding) return nullptr;
    auto q = DatabaseVerbinding->Query(sql, params);
    if (!q) return nullptr;
    SetCurrentRecord(
        std::make_shared<platform::RecordSet>(platform::RecordSet::FromQuery(*q, AdminSchema::Tabel("TABELG"))));
    return CurrentRecord();
}

// The kind is compared as passed: unlike GetGrootBoekGroepen, this does not cut "A Activa" down to
// "A". An empty list means the kind has no numbered groups, nullopt that the read failed.
std::optional<std::vector<GrootBoekGroepen::NummerNaam>> GrootBoekGroepen::GroepenVanSoort(platform::Database& db,
                                                                                           const QString& soort) {
    auto q = db.Query(QStringLiteral("SELECT groep_num, groep_naam FROM TABELG WHERE reken_soor = ? "
                                     "AND groep_num IS NOT NULL ORDER BY groep_num"),
                      {soort});
    if (!q) return std::nullopt;
    std::vector<NummerNaam> uit;
    while (q->next())
        uit.push_back({static_cast<qint64>(q->value(0).toDouble()), q->value(1).toString().trimmed()});
    return uit;
}

bool GrootBoekGroepen::Bestaat(const QString& soort, qint64 nummer) {
    if (!DatabaseVerbinding) return false;
    const QVariant v =
        DatabaseVerbinding->Scalar("SELECT 1 FROM TABELG WHERE REKEN_SOOR=? AND GROEP_NUM=?", {soort, nummer});
    return v.isValid() && !v.isNull();
}

bool GrootBoekGroepen::InSertGrootBoekGroep(const QString& soort, qint64 nummer, const QString& naam) {
    return DatabaseVerbinding && groepStatements().Insert(*DatabaseVerbinding, {soort, nummer, naam});
}

bool GrootBoekGroepen::ReplaceGroepNaam(const QString& soort, qint64 nummer, const QString& naam) {
    return DatabaseVerbinding && groepStatements().Update(*DatabaseVerbinding, {soort, nummer, naam});
}

bool GrootBoekGroepen::HernummerGrootBoekGroep(const QString& oudSoort, qint64 oudNummer, const QString& soort,
                                               qint64 nummer, const QString& naam) {
    if (!DatabaseVerbinding) return false;
    auto& db = *DatabaseVerbinding;
    // The key itself changes, which the keyed update cannot: the new values are converted as
    // the table's statements convert them, the old key picks the row.
    QString fout;
    const auto* t = AdminSchema::Tabel("TABELG");
    const auto nieuw = platform::TableStatements::Converteer(
        {t->column("reken_soor"), t->column("groep_num"), t->column("groep_naam")}, {soort, nummer, naam}, fout);
    if (!nieuw) return db.Refuse(fout);
    // The bind order follows the placeholders: three new values, then the old key. Moving A/10 to
    // P/20 named "Kas" binds P, 20, Kas, A, 10.
    return db.Exec("UPDATE TABELG SET REKEN_SOOR=?, GROEP_NUM=?, GROEP_NAAM=? WHERE REKEN_SOOR=? AND GROEP_NUM=?",
                   *nieuw + QVariantList{oudSoort, oudNummer});
}

bool GrootBoekGroepen::DeleteGrootBoekGroep(const QString& soort, qint64 nummer) {
    return DatabaseVerbinding && groepStatements().Delete(*DatabaseVerbinding, {soort, nummer});
}

// Only NULL counts as missing here; a row whose name is stored as an empty text stays.
bool GrootBoekGroepen::VerwijderOnvolledigeGroepen() {
    return DatabaseVerbinding &&
           DatabaseVerbinding->Exec(
               "DELETE FROM TABELG WHERE REKEN_SOOR IS NULL OR GROEP_NUM IS NULL OR GROEP_NAAM IS NULL");
}
