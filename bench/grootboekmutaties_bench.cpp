// The mutation overview per account on 200,000 booking lines: the overview's one pass over the
// period's lines (every line an entry of its own, contra and VAT account, names read once) with
// its spreadsheet and text reports, beside one bare SQLite query that yields the same entries (a
// union of the three matches joined to the chart) read row by row. The overview's runs report
// their peak memory above what the process held before ("piek_MiB"). BENCH_REGELS sets another
// number of lines (1000000 to see that the overview's memory does not grow with them); BENCH_UIT
// a folder that keeps the overview's work files (Afdruk.csv, .txt, .rtf) of the last run, to
// compare two builds' files byte for byte.
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/ledger/GrootboekAfdrukken.h"
#include "common/output/Preview.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "Piek.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const int AantalRegels = qEnvironmentVariableIntValue("BENCH_REGELS") > 0 ? qEnvironmentVariableIntValue("BENCH_REGELS") : 200000;
constexpr int AantalRekeningen = 100;

struct Bestand {
    QTemporaryDir map;
    QString pad;
    platform::Database db;
    std::vector<qint64> rekeningen;
    Bestand() {
        pad = map.filePath("BENCH.db");
        db.Open(pad, platform::Database::OpenMode::CreateIfMissing);
        for (const char* naam : {"TABELB", "TABELR"}) {
            const platform::Table& t = *AdminSchema::Tabel(naam);
            db.Exec(platform::Schema::CreateTableSql(t));
        }
        for (int i = 0; i < AantalRekeningen; ++i) rekeningen.push_back(1000 + i * 10);
        db.Exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO TABELR (reken, naamrekeni, soort, groep, bedrag, bedragv) "
                "SELECT 1000 + i * 10, 'Rekening ' || i, 'A', 10, 0, 0 FROM n",
                {AantalRekeningen - 1});
        // Every line on one account against a contra account; one in three carries VAT on one of
        // the chart's accounts; a few touch accounts the chart does not hold.
        db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, "
                "Datum, Bedrag, Omschrijv, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
                "SELECT 1 + i % 12, 'KAS', 'N', i, 1000 + ((i * 7919) % 101) * 10, 1000 + ((i * 31) % 100) * 10, '', "
                "i % 500, i / 3, printf('2024-%02d-%02d', 1 + i % 12, 1 + i % 28), (i * 7919) % 200001 - 100000, "
                "'Boeking ' || i, i % 3, iif(i % 3 = 0, 1990, 0), iif(i % 3 = 0, (i % 2100), 0), 0, 0 FROM n",
                {AantalRegels});
        for (const char* naam : {"TABELB", "TABELR"})
            for (const auto& s : platform::Schema::CreateIndexSql(*AdminSchema::Tabel(naam))) db.Exec(s);
    }
};

Bestand& bestand() {
    static Bestand b;
    return b;
}

// The overview as the screen writes it: the spreadsheet file, then the text file with its
// word-processor file, each written as it is made (/1); and, for comparison, each text made whole
// first and then written (/0), as the overview was written before. The screen writes the two on
// two buttons ("&Excel", "&Word"), each its own walk: /2 is the spreadsheet file alone, /3 the text
// and word-processor files alone, each as a user meets it.
void BM_MutatieOverzicht(benchmark::State& state) {
    auto& b = bestand();
    const auto soort = state.range(0);
    const bool stroom = soort != 0;
    QTemporaryDir map;
    const QString uit = qEnvironmentVariable("BENCH_UIT");
    platform::ProgramFolder::SetPath(uit.isEmpty() ? map.path() : uit);
    const QString sep = QStringLiteral(";");
    qint64 posten = 0;
    bench::Piek piek;
    for (auto _ : state) {
        const auto o = GrootboekAfdrukken::Verzamel(b.db, b.rekeningen, "2024-01-01", "2024-12-31");
        bool goed = false;
        if (stroom) {
            goed = (soort == 3 || Preview::SchrijfAfdrukCsv([&](const Preview::Schrijf& s) {
                        GrootboekAfdrukken::MutatieCsv(*o, sep, s);
                    })) &&
                   (soort == 2 || Preview::SchrijfAfdrukTxtEnRtf([&](const Preview::Schrijf& s) {
                        GrootboekAfdrukken::MutatieTekst(*o, {}, s);
                    }));
        } else {
            goed = Preview::SchrijfAfdrukCsv(GrootboekAfdrukken::MutatieCsv(*o, sep)) &&
                   Preview::SchrijfAfdrukTxt(GrootboekAfdrukken::MutatieTekst(*o, {})) &&
                   Preview::ZetAfdrukTxtOmInRtf();
        }
        if (!goed) {
            state.SkipWithError("the work files could not be written");
            break;
        }
    }
    piek.Meld(state);
    // The entries counted apart, after the measured runs.
    if (const auto o = GrootboekAfdrukken::Verzamel(b.db, b.rekeningen, "2024-01-01", "2024-12-31")) {
        GrootboekAfdrukken::Totalen totalen;
        GrootboekAfdrukken::Doorloop(*o, [](auto&&...) {}, [](auto&&...) {}, totalen);
        posten = totalen.aantalRegels;
    }
    state.counters["posten"] = double(posten);
}

// The walk over every account's lines alone, nothing written.
void BM_MutatieVerzamelen(benchmark::State& state) {
    auto& b = bestand();
    for (auto _ : state) {
        const auto o = GrootboekAfdrukken::Verzamel(b.db, b.rekeningen, "2024-01-01", "2024-12-31");
        GrootboekAfdrukken::Totalen totalen;
        benchmark::DoNotOptimize(GrootboekAfdrukken::Doorloop(*o, [](auto&&...) {}, [](auto&&...) {}, totalen));
    }
}

// The same entries through one query: each line once per matching chart account.
void BM_KaleQuery(benchmark::State& state) {
    auto& b = bestand();
    qint64 posten = 0;
    for (auto _ : state) {
        posten = 0;
        qint64 som = 0;
        QSqlQuery q(b.db.Handle());
        q.setForwardOnly(true);
        q.exec("SELECT r.REKEN, b.Regel, b.S, b.Datum, b.Relat, b.Faktuur, b.Bedrag, b.Omschrijv FROM TABELR r "
               "JOIN TABELB b ON b.Reken = r.REKEN WHERE b.Datum BETWEEN '2024-01-01' AND '2024-12-31' "
               "UNION ALL SELECT r.REKEN, b.Regel, b.S, b.Datum, b.Relat, b.Faktuur, -b.Bedrag - b.BTW_BEDRAG, "
               "b.Omschrijv FROM TABELR r JOIN TABELB b ON b.Tegen_REKE = r.REKEN AND b.Reken <> r.REKEN "
               "WHERE b.Datum BETWEEN '2024-01-01' AND '2024-12-31' "
               "UNION ALL SELECT r.REKEN, b.Regel, b.S, b.Datum, b.Relat, b.Faktuur, b.BTW_BEDRAG, b.Omschrijv "
               "FROM TABELR r JOIN TABELB b ON b.BTW_REK = r.REKEN AND b.Reken <> r.REKEN AND b.Tegen_REKE <> r.REKEN "
               "WHERE b.Datum BETWEEN '2024-01-01' AND '2024-12-31' ORDER BY 1, 4, 2");
        while (q.next()) {
            ++posten;
            som += q.value(6).toLongLong();
        }
        benchmark::DoNotOptimize(som);
    }
    state.counters["posten"] = double(posten);
}

} // namespace

BENCHMARK(BM_MutatieOverzicht)->Arg(1)->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MutatieVerzamelen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KaleQuery)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bestand();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
