#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/admin/AdminKenmerken.h"
#include "bookkeeping/admin/AdministratieOpenen.h"
#include "bookkeeping/bookings/GrootboekTestHelpers.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

#include <QFile>
#include <QProcess>
#include <QSqlDriver>
#include <sqlite3.h>
#include <functional>
#include <set>

using namespace module1ext;
using BoekingTest::Lijn;
using BoekingTest::Voeg;
using GrootboekTest::Rekening;
using GrootboekTest::Totaal;

// The account totals of a period: the template's chart plus 8000 and 1100, the journals of the
// template (purchase contra 1600, sales contra 1300), booking period 2024.
class PeriodeCijfersTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        MDIForm1::Instance().Tag = TagBoekhouding;
        ASSERT_TRUE(BoekingTest::OpenAdministratie(ScratchPath("PC.db")));
        db = DatabaseVerbinding.get();
        ASSERT_TRUE(db->Exec("DELETE FROM TABELR WHERE reken >= 7000 OR reken < 2000"));
        for (qint64 r : {1100, 1300, 1600, 1650, 1701, 1703, 7001, 7002, 8000, 8001})
            ASSERT_TRUE(Rekening(*db, r));
        HuidigeMenuKnop = MenuCode::Grootboekrekeningen;
        PeriodeVanDatum = "01-01-2024";
        PeriodeTotDatum = "31-12-2024";
        BoekingsPeriodeVan = "01-01-2024";
        BoekingsPeriodeTot = "31-12-2024";
    }
    qint64 regel = 0;
    Lijn L(QString soort, qint64 reken, qint64 centen) {
        Lijn l;
        l.regel = ++regel;
        l.soort = soort;
        l.s = soort == "N"   ? "KAS"
              : soort == "I" ? "INKOOP"
              : soort == "V" ? "VERKOO"
              : soort == "F" ? "FAKTUU"
                             : "BAL";
        l.reken = reken;
        l.centen = centen;
        return l;
    }
    // A cash-journal line against 1100, a fifth of its amount as VAT on 1701.
    Lijn Kas(qint64 reken, qint64 centen) {
        Lijn l = L("N", reken, centen);
        l.tegen = 1100, l.btwrek = 1701, l.btwCenten = centen / 5;
        return l;
    }
    platform::Database* db = nullptr;
};

TEST_F(PeriodeCijfersTest, WorkedExamplesOfEveryJournalKind) {
    // A normal-journal line: 100.00 on 8000, VAT 21.00 on 1701, contra 1100.
    Lijn n = L("N", 8000, 10000);
    n.tegen = 1100, n.btwrek = 1701, n.btwCenten = 2100;
    ASSERT_TRUE(Voeg(*db, n));
    ASSERT_TRUE(frmBoekhouding::BerekenPeriodeCijfers());
    EXPECT_EQ(Totaal(*db, 8000), 10000);
    EXPECT_EQ(Totaal(*db, 1701), 2100);
    EXPECT_EQ(Totaal(*db, 1100), -12100);
    EXPECT_FALSE(OntbrekendeRekening);
    EXPECT_TRUE(GrootboekTest::IsRustTekst(Paneel3())) << Paneel3().toStdString();

    ASSERT_TRUE(db->Exec("DELETE FROM TABELB"));
    struct Geval {
        const char* naam;
        Lijn lijn;
        std::map<qint64, qint64> verwacht;
    };
    auto rel = [&](QString soort, qint64 reken, qint64 tegen, qint64 relat, qint64 btwrek) {
        Lijn l = L(soort, reken, 10000);
        l.tegen = tegen, l.relat = relat, l.btwrek = btwrek, l.btwCenten = 2100;
        return l;
    };
    const Geval gevallen[] = {
        {"purchase relation line against the creditors' account",
         rel("I", 7001, 1600, 5, 1703),
         {{7001, 12100}, {1703, -2100}, {1600, -10000}}},
        {"purchase line without relation",
         rel("I", 7001, 1600, 0, 1703),
         {{7001, 10000}, {1703, 2100}, {1600, -10000}}},
        {"sales relation line against the debtors' account",
         rel("V", 8001, 1300, 7, 1701),
         {{8001, 12100}, {1701, -2100}, {1300, -10000}}},
        {"opening balance: own account only", rel("B", 1100, 0, 0, 1701), {{1100, 10000}, {1701, 0}}},
        {"invoice line: own and VAT account, no contra",
         rel("F", 8001, 1300, 0, 1701),
         {{8001, 10000}, {1701, 2100}, {1300, 0}}},
        // A second purchase journal (contra 1650): its relation lines count as the first one's.
        {"relation line of a second purchase journal",
         rel("I", 7002, 1650, 5, 1703),
         {{7002, 12100}, {1703, -2100}, {1650, -10000}}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        ASSERT_TRUE(db->Exec("DELETE FROM TABELB"));
        ASSERT_TRUE(Voeg(*db, g.lijn));
        ASSERT_TRUE(frmBoekhouding::BerekenPeriodeCijfers());
        for (const auto& [rek, centen] : g.verwacht)
            EXPECT_EQ(Totaal(*db, rek), centen) << rek;
    }
}

TEST_F(PeriodeCijfersTest, PeriodBoundsClosedLinesAndOldTotals) {
    ASSERT_TRUE(Rekening(*db, 1000, 55500)); // a total of an earlier run, no line in the period
    Lijn eerste = L("N", 8000, 100), laatste = L("N", 8000, 200), voor = L("N", 8000, 400),
         na = L("N", 8000, 800);
    eerste.datum = "2024-01-01", laatste.datum = "2024-12-31", voor.datum = "2023-12-31",
    na.datum = "2025-01-01";
    Lijn dicht = L("I", 8000, 1600);
    dicht.tegen = 1600, dicht.relat = 3, dicht.btwrek = 1703, dicht.btwCenten = 3200, dicht.dicht = true;
    for (const Lijn& l : {eerste, laatste, voor, na, dicht})
        ASSERT_TRUE(Voeg(*db, l));
    ASSERT_TRUE(frmBoekhouding::BerekenPeriodeCijfers());
    EXPECT_EQ(Totaal(*db, 8000), 300);
    EXPECT_EQ(Totaal(*db, 1000), 0);
    // A closed line gives nothing, its VAT included (the ledger stays in balance).
    EXPECT_EQ(Totaal(*db, 1703), 0);
    EXPECT_EQ(Totaal(*db, 1600), 0);
    // TABELK is the chart as it now stands, its cost centre empty.
    EXPECT_EQ(GrootboekTest::Totalen(*db, "TABELK"), GrootboekTest::Totalen(*db));
    EXPECT_EQ(db->Scalar("SELECT count(*) FROM TABELK WHERE kostplaats IS NOT NULL").toInt(), 0);

    // Lines booked years before and after make the period a small part of the booked dates: the
    // period's lines are then read through the date index instead of one pass over the table,
    // with the same bounds and the same totals.
    Lijn oud = L("N", 8000, 1600), nieuw = L("N", 8000, 3200);
    oud.datum = "2010-06-30", nieuw.datum = "2040-01-01";
    for (const Lijn& l : {oud, nieuw})
        ASSERT_TRUE(Voeg(*db, l));
    ASSERT_TRUE(frmBoekhouding::BerekenPeriodeCijfers());
    EXPECT_EQ(Totaal(*db, 8000), 300);
    EXPECT_EQ(Totaal(*db, 1703), 0);
    EXPECT_EQ(Totaal(*db, 1600), 0);
}

TEST_F(PeriodeCijfersTest, VatCodesSharingAnAccountCountALineOnce) {
    ASSERT_TRUE(db->Exec("UPDATE TABELW SET BTW_REK = 1701 WHERE BTW_ID IN (1, 2)"));
    ASSERT_GE(db->Scalar("SELECT count(*) FROM TABELW WHERE BTW_REK = 1701").toInt(), 2);
    Lijn n = L("N", 8000, 10000);
    n.tegen = 1100, n.btwrek = 1701, n.btwCenten = 2100;
    ASSERT_TRUE(Voeg(*db, n));
    ASSERT_TRUE(frmBoekhouding::BerekenPeriodeCijfers());
    EXPECT_EQ(Totaal(*db, 1701), 2100);
    // A VAT account that no code uses takes nothing.
    ASSERT_TRUE(db->Exec("UPDATE TABELW SET BTW_REK = 0 WHERE BTW_REK = 1701"));
    ASSERT_TRUE(frmBoekhouding::BerekenPeriodeCijfers());
    EXPECT_EQ(Totaal(*db, 1701), 0);
    EXPECT_EQ(Totaal(*db, 1100), -12100);
}

TEST_F(PeriodeCijfersTest, AMissingOrIncompleteBookedAccountStopsBeforeAnyTotalChanges) {
    ASSERT_TRUE(Rekening(*db, 8000, 4200));
    ASSERT_TRUE(db->Exec("INSERT INTO TABELK (reken, bedrag) VALUES (1, 99)"));
    ASSERT_TRUE(Voeg(*db, L("N", 8000, 100)));
    Lijn ontbreekt = L("N", 40000, 100); // also an account above 32767
    ASSERT_TRUE(Voeg(*db, ontbreekt));
    // An incomplete row without lines goes; one with lines stays and is reported.
    ASSERT_TRUE(db->Exec("INSERT INTO TABELR (bedrag, bedragv, reken, naamrekeni, soort, groep) "
                         "VALUES (0, 0, 5000, NULL, 'K', 40), (0, 0, 5100, 'Leeg', 'K', NULL)"));
    ASSERT_TRUE(Voeg(*db, L("N", 5100, 100)));

    EXPECT_FALSE(frmBoekhouding::BerekenPeriodeCijfers());
    EXPECT_TRUE(OntbrekendeRekening);
    EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingOntbrekendeRekening("5100"));
    EXPECT_EQ(Totaal(*db, 8000), 4200);
    EXPECT_EQ(Totaal(*db, 5000), -1);
    EXPECT_EQ(db->Scalar("SELECT count(*) FROM TABELR WHERE reken = 5100").toInt(), 1);
    EXPECT_EQ(db->Scalar("SELECT count(*) FROM TABELK").toInt(), 1);

    ASSERT_TRUE(Rekening(*db, 5100));
    EXPECT_FALSE(frmBoekhouding::BerekenPeriodeCijfers());
    EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingOntbrekendeRekening("40000"));

    ASSERT_TRUE(Rekening(*db, 40000));
    EXPECT_TRUE(frmBoekhouding::BerekenPeriodeCijfers());
    EXPECT_FALSE(OntbrekendeRekening);
    EXPECT_EQ(Totaal(*db, 40000), 100);
    EXPECT_EQ(Totaal(*db, 8000), 100);
}

