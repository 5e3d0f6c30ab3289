// Plan weeks at 20,000 customers: one key typed in the plan-week overview's postcode filter (key
// to filled grid), the planning period's OK re-opening the statuses, and the plan-week OK with the
// roll after a service visit for a customer of 2,000 machines; each beside the bare SQLite
// statements that read or write the same rows.
#include "ServiceBenchMain.h"
#include "app/Samenstelling.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "service/Klanten.h"
#include "service/Machine.h"
#include "service/PlanWeek.h"
#include "service/ServiceSchema.h"
#include "service/ToonWeek.h"
#include "service/frmPlanWeekOverzichtNew.h"
#include "shell/FormRegistry.h"
#include "shell/Installatie.h"
#include "shell/MDIForm1.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int AantalKlanten = 20000;
constexpr int AantalMachines = 2000;
// Lies outside the generated numbers, which run from 10.000 to 29.999, so statements on this
// number touch one customer only.
const QString GroteKlant = QStringLiteral("99.999");

// Dereferences the global pointer without a check, so it can be called only once the connection
// has been made.
platform::Database& db() {
    return *module1ext::DatabaseVerbinding;
}

// 20,000 customers with two plan weeks spread over the year, both due; postcodes "1000 AA" to
// "9999 AA" (one customer in 9,000 per postcode); one customer with 2,000 machines.
bool VulDemo(const QString& databaseMap) {
    if (!ServiceSchema::MaakDemo(databaseMap)) return false;
    // A connection of its own, local to the filling; the benchmarks use the global one through
    // db().
    platform::Database d;
    if (!d.Open(QDir(databaseMap).filePath("DuvaDEMO.db"))) return false;
    platform::Transaction tx(d);
    // The chain stops at the first statement that fails, and the commit comes last, so true means
    // that everything was stored. Customer i = 1234 becomes 11.234 with postcode "2234 AA" and
    // weeks "13-25 39-25". Of the large customer's machines every fourth has only "40-25" (500 of
    // them), the other 1,500 have "10-25 40-25".
    return d.Exec("DELETE FROM Klanten") && d.Exec("DELETE FROM Machine") && d.Exec("DELETE FROM ServHis") &&
           d.Exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
                  "INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field27, Field30, Field31, "
                  "Field32, Field33) "
                  "SELECT printf('%02d.%03d', 10 + i / 1000, i % 1000), 'Klant ' || i, 'Straat ' || i, "
                  "printf('%04d AA', 1000 + i % 9000), 'Plaats ' || (i % 50), "
                  "printf('%02d-25 %02d-25', 1 + i % 26, 27 + i % 26), 'wacht', 'wacht', '1', '2' FROM n",
                  {AantalKlanten}) &&
           d.Exec("INSERT INTO Klanten (Field1, Field2, Field27, Field30, Field31, Field32) "
                  "VALUES (?, 'Groot', '10-25 40-25', 'wacht', 'wacht', ?)",
                  {GroteKlant, QString::number(AantalMachines)}) &&
           d.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                  "INSERT INTO Machine (Field1, Field2, Field3, Field19) "
                  "SELECT '002.0010', ?, i, CASE WHEN i % 4 = 0 THEN '40-25' ELSE '10-25 40-25' END FROM n",
                  {AantalMachines, GroteKlant}) &&
           d.Exec("UPDATE toonweek SET Field1 = '01-25', Field2 = '52-25' WHERE ID = 1") && tx.Commit();
}

// Goes through the menu handler, as a user would, and then takes the form from the registry for
// direct access to its filter and grid.
frmPlanWeekOverzichtNew& Open() {
    MDIForm1::Instance().MenuGekozen("mnuPlanning");
    return FormRegistry::Get<frmPlanWeekOverzichtNew>();
}

// One key in the postcode filter ("123" to "1234"), from the key to the filled grid.
void BM_FilterToets(benchmark::State& state) {
    auto& o = Open();
    // The key goes to whichever widget has the focus, so this has to come after Open().
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QLineEdit* postcode = o.Filter[frmPlanWeekOverzichtNew::Postcode];
    int rijen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Setting the text puts the cursor at its end, so the typed 4 makes "1234". Whatever the
        // form does on this change itself falls in the paused time.
        postcode->setText("123");
        state.ResumeTiming();
        QTest::keyClick(postcode, Qt::Key_4);
        rijen = o.MSHFlexGrid1->Rows() - 1;
    }
    state.counters["rijen"] = rijen;
    // Only after the loop and the counter, since postcode and the grid belong to this form.
    o.Unload();
}
BENCHMARK(BM_FilterToets)->Unit(benchmark::kMillisecond);

