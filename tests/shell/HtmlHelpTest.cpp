/*
 * Checks the help pages from disk to screen. The start writes the pages into a folder per help
 * file, at once or on a thread of its own; ZoekPagina turns a help file and page name into a path,
 * and DisplayTopic shows that page in a help window, reached here by F1, by menu items or
 * directly. The tests on writing look at what survives a cut-off start, a full disk, an early exit
 * or a user's own files, and compare each page with HelpPaginas::Html. They share the global
 * program folder and wait hook, so a test sets the folder before it writes and clears the hook
 * afterwards.
 */
#include "shell/HtmlHelp.h"
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/frmVanDBFnaarMDB.h"
#include "platform/MessageService.h"
#include "shell/EersteStart.h"
#include "shell/FormRegistry.h"
#include "shell/HelpPaginas.h"
#include "shell/HelpVenster.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Product.h"
#include "shell/frmComputerNaam.h"
#include "shell/frmWachtwoord.h"
#include "shell/module1ext.h"
#include "platform/ProgramFolder.h"
#include "shell/Startup.h"
#include "support/KleineSchijf.h"
#include "support/TestFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QMdiArea>
#include <QTest>
#include <QTextBrowser>
#include <QThread>
#include <QTreeView>
#include <algorithm>
#include <atomic>
#include <functional>
#include <sys/stat.h>

using namespace module1ext;

