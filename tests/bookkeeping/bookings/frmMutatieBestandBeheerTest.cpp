/*
 * Tests the screen for cleaning, emptying and reopening the booking lines, together with the
 * archive that is made first. The fixture opens a fresh administration in its own folder, a menu
 * item opens the screen with the buttons of its group enabled, and Druk presses one of them.
 * Results are read from three places: the status text, the tables of the live database and the zip
 * files beside it. The order matters throughout: the archive comes before the deletion, and a
 * failure on the way leaves the booking lines as they were. The clock, the archiver and the sync
 * hook can be replaced by a test to make these steps visible.
 */
#include "bookkeeping/bookings/frmMutatieBestandBeheer.h"
#include "bookkeeping/bookings/GrootboekTestHelpers.h"
#include "bookkeeping/bookings/MutatieBestand.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "platform/DatabaseFile.h"
#include "platform/FlexGrid.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace module1ext;
using BoekingTest::Lijn;
using BoekingTest::Voeg;
using GrootboekTest::Rekening;
using GrootboekTest::Totaal;

// Sets by hand the globals that the screen and the menu read, without starting the product, so
// each test begins with an administration named JAAR and the year 2024 as its period.
class frmMutatieBestandBeheerTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        MDIForm1::Instance().Tag = TagBoekhouding;
        HuidigeDatabaseDir = ProgramDir() + "/Database";
        HuidigeDatabaseNaam = "JAAR";
        AdministratieMap = "JAAR";
        map = HuidigeDatabaseDir + "/JAAR";
        QDir().mkpath(map);
        ASSERT_TRUE(BoekingTest::OpenAdministratie(map + "/JAAR.db"));
        // A borrowed pointer: DatabaseVerbinding owns the connection, so db is valid only while
        // that one stays open.
        db = DatabaseVerbinding.get();
        BoekingsPeriodeVan = "01-01-2024";
        BoekingsPeriodeTot = "31-12-2024";
        ToegangGegeven();
    }
    static void ToegangGegeven() { IsIngelogd = true; }
    frmMutatieBestandBeheer& Open(const char* item) {
        MDIForm1::Instance().MenuGekozen(item);
        return FormRegistry::Get<frmMutatieBestandBeheer>();
    }
    // Gives the button the focus and presses Return, as a keyboard user would.
    static void Druk(frmMutatieBestandBeheer& f, int knop) {
        f.Command1[knop]->setFocus();
        QTest::keyClick(f.Command1[knop], Qt::Key_Return);
    }
    // Counts finished archives only, as a part-written one ends in .deel. The names are sorted, so
    // an index into the list is predictable.
    QStringList Archieven() { return QDir(map).entryList({"*.zip"}, QDir::Files, QDir::Name); }
    QString map;
    platform::Database* db = nullptr;
};