// The floor for the key: with the demo data the pattern finds three customers, i = 234, 9234 and
// 18234, because the postcodes repeat after 9,000.
void BM_FilterToetsKaal(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        auto q = db().Query(
            "SELECT ID, Field1, Field2, Field3, Field4, Field5, Field27, Field30, Field31 FROM "
            "Klanten WHERE Field4 LIKE '1234%' ESCAPE '\\' AND (Field30 = 'wacht' OR Field31 = 'wacht') "
            "AND Field27 <> '' ORDER BY Field27");
        q->setForwardOnly(true);
        n = 0;
        while (q->next()) {
            // Nine is the number of columns in the SELECT above; all are read as text.
            for (int c = 0; c < 9; ++c)
                benchmark::DoNotOptimize(q->value(c).toString());
            ++n;
        }
    }
    state.counters["rijen"] = n;
}
BENCHMARK(BM_FilterToetsKaal)->Unit(benchmark::kMillisecond);

// The period's OK: the period stored and the done weeks inside it re-opened (every customer's
// first week is done again before each round).
void BM_PeriodeOK(benchmark::State& state) {
    ToonWeek t;
    for (auto _ : state) {
        state.PauseTiming();
        // Without this reset a second round would find the weeks already re-opened and have
        // nothing to write.
        db().Exec("UPDATE Klanten SET Field30 = 'klaar'");
        state.ResumeTiming();
        if (!t.BewaarPeriode("10-25", "40-25")) state.SkipWithError("niet opgeslagen");
    }
    // Counted after the last round, so it shows what one OK left behind.
    state.counters["wacht"] = db().Scalar("SELECT count(*) FROM Klanten WHERE Field30 = 'wacht'").toInt();
}
BENCHMARK(BM_PeriodeOK)->Unit(benchmark::kMillisecond);

void BM_PeriodeOKKaal(benchmark::State& state) {
    // Turns the week text into year and week so that comparing text follows time: "13-25 39-25"
    // gives '2513' here and '2539' for the second week below. This relies on the fixed positions
    // of two-digit weeks and years.
    const QString e = "(substr(Field27, 4, 2) || substr(Field27, 1, 2))";
    const QString t = "(substr(Field27, 10, 2) || substr(Field27, 7, 2))";
    for (auto _ : state) {
        state.PauseTiming();
        db().Exec("UPDATE Klanten SET Field30 = 'klaar'");
        state.ResumeTiming();
        db().Exec("UPDATE toonweek SET Field1 = '10-25', Field2 = '40-25' WHERE ID = 1");
        // Blank statuses become NULL first, so that the NULL pass of the loop below also covers
        // them.
        db().Exec("UPDATE Klanten SET Field30 = NULL WHERE Field30 = '   '");
        db().Exec("UPDATE Klanten SET Field31 = NULL WHERE Field31 = '   '");
        // The first value carries its own closing quote: " = '" and "klaar'" join to = 'klaar'.
        // NULL needs IS NULL, because a comparison with = NULL matches no row.
        for (const QString& s : QStringList{"klaar'", "NULL"}) {
            const QString is = s == "NULL" ? " IS NULL" : " = '" + s;
            // Both bounds count. First weeks run from 1 to 26, so those of weeks 10 to 26 are
            // re-opened: 13,073 generated customers and the large one.
            db().Exec("UPDATE Klanten SET Field30 = 'wacht' WHERE Field30" + is + " AND " + e +
                      " >= '2510' AND " + e + " <= '2540'");
            db().Exec("UPDATE Klanten SET Field31 = 'wacht' WHERE Field31" + is + " AND " + t +
                      " >= '2510' AND " + t + " <= '2540'");
        }
    }
}
BENCHMARK(BM_PeriodeOKKaal)->Unit(benchmark::kMillisecond);