// The check for booked accounts (here and in the trial balance) walks the account index one account
// at a time; it finds what a DISTINCT over every line finds, in the same order: a line without
// account first, each number once (the column stores 8000 as 8000.0), an account stored as text
// and then as bytes last, and nothing for an empty table.
TEST_F(PeriodeCijfersTest, TheBookedAccountsWalkFindsEachDistinctAccountOnceInOrder) {
    const QString walk =
        PeriodeCijfers::GeboekteRekeningen() + " SELECT group_concat(quote(rek), ' ') FROM (SELECT rek FROM geboekt ORDER BY rek)";
    const QString distinct =
        "SELECT group_concat(quote(Reken), ' ') FROM (SELECT DISTINCT Reken FROM TABELB ORDER BY Reken)";
    ASSERT_TRUE(db->Exec("DELETE FROM TABELB"));
    EXPECT_EQ(db->Scalar(walk).toString(), QString());
    const struct {
        const char* waarden;
        const char* gevonden;
    } gevallen[] = {
        {"(8000), (8000), (1000)", "1000.0 8000.0"},
        {"(NULL), (X'01'), (8000), (8000.0), (-5), (0), (8000.5), ('Kas é'), (4611686018427387905), (NULL)",
         "NULL -5.0 0.0 8000.0 8000.5 4.6116860184273879039e+18 'Kas é' X'01'"},
        {"(NULL)", "NULL"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.waarden);
        ASSERT_TRUE(db->Exec("DELETE FROM TABELB"));
        ASSERT_TRUE(db->Exec(QStringLiteral("INSERT INTO TABELB (Reken) VALUES %1").arg(g.waarden)));
        EXPECT_EQ(db->Scalar(walk).toString(), db->Scalar(distinct).toString());
        EXPECT_EQ(db->Scalar(walk).toString(), g.gevonden);
    }
}

