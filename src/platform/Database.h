#pragma once
// One SQLite database file opened through Qt SQL. The process keeps one of these as its
// connection (module1ext::DatabaseVerbinding); tools that read a second file (a copy source,
// a scan of administrations) make their own. While a file is open a lock file with the same
// base name and the extension ".ldb" lies beside it, so "administration in use" can be seen
// from outside as it could with the old lock files.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

class QLockFile;

namespace platform {

// The extension of every database file of the system, and of its lock file.
inline constexpr const char* DatabaseExtension = ".db";
inline constexpr const char* LockExtension = ".ldb";

class Database {
  public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    enum class OpenMode { ExistingOnly, CreateIfMissing };

    // Opens the file; with ExistingOnly a missing file is a failure (SQLite would otherwise make
    // an empty one). Returns false with LastError() set. Holds the lock file while open.
    bool Open(const QString& path, OpenMode mode = OpenMode::ExistingOnly);
    void Close();
    bool IsOpen() const;
    QString Path() const { return path_; }
    QString LastError() const { return lastError_; }

    // Runs one statement with positional (?) parameters bound in order.
    bool Exec(const QString& sql, const QVariantList& params = {});
    // Runs a query and returns it positioned before the first row; nullopt on failure.
    std::optional<QSqlQuery> Query(const QString& sql, const QVariantList& params = {});
    // First column of the first row; an invalid QVariant when there is no row or on failure.
    QVariant Scalar(const QString& sql, const QVariantList& params = {});
    // Number of rows changed by the last Exec.
    int RowsAffected() const { return rowsAffected_; }

    bool BeginTransaction();
    bool Commit();
    bool Rollback();

    QStringList Tables();
    bool HasTable(const QString& table);
    QStringList Columns(const QString& table);
    bool HasColumn(const QString& table, const QString& column);

    QSqlDatabase& Handle() { return db_; }

    // True when the lock file beside `path` is held by another open connection or process.
    static bool IsInUse(const QString& path);
    static QString LockPathFor(const QString& path);

  private:
    void releaseConnection();

    QString connectionName_;
    QString path_;
    QString lastError_;
    int rowsAffected_ = 0;
    QSqlDatabase db_;
    std::unique_ptr<QLockFile> lock_;
};

// Commits on Commit(), rolls back when left without it: a save of several statements either
// happens whole or not at all.
class Transaction {
  public:
    explicit Transaction(Database& db) : db_(db), active_(db.BeginTransaction()) {}
    ~Transaction() {
        if (active_) db_.Rollback();
    }
    bool Ok() const { return active_; }
    bool Commit() {
        if (!active_) return false;
        active_ = false;
        return db_.Commit();
    }

  private:
    Database& db_;
    bool active_;
};

} // namespace platform
