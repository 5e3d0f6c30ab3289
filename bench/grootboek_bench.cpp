// The full account-totals run (PeriodeCijfers::Bereken: check of booked accounts, totals of the
// period, TABELK refilled) and the account and invoice check (RekeningControle::Controleer) on
// generated administrations of 200,000 and 1,000,000 booking lines of every journal kind, with
// relation and VAT lines, in date order and with shuffled dates, each beside the bare grouped
// sum of the lines over the same period and the one-pass full scan of the table (the floor).
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminUpgrade.h"
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/bookings/RekeningControle.h"
#include "platform/Database.h"
#include "../tests/support/Vloeren.h"
#include "EenPass.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

const QDate Van(2024, 1, 1), Tot(2024, 12, 31);

struct Bestand {
    QTemporaryDir map;
    QString pad;
    // In date order (`geschud` false) the lines are booked day by day through 2023 and 2024; shuffled,
    // each line's date jumps across both years, as after years of back-dated bookings.
    Bestand(int regels, bool geschud) {
        pad = map.filePath("BENCH.db");
        AdminDatabase::MaakBestand(pad);
        platform::Database db;
        db.Open(pad);
        AdminUpgrade::PasDatabaseAan(db, "BENCH");
        // 300 accounts from 3000, ten journals of every kind but the invoice journal.
        db.Exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) "
                "INSERT INTO TABELR (bedrag, bedragv, reken, naamrekeni, soort, groep, beg_bal) "
                "SELECT 0, 0, 3000 + i, 'Rekening ' || i, 'K', 40, 0 FROM n");
        db.Exec("DELETE FROM TABELC");
        db.Exec("INSERT INTO TABELC (boek, DB_Soort, Tegenreken) VALUES ('FAKTUU', 'F', 1300), "
                "('INKOOP', 'I', 1600), ('VERKOO', 'V', 1300), ('BAL', 'B', 0), ('MEMORI', 'N', 0), "
                "('KAS', 'N', 1000), ('BANK', 'N', 1020), ('GIRO', 'N', 1030), ('INK2', 'I', 1600), "
                "('VERK2', 'V', 1300)");
        db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                "INSERT INTO TABELD (num, naam) SELECT i, 'Debiteur ' || i FROM n");
        // Kinds in turn: N (bank, cash, memorial), I, V, B, F; relation lines in I, V and F,
        // VAT on a third of the lines, dates over two years, a few closed lines.
        db.Exec("BEGIN");
        db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?), "
                "k AS (SELECT i, i % 7 AS s FROM n) "
                "INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, "
                "Faktuur, Datum, "
                "Bedrag, Omschrijv, Art_Nummer, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
                "SELECT 1 + i % 12, "
                "CASE s WHEN 0 THEN 'BANK' WHEN 1 THEN 'KAS' WHEN 2 THEN 'MEMORI' WHEN 3 THEN 'INKOOP' "
                "WHEN 4 THEN 'VERKOO' WHEN 5 THEN 'BAL' ELSE 'FAKTUU' END, "
                "CASE s WHEN 3 THEN 'I' WHEN 4 THEN 'V' WHEN 5 THEN 'B' WHEN 6 THEN 'F' ELSE 'N' END, "
                "i, 3000 + (i * 7919) % 300, "
                "CASE s WHEN 0 THEN 1020 WHEN 1 THEN 1000 WHEN 3 THEN 1600 WHEN 4 THEN 1300 ELSE 0 END, "
                "CASE WHEN s IN (3, 4, 6) THEN (CASE s WHEN 3 THEN 'C' ELSE 'D' END) ELSE '' END, "
                "CASE WHEN s IN (3, 4, 6) THEN 1 + i % 500 ELSE 0 END, i / 5, "
                "CASE WHEN ? THEN printf('%04d-%02d-%02d', 2023 + i % 2, 1 + i % 12, 1 + i % 28) "
                "ELSE date('2023-01-01', '+' || ((i - 1) * 730 / ?) || ' days') END, "
                "(i * 7919) % 200001 - 100000, 'Boeking ' || i, 0, i % 3, "
                "CASE i % 3 WHEN 1 THEN 1701 WHEN 2 THEN 1703 ELSE 0 END, "
                "CASE i % 3 WHEN 0 THEN 0 ELSE ((i * 7919) % 200001 - 100000) / 5 END, 0, i % 97 = 0 FROM k",
                {regels, geschud ? 1 : 0, regels});
        db.Exec("COMMIT");
    }
};

