#include "bookkeeping/invoices/FactuurOmschrijving.h"

#include "shell/module1ext_Tekst.h"

#include <QTextBoundaryFinder>

namespace FactuurOmschrijving {

namespace {

__extension__ typedef __int128 Groot;

// The UTF-16 position where the character after the first `n` characters (code points) starts;
// the text's size when it has no more.
qsizetype NaTekens(const QString& tekst, int n) {
    qsizetype i = 0;
    for (int k = 0; k < n && i < tekst.size(); ++k)
        i += tekst.at(i).isHighSurrogate() && i + 1 < tekst.size() && tekst.at(i + 1).isLowSurrogate() ? 2 : 1;
    return i;
}

int AantalTekens(const QString& tekst) {
    return int(tekst.toUcs4().size());
}

// The text cut to at most `n` characters, at the last boundary of a whole character that a
// reader sees (a grapheme) within them.
QString KnipOpGeheleTekens(const QString& tekst, int n) {
    const qsizetype grens = NaTekens(tekst, n);
    if (grens >= tekst.size()) return tekst;
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, tekst);
    f.setPosition(grens);
    if (!f.isAtBoundary()) f.toPreviousBoundary();
    return tekst.left(qMax<qsizetype>(0, f.position()));
}

std::optional<qint64> leesVeld(const QString& veld, int schaal) {
    const QString t = veld.trimmed();
    if (t.isEmpty()) return qint64(0);
    return LeesGetal(t, schaal);
}

} // namespace

QString VeldTekst(qint64 waarde, int schaal) {
    return platform::GeschaaldNaarTekst(waarde, schaal, QChar('.'));
}

std::optional<qint64> LeesGetal(const QString& tekst, int schaal) {
    const QString t = tekst.trimmed();
    // The stored fields use the point; a typed number may use the user's sign. A text with only
    // one kind of sign takes that sign as the decimal sign, so "2.5" and "2,5" both read 2.5.
    QChar decimaal = platform::InvoerDecimaalTeken.isEmpty() ? QChar(',') : platform::InvoerDecimaalTeken[0];
    if (t.contains('.') && !t.contains(','))
        decimaal = '.';
    else if (t.contains(',') && !t.contains('.'))
        decimaal = ',';
    qint64 uit = 0;
    if (platform::LeesGeschaald(t, schaal, decimaal, uit) != platform::Leesuitkomst::Goed)
        return std::nullopt;
    return uit;
}

std::optional<QString> PakArtikel(const ArtikelVelden& v) {
    if (v.btwCode < 0 || v.btwCode > 9) return std::nullopt;
    const QString aantal = VeldTekst(v.aantal, 3), prijs = VeldTekst(v.prijs, 3),
                  korting = VeldTekst(v.korting, 2);
    if (aantal.size() > AantalBreedte || prijs.size() > PrijsBreedte || korting.size() > KortingBreedte)
        return std::nullopt;
    return module1ext::VulLinksAan(AantalBreedte, aantal) + module1ext::VulLinksAan(PrijsBreedte, prijs) +
           module1ext::VulLinksAan(KortingBreedte, korting) + QString::number(v.btwCode);
}

QString PakVrijeTekst(const QString& tekst, int btwCode) {
    const QString t = KnipOpGeheleTekens(tekst.trimmed(), TekstBreedte);
    return t + QString(TekstBreedte - AantalTekens(t), ' ') + QString::number(qBound(0, btwCode, 9));
}

std::optional<int> BtwKlasse(const QString& omschrijving) {
    const qsizetype i = NaTekens(omschrijving, KlassePlaats - 1);
    if (i >= omschrijving.size()) return std::nullopt;
    const QChar c = omschrijving.at(i);
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return c.unicode() - '0';
}

QString KlasseSql(const QString& kolom) {
    return QStringLiteral("substr(%1, %2, 1)").arg(kolom).arg(KlassePlaats);
}

QByteArrayView KlasseUtf8(QByteArrayView omschrijving) {
    const char* z = omschrijving.data();
    const char* const eind = z + omschrijving.size();
    // One character on: a byte from 0xC0 up takes the continuation bytes (10xxxxxx) behind it.
    const auto verder = [&] {
        if (static_cast<unsigned char>(*z++) >= 0xC0)
            while (z < eind && (static_cast<unsigned char>(*z) & 0xC0) == 0x80)
                ++z;
    };
    for (int n = KlassePlaats - 1; n > 0 && z < eind && *z; --n)
        verder();
    if (z >= eind || !*z) return {};
    const char* const begin = z;
    verder();
    return QByteArrayView(begin, z - begin);
}

std::optional<ArtikelVelden> LeesArtikel(const QString& omschrijving) {
    const auto code = BtwKlasse(omschrijving);
    if (!code) return std::nullopt;
    const auto aantal = leesVeld(omschrijving.mid(0, AantalBreedte), 3);
    const auto prijs = leesVeld(omschrijving.mid(AantalBreedte, PrijsBreedte), 3);
    const auto korting = leesVeld(omschrijving.mid(AantalBreedte + PrijsBreedte, KortingBreedte), 2);
    if (!aantal || !prijs || !korting) return std::nullopt;
    return ArtikelVelden{*aantal, *prijs, *korting, *code};
}

QString VrijeTekst(const QString& omschrijving) {
    QString t = omschrijving.left(NaTekens(omschrijving, TekstBreedte));
    while (t.endsWith(' '))
        t.chop(1);
    return t;
}

std::optional<platform::Bedrag> NettoBedrag(const ArtikelVelden& v) {
    // thousandths x thousandths x (10000 - hundredths of a percent) = cents x 10^8
    const Groot teller = Groot(v.aantal) * Groot(v.prijs) * Groot(10000 - v.korting);
    constexpr Groot noemer = 100000000;
    const Groot mag = teller < 0 ? -teller : teller;
    Groot centen = (mag + noemer / 2) / noemer;
    if (teller < 0) centen = -centen;
    if (centen > Groot(1'000'000'000'000'000LL) || centen < -Groot(1'000'000'000'000'000LL))
        return std::nullopt;
    return platform::Bedrag::Centen(static_cast<qint64>(centen));
}

} // namespace FactuurOmschrijving
