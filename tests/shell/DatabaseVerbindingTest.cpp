/*
 * Runs the opening, checking and repair of administration databases against real SQLite files
 * below the fixture's program folder. A test usually makes a file, stores its name in the registry
 * and calls OpenDatabase, then follows with ControleerAdministratie or HerstelDatabase. The
 * outcome is read from shared globals such as DatabaseVerbinding and HuidigeDatabaseNaam, from the
 * status panels, from the stored setting and from the bytes on disk. The repair tests first damage
 * a file in a controlled way, and one of them starts this same executable as a child process that
 * dies halfway through the file swap.
 */
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminRegistratie.h"
#include "platform/DatabaseFile.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "shell/Form.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Product.h"
#include "shell/Registry.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Database.h"
#include "support/KleineSchijf.h"
#include "support/TestFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <csignal>
#include <cstdlib>

using namespace module1ext;

namespace {

// Damages the index pages of a file that holds 400 rows in table Proef: the rows themselves
// stay readable, so a repair can rebuild the file from them.
void Beschadig(const QString& pad) {
    {
        // Each connection in this helper has its own block, so it is closed before the next step
        // touches the file; the raw write further down must not meet an open connection.
        platform::Database db;
        ASSERT_TRUE(db.Open(pad));
        db.Exec("CREATE TABLE Proef (a INTEGER, b TEXT)");
        db.Exec("CREATE INDEX idxProef ON Proef(b)");
        platform::Transaction t(db);
        for (int i = 0; i < 400; ++i)
            db.Exec("INSERT INTO Proef (a, b) VALUES (?, ?)", {i, QString(50, QChar('a' + i % 26))});
        t.Commit();
    }
    int indexPagina = 0;
    int paginaGrootte = 4096;
    {
        platform::Database db;
        ASSERT_TRUE(db.Open(pad));
        // SQLite keeps the number of an index's first page in rootpage; together with the page
        // size it gives the place in the file to damage.
        indexPagina = db.Scalar("SELECT rootpage FROM sqlite_master WHERE name = 'idxProef'").toInt();
        paginaGrootte = db.Scalar("PRAGMA page_size").toInt();
    }
    // Page 1 also holds the database header, so damage there would make the whole file unreadable.
    // A 0, from an index that was not found, would give a negative offset.
    ASSERT_GT(indexPagina, 1);
    {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // SQLite counts pages from 1: with 4096-byte pages, page 5 starts at 4 * 4096 = 16384. The
        // first byte of a b-tree page states its type, and 0x0d means a table leaf.
        f.seek(qint64(indexPagina - 1) * paginaGrootte);
        f.write(QByteArray(1, '\x0d')); // an index page that claims to be a table page
    }
    platform::Database db;
    ASSERT_TRUE(db.Open(pad));
    ASSERT_NE(db.Scalar("PRAGMA integrity_check").toString(), "ok");
}

// A file that does not open counts as not sound too, because && then skips the integrity check.
bool IsGaaf(const QString& pad) {
    platform::Database db;
    return db.Open(pad) && db.Scalar("PRAGMA integrity_check").toString() == "ok";
}

} // namespace

