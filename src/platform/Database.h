#pragma once
// One SQLite database file opened through Qt SQL. The process keeps one of these as its
// connection (module1ext::DatabaseVerbinding); tools that read a second file (a copy source,
// a scan of administrations) make their own. Statements bind every value; transactions nest
// (see Transaction); a lock of another process is waited for (BusyTimeout) and then reported
// as "in gebruik" with the driver's text. While a file is open this process is on the roster
// beside it (LockRoster: the base name with the extension ".ldb"), so "administration in use"
// can be seen from outside as it could with the old lock files; a work file being built is on
// none (OpenWorkFile).
//
// Platform layer:
// - `Database` (replaces the database engine and its lock file): SQLite through Qt SQL; `Open` (never
//   creates a file unless asked), `Exec`/`Query`/`Scalar` with bound `?` parameters, `Transaction`
//   (RAII, rolls back unless committed), `Tables`/`HasTable`/`Columns`; a `.ldb` lock file beside an
//   open file, `IsInUse`
//
// Data rules for record classes:
// - Transactions: a save of several statements runs in one `platform::Transaction`. Outside any
//   transaction it begins one with `BEGIN IMMEDIATE` (the write lock is waited for at the start,
//   never half-way); inside one it becomes a savepoint (`SAVEPOINT`/`RELEASE`, depth in
//   `Database::TransactionDepth()`), so a record class's save called by a larger save commits or
//   rolls back with it. A record class therefore always opens its own `Transaction` and never asks
//   whether its caller has one. Left without `Commit()` a level rolls back only its own part. A
//   failed outermost COMMIT is rolled back: the connection is back in autocommit and `LastError()`
//   keeps its reason. `LastError()` is the reason of the last failure (in the system's words,
//   `Database::Reden`, never SQLite's English): a write that succeeds
//   outside a save, or the start of a new save, clears it (inside a save it stays through the save's
//   own clean-up).
// - A failure that ends the save: a full disk ("De schijf is vol (<system text>)."), a write error,
//   or any failure after which SQLite has rolled the transaction back itself ends the whole save at
//   once (`Database::TransactionBroken()`): what it wrote is undone, and every statement until its
//   outermost level is left fails with that reason, so nothing of it runs on its own in autocommit.
//   No statement is retried (`TableStatements::Reeks` reports a failed row as it is).
// - Locks of other processes: a statement waits `Database::BusyTimeout()` (5 s) for another process's
//   lock and then fails with "De database is in gebruik door een ander programma.";
//   never an empty reason.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QHash>
#include <QVariant>
#include <list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QSqlError;
struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class KeptQuery;
class KeptStatement;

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
    // Opens (or makes) a work file of DatabaseFile: one that only this connection writes, that is
    // synced whole before it takes a name others use, and that is removed when its making fails
    // or is cut off. Nobody else works in it, so it goes on no roster (its name's roster is the
    // finished file's); its commits wait for no disk and keep their journal in memory, and it is
    // read through SQLite's own cache rather than a map of the file.
    bool OpenWorkFile(const QString& path);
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
    // As Scalar, for a check asked again and again (a guard before a delete): the statement is
    // prepared once on this connection, kept under its text until Close, and only bound and run
    // again; it is reset after the read, so it holds no read lock between calls.
    QVariant ScalarKept(const char* sql, const QVariantList& params = {});
    QVariant ScalarKept(const QString& sql, const QVariantList& params = {});
    // As Exec, for a statement a save runs each time (the same text, other values): prepared once
    // on this connection and kept under its text, then only bound and run again. Parsing and
    // planning a statement costs more than running the small ones a save is made of. The
    // statement is reset after it ran, so it holds no lock; a text built with its values in it is
    // for Exec (the store keeps the most recent ones only).
    bool ExecKept(const QString& sql, const QVariantList& params = {});
    // As Query, for a read a save runs each time: the statement is kept as ExecKept keeps it, and
    // the rows are read off it while the KeptQuery lives (`q->next()`, `q->value(i)`, as on the
    // query Query gives). It is reset when the KeptQuery goes or is reset, so it holds no read lock
    // after; a read of a text whose statement is still being read runs on a statement of its own.
    KeptQuery QueryKept(const QString& sql, const QVariantList& params = {});
    // Attaches the existing database file `path` read-only under the fixed name `schema` (outside
    // a transaction, as SQLite asks). A file that is only read takes no part in a commit, so the
    // commit stays one file's: no journal of several files is left beside this one by a commit
    // cut off, and the file itself is never written or made. False with LastError() set.
    bool AttachReadOnly(const QString& path, const QString& schema);
    // Number of rows changed by the last Exec.
    int RowsAffected() const { return rowsAffected_; }

    // Transactions, usually through platform::Transaction. Begin opens the outermost level
    // (BEGIN IMMEDIATE) or a savepoint inside it; Commit and Rollback end the innermost level.
    // A failed outermost COMMIT is rolled back and its reason kept. Depth 0: autocommit.
    bool BeginTransaction();
    bool Commit();
    bool Rollback();
    bool CommitLevel(int level);
    void RollbackLevel(int level);
    int TransactionDepth() const { return depth_; }
    // True while SQLite itself has a transaction open on this connection.
    bool InTransaction() const;
    // True from a statement that ended the open transaction (a full disk, a write error, or
    // SQLite rolling back on its own) until its outermost level is left: everything it had
    // written is undone, and every statement until then is refused with the reason, so none of
    // them runs on its own outside the transaction.
    bool TransactionBroken() const { return broken_; }
    // Records the failure of a statement this connection's handle ran elsewhere (a prepared
    // insert kept for a long run of rows), as Exec does for its own; returns false.
    bool Failed(const QSqlError& e);

    // Records a failure found before a statement ran (a value that cannot be stored) as
    // LastError(); returns false so a caller can `return db.Refuse(...)`.
    bool Refuse(const QString& reason);

    // How long a statement waits for another process's lock before it fails with an
    // "in gebruik" reason; applies to connections opened afterwards.
    static void SetBusyTimeout(int milliseconds);
    static int BusyTimeout();

    QStringList Tables();
    bool HasTable(const QString& table);
    QStringList Columns(const QString& table);
    bool HasColumn(const QString& table, const QString& column);

    QSqlDatabase& Handle() { return db_; }

    // What a failure of the database engine tells the user, in the system's words and never the
    // engine's English: `code` its (extended) result code (-1 for a failure of the driver that has
    // none), `systeem` the system's error number beneath it (0 for none), `tekst` the engine's own
    // text, of which only the name of a missing table or column is taken over. A file that cannot
    // be made or grow for want of room is the full disk ("De schijf is vol (<system text>).").
    static QString Reden(int code, int systeem, const QString& tekst);

    // True when another connection of this process, or another process, holds `path` open.
    static bool IsInUse(const QString& path);
    static QString LockPathFor(const QString& path);

  private:
    friend class Cursor;
    friend class TableStatements;
    void releaseConnection();
    // The reason of a failed statement in the system's words (Reden).
    void fail(const QSqlError& e);
    bool run(const QString& sql);
    // run for the statements every transaction sends (BEGIN, SAVEPOINT, RELEASE, COMMIT), kept.
    bool runKept(const QString& sql);
    // The statement kept under `sql`, prepared on first use; nullptr (the failure recorded) when
    // it cannot be prepared.
    std::shared_ptr<KeptStatement> kept(const QString& sql);
    // A statement of its own, prepared on SQLite's API; nullptr (the failure recorded) when it fails.
    std::shared_ptr<KeptStatement> prepareOwn(const QString& sql);
    // The kept statement under `sql`, bound to `params` and run up to its first row; nullptr (the
    // failure recorded and the statement reset) when the connection may not run it or it fails.
    std::shared_ptr<KeptStatement> bindAndRunKept(const QString& sql, const QVariantList& params);
    // Records a failure SQLite gave a statement of this connection (`code` its result), in the
    // words the driver's failures get; returns false.
    bool failNative(int code);
    sqlite3* native() const;
    // False with the reason kept while the open transaction has been broken off.
    bool mayRun();

    bool open(const QString& path, OpenMode mode, bool onRoster);

    QString connectionName_;
    QString path_;
    bool onRoster_ = false; // this connection counts on the roster beside its file
    QString lastError_;
    int rowsAffected_ = 0;
    int depth_ = 0;
    bool broken_ = false;
    QSqlDatabase db_;
    // The kept statements by their text, the most recently used last; at most KeptMax, the least
    // recently used going first, found by their text's hash. A statement a KeptQuery still reads
    // is shared with it, so that letting it go from the store leaves the read intact.
    static constexpr size_t KeptMax = 96;
    using KeptList = std::list<std::pair<QString, std::shared_ptr<KeptStatement>>>;
    KeptList kept_;
    QHash<QString, KeptList::iterator> keptIndex_;
    // Every statement of this connection's kept path still alive, kept or read on its own: they
    // are finalized before the connection closes, or SQLite would refuse to close the file.
    std::vector<KeptStatement*> levend_;
    friend class KeptStatement;
};

