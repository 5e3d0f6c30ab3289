/*
 * Builds the INSERT, UPDATE and DELETE text of a table once and runs it with values that
 * Converteer has first turned into storage form. The constructor also works out which positions in
 * a row of values feed the SET and WHERE parts, so Update can reorder one row to match its
 * placeholders. Insert, Update and Delete go through Database::Exec; Reeks steps its own prepared
 * insert and falls back to Exec when it has none.
 */
#include "platform/TableStatements.h"

#include "platform/Cursor.h"

#include <QSqlError>
#include <algorithm>
#include <sqlite3.h>

namespace platform {

// Keeps a reference to the table and pointers to its column descriptions, so the table must
// outlive this object and its columns must stay where they are.
TableStatements::TableStatements(const Table& tabel, const QStringList& sleutel, const QStringList& kolommen)
    : tabel_(tabel) {
    if (kolommen.isEmpty()) {
        for (const auto& c : tabel.columns)
            if (!c.autoIncrement) kolommen_.push_back(&c);
    } else {
        for (const auto& naam : kolommen) {
            const Column* c = tabel.column(naam);
            Q_ASSERT_X(c, "TableStatements", "kolom onbekend in de tabelbeschrijving");
            if (c) kolommen_.push_back(c);
        }
    }
    for (const Column* c : kolommen_)
        namen_ << c->name;
    for (const auto& naam : sleutel) {
        const Column* c = tabel.column(naam);
        Q_ASSERT_X(c, "TableStatements", "sleutelkolom onbekend in de tabelbeschrijving");
        if (c) sleutelKolommen_.push_back(c);
    }

    const QString t = Schema::QuoteName(tabel.name);
    QStringList namen, vragen, zet, waar;
    // With columns id, naam, saldo and key id, zet_ becomes {1, 2} and sleutel_ {0}; the update
    // then reads, quoting aside, SET naam=?,saldo=? WHERE id=?.
    for (size_t i = 0; i < kolommen_.size(); ++i) {
        namen << Schema::QuoteName(kolommen_[i]->name);
        vragen << "?";
        const bool isSleutel = std::find(sleutelKolommen_.begin(), sleutelKolommen_.end(), kolommen_[i]) !=
                               sleutelKolommen_.end();
        if (!isSleutel) {
            zet << Schema::QuoteName(kolommen_[i]->name) + "=?";
            zet_.push_back(int(i));
        }
    }
    for (const Column* c : sleutelKolommen_) {
        waar << Schema::QuoteName(c->name) + "=?";
        const auto it = std::find(kolommen_.begin(), kolommen_.end(), c);
        // A key column that is not written gets -1: Delete can still use it, since it takes the
        // key values separately, but Update has no value for it and refuses.
        sleutel_.push_back(it == kolommen_.end() ? -1 : int(it - kolommen_.begin()));
    }
    // Without a key there is no WHERE, so update and delete reach every row of the table.
    const QString where = waar.isEmpty() ? QString() : " WHERE " + waar.join(" AND ");
    insert_ = "INSERT INTO " + t + " (" + namen.join(",") + ") VALUES (" + vragen.join(",") + ")";
    update_ = "UPDATE " + t + " SET " + zet.join(",") + where;
    delete_ = "DELETE FROM " + t + where;
}

// Works all or nothing: a wrong number of values, or the first value the schema refuses, gives
// nullopt, so no caller binds part of a row.
std::optional<QVariantList> TableStatements::Converteer(const std::vector<const Column*>& kolommen,
                                                        const QVariantList& waarden, QString& fout) {
    if (waarden.size() != qsizetype(kolommen.size())) {
        fout = QStringLiteral("Er zijn %1 waarden gegeven voor %2 kolommen.")
                   .arg(waarden.size())
                   .arg(kolommen.size());
        return std::nullopt;
    }
    QVariantList uit;
    uit.reserve(waarden.size());
    for (size_t i = 0; i < kolommen.size(); ++i) {
        Schema::Stored s = Schema::ToStorage(*kolommen[i], waarden[qsizetype(i)]);
        if (!s) {
            fout = s.error;
            return std::nullopt;
        }
        uit << std::move(s.value);
    }
    return uit;
}

bool TableStatements::Insert(Database& db, const QVariantList& waarden) const {
    QString fout;
    const auto params = Converteer(kolommen_, waarden, fout);
    if (!params) return db.Refuse(fout);
    return db.Exec(insert_, *params);
}

namespace {

// A value bound as the connection's driver binds it for Insert: a null text, as a text column
// gives for a null value, is stored as NULL, not as an empty text.
int bindAlsDriver(sqlite3_stmt* s, int i, const QVariant& v) {
    if (v.typeId() == QMetaType::QString && static_cast<const QString*>(v.constData())->isNull())
        return sqlite3_bind_null(s, i);
    if (v.typeId() == QMetaType::QByteArray && static_cast<const QByteArray*>(v.constData())->isNull())
        return sqlite3_bind_null(s, i);
    return BindWaarde(s, i, v);
}

} // namespace

TableStatements::Reeks::Reeks(const TableStatements& statements, Database& db)
    : statements_(statements), db_(db) {
    sqlite3* h = db.IsOpen() ? db.native() : nullptr;
    const QString& sql = statements.insert_;
    // The length is in bytes, two per UTF-16 unit. When preparing fails, or the database is not
    // open, stmt_ stays null and each Insert takes the Exec route, which reports its own error.
    if (h && sqlite3_prepare16_v2(h, sql.utf16(), int(sql.size() * 2), &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

TableStatements::Reeks::~Reeks() {
    if (stmt_) sqlite3_finalize(stmt_);
}

bool TableStatements::Reeks::Insert(const QVariantList& waarden) {
    QString fout;
    const auto params = Converteer(statements_.kolommen_, waarden, fout);
    if (!params) return db_.Refuse(fout);
    if (!stmt_) return db_.Exec(statements_.insert_, *params);
    // Stepping the statement directly does not pass through Database::Exec, so a broken
    // transaction has to be caught here before another row is stored.
    if (db_.TransactionBroken()) return false; // the reason of the break is kept
    int r = SQLITE_OK;
    // SQLite numbers parameters from 1. Bindings survive a reset, but Converteer guarantees one
    // value per column, so each row overwrites all of the previous one's. A bind that fails ends
    // the loop, skips the step and lands in the error path below.
    for (qsizetype i = 0; i < params->size() && r == SQLITE_OK; ++i)
        r = bindAlsDriver(stmt_, int(i) + 1, (*params)[i]);
    if (r == SQLITE_OK) r = sqlite3_step(stmt_);
    if (r == SQLITE_DONE) {
        // The statement must be reset before the next row can bind to it.
        sqlite3_reset(stmt_);
        return true;
    }
    // The reason as the driver gives it; the statement is let go before the failure is handled
    // (which may roll the transaction back). Never run the row again: after a full disk SQLite
    // has rolled the import's transaction back, and a second try would store the row, and every
    // later one, on its own.
    sqlite3* h = sqlite3_db_handle(stmt_);
    // Message and code are copied now, while they still describe this failure; later calls on the
    // connection can replace them.
    const QSqlError e(QStringLiteral("Unable to fetch row"), QString::fromUtf8(sqlite3_errmsg(h)),
                      QSqlError::StatementError, QString::number(sqlite3_extended_errcode(h)));
    sqlite3_reset(stmt_);
    return db_.Failed(e);
}

// Puts the values in the order of the placeholders, SET first and key last: with key id, the row
// (7, Kas, 100) for id, naam, saldo is bound as Kas, 100, 7. The key value only picks the row and
// is not itself changed.
bool TableStatements::Update(Database& db, const QVariantList& waarden) const {
    QString fout;
    const auto omgezet = Converteer(kolommen_, waarden, fout);
    if (!omgezet) return db.Refuse(fout);
    QVariantList params;
    for (int i : zet_)
        params << (*omgezet)[i];
    for (int i : sleutel_) {
        if (i < 0)
            return db.Refuse(QStringLiteral("De sleutel van %1 wordt niet geschreven.").arg(tabel_.name));
        params << (*omgezet)[i];
    }
    return db.Exec(update_, params);
}

// Takes only the key values, converted through the key columns; with an empty key the list must be
// empty too, and all rows go.
bool TableStatements::Delete(Database& db, const QVariantList& sleutelWaarden) const {
    QString fout;
    const auto params = Converteer(sleutelKolommen_, sleutelWaarden, fout);
    if (!params) return db.Refuse(fout);
    return db.Exec(delete_, *params);
}

} // namespace platform