// Every name the chooser allows comes back whole from its archive's name.
TEST_F(frmMutatieBestandBeheerTest, ArchiveNameRoundTripsAndItsSecondInOneMinute) {
    // A single-digit month, day, hour and minute, so that the styles with and without leading
    // zeros give different names.
    const QDateTime moment(QDate(2024, 3, 5), QTime(9, 7));
    // The space becomes a tilde and an underscore stays as it is, so an underscore does not mark
    // where the name ends. "X_2024" is the hard case: its archive has the year twice, and the
    // first one belongs to the name.
    const struct {
        const char* naam;
        const char* archief;
    } namen[] = {{"DEMO", "DEMO_2024_03_05_09_07"},
                 {"MY ADM", "MY~ADM_2024_03_05_09_07"},
                 {"A_B", "A_B_2024_03_05_09_07"},
                 {"ABC_", "ABC__2024_03_05_09_07"},
                 {"TWAALFTEKENS", "TWAALFTEKENS_2024_03_05_09_07"},
                 {"X_2024", "X_2024_2024_03_05_09_07"}};
    for (const auto& n : namen) {
        SCOPED_TRACE(n.naam);
        EXPECT_EQ(MutatieBestand::ArchiefNaam(n.naam, moment), n.archief);
        // The second form is what an archive gets when its name is already taken; without such an
        // ending the sequence number reads as 1.
        for (const QString& bestand : {QString(n.archief) + ".zip", QString(n.archief) + "_2.zip"}) {
            const auto d = MutatieBestand::LeesArchiefNaam(bestand);
            ASSERT_TRUE(d.has_value()) << bestand.toStdString();
            EXPECT_EQ(d->administratie, n.naam);
            EXPECT_EQ(d->moment, moment);
            EXPECT_EQ(d->volgnummer, bestand.endsWith("_2.zip") ? 2 : 1);
        }
    }
    // The year end writes its numbers without leading zeros; such names read back as well.
    EXPECT_EQ(MutatieBestand::ArchiefNaam("MY ADM", moment, MutatieBestand::Cijfers::ZonderVoorloopnullen),
              "MY~ADM_2024_3_5_9_7");
    // With two digits in every part there is nothing to leave out, so this style gives the same
    // name as the other.
    const QDateTime laat(QDate(2024, 11, 12), QTime(14, 30));
    EXPECT_EQ(MutatieBestand::ArchiefNaam("DEMO", laat, MutatieBestand::Cijfers::ZonderVoorloopnullen),
              "DEMO_2024_11_12_14_30");
    for (const char* bestand : {"DEMO_2024_3_5_9_7.zip", "DEMO_2024_3_5_9_7_2.zip"}) {
        // Without zeros the sixth number can look like part of the date: in 2024_3_5_9_7_2 the
        // minute is 7 and the 2 is the sequence number.
        const auto d = MutatieBestand::LeesArchiefNaam(bestand);
        ASSERT_TRUE(d.has_value()) << bestand;
        EXPECT_EQ(d->administratie, "DEMO");
        EXPECT_EQ(d->moment, moment);
    }
    // Names that are no archive or no administration do not read.
    for (const char* geen : {"DEMO.zip", "DEMO_2024_13_05_09_07.zip", "_2024_03_05_09_07.zip",
                             "..~x_2024_03_05_09_07.zip", "a~b~_2024_03_05_09_07.zip"})
        EXPECT_FALSE(MutatieBestand::LeesArchiefNaam(geen).has_value()) << geen;
    // Leaves an empty file that takes the name, so the next free path has to be the one with _2.
    QFile(map + "/X_1.zip").open(QIODevice::WriteOnly);
    EXPECT_EQ(MutatieBestand::VrijArchiefPad(map, "X_1"), map + "/X_1_2.zip");
}

// The table names the enabled buttons per menu item; the last item gives all nine, the union of
// the four groups.
TEST_F(frmMutatieBestandBeheerTest, EachMenuItemEnablesItsGroup) {
    struct Geval {
        const char* item;
        std::vector<int> knoppen;
    } gevallen[] = {
        {"mnuInstellingenSanerenMutatieBestand", {3, 4}},
        {"mnuInstellingenLeegmakenMutatieBestand", {0, 1, 2}},
        {"mnuInstellingenPeriodiekenMutatiebestand", {5, 6}},
        {"mnuInstellingenPeriodesMutatiebestandOpenen", {7, 8}},
        {"mnuPeriodiekenPeriodes", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.item);
        auto& f = Open(g.item);
        ASSERT_TRUE(f.IsLoaded());
        EXPECT_EQ(f.windowTitle(), "MutatieBestandBeheerScherm");
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(f.Command1[i]->isEnabled(), std::count(g.knoppen.begin(), g.knoppen.end(), i) == 1)
                << i;
        // Esc on a button closes the screen and restores the status text.
        QTest::keyClick(f.Command1[g.knoppen.front()], Qt::Key_Escape);
        EXPECT_FALSE(f.IsLoaded());
        EXPECT_TRUE(GrootboekTest::IsRustTekst(Paneel3()));
    }
}

