#include "platform/VolleSchijf.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>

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