// A statement prepared on SQLite's own API for the kept path (Database::QueryKept, ExecKept,
// ScalarKept, a kept Cursor): values bound by their kind, rows read as Qt's driver reads them.
// Run, it stands before its first row (already stepped, so a failure or a lock shows at the run).
class KeptStatement {
  public:
    ~KeptStatement();
    KeptStatement(const KeptStatement&) = delete;
    KeptStatement& operator=(const KeptStatement&) = delete;

    // Steps to the next row; false at the end, off a run, once the connection has closed, or on a
    // failure (which the connection records as LastError).
    bool next();
    // A column of the current row as Qt's driver gives it: a whole number as qint64, a real as
    // double, a text as QString, a blob as QByteArray and null as a null QString; invalid off a row.
    QVariant value(int index) const;
    // The result's columns: their number and names (an AS name where the query gives one).
    int columnCount() const;
    QString columnName(int index) const;
    // The declared type of the table column a result column reads, as the table declares it (empty
    // for an expression or a column declared without one).
    QString columnType(int index) const;
    // Ends the run: the statement lets go of the file.
    void finish();

  private:
    friend class Database;
    friend class Cursor;
    KeptStatement(Database* db, sqlite3_stmt* s);
    // Binds the values and steps to the first row; false, with the failure recorded, when a value
    // cannot be bound or the step fails.
    bool run(const QVariantList& params);

