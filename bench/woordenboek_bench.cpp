// The dictionary generator's page pass at 2,000 and 20,000 register entries: one page per entry
// written from the template, each with the thirteen following words. The register is read once,
// so the time per entry should stay the same as the register grows.
#include "shell/WoordenBoek.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void schrijf(const QString& pad, const QStringList& regels) {
    QFile f(pad);
    if (f.open(QIODevice::WriteOnly)) f.write((regels.join("\r\n") + "\r\n").toUtf8());
}

QStringList sjabloon() {
    QStringList s;
    for (int t = 1; t <= 60; ++t) {
        if (t >= 3 && t <= 5)
            s << "<b>Aagje</b>";
        else if (t == 14)
            s << "<h1>Aagje</h1><p>Nieuwsgierig persoontje</p>";
        else if (t == 15)
            s << "<li>het eerste woord daarna is: </li>";
        else if (t == 59)
            s << "navigatie";
        else
            s << QStringLiteral("<p>vaste regel %1 van de pagina, met wat tekst erin</p>").arg(t);
    }
    return s;
}

void PaginaPass(benchmark::State& state) {
    const int aantal = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    WoordenBoek::Mappen m{dir.filePath("in"), dir.filePath("uit"), "www.voorbeeld.test"};
    QDir().mkpath(m.invoer);
    QStringList reg;
    for (int i = 1; i <= 12; ++i)
        reg << "<!-- kop -->";
    for (int i = 1; i <= aantal; ++i)
        reg << QStringLiteral("<p><a href=\"%1.htm\">woord%2</a></td><td>betekent:betekenis van woord %2</p>")
                   .arg(WoordenBoek::Nummer(i))
                   .arg(i);
    schrijf(m.Register(), reg);
    schrijf(m.Sjabloon(), sjabloon());
    for (auto _ : state) {
        const auto u = WoordenBoek::PaginaPass(m, {});
        if (u.aantal != aantal) state.SkipWithError("niet alle pagina's gemaakt");
    }
    state.SetItemsProcessed(state.iterations() * aantal);
    state.counters["us_per_entry"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * aantal,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(PaginaPass)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
