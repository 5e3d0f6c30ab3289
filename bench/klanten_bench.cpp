// The customer list at 20,000 customers with 40,000 machines: opening it (the list fill) and one
// key typed in its F3 name filter, each beside the bare SQLite query that reads the same rows.
#include "ServiceBenchMain.h"
#include "app/Samenstelling.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "service/ServiceSchema.h"
#include "service/frmKlantenNew.h"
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

const QString lijstSql = QStringLiteral(
    "SELECT Field1 AS Nummer, Field27 AS Planweek, Field2 AS Naam, Field3 AS Adres, Field4 AS Postcode, "
    "Field5 AS Plaats, ID FROM Klanten ORDER BY Field1, ID");
const QString filterSql = QStringLiteral(
    "SELECT Field1, Field27, Field2, Field3, Field4, Field5, ID FROM Klanten WHERE Field2 LIKE ? "
    "ORDER BY Field1, ID");

// The demonstration database of the program folder, its rows replaced by 20,000 customers with
// two machines each; one customer in 1,000 is called "Zwaan".
bool VulDemo(const QString& databaseMap) {
    if (!ServiceSchema::MaakDemo(databaseMap)) return false;
    platform::Database db;
    if (!db.Open(QDir(databaseMap).filePath("DuvaDEMO.db"))) return false;
    platform::Transaction tx(db);
    return db.Exec("DELETE FROM Klanten") && db.Exec("DELETE FROM Machine") &&
           db.Exec("DELETE FROM ServHis") &&
           db.Exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
                   "INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field8, Field27, Field32, "
                   "Field33) "
                   "SELECT printf('%02d.%03d', 10 + i / 1000, i % 1000), "
                   "CASE WHEN i % 1000 = 7 THEN 'Zwaan ' ELSE 'Klant ' END || i, 'Straat ' || i, '1234 AB', "
                   "'Plaats', '030-' || i, '12-25 38-25', '2', '4' FROM n",
                   {AantalKlanten}) &&
           db.Exec("INSERT INTO Machine (Field1, Field2, Field3, Field19) "
                   "SELECT '002.0010', k.Field1, m.nr, '12-25 38-25' FROM Klanten k, "
                   "(SELECT '1' AS nr UNION ALL SELECT '2') m") &&
           tx.Commit();
}

int LeesKaal(const QString& sql, const QVariantList& params) {
    auto q = module1ext::DatabaseVerbinding->Query(sql, params);
    q->setForwardOnly(true);
    int n = 0;
    while (q->next()) {
        for (int c = 0; c < 7; ++c)
            benchmark::DoNotOptimize(q->value(c).toString());
        ++n;
    }
    return n;
}

frmKlantenNew& Open() {
    MDIForm1::Instance().MenuGekozen("mnuRelatiescherm");
    return FormRegistry::Get<frmKlantenNew>();
}

// Opening the list as its menu item does, closing it between rounds.
void BM_LijstOpenen(benchmark::State& state) {
    int rijen = 0;
    for (auto _ : state) {
        auto& l = Open();
        rijen = l.MSHFlexGrid1->Rows() - 1;
        state.PauseTiming();
        l.Unload();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rijen"] = rijen;
}
BENCHMARK(BM_LijstOpenen)->Unit(benchmark::kMillisecond);

void BM_LijstOpenenKaal(benchmark::State& state) {
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(n = LeesKaal(lijstSql, {}));
    state.counters["rijen"] = n;
}
BENCHMARK(BM_LijstOpenenKaal)->Unit(benchmark::kMillisecond);

// One key in the name filter ("zwaa" to "zwaan"), from the key to the filtered grid.
void BM_FilterToets(benchmark::State& state) {
    auto& l = Open();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QLineEdit* naam = l.Filter[frmKlantenNew::Naam];
    int rijen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        naam->setText("zwaa");
        state.ResumeTiming();
        QTest::keyClick(naam, Qt::Key_N);
        rijen = l.MSHFlexGrid1->Rows() - 1;
    }
    state.counters["rijen"] = rijen;
    l.Unload();
}
BENCHMARK(BM_FilterToets)->Unit(benchmark::kMillisecond);

void BM_FilterToetsKaal(benchmark::State& state) {
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(n = LeesKaal(filterSql, {"%zwaan%"}));
    state.counters["rijen"] = n;
}
BENCHMARK(BM_FilterToetsKaal)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return ServiceBenchMain(argc, argv, VulDemo);
}
