#define SUITE_LIBXML2_ZELF
#include "platform/Libxml2.h"

#include "platform/LaterGeladen.h"

#include <mutex>
#include <type_traits>

namespace platform::Libxml2 {

namespace {

// A stand-in for a function of a library that is not there: it does nothing and fails as the
// function fails (no object, -1).
template <class R, class... A> R niets(A...) {
    if constexpr (std::is_void_v<R>)
        return;
    else if constexpr (std::is_pointer_v<R>)
        return nullptr;
    else
        return R(-1);
}
template <class R, class... A> void zetNiets(R (*&f)(A...)) {
    f = &niets<R, A...>;
}

struct Geladen {
    Functies f{};
    bool aanwezig = false;
};

const Geladen& geladen() {
    // A static's initialiser runs once; other threads arriving meanwhile wait for it.
    static const Geladen g = [] {
        Geladen uit;
        QLibrary* lib = LaterGeladen::Laad(QStringLiteral("xml2"), 2, {QStringLiteral("libxml2"), QStringLiteral("libxml2-2")});
        bool alles = lib != nullptr;
#define SUITE_LIBXML2_ZOEK(naam) alles = alles && LaterGeladen::Functie(*lib, #naam, uit.f.naam);
        SUITE_LIBXML2_FUNCTIES(SUITE_LIBXML2_ZOEK)
#undef SUITE_LIBXML2_ZOEK
        if (alles) {
            uit.f.xmlInitParser();
            uit.aanwezig = true;
            return uit;
        }
// Also overwrites entries already found, since one missing function rejects the whole library.
#define SUITE_LIBXML2_NIETS(naam) zetNiets(uit.f.naam);
        SUITE_LIBXML2_FUNCTIES(SUITE_LIBXML2_NIETS)
#undef SUITE_LIBXML2_NIETS
        return uit;
    }();
    return g;
}

} // namespace

const Functies& Laad() {
    return geladen().f;
}

bool Aanwezig() {
    return geladen().aanwezig;
}

} // namespace platform::Libxml2
