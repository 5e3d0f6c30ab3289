// The shared test administration of every line shape: it is made as the screens make it, and
// the recomputation written from the lines' meaning gives, per account, the totals worked out by
// hand below, which are also what the product's own computation leaves in TABELR.
#include "support/AlleRegelVormen.h"
#include "bookkeeping/admin/Beginbalans.h"
#include "bookkeeping/admin/frmAdministratieKenmerken.h"
#include "bookkeeping/bookings/BoekingTestHelpers.h"
#include "bookkeeping/relations/OpenPosten.h"
#include "support/TestFixture.h"

#include <tuple>

namespace {

// Worked out by hand from the description in AlleRegelVormen.h (cents).
const std::map<qint64, qint64> HandGrootboek = {
    {1000, 4850},  {1020, 125400}, {1300, 52900},  {1600, -23950},  {1701, -2100}, {1702, -3150},
    {1703, 5250},  {1704, 3303},   {1800, -2500},  {1999, -109200}, {4300, 5000},  {4800, 2500},
    {7001, 36697}, {7002, 20000},  {8001, -10000}, {8101, -35000},  {8201, -70000}};
const std::map<qint64, qint64> HandBeginbalans = {{1020, 100000}, {1300, 24200}, {1600, -15000}, {1999, -109200}};

} // namespace

class AlleRegelVormenTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        ASSERT_TRUE(BoekingTest::OpenAdministratie(ScratchPath("ARV.db")));
        ASSERT_TRUE(AlleRegelVormen::Vul(ScratchPath("bank")));
    }
    platform::Database& db() { return *module1ext::DatabaseVerbinding; }
};

TEST_F(AlleRegelVormenTest, HoldsEveryLineShapeAndTheRecomputationAgreesWithTheHandTotals) {
    using namespace AlleRegelVormen;
    EXPECT_EQ(Grootboek(db(), Van, Tot), HandGrootboek);
    EXPECT_EQ(Beginbalans(db(), Van, Tot), HandBeginbalans);
    std::map<qint64, qint64> tabelR;
    auto q = db().Query("SELECT reken, bedrag FROM TABELR WHERE bedrag <> 0");
    while (q && q->next())
        tabelR[q->value(0).toLongLong()] = q->value(1).toLongLong();
    EXPECT_EQ(tabelR, HandGrootboek);

    // The shapes the other tests rely on are there, as the screens stored them.
    auto telt = [&](const char* waar) {
        return db().Scalar(QStringLiteral("SELECT count(*) FROM TABELB WHERE ") + waar).toLongLong();
    };
    EXPECT_EQ(telt("DB_Soort='B'"), 4);
    EXPECT_EQ(telt("DB_Soort='I' AND Reken=7001 AND Bedrag=40000 AND BTW_BEDRAG=-3303 AND Relat=20 AND "
                   "Tegen_REKE=1600"),
              1)
        << "purchase: amount including VAT, negative VAT part";
    EXPECT_EQ(telt("DB_Soort='V' AND Reken=8001 AND Relat=40 AND coalesce(SubAdmin,'')='' AND Tegen_REKE=1300"), 2)
        << "combined bookings";
    EXPECT_EQ(
        telt("DB_Soort='V' AND Reken=8201 AND Relat=41 AND coalesce(SubAdmin,'')='' AND Tegen_REKE=1300 AND "
             "Bedrag=-20000"),
        1)
        << "combined booking to the foreign debtor";
    EXPECT_EQ(telt("S='KAS' AND Reken=4300 AND KOSTPLAATS=12"), 1) << "cost centre";
    EXPECT_EQ(telt("S='KAS' AND Reken=8101 AND Bedrag=-10000 AND BTW_BEDRAG=-900"), 1) << "plain booking, net";
    EXPECT_EQ(telt("DB_Soort='F' AND SubAdmin='D' AND Relat=41 AND Bedrag=50000"), 1) << "IC invoice";
    EXPECT_EQ(telt("DB_Soort='F' AND SubAdmin='D' AND Faktuur=2024003 AND Bedrag=-6050"), 1) << "credit invoice";
    EXPECT_EQ(telt("S='BANK' AND Art_Nummer=-2 AND Faktuur=2024001 AND Relat=40"), 2) << "paid in two parts";
    EXPECT_EQ(telt("S='BANK' AND Art_Nummer=-2 AND Faktuur=2024002 AND Relat=41 AND Bedrag=-51000"), 1)
        << "overpayment";
    EXPECT_EQ(telt("S='BANK' AND Art_Nummer=-2 AND Relat=0"), 1) << "bank line without relation";
    EXPECT_EQ(telt("S='MEMORI' AND Faktuur=900"), 2);
    EXPECT_EQ(db().Scalar("SELECT Omschrijv FROM TABELB WHERE S='BANK' AND Relat=40 AND Faktuur=7").toString(),
              AlleRegelVormen::CafeOmschrijving);
}

