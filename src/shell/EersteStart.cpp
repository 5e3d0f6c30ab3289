#include "shell/EersteStart.h"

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

bool VulProgrammaMap(bool opAchtergrond, const std::function<void()>& ondertussen) {
    QDir map(platform::ProgramFolder::Path());
    bool gelukt = map.exists();
    for (const QString& m : Mappen())
        if (!map.mkpath(m)) gelukt = false;
    // The pages first: their wait for the disk, when left to their own thread, then runs while the
    // database folder is filled.
    if (gelukt && !(opAchtergrond ? HelpPaginas::SchrijfOpAchtergrond() : HelpPaginas::Schrijf())) gelukt = false;
    if (!gelukt || !VulDatabaseMap) {
        if (ondertussen) ondertussen();
        return gelukt;
    }
    const QString databaseMap = map.filePath("Database");
    if (!ondertussen) return VulDatabaseMap(databaseMap);
    // A first start makes its demonstration administration here, an SQLite file of its own that
    // nothing else in the process touches until this returns: on a thread of its own it is made
    // while the caller builds its window, which needs no file of it.
    bool databaseGevuld = false;
    std::thread vuller;
    try {
        vuller = std::thread([&databaseGevuld, databaseMap, vul = VulDatabaseMap] { databaseGevuld = vul(databaseMap); });
    } catch (const std::system_error&) {
        ondertussen();
        return VulDatabaseMap(databaseMap);
    }
    ondertussen();
    vuller.join();
    return databaseGevuld;
}

} // namespace EersteStart
