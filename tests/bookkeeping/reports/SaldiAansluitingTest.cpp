// On the administration of every line shape, the trial balance shows per account what the ledger
// gives (the recomputation from the lines' meaning, and TABELR), its debit equals its credit,
// and the balance sheet balances with the profit and loss account's result.
#include "bookkeeping/reports/Periodieken.h"
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/reports/RapportTestHelpers.h"
#include "support/AlleRegelVormen.h"
#include "support/Vloeren.h"

#include <array>
#include <map>

using namespace module1ext;

namespace {

// A report amount ("366.97", "-1092,00", "1.254,00" grouped or not) in cents.
qint64 SaldiCenten(QString t) {
    t = t.trimmed();
    if (t.isEmpty()) return 0;
    const qsizetype komma = t.lastIndexOf(','), punt = t.lastIndexOf('.');
    const QChar decimaal = komma > punt ? QChar(',') : QChar('.');
    QString schoon;
    for (const QChar c : t)
        if (c.isDigit() || c == '-') schoon += c;
        else if (c == decimaal) schoon += '.';
    return qRound64(schoon.toDouble() * 100);
}

} // namespace

class SaldiAansluitingTest : public RapportTest {
  protected:
    void SetUp() override {
        RapportTest::SetUp();
        ASSERT_TRUE(AlleRegelVormen::Vul(ScratchPath("bank")));
    }
};

TEST_F(SaldiAansluitingTest, TheTrialBalanceShowsTheLedgerPerAccountAndDebitEqualsCredit) {
    const auto grootboek = AlleRegelVormen::Grootboek(db(), AlleRegelVormen::Van, AlleRegelVormen::Tot);
    const auto begin = AlleRegelVormen::Beginbalans(db(), AlleRegelVormen::Van, AlleRegelVormen::Tot);
    std::map<qint64, qint64> tabelR;
    auto q = db().Query("SELECT reken, bedrag FROM TABELR WHERE bedrag <> 0");
    while (q && q->next())
        tabelR[q->value(0).toLongLong()] = q->value(1).toLongLong();
    q.reset();
    ASSERT_EQ(tabelR, grootboek);

    Kies("mnuAfdrukkenSaldivandeRekeningen");
    auto& s = FormRegistry::Get<frmSaldivandeRekeningenNew>();
    const auto rooster = Rooster(s);
    ASSERT_GE(rooster.size(), 4u);
    std::map<qint64, qint64> saldi, beginSaldi;
    qint64 debet = 0, credit = 0;
    for (size_t r = 1; r + 2 < rooster.size(); ++r) {
        const QStringList& rij = rooster[r];
        const qint64 rek = rij[0].toLongLong();
        const qint64 beg = SaldiCenten(rij[3]), deb = SaldiCenten(rij[4]), cre = SaldiCenten(rij[5]);
        const qint64 sdeb = SaldiCenten(rij[6]), scre = SaldiCenten(rij[7]), saldo = SaldiCenten(rij[8]);
        EXPECT_GE(deb, 0) << rek;
        EXPECT_LE(cre, 0) << rek;
        EXPECT_EQ(beg + deb + cre, saldo) << rek;
        EXPECT_EQ(sdeb + scre, saldo) << rek;
        if (saldo) saldi[rek] = saldo;
        if (beg) beginSaldi[rek] = beg;
        debet += sdeb;
        credit += scre;
    }
    EXPECT_EQ(saldi, grootboek) << "per account, the ledger's total";
    EXPECT_EQ(beginSaldi, begin) << "the opening balance";
    EXPECT_EQ(saldi.at(7001), 36697) << "a purchase booked including VAT counts net of its VAT";
    EXPECT_EQ(saldi.at(1704), 3303);
    EXPECT_EQ(saldi.count(1600) ? saldi.at(1600) : 0, grootboek.at(1600));
    EXPECT_EQ(debet, -credit) << "debit equals credit";
    EXPECT_GT(debet, 0);
    const QStringList& totaal = rooster.back();
    EXPECT_EQ(totaal[1], "Totaal");
    EXPECT_EQ(SaldiCenten(totaal[6]), debet);
    EXPECT_EQ(SaldiCenten(totaal[7]), credit);
    EXPECT_EQ(SaldiCenten(totaal[8]), 0);
    EXPECT_EQ(SaldiCenten(totaal[3]) + SaldiCenten(totaal[4]) + SaldiCenten(totaal[5]), 0);
}

TEST_F(SaldiAansluitingTest, TheBalanceSheetBalancesAndItsResultIsTheProfitAndLossResult) {
    const auto grootboek = AlleRegelVormen::Grootboek(db(), AlleRegelVormen::Van, AlleRegelVormen::Tot);
    // The result from the recomputation: revenue less costs.
    qint64 resultaat = 0, activa = 0;
    for (const auto& [rek, centen] : grootboek) {
        const QString soort = db().Scalar("SELECT soort FROM TABELR WHERE reken = ?", {rek}).toString();
        if (soort == "K" || soort == "O") resultaat -= centen;
        if (soort == "A") activa += centen;
    }
    EXPECT_EQ(resultaat, 50803); // 308,03 before the combined IC sale of 200,00 came in
    ASSERT_TRUE(MaakPeriodeCijfers());
    const auto balans = Periodieken::Balans(db(), true);
    const auto exploitatie = Periodieken::Exploitatie(db(), false);
    ASSERT_TRUE(balans && exploitatie);
    // Short balance sheet: columns 3 (activa) and 9 (passiva, equity and its change) above the
    // totals row.
    qint64 links = 0, rechts = 0, toeAfname = 0;
    QStringList totaal;
    for (const QStringList& rij : balans->rijen) {
        if (rij.value(1) == "Totaal") {
            totaal = rij;
            break;
        }
        links += SaldiCenten(rij.value(3)); // (a dash row reads as 0)
        rechts += SaldiCenten(rij.value(9));
        if (rij.value(7) == "Toe/Afname") toeAfname = SaldiCenten(rij.value(9));
    }
    ASSERT_FALSE(totaal.isEmpty());
    EXPECT_EQ(links, activa);
    EXPECT_EQ(rechts, activa) << "passiva, equity and its change equal the activa";
    EXPECT_EQ(SaldiCenten(totaal.value(3)), activa);
    EXPECT_EQ(toeAfname, resultaat);
    qint64 winst = 0;
    for (const auto& rij : exploitatie->rijen)
        if (rij.value(7) == "Resultaat") winst = SaldiCenten(rij.value(9));
    EXPECT_EQ(winst, resultaat);
}