namespace {
// Every page name the screens and menu items use, in the capitals they write it.
const char* const KelNamen[] = {"Aanmanenrelaties.htm",
                                "AdministratieKiezen.htm",
                                "AfdrukkenDagboeken.htm",
                                "AfdrukkenNAWGegevens.htm",
                                "AfdrukkenSaldivandeRekeningen.htm",
                                "AlleRelatiesPostenCrediteuren.htm",
                                "AlleRelatiesPostenDebiteuren.htm",
                                "AlleRelatiesPostenSubadministraties.htm",
                                "Artikelen.htm",
                                "ArtikelenopFactuur.htm",
                                "Artikelgroepen.htm",
                                "ArtikelgroepenGrootboekrekeningen.htm",
                                "BackupDatabase.htm",
                                "Balans.htm",
                                "Balans_Verkort.htm",
                                "BoekingenFactuurKolomAantal.htm",
                                "BoekingenFactuurKolomArtikelNr.htm",
                                "BoekingenFactuurKolomBedrag.htm",
                                "BoekingenFactuurKolomBTW.htm",
                                "BoekingenFactuurKolomKorting.htm",
                                "BoekingenFactuurKolomOmschrijving.htm",
                                "BoekingenFactuurKolomPrijs.htm",
                                "BoekingenFactuurKolomRegelNr.htm",
                                "BoekingenKolomBedrag.htm",
                                "BoekingenKolomBTW.htm",
                                "BoekingenKolomBTWBedrag.htm",
                                "BoekingenKolomDatum.htm",
                                "BoekingenKolomDokNr.htm",
                                "BoekingenKolomKostPlaats.htm",
                                "BoekingenKolomNaamRekening.htm",
                                "BoekingenKolomOmschrijving.htm",
                                "BoekingenKolomReken.htm",
                                "BoekingenKolomRegelnr.htm",
                                "BoekingenKolomRelat.htm",
                                "BoekingenToonPosten.htm",
                                "BTWIndeling.htm",
                                "BTW-Instelling per grootboekrekening.htm",
                                "BTW-omzet_obv_Gefactureerde_omzet.htm",
                                "BTW-omzet_obv_gefactureerde_omzet.htm",
                                "BTW-omzet_obv_Grootboekrekening-indeling.htm",
                                "BTW-Rekeningen.htm",
                                "ControleerRekeningen.htm",
                                "ControleFacturen.htm",
                                "CrediteurenGegevens.htm",
                                "DagboekOverzicht.htm",
                                "DagboekSoorten.htm",
                                "DebiteurenGegevens.htm",
                                "Documentnummer.htm",
                                "Exploitatierekening.htm",
                                "Exploitatierekening_Verkort.htm",
                                "FactuurAanmaken.htm",
                                "FactuurActueleAfdrukken.htm",
                                "FactuurBekijken.htm",
                                "GrootboekGroepen.htm",
                                "GrootboekkaartCrediteuren.htm",
                                "GrootboekkaartDebiteuren.htm",
                                "GrootboekkaartSubAdministraties.htm",
                                "GrootboekkaartSubadministraties.htm",
                                "GrootboekmetSubadministratie.htm",
                                "GrootboekOmschrijving.htm",
                                "Grootboeken.htm",
                                "Grootboekrekeningeninstellingen.htm",
                                "HoofdregelsAanmanenRelaties.htm",
                                "IC-Leveringen per Afnemer.htm",
                                "IC-Leveringen per Factuur per Afnemer.htm",
                                "InstellingenBedrijfslogo.htm",
                                "KELKenmerkenvandezeAdministratie.htm",
                                "KELSnelaandeSlag.htm",
                                "KELSneltoetsen.htm",
                                "KopregelsAanmanenRelaties.htm",
                                "KopRegelsFactuur.htm",
                                "kostenplaats.htm",
                                "MutatieOverzichtopDatum.htm",
                                "MutatieOverzichtopRegelNr.htm",
                                "Mutatiebestand_leegmaken.htm",
                                "MutatiesZoeken.htm",
                                "OverzichtenIndex.htm",
                                "PeriodeCijfers.htm",
                                "PositieAdres.htm",
                                "PostenCrediteuren.htm",
                                "PostenDebiteuren.htm",
                                "PostenSubadministraties.htm",
                                "Printvoorbeeld.htm",
                                "RelatiePostenCrediteuren.htm",
                                "RelatiePostenDebiteuren.htm",
                                "RelatiePostenSubAdministraties.htm",
                                "RelatiePostenSubadministraties.htm",
                                "RelatiesIndex.htm",
                                "RestoreDatabase.htm",
                                "StatistiekIndex.htm",
                                "SubAdministratiesGegevens.htm",
                                "SubadministratiesGegevens.htm",
                                "Tegenrekening.htm",
                                "TeleBankingIndex.htm",
                                "TelebankingIndex.htm",
                                "Vermogensverloop.htm",
                                "Vermogensverloop_Verkort.htm",
                                "VoetregelsAanmanenRelaties.htm",
                                "VoetregelsFactuur.htm",
                                "VoorkeurenDCS.htm",
                                "Wachtwoord.htm"};
// Some names occur in two spellings, such as "DUVASnelaandeSlag.htm" and "DUVASnelaandeslag.htm".
// Both stay in the list because the screens ask for both, and the lookup has to find a page for
// either one.
const char* const DuvaNamen[] = {"DUVAAgendaIndex.htm",
                                 "DUVAAgendaPuntInvoeren.htm",
                                 "DUVAComputernaam.htm",
                                 "DUVAControleMachineNrs1.htm",
                                 "DUVAControleMachineNrs2.htm",
                                 "DUVAControlePlanweken.htm",
                                 "DUVAMachineInvoeren.htm",
                                 "DUVAMachineVerwijderen.htm",
                                 "DUVAMachineWijzigen.htm",
                                 "DUVAMailboekindex.htm",
                                 "DUVAOverzichtenBranche.htm",
                                 "DUVAOverzichtenEmail.htm",
                                 "DUVAOverzichtenMachines.htm",
                                 "DUVAOverzichtenPlanning.htm",
                                 "DUVAOverzichtenPostCode.htm",
                                 "DUVAOverzichtenRelatieNummer.htm",
                                 "DUVAOverzichtenVerkoper.htm",
                                 "DUVAPlanningenIndex.htm",
                                 "DUVARelatiesIndex.htm",
                                 "DUVArelatiesindex.htm",
                                 "DUVARelatiesInvoeren.htm",
                                 "DUVARelatiesVerwijderen.htm",
                                 "DUVARelatiesWijzigen.htm",
                                 "DUVARoutelijst.htm",
                                 "DUVAServicesInvoeren.htm",
                                 "DUVASnelaandeSlag.htm",
                                 "DUVASnelaandeslag.htm",
                                 "DUVASneltoetsen.htm",
                                 "DUVAStamgegevensbezoekredenen.htm",
                                 "DUVAStamgegevensFacturatie.htm",
                                 "DUVAStamgegevensKantoormedewerkers.htm",
                                 "DUVAStamgegevensMachines.htm",
                                 "DUVAStamgegevensMailadressen.htm",
                                 "DUVAStamgegevensMedewerkers.htm",
                                 "DUVAStamgegevensServiceeRapportgegevens.htm",
                                 "DUVAStamgegevensStatussen.htm",
                                 "DUVAStamgegevenstelefooninstellingen.htm",
                                 "DUVAStamgegevensTelefoonnummers.htm",
                                 "DUVATelefoonboekindex.htm"};
} // namespace