// Puts back the weeks and statuses that VulDemo gave the large customer and its machines. A round
// turns 40-25 into 40-26, so without this the next one would start from rolled weeks. The rule for
// every fourth machine must stay equal to the one in VulDemo.
void ZetGroteKlantTerug() {
    db().Exec(
        "UPDATE Klanten SET Field27 = '10-25 40-25', Field30 = 'wacht', Field31 = 'wacht' WHERE Field1 = ?",
        {GroteKlant});
    db().Exec("UPDATE Machine SET Field19 = CASE WHEN CAST(Field3 AS INTEGER) % 4 = 0 THEN '40-25' ELSE "
              "'10-25 40-25' END WHERE Field2 = ?",
              {GroteKlant});
}

// The plan-week OK for a service visit of a customer with 2,000 machines, then the visit's status
// and the roll of its week on the customer and every machine.
void BM_PlanWeekOK(benchmark::State& state) {
    using namespace module1ext;
    Klanten k;
    for (auto _ : state) {
        state.PauseTiming();
        ZetGroteKlantTerug();
        k.GetKlanten(GroteKlant, 0);
        HuidigKlantNummer = GroteKlant;
        HuidigMachineNummer = 1;
        HerkomstPlanWeekOverzicht = true;
        GekozenPlanWeek = "40-25";
        // Old and new weeks are the same, as when OK is pressed without changing them; the globals
        // are set again each round so that no round depends on what the last one left.
        OudeKlantPlanWeek1 = KlantPlanWeek1 = "10-25";
        OudeKlantPlanWeek2 = KlantPlanWeek2 = "40-25";
        state.ResumeTiming();
        // Opened after the timer resumes, so beginning and committing are part of the measured
        // time, as in the bare version.
        platform::Transaction tx(db());
        // The order counts: weeks, then the visit's status, then the roll. The first failure skips
        // the rest, including the commit.
        if (!BewaarPlanWeken(GroteKlant) ||
            !k.UpdateSBinKlanten(GroteKlant, "SB", GekozenPlanWeek, "15-12-2026") ||
            !VerschuifPlanWeekKlant(GroteKlant) || !tx.Commit())
            state.SkipWithError("niet opgeslagen");
    }
    // The pattern ends in 40-26, so it counts machines with one week as well as those with two. If
    // the roll reached every machine this shows 2,000.
    state.counters["machines"] =
        db().Scalar("SELECT count(*) FROM Machine WHERE Field2 = ? AND Field19 LIKE '%40-26'", {GroteKlant})
            .toInt();
}
BENCHMARK(BM_PlanWeekOK)->Unit(benchmark::kMillisecond);

// The same changes as bare statements, one per machine text (the original's statement per text).
void BM_PlanWeekOKKaal(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ZetGroteKlantTerug();
        state.ResumeTiming();
        platform::Transaction tx(db());
        // Writes the value the row already has, as the counterpart of saving unchanged weeks; the
        // row is still written.
        db().Exec("UPDATE Klanten SET Field27 = '10-25 40-25' WHERE Field1 = ?", {GroteKlant});
        db().Exec("UPDATE Klanten SET Field28 = '15-12-2026', Field31 = 'klaar' WHERE Field1 = ?",
                  {GroteKlant});
        db().Exec("UPDATE Klanten SET Field33 = '3750' WHERE Field1 = ?", {GroteKlant});
        db().Exec("UPDATE Klanten SET Field27 = '10-25 40-26' WHERE Field1 = ?", {GroteKlant});
        // Reads every machine's text, although the updates below already know the two texts that
        // occur.
        auto q = db().Query("SELECT ID, Field19 FROM Machine WHERE Field2 = ?", {GroteKlant});
        while (q->next())
            benchmark::DoNotOptimize(q->value(1).toString());
        // Together the two updates cover all machines, 1,500 here and 500 below. Neither result
        // matches the other's condition, so no machine is rolled twice.
        db().Exec("UPDATE Machine SET Field19 = '10-25 40-26' WHERE Field2 = ? AND Field19 = '10-25 40-25'",
                  {GroteKlant});
        db().Exec("UPDATE Machine SET Field19 = '40-26' WHERE Field2 = ? AND Field19 = '40-25'",
                  {GroteKlant});
        tx.Commit();
    }
}
BENCHMARK(BM_PlanWeekOKKaal)->Unit(benchmark::kMillisecond);

} // namespace

// VulDemo is handed over as the function that fills the demo folder; it reports failure by
// returning false.
int main(int argc, char** argv) {
    return ServiceBenchMain(argc, argv, VulDemo);
}
