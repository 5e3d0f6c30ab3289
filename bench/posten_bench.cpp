// How the item lists hold up at 5,000 debtors and 200,000 booking lines: the items of all
// debtors per invoice (the store's selection streamed into the item walk), the all-relations
// print and the dunning list, each beside its floor, the least work for the same answer: the
// lines that make the items read once in file order through SQLite's API (no join, no sort of the
// lines; tests/support/Vloeren.h), summed per invoice in a hash table, only the items sorted. The
// joined and sorted queries the lists were once measured against stay beside them for
// comparison (the *Kaal benchmarks); they are no floor.
#include "app/Samenstelling.h"
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/bookings/ZijLijsten.h"
#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "bookkeeping/relations/Aanmaning.h"
#include "bookkeeping/relations/OpenPosten.h"
#include "bookkeeping/relations/frmAlleRelatiesPostenNew.h"
#include "platform/Cursor.h"
#include "platform/Database.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "EenPass.h"

#include <QApplication>
#include <charconv>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>
#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int Relaties = 5000;
constexpr int Regels = 200000;

// 5,000 debtors (every other one to be dunned) with 40 lines each: 20 invoices of an invoice
// line and a payment that settles every third one and pays half of the others.
bool MaakAdministratie(const QString& map) {
    using module1ext::DatabaseVerbinding;
    const QString pad = map + "/BENCH.db";
    if (!AdminDatabase::MaakBestand(pad)) return false;
    DatabaseVerbinding = std::make_unique<platform::Database>();
    if (!DatabaseVerbinding->Open(pad)) return false;
    platform::Transaction tx(*DatabaseVerbinding);
    for (int i = 1; i <= Relaties; ++i)
        if (!DatabaseVerbinding->Exec(
                "INSERT INTO TABELD (num, sleutel_1, naam, adres, pc, plaats, c_aanmanen, "
                "bet_termij) VALUES (?,?,?,?,?,?,?,30)",
                {i, QStringLiteral("ZK%1").arg(i), QStringLiteral("Relatie %1").arg(i), "Laan 1", "1234 AB",
                 "Utrecht", i % 2 ? "J" : "N"}))
            return false;
    int regel = 0;
    for (int i = 1; i <= Relaties && regel < Regels; ++i)
        for (int f = 0; f < Regels / Relaties / 2; ++f) {
            const qint64 factuur = 2026000000LL + qint64(i) * 100 + f;
            const qint64 bedrag = 10000 + f * 137;
            const QString datum = QDate(2026, 1 + f % 12, 1 + i % 28).toString(Qt::ISODate);
            if (!DatabaseVerbinding->Exec(
                    "INSERT INTO TABELB (regel, s, db_soort, reken, subadmin, relat, faktuur, datum, bedrag, "
                    "omschrijv) VALUES (?,?,?,?,?,?,?,?,?,?)",
                    {++regel, "VF", "F", 1300, "D", i, factuur, datum, bedrag, "Factuur"}))
                return false;
            const qint64 betaald = f % 3 == 0 ? bedrag : bedrag / 2;
            if (!DatabaseVerbinding->Exec(
                    "INSERT INTO TABELB (regel, s, db_soort, reken, subadmin, relat, faktuur, datum, bedrag, "
                    "omschrijv) VALUES (?,?,?,?,?,?,?,?,?,?)",
                    {++regel, "BNK", "N", 1300, "D", i, factuur, datum, -betaald, "Betaling"}))
                return false;
        }
    return tx.Commit();
}

// The bare query, the walk's columns of each line read: what any list must at least do.
void LeesKaal(benchmark::State& state, const QString& sql) {
    for (auto _ : state) {
        platform::Cursor c(*module1ext::DatabaseVerbinding, sql);
        qint64 n = 0;
        while (c.Next()) {
            for (int k = 0; k < 7; ++k)
                benchmark::DoNotOptimize(c.Value(k));
            ++n;
        }
        state.counters["regels"] = double(n);
    }
}

