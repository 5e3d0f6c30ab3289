#pragma once
// Libraries that most sessions never use (mail, archives, the update's signature check) are
// loaded the first time they are needed instead of at every start: each pulls in libraries of
// its own, and loading them all took a large part of the program's start. The caller keeps the
// types from the library's own header and looks its functions up here.
//
// Platform layer:
// - `LaterGeladen`, `ZipBibliotheek` (replaces —): libraries most sessions never use are loaded the
//   first time they are needed, not at every start: `LaterGeladen::Laad(name, version, windowsNames)`
//   loads and keeps a library, `Functie(lib, name, pointer)` looks a function up; `ZipBibliotheek` is
//   libzip so (`Open` returns nullptr, as for an archive that does not open, when the library is
//   missing; `Zip()` the other functions). The mail sender loads libcurl the same way
//   (`common/mail/CurlBibliotheek`), the update check OpenSSL's crypto library, `PdfOpenActie` qpdf's
//   library (the PDF open action). Callers keep the library's own header for its types

#include <QLibrary>
#include <QStringList>

namespace platform::LaterGeladen {

// Loads the library `naam` (with its major `versie` on Unix; on Windows the first of
// `windowsNamen` that loads) and keeps it loaded for the rest of the run; nullptr when it is
// not there.
QLibrary* Laad(const QString& naam, int versie, const QStringList& windowsNamen);

// Fills `doel` with the function `naam` of `lib`; false when the library has no such function.
template <class F> bool Functie(QLibrary& lib, const char* naam, F& doel) {
    doel = reinterpret_cast<F>(lib.resolve(naam));
    return doel != nullptr;
}

} // namespace platform::LaterGeladen
