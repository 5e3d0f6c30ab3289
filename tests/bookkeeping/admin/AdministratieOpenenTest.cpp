/*
 * Checks how an administration is opened: an older database is first brought to the current
 * layout, and only then is it available through the global DatabaseVerbinding. Most tests place a
 * database under the program's Database folder, store its name in the registry and call
 * OpenDatabase; others go through the product start, the menu item or the opening by path. They
 * then look at the state the program shares: the connection, the panels of the main window, the
 * messages shown and the input block. Failures count as much as successes, since a database that
 * could not be upgraded must stay closed and keep its version.
 */
#include "bookkeeping/admin/AdministratieOpenen.h"
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminRegistratie.h"
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/admin/AdminTestHelpers.h"
#include "bookkeeping/admin/AdminUpgrade.h"
#include "platform/InputBlock.h"
#include "platform/MessageService.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/Registry.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Database.h"
#include "support/TestFixture.h"

#include <QChildEvent>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QStatusBar>

using platform::Database;
using namespace module1ext;

namespace {

// Follows a progress bar that appears in the status bar: every value it shows, and whether
// input was blocked at that moment.
class VoortgangVolger : public QObject {
  public:
    // The values in the order the bar showed them, so a test can check that they never go back.
    std::vector<int> waarden;
    // Starts as true and stays so when no bar appears at all, so it says something only together
    // with a non-empty waarden.
    bool altijdGeblokkeerd = true;

  protected:
    // Must be installed on the status bar before the opening starts, because a bar is noticed only
    // at the moment it is added. The cast needs a finished QProgressBar: while its constructor is
    // still running, a child does not count as one yet.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ChildAdded)
            if (auto* balk = qobject_cast<QProgressBar*>(static_cast<QChildEvent*>(e)->child()))
                connect(balk, &QProgressBar::valueChanged, this, [this](int w) {
                    // The slot runs inside the bar's own setValue, in the same thread, so the
                    // input block is read as it is at that step and not afterwards. A value equal
                    // to the previous one sends no signal.
                    waarden.push_back(w);
                    altijdGeblokkeerd = altijdGeblokkeerd && platform::InputBlock::IsBlocked();
                });
        // False lets the status bar handle the event as usual; the follower only looks on.
        return false;
    }
};

} // namespace

class AdministratieOpenenTest : public SuiteTest {
  protected:
    // The opening works with program-wide state, so the registration, the tag of the main window
    // and the login flag are set before a test opens anything.
    void SetUp() override {
        SuiteTest::SetUp();
        AdminRegistratie::Registreer();
        MDIForm1::Instance().Tag = TagBoekhouding;
        IsIngelogd = true;
        dbDir = ProgramDir() + "/Database";
    }
    // The name serves as folder and as file name. SQLite makes a file but no folder, so each test
    // makes the folder before it creates a database there.
    QString Pad(const QString& naam) { return AdminDatabase::DatabasePad(dbDir, naam, naam); }
    // An administration as older versions and the dBase conversion leave it: version 1, plain
    // numbers for amounts, tables in an older layout.
    void MaakOud(const QString& naam, int boekingsregels) {
        QDir().mkpath(dbDir + "/" + naam);
        Database db;
        ASSERT_TRUE(db.Open(Pad(naam), Database::OpenMode::CreateIfMissing));
        for (const QString& sql :
             {QString("CREATE TABLE TABELA (versienum REAL, Bedrijf TEXT, Boekja_van TEXT, Boekja_tot TEXT)"),
              QString("INSERT INTO TABELA VALUES (1, 'Oude Zaak', '01-01-2018', '31-12-2018')"),
              QString("CREATE TABLE TABELB (S TEXT, DB_Soort TEXT, Regel REAL, Reken REAL, Bedrag REAL)"),
              QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < %1) "
                      "INSERT INTO TABELB SELECT 'KAS   ', 'N', i, 4300, 12.5 FROM n")
                  .arg(boekingsregels),
              QString("CREATE TABLE TABELR (bedrag REAL, reken REAL, naamrekeni TEXT)"),
              QString("INSERT INTO TABELR VALUES (100.25, 4300, 'Kantoor')")})
            ASSERT_TRUE(db.Exec(sql)) << sql.toStdString() << db.LastError().toStdString();
    }
    QString dbDir;
};

