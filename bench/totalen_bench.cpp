// Account totals per account and period over 200,000 generated booking lines (TABELB): through
// the forward-only cursor beside its floor, one pass over the lines through SQLite's own API
// summed in a hash table (Vloer::TotalenEenPass); through one SQL GROUP BY (which sorts every
// line, so no floor), and through a record set read in full (the way that read every line into
// memory, for comparison). Besides the time, each run reports the
// peak memory above what the process held just before it ("piek_MiB").
#include "bookkeeping/admin/AdminSchema.h"
#include "platform/Cursor.h"
#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "../tests/support/Vloeren.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QSqlDriver>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unordered_map>

namespace {

constexpr int AantalRegels = 200000;

// Peak resident memory: Linux lets a process reset its high-water mark ("5" to clear_refs).
qint64 StatusKiB(const char* veld) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& regel : f.readAll().split('\n'))
        if (regel.startsWith(veld)) return regel.mid(qstrlen(veld)).trimmed().split(' ').value(0).toLongLong();
    return 0;
}
void ResetPiek() {
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

struct Bestand {
    QTemporaryDir map;
    QString pad;
    Bestand() {
        pad = map.filePath("BENCH.db");
        platform::Database db;
        db.Open(pad, platform::Database::OpenMode::CreateIfMissing);
        const platform::Table& b = *AdminSchema::Tabel("TABELB");
        db.Exec(platform::Schema::CreateTableSql(b));
        // 150 accounts, 12 periods, amounts between -1000,00 and 1000,00, in one statement.
        db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, "
                "Datum, Bedrag, Omschrijv, BTW_CODE, DICHT) "
                "SELECT 1 + i % 12, 'KAS', 'K', i, 1000 + (i * 7919) % 150, 1000, 'D', i % 500, i / 3, "
                "printf('2018-%02d-%02d', 1 + i % 12, 1 + i % 28), (i * 7919) % 200001 - 100000, "
                "'Boeking ' || i, i % 3, 0 FROM n",
                {AantalRegels});
        for (const auto& s : platform::Schema::CreateIndexSql(b))
            db.Exec(s);
    }
};

Bestand& bestand() {
    static Bestand b;
    return b;
}

using Totalen = std::unordered_map<qint64, platform::Bedrag>; // account * 100 + period

qint64 Sleutel(qint64 reken, qint64 periode) {
    return reken * 100 + periode;
}

Totalen ViaCursor(platform::Database& db) {
    Totalen t;
    platform::Cursor c(db, "SELECT Reken, periode, Bedrag FROM TABELB", {}, AdminSchema::Tabel("TABELB"));
    const int reken = c.Index("Reken"), periode = c.Index("periode"), bedrag = c.Index("Bedrag");
    while (c.Next())
        t[Sleutel(c.Int(reken), c.Int(periode))] += c.Amount(bedrag);
    return t;
}

Totalen ViaGroupBy(platform::Database& db) {
    Totalen t;
    platform::Cursor c(db, "SELECT Reken, periode, sum(Bedrag) AS Bedrag FROM TABELB GROUP BY Reken, periode", {},
                       AdminSchema::Tabel("TABELB"));
    while (c.Next())
        t[Sleutel(c.Int(0), c.Int(1))] = c.Amount(2);
    return t;
}

// The same GROUP BY with the table read from start to end: SQLite's planner walks the account
// index for a GROUP BY on the account and reads each line's amount out of order, which is slower
// than one pass; this one shows what the aggregate costs on the pass the cursor makes.
Totalen ViaGroupByEenPass(platform::Database& db) {
    Totalen t;
    platform::Cursor c(db, Vloer::PerRekeningEnPeriode, {}, AdminSchema::Tabel("TABELB"));
    while (c.Next())
        t[Sleutel(c.Int(0), c.Int(1))] = c.Amount(2);
    return t;
}

// The least work for the same totals: every line read once through SQLite's API with the three
// columns the totals depend on, summed per account and period in a hash table: no sort, no
// Qt layer.
Totalen ViaEenPass(platform::Database& db) {
    const QVariant h = db.Handle().driver()->handle();
    sqlite3* s = *static_cast<sqlite3* const*>(h.constData());
    std::unordered_map<qint64, qint64> centen;
    centen.reserve(4096);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(s, Vloer::TotalenEenPass, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        centen[Sleutel(sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1))] += sqlite3_column_int64(st, 2);
    sqlite3_finalize(st);
    Totalen t;
    t.reserve(centen.size());
    for (const auto& [k, c] : centen)
        t.emplace(k, platform::Bedrag::Centen(c));
    return t;
}

Totalen ViaRecordSet(platform::Database& db) {
    Totalen t;
    auto q = db.Query("SELECT Reken, periode, Bedrag FROM TABELB");
    const auto rs = platform::RecordSet::FromQuery(*q, AdminSchema::Tabel("TABELB"));
    q.reset();
    auto r = rs;
    const int reken = r.Index("Reken"), periode = r.Index("periode"), bedrag = r.Index("Bedrag");
    for (; !r.Eof(); r.MoveNext())
        t[Sleutel(r.Int(reken), r.Int(periode))] += r.Amount(bedrag);
    return t;
}

template <Totalen (*Lees)(platform::Database&)> void BM_Totalen(benchmark::State& state) {
    platform::Database db;
    db.Open(bestand().pad);
    // Every way must give the same totals as the GROUP BY.
    if (Lees == ViaGroupByEenPass)
        state.SetLabel(Vloer::PlanVan(db.Handle(), Vloer::PerRekeningEnPeriode).toStdString());
    if (Lees == ViaEenPass) state.SetLabel(Vloer::PlanVan(db.Handle(), Vloer::TotalenEenPass).toStdString());
    if (Lees(db) != ViaGroupBy(db)) {
        state.SkipWithError("andere totalen dan de GROUP BY");
        return;
    }
    qint64 piek = 0;
    for (auto _ : state) {
        malloc_trim(0); // what an earlier round freed goes back, so it cannot hide this round's peak
        const qint64 basis = StatusKiB("VmRSS:");
        ResetPiek();
        Totalen t = Lees(db);
        benchmark::DoNotOptimize(t);
        piek = std::max(piek, StatusKiB("VmHWM:") - basis);
    }
    state.counters["piek_MiB"] = double(piek) / 1024.0;
    state.counters["groepen"] = double(Lees(db).size());
}

} // namespace

BENCHMARK_TEMPLATE(BM_Totalen, ViaGroupBy)->Name("BM_TotalenGroupBy")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Totalen, ViaGroupByEenPass)->Name("BM_TotalenGroupByEenPass")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Totalen, ViaEenPass)->Name("BM_TotalenEenPass")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Totalen, ViaCursor)->Name("BM_TotalenCursor")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Totalen, ViaRecordSet)->Name("BM_TotalenRecordSet")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bestand();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
