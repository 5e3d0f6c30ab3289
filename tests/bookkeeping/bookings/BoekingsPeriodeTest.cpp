/*
 * Checks how booking dates are tied to the period: the period number, the date test at entry, the
 * closed-line test and the renumbering of opening-balance lines. The functions take much of their
 * input from globals such as HuidigDagboek and BoekingsPeriodeVan and report through others such
 * as HuidigePeriode, MagDoorgaan and the message panel, so the tests set the first and read the
 * second around the calls. Only the last test opens a database.
 */
#include "bookkeeping/bookings/GrootboekTestHelpers.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "platform/FlexGrid.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

using namespace module1ext;
using BoekingTest::Lijn;
using BoekingTest::Voeg;

class BoekingsPeriodeTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        MDIForm1::Instance().Tag = TagBoekhouding;
        // Element 1 is the journal kind, which the tests overwrite to switch to an opening balance
        // (B) or an invoice journal (F).
        HuidigDagboek = {"KAS", "N", "1000", "", ""};
    }
};

TEST_F(BoekingsPeriodeTest, PeriodNumberFollowsThePeriodLength) {
    // The length of van to tot picks the unit and the date picks the number within the year:
    // 10-11-2024 gives 4 with a quarter but 1 with a whole year. Kind B overrides this: the dates
    // of the first row, which give 2 under N, give 1.
    struct Geval {
        const char *datum, *van, *tot, *soort;
        int periode;
    } gevallen[] = {
        {"15-02-2024", "01-02-2024", "28-02-2024", "N", 2}, // 28 days: the month
        {"15-05-2024", "01-02-2024", "28-02-2024", "N", 5}, // a date after it: its own month
        {"10-05-2024", "01-04-2024", "30-06-2024", "N", 2}, // 91 days: the quarter
        {"10-03-2024", "01-01-2024", "31-03-2024", "N", 1}, // 91 days in a leap year
        {"10-11-2024", "01-01-2024", "31-03-2024", "N", 4},
        {"10-11-2024", "01-01-2024", "31-12-2024", "N", 1},  // a year
        {"10-11-2024", "01-12-9999", "31-12-9999", "N", 11}, // 31-12-9999 without the extra day: 30 days
        {"15-02-2024", "01-02-2024", "28-02-2024", "B", 1},  // opening balance
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.datum + std::string(" ") + g.van + ".." + g.tot);
        HuidigDagboek[1] = g.soort;
        EXPECT_EQ(frmBoekhouding::BerekenPeriodeobvLengte(g.datum, g.van, g.tot), g.periode);
        EXPECT_EQ(HuidigePeriode, g.periode);
    }
}

TEST_F(BoekingsPeriodeTest, DateTestWarnsAfterAndRefusesBeforeThePeriod) {
    BoekingsPeriodeVan = "01-02-2024";
    BoekingsPeriodeTot = "29-02-2024";
    platform::FlexGrid grid;
    grid.SetCols(10);
    grid.SetRows(2);
    // The same counter goes into all the calls below, because it carries the warning from one
    // Enter to the next; once the warned date is let through it is back at 0.
    int teller = 0;
    // Both bounds are inside.
    EXPECT_TRUE(frmBoekhouding::ValtDatuminBoekingsperiode(&grid, "01-02-2024", teller));
    EXPECT_TRUE(frmBoekhouding::ValtDatuminBoekingsperiode(&grid, "29-02-2024", teller));
    EXPECT_EQ(HuidigePeriode, 2);
    // After the period: the first Enter warns, the second goes on.
    EXPECT_FALSE(frmBoekhouding::ValtDatuminBoekingsperiode(&grid, "15-05-2024", teller));
    EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingNaPeriode);
    EXPECT_TRUE(MagDoorgaan);
    EXPECT_EQ(HuidigePeriode, 5);
    EXPECT_TRUE(frmBoekhouding::ValtDatuminBoekingsperiode(&grid, "15-05-2024", teller));
    EXPECT_EQ(teller, 0);
    EXPECT_TRUE(GrootboekTest::IsRustTekst(Paneel3())) << Paneel3().toStdString();
    // Before the period: refused however often.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(frmBoekhouding::ValtDatuminBoekingsperiode(&grid, "31-01-2024", teller));
    EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingVoorPeriode);
    EXPECT_EQ(teller, 1);
    EXPECT_FALSE(MagDoorgaan);
    // No date: back to the date column, and said.
    WisMelding();
    // Starts away from column 6, so that the check on Col() shows that the call moved it.
    grid.SetCol(2);
    EXPECT_FALSE(frmBoekhouding::ValtDatuminBoekingsperiode(&grid, "31-02-2024", teller));
    EXPECT_EQ(grid.Col(), 6);
    EXPECT_EQ(HuidigeKolom, 6);
    EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingGeenDatum);
    // An empty bound takes the fiscal year and keeps it.
    BoekingsPeriodeTot.clear();
    AdminBoekjaar = "2024";
    EXPECT_TRUE(frmBoekhouding::ValtDatuminBoekingsperiode(&grid, "15-11-2024", teller));
    EXPECT_EQ(BoekingsPeriodeTot, "31-12-2024");
    // The invoice date gets no second chance.
    EXPECT_FALSE(frmBoekhouding::IsBoekJaarGelijkAanFactuurJaar("01-01-2025"));
    // The end of this range is the 31-12-2024 filled in from the fiscal year above, so the check
    // depends on that step.
    EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingBuitenPeriode("01-02-2024", "31-12-2024"));
    EXPECT_TRUE(frmBoekhouding::IsBoekJaarGelijkAanFactuurJaar("01-03-2024"));
}

