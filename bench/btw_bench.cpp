// The two VAT return computations over 200,000 and 1,000,000 generated booking lines (every
// journal kind, VAT codes 0 to 8, one debtor in ten foreign) beside the bare grouped sum of the
// same period's lines on the same file, and beside the least work for the same sums (one pass
// through SQLite's API, bench/EenPass.h). The ledger check that precedes a return on the screen is
// not part of either computation.
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/vat/BTWAangifte.h"
#include "platform/Database.h"
#include "../tests/support/Vloeren.h"
#include "EenPass.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// With BENCH_MAP set the files are kept in that folder and a later process opens them as they
// are, so its first pass reads them as a user's first return after a start does.
struct Bestand {
    QTemporaryDir map;
    platform::Database db;
    explicit Bestand(int regels) {
        const QString kept = qEnvironmentVariable("BENCH_MAP");
        const QString pad = kept.isEmpty() ? map.filePath("BTW.db") : kept + QStringLiteral("/BTW-%1.db").arg(regels);
        const bool er = !kept.isEmpty() && QFile::exists(pad);
        if (!er) {
            QFile::remove(pad);
            AdminDatabase::MaakBestand(pad);
        }
        db.Open(pad);
        if (er) return;
        db.Exec("UPDATE TABELW SET BTW_REK = 1700 + BTW_ID, BTW_PERC12 = 21 WHERE BTW_ID IN (5, 7)");
        db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                "INSERT INTO TABELD (num, naam, btw_landco) "
                "SELECT i, 'Debiteur ' || i, CASE WHEN i % 10 = 0 THEN 'BE' ELSE 'NL' END FROM n");
        // Kinds F, V, N, I and B in turn; an invoice's lines are its debtor line and article
        // lines with the VAT code in the description's 30th character.
        db.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?), "
            "r AS (SELECT i, substr('FVNIFB', 1 + i % 6, 1) AS soort FROM n) "
            "INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, "
            "Datum, Bedrag, Omschrijv, Art_Nummer, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
            "SELECT 1 + i % 12, soort, soort, i, "
            "CASE i % 7 WHEN 0 THEN 1701 WHEN 1 THEN 1702 WHEN 2 THEN 1703 WHEN 3 THEN 1300 "
            "WHEN 4 THEN 1600 WHEN 5 THEN 8001 ELSE 4000 END, 0, "
            "CASE WHEN soort = 'F' THEN (CASE WHEN i % 3 = 0 THEN 'D' ELSE 'F' END) "
            "WHEN soort = 'V' AND i % 2 = 0 THEN 'D' ELSE '' END, "
            "CASE WHEN i % 4 = 0 THEN 0 ELSE 1 + i % 500 END, i / 4, "
            "printf('2024-%02d-%02d', 1 + i % 12, 1 + i % 28), (i * 7919) % 200001 - 100000, "
            "printf('%29s%d', '', i % 9), 0, i % 9, CASE WHEN i % 9 = 0 THEN 0 ELSE 1700 + i % 9 END, "
            "((i * 7919) % 200001 - 100000) * 21 / 100, 0, 0 FROM r",
            {regels});
    }
};

// The files by number of lines; emptied before the application ends, as their connections need it.
std::map<int, std::unique_ptr<Bestand>>& bestanden() {
    static std::map<int, std::unique_ptr<Bestand>> b;
    return b;
}

Bestand& bestand(int regels) {
    auto& b = bestanden()[regels];
    if (!b) b = std::make_unique<Bestand>(regels);
    return *b;
}

const QDate Van(2024, 1, 1), Tot(2024, 6, 30);

void BM_KaleGroupBy(benchmark::State& s) {
    auto& b = bestand(int(s.range(0)));
    s.SetLabel(Vloer::PlanVan(b.db.Handle(), Vloer::PerBtwRekening, 2).toStdString());
    for (auto _ : s) {
        QSqlQuery q(b.db.Handle());
        q.prepare(Vloer::PerBtwRekening);
        q.addBindValue(Van.toString(Qt::ISODate));
        q.addBindValue(Tot.toString(Qt::ISODate));
        q.exec();
        qint64 n = 0;
        while (q.next())
            n += q.value(3).toLongLong();
        benchmark::DoNotOptimize(n);
    }
}

// The least work for the same sums: the period's lines read once through SQLite's API, summed per
// journal kind, account and VAT account in a hash table (no sort).
void BM_EenPass(benchmark::State& s) {
    auto& b = bestand(int(s.range(0)));
    s.SetLabel(Vloer::PlanVan(b.db.Handle(), Vloer::EenPassBtw, 2).toStdString());
    sqlite3* h = bench::SqliteVan(b.db.Handle());
    const QByteArray van = Van.toString(Qt::ISODate).toLatin1(), tot = Tot.toString(Qt::ISODate).toLatin1();
    for (auto _ : s)
        benchmark::DoNotOptimize(bench::EenPassBtw(h, van.constData(), tot.constData()));
}
void BM_Grootboek(benchmark::State& s) {
    auto& b = bestand(int(s.range(0)));
    for (auto _ : s) {
        const auto r = BTWAangifte::BerekenGrootboek(b.db, Van, Tot);
        if (!r.aangifte) s.SkipWithError(r.fout.toStdString().c_str());
        benchmark::DoNotOptimize(r);
    }
}

void BM_Factuur(benchmark::State& s) {
    auto& b = bestand(int(s.range(0)));
    for (auto _ : s) {
        const auto r = BTWAangifte::BerekenFactuur(b.db, Van, Tot);
        if (!r.aangifte) s.SkipWithError(r.fout.toStdString().c_str());
        benchmark::DoNotOptimize(r);
    }
}

} // namespace

BENCHMARK(BM_KaleGroupBy)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EenPass)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grootboek)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Factuur)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bestanden().clear();
    return 0;
}
