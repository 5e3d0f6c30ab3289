/*
 * Starts the bookkeeping product on databases in a scratch program folder and checks the home
 * screen: its information grid, its one-key menu, its background click and its frame. A test first
 * prepares the administration files and the stored choice of database, then starts the main
 * window, which opens the chosen administration and marks it as open. The remaining tests follow
 * what a start leads to: the journal check after an unclean end, the upgrade of an old file, the
 * fall back to DEMO and the repair of an impossible booking period. Forms come from FormRegistry,
 * and the current database, company name and status text are globals shared with the program.
 */
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/GrootboekTestHelpers.h"
#include "bookkeeping/bookings/frmControleRekeningenNew.h"
#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/admin/frmAdministratieKenmerken.h"
#include "bookkeeping/journals/frmDagBoekenNew.h"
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
#include "platform/Twips.h"
#include "support/SchermZicht.h"
#include "support/TestFixture.h"
#include "support/TitelBalk.h"
#include "support/WachtTot.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QWindow>

using namespace module1ext;

// The bookkeeping product started as the program starts it, on administrations made in the test's
// program folder.
class frmBoekhoudingTest : public SuiteTest {
  protected:
    // The folder that holds the administrations; each has its own folder there, with the database
    // file of the same name in it.
    QString DatabaseMap() const { return ProgramDir() + "/Database"; }
    // DEMO as an unclean end leaves it: the mark set, the stored totals 0, and a bank line and a
    // memorial line whose totals the check will find wrong.
    void OnzuiverGestopt() {
        // DEMO has to exist before it can be changed. An ASSERT in a helper ends only the helper,
        // so callers ask HasFatalFailure afterwards to stop the test as well.
        ASSERT_TRUE(Startup::FillProgramFolder());
        {
            // The block ends this connection before the program opens the same file.
            platform::Database db;
            ASSERT_TRUE(db.Open(AdminDatabase::DatabasePad(DatabaseMap(), "DEMO", "DEMO")));
            // MVorig is 1 while an administration is open and goes to 0 at a proper unload, so a 1
            // found at the start means that the last run did not end properly.
            ASSERT_TRUE(
                db.Exec("UPDATE TABELA SET MVorig = 1, Boekja_van = '01-01-2024', Boekja_tot = '31-12-2024'"));
            ASSERT_TRUE(db.Exec("UPDATE TABELR SET bedrag = 0"));
            BoekingTest::Lijn l;
            // 50,00 on account 4000 with 1020 as contra account.
            l.s = "BANK", l.reken = 4000, l.tegen = 1020, l.centen = 5000, l.regel = 1;
            ASSERT_TRUE(BoekingTest::Voeg(db, l));
            // The same variable is used again: the amount of 5000 cents is kept, and the contra
            // account has to be put back to 0 or the second line would carry the first one's.
            l.s = "MEMORI", l.reken = 1020, l.tegen = 0, l.regel = 2;
            ASSERT_TRUE(BoekingTest::Voeg(db, l));
        }
    }
    // An administration beside DEMO, current or at version 1.
    void MaakAdministratie(const QString& naam, bool versie1, const QString& bedrijf) {
        // The name serves twice, for the folder and for the file in it; the folder is made first
        // because the file cannot be created without it.
        const QString pad = AdminDatabase::DatabasePad(DatabaseMap(), naam, naam);
        QDir().mkpath(QFileInfo(pad).path());
        ASSERT_TRUE(AdminDatabase::MaakBestand(pad));
        platform::Database db;
        ASSERT_TRUE(db.Open(pad));
        ASSERT_TRUE(db.Exec("UPDATE TABELA SET Bedrijf = ?", {bedrijf}));
        // A new file starts at version 1, so for a current one the upgrade is run here; otherwise
        // the program's start has to do it.
        if (!versie1) {
            ASSERT_TRUE(AdminUpgrade::PasDatabaseAan(db, naam).gelukt);
        }
    }
    // Has to come before Start, since the stored name decides which administration the start
    // opens.
    void Kies(const QString& naam) { Registry::Instance().RegSave("DatabaseNaam", naam); }
    // Filling the program folder a second time leaves the databases a test prepared as they are,
    // so a test may fill it, change DEMO and then call this. The main window is made active
    // because without an active window there is no focus widget to send keys to.
    frmBoekhouding& Start() {
        EXPECT_TRUE(Startup::FillProgramFolder());
        Startup::StartMainWindow(Product::Boekhouding);
        QApplication::setActiveWindow(&MDIForm1::Instance());
        return FormRegistry::Get<frmBoekhouding>();
    }
    static QString Rij(frmBoekhouding& f, int rij) { return f.MSHFlexGrid1->TextMatrix(rij, 0); }
    // The key goes to the widget that really has the focus after setFocus, which may be a child of
    // the form.
    static void Toets(frmBoekhouding& f, Qt::Key k) {
        f.setFocus();
        QTest::keyClick(QApplication::focusWidget(), k);
    }
};

