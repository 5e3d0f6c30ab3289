#include "platform/DatabaseFile.h"

#include "platform/Database.h"
#include "platform/FileRights.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <atomic>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#else
#include <io.h>
#endif

namespace platform::DatabaseFile {

namespace {

std::function<void(Step)>& stepHook() {
    static std::function<void(Step)> hook;
    return hook;
}

void step(Step s) {
    if (stepHook()) stepHook()(s);
}

std::function<void(const QString&)>& syncHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

std::filesystem::path fsPath(const QString& p) {
#ifdef Q_OS_WIN
    return std::filesystem::path(p.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(p).toStdString());
#endif
}

// The lock that one make or replace of a file holds from start to end. A process that dies
// leaves the lock file behind, but its owner is gone, so the next one takes it over.
QString lockPath(const QString& target) {
    return target + QStringLiteral("-slot");
}

// Renames `from` to `to`, replacing a file of that name in one step.
bool renameOver(const QString& from, const QString& to) {
    std::error_code ec;
    std::filesystem::rename(fsPath(from), fsPath(to), ec);
    return !ec;
}

// A file with the journal files SQLite may have left beside it.
void removeWithJournals(const QString& path) {
    for (const char* extra : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(extra));
}

bool sameFile(const QString& a, const QString& b) {
    std::error_code ec;
    return std::filesystem::equivalent(fsPath(a), fsPath(b), ec) && !ec;
}

// Keeps the old file under `keep`: a second name of the same file where the file system has
// them, a synced copy otherwise. An existing file of that name is never overwritten.
bool keepCopy(const QString& target, const QString& keep) {
    if (QFileInfo::exists(keep)) return false;
    std::error_code ec;
    std::filesystem::create_hard_link(fsPath(target), fsPath(keep), ec);
    if (ec) {
        ec.clear();
        std::filesystem::copy_file(fsPath(target), fsPath(keep), std::filesystem::copy_options::none, ec);
        if (ec || !SyncFile(keep)) {
            QFile::remove(keep);
            return false;
        }
    }
    SyncFolder(QFileInfo(keep).absolutePath());
    return true;
}

// A journal left by a process that died while writing the old file belongs to that file: it is
// played back (by a read on a writable connection) before anything takes the file's name, or it
// would be applied to the new file.
void settleJournal(const QString& path) {
    if (!QFileInfo::exists(path + QStringLiteral("-journal")) &&
        !QFileInfo::exists(path + QStringLiteral("-wal")))
        return;
    static std::atomic<int> teller{0};
    const QString naam = QStringLiteral("journaal%1").arg(++teller);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), naam);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(naam);
}

// The swap's own recovery; the caller holds the lock.
void finishLocked(const QString& target) {
    removeWithJournals(WorkPath(target));
    const QString ready = ReadyPath(target);
    if (!QFileInfo::exists(ready)) return;
    const QFileInfo doel(target);
    // The file in place was opened or written after the new one was made ready: the ready one
    // is stale, and the file in place is what the user has worked on since.
    const bool gebruiktSinds = doel.exists() && (Database::IsInUse(target) || IsReadOnly(target) ||
                                                 doel.lastModified() > QFileInfo(ready).lastModified());
    if (gebruiktSinds || !renameOver(ready, target)) removeWithJournals(ready);
    SyncFolder(doel.absolutePath());
}

} // namespace

void SetStepHook(std::function<void(Step)> hook) {
    stepHook() = std::move(hook);
}

void SetSyncHook(std::function<void(const QString&)> hook) {
    syncHook() = std::move(hook);
}

// Writes the file's data through to the disk: a rename that others can see must never point at
// data that a power cut could still take away.
bool SyncFile(const QString& path) {
    if (syncHook()) syncHook()(path);
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#else
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) return false;
    return _commit(f.handle()) == 0;
#endif
}

// Makes the renames in a folder durable.
void SyncFolder(const QString& folder) {
    if (syncHook()) syncHook()(folder);
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(folder);
#endif
}

QString WorkPath(const QString& target) {
    return target + QStringLiteral("-nieuw");
}

QString ReadyPath(const QString& target) {
    return target + QStringLiteral("-klaar");
}

