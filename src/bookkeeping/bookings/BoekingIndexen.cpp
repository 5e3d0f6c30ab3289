#include "bookkeeping/bookings/BoekingIndexen.h"

#include "bookkeeping/admin/AdminSchema.h"

#include <QSet>

namespace BoekingIndexen {

bool MaakOntbrekende(platform::Database& db) {
    // Every opening asks this: one look at the file's catalogue, and a statement only for an
    // index that is not there. SQLite's names are the same whatever their case: kept in capitals.
    QSet<QString> tabellen, indexen;
    if (auto q = db.QueryKept(QStringLiteral("SELECT type = 'table', name FROM sqlite_master WHERE type IN ('table', 'index')")))
        while (q->next())
            (q->value(0).toBool() ? tabellen : indexen).insert(q->value(1).toString().toUpper());
    bool alles = true;
    for (const auto& t : AdminSchema::Tabellen()) {
        if (t.indexes.empty() || !tabellen.contains(t.name.toUpper())) continue;
        QStringList sql;
        for (size_t i = 0; i < t.indexes.size(); ++i) {
            if (indexen.contains(t.indexes[i].name.toUpper())) continue;
            if (sql.isEmpty()) sql = platform::Schema::CreateIndexSql(t);
            alles = db.Exec(sql[int(i)]) && alles;
        }
    }
    return alles;
}

} // namespace BoekingIndexen
