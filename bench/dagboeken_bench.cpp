// The journal list and the journal print over 200,000 and 1,000,000 generated booking lines,
// half of them in the cash journal KAS: the list's load (every journal read, the line counts of
// the booking period in one grouped query) beside its floor, the journals read and every line
// counted in one pass through SQLite's own API (a hash table per journal code, no sort); and the
// "&Excel" pass of KAS (its lines read through the cursor and written as spreadsheet text) beside
// its floor, the same lines read once through SQLite's API, the same text written and the rows put
// in line order in memory. The same read without the text, the bare grouped count and the bare
// read through the cursor stand beside them for comparison.
//
// The allocator keeps the memory a pass gives back (a fixed bound for mapping a block apart and for
// giving the heap's top back to the system): else whether a pass found its buffers' pages in hand
// or had each faulted in anew hung on what the benchmark run before it left in the heap, and one
// side's figure moved with the other's leftovers, not with its own work.
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/journals/DagBoeken.h"
#include "bookkeeping/journals/DagboekAfdruk.h"
#include "platform/Bedrag.h"
#include "platform/Cursor.h"
#include "platform/Database.h"
#include "shell/module1ext.h"
#include "../tests/support/Vloeren.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <algorithm>
#include <charconv>
#include <string_view>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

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

sqlite3* Kaal() {
    const QVariant h = module1ext::DatabaseVerbinding->Handle().driver()->handle();
    return *static_cast<sqlite3* const*>(h.constData());
}

// The list's answer in the least work: the journals read, then every line once
// (Vloer::DagboekTelling) counted per journal code in upper case (the lines of kind B apart: up to
// the period's end with a relation kind, and every one without), with no sort.
struct Telling {
    std::unordered_map<std::string, qint64> perCode;
    qint64 openingsBalans = 0;
    int dagboeken = 0;
};
Telling EenPassTelling(sqlite3* db, const char* van, const char* tot) {
    Telling t;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM TABELC ORDER BY DB_SOORT, BOEK", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int k = 0; k < sqlite3_column_count(s); ++k)
            benchmark::DoNotOptimize(sqlite3_column_text(s, k));
        ++t.dagboeken;
    }
    sqlite3_finalize(s);
    t.perCode.reserve(64);
    std::string code;
    sqlite3_prepare_v2(db, Vloer::DagboekTelling, -1, &s, nullptr);
    const auto tussen = [](const unsigned char* d, int n, const char* a, const char* b) {
        const std::string_view v(reinterpret_cast<const char*>(d), size_t(n));
        return d && v >= a && v <= b;
    };
    while (sqlite3_step(s) == SQLITE_ROW) {
        const unsigned char* soort = sqlite3_column_text(s, 1);
        const unsigned char* datum = sqlite3_column_text(s, 2);
        const int n = sqlite3_column_bytes(s, 2);
        if (!soort) continue;
        if (soort[0] == 'B' && soort[1] == 0) {
            if (sqlite3_column_int(s, 3) != 0 || tussen(datum, n, "1900-01-01", tot)) ++t.openingsBalans;
            continue;
        }
        if (!tussen(datum, n, van, tot)) continue;
        const unsigned char* c = sqlite3_column_text(s, 0);
        code.assign(reinterpret_cast<const char*>(c ? c : reinterpret_cast<const unsigned char*>("")),
                    size_t(sqlite3_column_bytes(s, 0)));
        for (char& ch : code)
            if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
        ++t.perCode[code];
    }
    sqlite3_finalize(s);
    return t;
}

void BM_EenPassTelling(benchmark::State& state) {
    Open(int(state.range(0)));
    state.SetLabel(Vloer::PlanVan(module1ext::DatabaseVerbinding->Handle(), Vloer::DagboekTelling).toStdString());
    // The same counts as the list's.
    const auto lijst = DagBoeken::TelRegels(module1ext::BoekingsPeriodeVan, module1ext::BoekingsPeriodeTot);
    const Telling vloer = EenPassTelling(Kaal(), "2024-01-01", "2024-12-31");
    bool gelijk = lijst && lijst->openingsBalans == vloer.openingsBalans &&
                  lijst->perCode.size() == qsizetype(vloer.perCode.size());
    for (const auto& [code, n] : vloer.perCode)
        gelijk = gelijk && lijst->perCode.value(QString::fromStdString(code), -1) == n;
    if (!gelijk) {
        state.SkipWithError("andere aantallen dan de lijst");
        return;
    }
    for (auto _ : state) {
        const Telling t = EenPassTelling(Kaal(), "2024-01-01", "2024-12-31");
        benchmark::DoNotOptimize(t.openingsBalans + t.dagboeken);
    }
}