// The values are compared with the open database and the globals rather than with fixed texts, so
// the test does not depend on what DEMO contains.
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
    // A disabled grid takes no clicks and no focus, so the one-key menu stays with the form.
    EXPECT_FALSE(f.MSHFlexGrid1->isEnabled());
    // The start itself sets the mark; it stays until a successful unload clears it.
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT MVorig FROM TABELA").toInt(), 1);
    EXPECT_TRUE(GrootboekTest::IsRustTekst(Paneel3())) << Paneel3().toStdString();
}

// Two starts in one process. The first opens a version 1 file, the second an administration
// without a row in its settings table.
TEST_F(frmBoekhoudingTest, AnEmptySettingsTableSwitchesToDemoAndAVersion1FileIsUpgraded) {
    ASSERT_TRUE(Startup::FillProgramFolder());
    MaakAdministratie("OUD", true, "Oude Firma");
    Kies("OUD");
    auto& f = Start();
    EXPECT_EQ(HuidigeDatabaseNaam, "OUD");
    // Asked of the live connection: the upgrade was done on the file that is now open.
    EXPECT_FALSE(AdminSchema::MoetAangepast(*DatabaseVerbinding));
    EXPECT_EQ(Rij(f, frmBoekhouding::Naam), "OUDE FIRMA");
    // The form and the connection go before the state of the process is reset, so that nothing of
    // the first start is still using it.
    f.UnloadWithoutAsking();
    SluitDatabase();

    // The reset also clears the program folder, hence the SetPath right after it.
    platform::ProcessState::ResetAll();
    platform::ProgramFolder::SetPath(ProgramDir());
    MaakAdministratie("LEEG", false, "Leeg");
    {
        platform::Database db;
        ASSERT_TRUE(db.Open(AdminDatabase::DatabasePad(DatabaseMap(), "LEEG", "LEEG")));
        // TABELA loses its one row but the table stays, so the file opens normally and only
        // reading the settings finds nothing.
        ASSERT_TRUE(db.Exec("DELETE FROM TABELA"));
    }
    Kies("LEEG");
    Start();
    EXPECT_EQ(HuidigeDatabaseNaam, "DEMO");
    ASSERT_TRUE(DatabaseVerbinding && DatabaseVerbinding->IsOpen());
    // The name alone could have been changed without changing the connection, so the path of the
    // open file is checked too.
    EXPECT_TRUE(DatabaseVerbinding->Path().endsWith("DEMO.db"));
}

// First what the mark causes at the start, then when it is cleared: only an unload that goes
// through may write the 0.
TEST_F(frmBoekhoudingTest, AnUncleanExitRunsTheCheckAndUnloadKeepsTheMarkWhenRefused) {
    OnzuiverGestopt();
    if (HasFatalFailure()) return;
    auto& f = Start();
    auto& lijst = FormRegistry::Get<frmControleRekeningenNew>();
    ASSERT_TRUE(lijst.IsLoaded());
    EXPECT_EQ(lijst.MSHFlexGrid1->TextMatrix(1, 0), "BANK");
    // The bank line of 5000 cents, whose stored total was set to 0, shows as a difference of 50,00
    // with a minus sign.
    EXPECT_EQ(lijst.MSHFlexGrid1->TextMatrix(1, 1), "-50,00");
    lijst.Unload();

    // An unbalanced memorial journal refuses the unload; the administration stays marked open.
    HuidigDagboek = QStringList{"MEMORI", "N", "0", "", ""};
    // One cent is enough to refuse, so there is no tolerance.
    DagboekVerschil = platform::Bedrag::Centen(1);
    EXPECT_FALSE(f.Unload());
    EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingDagboekSaldo);
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT MVorig FROM TABELA").toInt(), 1);
    // With the difference back at zero the same call succeeds, which shows that the refusal left
    // the form in a state to be unloaded later.
    DagboekVerschil = {};
    EXPECT_TRUE(f.Unload());
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT MVorig FROM TABELA").toInt(), 0);
}