FileState Inspect(const QString& path) {
    const QFileInfo fi(path);
    if (!fi.exists()) return FileState::Missing;
    if (!fi.isFile()) return FileState::Unreadable;
    if (fi.size() == 0) return FileState::NoTables;
    static std::atomic<int> teller{0};
    const QString naam = QStringLiteral("inspectie%1").arg(++teller);
    FileState uit = FileState::Unreadable;
    {
        // Writable where the file allows it, so a journal a killed writer left is played back
        // rather than making the file look unreadable.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), naam);
        db.setDatabaseName(fi.absoluteFilePath());
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table'")) && q.next())
                uit = q.value(0).toInt() > 0 ? FileState::Made : FileState::NoTables;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(naam);
    return uit;
}

bool IsReadOnly(const QString& path) {
    const QFileInfo fi(path);
    return fi.exists() && (!(fi.permissions() & QFileDevice::WriteOwner) || !fi.isWritable());
}

QString FreeCopyName(const QString& target, const QString& label) {
    const QFileInfo fi(target);
    const QString suffix = fi.suffix().isEmpty() ? QString() : "." + fi.suffix();
    for (int n = 1;; ++n) {
        const QString naam =
            fi.dir().filePath(fi.completeBaseName() + label + "_" + QString::number(n) + suffix);
        if (!QFileInfo::exists(naam)) return naam;
    }
}

void FinishInterrupted(const QString& target) {
    const QString doel = QFileInfo(target).absoluteFilePath();
    // Nothing to do when no swap left a file behind (a lock file a killed swap left is cleared
    // up too).
    if (!QFileInfo::exists(WorkPath(doel)) && !QFileInfo::exists(ReadyPath(doel)) &&
        !QFileInfo::exists(lockPath(doel)))
        return;
    QLockFile slot(lockPath(doel));
    slot.setStaleLockTime(0);
    if (!slot.tryLock(0)) {
        step(Step::Waiting);
        if (!slot.tryLock(30000)) return; // still at work elsewhere: its files are not ours to touch
    }
    finishLocked(doel);
}

Outcome Replace(const QString& target, const Builder& build, const Options& options) {
    Outcome uit;
    const QString doel = QFileInfo(target).absoluteFilePath();
    const QString map = QFileInfo(doel).absolutePath();
    if (!QFileInfo(map).isDir()) {
        uit.error = QStringLiteral("De map %1 bestaat niet.").arg(QDir::toNativeSeparators(map));
        return uit;
    }
    // Asked only to make a missing file, and the file is made with nothing of a swap beside it:
    // nothing to do, and no lock taken or waited for (every start asks this of its demonstration
    // file). A swap under way elsewhere puts a made file in place of a made file.
    if (options.onlyWhenMissing && !QFileInfo::exists(WorkPath(doel)) &&
        !QFileInfo::exists(ReadyPath(doel)) && Inspect(doel) == FileState::Made) {
        uit.result = Result::AlreadyThere;
        uit.error = QStringLiteral("Het bestand %1 bestaat al.").arg(QDir::toNativeSeparators(doel));
        return uit;
    }
    QLockFile slot(lockPath(doel));
    slot.setStaleLockTime(0);
    if (!slot.tryLock(0)) {
        step(Step::Waiting);
        if (!slot.tryLock(options.waitMs)) {
            uit.result = Result::Busy;
            uit.error = QStringLiteral("De database %1 wordt door een ander programma gemaakt of vervangen.")
                            .arg(QDir::toNativeSeparators(doel));
            return uit;
        }
    }
    finishLocked(doel);

    const FileState staat = Inspect(doel);
    if (options.onlyWhenMissing && staat != FileState::Missing && staat != FileState::NoTables) {
        uit.result = Result::AlreadyThere;
        uit.error = QStringLiteral("Het bestand %1 bestaat al.").arg(QDir::toNativeSeparators(doel));
        return uit;
    }
    const bool bestaat = staat != FileState::Missing;
    if (bestaat) {
        if (IsReadOnly(doel)) {
            uit.result = Result::ReadOnly;
            uit.error = QStringLiteral("Het bestand %1 is alleen-lezen en wordt niet vervangen.")
                            .arg(QDir::toNativeSeparators(doel));
            return uit;
        }
        if (Database::IsInUse(doel)) {
            uit.result = Result::InUse;
            uit.error = QStringLiteral("De database %1 is in gebruik en kan niet worden vervangen.")
                            .arg(QDir::toNativeSeparators(doel));
            return uit;
        }
        settleJournal(doel);
    }

    const QString werk = WorkPath(doel);
    removeWithJournals(werk);
    QString fout;
    // Whatever made the new file, it takes the file's place readable by its owner only.
    const bool gebouwd =
        build(werk, &fout) && Inspect(werk) == FileState::Made && FileRights::MakePrivate(werk);
    if (!gebouwd || !SyncFile(werk)) {
        removeWithJournals(werk);
        uit.error = fout.isEmpty() ? QStringLiteral("Het nieuwe bestand voor %1 kon niet worden gemaakt.")
                                         .arg(QDir::toNativeSeparators(doel))
                                   : fout;
        return uit;
    }
    step(Step::Built);

    auto mislukt = [&](const QString& tekst) {
        removeWithJournals(werk);
        // A kept name of the very same file holds nothing the file itself does not.
        if (!options.keepOldAs.isEmpty() && sameFile(options.keepOldAs, doel))
            QFile::remove(options.keepOldAs);
        uit.error = tekst;
        return uit;
    };
    if (bestaat && !options.keepOldAs.isEmpty()) {
        if (!keepCopy(doel, options.keepOldAs))
            return mislukt(
                QStringLiteral("Het bestand %1 kon niet worden bewaard als %2.")
                    .arg(QDir::toNativeSeparators(doel), QDir::toNativeSeparators(options.keepOldAs)));
        step(Step::OldKept);
    }
    const QString klaar = ReadyPath(doel);
    if (!renameOver(werk, klaar))
        return mislukt(QStringLiteral("Het nieuwe bestand voor %1 kon niet worden klaargezet.")
                           .arg(QDir::toNativeSeparators(doel)));
    SyncFolder(map);
    step(Step::Ready);
    if (!renameOver(klaar, doel)) {
        removeWithJournals(klaar);
        return mislukt(QStringLiteral("Het nieuwe bestand kon niet op de plaats van %1 worden gezet.")
                           .arg(QDir::toNativeSeparators(doel)));
    }
    SyncFolder(map);
    step(Step::Replaced);
    uit.result = Result::Done;
    return uit;
}

bool FillNew(const QString& workPath, const std::function<bool(Database&)>& fill, QString* error) {
    bool gelukt = false;
    {
        Database db;
        if (!db.Open(workPath, Database::OpenMode::CreateIfMissing)) {
            if (error) *error = db.LastError();
            return false;
        }
        // The file is a work file that Replace syncs whole before it gets its name: its own
        // commits need not wait for the disk.
        db.Exec(QStringLiteral("PRAGMA synchronous = OFF"));
        Transaction tx(db);
        gelukt = tx.Ok() && fill(db) && tx.Commit();
        if (!gelukt && error && error->isEmpty()) *error = db.LastError();
    }
    if (!gelukt) QFile::remove(workPath);
    return gelukt;
}

} // namespace platform::DatabaseFile
