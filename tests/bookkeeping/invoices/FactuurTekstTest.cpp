// The invoice and packing-slip texts, laid out from plain data: the column layouts 0 to 3,
// prices with and without VAT, the delivery block, against golden files.
#include "bookkeeping/invoices/FactuurTekst.h"
#include "bookkeeping/invoices/FactuurGoud.h"
#include "bookkeeping/invoices/FactuurOmschrijving.h"

#include <gtest/gtest.h>

namespace {

using FactuurGoud::IsGoudenTekst;
using platform::Bedrag;

// Lays out invoices and packing slips from data built in memory and checks them against exact
// columns and golden files. Each test starts from basis, fills the lines with artikel and vrij,
// and lets metTotalen work out the totals before the text is made. That order matters, because the
// totals are summed from the lines present at that moment.
FactuurTekst::Regel artikel(qint64 aantal, qint64 prijs, qint64 korting, int code, const QString& naam,
                            const QString& eenheid = "stuks", bool commentaar = false) {
    FactuurTekst::Regel r;
    // The result is dereferenced unchecked, so the numbers passed must fit the packed widths.
    r.omschrijving = *FactuurOmschrijving::PakArtikel({aantal, prijs, korting, code});
    // Computed from the same four numbers as the description, so the two cannot disagree; negated
    // as in the administration.
    r.bedrag = -*FactuurOmschrijving::NettoBedrag({aantal, prijs, korting, code});
    r.artikelNaam = naam;
    r.eenheid = eenheid;
    r.commentaar = commentaar;
    return r;
}

// Here the amount is given, not computed, because a free text holds no quantity or price.
FactuurTekst::Regel vrij(const QString& tekst, qint64 centen, int code) {
    FactuurTekst::Regel r;
    r.vrijeTekst = true;
    r.omschrijving = FactuurOmschrijving::PakVrijeTekst(tekst, code);
    r.bedrag = Bedrag::Centen(-centen);
    return r;
}

FactuurTekst::Factuur basis() {
    FactuurTekst::Factuur f;
    f.nummer = "125";
    f.datum = "10-03-2024";
    f.betreft = "Levering 't Hoekje";
    f.debiteurNummer = "40";
    f.factuurAdres = {"Jansen", "Installatie", "Dorpsstraat 1", "1234 AB", "Utrecht"};
    // Both addresses are equal until a test sets another delivery address.
    f.afleverAdres = f.factuurAdres;
    f.adresPositie = 30;
    f.kopTekst = "\r\nKelly Techniek\r\n";
    f.voetTekst = "Betaling binnen 30 dagen\r\n";
    return f;
}

// The amounts as the store computes them, at 21 % and 9 %.
void metTotalen(FactuurTekst::Factuur& f) {
    // Account 8000 against VAT account 1701 makes every line count as an article line. The class
    // comes from the packed description, so the fixed 1701 also serves lines at 9 %.
    std::vector<FactuurBedragen::Regel> regels;
    for (const auto& r : f.regels)
        regels.push_back({1, r.bedrag, r.omschrijving, 8000, 1701});
    f.totalen = *FactuurBedragen::Bereken(regels, [](int c) { return c == 1 ? 21000 : c == 2 ? 9000 : 0; });
}

TEST(FactuurTekstTest, TheWorkedLineOfLayoutTwo) {
    auto f = basis();
    f.regels = {artikel(2000, 12500, 0, 1, "Filterpatroon")};
    metTotalen(f);
    // One article line without a discount is enough for this layout.
    EXPECT_EQ(FactuurTekst::KolomIndeling(f.regels), 2);
    const QString t = FactuurTekst::MaakFactuur(f, ',');
    const QString regel =
        "    2,00    Filterpatroon" + QString(22, ' ') + "12,50" + QString(24, ' ') + "25,00  H\r\n";
    EXPECT_TRUE(t.contains(regel)) << t.toStdString();
    // 84 characters plus the line break of two; the amount 25,00 ends in column 81, before the VAT
    // letter.
    EXPECT_EQ(regel.size(), 86);
}

TEST(FactuurTekstTest, LayoutsMatchTheGoldenFiles) {
    struct Geval {
        const char* naam;
        std::vector<FactuurTekst::Regel> regels;
        bool inclusief;
        bool aflever;
    } gevallen[] = {
        {"indeling0", {}, false, false},
        {"indeling1",
         {artikel(2000, 12500, 0, 1, "Filterpatroon"), artikel(1500, 40000, 1000, 2, "Pomp"),
          artikel(0, 0, 0, 0, "Geleverd volgens afspraak", "", true), vrij("Montage", 7550, 1)},
         false,
         true},
        {"indeling2",
         {artikel(2000, 12500, 0, 1, "Filterpatroon"), vrij("Voorrijkosten", 0, 0)},
         true,
         false},
        {"indeling3",
         {vrij("Onderhoud ketel volgens contract", 12000, 1), vrij("Korting", -1000, 1)},
         false,
         true},
        {"negatief",
         {artikel(-1000, 12500, 0, 1, "Retour filter"), artikel(123456789, 1000, 0, 2, "Schroef")},
         true,
         false},
    };
    for (const auto& g : gevallen) {
        // A fresh invoice for each case keeps flags and addresses from carrying over.
        auto f = basis();
        f.regels = g.regels;
        f.inclusief = g.inclusief;
        f.afleverBlok = g.aflever;
        if (g.aflever) f.afleverAdres = {"Jansen Bouw", "", "Kade 7", "5678 CD", "Zwolle"};
        f.debiteurNummerAfdrukken = g.aflever;
        f.btwIdentificatie = g.inclusief ? "123456789" : "NL123456789B01";
        // Has to follow the assignment of the lines; both texts below are then made from the same
        // data.
        metTotalen(f);
        EXPECT_TRUE(
            IsGoudenTekst(QStringLiteral("%1_factuur.txt").arg(g.naam), FactuurTekst::MaakFactuur(f, ',')));
        EXPECT_TRUE(
            IsGoudenTekst(QStringLiteral("%1_pakbon.txt").arg(g.naam), FactuurTekst::MaakPakbon(f, ',')));
    }
}

TEST(FactuurTekstTest, EveryInvoiceLineIsEightyFourCharactersAndTotalsEndInColumnEightyOne) {
    auto f = basis();
    f.regels = {artikel(2000, 12500, 500, 1, "Filterpatroon"), vrij("Montage", 7550, 2)};
    metTotalen(f);
    // Splitting removes the line breaks, so a line counts 84 here and not 86.
    const QStringList regels = FactuurTekst::MaakFactuur(f, ',').split("\r\n");
    int artikelRegels = 0;
    for (const QString& r : regels) {
        if (r.contains("Filterpatroon") || r.contains("Montage")) {
            EXPECT_EQ(r.size(), 84) << r.toStdString();
            ++artikelRegels;
        }
        // For example, Factuurbedrag takes 13 places, the blanks 62 and 111,04 the last 6,
        // together 81.
        if (r.startsWith("Factuurbedrag") || r.startsWith("BTW Hoog") || r.startsWith("Totaal")) {
            EXPECT_EQ(r.size(), 81) << r.toStdString();
        }
    }
    // Without this count the test would also pass if neither line were printed.
    EXPECT_EQ(artikelRegels, 2);
    // 2 x 12.50 less 5 % = 23.75 + 21 % 4.99; 75.50 + 9 % 6.80 (rounded once per class).
    EXPECT_TRUE(regels.contains("Factuurbedrag" + QString(6, ' ') + QString(56, ' ') + "111,04"));
}

} // namespace
