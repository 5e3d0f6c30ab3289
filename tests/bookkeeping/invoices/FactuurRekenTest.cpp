// The pure pieces of invoicing: the packed description, the amounts per VAT class and the prices
// including VAT, and the print-line blocks.
#include "bookkeeping/invoices/FactuurBedragen.h"
#include "bookkeeping/invoices/FactuurOmschrijving.h"
#include "bookkeeping/invoices/KopHoofdenVoetRegels.h"
#include "platform/Bedrag.h"

#include <gtest/gtest.h>

namespace {

using platform::Bedrag;
namespace FO = FactuurOmschrijving;

// Checks the arithmetic and text building behind an invoice without a database. The packed
// descriptions come first, since the sums per VAT class read their class from them; the print-line
// blocks follow, built from an in-memory set of 75 lines. Quantities and prices are whole
// thousandths, discounts hundredths of a percent and rates thousandths of a percent, so 21000
// means 21 %. This struct sets the shared decimal sign for the length of a block and then puts the
// old one back.
struct DecimaalTeken {
    explicit DecimaalTeken(const QString& t) : oud(platform::InvoerDecimaalTeken) {
        platform::InvoerDecimaalTeken = t;
    }
    // Also runs when an ASSERT leaves the test early, so a changed sign does not leak into later
    // tests.
    ~DecimaalTeken() { platform::InvoerDecimaalTeken = oud; }
    QString oud;
};

TEST(FactuurOmschrijvingTest, PacksArticleLinesInThirtyCharactersWithThePointWhateverTheLocale) {
    struct Geval {
        // The thirty places are 11 for the quantity, 12 for the price, 6 for the discount and 1
        // for the VAT code. A discount of 100.00 fills its six places, so it touches the price
        // without a blank.
        FO::ArtikelVelden v;
        const char* verwacht;
    } gevallen[] = {
        {{2500, 10000, 0, 1}, "      2.500      10.000  0.001"},
        {{2000, 10000, 500, 2}, "      2.000      10.000  5.002"},
        {{-1000, 12345, 10000, 0}, "     -1.000      12.345100.000"},
        {{9999999999, 0, 0, 6}, "9999999.999       0.000  0.006"},
    };
    // The stored form must not follow the input sign, or a line saved under one setting could not
    // be read under the other.
    for (const char* teken : {",", "."}) {
        DecimaalTeken d(teken);
        for (const auto& g : gevallen) {
            const auto p = FO::PakArtikel(g.v);
            ASSERT_TRUE(p.has_value()) << g.verwacht;
            EXPECT_EQ(*p, QString::fromLatin1(g.verwacht));
            EXPECT_EQ(p->size(), 30);
            // Read back, the line gives the same numbers: a re-save keeps the amount.
            const auto terug = FO::LeesArtikel(*p);
            ASSERT_TRUE(terug.has_value());
            EXPECT_EQ(terug->aantal, g.v.aantal);
            EXPECT_EQ(terug->prijs, g.v.prijs);
            EXPECT_EQ(terug->korting, g.v.korting);
            EXPECT_EQ(terug->btwCode, g.v.btwCode);
        }
    }
}

TEST(FactuurOmschrijvingTest, RefusesValuesThatWouldBeCutAndReadsOlderPackings) {
    EXPECT_FALSE(FO::PakArtikel({100000000000, 1000, 0, 1}).has_value()); // 12 characters of quantity
    // Packing returns nothing instead of cutting, because a shortened number would read back as a
    // different amount.
    EXPECT_FALSE(FO::PakArtikel({1000, 1000, 0, 10}).has_value());        // two-digit code
    EXPECT_FALSE(FO::PakArtikel({1000, 1000, -100000, 1}).has_value());   // discount wider than 6
    // Lines first stored with a two-decimal price read the same.
    const auto oud = FO::LeesArtikel("      2.500       10.00  0.001");
    ASSERT_TRUE(oud.has_value());
    // The price keeps its twelve places, so only the number of decimals differs: 10.00 is read as
    // 10000 thousandths.
    EXPECT_EQ(oud->prijs, 10000);
    // A blank in the last place is a missing code and makes the whole line unreadable, as does a
    // word in the quantity below.
    EXPECT_FALSE(FO::LeesArtikel("      2.500       10.00  0.00 ").has_value());
    EXPECT_FALSE(FO::LeesArtikel("      twee        10.00  0.001").has_value());
}

TEST(FactuurOmschrijvingTest, FreeTextHoldsTwentyNineCharactersAndTheCode) {
    EXPECT_EQ(FO::PakVrijeTekst("Montage", 2), "Montage" + QString(22, ' ') + "2");
    // Leading blanks go before the text is filled up: 9 characters, 20 blanks and the code make
    // 30.
    EXPECT_EQ(FO::PakVrijeTekst("  Werkzaamh", 1), "Werkzaamh" + QString(20, ' ') + "1");
    const QString lang = FO::PakVrijeTekst(QString(40, 'x'), 5);
    // Free text that is too long is cut to 29, unlike a number, so the code keeps its place.
    EXPECT_EQ(lang, QString(29, 'x') + "5");
    EXPECT_EQ(FO::VrijeTekst(FO::PakVrijeTekst("Montage", 2)), "Montage");
    EXPECT_EQ(FO::BtwKlasse(FO::PakVrijeTekst("Montage", 2)), 2);
}

TEST(FactuurOmschrijvingTest, NetAmountIsRoundedOnceHalfAwayFromZero) {
    struct Geval {
        FO::ArtikelVelden v;
        // The rounding comes after quantity, price and discount are multiplied: 3 x 0.333 = 0.999
        // gives 1.00, and 2 x 10.00 less 5 % gives 19.00. A half cent moves away from zero on both
        // sides, so 0.125 gives 0.13 and -0.125 gives -0.13.
        qint64 centen;
    } gevallen[] = {
        {{2500, 10000, 0, 1}, 2500}, {{2000, 10000, 500, 1}, 1900}, {{3000, 333, 0, 1}, 100},
        {{1000, 125, 0, 1}, 13},     {{-1000, 125, 0, 1}, -13},     {{1000, 10000, 10000, 1}, 0},
        {{333, 3333, 1250, 1}, 97}, // 0.333 x 3.333 x 0.875 = 0.97116...
    };
    for (const auto& g : gevallen) {
        const auto b = FO::NettoBedrag(g.v);
        ASSERT_TRUE(b.has_value());
        EXPECT_EQ(b->InCenten(), g.centen) << g.v.aantal << " x " << g.v.prijs;
    }
}

// Makes a row that counts as an article line by default: its account 8000 differs from its VAT
// account 1701. The amount is negated, as in the administration.
FactuurBedragen::Regel lijn(qint64 centen, int code, qint64 reken = 8000,
                            std::optional<qint64> btwRek = 1701) {
    FactuurBedragen::Regel r;
    r.regel = 10;
    r.bedrag = Bedrag::Centen(-centen);
    r.omschrijving = FO::PakVrijeTekst("x", code);
    r.reken = reken;
    r.btwRek = btwRek;
    return r;
}

// Stands in for the rate table; a class not listed here gets 0 %.
qint64 tarief(int code) {
    switch (code) {
    case 1:
        return 21000;
    case 2:
        return 9000;
    case 5:
        return 17500;
    default:
        return 0;
    }
}

TEST(FactuurBedragenTest, SumsPerClassAndRoundsTheVatOncePerClass) {
    // Two lines of 0.05 at 21 %: 0.021 rounds once to 0.02.
    auto t = FactuurBedragen::Bereken({lijn(5, 1), lijn(5, 1)}, tarief);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->netto[1], Bedrag::Centen(10));
    EXPECT_EQ(t->btw[1], Bedrag::Centen(2));
    EXPECT_EQ(t->Inclusief(), Bedrag::Centen(12));