void BM_AllePosten(benchmark::State& state) {
    module1ext::HuidigeMenuKnop = "menuknop515";
    for (auto _ : state) {
        mutatieboeken mb;
        auto c = mb.LeesMutatieBoeken({});
        qint64 posten = 0;
        OpenPosten::Loop loop({RelatieSoort::Debiteur, OpenPosten::Groep::Factuur, false},
                              [&](const OpenPosten::Post&) { ++posten; });
        if (!c || !OpenPosten::VoerInVolgorde(*c, loop, OpenPosten::Volgorde::FactuurRelatieSoort)) state.SkipWithError("read failed");
        state.counters["posten"] = double(posten);
    }
}
void BM_AllePostenKaal(benchmark::State& state) {
    LeesKaal(state,
             "SELECT TABELB.FAKTUUR, TABELB.RELAT, TABELB.DB_SOORT, TABELB.BEDRAG, TABELB.DATUM, TABELB.S, "
             "TABELB.OMSCHRIJV FROM TABELB, TABELD WHERE TABELB.DB_Soort<>'I' AND TABELB.SubAdmin IN "
             "('D','') AND (TABELB.SubAdmin='D' OR TABELB.Tegen_REKE<>0) AND TABELB.Relat=TABELD.NUM "
             "AND TABELB.Datum BETWEEN '1900-01-01' AND '2026-12-31' "
             "ORDER BY TABELB.FAKTUUR, TABELB.Relat, TABELB.DB_Soort");
}
// What an item shows, summed from its lines in any order: its amount apart from its opening
// balance (after a B line the invoice lines count for nothing), the payments, the latest amount
// and payment line's date and journal, and the first description.
struct KaalPost {
    sqlite3_int64 relatie = 0, faktuur = 0;
    double begin = 0, facturen = 0, betaald = 0;
    bool beginbalans = false;
    sqlite3_int64 laatsteBedrag = -1, laatsteBetaling = -1, eersteOmschrijving = -1;
    char factuurDatum[11] = {}, betaalDatum[11] = {};
    std::string factuurDagboek, betaalDagboek, omschrijving;
    double Bedrag() const { return beginbalans ? begin : facturen; }
    double Saldo() const { return Bedrag() + betaald; }
};

struct RelatieFactuurHash {
    size_t operator()(const std::pair<sqlite3_int64, sqlite3_int64>& k) const noexcept {
        return std::hash<sqlite3_int64>()(k.first * 1000003 ^ k.second);
    }
};

// The items of all debtors in one pass over their lines (`sql`: Vloer::DebiteurPosten over the
// period, or Vloer::ZijLijstRegels), those of `relaties` only where it is given (the debtors the
// relation table holds); the open ones sorted by relation and invoice (`perRelatie`) or by invoice
// and relation.
std::vector<KaalPost> EenPassPosten(sqlite3* db, const std::unordered_set<sqlite3_int64>* relaties,
                                    bool perRelatie, const char* sql = Vloer::DebiteurPosten) {
    std::vector<KaalPost> posten;
    posten.reserve(1 << 17);
    std::unordered_map<std::pair<sqlite3_int64, sqlite3_int64>, size_t, RelatieFactuurHash> plek;
    plek.reserve(1 << 17);
    const auto tekst = [](sqlite3_stmt* s, int k) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, k));
        return t ? t : "";
    };
    bench::Pass(db, sql, "1900-01-01", "2026-12-31", [&](sqlite3_stmt* s) {
        const sqlite3_int64 relatie = sqlite3_column_int64(s, 0);
        if (relaties && !relaties->count(relatie)) return;
        const sqlite3_int64 faktuur = sqlite3_column_int64(s, 1);
        const auto [it, nieuw] = plek.try_emplace({relatie, faktuur}, posten.size());
        if (nieuw) {
            KaalPost& n = posten.emplace_back();
            n.relatie = relatie;
            n.faktuur = faktuur;
        }
        KaalPost& p = posten[it->second];
        const char soort = tekst(s, 2)[0];
        double bedrag = sqlite3_column_double(s, 3);
        if (tekst(s, 8)[0] != 'D') bedrag = -(bedrag + (soort == 'N' ? sqlite3_column_double(s, 9) : 0));
        const sqlite3_int64 regel = sqlite3_column_int64(s, 7);
        if (soort == 'N') {
            p.betaald += bedrag;
            if (regel >= p.laatsteBetaling) {
                p.laatsteBetaling = regel;
                std::strncpy(p.betaalDatum, tekst(s, 4), 10);
                p.betaalDagboek = tekst(s, 5);
            }
        } else {
            (soort == 'B' ? p.begin : p.facturen) += bedrag;
            p.beginbalans |= soort == 'B';
            if (regel >= p.laatsteBedrag) {
                p.laatsteBedrag = regel;
                std::strncpy(p.factuurDatum, tekst(s, 4), 10);
                p.factuurDagboek = tekst(s, 5);
            }
        }
        if (p.eersteOmschrijving < 0 || regel < p.eersteOmschrijving) {
            p.eersteOmschrijving = regel;
            p.omschrijving = tekst(s, 6);
        }
    });
    std::erase_if(posten, [](const KaalPost& p) { return std::abs(p.Saldo()) < 0.005; });
    std::sort(posten.begin(), posten.end(), [&](const KaalPost& a, const KaalPost& b) {
        return perRelatie ? std::tie(a.relatie, a.faktuur) < std::tie(b.relatie, b.faktuur)
                          : std::tie(a.faktuur, a.relatie) < std::tie(b.faktuur, b.relatie);
    });
    return posten;
}