TEST_F(AdministratieOpenenTest, AVersion1DemoPlacedInTheProgramFolderIsCurrentAfterTheProductStarts) {
    QDir().mkpath(dbDir + "/DEMO");
    ASSERT_TRUE(AdminDatabase::MaakBestand(Pad("DEMO")));
    {
        Database db;
        ASSERT_TRUE(db.Open(Pad("DEMO")));
        // Without this the checks on the upgraded version below could pass on a file that was
        // current from the beginning.
        ASSERT_EQ(AdminSchema::LeesVersie(db), "1");
        ASSERT_TRUE(db.Exec("UPDATE TABELR SET bedrag=12.5 WHERE reken=1000")); // a plain number
    }
    // No name is stored in the registry here: the start itself has to arrive at the DEMO placed
    // above.
    ASSERT_TRUE(Startup::FillProgramFolder());
    Startup::StartMainWindow(Product::Boekhouding);

    ASSERT_TRUE(DatabaseVerbinding && DatabaseVerbinding->IsOpen());
    EXPECT_EQ(AdminSchema::LeesVersie(*DatabaseVerbinding), "20181224");
    EXPECT_EQ(AdminTest::LayoutVerschillen(*DatabaseVerbinding), QStringList());
    // The plain 12.5 has become 1250 hundredths.
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT bedrag FROM TABELR WHERE reken=1000").toLongLong(), 1250);
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT MVorig FROM TABELA").toInt(),
              1); // checked after the upgrade
    EXPECT_FALSE(platform::InputBlock::IsBlocked());
}

// The 20000 booking lines make the upgrade long enough for a progress bar; the test after this one
// uses 10 and expects none.
TEST_F(AdministratieOpenenTest, ALongUpgradeShowsItsProgressWithInputBlockedAndOpensOnlyWhenDone) {
    MaakOud("OUD", 20000);
    Registry::Instance().RegSave("DatabaseNaam", "OUD");
    VoortgangVolger volger;
    MDIForm1::Instance().statusBar()->installEventFilter(&volger);
    ASSERT_TRUE(OpenDatabase());
    MDIForm1::Instance().statusBar()->removeEventFilter(&volger);

    // Comes first because back() needs at least one value, and because the two checks on order and
    // blocking would hold for an empty list as well.
    ASSERT_FALSE(volger.waarden.empty());
    EXPECT_TRUE(std::is_sorted(volger.waarden.begin(), volger.waarden.end()));
    // The bar has to end at 1000 and then disappear; a bar left behind would still be found by its
    // name, Voortgang.
    EXPECT_EQ(volger.waarden.back(), 1000);
    EXPECT_TRUE(volger.altijdGeblokkeerd);
    EXPECT_EQ(MDIForm1::Instance().statusBar()->findChild<QProgressBar*>("Voortgang"), nullptr);
    EXPECT_FALSE(platform::InputBlock::IsBlocked());

    // What record classes read is the current layout: amounts exact, texts without padding.
    EXPECT_EQ(AdminSchema::LeesVersie(*DatabaseVerbinding), "20181224");
    // The search for KAS without spaces finds every line only if the padding is gone: 20000 lines
    // of 1250 make 25,000,000.
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT sum(Bedrag) FROM TABELB WHERE S=?", {"KAS"}).toLongLong(),
              20000LL * 1250);
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT bedrag FROM TABELR").toLongLong(), 10025);
    EXPECT_EQ(MDIForm1::Instance().PanelTekst(2), "Het programma gebruikt: OUD.db");
}

TEST_F(AdministratieOpenenTest, AShortUpgradeShowsNoProgressBar) {
    MaakOud("KLEIN", 10);
    Registry::Instance().RegSave("DatabaseNaam", "KLEIN");
    VoortgangVolger volger;
    MDIForm1::Instance().statusBar()->installEventFilter(&volger);
    ASSERT_TRUE(OpenDatabase());
    MDIForm1::Instance().statusBar()->removeEventFilter(&volger);
    // Empty means that no bar changed its value; the version below shows that the upgrade did take
    // place.
    EXPECT_TRUE(volger.waarden.empty());
    EXPECT_EQ(AdminSchema::LeesVersie(*DatabaseVerbinding), "20181224");
}

TEST_F(AdministratieOpenenTest, AnUpgradeThatFailsLeavesTheAdministrationUnopenedWithTheReason) {
    QDir().mkpath(dbDir + "/FOUT");
    ASSERT_TRUE(AdminDatabase::MaakBestand(Pad("FOUT")));
    {
        Database db;
        ASSERT_TRUE(db.Open(Pad("FOUT")));
        // The view takes the name the rebuild of TABELR wants for its new table, so the upgrade
        // fails on that table and the panel text names it.
        ASSERT_TRUE(db.Exec("CREATE VIEW TABELR_nieuw AS SELECT 1")); // in the way of the rebuild
    }
    Registry::Instance().RegSave("DatabaseNaam", "FOUT");
    EXPECT_FALSE(OpenDatabase());
    // After a failure the connection object exists but is closed, so code that uses it has to ask
    // IsOpen and not only whether there is an object.
    ASSERT_FALSE(IsNiets(DatabaseVerbinding));
    EXPECT_FALSE(DatabaseVerbinding->IsOpen());
    EXPECT_TRUE(Paneel3().startsWith("De database kon niet worden aangepast (TABELR): "))
        << Paneel3().toStdString();
    EXPECT_FALSE(platform::InputBlock::IsBlocked());
    // The file is opened directly, past the upgrade, to read what was left on disk. Version 1
    // shows that the failed upgrade was not recorded as done.
    Database db;
    ASSERT_TRUE(db.Open(Pad("FOUT")));
    EXPECT_EQ(AdminSchema::LeesVersie(db), "1");
}

