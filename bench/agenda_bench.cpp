// The agenda list at 20,000 lines (one customer in five answered No, so its lines are red):
// opening it as its menu item does, beside the bare SQLite query that reads the same rows.
#include "ServiceBenchMain.h"
#include "app/Samenstelling.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "service/ServiceSchema.h"
#include "service/frmAgendaNew.h"
#include "shell/FormRegistry.h"
#include "shell/Installatie.h"
#include "shell/MDIForm1.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int AantalRegels = 20000;

// The demonstration database of the program folder with 20,000 agenda lines.
bool VulDemo(const QString& databaseMap) {
    if (!ServiceSchema::MaakDemo(databaseMap)) return false;
    platform::Database db;
    if (!db.Open(QDir(databaseMap).filePath("DuvaDEMO.db"))) return false;
    platform::Transaction tx(db);
    return db.Exec("DELETE FROM Agenda") &&
           db.Exec(
               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
               "INSERT INTO Agenda (DatumInvoer, DatumLimiet, Medewerker, Bedrijfsnr, Bedrijfsnaam, Plaats, "
               "Bericht, AgendaKleur) "
               "SELECT printf('%02d-%02d-2026', 1 + i % 28, 1 + i % 12), "
               "printf('%02d-%02d-2027', 1 + i % 28, 1 + (i / 7) % 12), 'PB', "
               "printf('%02d.%03d', 10 + (i / 4) / 1000, (i / 4) % 1000), 'Klant ' || (i / 4), 'Plaats', "
               "'terugbellen over de offerte voor de nieuwe ontharder, regel ' || i, "
               "CASE WHEN (i / 4) % 5 = 0 THEN '1' END FROM n",
               {AantalRegels}) &&
           tx.Commit();
}

// The same rows as the list reads them, every value turned into text.
int LeesKaal() {
    auto q = module1ext::DatabaseVerbinding->Query(QStringLiteral("SELECT * FROM Agenda ORDER BY ID DESC"));
    q->setForwardOnly(true);
    int n = 0;
    while (q->next()) {
        for (int c = 0; c < 9; ++c)
            benchmark::DoNotOptimize(q->value(c).toString());
        ++n;
    }
    return n;
}

// Opening the list as its menu item does, closing it between rounds.
void BM_AgendaOpenen(benchmark::State& state) {
    int rijen = 0;
    for (auto _ : state) {
        MDIForm1::Instance().MenuGekozen("mnuAgenda");
        auto& l = FormRegistry::Get<frmAgendaNew>();
        rijen = l.MSHFlexGrid1->Rows() - 1;
        state.PauseTiming();
        l.Unload();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rijen"] = rijen;
}
BENCHMARK(BM_AgendaOpenen)->Unit(benchmark::kMillisecond);

void BM_AgendaOpenenKaal(benchmark::State& state) {
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(n = LeesKaal());
    state.counters["rijen"] = n;
}
BENCHMARK(BM_AgendaOpenenKaal)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return ServiceBenchMain(argc, argv, VulDemo);
}
