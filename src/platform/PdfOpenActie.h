#pragma once
// The open action of a finished PDF: the viewer shows the first page at 100 %. It is a
// destination (/XYZ with zoom 1), not a document script, which many viewers block. qpdf's
// library rewrites the document; it is loaded the first time a PDF is made rather than at every
// start (see platform/LaterGeladen.h).

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform::PdfOpenActie {

// The document with "/OpenAction [first page /XYZ null null 1]" in its catalogue; a document
// without pages comes back as it is. nullopt, with `fout` set, when qpdf's library is not there
// or the document cannot be read or written.
std::optional<QByteArray> OpHonderdProcent(const QByteArray& pdf, QString* fout = nullptr);

} // namespace platform::PdfOpenActie
