// How the print engine holds up on a long report: laying out the text into pages, the preview
// showing its first page, and the memory the layout takes. Pages are drawn when shown, so the
// memory must not grow while the user pages through the report.
#include "common/output/Afdrukker.h"
#include "common/output/Preview.h"
#include "common/output/RapportOpmaak.h"
#include "common/output/frmPreview.h"
#include "platform/ProgramFolder.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A report of about `paginas` pages at 9 points (72 lines a page), as a ledger print makes it.
QString Rapport(int paginas) {
    QString t;
    const int regels = paginas * 72;
    t.reserve(regels * 96);
    for (int i = 1; i <= regels; ++i)
        t += QStringLiteral("%1  %2 Omschrijving van de boeking %3   %4   %5\r\n")
                 .arg(1000 + i % 8000, 6)
                 .arg(QStringLiteral("14-12-2026"))
                 .arg(i, 7)
                 .arg(QStringLiteral("1.234,56"), 12)
                 .arg(QStringLiteral("98.765,43"), 12);
    return t;
}

double RssMB() {
    std::ifstream f("/proc/self/statm");
    long totaal = 0, rss = 0;
    f >> totaal >> rss;
    return double(rss) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PiekMB() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_maxrss) / 1024.0;
}

// The text laid out into pages of A4 (the engine's margins), without the screen.
void BM_Opmaak(benchmark::State& state) {
    const QString tekst = Rapport(int(state.range(0)));
    int paginas = 0;
    double geheugen = 0;
    for (auto _ : state) {
        RapportOpmaak opmaak;
        opmaak.ZetTekst(tekst);
        opmaak.ZetLettertype(QStringLiteral("Courier New"), 9, true);
        const double voor = RssMB();
        paginas = opmaak.Opmaak(QSize(11906, 16838), QRect(1000, 1000, 10905, 14838), 10906);
        geheugen = RssMB() - voor;
        benchmark::DoNotOptimize(paginas);
    }
    state.counters["paginas"] = paginas;
    state.counters["opmaak_MB"] = geheugen;
}
BENCHMARK(BM_Opmaak)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the report screen's call to the first page on screen: the work file written and read
// back, the layout, the tabs and the first page drawn.
void BM_EerstePaginaGetoond(benchmark::State& state) {
    module1ext::AfdrukTekst = Rapport(int(state.range(0)));
    module1ext::HuidigeMenuKnop = QStringLiteral("menuknop44");
    auto& p = FormRegistry::Get<frmPreview>();
    for (auto _ : state) {
        // Each run opens the preview anew, as the report screen does.
        state.PauseTiming();
        Preview::WachtOpWerkRtf(); // the last run's word-processor file
        p.Unload();
        {
            const QSignalBlocker stil(p.TabPreview);
            p.TabPreview->ZetAantal(1);
        }
        state.ResumeTiming();
        Preview::ToonAfdruk(p);
        QImage beeld = p.picChild->grab().toImage();
        benchmark::DoNotOptimize(beeld);
    }
    state.counters["paginas"] = p.cpAantalPages;
    state.counters["tabs"] = p.TabPreview->count();
    state.counters["rss_MB"] = RssMB();
    state.counters["piek_MB"] = PiekMB();
}
BENCHMARK(BM_EerstePaginaGetoond)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Memory the preview takes beside the report's text, which the report screen holds and hands it:
// the peak while the report is laid out, its tabs made and its first and last pages drawn
// ("piek_MiB"), and what it keeps while it is shown ("blijft_MiB"), each above what the process held
// just before, after freed memory was handed back. Flat in the pages: 10,000 pages beside 1,000.
// The same with the text counted ("piek_met_tekst_MiB", "blijft_met_tekst_MiB", the text itself
// "tekst_MiB"): a long report's text is read from a temporary file while it is shown, so what the
// process keeps of its own does not hold it.
// The resident figures move by a few MiB from run to run (freed memory of an earlier run taken up
// again, caches filled at a first use), more than what a page costs. "heap_KiB" is exact: the
// bytes the allocator has handed out and not got back, while the report is shown, above what it
// had out before the report's text was made (the text counted). Beside its own at another number
// of pages it gives what a page costs: the tabs, where each page begins.
qint64 StatusKiB(const char* veld) {
    std::ifstream f("/proc/self/status");
    std::string regel;
    const std::string naam(veld);
    while (std::getline(f, regel))
        if (regel.rfind(naam, 0) == 0) return std::stoll(regel.substr(naam.size()));
    return 0;
}
// The bytes the allocator has handed out and not got back, of every arena and its own maps.
double HeapInGebruik() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks) + double(m.hblkhd);
}
// A new preview screen, the former one gone with what it kept (the room its tab list and page
// list had grown to would otherwise be counted by no later run).
frmPreview& NieuwePreview() {
    if (auto* oud = FormRegistry::Find<frmPreview>()) {
        Preview::WachtOpWerkRtf();
        Preview::LaatTekst(*oud);
        auto* sub = qobject_cast<QMdiSubWindow*>(oud->parentWidget());
        if (sub)
            delete sub;
        else
            delete oud;
    }
    return FormRegistry::Get<frmPreview>();
}
void BM_PreviewGeheugen(benchmark::State& state) {
    module1ext::HuidigeMenuKnop = QStringLiteral("menuknop44");
    // A report shown once first, so that what a process fills at its first long report (fonts, the
    // screen's own parts, about 5 MiB) does not count with whichever size runs first.
    static bool eerst = true;
    if (eerst) {
        eerst = false;
        auto& p = NieuwePreview();
        module1ext::AfdrukTekst = Rapport(1000);
        Preview::ToonAfdruk(p);
        while (p.TabPreview->count() < p.cpAantalPages)
            QCoreApplication::processEvents();
        QImage beeld = p.picChild->grab().toImage();
        benchmark::DoNotOptimize(beeld);
    }
    for (auto _ : state) {
        state.PauseTiming();
        module1ext::AfdrukTekst.clear();
        auto& p = NieuwePreview();
        malloc_trim(0);
        const qint64 voorTekst = StatusKiB("VmRSS:"), bestandVoorTekst = StatusKiB("RssFile:");
        const double heapVoor = HeapInGebruik();
        module1ext::AfdrukTekst = Rapport(int(state.range(0)));
        malloc_trim(0);
        {
            std::ofstream f("/proc/self/clear_refs");
            f << "5";
        }
        const qint64 voor = StatusKiB("VmRSS:");
        state.ResumeTiming();
        Preview::ToonAfdruk(p);
        while (p.TabPreview->count() < p.cpAantalPages)
            QCoreApplication::processEvents();
        Preview::WachtOpWerkRtf();
        for (int pagina : {0, p.cpAantalPages - 1}) {
            p.TabPreview->setCurrentIndex(pagina);
            QImage beeld = p.picChild->grab().toImage();
            benchmark::DoNotOptimize(beeld);
        }
        state.PauseTiming();
        state.counters["piek_MiB"] = double(StatusKiB("VmHWM:") - voor) / 1024.0;
        malloc_trim(0);
        state.counters["blijft_MiB"] = double(StatusKiB("VmRSS:") - voor) / 1024.0;
        // With the report's text counted: the peak, and what the process keeps of its own while
        // the report is shown (a text read from its temporary file is the system's file cache).
        state.counters["piek_met_tekst_MiB"] = double(StatusKiB("VmHWM:") - voorTekst) / 1024.0;
        state.counters["blijft_met_tekst_MiB"] =
            double(StatusKiB("VmRSS:") - voorTekst - (StatusKiB("RssFile:") - bestandVoorTekst)) / 1024.0;
        state.counters["tekst_MiB"] = double(voor - voorTekst) / 1024.0;
        state.counters["heap_KiB"] = (HeapInGebruik() - heapVoor) / 1024.0;
        state.counters["paginas"] = p.cpAantalPages;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewGeheugen)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Filling the page tabs of a report that is shown: from the layout's page count to a tab for every
// page, while the preview is on screen, until the last tab is there. The time a page
// ("us_per_pagina") is flat in the pages: 10,141 pages beside 1,000.
void BM_TabsVullen(benchmark::State& state) {
    module1ext::HuidigeMenuKnop = QStringLiteral("menuknop44");
    auto& p = NieuwePreview();
    module1ext::AfdrukTekst = Rapport(int(state.range(0)));
    Preview::ToonAfdruk(p);
    Preview::WachtOpWerkRtf();
    const int paginas = p.cpAantalPages;
    while (p.TabPreview->count() < paginas) // the showing's own tabs, before the runs
        QCoreApplication::processEvents();
    double duur = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Back to the one tab a new preview has.
        {
            const QSignalBlocker stil(p.TabPreview);
            p.TabPreview->setCurrentIndex(0);
            p.TabPreview->ZetAantal(1);
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        p.ZetPaginaTabs(paginas);
        while (p.TabPreview->count() < paginas)
            QCoreApplication::processEvents();
        duur = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
    }
    state.counters["paginas"] = paginas;
    state.counters["tabs"] = p.TabPreview->count();
    state.counters["us_per_pagina"] = duur / paginas;
}
BENCHMARK(BM_TabsVullen)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor of the first page: the least a program must do to show one page of this text, the
// page's own 72 lines laid out in a text document and drawn at the preview's size.
void BM_EerstePaginaKaal(benchmark::State& state) {
    const QString pagina = Rapport(1).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QImage meet(1, 1, QImage::Format_RGB32);
    meet.setDotsPerMeterX(int(1440 / 0.0254));
    meet.setDotsPerMeterY(int(1440 / 0.0254));
    for (auto _ : state) {
        QTextDocument doc;
        doc.documentLayout()->setPaintDevice(&meet);
        doc.setDocumentMargin(0);
        QFont f(QStringLiteral("Courier New"));
        f.setPointSizeF(9);
        f.setBold(true);
        doc.setDefaultFont(f);
        doc.setPlainText(pagina);
        doc.setPageSize(QSizeF(10906, 14838));
        QImage beeld(794, 1123, QImage::Format_RGB32);
        beeld.fill(Qt::white);
        QPainter p(&beeld);
        p.scale(96.0 / 1440, 96.0 / 1440);
        p.translate(1000, 1000);
        doc.drawContents(&p);
        p.end();
        benchmark::DoNotOptimize(beeld);
    }
}
BENCHMARK(BM_EerstePaginaKaal)->Unit(benchmark::kMillisecond)->Iterations(3);

// Paging through every page of the shown report: memory before and after stays the same.
void BM_AllePaginasBekijken(benchmark::State& state) {
    module1ext::AfdrukTekst = Rapport(int(state.range(0)));
    module1ext::HuidigeMenuKnop = QStringLiteral("menuknop44");
    auto& p = FormRegistry::Get<frmPreview>();
    Preview::ToonAfdruk(p);
    while (p.TabPreview->count() < p.cpAantalPages) // the tabs that follow the first page
        QCoreApplication::processEvents();
    const double voor = RssMB();
    for (auto _ : state) {
        for (int i = 0; i < p.cpAantalPages; ++i) {
            p.TabPreview->setCurrentIndex(i);
            QImage beeld = p.picChild->grab().toImage();
            benchmark::DoNotOptimize(beeld);
        }
    }
    state.counters["paginas"] = p.cpAantalPages;
    state.counters["groei_MB"] = RssMB() - voor;
}
BENCHMARK(BM_AllePaginasBekijken)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    QTemporaryDir map;
    platform::ProgramFolder::SetPath(map.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, map.filePath("settings"));
    MDIForm1::Instance().Tag = "frmBoekhouding";
    MDIForm1::Instance().resize(1200, 900);
    MDIForm1::Instance().show();
    Afdrukker::NaarPdfBestand(map.filePath("printer.pdf"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