TEST_F(PeriodeCijfersTest, MenuCodeChoosesPeriodAndMessages) {
    ASSERT_TRUE(db->Exec("UPDATE TABELA SET VanDatum = '01-03-2024', TotDatum = '31-03-2024'"));
    Lijn feb = L("N", 8000, 100), maart = L("N", 8000, 200);
    feb.datum = "2024-02-10", maart.datum = "2024-03-10";
    ASSERT_TRUE(Voeg(*db, feb));
    ASSERT_TRUE(Voeg(*db, maart));

    HuidigeMenuKnop = MenuCode::Balans; // a period report: the report period of TABELA
    ASSERT_TRUE(frmBoekhouding::BerekenPeriodeCijfers());
    EXPECT_EQ(Totaal(*db, 8000), 200);
    EXPECT_EQ(PeriodeTotDatum, "31-03-2024");
    // The booking period in memory stays the one read, so booking and the next settings save
    // keep it.
    EXPECT_EQ(BoekingsPeriodeVan, "01-01-2024");
    EXPECT_EQ(BoekingsPeriodeTot, "31-12-2024");

    // The VAT returns leave their own status text standing.
    HuidigeMenuKnop = MenuCode::BTWOmzet1;
    MDIForm1::Instance().Mededeling("BTW-overzicht", 65280, 0, false);
    ASSERT_TRUE(frmBoekhouding::BerekenPeriodeCijfers());
    EXPECT_EQ(Paneel3(), "BTW-overzicht");

    // Booking: the period held in memory, whatever TABELA says.
    HuidigeMenuKnop = MenuCode::Boeken;
    BoekingsPeriodeVan = "01-01-2024", BoekingsPeriodeTot = "31-12-2024";
    ASSERT_TRUE(frmBoekhouding::BerekenPeriodeCijfers());
    EXPECT_EQ(Totaal(*db, 8000), 300);
    EXPECT_TRUE(GrootboekTest::IsRustTekst(Paneel3())) << Paneel3().toStdString();

    // No report period: nothing happens and the start message stays.
    PeriodeVanDatum = "--";
    ASSERT_TRUE(db->Exec("DELETE FROM TABELB"));
    EXPECT_FALSE(frmBoekhouding::BerekenPeriodeCijfers());
    EXPECT_EQ(Totaal(*db, 8000), 300);
    EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingAlleBoekingen);

    // A booking period that is no date: nothing recomputed.
    PeriodeVanDatum = "01-01-2024";
    BoekingsPeriodeTot = "31-13-2024";
    EXPECT_FALSE(frmBoekhouding::BerekenPeriodeCijfers());
    EXPECT_EQ(Totaal(*db, 8000), 300);
}

TEST_F(PeriodeCijfersTest, OtherScreensReachTheComputationThroughItsHookAndThePreparation) {
    ASSERT_TRUE(BerekenPeriodeCijfersActie);
    ASSERT_TRUE(Voeg(*db, L("N", 8000, 700)));
    EXPECT_TRUE(BerekenPeriodeCijfersActie());
    EXPECT_EQ(Totaal(*db, 8000), 700);

    ASSERT_TRUE(
        db->Exec("UPDATE TABELA SET VanDatum = '2024-01-01', TotDatum = '30-06-2024', UpdateDel = 1"));
    HuidigeMenuKnop = MenuCode::Exploitatierekening;
    ASSERT_TRUE(db->Exec("UPDATE TABELA SET Boekja_van = '01-01-2024', Boekja_tot = '31-12-2024'"));
    EXPECT_TRUE(frmBoekhouding::MaakPeriodeKlaarvoorPeriodieken());
    EXPECT_EQ(BoekingsPeriodeTot, "31-12-2024");
    // A later save of the settings keeps the booking period the row had.
    AdminKenmerken().ReplaceAdminKenmerken();
    EXPECT_EQ(db->Scalar("SELECT Boekja_van FROM TABELA").toString(), "01-01-2024");
    EXPECT_EQ(db->Scalar("SELECT Boekja_tot FROM TABELA").toString(), "31-12-2024");
    EXPECT_EQ(db->Scalar("SELECT VanDatum FROM TABELA").toString(), "01-01-2024");
    EXPECT_EQ(db->Scalar("SELECT UpdateDel FROM TABELA").toInt(), 0);
    EXPECT_EQ(Totaal(*db, 8000), 700);
}

// The contributions as one GROUP BY over the lines, the way the totals were first computed: the
// reference the computation, the attached-source totals and the follow-up must all agree with.
namespace {
const char* const GroupByReferentie = R"(
WITH g AS MATERIALIZED (
  SELECT coalesce(Reken, 0) AS a, coalesce(Tegen_REKE, 0) AS t, coalesce(BTW_REK, 0) AS w,
    sum(CASE WHEN DB_Soort IN ('I', 'V') AND coalesce(Relat, 0) <> 0 AND coalesce(Tegen_REKE, 0) <> 0
                  AND coalesce(Reken, 0) <> coalesce(Tegen_REKE, 0)
             THEN coalesce(Bedrag, 0) + coalesce(BTW_BEDRAG, 0)
             WHEN coalesce(Reken, 0) <> 0 THEN coalesce(Bedrag, 0)
             ELSE 0 END) AS eigen,
    sum(CASE WHEN DB_Soort = 'N' THEN -(coalesce(Bedrag, 0) + coalesce(BTW_BEDRAG, 0))
             WHEN DB_Soort IN ('I', 'V') THEN -coalesce(Bedrag, 0)
             ELSE 0 END) AS tegen,
    sum(CASE WHEN DB_Soort = 'B' THEN 0
             WHEN DB_Soort = 'I' AND coalesce(Relat, 0) <> 0 AND coalesce(Reken, 0) <> ? THEN -coalesce(BTW_BEDRAG, 0)
             WHEN DB_Soort = 'V' AND coalesce(Relat, 0) <> 0 AND coalesce(Reken, 0) <> ? THEN -coalesce(BTW_BEDRAG, 0)
             ELSE coalesce(BTW_BEDRAG, 0) END) AS btw
  FROM TABELB
  WHERE Datum BETWEEN ? AND ? AND coalesce(DICHT, 0) = 0
  GROUP BY 1, 2, 3)
SELECT CAST(rek AS INTEGER), sum(b) FROM (
  SELECT a AS rek, eigen AS b FROM g
  UNION ALL SELECT t, tegen FROM g WHERE t <> a
  UNION ALL SELECT w, btw FROM g WHERE w <> 0 AND w <> a AND w IN (SELECT BTW_REK FROM TABELW))
WHERE rek IN (SELECT reken FROM TABELR)
GROUP BY rek ORDER BY rek)";
} // namespace

