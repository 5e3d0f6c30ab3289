#include "bookkeeping/vat/BTWAangifte.h"
#include "bookkeeping/bookings/BoekingTestHelpers.h"
#include "bookkeeping/reports/frmICLeveringenNew.h"
#include "support/TestFixture.h"

#include <QFile>

using namespace module1ext;

class BTWAangifteTest : public SuiteTest {
  protected:
    using Soort = BTWAangifte::Soort;
    using Aangifte = BTWAangifte::Aangifte;
    // An article line of an invoice: its VAT code is the 30th character of the description.
    static BoekingTest::Lijn Artikel(char code, qint64 centen, qint64 faktuur = 1) {
        return {.s = "VERK",
                .soort = "F",
                .reken = 8000,
                .sub = "F",
                .faktuur = faktuur,
                .centen = centen,
                .oms = QString(29, ' ') + QChar(code),
                .code = code - '0'};
    }
    // A line of the invoicing journal on an account (the VAT line of an invoice).
    static BoekingTest::Lijn Factuur(qint64 reken, qint64 centen, qint64 faktuur = 1) {
        return {.s = "VERK", .soort = "F", .reken = reken, .sub = "F", .faktuur = faktuur, .centen = centen};
    }
    // The debtor line of an invoice.
    static BoekingTest::Lijn Debiteur(qint64 relat, qint64 centen, qint64 faktuur, const char* soort = "F") {
        return {.s = "VERK",
                .soort = soort,
                .reken = 1300,
                .sub = "D",
                .relat = relat,
                .faktuur = faktuur,
                .centen = centen};
    }
    static BoekingTest::Lijn Journaal(const char* soort, qint64 reken, qint64 centen, qint64 relat = 0,
                                      qint64 btwrek = 0, qint64 btw = 0, int code = 0) {
        return {.s = soort,
                .soort = soort,
                .reken = reken,
                .relat = relat,
                .centen = centen,
                .code = code,
                .btwrek = btwrek,
                .btwCenten = btw};
    }
    void SetUp() override {
        SuiteTest::SetUp();
        ASSERT_TRUE(BoekingTest::OpenAdministratie(ScratchPath("A.db")));
        ASSERT_TRUE(db().Exec("INSERT INTO TABELD (num, naam, btw_landco) VALUES (11, 'Thuis', ' nl '), "
                              "(12, 'Belg', 'BE'), (13, 'Leeg', '')"));
    }
    platform::Database& db() { return *DatabaseVerbinding; }
    void Voeg(std::initializer_list<BoekingTest::Lijn> lijnen) {
        for (BoekingTest::Lijn l : lijnen) {
            l.regel = ++regel_;
            ASSERT_TRUE(BoekingTest::Voeg(db(), l));
        }
    }
    Aangifte Reken(Soort soort, QDate van = {2024, 1, 1}, QDate tot = {2024, 6, 30}) {
        const auto r = BTWAangifte::Bereken(soort, db(), van, tot);
        EXPECT_TRUE(r.aangifte) << r.fout.toStdString();
        return r.aangifte.value_or(Aangifte{});
    }
    void Leeg() { ASSERT_TRUE(db().Exec("DELETE FROM TABELB")); }
    qint64 regel_ = 0;
};

TEST(BTWAangifteRonding, WholeEurosRoundHalvesAwayFromZero) {
    const std::pair<qint64, qint64> gevallen[] = {{123449, 1234},   {123450, 1235}, {-123450, -1235},
                                                  {-123449, -1234}, {0, 0},         {-50, -1}};
    for (auto [centen, heel] : gevallen)
        EXPECT_EQ(BTWAangifte::Heel(centen), heel) << centen;
}

