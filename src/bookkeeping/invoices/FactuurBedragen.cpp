/*
 * Turns an invoice's stored lines into net and VAT amounts per class. Bereken first sums the
 * article lines by the class in their description, then takes VAT once over each class's sum;
 * Totalen adds the classes up on request. All divisions go through one integer rounding in 128
 * bits, so products of amount and rate keep their full value until the final cast.
 */
#include "bookkeeping/invoices/FactuurBedragen.h"

#include "bookkeeping/invoices/FactuurOmschrijving.h"

#include <algorithm>

namespace FactuurBedragen {

namespace {

__extension__ typedef __int128 Groot;

// The denominator must be positive. Rounding works on the magnitude and restores the sign after:
// -5 / 2 gives (10 + 2) / 4 = 3, so -3.
qint64 deel(Groot teller, Groot noemer) {
    const Groot mag = teller < 0 ? -teller : teller;
    Groot q = (2 * mag + noemer) / (2 * noemer); // half away from zero
    return static_cast<qint64>(teller < 0 ? -q : q);
}

} // namespace

std::optional<int> KlasseIndex(int code) {
    const auto it = std::find(Klassen.begin(), Klassen.end(), code);
    if (it == Klassen.end()) return std::nullopt;
    return int(it - Klassen.begin());
}

qint64 Tarief(const QString& tekst) {
    return FactuurOmschrijving::LeesGetal(tekst.trimmed().isEmpty() ? QStringLiteral("0") : tekst, 3)
        .value_or(0);
}

platform::Bedrag BtwOver(platform::Bedrag netto, qint64 tarief) {
    // cents x thousandths of a percent / 100000
    return platform::Bedrag::Centen(deel(Groot(netto.InCenten()) * tarief, 100000));
}

// For example 12.500 at 21% is 12500 x 121000 / 1000000 = 1512.5, so 15.13.
platform::Bedrag PrijsInclusiefBTW(qint64 waardeDuizendsten, qint64 tarief, bool inclusief) {
    const Groot factor = inclusief ? 100000 + tarief : 100000;
    // thousandths x factor / 100000 = thousandths; / 10 = cents
    return platform::Bedrag::Centen(deel(Groot(waardeDuizendsten) * factor, Groot(100000) * 10));
}

platform::Bedrag Totalen::Exclusief() const {
    platform::Bedrag s;
    for (const auto& b : netto)
        s += b;
    return s;
}

platform::Bedrag Totalen::Btw() const {
    platform::Bedrag s;
    for (const auto& b : btw)
        s += b;
    return s;
}

std::optional<Totalen> Bereken(const std::vector<Regel>& regels, const std::function<qint64(int)>& tarief,
                               QString* fout) {
    Totalen t;
    for (const Regel& r : regels) {
        // This test comes before the class is read, so a VAT line without a code cannot stop the
        // sum.
        if (!r.btwRek || *r.btwRek == r.reken) continue;
        const auto code = FactuurOmschrijving::BtwKlasse(r.omschrijving);
        if (!code) {
            if (fout)
                *fout = QStringLiteral(
                            "De factuurbedragen kunnen niet worden berekend: regel %1 heeft geen BTW-code.")
                            .arg(r.regel);
            return std::nullopt;
        }
        const auto i = KlasseIndex(*code);
        if (!i) continue;
        // Bedrag is stored as minus the net, so a line of -100.00 adds 100.00.
        t.netto[*i] -= r.bedrag;
    }
    for (std::size_t i = 0; i < Klassen.size(); ++i) {
        t.tarief[i] = Klassen[i] == 0 ? 0 : tarief(Klassen[i]);
        // Rounding per line would differ: two lines of 0.02 at 21% give 0.00 each, but 0.01 over
        // their sum.
        t.btw[i] = BtwOver(t.netto[i], t.tarief[i]);
    }
    return t;
}

} // namespace FactuurBedragen
