/*
 * Works on values alone: cell texts, amounts and codes go in, a result comes out, and nothing is
 * kept between calls. Dates are cut at fixed positions of a ten-character text, so that parts
 * still holding # can be completed. Amounts are worked out in whole cents, which keeps the
 * rounding exact.
 */
#include "bookkeeping/bookings/BoekingRegels.h"

#include "bookkeeping/bookings/MutatieSql.h"

#include <QDate>
#include <cmath>

namespace BoekingRegels {

namespace {
__extension__ using Groot = __int128; // products of cents and a rate in thousandths

// Characters a to b (1-based, inclusive) of a text.
QString deel(const QString& t, int a, int b) {
    // A text shorter than the range gives a shorter or empty part, so a half-filled cell simply
    // fails the tests on its parts.
    return t.mid(a - 1, b - a + 1);
}
std::optional<int> getal(const QString& t) {
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}
} // namespace

QString VulDatumAan(const QString& tekst, const QString& datumBoven, const QString& vandaag, bool eersteRij,
                    bool& opnieuw) {
    opnieuw = false;
    QString T = tekst;
    if (QDate::fromString(T, QStringLiteral("dd-MM-yyyy")).isValid()) return T;
    const QString bron = eersteRij ? vandaag : datumBoven;
    if (T == QLatin1String("##-##-####")) {
        T = bron;
    } else if (deel(T, 4, 5) == QLatin1String("##") && getal(deel(T, 1, 2))) {
        T = deel(T, 1, 2) + deel(bron, 3, 10);
    } else if (deel(T, 7, 10) == QLatin1String("####") && getal(deel(T, 4, 5)) && getal(deel(T, 1, 2))) {
        // On the first row with today 07-03-2024, 05-13-#### becomes 05-03-2024. On a later row
        // the 13 stays, and the check below turns the text into 05-##-####.
        if (eersteRij && *getal(deel(T, 4, 5)) > 12)
            T = T.left(T.indexOf('-') + 1) + deel(vandaag, 4, 10);
        else
            T = deel(T, 1, 6) + deel(bron, 7, 10);
    }
    // Checked after completion, because a typed day may not fit a borrowed month: 31 with month 04
    // gives 31-##-####, keeping the day.
    const auto dag = getal(deel(T, 1, 2));
    const auto maand = getal(deel(T, 4, 5));
    if (dag && *dag > 31) {
        T = QStringLiteral("##-##-####");
        opnieuw = true;
    } else if (dag && maand &&
               (*maand > 12 || (*maand == 2 && *dag > 29) ||
                ((*maand == 4 || *maand == 6 || *maand == 9 || *maand == 11) && *dag > 30))) {
        T = deel(T, 1, 3) + QStringLiteral("##-####");
        opnieuw = true;
    }
    return T;
}

QString PeriodeTekst(const QString& van, const QString& tot, const QString& boekjaar) {
    // Year, month and day in fixed width make text order the order of dates: 31-03-2024 becomes
    // 20240331.
    const auto omgekeerd = [](const QString& d) { return deel(d, 7, 10) + deel(d, 4, 5) + deel(d, 1, 2); };
    const QString v = omgekeerd(van), t = omgekeerd(tot);
    static const struct {
        const char* eind;
        const char* begin;
        const char* tekst;
    } paren[] = {
        {"0331", "0101", "Dit betreft boekingen in het eerste kwartaal."},
        {"0630", "0401", "Dit betreft boekingen in het tweede kwartaal."},
        {"0930", "0701", "Dit betreft boekingen in het derde kwartaal."},
        {"1231", "1001", "Dit betreft boekingen in het vierde kwartaal."},
        {"0630", "0101", "Dit betreft boekingen in het eerste half jaar."},
        {"0930", "0101", "Dit betreft boekingen over de eerste 9 maanden."},
        {"1231", "0101", "Dit betreft boekingen over het hele jaar."},
    };
    // The first match wins, so narrow periods stand before wide ones: April and May fit the second
    // quarter and the whole year, and get the quarter. The last row takes what else lies within
    // the book year, leaving the text with two dates for periods that reach outside it.
    for (const auto& p : paren)
        if (t <= boekjaar + QLatin1String(p.eind) && v >= boekjaar + QLatin1String(p.begin))
            return QString::fromLatin1(p.tekst);
    return "Dit betreft boekingen van " + deel(van, 1, 2) + "-" + deel(van, 4, 5) + "-" + deel(van, 7, 10) +
           " tot en met " + deel(tot, 1, 2) + "-" + deel(tot, 4, 5) + "-" + deel(tot, 7, 10) + ".";
}

platform::Bedrag BtwDeel(platform::Bedrag bedrag, double percentage) {
    // The rate to thousandths of a percent, then cents * p / (100 + p) in whole numbers.
    const auto p = static_cast<Groot>(std::llround(percentage * 1000.0));
    const Groot noemer = 100000 + p;
    if (noemer <= 0) return {};
    // Widened before multiplying, as the product of cents and rate may not fit in 64 bits.
    const Groot teller = static_cast<Groot>(bedrag.InCenten()) * p;
    const Groot absT = teller < 0 ? -teller : teller;
    // 121.00 at 21%: 12100 * 21000 / 121000 gives 2100 cents. The sign is put back afterwards
    // because integer division cuts towards zero.
    Groot q = (2 * absT + noemer) / (2 * noemer); // half away from zero
    if (teller < 0) q = -q;
    return platform::Bedrag::Centen(static_cast<qint64>(q));
}

bool IsBedragTeGroot(platform::Bedrag bedrag) {
    constexpr qint64 grens = 1'000'000'000'000LL; // 10,000,000,000.00 in cents
    return bedrag.InCenten() < -grens || bedrag.InCenten() > grens;
}

bool IsAfTeDragen(int code) {
    return code >= 1 && code <= 20 && (code % 4 == 1 || code % 4 == 2);
}
bool IsVoorbelasting(int code) {
    // Without the lower bound code 0 would count as reclaimable, since its remainder is 0.
    return code >= 1 && code <= 20 && (code % 4 == 3 || code % 4 == 0);
}

bool MagRegelWeg(platform::Bedrag bedrag, platform::Bedrag btwBedrag, bool bankImport) {
    if (bankImport) return bedrag.IsNul();
    // The VAT amount to a whole number, halves to the even number.
    const qint64 c = btwBedrag.InCenten();
    // VAT of 2.50 stays 2 and 3.50 becomes 4, so an amount of -4.00 cancels the latter; -3.50
    // becomes -4.
    qint64 heel = c / 100;
    const qint64 rest = c % 100; // same sign as c
    if (rest > 50 || (rest == 50 && heel % 2 != 0)) ++heel;
    if (rest < -50 || (rest == -50 && heel % 2 != 0)) --heel;
    return (bedrag + platform::Bedrag::Centen(heel * 100)).IsNul();
}

QString BedragTekst(platform::Bedrag bedrag) {
    const QString teken = platform::InvoerDecimaalTeken;
    return bedrag.Tekst(false, teken.isEmpty() ? QChar(',') : teken[0]);
}

std::optional<platform::Bedrag> LeesBedrag(const QString& tekst) {
    QString t = tekst.trimmed();
    t.remove('#');
    // A cell with only blanks or # is no amount, which differs from an amount of zero.
    if (t.isEmpty()) return std::nullopt;
    if (auto b = platform::Bedrag::Lees(t)) return b;
    return platform::Bedrag::Lees(t, QChar('.'));
}

std::optional<qint64> LeesGetal(const QString& tekst) {
    return MutatieSql::Nummer(tekst);
}

bool IsDatum(const QString& tekst) {
    return QDate::fromString(tekst.trimmed(), QStringLiteral("dd-MM-yyyy")).isValid();
}

} // namespace BoekingRegels