TEST_F(BTWAangifteTest, LedgerHighRateRowTakesTheInvoicedVatOnTheCodeTablesAccount) {
    // Article lines of code 1 and the invoicing journal's VAT on 1701: -259.50 gives 260.
    Voeg({Artikel('1', -123600), Factuur(1701, -25950)});
    Aangifte a = Reken(Soort::Grootboek);
    EXPECT_EQ(a.hoog.geboekt, 260);
    EXPECT_EQ(a.geboekteBTW[1], 260);
    // The turnover that 260 of VAT at 21 % implies, and the VAT 21 % gives on it.
    EXPECT_EQ(a.berekendeOmzet[1], 123810);
    EXPECT_EQ(a.hoog.omzet, 1238);
    EXPECT_EQ(a.hoog.percentage, 2100);
    EXPECT_EQ(a.hoog.berekend, 25998);
    EXPECT_EQ(a.berekend5a, 25998);
    EXPECT_EQ(a.geboekt5a, 260);

    // A VAT line on 1701 without any article line of code 1 still counts; credit notes
    // outweighing the invoices give a negative figure.
    Leeg();
    Voeg({Factuur(1701, 10000)});
    EXPECT_EQ(Reken(Soort::Grootboek).hoog.geboekt, -100);
    // The VAT account is the code table's, not a fixed number.
    ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_REK = 1711 WHERE BTW_ID = 1"));
    Leeg();
    Voeg({Factuur(1711, -4000), Factuur(1701, -9900)});
    EXPECT_EQ(Reken(Soort::Grootboek).hoog.geboekt, 40);
}

TEST_F(BTWAangifteTest, LedgerSalesAndNormalJournalsChangeTheBookedVat) {
    struct Geval {
        const char* naam;
        BoekingTest::Lijn lijn;
        qint64 geboekt;
    } gevallen[] = {
        {"sales line with a relation on a revenue account (step C)",
         Journaal("V", 8000, -10000, 12, 1701, 2100), 21},
        {"sales line on the debtors' account (step B)", Journaal("V", 1300, 12100, 12, 1701, 2100), -21},
        {"sales line on the VAT account (step A)", Journaal("V", 1701, -2100), 21},
        {"revenue account sharing the VAT account's first digits",
         Journaal("V", 1709, -10000, 12, 1701, 2100), 0},
        {"normal journal on the VAT account (step D)", Journaal("N", 1701, 50000), -500},
        {"normal journal with VAT to 1701 (step E)", Journaal("N", 8000, -10000, 0, 1701, -2100), 21},
    };
    for (const auto& g : gevallen) {
        Leeg();
        Voeg({g.lijn});
        EXPECT_EQ(Reken(Soort::Grootboek).hoog.geboekt, g.geboekt) << g.naam;
    }
    // Code 1 without a rate: the sales and normal journals add nothing, the invoicing journal does.
    ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_PERC12 = 0 WHERE BTW_ID = 1"));
    Leeg();
    Voeg({Journaal("N", 1701, 50000), Factuur(1701, -3000)});
    const Aangifte a = Reken(Soort::Grootboek);
    EXPECT_EQ(a.hoog.geboekt, 30);
    EXPECT_EQ(a.hoog.omzet, 0);
    // Lines on the first and the last day of the period count, the day after does not.
    Leeg();
    BoekingTest::Lijn eerste = Factuur(1701, -100), laatste = Factuur(1701, -200), na = Factuur(1701, -400);
    eerste.datum = "2024-01-01", laatste.datum = "2024-06-30", na.datum = "2024-07-01";
    Voeg({eerste, laatste, na});
    EXPECT_EQ(Reken(Soort::Grootboek).hoog.geboekt, 3);
}

TEST_F(BTWAangifteTest, CodesSharingAVatAccountCountItOnce) {
    ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_REK = 1701, BTW_PERC12 = 21 WHERE BTW_ID = 5"));
    Voeg({Journaal("N", 1701, -10000), Factuur(1701, -5000)});
    Aangifte a = Reken(Soort::Grootboek);
    EXPECT_EQ(a.hoog.geboekt, 150);
    EXPECT_EQ(a.geboekteBTW[1], 150);
    EXPECT_EQ(a.geboekteBTW[5], 0);
    EXPECT_EQ(a.geboekt5a, 150);
    EXPECT_EQ(a.btw5.omzet, 0);
    a = Reken(Soort::Factuur);
    EXPECT_EQ(a.hoog.geboekt, 50);
    EXPECT_EQ(a.btw5.geboekt, 0);
    EXPECT_EQ(a.geboekt5a, 50);

    // Input tax: codes 3 and 7 on one account (in an administration that invoices).
    Leeg();
    ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_REK = 1703, BTW_PERC12 = 21 WHERE BTW_ID = 7"));
    Voeg({Journaal("I", 1703, 25000), Factuur(1701, -10000)});
    EXPECT_EQ(Reken(Soort::Grootboek).geboekt5b, 250);
    EXPECT_EQ(Reken(Soort::Factuur).geboekt5b, 250);
}

