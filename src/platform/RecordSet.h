#pragma once
// The rows a query returned, read in full and walked front to back as the old record sets
// were (Eof, MoveNext, Value by column name). Reading the rows at once keeps no statement
// open on the file, so a later DROP or ALTER on the same table is never blocked by it.

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <vector>

namespace platform {

class RecordSet {
  public:
    RecordSet() = default; // an unopened record set
    // Reads every row of an executed query.
    static RecordSet FromQuery(QSqlQuery& q);

    bool IsOpen() const { return open_; }
    bool Eof() const { return pos_ >= rows_.size(); }
    void MoveNext() {
        if (!Eof()) ++pos_;
    }
    void MoveFirst() { pos_ = 0; }
    int RecordCount() const { return static_cast<int>(rows_.size()); }
    QStringList Fields() const;
    // Value of a column of the current row (name in any letter case); invalid at the end or
    // for an unknown column.
    QVariant Value(const QString& kolom) const;

  private:
    bool open_ = false;
    QSqlRecord header_;
    std::vector<QSqlRecord> rows_;
    size_t pos_ = 0;
};

} // namespace platform
