#pragma once
// libzip, loaded when an archive is first made or read (backups, the booking file's archive)
// rather than at every start; see platform/LaterGeladen.h. The types come from libzip's header.

#include <zip.h>

namespace platform::ZipBibliotheek {

struct Functies {
    decltype(&::zip_open) open;
    decltype(&::zip_close) close;
    decltype(&::zip_discard) discard;
    decltype(&::zip_get_num_entries) get_num_entries;
    decltype(&::zip_get_name) get_name;
    decltype(&::zip_stat) stat;
    decltype(&::zip_stat_index) stat_index;
    decltype(&::zip_fopen) fopen;
    decltype(&::zip_fopen_index) fopen_index;
    decltype(&::zip_fread) fread;
    decltype(&::zip_fclose) fclose;
    decltype(&::zip_source_file) source_file;
    decltype(&::zip_source_free) source_free;
    decltype(&::zip_file_add) file_add;
    decltype(&::zip_file_get_external_attributes) file_get_external_attributes;
    decltype(&::zip_get_error) get_error;
    decltype(&::zip_error_code_system) error_code_system;
    decltype(&::zip_error_system_type) error_system_type;
};

// The library's functions, loaded once (safe from any thread); nullptr when it cannot be loaded.
const Functies* Laad();

// The loaded functions; only for a caller that holds an archive `Open` gave, so the library is there.
const Functies& Zip();

// zip_open through the loaded library: nullptr, as for an archive that does not open, when the
// library is not there.
zip_t* Open(const char* pad, int vlaggen, int* fout);

} // namespace platform::ZipBibliotheek