TEST_F(PeriodeCijfersTest, EveryWayOfSummingGivesTheTotalsOfOneGroupByOverTheLines) {
    // Lines of every kind over the chart: relations or none, contra accounts equal to the own
    // account or not, VAT on code accounts and on others, closed lines, dates around the period.
    const qint64 rekeningen[] = {1100, 1300, 1600, 1650, 1701, 1703, 7001, 7002, 8000, 8001};
    const char* soorten[] = {"N", "I", "V", "F", "B"};
    const char* datums[] = {"2023-12-31", "2024-01-01", "2024-06-15", "2024-12-31", "2025-01-01"};
    quint32 x = 12345;
    const auto volgende = [&](quint32 n) {
        x = x * 1103515245u + 12345u;
        return (x >> 8) % n;
    };
    for (int i = 0; i < 400; ++i) {
        Lijn l = L(soorten[volgende(5)], rekeningen[volgende(10)], qint64(volgende(200000)) - 100000);
        l.tegen = volgende(3) == 0 ? 0 : rekeningen[volgende(10)];
        l.relat = volgende(2) == 0 ? 0 : 1 + volgende(20);
        l.btwrek = volgende(3) == 0 ? 0 : (volgende(2) ? 1701 : rekeningen[volgende(10)]);
        l.btwCenten = l.btwrek ? qint64(volgende(5000)) - 1000 : 0;
        l.datum = datums[volgende(5)];
        l.dicht = volgende(10) == 0;
        ASSERT_TRUE(Voeg(*db, l));
    }
    const std::array<qint64, 2> collectief{1600, 1300};
    std::vector<std::pair<qint64, qint64>> verwacht;
    {
        auto q = db->Query(GroupByReferentie, {1600, 1300, "2024-01-01", "2024-12-31"});
        ASSERT_TRUE(q);
        while (q->next())
            verwacht.emplace_back(q->value(0).toLongLong(), q->value(1).toLongLong());
    }
    ASSERT_GE(verwacht.size(), 8u);
    const auto totalen = [&] {
        std::vector<std::pair<qint64, qint64>> uit;
        for (const auto& [rek, centen] : verwacht)
            uit.emplace_back(rek, Totaal(*db, rek));
        return uit;
    };

    // The full computation, read through the date index and in one pass over the table.
    for (int pas = 0; pas < 2; ++pas) {
        SCOPED_TRACE(pas);
        ASSERT_TRUE(db->Exec("UPDATE TABELR SET bedrag = 0"));
        ASSERT_EQ(PeriodeCijfers::Bereken(*db, QDate(2024, 1, 1), QDate(2024, 12, 31), collectief).uitkomst,
                  PeriodeCijfers::Uitkomst::Berekend);
        EXPECT_EQ(totalen(), verwacht);
        // the date index: lines far outside the period make it a small part of the booked dates
        Lijn ver = L("N", 8000, 0);
        ver.datum = "1990-01-01";
        ASSERT_TRUE(Voeg(*db, ver));
        ver.datum = "2060-01-01";
        ASSERT_TRUE(Voeg(*db, ver));
    }

    // The totals of a source read as an attached schema.
    ASSERT_TRUE(PeriodeCijfers::TotalenVan(*db, "main", QDate(2024, 1, 1), QDate(2024, 12, 31), collectief));
    std::vector<std::pair<qint64, qint64>> bron;
    {
        auto q = db->Query("SELECT CAST(rek AS INTEGER), bedrag FROM temp.PeriodeTotalen WHERE rek IN "
                           "(SELECT reken FROM TABELR) ORDER BY rek");
        while (q && q->next())
            bron.emplace_back(q->value(0).toLongLong(), q->value(1).toLongLong());
    }
    EXPECT_EQ(bron, verwacht);

    // The follow-up sets exactly the accounts given to the computation's totals: accounts whose
    // own lines are a good part of the table (the period read whole) and one account (its lines
    // found through the indexes).
    for (const std::set<qint64>& geraakt :
         {std::set<qint64>{1300, 1701, 8000, 7001}, std::set<qint64>{1650}}) {
        SCOPED_TRACE(geraakt.size());
        ASSERT_TRUE(db->Exec("UPDATE TABELR SET bedrag = 4242"));
        ASSERT_TRUE(
            PeriodeCijfers::WerkBij(*db, geraakt, QDate(2024, 1, 1), QDate(2024, 12, 31), collectief));
        for (const auto& [rek, centen] : verwacht)
            EXPECT_EQ(Totaal(*db, rek), geraakt.count(rek) ? centen : 4242) << rek;
    }
}

// The groups are summed in whole cents as the lines are read; a line with an amount that is not
// a whole number, or an account that is text, leaves the sums to SQLite as the one GROUP BY does
// them: an amount with decimals keeps them, an account "8000abc" is not account 8000.
TEST_F(PeriodeCijfersTest, LinesThatAreNoWholeNumbersGiveTheTotalsOfTheGroupByAsWell) {
    const std::array<qint64, 2> collectief{1600, 1300};
    const auto lees = [&](const QString& sql, const QVariantList& params) {
        std::vector<std::pair<qint64, double>> uit;
        auto q = db->Query(sql, params);
        while (q && q->next())
            uit.emplace_back(q->value(0).toLongLong(), q->value(1).toDouble());
        return uit;
    };
    const auto vergelijk = [&] {
        EXPECT_TRUE(
            PeriodeCijfers::TotalenVan(*db, "main", QDate(2024, 1, 1), QDate(2024, 12, 31), collectief));
        const auto totalen = lees("SELECT CAST(rek AS INTEGER), bedrag FROM temp.PeriodeTotalen WHERE rek IN "
                                  "(SELECT reken FROM TABELR) ORDER BY rek",
                                  {});
        const auto verwacht = lees(GroupByReferentie, {1600, 1300, "2024-01-01", "2024-12-31"});
        EXPECT_EQ(totalen, verwacht);
        return totalen;
    };
    for (int i = 0; i < 6; ++i) {
        Lijn l = L(i % 2 ? "N" : "V", i % 3 ? 8000 : 1100, 1000 + i);
        l.tegen = i % 2 ? 1100 : 1300;
        l.relat = i % 2;
        l.datum = "2024-03-01";
        ASSERT_TRUE(Voeg(*db, l));
    }
    const auto heel = vergelijk();
    ASSERT_FALSE(heel.empty());
    ASSERT_TRUE(db->Exec("UPDATE TABELB SET Bedrag = 250.5 WHERE rowid = (SELECT min(rowid) FROM TABELB)"));
    const auto deel = vergelijk();
    EXPECT_TRUE(
        std::any_of(deel.begin(), deel.end(), [](const auto& r) { return r.second != qint64(r.second); }));
    ASSERT_TRUE(
        db->Exec("UPDATE TABELB SET Reken = '8000abc' WHERE rowid = (SELECT max(rowid) FROM TABELB)"));
    ASSERT_EQ(db->Scalar("SELECT typeof(Reken) FROM TABELB WHERE rowid = (SELECT max(rowid) FROM TABELB)"),
              "text");
    EXPECT_NE(vergelijk(), deel);
}

