#include "platform/VolleSchijf.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform::VolleSchijf {

namespace {

// No room: Qt's own mark for it, or the system's reason, as the error number or as its text (Qt
// keeps only the text of a failed write).
constexpr int GeenRuimteCodes[] = {ENOSPC, EFBIG,
#ifdef EDQUOT
                                   EDQUOT
#else
                                   ENOSPC
#endif
};

bool isGeenRuimte(QFileDevice::FileError fout, const QString& tekst, int nummer) {
    if (fout == QFileDevice::ResourceError) return true;
    for (int code : GeenRuimteCodes)
        if (nummer == code || tekst == QString::fromLocal8Bit(std::strerror(code))) return true;
    return false;
}

QString tekst(const QFileDevice& f, QFileDevice::FileError fout, const QString& systeem, int nummer) {
    if (isGeenRuimte(fout, systeem, nummer)) return Reden(systeem);
    return QStringLiteral("%1 kan niet worden geschreven (%2)")
        .arg(QFileInfo(f.fileName()).fileName(), systeem);
}

} // namespace

bool IsGeenRuimte(int nummer) {
    for (int code : GeenRuimteCodes)
        if (nummer == code) return true;
    return false;
}

QString FoutVanNummer(int nummer, const QString& wat) {
    const QString systeem = QString::fromLocal8Bit(std::strerror(nummer));
    if (IsGeenRuimte(nummer)) return Reden(systeem);
    return QStringLiteral("%1 kan niet worden geschreven (%2)").arg(wat, systeem);
}

QString NietGemaakt(int nummer, const QString& wat) {
    if (nummer == 0) return QStringLiteral("%1 kan niet worden gemaakt").arg(wat);
    const QString systeem = QString::fromLocal8Bit(std::strerror(nummer));
    if (IsGeenRuimte(nummer)) return Reden(systeem);
    return QStringLiteral("%1 kan niet worden gemaakt (%2)").arg(wat, systeem);
}

QString NietGemaakt(const QString& systeem, const QString& wat) {
    if (isGeenRuimte(QFileDevice::NoError, systeem, 0)) return Reden(systeem);
    if (systeem.isEmpty()) return QStringLiteral("%1 kan niet worden gemaakt").arg(wat);
    return QStringLiteral("%1 kan niet worden gemaakt (%2)").arg(wat, systeem);
}

QString NietGeschreven(const QString& pad, const QString& wat) {
    const int nummer = MaakNummer(pad);
    if (IsGeenRuimte(nummer)) return Reden(QString::fromLocal8Bit(std::strerror(nummer)));
    return QStringLiteral("%1 kan niet worden geschreven").arg(wat);
}

QString Zin(const QString& deel) {
    if (deel.isEmpty()) return deel;
    return deel.left(1).toUpper() + deel.mid(1) + (deel.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
}

int MaakNummer(const QString& pad) {
#ifdef Q_OS_UNIX
    // A file that is there is replaced through a new one beside it: that one is tried.
    QByteArray naam = QFile::encodeName(pad);
    int fd = -1;
    if (QFileInfo::exists(pad)) {
        naam += ".XXXXXX";
        fd = ::mkostemp(naam.data(), O_CLOEXEC);
    } else {
        fd = ::open(naam.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    }
    if (fd < 0) return errno;
    ::close(fd);
    ::unlink(naam.constData());
#else
    Q_UNUSED(pad);
#endif
    return 0;
}

int MaakMapNummer(const QString& pad) {
    int nummer = 0;
#ifdef Q_OS_UNIX
    // Each missing folder from the top down, as mkpath makes them; the first that cannot be made
    // tells why. The ones made here go again.
    QStringList gemaakt;
    QString map;
    for (const QString& deel : QDir::cleanPath(QDir(pad).absolutePath()).split(QLatin1Char('/'))) {
        if (deel.isEmpty()) continue;
        map += QLatin1Char('/') + deel;
        if (QFileInfo(map).isDir()) continue;
        if (::mkdir(QFile::encodeName(map).constData(), 0700) != 0) {
            nummer = errno;
            break;
        }
        gemaakt.prepend(map);
    }
    for (const QString& m : gemaakt)
        ::rmdir(QFile::encodeName(m).constData());
#else
    Q_UNUSED(pad);
#endif
    return nummer;
}

QString Reden(const QString& systeem) {
    return QStringLiteral("de schijf is vol (%1)").arg(systeem);
}

QString Melding(const QString& systeem) {
    return QStringLiteral("De schijf is vol (%1).").arg(systeem);
}

bool NoemtVolleSchijf(const QString& tekst) {
    return tekst.contains(QLatin1String("schijf is vol ("), Qt::CaseInsensitive);
}

bool SchrijfAlles(QFileDevice& f, const char* data, qint64 n, QString* fout) {
    qint64 gedaan = 0;
    while (gedaan < n) {
        // A write the disk takes in part returns the part without an error; the next write of the
        // rest fails with the system's reason.
        errno = 0;
        const qint64 w = f.write(data + gedaan, n - gedaan);
        if (w <= 0) {
            const int e = errno;
            if (fout) *fout = tekst(f, f.error(), f.errorString(), e);
            return false;
        }
        gedaan += w;
    }
    return true;
}

QString FoutVan(QFileDevice& f) {
    QFileDevice::FileError fout = f.error();
    QString systeem = f.errorString();
    int nummer = 0;
    if (fout != QFileDevice::ResourceError && f.isOpen() && f.isWritable()) {
        // What a write the disk took only in part left in the buffer, written again.
        f.unsetError();
        errno = 0;
        if (!f.flush()) {
            nummer = errno;
            fout = f.error();
            systeem = f.errorString();
        }
    }
    return tekst(f, fout, systeem, nummer);
}

} // namespace platform::VolleSchijf
