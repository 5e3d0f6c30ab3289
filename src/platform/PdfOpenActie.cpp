#include "platform/PdfOpenActie.h"

#include "platform/LaterGeladen.h"

#include <qpdf/qpdf-c.h>

#include <memory>
#include <mutex>

namespace platform::PdfOpenActie {

namespace {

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
};

const Functies* laadQpdf() {
    QLibrary* lib =
        LaterGeladen::Laad(QStringLiteral("qpdf"), 29, {QStringLiteral("qpdf29"), QStringLiteral("qpdf")});
    if (!lib) return nullptr;
    using LaterGeladen::Functie;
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
                       Functie(*lib, "qpdf_get_buffer", f.get_buffer);
    return alles ? &f : nullptr;
}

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
            if (f->has_error(q))
                *fout += QStringLiteral(": ") + QString::fromUtf8(f->get_error_full_text(q, f->get_error(q)));
        }
        return std::nullopt;
    };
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
    if (f->has_error(q)) return mislukt();
    if ((f->init_write_memory(q) & QPDF_ERRORS) || (f->write(q) & QPDF_ERRORS)) return mislukt();
    return QByteArray(reinterpret_cast<const char*>(f->get_buffer(q)), qsizetype(f->get_buffer_length(q)));
}

} // namespace platform::PdfOpenActie