// The follow-up after saved lines adds what the changed lines give (or, after a change it cannot
// follow, sums the accounts again): after every kind of change, one after the other on one
// connection, every stored total is what a full computation of the period gives.
TEST_F(PeriodeCijfersTest, TheFollowUpOfChangedLinesKeepsEveryTotalAsTheFullComputationGivesIt) {
    const std::array<qint64, 2> collectief{1600, 1300};
    const QDate van(2024, 1, 1), tot(2024, 12, 31);
    auto alleRekeningen = [&] {
        std::set<qint64> r;
        for (const auto& [rek, bedrag] : GrootboekTest::Totalen(*db))
            r.insert(rek);
        return r;
    };
    Lijn basis = L("N", 8000, 5000);
    basis.tegen = 1100, basis.btwrek = 1701, basis.btwCenten = 1050;
    ASSERT_TRUE(Voeg(*db, basis));
    ASSERT_EQ(PeriodeCijfers::Bereken(*db, van, tot, collectief).uitkomst, PeriodeCijfers::Uitkomst::Berekend);

    auto rel = [&](QString soort, qint64 reken, qint64 tegen, qint64 relat, qint64 btwrek, qint64 centen) {
        Lijn l = L(soort, reken, centen);
        l.tegen = tegen, l.relat = relat, l.btwrek = btwrek, l.btwCenten = centen / 5;
        return l;
    };
    struct Stap {
        const char* naam;
        std::function<bool()> doe;
        std::set<qint64> rekeningen; // what the caller names; empty: every account of the chart
        QDate van, tot;
    };
    const Stap stappen[] = {
        {"lines of every journal kind, a closed one and one outside the period",
         [&] {
             Lijn dicht = rel("I", 7001, 1600, 5, 1703, 999);
             dicht.dicht = true;
             Lijn buiten = rel("V", 8001, 1300, 7, 1701, 777);
             buiten.datum = "2025-01-02";
             for (const Lijn& l : {rel("I", 7001, 1600, 5, 1703, 12100), rel("I", 7001, 1600, 0, 1703, 2000),
                                   rel("V", 8001, 1300, 7, 1701, 30000), rel("B", 1100, 0, 0, 1701, 4000),
                                   rel("F", 8001, 1300, 0, 1701, 6000), rel("I", 7002, 1650, 5, 1703, 1500), dicht,
                                   buiten})
                 if (!Voeg(*db, l)) return false;
             return true;
         },
         {8000},
         van,
         tot},
        {"an amount, an account, a date out of the period and a line closed",
         [&] {
             return db->Exec("UPDATE TABELB SET Bedrag = Bedrag * 3 WHERE Regel = 2") &&
                    db->Exec("UPDATE TABELB SET Reken = 8000 WHERE Regel = 4") &&
                    db->Exec("UPDATE TABELB SET Datum = '2023-12-31' WHERE Regel = 3") &&
                    db->Exec("UPDATE TABELB SET DICHT = 1 WHERE Regel = 5");
         },
         {8000},
         van,
         tot},
        {"a line deleted and a line renumbered",
         [&] {
             return db->Exec("DELETE FROM TABELB WHERE Regel = 6") &&
                    db->Exec("UPDATE TABELB SET Regel = Regel + 100 WHERE Regel = 7");
         },
         {8000},
         van,
         tot},
        {"bank-journal lines saved as the booking screen saves them, the balance written onto the contra "
         "account before the follow-up",
         [&] {
             HuidigDagboek = {"BANK", "N", "1100"};
             for (qint64 centen : {3300, -1250}) {
                 Lijn l = rel("N", 8000, 1100, 0, 1701, centen);
                 l.s = "BANK";
                 if (!Voeg(*db, l) || !frmBoekhouding::BerekenDagboeksaldo(nullptr)) return false;
             }
             return true;
         },
         {8000, 1100, 1701},
         van,
         tot},
        {"a bank line changed, one moved out of the period and one deleted",
         [&] {
             return db->Exec("UPDATE TABELB SET Bedrag = Bedrag + 7, BTW_BEDRAG = 3 WHERE S = 'BANK' AND Bedrag = 3300") &&
                    db->Exec("UPDATE TABELB SET S = 'BANK', Tegen_REKE = 1100 WHERE S = 'KAS' AND Regel = 1") &&
                    db->Exec("UPDATE TABELB SET Datum = '2025-02-01' WHERE S = 'BANK' AND Bedrag = -1250") &&
                    db->Exec("DELETE FROM TABELB WHERE S = 'BANK' AND Regel = (SELECT min(Regel) FROM TABELB "
                             "WHERE S = 'BANK' AND Bedrag <> -1250)");
         },
         {8000, 1100, 1701},
         van,
         tot},
        {"a line written through another connection to the file",
         [&] {
             platform::Database ander;
             if (!ander.Open(ScratchPath("PC.db"))) return false;
             Lijn l = rel("N", 8000, 1100, 0, 1701, 6100);
             l.s = "BANK";
             return Voeg(ander, l);
         },
         {},
         van,
         tot},
        {"a save that was rolled back, then one that was kept",
         [&] {
             {
                 platform::Transaction tx(*db);
                 if (!Voeg(*db, rel("V", 8001, 1300, 7, 1701, 88800)) ||
                     !PeriodeCijfers::WerkBij(*db, {8001}, van, tot, collectief))
                     return false;
                 tx.Rollback();
             }
             return Voeg(*db, rel("V", 8001, 1300, 8, 1701, 1234));
         },
         {8001},
         van,
         tot},
        {"a total written by another routine (a journal's balance on its contra account)",
         [&] {
             return Voeg(*db, rel("N", 8000, 1100, 0, 1701, 2500)) &&
                    db->Exec("UPDATE TABELR SET bedrag = 999 WHERE reken = 1100");
         },
         {8000, 1100, 1701},
         van,
         tot},
        {"the VAT account of a code changed",
         [&] {
             return db->Exec("UPDATE TABELW SET BTW_REK = 1703 WHERE BTW_REK = 1701") &&
                    Voeg(*db, rel("N", 8000, 1100, 0, 1703, 700));
         },
         {},
         van,
         tot},
        {"a chart row added with a line on it",
         [&] { return Rekening(*db, 1200) && Voeg(*db, rel("N", 1200, 1100, 0, 0, 4321)); },
         {},
         van,
         tot},
        {"more lines than the log keeps",
         [&] {
             return db->Exec(
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25000) "
                 "INSERT INTO TABELB (S, DB_Soort, Regel, Reken, Tegen_REKE, Relat, Datum, Bedrag, BTW_REK, "
                 "BTW_BEDRAG, DICHT) SELECT 'KAS', 'N', 1000 + i, 8000, 1100, 0, '2024-05-01', i, 1703, 1, 0 "
                 "FROM n");
         },
         {},
         van,
         tot},
        {"a line saved after the booking period changed",
         [&] { return Voeg(*db, rel("N", 8000, 1100, 0, 1703, 500)); },
         {},
         QDate(2024, 3, 1),
         QDate(2024, 12, 31)},
    };
    for (const Stap& stap : stappen) {
        SCOPED_TRACE(stap.naam);
        ASSERT_TRUE(stap.doe()) << db->LastError().toStdString();
        const auto rekeningen = stap.rekeningen.empty() ? alleRekeningen() : stap.rekeningen;
        ASSERT_TRUE(PeriodeCijfers::WerkBij(*db, rekeningen, stap.van, stap.tot, collectief))
            << db->LastError().toStdString();
        std::map<qint64, qint64> verwacht;
        {
            platform::Transaction tx(*db);
            ASSERT_EQ(PeriodeCijfers::Bereken(*db, stap.van, stap.tot, collectief).uitkomst,
                      PeriodeCijfers::Uitkomst::Berekend);
            verwacht = GrootboekTest::Totalen(*db);
            tx.Rollback();
        }
        EXPECT_EQ(GrootboekTest::Totalen(*db), verwacht);

        // The journal balances the booking screen shows, each against one pass over every line;
        // the normal journals' balance is written onto their contra account, which the follow-up
        // that names it puts right again (the next step checks it).
        BoekingsPeriodeVan = stap.van.toString("dd-MM-yyyy");
        BoekingsPeriodeTot = stap.tot.toString("dd-MM-yyyy");
        const struct {
            QStringList dagboek;
            const char* som; // over TABELB; ? the period's first and last day where it has them
        } dagboeken[] = {
            {{"BANK", "N", "1100"},
             "SELECT coalesce(sum(CASE WHEN DB_Soort NOT IN ('N', 'F') AND Reken = 1100 THEN 1 "
             "WHEN S = 'BANK' AND DB_Soort = 'N' AND Tegen_REKE = 1100 THEN -1 ELSE 0 END * "
             "(coalesce(Bedrag, 0) + coalesce(BTW_BEDRAG, 0))), 0) FROM TABELB NOT INDEXED WHERE Datum BETWEEN ? AND ?"},
            {{"KAS", "N", "1100"},
             "SELECT coalesce(sum(CASE WHEN DB_Soort NOT IN ('N', 'F') AND Reken = 1100 THEN 1 "
             "WHEN S = 'KAS' AND DB_Soort = 'N' AND Tegen_REKE = 1100 THEN -1 ELSE 0 END * "
             "(coalesce(Bedrag, 0) + coalesce(BTW_BEDRAG, 0))), 0) FROM TABELB NOT INDEXED WHERE Datum BETWEEN ? AND ?"},
            {{"INKOOP", "I", "1600"},
             "SELECT -coalesce(sum(coalesce(Bedrag, 0) + coalesce(BTW_BEDRAG, 0)), 0) FROM TABELB NOT INDEXED "
             "WHERE S = 'INKOOP' AND DB_Soort = 'I' AND (coalesce(Tegen_REKE, 0) = 0 OR SubAdmin <> '') "
             "AND Datum BETWEEN ? AND ?"},
            {{"BAL", "B", "0"},
             "SELECT -coalesce(sum(coalesce(Bedrag, 0) + coalesce(BTW_BEDRAG, 0)), 0) FROM TABELB NOT INDEXED "
             "WHERE S = 'BAL' AND DB_Soort = 'B'"},
        };
        for (const auto& d : dagboeken) {
            SCOPED_TRACE(d.dagboek.join(' ').toStdString());
            HuidigDagboek = d.dagboek;
            ASSERT_TRUE(frmBoekhouding::BerekenDagboeksaldo(nullptr)) << db->LastError().toStdString();
            const QVariantList periode{stap.van.toString(Qt::ISODate), stap.tot.toString(Qt::ISODate)};
            EXPECT_EQ(DagboekSaldo.InCenten(),
                      db->Scalar(d.som, QString(d.som).contains('?') ? periode : QVariantList()).toLongLong());
        }
        // The screen's follow-up names the journal's contra account.
        ASSERT_TRUE(PeriodeCijfers::WerkBij(*db, {1100}, stap.van, stap.tot, collectief));
    }
}

