// Completing a visit on a service database of 200,000 visits (20,000 customers, two machines
// each, five visits a machine): the last-visit dates of machine and customer, the new history row
// in one transaction and the machine's history read back for the home screen's list, beside the
// same bare SQLite statements (the floor).
#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "service/BezoekOpslag.h"
#include "service/ServHis.h"
#include "service/ServiceSchema.h"
#include "service/module1ext_Bezoek.h"
#include "shell/module1ext.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times two ways of completing a visit against one generated SQLite file: through the record
// classes and a shared connection, and as bare statements on a connection of its own. Both walk
// the customers in the same scattered order, write the visit and read that machine's history back,
// reporting the rows of the last read as a counter. The added rows stay in the file, so histories
// grow from pass to pass and from one benchmark to the next.
constexpr int AantalKlanten = 20000;

// Builds the file with a local connection that closes at the end of the constructor, so each
// benchmark opens its own. The temporary folder is a member because its destruction deletes the
// file.
struct Bestand {
    QTemporaryDir map;
    QString pad;
    Bestand() {
        pad = map.filePath("DuvaBEZOEK.db");
        platform::Database db;
        db.Open(pad, platform::Database::OpenMode::CreateIfMissing);
        ServiceSchema::ControleerTabellen(db);
        // i runs from 0 to 19999, giving codes 10.000 to 29.999; klant() must format them the same
        // way or the updates match no row.
        db.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
            "INSERT INTO Klanten (Field1, Field2, Field5, Field27, Field28, Field32) "
            "SELECT printf('%02d.%03d', 10 + i / 1000, i % 1000), 'Klant ' || i, 'Plaats', '12-25 38-25', "
            "'01-06-2025', '2' FROM n",
            {AantalKlanten});
        db.Exec("INSERT INTO Machine (Field1, Field2, Field3, Field18, Field19) "
                "SELECT '002.0010', k.Field1, m.nr, '01-06-2025', '12-25' FROM Klanten k, "
                "(SELECT '1' AS nr UNION ALL SELECT '2') m");
        // Five visits per machine, dated 2025-01-01 to 2025-05-01. ISO dates make text order equal
        // date order, unlike the day-first dates in Klanten and Machine.
        db.Exec("INSERT INTO ServHis (Field1, Field2, Field3, Field4, Field5, Field6, Field14) "
                "SELECT m.Field1, m.Field2, m.Field3, printf('2025-%02d-01', v.i + 1), 'PB', 'SB', 'Bezoek' "
                "FROM Machine m, (SELECT 0 AS i UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 "
                "UNION ALL SELECT 4) v");
    }
};

// Built on the first call and shared afterwards.
Bestand& bestand() {
    static Bestand b;
    return b;
}

// Index 7919 gives "17.919" and index 5 gives "10.005".
QString klant(int i) {
    return QStringLiteral("%1.%2")
        .arg(10 + i / 1000, 2, 10, QLatin1Char('0'))
        .arg(i % 1000, 3, 10, QLatin1Char('0'));
}

// The visit completed through the record classes, then the machine's history as the list reads it.
void BM_BezoekAfronden(benchmark::State& state) {
    module1ext::DatabaseVerbinding = std::make_unique<platform::Database>();
    module1ext::DatabaseVerbinding->Open(bestand().pad);
    int i = 0;
    qint64 regels = 0;
    for (auto _ : state) {
        // 7919 shares no factor with 20000, so the steps 0, 7919, 15838, 3757 reach every customer
        // before one repeats.
        const QString k = klant(i++ * 7919 % AantalKlanten);
        // Cleared first so that nothing from the previous pass remains in the fields not set here.
        module1ext::ServiceGegevens = {};
        module1ext::ServiceGegevens.Datum = QStringLiteral("14-12-2025");
        module1ext::ServiceGegevens.Monteur = QStringLiteral("PB");
        module1ext::ServiceGegevens.ST = QStringLiteral("ST");
        module1ext::ServiceGegevens.OpMerkingen = QStringLiteral("Lekkage verholpen");
        const auto u = BezoekOpslag::NieuwBezoek(k, 1);
        if (!u) state.SkipWithError("niet opgeslagen");
        ServHis sh;
        const auto rs = sh.GetServHis(k, 1);
        regels = rs ? rs->RecordCount() : 0;
        benchmark::DoNotOptimize(regels);
    }
    state.counters["regels"] = double(regels);
    module1ext::DatabaseVerbinding.reset();
}

// The floor: the same writes and read as bare statements on one connection.
void BM_BezoekKaal(benchmark::State& state) {
    platform::Database db;
    db.Open(bestand().pad);
    int i = 0;
    qint64 regels = 0;
    for (auto _ : state) {
        const QString k = klant(i++ * 7919 % AantalKlanten);
        // Takes the write lock at once and lets the three writes share one commit.
        db.Exec("BEGIN IMMEDIATE");
        db.Exec("UPDATE Machine SET Field18 = ? WHERE Field2 = ? AND Field3 = '1'", {"14-12-2025", k});
        db.Exec("UPDATE Klanten SET Field28 = ? WHERE Field1 = ?", {"14-12-2025", k});
        db.Exec("INSERT INTO ServHis (Field1, Field2, Field3, Field4, Field5, Field7, Field14) "
                "VALUES ('002.0010', ?, '1', '2025-12-14', 'PB', 'ST', 'Lekkage verholpen')",
                {k});
        db.Exec("COMMIT");
        auto q =
            db.Query("SELECT * FROM ServHis WHERE Field2 = ? AND Field3 = '1' ORDER BY Field4 DESC", {k});
        // Restarted each pass, so the counter holds one history and not a running sum.
        regels = 0;
        while (q->next())
            ++regels;
        benchmark::DoNotOptimize(regels);
    }
    state.counters["regels"] = double(regels);
}

} // namespace

BENCHMARK(BM_BezoekAfronden)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BezoekKaal)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Generates the data before the benchmarks run, keeping that work out of the first timing.
    bestand();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