// The keys are tried in one session, and F10 twice because it has to lead back as well.
TEST_F(frmBoekhoudingTest, KeysBF5AndF10TwiceActAsTheMenuSays) {
    ASSERT_TRUE(Startup::FillProgramFolder());
    MaakAdministratie("TWEE", false, "Tweede bv");
    // F10 takes its target from this setting, so it has to name an administration that exists.
    Registry::Instance().RegSave("DatabaseNaamF10", "TWEE");
    auto& f = Start();
    // A copy, because the switch to TWEE overwrites BedrijfsNaam and the name is needed again
    // after the second F10.
    const QString demoNaam = BedrijfsNaam;

    Toets(f, Qt::Key_B);
    EXPECT_EQ(HuidigeMenuKnop, "menuknop1");
    // The journal list is closed again: a key typed while it is open would be its own.
    SluitAlleSchermen();
    // The home screen is shown again so that the next key finds it and not a screen that was just
    // closed.
    FormRegistry::Get<frmBoekhouding>().Show();

    Toets(f, Qt::Key_F5);
    EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingEvenwicht);

    Toets(f, Qt::Key_F10);
    EXPECT_EQ(HuidigeDatabaseNaam, "TWEE");
    // Name, open file and grid are checked apart, since a switch could change one and leave
    // another behind.
    EXPECT_TRUE(DatabaseVerbinding->Path().endsWith("TWEE.db"));
    EXPECT_EQ(Rij(f, frmBoekhouding::Naam), "TWEEDE BV"); // in capitals, as at opening
    Toets(f, Qt::Key_F10);
    EXPECT_EQ(HuidigeDatabaseNaam, "DEMO");
    EXPECT_EQ(Rij(f, frmBoekhouding::Naam), demoNaam.toUpper());
    // The switch exchanges the current and the previous name: after TWEE and back, DEMO is current
    // and TWEE is the one that F10 would take next.
    EXPECT_EQ(VorigeDatabaseNaam, "TWEE");
}

// Starting the product fills in the function that the menus ask before they open a screen.
TEST_F(frmBoekhoudingTest, TheGateAsksWhetherTheAdministrationCanBeUsed) {
    Start();
    // Asserted before the first call, because calling it while it is unset would end the whole
    // test program.
    ASSERT_TRUE(MenuRoute::IsdeDatabaseGoed);
    EXPECT_TRUE(MenuRoute::IsdeDatabaseGoed());
    const QString map = HuidigeDatabaseDir;
    HuidigeDatabaseDir = ScratchPath("elders");
    EXPECT_FALSE(MenuRoute::IsdeDatabaseGoed());
    EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingGeenMap02);
    // The folder is put back first, so the last refusal can only come from the closed connection.
    HuidigeDatabaseDir = map;
    SluitDatabase(); // no connection to read: not usable
    EXPECT_FALSE(MenuRoute::IsdeDatabaseGoed());
}

// The list is opened by hand, as a proper end gives no reason to show it at the start.
TEST_F(frmBoekhoudingTest, ClickingTheBackgroundClosesEveryOtherScreen) {
    auto& f = Start();
    auto& lijst = FormRegistry::Get<frmControleRekeningenNew>();
    lijst.Show();
    ASSERT_TRUE(lijst.IsLoaded());
    QTest::mouseClick(static_cast<QWidget*>(f.Image1), Qt::LeftButton);
    EXPECT_FALSE(lijst.IsLoaded());
    EXPECT_TRUE(f.IsLoaded());
}

// After an unclean end the journal check opens in the work area at its design size with the
// keyboard; a key closes it and the home screen's one-key menu takes the next key.
TEST_F(frmBoekhoudingTest, TheJournalCheckAfterAnUncleanEndOpensInViewAndLeavesTheHomeScreensKeys) {
    // This follows the same start as the test with the kept mark, but through real focus and keys
    // on a window of fixed size.
    OnzuiverGestopt();
    if (HasFatalFailure()) return;
    Startup::StartMainWindow(Product::Boekhouding);
    QApplication::setActiveWindow(&MDIForm1::Instance());
    SchermZicht::HoofdvensterOp(QSize(1280, 800));
    auto& thuis = FormRegistry::Get<frmBoekhouding>();
    auto& lijst = FormRegistry::Get<frmControleRekeningenNew>();
    // The form may be loaded before it is visible, so the wait is for isVisible; the failure text
    // tells which of the two was missing.
    ASSERT_TRUE(WachtTot([&] { return lijst.isVisible(); }, 2000))
        << lijst.IsLoaded() << " " << Paneel3().toStdString() << " " << SchermZicht::Naam(QApplication::focusWidget()).toStdString();
    EXPECT_TRUE(SchermZicht::Fouten(lijst).isEmpty()) << SchermZicht::Fouten(lijst).join("; ").toStdString();
    ASSERT_NE(lijst.SubWindow(), nullptr);
    // Sizes are given in twips, 1440 to the inch. At 96 dots per inch that is 15 twips to a pixel,
    // so 4200 twips are 280 pixels.
    EXPECT_GE(lijst.width(), platform::Twips::ToPixels(4200));
    EXPECT_GE(lijst.height(), platform::Twips::ToPixels(2800));
    EXPECT_EQ(lijst.MSHFlexGrid1->TextMatrix(1, 0), "BANK");
    ASSERT_TRUE(SchermZicht::Toets(Qt::Key_Escape));
    ASSERT_TRUE(WachtTot([&] { return !lijst.isVisible(); }, 1000));
    QWidget* focus = QApplication::focusWidget();
    // The focus may be on the form itself or on a control inside it; both let the form's keys
    // work.
    EXPECT_TRUE(focus == &thuis || thuis.isAncestorOf(focus)) << SchermZicht::Naam(focus).toStdString();
    ASSERT_TRUE(SchermZicht::Toets(Qt::Key_B)); // "Boekingen"
    EXPECT_EQ(HuidigeMenuKnop, "menuknop1") << Paneel3().toStdString();
    EXPECT_FALSE(lijst.isVisible());
}