    // Class 0 only: including equals excluding, no VAT anywhere.
    t = FactuurBedragen::Bereken({lijn(1000, 0, 8000, 0), lijn(250, 0, 8000, 0)}, tarief);
    // A VAT account of 0 still makes an article line; an absent one does not, as the next case
    // shows.
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->Exclusief(), Bedrag::Centen(1250));
    EXPECT_EQ(t->Inclusief(), t->Exclusief());
    EXPECT_FALSE(t->HeeftBtw());

    // Classes 3, 4, 7, 8 and 9 count in neither total; a row on its own VAT account, or without
    // one, is no article line.
    t = FactuurBedragen::Bereken({lijn(1000, 3), lijn(1000, 9), lijn(700, 1, 1701, 1701),
                                  lijn(700, 1, 8000, std::nullopt), lijn(100, 2)},
                                 tarief);
    ASSERT_TRUE(t.has_value());
    // Of the five rows only the last one counts: 1.00 net with 0.09 VAT.
    EXPECT_EQ(t->Exclusief(), Bedrag::Centen(100));
    EXPECT_EQ(t->btw[2], Bedrag::Centen(9));
}

TEST(FactuurBedragenTest, TheVatRowsAndTheTotalAlwaysBalance) {
    // Per class 0.0105 -> 0.01 and 0.0045 -> 0.00 (and 17.5 % of 0.03 = 0.00525 -> 0.01): a total
    // rounded from the unrounded parts (0.02) would leave the rows 0.01 apart.
    const auto t = FactuurBedragen::Bereken({lijn(5, 1), lijn(5, 2), lijn(3, 5)}, tarief);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->btw[1], Bedrag::Centen(1));
    EXPECT_EQ(t->btw[2], Bedrag::Centen(0));
    // Place 3 holds code 5: the totals have five places and pass over the codes that do not count,
    // so a code is not always its own index.
    EXPECT_EQ(t->btw[3], Bedrag::Centen(1));
    // Adds the rows as they are booked: 0.05 + 0.05 + 0.03 net and 0.01 + 0.00 + 0.01 VAT against
    // a debtor amount of 0.15.
    Bedrag rijen = -t->Inclusief(); // the debtor line's opposite
    for (int i = 0; i < 5; ++i)
        rijen += t->netto[i] + t->btw[i];
    EXPECT_TRUE(rijen.IsNul());
    EXPECT_EQ(t->Inclusief(), Bedrag::Centen(15));
}