// The pass's lines in the least work: the journal's lines of the period read once
// (`sql`, the journal's code, kind and contra account bound after the period), each row's columns
// read through SQLite's API into one buffer, then put in line order by a sort in memory of the
// line numbers alone where the read did not give them in that order. Returns the lines.
qint64 SelectieLezen(sqlite3* db, const char* sql) {
    struct Rij {
        sqlite3_int64 regel;
        size_t begin;
    };
    std::vector<Rij> rijen;
    std::string buf;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    sqlite3_bind_text(s, 1, "2024-01-01", -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 2, "2024-12-31", -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 3, "KAS", -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 4, "N", -1, SQLITE_STATIC);
    sqlite3_bind_int64(s, 5, 1000);
    bool opVolgorde = true;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const sqlite3_int64 regel = sqlite3_column_int64(s, 0);
        opVolgorde = opVolgorde && (rijen.empty() || rijen.back().regel <= regel);
        rijen.push_back({regel, buf.size()});
        for (int k = 1; k < 11; ++k) {
            if (sqlite3_column_type(s, k) == SQLITE_TEXT) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, k));
                buf.append(t, size_t(sqlite3_column_bytes(s, k))).push_back('\0');
            } else {
                const sqlite3_int64 v = sqlite3_column_int64(s, k);
                buf.append(reinterpret_cast<const char*>(&v), sizeof v);
            }
        }
    }
    sqlite3_finalize(s);
    if (!opVolgorde)
        std::stable_sort(rijen.begin(), rijen.end(), [](const Rij& a, const Rij& b) { return a.regel < b.regel; });
    benchmark::DoNotOptimize(buf.data());
    return qint64(rijen.size());
}

void SelectieVloer(benchmark::State& state, const char* sql) {
    Open(int(state.range(0)));
    state.SetLabel(Vloer::PlanVan(module1ext::DatabaseVerbinding->Handle(), sql, 5).toStdString());
    const auto u = DagboekAfdruk::SpreadsheetTekst(*module1ext::DatabaseVerbinding, {"KAS", "N", "1000"},
                                                   "01-01-2024", "31-12-2024", ";");
    if (SelectieLezen(Kaal(), sql) != u.records) {
        state.SkipWithError("andere regels dan de uitvoer");
        return;
    }
    qint64 regels = 0;
    for (auto _ : state)
        regels = SelectieLezen(Kaal(), sql);
    state.counters["regels"] = double(regels);
}
void BM_EenPassSelectie(benchmark::State& state) {
    SelectieVloer(state, Vloer::DagboekSelectie);
}
// The product's own statement (the planner's choice of index and order) through the same read.
void BM_KaleSelectieApi(benchmark::State& state) {
    SelectieVloer(state,
                  "SELECT Regel, S, DB_Soort, Datum, Relat, Faktuur, Bedrag, BTW_BEDRAG, Reken, Omschrijv, "
                  "Art_Nummer FROM TABELB WHERE Datum BETWEEN ? AND ? AND ((S = ? AND DB_Soort = ?) OR "
                  "(DB_Soort = 'B' AND Reken = ?)) ORDER BY Regel");
}

