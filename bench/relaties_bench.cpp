// How the relation list holds up at 5,000 relations: the list fill and one search key of the
// search box (one letter that most rows contain, three letters that few contain), from the key
// to the filled grid without the pause the box waits before it searches, each beside the bare
// SQLite query that reads the same rows (the floor; for the search, the least query that gives
// its rows for every letter's case).
#include "app/Samenstelling.h"
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/relations/frmRelatieLijst.h"
#include "platform/TekstVouw.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Relaties = 5000;

const QString lijstSql = QStringLiteral(
    "SELECT NUM AS Nummer, SLEUTEL_1 AS Zoekargument, NAAM AS Naam, ADRES AS Straat, PC AS Postcode, "
    "PLAATS AS Plaats, PA, PA_PC, PA_PLAATS, NUM AS NR FROM TABELD ORDER BY NUM");
// The search ignores letter case for every letter, not only A-Z (SQLite's LIKE alone folds A-Z): the
// least a query that gives the search's rows does is LIKE on each column and, for a row with a
// character beyond ASCII, the folded compare (TekstVouw::Voorwaarde). A bare LIKE alone would miss
// "Émile" for "é", so it is not the floor of this search.
const QString zoekSql =
    QStringLiteral("SELECT NUM AS Nummer, SLEUTEL_1 AS Zoekargument, NAAM AS Naam, ADRES AS Adres, PC, "
                   "PLAATS AS Plaats, PA, PA_PC, PA_PLAATS, NUM FROM TABELD WHERE ") +
    platform::TekstVouw::Voorwaarde({"sleutel_1", "naam", "adres", "plaats"}) +
    QStringLiteral(" ORDER BY NUM");

// An administration with 5,000 debtors, opened as the connection; one in 250 lives in Xyzstad.
bool MaakAdministratie(const QString& map) {
    using module1ext::DatabaseVerbinding;
    const QString pad = map + "/BENCH.db";
    if (!AdminDatabase::MaakBestand(pad)) return false;
    DatabaseVerbinding = std::make_unique<platform::Database>();
    if (!DatabaseVerbinding->Open(pad)) return false;
    platform::Transaction tx(*DatabaseVerbinding);
    static const char* plaatsen[] = {"Utrecht", "Amersfoort", "Zwolle", "Den Bosch", "Delft"};
    for (int i = 1; i <= Relaties; ++i) {
        const QString plaats = i % 250 == 0 ? QStringLiteral("Xyzstad") : QLatin1String(plaatsen[i % 5]);
        if (!DatabaseVerbinding->Exec(
                "INSERT INTO TABELD (num, sleutel_1, naam, adres, pc, plaats, pa, pa_pc, pa_plaats) "
                "VALUES (?,?,?,?,?,?,?,?,?)",
                {i, QStringLiteral("ZK%1").arg(i), QStringLiteral("Relatie %1").arg(i),
                 QStringLiteral("Laan %1").arg(i % 977), "1234 AB", plaats, "Postbus 1", "1000 AA", plaats}))
            return false;
    }
    return tx.Commit();
}

// The bare query, each value of each row read as text: what any fill must at least do.
int LeesKaal(const QString& sql, const QVariantList& params) {
    auto q = module1ext::DatabaseVerbinding->Query(sql, params);
    int n = 0;
    q->setForwardOnly(true);
    while (q->next()) {
        for (int c = 0; c < 10; ++c)
            benchmark::DoNotOptimize(q->value(c).toString());
        ++n;
    }
    return n;
}

frmDebiteurenNew& Lijst() {
    module1ext::HuidigeMenuKnop = "menuknop511";
    auto& l = FormRegistry::Get<frmDebiteurenNew>();
    if (!l.isVisible()) l.Show();
    return l;
}

void BM_LijstVullen(benchmark::State& state) {
    auto& l = Lijst();
    for (auto _ : state) {
        l.VulLijst();
        benchmark::DoNotOptimize(l.MSHFlexGrid1->Rows());
    }
    state.counters["rijen"] = l.MSHFlexGrid1->Rows() - 1;
}
BENCHMARK(BM_LijstVullen)->Unit(benchmark::kMillisecond);

void BM_LijstVullenKaal(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(LeesKaal(lijstSql, {}));
}
BENCHMARK(BM_LijstVullenKaal)->Unit(benchmark::kMillisecond);

void Zoek(benchmark::State& state, const QString& woord) {
    auto& l = Lijst();
    for (auto _ : state) {
        l.ZoekNaar(woord);
        benchmark::DoNotOptimize(l.MSHFlexGrid1->Rows());
    }
    state.counters["rijen"] = l.MSHFlexGrid1->Rows() - 1;
}
void ZoekKaal(benchmark::State& state, const QString& woord) {
    const QString p = '%' + woord + '%';
    if (!platform::TekstVouw::Registreer(*module1ext::DatabaseVerbinding)) state.SkipWithError("no folding");
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(n = LeesKaal(zoekSql, QVariantList(8, p)));
    state.counters["rijen"] = n;
}
void BM_ZoekEenLetter(benchmark::State& state) {
    Zoek(state, "a");
}
void BM_ZoekEenLetterKaal(benchmark::State& state) {
    ZoekKaal(state, "a");
}
void BM_ZoekDrieLetters(benchmark::State& state) {
    Zoek(state, "xyz");
}
void BM_ZoekDrieLettersKaal(benchmark::State& state) {
    ZoekKaal(state, "xyz");
}
BENCHMARK(BM_ZoekEenLetter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoekEenLetterKaal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoekDrieLetters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoekDrieLettersKaal)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    Samenstelling::Boekhouding();
    MDIForm1::Instance().Tag = "frmBoekhouding";
    QTemporaryDir map;
    if (!MaakAdministratie(map.path())) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    module1ext::DatabaseVerbinding.reset();
    return 0;
}