// The totals of the accounts `geraakt` on `d` are those of the full computation (worked out in a
// transaction rolled back after it).
void ZijnDeTotalenVanDeBerekening(platform::Database& d, const std::set<qint64>& geraakt, const QDate& van,
                                  const QDate& tot, const std::array<qint64, 2>& collectief) {
    std::map<qint64, qint64> verwacht;
    {
        platform::Transaction tx(d);
        ASSERT_EQ(PeriodeCijfers::Bereken(d, van, tot, collectief).uitkomst, PeriodeCijfers::Uitkomst::Berekend);
        verwacht = GrootboekTest::Totalen(d);
        tx.Rollback();
    }
    const auto totalen = GrootboekTest::Totalen(d);
    for (qint64 r : geraakt)
        EXPECT_EQ(totalen.at(r), verwacht.at(r)) << "account " << r;
}

// The follow-up asks at every save whether its triggers stand (its log's on the connection, the
// record's guards in the file), with questions it keeps prepared on the connection. A connection
// that already asked must still see triggers gone since: made in a transaction that was rolled
// back, or dropped with the booking table by another connection that rebuilt it. Each case then
// saves on the same connection; the follow-up makes them anew, so its totals are still the full
// computation's and the guards stand in the file.
TEST_F(PeriodeCijfersTest, TheTriggersAreMadeAnewOnAConnectionThatSawThemBeforeTheyWent) {
    const std::array<qint64, 2> collectief{1600, 1300};
    const QDate van(2024, 1, 1), tot(2024, 12, 31);
    ASSERT_TRUE(Voeg(*db, Kas(8000, 5000)));
    ASSERT_EQ(PeriodeCijfers::Bereken(*db, van, tot, collectief).uitkomst, PeriodeCijfers::Uitkomst::Berekend);
    const std::set<qint64> geraakt{8000, 1100, 1701};
    auto bewaar = [&](platform::Database& d, qint64 centen) {
        return Voeg(d, Kas(8000, centen)) && PeriodeCijfers::WerkBij(d, geraakt, van, tot, collectief);
    };
    auto aantal = [](platform::Database& d, const char* sql) { return d.Scalar(QString::fromLatin1(sql)).toLongLong(); };
    const struct {
        const char* naam;
        // What happens to connection `d` after its first follow-up asked for the triggers.
        std::function<bool(platform::Database& d)> weg;
    } gevallen[] = {
        {"the first follow-up of a new connection rolled back with the transaction around it",
         [&](platform::Database& d) {
             platform::Transaction tx(d);
             if (!bewaar(d, 300)) return false;
             tx.Rollback();
             return aantal(d, "SELECT count(*) FROM temp.sqlite_master WHERE type = 'trigger'") == 0;
         }},
        {"the booking table rebuilt through another connection",
         [&](platform::Database& d) {
             if (!bewaar(d, 300)) return false;
             platform::Database ander;
             return ander.Open(ScratchPath("PC.db")) &&
                    ander.Exec("CREATE TABLE nieuw AS SELECT * FROM TABELB") && ander.Exec("DROP TABLE TABELB") &&
                    ander.Exec("ALTER TABLE nieuw RENAME TO TABELB") &&
                    aantal(ander, "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'TABELB'") == 0;
         }},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        platform::Database d;
        ASSERT_TRUE(d.Open(ScratchPath("PC.db")));
        ASSERT_TRUE(geval.weg(d)) << d.LastError().toStdString();
        ASSERT_TRUE(bewaar(d, -250)) << d.LastError().toStdString();
        EXPECT_EQ(aantal(d, "SELECT count(*) FROM temp.sqlite_master WHERE type = 'trigger' AND name LIKE 'RegelDelta%'"), 11);
        EXPECT_EQ(aantal(d, "SELECT count(*) FROM main.sqlite_master WHERE type = 'trigger' AND name LIKE 'TotalenStand%'"), 9);
        // A line written afterwards is followed by the connection's log.
        ASSERT_TRUE(bewaar(d, 410)) << d.LastError().toStdString();
        ZijnDeTotalenVanDeBerekening(d, geraakt, van, tot, collectief);
    }
}

