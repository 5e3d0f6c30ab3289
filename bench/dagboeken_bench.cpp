// The journal list and the journal print over 200,000 and 1,000,000 generated booking lines,
// half of them in the cash journal KAS: the list's load (every journal read, the line counts of
// the booking period in one grouped query) beside the bare grouped count, and the "&Excel" pass
// of KAS (its lines read through the cursor and written as spreadsheet text) beside a bare read of
// the same lines.
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/journals/DagBoeken.h"
#include "bookkeeping/journals/DagboekAfdruk.h"
#include "platform/Cursor.h"
#include "platform/Database.h"
#include "shell/module1ext.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

struct Bestand {
    QTemporaryDir map;
    QString pad;
    explicit Bestand(int aantal) {
        pad = map.filePath("BENCH.db");
        platform::Database db;
        db.Open(pad, platform::Database::OpenMode::CreateIfMissing);
        for (const char* t : {"TABELA", "TABELB", "TABELC", "TABELR"})
            db.Exec(platform::Schema::CreateTableSql(*AdminSchema::Tabel(t)));
        db.Exec("INSERT INTO TABELA (S, UpdateDel, Boekja_van, Boekja_tot) VALUES (1, 1, '01-01-2024', '31-12-2024')");
        db.Exec("INSERT INTO TABELC (boek, DB_Soort, Tegenreken, Bank_Reken) VALUES ('BAL','B',0,'0'), ('KAS','N',1000,'0'), "
                "('BANK','N',1020,'0'), ('GIRO','N',1030,'0'), ('INKOOP','I',1600,'0'), ('FAKTUU','F',1300,'0'), "
                "('VERKOO','V',1300,'0'), ('MEMORI','N',0,'0')");
        db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) "
                "INSERT INTO TABELR (reken, naamrekeni, soort, groep, bedrag) SELECT 1000 + i * 10, 'Rekening ' || i, 'A', 10, 0 FROM n");
        // Every second line is a KAS line against 1000; the others spread over the other journals.
        // One line in twelve lies outside 2024.
        db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?), "
                "j(k, s, soort, tegen) AS (VALUES (0,'BAL','B',0), (1,'BANK','N',1020), (2,'GIRO','N',1030), "
                "(3,'INKOOP','I',1600), (4,'VERKOO','V',1300), (5,'MEMORI','N',0), (6,'FAKTUU','F',1300)) "
                "INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, Datum, Bedrag, "
                "Omschrijv, Art_Nummer, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
                "SELECT 1, CASE WHEN i % 2 = 0 THEN 'KAS' ELSE j.s END, CASE WHEN i % 2 = 0 THEN 'N' ELSE j.soort END, i, "
                "CASE WHEN i % 2 = 0 THEN 1010 + (i * 7919) % 140 * 10 ELSE 1000 + (i % 3) * 10 END, "
                "CASE WHEN i % 2 = 0 THEN 1000 ELSE j.tegen END, '', i % 500, i / 3, "
                "printf('%04d-%02d-%02d', CASE WHEN i % 12 = 0 THEN 2023 ELSE 2024 END, 1 + i % 12, 1 + i % 28), "
                "(i * 7919) % 200001 - 100000, 'Boeking ' || i, i % 40, i % 3, 0, (i * 31) % 2001, 0, 0 "
                "FROM n JOIN j ON j.k = (i / 2) % 7",
                {aantal});
        for (const char* t : {"TABELB", "TABELR"})
            for (const auto& s : platform::Schema::CreateIndexSql(*AdminSchema::Tabel(t)))
                db.Exec(s);
        db.Exec("ANALYZE");
    }
};

Bestand& bestand(int aantal) {
    static std::map<int, std::unique_ptr<Bestand>> b;
    auto& p = b[aantal];
    if (!p) p = std::make_unique<Bestand>(aantal);
    return *p;
}

void Open(int aantal) {
    using namespace module1ext;
    if (DatabaseVerbinding && DatabaseVerbinding->Path() == bestand(aantal).pad) return;
    DatabaseVerbinding = std::make_unique<platform::Database>();
    DatabaseVerbinding->Open(bestand(aantal).pad);
    BoekingsPeriodeVan = "01-01-2024";
    BoekingsPeriodeTot = "31-12-2024";
}

void BM_LijstLaden(benchmark::State& state) {
    Open(int(state.range(0)));
    DagBoeken d;
    for (auto _ : state) {
        auto rs = d.GetDagBoeken(QString());
        auto aantallen = DagBoeken::TelRegels(module1ext::BoekingsPeriodeVan, module1ext::BoekingsPeriodeTot);
        benchmark::DoNotOptimize(aantallen->Voor("KAS") + rs->RecordCount());
    }
}

void BM_KaleTelling(benchmark::State& state) {
    Open(int(state.range(0)));
    for (auto _ : state) {
        platform::Cursor c(*module1ext::DatabaseVerbinding,
                           "SELECT S, count(*) FROM TABELB WHERE Datum BETWEEN ? AND ? GROUP BY S",
                           {"2024-01-01", "2024-12-31"});
        qint64 som = 0;
        while (c.Next())
            som += c.Int(1);
        benchmark::DoNotOptimize(som);
    }
}

void BM_ExcelPass(benchmark::State& state) {
    Open(int(state.range(0)));
    qint64 regels = 0;
    for (auto _ : state) {
        const auto u = DagboekAfdruk::SpreadsheetTekst(*module1ext::DatabaseVerbinding, {"KAS", "N", "1000"},
                                                       "01-01-2024", "31-12-2024", ";");
        regels = u.records;
        benchmark::DoNotOptimize(u.tekst.size());
    }
    state.counters["regels"] = double(regels);
}

void BM_KaleSelectie(benchmark::State& state) {
    Open(int(state.range(0)));
    qint64 regels = 0;
    for (auto _ : state) {
        platform::Cursor c(*module1ext::DatabaseVerbinding,
                           "SELECT Regel, S, DB_Soort, Datum, Relat, Faktuur, Bedrag, BTW_BEDRAG, Reken, Omschrijv, "
                           "Art_Nummer FROM TABELB WHERE ((S = ? AND DB_Soort = ?) OR (DB_Soort = 'B' AND Reken = ?)) "
                           "AND Datum BETWEEN ? AND ? ORDER BY Regel",
                           {"KAS", "N", 1000, "2024-01-01", "2024-12-31"});
        regels = 0;
        while (c.Next()) {
            ++regels;
            for (int i = 0; i < c.ColumnCount(); ++i)
                benchmark::DoNotOptimize(c.Value(i));
        }
    }
    state.counters["regels"] = double(regels);
}

BENCHMARK(BM_LijstLaden)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KaleTelling)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExcelPass)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KaleSelectie)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    module1ext::DatabaseVerbinding.reset();
    benchmark::Shutdown();
    return 0;
}
