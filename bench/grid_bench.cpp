// How the flex grid and its controller hold up on long lists: filling the grid (50,000 rows,
// beside a plain QTableWidget, the alternative the grid was built instead of), a type-ahead key
// and a header click on 200,000 rows, and the row-mark loops on 50,000 rows. The lists sit on
// a list screen of the shared base, as every real list does.
#include "common/grid/LijstScherm.h"
#include "platform/FlexGrid.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QLocale>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using platform::FlexGrid;

constexpr int Vulrijen = 50000;
constexpr int LangeLijst = 200000;
constexpr int MerkRijen = 50000;

class frmBenchLijstNew : public LijstScherm {
  public:
    enum Kolom { Nummer, Naam, Plaats, Straat, Bedrag, Saldo, ID, AantalKolommen };
    frmBenchLijstNew()
        : LijstScherm("frmBenchLijstNew", {"&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen"}) {
        resize(900, 600);
    }
    std::span<const LijstKolom> Kolommen() const override {
        static const LijstKolom k[AantalKolommen] = {
            {"Nummer", 900, FlexGrid::flexAlignRightCenter},
            {"Naam", 2400, FlexGrid::flexAlignLeftCenter},
            {"Plaats", 1800, FlexGrid::flexAlignLeftCenter},
            {"Straat", 1800, FlexGrid::flexAlignLeftCenter},
            {"Bedrag", 1200, FlexGrid::flexAlignRightCenter},
            {"Saldo", 1200, FlexGrid::flexAlignRightCenter},
            SleutelKolom({}),
        };
        return k;
    }
    // Opened as a list: the state, the controller and the columns, then `rijen` rows of data.
    void Open(int rijen) {
        aantal = rijen;
        Show();
        QApplication::processEvents(); // laid out as on screen, the view of the fixed row included
    }

    // Fills a grid of these columns with `aantal` rows of data (redraw off meanwhile).
    static void Vul(FlexGrid& g, int aantal) {
        static const char* plaatsen[] = {"Utrecht", "amersfoort", "Zwolle", "'s-Hertogenbosch", "Delft"};
        g.SetRedraw(false);
        g.SetCols(AantalKolommen);
        g.SetRows(aantal + 1);
        for (int i = 1; i <= aantal; ++i) {
            const int h = int((i * 7919LL) % aantal);
            g.SetTextMatrix(i, Nummer, QString::number(i));
            g.SetTextMatrix(i, Naam, QStringLiteral("Naam%1").arg(h, 6, 10, QChar('0')));
            g.SetTextMatrix(i, Plaats, QLatin1String(plaatsen[h % 5]));
            g.SetTextMatrix(i, Straat, QStringLiteral("Laan %1").arg(h % 977));
            g.SetTextMatrix(i, Bedrag, QString::number((h * 31) % 100000) + ",50");
            g.SetTextMatrix(i, Saldo, QString::number((h * 17) % 5000 - 2500) + ",25");
            g.SetTextMatrix(i, ID, QString::number(100000 + i));
        }
        g.SetRow(aantal / 2);
        g.SetRedraw(true);
    }

  protected:
    module1ext::SchermStatus Status() const override { return {.LijstModus = true, .MagDoorgaan = true}; }
    void Scherm_Load() override { Vul(*MSHFlexGrid1, aantal); }

  private:
    int aantal = 0;
};

void Begin() {
    module1ext::LaatsteSorteerKolom = 0;
    module1ext::ZoekTekst.clear();
    module1ext::HuidigeActie.clear();
    module1ext::RegelOpen = false;
}

void BM_FlexGridVullen(benchmark::State& state) {
    for (auto _ : state) {
        FlexGrid g;
        frmBenchLijstNew::Vul(g, Vulrijen);
        benchmark::DoNotOptimize(g.Rows());
    }
}
BENCHMARK(BM_FlexGridVullen)->Unit(benchmark::kMillisecond);

void BM_QTableWidgetVullen(benchmark::State& state) {
    for (auto _ : state) {
        QTableWidget t(Vulrijen + 1, 7);
        t.setUpdatesEnabled(false);
        for (int i = 1; i <= Vulrijen; ++i) {
            const int h = int((i * 7919LL) % Vulrijen);
            t.setItem(i, 0, new QTableWidgetItem(QString::number(i)));
            t.setItem(i, 1, new QTableWidgetItem(QStringLiteral("Naam%1").arg(h, 6, 10, QChar('0'))));
            t.setItem(i, 2, new QTableWidgetItem("Utrecht"));
            t.setItem(i, 3, new QTableWidgetItem(QStringLiteral("Laan %1").arg(h % 977)));
            t.setItem(i, 4, new QTableWidgetItem(QString::number((h * 31) % 100000) + ",50"));
            t.setItem(i, 5, new QTableWidgetItem(QString::number((h * 17) % 5000 - 2500) + ",25"));
            t.setItem(i, 6, new QTableWidgetItem(QString::number(100000 + i)));
        }
        benchmark::DoNotOptimize(t.rowCount());
    }
}
BENCHMARK(BM_QTableWidgetVullen)->Unit(benchmark::kMillisecond);

