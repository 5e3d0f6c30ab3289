#pragma once
// The open action of a finished PDF: the viewer shows the first page at 100 %. It is a
// destination (/XYZ with zoom 1), not a document script, which many viewers block. qpdf's
// library rewrites the document; it is loaded the first time a PDF is made rather than at every
// start (see platform/LaterGeladen.h). The same library joins documents into one.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::PdfOpenActie {

// The document with "/OpenAction [first page /XYZ null null 1]" in its catalogue; a document
// without pages comes back as it is. nullopt, with `fout` set, when qpdf's library is not there
// or the document cannot be read or written.
std::optional<QByteArray> OpHonderdProcent(const QByteArray& pdf, QString* fout = nullptr);

// Why a join failed: the document that did not open, or whose pages could not be added.
struct SamenvoegFout {
    QString bestand;    // empty when no document is to blame (no library, nothing chosen)
    bool openen = true; // false: the pages could not be added
    QString tekst;      // the library's own words, or that it is not there
};

// The pages of every document of `paden`, in order, in one new document. nullopt, with `fout`
// set, when the library is not there, a document cannot be read or its pages not taken over.
std::optional<QByteArray> VoegSamen(const QStringList& paden, SamenvoegFout* fout = nullptr);

} // namespace platform::PdfOpenActie
