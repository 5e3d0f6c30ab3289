// How the flex grid and its controller hold up on a list of 50,000 rows: filling the grid,
// sorting it on a column with the current record kept, and a type-ahead jump. A plain
// QTableWidget fill is measured beside it, the alternative the grid was built instead of.
#include "common/grid/clsFlexgridTest.h"
#include "platform/FlexGrid.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QLocale>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int AantalRijen = 50000;
constexpr int AantalKolommen = 6; // number, name, town, street, amount, hidden key

class BenchScherm : public QWidget, public GridHost {
  public:
    BenchScherm() {
        setObjectName("frmBenchLijstNew");
        resize(900, 600);
        grid = new platform::FlexGrid(this);
        grid->setGeometry(0, 0, 900, 600);
    }
    QWidget* HostWidget() override { return this; }
    platform::FlexGrid* grid;
};

QString Naam(int i) {
    return QString("Naam%1").arg((i * 7919) % AantalRijen, 5, 10, QChar('0'));
}

void Vul(platform::FlexGrid& g) {
    g.SetRedraw(false);
    g.SetCols(AantalKolommen);
    g.SetRows(AantalRijen + 1);
    g.SetFixedRows(1);
    g.SetFixedCols(0);
    for (int i = 1; i <= AantalRijen; ++i) {
        g.SetTextMatrix(i, 0, QString::number(i));
        g.SetTextMatrix(i, 1, Naam(i));
        g.SetTextMatrix(i, 2, "Utrecht");
        g.SetTextMatrix(i, 3, "Laan 1");
        g.SetTextMatrix(i, 4, QString::number((i * 31) % 10000) + ",50");
        g.SetTextMatrix(i, 5, QString::number(100000 + i));
    }
    g.SetColAlignment(0, platform::FlexGrid::flexAlignRightCenter);
    g.SetColAlignment(1, platform::FlexGrid::flexAlignLeftCenter);
    g.SetColAlignment(4, platform::FlexGrid::flexAlignRightCenter);
    g.SetRedraw(true);
}

void BM_FlexGridVullen(benchmark::State& state) {
    for (auto _ : state) {
        BenchScherm s;
        Vul(*s.grid);
        benchmark::DoNotOptimize(s.grid->Rows());
    }
}
BENCHMARK(BM_FlexGridVullen)->Unit(benchmark::kMillisecond);

void BM_QTableWidgetVullen(benchmark::State& state) {
    for (auto _ : state) {
        QTableWidget t(AantalRijen + 1, AantalKolommen);
        t.setUpdatesEnabled(false);
        for (int i = 1; i <= AantalRijen; ++i) {
            t.setItem(i, 0, new QTableWidgetItem(QString::number(i)));
            t.setItem(i, 1, new QTableWidgetItem(Naam(i)));
            t.setItem(i, 2, new QTableWidgetItem("Utrecht"));
            t.setItem(i, 3, new QTableWidgetItem("Laan 1"));
            t.setItem(i, 4, new QTableWidgetItem(QString::number((i * 31) % 10000) + ",50"));
            t.setItem(i, 5, new QTableWidgetItem(QString::number(100000 + i)));
        }
        benchmark::DoNotOptimize(t.rowCount());
    }
}
BENCHMARK(BM_QTableWidgetVullen)->Unit(benchmark::kMillisecond);

// A header click on the name column: sort with the current record found back by its key.
void BM_SorterenOpNaam(benchmark::State& state) {
    BenchScherm s;
    Vul(*s.grid);
    clsFlexgridTest controller;
    controller.SetFlexGridControl(s.grid, &s);
    QApplication::processEvents(); // laid out as on screen, the view of the fixed row included
    s.grid->SetRow(AantalRijen / 2);
    for (auto _ : state) {
        module1ext::LaatsteSorteerKolom = 0;
        bool aflopend = false;
        controller.SortCol(1, aflopend);
        benchmark::DoNotOptimize(s.grid->Row());
    }
}
BENCHMARK(BM_SorterenOpNaam)->Unit(benchmark::kMillisecond);

void BM_SorterenOpBedrag(benchmark::State& state) {
    BenchScherm s;
    Vul(*s.grid);
    clsFlexgridTest controller;
    controller.SetFlexGridControl(s.grid, &s);
    QApplication::processEvents(); // laid out as on screen, the view of the fixed row included
    for (auto _ : state) {
        module1ext::LaatsteSorteerKolom = 0;
        bool aflopend = false;
        controller.SortCol(4, aflopend);
        benchmark::DoNotOptimize(s.grid->Row());
    }
}
BENCHMARK(BM_SorterenOpBedrag)->Unit(benchmark::kMillisecond);

// One more key typed in the sorted name column, landing near the end: the search scans the
// column from the top, as the type-ahead does, then jumps.
void BM_TypeAheadSprong(benchmark::State& state) {
    BenchScherm s;
    Vul(*s.grid);
    clsFlexgridTest controller;
    controller.SetFlexGridControl(s.grid, &s);
    QApplication::processEvents(); // laid out as on screen, the view of the fixed row included
    module1ext::LaatsteSorteerKolom = 0;
    bool aflopend = false;
    controller.SortCol(1, aflopend);
    module1ext::LijstModus = true;
    for (auto _ : state) {
        module1ext::ZoekTekst = "NAAM4999";
        controller.MSHZoekFunctie('9', 1);
        benchmark::DoNotOptimize(s.grid->Row());
    }
}
BENCHMARK(BM_TypeAheadSprong)->Unit(benchmark::kMillisecond);

// The same in the number column, exact whole numbers.
void BM_TypeAheadSprongGetal(benchmark::State& state) {
    BenchScherm s;
    Vul(*s.grid);
    clsFlexgridTest controller;
    controller.SetFlexGridControl(s.grid, &s);
    QApplication::processEvents(); // laid out as on screen, the view of the fixed row included
    s.grid->SetCol(0);
    module1ext::LijstModus = true;
    for (auto _ : state) {
        module1ext::ZoekTekst = "4999";
        controller.MSHZoekFunctie('9', 0);
        benchmark::DoNotOptimize(s.grid->Row());
    }
}
BENCHMARK(BM_TypeAheadSprongGetal)->Unit(benchmark::kMillisecond);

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