// The first key typed in a column the list is not sorted on: the key-up sorts the list on it (the
// sort cycle's ascending and generic sorts), finds the current record back, then searches. Each
// round types in the other of two text columns, so every round is a first key. The grid keeps a
// column's sort keys from its first sort or search until its texts change; both columns were
// searched once before the timing (the first key after a fill is the next benchmark).
void EersteToets(frmBenchLijstNew& s, int kolom) {
    Begin();
    module1ext::GridKolomIndex = kolom;
    s.MSHFlexGrid1->SetCol(kolom);
    module1ext::LaatsteSorteerKolom =
        kolom == frmBenchLijstNew::Naam ? frmBenchLijstNew::Plaats : frmBenchLijstNew::Naam;
    int toets = 'N';
    s.clsmshflexgrid.tb_KeyUp(toets, 0);
}

void BM_TypeAheadEersteToets(benchmark::State& state) {
    frmBenchLijstNew s;
    s.Open(LangeLijst);
    EersteToets(s, frmBenchLijstNew::Naam);
    EersteToets(s, frmBenchLijstNew::Plaats);
    int kolom = frmBenchLijstNew::Plaats;
    for (auto _ : state) {
        kolom = kolom == frmBenchLijstNew::Plaats ? frmBenchLijstNew::Naam : frmBenchLijstNew::Plaats;
        EersteToets(s, kolom);
        benchmark::DoNotOptimize(s.MSHFlexGrid1->Row());
    }
}
BENCHMARK(BM_TypeAheadEersteToets)->Unit(benchmark::kMillisecond);

// The very first key after the list was filled: the grid reads the column's texts for its keys
// first. The list is filled anew (untimed) before every key; the column alternates.
void BM_TypeAheadEersteToetsNaVullen(benchmark::State& state) {
    frmBenchLijstNew s;
    s.Open(LangeLijst);
    int kolom = frmBenchLijstNew::Plaats;
    for (auto _ : state) {
        state.PauseTiming();
        frmBenchLijstNew::Vul(*s.MSHFlexGrid1, LangeLijst);
        QApplication::processEvents();
        kolom = kolom == frmBenchLijstNew::Plaats ? frmBenchLijstNew::Naam : frmBenchLijstNew::Plaats;
        state.ResumeTiming();
        EersteToets(s, kolom);
        benchmark::DoNotOptimize(s.MSHFlexGrid1->Row());
    }
}
BENCHMARK(BM_TypeAheadEersteToetsNaVullen)->Unit(benchmark::kMillisecond)->Iterations(30);

// The first key on a list just opened, when no column's keys are made yet: the key reads the
// column's texts for them first. A new screen is opened (untimed) before every key; the column
// alternates.
void BM_TypeAheadEersteToetsNieuwScherm(benchmark::State& state) {
    int kolom = frmBenchLijstNew::Plaats;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<frmBenchLijstNew>();
        s->Open(LangeLijst);
        kolom = kolom == frmBenchLijstNew::Plaats ? frmBenchLijstNew::Naam : frmBenchLijstNew::Plaats;
        state.ResumeTiming();
        EersteToets(*s, kolom);
        benchmark::DoNotOptimize(s->MSHFlexGrid1->Row());
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypeAheadEersteToetsNieuwScherm)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_TypeAheadEersteToetsNieuwScherm)->Name("BM_TypeAheadEersteToetsEersteScherm")->Unit(benchmark::kMillisecond)->Iterations(1);

// Every later key of a search in the sorted name column, landing anywhere in the list.
void BM_TypeAheadVolgendeToets(benchmark::State& state) {
    frmBenchLijstNew s;
    s.Open(LangeLijst);
    auto& c = s.clsmshflexgrid;
    Begin();
    module1ext::GridKolomIndex = frmBenchLijstNew::Naam;
    s.MSHFlexGrid1->SetCol(frmBenchLijstNew::Naam);
    int eerste = 'N';
    c.tb_KeyUp(eerste, 0); // sorts the column
    int n = 0;
    for (auto _ : state) {
        module1ext::ZoekTekst = QStringLiteral("NAAM%1").arg((n++ * 37) % 200, 3, 10, QChar('0'));
        int toets = '5';
        c.tb_KeyUp(toets, 0);
        benchmark::DoNotOptimize(s.MSHFlexGrid1->Row());
    }
}
BENCHMARK(BM_TypeAheadVolgendeToets)->Unit(benchmark::kMillisecond);

