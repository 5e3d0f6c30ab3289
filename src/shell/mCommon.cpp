#include "shell/mCommon.h"

#include "platform/Database.h"
#include "shell/MDIForm1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace mCommon {

namespace {

// The drive or share a path lies on: "/mnt" for "/mnt/data/x" (a mount point stands in for a
// drive), "C:/" or "//server/share" on Windows; "" for a relative path.
QString Schijf(const QString& pad) {
    if (!QDir::isAbsolutePath(pad)) return {};
    const QString schoon = QDir::cleanPath(QDir::fromNativeSeparators(pad));
    const QStringList delen = schoon.split('/', Qt::SkipEmptyParts);
#ifdef Q_OS_WIN
    if (schoon.startsWith("//")) return delen.size() >= 2 ? "//" + delen[0] + "/" + delen[1] : schoon;
    return delen.isEmpty() ? schoon : delen[0] + "/";
#else
    return delen.size() <= 1 ? QString("/") : "/" + delen[0];
#endif
}

// Whether asking for the path fails, as opposed to finding nothing: a malformed name, a drive
// or share that is not there, a folder on the way that cannot be searched.
bool VraagFaalt(const QString& pad) {
    if (pad.contains(QChar(0))) return true;
    const QString schijf = Schijf(pad);
    if (!schijf.isEmpty() && !QFileInfo::exists(schijf)) return true;
    std::error_code ec;
    [[maybe_unused]] const auto status =
        std::filesystem::status(std::filesystem::path(pad.toStdU16String()), ec);
    return ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory;
}

} // namespace

bool FileExists(const QString& pad) {
    if (pad.isEmpty()) return false;
    if (VraagFaalt(pad)) {
        GroeneMededeling(pad.endsWith(platform::DatabaseExtension, Qt::CaseSensitive)
                             ? "De database is niet aanwezig op de door u aangegeven locatie."
                             : "Even geduld alstublieft.");
        return false;
    }
    const QFileInfo info(pad);
    if (info.fileName().contains('*') || info.fileName().contains('?'))
        return !info.dir().entryList({info.fileName()}, QDir::Files | QDir::Hidden | QDir::System).isEmpty();
    return info.isFile();
}

bool FolderExists(QString pad) {
    AddBackslash(pad);
    if (pad.isEmpty()) return false;
    if (VraagFaalt(pad)) {
        GroeneMededeling("De databasemap kan niet gevonden worden. De standaardmap wordt nu geselecteerd.");
        return false;
    }
    return QFileInfo(pad).isDir();
}

void AddBackslash(QString& pad) {
    if (!pad.isEmpty() && !pad.endsWith('/') && !pad.endsWith(QDir::separator())) pad += '/';
}

bool DeleteFile(const QString& pad) {
    if (!FileExists(pad)) return true;
    QFile::setPermissions(pad, QFile::permissions(pad) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    return QFile::remove(pad);
}

} // namespace mCommon
