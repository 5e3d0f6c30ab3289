// How the articles subsystem holds up on 200,000 booking lines (40,000 invoice article lines of
// 5,000 articles, 1,000 debtors, 8,000 invoices): each revenue list from its load to the filled
// grid beside one SQL GROUP BY of the list's keys on the same file (the floor); a search key in
// the article screen beside the bare LIKE query; and a group save that re-posts 20,000 invoice
// lines (with both accounts' totals) beside the bare UPDATE of those lines.
#include "app/Samenstelling.h"
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/articles/ArtikelGroepen.h"
#include "bookkeeping/articles/frmArtikelenNew.h"
#include "bookkeeping/articles/frmOmzetCijfersNew.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Regels = 200000;
constexpr int FactuurRegels = 40000;
constexpr int Artikelen = 5000;
constexpr int Debiteuren = 1000;

bool MaakAdministratie(const QString& map) {
    using module1ext::DatabaseVerbinding;
    const QString pad = map + "/BENCH.db";
    if (!AdminDatabase::MaakBestand(pad)) return false;
    DatabaseVerbinding = std::make_unique<platform::Database>();
    if (!DatabaseVerbinding->Open(pad)) return false;
    auto& db = *DatabaseVerbinding;
    platform::Transaction tx(db);
    bool ok = db.Exec("DELETE FROM TABELF");
    for (int i = 1; ok && i <= Debiteuren; ++i)
        ok = db.Exec("INSERT INTO TABELD (num, naam, adres, pc, plaats) VALUES (?,?,?,?,?)",
                     {i * 40, QStringLiteral("Debiteur %1").arg(i), "Laan 1", "1234 AB", "Utrecht"});
    // Articles of groups 1 and 2 in turn; group 1 holds 2,500 of them.
    for (int a = 1; ok && a <= Artikelen; ++a)
        ok = db.Exec(
            "INSERT INTO TABELF (art_nummer, art_groep, art_naamko, art_naamla, art_vrkeen, art_vrkpry, "
            "art_vrkbtw) VALUES (?,?,?,?,?,?,1)",
            {a, a % 2 == 1 ? 1 : 2, QStringLiteral("ART%1").arg(a),
             QStringLiteral("Artikel nummer %1 %2").arg(a).arg(a % 97 == 0 ? "xyz" : "abc"), "stuks",
             1.0 + a % 100});
    const QString code1 = QString(29, ' ') + "1";
    for (int r = 1; ok && r <= Regels; ++r) {
        if (r <= FactuurRegels) {
            const int artikel = (r * 7919) % Artikelen + 1;
            ok = db.Exec(
                "INSERT INTO TABELB (S, DB_Soort, Regel, Reken, SubAdmin, Relat, Faktuur, Datum, Bedrag, "
                "Omschrijv, Art_Nummer, BTW_CODE, BTW_REK) VALUES ('FAKTUU','F',?,?,'F',?,?,?,?,?,?,1,1701)",
                {r, artikel % 2 == 1 ? 8101 : 8102, ((r * 31) % Debiteuren + 1) * 40, (r % 8000) + 1,
                 QStringLiteral("2024-%1-15").arg(r % 12 + 1, 2, 10, QChar('0')), -(r % 5000 + 1), code1,
                 artikel});
        } else {
            ok = db.Exec(
                "INSERT INTO TABELB (S, DB_Soort, Regel, Reken, Datum, Bedrag) VALUES ('KAS','N',?,?,?,?)",
                {r, 4000 + r % 50, QStringLiteral("2024-%1-01").arg(r % 12 + 1, 2, 10, QChar('0')), r % 999});
        }
    }
    ok = ok && db.Exec("INSERT INTO TABELR (reken, naamrekeni, soort, groep, bedrag, bedragv) VALUES "
                       "(8301,'Omzet nieuw','O',80,0,0)");
    return ok && tx.Commit();
}

// One revenue list, from the screen's load to its filled grid.
void Lijst(benchmark::State& state, const char* code) {
    module1ext::HuidigeMenuKnop = code;
    auto& s = FormRegistry::Get<frmOmzetCijfersNew>();
    for (auto _ : state) {
        s.Show();
        benchmark::DoNotOptimize(s.MSHFlexGrid1->Rows());
        state.PauseTiming();
        state.counters["rijen"] = s.MSHFlexGrid1->Rows() - 1;
        s.Unload();
        state.ResumeTiming();
    }
}