TEST(FactuurBedragenTest, ALineWithoutVatCodeStopsTheSumWithAMessage) {
    auto kapot = lijn(100, 1);
    // Index 29 is the thirtieth place, where the VAT code stands.
    kapot.omschrijving[29] = ' ';
    kapot.regel = 42;
    QString fout;
    // The readable first line yields no partial total; the caller gets either the full sum or
    // nothing plus the message.
    EXPECT_FALSE(FactuurBedragen::Bereken({lijn(100, 1), kapot}, tarief, &fout).has_value());
    EXPECT_TRUE(fout.contains("regel 42")) << fout.toStdString();
}

TEST(FactuurBedragenTest, PricesIncludingVatAreExact) {
    EXPECT_EQ(FactuurBedragen::PrijsInclusiefBTW(100000, 21000, true), Bedrag::Centen(12100));
    // With false the VAT is left out and the price is only rounded from thousandths to centen.
    EXPECT_EQ(FactuurBedragen::PrijsInclusiefBTW(100000, 21000, false), Bedrag::Centen(10000));
    EXPECT_EQ(FactuurBedragen::PrijsInclusiefBTW(125, 0, false), Bedrag::Centen(13));
    EXPECT_EQ(FactuurBedragen::PrijsInclusiefBTW(-125, 0, false), Bedrag::Centen(-13));
    // 9,999,999.99 including 21 %: a single-precision figure would print 12,099,999.00.
    EXPECT_EQ(FactuurBedragen::PrijsInclusiefBTW(9999999990, 21000, true), Bedrag::Centen(1209999999));
    // The rate is read from text with a decimal comma, and an empty text counts as 0 %.
    EXPECT_EQ(FactuurBedragen::Tarief("17,5"), 17500);
    EXPECT_EQ(FactuurBedragen::Tarief("21"), 21000);
    EXPECT_EQ(FactuurBedragen::Tarief(""), 0);
}

using Rijen = KopHoofdenVoetRegels::Rijen;
using KhvRij = KopHoofdenVoetRegels::Rij;

// Lines are numbered from 1, so place 0 is not filled with a row.
Rijen nieuweAdministratie() {
    Rijen r{};
    for (int n = 1; n <= 75; ++n)
        r[n] = KhvRij{};
    return r;
}

TEST(KopHoofdenVoetRegelsTest, ANewAdministrationPrintsNoLines) {
    for (const char* knop : {"menuknop1", "menuknop61", "menuknop62", "menuknop44"}) {
        const auto b = KopHoofdenVoetRegels::Bouw(nieuweAdministratie(), knop, "Factuur");
        // The header opens with a line break even when no line prints, while body and footer stay
        // wholly empty.
        EXPECT_EQ(b.kop, "\r\n") << knop;
        EXPECT_TRUE(b.hoofd.isEmpty());
        EXPECT_TRUE(b.voet.isEmpty());
        EXPECT_EQ(b.hoofdRegels, 0);
    }
}

