// The mutation overview over 200,000 booking lines of 2024, half of them on one account (4680):
// the overview of that account (its rows and totals made from the store's query) beside the bare
// statement reading the same columns of the same rows, and one key of the search: its first
// screen and the totals of all its matches, each beside its floor: the least work for the same
// lines, read through SQLite's own API with the match tested in C++ on each line's columns (the
// first screen: the date index walked in order until 40 match; the totals: one pass over the
// period's lines, summed). The bare statements that test the match in SQL, making each line's
// amount as text with SQLite's own string functions, stand beside them for comparison. Bare
// statements run through SQLite's own API on the same file.
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminUpgrade.h"
#include "bookkeeping/bookings/MutatieModi.h"
#include "bookkeeping/bookings/MutatieOverzicht.h"
#include "bookkeeping/bookings/MutatieZoeken.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "platform/Cursor.h"
#include "platform/FlexGrid.h"
#include "platform/TekstVouw.h"
#include "shell/module1ext.h"
#include "../tests/support/Vloeren.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <charconv>
#include <string_view>

using namespace module1ext;

namespace {

constexpr int AantalRegels = 200000;

struct Bestand {
    QTemporaryDir map;
    QString pad;
    sqlite3* kaal = nullptr;
    Bestand() {
        pad = map.filePath("BENCH.db");
        AdminDatabase::MaakBestand(pad);
        {
            platform::Database db;
            db.Open(pad);
            AdminUpgrade::PasDatabaseAan(db, "BENCH");
            // Every other line books rent (4680) against the cash account, three lines an invoice
            // number; the rest spread over 150 accounts. One line in ten is about rent.
            db.Exec(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, "
                "Faktuur, Datum, Bedrag, Omschrijv, Art_Nummer, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, "
                "DICHT) "
                "SELECT 1 + i % 12, 'KAS', 'N', i, CASE WHEN i % 2 = 0 THEN 4680 ELSE 4000 + (i * 7919) % "
                "150 END, "
                "1000, '', 0, i / 3, date('2024-01-01', '+' || (i * 365 / ?) || ' days'), "
                "(i * 7919) % 200001 - 100000, CASE WHEN i % 10 = 0 THEN 'Huur ' ELSE 'Boeking ' END || i, "
                "0, 0, 0, 0, 0, 0 FROM n",
                {AantalRegels, AantalRegels});
        }
        DatabaseVerbinding = std::make_unique<platform::Database>();
        DatabaseVerbinding->Open(pad);
        if (!qEnvironmentVariableIsEmpty("BENCH_PRAGMA"))
            for (const QString& p : qEnvironmentVariable("BENCH_PRAGMA").split(';', Qt::SkipEmptyParts))
                DatabaseVerbinding->Exec(p);
        sqlite3_open_v2(QFile::encodeName(pad).constData(), &kaal, SQLITE_OPEN_READWRITE, nullptr);
        // (the file read through a map, as the product's connection reads it)
        sqlite3_exec(kaal, "PRAGMA mmap_size = 2147418112", nullptr, nullptr, nullptr);
        BoekingsPeriodeVan = "01-01-2024";
        BoekingsPeriodeTot = "31-12-2024";
        DecimaalTeken = ",";
    }
};

Bestand& bestand() {
    static Bestand b;
    return b;
}

// The overview of 4680 by line: the store's row, every line through the amount rules into rows
// and totals (all lines shown, or open items), written into the list's grid as the screen fills
// it. Its first fill in a fresh process beside the floor's: bench/eerste.py.
void BM_OverzichtRekening(benchmark::State& state) {
    bestand();
    MutatieOverzicht::Rekening r;
    r.nummer = 4680;
    platform::FlexGrid g;
    g.SetCols(MutatieOverzicht::AantalKolommen);
    size_t n = 0;
    for (auto _ : state) {
        // As the screen opens: its grid holds the empty row it was left with.
        state.PauseTiming();
        g.SetRows(2);
        state.ResumeTiming();
        const auto s = MutatieModi::Kies("menuknop31", {"4680", "", "", "", ""});
        const MutatieOverzicht::ZonderKaart zonderKaart(*DatabaseVerbinding);
        platform::Cursor c(*DatabaseVerbinding, s.sql, s.params, s.kolommen);
        platform::FlexGrid::Aanvulling rijen(g, 1);
        auto u = MutatieOverzicht::Lees(c, r, state.range(0) == 1, rijen);
        n = u.rijen;
        g.SetRedraw(false);
        rijen.Klaar();
        g.SetRedraw(true);
        benchmark::DoNotOptimize(u.debet);
    }
    state.counters["rijen"] = double(n);
}
BENCHMARK(BM_OverzichtRekening)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The store's statement alone, every row stepped through and nothing read.
void BM_OverzichtRekeningAlleenQuery(benchmark::State& state) {
    bestand();
    for (auto _ : state) {
        const auto s = MutatieModi::Kies("menuknop31", {"4680", "", "", "", ""});
        platform::Cursor c(*DatabaseVerbinding, s.sql, s.params, s.kolommen);
        int n = 0;
        while (c.Next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_OverzichtRekeningAlleenQuery)->Unit(benchmark::kMillisecond);

// The bare statement: the same rows in the same order, the same columns read.
void BM_KaalOverzichtRekening(benchmark::State& state) {
    bestand();
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(
            bestand().kaal,
            "SELECT S, REGEL, RELAT, FAKTUUR, DATUM, BEDRAG, OMSCHRIJV, DB_SOORT, REKEN, TEGEN_REKE, "
            "BTW_REK, BTW_BEDRAG FROM TABELB WHERE (REKEN=?1 OR TEGEN_REKE=?1 OR BTW_REK=?1) AND "
            "Datum BETWEEN ?2 AND ?3 ORDER BY REGEL, DATUM, DB_SOORT",
            -1, &s, nullptr);
        sqlite3_bind_int64(s, 1, 4680);
        sqlite3_bind_text(s, 2, "2024-01-01", -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 3, "2024-12-31", -1, SQLITE_STATIC);
        qint64 som = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int k : {0, 4, 6, 7})
                benchmark::DoNotOptimize(sqlite3_column_text(s, k));
            for (int k : {1, 2, 3, 5, 8, 9, 10, 11})
                som += sqlite3_column_int64(s, k);
        }
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(som);
    }
}
BENCHMARK(BM_KaalOverzichtRekening)->Unit(benchmark::kMillisecond);