// Gives each test a filled program folder, a visible main window and an open DEMO administration,
// so that menu items and screens can be used without running the whole program start.
class HtmlHelpTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        // The folder has to be filled before the database is opened, because the path opened below
        // lies in its Database folder. A failed ASSERT in SetUp makes the test framework skip the
        // test body.
        ASSERT_TRUE(EersteStart::VulProgrammaMap());
        main().show();
        // These are globals of module1ext, set by hand here because no login or choice of
        // administration takes place in these tests.
        IsIngelogd = true;
        BoekingsPeriodeVan = "01-01-2024";
        BoekingsPeriodeTot = "31-12-2024";
        HuidigeDatabaseDir = QDir(ProgramDir()).filePath("Database");
        HuidigeDatabaseNaam = AdministratieMap = "DEMO";
        DatabaseVerbinding = std::make_unique<platform::Database>();
        ASSERT_TRUE(DatabaseVerbinding->Open(AdminDatabase::DatabasePad(HuidigeDatabaseDir, "DEMO", "DEMO")));
    }
    static MDIForm1& main() { return MDIForm1::Instance(); }
    // Switches the main window to a product. The tag has to be set first, as ToonMenuItems follows
    // to bring the menu in line with it.
    void Product(const char* tag) {
        main().Tag = tag;
        main().ToonMenuItems();
    }
    // The one help window shown, with the file and anchor it shows.
    static QString Getoond() {
        const auto vensters = HtmlHelp::Instance().Vensters();
        // Any number of windows other than one comes back as text, for example "2 vensters". The
        // comparison in the calling test then fails with the count in its message, and vensters[0]
        // is never read from an empty list.
        if (vensters.size() != 1) return QStringLiteral("%1 vensters").arg(vensters.size());
        EXPECT_EQ(vensters[0]->parentWidget(), &main()); // stays above the screens
        // The anchor is part of the last piece of the path, so a page shown at an anchor gives
        // "DebiteurenGegevens.htm#Hierdebet" and not the bare file name.
        return QFileInfo(vensters[0]->Pagina()).fileName();
    }
};

TEST_F(HtmlHelpTest, FirstStartWritesAPageForEveryNameTheScreensUse) {
    for (const char* naam : KelNamen) {
        // The lookup has to give a path inside the KELHELP folder of the program folder; an empty
        // string means that no page was found.
        const QString pad = HtmlHelp::ZoekPagina("KELHELP.chm", naam);
        ASSERT_FALSE(pad.isEmpty()) << naam;
        EXPECT_TRUE(pad.startsWith(ProgramDir() + "/KELHELP/")) << naam;
    }
    for (const char* naam : DuvaNamen)
        EXPECT_FALSE(HtmlHelp::ZoekPagina("DUVAHELP.chm", naam).isEmpty()) << naam;
    // Each product finds only its own file's pages.
    EXPECT_EQ(HtmlHelp::ZoekPagina("KELHELP.chm", "DUVAComputernaam.htm"), "");
    EXPECT_EQ(HtmlHelp::ZoekPagina("DUVAHELP.chm", "Balans.htm"), "");
    // A name that climbs out of its own help folder finds nothing, although the page it points to
    // does exist in the other folder.
    EXPECT_EQ(HtmlHelp::ZoekPagina("KELHELP.chm", "../DUVAHELP/DUVAComputernaam.htm"), "");

    // A page declares its charset and carries its title; a page replaced by the user stays.
    QFile balans(HtmlHelp::ZoekPagina("KELHELP.chm", "Balans.htm"));
    ASSERT_TRUE(balans.open(QIODevice::ReadOnly));
    const QByteArray html = balans.readAll();
    EXPECT_TRUE(html.contains("<meta charset=\"utf-8\">"));
    EXPECT_TRUE(html.contains("<title>Balans</title>"));
    balans.close();
    // Truncate drops the generated page, so the file holds the user's text and nothing else when
    // the next start meets it.
    ASSERT_TRUE(balans.open(QIODevice::WriteOnly | QIODevice::Truncate));
    balans.write("eigen tekst");
    balans.close();
    ASSERT_TRUE(EersteStart::VulProgrammaMap());
    ASSERT_TRUE(balans.open(QIODevice::ReadOnly));
    EXPECT_EQ(balans.readAll(), "eigen tekst");
    balans.close();

    // Every page holds its whole text under its own name; no work file is left beside it. A
    // start cut off while writing (a work file left, the page missing) writes the page again.
    const QString leesmij = HtmlHelp::ZoekPagina("KELHELP.chm", "Artikelen.htm");
    // Renaming the page to its work name makes exactly the state of a start cut off before its
    // last step: the .nieuw file is there and the page is not.
    ASSERT_TRUE(QFile::rename(leesmij, leesmij + ".nieuw"));
    ASSERT_TRUE(EersteStart::VulProgrammaMap());
    for (const auto& p : HelpPaginas::Alle()) {
        // The path is built from the page table and not through ZoekPagina, so the file must lie
        // under the exact spelling in the table.
        QFile f(QDir(HelpPaginas::Map(p.bestand)).filePath(p.naam));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p.naam;
        // Balans.htm still holds "eigen tekst" from the step above, so its content is not compared
        // with the generated page; that it exists and opens is still required. Wrapping the name
        // in a QByteArray compares the text and not the pointers.
        if (QByteArray(p.naam) != "Balans.htm") {
            EXPECT_EQ(f.readAll(), HelpPaginas::Html(p)) << p.naam;
        }
    }
    for (const char* map : {"KELHELP", "DUVAHELP"})
        EXPECT_EQ(QDir(ProgramDir() + "/" + map).entryList({"*.nieuw"}, QDir::Files), QStringList()) << map;
}