TEST_F(BTWAangifteTest, LedgerOtherCodesAddInvoicedAndNormalJournalTurnover) {
    ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_PERC12 = 19 WHERE BTW_ID = 5"));
    // Code 5 matched on the line's VAT code, not on a VAT account that reads 5.
    Voeg({Artikel('5', -20000), Journaal("N", 8100, -103400, 0, 1705, 0, 5),
          Journaal("N", 8100, -99900, 0, 5, 0, 0)});
    const Aangifte a = Reken(Soort::Grootboek);
    EXPECT_EQ(a.btw5.omzet, 1234);
    EXPECT_EQ(a.btw5.geboekt, 234); // 1234 x 19 % = 234.46
    EXPECT_EQ(a.btw5.berekend, 23446);
    EXPECT_EQ(a.btw6.omzet, 0);
    EXPECT_EQ(a.btw6.geboekt, 0);
}

TEST_F(BTWAangifteTest, ForeignTurnoverLeavesOnlyItsOwnZeroRateLinesOutOfTheZeroRateRow) {
    // Invoice 7 to a Belgian debtor: 300 of code 0; invoice 8 to a Dutch one: 700 of code 0;
    // invoice 9 to a Belgian debtor holds code 1 only.
    Voeg({Artikel('0', -30000, 7), Debiteur(12, 30000, 7), Artikel('0', -70000, 8), Debiteur(11, 70000, 8),
          Artikel('1', -10000, 9), Debiteur(12, 12100, 9), Factuur(1701, -2100, 9), Debiteur(13, 5000, 10)});
    for (BTWAangifte::Soort s : {Soort::Grootboek, Soort::Factuur}) {
        const Aangifte a = Reken(s);
        EXPECT_EQ(a.buitenland, 421) << int(s);
        EXPECT_EQ(a.nul.omzet, 700) << int(s);
        EXPECT_EQ(a.nul.berekend, 0) << int(s);
    }
    // Foreign sales-journal lines count on the ledger-based return only.
    Voeg({Debiteur(12, 1000, 20, "V")});
    EXPECT_EQ(Reken(Soort::Grootboek).buitenland, 431);
    EXPECT_EQ(Reken(Soort::Factuur).buitenland, 421);
    // Without code-0 lines the row reads 0, never negative.
    Leeg();
    Voeg({Artikel('1', -10000, 9), Debiteur(12, 12100, 9)});
    EXPECT_EQ(Reken(Soort::Grootboek).nul.omzet, 0);
    EXPECT_EQ(Reken(Soort::Factuur).nul.omzet, 0);
}

TEST_F(BTWAangifteTest, TheReturnAndTheIntraCommunityListAgreeOnWhoIsForeign) {
    // One invoice per country code; only the Belgian one is a foreign supply, in both reports.
    const std::tuple<qint64, QVariant, qint64> debiteuren[] = {
        {21, "NL", 100}, {22, "NL ", 200}, {23, " nl", 400}, {24, "BE", 800}, {25, "", 1600}, {26, QVariant(), 3200}};
    for (const auto& [num, land, euro] : debiteuren) {
        ASSERT_TRUE(db().Exec("INSERT INTO TABELD (num, naam, btw_landco) VALUES (?, 'D', ?)", {num, land}));
        Voeg({Artikel('0', -euro * 100, num), Debiteur(num, euro * 100, num)});
    }
    for (BTWAangifte::Soort s : {Soort::Grootboek, Soort::Factuur}) {
        const Aangifte a = Reken(s);
        EXPECT_EQ(a.buitenland, 800) << int(s);
        EXPECT_EQ(a.nul.omzet, 100 + 200 + 400 + 1600 + 3200) << int(s);
    }
    const auto rijen = ICLeveringen::Rijen(db(), false);
    ASSERT_TRUE(rijen);
    ASSERT_EQ(rijen->size(), 3u); // the Belgian debtor, the rule and the total
    EXPECT_EQ((*rijen)[0][0], "24");
    EXPECT_EQ((*rijen)[2][4], "800,00");
}