// The store's first 40 lines of the period, unsearched (as BM_MutatieZoekenEersteScherm in
// boekingen_bench, on this file): what the screen shows before a key. No floor for a key's first
// screen, which walks about ten lines for each it shows (BM_KaalZoekEersteScherm is).
void BM_MutatieZoekenEersteScherm(benchmark::State& state) {
    bestand();
    mutatieboeken mb;
    HuidigeMenuKnop = "menuknop33";
    for (auto _ : state) {
        auto c = mb.LeesMutatieBoeken({"KAS", "N", "1000", "", ""});
        const int r = c->Index("Regel"), d = c->Index("Datum"), b = c->Index("Bedrag"),
                  o = c->Index("Omschrijv");
        for (int i = 0; i < 40 && c->Next(); ++i) {
            benchmark::DoNotOptimize(c->Int(r));
            benchmark::DoNotOptimize(c->Date(d));
            benchmark::DoNotOptimize(c->Amount(b));
            benchmark::DoNotOptimize(c->Text(o));
        }
    }
}
BENCHMARK(BM_MutatieZoekenEersteScherm)->Unit(benchmark::kMillisecond);

// One key: the first screen of 40 matches of "huur" (one line in ten) and of "12,5" (amounts).
void BM_ZoekSleutelEersteScherm(benchmark::State& state) {
    bestand();
    const QString woord = state.range(0) == 0 ? QStringLiteral("huur") : QStringLiteral("12,5");
    for (auto _ : state) {
        auto c = MutatieZoeken::LeesBlok(std::nullopt, 40, woord);
        const int r = c->Index("Regel"), d = c->Index("Datum"), b = c->Index("Bedrag"),
                  o = c->Index("Omschrijv");
        int n = 0;
        while (c->Next()) {
            ++n;
            benchmark::DoNotOptimize(c->Int(r));
            benchmark::DoNotOptimize(c->Date(d));
            benchmark::DoNotOptimize(c->Amount(b));
            benchmark::DoNotOptimize(c->Text(o));
        }
        if (n != 40) state.SkipWithError("first screen not full");
    }
}
BENCHMARK(BM_ZoekSleutelEersteScherm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The bare first screen of the same key: the first 40 lines by date (and row) of the period that
// the search lists and whose description, document number or amount as shown holds "huur"
// (SQLite's own LIKE, which folds A-Z), the same columns read. The search walks about ten lines
// for each it lists (one line in ten is about rent); the store's first screen of the period
// unsearched (above) walks 40, so it is no floor for this.
void BM_KaalZoekEersteScherm(benchmark::State& state) {
    bestand();
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(
            bestand().kaal,
            "SELECT Regel, Datum, Bedrag, Omschrijv, rowid FROM TABELB "
            "WHERE Datum BETWEEN ?1 AND ?2 AND coalesce(REKEN = BTW_REK, 0) = 0 AND NOT (DB_SOORT = 'F' AND "
            "SUBADMIN = 'F') AND (OMSCHRIJV LIKE ?3 ESCAPE '\\' OR CAST(CAST(Faktuur AS INTEGER) AS TEXT) "
            "LIKE ?3 ESCAPE '\\' OR (iif(Bedrag<0,'-','')||(abs(CAST(Bedrag AS INTEGER))/100)||','||"
            "substr('0'||(abs(CAST(Bedrag AS INTEGER))%100),-2)) LIKE ?3 ESCAPE '\\') "
            "ORDER BY Datum, rowid LIMIT 40",
            -1, &s, nullptr);
        sqlite3_bind_text(s, 1, "2024-01-01", -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 2, "2024-12-31", -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 3, "%huur%", -1, SQLITE_STATIC);
        int n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++n;
            benchmark::DoNotOptimize(sqlite3_column_int64(s, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(s, 1));
            benchmark::DoNotOptimize(sqlite3_column_int64(s, 2));
            benchmark::DoNotOptimize(sqlite3_column_text(s, 3));
        }
        sqlite3_finalize(s);
        if (n != 40) state.SkipWithError("first screen not full");
    }
}
BENCHMARK(BM_KaalZoekEersteScherm)->Unit(benchmark::kMillisecond);

