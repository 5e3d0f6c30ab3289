#include "platform/FileRights.h"

#include "platform/DatabaseFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform::FileRights {

namespace {
constexpr QFileDevice::Permissions AlleenEigenaar = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions AnderenEnGroep = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                    QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                    QFileDevice::WriteOther | QFileDevice::ExeOther;

#ifdef Q_OS_UNIX
// The file under `pad` held open (-1 when there is none, or it is no plain file), so that the
// rename over it does not wait while the system frees its pages and blocks.
int houdVast(const QString& pad) {
    return ::open(QFile::encodeName(pad).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
}
// Lets go of a file held by houdVast once it has been replaced: a large one on a thread of its own,
// where the system then frees it, so the writer's wait ends with the rename.
void laatLos(int fd) {
    if (fd < 0) return;
    struct stat st {};
    constexpr off_t Groot = off_t(1) << 20;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= Groot) {
        try {
            std::thread([fd] { ::close(fd); }).detach();
            return;
        } catch (const std::system_error&) {
            // No thread to be had: let go of it here.
        }
    }
    ::close(fd);
}

// Whether `naam` is the name of a save's work file of the file `bestand`: "<file>." and the six
// letters or digits the work file's template is filled with.
bool isWerkNaam(const char* naam, const QByteArray& bestand) {
    if (std::strncmp(naam, bestand.constData(), size_t(bestand.size())) != 0 || naam[bestand.size()] != '.')
        return false;
    const char* rest = naam + bestand.size() + 1;
    int n = 0;
    for (; rest[n]; ++n)
        if (n == 6 || !std::isalnum(static_cast<unsigned char>(rest[n]))) return false;
    return n == 6;
}

// True while `fd` is the file under `pad` (nothing removed or put in its place since it was opened).
bool staatOpNaam(int fd, const QByteArray& pad) {
    struct stat vast {};
    struct stat naam {};
    return ::fstat(fd, &vast) == 0 && ::lstat(pad.constData(), &naam) == 0 && vast.st_dev == naam.st_dev &&
           vast.st_ino == naam.st_ino;
}

// Removes the work files that saves of `doel` killed halfway left beside it. A save holds its work
// file under a lock of the system as long as its process lives, so a work file nobody holds is
// one whose writer is gone; only this user's owner-only files under the work file's name go, as
// the saves make them (a file of the user's own that only looks alike is left). `eigen` is the
// caller's own work file.
void ruimWerkRestenOp(const QString& doel, const QString& eigen) {
    const QFileInfo fi(doel);
    const QByteArray map = QFile::encodeName(fi.absolutePath());
    const QByteArray bestand = QFile::encodeName(fi.fileName());
    const QByteArray eigenNaam = QFile::encodeName(QFileInfo(eigen).fileName());
    DIR* d = ::opendir(map.constData());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        if (!isWerkNaam(e->d_name, bestand) || eigenNaam == e->d_name) continue;
        const QByteArray pad = map + '/' + e->d_name;
        const int fd = ::open(pad.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && !(st.st_mode & 077) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && staatOpNaam(fd, pad))
            ::unlink(pad.constData());
        ::close(fd);
    }
    ::closedir(d);
}
#else
int houdVast(const QString&) {
    return -1;
}
void laatLos(int) {}
#endif
} // namespace

bool CreatePrivate(const QString& path) {
    if (QFileInfo::exists(path)) return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
#ifdef Q_OS_UNIX
    // Made with its rights in one step: no moment in which the file is readable by others.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return QFileInfo::exists(path);
    ::close(fd);
    return true;
#else
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return QFileInfo::exists(path);
    f.close();
    return f.setPermissions(AlleenEigenaar);
#endif
}

bool OpenNewPrivate(QFile& file, QIODevice::OpenMode extra) {
    const QString path = file.fileName();
    if (path.isEmpty()) return false;
    if (file.isOpen()) file.close();
    QFile::remove(path);
    // Made owner-only in one step, then opened by its name (so the file keeps it).
    if (!CreatePrivate(path) || !IsPrivate(path)) return false;
    if (!file.open(QIODevice::WriteOnly | extra)) {
        QFile::remove(path);
        return false;
    }
    return true;
}

PrivateSaveFile::PrivateSaveFile(const QString& path)
    : QTemporaryFile(path + QStringLiteral(".XXXXXX")), doel_(path) {}

