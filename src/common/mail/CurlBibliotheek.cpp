/*
 * Gives the mail code a table of pointers to libcurl's functions, found in the library at run
 * time. Laad runs laadCurl a single time and hands its result to each caller. A failure is
 * remembered as well, so there is no second try while the program runs.
 */
#include "common/mail/CurlBibliotheek.h"

#include "platform/LaterGeladen.h"

#include <mutex>

namespace CurlBibliotheek {

namespace {

const Functies* laadCurl() {
    QLibrary* lib = platform::LaterGeladen::Laad(
        QStringLiteral("curl"), 4,
        {QStringLiteral("libcurl"), QStringLiteral("libcurl-4"), QStringLiteral("curl")});
    if (!lib) return nullptr;
    using platform::LaterGeladen::Functie;
    // Static, because Laad hands out its address for the rest of the run.
    static Functies f{};
    // The chain stops at the first function that is missing; the pointers after it then stay null,
    // and the table is not handed out.
    const bool alles =
        Functie(*lib, "curl_global_init", f.global_init) && Functie(*lib, "curl_easy_init", f.easy_init) &&
        Functie(*lib, "curl_easy_setopt", f.easy_setopt) &&
        Functie(*lib, "curl_easy_perform", f.easy_perform) &&
        Functie(*lib, "curl_easy_cleanup", f.easy_cleanup) &&
        Functie(*lib, "curl_easy_reset", f.easy_reset) &&
        Functie(*lib, "curl_easy_strerror", f.easy_strerror) &&
        Functie(*lib, "curl_slist_append", f.slist_append) &&
        Functie(*lib, "curl_slist_free_all", f.slist_free_all) &&
        Functie(*lib, "curl_mime_init", f.mime_init) && Functie(*lib, "curl_mime_free", f.mime_free) &&
        Functie(*lib, "curl_mime_addpart", f.mime_addpart) && Functie(*lib, "curl_mime_data", f.mime_data) &&
        Functie(*lib, "curl_mime_type", f.mime_type) && Functie(*lib, "curl_mime_encoder", f.mime_encoder) &&
        Functie(*lib, "curl_mime_filedata", f.mime_filedata) &&
        Functie(*lib, "curl_mime_filename", f.mime_filename) &&
        Functie(*lib, "curl_mime_headers", f.mime_headers);
    // alles is tested first, so global_init is called only when its pointer was found.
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
