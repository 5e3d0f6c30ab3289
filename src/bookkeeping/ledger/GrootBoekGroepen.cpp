#include "bookkeeping/ledger/GrootBoekGroepen.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/MutatieSql.h"
#include "shell/module1ext.h"

#include <cmath>

using namespace module1ext;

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
        const auto nr = MutatieSql::Getal(strGroepsnr);
        sql = "SELECT * FROM TABELG WHERE GROEP_NUM=? AND REKEN_SOOR=?";
        params = {nr ? static_cast<qint64>(std::trunc(*nr)) : QVariant(), soort};
    } else {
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