// Run only as a child process by the repair test below: repairs the administration named in
// the environment and is killed at the given step of the file swap.
TEST(HerstelKind, DISABLED_HerstelEnSterf) {
    // The program folder and settings path must be set before anything reads the registry, so that
    // the child finds the parent's files and the DatabaseNaam the parent stored.
    platform::ProgramFolder::SetPath(qEnvironmentVariable("SUITE_KIND_PROGRAMMA"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       qEnvironmentVariable("SUITE_KIND_INSTELLINGEN"));
    platform::MessageService::SetScripted(true);
    MDIForm1::Instance().Tag = TagBoekhouding;
    IsIngelogd = true;
    AdminRegistratie::Registreer();
    const int stap = qEnvironmentVariableIntValue("SUITE_KIND_STAP");
    // The hook is called with the steps of the swap; at other steps than the chosen one it returns
    // and the repair goes on. SIGKILL cannot be caught and _Exit runs no destructors, so nothing
    // gets tidied up, as in a real crash.
    platform::DatabaseFile::SetStepHook([stap](platform::DatabaseFile::Step s) {
        if (static_cast<int>(s) != stap) return;
#ifdef Q_OS_UNIX
        std::raise(SIGKILL);
#endif
        std::_Exit(137);
    });
    OpenDatabase();
    HerstelDatabase();
}

class DatabaseVerbindingTest : public SuiteTest {
  protected:
    // Starts as the bookkeeping product with a user logged in, since OpenDatabase refuses to open
    // while IsIngelogd is false. The folder in dbDir is only named here; a test or
    // MaakAdministratie creates it.
    void SetUp() override {
        SuiteTest::SetUp();
        MDIForm1::Instance().Tag = TagBoekhouding;
        IsIngelogd = true;
        dbDir = QDir(ProgramDir()).filePath("Database");
        AdminRegistratie::Registreer();
    }
    // A real administration made the way the program makes them.
    QString MaakAdministratie(const QString& naam) {
        // The name serves as both folder and file name: "Bakker" gives Database/Bakker/Bakker.db.
        const QString pad = AdminDatabase::DatabasePad(dbDir, naam, naam);
        QDir().mkpath(QFileInfo(pad).absolutePath());
        EXPECT_TRUE(AdminDatabase::MaakBestand(pad));
        return pad;
    }
    QString dbDir;
};

TEST_F(DatabaseVerbindingTest, OpensTheAdministrationNamedInTheSettingsAndHoldsItsLockFile) {
    const QString pad = MaakAdministratie("Bakker");
    Registry::Instance().RegSave("DatabaseNaam", "Bakker");
    ASSERT_TRUE(OpenDatabase());
    EXPECT_EQ(AdministratieMap, "Bakker");
    EXPECT_EQ(DatabaseVerbinding->Path(), QFileInfo(pad).absoluteFilePath());
    // The lock file lives as long as the connection: it is there after the open and gone after
    // SluitDatabase, which also empties DatabaseVerbinding.
    EXPECT_TRUE(QFileInfo::exists(platform::Database::LockPathFor(pad)));
    EXPECT_EQ(MDIForm1::Instance().PanelTekst(2), "Het programma gebruikt: Bakker.db");
    SluitDatabase();
    EXPECT_TRUE(IsNiets(DatabaseVerbinding));
    EXPECT_FALSE(QFileInfo::exists(platform::Database::LockPathFor(pad)));
}

TEST_F(DatabaseVerbindingTest, NamesAndFoldersAreBroughtBackToUsableOnes) {
    struct Geval {
        QString naam, dir, verwachteNaam;
        bool dirTerug;
    } gevallen[] = {
        {"duvatest", "", "DEMO", false},
        {"", "", "DEMO", false},
        {"Bakker", "/elders/Data", "Bakker", true}, // not a "Database" folder
        {"Bakker", "", "Bakker", false},
    };
    // No database files are made for these cases, so the result of OpenDatabase is not looked at.
    // What counts is the name and folder it settles on before it tries the file.
    for (const auto& g : gevallen) {
        Registry::Instance().RegSave("DatabaseNaam", g.naam);
        Registry::Instance().RegSave("DatabaseDir", g.dir);
        OpenDatabase();
        EXPECT_EQ(HuidigeDatabaseNaam, g.verwachteNaam) << g.naam.toStdString();
        // RegGet leaves the value it read in the setting member, so each look at the registry
        // takes these two steps.
        Registry::Instance().RegGet("DatabaseNaam");
        EXPECT_EQ(Registry::Instance().setting, g.verwachteNaam); // stored back
        if (g.dirTerug || g.dir.isEmpty()) {
            EXPECT_EQ(HuidigeDatabaseDir, dbDir);
        }
    }
}

TEST_F(DatabaseVerbindingTest, AMissingFileOpensNothingAndAHostedInstallationWaitsForTheLogin) {
    Registry::Instance().RegSave("DatabaseNaam", "Nergens");
    EXPECT_FALSE(OpenDatabase());
    EXPECT_FALSE(IsNiets(DatabaseVerbinding)); // the connection object exists, unopened
    EXPECT_FALSE(DatabaseVerbinding->IsOpen());
    EXPECT_FALSE(QDir(dbDir).exists("Nergens")); // nothing was created

    IsIngelogd = false;
    // Drops the unopened connection object left by the first half; otherwise the last check could
    // not show that a refused open creates none.
    SluitDatabase();
    EXPECT_FALSE(OpenDatabase());
    EXPECT_EQ(Paneel3(), "Oeps");
    EXPECT_TRUE(IsNiets(DatabaseVerbinding));
}

TEST_F(DatabaseVerbindingTest, ServiceProductOpensItsDemonstrationDatabase) {
    MDIForm1::Instance().Tag = TagService;
    EXPECT_FALSE(OpenDatabase());
    EXPECT_EQ(Paneel3(), DatabaseMelding::ServiceNietAanwezig);
    // SetUp does not create the Database folder, and SQLite does not create folders for a new
    // file.
    QDir().mkpath(dbDir);
    {
        platform::Database db;
        ASSERT_TRUE(
            db.Open(QDir(dbDir).filePath("DuvaDEMO.db"), platform::Database::OpenMode::CreateIfMissing));
        db.Exec("CREATE TABLE Klanten (Nummer TEXT)");
    }
    ASSERT_TRUE(OpenDatabase());
    EXPECT_EQ(HuidigeDatabaseNaam, "DUVADEMO");
    EXPECT_EQ(Paneel3(), "De database staat in: " + dbDir);
    EXPECT_TRUE(BestaatTabel("DuvaDEMO", "klanten"));
    Registry::Instance().RegGet("DatabaseNaam");
    EXPECT_EQ(Registry::Instance().setting, ""); // the table test leaves the setting alone
}

TEST_F(DatabaseVerbindingTest, TableTestIgnoresCaseAndSwitchesToDemoForAMissingDatabase) {
    MaakAdministratie("Bakker");
    // OpenDatabase is not called in this test, so the folder BestaatTabel searches has to be set
    // by hand.
    HuidigeDatabaseDir = dbDir;
    EXPECT_FALSE(BestaatTabel("", "TABELA"));
    EXPECT_TRUE(BestaatTabel("Bakker", "tabela"));
    EXPECT_FALSE(BestaatTabel("Bakker", "TABELZ"));
    Registry::Instance().RegSave("DatabaseNaam", "Bakker");
    // A missing database is more than a "no" here: the call also reports it in the panel and makes
    // DEMO the current database.
    EXPECT_FALSE(BestaatTabel("Weg", "TABELA"));
    EXPECT_EQ(Paneel3(), DatabaseMelding::StartMetDemo);
    EXPECT_EQ(HuidigeDatabaseNaam, "DEMO");
}

TEST_F(DatabaseVerbindingTest, AdministrationCheckReadsThePeriodAndWritesTheOpenMarker) {
    MaakAdministratie("Bakker");
    Registry::Instance().RegSave("DatabaseNaam", "Bakker");
    ASSERT_TRUE(OpenDatabase());
    int controles = 0;
    // Replaces the account check by a counter, so the test sees how often an unclean close was
    // noticed.
    ControleerRekeningenActie = [&] { ++controles; };
    DatabaseVerbinding->Exec("UPDATE TABELA SET Boekja_van = ?, Boekja_tot = ?",
                             {"01-01-2024", "31-12-2024"});

    // MVorig is 1 while the administration is in use and 0 after a clean close. This first call
    // finds 0, runs no account check and writes 1; the second finds that 1 and runs the check; the
    // call with false writes 0 again.
    ControleerAdministratie(true);
    EXPECT_EQ(BoekingsPeriodeVan, "01-01-2024");
    EXPECT_EQ(BoekingsPeriodeTot, "31-12-2024");
    EXPECT_FALSE(FoutePeriodeDatums);
    EXPECT_EQ(controles, 0); // the previous run closed cleanly
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT MVorig FROM TABELA").toInt(), 1);

    ControleerAdministratie(true); // the marker was left: an unclean close
    EXPECT_EQ(controles, 1);
    ControleerAdministratie(false);
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT MVorig FROM TABELA").toInt(), 0);

    // Month 13 does not exist, so the period is rejected. MVorig still holds the 0 of the clean
    // close just before, which shows that this call returned without writing its 1.
    DatabaseVerbinding->Exec("UPDATE TABELA SET Boekja_tot = ?", {"31-13-2024"});
    ControleerAdministratie(true);
    EXPECT_TRUE(FoutePeriodeDatums);
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT MVorig FROM TABELA").toInt(),
              0); // stopped before the marker

    DatabaseVerbinding->Exec("UPDATE TABELA SET Boekja_tot = ?", {"31-12-2024"});
    // A valid period clears the error flag again. Passing false keeps the marker at 0, so the next
    // call cannot raise the counter because of an unclean close.
    ControleerAdministratie(false);
    EXPECT_FALSE(FoutePeriodeDatums);
    DatabaseVerbinding->Exec("DELETE FROM TABELA");
    ControleerAdministratie(true); // no settings row: neither check nor marker
    EXPECT_EQ(controles, 1);
    EXPECT_EQ(Paneel3(), DatabaseMelding::ErnstigeFouten);
    EXPECT_EQ(MDIForm1::Instance().Panel(3)->palette().color(QPalette::Window),
              MDIForm1::VbKleur(Kleur::Rood));
    Registry::Instance().RegGet("DatabaseNaam");
    EXPECT_EQ(Registry::Instance().setting, "DEMO");
}

