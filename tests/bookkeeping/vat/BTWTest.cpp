#include "bookkeeping/bookings/BoekingTestHelpers.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/vat/BTW.h"
#include "bookkeeping/vat/module1ext_BTW.h"
#include "support/TestFixture.h"

using namespace module1ext;

class BTWTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        ASSERT_TRUE(BoekingTest::OpenAdministratie(ScratchPath("B.db")));
        // Code 5 carries rate k + 0.5 in column k, so a rate tells which column was read.
        platform::Transaction tx(db());
        for (int k = 1; k <= 13; ++k)
            ASSERT_TRUE(db().Exec(QStringLiteral("UPDATE TABELW SET BTW_PERC%1=? WHERE BTW_ID=5").arg(k), {k + 0.5}));
        ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_REK=1705 WHERE BTW_ID=5"));
        ASSERT_TRUE(tx.Commit());
    }
    platform::Database& db() { return *DatabaseVerbinding; }
    double perc(int code, int kolom) {
        return db().Scalar(QStringLiteral("SELECT BTW_PERC%1 FROM TABELW WHERE BTW_ID=?").arg(kolom), {code}).toDouble();
    }
};

TEST_F(BTWTest, TheBookingDateChoosesTheRateColumn) {
    const struct {
        const char* datum;
        int kolom;
    } gevallen[] = {{"31-12-1968", 1}, {"01-01-1969", 2}, {"31-12-1983", 5}, {"01-01-1984", 6},
                    {"01-05-1984", 6}, {"30-09-2012", 10}, {"01-10-2012", 11}, {"31-12-2018", 11},
                    {"01-01-2019", 12}, {"2024-06-30", 12}, {"01-01-1001", 1}};
    BTW btw;
    for (const auto& g : gevallen) {
        HuidigeBoekingsDatum = g.datum;
        auto rs = btw.GetBTW(5);
        ASSERT_TRUE(rs && rs->IsOpen()) << g.datum;
        EXPECT_DOUBLE_EQ(rs->Value("BTW_PERC").toDouble(), g.kolom + 0.5) << g.datum;
        EXPECT_DOUBLE_EQ(HuidigBTWPercentage, g.kolom + 0.5) << g.datum;
        EXPECT_EQ(HuidigBTWRekening, 1705);
        EXPECT_EQ(BTWRekeningen[5], "1705");
        EXPECT_EQ(BTWPercentages[5], QString::number(g.kolom) + ",5");
        EXPECT_EQ(HuidigeBoekingsDatum, g.datum) << "the booking screen's date stays as it was";
    }
    // Before the first window, or no date at all: no column, an unopened record set, and the
    // accounts of codes 1 to 8 zeroed while the rates stay.
    for (const char* datum : {"31-12-1000", ""}) {
        BTWPercentages[3] = "9";
        BTWRekeningen[3] = "1703";
        HuidigeBoekingsDatum = datum;
        auto rs = btw.GetBTW(0);
        ASSERT_TRUE(rs);
        EXPECT_FALSE(rs->IsOpen());
        EXPECT_EQ(BTWRekeningen[3], "0");
        EXPECT_EQ(BTWPercentages[3], "9");
    }
    // Writing starts its first window at 1900.
    EXPECT_EQ(BTW::KolomVoorDatum("31-12-1899"), 1);
    EXPECT_EQ(BTW::KolomVoorDatum("31-12-1899", true), 0);
    EXPECT_EQ(BTW::KolomVoorDatum("01-01-1900", true), 1);
}

TEST_F(BTWTest, TheScreenDecidesTheLookupDate) {
    BTW btw;
    AdminBoekjaar = "2024";
    // The VAT screens, VAT returns, articles and relation defaults use 1 January of the fiscal
    // year and leave it behind in the booking date.
    for (const char* knop : {"menuknop111", "menuknop112", "menuknop113", "menuknop63", "menuknop1212"}) {
        HuidigeMenuKnop = knop;
        HuidigeBoekingsDatum = "15-03-1970";
        ASSERT_TRUE(btw.GetBTW(5)) << knop;
        EXPECT_EQ(HuidigeBoekingsDatum, "2024-01-01") << knop;
        EXPECT_DOUBLE_EQ(HuidigBTWPercentage, 12.5) << knop;
    }
    EXPECT_EQ(btw.cpKolomNr, 12);

    // The invoice journal takes the invoice date; the mutation overviews their line's date.
    HuidigeMenuKnop = "menuknop1";
    HuidigDagboek = QStringList{"FAKTUU", "F", "1300", "", ""};
    FactuurKiezenDatum = "02-02-1970";
    HuidigeBoekingsDatum = "01-01-2020";
    ASSERT_TRUE(btw.GetBTW(5));
    EXPECT_DOUBLE_EQ(HuidigBTWPercentage, 2.5);
    HuidigDagboek[1] = "N";
    ASSERT_TRUE(btw.GetBTW(5));
    EXPECT_DOUBLE_EQ(HuidigBTWPercentage, 2.5) << "the booking date, now 02-02-1970, is kept";
    HuidigeMenuKnop = "menuknop32";
    MutatieOverzichtDatum = "01-07-1985";
    ASSERT_TRUE(btw.GetBTW(5));
    EXPECT_DOUBLE_EQ(HuidigBTWPercentage, 6.5);
    EXPECT_EQ(btw.cpKolomNr, 12) << "only the relation defaults' lookup sets the column";
}

