// The opening balance of a new administration built from a source of 200,000 booking lines (and
// of 1,000,000, to show its cost a line stays flat: counter `us_per_regel`), beside a bare grouped
// SQLite query over the same lines (the account totals and the relations' invoice remainders);
// and a backup with its check beside a bare VACUUM INTO plus libzip of the same file.
// BENCH_PRAGMA (statements, ';' between) runs on the new administration's connection before each
// build, to weigh a connection setting; with BENCH_PROFIEL set every statement of the build that
// takes more than 5 ms is printed with its time (stderr), to see which part grows with the lines;
// BENCH_UIT a folder that keeps the new administration of the last build (NIEUW-<lines>.db), to
// compare two builds' files.
#include "bookkeeping/admin/AdminBackup.h"
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/Beginbalans.h"
#include "platform/Database.h"
#include "../tests/support/Vloeren.h"
#include "EenPass.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <zip.h>
#include <sqlite3.h>
#include <cstdio>

namespace {

constexpr int Regels = 200000;

// A source administration: memorial and bank lines over the chart's accounts, and sales and
// purchase invoices of 500 relations with part payments.
struct Bron {
    QTemporaryDir map;
    QString pad;
    explicit Bron(int regels) {
        pad = map.filePath("BRON.db");
        AdminDatabase::MaakBestand(pad);
        platform::Database db;
        db.Open(pad);
        db.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?), "
            "r AS (SELECT reken, row_number() OVER (ORDER BY reken) - 1 AS k FROM TABELR) "
            "INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, "
            "Datum, Bedrag, Omschrijv, BTW_CODE, BTW_REK, BTW_BEDRAG, DICHT) "
            "SELECT 1 + i % 12, CASE i % 4 WHEN 0 THEN 'KAS' WHEN 1 THEN 'VERK' WHEN 2 THEN 'BANK' ELSE 'INK' END, "
            "CASE i % 4 WHEN 1 THEN 'F' WHEN 3 THEN 'I' ELSE 'N' END, i, "
            "r.reken, 0, "
            "CASE i % 4 WHEN 1 THEN 'D' WHEN 2 THEN 'D' WHEN 3 THEN 'C' ELSE '' END, "
            "CASE WHEN i % 4 = 0 THEN 0 ELSE 1 + i % 500 END, CASE WHEN i % 4 = 0 THEN 0 ELSE i / 8 END, "
            "printf('2025-%02d-%02d', 1 + i % 12, 1 + i % 28), "
            "CASE i % 4 WHEN 2 THEN -((i * 7919) % 50000) ELSE (i * 7919) % 100000 END, "
            "'Boeking ' || i, 0, 0, 0, 0 FROM n JOIN r ON r.k = (i * 7919) % (SELECT count(*) FROM TABELR)",
            {regels});
        if (!db.LastError().isEmpty()) qFatal("bron: %s", qPrintable(db.LastError()));
    }
};

// One source per size, made once.
Bron& DeBron(int regels = Regels) {
    static std::map<int, std::unique_ptr<Bron>> bronnen;
    auto& b = bronnen[regels];
    if (!b) b = std::make_unique<Bron>(regels);
    return *b;
}

// A new administration as the chooser makes it: a fresh file for every run (copied from one made
// once, outside the timing), so that neither the build nor its floor writes into pages a previous
// run freed.
struct NieuweAdministratie {
    QTemporaryDir map;
    QString leeg = map.filePath("LEEG.db");
    QString pad = map.filePath("NIEUW.db");
    NieuweAdministratie() { AdminDatabase::MaakBestand(leeg); }
    void Vers() {
        QFile::remove(pad);
        QFile::copy(leeg, pad);
    }
};