TEST_F(DatabaseVerbindingTest, AnUnreadableFileIsHandedToTheRepairAndNeverSwitchedToDemo) {
    const QString pad = MaakAdministratie("Bakker");
    {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // These bytes lack the header that SQLite files begin with, so nothing can be read from
        // the file, unlike the index damage that Beschadig does.
        f.write(QByteArray(8192, 'x'));
    }
    Registry::Instance().RegSave("DatabaseNaam", "Bakker");
    // As the home screen's load does.
    EXPECT_FALSE(OpenDatabase());
    ControleerAdministratie(true);
    // Both OpenDatabase and ControleerAdministratie meet the unreadable file, yet the user is
    // asked a single time.
    ASSERT_EQ(platform::MessageService::Shown().size(), 1u); // the repair's question, once
    EXPECT_TRUE(platform::MessageService::Shown().front().prompt.startsWith("De database of het netwerk"));
    EXPECT_EQ(Paneel3(), "De database Bakker kon niet worden hersteld.");
    Registry::Instance().RegGet("DatabaseNaam");
    EXPECT_EQ(Registry::Instance().setting, "Bakker");
    EXPECT_EQ(HuidigeDatabaseNaam, "Bakker");
    EXPECT_FALSE(DatabaseVerbinding->IsOpen());
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(8192, 'x'));
}

