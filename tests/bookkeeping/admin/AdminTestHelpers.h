#pragma once
// Small read-backs the administration tests share: row counts and index names of a file.

#include "platform/Database.h"

#include <QSqlRecord>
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

#include "bookkeeping/admin/AdminSchema.h"

namespace AdminTest {

// Differences between the file and the current layout (tables, column names in order, storage
// classes); empty when the file has exactly the current layout.
inline QStringList LayoutVerschillen(platform::Database& db) {
    QStringList uit, verwacht;
    for (const auto& t : AdminSchema::Tabellen()) {
        verwacht << t.name;
        const auto kolommen = AdminSchema::KolomTypen(db, t.name);
        QStringList namen, types, doelNamen, doelTypes;
        for (const auto& [n, ty] : kolommen)
            namen << n.toLower(), types << ty;
        for (const auto& c : t.columns) {
            doelNamen << c.name.toLower();
            const QString def = platform::Schema::ColumnDefinition(c);
            doelTypes << def.section(' ', 1, 1);
        }
        if (namen != doelNamen)
            uit << t.name + ": " + namen.join(",");
        else if (types != doelTypes)
            uit << t.name + " types: " + types.join(",");
    }
    verwacht.sort();
    if (db.Tables() != verwacht) uit << "tabellen: " + db.Tables().join(",");
    return uit;
}

// Every table's definition and rows, to show that a run changed nothing.
inline QString Inhoud(platform::Database& db) {
    QString uit;
    auto s = db.Query("SELECT name, sql FROM sqlite_master ORDER BY name");
    QStringList tabellen;
    while (s && s->next()) {
        uit += s->value(1).toString() + "\n";
        tabellen << s->value(0).toString();
    }
    s.reset();
    for (const auto& t : db.Tables()) {
        auto q = db.Query("SELECT * FROM \"" + t + "\" ORDER BY rowid");
        while (q && q->next()) {
            QStringList v;
            for (int i = 0; i < q->record().count(); ++i)
                v << q->value(i).toString();
            uit += t + ": " + v.join("|") + "\n";
        }
    }
    return uit;
}

} // namespace AdminTest