TEST_F(BTWAangifteTest, InvoiceBasedFiguresAreRoundedAndExact) {
    Voeg({Artikel('1', -123450), Artikel('2', -5000000), Factuur(1701, -210099), Factuur(1702, -2000)});
    // Turnover of 10 million and more stays in plain digits, exact to the euro.
    Voeg({Artikel('0', -1134567800, 5), Debiteur(11, 1134567800, 5)});
    const Aangifte a = Reken(Soort::Factuur);
    EXPECT_EQ(a.hoog.omzet, 1235);
    EXPECT_EQ(a.hoog.geboekt, 2100); // the booked VAT is cut toward zero, not rounded
    EXPECT_EQ(a.laag.omzet, 50000);
    EXPECT_EQ(a.laag.percentage, 900);
    EXPECT_EQ(a.laag.berekend, 450000);
    EXPECT_EQ(a.hoog.berekend, 25935);
    EXPECT_EQ(a.berekend5a, 475935);
    EXPECT_EQ(a.totaal, 1235 + 50000 + 11345678);
    EXPECT_EQ(a.geboekt5a, 2100 + 20);
    const auto cellen = BTWAangifte::Cellen(Soort::Factuur, a, ',');
    EXPECT_EQ(cellen[BTWAangifte::Totaal - 1][BTWAangifte::Omzet], "11396913");
    EXPECT_EQ(cellen[BTWAangifte::Hoog - 1][BTWAangifte::Berekend], "259,35");
    EXPECT_EQ(cellen[BTWAangifte::Laag - 1][BTWAangifte::Percent], "9,00");
}

TEST_F(BTWAangifteTest, InvoiceBasedBookedVatIsCutTowardZeroAndTheTotalsFollow) {
    // Cents that would round up: 33.60 booked on 1701 files 33, 7.99 on 1702 files 7, and a
    // credit note outweighing its invoice on 1705 (+0.75) files 0. The boxes are worked out here
    // from the lines themselves: the sum of the period's cents on each account, whole euros by
    // dropping the cents, the sign turned.
    const std::pair<qint64, std::vector<qint64>> geboekt[] = {
        {1701, {-1235, -2125}}, {1702, {-749, -50}}, {1705, {-125, 200}}};
    ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_REK = 1705, BTW_PERC12 = 12 WHERE BTW_ID = 5"));
    Voeg({Artikel('1', -16000), Artikel('2', -8878), Artikel('5', -625)});
    qint64 verwacht[3] = {};
    for (int i = 0; i < 3; ++i) {
        qint64 som = 0;
        for (qint64 c : geboekt[i].second) {
            Voeg({Factuur(geboekt[i].first, c)});
            som += c;
        }
        const qint64 euros = (som < 0 ? -som : som) / 100;
        verwacht[i] = som < 0 ? euros : -euros;
    }
    // Input tax of 12.70 on code 3's account: 5b rounds it to 13, 5g is what is left to pay.
    Voeg({Journaal("N", 1703, 1270)});
    const Aangifte a = Reken(Soort::Factuur);
    EXPECT_EQ(a.hoog.geboekt, verwacht[0]);
    EXPECT_EQ(a.laag.geboekt, verwacht[1]);
    EXPECT_EQ(a.btw5.geboekt, verwacht[2]);
    EXPECT_EQ(verwacht[0], 33);
    EXPECT_EQ(a.geboekt5a, verwacht[0] + verwacht[1] + verwacht[2]);
    EXPECT_EQ(a.geboekt5b, 13);
    EXPECT_EQ(a.geboekt5g, verwacht[0] + verwacht[1] + verwacht[2] - 13);
    const auto cellen = BTWAangifte::Cellen(Soort::Factuur, a, ',');
    EXPECT_EQ(cellen[BTWAangifte::Hoog - 1][BTWAangifte::Geboekt], "33");
    EXPECT_EQ(cellen[BTWAangifte::R5a - 1][BTWAangifte::Geboekt], "40");
    EXPECT_EQ(cellen[BTWAangifte::R5g - 1][BTWAangifte::Geboekt], "27");
}