// The same lines written as the pass writes them, in the least work: read once through SQLite's
// API (Vloer::DagboekSelectie), each listed line's row written straight from the column bytes into
// one buffer (a cash journal's lines with an account turned, its opening lines as they stand),
// the rows put in line order where the read did not give them so, and the text made of the
// buffer once. The spreadsheet rule as the pass applies it: a field with the separator, a quote
// or a line break between quotes, one a spreadsheet would run as a formula after an apostrophe.
QString EenPassTekst(sqlite3* db) {
    std::string uit = "Regel;Dagboek;Datum;Relatie;Factuur;Bedrag;Reken;Omschrijving\r\n";
    const size_t kop = uit.size();
    const auto getal = [](std::string_view v) {
        size_t i = !v.empty() && (v[0] == '-' || v[0] == '+') ? 1 : 0;
        bool cijfer = false;
        for (; i < v.size(); ++i) {
            if (v[i] >= '0' && v[i] <= '9')
                cijfer = true;
            else if (v[i] == '%' && i + 1 == v.size())
                break;
            else if (v[i] != '.' && v[i] != ',')
                return false;
        }
        return cijfer;
    };
    bool eerste = true;
    const auto veld = [&](std::string_view v) {
        if (!eerste) uit += ';';
        eerste = false;
        bool quoten = false;
        for (const char c : v)
            quoten = quoten || c == ';' || c == '"' || c == '\r' || c == '\n';
        const bool apostrof = !v.empty() && (v[0] == '=' || v[0] == '+' || v[0] == '-' || v[0] == '@' ||
                                             v[0] == '\t' || v[0] == '\r') && !getal(v);
        if (quoten) uit += '"';
        if (apostrof) uit += '\'';
        if (!quoten) {
            uit += v;
            return;
        }
        for (const char c : v) {
            if (c == '"') uit += '"';
            uit += c;
        }
        uit += '"';
    };
    const auto tekst = [](sqlite3_stmt* s, int k) {
        std::string_view v(reinterpret_cast<const char*>(sqlite3_column_text(s, k)), size_t(sqlite3_column_bytes(s, k)));
        while (!v.empty() && v.front() == ' ')
            v.remove_prefix(1);
        while (!v.empty() && v.back() == ' ')
            v.remove_suffix(1);
        return v;
    };
    char buf[32];
    const auto heel = [&](sqlite3_stmt* s, int k) {
        if (sqlite3_column_type(s, k) == SQLITE_NULL) return std::string_view();
        const auto r = std::to_chars(buf, buf + sizeof buf, sqlite3_column_int64(s, k));
        return std::string_view(buf, size_t(r.ptr - buf));
    };
    struct Rij {
        sqlite3_int64 regel;
        size_t begin;
    };
    std::vector<Rij> rijen;
    bool opVolgorde = true;
    qint64 totaal = 0;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, Vloer::DagboekSelectie, -1, &s, nullptr);
    sqlite3_bind_text(s, 1, "2024-01-01", -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 2, "2024-12-31", -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 3, "KAS", -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 4, "N", -1, SQLITE_STATIC);
    sqlite3_bind_int64(s, 5, 1000);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const std::string_view soort = tekst(s, 2);
        const bool nRegel = soort == "N" && sqlite3_column_type(s, 8) != SQLITE_NULL;
        if (!nRegel && soort != "B" && soort != "N") continue;
        const sqlite3_int64 regel = sqlite3_column_int64(s, 0);
        opVolgorde = opVolgorde && (rijen.empty() || rijen.back().regel <= regel);
        rijen.push_back({regel, uit.size()});
        eerste = true;
        veld(heel(s, 0));
        veld(tekst(s, 1));
        const auto* d = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
        const char datum[10] = {d[8], d[9], '-', d[5], d[6], '-', d[0], d[1], d[2], d[3]};
        veld(std::string_view(datum, 10));
        veld(heel(s, 4));
        veld(heel(s, 5));
        const qint64 bedrag = sqlite3_column_int64(s, 6), btw = sqlite3_column_int64(s, 7);
        const qint64 centen = nRegel ? -bedrag : bedrag;
        totaal += nRegel ? -(bedrag + btw) : bedrag + btw;
        const quint64 mag = centen < 0 ? quint64(0) - quint64(centen) : quint64(centen);
        char tekens[32];
        char* p = tekens;
        if (centen < 0) *p++ = '-';
        p = std::to_chars(p, tekens + 24, mag / 100).ptr;
        if (const int rest = int(mag % 100); rest != 0) {
            *p++ = ',';
            *p++ = char('0' + rest / 10);
            if (rest % 10 != 0) *p++ = char('0' + rest % 10);
        }
        veld(std::string_view(tekens, size_t(p - tekens)));
        veld(heel(s, 8));
        const std::string_view oms(reinterpret_cast<const char*>(sqlite3_column_text(s, 9)),
                                   size_t(sqlite3_column_bytes(s, 9)));
        veld(tekst(s, 9).empty() ? std::string_view() : oms);
        uit += "\r\n";
    }
    sqlite3_finalize(s);
    if (!opVolgorde) {
        std::vector<size_t> volgorde(rijen.size());
        for (size_t i = 0; i < volgorde.size(); ++i)
            volgorde[i] = i;
        std::stable_sort(volgorde.begin(), volgorde.end(),
                         [&](size_t a, size_t b) { return rijen[a].regel < rijen[b].regel; });
        std::string geordend = uit.substr(0, kop);
        for (const size_t i : volgorde)
            geordend.append(uit, rijen[i].begin,
                            (i + 1 < rijen.size() ? rijen[i + 1].begin : uit.size()) - rijen[i].begin);
        uit = std::move(geordend);
    }
    uit += "'" + std::string(100, '-') + "\r\nTotaal: ;;;;;" +
           platform::Bedrag::Centen(totaal).Tekst(false, QChar(',')).toStdString() + "\r\n";
    return QString::fromUtf8(uit.data(), qsizetype(uit.size()));
}

void BM_EenPassTekst(benchmark::State& state) {
    Open(int(state.range(0)));
    state.SetLabel(Vloer::PlanVan(module1ext::DatabaseVerbinding->Handle(), Vloer::DagboekSelectie, 5).toStdString());
    const auto u = DagboekAfdruk::SpreadsheetTekst(*module1ext::DatabaseVerbinding, {"KAS", "N", "1000"},
                                                   "01-01-2024", "31-12-2024", ";");
    if (const QString vloer = EenPassTekst(Kaal()); vloer != u.tekst) {
        qsizetype i = 0;
        while (i < vloer.size() && i < u.tekst.size() && vloer[i] == u.tekst[i])
            ++i;
        std::fprintf(stderr, "vloer:   %s\nuitvoer: %s\n", qPrintable(vloer.mid(std::max<qsizetype>(0, i - 60), 120)),
                     qPrintable(u.tekst.mid(std::max<qsizetype>(0, i - 60), 120)));
        state.SkipWithError("een andere tekst dan de uitvoer");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(EenPassTekst(Kaal()).size());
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
BENCHMARK(BM_EenPassTelling)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KaleTelling)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExcelPass)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EenPassTekst)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EenPassSelectie)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KaleSelectieApi)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KaleSelectie)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    module1ext::DatabaseVerbinding.reset();
    benchmark::Shutdown();
    return 0;
}