// Whether a line the search lists matches "huur" (lower case, ASCII): its description (A-Z as
// a-z; a description with other characters folded as the search folds it), its document number's
// digits or its amount as shown (12,50). Columns of `s` from `k`: description, document number,
// amount.
bool ZoektHuur(sqlite3_stmt* s, int k) {
    static constexpr std::string_view woord = "huur";
    if (const auto* t = sqlite3_column_text(s, k)) {
        const int n = sqlite3_column_bytes(s, k);
        bool ascii = true;
        for (int i = 0; i < n && ascii; ++i)
            ascii = t[i] < 0x80;
        if (!ascii)
            return platform::TekstVouw::Vouw(QString::fromUtf8(reinterpret_cast<const char*>(t), n))
                .contains(QLatin1String("huur"));
        for (int i = 0; i + int(woord.size()) <= n; ++i) {
            size_t j = 0;
            while (j < woord.size() && (t[i + j] | 0x20) == woord[j])
                ++j;
            if (j == woord.size()) return true;
        }
    }
    char buf[48];
    if (sqlite3_column_type(s, k + 1) != SQLITE_NULL) {
        const auto r = std::to_chars(buf, buf + sizeof buf, sqlite3_column_int64(s, k + 1));
        if (std::string_view(buf, size_t(r.ptr - buf)).find(woord) != std::string_view::npos) return true;
    }
    if (sqlite3_column_type(s, k + 2) != SQLITE_NULL) {
        const sqlite3_int64 centen = sqlite3_column_int64(s, k + 2);
        const bool negatief = sqlite3_column_type(s, k + 2) == SQLITE_INTEGER ? centen < 0
                                                                               : sqlite3_column_double(s, k + 2) < 0;
        const quint64 mag = centen < 0 ? quint64(0) - quint64(centen) : quint64(centen);
        char* p = buf;
        if (negatief) *p++ = '-';
        p = std::to_chars(p, buf + 32, mag / 100).ptr;
        *p++ = ',';
        *p++ = char('0' + mag % 100 / 10);
        *p++ = char('0' + mag % 10);
        if (std::string_view(buf, size_t(p - buf)).find(woord) != std::string_view::npos) return true;
    }
    return false;
}

// The first screen in the least work: the date index walked in its order (by date, and by row
// within a date), each line the search lists tested on its own columns until 40 match; the lines
// of the screen, in order.
std::vector<qint64> EenPassEersteScherm() {
    std::vector<qint64> regels;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(bestand().kaal, Vloer::ZoekEersteScherm, -1, &s, nullptr);
    sqlite3_bind_text(s, 1, "2024-01-01", -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 2, "2024-12-31", -1, SQLITE_STATIC);
    while (regels.size() < 40 && sqlite3_step(s) == SQLITE_ROW) {
        if (!ZoektHuur(s, 3)) continue;
        regels.push_back(sqlite3_column_int64(s, 0));
        benchmark::DoNotOptimize(sqlite3_column_text(s, 1));
        benchmark::DoNotOptimize(sqlite3_column_int64(s, 2));
        benchmark::DoNotOptimize(sqlite3_column_text(s, 3));
    }
    sqlite3_finalize(s);
    return regels;
}