bool PrivateSaveFile::open(QIODevice::OpenMode) {
    // A file the user may not change is not replaced, as QSaveFile leaves it.
    const QFileInfo doel(doel_);
    if (doel.exists() && (!doel.isFile() || !doel.isWritable())) return false;
    // A temporary file is made owner-only by Qt itself, in one step (QTemporaryFile's own open,
    // not this one again).
    if (!QTemporaryFile::open(QIODevice::ReadWrite)) return false;
#ifdef Q_OS_UNIX
    // Held as long as this process lives (the handle stays open until the save is done), so a
    // later save of the same file tells it from one a killed save left, and removes only those.
    // Where the system keeps no such locks, nothing is removed.
    const QByteArray werk = QFile::encodeName(fileName());
    if (::flock(handle(), LOCK_EX | LOCK_NB) == 0) {
        // Taken away before the lock was on it (by a save that took it for a killed one's): a work
        // file nobody else can see would be renamed to nothing.
        if (!staatOpNaam(handle(), werk)) {
            QTemporaryFile::close();
            return false;
        }
        ruimWerkRestenOp(doel_, fileName());
    }
#endif
    return true;
}

qint64 PrivateSaveFile::writeData(const char* data, qint64 len) {
    const qint64 n = QTemporaryFile::writeData(data, len);
#ifdef Q_OS_LINUX
    constexpr qint64 Stap = qint64(8) << 20;
    const qint64 tot = pos() + (n > 0 ? n : 0);
    if (n > 0 && tot - nietGestart_ >= Stap && handle() >= 0) {
        ::sync_file_range(handle(), nietGestart_, tot - nietGestart_, SYNC_FILE_RANGE_WRITE);
        nietGestart_ = tot;
    }
#endif
    return n;
}

bool PrivateSaveFile::commit(bool wachtOpSchijf) {
    if (!isOpen() || afgebroken_ || error() != QFileDevice::NoError || !flush()) return false;
    const QString werk = fileName();
    if (werk.isEmpty() || (wachtOpSchijf && !platform::DatabaseFile::SyncFile(werk))) return false;
    close();
    const int oud = houdVast(doel_);
    if (std::rename(QFile::encodeName(werk).constData(), QFile::encodeName(doel_).constData()) != 0) {
        laatLos(oud);
        return false;
    }
    laatLos(oud);
    setAutoRemove(false);
    if (wachtOpSchijf) platform::DatabaseFile::SyncFolder(QFileInfo(doel_).absolutePath());
    return true;
}

bool WritePrivate(const QString& path, const QByteArray& data) {
    return WritePrivate(path, [&data](QIODevice& d) { return d.write(data) == data.size(); });
}

bool WritePrivate(const QString& path, const std::function<bool(QIODevice&)>& write) {
    PrivateSaveFile f(path);
    return f.open() && write(f) && f.commit();
}

bool TryLockPrivate(QLockFile& lock, int waitMs) {
    const QDeadlineTimer einde(std::max(waitMs, 0));
    int pauze = 100;
    for (;;) {
        bool genomen = false;
#ifdef Q_OS_UNIX
        {
            // The mask is the process's: one taker at a time sets and restores it, and only for
            // the one attempt (a create, a write, never a wait).
            static std::mutex maskSlot;
            const std::lock_guard<std::mutex> g(maskSlot);
            const mode_t oud = ::umask(077);
            genomen = lock.tryLock(0);
            ::umask(oud);
        }
#else
        genomen = lock.tryLock(0);
#endif
        if (genomen) return true;
        if (lock.error() != QLockFile::LockFailedError) return false;
        const qint64 rest = einde.remainingTime();
        if (rest <= 0) return false;
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(pauze, rest)));
        pauze = std::min(pauze * 2, 1000);
    }
}

bool MakePrivate(const QString& path) {
    QFile f(path);
    if (!f.exists()) return false;
    const auto nu = f.permissions();
    if (!(nu & AnderenEnGroep)) return true;
    return f.setPermissions(nu & ~AnderenEnGroep);
}

bool IsPrivate(const QString& path) {
    return QFileInfo::exists(path) && !(QFile(path).permissions() & AnderenEnGroep);
}

} // namespace platform::FileRights