TEST_F(BoekingsPeriodeTest, ClosedLinesAndOpeningBalanceNumbering) {
    ASSERT_TRUE(BoekingTest::OpenAdministratie(ScratchPath("BP.db")));
    auto& db = *DatabaseVerbinding;
    BoekingsPeriodeVan = "01-01-2024";
    BoekingsPeriodeTot = "31-12-2024";
    Lijn open, dicht, factuur;
    open.regel = 40000; // line numbers above 32767
    dicht.regel = 2, dicht.dicht = true;
    factuur.regel = 3, factuur.s = "FAKTUU", factuur.soort = "F", factuur.sub = "D", factuur.faktuur = 9001,
    factuur.dicht = true;
    for (const Lijn& l : {open, dicht, factuur})
        ASSERT_TRUE(Voeg(db, l));
    EXPECT_FALSE(frmBoekhouding::IsBoekingEchtDicht(0, "2024-03-01"));
    EXPECT_FALSE(frmBoekhouding::IsBoekingEchtDicht(40000, "2024-03-01"));
    EXPECT_TRUE(WaardeGeldig);
    EXPECT_TRUE(frmBoekhouding::IsBoekingEchtDicht(2, "2024-03-01"));
    EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingAfgesloten);
    EXPECT_FALSE(WaardeGeldig);
    EXPECT_TRUE(frmBoekhouding::IsBoekingEchtDicht(40000, "2023-12-31")); // a new date before the period
    EXPECT_FALSE(frmBoekhouding::IsBoekingEchtDicht(99, "2023-12-31"));   // a new line: judged at entry
    HuidigDagboek[1] = "F";
    HuidigFactuurNummer = "9001";
    EXPECT_TRUE(frmBoekhouding::IsBoekingEchtDicht(77, "2024-03-01"));

    ASSERT_TRUE(db.Exec("DELETE FROM TABELB"));
    auto bal = [&](qint64 regel, qint64 reken, qint64 relat) {
        Lijn l;
        l.regel = regel, l.soort = "B", l.s = "BAL", l.reken = reken, l.relat = relat;
        return Voeg(db, l);
    };
    // Opening-balance lines are numbered from 1 by account and then by relation: 1000 with 2, 1000
    // with 5, then 1200. The ordinary line keeps its number 10.
    ASSERT_TRUE(bal(7, 1200, 0));
    ASSERT_TRUE(bal(8, 1000, 5));
    ASSERT_TRUE(bal(9, 1000, 2));
    ASSERT_TRUE(Voeg(db, Lijn{.regel = 10}));
    ASSERT_TRUE(frmBoekhouding::HerNummeringRegels());
    EXPECT_EQ(BoekingTest::Regels(db), (QStringList{"1:1000:0", "2:1000:0", "3:1200:0", "10:1000:0"}));
    EXPECT_EQ(db.Scalar("SELECT Relat FROM TABELB WHERE Regel = 1").toInt(), 2);
}
