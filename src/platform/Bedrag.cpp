/*
 * Converts between decimal text, doubles and integers scaled by a power of ten, without
 * calculating in floating point. All reading runs through LeesGeschaald: a double is first written
 * as text, and Bedrag reads at scale 2, which makes the scaled integer a count of cents. Writing
 * fills a fixed buffer from the back, and GeschaaldNaarTekst turns that into a QString. The result
 * parameter of a read counts only when the outcome is Goed.
 */
#include "platform/Bedrag.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr qint64 Max = std::numeric_limits<qint64>::max();

// 10^n for the scales a column can have; nullopt beyond what an int64 holds.
std::optional<qint64> macht(int n) {
    // 10^18 is the largest power of ten a qint64 holds; its maximum is about 9.22 * 10^18.
    if (n < 0 || n > 18) return std::nullopt;
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Amounts convert to a double and to text in a QVariant, so readers that ask a QVariant for
// toDouble() or toString() keep working.
const bool geregistreerd = [] {
    // Runs once while the program's static variables are set up; the bool exists only to trigger
    // it.
    QMetaType::registerConverter<Bedrag, double>(&Bedrag::ToDouble);
    QMetaType::registerConverter<Bedrag, QString>([](const Bedrag& b) { return b.Tekst(); });
    return true;
}();

QChar invoerTeken() {
    // The program's own setting goes first, then the system locale, then a comma.
    if (!InvoerDecimaalTeken.isEmpty()) return InvoerDecimaalTeken.back();
    const QString p = QLocale().decimalPoint();
    return p.isEmpty() ? QChar(',') : p.front();
}

} // namespace

Leesuitkomst LeesGeschaald(const QString& tekst, int schaal, QChar decimaal, qint64& uit) {
    (void)geregistreerd;
    const auto p = macht(schaal);
    if (!p) return Leesuitkomst::TeGroot;
    const QChar groep = decimaal == QChar('.') ? QChar(',') : QChar('.');
    QString t = tekst.trimmed();
    if (t.isEmpty()) return Leesuitkomst::Leeg;
    // Grouping signs are dropped wherever they stand, so "1.234,56" and "1234,56" both read as
    // 123456 at scale 2.
    t.remove(groep);
    qsizetype i = 0;
    bool negatief = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negatief = t[i++] == '-';
    qint64 waarde = 0;
    int cijfers = 0, decimalen = 0;
    bool naTeken = false, afronden = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == decimaal && !naTeken) {
            naTeken = true;
            continue;
        }
        // A second decimal sign also ends up here, as does a sign after the first position.
        if (c < '0' || c > '9') return Leesuitkomst::Ongeldig;
        ++cijfers;
        const int d = c.unicode() - '0';
        // At scale 2, "1,005" gathers 100 and its last 5 rounds it to 101; "1,0049" stays 100
        // because the 4 decides. Dropped digits are still checked for being digits.
        if (naTeken && decimalen >= schaal) {
            // Only the first dropped digit decides: half or more rounds away from zero.
            if (decimalen++ == schaal) afronden = d >= 5;
            continue;
        }
        if (naTeken) ++decimalen;
        if (__builtin_mul_overflow(waarde, qint64(10), &waarde) || __builtin_add_overflow(waarde, d, &waarde))
            return Leesuitkomst::TeGroot;
    }
    if (cijfers == 0) return Leesuitkomst::Ongeldig;
    // Fills up missing decimals: "1,5" at scale 2 gathers 15 and becomes 150.
    for (int k = std::min(decimalen, schaal); k < schaal; ++k)
        if (__builtin_mul_overflow(waarde, qint64(10), &waarde)) return Leesuitkomst::TeGroot;
    if (afronden && waarde == Max) return Leesuitkomst::TeGroot;
    if (afronden) ++waarde;
    // The sign comes last, so rounding worked on the magnitude and goes away from zero on both
    // sides: "-1,005" gives -101.
    uit = negatief ? -waarde : waarde;
    return Leesuitkomst::Goed;
}

Leesuitkomst GeschaaldVanDouble(double waarde, int schaal, qint64& uit) {
    if (!std::isfinite(waarde)) return Leesuitkomst::Ongeldig;
    // Multiplying 1.005 by 100 gives just under 100.5 and would round down; the shortest text
    // "1.005" rounds as a user expects. Format 'f' avoids an exponent, which the reader refuses,
    // and the text has a point whatever the locale.
    return LeesGeschaald(QString::number(waarde, 'f', QLocale::FloatingPointShortest), schaal, QChar('.'), uit);
}

