#pragma once
// Qt's printing, network and serial-port libraries each pull in a tail of libraries of their own
// (QtNetwork alone Kerberos, the proxy library and more), and only some screens use them. They
// are therefore linked into small modules beside the executable (libsuite_afdrukken.so,
// libsuite_netwerk.so, libsuite_modem.so), loaded the first time a screen prints, goes on the
// network or dials, not at every start. A module hands out one interface of our own
// (platform/AfdrukModule.h, NetwerkModule.h, ModemModule.h); nothing of the library it wraps
// passes through it, so the program compiles without those libraries' headers.
//
// Platform layer:
// - `Modules` (replaces —): `Laad<T>(naam)` loads the module `naam` from the program's own folder
//   once and returns its interface, nullptr when it is missing or of another build;
//   `MeldOntbrekend(naam)` says so in a message box ("De module ... is niet gevonden.").
//   `Afdrukken()`, `Netwerk()`, `Modem()` are the three modules' interfaces.

#include <QString>

namespace platform {
class AfdrukModule;
class NetwerkModule;
class ModemModule;
} // namespace platform

namespace platform::Modules {

// The module's file name on this system: "libsuite_<naam>.so" (Windows: "suite_<naam>.dll").
QString Bestandsnaam(const char* naam);

// Loads the module once and returns what its entry point `suite_<naam>_module(versie)` gives:
// nullptr when the file is not in the program's folder, does not load, or was built against
// another version of the interface. Only the program's own folder is searched (not the working
// folder, not the library path), so no other file can pass for a module.
void* Laad(const char* naam, int versie);
template <class T> T* Laad(const char* naam) {
    return static_cast<T*>(Laad(naam, T::Versie));
}

// The text and message box for a module that is not there: the user can do nothing in the
// program about it, only reinstall it.
QString OntbrekendTekst(const char* naam);
void MeldOntbrekend(const char* naam);

// The three modules (nullptr when missing; nothing said).
AfdrukModule* Afdrukken();
NetwerkModule* Netwerk();
ModemModule* Modem();

inline constexpr const char* AfdrukNaam = "afdrukken";
inline constexpr const char* NetwerkNaam = "netwerk";
inline constexpr const char* ModemNaam = "modem";

// Tests and benchmarks run from folders of their own: they name the folder the modules were
// built in. An empty folder leaves only the program's own.
void ZetMap(const QString& map);
// Forgets the modules loaded (they stay in memory: what they made may still be in use), so the
// next use looks for the file again.
void Vergeet();

} // namespace platform::Modules