// Whatever is written right after an opening, before any follow-up, reaches the connection's log
// while the file's totals are current, in every way a write comes (a statement of its own or a
// kept one, on its own or inside a save): the logged lines, the difference of a total another
// routine wrote, the basis ended by a chart row or a VAT code's account. A file whose totals are
// not current has nothing to follow on from: its opening makes no log at all, and the first
// save sums the lines again. Either way the first save leaves the full computation's totals.
TEST_F(PeriodeCijfersTest, AWriteRightAfterTheOpeningReachesTheLogOnlyWhereTheFilesTotalsAreCurrent) {
    const std::array<qint64, 2> collectief{1600, 1300};
    const QDate van(2024, 1, 1), tot(2024, 12, 31);
    for (qint64 centen : {5000, 12100, -3000})
        ASSERT_TRUE(Voeg(*db, Kas(8000, centen)));
    ASSERT_EQ(PeriodeCijfers::Bereken(*db, van, tot, collectief).uitkomst, PeriodeCijfers::Uitkomst::Berekend);
    DatabaseVerbinding.reset();
    db = nullptr;
    const std::set<qint64> geraakt{8000, 8001, 1100, 1701, 1703, 7002};
    auto aantal = [](platform::Database& d, const char* sql) { return d.Scalar(QString::fromLatin1(sql)).toLongLong(); };
    const char* const regelsGelogd = "SELECT count(*) FROM temp.RegelDelta";
    const char* const basisLoopt = "SELECT count(*) FROM temp.TotalenBasis WHERE volg = 1";
    const struct {
        const char* naam;
        std::function<bool(platform::Database&)> schrijf;
        const char* gelogd; // what the log holds after it, while the totals were current
        qint64 verwacht;
    } gevallen[] = {
        {"a line added by a statement of its own", [&](platform::Database& d) { return Voeg(d, Kas(8001, 4400)); },
         regelsGelogd, 1},
        {"a line changed by a kept statement",
         [](platform::Database& d) {
             return d.ExecKept(QStringLiteral("UPDATE TABELB SET Bedrag = Bedrag + 250, Reken = 8001 WHERE Regel = 2"));
         },
         regelsGelogd, 2},
        {"a line deleted in a save",
         [](platform::Database& d) {
             platform::Transaction tx(d);
             return d.Exec(QStringLiteral("DELETE FROM TABELB WHERE Regel = 3")) && tx.Commit();
         },
         regelsGelogd, 1},
        {"a stored total written, as a journal's balance is",
         [](platform::Database& d) {
             return d.Exec(QStringLiteral("UPDATE TABELR SET bedrag = coalesce(bedrag, 0) + 700 WHERE reken = 1100"));
         },
         "SELECT verschil FROM temp.TotaalBuitenGezet WHERE rek = 1100", 700},
        {"a VAT code's account changed",
         [](platform::Database& d) {
             platform::Transaction tx(d);
             return d.ExecKept(QStringLiteral("UPDATE TABELW SET BTW_REK = 1703 WHERE BTW_REK = 1701")) && tx.Commit();
         },
         basisLoopt, 0},
        {"a chart row added", [](platform::Database& d) { return Rekening(d, 7002); }, basisLoopt, 0},
    };
    int n = 0;
    for (const bool actueel : {true, false}) {
        for (const auto& geval : gevallen) {
            SCOPED_TRACE(std::string(actueel ? "current totals, " : "totals not current, ") + geval.naam);
            const QString kopie = ScratchPath(QStringLiteral("open%1.db").arg(++n));
            ASSERT_TRUE(QFile::copy(ScratchPath("PC.db"), kopie));
            if (!actueel) {
                // Another program (a connection without the log) changed a line since.
                platform::Database ander;
                ASSERT_TRUE(ander.Open(kopie));
                ASSERT_TRUE(ander.Exec(QStringLiteral("UPDATE TABELB SET Bedrag = Bedrag + 100 WHERE Regel = 1")));
            }
            ASSERT_EQ(AdministratieOpenen::Open(kopie), OpenUitkomst::Geopend);
            auto& d = *DatabaseVerbinding;
            if (!actueel)
                EXPECT_EQ(aantal(d, "SELECT count(*) FROM pragma_database_list WHERE name = 'temp'"), 0)
                    << "the opening made or looked into a temporary database";
            ASSERT_TRUE(geval.schrijf(d)) << d.LastError().toStdString();
            if (actueel)
                EXPECT_EQ(aantal(d, geval.gelogd), geval.verwacht);
            else
                EXPECT_EQ(aantal(d, "SELECT count(*) FROM temp.sqlite_master"), 0);
            {
                platform::Transaction tx(d);
                ASSERT_TRUE(PeriodeCijfers::WerkBij(d, geraakt, van, tot, collectief) && tx.Commit())
                    << d.LastError().toStdString();
            }
            ZijnDeTotalenVanDeBerekening(d, geraakt, van, tot, collectief);
            DatabaseVerbinding.reset();
        }
    }
}

// A save runs the follow-up's statements again with other values: the connection keeps them
// prepared, so a second save parses and plans none of them anew (each one that was is named), and
// its totals are still the full computation's.
TEST_F(PeriodeCijfersTest, ASecondSavesFollowUpRunsTheStatementsTheFirstPrepared) {
    const std::array<qint64, 2> collectief{1600, 1300};
    const QDate van(2024, 1, 1), tot(2024, 12, 31);
    ASSERT_TRUE(Voeg(*db, Kas(8000, 5000)));
    ASSERT_EQ(PeriodeCijfers::Bereken(*db, van, tot, collectief).uitkomst, PeriodeCijfers::Uitkomst::Berekend);
    const std::set<qint64> geraakt{8000, 1100, 1701};
    // `volg` starts once the line is written (by the test's own statement): what follows is the
    // follow-up's and the commit's.
    auto bewaar = [&](qint64 centen, const std::function<void()>& volg) {
        platform::Transaction tx(*db);
        if (!Voeg(*db, Kas(8000, centen))) return false;
        volg();
        return PeriodeCijfers::WerkBij(*db, geraakt, van, tot, collectief) && tx.Commit();
    };
    ASSERT_TRUE(bewaar(300, [] {})) << db->LastError().toStdString();

    sqlite3* h = *static_cast<sqlite3* const*>(db->Handle().driver()->handle().constData());
    struct Telling {
        std::set<sqlite3_stmt*> bestaand;
        int gelopen = 0;
        std::vector<std::string> nieuw;
    } t;
    const bool gelukt = bewaar(-250, [&] {
        for (sqlite3_stmt* s = sqlite3_next_stmt(h, nullptr); s; s = sqlite3_next_stmt(h, s))
            t.bestaand.insert(s);
        sqlite3_trace_v2(
            h, SQLITE_TRACE_STMT,
            [](unsigned, void* c, void* p, void* x) {
                auto* tel = static_cast<Telling*>(c);
                const char* tekst = static_cast<const char*>(x);
                if (tekst && tekst[0] == '-' && tekst[1] == '-') return 0; // a trigger's body
                ++tel->gelopen;
                auto* s = static_cast<sqlite3_stmt*>(p);
                if (!tel->bestaand.count(s)) tel->nieuw.emplace_back(sqlite3_sql(s));
                return 0;
            },
            &t);
    });
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    ASSERT_TRUE(gelukt) << db->LastError().toStdString();
    EXPECT_GE(t.gelopen, 20);
    for (const std::string& sql : t.nieuw)
        ADD_FAILURE() << "prepared anew at the second save: " << sql;
    ZijnDeTotalenVanDeBerekening(*db, geraakt, van, tot, collectief);
}

