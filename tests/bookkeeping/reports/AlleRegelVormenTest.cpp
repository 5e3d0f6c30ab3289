// The shared test administration of every line shape: it is made as the screens make it, and
// the recomputation written from the lines' meaning gives, per account, the totals worked out by
// hand below, which are also what the product's own computation leaves in TABELR.
#include "bookkeeping/bookings/BoekingTestHelpers.h"
#include "support/AlleRegelVormen.h"
#include "support/TestFixture.h"

namespace {

// Worked out by hand from the description in AlleRegelVormen.h (cents).
const std::map<qint64, qint64> HandGrootboek = {
    {1000, 4850},    {1020, 125400},  {1300, 52900},  {1600, -23950}, {1701, -2100}, {1702, -3150},
    {1703, 5250},    {1704, 3303},    {1800, -2500},  {1999, -109200}, {4300, 5000}, {4800, 2500},
    {7001, 36697},   {7002, 20000},   {8001, -10000}, {8101, -35000}, {8201, -70000}};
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
    EXPECT_EQ(telt("DB_Soort='V' AND Reken=8201 AND Relat=41 AND coalesce(SubAdmin,'')='' AND Tegen_REKE=1300 AND "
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