TEST_F(BTWAangifteTest, InputTaxCountsOnlyWhenTheInvoicingJournalHasLines) {
    // Code 3: 150.40 on its account and 210.20 of VAT booked to it gives 361 (a purchase on a
    // cost account stores its VAT part turned), once the invoicing journal holds a line of any
    // date; before that the return on invoiced turnover has no input tax.
    Voeg({Journaal("N", 1703, 15040), Journaal("I", 4000, 100000, 12, 1703, -21020)});
    Aangifte a = Reken(Soort::Factuur);
    EXPECT_EQ(a.geboekt5b, 0);
    EXPECT_EQ(a.geboekt5g, 0);
    // A line of the period whose kind is "f" is none of the invoicing journal's (the kind
    // compares in its own letter case); one stored as " F " is (its spaces aside).
    BoekingTest::Lijn klein = Factuur(8000, 0, 7);
    klein.soort = "f";
    Voeg({klein});
    EXPECT_EQ(Reken(Soort::Factuur).geboekt5b, 0);
    BoekingTest::Lijn ruim = Factuur(8000, 0, 8);
    ruim.soort = " F ";
    Voeg({ruim});
    EXPECT_EQ(Reken(Soort::Factuur).geboekt5b, 361);
    ASSERT_TRUE(db().Exec("DELETE FROM TABELB WHERE Faktuur = 8"));
    BoekingTest::Lijn vorigJaar = Factuur(1701, -10000, 9);
    vorigJaar.datum = "2023-06-30";
    Voeg({vorigJaar});
    a = Reken(Soort::Factuur);
    EXPECT_EQ(a.geboekt5b, 361);
    EXPECT_EQ(a.geboekt5g, -361);
    EXPECT_TRUE(a.waarschuwing.isEmpty());
    ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_PERC12 = 0 WHERE BTW_ID = 3"));
    a = Reken(Soort::Factuur);
    EXPECT_EQ(a.geboekt5b, 0);
    EXPECT_EQ(a.waarschuwing, QString::fromLatin1(BTWAangifte::MeldingGeenPercentage) + "3");
}

TEST_F(BTWAangifteTest, LedgerInputTaxAndTheAmountToPay) {
    // 5a 100, 5b 250: 5g -150.
    Voeg({Factuur(1701, -10000), Journaal("I", 1703, 25000)});
    Aangifte a = Reken(Soort::Grootboek);
    EXPECT_EQ(a.geboekt5a, 100);
    EXPECT_EQ(a.geboekt5b, 250);
    EXPECT_EQ(a.geboekt5g, -150);
    // A purchase line with a relation on a cost account with VAT to 1703: its VAT part is
    // stored turned, the input tax is that part turned back.
    Leeg();
    Voeg({Journaal("I", 4000, 12100, 12, 1703, -2100)});
    EXPECT_EQ(Reken(Soort::Grootboek).geboekt5b, 21);
    // Code 4 has bookings but no rate: named, and the return is made all the same; with code 3
    // failing too only code 3 is named.
    Leeg();
    ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_PERC12 = 0 WHERE BTW_ID = 4"));
    BoekingTest::Lijn oud = Journaal("I", 1704, 500);
    oud.datum = "2020-01-01";
    Voeg({oud, Factuur(1701, -10000)});
    a = Reken(Soort::Grootboek);
    EXPECT_EQ(a.waarschuwing, QString::fromLatin1(BTWAangifte::MeldingGeenPercentage) + "4");
    EXPECT_EQ(a.geboekt5b, 0);
    ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_PERC12 = 0 WHERE BTW_ID = 3"));
    Voeg({Journaal("I", 1703, 500)});
    EXPECT_EQ(Reken(Soort::Grootboek).waarschuwing,
              QString::fromLatin1(BTWAangifte::MeldingGeenPercentage) + "3");
}

