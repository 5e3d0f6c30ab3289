// The route-list screen at 2,000 routes of 10 lines (beside 20,000 customers): one step to the
// neighbouring route by the arrow key (the shown route's line order stored, the next route's
// lines read and laid out), beside the bare SQLite statements that do the same.
#include "ServiceBenchMain.h"
#include "app/Samenstelling.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "service/ServiceSchema.h"
#include "service/frmRoutelijstNew.h"
#include "shell/FormRegistry.h"
#include "shell/Installatie.h"
#include "shell/MDIForm1.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int AantalKlanten = 20000;
constexpr int AantalRoutes = 2000;
constexpr int RegelsPerRoute = 10;

// The demonstration database with 20,000 customers and 2,000 routes of ten lines, the routes of
// four mechanics on 500 days.
bool VulDemo(const QString& databaseMap) {
    if (!ServiceSchema::MaakDemo(databaseMap)) return false;
    platform::Database db;
    if (!db.Open(QDir(databaseMap).filePath("DuvaDEMO.db"))) return false;
    platform::Transaction tx(db);
    return db.Exec("DELETE FROM Klanten") && db.Exec("DELETE FROM RouteLijst") &&
           db.Exec("DELETE FROM Monteur") &&
           db.Exec("INSERT INTO Monteur (ID, MonteurNaam, MonteurKort) VALUES (1, 'Jan de Boer', 'JB'), "
                   "(2, 'Piet Bakker', 'PB'), (3, 'Anna Smit', 'AS'), (4, 'Kees Vos', 'KV')") &&
           db.Exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
                   "INSERT INTO Klanten (Field1, Field2, Field3, Field5) "
                   "SELECT printf('%02d.%03d', 10 + i / 1000, i % 1000), 'Klant ' || i, 'Straat ' || i, "
                   "'Plaats' FROM n",
                   {AantalKlanten}) &&
           db.Exec(
               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
               "INSERT INTO RouteLijst (ID, sleutelveld, Klant, Straat, Woonplaats, Monteur, SB, ST, LV, FI, "
               "DSF, ZOUT, Opmerkingen) "
               "SELECT i % ? + 1, date('2020-01-01', '+' || (i / ? / 4) || ' days') || ' ' || "
               "substr('JBPBASKV', (i / ? % 4) * 2 + 1, 2), 'Klant ' || (i * 7 % ?), 'Straat ' || i, "
               "'Plaats', substr('JBPBASKV', (i / ? % 4) * 2 + 1, 2), '1', '0', '1', '2', '1', '25', "
               "'Zie servicerapport' FROM n",
               {AantalRoutes * RegelsPerRoute, RegelsPerRoute, RegelsPerRoute, RegelsPerRoute, AantalKlanten,
                RegelsPerRoute}) &&
           tx.Commit();
}

// One step by the arrow keys, turning back at either end, from the key to the filled grid.
void BM_RouteStap(benchmark::State& state) {
    MDIForm1::Instance().MenuGekozen("mnuRoutelijsten");
    auto& s = FormRegistry::Get<frmRoutelijstNew>();
    Qt::Key richting = Qt::Key_Left;
    int regels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!s.Knop(richting == Qt::Key_Left ? frmRoutelijstNew::Vorige : frmRoutelijstNew::Volgende)
                 ->isEnabled())
            richting = richting == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left;
        s.MSHFlexGrid1->setFocus();
        QWidget* w = QApplication::focusWidget();
        state.ResumeTiming();
        QTest::keyClick(w, richting);
        regels = s.AantalRegels();
    }
    state.counters["regels"] = regels;
    state.counters["routes"] = AantalRoutes;
    s.Unload();
}
BENCHMARK(BM_RouteStap)->Unit(benchmark::kMillisecond);

// The same work in bare statements: ten lines renumbered in one transaction, the next route's
// lines read.
void BM_RouteStapKaal(benchmark::State& state) {
    platform::Database& db = *module1ext::DatabaseVerbinding;
    QStringList sleutels;
    auto q = db.Query("SELECT DISTINCT sleutelveld FROM RouteLijst ORDER BY sleutelveld DESC");
    while (q && q->next())
        sleutels << q->value(0).toString();
    int i = 0, n = 0;
    for (auto _ : state) {
        const QString nu = sleutels[i % sleutels.size()];
        const QString volgende = sleutels[(i + 1) % sleutels.size()];
        ++i;
        QVector<qint64> ids;
        auto r = db.Query("SELECT RegelID FROM RouteLijst WHERE sleutelveld = ? ORDER BY ID, RegelID", {nu});
        while (r && r->next())
            ids << r->value(0).toLongLong();
        {
            platform::Transaction tx(db);
            for (int k = 0; k < ids.size(); ++k)
                db.Exec("UPDATE RouteLijst SET ID = ? WHERE RegelID = ? AND sleutelveld = ?",
                        {k + 1, ids[k], nu});
            tx.Commit();
        }
        auto l = db.Query("SELECT * FROM RouteLijst WHERE sleutelveld = ? ORDER BY ID, RegelID", {volgende});
        l->setForwardOnly(true);
        n = 0;
        while (l->next()) {
            for (int c = 0; c < 14; ++c)
                benchmark::DoNotOptimize(l->value(c).toString());
            ++n;
        }
    }
    state.counters["regels"] = n;
}
BENCHMARK(BM_RouteStapKaal)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return ServiceBenchMain(argc, argv, VulDemo);
}