    enum class Stand { Uit, EersteRij, OpRij };
    Database* db_;
    sqlite3_stmt* stmt_;
    Stand stand_ = Stand::Uit;
};

// The rows of a kept read (Database::QueryKept): false when it failed (LastError says why);
// `->` reaches the statement positioned before its first row (`q->next()`, `q->value(i)`). The
// statement is reset when this goes.
class KeptQuery {
  public:
    KeptQuery() = default;
    explicit KeptQuery(std::shared_ptr<KeptStatement> q) : q_(std::move(q)) {}
    ~KeptQuery() { reset(); }
    KeptQuery(KeptQuery&&) noexcept = default;
    KeptQuery& operator=(KeptQuery&& o) noexcept {
        if (this != &o) {
            reset();
            q_ = std::move(o.q_);
        }
        return *this;
    }
    KeptQuery(const KeptQuery&) = delete;
    KeptQuery& operator=(const KeptQuery&) = delete;

    explicit operator bool() const { return q_ != nullptr; }
    KeptStatement* operator->() const { return q_.get(); }
    KeptStatement& operator*() const { return *q_; }
    void reset() {
        if (q_) q_->finish();
        q_.reset();
    }

  private:
    std::shared_ptr<KeptStatement> q_;
};

// One save of several statements: it happens whole or not at all. Made outside any
// transaction it begins one (BEGIN IMMEDIATE, so a write lock is waited for at the start and
// never half-way); made inside one it joins it as a savepoint, so a record class's save called
// by a larger save commits or rolls back with it. Left without Commit() it rolls back its part.
class Transaction {
  public:
    explicit Transaction(Database& db) : db_(db), level_(db.BeginTransaction() ? db.TransactionDepth() : 0) {}
    ~Transaction() {
        if (level_ > 0) db_.RollbackLevel(level_);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False when the transaction could not begin (Database::LastError says why).
    bool Ok() const { return level_ > 0; }
    // Ends this level: releases the savepoint, or commits the outermost level. A failed commit
    // rolls back, leaves the connection in autocommit and keeps the reason in LastError().
    bool Commit() {
        const int l = level_;
        level_ = 0;
        return l > 0 && db_.CommitLevel(l);
    }
    void Rollback() {
        if (level_ > 0) db_.RollbackLevel(level_);
        level_ = 0;
    }

  private:
    Database& db_;
    int level_;
};

} // namespace platform
