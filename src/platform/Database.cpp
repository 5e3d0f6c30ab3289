#include "platform/Database.h"

#include "platform/FileRights.h"
#include "platform/LockRoster.h"
#include "platform/VolleSchijf.h"

#include <QFileInfo>
#include <algorithm>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <set>
#include <sqlite3.h>

namespace platform {

namespace {
std::atomic<int> counter{0};
// A few seconds: long enough for another program's short write, short enough for a user.
std::atomic<int> busyTimeoutMs{5000};

// SQLite's "busy" and "locked" results (primary codes 5 and 6, and their extended forms).
bool isBusy(const QSqlError& e) {
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    if (ok && ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)) return true;
    return e.databaseText().contains(QLatin1String("locked"), Qt::CaseInsensitive);
}

int primaryCode(const QSqlError& e) {
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

bool isFull(const QSqlError& e) {
    return primaryCode(e) == SQLITE_FULL ||
           e.databaseText().contains(QLatin1String("disk is full"), Qt::CaseInsensitive);
}

// Failures after which SQLite may already have undone the whole transaction, or after which
// what it still holds cannot be trusted to be written.
bool endsTransaction(const QSqlError& e) {
    const int c = primaryCode(e);
    return isFull(e) || c == SQLITE_IOERR || c == SQLITE_NOMEM || c == SQLITE_CORRUPT || c == SQLITE_NOTADB;
}

// Rosters this process is on, with the number of its connections to each file: the process is
// one line of a roster however many connections it has (a private one beside the main one).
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
    return heldLocks().count(lp) > 0 || LockRoster::HeldByOther(lp);
}

bool Database::Open(const QString& path, OpenMode mode) {
    return open(path, mode, true);
}

bool Database::OpenWorkFile(const QString& path) {
    if (!open(path, OpenMode::CreateIfMissing, false)) return false;
    // A work file cut off is removed, never used: no commit of it need wait for the disk or
    // leave a journal file beside it. It is written, not read in bulk: mapped, the file was
    // mapped anew each time it grew.
    if (run(QStringLiteral("PRAGMA synchronous = OFF")) && run(QStringLiteral("PRAGMA journal_mode = MEMORY")) &&
        run(QStringLiteral("PRAGMA mmap_size = 0")))
        return true;
    const QString reden = lastError_;
    Close();
    lastError_ = reden;
    return false;
}

bool Database::open(const QString& path, OpenMode mode, bool onRoster) {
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
    // A file the system makes holds a firm's books or its passwords: readable by its owner only
    // from the start (SQLite gives its journal the same rights).
    if (mode == OpenMode::CreateIfMissing && !fi.exists() &&
        !FileRights::CreatePrivate(fi.absoluteFilePath())) {
        // Why, in the words of every file that cannot be made (a disk without room for one more).
        lastError_ = VolleSchijf::Zin(VolleSchijf::NietGemaakt(VolleSchijf::MaakNummer(fi.absoluteFilePath()),
                                                               QStringLiteral("het bestand %1").arg(path)));
        return false;
    }
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    db_.setDatabaseName(fi.absoluteFilePath());
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs.load());
    if (mode == OpenMode::ExistingOnly) options += QStringLiteral(";QSQLITE_OPEN_READWRITE_NOCREATE");
    // File names as URIs in ATTACH (a file read only: AttachReadOnly); the file opened here is
    // an absolute path, which never reads as one.
    options += QStringLiteral(";QSQLITE_OPEN_URI");
    db_.setConnectOptions(options);
    if (!db_.open()) {
        fail(db_.lastError());
        releaseConnection();
        return false;
    }
    // A file that is not a database only shows itself at the first read.
    bool leesbaar = false;
    {
        QSqlQuery probe(db_);
        leesbaar = probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (!leesbaar) fail(probe.lastError());
    }
    if (!leesbaar) {
        releaseConnection();
        return false;
    }
    {
        // A period's totals read hundreds of thousands of lines. They read the file through a map
        // of it (up to SQLite's bound of 2 GB), page by page from the system's own file cache:
        // neither a copy of every page into SQLite's page cache (its default of 2 MB made every
        // pass read the file again) nor a large page cache, whose pages are fresh memory on the
        // first report after a start, which made that report the slowest.
        QSqlQuery map(db_);
        map.exec(QStringLiteral("PRAGMA mmap_size = 2147418112"));
    }
    path_ = fi.absoluteFilePath();
    onRoster_ = onRoster;
    if (!onRoster_) return true;
    const QString lp = QFileInfo(LockPathFor(path_)).absoluteFilePath();
    // A roster that cannot be written (a read-only folder) does not keep the file from opening.
    if (heldLocks().count(lp) == 0) LockRoster::Add(lp);
    heldLocks().insert(lp);
    return true;
}

