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

// Every transaction a reader gives is checked against what a reader promises.
inline void Controleer(const Telebank::Of<Telebank::Afschrift>& u) {
    if (const auto* a = std::get_if<Telebank::Afschrift>(&u))
        for (const auto& t : a->transacties)
            if (!t.datum.isValid() || (t.soort != QLatin1Char('D') && t.soort != QLatin1Char('C')) ||
                t.regel < 1)
                __builtin_trap();
}

inline int Mt940Ing(const uint8_t* d, size_t n) {
    Controleer(Telebank::LeesMt940(Bytes(d, n), Telebank::Bank::ING, QStringLiteral("NL69INGB0123456789")));
    return 0;
}
inline int Mt940Rabobank(const uint8_t* d, size_t n) {
    Controleer(
        Telebank::LeesMt940(Bytes(d, n), Telebank::Bank::Rabobank, QStringLiteral("NL12RABO0123456789")));
    return 0;
}
inline int CsvIng(const uint8_t* d, size_t n) {
    const QByteArray b = Bytes(d, n);
    (void)Telebank::ControleerIngCsv(b);
    Controleer(Telebank::LeesIngCsv(b, QStringLiteral("NL69INGB0123456789")));
    return 0;
}
inline int CsvSns(const uint8_t* d, size_t n) {
    const QByteArray b = Bytes(d, n);
    (void)Telebank::ControleerSnsCsv(b);
    Controleer(Telebank::LeesSnsCsv(b, QStringLiteral("123456789")));
    return 0;
}
inline int CsvRabobank(const uint8_t* d, size_t n) {
    const QByteArray b = Bytes(d, n);
    (void)Telebank::ControleerRabobankCsv(b);
    Controleer(Telebank::LeesRabobankCsv(b, QStringLiteral("123456789")));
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
