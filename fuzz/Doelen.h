#pragma once
// The fuzz targets of the statement readers: each hands arbitrary bytes to one reader, which
// must give transactions or a refusal and never crash, hang or read out of bounds. Built as
// libFuzzer targets with clang (-DSUITE_FUZZ=ON) and replayed over their corpus by a plain main
// in CTest.
#include "bookkeeping/telebanking/BankCsv.h"
#include "bookkeeping/telebanking/CsvRegel.h"
#include "bookkeeping/telebanking/Mt940.h"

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

struct Doel {
    const char* naam;
    int (*fn)(const uint8_t*, size_t);
};
inline constexpr Doel Alle[] = {{"mt940_ing", Mt940Ing},       {"mt940_rabobank", Mt940Rabobank},
                                {"csv_ing", CsvIng},           {"csv_sns", CsvSns},
                                {"csv_rabobank", CsvRabobank}, {"csv_regel", CsvRegel}};

} // namespace FuzzDoelen