void Database::Close() {
    if (!path_.isEmpty() && onRoster_) {
        const QString lp = QFileInfo(LockPathFor(path_)).absoluteFilePath();
        auto it = heldLocks().find(lp);
        if (it != heldLocks().end()) {
            heldLocks().erase(it);
            if (heldLocks().count(lp) == 0) LockRoster::Remove(lp);
        }
    }
    depth_ = 0; // closing the connection ends an open transaction without committing it
    broken_ = false;
    if (db_.isValid()) releaseConnection();
    path_.clear();
    onRoster_ = false;
}

void Database::releaseConnection() {
    // Qt's connection is only removed once no handle of it is left.
    kept_.clear();
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

bool Database::IsOpen() const {
    return db_.isValid() && db_.isOpen();
}

bool Database::mayRun() {
    if (!IsOpen()) {
        lastError_ = QStringLiteral("Er is geen database geopend.");
        return false;
    }
    return !broken_; // the reason of the break stays in lastError_
}

bool Database::Exec(const QString& sql, const QVariantList& params) {
    rowsAffected_ = 0;
    if (!mayRun()) return false;
    QSqlQuery q(db_);
    if (!q.prepare(sql)) {
        fail(q.lastError());
        return false;
    }
    for (const auto& p : params)
        q.addBindValue(p);
    if (!q.exec()) {
        fail(q.lastError());
        return false;
    }
    rowsAffected_ = q.numRowsAffected();
    // The reason belongs to the last save, not to an earlier one; inside a save it stays until
    // the save ends, so its own clean-up does not hide why it failed.
    if (depth_ == 0) lastError_.clear();
    return true;
}

bool Database::AttachReadOnly(const QString& path, const QString& schema) {
    const QFileInfo fi(path);
    if (!fi.isFile()) {
        lastError_ = QStringLiteral("Het bestand %1 bestaat niet.").arg(path);
        return false;
    }
    // The path as a URI (every character that means something in one encoded), bound as a value.
    QString uri = QUrl::fromLocalFile(fi.absoluteFilePath()).toString(QUrl::FullyEncoded);
    uri += QStringLiteral("?mode=ro");
    return Exec(QStringLiteral("ATTACH DATABASE ? AS \"%1\"").arg(schema), {uri});
}

std::optional<QSqlQuery> Database::Query(const QString& sql, const QVariantList& params) {
    if (!mayRun()) return std::nullopt;
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        fail(q.lastError());
        return std::nullopt;
    }
    for (const auto& p : params)
        q.addBindValue(p);
    if (!q.exec()) {
        fail(q.lastError());
        return std::nullopt;
    }
    return q;
}

QVariant Database::Scalar(const QString& sql, const QVariantList& params) {
    auto q = Query(sql, params);
    if (!q || !q->next()) return {};
    return q->value(0);
}

std::shared_ptr<QSqlQuery> Database::kept(const QString& sql) {
    // A save asks for the same few texts in turn: the last one found moves to the back, so the
    // search from the back meets them first.
    for (size_t i = kept_.size(); i-- > 0;)
        if (kept_[i].first == sql) {
            if (i + 1 != kept_.size()) std::rotate(kept_.begin() + qsizetype(i), kept_.begin() + qsizetype(i) + 1, kept_.end());
            // Still being read (a read of the same text inside another's loop): its rows stay
            // where they are, and this one runs on a statement of its own.
            if (kept_.back().second.use_count() == 1) return kept_.back().second;
            return prepareOwn(sql);
        }
    auto nieuw = prepareOwn(sql);
    if (!nieuw) return nullptr;
    if (kept_.size() >= KeptMax) kept_.erase(kept_.begin());
    kept_.emplace_back(sql, nieuw);
    return nieuw;
}

std::shared_ptr<QSqlQuery> Database::prepareOwn(const QString& sql) {
    auto q = std::make_shared<QSqlQuery>(db_);
    q->setForwardOnly(true);
    if (!q->prepare(sql)) {
        fail(q->lastError());
        return nullptr;
    }
    return q;
}

std::shared_ptr<QSqlQuery> Database::bindAndRunKept(const QString& sql, const QVariantList& params) {
    if (!mayRun()) return nullptr;
    auto q = kept(sql);
    if (!q) return nullptr;
    for (qsizetype i = 0; i < params.size(); ++i)
        q->bindValue(int(i), params[i]);
    if (!q->exec()) {
        fail(q->lastError());
        q->finish();
        return nullptr;
    }
    return q;
}

KeptQuery Database::QueryKept(const QString& sql, const QVariantList& params) {
    auto q = bindAndRunKept(sql, params);
    return q ? KeptQuery(std::move(q)) : KeptQuery();
}

