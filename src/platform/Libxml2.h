#pragma once
// libxml2, loaded the first time a file is checked against its schema rather than at every start:
// only the audit file uses it. The types come from libxml2's own headers, included here and only
// here; each function the program calls is named below, so the code that checks calls it by its
// own name and reaches the loaded library's. Without the library every function does nothing and
// reports a failure (no parser, no schema, -1), and `Aanwezig` says why.
//
// A further libxml2 function is one more line in `SUITE_LIBXML2_FUNCTIES` and one more `#define`.

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <libxml/xmlschemastypes.h>

#define SUITE_LIBXML2_FUNCTIES(X)                                                                  \
    X(xmlInitParser)                                                                               \
    X(xmlSchemaInitTypes)                                                                          \
    X(xmlSchemaNewMemParserCtxt)                                                                   \
    X(xmlSchemaFreeParserCtxt)                                                                     \
    X(xmlSchemaSetParserStructuredErrors)                                                          \
    X(xmlSchemaParse)                                                                              \
    X(xmlSchemaFree)                                                                               \
    X(xmlSchemaNewValidCtxt)                                                                       \
    X(xmlSchemaFreeValidCtxt)                                                                      \
    X(xmlSchemaSetValidStructuredErrors)                                                           \
    X(xmlSchemaValidateFile)                                                                       \
    X(xmlParserInputBufferCreateIO)                                                                \
    X(xmlSchemaValidateStream)

namespace platform::Libxml2 {

struct Functies {
#define SUITE_LIBXML2_LID(naam) decltype(&::naam) naam;
    SUITE_LIBXML2_FUNCTIES(SUITE_LIBXML2_LID)
#undef SUITE_LIBXML2_LID
};

// The functions: the library's, loaded and set up (xmlInitParser) at the first call, from any
// thread; stand-ins that fail when it is not installed.
const Functies& Laad();
// False when libxml2 is not installed (or lacks one of the functions).
bool Aanwezig();

// A function of the library as the code calls it: the table's entry, reached by a function of the
// library function's own type (so `&name` and `decltype(&name)` keep working as well).
template <auto Lid, class F> struct Doorgeef;
template <auto Lid, class R, class... A> struct Doorgeef<Lid, R (*)(A...)> {
    static R roep(A... a) { return (Laad().*Lid)(a...); }
};

// What a check says when it cannot be made.
inline constexpr const char* NietAanwezig = "de controle is niet mogelijk: libxml2 is niet geïnstalleerd";

} // namespace platform::Libxml2

// (Libxml2.cpp, which fills the table, compiles on its own and sees the library's own names.)
#ifndef SUITE_LIBXML2_ZELF
#define xmlInitParser platform::Libxml2::Doorgeef<&platform::Libxml2::Functies::xmlInitParser, decltype(&::xmlInitParser)>::roep
#define xmlSchemaInitTypes platform::Libxml2::Doorgeef<&platform::Libxml2::Functies::xmlSchemaInitTypes, decltype(&::xmlSchemaInitTypes)>::roep
#define xmlSchemaNewMemParserCtxt platform::Libxml2::Doorgeef<&platform::Libxml2::Functies::xmlSchemaNewMemParserCtxt, decltype(&::xmlSchemaNewMemParserCtxt)>::roep
#define xmlSchemaFreeParserCtxt platform::Libxml2::Doorgeef<&platform::Libxml2::Functies::xmlSchemaFreeParserCtxt, decltype(&::xmlSchemaFreeParserCtxt)>::roep
#define xmlSchemaSetParserStructuredErrors platform::Libxml2::Doorgeef<&platform::Libxml2::Functies::xmlSchemaSetParserStructuredErrors, decltype(&::xmlSchemaSetParserStructuredErrors)>::roep
#define xmlSchemaParse platform::Libxml2::Doorgeef<&platform::Libxml2::Functies::xmlSchemaParse, decltype(&::xmlSchemaParse)>::roep
#define xmlSchemaFree platform::Libxml2::Doorgeef<&platform::Libxml2::Functies::xmlSchemaFree, decltype(&::xmlSchemaFree)>::roep
#define xmlSchemaNewValidCtxt platform::Libxml2::Doorgeef<&platform::Libxml2::Functies::xmlSchemaNewValidCtxt, decltype(&::xmlSchemaNewValidCtxt)>::roep
#define xmlSchemaFreeValidCtxt platform::Libxml2::Doorgeef<&platform::Libxml2::Functies::xmlSchemaFreeValidCtxt, decltype(&::xmlSchemaFreeValidCtxt)>::roep
#define xmlSchemaSetValidStructuredErrors platform::Libxml2::Doorgeef<&platform::Libxml2::Functies::xmlSchemaSetValidStructuredErrors, decltype(&::xmlSchemaSetValidStructuredErrors)>::roep
#define xmlSchemaValidateFile platform::Libxml2::Doorgeef<&platform::Libxml2::Functies::xmlSchemaValidateFile, decltype(&::xmlSchemaValidateFile)>::roep
#define xmlParserInputBufferCreateIO platform::Libxml2::Doorgeef<&platform::Libxml2::Functies::xmlParserInputBufferCreateIO, decltype(&::xmlParserInputBufferCreateIO)>::roep
#define xmlSchemaValidateStream platform::Libxml2::Doorgeef<&platform::Libxml2::Functies::xmlSchemaValidateStream, decltype(&::xmlSchemaValidateStream)>::roep
#endif
