// How the item lists hold up at 5,000 debtors and 200,000 booking lines: the items of all
// debtors per invoice (the store's selection streamed into the item walk) and the dunning list
// (the dunning lines of the debtors to be dunned into the walk, then the overdue open items),
// each beside the bare SQLite query that reads the same lines (the floor).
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
#include <cmath>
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
        if (!c || !OpenPosten::Voer(*c, loop)) state.SkipWithError("read failed");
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
// bank line): the screen's fill, the items it shows without the list, and the bare read of its
// lines in the same order.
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
void BM_ZijLijstKaal(benchmark::State& state) {
    LeesKaal(state,
             "SELECT FAKTUUR, RELAT, DB_SOORT, BEDRAG, DATUM, S, OMSCHRIJV FROM TABELB WHERE DB_SOORT IN "
             "('B','F','N','V') AND SubAdmin IN ('D','') AND (SubAdmin='D' OR Tegen_REKE<>0) "
             "ORDER BY FAKTUUR, RELAT, DB_SOORT, REGEL");
}
BENCHMARK(BM_ZijLijstAlleDebiteuren)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZijLijstPosten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZijLijstKaal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlleRelatiesLaden)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlleRelatiesAfdruk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlleRelatiesAfdrukKaal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllePosten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllePostenKaal)->Unit(benchmark::kMillisecond);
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
