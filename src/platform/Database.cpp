#include "platform/Database.h"

#include <QFileInfo>
#include <QLockFile>
#include <QSqlError>
#include <QSqlRecord>
#include <atomic>
#include <set>

namespace platform {

namespace {
std::atomic<int> counter{0};

// Lock files held by connections of this process: QLockFile lets the same process lock a file
// again, so in-process use is counted here.
// Never destroyed: a connection that is still open when the process ends (a global one) closes
// after the statics of this file have gone.
std::multiset<QString>& heldLocks() {
    static auto* s = new std::multiset<QString>;
    return *s;
}
} // namespace

Database::Database() : connectionName_(QStringLiteral("db%1").arg(++counter)) {}

Database::~Database() {
    Close();
}

QString Database::LockPathFor(const QString& path) {
    const QFileInfo fi(path);
    return fi.dir().filePath(fi.completeBaseName() + LockExtension);
}

bool Database::IsInUse(const QString& path) {
    const QString lp = QFileInfo(LockPathFor(path)).absoluteFilePath();
    if (heldLocks().count(lp)) return true;
    QLockFile probe(lp);
    probe.setStaleLockTime(0);
    if (probe.tryLock(0)) {
        probe.unlock();
        return false;
    }
    return probe.error() == QLockFile::LockFailedError;
}

bool Database::Open(const QString& path, OpenMode mode) {
    Close();
    lastError_.clear();
    const QFileInfo fi(path);
    if (mode == OpenMode::ExistingOnly && !fi.isFile()) {
        lastError_ = QStringLiteral("Het bestand %1 bestaat niet.").arg(path);
        return false;
    }
    if (!fi.dir().exists()) {
        lastError_ = QStringLiteral("De map %1 bestaat niet.").arg(fi.dir().path());
        return false;
    }
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    db_.setDatabaseName(fi.absoluteFilePath());
    if (mode == OpenMode::ExistingOnly)
        db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READWRITE_NOCREATE"));
    if (!db_.open()) {
        lastError_ = db_.lastError().text();
        releaseConnection();
        return false;
    }
    // A file that is not a database only shows itself at the first read.
    bool leesbaar = false;
    {
        QSqlQuery probe(db_);
        leesbaar = probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (!leesbaar) lastError_ = probe.lastError().text();
    }
    if (!leesbaar) {
        releaseConnection();
        return false;
    }
    path_ = fi.absoluteFilePath();
    const QString lp = QFileInfo(LockPathFor(path_)).absoluteFilePath();
    lock_ = std::make_unique<QLockFile>(lp);
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) lock_.reset(); // held elsewhere: shared use, as the old engine allowed
    heldLocks().insert(lp);
    return true;
}

void Database::Close() {
    if (!path_.isEmpty()) {
        const QString lp = QFileInfo(LockPathFor(path_)).absoluteFilePath();
        auto it = heldLocks().find(lp);
        if (it != heldLocks().end()) heldLocks().erase(it);
    }
    if (db_.isValid()) releaseConnection();
    lock_.reset(); // QLockFile removes its file when it goes
    path_.clear();
}

void Database::releaseConnection() {
    // Qt's connection is only removed once no handle of it is left.
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

bool Database::IsOpen() const {
    return db_.isValid() && db_.isOpen();
}

bool Database::Exec(const QString& sql, const QVariantList& params) {
    rowsAffected_ = 0;
    if (!IsOpen()) {
        lastError_ = QStringLiteral("Er is geen database geopend.");
        return false;
    }
    QSqlQuery q(db_);
    if (!q.prepare(sql)) {
        lastError_ = q.lastError().text();
        return false;
    }
    for (const auto& p : params)
        q.addBindValue(p);
    if (!q.exec()) {
        lastError_ = q.lastError().text();
        return false;
    }
    rowsAffected_ = q.numRowsAffected();
    return true;
}

std::optional<QSqlQuery> Database::Query(const QString& sql, const QVariantList& params) {
    if (!IsOpen()) {
        lastError_ = QStringLiteral("Er is geen database geopend.");
        return std::nullopt;
    }
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        lastError_ = q.lastError().text();
        return std::nullopt;
    }
    for (const auto& p : params)
        q.addBindValue(p);
    if (!q.exec()) {
        lastError_ = q.lastError().text();
        return std::nullopt;
    }
    return q;
}

QVariant Database::Scalar(const QString& sql, const QVariantList& params) {
    auto q = Query(sql, params);
    if (!q || !q->next()) return {};
    return q->value(0);
}

bool Database::BeginTransaction() {
    return IsOpen() && db_.transaction();
}
bool Database::Commit() {
    return IsOpen() && db_.commit();
}
bool Database::Rollback() {
    return IsOpen() && db_.rollback();
}

QStringList Database::Tables() {
    QStringList out;
    auto q =
        Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                             "ORDER BY name"));
    if (q)
        while (q->next())
            out << q->value(0).toString();
    return out;
}

bool Database::HasTable(const QString& table) {
    return Scalar(QStringLiteral(
                      "SELECT count(*) FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE"),
                  {table})
               .toInt() > 0;
}

QStringList Database::Columns(const QString& table) {
    QStringList out;
    auto q = Query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    if (q)
        while (q->next())
            out << q->value(0).toString();
    return out;
}

bool Database::HasColumn(const QString& table, const QString& column) {
    for (const auto& c : Columns(table))
        if (c.compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace platform
