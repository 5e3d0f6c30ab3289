#include "service/ServHis.h"

#include "service/ServiceSchema.h"
#include "shell/module1ext.h"

#include <QSqlQuery>

namespace {
platform::Database& db() {
    return *module1ext::DatabaseVerbinding;
}
} // namespace

const platform::Table& ServHis::Tabel() {
    return *ServiceSchema::Tabel(QStringLiteral("ServHis"));
}

std::shared_ptr<platform::RecordSet> ServHis::GetServHis(const QString& klantnummer, int machinenummer) {
    module1ext::NietGevonden = 0;
    auto q = machinenummer == -1
                 ? db().Query(
                       QStringLiteral("SELECT * FROM ServHis WHERE Field2 = ? ORDER BY Field4 DESC, ID DESC"),
                       {klantnummer.trimmed()})
                 : db().Query(QStringLiteral("SELECT * FROM ServHis WHERE Field2 = ? AND Field3 = ? "
                                             "ORDER BY Field4 DESC, ID DESC"),
                              {klantnummer.trimmed(), QString::number(machinenummer)});
    if (!q) return nullptr;
    auto rs = std::make_shared<platform::RecordSet>(platform::RecordSet::FromQuery(*q, &Tabel()));
    SetCurrentRecord(rs);
    return rs;
}

bool ServHis::DeleteAlleServHis(const QString& klantnummer, int machinenummer) {
    module1ext::NietGevonden = 0;
    if (machinenummer == 0)
        return db().Exec(QStringLiteral("DELETE FROM ServHis WHERE Field2 = ?"), {klantnummer.trimmed()});
    return db().Exec(QStringLiteral("DELETE FROM ServHis WHERE Field2 = ? AND Field3 = ?"),
                     {klantnummer.trimmed(), QString::number(machinenummer)});
}

bool ServHis::VerAnderServHisNrinServHis(const QString& klantnummer, int verwijderd, int tot) {
    for (int n = verwijderd; n <= tot; ++n)
        if (!db().Exec(QStringLiteral("UPDATE ServHis SET Field3 = ? WHERE Field2 = ? AND Field3 = ?"),
                       {QString::number(n), klantnummer.trimmed(), QString::number(n + 1)}))
            return false;
    return true;
}