// Follows the totals through a complete year end: recomputed from the lines, moved to the
// previous-year column, and then set to 0.
TEST_F(frmMutatieBestandBeheerTest, YearEndArchivesRecomputesMovesAndEmpties) {
    ASSERT_TRUE(db->Exec("DELETE FROM TABELR WHERE reken IN (1100, 8000)"));
    ASSERT_TRUE(Rekening(*db, 8000, 99)); // a stale total: the year end recomputes it first
    ASSERT_TRUE(Rekening(*db, 1100));
    // Every account starts with wrong values in both columns, so an account that the year end
    // skipped would still show the 5 or the 7.
    ASSERT_TRUE(db->Exec("UPDATE TABELR SET beg_bal = 5, bedragv = 7"));
    Lijn a, oud, zonderCode;
    a.regel = 1, a.reken = 8000, a.tegen = 1100, a.centen = 12550;
    // A line from 2019, outside the booking period of 2024: the totals have to include it all the
    // same.
    oud.regel = 2, oud.reken = 8000, oud.tegen = 1100, oud.centen = 100, oud.datum = "2019-05-05";
    zonderCode.regel = 3, zonderCode.s = "", zonderCode.reken = 1100, zonderCode.centen = 1;
    for (const Lijn& l : {a, oud, zonderCode})
        ASSERT_TRUE(Voeg(*db, l));
    // Fetched beforehand so that the home screen exists during the year end; its line count has to
    // follow the deletion.
    auto& thuis = FormRegistry::Get<frmBoekhouding>();

    auto& f = Open("mnuInstellingenLeegmakenMutatieBestand");
    // A fixed clock makes the archive's name predictable, and keeps both presses below within the
    // same minute.
    MutatieBestand::Nu = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7)); };
    Druk(f, 0);
    EXPECT_EQ(Paneel3(), frmMutatieBestandBeheer::MeldingVerplaatst);
    // Totals over every date went to the previous-year column; the totals are 0.
    EXPECT_EQ(db->Scalar("SELECT bedragv FROM TABELR WHERE reken = 8000").toLongLong(), 12650);
    EXPECT_EQ(db->Scalar("SELECT bedragv FROM TABELR WHERE reken = 1100").toLongLong(), -12650 + 1);
    EXPECT_EQ(db->Scalar("SELECT count(*) FROM TABELR WHERE bedrag <> 0 OR beg_bal <> 0").toInt(), 0);
    // No lines were booked on 4000, so its previous 7 is replaced by 0 and not kept.
    EXPECT_EQ(db->Scalar("SELECT bedragv FROM TABELR WHERE reken = 4000").toLongLong(), 0);
    EXPECT_EQ(BoekingTest::Regels(*db), QStringList{"3:1100:1"});
    EXPECT_EQ(thuis.MSHFlexGrid1->TextMatrix(frmBoekhouding::Boekingsregels, 0), "1 boekingsregels");

    // The archive beside the database holds the database as it was, and unzip accepts it.
    const QStringList zips = Archieven();
    ASSERT_EQ(zips.size(), 1);
    // Named after the administration and the minute it was made, each number without leading
    // zeros: 9:07 on 5 March 2024.
    EXPECT_EQ(zips[0], "JAAR_2024_3_5_9_7.zip");
    QProcess unzip;
    // With -t unzip tests the archive without extracting it and ends with 0 when it is sound. The
    // program has to be installed on the machine that runs the tests.
    unzip.start("unzip", {"-t", map + "/" + zips[0]});
    ASSERT_TRUE(unzip.waitForFinished(20000));
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAll().toStdString();
    const QString uit = ScratchPath("uit");
    unzip.start("unzip", {"-o", "-d", uit, map + "/" + zips[0]});
    ASSERT_TRUE(unzip.waitForFinished(20000));
    platform::Database oudBestand;
    ASSERT_TRUE(oudBestand.Open(uit + "/JAAR.db"));
    // All three lines, so the copy was made before the deletion took two of them.
    EXPECT_EQ(oudBestand.Scalar("SELECT count(*) FROM TABELB").toInt(), 3);

    // A second emptying in the same minute keeps the first archive.
    Druk(f, 1);
    EXPECT_EQ(Paneel3(), frmMutatieBestandBeheer::MeldingVerwijderd);
    EXPECT_EQ(Archieven().size(), 2);
    EXPECT_EQ(db->Scalar("SELECT count(*) FROM TABELR WHERE bedragv <> 0").toInt(), 0);
}