TEST_F(DatabaseVerbindingTest, AnAdministrationWithoutItsSettingsRowIsReportedOnAFreshStart) {
    const QString pad = MaakAdministratie("Bakker");
    {
        // The row is removed over a separate connection that closes with this block, so the
        // program's own connection first sees the file without it.
        platform::Database db;
        ASSERT_TRUE(db.Open(pad));
        ASSERT_TRUE(db.Exec("DELETE FROM TABELA"));
    }
    Registry::Instance().RegSave("DatabaseNaam", "Bakker");
    ASSERT_TRUE(BoekingsPeriodeVan.isEmpty()); // nothing of another administration in memory
    ASSERT_TRUE(OpenDatabase());
    // A file that can be read but has an empty TABELA does switch the stored name to DEMO; an
    // unreadable file keeps its name and goes to the repair instead.
    ControleerAdministratie(true);
    EXPECT_EQ(Paneel3(), DatabaseMelding::ErnstigeFouten);
    Registry::Instance().RegGet("DatabaseNaam");
    EXPECT_EQ(Registry::Instance().setting, "DEMO");
}

TEST_F(DatabaseVerbindingTest, ANameInTheSettingsThatIsNoSafeFolderNameOpensDemo) {
    // DEMO must exist as a file, or the fallback would have nothing to open and OpenDatabase would
    // return false.
    MaakAdministratie("DEMO");
    Registry::Instance().RegSave("DatabaseNaam", "../../elders");
    ASSERT_TRUE(OpenDatabase());
    EXPECT_EQ(HuidigeDatabaseNaam, "DEMO");
    // BestaatTabel does not follow path parts in a name either: the answer is false, although DEMO
    // itself exists.
    EXPECT_FALSE(BestaatTabel("../DEMO/../DEMO", "TABELA"));
}