// The floor: one SQL GROUP BY of the list's keys with its sums, every value read.
void Kaal(benchmark::State& state, const QString& sql) {
    const QString van = "2024-01-01", tot = "2024-12-31";
    int n = 0;
    for (auto _ : state) {
        auto q = module1ext::DatabaseVerbinding->Query(sql, {van, tot});
        q->setForwardOnly(true);
        n = 0;
        while (q->next()) {
            for (int c = 0; c < q->record().count(); ++c)
                benchmark::DoNotOptimize(q->value(c).toString());
            ++n;
        }
    }
    state.counters["rijen"] = n;
}

const QString Factuur = "FROM TABELB, TABELD WHERE TABELD.NUM=TABELB.RELAT AND TABELB.SUBADMIN='F' "
                        "AND TABELB.BTW_REK<>TABELB.REKEN AND TABELB.Datum BETWEEN ? AND ? ";
const QString Artikel = "FROM TABELB, TABELD, TABELF WHERE TABELF.ART_NUMMER=TABELB.ART_NUMMER AND "
                        "TABELF.ART_GROEP<>0 AND TABELD.NUM=TABELB.RELAT AND TABELB.SUBADMIN='F' AND "
                        "TABELB.Datum BETWEEN ? AND ? ";

#define LIJST(code, keys)                                                                                    \
    void BM_Lijst##code(benchmark::State& s) {                                                               \
        Lijst(s, "menuknop" #code);                                                                          \
    }                                                                                                        \
    void BM_Lijst##code##Kaal(benchmark::State& s) {                                                         \
        Kaal(s, keys);                                                                                       \
    }                                                                                                        \
    BENCHMARK(BM_Lijst##code)->Unit(benchmark::kMillisecond);                                                \
    BENCHMARK(BM_Lijst##code##Kaal)->Unit(benchmark::kMillisecond);

LIJST(80, "SELECT TABELB.RELAT, max(NAAM), max(ADRES), max(PC), max(PLAATS), sum(BEDRAG) FROM TABELB, TABELD "
          "WHERE TABELD.NUM=TABELB.RELAT AND TABELB.DB_SOORT='V' AND TABELB.Datum BETWEEN ? AND ? "
          "GROUP BY TABELB.RELAT")
LIJST(81, "SELECT TABELB.RELAT, max(NAAM), max(ADRES), max(PC), max(PLAATS), sum(BEDRAG) " + Factuur +
              "GROUP BY TABELB.RELAT")
LIJST(82, "SELECT TABELB.RELAT, max(NAAM), TABELB.FAKTUUR, max(DATUM), sum(BEDRAG) " + Factuur +
              "GROUP BY TABELB.RELAT, TABELB.FAKTUUR")
LIJST(83, "SELECT TABELB.RELAT, max(NAAM), TABELB.ART_NUMMER, max(ART_NAAMLA), sum(BEDRAG) " + Artikel +
              "GROUP BY TABELB.RELAT, TABELB.ART_NUMMER")
LIJST(84,
      "SELECT TABELB.ART_NUMMER, max(ART_GROEP), max(ART_NAAMKO), max(ART_NAAMLA), sum(BEDRAG) FROM TABELB, "
      "TABELF WHERE TABELF.ART_NUMMER=TABELB.ART_NUMMER AND TABELF.ART_GROEP<>0 AND TABELB.SUBADMIN='F' AND "
      "TABELB.Datum BETWEEN ? AND ? GROUP BY TABELB.ART_NUMMER")
LIJST(85, "SELECT TABELB.ART_NUMMER, max(ART_NAAMLA), TABELB.RELAT, max(NAAM), sum(BEDRAG) " + Artikel +
              "GROUP BY TABELB.ART_NUMMER, TABELB.RELAT")
LIJST(86, "SELECT TABELB.ART_NUMMER, max(ART_NAAMLA), TABELB.FAKTUUR, max(RELAT), max(NAAM), sum(BEDRAG) " +
              Artikel + "GROUP BY TABELB.ART_NUMMER, TABELB.FAKTUUR")
LIJST(87, "SELECT TABELB.ART_NUMMER, max(ART_NAAMLA), TABELB.RELAT, max(NAAM), TABELB.FAKTUUR, sum(BEDRAG) " +
              Artikel + "GROUP BY TABELB.ART_NUMMER, TABELB.RELAT, TABELB.FAKTUUR")
LIJST(88, "SELECT TABELB.FAKTUUR, max(DATUM), TABELB.RELAT, max(NAAM), sum(BEDRAG) " + Factuur +
              "GROUP BY TABELB.FAKTUUR, TABELB.RELAT")

// One key released in the article screen's search box.
void BM_ArtikelZoekToets(benchmark::State& state) {
    module1ext::HuidigeMenuKnop = "menuknop63";
    auto& s = FormRegistry::Get<frmArtikelenNew>();
    s.Show();
    s.Text3()->setText("xyz");
    for (auto _ : state) {
        s.ZoekNaar();
        benchmark::DoNotOptimize(s.MSHFlexGrid1->Rows());
    }
    state.counters["rijen"] = s.MSHFlexGrid1->Rows() - 1;
    s.Unload();
}
BENCHMARK(BM_ArtikelZoekToets)->Unit(benchmark::kMillisecond);

void BM_ArtikelZoekToetsKaal(benchmark::State& state) {
    const QString p = "%xyz%";
    int n = 0;
    for (auto _ : state) {
        auto q = module1ext::DatabaseVerbinding->Query(
            "SELECT * FROM TABELF WHERE art_naamla LIKE ? ESCAPE '\\' OR art_naamko LIKE ? ESCAPE '\\' OR "
            "art_vrkeen LIKE ? ESCAPE '\\' ORDER BY art_nummer",
            {p, p, p});
        q->setForwardOnly(true);
        n = 0;
        while (q->next()) {
            for (int c = 0; c < 8; ++c)
                benchmark::DoNotOptimize(q->value(c).toString());
            ++n;
        }
    }
    state.counters["rijen"] = n;
}
BENCHMARK(BM_ArtikelZoekToetsKaal)->Unit(benchmark::kMillisecond);

// Group 1's BT1 between 8101 and 8301: every save moves its 20,000 lines and recomputes both.
void BM_GroepOpslaan(benchmark::State& state) {
    ArtikelGroepen g;
    qint64 oud = 8101, nieuw = 8301;
    for (auto _ : state) {
        const auto r = g.BewaarArtikelGroep(
            {.nummer = 1, .naam = "artikelgroep1", .rekeningen = {8001, nieuw, 8201, {}, {}}},
            {8001, oud, 8201, {}, {}}, 1);
        if (r != ArtikelGroepen::Opslag::Bewaard) state.SkipWithError("save failed");
        std::swap(oud, nieuw);
    }
    state.counters["regels"] = double(
        module1ext::DatabaseVerbinding->Scalar("SELECT count(*) FROM TABELB WHERE Reken IN (8101,8301)")
            .toLongLong());
}
BENCHMARK(BM_GroepOpslaan)->Unit(benchmark::kMillisecond);

void BM_GroepOpslaanKaal(benchmark::State& state) {
    qint64 oud = 8101, nieuw = 8301;
    auto& db = *module1ext::DatabaseVerbinding;
    for (auto _ : state) {
        platform::Transaction t(db);
        db.Exec("UPDATE TABELB SET Reken=? WHERE SubAdmin='F' AND substr(Omschrijv,30,1)='1' AND Reken=? AND "
                "Art_Nummer IN (SELECT art_nummer FROM TABELF WHERE art_groep=1)",
                {nieuw, oud});
        t.Commit();
        std::swap(oud, nieuw);
    }
}
BENCHMARK(BM_GroepOpslaanKaal)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    Samenstelling::Boekhouding();
    MDIForm1::Instance().Tag = "frmBoekhouding";
    module1ext::BoekingsPeriodeVan = "01-01-2024";
    module1ext::BoekingsPeriodeTot = "31-12-2024";
    module1ext::AdminBoekjaar = "2024";
    QTemporaryDir map;
    if (!MaakAdministratie(map.path())) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    module1ext::DatabaseVerbinding.reset();
    return 0;
}