// A power cut after the year end must not take the archive with it: the archive and its folder
// reach the disk before the deleting transaction begins, and what a cut-off run left behind (its
// work folder with a full copy, its part-written archive) goes at the next run.
TEST_F(frmMutatieBestandBeheerTest, YearEndArchiveIsOnDiskBeforeTheDeletionAndLeftOversGo) {
    // The test looks at the moment of each sync, as the end result alone cannot show in what order
    // things reached the disk.
    ASSERT_TRUE(db->Exec("DELETE FROM TABELR WHERE reken IN (1100, 8000)"));
    ASSERT_TRUE(Rekening(*db, 8000));
    ASSERT_TRUE(Rekening(*db, 1100));
    Lijn a;
    a.regel = 1, a.reken = 8000, a.tegen = 1100, a.centen = 500;
    ASSERT_TRUE(Voeg(*db, a));
    // The remains of a run that was cut off: a work folder with half a copy, and an archive still
    // under its work name.
    ASSERT_TRUE(QDir().mkpath(map + "/archief-Ab12Cd"));
    QFile kopie(map + "/archief-Ab12Cd/JAAR.db");
    ASSERT_TRUE(kopie.open(QIODevice::WriteOnly));
    kopie.write("half");
    kopie.close();
    QFile deel(map + "/JAAR_2024_12_31_23_59.zip.deel");
    ASSERT_TRUE(deel.open(QIODevice::WriteOnly));
    deel.write("PK");
    deel.close();

    struct Sync {
        QString pad;
        int diepte; // the connection's transaction depth at the sync
        int regels; // booking lines in the live file at the sync
    };
    std::vector<Sync> syncs;
    // Called at each sync with the path concerned. The two counts are taken inside the hook, since
    // after the button press the state of that moment is gone.
    platform::DatabaseFile::SetSyncHook([&](const QString& pad) {
        syncs.push_back({QFileInfo(pad).absoluteFilePath(), db->TransactionDepth(),
                         db->Scalar("SELECT count(*) FROM TABELB").toInt()});
    });
    auto& f = Open("mnuInstellingenLeegmakenMutatieBestand");
    Druk(f, 0);
    // The hook refers to the local list, so it is removed before anything else can sync.
    platform::DatabaseFile::SetSyncHook({});
    EXPECT_EQ(Paneel3(), frmMutatieBestandBeheer::MeldingVerplaatst);
    EXPECT_EQ(db->Scalar("SELECT count(*) FROM TABELB").toInt(), 0);

    const QStringList zips = Archieven();
    ASSERT_EQ(zips.size(), 1);
    const QString zip = QFileInfo(map + "/" + zips[0]).absoluteFilePath();
    const QString folder = QFileInfo(map).absoluteFilePath();
    // A later sync of the same path overwrites the earlier verdict, so the last one counts: also
    // then no transaction may be open (depth 0) and the one line must still be there.
    bool zipGesynct = false, mapGesynct = false;
    for (const Sync& s : syncs) {
        // the archive is synced under its work name, which the rename then makes its own
        if (s.pad == zip + ".deel" || s.pad == zip) zipGesynct = s.diepte == 0 && s.regels == 1;
        if (s.pad == folder) mapGesynct = s.diepte == 0 && s.regels == 1;
    }
    EXPECT_TRUE(zipGesynct);
    EXPECT_TRUE(mapGesynct);
    EXPECT_EQ(QDir(map).entryList({"archief-*"}, QDir::Dirs | QDir::NoDotAndDotDot), QStringList{});
    EXPECT_EQ(QDir(map).entryList({"*.deel"}, QDir::Files), QStringList{});
}