// What lies in a help folder under a page's name keeps it when it is a file or a folder, also
// behind a link, and the start leaves it as it is; a link that leads nowhere and a pipe are no
// page, and the start writes the page in their place.
TEST_F(HtmlHelpTest, WhatLiesUnderAPagesNameKeepsItOnlyWhenItIsAFileOrAFolder) {
#ifndef Q_OS_LINUX
    // The cases need mkfifo and symbolic links, so on other systems the test is reported as
    // skipped.
    GTEST_SKIP() << "links and pipes";
#else
    const QString map = ProgramDir() + "/KELHELP";
    // The name holds spaces and a character outside Latin-1, so the link made to it below also has
    // to survive the conversion of file names.
    const QString eigen = ScratchPath("eigen pagina ☕.htm");
    QFile f(eigen);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("mijn eigen hulp 📘") > 0);
    f.close();
    struct Geval {
        const char* pagina;
        std::function<bool(const QString&)> leg; // puts it under the page's name
        // True when the start must leave in place what leg put there, false when it must write the
        // generated page instead.
        bool blijft;
    };
    // Three cases stay: a copied file, a folder and a link to an existing file. Two must give way:
    // a link whose target does not exist and a named pipe.
    const Geval gevallen[] = {
        {"Balans.htm", [&](const QString& pad) { return QFile::copy(eigen, pad); }, true},
        {"Artikelen.htm", [](const QString& pad) { return QDir().mkdir(pad); }, true},
        {"Wachtwoord.htm", [&](const QString& pad) { return QFile::link(eigen, pad); }, true},
        {"Grootboeken.htm", [&](const QString& pad) { return QFile::link(ScratchPath("nergens"), pad); }, false},
        {"Documentnummer.htm", [](const QString& pad) { return ::mkfifo(QFile::encodeName(pad).constData(), 0600) == 0; },
         false},
    };
    for (const Geval& g : gevallen) {
        const QString pad = map + "/" + g.pagina;
        // The page written by SetUp has to go first: QFile::copy, QFile::link, mkdir and mkfifo
        // all refuse a name that is already taken.
        ASSERT_TRUE(QFile::remove(pad)) << g.pagina;
        ASSERT_TRUE(g.leg(pad)) << g.pagina;
    }
    // One start meets all five cases at once, so an odd entry must not keep the start from
    // handling the others or make it report failure.
    ASSERT_TRUE(EersteStart::VulProgrammaMap());
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.pagina);
        const QString pad = map + "/" + g.pagina;
        const QFileInfo info(pad);
        // A folder cannot be read as a page, so the check ends here: it is still a folder and has
        // not become a link to one.
        if (g.blijft && info.isDir()) {
            EXPECT_FALSE(info.isSymLink());
            continue;
        }
        // The page has to replace the dead link itself. Writing through the link would create its
        // target "nergens" and leave the link under the page's name.
        if (!g.blijft) EXPECT_FALSE(info.isSymLink());
        QFile pagina(pad);
        // This also tells the pipe from a real page: opening a pipe for reading waits until
        // something opens it for writing.
        ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
        const auto& alle = HelpPaginas::Alle();
        // A page is identified by its help file and its name together, since the table holds the
        // pages of both help files.
        const auto eigenPagina = std::find_if(alle.begin(), alle.end(), [&g](const HelpPaginas::Pagina& p) {
            return QByteArray(p.bestand) == "KELHELP.chm" && QByteArray(p.naam) == g.pagina;
        });
        ASSERT_NE(eigenPagina, alle.end());
        // For Wachtwoord.htm the read goes through the link and gives the user's text; for
        // Grootboeken.htm and Documentnummer.htm it must give the generated page.
        EXPECT_EQ(pagina.readAll(), g.blijft ? QByteArray("mijn eigen hulp 📘") : HelpPaginas::Html(*eigenPagina));
    }
#endif
}

