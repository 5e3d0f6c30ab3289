/*
 * Checks the booking rules that work on plain values: completing a typed date, naming a period,
 * taking the VAT out of an amount, limiting amounts, grouping VAT codes and deciding whether a
 * line may be deleted. The tests feed literal values to BoekingRegels and compare the results,
 * with amounts in whole cents. They open no administration and share no state.
 */
#include "bookkeeping/bookings/BoekingRegels.h"

#include "support/TestFixture.h"

using platform::Bedrag;

class BoekingRegelsTest : public SuiteTest {};

TEST_F(BoekingRegelsTest, DateCompletionTakesTheMissingPartsFromAboveOrTodayAndSendsImpossibleOnesBack) {
    // Parts left as ## come from the row above, or from today (07-06-2024) on the first row.
    // 31-04-#### would become 31-04-2023, a day April lacks, so only the day survives as
    // 31-##-####; day 35 fits no month and everything is blanked. On the first row month 13 gives
    // way to today's 06 instead, without a retry.
    const struct {
        const char *tekst, *boven;
        bool eersteRij;
        const char* uit;
        bool opnieuw;
    } gevallen[] = {
        {"05-##-####", "12-03-2023", false, "05-03-2023", false},
        {"05-04-####", "12-03-2023", false, "05-04-2023", false},
        {"##-##-####", "12-03-2023", false, "12-03-2023", false},
        {"##-##-####", "", true, "07-06-2024", false},
        {"05-##-####", "", true, "05-06-2024", false},
        {"05-13-####", "", true, "05-06-2024", false},
        {"31-04-####", "12-03-2023", false, "31-##-####", true},
        {"35-##-####", "12-03-2023", false, "##-##-####", true},
        {"30-02-2023", "12-03-2023", false, "30-##-####", true},
        {"29-02-####", "12-03-2023", false, "29-02-2023", false},
        {"01-03-2024", "12-03-2023", false, "01-03-2024", false},
        {"abc", "12-03-2023", false, "abc", false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        bool opnieuw = false;
        EXPECT_EQ(
            BoekingRegels::VulDatumAan(g.tekst, g.boven, "07-06-2024", g.eersteRij, opnieuw).toStdString(),
            g.uit);
        EXPECT_EQ(opnieuw, g.opnieuw);
    }
}

TEST_F(BoekingRegelsTest, PeriodTextNamesQuartersHalfYearsAndOtherwiseTheDates) {
    // The quarter need not be filled: 15 to 20 February still reads as the first. 01-01 to 01-04
    // reaches into the second quarter and so reads as the half year. The 2023 row is a whole year
    // too, but not the fiscal year 2024 passed in, so its dates are written out.
    const struct {
        const char *van, *tot, *tekst;
    } gevallen[] = {
        {"01-01-2024", "31-03-2024", "Dit betreft boekingen in het eerste kwartaal."},
        {"15-02-2024", "20-02-2024", "Dit betreft boekingen in het eerste kwartaal."},
        {"01-10-2024", "31-12-2024", "Dit betreft boekingen in het vierde kwartaal."},
        {"01-01-2024", "01-04-2024", "Dit betreft boekingen in het eerste half jaar."},
        {"01-01-2024", "30-09-2024", "Dit betreft boekingen over de eerste 9 maanden."},
        {"01-01-2024", "31-12-2024", "Dit betreft boekingen over het hele jaar."},
        {"01-01-2023", "31-12-2023", "Dit betreft boekingen van 01-01-2023 tot en met 31-12-2023."},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(BoekingRegels::PeriodeTekst(g.van, g.tot, "2024").toStdString(), g.tekst)
            << g.van << " " << g.tot;
}

TEST_F(BoekingRegelsTest, VatPartIsExactOnCentsAndRoundsHalvesAwayFromZero) {
    // The amount includes the VAT, so the part is amount * rate / (100 + rate): 12100 * 21 / 121 =
    // 2100.
    EXPECT_EQ(BoekingRegels::BtwDeel(Bedrag::Centen(12100), 21).InCenten(), 2100);
    EXPECT_EQ(BoekingRegels::BtwDeel(Bedrag::Centen(-12100), 21).InCenten(), -2100);
    EXPECT_EQ(BoekingRegels::BtwDeel(Bedrag::Centen(10900), 9).InCenten(), 900);
    // 1.00 at 17.5 %: 14.89 cents; 0.55 at 10 %: 5 cents; -0.21 at 5 %: -1 cent
    EXPECT_EQ(BoekingRegels::BtwDeel(Bedrag::Centen(100), 17.5).InCenten(), 15);
    EXPECT_EQ(BoekingRegels::BtwDeel(Bedrag::Centen(55), 10).InCenten(), 5);
    EXPECT_EQ(BoekingRegels::BtwDeel(Bedrag::Centen(-21), 5).InCenten(), -1); // -1.0 cent
    EXPECT_EQ(BoekingRegels::BtwDeel(Bedrag::Centen(1), 100).InCenten(), 1);  // 0.5 cent: away from zero
    EXPECT_EQ(BoekingRegels::BtwDeel(Bedrag::Centen(-1), 100).InCenten(), -1);
    EXPECT_EQ(BoekingRegels::BtwDeel(Bedrag::Centen(12100), 0).InCenten(), 0);
}

TEST_F(BoekingRegelsTest, AmountLimitAndVatGroups) {
    // The limit itself is still allowed on either side of zero; one cent beyond it is too much.
    EXPECT_FALSE(BoekingRegels::IsBedragTeGroot(Bedrag::Centen(1'000'000'000'000)));
    EXPECT_TRUE(BoekingRegels::IsBedragTeGroot(Bedrag::Centen(1'000'000'000'001)));
    EXPECT_FALSE(BoekingRegels::IsBedragTeGroot(Bedrag::Centen(-1'000'000'000'000)));
    EXPECT_TRUE(BoekingRegels::IsBedragTeGroot(Bedrag::Centen(-1'000'000'000'001)));
    for (int code : {1, 2, 5, 6, 17, 18}) {
        EXPECT_TRUE(BoekingRegels::IsAfTeDragen(code)) << code;
        EXPECT_FALSE(BoekingRegels::IsVoorbelasting(code)) << code;
    }
    for (int code : {3, 4, 7, 8, 19, 20}) {
        EXPECT_TRUE(BoekingRegels::IsVoorbelasting(code)) << code;
        EXPECT_FALSE(BoekingRegels::IsAfTeDragen(code)) << code;
    }
    for (int code : {0, 21, -1})
        EXPECT_FALSE(BoekingRegels::IsAfTeDragen(code) || BoekingRegels::IsVoorbelasting(code)) << code;
}

TEST_F(BoekingRegelsTest, DeleteTestRoundsTheVatAmountHalfToEvenAndIgnoresItForBankLines) {
    // A line may go when its amount plus the VAT, rounded to whole hundreds of cents, is zero. VAT
    // of 150 rounds to 200 and blocks the delete, while 250 also rounds to 200 and cancels -200.
    // The amount itself is not rounded: 40 with -40 leaves 40 and is refused.
    const struct {
        qint64 bedrag, btw;
        bool bank, mag;
    } gevallen[] = {{0, 40, false, true},   {0, 50, false, true},     {0, 60, false, false},
                    {0, 150, false, false}, {-100, 100, false, true}, {40, -40, false, false},
                    {0, -50, false, true},  {-200, 250, false, true}, {0, 500, true, true},
                    {1, 0, true, false}};
    for (const auto& g : gevallen)
        EXPECT_EQ(BoekingRegels::MagRegelWeg(Bedrag::Centen(g.bedrag), Bedrag::Centen(g.btw), g.bank), g.mag)
            << g.bedrag << " " << g.btw << " " << g.bank;
}
