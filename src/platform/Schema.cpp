#include "platform/Schema.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace platform {

const Column* Table::column(const QString& n) const {
    for (const auto& c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

namespace Schema {

namespace {
QString sqlQuote(const QString& s) {
    QString q = s;
    q.replace('\'', "''");
    return "'" + q + "'";
}

QString defaultLiteral(const Column& c) {
    const QVariant v = ToStorage(c, c.defaultValue);
    if (v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::QString:
        return sqlQuote(v.toString());
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 17);
    default:
        return QString::number(v.toLongLong());
    }
}
} // namespace

QString QuoteName(const QString& name) {
    QString q = name;
    q.replace('"', "\"\"");
    return "\"" + q + "\"";
}

QString ColumnDefinition(const Column& c) {
    QString type;
    switch (c.type) {
    case ColType::Text:
    case ColType::Memo:
    case ColType::Date:
    case ColType::DateTime:
        type = "TEXT COLLATE NOCASE";
        break;
    case ColType::Short:
    case ColType::Integer:
    case ColType::YesNo:
    case ColType::Decimal:
        type = "INTEGER";
        break;
    case ColType::Real:
        type = "REAL";
        break;
    }
    QString def = QuoteName(c.name) + " " + type;
    if (c.primaryKey) def += c.autoIncrement ? " PRIMARY KEY AUTOINCREMENT" : " PRIMARY KEY";
    const QString lit = defaultLiteral(c);
    if (!lit.isEmpty()) def += " DEFAULT " + lit;
    return def;
}

QString CreateTableSql(const Table& t) {
    QStringList cols;
    for (const auto& c : t.columns)
        cols << ColumnDefinition(c);
    return "CREATE TABLE " + QuoteName(t.name) + " (" + cols.join(", ") + ")";
}

QStringList CreateIndexSql(const Table& t) {
    QStringList out;
    for (const auto& ix : t.indexes) {
        QStringList cols;
        for (const auto& c : ix.columns)
            cols << QuoteName(c);
        out << "CREATE INDEX IF NOT EXISTS " + QuoteName(ix.name) + " ON " + QuoteName(t.name) + " (" +
                   cols.join(", ") + ")";
    }
    return out;
}

qint64 ScaleDecimal(double value, int scale) {
    return static_cast<qint64>(std::llround(value * std::pow(10.0, scale)));
}

QVariant ToStorage(const Column& c, const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QVariant();
    switch (c.type) {
    case ColType::Text:
    case ColType::Memo: {
        QString s = value.toString();
        if (c.type == ColType::Text && c.size > 0 && s.size() > c.size) s.truncate(c.size);
        return s;
    }
    case ColType::Short:
    case ColType::Integer:
        return value.toLongLong();
    case ColType::YesNo:
        return value.toBool() ? 1 : 0;
    case ColType::Real:
        return value.toDouble();
    case ColType::Decimal:
        return ScaleDecimal(value.toDouble(), c.scale);
    case ColType::Date: {
        if (value.typeId() == QMetaType::QDate) return value.toDate().toString("yyyy-MM-dd");
        if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date().toString("yyyy-MM-dd");
        return value.toString();
    }
    case ColType::DateTime: {
        if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().toString("yyyy-MM-dd hh:mm:ss");
        if (value.typeId() == QMetaType::QDate) return value.toDate().toString("yyyy-MM-dd");
        return value.toString();
    }
    }
    return value;
}

QVariant FromStorage(const Column& c, const QVariant& stored) {
    if (!stored.isValid() || stored.isNull()) return QVariant();
    switch (c.type) {
    case ColType::Text:
    case ColType::Memo:
        return stored.toString();
    case ColType::Short:
    case ColType::Integer:
        return stored.toLongLong();
    case ColType::YesNo:
        return stored.toLongLong() != 0;
    case ColType::Real:
        return stored.toDouble();
    case ColType::Decimal:
        return static_cast<double>(stored.toLongLong()) / std::pow(10.0, c.scale);
    case ColType::Date: {
        const QDate d = QDate::fromString(stored.toString().left(10), "yyyy-MM-dd");
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case ColType::DateTime: {
        const QString s = stored.toString();
        QDateTime dt = QDateTime::fromString(s, "yyyy-MM-dd hh:mm:ss");
        if (!dt.isValid()) dt = QDateTime(QDate::fromString(s.left(10), "yyyy-MM-dd"), QTime(0, 0));
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    }
    return stored;
}

} // namespace Schema
} // namespace platform
