#include "platform/Database.h"

#include "platform/FileRights.h"
#include "platform/LockRoster.h"
#include "platform/VolleSchijf.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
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

// Every connection of this process that Qt holds, never destroyed as above. A process that leaves
// through exit() without its own end (Qt does so when the window system's connection breaks)
// closes them in an exit handler made right after Qt's first connection: it runs before Qt's own
// list of connections goes, and takes this process off the rosters. Left to a global's destructor,
// the close came after that list had gone.
struct Open {
    std::mutex slot;
    std::set<Database*> lijst;
};
Open& openVerbindingen() {
    static auto* o = new Open;
    return *o;
}

void sluitBijExit() {
    std::vector<Database*> nog;
    {
        std::lock_guard<std::mutex> wacht(openVerbindingen().slot);
        nog.assign(openVerbindingen().lijst.begin(), openVerbindingen().lijst.end());
    }
    for (Database* d : nog) d->Close();
}

void openGemaakt(Database* d) {
    static const bool eens = [] {
        // What the handler reads goes after it: this process's roster line is made first.
        LockRoster::Self();
        return std::atexit(sluitBijExit) == 0;
    }();
    (void)eens;
    std::lock_guard<std::mutex> wacht(openVerbindingen().slot);
    openVerbindingen().lijst.insert(d);
}

void openWeg(Database* d) {
    std::lock_guard<std::mutex> wacht(openVerbindingen().slot);
    openVerbindingen().lijst.erase(d);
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
    openGemaakt(this);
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
    // Qt's connection is only removed once no handle of it is left, and SQLite closes the file
    // only once no statement of it is left: a read still held reads nothing more.
    keptIndex_.clear();
    kept_.clear();
    for (KeptStatement* k : levend_) {
        sqlite3_finalize(k->stmt_);
        k->stmt_ = nullptr;
        k->stand_ = KeptStatement::Stand::Uit;
        k->db_ = nullptr;
    }
    levend_.clear();
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
    openWeg(this);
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

// --- the kept path: statements prepared once and run again on SQLite's own API ----------------
// Qt's driver would take each value through its result layers, build the columns' description at
// every run and copy every row; a save runs some sixty small statements, where that cost more
// than SQLite's own work. Values are bound and read here as the driver binds and reads them.

namespace {

// A value the driver binds as null: an empty variant, a null text, byte array or day, or a time
// that is no time (whose text would be empty).
bool bindtAlsNull(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDate:
        return static_cast<const QDate*>(v.constData())->isNull();
    case QMetaType::QTime:
        return !static_cast<const QTime*>(v.constData())->isValid();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime*>(v.constData())->isValid();
    default:
        return false;
    }
}

int bindTekst(sqlite3_stmt* s, int i, const QString& t) {
    const QByteArray u = t.toUtf8();
    return sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// Binds one value (1-based) by its kind, to the same stored value as Qt's driver binds it: a
// whole number of int, bool, uint or qint64 as one, a double as one, a day and time as their
// texts, a byte array as a blob and anything else as its text.
int bindKept(sqlite3_stmt* s, int i, const QVariant& v) {
    if (bindtAlsNull(v)) return sqlite3_bind_null(s, i);
    switch (v.typeId()) {
    case QMetaType::Int:
        return sqlite3_bind_int64(s, i, *static_cast<const int*>(v.constData()));
    case QMetaType::Bool:
        return sqlite3_bind_int64(s, i, *static_cast<const bool*>(v.constData()) ? 1 : 0);
    case QMetaType::UInt:
        return sqlite3_bind_int64(s, i, *static_cast<const uint*>(v.constData()));
    case QMetaType::LongLong:
        return sqlite3_bind_int64(s, i, *static_cast<const qlonglong*>(v.constData()));
    case QMetaType::Double:
        return sqlite3_bind_double(s, i, *static_cast<const double*>(v.constData()));
    case QMetaType::QString:
        return bindTekst(s, i, *static_cast<const QString*>(v.constData()));
    case QMetaType::QByteArray: {
        const auto* b = static_cast<const QByteArray*>(v.constData());
        return sqlite3_bind_blob(s, i, b->constData(), int(b->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime:
        return bindTekst(s, i, v.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return bindTekst(s, i, v.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
    default:
        return bindTekst(s, i, v.toString());
    }
}

} // namespace

KeptStatement::KeptStatement(Database* db, sqlite3_stmt* s) : db_(db), stmt_(s) {
    db_->levend_.push_back(this);
}

KeptStatement::~KeptStatement() {
    if (stmt_) sqlite3_finalize(stmt_);
    if (db_) std::erase(db_->levend_, this);
}

bool KeptStatement::run(const QVariantList& params) {
    stand_ = Stand::Uit;
    sqlite3_reset(stmt_);
    if (params.size() != sqlite3_bind_parameter_count(stmt_)) {
        sqlite3_clear_bindings(stmt_);
        return db_->Failed(QSqlError(QStringLiteral("Parameter count mismatch"), QString(),
                                     QSqlError::StatementError));
    }
    for (qsizetype i = 0; i < params.size(); ++i)
        if (const int r = bindKept(stmt_, int(i) + 1, params[i]); r != SQLITE_OK) {
            sqlite3_clear_bindings(stmt_);
            return db_->failNative(r);
        }
    const int r = sqlite3_step(stmt_);
    if (r == SQLITE_ROW) {
        stand_ = Stand::EersteRij;
        return true;
    }
    if (r == SQLITE_DONE) {
        sqlite3_reset(stmt_); // a write or an empty read holds nothing after it
        return true;
    }
    // The reason before the reset, which would leave the next statement's reason in its place.
    db_->failNative(r);
    sqlite3_reset(stmt_);
    return false;
}

bool KeptStatement::next() {
    switch (stand_) {
    case Stand::Uit:
        return false;
    case Stand::EersteRij:
        stand_ = Stand::OpRij;
        return true;
    case Stand::OpRij:
        break;
    }
    const int r = sqlite3_step(stmt_);
    if (r == SQLITE_ROW) return true;
    stand_ = Stand::Uit;
    if (r != SQLITE_DONE && db_) db_->failNative(r);
    sqlite3_reset(stmt_);
    return false;
}

QVariant KeptStatement::value(int index) const {
    if (stand_ != Stand::OpRij || index < 0 || index >= sqlite3_column_count(stmt_)) return {};
    switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt_, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, index));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, index)),
                                   sqlite3_column_bytes(stmt_, index)));
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
        return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(stmt_, index)));
    }
    }
}

