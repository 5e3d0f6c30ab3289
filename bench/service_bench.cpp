// The customer checks and overview fills on 20,000 customers with 40,000 machines, each beside
// the bare SQLite query that reads the same rows (the floor).
#include "platform/Database.h"
#include "service/ControleLijst.h"
#include "service/KlantOverzicht.h"
#include "service/Machine.h"
#include "service/ServiceSchema.h"
#include "shell/module1ext.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Customer i gets number 10 + i / 1000, a dot and i % 1000 in three digits, so 20,000 customers
// run from 10.000 to 29.999 without a duplicate. From 90,000 on, the part before the dot would
// grow to three digits and the numbers would no longer sort as text in order of i.
constexpr int AantalKlanten = 20000;

struct Bestand {
    QTemporaryDir map;
    QString pad;
    // The connection is local to the constructor, so each benchmark opens its own on pad. The
    // folder, and the file in it, live as long as this object.
    Bestand() {
        pad = map.filePath("DuvaBENCH.db");
        platform::Database db;
        db.Open(pad, platform::Database::OpenMode::CreateIfMissing);
        ServiceSchema::ControleerTabellen(db);
        // The folder is new and the file starts empty, so this has to come before the inserts,
        // which need the tables.
        db.Exec(
            "INSERT INTO articles (ArticleNummer, ArticleOmschrijving, ArticleMerk, ArticleType) "
            "VALUES ('002.0010', 'Waterontharder', 'Aquaflow', 'AF-200'), ('001.0000', 'Geen', '', 'GEEN')");
        db.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
            "INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field8, Field15, Field25, Field27, "
            "Field30, Field31, Field32, Field33) "
            "SELECT printf('%02d.%03d', 10 + i / 1000, i % 1000), 'Klant ' || i, 'Straat ' || i, '1234 AB', "
            "'Plaats', '030-' || i, 'k' || i || '@x.nl', 'Branche', '12-25 38-25', 'wacht', 'klaar', '2', "
            "'4' "
            "FROM n",
            {AantalKlanten});
        // The join with two rows gives each customer machines '1' and '2'. Both deviations hang on
        // the customer's ID, so a customer's two machines are alike: ID 14 gets article 003.9999,
        // which articles lacks; ID 10 gets weeks '12-25' beside the customer's own '12-25 38-25';
        // ID 35 gets both.
        db.Exec(
            "INSERT INTO Machine (Field1, Field2, Field3, Field7, Field19) "
            "SELECT CASE WHEN k.ID % 7 = 0 THEN '003.9999' ELSE '002.0010' END, k.Field1, m.nr, 'Verkoper', "
            "CASE WHEN k.ID % 5 = 0 THEN '12-25' ELSE '12-25 38-25' END "
            "FROM Klanten k, (SELECT '1' AS nr UNION ALL SELECT CASE WHEN 1 THEN '2' END) m");
    }
};

Bestand& bestand() {
    static Bestand b;
    return b;
}

void BM_Controle(benchmark::State& state) {
    platform::Database db;
    db.Open(bestand().pad);
    const auto soort = ControleSoort(state.range(0));
    qint64 n = 0;
    for (auto _ : state) {
        // Starting from zero in each pass makes the counter show the findings of one pass, not
        // their sum over all iterations.
        n = 0;
        // The count is above zero after each increment, so the callback answers true for every
        // finding.
        ControleLijst::Controleer(db, soort, [&](const QStringList&) { return ++n >= 0; });
    }
    state.counters["bevindingen"] = double(n);
}

void BM_Overzicht(benchmark::State& state, const char* soort) {
    platform::Database db;
    db.Open(bestand().pad);
    size_t n = 0;
    for (auto _ : state)
        n = KlantOverzicht::Lees(db, soort).rijen.size();
    state.counters["regels"] = double(n);
}