// The start leaves the pages' wait for the disk to a thread of its own; F1 pressed before they
// have their names still finds its page, and the end of the program waits for them.
TEST_F(HtmlHelpTest, APageAskedForWhileTheStartsPagesGoToTheDiskIsFound) {
    // A new, empty program folder is needed: in the one SetUp filled, the pages are already in
    // place and there would be nothing left to wait for.
    platform::ProgramFolder::SetPath(ScratchPath("vers"));
    QDir().mkpath(platform::ProgramFolder::Path());
    // Atomic because the hook sets it on the pages' thread while the test reads it on its own.
    std::atomic<bool> losgelaten = false;
    HelpPaginas::ZetWachtHaak([&] {
        // The pause holds the pages back long enough for the checks below to run while the writing
        // is still under way.
        QThread::msleep(300);
        losgelaten = true;
    });
    ASSERT_TRUE(HelpPaginas::SchrijfOpAchtergrond());
    // Still false here, which shows that the call came back before the hook had finished. Had the
    // wait been done on the calling thread, the flag would already be true.
    EXPECT_FALSE(losgelaten);
    // Nothing in the test waits before this call, so the flag can be true afterwards because the
    // lookup itself waited for the pages.
    const QString pad = HtmlHelp::ZoekPagina("KELHELP.chm", "Balans.htm");
    EXPECT_TRUE(losgelaten);
    EXPECT_EQ(QFileInfo(pad).fileName(), "Balans.htm");
    // The hook refers to a local variable of this test, so it must be cleared before the test
    // ends. This can be done here because the lookup has already waited for the thread.
    HelpPaginas::ZetWachtHaak({});

    // The second half repeats the setup in another empty folder, this time with the end of the
    // program as the one that has to wait.
    platform::ProgramFolder::SetPath(ScratchPath("einde"));
    QDir().mkpath(platform::ProgramFolder::Path());
    // The flag is still true from the first half; without this reset the check after EndProgram
    // would prove nothing.
    losgelaten = false;
    HelpPaginas::ZetWachtHaak([&] {
        QThread::msleep(300);
        losgelaten = true;
    });
    ASSERT_TRUE(HelpPaginas::SchrijfOpAchtergrond());
    Startup::EndProgram();
    EXPECT_TRUE(losgelaten);
    HelpPaginas::ZetWachtHaak({});
    // The pages are opened directly, because going through ZoekPagina would add a wait of its own
    // and hide an EndProgram that returned too early.
    for (const auto& p : HelpPaginas::Alle()) {
        QFile f(QDir(HelpPaginas::Map(p.bestand)).filePath(p.naam));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p.naam;
        EXPECT_EQ(f.readAll(), HelpPaginas::Html(p)) << p.naam;
    }
}

// A program that leaves through exit() while its start's pages go to the disk (Qt does so when the
// window system's connection breaks) ends with its own exit code, not an abort on the pages'
// thread, and the pages it had begun are there whole under their names.
TEST(HelpPaginasKind, DISABLED_SchrijfEnVerlaat) {
    // This is the child half of the test below and is run in a process of its own. The DISABLED_
    // prefix keeps it out of a normal run, where the std::exit would end the whole test program;
    // the folder comes in through the environment.
    platform::ProgramFolder::SetPath(qEnvironmentVariable("SUITE_KIND_PROGRAMMA"));
    HelpPaginas::ZetWachtHaak([] { QThread::msleep(200); });
    // _Exit leaves at once without running exit handlers. Code 2 lets the parent tell a failed
    // start of the writing from the expected code 3.
    if (!HelpPaginas::SchrijfOpAchtergrond()) std::_Exit(2);
    // exit runs the exit handlers and destroys static objects while the pages' thread is still in
    // its 200 ms pause, which is the moment under test.
    std::exit(3);
}

TEST_F(HtmlHelpTest, AProgramLeavingThroughExitWhileItsPagesGoToTheDiskEndsWithItsCodeAndThePagesWhole) {
    const QString map = ScratchPath("verlaten ☕ Noël");
    QDir().mkpath(map);
    QProcess kind;
    // The child gets a copy of the current environment with one variable added, so settings the
    // test program itself depends on are passed along.
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("SUITE_KIND_PROGRAMMA", map);
    kind.setProcessEnvironment(env);
    // The child is this same test program. Both arguments are needed: the filter picks the one
    // test, and without the other flag a disabled test would not run even when named.
    kind.start(QCoreApplication::applicationFilePath(),
               {"--gtest_also_run_disabled_tests", "--gtest_filter=HelpPaginasKind.DISABLED_SchrijfEnVerlaat"});
    ASSERT_TRUE(kind.waitForFinished(60000));
    // An abort on the pages' thread would show up here as CrashExit, with the child's error output
    // as the message.
    EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit) << kind.readAllStandardError().toStdString();
    EXPECT_EQ(kind.exitCode(), 3);
    // The path was set in the child's process, so it has to be set here as well before
    // HelpPaginas::Map points to the folder the child wrote.
    platform::ProgramFolder::SetPath(map);
    for (const auto& p : HelpPaginas::Alle()) {
        QFile f(QDir(HelpPaginas::Map(p.bestand)).filePath(p.naam));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p.naam;
        EXPECT_EQ(f.readAll(), HelpPaginas::Html(p)) << p.naam;
    }
    // A page left under its work name would mean that the exit came between writing it and giving
    // it its name.
    for (const char* sub : {"KELHELP", "DUVAHELP"})
        EXPECT_EQ(QDir(platform::ProgramFolder::File(sub)).entryList({"*.nieuw"}, QDir::Files), QStringList()) << sub;
}