// The item list's least work: the debtors the relation table holds read once (what the list's
// join keeps), then their items in one pass, sorted by invoice and relation.
void BM_EenPassAllePosten(benchmark::State& state) {
    sqlite3* db = bench::SqliteVan(module1ext::DatabaseVerbinding->Handle());
    state.SetLabel(
        Vloer::PlanVan(module1ext::DatabaseVerbinding->Handle(), Vloer::DebiteurPosten, 2).toStdString());
    for (auto _ : state) {
        std::unordered_set<sqlite3_int64> debiteuren;
        bench::Pass(db, "SELECT NUM FROM TABELD", "", "",
                    [&](sqlite3_stmt* s) { debiteuren.insert(sqlite3_column_int64(s, 0)); });
        const auto posten = EenPassPosten(db, &debiteuren, false);
        state.counters["posten"] = double(posten.size());
    }
}
void BM_Aanmaanlijst(benchmark::State& state) {
    for (auto _ : state) {
        bool ok = false;
        QString fout;
        const auto lijst =
            Aanmaning::TeManen(Aanmaning::LeesDebiteuren(std::nullopt, ok, fout), QDate(2026, 12, 31));
        if (!ok) state.SkipWithError("read failed");
        state.counters["debiteuren"] = double(lijst.size());
    }
}
void BM_AanmaanlijstKaal(benchmark::State& state) {
    LeesKaal(state,
             "SELECT TABELB.RELAT, TABELB.FAKTUUR, TABELB.DB_SOORT, TABELB.BEDRAG, TABELB.DATUM, TABELB.S, "
             "TABELB.OMSCHRIJV FROM TABELB JOIN TABELD ON TABELD.NUM=TABELB.RELAT WHERE "
             "TABELD.C_AANMANEN='J' AND TABELB.SubAdmin IN ('D','') AND (TABELB.SubAdmin='D' OR "
             "TABELB.Tegen_REKE<>0) AND TABELB.DB_SOORT IN ('B','F','N','V') "
             "ORDER BY TABELB.RELAT, TABELB.FAKTUUR, TABELB.DB_SOORT, TABELB.REGEL");
}
// The dunning list's least work: the debtors to be dunned read once, the lines that make their
// items read once (no join, no sort of the lines), summed per invoice in a hash table with the
// first line's date and description; the open items sorted by debtor and invoice.
void BM_EenPassAanmaanlijst(benchmark::State& state) {
    sqlite3* db = bench::SqliteVan(module1ext::DatabaseVerbinding->Handle());
    state.SetLabel(Vloer::PlanVan(module1ext::DatabaseVerbinding->Handle(), Vloer::AanmaanRegels).toStdString());
    struct Post {
        double bedrag = 0;
        sqlite3_int64 regel = 0;
        std::string datum, oms;
    };
    for (auto _ : state) {
        std::unordered_set<sqlite3_int64> manen;
        bench::Pass(db, "SELECT NUM FROM TABELD WHERE C_AANMANEN='J'", "", "",
                    [&](sqlite3_stmt* s) { manen.insert(sqlite3_column_int64(s, 0)); });
        std::unordered_map<std::string, Post> posten;
        posten.reserve(1 << 16);
        std::string sleutel;
        bench::Pass(db, Vloer::AanmaanRegels, "", "", [&](sqlite3_stmt* s) {
            const sqlite3_int64 relat = sqlite3_column_int64(s, 0);
            if (!manen.count(relat)) return;
            const char* fak = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            sleutel.assign(reinterpret_cast<const char*>(&relat), sizeof relat);
            sleutel += fak ? fak : "";
            Post& p = posten[sleutel];
            p.bedrag += sqlite3_column_double(s, 3);
            const sqlite3_int64 regel = sqlite3_column_int64(s, 7);
            if (p.datum.empty() || regel < p.regel) {
                p.regel = regel;
                const char* d = reinterpret_cast<const char*>(sqlite3_column_text(s, 4));
                const char* o = reinterpret_cast<const char*>(sqlite3_column_text(s, 6));
                p.datum = d ? d : "";
                p.oms = o ? o : "";
            }
        });
        std::vector<std::pair<const std::string*, const Post*>> open;
        for (const auto& [k, p] : posten)
            if (std::abs(p.bedrag) >= 0.005) open.emplace_back(&k, &p);
        std::sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
        state.counters["posten"] = double(open.size());
    }
}

