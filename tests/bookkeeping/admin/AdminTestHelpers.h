#pragma once
// Small read-backs the administration tests share: row counts and index names of a file.

#include "platform/Database.h"

#include <QStringList>

namespace AdminTest {

inline int Aantal(platform::Database& db, const QString& tabel) {
    return db.Scalar("SELECT count(*) FROM \"" + tabel + "\"").toInt();
}

inline QStringList Indexen(platform::Database& db) {
    QStringList out;
    auto q = db.Query(
        "SELECT name FROM sqlite_master WHERE type='index' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    if (q)
        while (q->next())
            out << q->value(0).toString();
    return out;
}

} // namespace AdminTest
