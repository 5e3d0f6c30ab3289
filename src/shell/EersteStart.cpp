#include "shell/EersteStart.h"

#include "platform/ProgramFolder.h"
#include "shell/HelpPaginas.h"

#include <QDir>

namespace EersteStart {

const QStringList& Mappen() {
    static const QStringList mappen = {"Database", "mail-map", "files", "telebank", "tmp"};
    return mappen;
}

bool VulProgrammaMap(bool opAchtergrond) {
    QDir map(platform::ProgramFolder::Path());
    bool gelukt = map.exists();
    for (const QString& m : Mappen())
        if (!map.mkpath(m)) gelukt = false;
    // The pages first: their wait for the disk, when left to their own thread, then runs while the
    // database folder is filled.
    if (gelukt && !(opAchtergrond ? HelpPaginas::SchrijfOpAchtergrond() : HelpPaginas::Schrijf())) gelukt = false;
    if (gelukt && VulDatabaseMap && !VulDatabaseMap(map.filePath("Database"))) gelukt = false;
    return gelukt;
}

} // namespace EersteStart