TEST_F(DatabaseVerbindingTest, ALongAdministrationNameIsUsedWhole) {
    MaakAdministratie("Jansen_en_Zn");
    Registry::Instance().RegSave("DatabaseNaam", "Jansen_en_Zn");
    ASSERT_TRUE(OpenDatabase());
    ControleerAdministratie(true);
    EXPECT_EQ(HuidigeDatabaseNaam, "Jansen_en_Zn");
    EXPECT_TRUE(DatabaseVerbinding && DatabaseVerbinding->IsOpen());
    // The 1 proves that the check reached this file under its full 12-character name and found a
    // valid period in it.
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT MVorig FROM TABELA").toInt(), 1);
}

TEST_F(DatabaseVerbindingTest, FolderCheckReportsAMissingFolderAndMendsARootFolder) {
    MenuRoute::Scherm(TagBoekhouding)->Load(); // the routine shows the loaded home screen again
    Registry::Instance().RegSave("DatabaseDir", ScratchPath("bestaatniet"));
    // Set to true beforehand, so that the false below can only come from the routine.
    DatabaseDirBevestigd = true;
    ControleerDatabaseDir();
    EXPECT_FALSE(DatabaseDirBevestigd);

    // A Database folder directly under a drive's root is replaced by the one in the program
    // folder.
    Registry::Instance().RegSave("DatabaseDir", "A:\\Database");
    ControleerDatabaseDir();
    EXPECT_EQ(HuidigeDatabaseDir, dbDir);
}

// Gives the repair tests a suite name of their own while keeping the set-up and helpers of
// DatabaseVerbindingTest.
class HerstelTest : public DatabaseVerbindingTest {};

TEST_F(HerstelTest, ASoundFileIsCompactedInPlaceAndReopened) {
    const QString pad = MaakAdministratie("Bakker");
    Registry::Instance().RegSave("DatabaseNaam", "Bakker");
    ASSERT_TRUE(OpenDatabase());
    // A value that a new administration would not contain, so finding it after the repair shows
    // that the contents were carried over.
    DatabaseVerbinding->Exec("UPDATE TABELA SET Bedrijf = ?", {"Bakkerij Jansen"});
    EXPECT_TRUE(HerstelDatabase());
    EXPECT_EQ(Paneel3(), "De database Bakker is hersteld. Druk op een toets.");
    ASSERT_TRUE(DatabaseVerbinding && DatabaseVerbinding->IsOpen());
    // The repair closes and reopens the file, so the connection is taken from DatabaseVerbinding
    // again and no earlier pointer is kept.
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT Bedrijf FROM TABELA").toString(), "Bakkerij Jansen");
    EXPECT_FALSE(QFileInfo::exists(QDir(dbDir).filePath("newdatabase.db")));
    EXPECT_FALSE(QFileInfo::exists(QDir(dbDir).filePath("Bakker/Bakker_oud.db"))); // set aside only meanwhile
    ASSERT_FALSE(platform::MessageService::Shown().empty());
    EXPECT_EQ(platform::MessageService::Shown().front().title, "Bakker");
}

TEST_F(HerstelTest, AFileThatIsNoDatabaseIsReportedAndLeftAsItWas) {
    const QString pad = MaakAdministratie("Bakker");
    {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(8192, 'x'));
    }
    Registry::Instance().RegSave("DatabaseNaam", "Bakker");
    OpenDatabase();
    EXPECT_FALSE(HerstelDatabase());
    EXPECT_EQ(Paneel3(), "De database Bakker kon niet worden hersteld.");
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(8192, 'x')); // never replaced by a new, empty administration
}

