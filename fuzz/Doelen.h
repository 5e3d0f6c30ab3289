#pragma once
// The fuzz targets of the statement readers: each hands arbitrary bytes to one reader, which
// must give transactions or a refusal and never crash, hang or read out of bounds; and the audit
// file's quick schema check, which must never vouch for what libxml2 refuses. Built as
// libFuzzer targets with clang (-DSUITE_FUZZ=ON) and replayed over their corpus by a plain main
// in CTest.
#include "bookkeeping/telebanking/BankCsv.h"
#include "bookkeeping/telebanking/CsvRegel.h"
#include "bookkeeping/telebanking/Mt940.h"
#include "platform/XmlSchemaSnel.h"

#include <QFile>
#include <QRegularExpression>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <cstddef>
#include <cstdint>

namespace FuzzDoelen {

inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Transactions read so far: the replay of the corpus shows with it that the seeds reach them.
inline long Gelezen = 0;

// Every transaction a reader gives is checked against what a reader promises.
inline void Controleer(const Telebank::Of<Telebank::Afschrift>& u) {
    if (const auto* a = std::get_if<Telebank::Afschrift>(&u))
        for (const auto& t : a->transacties) {
            ++Gelezen;
            if (!t.datum.isValid() || (t.soort != QLatin1Char('D') && t.soort != QLatin1Char('C')) ||
                t.regel < 1)
                __builtin_trap();
        }
}

// The journal's account is taken from the input itself, as a user's journal would hold the
// statement's own account, so the transactions are read and not skipped as another account's:
// the first ":25:" line of a statement, the account field of a CSV export's last line (split at
// ";" for ING's current export, which holds more of them than commas).
inline QString Mt940Rekening(const QByteArray& b) {
    const qsizetype p = b.indexOf(":25:");
    if (p < 0) return QStringLiteral("NL69INGB0123456789");
    qsizetype e = p + 4;
    while (e < b.size() && b[e] != '\r' && b[e] != '\n')
        ++e;
    return Telebank::RekeningVan(QString::fromLatin1(b.mid(p + 4, e - p - 4)));
}
inline QString CsvRekening(const QByteArray& b, int veld, const QString& scheiding = QStringLiteral(",")) {
    const auto u = Telebank::CsvRegel::Lees(b, scheiding);
    const auto* r = std::get_if<std::vector<QStringList>>(&u);
    if (!r || r->empty()) return QStringLiteral("123456789");
    return Telebank::CsvRegel::Veld(r->back(), veld);
}

inline int Mt940Ing(const uint8_t* d, size_t n) {
    const QByteArray b = Bytes(d, n);
    Controleer(Telebank::LeesMt940(b, Telebank::Bank::ING, Mt940Rekening(b)));
    return 0;
}
inline int Mt940Rabobank(const uint8_t* d, size_t n) {
    const QByteArray b = Bytes(d, n);
    Controleer(Telebank::LeesMt940(b, Telebank::Bank::Rabobank, Mt940Rekening(b)));
    return 0;
}
inline int CsvIng(const uint8_t* d, size_t n) {
    const QByteArray b = Bytes(d, n);
    (void)Telebank::ControleerIngCsv(b);
    Controleer(Telebank::LeesIngCsv(
        b, CsvRekening(b, 3, b.count(';') > b.count(',') ? QStringLiteral(";") : QStringLiteral(","))));
    return 0;
}
inline int CsvSns(const uint8_t* d, size_t n) {
    const QByteArray b = Bytes(d, n);
    (void)Telebank::ControleerSnsCsv(b);
    Controleer(Telebank::LeesSnsCsv(b, CsvRekening(b, 2)));
    return 0;
}
inline int CsvRabobank(const uint8_t* d, size_t n) {
    const QByteArray b = Bytes(d, n);
    (void)Telebank::ControleerRabobankCsv(b);
    Controleer(Telebank::LeesRabobankCsv(b, CsvRekening(b, 3)));
    return 0;
}
inline int CsvRegel(const uint8_t* d, size_t n) {
    const auto u = Telebank::CsvRegel::Lees(Bytes(d, n));
    if (const auto* r = std::get_if<std::vector<QStringList>>(&u))
        for (const auto& v : *r)
            if (v.size() > Telebank::CsvRegel::MaxVelden) __builtin_trap();
    return 0;
}

// The audit file's schema without its keys, as the program checks the file.
inline const QByteArray& AuditSchema() {
    static const QByteArray xsd = [] {
        QFile f(QStringLiteral(SUITE_AUDIT_XSD));
        if (!f.open(QIODevice::ReadOnly)) __builtin_trap();
        static const QRegularExpression sleutel(QStringLiteral(R"(\s*<xsd:(key|keyref|unique)\b[^>]*>.*?</xsd:\1>)"),
                                                QRegularExpression::DotMatchesEverythingOption);
        return QString::fromUtf8(f.readAll()).remove(sleutel).toUtf8();
    }();
    return xsd;
}

// libxml2's verdict on a whole document against that schema.
inline bool Libxml2Geldig(const QByteArray& document) {
    static xmlSchemaPtr schema = [] {
        xmlInitParser();
        xmlSchemaParserCtxtPtr p = xmlSchemaNewMemParserCtxt(AuditSchema().constData(), int(AuditSchema().size()));
        xmlSchemaPtr s = xmlSchemaParse(p);
        xmlSchemaFreeParserCtxt(p);
        if (!s) __builtin_trap();
        return s;
    }();
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(v, [](void*, xmlErrorPtr) {}, nullptr);
    xmlParserInputBufferPtr invoer =
        xmlParserInputBufferCreateMem(document.constData(), int(document.size()), XML_CHAR_ENCODING_NONE);
    const int rc = xmlSchemaValidateStream(v, invoer, XML_CHAR_ENCODING_NONE, nullptr, nullptr);
    xmlSchemaFreeValidCtxt(v);
    return rc == 0;
}

// The audit file's quick check: whatever it vouches for, libxml2 finds valid. The document is
// handed over in two blocks cut at a place the input's first byte chooses, so cuts inside tags,
// references and characters are tried as well.
inline int XmlAuditfile(const uint8_t* d, size_t n) {
    if (n < 1) return 0;
    const QByteArray b = Bytes(d + 1, n - 1);
    static const auto snel = platform::XmlSchema::Snel::Maak(AuditSchema());
    if (!snel) __builtin_trap();
    const size_t snede = std::min(size_t(b.size()), size_t(d[0]) * size_t(b.size()) / 255);
    snel->Begin();
    const std::string_view t(b.constData(), size_t(b.size()));
    const bool geldig = snel->Lees(t.substr(0, snede)) && snel->Lees(t.substr(snede)) && snel->Einde();
    if (geldig) {
        ++Gelezen;
        if (!Libxml2Geldig(b)) __builtin_trap();
    }
    return 0;
}

struct Doel {
    const char* naam;
    int (*fn)(const uint8_t*, size_t);
};
inline constexpr Doel Alle[] = {{"mt940_ing", Mt940Ing},       {"mt940_rabobank", Mt940Rabobank},
                                {"csv_ing", CsvIng},           {"csv_sns", CsvSns},
                                {"csv_rabobank", CsvRabobank}, {"csv_regel", CsvRegel},
                                {"xml_auditfile", XmlAuditfile}};

} // namespace FuzzDoelen