// The print of all debtors' open items: the screen's load (one ordered read into the walk, the
// relation list) and the report text of every listed relation.
void BM_AlleRelatiesAfdruk(benchmark::State& state) {
    module1ext::HuidigeMenuKnop = "menuknop514";
    module1ext::ToonAllePosten = false;
    auto& s = FormRegistry::Get<frmAlleRelatiesPostenNew>();
    for (auto _ : state) {
        s.Unload();
        s.Show();
        const QString t = s.AfdrukTekstVanLijst();
        state.counters["tekens"] = double(t.size());
    }
    s.Unload();
}
void BM_AlleRelatiesAfdrukKaal(benchmark::State& state) {
    LeesKaal(state,
             "SELECT TABELB.FAKTUUR, TABELB.RELAT, TABELB.DB_SOORT, TABELB.BEDRAG, TABELB.DATUM, TABELB.S, "
             "TABELB.OMSCHRIJV FROM TABELB WHERE TABELB.DB_Soort<>'I' AND TABELB.SubAdmin IN ('D','') AND "
             "(TABELB.SubAdmin='D' OR TABELB.Tegen_REKE<>0) AND TABELB.Datum BETWEEN '1900-01-01' AND "
             "'2026-12-31' ORDER BY TABELB.Relat, TABELB.Faktuur, TABELB.DB_Soort");
}
// The print's least work: the debtors' names read once, their items in one pass sorted by
// relation and invoice, and the same report written: a heading per relation, a line per open item
// (invoice, description, amount and its date, payments and their date, balance), the relation's
// totals.
void BM_EenPassAlleRelatiesAfdruk(benchmark::State& state) {
    sqlite3* db = bench::SqliteVan(module1ext::DatabaseVerbinding->Handle());
    state.SetLabel(
        Vloer::PlanVan(module1ext::DatabaseVerbinding->Handle(), Vloer::DebiteurPosten, 2).toStdString());
    const auto getal = [](std::string& uit, double v, int breedte) {
        char t[32];
        char* eind = std::to_chars(t, t + sizeof t, v, std::chars_format::fixed, 2).ptr;
        uit.append(size_t(std::max<std::ptrdiff_t>(0, breedte - (eind - t))), ' ');
        uit.append(t, size_t(eind - t));
    };
    for (auto _ : state) {
        std::map<sqlite3_int64, std::string> namen;
        bench::Pass(db, "SELECT NUM, NAAM, ADRES, PC, PLAATS FROM TABELD", "", "", [&](sqlite3_stmt* s) {
            std::string& n = namen[sqlite3_column_int64(s, 0)];
            for (int k = 1; k <= 4; ++k) {
                if (k > 1) n += '\t';
                if (const unsigned char* t = sqlite3_column_text(s, k)) n += reinterpret_cast<const char*>(t);
            }
        });
        const auto posten = EenPassPosten(db, nullptr, true);
        std::string t;
        t.reserve(posten.size() * 140 + 4096);
        double rBedrag = 0, rBetaald = 0;
        const auto totaal = [&] {
            t += "\r\n";
            getal(t, rBedrag, 70);
            getal(t, rBetaald, 43);
            getal(t, rBedrag + rBetaald, 20);
        };
        for (size_t i = 0; i < posten.size(); ++i) {
            const KaalPost& p = posten[i];
            if (i == 0 || posten[i - 1].relatie != p.relatie) {
                if (i > 0) totaal();
                rBedrag = rBetaald = 0;
                t += "\r\n\r\n";
                char nr[24];
                t.append(nr, std::to_chars(nr, nr + sizeof nr, p.relatie).ptr);
                t += '\t';
                const auto n = namen.find(p.relatie);
                if (n != namen.end()) t += n->second;
            }
            t += "\r\n";
            char nr[24];
            t.append(nr, std::to_chars(nr, nr + sizeof nr, p.faktuur).ptr);
            t += ' ';
            t += p.omschrijving;
            getal(t, p.Bedrag(), 16);
            t += ' ';
            t += p.factuurDatum;
            getal(t, -p.betaald, 16);
            t += ' ';
            t += p.betaalDatum;
            getal(t, p.Saldo(), 16);
            rBedrag += p.Bedrag();
            rBetaald += p.betaald;
        }
        if (!posten.empty()) totaal();
        state.counters["tekens"] = double(t.size());
    }
}
void BM_AlleRelatiesLaden(benchmark::State& state) {
    module1ext::HuidigeMenuKnop = "menuknop514";
    auto& s = FormRegistry::Get<frmAlleRelatiesPostenNew>();
    for (auto _ : state) {
        s.Unload();
        s.Show();
    }
    s.Unload();
}
// The booking screen's open-invoices list of every debtor (PageDown in the relation column of a
// bank line): the screen's fill, the items it shows without the list, the bare read of its lines
// in the same order and the least work for the same items.
void BM_ZijLijstAlleDebiteuren(benchmark::State& state) {
    using namespace module1ext;
    HuidigeMenuKnop = "menuknop1";
    HuidigDagboek = QStringList{"BNK", "N", "0", "0", ""};
    auto& s = FormRegistry::Get<frmBalans1New>();
    s.Show();
    for (auto _ : state) {
        HuidigeSubAdmin = "D";
        HuidigRelatieNummer = 0;
        ToonAllePosten = false;
        s.ToonListview2();
        state.counters["posten"] = double(s.ListView2->model()->rowCount());
    }
    s.UnloadWithoutAsking();
}
void BM_ZijLijstPosten(benchmark::State& state) {
    for (auto _ : state) {
        const auto p = ZijLijsten::LeesOpenFacturen(*module1ext::DatabaseVerbinding, RelatieSoort::Debiteur,
                                                    "N", 0, false);
        if (!p.gelezen) state.SkipWithError("read failed");
        state.counters["posten"] = double(p.items.size());
    }
}
// The list's least work: every debtor's item lines read once in the table's order, summed per
// relation and invoice in a hash table, only the open items sorted by invoice and relation.
void BM_EenPassZijLijst(benchmark::State& state) {
    sqlite3* db = bench::SqliteVan(module1ext::DatabaseVerbinding->Handle());
    state.SetLabel(Vloer::PlanVan(module1ext::DatabaseVerbinding->Handle(), Vloer::ZijLijstRegels).toStdString());
    for (auto _ : state) {
        const auto posten = EenPassPosten(db, nullptr, false, Vloer::ZijLijstRegels);
        state.counters["posten"] = double(posten.size());
    }
}
// The same lines sorted by SQLite in the order the walk takes them: no floor (it sorts every line).
void BM_ZijLijstKaal(benchmark::State& state) {
    LeesKaal(state,
             "SELECT FAKTUUR, RELAT, DB_SOORT, BEDRAG, DATUM, S, OMSCHRIJV FROM TABELB WHERE DB_SOORT IN "
             "('B','F','N','V') AND SubAdmin IN ('D','') AND (SubAdmin='D' OR Tegen_REKE<>0) "
             "ORDER BY FAKTUUR, RELAT, DB_SOORT, REGEL");
}
BENCHMARK(BM_ZijLijstAlleDebiteuren)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZijLijstPosten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZijLijstKaal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EenPassZijLijst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlleRelatiesLaden)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlleRelatiesAfdruk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlleRelatiesAfdrukKaal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EenPassAlleRelatiesAfdruk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllePosten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllePostenKaal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EenPassAllePosten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Aanmaanlijst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AanmaanlijstKaal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EenPassAanmaanlijst)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    Samenstelling::Boekhouding();
    MDIForm1::Instance().Tag = "frmBoekhouding";
    module1ext::BoekingsPeriodeVan = "01-01-2026";
    module1ext::BoekingsPeriodeTot = "31-12-2026";
    QTemporaryDir map;
    if (!MaakAdministratie(map.path())) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    module1ext::DatabaseVerbinding.reset();
    return 0;
}
