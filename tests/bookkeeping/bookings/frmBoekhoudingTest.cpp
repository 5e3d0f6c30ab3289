#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/GrootboekTestHelpers.h"
#include "bookkeeping/bookings/frmControleRekeningenNew.h"
#include "platform/FlexGrid.h"
#include "platform/ProcessState.h"
#include "platform/ProgramFolder.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Product.h"
#include "shell/Registry.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Database.h"
#include "support/TestFixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>

using namespace module1ext;

// The bookkeeping product started as the program starts it, on administrations made in the test's
// program folder.
class frmBoekhoudingTest : public SuiteTest {
  protected:
    QString DatabaseMap() const { return ProgramDir() + "/Database"; }
    // An administration beside DEMO, current or at version 1.
    void MaakAdministratie(const QString& naam, bool versie1, const QString& bedrijf) {
        const QString pad = AdminDatabase::DatabasePad(DatabaseMap(), naam, naam);
        QDir().mkpath(QFileInfo(pad).path());
        ASSERT_TRUE(AdminDatabase::MaakBestand(pad));
        platform::Database db;
        ASSERT_TRUE(db.Open(pad));
        ASSERT_TRUE(db.Exec("UPDATE TABELA SET Bedrijf = ?", {bedrijf}));
        if (!versie1) {
            ASSERT_TRUE(AdminUpgrade::PasDatabaseAan(db, naam).gelukt);
        }
    }
    void Kies(const QString& naam) { Registry::Instance().RegSave("DatabaseNaam", naam); }
    frmBoekhouding& Start() {
        EXPECT_TRUE(Startup::FillProgramFolder());
        Startup::StartMainWindow(Product::Boekhouding);
        QApplication::setActiveWindow(&MDIForm1::Instance());
        return FormRegistry::Get<frmBoekhouding>();
    }
    static QString Rij(frmBoekhouding& f, int rij) { return f.MSHFlexGrid1->TextMatrix(rij, 0); }
    static void Toets(frmBoekhouding& f, Qt::Key k) {
        f.setFocus();
        QTest::keyClick(QApplication::focusWidget(), k);
    }
};

TEST_F(frmBoekhoudingTest, StartShowsTheInformationGridOfDemoAndMarksItOpen) {
    auto& f = Start();
    ASSERT_TRUE(f.IsLoaded());
    EXPECT_EQ(HuidigeDatabaseNaam, "DEMO");
    EXPECT_EQ(Rij(f, frmBoekhouding::Kop), frmBoekhouding::KopTekst);
    EXPECT_EQ(Rij(f, frmBoekhouding::Lijn), QString(200, '-'));
    EXPECT_EQ(Rij(f, frmBoekhouding::Naam), BedrijfsNaam.toUpper());
    EXPECT_EQ(Rij(f, frmBoekhouding::Boekingsregels),
              DatabaseVerbinding->Scalar("SELECT count(*) FROM TABELB").toString() + " boekingsregels");
    EXPECT_EQ(Rij(f, frmBoekhouding::BtwModus), frmBoekhouding::BtwModusTekst(AdminBTW));
    EXPECT_FALSE(f.MSHFlexGrid1->isEnabled());
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT MVorig FROM TABELA").toInt(), 1);
    EXPECT_TRUE(GrootboekTest::IsRustTekst(Paneel3())) << Paneel3().toStdString();
}

TEST_F(frmBoekhoudingTest, AnEmptySettingsTableSwitchesToDemoAndAVersion1FileIsUpgraded) {
    ASSERT_TRUE(Startup::FillProgramFolder());
    MaakAdministratie("OUD", true, "Oude Firma");
    Kies("OUD");
    auto& f = Start();
    EXPECT_EQ(HuidigeDatabaseNaam, "OUD");
    EXPECT_FALSE(AdminSchema::MoetAangepast(*DatabaseVerbinding));
    EXPECT_EQ(Rij(f, frmBoekhouding::Naam), "OUDE FIRMA");
    f.UnloadWithoutAsking();
    SluitDatabase();

    platform::ProcessState::ResetAll();
    platform::ProgramFolder::SetPath(ProgramDir());
    MaakAdministratie("LEEG", false, "Leeg");
    {
        platform::Database db;
        ASSERT_TRUE(db.Open(AdminDatabase::DatabasePad(DatabaseMap(), "LEEG", "LEEG")));
        ASSERT_TRUE(db.Exec("DELETE FROM TABELA"));
    }
    Kies("LEEG");
    Start();
    EXPECT_EQ(HuidigeDatabaseNaam, "DEMO");
    ASSERT_TRUE(DatabaseVerbinding && DatabaseVerbinding->IsOpen());
    EXPECT_TRUE(DatabaseVerbinding->Path().endsWith("DEMO.db"));
}