TEST_F(AdministratieOpenenTest, AFileWithoutTablesIsTakenAsNotMadeAndLeftAlone) {
    QDir().mkpath(dbDir + "/LEEG");
    // To SQLite a file of 0 bytes is a valid database without tables, so opening it raises no
    // error; the missing tables have to be noticed separately.
    QFile leeg(Pad("LEEG"));
    ASSERT_TRUE(leeg.open(QIODevice::WriteOnly));
    leeg.close();
    Registry::Instance().RegSave("DatabaseNaam", "LEEG");
    EXPECT_FALSE(OpenDatabase());
    EXPECT_FALSE(DatabaseVerbinding->IsOpen());
    EXPECT_EQ(QFileInfo(Pad("LEEG")).size(), 0);            // no upgrade made tables in it
    EXPECT_TRUE(platform::MessageService::Shown().empty()); // and no repair was offered
}

TEST_F(AdministratieOpenenTest, TheMenuItemRunsTheRepairForAConnectionThatNeverOpened) {
    QDir().mkpath(dbDir + "/MENU");
    ASSERT_TRUE(AdminDatabase::MaakBestand(Pad("MENU")));
    Registry::Instance().RegSave("DatabaseNaam", "MENU");
    // No opening has run in this test, so the globals that name the current administration are
    // filled by hand.
    HuidigeDatabaseNaam = AdministratieMap = "MENU";
    HuidigeDatabaseDir = dbDir;
    DatabaseVerbinding = std::make_unique<Database>(); // made, never opened
    // The click returns no success even though the administration is open and current afterwards,
    // so the outcome has to be read from DatabaseVerbinding.
    EXPECT_FALSE(AdminUpgrade::mnuDatabaseAanpassen_Click().gelukt);
    ASSERT_EQ(platform::MessageService::Shown().size(), 1u);
    EXPECT_EQ(platform::MessageService::Shown().front().title, "MENU");
    // The repair reopened the administration through the opening, which upgraded it.
    ASSERT_TRUE(DatabaseVerbinding && DatabaseVerbinding->IsOpen());
    EXPECT_EQ(AdminSchema::LeesVersie(*DatabaseVerbinding), "20181224");
}

// An administration made at the current version before the standard article groups were seeded
// by rate still posts each VAT code's sales one rate off: opening it puts the standard groups
// that hold exactly the old values right, and leaves a group the user changed alone.
TEST_F(AdministratieOpenenTest, OpeningACurrentAdministrationPutsTheOldStandardArticleGroupsRight) {
    QDir().mkpath(dbDir + "/GROEP");
    {
        Database db;
        ASSERT_TRUE(AdminDatabase::MaakBestand(Pad("GROEP")));
        ASSERT_TRUE(db.Open(Pad("GROEP")));
        // The database is brought up to date first, and the next line makes sure of it. What the
        // opening changes after that cannot come from a version upgrade.
        ASSERT_TRUE(AdminUpgrade::PasDatabaseAan(db, "GROEP").gelukt);
        ASSERT_FALSE(AdminSchema::MoetAangepast(db));
        // Groups 0 and 1 get exactly the old standard values. Group 2 differs in two of the three
        // accounts and shares only 8201, which must not be enough to have it changed.
        for (const char* sql :
             {"UPDATE TABELE SET art_gr_bt0=8001, art_gr_bt1=8101, art_gr_bt2=8201 WHERE art_groep IN (0, 1)",
              "UPDATE TABELE SET art_gr_bt0=8002, art_gr_bt1=8102, art_gr_bt2=8201 WHERE art_groep=2"})
            ASSERT_TRUE(db.Exec(sql)) << db.LastError().toStdString();
    }
    ASSERT_EQ(AdministratieOpenen::Open(Pad("GROEP")), module1ext::OpenUitkomst::Geopend);
    // Reads the three accounts as one text, cast to integers so that the way a number is stored
    // does not matter. A missing group gives a text that no real group can produce.
    auto groep = [](int g) {
        auto q = DatabaseVerbinding->Query(
            "SELECT CAST(art_gr_bt0 AS INTEGER) || '/' || CAST(art_gr_bt1 AS INTEGER) || '/' || "
            "CAST(art_gr_bt2 AS INTEGER) FROM TABELE WHERE art_groep=?", {g});
        return q && q->next() ? q->value(0).toString() : QString("geen groep");
    };
    // 82xx the zero rate, 80xx the high rate, 81xx the low rate.
    EXPECT_EQ(groep(0), "8201/8001/8101");
    EXPECT_EQ(groep(1), "8201/8001/8101");
    EXPECT_EQ(groep(2), "8002/8102/8201");
}