// The open invoices a new year carries over are each relation's items: what its lines move on the
// collective account per invoice, combined bookings included. Worked out by hand:
//   debtor 40    invoice 99 242,00 (opening balance, unpaid), document 8 218,00, credit note 9
//                -60,50, credit invoice 2024003 -60,50; document 7 and invoice 2024001 are paid
//   debtor 41    invoice 2024002 overpaid by 10,00, document 10 200,00
//   creditor 20  document 503 -242,00; 501 and 502 are paid
//   no relation  the imported bank costs of 2,50 on the creditors' account
// and per kind they add up to the collective account.
TEST_F(AlleRegelVormenTest, TheOpenInvoicesCarriedOverAreTheRelationsItems) {
    const auto open = [&](const char* soort, qint64 verzamel) {
        EXPECT_TRUE(BeginbalansOpbouw::VerzamelOpenPosten(db(), "main", soort, verzamel));
        std::map<std::pair<qint64, qint64>, qint64> uit;
        auto q =
            db().Query("SELECT relat, faktuur, bedrag FROM temp.OpenPosten WHERE soort = ? AND bedrag <> 0",
                       {QString::fromLatin1(soort)});
        while (q && q->next())
            uit[{q->value(0).toLongLong(), q->value(1).toLongLong()}] = q->value(2).toLongLong();
        return uit;
    };
    using Open = std::map<std::pair<qint64, qint64>, qint64>;
    EXPECT_EQ(open("D", 1300), (Open{{{40, 8}, 21800},
                                     {{40, 9}, -6050},
                                     {{40, 99}, 24200},
                                     {{40, 2024003}, -6050},
                                     {{41, 10}, 20000},
                                     {{41, 2024002}, -1000}}));
    EXPECT_EQ(open("C", 1600), (Open{{{0, 0}, 250}, {{20, 503}, -24200}}));
    EXPECT_EQ(HandGrootboek.at(1300), 21800 - 6050 + 24200 - 6050 + 20000 - 1000);
    EXPECT_EQ(HandGrootboek.at(1600), 250 - 24200);
}