void BM_Beginbalans(benchmark::State& s) {
    Bron& bron = DeBron(int(s.range(0)));
    NieuweAdministratie nieuw;
    qint64 regels = 0;
    for (auto _ : s) {
        s.PauseTiming();
        module1ext::DatabaseVerbinding.reset();
        nieuw.Vers();
        module1ext::DatabaseVerbinding = std::make_unique<platform::Database>();
        module1ext::DatabaseVerbinding->Open(nieuw.pad);
        for (const QString& p : qEnvironmentVariable("BENCH_PRAGMA").split(';', Qt::SkipEmptyParts))
            module1ext::DatabaseVerbinding->Exec(p);
        if (qEnvironmentVariableIsSet("BENCH_PROFIEL"))
            sqlite3_trace_v2(*static_cast<sqlite3* const*>(module1ext::DatabaseVerbinding->Handle().driver()->handle().constData()), SQLITE_TRACE_PROFILE,
                             [](unsigned, void*, void* p, void* x) {
                                 const double ms = double(*static_cast<sqlite3_int64*>(x)) / 1e6;
                                 if (ms > 5) {
                                     char* t = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
                                     std::fprintf(stderr, "%9.1f ms  %.150s\n", ms, t ? t : "?");
                                     sqlite3_free(t);
                                 }
                                 return 0;
                             },
                             nullptr);
        s.ResumeTiming();
        const auto u = BeginbalansOpbouw::Maak(*module1ext::DatabaseVerbinding, bron.pad, QDate(2026, 1, 1));
        regels = u.regels;
    }
    module1ext::DatabaseVerbinding.reset();
    if (const QString uit = qEnvironmentVariable("BENCH_UIT"); !uit.isEmpty()) {
        const QString kopie = QDir(uit).filePath(QStringLiteral("NIEUW-%1.db").arg(s.range(0)));
        QFile::remove(kopie);
        QFile::copy(nieuw.pad, kopie);
    }
    s.counters["regels"] = double(regels);
    // The time a source line, in microseconds: flat when the build grows with the lines alone.
    s.counters["us_per_regel"] = benchmark::Counter(double(s.range(0)) / 1e6,
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_Beginbalans)->Arg(Regels)->Arg(1000000)->UseRealTime()->Unit(benchmark::kMillisecond);

// The floor: the same lines read once for the account totals and once for the remainders per
// relation's invoice, nothing written; each a pass over the source's table, as the build reads it.
void BM_KaleGroupBy(benchmark::State& s) {
    Bron& bron = DeBron();
    platform::Database db;
    db.Open(bron.pad);
    // (the first of the two plans that is not a pass, else "SCAN")
    const QString plan = Vloer::PlanVan(db.Handle(), Vloer::BronRekeningen);
    s.SetLabel((plan == "SCAN" ? Vloer::PlanVan(db.Handle(), Vloer::BronPosten) : plan).toStdString());
    qint64 rijen = 0;
    for (auto _ : s) {
        rijen = 0;
        auto a = db.Query(Vloer::BronRekeningen);
        while (a && a->next())
            ++rijen;
        auto b = db.Query(Vloer::BronPosten);
        while (b && b->next())
            ++rijen;
    }
    s.counters["rijen"] = double(rijen);
}
BENCHMARK(BM_KaleGroupBy)->Unit(benchmark::kMillisecond);

// A second floor: the same grouped rows written as lines into a new administration's indexed
// line table in one transaction, committed as the build commits them.
void BM_KaleGroupByMetSchrijven(benchmark::State& s) {
    Bron& bron = DeBron();
    NieuweAdministratie nieuw;
    {
        nieuw.Vers();
        platform::Database db;
        db.Open(nieuw.pad);
        db.Exec("ATTACH DATABASE ? AS bron", {bron.pad});
        const QString plan = Vloer::PlanVan(db.Handle(), Vloer::BronRekeningenSchrijven);
        s.SetLabel((plan == "SCAN" ? Vloer::PlanVan(db.Handle(), Vloer::BronPostenSchrijven) : plan).toStdString());
    }
    for (auto _ : s) {
        s.PauseTiming();
        nieuw.Vers();
        platform::Database db;
        db.Open(nieuw.pad);
        db.Exec("ATTACH DATABASE ? AS bron", {bron.pad});
        s.ResumeTiming();
        db.Exec("BEGIN");
        db.Exec(Vloer::BronRekeningenSchrijven);
        db.Exec(Vloer::BronPostenSchrijven);
        db.Exec("COMMIT");
        s.PauseTiming();
        db.Close();
        s.ResumeTiming();
    }
}
BENCHMARK(BM_KaleGroupByMetSchrijven)->Unit(benchmark::kMillisecond);

// The least work for the same groups: the source read once through SQLite's API, summed in hash
// tables (no sort for a GROUP BY), on a new administration's connection with the source attached;
// and the same with the groups written as its lines, into the line table with its indexes dropped
// and made again afterwards as the build writes an empty line table (the floor), or through its
// ten indexes line by line (bench/EenPass.h).
void EenPassBeginbalansVloer(benchmark::State& s, bench::Schrijven schrijf) {
    Bron& bron = DeBron();
    NieuweAdministratie nieuw;
    {
        nieuw.Vers();
        platform::Database db;
        db.Open(nieuw.pad);
        db.Exec("ATTACH DATABASE ? AS bron", {bron.pad});
        s.SetLabel(Vloer::PlanVan(db.Handle(), Vloer::BronEenPass).toStdString());
    }
    size_t groepen = 0;
    for (auto _ : s) {
        s.PauseTiming();
        nieuw.Vers();
        platform::Database db;
        db.Open(nieuw.pad);
        db.Exec("ATTACH DATABASE ? AS bron", {bron.pad});
        s.ResumeTiming();
        groepen = bench::EenPassBeginbalans(bench::SqliteVan(db.Handle()), schrijf);
        s.PauseTiming();
        db.Close();
        s.ResumeTiming();
    }
    s.counters["rijen"] = double(groepen);
}
void BM_EenPassBeginbalans(benchmark::State& s) {
    EenPassBeginbalansVloer(s, bench::Schrijven::Niet);
}
BENCHMARK(BM_EenPassBeginbalans)->Unit(benchmark::kMillisecond);
void BM_EenPassBeginbalansMetSchrijven(benchmark::State& s) {
    EenPassBeginbalansVloer(s, bench::Schrijven::IndexenNa);
}
BENCHMARK(BM_EenPassBeginbalansMetSchrijven)->Unit(benchmark::kMillisecond);
void BM_EenPassBeginbalansDoorIndexen(benchmark::State& s) {
    EenPassBeginbalansVloer(s, bench::Schrijven::DoorIndexen);
}
BENCHMARK(BM_EenPassBeginbalansDoorIndexen)->Unit(benchmark::kMillisecond);

void BM_Backup(benchmark::State& s) {
    Bron& bron = DeBron();
    platform::Database db;
    db.Open(bron.pad);
    QTemporaryDir doel;
    QDateTime moment(QDate(2026, 1, 1), QTime(12, 0));
    for (auto _ : s) {
        const auto u = AdminBackup::MaakBackup(db, bron.pad, doel.path(), moment);
        if (!u.gelukt) s.SkipWithError(u.fout.toStdString().c_str());
        s.PauseTiming();
        QFile::remove(u.pad);
        moment = moment.addSecs(60);
        s.ResumeTiming();
    }
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond);

// The floor: a bare VACUUM INTO of the same file and one zip entry of it, nothing read back.
void BM_KaalVacuumZip(benchmark::State& s) {
    Bron& bron = DeBron();
    platform::Database db;
    db.Open(bron.pad);
    QTemporaryDir doel;
    const QString kopie = doel.filePath("kopie.db");
    const QByteArray zipPad = doel.filePath("kaal.zip").toLocal8Bit();
    for (auto _ : s) {
        QFile::remove(kopie);
        db.Exec("VACUUM INTO ?", {kopie});
        int fout = 0;
        zip_t* z = zip_open(zipPad.constData(), ZIP_CREATE | ZIP_TRUNCATE, &fout);
        zip_source_t* bronZip = zip_source_file(z, kopie.toLocal8Bit().constData(), 0, -1);
        zip_file_add(z, "BRON.db", bronZip, ZIP_FL_OVERWRITE);
        zip_close(z);
    }
}
BENCHMARK(BM_KaalVacuumZip)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