// The floor: the rows of the same query, read with nothing done to them.
void BM_Kaal(benchmark::State& state, const char* sql) {
    platform::Database db;
    db.Open(bestand().pad);
    for (auto _ : state) {
        auto q = db.Query(sql);
        qint64 n = 0;
        while (q->next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

// Whether a machine type is in use, as the master-data screen asks before a delete: the record
// class's EXISTS beside the same statement prepared once and only run again (the floor).
void BM_TypeInGebruik(benchmark::State& state, const char* type) {
    // TypeInGebruik takes no connection, so the shared one is set up before the timed loop and
    // dropped after it.
    module1ext::DatabaseVerbinding = std::make_unique<platform::Database>();
    module1ext::DatabaseVerbinding->Open(bestand().pad);
    bool gebruikt = false;
    // A lookup without an answer counts as not in use, so a 0 in the counter can also mean that it
    // failed.
    for (auto _ : state)
        gebruikt = Machine::TypeInGebruik(QString::fromLatin1(type)).value_or(false);
    state.counters["gebruikt"] = gebruikt;
    module1ext::DatabaseVerbinding.reset();
}

void BM_TypeInGebruikKaal(benchmark::State& state, const char* type) {
    platform::Database db;
    db.Open(bestand().pad);
    // Declared after db, so the statement is gone before its connection is. Its making falls
    // outside the timed loop, which only binds, runs and reads.
    auto q = db.Query(QString::fromLatin1(Machine::TypeInGebruikSql), {QString::fromLatin1(type)});
    bool gebruikt = false;
    for (auto _ : state) {
        q->bindValue(0, QString::fromLatin1(type));
        q->exec();
        gebruikt = q->next() && q->value(0).toBool();
    }
    state.counters["gebruikt"] = gebruikt;
}

} // namespace

BENCHMARK_CAPTURE(BM_TypeInGebruik, Veel, "002.0010")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TypeInGebruikKaal, Veel, "002.0010")->Unit(benchmark::kMicrosecond);
// This article exists but no machine carries it, so it times the lookup that finds nothing.
BENCHMARK_CAPTURE(BM_TypeInGebruik, Geen, "001.0000")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TypeInGebruikKaal, Geen, "001.0000")->Unit(benchmark::kMicrosecond);
// The four checks share one function and differ in Arg alone; the name tells them apart in the
// results.
BENCHMARK(BM_Controle)
    ->Arg(int(ControleSoort::Planweek))
    ->Name("BM_ControlePlanweek")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Controle)
    ->Arg(int(ControleSoort::MachineNaam))
    ->Name("BM_ControleMachineNaam")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Controle)
    ->Arg(int(ControleSoort::MachineNrs1))
    ->Name("BM_ControleMachineNrs1")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Controle)
    ->Arg(int(ControleSoort::MachineNrs2))
    ->Name("BM_ControleMachineNrs2")
    ->Unit(benchmark::kMillisecond);
// One row per customer, with the weeks of the machine that has the lowest ID, or NULL for a
// customer without machines.
BENCHMARK_CAPTURE(
    BM_Kaal, Planweek,
    "SELECT k.Field1, k.Field27, (SELECT m.Field19 FROM Machine m WHERE m.Field2 = k.Field1 ORDER BY m.ID "
    "LIMIT 1) FROM Klanten k ORDER BY k.Field1")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Kaal, Machines, "SELECT Field2, Field1, Field3 FROM Machine ORDER BY Field2, Field3")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Overzicht, PostCode, "PostCode")->Unit(benchmark::kMillisecond);
// The IS NULL test keeps machines without an article, which the <> alone would drop. No generated
// machine has 001.0000, so all 40,000 rows come through.
BENCHMARK_CAPTURE(BM_Kaal, PostCode,
                  "SELECT m.Field2, k.Field2, k.Field3, k.Field4, k.Field5, k.Field8, k.Field32, k.Field33 "
                  "FROM Machine m JOIN Klanten k ON m.Field2 = k.Field1 "
                  "WHERE m.Field1 IS NULL OR m.Field1 <> '001.0000' ORDER BY k.Field1, k.ID, m.ID")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Overzicht, Verkoper, "Verkoper")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(
    BM_Kaal, Verkoper,
    "SELECT k.Field1, k.Field2, k.Field3, k.Field4, k.Field5, k.Field8, m.Field7, k.ID FROM Klanten k "
    "JOIN Machine m ON k.Field1 = m.Field2 ORDER BY k.Field1, k.ID, m.ID")
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Fills the database before the first benchmark asks for it; later calls return the same
    // object.
    bestand();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