int KeptStatement::columnCount() const {
    return stmt_ ? sqlite3_column_count(stmt_) : 0;
}

QString KeptStatement::columnName(int index) const {
    return stmt_ ? QString::fromUtf8(sqlite3_column_name(stmt_, index)) : QString();
}

QString KeptStatement::columnType(int index) const {
    return stmt_ ? QString::fromUtf8(sqlite3_column_decltype(stmt_, index)) : QString();
}

void KeptStatement::finish() {
    if (stmt_ && stand_ != Stand::Uit) sqlite3_reset(stmt_);
    stand_ = Stand::Uit;
}

bool Database::failNative(int code) {
    sqlite3* h = native();
    const int uitgebreid = h ? sqlite3_extended_errcode(h) : code;
    return Failed(QSqlError(QStringLiteral("Unable to execute statement"),
                            h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString(), QSqlError::StatementError,
                            QString::number((uitgebreid & 0xff) == (code & 0xff) ? uitgebreid : code)));
}

std::shared_ptr<KeptStatement> Database::kept(const QString& sql) {
    if (const auto gevonden = keptIndex_.constFind(sql); gevonden != keptIndex_.constEnd()) {
        const KeptList::iterator it = *gevonden;
        // A save asks for the same few texts in turn: the one used last goes to the back, and
        // the front is let go first.
        kept_.splice(kept_.end(), kept_, it);
        // Still being read (a read of the same text inside another's loop): its rows stay
        // where they are, and this one runs on a statement of its own.
        if (it->second.use_count() == 1) return it->second;
        return prepareOwn(sql);
    }
    auto nieuw = prepareOwn(sql);
    if (!nieuw) return nullptr;
    if (kept_.size() >= KeptMax) {
        keptIndex_.remove(kept_.front().first);
        kept_.pop_front();
    }
    kept_.emplace_back(sql, nieuw);
    keptIndex_.insert(sql, std::prev(kept_.end()));
    return nieuw;
}

std::shared_ptr<KeptStatement> Database::prepareOwn(const QString& sql) {
    sqlite3* h = native();
    if (!h) {
        lastError_ = QStringLiteral("Er is geen database geopend.");
        return nullptr;
    }
    const QByteArray tekst = sql.toUtf8();
    sqlite3_stmt* s = nullptr;
    const char* rest = nullptr;
    if (const int r = sqlite3_prepare_v3(h, tekst.constData(), int(tekst.size()), SQLITE_PREPARE_PERSISTENT, &s,
                                         &rest);
        r != SQLITE_OK) {
        failNative(r);
        return nullptr;
    }
    // One statement a text, as the driver allows: a second one would never run.
    const bool meer = rest && !QByteArrayView(rest, tekst.constData() + tekst.size() - rest).trimmed().isEmpty();
    if (!s || meer) {
        sqlite3_finalize(s);
        Failed(QSqlError(QStringLiteral("Unable to execute statement"), QString(), QSqlError::StatementError));
        return nullptr;
    }
    return std::shared_ptr<KeptStatement>(new KeptStatement(this, s));
}

std::shared_ptr<KeptStatement> Database::bindAndRunKept(const QString& sql, const QVariantList& params) {
    if (!mayRun()) return nullptr;
    auto q = kept(sql);
    if (!q || !q->run(params)) return nullptr;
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
    rowsAffected_ = sqlite3_changes(native());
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
    if (!q || !q->run({})) return false;
    q->finish();
    return true;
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

// The catalogue's questions are asked at every opening and start, and again by upgrades and
// checks: kept on the connection (a kept statement reads the schema as it stands at each run).
QStringList Database::Tables() {
    QStringList out;
    auto q = QueryKept(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                       "ORDER BY name"));
    if (q)
        while (q->next())
            out << q->value(0).toString();
    return out;
}

bool Database::HasTable(const QString& table) {
    return ScalarKept(QStringLiteral(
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
