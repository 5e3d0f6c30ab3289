#include "platform/FileRights.h"

#include "platform/DatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <system_error>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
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
    return QTemporaryFile::open(QIODevice::ReadWrite);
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

bool PrivateSaveFile::commit() {
    if (!isOpen() || afgebroken_ || error() != QFileDevice::NoError || !flush()) return false;
    const QString werk = fileName();
    if (werk.isEmpty() || !platform::DatabaseFile::SyncFile(werk)) return false;
    close();
    const int oud = houdVast(doel_);
    if (std::rename(QFile::encodeName(werk).constData(), QFile::encodeName(doel_).constData()) != 0) {
        laatLos(oud);
        return false;
    }
    laatLos(oud);
    setAutoRemove(false);
    platform::DatabaseFile::SyncFolder(QFileInfo(doel_).absolutePath());
    return true;
}

bool WritePrivate(const QString& path, const QByteArray& data) {
    return WritePrivate(path, [&data](QIODevice& d) { return d.write(data) == data.size(); });
}

bool WritePrivate(const QString& path, const std::function<bool(QIODevice&)>& write) {
    PrivateSaveFile f(path);
    return f.open() && write(f) && f.commit();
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
