#include "platform/XmlSchema.h"

#include <QFile>
#include <QStringList>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::XmlSchema {

namespace {

// The faults libxml2 reports, the first few kept with their line numbers.
struct Fouten {
    QStringList regels;
    int aantal = 0;
};

void meld(void* gebruiker, const xmlError* fout) {
    auto* f = static_cast<Fouten*>(gebruiker);
    if (!fout) return;
    if (++f->aantal > 3) return;
    const QString tekst = QString::fromUtf8(fout->message ? fout->message : "").trimmed();
    f->regels << (fout->line > 0 ? QStringLiteral("regel %1: %2").arg(fout->line).arg(tekst) : tekst);
}

// libxml2 2.9 passes the error as a non-const pointer, later versions as a const one.
void meldStructuur(void* gebruiker, xmlErrorPtr fout) {
    meld(gebruiker, fout);
}

QString samen(const Fouten& f) {
    QString t = f.regels.join(QStringLiteral("; "));
    if (f.aantal > f.regels.size())
        t += QStringLiteral(" (en nog %1 fouten)").arg(f.aantal - f.regels.size());
    return t;
}

// The schema `xsd` read, and `valideer` run with a validation context of it (libxml2's result:
// 0 valid); the verdict as Controleer gives it.
std::optional<QString> metSchema(const QByteArray& xsd,
                                 const std::function<int(xmlSchemaValidCtxt*)>& valideer) {
    Fouten schemaFouten;
    std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> lezer(
        xmlSchemaNewMemParserCtxt(xsd.constData(), int(xsd.size())), xmlSchemaFreeParserCtxt);
    if (!lezer) return QStringLiteral("het schema is niet te lezen");
    xmlSchemaSetParserStructuredErrors(lezer.get(), meldStructuur, &schemaFouten);
    std::unique_ptr<xmlSchema, decltype(&xmlSchemaFree)> schema(xmlSchemaParse(lezer.get()), xmlSchemaFree);
    if (!schema) return QStringLiteral("het schema is niet te lezen: ") + samen(schemaFouten);
    std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> toets(
        xmlSchemaNewValidCtxt(schema.get()), xmlSchemaFreeValidCtxt);
    if (!toets) return QStringLiteral("het schema is niet te gebruiken");
    Fouten fouten;
    xmlSchemaSetValidStructuredErrors(toets.get(), meldStructuur, &fouten);
    if (valideer(toets.get()) == 0) return std::nullopt;
    if (fouten.regels.isEmpty()) return QStringLiteral("het bestand is niet te lezen");
    return samen(fouten);
}

} // namespace

std::optional<QString> Controleer(const QString& pad, const QByteArray& xsd) {
    xmlInitParser();
    const QByteArray bestand = QFile::encodeName(pad);
    return metSchema(
        xsd, [&](xmlSchemaValidCtxt* toets) { return xmlSchemaValidateFile(toets, bestand.constData(), 0); });
}

// The blocks between the writer and the check's thread.
struct Stroom::Staat {
    static constexpr size_t Achter = 4; // blocks the check may be behind

    std::mutex m;
    std::condition_variable cv;
    std::deque<std::string> rij;   // handed over, not yet read
    std::vector<std::string> vrij; // read, for the writer to reuse
    bool einde = false;            // nothing more comes
    bool klaar = false;            // the check has ended (it reads no more)
    std::optional<QString> uitslag;
    // Of the check's thread only: the block being read and how far.
    std::string huidig;
    size_t pos = 0;
    std::thread draad;

    // libxml2's read of the document: the next `len` bytes, fewer only at its end (the parser
    // takes a short read at the start for a document without its declaration).
    static int lees(void* staat, char* uit, int len) {
        auto& s = *static_cast<Staat*>(staat);
        size_t gelezen = 0;
        while (gelezen < size_t(len)) {
            if (s.pos == s.huidig.size() && !s.volgende()) break;
            const size_t n = std::min(size_t(len) - gelezen, s.huidig.size() - s.pos);
            std::memcpy(uit + gelezen, s.huidig.data() + s.pos, n);
            s.pos += n;
            gelezen += n;
        }
        return int(gelezen);
    }

    // The read block back to the writer and the next one taken; false at the document's end.
    bool volgende() {
        std::unique_lock l(m);
        if (huidig.capacity()) {
            huidig.clear();
            vrij.push_back(std::move(huidig));
            huidig = std::string();
        }
        pos = 0;
        cv.wait(l, [&] { return !rij.empty() || einde; });
        if (rij.empty()) return false;
        huidig = std::move(rij.front());
        rij.pop_front();
        cv.notify_all();
        return true;
    }

    void controleer(const QByteArray& xsd) {
        auto u = metSchema(xsd, [&](xmlSchemaValidCtxt* toets) {
            // (the stream's buffer is the validation's to free)
            xmlParserInputBufferPtr invoer =
                xmlParserInputBufferCreateIO(&Staat::lees, nullptr, this, XML_CHAR_ENCODING_NONE);
            return invoer ? xmlSchemaValidateStream(toets, invoer, XML_CHAR_ENCODING_NONE, nullptr, nullptr)
                          : -1;
        });
        std::lock_guard l(m);
        uitslag = std::move(u);
        klaar = true;
        rij.clear();
        cv.notify_all();
    }

    void stop() {
        {
            std::lock_guard l(m);
            einde = true;
            cv.notify_all();
        }
        if (draad.joinable()) draad.join();
    }
};

Stroom::Stroom(const QByteArray& xsd) : s_(std::make_unique<Staat>()) {
    xmlInitParser();
    s_->draad = std::thread([s = s_.get(), xsd] { s->controleer(xsd); });
}

Stroom::~Stroom() {
    s_->stop();
}

void Stroom::Voeg(std::string& blok) {
    if (blok.empty()) return;
    Staat& s = *s_;
    std::unique_lock l(s.m);
    s.cv.wait(l, [&] { return s.rij.size() < Staat::Achter || s.klaar; });
    if (s.klaar || s.einde) {
        blok.clear(); // the check has its verdict already (it stopped at a fault)
        return;
    }
    s.rij.push_back(std::move(blok));
    if (s.vrij.empty()) {
        blok = std::string();
    } else {
        blok = std::move(s.vrij.back());
        s.vrij.pop_back();
    }
    s.cv.notify_all();
}

std::optional<QString> Stroom::Uitslag() {
    s_->stop();
    return s_->uitslag;
}

} // namespace platform::XmlSchema