TEST_F(BTWTest, AllCodesFillTheArraysByTheirOwnCode) {
    // Rows stored out of code order, code 3 missing: every code still lands at its own index
    // (an upgraded administration has codes 1 to 8).
    ASSERT_TRUE(db().Exec("CREATE TABLE w AS SELECT * FROM TABELW"));
    ASSERT_TRUE(db().Exec("DELETE FROM TABELW"));
    ASSERT_TRUE(db().Exec("INSERT INTO TABELW SELECT * FROM w WHERE BTW_ID<>3 ORDER BY BTW_ID DESC"));
    HuidigeMenuKnop = "menuknop112";
    AdminBoekjaar = "2024";
    AdminBTW = true;
    HuidigBTWRekening = 99;
    HuidigBTWPercentage = 99;
    BTW btw;
    auto rs = btw.GetBTW(0);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 7);
    EXPECT_EQ(rs->Value("BTW_ID").toInt(), 1) << "code order";
    EXPECT_EQ(BTWRekeningen[1], "1701");
    EXPECT_EQ(BTWPercentages[1], "21");
    EXPECT_EQ(BTWRekeningen[2], "1702");
    EXPECT_EQ(BTWPercentages[2], "9");
    EXPECT_EQ(BTWRekeningen[3], "0");
    EXPECT_EQ(BTWPercentages[3], "0");
    EXPECT_EQ(BTWRekeningen[5], "1705");
    EXPECT_EQ(BTWPercentages[5], "12,5");
    EXPECT_EQ(BTWRekeningen[8], "1708");
    EXPECT_EQ(BTWPercentages[8], "0");
    EXPECT_EQ(BTWRekeningen[0], "0");
    EXPECT_EQ(HuidigBTWRekening, 0);
    EXPECT_EQ(HuidigBTWPercentage, 0);
    EXPECT_FALSE(AdminBTW);
    EXPECT_EQ(btw.CurrentRecord(), rs);

    // The screens that walk the record set themselves leave the arrays alone.
    for (const char* knop : {"menuknop111", "menuknop63", "menuknop1212"}) {
        HuidigeMenuKnop = knop;
        BTWRekeningen[1] = "x";
        ASSERT_TRUE(btw.GetBTW(0));
        EXPECT_EQ(BTWRekeningen[1], "x") << knop;
    }
}

TEST_F(BTWTest, CodesOutsideTheTableAreNotReadPastItsEnd) {
    BTW btw;
    HuidigeBoekingsDatum = "01-01-2024";
    auto eerder = btw.GetBTW(1);
    ASSERT_TRUE(eerder);
    // Above 20: nothing, the current record kept, element 0 and the mode flag cleared.
    AdminBTW = true;
    BTWRekeningen[0] = "x";
    EXPECT_EQ(btw.GetBTW(21), nullptr);
    EXPECT_EQ(btw.CurrentRecord(), eerder);
    EXPECT_EQ(BTWRekeningen[0], "0");
    EXPECT_FALSE(AdminBTW);
    // A code without a row: not found, with account and rate 0.
    ASSERT_TRUE(db().Exec("DELETE FROM TABELW WHERE BTW_ID=7"));
    HuidigBTWRekening = 1701;
    HuidigBTWPercentage = 21;
    auto rs = btw.GetBTW(7);
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(NietGevonden, 1);
    EXPECT_EQ(HuidigBTWRekening, 0);
    EXPECT_EQ(HuidigBTWPercentage, 0);
    EXPECT_EQ(BTWRekeningen[7], "0");
    EXPECT_EQ(BTWPercentages[7], "0");
    ASSERT_TRUE(btw.GetBTW(1));
    EXPECT_EQ(NietGevonden, 0);
}

TEST_F(BTWTest, ReplaceWritesTheColumnOfTheLastLookup) {
    BTW btw;
    HuidigeMenuKnop = "menuknop111";
    AdminBoekjaar = "2010";
    ASSERT_TRUE(btw.GetBTW(0));
    // A fractional rate and an account above 32767 are stored as given.
    ASSERT_TRUE(btw.ReplaceBTW(40001, 17.5, 5));
    EXPECT_DOUBLE_EQ(perc(5, 10), 17.5);
    EXPECT_EQ(db().Scalar("SELECT BTW_REK FROM TABELW WHERE BTW_ID=5").toLongLong(), 40001);
    EXPECT_DOUBLE_EQ(perc(5, 12), 12.5) << "other columns untouched";

    // The table-dependent mode writes column 13, but only when the settings were loaded after
    // the lookup (the lookup clears the flag).
    AdminBTW = true;
    ASSERT_TRUE(btw.ReplaceBTW(1705, 6, 5));
    EXPECT_DOUBLE_EQ(perc(5, 13), 6);
    EXPECT_DOUBLE_EQ(perc(5, 10), 17.5);

    // A fiscal year that is no year gives no column: nothing is written.
    AdminBoekjaar = "x";
    ASSERT_TRUE(btw.GetBTW(0));
    EXPECT_FALSE(btw.ReplaceBTW(1705, 8, 5));
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM TABELW WHERE BTW_REK=1705 AND (BTW_PERC10=8 OR BTW_PERC13=8)").toInt(), 0);
}
