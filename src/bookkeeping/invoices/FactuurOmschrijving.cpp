#include "bookkeeping/invoices/FactuurOmschrijving.h"

#include "shell/module1ext_Tekst.h"

namespace FactuurOmschrijving {

namespace {

__extension__ typedef __int128 Groot;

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
    return tekst.trimmed().left(TekstBreedte).leftJustified(TekstBreedte, ' ') +
           QString::number(qBound(0, btwCode, 9));
}

std::optional<int> BtwKlasse(const QString& omschrijving) {
    if (omschrijving.size() < Lengte || !omschrijving[Lengte - 1].isDigit()) return std::nullopt;
    return omschrijving[Lengte - 1].digitValue();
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
    QString t = omschrijving.left(TekstBreedte);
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