TEST_F(BTWAangifteTest, InputTaxIsPositiveAndBothReturnsFileTheSameBoxes) {
    // Lines as the booking screen and the invoices store them (amounts in cents):
    //  - an invoice: 100.00 at 21 % (VAT 21.00) and 200.00 at 9 % (VAT 18.00) to debtor 11;
    //  - a combined purchase: 400.00 including 33.03 VAT at 9 % on cost account 4000 with
    //    creditor 30, against the creditors' account, the VAT part stored turned;
    //  - a plain purchase: 242.00 on the creditors' account with 42.00 VAT at 21 %, the cost
    //    line of 200.00 apart;
    //  - a bank payment of the combined purchase (no VAT).
    BoekingTest::Lijn gecombineerd = Journaal("I", 4000, 40000, 30, 1704, -3303, 4);
    gecombineerd.tegen = 1600;
    BoekingTest::Lijn crediteur = Journaal("I", 1600, -24200, 31, 1703, 4200, 3);
    crediteur.sub = "C";
    Voeg({Artikel('1', -10000, 5), Factuur(1701, -2100, 5), Artikel('2', -20000, 5), Factuur(1702, -1800, 5),
          Debiteur(11, 33900, 5), gecombineerd, crediteur, Journaal("I", 4000, 20000),
          Journaal("N", 1600, 40000, 30)});
    // By hand: 5a = 21.00 + 18.00 = 39; 5b = 33.03 + 42.00 = 75.03 -> 75; 5g = 39 - 75 = -36.
    for (BTWAangifte::Soort s : {Soort::Grootboek, Soort::Factuur}) {
        const Aangifte a = Reken(s);
        EXPECT_EQ(a.geboekt5a, 39) << int(s);
        EXPECT_EQ(a.geboekt5b, 75) << int(s);
        EXPECT_EQ(a.geboekt5g, -36) << int(s);
        EXPECT_EQ(a.berekend5b, 7500) << int(s);
    }
    // The combined purchase alone (the invoicing journal holds last year's invoice): 33.03 to
    // reclaim, not 33.03 more to pay.
    Leeg();
    BoekingTest::Lijn vorigJaar = Factuur(1701, -10000, 9);
    vorigJaar.datum = "2023-06-30";
    Voeg({gecombineerd, vorigJaar});
    for (BTWAangifte::Soort s : {Soort::Grootboek, Soort::Factuur}) {
        const Aangifte a = Reken(s);
        EXPECT_EQ(a.geboekt5b, 33) << int(s);
        EXPECT_EQ(a.geboekt5g, -33) << int(s);
    }
    // A credit note of the combined purchase takes its input tax back.
    BoekingTest::Lijn creditnota = Journaal("I", 4000, -40000, 30, 1704, 3303, 4);
    creditnota.tegen = 1600;
    Voeg({creditnota});
    EXPECT_EQ(Reken(Soort::Factuur).geboekt5b, 0);
    EXPECT_EQ(Reken(Soort::Grootboek).geboekt5b, 0);
}

TEST_F(BTWAangifteTest, RatesAreThoseOfThePeriodsFirstDay) {
    QString fout;
    auto t = BTWAangifte::LeesTarieven(db(), {2020, 1, 1}, fout);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->honderdsten[2], 900);
    t = BTWAangifte::LeesTarieven(db(), {2018, 1, 1}, fout);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->honderdsten[2], 600);
    // A code missing from the table reads 0; fewer than eight rows is no failure.
    ASSERT_TRUE(db().Exec("DELETE FROM TABELW WHERE BTW_ID IN (2, 6, 7, 8)"));
    t = BTWAangifte::LeesTarieven(db(), {2020, 1, 1}, fout);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->honderdsten[2], 0);
    EXPECT_EQ(t->rekening[2], 0);
    EXPECT_EQ(t->honderdsten[1], 2100);
    BoekingTest::Lijn lijn = Journaal("N", 8000, -10000);
    lijn.datum = "2020-02-01";
    Voeg({lijn});
    EXPECT_TRUE(Reken(Soort::Grootboek, {2020, 1, 1}, {2020, 3, 31}).laag.percentage == 0);
}

TEST_F(BTWAangifteTest, AComputationThatCannotFinishSaysWhyAndGivesNoFigures) {
    Voeg({Factuur(1701, -10000)});
    // No rate column for the first day.
    auto r = BTWAangifte::BerekenGrootboek(db(), {1000, 1, 1}, {2024, 1, 1});
    EXPECT_FALSE(r.aangifte);
    EXPECT_EQ(r.fout, "Er zijn geen BTW-percentages voor de datum 01-01-1000.");
    EXPECT_FALSE(BTWAangifte::BerekenFactuur(db(), {1000, 1, 1}, {2024, 1, 1}).aangifte);
    // No debtors' or creditors' collective account.
    ASSERT_TRUE(db().Exec("UPDATE TABELR SET SubAdmin = '' WHERE SubAdmin = 'C'"));
    r = BTWAangifte::BerekenGrootboek(db(), {2024, 1, 1}, {2024, 6, 30});
    EXPECT_FALSE(r.aangifte);
    EXPECT_TRUE(r.fout.contains("crediteuren")) << r.fout.toStdString();
    EXPECT_TRUE(BTWAangifte::BerekenFactuur(db(), {2024, 1, 1}, {2024, 6, 30}).aangifte); // needs none
    // A query that fails.
    ASSERT_TRUE(db().Exec("UPDATE TABELR SET SubAdmin = 'C' WHERE reken = 1600"));
    ASSERT_TRUE(db().Exec("ALTER TABLE TABELD RENAME TO TABELD_WEG"));
    for (BTWAangifte::Soort s : {Soort::Grootboek, Soort::Factuur}) {
        r = BTWAangifte::Bereken(s, db(), {2024, 1, 1}, {2024, 6, 30});
        EXPECT_FALSE(r.aangifte);
        EXPECT_TRUE(r.fout.startsWith("Het BTW-overzicht kon niet worden berekend")) << r.fout.toStdString();
    }
}