QVariant Database::ScalarKept(const char* sql, const QVariantList& params) {
    return ScalarKept(QString::fromUtf8(sql), params);
}

QVariant Database::ScalarKept(const QString& sql, const QVariantList& params) {
    const auto q = bindAndRunKept(sql, params);
    if (!q) return {};
    QVariant waarde;
    if (q->next()) waarde = q->value(0);
    q->finish();
    return waarde;
}

bool Database::ExecKept(const QString& sql, const QVariantList& params) {
    rowsAffected_ = 0;
    const auto q = bindAndRunKept(sql, params);
    if (!q) return false;
    rowsAffected_ = q->numRowsAffected();
    q->finish();
    // As Exec: the reason belongs to the last save.
    if (depth_ == 0) lastError_.clear();
    return true;
}

void Database::SetBusyTimeout(int milliseconds) {
    busyTimeoutMs = milliseconds < 0 ? 0 : milliseconds;
}

int Database::BusyTimeout() {
    return busyTimeoutMs;
}

QString Database::Reden(int code, int systeem, const QString& tekst) {
    const int basis = code < 0 ? -1 : code & 0xff;
    const QString waarom = systeem != 0 ? QString::fromLocal8Bit(std::strerror(systeem)) : QString();
    const auto metWaarom = [&waarom](const QString& zin) {
        return waarom.isEmpty() ? zin + QLatin1Char('.') : QStringLiteral("%1 (%2).").arg(zin, waarom);
    };
    // No room: a page the file could not grow by, and also a journal or copy the system could
    // not make (no file entry left reaches SQLite as "cannot open") or write (an I/O error).
    if (basis == SQLITE_FULL || (systeem != 0 && VolleSchijf::IsGeenRuimte(systeem)))
        return VolleSchijf::Melding(waarom.isEmpty() ? QString::fromLocal8Bit(std::strerror(ENOSPC)) : waarom);
    // A trigger's refusal (RAISE) is the administration's own text, not the engine's.
    if (code == SQLITE_CONSTRAINT_TRIGGER && !tekst.trimmed().isEmpty()) return tekst.trimmed();
    switch (basis) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("De database is in gebruik door een ander programma.");
    case SQLITE_CANTOPEN:
        return metWaarom(QStringLiteral("Het databasebestand of een werkbestand ervan kan niet worden geopend of "
                                        "gemaakt"));
    case SQLITE_READONLY:
        return metWaarom(QStringLiteral("In de database kan niet worden geschreven: het bestand is alleen te lezen"));
    case SQLITE_IOERR:
        return metWaarom(QStringLiteral("De schijf gaf een fout bij het lezen of schrijven van de database"));
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return metWaarom(QStringLiteral("De database geeft geen toegang"));
    case SQLITE_CORRUPT:
        return QStringLiteral("Het databasebestand is beschadigd.");
    case SQLITE_NOTADB:
        return QStringLiteral("Het bestand is geen database.");
    case SQLITE_NOMEM:
        return QStringLiteral("Er is niet genoeg geheugen voor de database.");
    case SQLITE_TOOBIG:
        return QStringLiteral("Een waarde is te groot voor de database.");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("De database weigert de wijziging: een waarde die uniek moet zijn komt al voor, "
                              "of een verplichte waarde ontbreekt.");
    case SQLITE_INTERRUPT:
        return QStringLiteral("De opdracht aan de database is afgebroken.");
    default:
        break;
    }
    // A statement the file's layout does not fit (an older file): the name of what is missing.
    static const QRegularExpression tabel(QStringLiteral("no such table: (\\S+)"));
    static const QRegularExpression kolom(QStringLiteral("no such column: (\\S+)"));
    static const QRegularExpression geenKolom(QStringLiteral("table (\\S+) has no column named (\\S+)"));
    if (const auto m = tabel.match(tekst); m.hasMatch())
        return QStringLiteral("De tabel %1 ontbreekt in de database.").arg(m.captured(1));
    if (const auto m = kolom.match(tekst); m.hasMatch())
        return QStringLiteral("De kolom %1 ontbreekt in de database.").arg(m.captured(1));
    if (const auto m = geenKolom.match(tekst); m.hasMatch())
        return QStringLiteral("De tabel %1 heeft geen kolom %2.").arg(m.captured(1), m.captured(2));
    if (code < 0) return QStringLiteral("De opdracht aan de database is mislukt.");
    return QStringLiteral("De opdracht aan de database is mislukt (foutcode %1).").arg(code);
}

