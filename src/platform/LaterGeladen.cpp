#include "platform/LaterGeladen.h"

namespace platform::LaterGeladen {

QLibrary* Laad(const QString& naam, int versie, const QStringList& windowsNamen) {
    // Never unloaded: what it made (a kept connection, an open archive) may outlive its caller.
    auto* lib = new QLibrary;
#ifdef Q_OS_WIN
    Q_UNUSED(naam);
    Q_UNUSED(versie);
    for (const QString& n : windowsNamen) {
        lib->setFileName(n);
        if (lib->load()) return lib;
    }
#else
    Q_UNUSED(windowsNamen);
    lib->setFileNameAndVersion(naam, versie);
    if (lib->load()) return lib;
    lib->setFileName(naam);
    if (lib->load()) return lib;
#endif
    delete lib;
    return nullptr;
}

} // namespace platform::LaterGeladen
