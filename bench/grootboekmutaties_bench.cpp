// The mutation overview per account on 200,000 booking lines: the overview's one pass over the
// period's lines (every line an entry of its own, contra and VAT account, names read once) with
// its spreadsheet and text reports, beside its floor, the least work for the same spreadsheet file:
// one pass over the period's lines through SQLite's own API (tests/support/Vloeren.h: Mutaties),
// each entry of a listed account kept with its line's texts, a sort in memory and the same rows
// written to a file and synced, as the product's file is (BM_EenPassMutaties). The spreadsheet
// file alone is also timed on charts of 150 and 1,000 accounts and with 100 of 1,000 listed
// (BM_MutatieCsv/<chart>/<listed, 0 all>). BM_KaleQuery (three joins, a union and a full sort
// through Qt) stays for comparison; it is no floor. The overview's runs report their peak memory
// above what the process held before ("piek_MiB"). BENCH_REGELS sets another number of lines
// (1000000 to see that the overview's memory does not grow with them); BENCH_UIT a folder that
// keeps the overview's work files (Afdruk.csv, .txt, .rtf) of the last run and the floor's
// spreadsheet file (Vloer.csv), to compare two builds' files, and a build's with its floor's,
// byte for byte.
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/ledger/GrootboekAfdrukken.h"
#include "common/output/Preview.h"
#include "common/output/Csv.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "EenPass.h"
#include "Piek.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <charconv>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

const int AantalRegels = qEnvironmentVariableIntValue("BENCH_REGELS") > 0 ? qEnvironmentVariableIntValue("BENCH_REGELS") : 200000;
// The chart of the file most benchmarks use.
constexpr int Standaard = 100;

// A chart of `aantalRekeningen` accounts (1000, 1010, ...); the lines' own accounts are spread over
// one account more than the chart holds.
struct Bestand {
    QTemporaryDir map;
    QString pad;
    platform::Database db;
    std::vector<qint64> rekeningen;
    explicit Bestand(int aantalRekeningen) {
        pad = map.filePath("BENCH.db");
        db.Open(pad, platform::Database::OpenMode::CreateIfMissing);
        for (const char* naam : {"TABELB", "TABELR"}) {
            const platform::Table& t = *AdminSchema::Tabel(naam);
            db.Exec(platform::Schema::CreateTableSql(t));
        }
        for (int i = 0; i < aantalRekeningen; ++i) rekeningen.push_back(1000 + i * 10);
        db.Exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO TABELR (reken, naamrekeni, soort, groep, bedrag, bedragv) "
                "SELECT 1000 + i * 10, 'Rekening ' || i, 'A', 10, 0, 0 FROM n",
                {aantalRekeningen - 1});
        // Every line on one account against a contra account; one in three carries VAT on one of
        // the chart's accounts; a few touch accounts the chart does not hold.
        const QString n = QString::number(aantalRekeningen);
        db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, "
                "Datum, Bedrag, Omschrijv, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
                "SELECT 1 + i % 12, 'KAS', 'N', i, 1000 + ((i * 7919) % (" + n + " + 1)) * 10, "
                "1000 + ((i * 31) % " + n + ") * 10, '', "
                "i % 500, i / 3, printf('2024-%02d-%02d', 1 + i % 12, 1 + i % 28), (i * 7919) % 200001 - 100000, "
                "'Boeking ' || i, i % 3, iif(i % 3 = 0, 990 + " + n + " * 10, 0), iif(i % 3 = 0, (i % 2100), 0), "
                "0, 0 FROM n",
                {AantalRegels});
        for (const char* naam : {"TABELB", "TABELR"})
            for (const auto& s : platform::Schema::CreateIndexSql(*AdminSchema::Tabel(naam))) db.Exec(s);
    }
};

// The files by the size of their chart, each made when first used (outside the timing).
std::map<int, std::unique_ptr<Bestand>> bestanden;
Bestand& bestand(int rekeningen = Standaard) {
    auto& b = bestanden[rekeningen];
    if (!b) b = std::make_unique<Bestand>(rekeningen);
    return *b;
}

// The accounts listed: the whole chart, or `gekozen` of them spread evenly over it.
std::vector<qint64> Gekozen(const Bestand& b, int gekozen) {
    const size_t n = b.rekeningen.size();
    if (gekozen <= 0 || size_t(gekozen) >= n) return b.rekeningen;
    std::vector<qint64> uit;
    for (size_t i = 0; i < size_t(gekozen); ++i)
        uit.push_back(b.rekeningen[i * n / size_t(gekozen)]);
    return uit;
}

