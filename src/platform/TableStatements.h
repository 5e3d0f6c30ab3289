#pragma once
// The insert, update-by-key and delete-by-key statements of one table, written once from its
// description. A record class keeps one of these (a static) and only hands over its values:
// they are converted through the columns (Schema::ToStorage) and bound, so no record class
// writes SQL text for its own row or stores a value the schema would refuse.
//
// Data rules for record classes:
// - Statements: a record class keeps one static `platform::TableStatements(table, key, columns)` and
//   calls `Insert`/`Update`/`Delete` with its values in column order; the SQL comes from the table
//   description, the values are converted and bound. On false, `Database::LastError()` says why. A
//   long run of inserts (an import) takes `TableStatements::Reeks`, the same insert prepared once on
//   the connection.

#include "platform/Database.h"
#include "platform/Schema.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace platform {

class TableStatements {
  public:
    // `sleutel`: the columns that pick a row for update and delete (none: every row, for
    // one-row tables such as the settings). `kolommen`: the columns written, in the order the
    // values are given (none: every column of the table except an auto-increment key).
    explicit TableStatements(const Table& tabel, const QStringList& sleutel = {},
                             const QStringList& kolommen = {});

    const QString& InsertSql() const { return insert_; }
    const QString& UpdateSql() const { return update_; }
    const QString& DeleteSql() const { return delete_; }
    const QStringList& Kolommen() const { return namen_; }

    // One row, a value per written column in order. False with db.LastError() set when a value
    // cannot be stored (the reason names it and its column) or the statement fails.
    bool Insert(Database& db, const QVariantList& waarden) const;
    // The same row of values; the key columns among them pick the row(s) to change.
    bool Update(Database& db, const QVariantList& waarden) const;
    // The key values, in the order of `sleutel`.
    bool Delete(Database& db, const QVariantList& sleutelWaarden) const;

    // The values converted to storage in the given columns' order; nullopt with the reason in
    // `fout` when one cannot be stored.
    static std::optional<QVariantList> Converteer(const std::vector<const Column*>& kolommen,
                                                  const QVariantList& waarden, QString& fout);

    // The insert prepared once on one connection for a long run of rows (an import): each row is
    // converted as by Insert and bound straight on SQLite's statement, without preparing it anew
    // (binding through the driver took longer than storing the row). A row that fails sets
    // LastError as Insert does and is not tried again. Let it go before the connection closes.
    class Reeks {
      public:
        Reeks(const TableStatements& statements, Database& db);
        ~Reeks();
        Reeks(const Reeks&) = delete;
        Reeks& operator=(const Reeks&) = delete;
        bool Insert(const QVariantList& waarden);

      private:
        const TableStatements& statements_;
        Database& db_;
        sqlite3_stmt* stmt_ = nullptr; // null: not prepared, each row goes through Database::Exec
    };

  private:
    const Table& tabel_;
    QStringList namen_;
    std::vector<const Column*> kolommen_; // written columns, in value order
    std::vector<int> zet_;                // positions of the non-key values, in SET order
    std::vector<int> sleutel_;            // positions of the key values among the written ones
    std::vector<const Column*> sleutelKolommen_;
    QString insert_, update_, delete_;
};

} // namespace platform