void BM_EenPassZoekEersteScherm(benchmark::State& state) {
    bestand();
    state.SetLabel(Vloer::PlanVan(DatabaseVerbinding->Handle(), Vloer::ZoekEersteScherm, 2).toStdString());
    // The same lines as the search's first screen.
    std::vector<qint64> zoek;
    if (auto c = MutatieZoeken::LeesBlok(std::nullopt, 40, QStringLiteral("huur")))
        for (const int r = c->Index("Regel"); c->Next();)
            zoek.push_back(c->Int(r));
    if (zoek != EenPassEersteScherm()) {
        state.SkipWithError("andere regels dan de zoekfunctie");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(EenPassEersteScherm().size());
}
BENCHMARK(BM_EenPassZoekEersteScherm)->Unit(benchmark::kMillisecond);

// The totals in the least work: the period's lines the search lists read once
// (Vloer::ZoekTotalen), each tested on its own columns, the matches summed by sign.
std::pair<qint64, qint64> EenPassZoekTotalen() {
    qint64 plus = 0, min = 0;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(bestand().kaal, Vloer::ZoekTotalen, -1, &s, nullptr);
    sqlite3_bind_text(s, 1, "2024-01-01", -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 2, "2024-12-31", -1, SQLITE_STATIC);
    while (sqlite3_step(s) == SQLITE_ROW) {
        if (!ZoektHuur(s, 0)) continue;
        const qint64 b = sqlite3_column_int64(s, 2);
        (b > 0 ? plus : min) += b;
    }
    sqlite3_finalize(s);
    return {plus, min};
}

void BM_EenPassZoekTotalen(benchmark::State& state) {
    bestand();
    state.SetLabel(Vloer::PlanVan(DatabaseVerbinding->Handle(), Vloer::ZoekTotalen, 2).toStdString());
    const auto t = MutatieZoeken::Totalen(QStringLiteral("huur"));
    const auto v = EenPassZoekTotalen();
    if (!t || t->first.InCenten() != v.first || t->second.InCenten() != v.second) {
        state.SkipWithError("andere totalen dan de zoekfunctie");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(EenPassZoekTotalen());
}
BENCHMARK(BM_EenPassZoekTotalen)->Unit(benchmark::kMillisecond);

// The totals of every match of "huur" over the period.
void BM_ZoekSleutelTotalen(benchmark::State& state) {
    bestand();
    for (auto _ : state) {
        const auto t = MutatieZoeken::Totalen(QStringLiteral("huur"));
        if (!t) state.SkipWithError("no totals");
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_ZoekSleutelTotalen)->Unit(benchmark::kMillisecond);

// The bare bound sum with the same match (SQLite's own LIKE, which folds A-Z).
void BM_KaalZoekTotalen(benchmark::State& state) {
    bestand();
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(
            bestand().kaal,
            "SELECT sum(CASE WHEN Bedrag > 0 THEN Bedrag END), sum(CASE WHEN Bedrag < 0 THEN Bedrag END) "
            "FROM TABELB "
            "WHERE Datum BETWEEN ?1 AND ?2 AND coalesce(REKEN = BTW_REK, 0) = 0 AND NOT (DB_SOORT = 'F' AND "
            "SUBADMIN = 'F') AND (OMSCHRIJV LIKE ?3 ESCAPE '\\' OR CAST(CAST(Faktuur AS INTEGER) AS TEXT) "
            "LIKE ?3 "
            "ESCAPE '\\' OR (iif(Bedrag<0,'-','')||(abs(CAST(Bedrag AS "
            "INTEGER))/100)||','||substr('0'||(abs(CAST("
            "Bedrag AS INTEGER))%100),-2)) LIKE ?3 ESCAPE '\\')",
            -1, &s, nullptr);
        sqlite3_bind_text(s, 1, "2024-01-01", -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 2, "2024-12-31", -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 3, "%huur%", -1, SQLITE_STATIC);
        sqlite3_step(s);
        benchmark::DoNotOptimize(sqlite3_column_int64(s, 0));
        sqlite3_finalize(s);
    }
}
BENCHMARK(BM_KaalZoekTotalen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DatabaseVerbinding.reset();
    sqlite3_close(bestand().kaal);
    return 0;
}