// A help folder that is not there is written whole beside it and named after the sync. A work
// folder a start cut off left behind (a half page, a stray file) is made anew; a folder another
// start placed meanwhile keeps what it holds, a page of the user's among it, and gets the pages it
// lacks; either way every other page is whole under its own name and no work folder is left.
TEST_F(HtmlHelpTest, AMissingHelpFolderIsWrittenWholeBesideItsNameWhateverLiesThere) {
    const QByteArray eigen = "eigen tekst ☕ Noël";
    // The first round has just the remains of a cut-off start; in the second another start also
    // places the KELHELP folder while this one is busy.
    for (const bool anderePlaatste : {false, true}) {
        SCOPED_TRACE(anderePlaatste);
        platform::ProgramFolder::SetPath(ScratchPath(anderePlaatste ? "ander 🚀" : "afgebroken 🚀"));
        const QString kel = platform::ProgramFolder::File("KELHELP");
        // The work folder carries the final name plus ".nieuw", so KELHELP is prepared as
        // KELHELP.nieuw beside it.
        const QString werk = kel + ".nieuw";
        ASSERT_TRUE(QDir().mkpath(werk));
        // Balans.htm is broken off in the middle of its first line, and los.txt belongs to no
        // page. Neither may reach the finished folder.
        for (const auto& [naam, inhoud] : {std::pair<const char*, QByteArray>{"Balans.htm", "<!DOCTYPE ht"},
                                           {"los.txt", "over"}}) {
            QFile f(QDir(werk).filePath(naam));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(inhoud);
        }
        if (anderePlaatste)
            HelpPaginas::ZetWachtHaak([&] {
                // The hook plays the other start: by the time it runs, the check for a missing
                // folder is past, so the final name is suddenly taken. It writes just Balans.htm,
                // and this start has to add the rest.
                QDir().mkpath(kel);
                QFile f(QDir(kel).filePath("Balans.htm"));
                if (f.open(QIODevice::WriteOnly)) f.write(eigen);
            });
        ASSERT_TRUE(HelpPaginas::SchrijfOpAchtergrond());
        // This wait has to come before the hook is cleared and the pages are read, as the thread
        // may still be using both.
        HelpPaginas::WachtOpPaginas();
        HelpPaginas::ZetWachtHaak({});
        for (const auto& p : HelpPaginas::Alle()) {
            QFile f(QDir(HelpPaginas::Map(p.bestand)).filePath(p.naam));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p.naam;
            // In the second round Balans.htm must keep the other start's text. In the first round
            // that same page must be the generated one, and so not the half page from the work
            // folder.
            const bool vanDeGebruiker = anderePlaatste && QByteArray(p.naam) == "Balans.htm";
            EXPECT_EQ(f.readAll(), vanDeGebruiker ? eigen : HelpPaginas::Html(p)) << p.naam;
        }
        EXPECT_FALSE(QFileInfo::exists(kel + "/los.txt"));
        // Both work folders are checked, although the test prepared remains for KELHELP alone.
        for (const char* sub : {"KELHELP.nieuw", "DUVAHELP.nieuw"})
            EXPECT_FALSE(QFileInfo::exists(platform::ProgramFolder::File(sub))) << sub;
    }
}

