#include "platform/XmlSchema.h"

#include <QFile>
#include <QStringList>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <memory>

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
    if (f.aantal > f.regels.size()) t += QStringLiteral(" (en nog %1 fouten)").arg(f.aantal - f.regels.size());
    return t;
}

} // namespace

std::optional<QString> Controleer(const QString& pad, const QByteArray& xsd) {
    xmlInitParser();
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
    const int uit = xmlSchemaValidateFile(toets.get(), QFile::encodeName(pad).constData(), 0);
    if (uit == 0) return std::nullopt;
    if (fouten.regels.isEmpty()) return QStringLiteral("het bestand is niet te lezen");
    return samen(fouten);
}

} // namespace platform::XmlSchema
