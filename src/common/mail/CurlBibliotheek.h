#pragma once
// libcurl, loaded when mail is first sent rather than at every start: the library and the twenty
// it pulls in (TLS, Kerberos, LDAP, SSH, ...) took a fifth of the program's start, for a screen
// most sessions never open. The types come from curl's own header; the functions are looked up
// in the loaded library.

#include <curl/curl.h>

namespace CurlBibliotheek {

struct Functies {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL* handle, CURLoption option, ...);
    CURLcode (*easy_perform)(CURL* handle);
    void (*easy_cleanup)(CURL* handle);
    void (*easy_reset)(CURL* handle);
    const char* (*easy_strerror)(CURLcode code);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);
    curl_mime* (*mime_init)(CURL* handle);
    void (*mime_free)(curl_mime* mime);
    curl_mimepart* (*mime_addpart)(curl_mime* mime);
    CURLcode (*mime_data)(curl_mimepart* part, const char* data, size_t size);
    CURLcode (*mime_type)(curl_mimepart* part, const char* type);
    CURLcode (*mime_encoder)(curl_mimepart* part, const char* encoding);
    CURLcode (*mime_filedata)(curl_mimepart* part, const char* path);
    CURLcode (*mime_filename)(curl_mimepart* part, const char* name);
    CURLcode (*mime_headers)(curl_mimepart* part, curl_slist* headers, int take);
};

// The library's functions, loaded and globally initialised once (safe from any thread); nullptr
// when the library or one of its functions cannot be found.
const Functies* Laad();

} // namespace CurlBibliotheek
