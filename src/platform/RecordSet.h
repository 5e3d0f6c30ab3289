#pragma once
// The rows of a small query, read in full and walked front to back as the old record sets were
// (Eof, MoveNext, Value). Read with its table description, every column the table knows comes
// back typed: a decimal as its value (a Bedrag at two decimals), a date as a QDate, a flag as a
// bool. Column positions are looked up once (Index) rather than searched on every value.
// Reading the rows at once keeps no statement open on the file, so a later DROP or ALTER on the
// same table is never blocked by it. Large reads go through a Cursor instead.

#include "platform/Bedrag.h"
#include "platform/Schema.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace platform {

class KeptStatement;

class RecordSet {
  public:
    RecordSet() = default; // an unopened record set
    // Reads every row of an executed query. With `tabel`, each result column named like one of
    // its columns (a computed one can be given that name with AS) is converted from storage.
    static RecordSet FromQuery(QSqlQuery& q, const Table* tabel = nullptr);
    // The same for the rows of a kept read (Database::QueryKept).
    static RecordSet FromKept(KeptStatement& q, const Table* tabel = nullptr);

    bool IsOpen() const { return open_; }
    bool Eof() const { return pos_ >= rijen_; }
    void MoveNext() {
        if (!Eof()) ++pos_;
    }
    void MoveFirst() { pos_ = 0; }
    int RecordCount() const { return static_cast<int>(rijen_); }
    QStringList Fields() const { return namen_; }

    // Position of a column (name in any letter case); -1 when the query has no such column.
    int Index(const QString& kolom) const;
    // Value of a column of the current row; invalid at the end or for an unknown column.
    QVariant Value(int index) const;
    QVariant Value(const QString& kolom) const { return Value(Index(kolom)); }

    // Typed reads of the current row; null reads as "", 0, an invalid date or false.
    QString Text(int index) const { return Value(index).toString().trimmed(); }
    qint64 Int(int index) const { return Value(index).toLongLong(); }
    double Double(int index) const { return Value(index).toDouble(); }
    Bedrag Amount(int index) const;
    QDate Date(int index) const { return Value(index).toDate(); }
    bool Flag(int index) const { return Value(index).toBool(); }
    bool IsNull(int index) const { return Value(index).isNull(); }
    // The same by name, for a read of one row; a loop resolves its columns with Index first.
    QString Text(const QString& kolom) const { return Text(Index(kolom)); }
    qint64 Int(const QString& kolom) const { return Int(Index(kolom)); }
    double Double(const QString& kolom) const { return Double(Index(kolom)); }
    Bedrag Amount(const QString& kolom) const { return Amount(Index(kolom)); }
    QDate Date(const QString& kolom) const { return Date(Index(kolom)); }
    bool Flag(const QString& kolom) const { return Flag(Index(kolom)); }
    bool IsNull(const QString& kolom) const { return IsNull(Index(kolom)); }

  private:
    template <class Statement, class Naam>
    static RecordSet lees(Statement& q, int n, Naam naam, const Table* tabel);
    bool open_ = false;
    QStringList namen_;
    QHash<QString, int> index_; // lower-case name -> position
    std::vector<QVariant> waarden_; // row after row
    size_t kolommen_ = 0;
    size_t rijen_ = 0;
    size_t pos_ = 0;
};

} // namespace platform