// The same in the number column (exact whole numbers), sorted numerically.
void BM_TypeAheadVolgendeToetsGetal(benchmark::State& state) {
    frmBenchLijstNew s;
    s.Open(LangeLijst);
    auto& c = s.clsmshflexgrid;
    Begin();
    module1ext::GridKolomIndex = frmBenchLijstNew::Bedrag;
    s.MSHFlexGrid1->SetCol(frmBenchLijstNew::Bedrag);
    int eerste = '1';
    c.tb_KeyUp(eerste, 0);
    int n = 0;
    for (auto _ : state) {
        module1ext::ZoekTekst = QString::number((n++ * 7919) % 9999);
        int toets = '7';
        c.tb_KeyUp(toets, 0);
        benchmark::DoNotOptimize(s.MSHFlexGrid1->Row());
    }
}
BENCHMARK(BM_TypeAheadVolgendeToetsGetal)->Unit(benchmark::kMillisecond);

// A header click on a number column the list is not sorted on (amounts with a decimal comma):
// the sort cycle of a new column and the current record found back. Rounds alternate between
// two number columns, so every click is on a new column.
void BM_KopKlikNieuweGetalKolom(benchmark::State& state) {
    frmBenchLijstNew s;
    s.Open(LangeLijst);
    auto& c = s.clsmshflexgrid;
    int kolom = frmBenchLijstNew::Saldo;
    for (auto _ : state) {
        Begin();
        const int vorige = kolom;
        kolom = kolom == frmBenchLijstNew::Saldo ? frmBenchLijstNew::Bedrag : frmBenchLijstNew::Saldo;
        module1ext::LaatsteSorteerKolom = vorige;
        module1ext::SorteerAflopend = false;
        c.SortCol(kolom, module1ext::SorteerAflopend);
        benchmark::DoNotOptimize(s.MSHFlexGrid1->Row());
    }
}
BENCHMARK(BM_KopKlikNieuweGetalKolom)->Unit(benchmark::kMillisecond);

// The same on a text column.
void BM_KopKlikNieuweTekstKolom(benchmark::State& state) {
    frmBenchLijstNew s;
    s.Open(LangeLijst);
    auto& c = s.clsmshflexgrid;
    int kolom = frmBenchLijstNew::Straat;
    for (auto _ : state) {
        Begin();
        const int vorige = kolom;
        kolom = kolom == frmBenchLijstNew::Straat ? frmBenchLijstNew::Naam : frmBenchLijstNew::Straat;
        module1ext::LaatsteSorteerKolom = vorige;
        module1ext::SorteerAflopend = false;
        c.SortCol(kolom, module1ext::SorteerAflopend);
        benchmark::DoNotOptimize(s.MSHFlexGrid1->Row());
    }
}
BENCHMARK(BM_KopKlikNieuweTekstKolom)->Unit(benchmark::kMillisecond);

// The row-mark loops of the print paths on 50,000 rows.
void BM_SelecteerAlles(benchmark::State& state) {
    frmBenchLijstNew s;
    s.Open(MerkRijen);
    for (auto _ : state) {
        s.clsmshflexgrid.SelecteerAlles();
        benchmark::DoNotOptimize(s.MSHFlexGrid1->Row());
    }
}
BENCHMARK(BM_SelecteerAlles)->Unit(benchmark::kMillisecond);

void BM_IsIetsGeselecteerdGeen(benchmark::State& state) {
    frmBenchLijstNew s;
    s.Open(MerkRijen);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.clsmshflexgrid.IsIetsGeselecteerd());
}
BENCHMARK(BM_IsIetsGeselecteerdGeen)->Unit(benchmark::kMillisecond);

void BM_DeselectGeselecteerd(benchmark::State& state) {
    frmBenchLijstNew s;
    s.Open(MerkRijen);
    for (auto _ : state) {
        state.PauseTiming();
        s.clsmshflexgrid.SelecteerAlles();
        state.ResumeTiming();
        s.clsmshflexgrid.DeselectGeselecteerd();
        benchmark::DoNotOptimize(s.MSHFlexGrid1->Row());
    }
}
BENCHMARK(BM_DeselectGeselecteerd)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands)); // amounts typed as 12,50
    MDIForm1::Instance().Tag = "frmBoekhouding";
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
