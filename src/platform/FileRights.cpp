#include "platform/FileRights.h"

#include "platform/DatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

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

bool PrivateSaveFile::commit() {
    if (!isOpen() || afgebroken_ || error() != QFileDevice::NoError || !flush()) return false;
    const QString werk = fileName();
    if (werk.isEmpty() || !platform::DatabaseFile::SyncFile(werk)) return false;
    close();
    if (std::rename(QFile::encodeName(werk).constData(), QFile::encodeName(doel_).constData()) != 0)
        return false;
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