TEST_F(BTWAangifteTest, APeriodWithOnlyAnOpeningBalanceOrNothingGivesNoFigures) {
    BoekingTest::Lijn begin = Journaal("B", 1000, 5000);
    begin.datum = "2024-01-01";
    BoekingTest::Lijn later = Journaal("N", 8000, -10000);
    later.datum = "2024-07-01";
    Voeg({begin, later});
    for (BTWAangifte::Soort s : {Soort::Grootboek, Soort::Factuur}) {
        const auto r = BTWAangifte::Bereken(s, db(), {2024, 1, 1}, {2024, 6, 30});
        EXPECT_FALSE(r.aangifte) << int(s);
        EXPECT_TRUE(r.geenBoekingen) << int(s);
        EXPECT_TRUE(r.fout.isEmpty()) << int(s);
        // One line in the period is enough.
        EXPECT_TRUE(BTWAangifte::Bereken(s, db(), {2024, 1, 1}, {2024, 7, 1}).aangifte) << int(s);
    }
}

TEST_F(BTWAangifteTest, ReportTextsMatchTheirGoldenFiles) {
    Voeg({Artikel('1', -123600, 3), Factuur(1701, -25950, 3), Debiteur(11, 149550, 3),
          Artikel('0', -30000, 7), Debiteur(12, 30000, 7), Artikel('2', -10000, 4), Factuur(1702, -900, 4),
          Journaal("I", 1703, 25000), Journaal("N", 1701, -123456789)});
    // A zero-rate turnover of 12 digits widens its field instead of losing digits.
    Voeg({Artikel('0', -12345678901200, 8), Debiteur(11, 12345678901200, 8)});
    const BTWAangifte::Kop kop{
        "DEMO",       "Brouwer & Zn", "",
        "1234 AB",    "Ergens",       "2024",
        "01-01-2024", "30-06-2024",   QDateTime(QDate(2026, 12, 14), QTime(10, 30, 0))};
    for (BTWAangifte::Soort s : {Soort::Grootboek, Soort::Factuur}) {
        const QString tekst = BTWAangifte::RapportTekst(s, Reken(s), kop, ',');
        const QString naam = s == Soort::Grootboek ? "grootboek.txt" : "factuur.txt";
        const QString pad = QStringLiteral(SUITE_TESTS_DIR "/bookkeeping/vat/golden/") + naam;
        QFile f(pad);
        if (!f.exists() && qEnvironmentVariableIsSet("RAPPORT_GOLDEN_SCHRIJVEN") &&
            f.open(QIODevice::WriteOnly))
            f.write(tekst.toUtf8()), f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pad.toStdString();
        EXPECT_EQ(tekst, QString::fromUtf8(f.readAll())) << naam.toStdString();
        // The head: the title with the administration, the bars of an empty address, and the
        // text's begin and end.
        const QStringList regels = tekst.split("\r\n");
        EXPECT_EQ(regels[2].size(), 80);
        EXPECT_TRUE(regels[2].trimmed().endsWith("administratie DEMO"));
        EXPECT_EQ(regels[3].trimmed(), "van Brouwer & Zn||||1234 AB||Ergens");
        EXPECT_TRUE(tekst.startsWith("\r\n"));
        EXPECT_TRUE(tekst.endsWith("bedrag\r\n\r\n") || tekst.endsWith("bedrag.\r\n\r\n"));
        EXPECT_TRUE(tekst.contains("\r\n\n\r\n\n\r\n"));
        EXPECT_TRUE(tekst.contains("1e 0-Tarief   :    123456789012\t")) << tekst.toStdString();
    }
}
