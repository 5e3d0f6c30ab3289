#pragma once
// Typed columns of a table as the code describes it. One such description per table is the
// only schema there is: tables are created from it, values are converted through it on the way
// in and out, and the column check and repair compare a database with it.
//
// Storage rules: text and memo are TEXT COLLATE NOCASE (no blank padding); short and integer
// are INTEGER; yes/no is INTEGER 0/1; number and single are REAL; decimal(p,s) is INTEGER
// holding the value times 10^s; a date is TEXT "yyyy-MM-dd" (with " hh:mm:ss" for date-times).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace platform {

enum class ColType { Text, Memo, Short, Integer, YesNo, Real, Decimal, Date, DateTime };

struct Column {
    QString name;
    ColType type = ColType::Text;
    int size = 0;  // text width in characters (0: unbounded); precision for decimal
    int scale = 0; // decimal places for decimal
    QVariant defaultValue = {};
    bool primaryKey = false;
    bool autoIncrement = false;
};

struct Index {
    QString name;
    QStringList columns;
};

struct Table {
    QString name;
    std::vector<Column> columns;
    std::vector<Index> indexes;

    const Column* column(const QString& name) const; // letter case ignored; nullptr when absent
};

namespace Schema {
// A table, column or index name as an SQL identifier: quoted, with inner quotes doubled, so a
// name can never change what a statement does.
QString QuoteName(const QString& name);
// SQL type and constraint text of one column, for CREATE TABLE and ALTER TABLE ADD COLUMN.
QString ColumnDefinition(const Column& c);
QString CreateTableSql(const Table& t);
QStringList CreateIndexSql(const Table& t);

// Converts an application value to what is stored (decimal scaled to an integer, dates to ISO
// text, flags to 0/1, text cut to the column's width). A null value stays null.
QVariant ToStorage(const Column& c, const QVariant& value);
// Converts a stored value back (decimal to double, dates to QDate/QDateTime, flags to bool).
QVariant FromStorage(const Column& c, const QVariant& stored);
// Exact scaled integer of a decimal value (rounded half away from zero).
qint64 ScaleDecimal(double value, int scale);
} // namespace Schema

} // namespace platform