Leesuitkomst HerschaalGeschaald(qint64 waarde, int van, int naar, qint64& uit) {
    if (naar >= van) {
        const auto p = macht(naar - van);
        if (!p || __builtin_mul_overflow(waarde, *p, &uit)) return Leesuitkomst::TeGroot;
        return Leesuitkomst::Goed;
    }
    const auto p = macht(van - naar);
    if (!p) {
        uit = 0;
        return Leesuitkomst::Goed;
    }
    // Division cuts toward zero and the remainder takes the sign of waarde, hence the two tests.
    // From scale 2 to 0, 150 gives q 1 and r 50, so 2; -150 gives -1 and -50, so -2.
    qint64 q = waarde / *p;
    const qint64 r = waarde % *p;
    // |r| >= p/2 without overflow: compare r with what is left to p.
    if (r >= *p - r) ++q;
    else if (-r >= *p + r) --q;
    uit = q;
    return Leesuitkomst::Goed;
}

int GeschaaldNaarTekens(qint64 waarde, int schaal, QChar decimaal, bool groeperen, char16_t (&teken)[48]) {
    if (schaal < 0 || schaal > 18) return -1;
    // Written from the back into one buffer: lists and prints write one amount per row, and the
    // pieces put together cost an allocation each.
    const quint64 mag = waarde < 0 ? quint64(0) - quint64(waarde) : quint64(waarde);
    const quint64 p = quint64(macht(schaal).value_or(1));
    int plek = 48;
    // The magnitude is unsigned because the lowest qint64 has no positive counterpart. For -5 at
    // scale 2 this writes 5, 0, the decimal sign, 0 and the minus, which reads "-0,05".
    quint64 rest = mag % p;
    for (int i = 0; i < schaal; ++i, rest /= 10)
        teken[--plek] = char16_t(u'0' + rest % 10);
    if (schaal > 0) teken[--plek] = decimaal.unicode();
    const char16_t groep = decimaal == QChar('.') ? u',' : u'.';
    quint64 heel = mag / p;
    int cijfers = 0;
    // Runs at least once, so an amount below one still gets its 0 before the decimal sign.
    do {
        if (groeperen && cijfers > 0 && cijfers % 3 == 0) teken[--plek] = groep;
        teken[--plek] = char16_t(u'0' + heel % 10);
        heel /= 10;
        ++cijfers;
    } while (heel > 0);
    if (waarde < 0) teken[--plek] = u'-';
    return plek;
}

QString GeschaaldNaarTekst(qint64 waarde, int schaal, QChar decimaal, bool groeperen) {
    char16_t teken[48];
    if (const int plek = GeschaaldNaarTekens(waarde, schaal, decimaal, groeperen, teken); plek >= 0)
        return QString(reinterpret_cast<const QChar*>(teken + plek), 48 - plek);
    const quint64 mag = waarde < 0 ? quint64(0) - quint64(waarde) : quint64(waarde);
    const quint64 p = quint64(macht(schaal).value_or(1));
    QString heel = QString::number(mag / p);
    if (groeperen) {
        const QChar groep = decimaal == QChar('.') ? QChar(',') : QChar('.');
        for (qsizetype k = heel.size() - 3; k > 0; k -= 3)
            heel.insert(k, groep);
    }
    QString t = waarde < 0 ? "-" + heel : heel;
    if (schaal > 0) t += decimaal + QString::number(mag % p).rightJustified(schaal, '0');
    return t;
}

std::optional<Bedrag> Bedrag::Lees(const QString& tekst) {
    return Lees(tekst, invoerTeken());
}

std::optional<Bedrag> Bedrag::Lees(const QString& tekst, QChar decimaal) {
    qint64 c = 0;
    // Empty, invalid and too large all become nullopt here; code that must tell them apart calls
    // LeesGeschaald itself.
    if (LeesGeschaald(tekst, 2, decimaal, c) != Leesuitkomst::Goed) return std::nullopt;
    return Centen(c);
}

std::optional<Bedrag> Bedrag::VanDouble(double waarde) {
    qint64 c = 0;
    if (GeschaaldVanDouble(waarde, 2, c) != Leesuitkomst::Goed) return std::nullopt;
    return Centen(c);
}

} // namespace platform