// The totals a computation or a follow-up left in the file are taken up by the next connection
// (the next start of the program, another workstation) as they stand, as long as nothing changed
// what they are made of since; a line, a stored total or a VAT code's account changed by another
// program, or the guard of that record dropped by one, makes the next save sum the lines again.
// Each case starts from a copy of the file as the program left it, changed by the sqlite3 program
// itself; the totals the next connection's save leaves are held against the full computation.
TEST_F(PeriodeCijfersTest, ANewConnectionTakesUpTheFilesTotalsOnlyWhileNothingChangedThem) {
    const std::array<qint64, 2> collectief{1600, 1300};
    const QDate van(2024, 1, 1), tot(2024, 12, 31);
    auto rel = [&](QString soort, qint64 reken, qint64 tegen, qint64 relat, qint64 btwrek, qint64 centen) {
        Lijn l = L(soort, reken, centen);
        l.tegen = tegen, l.relat = relat, l.btwrek = btwrek, l.btwCenten = centen / 5;
        return l;
    };
    for (const Lijn& l : {rel("N", 8000, 1100, 0, 1701, 5000), rel("I", 7001, 1600, 5, 1703, 12100),
                          rel("V", 8001, 1300, 7, 1701, 30000), rel("V", 8000, 1300, 0, 1701, 2500),
                          rel("B", 8001, 0, 0, 1701, 4000)})
        ASSERT_TRUE(Voeg(*db, l));
    ASSERT_EQ(PeriodeCijfers::Bereken(*db, van, tot, collectief).uitkomst, PeriodeCijfers::Uitkomst::Berekend);
    // A save as the booking screen makes it: the line, the journal's balance on its contra
    // account and the follow-up of the accounts it touches, in one transaction.
    HuidigDagboek = {"KAS", "N", "1100"};
    const std::set<qint64> geraakt{8000, 1100, 1701, 1703, 1600, 1300};
    auto bewaar = [&](platform::Database& d, qint64 centen) {
        platform::Transaction tx(d);
        return Voeg(d, rel("N", 8000, 1100, 0, 1701, centen)) && frmBoekhouding::BerekenDagboeksaldo(nullptr) &&
               PeriodeCijfers::WerkBij(d, geraakt, van, tot, collectief) && tx.Commit();
    };
    ASSERT_TRUE(bewaar(*db, 700)) << db->LastError().toStdString();
    // The screen closes (writing its journal's balance onto the contra account again), the
    // program ends.
    ASSERT_TRUE(frmBoekhouding::BerekenDagboeksaldo(nullptr)) << db->LastError().toStdString();
    DatabaseVerbinding.reset();
    db = nullptr;

    const struct {
        const char* naam;
        const char* sql; // what the sqlite3 program does to the file before the next start
        bool opgenomen = false; // the totals are followed on from
    } gevallen[] = {
        {"nothing", "", true},
        {"the settings row written, as a start and a close write it", "UPDATE TABELA SET UpdateDel = 1;", true},
        {"a line of a named account changed", "UPDATE TABELB SET Bedrag = Bedrag + 100 WHERE Reken = 8000 AND Regel = 1;"},
        {"a line added", "INSERT INTO TABELB (S, DB_Soort, Regel, Reken, Tegen_REKE, Relat, Datum, Bedrag, BTW_REK, "
                         "BTW_BEDRAG, DICHT) VALUES ('KAS', 'N', 900, 8000, 1100, 0, '2024-06-01', 4444, 1701, 11, 0);"},
        {"a line deleted", "DELETE FROM TABELB WHERE Regel = 4;"},
        {"a stored total written", "UPDATE TABELR SET bedrag = 12345 WHERE reken = 8000;"},
        {"a VAT code's account changed", "UPDATE TABELW SET BTW_REK = 1703 WHERE BTW_REK = 1701;"},
        {"the guard dropped, then a line changed",
         "DROP TRIGGER TotalenStandRegelAnders; UPDATE TABELB SET Bedrag = Bedrag - 300 WHERE Reken = 8000 AND Regel = 1;"},
    };
    // The sqlite3 program runs `sql` on the file; the next start opens the administration and the
    // user saves a line.
    auto elders = [](const QString& pad, const char* sql) {
        if (!*sql) return ::testing::AssertionSuccess();
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {pad, QString::fromLatin1(sql)});
        if (!sqlite.waitForFinished(20000) || sqlite.exitCode() != 0)
            return ::testing::AssertionFailure() << sqlite.readAllStandardError().toStdString();
        return ::testing::AssertionSuccess();
    };
    auto start = [&](const QString& pad, bool opgenomen) {
        ASSERT_EQ(AdministratieOpenen::Open(pad), OpenUitkomst::Geopend);
        auto& d = *DatabaseVerbinding;
        EXPECT_EQ(PeriodeCijfers::VolgVanafHier(d), opgenomen);
        ASSERT_TRUE(bewaar(d, -250)) << d.LastError().toStdString();
        ZijnDeTotalenVanDeBerekening(d, geraakt, van, tot, collectief);
        DatabaseVerbinding.reset();
    };
    int n = 0;
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        const QString kopie = ScratchPath(QStringLiteral("kopie%1.db").arg(++n));
        ASSERT_TRUE(QFile::copy(ScratchPath("PC.db"), kopie));
        ASSERT_TRUE(elders(kopie, geval.sql));
        start(kopie, geval.opgenomen);
    }
    // The booking table rebuilt by another program (as an upgrade rebuilds a table) loses its
    // triggers; the save after it puts them back, so a line changed after that is still seen.
    SCOPED_TRACE("the booking table rebuilt, saved on, then a line changed");
    const QString kopie = ScratchPath(QStringLiteral("herbouwd.db"));
    ASSERT_TRUE(QFile::copy(ScratchPath("PC.db"), kopie));
    ASSERT_TRUE(elders(kopie, "CREATE TABLE nieuw AS SELECT * FROM TABELB; DROP TABLE TABELB; "
                              "ALTER TABLE nieuw RENAME TO TABELB;"));
    start(kopie, false);
    ASSERT_TRUE(elders(kopie, "UPDATE TABELB SET Bedrag = Bedrag + 100 WHERE Reken = 8000 AND Regel = 1;"));
    start(kopie, false);
}