TEST(KopHoofdenVoetRegelsTest, RightAlignedLinesStartInOneColumn) {
    auto r = nieuweAdministratie();
    r[1] = KhvRij{"Kelly", "L"};
    r[2] = KhvRij{"Hoofdstraat", "R"};
    r[3] = KhvRij{"Postbus 12 ", "r"}; // fixed-width column: trailing blanks come back
    r[16] = KhvRij{"Bank 123", "R"};
    auto b = KopHoofdenVoetRegels::Bouw(r, "menuknop1", "Factuur");
    // The column is 80 less the widest header line: both right-aligned texts have 11 characters,
    // which leaves 69 blanks. They start in the same column instead of ending in one.
    EXPECT_EQ(b.kop,
              "\r\nKelly\r\n" + QString(69, ' ') + "Hoofdstraat\r\n" + QString(69, ' ') + "Postbus 12 \r\n");
    // The footer takes over the header's 69 blanks; its own width of 8 would have given 72.
    EXPECT_EQ(b.voet, QString(69, ' ') + "Bank 123\r\n");
    // The packing slip has no footer; "factuur" in any case counts.
    EXPECT_TRUE(KopHoofdenVoetRegels::Bouw(r, "menuknop61", "Pakbon").voet.isEmpty());
    EXPECT_FALSE(KopHoofdenVoetRegels::Bouw(r, "menuknop61", "factuur").voet.isEmpty());
}

TEST(KopHoofdenVoetRegelsTest, TheFooterWidthStopsAtTheFirstEmptyHeaderLine) {
    auto r = nieuweAdministratie();
    r[1] = KhvRij{QString(10, 'a'), "L"};
    r[2] = KhvRij{QString(20, 'b'), "L"};
    r[3] = KhvRij{QString(15, 'c'), "L"};
    r[9] = KhvRij{QString(40, 'd'), "L"};
    r[17] = KhvRij{"voet", "R"};
    r[5] = KhvRij{std::nullopt, "R"};
    auto b = KopHoofdenVoetRegels::Bouw(r, "menuknop1", "Factuur");
    EXPECT_EQ(b.voet, QString(60, ' ') + "voet\r\n");
    // With every header line empty a right-aligned footer line gets 80 blanks.
    auto leeg = nieuweAdministratie();
    leeg[20] = KhvRij{"x", "R"};
    EXPECT_EQ(KopHoofdenVoetRegels::Bouw(leeg, "menuknop1", "Factuur").voet, QString(80, ' ') + "x\r\n");
}

TEST(KopHoofdenVoetRegelsTest, WhichLinesPrint) {
    auto r = nieuweAdministratie();
    r[1] = KhvRij{"0", "L"};    // reads as the number 0
    r[2] = KhvRij{"", "L"};     // an empty line
    r[3] = KhvRij{"tekst", ""}; // no alignment: never
    r[4] = KhvRij{"tekst", "X"};
    r[5] = KhvRij{"geen uitlijning", std::nullopt}; // counts as right
    const auto b = KopHoofdenVoetRegels::Bouw(r, "menuknop1", "Factuur");
    EXPECT_EQ(b.kop, "\r\n\r\n" + QString(65, ' ') + "geen uitlijning\r\n");
}

TEST(KopHoofdenVoetRegelsTest, DunningLettersCountTheirBodyLines) {
    auto r = nieuweAdministratie();
    // Fills five of the body lines that start at 46, so the count below must be 5.
    for (int n = 46; n < 51; ++n)
        r[n] = KhvRij{QStringLiteral("regel %1").arg(n), "L"};
    r[31] = KhvRij{"Aanmaning", "L"};
    r[61] = KhvRij{"Groet", "L"};
    // Building twice shows that the count starts afresh; one that carried over would be 10 the
    // second time.
    for (int keer = 0; keer < 2; ++keer) {
        const auto b = KopHoofdenVoetRegels::Bouw(r, "menuknop62", "Brief");
        EXPECT_EQ(b.hoofdRegels, 5);
        EXPECT_EQ(b.kop, "\r\nAanmaning\r\n");
        EXPECT_EQ(b.voet, "Groet\r\n");
        EXPECT_TRUE(b.hoofd.startsWith("regel 46\r\n"));
    }
}

} // namespace
