#pragma once
// Typed columns of a table as the code describes it. One such description per table is the
// only schema there is: tables are created from it, values are converted through it on the way
// in and out, and the column check and repair compare a database with it.
//
// Storage rules: text and memo are TEXT COLLATE NOCASE (no blank padding); short and integer
// are INTEGER; yes/no is INTEGER 0/1; number and single are REAL; decimal(p,s) is INTEGER
// holding the value times 10^s; a date is TEXT "yyyy-MM-dd" (with " hh:mm:ss" for date-times).
//
// Platform layer:
// - `Schema` (replaces the engine's column types): `Table`/`Column`/`Index` descriptions;
//   `CreateTableSql`, `ToStorage`/`FromStorage` (decimal as scaled integer, dates as ISO text, flags
//   0/1, text cut to its width in characters as SQLite counts them (code points), `COLLATE NOCASE`)
//
// Data rules for record classes:
// - Values in: every value a user types, a file holds or the program computes goes through
//   `Schema::ToStorage(column, value)`, which returns `Schema::Stored` (`value`, or `error` naming
//   the value and the column: "\"abc\" is geen getal (kolom Bedrag)."). Nothing is stored when a
//   value is refused; the caller reports the error in the status bar or a message box. Decimal text
//   (decimal sign `DecimaalTeken`, the other sign grouping) goes straight to the scaled integer, half
//   away from zero; a double goes through its shortest decimal text; dates in the forms `LeesDatum`
//   reads become "yyyy-MM-dd"; empty text for a column that is not text is null.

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

// What converting one value to its stored form gave: the value to bind, or why it cannot be
// stored (the text names the value and the column, in the system's words).
struct Stored {
    QVariant value;
    QString error;
    bool ok() const { return error.isEmpty(); }
    explicit operator bool() const { return ok(); }
};

// Converts a value from the program, a user or an old file to what is stored, refusing what it
// cannot read instead of storing something else. Decimal: a Bedrag, a whole number, a double
// (through its shortest decimal text) or typed text (decimal sign InvoerDecimaalTeken, the other
// sign grouping) straight to the integer times 10^scale, half away from zero. Short and
// integer: whole numbers only. Date: a QDate or a text in the forms LeesDatum reads, stored
// "yyyy-MM-dd". Yes/no: bool, a number, or ja/nee, j/n, true/false, waar/onwaar. Text is cut to
// the column's width in characters as SQLite counts them (code points). Null, and empty text for
// a column that is not text, store null.
Stored ToStorage(const Column& c, const QVariant& value);
// Converts a stored value back: a decimal of scale 2 to a Bedrag (another scale to a double),
// whole numbers to qint64, dates to QDate/QDateTime, flags to bool. Null stays null.
QVariant FromStorage(const Column& c, const QVariant& stored);
// The integer times 10^scale that a decimal column's stored value holds: the stored integer, or a
// number stored otherwise (written from outside, a fraction of the last place perhaps) rounded to
// it half away from zero; 0 for what is no number. Every reader of a decimal goes through it.
qint64 Geschaald(const QVariant& stored);
} // namespace Schema

} // namespace platform
