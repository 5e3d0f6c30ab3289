#include "shell/EersteStart.h"

#include "platform/DraadVoorrang.h"
#include "platform/ProgramFolder.h"
#include "shell/HelpPaginas.h"

#include <QDir>
#include <system_error>
#include <thread>

namespace EersteStart {

const QStringList& Mappen() {
    static const QStringList mappen = {"Database", "mail-map", "files", "telebank", "tmp"};
    return mappen;
}

namespace {
// The folder "Database" filled by `VulDatabaseMap`, with `ondertussen` run beside it.
bool vulDatabaseMap(const QString& databaseMap, const std::function<void()>& ondertussen) {
    if (!VulDatabaseMap) {
        if (ondertussen) ondertussen();
        return true;
    }
    if (!ondertussen) return VulDatabaseMap(databaseMap);
    // A first start makes its demonstration administration here, an SQLite file of its own that
    // nothing else in the process touches until this returns: on a thread of its own it is made
    // while the caller builds its window, which needs no file of it.
    bool databaseGevuld = false;
    std::thread vuller;
    try {
        const platform::DraadVoorrang::Naast naast;
        vuller = std::thread([&databaseGevuld, databaseMap, vul = VulDatabaseMap] { databaseGevuld = vul(databaseMap); });
    } catch (const std::system_error&) {
        ondertussen();
        return VulDatabaseMap(databaseMap);
    }
    ondertussen();
    vuller.join();
    return databaseGevuld;
}
} // namespace

bool VulProgrammaMap(bool opAchtergrond, const std::function<void()>& ondertussen) {
    QDir map(platform::ProgramFolder::Path());
    bool gelukt = map.exists();
    for (const QString& m : Mappen())
        if (!map.mkpath(m)) gelukt = false;
    if (!gelukt) {
        if (ondertussen) ondertussen();
        return false;
    }
    const QString databaseMap = map.filePath("Database");
    if (!opAchtergrond) {
        if (HelpPaginas::Schrijf()) return vulDatabaseMap(databaseMap, ondertussen);
        if (ondertussen) ondertussen();
        return false;
    }
    // The start writes the pages on their own thread, which also waits for the disk, while the
    // database folder is filled and the window built.
    bool databaseGevuld = false;
    const bool paginas = HelpPaginas::SchrijfOpAchtergrond(
        [&] { databaseGevuld = vulDatabaseMap(databaseMap, ondertussen); });
    return paginas && databaseGevuld;
}

} // namespace EersteStart
