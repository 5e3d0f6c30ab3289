/*
 * Resolves libzip's functions from a shared library at run time and hands them out as one table of
 * pointers. Laad fills the table on first use; Zip and Open both reach it through Laad.
 */
#include "platform/ZipBibliotheek.h"

#include "platform/LaterGeladen.h"

#include <mutex>

namespace platform::ZipBibliotheek {

namespace {

const Functies* laadZip() {
    QLibrary* lib =
        LaterGeladen::Laad(QStringLiteral("zip"), 4,
                           {QStringLiteral("zip"), QStringLiteral("libzip"), QStringLiteral("libzip-5")});
    if (!lib) return nullptr;
    using LaterGeladen::Functie;
    static Functies f{};
    // The chain stops at the first name not found, leaving f partly filled, so the table is handed
    // out only when every lookup succeeded.
    const bool alles =
        Functie(*lib, "zip_open", f.open) && Functie(*lib, "zip_close", f.close) &&
        Functie(*lib, "zip_discard", f.discard) && Functie(*lib, "zip_get_num_entries", f.get_num_entries) &&
        Functie(*lib, "zip_get_name", f.get_name) && Functie(*lib, "zip_stat", f.stat) &&
        Functie(*lib, "zip_stat_index", f.stat_index) && Functie(*lib, "zip_fopen", f.fopen) &&
        Functie(*lib, "zip_fopen_index", f.fopen_index) && Functie(*lib, "zip_fread", f.fread) &&
        Functie(*lib, "zip_fclose", f.fclose) && Functie(*lib, "zip_source_file", f.source_file) &&
        Functie(*lib, "zip_source_free", f.source_free) && Functie(*lib, "zip_file_add", f.file_add) &&
        Functie(*lib, "zip_file_get_external_attributes", f.file_get_external_attributes) &&
        Functie(*lib, "zip_get_error", f.get_error) &&
        Functie(*lib, "zip_error_code_system", f.error_code_system) &&
        Functie(*lib, "zip_error_system_type", f.error_system_type);
    return alles ? &f : nullptr;
}

} // namespace

const Functies* Laad() {
    static std::once_flag eenmaal;
    static const Functies* functies = nullptr;
    // Concurrent first callers wait here for one load. A nullptr result is kept too: later calls
    // do not retry.
    std::call_once(eenmaal, [] { functies = laadZip(); });
    return functies;
}

// Dereferences without a check: call it only after Laad() or Open has returned non-null.
const Functies& Zip() {
    return *Laad();
}

zip_t* Open(const char* pad, int vlaggen, int* fout) {
    const Functies* f = Laad();
    if (!f) {
        // A missing library looks to the caller like a failed zip_open: nullptr plus an error
        // code, if fout was given.
        if (fout) *fout = ZIP_ER_INTERNAL;
        return nullptr;
    }
    return f->open(pad, vlaggen, fout);
}

} // namespace platform::ZipBibliotheek