// A disk without room for the clean copy: the repair says so, in the words of every other write,
// and the administration stays as it was, open again.
TEST_F(HerstelTest, ARepairTheDiskHasNoRoomForSaysTheDiskIsFullAndKeepsTheFile) {
    const QString pad = MaakAdministratie("Bakker");
    Registry::Instance().RegSave("DatabaseNaam", "Bakker");
    ASSERT_TRUE(OpenDatabase());
    DatabaseVerbinding->Exec("UPDATE TABELA SET Bedrijf = ?", {"Bakkerij Jansen ☕"});
    // The sound file is tried first, with the connection open. The second round closes it and
    // damages the file, so that repair starts without a connection.
    for (const bool beschadigd : {false, true}) {
        SCOPED_TRACE(beschadigd ? "beschadigd" : "gaaf");
        if (beschadigd) {
            SluitDatabase();
            Beschadig(pad);
        }
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray voor = f.readAll();
        // The same QFile is opened again after the repair, and Qt refuses to open one that is
        // still open.
        f.close();
        // Half the file's size leaves too little room for the copy. The panel text is returned
        // from inside the callback, straight after the repair.
        const QString melding = MetKleineSchijf(voor.size() / 2, [] {
            HerstelDatabase();
            return Paneel3();
        });
        EXPECT_TRUE(melding.startsWith("De database Bakker kon niet worden hersteld. De schijf is vol ("))
            << melding.toStdString();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), voor);
    }
}

TEST_F(HerstelTest, ADamagedFileIsRepairedAndEveryRepairKeepsItsOwnCopyOfTheOriginal) {
    const QString pad = MaakAdministratie("Bakker");
    Beschadig(pad);
    Registry::Instance().RegSave("DatabaseNaam", "Bakker");
    OpenDatabase();
    EXPECT_TRUE(HerstelDatabase());
    EXPECT_EQ(Paneel3(), "De database Bakker is hersteld. Druk op een toets.");
    const QString eerste = QDir(dbDir).filePath("Bakker/Bakker_voor_herstel_1.db");
    EXPECT_FALSE(IsGaaf(eerste)); // the damaged original, as it was
    ASSERT_TRUE(DatabaseVerbinding && DatabaseVerbinding->IsOpen());
    EXPECT_EQ(DatabaseVerbinding->Scalar("PRAGMA integrity_check").toString(), "ok");
    // The damage hit a page of the index alone, so the 400 rows in the table's own pages can be
    // read and the index built again from them.
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT count(*) FROM Proef").toInt(), 400);

    // Damaged again and repaired again: the first repair's copy stays, the second has its own.
    SluitDatabase();
    // A new file is needed, because the repaired one already holds the table Proef that Beschadig
    // creates.
    QFile::remove(pad);
    MaakAdministratie("Bakker");
    Beschadig(pad);
    OpenDatabase();
    EXPECT_TRUE(HerstelDatabase());
    EXPECT_FALSE(IsGaaf(eerste));
    EXPECT_TRUE(QFileInfo::exists(QDir(dbDir).filePath("Bakker/Bakker_voor_herstel_2.db")));
    EXPECT_TRUE(IsGaaf(pad));
}

// A repair builds the file anew from what could still be read, which may lack lines: the file's
// record that its account totals are current is not taken over, so the totals are summed again.
TEST_F(HerstelTest, ARepairFromWhatCouldBeReadDoesNotTakeOverTheRecordOfCurrentTotals) {
    const QString pad = MaakAdministratie("Bakker");
    {
        platform::Database db;
        ASSERT_TRUE(db.Open(pad));
        ASSERT_TRUE(db.Exec("CREATE TABLE TotalenStand (van TEXT, tot TEXT, c0, c1, schema INTEGER)"));
        ASSERT_TRUE(db.Exec("INSERT INTO TotalenStand VALUES ('2024-01-01', '2024-12-31', 1600, 1300, 1)"));
    }
    // The damage is done after TotalenStand is filled and touches only the index of Proef. The row
    // in TotalenStand thus stays readable, and its absence later is a choice of the repair, not a
    // loss.
    Beschadig(pad);
    Registry::Instance().RegSave("DatabaseNaam", "Bakker");
    OpenDatabase();
    EXPECT_TRUE(HerstelDatabase());
    ASSERT_TRUE(DatabaseVerbinding && DatabaseVerbinding->IsOpen());
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT count(*) FROM Proef").toInt(), 400);
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT count(*) FROM TotalenStand").toInt(), 0);
}

