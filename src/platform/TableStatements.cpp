#include "platform/TableStatements.h"

#include <QSqlError>
#include <algorithm>

namespace platform {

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
        sleutel_.push_back(it == kolommen_.end() ? -1 : int(it - kolommen_.begin()));
    }
    const QString where = waar.isEmpty() ? QString() : " WHERE " + waar.join(" AND ");
    insert_ = "INSERT INTO " + t + " (" + namen.join(",") + ") VALUES (" + vragen.join(",") + ")";
    update_ = "UPDATE " + t + " SET " + zet.join(",") + where;
    delete_ = "DELETE FROM " + t + where;
}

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

TableStatements::Reeks::Reeks(const TableStatements& statements, Database& db)
    : statements_(statements), db_(db), query_(db.Handle()) {
    voorbereid_ = db.IsOpen() && query_.prepare(statements.insert_);
}

bool TableStatements::Reeks::Insert(const QVariantList& waarden) {
    QString fout;
    const auto params = Converteer(statements_.kolommen_, waarden, fout);
    if (!params) return db_.Refuse(fout);
    if (!voorbereid_) return db_.Exec(statements_.insert_, *params);
    if (db_.TransactionBroken()) return false; // the reason of the break is kept
    for (qsizetype i = 0; i < params->size(); ++i)
        query_.bindValue(int(i), (*params)[i]);
    if (query_.exec()) return true;
    // Never run the row again: after a full disk SQLite has rolled the import's transaction
    // back, and a second try would store the row, and every later one, on its own.
    return db_.Failed(query_.lastError());
}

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

bool TableStatements::Delete(Database& db, const QVariantList& sleutelWaarden) const {
    QString fout;
    const auto params = Converteer(sleutelKolommen_, sleutelWaarden, fout);
    if (!params) return db.Refuse(fout);
    return db.Exec(delete_, *params);
}

} // namespace platform