// Account 8000 is missing from the start, yet the first message is about the backup: the archive
// is made before the accounts are checked.
TEST_F(frmMutatieBestandBeheerTest, AFailingArchiveOrMissingAccountChangesNothing) {
    Lijn a;
    a.regel = 1, a.reken = 8000, a.centen = 500;
    ASSERT_TRUE(Voeg(*db, a));
    ASSERT_TRUE(db->Exec("DELETE FROM TABELR WHERE reken = 8000"));
    // An archiver that fails with a known reason, which has to come back word for word in the
    // message.
    MutatieBestand::Archiveer = [](platform::Database&, const QString&, const QString&, QString* fout) {
        *fout = "schijf vol";
        return false;
    };
    auto& f = Open("mnuInstellingenLeegmakenMutatieBestand");
    // Button 0 moves and deletes, button 1 only deletes; both have to stop when there is no
    // archive.
    for (int knop : {0, 1}) {
        Druk(f, knop);
        EXPECT_TRUE(Paneel3().startsWith("De backup kon niet worden gemaakt (schijf vol)."))
            << Paneel3().toStdString();
        EXPECT_EQ(db->Scalar("SELECT count(*) FROM TABELB").toInt(), 1);
    }
    // With the archive made, a booked account missing from the chart stops the year end.
    MutatieBestand::Reset();
    // Reset puts the real archiver back, so this press gets past the backup and reaches the check
    // on the chart of accounts. The message names the account, and the line is still there.
    Druk(f, 0);
    EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingOntbrekendeRekening("8000"));
    EXPECT_EQ(db->Scalar("SELECT count(*) FROM TABELB").toInt(), 1);
}

// Uses the menu item that enables all nine buttons, so the three actions can follow one another on
// a single screen.
TEST_F(frmMutatieBestandBeheerTest, CleaningSwitchingAndReopening) {
    Lijn nul, factuur, art, vol, dicht, ander;
    // The one line that cleaning may remove. Each of the others differs from it in something that
    // protects it: the kind F, an article number or an amount.
    nul.regel = 1;
    factuur.regel = 2, factuur.soort = "F";
    art.regel = 3, art.art = -2;
    vol.regel = 4, vol.centen = 5;
    dicht.regel = 5, dicht.centen = 6, dicht.periode = 2, dicht.dicht = true, dicht.datum = "2024-02-02";
    ander.regel = 6, ander.centen = 7, ander.periode = 2, ander.dicht = true, ander.datum = "2021-02-02";
    for (const Lijn& l : {nul, factuur, art, vol, dicht, ander})
        ASSERT_TRUE(Voeg(*db, l));

    auto& f = Open("mnuPeriodiekenPeriodes");
    Druk(f, 3);
    // One line removed, and five of the six remain.
    EXPECT_EQ(Paneel3(), frmMutatieBestandBeheer::MeldingGesaneerd(1));
    EXPECT_EQ(BoekingTest::Regels(*db).size(), 5);
    EXPECT_EQ(Archieven().size(), 1); // the backup the label promises

    ASSERT_TRUE(db->Exec("UPDATE TABELA SET ToonAlleBoekingen = 1"));
    // The button works as a switch: from 1 to 0 with the caption "&Uitzetten", and at the next
    // press back to 1 with "&Aanzetten". The caption changes with the stored value, so both are
    // checked after each press.
    Druk(f, 5);
    EXPECT_EQ(db->Scalar("SELECT ToonAlleBoekingen FROM TABELA").toInt(), 0);
    EXPECT_EQ(f.Command1[5]->text(), "&Uitzetten");
    Druk(f, 5);
    EXPECT_EQ(db->Scalar("SELECT ToonAlleBoekingen FROM TABELA").toInt(), 1);
    EXPECT_EQ(f.Command1[5]->text(), "&Aanzetten");

    Druk(f, 7);
    // Counts over the whole table without a date limit, so the line from 2021 is included.
    EXPECT_EQ(db->Scalar("SELECT count(*) FROM TABELB WHERE DICHT <> 0").toInt(), 0);
    // Reopening also sets the earliest date back to 01-01-1900, which lies before the dates of the
    // lines that were opened again.
    EXPECT_EQ(db->Scalar("SELECT VroegsteDatum FROM TABELA").toString(), "01-01-1900");
}
