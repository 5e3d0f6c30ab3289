/*
 * Edits PDF documents in memory through qpdf's C interface, whose functions are looked up at the
 * first use and shared by both operations. One operation reads a document from bytes, sets its
 * open action and writes it out; the other opens a list of files, appends their pages to the first
 * and writes that. Both follow qpdf's order of init, read, change, init_write_memory, write and
 * get_buffer, and release their handles through a scope guard. Failures are returned as nullopt,
 * with the details in `fout` when the caller passed one.
 */
#include "platform/PdfOpenActie.h"

#include "platform/LaterGeladen.h"

#include <qpdf/qpdf-c.h>

#include <QFile>

#include <memory>
#include <mutex>
#include <vector>

namespace platform::PdfOpenActie {

namespace {

// The C functions used below, typed from qpdf's own header so that a pointer cannot drift from the
// declared signature. Calling another qpdf function takes a field here and a line in laadQpdf.
struct Functies {
    decltype(&::qpdf_init) init;
    decltype(&::qpdf_cleanup) cleanup;
    decltype(&::qpdf_silence_errors) silence_errors;
    decltype(&::qpdf_set_suppress_warnings) set_suppress_warnings;
    decltype(&::qpdf_has_error) has_error;
    decltype(&::qpdf_get_error) get_error;
    decltype(&::qpdf_get_error_full_text) get_error_full_text;
    decltype(&::qpdf_read_memory) read_memory;
    decltype(&::qpdf_get_num_pages) get_num_pages;
    decltype(&::qpdf_get_page_n) get_page_n;
    decltype(&::qpdf_oh_new_array) oh_new_array;
    decltype(&::qpdf_oh_append_item) oh_append_item;
    decltype(&::qpdf_oh_new_name) oh_new_name;
    decltype(&::qpdf_oh_new_null) oh_new_null;
    decltype(&::qpdf_oh_new_integer) oh_new_integer;
    decltype(&::qpdf_get_root) get_root;
    decltype(&::qpdf_oh_replace_key) oh_replace_key;
    decltype(&::qpdf_init_write_memory) init_write_memory;
    decltype(&::qpdf_write) write;
    decltype(&::qpdf_get_buffer_length) get_buffer_length;
    decltype(&::qpdf_get_buffer) get_buffer;
    decltype(&::qpdf_read) read;
    decltype(&::qpdf_add_page) add_page;
};

const Functies* laadQpdf() {
    QLibrary* lib =
        LaterGeladen::Laad(QStringLiteral("qpdf"), 29, {QStringLiteral("qpdf29"), QStringLiteral("qpdf")});
    if (!lib) return nullptr;
    using LaterGeladen::Functie;
    // Static because the returned pointer is used for the rest of the run. The chain stops at the
    // first function not found and null is returned, so callers do not get a half-filled table.
    static Functies f{};
    const bool alles = Functie(*lib, "qpdf_init", f.init) && Functie(*lib, "qpdf_cleanup", f.cleanup) &&
                       Functie(*lib, "qpdf_silence_errors", f.silence_errors) &&
                       Functie(*lib, "qpdf_set_suppress_warnings", f.set_suppress_warnings) &&
                       Functie(*lib, "qpdf_has_error", f.has_error) &&
                       Functie(*lib, "qpdf_get_error", f.get_error) &&
                       Functie(*lib, "qpdf_get_error_full_text", f.get_error_full_text) &&
                       Functie(*lib, "qpdf_read_memory", f.read_memory) &&
                       Functie(*lib, "qpdf_get_num_pages", f.get_num_pages) &&
                       Functie(*lib, "qpdf_get_page_n", f.get_page_n) &&
                       Functie(*lib, "qpdf_oh_new_array", f.oh_new_array) &&
                       Functie(*lib, "qpdf_oh_append_item", f.oh_append_item) &&
                       Functie(*lib, "qpdf_oh_new_name", f.oh_new_name) &&
                       Functie(*lib, "qpdf_oh_new_null", f.oh_new_null) &&
                       Functie(*lib, "qpdf_oh_new_integer", f.oh_new_integer) &&
                       Functie(*lib, "qpdf_get_root", f.get_root) &&
                       Functie(*lib, "qpdf_oh_replace_key", f.oh_replace_key) &&
                       Functie(*lib, "qpdf_init_write_memory", f.init_write_memory) &&
                       Functie(*lib, "qpdf_write", f.write) &&
                       Functie(*lib, "qpdf_get_buffer_length", f.get_buffer_length) &&
                       Functie(*lib, "qpdf_get_buffer", f.get_buffer) && Functie(*lib, "qpdf_read", f.read) &&
                       Functie(*lib, "qpdf_add_page", f.add_page);
    return alles ? &f : nullptr;
}

// The first outcome is kept, a failure included: a library installed while the program runs is
// found only after a restart. call_once also makes simultaneous first callers wait until the table
// is filled.
const Functies* laad() {
    static std::once_flag eenmaal;
    static const Functies* functies = nullptr;
    std::call_once(eenmaal, [] { functies = laadQpdf(); });
    return functies;
}

} // namespace

std::optional<QByteArray> OpHonderdProcent(const QByteArray& pdf, QString* fout) {
    const Functies* f = laad();
    if (!f) {
        if (fout) *fout = QStringLiteral("De PDF-bibliotheek qpdf is niet gevonden.");
        return std::nullopt;
    }
    qpdf_data q = f->init();
    const auto opruimen = [f](qpdf_data* d) { f->cleanup(d); };
    std::unique_ptr<qpdf_data, decltype(opruimen)> houder(&q, opruimen);
    // Errors are read here and said in the caller's words, not written to the terminal.
    f->silence_errors(q);
    f->set_suppress_warnings(q, QPDF_TRUE);
    auto mislukt = [&]() -> std::optional<QByteArray> {
        if (fout) {
            *fout = QStringLiteral("Het PDF-bestand kan niet worden aangevuld");
            // qpdf_get_error also clears the error state, so has_error has to be asked first and
            // the error fetched once.
            if (f->has_error(q))
                *fout += QStringLiteral(": ") + QString::fromUtf8(f->get_error_full_text(q, f->get_error(q)));
        }
        return std::nullopt;
    };
    // The result is a set of bit flags: testing QPDF_ERRORS alone lets a document with mere
    // warnings through. qpdf reads from this memory without copying it, so `pdf` must stay alive
    // until the cleanup. The name given only stands in for a file name in error texts.
    if (f->read_memory(q, "Afdruk.pdf", pdf.constData(), static_cast<unsigned long long>(pdf.size()),
                       nullptr) &
        QPDF_ERRORS)
        return mislukt();
    const int paginas = f->get_num_pages(q);
    if (paginas < 0 || f->has_error(q)) return mislukt();
    if (paginas == 0) return pdf;
    // [first page /XYZ null null 1]: the page, its left and top as they are, zoom 1.
    const qpdf_oh actie = f->oh_new_array(q);
    f->oh_append_item(q, actie, f->get_page_n(q, 0));
    f->oh_append_item(q, actie, f->oh_new_name(q, "/XYZ"));
    f->oh_append_item(q, actie, f->oh_new_null(q));
    f->oh_append_item(q, actie, f->oh_new_null(q));
    f->oh_append_item(q, actie, f->oh_new_integer(q, 1));
    f->oh_replace_key(q, f->get_root(q), "/OpenAction", actie);
    // One check covers the chain of object calls above, whose failures are recorded in q rather
    // than returned.
    if (f->has_error(q)) return mislukt();
    if ((f->init_write_memory(q) & QPDF_ERRORS) || (f->write(q) & QPDF_ERRORS)) return mislukt();
    // The buffer belongs to q; QByteArray copies it before `houder` cleans up.
    return QByteArray(reinterpret_cast<const char*>(f->get_buffer(q)), qsizetype(f->get_buffer_length(q)));
}

std::optional<QByteArray> VoegSamen(const QStringList& paden, SamenvoegFout* fout) {
    const Functies* f = laad();
    auto mislukt = [&](const QString& bestand, bool openen,
                       const QString& tekst) -> std::optional<QByteArray> {
        if (fout) *fout = SamenvoegFout{bestand, openen, tekst};
        return std::nullopt;
    };
    if (!f) return mislukt(QString(), true, QStringLiteral("De PDF-bibliotheek qpdf is niet gevonden."));
    if (paden.isEmpty()) return mislukt(QString(), true, QStringLiteral("Er is geen PDF-bestand gekozen."));
    // Every source stays open until the joined document is written: its pages are copied then.
    std::vector<qpdf_data> docs;
    const auto opruimen = [f](std::vector<qpdf_data>* v) {
        for (auto& d : *v)
            f->cleanup(&d);
    };
    // Points at the vector itself, not at its elements, so growth does no harm. Declared after
    // `docs`, it cleans up before the vector is destroyed.
    std::unique_ptr<std::vector<qpdf_data>, decltype(opruimen)> houder(&docs, opruimen);
    auto fouttekst = [f](qpdf_data d) {
        return f->has_error(d) ? QString::fromUtf8(f->get_error_full_text(d, f->get_error(d))) : QString();
    };
    // A path that does not exist is not handed to qpdf, so its error text stays empty and the
    // caller has only the path to report. Counting the pages here makes an unreadable page tree a
    // failure to open instead of a failure to join.
    for (const QString& pad : paden) {
        qpdf_data d = f->init();
        // Stored before anything can fail, so the cleanup also reaches a document that did not
        // open.
        docs.push_back(d);
        f->silence_errors(d);
        f->set_suppress_warnings(d, QPDF_TRUE);
        // qpdf names files in the system's own encoding.
        if (!QFile::exists(pad) || (f->read(d, QFile::encodeName(pad).constData(), nullptr) & QPDF_ERRORS) ||
            f->get_num_pages(d) < 0)
            return mislukt(pad, true, fouttekst(d));
    }
    // The first document is the target and keeps its own catalogue; the others give only their
    // pages. Files of 2 and 3 pages make 5, the second file's starting at page 3. A single path
    // skips the loop and is simply rewritten.
    qpdf_data eerste = docs.front();
    for (std::size_t i = 1; i < docs.size(); ++i) {
        const int n = f->get_num_pages(docs[i]);
        // add_page records its error on the target, so the text comes from `eerste` while the path
        // names the source. Page numbers count from 0, and QPDF_FALSE puts the page at the end,
        // which keeps the order.
        for (int p = 0; p < n; ++p)
            if (f->add_page(eerste, docs[i], f->get_page_n(docs[i], static_cast<std::size_t>(p)),
                            QPDF_FALSE) &
                QPDF_ERRORS)
                return mislukt(paden[qsizetype(i)], false, fouttekst(eerste));
    }
    if ((f->init_write_memory(eerste) & QPDF_ERRORS) || (f->write(eerste) & QPDF_ERRORS))
        return mislukt(paden.front(), false, fouttekst(eerste));
    return QByteArray(reinterpret_cast<const char*>(f->get_buffer(eerste)),
                      qsizetype(f->get_buffer_length(eerste)));
}

} // namespace platform::PdfOpenActie