// The trial balance sums whole cents itself; a line stored with a fraction of a cent leaves the
// sums to SQLite's arithmetic. Half a cent more on one memorial line shows on the debit side of its
// own account and the credit side of its contra account, and nowhere else.
TEST_F(SaldiAansluitingTest, ALineWithAFractionOfACentMovesOnlyItsTwoAccountsByThatFraction) {
    using Zijden = std::map<double, std::array<double, 3>>;
    auto lees = [&] {
        EXPECT_TRUE(Periodieken::BerekenSaldi(db(), AlleRegelVormen::Van, AlleRegelVormen::Tot).gelukt);
        Zijden z;
        auto q = db().Query("SELECT reken, beg_bal, jar_deb, jar_cre FROM TABELR");
        while (q && q->next())
            z[q->value(0).toDouble()] = {q->value(1).toDouble(), q->value(2).toDouble(), q->value(3).toDouble()};
        return z;
    };
    const Zijden voor = lees();
    auto q = db().Query(
        "SELECT rowid, Reken, Tegen_REKE FROM TABELB WHERE DB_Soort = 'N' AND Bedrag > 0 AND "
        "coalesce(DICHT, 0) = 0 AND Datum BETWEEN '2024-01-01' AND '2024-12-31' AND Reken <> Tegen_REKE AND "
        "Reken IN (SELECT reken FROM TABELR) AND Tegen_REKE IN (SELECT reken FROM TABELR) LIMIT 1");
    ASSERT_TRUE(q && q->next());
    const qint64 rij = q->value(0).toLongLong();
    const double eigen = q->value(1).toDouble(), tegen = q->value(2).toDouble();
    q.reset();
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Bedrag = Bedrag + 0.5 WHERE rowid = ?", {rij}));
    Zijden verwacht = voor;
    verwacht[eigen][1] += 0.005;
    verwacht[tegen][2] -= 0.005;
    const Zijden na = lees();
    ASSERT_EQ(na.size(), verwacht.size());
    for (const auto& [rek, zijden] : verwacht)
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(na.at(rek)[k], zijden[k], 1e-9) << rek << " column " << k;
}

// The benchmarks' floors for reads of every line of a period (tests/support/Vloeren.h) read the
// line table in one pass, not through one of its indexes: a walk of the date, account or
// relation index fetches every line out of the file's order and makes a floor that a product
// reading as it should beats.
class VloerPlanTest : public SuiteTest {};

TEST_F(VloerPlanTest, EveryFloorOfAPeriodReadIsOnePassOverTheLineTable) {
    // A new administration has the line table's indexes on date, account and relation; the
    // opening balance's floor reads a source attached to it.
    const QString pad = ScratchPath("VLOER.db"), bron = ScratchPath("BRON.db");
    AdminDatabase::MaakBestand(pad);
    AdminDatabase::MaakBestand(bron);
    platform::Database db;
    ASSERT_TRUE(db.Open(pad));
    ASSERT_TRUE(db.Exec("ATTACH DATABASE ? AS bron", {bron})) << db.LastError().toStdString();
    ASSERT_TRUE(db.Exec("ANALYZE"));
    for (const Vloer::Statement& s : Vloer::Alle)
        EXPECT_EQ(Vloer::PlanVan(db.Handle(), QString::fromLatin1(s.sql), s.parameters).toStdString(), "SCAN")
            << s.naam;
}

// The plan reader tells a pass from an index walk, so the test above cannot pass on a reader that
// says "SCAN" to anything.
TEST_F(VloerPlanTest, ThePlanReaderNamesAnIndexWalk) {
    const QString pad = ScratchPath("VLOER.db");
    AdminDatabase::MaakBestand(pad);
    platform::Database db;
    ASSERT_TRUE(db.Open(pad));
    const struct {
        const char* sql;
        int parameters;
        const char* begin;
    } gevallen[] = {
        {"SELECT Reken, sum(Bedrag) FROM TABELB WHERE Datum BETWEEN ? AND ? GROUP BY Reken", 2, "SEARCH TABELB"},
        {"SELECT Reken, sum(Bedrag) FROM TABELB GROUP BY Reken", 0, "SCAN TABELB USING INDEX"},
        {"SELECT count(*) FROM TABELR", 0, ""},
        {"SELECT * FROM TABELB", 0, "SCAN"},
    };
    for (const auto& g : gevallen) {
        const QString plan = Vloer::PlanVan(db.Handle(), g.sql, g.parameters);
        if (*g.begin)
            EXPECT_TRUE(plan.startsWith(g.begin)) << g.sql << ": " << plan.toStdString();
        else
            EXPECT_TRUE(plan.isEmpty()) << g.sql << ": " << plan.toStdString();
    }
}
