#include "shell/EersteStart.h"

#include "platform/ProgramFolder.h"
#include "shell/HelpPaginas.h"

#include <QDir>

namespace EersteStart {

const QStringList& Mappen() {
    static const QStringList mappen = {"Database", "mail-map", "files", "telebank", "tmp"};
    return mappen;
}

bool VulProgrammaMap() {
    QDir map(platform::ProgramFolder::Path());
    bool gelukt = map.exists();
    for (const QString& m : Mappen())
        if (!map.mkpath(m)) gelukt = false;
    if (gelukt && VulDatabaseMap && !VulDatabaseMap(map.filePath("Database"))) gelukt = false;
    if (gelukt && !HelpPaginas::Schrijf()) gelukt = false;
    return gelukt;
}

} // namespace EersteStart