// The folder of the work files: BENCH_UIT, or a temporary one.
QString Uitmap(const QTemporaryDir& map) {
    const QString uit = qEnvironmentVariable("BENCH_UIT");
    return uit.isEmpty() ? map.path() : uit;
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
    platform::ProgramFolder::SetPath(Uitmap(map));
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

// The spreadsheet file alone ("&Excel") of the chart of range(0) accounts, every account listed
// (range(1) 0) or range(1) of them, as a user meets it.
void BM_MutatieCsv(benchmark::State& state) {
    auto& b = bestand(int(state.range(0)));
    const auto rekeningen = Gekozen(b, int(state.range(1)));
    QTemporaryDir map;
    platform::ProgramFolder::SetPath(Uitmap(map));
    const QString sep = QStringLiteral(";");
    bench::Piek piek;
    for (auto _ : state) {
        const auto o = GrootboekAfdrukken::Verzamel(b.db, rekeningen, "2024-01-01", "2024-12-31");
        if (!o || !Preview::SchrijfAfdrukCsv([&](const Preview::Schrijf& s) {
                return GrootboekAfdrukken::MutatieCsv(*o, sep, s);
            })) {
            state.SkipWithError("the work file could not be written");
            break;
        }
    }
    piek.Meld(state);
}

// The floor of the spreadsheet file: the least work for the same file. The names read once; the
// period's lines in one pass through SQLite's API (Vloer::Mutaties), each line's entries of the
// listed accounts kept (an account the line touches twice once, the amount by the overview's rule)
// with the texts of the lines that have one in one buffer; the entries sorted in memory by account,
// day and line number; the same rows (the spreadsheet rule from Csv) written to a file, which is
// synced as the product's is.
void BM_EenPassMutaties(benchmark::State& state) {
    auto& b = bestand(int(state.range(0)));
    const auto rekeningen = Gekozen(b, int(state.range(1)));
    state.SetLabel(Vloer::PlanVan(b.db.Handle(), Vloer::Mutaties, 2).toStdString());
    sqlite3* h = bench::SqliteVan(b.db.Handle());
    QTemporaryDir map;
    const QByteArray pad = QFile::encodeName(Uitmap(map) + "/Vloer.csv");
    const QByteArray sep = ";";
    struct Post {
        quint32 blok, dag;
        qint64 regel;
        quint32 tekst; // the line's texts in `teksten`
        qint64 centen;
    };
    const auto getal = [](QByteArray& uit, qint64 v) {
        char t[24];
        uit.append(t, std::to_chars(t, t + sizeof t, v).ptr - t);
    };
    // "-1234,56" as the overview writes an amount.
    const auto bedrag = [&](QByteArray& uit, qint64 c) {
        if (c < 0) uit.append('-');
        const quint64 u = c < 0 ? 0 - quint64(c) : quint64(c);
        char t[24];
        uit.append(t, std::to_chars(t, t + sizeof t, u / 100).ptr - t);
        uit.append(',');
        uit.append(char('0' + u % 100 / 10));
        uit.append(char('0' + u % 10));
    };
    const auto rij = [&](QByteArray& uit, std::initializer_list<QByteArrayView> velden) {
        bool eerste = true;
        for (QByteArrayView v : velden) {
            if (!eerste) uit.append(sep);
            eerste = false;
            Csv::VoegVeldToe(uit, v, sep);
        }
        uit.append("\r\n");
    };
    const auto tekst = [](sqlite3_stmt* s, int k) {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, k));
        QByteArrayView v(p ? p : "", p ? sqlite3_column_bytes(s, k) : 0);
        return v.trimmed();
    };
    qint64 posten = 0;
    for (auto _ : state) {
        std::unordered_map<qint64, quint32> blokVan;
        for (size_t i = 0; i < rekeningen.size(); ++i)
            blokVan.emplace(rekeningen[i], quint32(i));
        std::vector<QByteArray> namen(rekeningen.size());
        bench::Pass(h, "SELECT REKEN, NAAMREKENI FROM TABELR", nullptr, nullptr, [&](sqlite3_stmt* s) {
            const auto it = blokVan.find(sqlite3_column_int64(s, 0));
            if (it != blokVan.end()) namen[it->second] = tekst(s, 1).toByteArray();
        });
        std::vector<Post> lijst;
        QByteArray teksten; // per line: journal, day, relation, invoice, description, each after its length
        posten = 0;
        bench::Pass(h, Vloer::Mutaties, "2024-01-01", "2024-12-31", [&](sqlite3_stmt* s) {
            const qint64 rek[3] = {sqlite3_column_int64(s, 5), sqlite3_column_int64(s, 6), sqlite3_column_int64(s, 7)};
            const qint64 bedragC = sqlite3_column_int64(s, 8), btw = sqlite3_column_int64(s, 9);
            qint64 plek = -1;
            for (int k = 0; k < 3; ++k) {
                if (sqlite3_column_type(s, 5 + k) == SQLITE_NULL || (k > 0 && rek[k] == rek[0]) ||
                    (k > 1 && rek[k] == rek[1]))
                    continue;
                const auto it = blokVan.find(rek[k]);
                if (it == blokVan.end()) continue;
                ++posten;
                qint64 c = 0;
                if (rek[0] == rek[k]) c = bedragC;
                if (rek[1] == rek[k]) c = -bedragC - btw;
                if (rek[2] == rek[k]) c += btw;
                if (!c) continue;
                const char* d = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                if (plek < 0) {
                    plek = teksten.size();
                    for (int t : {1, 2, 3, 4, 10}) {
                        // (a whole number stored as a double is written whole, as the overview does)
                        char g[24];
                        const double d = sqlite3_column_double(s, t);
                        const QByteArrayView v =
                            sqlite3_column_type(s, t) == SQLITE_FLOAT && d == double(qint64(d))
                                ? QByteArrayView(g, std::to_chars(g, g + sizeof g, qint64(d)).ptr - g)
                                : tekst(s, t);
                        teksten.append(char(v.size()));
                        teksten.append(v);
                    }
                }
                const quint32 dag = quint32(std::atoi(d)) * 10000 + quint32(std::atoi(d + 5)) * 100 +
                                    quint32(std::atoi(d + 8));
                lijst.push_back({it->second, dag, sqlite3_column_int64(s, 0), quint32(plek), c});
            }
        });
        std::sort(lijst.begin(), lijst.end(), [](const Post& a, const Post& b) {
            return std::tie(a.blok, a.dag, a.regel, a.tekst) < std::tie(b.blok, b.dag, b.regel, b.tekst);
        });
        const int fd = ::open(pad.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        QByteArray uit("\xEF\xBB\xBF");
        const auto leeg = [&](qsizetype vanaf) {
            if (uit.size() < vanaf) return;
            benchmark::DoNotOptimize(::write(fd, uit.constData(), size_t(uit.size())));
            uit.resize(0);
        };
        rij(uit, {"Regel", "Dagboek", "Datum", "Relatie", "Factuur", "Bedrag", "Bedrag", "Reken", "Omschrijving"});
        qint64 debetAl = 0, creditAl = 0;
        QByteArray a, g, r, rekening;
        size_t i = 0;
        for (quint32 blok = 0; blok < rekeningen.size(); ++blok) {
            qint64 debet = 0, credit = 0;
            rekening.resize(0);
            getal(rekening, rekeningen[blok]);
            const size_t begin = i;
            for (; i < lijst.size() && lijst[i].blok == blok; ++i) {
                const Post& p = lijst[i];
                (p.centen >= 0 ? debet : credit) += p.centen;
                QByteArrayView v[5];
                const char* t = teksten.constData() + p.tekst;
                for (auto& veld : v) {
                    veld = QByteArrayView(t + 1, qsizetype(uchar(*t)));
                    t += 1 + uchar(*t);
                }
                const char dmj[10] = {v[1][8], v[1][9], '-', v[1][5], v[1][6], '-', v[1][0], v[1][1], v[1][2], v[1][3]};
                r.resize(0);
                getal(r, p.regel);
                a.resize(0);
                bedrag(a, p.centen);
                rij(uit, {r, v[0], QByteArrayView(dmj, 10), v[2], v[3], p.centen >= 0 ? a : QByteArrayView(),
                          p.centen >= 0 ? QByteArrayView() : a, rekening, v[4]});
                leeg(1 << 18);
            }
            if (i == begin) continue;
            a.resize(0), bedrag(a, debet);
            g.resize(0), bedrag(g, credit);
            r.resize(0), bedrag(r, debet + credit);
            rij(uit, {"", "", "", "", "", "-------------", "--------------"});
            rij(uit, {"Debet  ", "", "", "", "", a});
            rij(uit, {"Credit  ", "", "", "", "", "", g});
            rij(uit, {"Saldo  ", namen[blok], "", "", "", "", r});
            debetAl += debet;
            creditAl += credit;
        }
        uit.append("\r\n");
        QByteArray n, d, c, z;
        getal(n, posten);
        bedrag(d, debetAl);
        bedrag(c, creditAl);
        bedrag(z, debetAl + creditAl);
        rij(uit, {"Aantal regels: ", n, "", "Debet: ", d, "", "Credit: ", c, "", "saldo: " + z});
        uit.append("Einde overzicht\r\n");
        leeg(0);
        ::fsync(fd);
        ::close(fd);
    }
    state.counters["posten"] = double(posten);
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
BENCHMARK(BM_MutatieCsv)->Args({150, 0})->Args({1000, 0})->Args({1000, 100})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EenPassMutaties)->Args({100, 0})->Args({150, 0})->Args({1000, 0})->Args({1000, 100})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KaleQuery)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bestanden.clear();
    return 0;
}