// A disk without room for some pages: whichever way the start writes them, a page that did not fit
// is not there at all (no half page, no work file), and the next start writes it whole.
TEST_F(HtmlHelpTest, APageTheDiskHadNoRoomForIsMissingWholeAndTheNextStartWritesIt) {
    // The pages are written directly in the first round and by the background thread in the
    // second; both must leave the same result on a full disk.
    for (const bool achtergrond : {false, true}) {
        platform::ProgramFolder::SetPath(ScratchPath(achtergrond ? "achter" : "voor"));
        QDir().mkpath(platform::ProgramFolder::Path());
        // Room for the shortest pages only.
        const QString uit = MetKleineSchijf(480, [achtergrond] {
            const bool gelukt = achtergrond ? HelpPaginas::SchrijfOpAchtergrond() : HelpPaginas::Schrijf();
            // In the background round the pages may still be on their way when the call returns,
            // so the wait belongs inside the part that runs on the small disk.
            HelpPaginas::WachtOpPaginas();
            return QString(gelukt ? "gelukt" : "vol");
        });
        // Both ways of writing must report the failure by returning false, even though some of the
        // pages did fit.
        EXPECT_EQ(uit, "vol");
        int er = 0, weg = 0;
        for (const auto& p : HelpPaginas::Alle()) {
            QFile f(QDir(HelpPaginas::Map(p.bestand)).filePath(p.naam));
            // A page that did not fit may be missing, but one that opens has to be complete; a
            // half page would fail the comparison below.
            if (!f.open(QIODevice::ReadOnly)) {
                ++weg;
                continue;
            }
            ++er;
            EXPECT_EQ(f.readAll(), HelpPaginas::Html(p)) << p.naam;
        }
        // Both counts must be above zero. With all pages present or all absent, the round would
        // say nothing about a disk that fills up halfway.
        EXPECT_GT(er, 0);
        EXPECT_GT(weg, 0);
        for (const char* map : {"KELHELP", "DUVAHELP"})
            EXPECT_EQ(QDir(platform::ProgramFolder::File(map)).entryList({"*.nieuw"}, QDir::Files), QStringList())
                << map;
        // This second start runs outside MetKleineSchijf. It has to keep the pages that did fit
        // and add the missing ones.
        ASSERT_TRUE(achtergrond ? HelpPaginas::SchrijfOpAchtergrond() : HelpPaginas::Schrijf());
        HelpPaginas::WachtOpPaginas();
        for (const auto& p : HelpPaginas::Alle()) {
            QFile f(QDir(HelpPaginas::Map(p.bestand)).filePath(p.naam));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p.naam;
            EXPECT_EQ(f.readAll(), HelpPaginas::Html(p)) << p.naam;
        }
    }
}

TEST_F(HtmlHelpTest, F1OnEachScreenOpensItsPageAboveTheMainWindow) {
    // Service product: the computer-name screen.
    Product(TagService);
    main().MenuGekozen("mnuComputerNaamDUVA");
    auto& computer = FormRegistry::Get<frmComputerNaam>();
    ASSERT_TRUE(computer.isVisible());
    // The key goes to a text field and not to the form, so F1 has to work from the control that
    // has the focus.
    QTest::keyClick(computer.Text1, Qt::Key_F1);
    EXPECT_EQ(Getoond(), "DUVAComputernaam.htm");
    // The window's title is the title of the page, "Computernaam", and not its file name,
    // "DUVAComputernaam.htm".
    EXPECT_EQ(HtmlHelp::Instance().Vensters()[0]->windowTitle(), "Computernaam");
    EXPECT_TRUE(HtmlHelp::Instance().Vensters()[0]->Browser->toPlainText().contains("hoofdletters"));
    // In the work area, not over the main window's caption and menu bar.
    {
        QWidget* venster = HtmlHelp::Instance().Vensters()[0];
        // The geometry of a top-level window is in screen coordinates, so the corner of the work
        // area is mapped to the screen before the two are compared.
        const QRect werk(main().MdiArea()->mapToGlobal(QPoint(0, 0)), main().MdiArea()->size());
        EXPECT_TRUE(werk.contains(venster->geometry()))
            << venster->x() << "," << venster->y() << " " << venster->width() << "x" << venster->height();
    }
    // Getoond expects a single window. The next product opens its own help file, and a DUVA window
    // left open would make that two.
    HtmlHelp::Instance().HHClose();

    // Bookkeeping product: the password screen in change mode and the conversion screen, the
    // bookkeeping file even though the service file is there too.
    Product(TagBoekhouding);
    main().MenuGekozen("mnuInstellingenWachtwoord");
    auto& wachtwoord = FormRegistry::Get<frmWachtwoord>();
    ASSERT_TRUE(wachtwoord.isVisible());
    QTest::keyClick(wachtwoord.Text1[0], Qt::Key_F1);
    EXPECT_EQ(Getoond(), "Wachtwoord.htm");

    main().MenuGekozen("mnuInstellingenConvertDBFtoMDB");
    auto& dbf = FormRegistry::Get<frmVanDBFnaarMDB>();
    ASSERT_TRUE(dbf.isVisible());
    // The password page is still open at this point, so this F1 also checks that a second page of
    // the same help file replaces the first.
    QTest::keyClick(dbf.Dir1, Qt::Key_F1);
    EXPECT_EQ(Getoond(), "AdministratieKiezen.htm"); // the same window, the next page
    EXPECT_TRUE(platform::MessageService::Shown().empty());
}

