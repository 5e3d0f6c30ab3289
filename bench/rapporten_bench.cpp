// The period reports over 200,000 generated booking lines in a full administration: the trial
// balance's load beside the bare grouped sum of the same lines, the balance sheet's load beside
// the period computation alone, and the audit file beside a bare cursor walk of the same rows
// (these two also over 100,000, 400,000 and 1,000,000 lines). The floors read the year's lines in
// one pass over the table, as the product does for a period that spans them (tests/support/
// Vloeren.h); each floor's label is its plan.
// Besides the time, each run reports the peak memory above what the process held just before
// it ("piek_MiB").
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/reports/AuditFile.h"
#include "bookkeeping/reports/Periodieken.h"
#include "platform/Database.h"
#include "../tests/support/Vloeren.h"
#include "EenPass.h"
#include "Piek.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

using bench::Piek;

// With BENCH_MAP set the files are kept in that folder and a later process opens them as they
// are, so its first pass reads them as a user's first report after a start does.
// BENCH_PRAGMA (statements, ';' between) is run on each file's connection once it is open, to
// weigh a connection setting against what the product sets.
struct Bestand {
    QTemporaryDir tijdelijk;
    QString pad;
    platform::Database db;
    explicit Bestand(int regels) {
        const QString map = qEnvironmentVariable("BENCH_MAP");
        pad = map.isEmpty() ? tijdelijk.filePath("BENCH.db") : map + QStringLiteral("/BENCH-%1.db").arg(regels);
        const bool er = !map.isEmpty() && QFile::exists(pad);
        if (!er) {
            QFile::remove(pad);
            AdminDatabase::MaakBestand(pad);
        }
        db.Open(pad);
        for (const QString& p : qEnvironmentVariable("BENCH_PRAGMA").split(';', Qt::SkipEmptyParts))
            db.Exec(p);
        if (er) return;
        db.Exec("UPDATE TABELA SET Boekjaar = '2024'");
        // 150 accounts in 10 groups of each balance and result kind, the journals' kinds mixed;
        // every line's contra account is another account, so each document adds up to 0 and the
        // audit file is written whole (a document that does not is refused before the file is).
        db.Exec("DELETE FROM TABELR");
        db.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 149) "
            "INSERT INTO TABELR (bedrag, bedragv, reken, naamrekeni, soort, groep, beg_bal) "
            "SELECT 0, 0, 1000 + i, 'Rekening ' || i, substr('APKOQV', 1 + i % 6, 1), 10 + i % 10, 0 FROM n");
        db.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, "
            "Datum, Bedrag, Omschrijv, BTW_CODE, BTW_REK, BTW_BEDRAG, DICHT) "
            "SELECT 1 + i % 12, 'KAS', 'N', i, 1000 + (i * 7919) % 150, "
            "1000 + ((i * 7919) % 150 + 1 + i % 149) % 150, 'D', i % 500, i / 3, "
            "printf('2024-%02d-%02d', 1 + i % 12, 1 + i % 28), (i * 7919) % 200001 - 100000, "
            "'Boeking ' || i, 0, 0, 0, 0 FROM n",
            {regels});
    }
};

// The generated files by their number of lines, each made when first used; closed before the
// application object goes.
std::map<int, std::unique_ptr<Bestand>> bestanden;
Bestand& bestand(int regels = 200000) {
    auto& b = bestanden[regels];
    if (!b) b = std::make_unique<Bestand>(regels);
    return *b;
}

void BM_KaleGroupBy(benchmark::State& s) {
    auto& b = bestand();
    s.SetLabel(Vloer::PlanVan(b.db.Handle(), Vloer::PerRekening, 2).toStdString());
    Piek p;
    for (auto _ : s) {
        QSqlQuery q(b.db.Handle());
        q.setForwardOnly(true);
        q.prepare(Vloer::PerRekening);
        q.addBindValue("2024-01-01");
        q.addBindValue("2024-12-31");
        q.exec();
        qint64 n = 0;
        while (q.next())
            n += q.value(1).toLongLong();
        benchmark::DoNotOptimize(n);
    }
    p.Meld(s);
}
BENCHMARK(BM_KaleGroupBy)->Unit(benchmark::kMillisecond);