void Database::fail(const QSqlError& e) {
    // A write the system refused for room (a file that may grow no further, a quota, no file
    // entry left for the journal) reaches SQLite as an I/O error or as a file it cannot open;
    // the system's error number beneath tells it from a failing disk.
    sqlite3* h = IsOpen() ? native() : nullptr;
    bool ok = false;
    int code = e.nativeErrorCode().toInt(&ok);
    if (!ok) code = isFull(e) ? SQLITE_FULL : isBusy(e) ? SQLITE_BUSY : -1;
    const int basis = code < 0 ? -1 : code & 0xff;
    // SQLite keeps the system's number only for these two; for another it may be an earlier one's.
    const bool vanSysteem = basis == SQLITE_IOERR || basis == SQLITE_CANTOPEN;
    int systeem = h && vanSysteem ? sqlite3_system_errno(h) : 0;
    // A journal the system refused (no file entry left) SQLite tries again without making it,
    // and keeps that try's number ("no such file"): the system is asked once more beside the file.
    if (basis == SQLITE_CANTOPEN && !path_.isEmpty() && !VolleSchijf::IsGeenRuimte(systeem))
        if (const int nummer = VolleSchijf::MaakNummer(path_ + QStringLiteral("-journal"));
            VolleSchijf::IsGeenRuimte(nummer))
            systeem = nummer;
    lastError_ = Reden(code, systeem, e.databaseText());
    // Inside a save, a failure that SQLite answered by rolling back (or may have) ends the save:
    // a later statement would otherwise run in autocommit and be written on its own.
    if (depth_ > 0 && IsOpen() && (endsTransaction(e) || !InTransaction())) {
        if (InTransaction()) {
            QSqlQuery q(db_);
            q.exec(QStringLiteral("ROLLBACK"));
        }
        broken_ = true;
    }
}

bool Database::Failed(const QSqlError& e) {
    fail(e);
    return false;
}

bool Database::Refuse(const QString& reason) {
    lastError_ = reason;
    return false;
}

bool Database::run(const QString& sql) {
    QSqlQuery q(db_);
    if (q.exec(sql)) return true;
    fail(q.lastError());
    return false;
}

bool Database::runKept(const QString& sql) {
    const auto q = kept(sql);
    if (!q) return false;
    const bool ok = q->exec();
    if (!ok) fail(q->lastError());
    q->finish();
    return ok;
}

sqlite3* Database::native() const {
    const QVariant h = db_.isValid() && db_.driver() ? db_.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

bool Database::InTransaction() const {
    sqlite3* h = IsOpen() ? native() : nullptr;
    return h && sqlite3_get_autocommit(h) == 0;
}

bool Database::BeginTransaction() {
    if (!mayRun()) return false;
    // The outermost level takes the write lock at once: a transaction that first reads and
    // later writes could otherwise meet another writer half-way and fail without waiting.
    const QString sql =
        depth_ == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT tx%1").arg(depth_);
    if (!runKept(sql)) return false;
    if (depth_ == 0) lastError_.clear(); // a new save starts without an earlier reason
    ++depth_;
    return true;
}

bool Database::CommitLevel(int level) {
    if (!IsOpen() || level < 1 || level != depth_) {
        lastError_ = QStringLiteral("Er is geen transactie om vast te leggen.");
        return false;
    }
    if (broken_) {
        RollbackLevel(level); // keeps the reason of the break
        return false;
    }
    if (level > 1) {
        if (runKept(QStringLiteral("RELEASE tx%1").arg(level - 1))) {
            --depth_;
            return true;
        }
        const QString reden = lastError_;
        RollbackLevel(level);
        lastError_ = reden;
        return false;
    }
    if (runKept(QStringLiteral("COMMIT"))) {
        depth_ = 0;
        return true;
    }
    // A COMMIT that failed (another process still reads the file) leaves SQLite inside the
    // transaction; the connection must not stay there, or every later write would be lost.
    const QString reden = lastError_;
    RollbackLevel(1);
    lastError_ = reden;
    return false;
}

void Database::RollbackLevel(int level) {
    if (!IsOpen() || level < 1 || level > depth_) return;
    const QString reden = lastError_;
    if (broken_) {
        // SQLite's transaction has ended already; nothing of it is left to undo.
        depth_ = level - 1;
        if (depth_ == 0) broken_ = false;
        lastError_ = reden;
        return;
    }
    if (level == 1) {
        QSqlQuery q(db_);
        q.exec(QStringLiteral("ROLLBACK")); // fails only when SQLite already rolled back itself
    } else {
        const QString naam = QStringLiteral("tx%1").arg(level - 1);
        QSqlQuery q(db_);
        q.exec(QStringLiteral("ROLLBACK TO ") + naam);
        q.exec(QStringLiteral("RELEASE ") + naam);
    }
    depth_ = level - 1;
    lastError_ = reden;
}

bool Database::Commit() {
    return CommitLevel(depth_);
}

bool Database::Rollback() {
    if (depth_ < 1) return false;
    RollbackLevel(depth_);
    return true;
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
