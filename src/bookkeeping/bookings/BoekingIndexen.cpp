#include "bookkeeping/bookings/BoekingIndexen.h"

#include "bookkeeping/admin/AdminSchema.h"

#include <QSet>

namespace BoekingIndexen {

namespace {

// The names of what the file holds of one kind ('table' or 'index'), in capitals: SQLite's names
// are the same whatever their case.
QSet<QString> Namen(platform::Database& db, const QString& soort) {
    QSet<QString> uit;
    if (auto q = db.Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ?"), {soort}))
        while (q->next())
            uit.insert(q->value(0).toString().toUpper());
    return uit;
}

} // namespace

bool MaakOntbrekende(platform::Database& db) {
    // Every opening asks this: one look at the file's catalogue, and a statement only for an
    // index that is not there.
    const QSet<QString> tabellen = Namen(db, QStringLiteral("table"));
    const QSet<QString> indexen = Namen(db, QStringLiteral("index"));
    bool alles = true;
    for (const auto& t : AdminSchema::Tabellen()) {
        if (t.indexes.empty() || !tabellen.contains(t.name.toUpper())) continue;
        const QStringList sql = platform::Schema::CreateIndexSql(t);
        for (size_t i = 0; i < t.indexes.size(); ++i)
            if (!indexen.contains(t.indexes[i].name.toUpper())) alles = db.Exec(sql[int(i)]) && alles;
    }
    return alles;
}

} // namespace BoekingIndexen