TEST_F(HtmlHelpTest, HelpItemsOpenTheirProductsPages) {
    // Each case holds the product tag to switch to, the menu item to choose and the page that must
    // then be shown, spelled as the file on disk.
    struct Geval {
        const char* product;
        const char* item;
        const char* pagina;
    } gevallen[] = {
        {TagBoekhouding, "mnuHelpSchermKEL", "KELSnelaandeSlag.htm"},
        {TagBoekhouding, "mnuSnelaandeSlagmetKEL", "KELSnelaandeSlag.htm"},
        {TagBoekhouding, "mnuSnelToetsenKEL", "KELSneltoetsen.htm"},
        {TagService, "mnuHelpSchermDUVA", "DUVASnelaandeSlag.htm"}, // asked as "DUVASnelaandeslag.htm"
        {TagService, "mnuSnelaandeSlagmetDUVA", "DUVASnelaandeSlag.htm"},
        {TagService, "mnuSnelToetsenDUVA", "DUVASneltoetsen.htm"},
    };
    for (const auto& g : gevallen) {
        Product(g.product);
        main().MenuGekozen(g.item);
        EXPECT_EQ(Getoond(), g.pagina) << g.item;
        // Closing after each case makes the next item open its page itself. The first two items
        // share "KELSnelaandeSlag.htm", so a window left open would let the second pass without
        // doing anything.
        HtmlHelp::Instance().HHClose();
    }
}

TEST_F(HtmlHelpTest, PagesAndAnchorsAreFoundInOtherCapitalsAndAMissingPageShowsNothing) {
    auto* v = HtmlHelp::Instance().DisplayTopic("KELHELP.chm", "subadministratiesgegevens.htm#Hiersubadm");
    ASSERT_NE(v, nullptr);
    // The path takes the spelling of the file and of the anchor inside it:
    // "subadministratiesgegevens.htm#Hiersubadm" becomes
    // "SubAdministratiesGegevens.htm#HiersubAdm".
    EXPECT_EQ(QFileInfo(v->Pagina()).fileName(), "SubAdministratiesGegevens.htm#HiersubAdm");
    HtmlHelp::Instance().DisplayTopic("KELHELP.chm", "DebiteurenGegevens.htm#Hierdebet");
    // The pointer from the first call is used again on purpose: a second topic from the same help
    // file has to appear in the same window.
    EXPECT_EQ(QFileInfo(v->Pagina()).fileName(), "DebiteurenGegevens.htm#Hierdebet");
    EXPECT_EQ(v->windowTitle(), "Debiteuren");

    // An unknown page and an unknown help file are handled alike: nullptr comes back, the open
    // window keeps its page and the user gets no message.
    EXPECT_EQ(HtmlHelp::Instance().DisplayTopic("KELHELP.chm", "BestaatNiet.htm"), nullptr);
    EXPECT_EQ(HtmlHelp::Instance().DisplayTopic("ANDERS.chm", "Balans.htm"), nullptr);
    EXPECT_EQ(QFileInfo(v->Pagina()).fileName(), "DebiteurenGegevens.htm#Hierdebet"); // unchanged
    EXPECT_TRUE(platform::MessageService::Shown().empty());
}

TEST_F(HtmlHelpTest, AfsluitenAndClosingTheMainWindowCloseEveryHelpWindow) {
    // Nothing open: closing does nothing, twice.
    HtmlHelp::Instance().HHClose();
    HtmlHelp::Instance().HHClose();
    EXPECT_TRUE(platform::MessageService::Shown().empty());

    // Opens one page from each help file. Each file has a window of its own, so there must be two.
    // An ASSERT that fails in here leaves the lambda and not the test.
    auto beide = [] {
        MenuRoute::ToonHelp("KELHELP.chm", "Balans.htm");
        MenuRoute::ToonHelp("DUVAHELP.chm", "DUVAAgendaIndex.htm");
        ASSERT_EQ(HtmlHelp::Instance().Vensters().size(), 2u);
    };
    Product(TagService);
    beide();
    // The menu item has to close the main window as well as both help windows.
    main().MenuGekozen("mnuAfsluiten");
    EXPECT_TRUE(HtmlHelp::Instance().Vensters().empty());
    EXPECT_FALSE(main().isVisible());

    // The first half closed the main window, so it is shown again before the second half.
    main().show();
    beide();
    // This closes the window directly, without the menu item, so the help windows have to go as
    // part of the main window's own closing.
    main().close();
    EXPECT_TRUE(HtmlHelp::Instance().Vensters().empty());
}
