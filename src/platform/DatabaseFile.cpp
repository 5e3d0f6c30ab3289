#include "platform/DatabaseFile.h"

#include "platform/Database.h"
#include "platform/FileRights.h"
#include "platform/VolleSchijf.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSysInfo>
#include <atomic>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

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

int& finishWaitMs() {
    static int ms = 30000;
    return ms;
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

// What a companion's work file is named by: "<file>-bij-<companion>".
QString companionMark() {
    return QStringLiteral("-bij-");
}

// The lock that one make or replace of a file holds from start to end. A process that dies
// leaves the lock file behind, but its owner is gone, so the next one takes it over.
QString lockPath(const QString& target) {
    return target + QStringLiteral("-slot");
}

// Why the lock of `target` could not be taken when no other process holds it: the lock file
// could not be made or written (a disk without room, a folder without rights). The lock's write
// is tried once more for the system's reason, a full disk named as on every write.
QString lockFailure(const QString& target) {
    QFile f(lockPath(target));
    QString reden;
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        reden = VolleSchijf::NietGemaakt(f.errorString(), QFileInfo(f.fileName()).fileName());
    } else {
        // What a lock file holds: the process, the program and the machine.
        const QByteArray inhoud = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                  QCoreApplication::applicationName().toUtf8() + '\n' +
                                  QSysInfo::machineHostName().toUtf8() + '\n';
        if (VolleSchijf::SchrijfAlles(f, inhoud.constData(), inhoud.size(), &reden)) reden.clear();
        f.close();
        f.remove();
        if (reden.isEmpty())
            reden = QStringLiteral("%1 kan niet worden geschreven").arg(QFileInfo(f.fileName()).fileName());
    }
    return QStringLiteral("De database %1 kan niet worden gemaakt of vervangen: %2.")
        .arg(QDir::toNativeSeparators(target), reden);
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

// A copy of the books, owner-only from its creation whatever the rights of the file it copies
// (a file system copy would take those over).
bool privateCopy(const QString& from, const QString& to) {
    QFile bron(from), kopie(to);
    if (!bron.open(QIODevice::ReadOnly) || !FileRights::OpenNewPrivate(kopie)) return false;
    std::vector<char> buf(1 << 20);
    qint64 n = 0;
    while ((n = bron.read(buf.data(), qint64(buf.size()))) > 0)
        if (!VolleSchijf::SchrijfAlles(kopie, buf.data(), n, nullptr)) return false;
    return n == 0 && kopie.flush();
}

// Keeps the old file under `keep`: a second name of the same file where the file system has
// them, a synced copy otherwise. An existing file of that name is never overwritten.
bool keepCopy(const QString& target, const QString& keep) {
    if (QFileInfo::exists(keep)) return false;
    std::error_code ec;
    std::filesystem::create_hard_link(fsPath(target), fsPath(keep), ec);
    if (ec && (!privateCopy(target, keep) || !SyncFile(keep))) {
        QFile::remove(keep);
        return false;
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

// The work files of the companions of `target` that stand beside it: (work file, place).
std::vector<std::pair<QString, QString>> companions(const QString& target) {
    const QFileInfo fi(target);
    const QString voor = fi.fileName() + companionMark();
    const QDir map = fi.absoluteDir();
    std::vector<std::pair<QString, QString>> uit;
    // Compared in code, not as a pattern: a file name may hold the pattern's own signs.
    for (const QString& werk : map.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (werk.size() > voor.size() && werk.startsWith(voor))
            uit.emplace_back(map.filePath(werk), map.filePath(werk.mid(voor.size())));
    return uit;
}

void removeCompanions(const QString& target) {
    for (const auto& [werk, plek] : companions(target))
        QFile::remove(werk);
}

// Past the ready mark, the swap goes forward whole: the companions take their places, then the
// new file takes the target's name. A companion that cannot take its place after all (something
// put there since it was checked) goes; what stands there is left as it is.
bool finishSwap(const QString& target) {
    for (const auto& [werk, plek] : companions(target)) {
        if (!renameOver(werk, plek)) QFile::remove(werk);
        step(Step::CompanionPlaced);
    }
    const bool gelukt = renameOver(ReadyPath(target), target);
    SyncFolder(QFileInfo(target).absolutePath());
    return gelukt;
}

// The swap's own recovery; the caller holds the lock. Before the ready mark the whole swap is
// undone, after it the whole swap is finished.
void finishLocked(const QString& target) {
    removeWithJournals(WorkPath(target));
    const QString ready = ReadyPath(target);
    if (!QFileInfo::exists(ready)) {
        removeCompanions(target);
        return;
    }
    const QFileInfo doel(target);
    // The file in place was opened or written after the new one was made ready: the ready one
    // is stale, and the file in place is what the user has worked on since.
    const bool gebruiktSinds = doel.exists() && (Database::IsInUse(target) || IsReadOnly(target) ||
                                                 doel.lastModified() > QFileInfo(ready).lastModified());
    if (gebruiktSinds || !finishSwap(target)) {
        removeWithJournals(ready);
        removeCompanions(target);
    }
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

QString CompanionWorkPath(const QString& target, const QString& name) {
    const QFileInfo fi(target);
    return fi.absoluteDir().filePath(fi.fileName() + companionMark() + name);
}

bool CanTakePlace(const QString& path) {
    const QFileInfo fi(path);
    return !fi.exists() || (fi.isFile() && !IsReadOnly(path));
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

void SetFinishWaitMs(int ms) {
    finishWaitMs() = ms;
}

bool FinishInterrupted(const QString& target) {
    const QString doel = QFileInfo(target).absoluteFilePath();
    // Nothing to do when no swap left a file behind (a lock file a killed swap left is cleared
    // up too).
    if (!QFileInfo::exists(WorkPath(doel)) && !QFileInfo::exists(ReadyPath(doel)) &&
        !QFileInfo::exists(lockPath(doel)) && companions(doel).empty())
        return true;
    QLockFile slot(lockPath(doel));
    slot.setStaleLockTime(0);
    if (!FileRights::TryLockPrivate(slot, 0)) {
        if (slot.error() != QLockFile::LockFailedError)
            return true; // no lock file to be had: nothing is put right, and nobody holds it
        step(Step::Waiting);
        // Still at work elsewhere: its files are not ours to touch, and the file it replaces is
        // not ours to write in.
        if (!FileRights::TryLockPrivate(slot, finishWaitMs()))
            return slot.error() != QLockFile::LockFailedError;
    }
    finishLocked(doel);
    return true;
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
    if (!FileRights::TryLockPrivate(slot, 0)) {
        // Only a lock another process holds is waited for; a lock file that could not be written
        // is no sign of anybody else.
        if (slot.error() != QLockFile::LockFailedError) {
            uit.error = lockFailure(doel);
            return uit;
        }
        step(Step::Waiting);
        if (!FileRights::TryLockPrivate(slot, options.waitMs)) {
            if (slot.error() != QLockFile::LockFailedError) {
                uit.error = lockFailure(doel);
                return uit;
            }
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
    // Whatever made the new file and its companions, they take their places readable by their
    // owner only, and synced.
    bool gebouwd = build(werk, &fout) && Inspect(werk) == FileState::Made && FileRights::MakePrivate(werk) &&
                   SyncFile(werk);
    if (gebouwd)
        for (const auto& [mee, plek] : companions(doel))
            if (!FileRights::MakePrivate(mee) || !SyncFile(mee)) {
                gebouwd = false;
                break;
            }
    if (!gebouwd) {
        removeWithJournals(werk);
        removeCompanions(doel);
        uit.error = fout.isEmpty() ? QStringLiteral("Het nieuwe bestand voor %1 kon niet worden gemaakt.")
                                         .arg(QDir::toNativeSeparators(doel))
                                   : fout;
        return uit;
    }
    step(Step::Built);

    auto mislukt = [&](const QString& tekst) {
        removeWithJournals(werk);
        removeCompanions(doel);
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
    // A program that came in while the new file was built (one whose opening gave up waiting for
    // this swap, or one that opens the file without waiting) writes into the file the swap would
    // take away: the swap is refused, its work left as it is.
    if (QFileInfo::exists(doel) && Database::IsInUse(doel)) {
        uit.result = Result::OpenedMeanwhile;
        return mislukt(QStringLiteral("De database %1 is door een ander programma geopend terwijl het nieuwe "
                                      "bestand werd gemaakt, en is niet vervangen.")
                           .arg(QDir::toNativeSeparators(doel)));
    }
    // Every companion can take its place before anything is marked ready: past that mark the swap
    // only goes forward.
    for (const auto& [mee, plek] : companions(doel))
        if (!CanTakePlace(plek))
            return mislukt(QStringLiteral("Het bestand %1 kan niet worden vervangen.")
                               .arg(QDir::toNativeSeparators(plek)));
    const QString klaar = ReadyPath(doel);
    if (!renameOver(werk, klaar))
        return mislukt(QStringLiteral("Het nieuwe bestand voor %1 kon niet worden klaargezet.")
                           .arg(QDir::toNativeSeparators(doel)));
    SyncFolder(map);
    step(Step::Ready);
    if (!finishSwap(doel)) {
        removeWithJournals(klaar);
        return mislukt(QStringLiteral("Het nieuwe bestand kon niet op de plaats van %1 worden gezet.")
                           .arg(QDir::toNativeSeparators(doel)));
    }
    step(Step::Replaced);
    uit.result = Result::Done;
    return uit;
}

bool FillNew(const QString& workPath, const std::function<bool(Database&)>& fill, QString* error) {
    bool gelukt = false;
    {
        // A work file that Replace syncs whole before it gets its name.
        Database db;
        if (!db.OpenWorkFile(workPath)) {
            if (error) *error = db.LastError();
            return false;
        }
        Transaction tx(db);
        gelukt = tx.Ok() && fill(db) && tx.Commit();
        if (!gelukt && error && error->isEmpty()) *error = db.LastError();
    }
    if (!gelukt) QFile::remove(workPath);
    return gelukt;
}

} // namespace platform::DatabaseFile