// The trial balance's least work: the year's lines read once through SQLite's API, each amount
// added to its account and taken off its contra account in a hash table (no sort).
void BM_EenPassSaldi(benchmark::State& s) {
    auto& b = bestand();
    s.SetLabel(Vloer::PlanVan(b.db.Handle(), Vloer::EenPassSaldi, 2).toStdString());
    sqlite3* h = bench::SqliteVan(b.db.Handle());
    for (auto _ : s)
        benchmark::DoNotOptimize(bench::EenPassSaldi(h, "2024-01-01", "2024-12-31"));
}
BENCHMARK(BM_EenPassSaldi)->Unit(benchmark::kMillisecond);

void BM_SaldiLaden(benchmark::State& s) {
    auto& b = bestand();
    Piek p;
    for (auto _ : s) {
        Periodieken::BerekenSaldi(b.db, QDate(2024, 1, 1), QDate(2024, 12, 31));
        benchmark::DoNotOptimize(Periodieken::Saldi(b.db));
    }
    p.Meld(s);
}
BENCHMARK(BM_SaldiLaden)->Unit(benchmark::kMillisecond);

void BM_PeriodeCijfers(benchmark::State& s) {
    auto& b = bestand();
    Piek p;
    for (auto _ : s)
        benchmark::DoNotOptimize(
            PeriodeCijfers::Bereken(b.db, QDate(2024, 1, 1), QDate(2024, 12, 31), {0, 0}));
    p.Meld(s);
}
BENCHMARK(BM_PeriodeCijfers)->Unit(benchmark::kMillisecond);

void BM_BalansLaden(benchmark::State& s) {
    auto& b = bestand();
    Piek p;
    for (auto _ : s) {
        PeriodeCijfers::Bereken(b.db, QDate(2024, 1, 1), QDate(2024, 12, 31), {0, 0});
        PeriodeCijfers::KopieerNaarTabelK(b.db);
        benchmark::DoNotOptimize(Periodieken::Balans(b.db, false));
    }
    p.Meld(s);
}
BENCHMARK(BM_BalansLaden)->Unit(benchmark::kMillisecond);

// The floor and the audit file at three sizes, so the peak memory can be followed as lines grow.
void BM_KaleCursorWalk(benchmark::State& s) {
    auto& b = bestand(int(s.range(0)));
    s.SetLabel(Vloer::PlanVan(b.db.Handle(), Vloer::Wandeling, 2).toStdString());
    Piek p;
    for (auto _ : s) {
        QSqlQuery q(b.db.Handle());
        q.setForwardOnly(true);
        q.prepare(Vloer::Wandeling);
        q.addBindValue("2024-01-01");
        q.addBindValue("2024-12-31");
        q.exec();
        qint64 n = 0;
        while (q.next())
            n += q.value(0).toLongLong();
        benchmark::DoNotOptimize(n);
    }
    p.Meld(s);
}
BENCHMARK(BM_KaleCursorWalk)->Arg(100000)->Arg(200000)->Arg(400000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The audit file's least work: every column of the year's lines read once through SQLite's API.
void BM_EenPassWandeling(benchmark::State& s) {
    auto& b = bestand(int(s.range(0)));
    s.SetLabel(Vloer::PlanVan(b.db.Handle(), Vloer::Wandeling, 2).toStdString());
    sqlite3* h = bench::SqliteVan(b.db.Handle());
    for (auto _ : s)
        benchmark::DoNotOptimize(bench::EenPassWandeling(h, "2024-01-01", "2024-12-31"));
}
BENCHMARK(BM_EenPassWandeling)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_AuditFile(benchmark::State& s) {
    auto& b = bestand(int(s.range(0)));
    const QString uit = QFileInfo(b.pad).absolutePath() + "/AuditFile.xml";
    Piek p;
    for (auto _ : s) {
        const auto u = AuditFile::Schrijf(b.db, uit);
        if (!u.gelukt) {
            s.SkipWithError(u.fout.left(200).toStdString().c_str());
            break;
        }
    }
    p.Meld(s);
}
BENCHMARK(BM_AuditFile)->Arg(100000)->Arg(200000)->Arg(400000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    bestanden.clear();
    return 0;
}