// An administration whose stored booking period is no date (31-02-2025): the other menus say
// why they do not open, the settings screen opens from its key to repair it, and after the
// repair the menus open again.
TEST_F(frmBoekhoudingTest, AStoredPeriodThatIsNoDateIsRepairedInTheSettingsScreen) {
    using S = frmAdministratieKenmerken;
    // The wrong date is written straight into the file, before the start, as the period is read
    // when the administration is opened.
    ASSERT_TRUE(Startup::FillProgramFolder());
    {
        platform::Database db;
        ASSERT_TRUE(db.Open(AdminDatabase::DatabasePad(DatabaseMap(), "DEMO", "DEMO")));
        ASSERT_TRUE(db.Exec("UPDATE TABELA SET Boekjaar = '2025', Boekja_van = '31-02-2025', "
                            "Boekja_tot = '31-12-2025'"));
    }
    Startup::StartMainWindow(Product::Boekhouding);
    SchermZicht::HoofdvensterOp(QSize(1280, 800));
    auto& thuis = FormRegistry::Get<frmBoekhouding>();
    auto& kenmerken = FormRegistry::Get<S>();
    // The start shows the settings screen with the stored text, the keyboard in it.
    ASSERT_TRUE(WachtTot([&] { return kenmerken.isVisible(); }, 2000)) << Paneel3().toStdString();
    ASSERT_TRUE(kenmerken.isAncestorOf(QApplication::focusWidget()))
        << SchermZicht::Naam(QApplication::focusWidget()).toStdString();
    EXPECT_EQ(kenmerken.Text1[S::PeriodeVan]->text(), "31-02-2025");
    // Another menu item says why it does not open.
    MDIForm1::Instance().MenuGekozen("mnuDagBoeken");
    // Find gives null for a form that was not made, where Get hands out a form in any case; so the
    // list can be asked for without bringing it into being.
    auto* lijst = FormRegistry::Find<frmDagBoekenNew>();
    EXPECT_FALSE(lijst && lijst->isVisible());
    EXPECT_EQ(Paneel3(), "De boekingsperiode van deze administratie is geen geldige datum. Herstel de periode "
                         "in Instellingen, Kenmerken Administratie.");
    // Its own menu item opens the settings screen as well.
    MDIForm1::Instance().MenuGekozen("mnuKenmerkenAdministratie");
    ASSERT_TRUE(kenmerken.isVisible()) << Paneel3().toStdString();
    ASSERT_TRUE(kenmerken.isAncestorOf(QApplication::focusWidget()))
        << SchermZicht::Naam(QApplication::focusWidget()).toStdString();
    // The repair, typed.
    while (kenmerken.HuidigVeld < S::PeriodeVan)
        ASSERT_TRUE(SchermZicht::Toets(Qt::Key_Return));
    // The loop stops at the first field that is not before PeriodeVan; this makes sure that it did
    // not jump past it.
    ASSERT_EQ(kenmerken.HuidigVeld, S::PeriodeVan);
    // Eight digits without dashes, since the field puts these in itself: 01012025 is stored as
    // 01-01-2025. The focus widget is asked again for each digit, in case the focus moves while
    // typing.
    for (QChar c : QStringLiteral("01012025"))
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    ASSERT_TRUE(SchermZicht::Toets(Qt::Key_Return));
    ASSERT_TRUE(SchermZicht::Toets(Qt::Key_W, Qt::ControlModifier));
    ASSERT_TRUE(SchermZicht::Toets(Qt::Key_Return));
    // Read from the database and not from the field, so the repair counts only once it is stored.
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT Boekja_van FROM TABELA").toString(), "01-01-2025")
        << Paneel3().toStdString();
    // At most three times Esc: the number needed depends on where the focus is, and the limit
    // keeps a screen that refuses to close from hanging the test.
    for (int i = 0; i < 3 && kenmerken.isVisible(); ++i)
        ASSERT_TRUE(SchermZicht::Toets(Qt::Key_Escape));
    ASSERT_FALSE(kenmerken.isVisible()) << Paneel3().toStdString();
    QWidget* w = QApplication::focusWidget();
    ASSERT_TRUE(w == &thuis || thuis.isAncestorOf(w)) << SchermZicht::Naam(w).toStdString();
    ASSERT_TRUE(SchermZicht::Toets(Qt::Key_B)); // "Boekingen"
    // Looked up again, because the earlier pointer was taken before the list had been opened by
    // this key and may be null.
    lijst = FormRegistry::Find<frmDagBoekenNew>();
    EXPECT_TRUE(lijst && lijst->isVisible()) << Paneel3().toStdString();
}