Bestand& bestand(const benchmark::State& state) {
    static std::map<std::pair<int, bool>, std::unique_ptr<Bestand>> b;
    const int regels = int(state.range(0));
    const bool geschud = state.range(1) != 0;
    auto& p = b[{regels, geschud}];
    if (!p) p = std::make_unique<Bestand>(regels, geschud);
    return *p;
}

// The floor: one pass over the whole table, grouped per account and period.
void BM_VolleScan(benchmark::State& state) {
    platform::Database db;
    db.Open(bestand(state).pad);
    state.SetLabel(Vloer::PlanVan(db.Handle(), Vloer::PerRekeningEnPeriode).toStdString());
    for (auto _ : state) {
        auto q = db.Query(Vloer::PerRekeningEnPeriode);
        int n = 0;
        while (q && q->next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

// The bare grouped sum of the period's lines, read in one pass over the table as the product
// reads a period that spans most of them.
void BM_KaleGroupBy(benchmark::State& state) {
    platform::Database db;
    db.Open(bestand(state).pad);
    state.SetLabel(Vloer::PlanVan(db.Handle(), Vloer::PerRekening, 2).toStdString());
    for (auto _ : state) {
        auto q = db.Query(Vloer::PerRekening, {Van.toString(Qt::ISODate), Tot.toString(Qt::ISODate)});
        int n = 0;
        while (q && q->next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

// The least work for the same totals: the period's lines read once through SQLite's API, each
// amount added to its account and taken off its contra account in a hash table (no sort).
void BM_EenPassSaldi(benchmark::State& state) {
    platform::Database db;
    db.Open(bestand(state).pad);
    state.SetLabel(Vloer::PlanVan(db.Handle(), Vloer::EenPassSaldi, 2).toStdString());
    sqlite3* h = bench::SqliteVan(db.Handle());
    const QByteArray van = Van.toString(Qt::ISODate).toLatin1(), tot = Tot.toString(Qt::ISODate).toLatin1();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::EenPassSaldi(h, van.constData(), tot.constData()));
}

// The least work for the check's answer: every line read once with the columns the check compares
// and sums (every date: a journal's balance and a contra account's total take lines of any date),
// summed per journal, contra account and invoice in hash tables (no sort, no index walk).
void BM_EenPassControle(benchmark::State& state) {
    platform::Database db;
    db.Open(bestand(state).pad);
    state.SetLabel(Vloer::PlanVan(db.Handle(), Vloer::EenPassControle, 2).toStdString());
    sqlite3* h = bench::SqliteVan(db.Handle());
    const QByteArray van = Van.toString(Qt::ISODate).toLatin1(), tot = Tot.toString(Qt::ISODate).toLatin1();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::EenPassControle(h, van.constData(), tot.constData()));
}

void BM_BerekenPeriodeCijfers(benchmark::State& state) {
    platform::Database db;
    db.Open(bestand(state).pad);
    for (auto _ : state) {
        const auto r = PeriodeCijfers::Bereken(db, Van, Tot, {1600, 1300});
        if (r.uitkomst != PeriodeCijfers::Uitkomst::Berekend) state.SkipWithError("niet berekend");
    }
}

void BM_ControleerRekeningen(benchmark::State& state) {
    platform::Database db;
    db.Open(bestand(state).pad);
    for (auto _ : state) {
        const auto r = RekeningControle::Controleer(db, Van, Tot);
        if (!r.volledig) state.SkipWithError("controle onvolledig");
        benchmark::DoNotOptimize(r.verschillen.size());
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Each product figure right after its floor on the same file, so both see the same load.
    for (int regels : {200000, 1000000})
        for (int geschud : {0, 1})
            for (auto [naam, f] : std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
                     {"BM_VolleScan", BM_VolleScan},
                     {"BM_KaleGroupBy", BM_KaleGroupBy},
                     {"BM_EenPassSaldi", BM_EenPassSaldi},
                     {"BM_EenPassControle", BM_EenPassControle},
                     {"BM_BerekenPeriodeCijfers", BM_BerekenPeriodeCijfers},
                     {"BM_ControleerRekeningen", BM_ControleerRekeningen}})
                benchmark::RegisterBenchmark(naam, f)->Args({regels, geschud})->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