TEST_F(frmBoekhoudingTest, AnUncleanExitRunsTheCheckAndUnloadKeepsTheMarkWhenRefused) {
    ASSERT_TRUE(Startup::FillProgramFolder());
    {
        platform::Database db;
        ASSERT_TRUE(db.Open(AdminDatabase::DatabasePad(DatabaseMap(), "DEMO", "DEMO")));
        ASSERT_TRUE(
            db.Exec("UPDATE TABELA SET MVorig = 1, Boekja_van = '01-01-2024', Boekja_tot = '31-12-2024'"));
        ASSERT_TRUE(db.Exec("UPDATE TABELR SET bedrag = 0"));
        BoekingTest::Lijn l;
        l.s = "BANK", l.reken = 4000, l.tegen = 1020, l.centen = 5000, l.regel = 1;
        ASSERT_TRUE(BoekingTest::Voeg(db, l));
        l.s = "MEMORI", l.reken = 1020, l.tegen = 0, l.regel = 2;
        ASSERT_TRUE(BoekingTest::Voeg(db, l));
    }
    auto& f = Start();
    auto& lijst = FormRegistry::Get<frmControleRekeningenNew>();
    ASSERT_TRUE(lijst.IsLoaded());
    EXPECT_EQ(lijst.MSHFlexGrid1->TextMatrix(1, 0), "BANK");
    EXPECT_EQ(lijst.MSHFlexGrid1->TextMatrix(1, 1), "-50,00");
    lijst.Unload();

    // An unbalanced memorial journal refuses the unload; the administration stays marked open.
    HuidigDagboek = QStringList{"MEMORI", "N", "0", "", ""};
    DagboekVerschil = platform::Bedrag::Centen(1);
    EXPECT_FALSE(f.Unload());
    EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingDagboekSaldo);
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT MVorig FROM TABELA").toInt(), 1);
    DagboekVerschil = {};
    EXPECT_TRUE(f.Unload());
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT MVorig FROM TABELA").toInt(), 0);
}

TEST_F(frmBoekhoudingTest, KeysBF5AndF10TwiceActAsTheMenuSays) {
    ASSERT_TRUE(Startup::FillProgramFolder());
    MaakAdministratie("TWEE", false, "Tweede bv");
    Registry::Instance().RegSave("DatabaseNaamF10", "TWEE");
    auto& f = Start();
    const QString demoNaam = BedrijfsNaam;

    Toets(f, Qt::Key_B);
    EXPECT_EQ(HuidigeMenuKnop, "menuknop1");
    // The journal list is closed again: a key typed while it is open would be its own.
    SluitAlleSchermen();
    FormRegistry::Get<frmBoekhouding>().Show();

    Toets(f, Qt::Key_F5);
    EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingEvenwicht);

    Toets(f, Qt::Key_F10);
    EXPECT_EQ(HuidigeDatabaseNaam, "TWEE");
    EXPECT_TRUE(DatabaseVerbinding->Path().endsWith("TWEE.db"));
    EXPECT_EQ(Rij(f, frmBoekhouding::Naam), "Tweede bv"); // as stored
    Toets(f, Qt::Key_F10);
    EXPECT_EQ(HuidigeDatabaseNaam, "DEMO");
    EXPECT_EQ(Rij(f, frmBoekhouding::Naam), demoNaam);
    EXPECT_EQ(VorigeDatabaseNaam, "TWEE");
}

TEST_F(frmBoekhoudingTest, TheGateAsksWhetherTheAdministrationCanBeUsed) {
    Start();
    ASSERT_TRUE(MenuRoute::IsdeDatabaseGoed);
    EXPECT_TRUE(MenuRoute::IsdeDatabaseGoed());
    const QString map = HuidigeDatabaseDir;
    HuidigeDatabaseDir = ScratchPath("elders");
    EXPECT_FALSE(MenuRoute::IsdeDatabaseGoed());
    EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingGeenMap02);
    HuidigeDatabaseDir = map;
    SluitDatabase(); // no connection to read: not usable
    EXPECT_FALSE(MenuRoute::IsdeDatabaseGoed());
}

TEST_F(frmBoekhoudingTest, ClickingTheBackgroundClosesEveryOtherScreen) {
    auto& f = Start();
    auto& lijst = FormRegistry::Get<frmControleRekeningenNew>();
    lijst.Show();
    ASSERT_TRUE(lijst.IsLoaded());
    QTest::mouseClick(static_cast<QWidget*>(f.Image1), Qt::LeftButton);
    EXPECT_FALSE(lijst.IsLoaded());
    EXPECT_TRUE(f.IsLoaded());
}