// The next year's administration made from this one: its opening balance holds those invoices
// as items of their relations (the kind's letter on the collective account), so its items lists
// show them, each relation's to the cent, and the debtors' account starts at the year's total.
TEST_F(AlleRegelVormenTest, TheNextYearsOpeningBalanceHoldsTheOpenInvoicesAsItems) {
    ASSERT_TRUE(BoekingTest::OpenAdministratie(ScratchPath("VOLGEND.db")));
    const auto u = BeginbalansOpbouw::Maak(db(), ScratchPath("ARV.db"), QDate(2025, 1, 1));
    ASSERT_EQ(u.uitkomst, BeginbalansOpbouw::Uitkomst::Uitkomst::Gemaakt) << u.fout.toStdString();
    std::map<std::pair<qint64, qint64>, qint64> items;
    auto q =
        db().Query(QStringLiteral("SELECT Relat, Faktuur, sum(%1) FROM TABELB WHERE DB_Soort = 'B' AND %2 "
                                  "GROUP BY Relat, Faktuur")
                       .arg(OpenPosten::AandeelSql(), OpenPosten::ItemRegels(RelatieSoort::Debiteur)));
    ASSERT_TRUE(q);
    while (q->next())
        items[{q->value(0).toLongLong(), q->value(1).toLongLong()}] = q->value(2).toLongLong();
    EXPECT_EQ(items, (std::map<std::pair<qint64, qint64>, qint64>{{{40, 8}, 21800},
                                                                  {{40, 9}, -6050},
                                                                  {{40, 99}, 24200},
                                                                  {{40, 2024003}, -6050},
                                                                  {{41, 10}, 20000},
                                                                  {{41, 2024002}, -1000}}));
    EXPECT_EQ(
        db().Scalar("SELECT sum(Bedrag) FROM TABELB WHERE DB_Soort = 'B' AND Reken = 1300").toLongLong(),
        HandGrootboek.at(1300));
}

// The opening balance made again once the fiscal year has moved on to 2025 inside this
// administration, as the settings screen runs it, with the previous year's sale 99 and purchase
// 501 it carries typed in 2023: each relation's invoice carries what its lines move on the
// collective account, combined bookings included (a paid combined sale is not open), and the
// collective accounts start at the year's end totals worked out by hand. Made a second time, its
// invoice lines are items of their relations like any other (not "only in the opening balance").
TEST_F(AlleRegelVormenTest, TheRebuiltOpeningBalanceCarriesTheRelationsItems) {
    ASSERT_TRUE(AlleRegelVormen::VulVorigJaar());
    ASSERT_TRUE(db().Exec("UPDATE TABELA SET Boekjaar = '2025'"));
    module1ext::AdminBoekjaar = "2025";
    using Open = std::map<std::tuple<std::string, qint64, qint64>, qint64>;
    const Open hand{{{"D", 40, 8}, 21800},        {{"D", 40, 9}, -6050},  {{"D", 40, 99}, 24200},
                    {{"D", 40, 2024003}, -6050},  {{"D", 41, 10}, 20000}, {{"D", 41, 2024002}, -1000},
                    {{"C", 0, 0}, 250},           {{"C", 20, 503}, -24200}};
    for (int keer = 1; keer <= 2; ++keer) {
        SCOPED_TRACE(keer);
        frmAdministratieKenmerken::MaakBeginbalansOpnieuwAan();
        ASSERT_EQ(Paneel3().toStdString(), frmAdministratieKenmerken::MeldingHerbouwKlaar);
        Open open;
        auto q = db().Query("SELECT SubAdmin, Relat, Faktuur, Reken, Bedrag FROM TABELB WHERE DB_Soort = 'B' AND "
                            "SubAdmin IN ('D', 'C') AND Bedrag <> 0");
        ASSERT_TRUE(q);
        while (q->next()) {
            EXPECT_EQ(q->value(3).toLongLong(), q->value(0).toString() == "D" ? 1300 : 1600);
            open[{q->value(0).toString().toStdString(), q->value(1).toLongLong(), q->value(2).toLongLong()}] +=
                q->value(4).toLongLong();
        }
        EXPECT_EQ(open, hand);
        const auto begin = AlleRegelVormen::Beginbalans(db(), QDate(1900, 1, 1), QDate(9999, 12, 31));
        EXPECT_EQ(begin.at(1300), HandGrootboek.at(1300));
        EXPECT_EQ(begin.at(1600), HandGrootboek.at(1600));
        EXPECT_EQ(db().Scalar("SELECT sum(Bedrag) FROM TABELB WHERE DB_Soort = 'B'").toLongLong(), 0);
    }
}