// The booking screen names the booking period of the administration, not the report period
// left in its settings (01-01-1900 to 31-12-9999 there).
TEST_F(frmBoekhoudingTest, TheBookingScreenNamesTheBookingPeriod) {
    // Both periods are stored with different years, so the title shows which of the two was used.
    ASSERT_TRUE(Startup::FillProgramFolder());
    {
        platform::Database db;
        ASSERT_TRUE(db.Open(AdminDatabase::DatabasePad(DatabaseMap(), "DEMO", "DEMO")));
        ASSERT_TRUE(db.Exec("UPDATE TABELA SET Boekjaar = '2026', Boekja_van = '01-01-2026', "
                            "Boekja_tot = '31-12-2026', VanDatum = '01-01-1900', TotDatum = '31-12-9999'"));
    }
    Startup::StartMainWindow(Product::Boekhouding);
    QApplication::setActiveWindow(&MDIForm1::Instance());
    SchermZicht::HoofdvensterOp(QSize(1280, 800));
    ASSERT_TRUE(SchermZicht::Toets(Qt::Key_B)); // "Boekingen"
    auto* lijst = FormRegistry::Find<frmDagBoekenNew>();
    ASSERT_TRUE(lijst && lijst->isVisible()) << Paneel3().toStdString();
    // Walks down to the journal KAS. The test on the last row ends the walk when there is no such
    // journal, instead of looping on a cursor that cannot go further.
    while (lijst->MSHFlexGrid1->Row() < lijst->MSHFlexGrid1->Rows() - 1 &&
           lijst->MSHFlexGrid1->TextMatrix(lijst->MSHFlexGrid1->Row(), frmDagBoekenNew::Dagboek) != "KAS")
        ASSERT_TRUE(SchermZicht::Toets(Qt::Key_Down));
    ASSERT_TRUE(SchermZicht::Toets(Qt::Key_Return));
    auto* s = FormRegistry::Find<frmBalans1New>();
    ASSERT_TRUE(s && s->isVisible()) << Paneel3().toStdString();
    EXPECT_TRUE(s->windowTitle().contains("Boekingsperiode:  01-01-2026 tot en met 31-12-2026"))
        << s->windowTitle().simplified().toStdString();
    // The end year of the report period, which appears nowhere else in these settings; finding it
    // would mean that the wrong pair was taken.
    EXPECT_FALSE(s->windowTitle().contains("9999")) << s->windowTitle().simplified().toStdString();
    s->UnloadWithoutAsking();
}

// The home screen stays open behind every screen: its frame has no control box, so a click where
// an ordinary frame has its close button leaves it with its grid and its keys; its title bar is
// empty.
TEST_F(frmBoekhoudingTest, TheHomeScreenHasNoControlBoxAndAnEmptyCaption) {
    auto& f = Start();
    ASSERT_TRUE(f.IsLoaded());
    QMdiSubWindow* sub = f.SubWindow();
    ASSERT_NE(sub, nullptr);
    // A maximized subwindow has no title bar of its own inside the work area, so there would be no
    // place to click.
    ASSERT_FALSE(sub->isMaximized());
    EXPECT_EQ(sub->windowTitle(), "");
    ASSERT_TRUE(KlikOpDeSluitknopPlek(*sub));
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.MSHFlexGrid1->isVisible());
    Toets(f, Qt::Key_F5); // the one-key menu still answers
    EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingEvenwicht);
}
