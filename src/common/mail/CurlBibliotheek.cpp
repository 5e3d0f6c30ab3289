#include "common/mail/CurlBibliotheek.h"

#include <QLibrary>
#include <QStringList>
#include <mutex>

namespace CurlBibliotheek {

namespace {

// Looks `naam` up in the library; false when it is missing.
template <class F> bool zoekCurlFunctie(QLibrary& lib, const char* naam, F& doel) {
    doel = reinterpret_cast<F>(lib.resolve(naam));
    return doel != nullptr;
}

const Functies* laadCurl() {
    // The library stays loaded for the rest of the run: a kept connection may outlive its screen.
    static QLibrary lib;
#ifdef Q_OS_WIN
    const QStringList namen{QStringLiteral("libcurl"), QStringLiteral("libcurl-4"), QStringLiteral("curl")};
    bool geladen = false;
    for (const QString& naam : namen) {
        lib.setFileName(naam);
        if ((geladen = lib.load())) break;
    }
#else
    lib.setFileNameAndVersion(QStringLiteral("curl"), 4);
    bool geladen = lib.load();
    if (!geladen) {
        lib.setFileName(QStringLiteral("curl"));
        geladen = lib.load();
    }
#endif
    if (!geladen) return nullptr;
    static Functies f{};
    const bool alles = zoekCurlFunctie(lib, "curl_global_init", f.global_init) &&
                       zoekCurlFunctie(lib, "curl_easy_init", f.easy_init) &&
                       zoekCurlFunctie(lib, "curl_easy_setopt", f.easy_setopt) &&
                       zoekCurlFunctie(lib, "curl_easy_perform", f.easy_perform) &&
                       zoekCurlFunctie(lib, "curl_easy_cleanup", f.easy_cleanup) &&
                       zoekCurlFunctie(lib, "curl_easy_reset", f.easy_reset) &&
                       zoekCurlFunctie(lib, "curl_easy_strerror", f.easy_strerror) &&
                       zoekCurlFunctie(lib, "curl_slist_append", f.slist_append) &&
                       zoekCurlFunctie(lib, "curl_slist_free_all", f.slist_free_all) &&
                       zoekCurlFunctie(lib, "curl_mime_init", f.mime_init) &&
                       zoekCurlFunctie(lib, "curl_mime_free", f.mime_free) &&
                       zoekCurlFunctie(lib, "curl_mime_addpart", f.mime_addpart) &&
                       zoekCurlFunctie(lib, "curl_mime_data", f.mime_data) &&
                       zoekCurlFunctie(lib, "curl_mime_type", f.mime_type) &&
                       zoekCurlFunctie(lib, "curl_mime_encoder", f.mime_encoder) &&
                       zoekCurlFunctie(lib, "curl_mime_filedata", f.mime_filedata) &&
                       zoekCurlFunctie(lib, "curl_mime_filename", f.mime_filename) &&
                       zoekCurlFunctie(lib, "curl_mime_headers", f.mime_headers);
    if (!alles || f.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return &f;
}

} // namespace

const Functies* Laad() {
    static std::once_flag eenmaal;
    static const Functies* functies = nullptr;
    std::call_once(eenmaal, [] { functies = laadCurl(); });
    return functies;
}

} // namespace CurlBibliotheek