TEST_F(HerstelTest, AReadOnlyAdministrationFileIsNeverReplaced) {
    const QString pad = MaakAdministratie("Bakker");
    Beschadig(pad);
    // The permission is taken away only after Beschadig, which has to write to the file itself.
    QFile::setPermissions(pad, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    Registry::Instance().RegSave("DatabaseNaam", "Bakker");
    OpenDatabase();
    const QByteArray voor = [&] {
        QFile f(pad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_FALSE(HerstelDatabase());
    // The connection is closed and the write permission given back after the attempt, so the file
    // was read-only for the whole repair.
    SluitDatabase();
    QFile::setPermissions(pad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(Paneel3().startsWith("De database Bakker kon niet worden hersteld. Het bestand "));
    EXPECT_TRUE(Paneel3().contains("alleen-lezen"));
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), voor);
    // The pattern *.db* would also match a kept copy such as Bakker_voor_herstel_1.db or a journal
    // beside the file, so the refused repair must leave none of these.
    EXPECT_EQ(QDir(dbDir + "/Bakker").entryList({"*.db*"}, QDir::Files), QStringList{"Bakker.db"});
}

TEST_F(HerstelTest, ARepairKilledDuringItsSwapLeavesTheAdministrationAndItsKeptOriginal) {
    // The swap is broken off at two different steps, each on a newly made and damaged
    // administration.
    for (const auto stap : {platform::DatabaseFile::Step::OldKept, platform::DatabaseFile::Step::Ready}) {
        const QString pad = MaakAdministratie("Bakker");
        Beschadig(pad);
        Registry::Instance().RegSave("DatabaseNaam", "Bakker");
        QProcess kind;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("SUITE_KIND_PROGRAMMA", ProgramDir());
        env.insert("SUITE_KIND_INSTELLINGEN", QFileInfo(ProgramDir() + "/../settings").absoluteFilePath());
        env.insert("SUITE_KIND_STAP", QString::number(static_cast<int>(stap)));
        kind.setProcessEnvironment(env);
        // Runs this same test program again. The DISABLED_ prefix keeps the child's test out of
        // normal runs, so the flag has to allow it and the filter limits the child to that one
        // test.
        kind.start(QCoreApplication::applicationFilePath(),
                   {"--gtest_also_run_disabled_tests", "--gtest_filter=HerstelKind.DISABLED_HerstelEnSterf"});
        ASSERT_TRUE(kind.waitForFinished(60000));
        // A crash exit proves that the hook fired at the chosen step; a child that completed its
        // repair would have ended normally.
        ASSERT_EQ(kind.exitStatus(), QProcess::CrashExit);
        const QString bewaard = QDir(dbDir).filePath("Bakker/Bakker_voor_herstel_1.db");
        // Killed between the steps: the administration is there, its original kept aside.
        EXPECT_TRUE(QFileInfo::exists(pad));
        EXPECT_FALSE(IsGaaf(bewaard));

        // The next start puts the swap right; two more repairs take nothing away.
        ASSERT_TRUE(OpenDatabase());
        EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT Bedrijf FROM TABELA").toString(),
                  "Nieuwe Administratie");
        // Both repairs now run on the recovered file. The copy numbered 1 must still be the
        // damaged original, so neither may overwrite or remove it.
        HerstelDatabase();
        HerstelDatabase();
        EXPECT_FALSE(IsGaaf(bewaard));
        EXPECT_TRUE(IsGaaf(pad));
        EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT count(*) FROM Proef").toInt(), 400);
        EXPECT_EQ(QDir(dbDir + "/Bakker").entryList({"*-nieuw*", "*-klaar*"}, QDir::Files), QStringList());
        SluitDatabase();
        // Clears the kept copies too, so the next step starts without the table Proef and its
        // first copy gets number 1 again.
        ASSERT_TRUE(QDir(dbDir + "/Bakker").removeRecursively());
    }
}

TEST_F(HerstelTest, AMissingFileIsMadeAnewWithoutTheRepairedText) {
    // Only the Database folder is made, with no administration in it, so there is nothing to
    // repair.
    QDir().mkpath(dbDir);
    Registry::Instance().RegSave("DatabaseNaam", "Nieuw");
    OpenDatabase();
    // The result is false although a file now exists: true is kept for a repair that succeeded,
    // and a newly made administration does not count as one.
    EXPECT_FALSE(HerstelDatabase());
    EXPECT_TRUE(QFileInfo::exists(AdministratieBestand()));
    EXPECT_FALSE(Paneel3().contains("hersteld"));
}
