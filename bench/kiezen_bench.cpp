// How the administration chooser holds up in a folder of 2,000 administrations: one key typed in
// its grid, from the key press to the refilled list (the key's release included), for a key that
// lists every administration and for one that narrows the list to a few; beside them the bare
// list read (folders and summary files, no grid) and the first read that writes every summary
// file from its database.
#include "app/Samenstelling.h"
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdministratieOverzicht.h"
#include "bookkeeping/admin/frmAdministratieKiezenNew.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/Registry.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Database.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

constexpr int Administraties = 2000;
QString databaseDir;

// demo1 .. demo2000, each a folder with its summary file and its database (a link to one
// made file, so making the folder stays quick).
bool MaakMap(const QString& basis) {
    databaseDir = basis + "/Database";
    const QString bron = basis + "/BRON.db";
    if (!AdminDatabase::MaakBestand(bron)) return false;
    for (int i = 1; i <= Administraties; ++i) {
        const QString naam = QStringLiteral("demo%1").arg(i);
        const QString map = databaseDir + "/" + naam;
        if (!QDir().mkpath(map) || !QFile::link(bron, map + "/" + naam + ".db")) return false;
        AdministratieOverzicht::SchrijfSamenvatting(
            map + "/" + naam + ".txt",
            {"2024", QStringLiteral("Bedrijf %1, B.V.").arg(i), "Laan 1", "1234 AB", "Utrecht"});
    }
    return true;
}

frmAdministratieKiezenNew& Kiezer() {
    auto& s = FormRegistry::Get<frmAdministratieKiezenNew>();
    if (!s.isVisible()) {
        MDIForm1::Instance().MenuGekozen("mnuInstellingenKiesAdministratie");
        s.clsmshflexgrid.fg_GotFocus();
    }
    return s;
}

// One key typed after `ervoor`: the typed name is put back before each press.
void Toets(benchmark::State& state, const QString& ervoor, Qt::Key toets) {
    auto& s = Kiezer();
    for (auto _ : state) {
        state.PauseTiming();
        s.Label1[1]->setText(ervoor);
        module1ext::RegelOpen = false;
        QWidget* w = QApplication::focusWidget();
        state.ResumeTiming();
        QTest::keyClick(w, toets);
        benchmark::DoNotOptimize(s.MSHFlexGrid1->Rows());
    }
    state.counters["rijen"] = s.MSHFlexGrid1->Rows() - 1;
}

void BM_ToetsAlleAdministraties(benchmark::State& state) {
    Toets(state, "", Qt::Key_D); // every administration begins with D
}
BENCHMARK(BM_ToetsAlleAdministraties)->Unit(benchmark::kMillisecond);

void BM_ToetsEnkeleAdministraties(benchmark::State& state) {
    Toets(state, "DEMO19", Qt::Key_9); // DEMO199 and DEMO1990 to DEMO1999
}
BENCHMARK(BM_ToetsEnkeleAdministraties)->Unit(benchmark::kMillisecond);

void BM_LijstKaal(benchmark::State& state) {
    size_t n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(n = AdministratieOverzicht::ZoekAdministraties(databaseDir, "D")->size());
    state.counters["rijen"] = double(n);
}
BENCHMARK(BM_LijstKaal)->Unit(benchmark::kMillisecond);

// Without any summary file: every database is read once and its summary written.
void BM_EersteLijstZonderSamenvattingen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 1; i <= Administraties; ++i)
            QFile::remove(databaseDir + QStringLiteral("/demo%1/demo%1.txt").arg(i));
        state.ResumeTiming();
        benchmark::DoNotOptimize(AdministratieOverzicht::ZoekAdministraties(databaseDir, "")->size());
    }
}
BENCHMARK(BM_EersteLijstZonderSamenvattingen)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    QTemporaryDir map;
    QDir(map.path()).mkpath("settings");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, map.filePath("settings"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, map.filePath("settings"));
    platform::ProgramFolder::SetPath(map.path());
    platform::MessageService::SetScripted(true);
    if (!MaakMap(map.path())) return 1;
    Samenstelling::Boekhouding();
    auto& hoofd = MDIForm1::Instance();
    hoofd.Tag = "frmBoekhouding";
    hoofd.ToonMenuItems();
    hoofd.show();
    QApplication::setActiveWindow(&hoofd);
    module1ext::IsIngelogd = true;
    Registry::Instance().RegSave("DatabaseDir", databaseDir);
    Registry::Instance().RegSave("DatabaseNaam", "demo1");
    module1ext::OpenDatabase();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    module1ext::DatabaseVerbinding.reset();
    return 0;
}
