/*
 * Finds a module's library, calls its entry point and keeps the interface pointer it returns under
 * the module's name. The typed getters pass their interface's version to Laad, which answers from
 * the stored pointers or has zoek try the program's folder first and then the folder given to
 * ZetMap. One lock guards both the stored pointers and that folder. A failure comes back as a null
 * pointer; telling the user is a separate call.
 */
#include "platform/Modules.h"

#include "platform/AfdrukModule.h"
#include "platform/MessageService.h"
#include "platform/ModemModule.h"
#include "platform/NetwerkModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <map>
#include <mutex>
#include <string>

namespace platform::Modules {

namespace {

struct Staat {
    std::mutex slot;
    QString map;
    std::map<std::string, void*> geladen;
};

Staat& staat() {
    static Staat s;
    return s;
}

void* zoek(const QString& bestand, const char* naam, int versie) {
    if (!QFileInfo(bestand).isFile()) return nullptr;
    // Never unloaded: what a module made (a printer, a pending look-up) may outlive its caller.
    auto* lib = new QLibrary(bestand);
    if (!lib->load()) {
        delete lib;
        return nullptr;
    }
    using Ingang = void* (*)(int);
    // For "modem" the symbol is suite_modem_module. The cast takes the signature on faith, so the
    // module must export exactly that name with one int parameter.
    const QByteArray symbool = "suite_" + QByteArray(naam) + "_module";
    const auto ingang = reinterpret_cast<Ingang>(lib->resolve(symbool.constData()));
    return ingang ? ingang(versie) : nullptr;
}

} // namespace

QString Bestandsnaam(const char* naam) {
#ifdef Q_OS_WIN
    return QStringLiteral("suite_%1.dll").arg(QLatin1String(naam));
#else
    return QStringLiteral("libsuite_%1.so").arg(QLatin1String(naam));
#endif
}

void* Laad(const char* naam, int versie) {
    Staat& s = staat();
    // Held while the library loads too, so two threads cannot load one module twice. The mutex is
    // not recursive: an entry point must not call Laad itself.
    std::lock_guard l(s.slot);
    if (auto it = s.geladen.find(naam); it != s.geladen.end()) return it->second;
    QStringList mappen{QCoreApplication::applicationDirPath()};
    if (!s.map.isEmpty()) mappen << s.map;
    for (const QString& m : mappen)
        if (void* module = zoek(QDir(m).filePath(Bestandsnaam(naam)), naam, versie)) {
            s.geladen[naam] = module;
            return module;
        }
    // Not remembered: a module put back while the program runs is found at the next use.
    return nullptr;
}

QString OntbrekendTekst(const char* naam) {
    return QStringLiteral("De module %1 is niet gevonden in de map van het programma (%2). "
                          "Installeer het programma opnieuw.")
        .arg(Bestandsnaam(naam), QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}

void MeldOntbrekend(const char* naam) {
    MessageService::MsgBox(OntbrekendTekst(naam), vbOKOnly | vbExclamation);
}

AfdrukModule* Afdrukken() {
    return Laad<AfdrukModule>(AfdrukNaam);
}
NetwerkModule* Netwerk() {
    return Laad<NetwerkModule>(NetwerkNaam);
}
ModemModule* Modem() {
    return Laad<ModemModule>(ModemNaam);
}

// Matters only for modules not yet remembered: one already loaded keeps its pointer until Vergeet.
void ZetMap(const QString& map) {
    std::lock_guard l(staat().slot);
    staat().map = map;
}

void Vergeet() {
    std::lock_guard l(staat().slot);
    staat().geladen.clear();
}

} // namespace platform::Modules
