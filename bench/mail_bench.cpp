// How the mail book opens over a full mail folder: 10,000 files (service reports, route lists
// of a handful of mechanics, page images that are not listed) and an address book of 2,000
// rows. Measured: the whole load (folder scan, mechanic look-ups, three lists filled) and the
// folder scan alone.
#include "common/mail/MailMap.h"
#include "common/mail/frmMailBoekNew.h"
#include "platform/ProgramFolder.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Of every ten numbers one becomes a route list, one a .bmp and eight a report, so 10,000 gives
// 1,000, 1,000 and 8,000 files.
constexpr int AantalBestanden = 10000;
constexpr int AantalAdressen = 2000;
const char* Monteurs[] = {"JB", "PK", "AV", "MS", "TD"};

// The temporary folder holds both the mail files and the database, and is removed when this object
// is destroyed.
struct Fixture {
    QTemporaryDir map;
    Fixture() {
        QDir(map.path()).mkpath("mail-map");
        platform::ProgramFolder::SetPath(map.path());
        const QDate start(2026, 1, 5);
        // The running number keeps names unique: i / 10 gives each route list its own day, and the
        // other names carry i itself. The second week lies 26 weeks on and wraps within 52: i = 31
        // gives "32-27 06-28_10.031_Klant 31_Plaats 31_.pdf".
        for (int i = 0; i < AantalBestanden; ++i) {
            QString naam;
            if (i % 10 == 0) // route lists
                naam = start.addDays(i / 10).toString("yyyy-MM-dd") + "_" + Monteurs[i % 5] + "_.pdf";
            else if (i % 10 == 9) // page images are not listed
                naam = QString("%1-27_10.%2_Klant %3_Plaats_.bmp")
                           .arg(i % 52 + 1, 2, 10, QChar('0'))
                           .arg(i % 1000, 3, 10, QChar('0'))
                           .arg(i);
            else
                naam = QString("%1-27 %2-28_10.%3_Klant %4_Plaats %5_.pdf")
                           .arg(i % 52 + 1, 2, 10, QChar('0'))
                           .arg((i + 26) % 52 + 1, 2, 10, QChar('0'))
                           .arg(i % 1000, 3, 10, QChar('0'))
                           .arg(i)
                           .arg(i % 97);
            // Opening for writing creates the file, and it stays empty: the test data is in the
            // name alone.
            QFile f(map.filePath("mail-map/" + naam));
            f.open(QIODevice::WriteOnly);
        }
        using module1ext::DatabaseVerbinding;
        DatabaseVerbinding = std::make_unique<platform::Database>();
        DatabaseVerbinding->Open(map.filePath("DuvaDEMO.db"), platform::Database::OpenMode::CreateIfMissing);
        DatabaseVerbinding->Exec(
            "CREATE TABLE mailadres (ID INTEGER, Naam TEXT, mailAdres TEXT, Omschrijving TEXT)");
        DatabaseVerbinding->Exec("CREATE TABLE Monteur (ID INTEGER, MonteurKort TEXT, MonteurNaam TEXT, "
                                 "MonteurTelefoon TEXT)");
        // One transaction around all inserts, as SQLite would otherwise commit each row on its
        // own.
        platform::Transaction t(*DatabaseVerbinding);
        // 7919 shares no factor with 2,000, so each name number from 0 to 1999 comes up once but
        // out of order: i = 1 gives 1919, i = 2 gives 1838.
        for (int i = 0; i < AantalAdressen; ++i)
            DatabaseVerbinding->Exec("INSERT INTO mailadres VALUES (?, ?, ?, ?)",
                                     {i + 1, QString("Relatie %1").arg((i * 7919) % AantalAdressen),
                                      QString("relatie%1@voorbeeld.nl").arg(i), "klant"});
        // The 5 here and the i % 5 above must both follow the length of Monteurs.
        for (int i = 0; i < 5; ++i)
            DatabaseVerbinding->Exec("INSERT INTO Monteur VALUES (?, ?, ?, ?)",
                                     {i + 1, Monteurs[i], QString("Monteur %1").arg(i), "06-1234567"});
        t.Commit();
    }
};

// Built at the first call and shared after that, so either benchmark can run alone or first. It
// must not be called before main has made the QApplication.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_MailBoekLaden(benchmark::State& state) {
    fixture();
    auto& boek = FormRegistry::Get<frmMailBoekNew>();
    for (auto _ : state) {
        module1ext::HuidigeMenuKnop = "mailadres";
        boek.Show();
        benchmark::DoNotOptimize(boek.MSHFlexGrid1->Rows());
        // Unloading stays out of the time, yet has to happen each round so that the next Show
        // loads again.
        state.PauseTiming();
        boek.Unload();
        state.ResumeTiming();
    }
    state.counters["rapporten"] = boek.MSHFlexGrid1->Rows() - 1;
    state.counters["routelijsten"] = boek.MSHFlexGrid2->Rows() - 1;
    state.counters["adressen"] = boek.MSHFlexGrid3->Rows() - 1;
}
BENCHMARK(BM_MailBoekLaden)->Unit(benchmark::kMillisecond);

void BM_MailMapVerdelen(benchmark::State& state) {
    fixture();
    // The folder is read once, before the loop, so the rounds time only the dividing of names
    // already in memory.
    const QStringList namen = QDir(MailMap::Pad()).entryList(QDir::Files, QDir::Name);
    for (auto _ : state) {
        // A fixed answer in place of a database look-up keeps queries out of this measurement.
        auto r = MailMap::Verdeel(namen, [](const QString& a) {
            return MailMap::Monteur{a, "Monteur", "06"};
        });
        benchmark::DoNotOptimize(r.rapporten.size());
    }
}
BENCHMARK(BM_MailMapVerdelen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt reads this variable when the QApplication is constructed, so it is set first; a value
    // given from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    MDIForm1::Instance().Tag = "frmVorerezIrerized";
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Forms go while the QApplication and the connection still exist. The connection closes next,
    // before the static fixture removes the folder with its file after main.
    FormRegistry::ResetAll();
    module1ext::DatabaseVerbinding.reset();
    return 0;
}
