/*
 * Starts the bookkeeping and the service product inside the test process and checks what the main
 * window then shows, allows and closes. A test usually goes through Start, steers the window by
 * its menu items, panels or keys, and reads the result back from the window, FormRegistry,
 * MessageService and the globals in module1ext. Those globals, the registry of screens and the
 * window itself are shared by the whole process, so a test sets its values after the start and
 * resets the state before starting a second product. The stop requests of the system are tested on
 * a child process, since they end the program that receives them.
 */
#include "shell/MDIForm1.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "platform/Database.h"
#include "platform/LockRoster.h"
#include "platform/MessageService.h"
#include "platform/ProcessState.h"
#include "platform/Twips.h"
#include "service/frmVorerezIrerized.h"
#include "shell/EersteStart.h"
#include "shell/FormRegistry.h"
#include "shell/Installatie.h"
#include "shell/Registry.h"
#include "shell/SchermAanpassing.h"
#include "shell/MenuRoute.h"
#include "shell/Startup.h"
#include "shell/StatusPanel.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Computer.h"
#include "shell/module1ext_Database.h"
#include "support/TestFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QThread>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <iostream>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#endif

namespace {

// One row gives a menu's control name and its expected visibility in each product. A row with
// false twice, such as mnuTabelBeheer, is a menu that neither product shows in its bar.
struct MenuState {
    const char* name;
    bool serviceVisible;
    bool boekhoudingVisible;
};

// Top-level menus (and the revenue sub-menu) after each product's home screen has loaded.
const MenuState kMenuSets[] = {
    {"mnuProgramma", true, false},
    {"mnuBoekhouding", true, false},
    {"mnuMailBoek", true, false},
    {"mnuRapportages", true, false},
    {"mnuStamgegevens", true, false},
    {"mnuRoutelijsten", true, false},
    {"mnuAgenda", true, false},
    {"mnuPlanning", true, false},
    {"mnuRelaties1", true, false},
    {"mnuTelefoonBoek", true, false},
    {"mnuInstellingenDUVA", true, false},
    {"mnuHelpmenuDUVA", true, false},
    {"mnuAgendaMenu", false, false},
    {"mnuListViewMenu", false, false},
    {"mnuMailMenu1", false, false},
    {"mnuMailmenu1SelecteerRegel", false, false},
    {"mnuMailmenu3SelecteerRegel", false, false},
    {"mnuConversieDOSTabellen", false, false},
    {"mnuTabelBeheer", false, false},
    {"mnuPlanningenMenu", false, false},
    {"mnuDagBoeken", false, true},
    {"mnuOverzichten", false, false},
    {"mnuMutaties", false, true},
    {"mnuPeriodeCijfers", false, true},
    {"mnuRelaties2", false, true},
    {"mnuFacturen", false, true},
    {"mnuGrootboek", false, true},
    {"mnuTeleBanking", false, true},
    {"mnuAfdrukken", false, true},
    {"mnuBTW", false, true},
    {"mnuInstellingenKEL", false, true},
    {"mnuHelpmenuKEL", false, true},
    {"mnuStatistiek", false, true},
};

// A screen that refuses to close while asked to, as the booking screen does with an open
// journal balance.
class frmWeigert : public Form {
  public:
    frmWeigert() : Form("frmWeigert") {}
    bool weiger = false;
    int vragen = 0;
    // Counted apart from the question, so a test can tell a refused close (still 0) from one that
    // went through (1).
    int unloads = 0;

  protected:
    // Returning false keeps the screen loaded. The refusal also writes its reason in the message
    // panel, without a beep, and the tests read that text back to see that nothing in the rest of
    // the close has overwritten it.
    bool Form_QueryUnload() override {
        ++vragen;
        if (weiger)
            MDIForm1::Instance().Mededeling(
                "Het dagboeksaldo is niet 0. U moet voor het afsluiten het dagboeksaldo 0 "
                "maken.",
                Kleur::Rood, Kleur::Wit, 0);
        return !weiger;
    }
    void Form_Unload() override { ++unloads; }
};

// Reads the colour from a rendering of the panel instead of from its palette, so it proves what is
// painted. The point must lie inside the panel, because QImage has no valid pixel outside its
// bounds.
QColor PixelIn(QLabel* panel, QPoint at) {
    return QColor(panel->grab().toImage().pixel(at));
}

} // namespace

// Fixture for the tests that need the main window in this process; the child program further down
// has a test suite name of its own.
class MDIForm1Test : public SuiteTest {
  protected:
    // The instance is fetched after the start, so the reference belongs to the window that was
    // just started. A test that resets the process state must call this again and drop the
    // reference it had.
    MDIForm1& Start(Product p) {
        Startup::StartMainWindow(p);
        return MDIForm1::Instance();
    }
};

TEST_F(MDIForm1Test, EachProductShowsItsOwnMenuSetCaptionAndPanels) {
    for (Product p : {Product::Boekhouding, Product::Service}) {
        // The second pass must begin as a fresh program would, without the window, tag and globals
        // of the first product.
        platform::ProcessState::ResetAll();
        const bool service = p == Product::Service;
        SCOPED_TRACE(service ? "service" : "boekhouding");
        MDIForm1& main = Start(p);
        EXPECT_TRUE(main.isVisible());
        EXPECT_TRUE(main.isMaximized());
        // The tag holds the name of the home screen. ToonMenuItems goes by it to choose the menu
        // set, so a wrong tag would show up below as a whole column of wrong menus.
        EXPECT_EQ(main.Tag, service ? "frmVorerezIrerized" : "frmBoekhouding");
        EXPECT_EQ(module1ext::ProgrammaVersie, "43");
        for (const auto& m : kMenuSets) {
            QAction* a = main.MenuItem(m.name);
            // Stops here on an unknown name, as the next line dereferences the action. The
            // streamed name tells which row it was.
            ASSERT_NE(a, nullptr) << m.name;
            EXPECT_EQ(a->isVisible(), service ? m.serviceVisible : m.boekhoudingVisible) << m.name;
        }
        // "Boekhouding" is hidden but enabled in the bookkeeping product, shown but disabled
        // in the service product.
        EXPECT_EQ(main.MenuEnabled("mnuBoekhouding"), !service);
        // These three do not depend on the product: the same answers are expected in both passes.
        EXPECT_FALSE(main.MenuEnabled("mnuSMSTest"));
        EXPECT_FALSE(main.MenuEnabled("mnuAfdrukkenEenRekening"));
        EXPECT_TRUE(main.MenuEnabled("mnuInstellingenResolve"));
        if (service) {
            EXPECT_EQ(main.windowTitle(), frmVorerezIrerized::Titel);
            EXPECT_FALSE(main.windowTitle().contains("boekhouden", Qt::CaseInsensitive));
            EXPECT_TRUE(main.windowTitle().contains("2010"));
            EXPECT_EQ(main.PanelTekst(1), frmVorerezIrerized::Panel1Tekst);
            EXPECT_EQ(main.statusBar()->font().pointSize(), 10);
        } else {
            EXPECT_EQ(main.windowTitle(),
                      "Brookvaltimers 2010 - Boekhouden voor boekhoudkantoren en bedrijven");
            EXPECT_EQ(main.PanelTekst(1), frmBoekhouding::Panel1Tekst);
            EXPECT_TRUE(module1ext::BoekhoudingGeladen);
        }
        // The home screen is back on view after its fitting at start.
        Form* home = service ? static_cast<Form*>(FormRegistry::Find<frmVorerezIrerized>())
                             : static_cast<Form*>(FormRegistry::Find<frmBoekhouding>());
        // The two home screens are different classes, so both pointers were cast to their common
        // base Form to fit one conditional expression.
        ASSERT_NE(home, nullptr);
        EXPECT_TRUE(home->IsLoaded());
        ASSERT_NE(home->SubWindow(), nullptr);
        EXPECT_TRUE(home->SubWindow()->isVisible());
        // The home screen has to be a child inside this window's MDI area; a visible screen in a
        // window of its own would pass the checks above but not this one.
        EXPECT_EQ(home->SubWindow()->mdiArea(), main.MdiArea());
    }
}

TEST_F(MDIForm1Test, MenuControlsCarryTheirNamesCaptionsAndDesignStates) {
    // Taken without a start, so no home screen has set the tag and the menus still have the states
    // they were built with.
    MDIForm1& main = MDIForm1::Instance();
    struct Item {
        const char* name;
        const char* caption;
        bool visible;
        bool enabled;
    };
    // Visible and enabled are separate columns because they vary independently: mnuSMSTest is
    // visible but disabled, mnuInstellingenResolve hidden but enabled. Captions are compared
    // literally, with their ampersands and double spaces.
    const Item items[] = {
        {"mnuAfsluiten", "Afsluiten", true, true},
        {"mnuRapportages", "Overzichten", true, true},
        {"mnuPeriodiekenBalans", "&Balans", true, true},
        {"mnuPeriodiekenBalansKort", "Ba&lans Kort", true, true},
        {"mnuPeriodiekenPeriodes", "Instellen en Beheren Periodes", false, true},
        {"mnuOmzetperFactuur", "&Gefactureerde Omzet per  factuur", true, true},
        {"mnuOmzetperklantperfactuur", "&Gefactureerde Omzet per klant per factuur", false, true},
        {"mnuStatistiek", "OmzetCijfers", true, true},
        {"mnuBTWRekeningen", "BT&W-Rekeningen", true, true},
        {"mnuInstellingBackupenRestore", "&BackUp en Restore Database", true, true},
        {"mnuInstellingenMutatieBestandBackUpenRestoreRestore", "Restore DataBase", true, true},
        {"mnuInstellingenBoekingenScherm", "Instellingen BoekingenScherm", false, false},
        {"mnuInstellingenResolve", "Resolve Hostname from IP", false, true},
        {"mnuDUVAInstellingenScherm", "Instellingen", false, true},
        {"mnuSMSTest", "SMS", true, false},
        {"mnuMailmenu2VerwijderRegel", "Verwijder Regel", false, false},
        {"mnuOverzichten", "Overzichten", false, false},
        {"mnuServHisVerwijderen", "VerWijderen", true, true},
        {"mnuCreateandUpdateField33", "Creeren en Updaten Field33", true, true},
    };
    for (const auto& i : items) {
        QAction* a = main.MenuItem(i.name);
        ASSERT_NE(a, nullptr) << i.name;
        EXPECT_EQ(a->text(), i.caption) << i.name;
        EXPECT_EQ(a->isVisible(), i.visible) << i.name;
        // Asked of the main window and not of the action, because Qt ties an action's enabled
        // state to its visibility, which would blur the hidden but enabled rows.
        EXPECT_EQ(main.MenuEnabled(i.name), i.enabled) << i.name;
        EXPECT_EQ(a->isVisible(), i.visible) << i.name; // asking left it as it was
    }
    // Before a home screen names the product, the menu-set routine leaves the design alone.
    main.ToonMenuItems();
    EXPECT_TRUE(main.MenuItem("mnuConversieDOSTabellen")->isVisible());
    EXPECT_TRUE(main.MenuItem("mnuProgramma")->isVisible());
    EXPECT_TRUE(main.MenuItem("mnuDagBoeken")->isVisible());
    // Sub-menus are reachable for pop-ups; the separator line sits in the service overviews.
    ASSERT_NE(main.Menu("mnuListViewMenu"), nullptr);
    // The index counts from 0 and includes hidden entries, so this is the seventh action of the
    // menu. Adding an item before the separator shifts it.
    EXPECT_EQ(main.Menu("mnuRapportages")->actions().at(6)->isSeparator(), true);
    // An unknown name gives a null pointer instead of a new or default action; the null checks in
    // the other tests rely on that.
    EXPECT_EQ(main.MenuItem("mnuNietBestaand"), nullptr);
}

TEST_F(MDIForm1Test, SmsStaysDisabledAlsoOnTheClientFirmsComputers) {
    MDIForm1& main = MDIForm1::Instance();
    // Uses the first three characters of this computer's own name, so the prefix matches on
    // whatever machine the test runs. Even with a match the item must stay disabled.
    main.SmsComputerPrefix = module1ext::GetComputerNaam().left(3);
    // Setting the tag by hand is enough to choose the service menus; no home screen needs to be
    // loaded for it.
    main.Tag = "frmVorerezIrerized";
    main.ToonMenuItems();
    main.ToonMenuItems(); // may run again with the same result
    EXPECT_FALSE(main.MenuEnabled("mnuSMSTest"));
    EXPECT_TRUE(main.MenuItem("mnuSMSTest")->isVisible());
    EXPECT_FALSE(main.MenuItem("mnuStatistiek")->isVisible());
}

TEST_F(MDIForm1Test, ChosenItemsRunTheirHandlerOrSayTheScreenIsNotThereYet) {
    // Without any administration the start would show the administration chooser; this test is
    // about the menu road alone, so it starts without that screen.
    MenuRoute::RegistreerScherm("frmAdministratieKiezenNew", [] { return static_cast<Form*>(nullptr); });
    MDIForm1& main = Start(Product::Boekhouding);
    // No handler has been set for this item yet, so choosing it must give the fallback message, in
    // black on green as an ordinary notice and not in the red of a refusal.
    main.MenuItem("mnuPeriodiekenBalans")->trigger();
    EXPECT_EQ(main.PanelTekst(3), "Dit onderdeel is nog niet beschikbaar.");
    EXPECT_EQ(main.Panel(3)->palette().color(QPalette::Window), QColor(0, 255, 0));

    QStringList gekozen;
    // From here on the same item runs its handler instead of the fallback. The handlers write to a
    // list, so the comparison below checks the order and the number of calls as well as the names.
    main.SetMenuHandler("mnuPeriodiekenBalans", [&] { gekozen << "balans"; });
    main.SetMenuHandler("mnuDagBoeken", [&] { gekozen << "boekingen"; });
    main.SetMenuHandler("mnuFacturen", [&] { gekozen << "facturen"; });
    main.MenuItem("mnuPeriodiekenBalans")->trigger();
    main.MenuItem("mnuDagBoeken")->trigger(); // a top-level menu without items is a command
    // Opening "Facturen" is an action of its own.
    QMenu* facturen = main.Menu("mnuFacturen");
    ASSERT_NE(facturen, nullptr);
    // popup returns at once, where exec would wait for a choice and block the test. Hiding the
    // menu right after it leaves no open pop-up behind.
    facturen->popup(main.mapToGlobal(QPoint(10, 10)));
    facturen->hide();
    EXPECT_EQ(gekozen, QStringList({"balans", "boekingen", "facturen"}));
    // A hidden or disabled item cannot be chosen.
    gekozen.clear();
    main.MenuItem("mnuOverzichten")->trigger();
    EXPECT_TRUE(gekozen.isEmpty());
}

TEST_F(MDIForm1Test, ARefusingScreenStopsTheWholeClose) {
    MDIForm1& main = Start(Product::Boekhouding);
    auto& scherm = FormRegistry::Get<frmWeigert>();
    scherm.Show();
    scherm.weiger = true;
    // Filled beforehand, so the empty value after the close proves that the attempt clears it,
    // even though the close itself is refused.
    module1ext::HuidigeMenuKnop = "menuknop1";
    // QWidget::close returns false when the window did not accept the close event.
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(module1ext::HuidigeMenuKnop.isEmpty());
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(scherm.IsLoaded());
    // No screen may be unloaded before all have agreed: neither the refusing screen nor the home
    // screen, checked next, has gone. Otherwise a refusal would leave the user with half of the
    // screens closed.
    EXPECT_EQ(scherm.unloads, 0);
    EXPECT_TRUE(FormRegistry::Find<frmBoekhouding>()->IsLoaded());
    EXPECT_EQ(main.PanelTekst(3),
              "Het dagboeksaldo is niet 0. U moet voor het afsluiten het dagboeksaldo 0 maken.");

    scherm.weiger = false;
    // The same window and screens are closed a second time, which also shows that the refused
    // attempt left nothing behind that blocks a later one.
    EXPECT_TRUE(main.close());
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(scherm.IsLoaded());
    EXPECT_EQ(scherm.unloads, 1);
    EXPECT_FALSE(FormRegistry::Find<frmBoekhouding>()->IsLoaded());
}

TEST_F(MDIForm1Test, AfsluitenClosesScreensAndTheDatabaseBeforeTheWindow) {
    MDIForm1& main = Start(Product::Service);
    auto& scherm = FormRegistry::Get<frmWeigert>();
    scherm.Show();
    // The global owns the connection, so the test hands over a database of its own in the scratch
    // folder and keeps no pointer to it.
    module1ext::DatabaseVerbinding = std::make_unique<platform::Database>();
    ASSERT_TRUE(module1ext::DatabaseVerbinding->Open(ScratchPath("DuvaDEMO.db"),
                                                     platform::Database::OpenMode::CreateIfMissing));
    // A refusing screen keeps everything as it was, the connection included.
    scherm.weiger = true;
    main.MenuItem("mnuAfsluiten")->trigger();
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(scherm.IsLoaded());
    // Must come before the IsOpen call, which would go through a null pointer if the refused close
    // had already given up the connection.
    ASSERT_NE(module1ext::DatabaseVerbinding, nullptr);
    EXPECT_TRUE(module1ext::DatabaseVerbinding->IsOpen());

    scherm.weiger = false;
    main.MenuItem("mnuAfsluiten")->trigger();
    // Here the connection object itself has to be gone, not just closed.
    EXPECT_EQ(module1ext::DatabaseVerbinding, nullptr);
    EXPECT_FALSE(scherm.IsLoaded());
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(FormRegistry::Find<frmVorerezIrerized>()->IsLoaded());
    // Asked of the file and not of the connection: after the exit the database must no longer
    // count as in use.
    EXPECT_FALSE(platform::Database::IsInUse(ScratchPath("DuvaDEMO.db")));
}

TEST_F(MDIForm1Test, F4OnTheServiceHomeScreenAsksBeforeEnding) {
    MDIForm1& main = Start(Product::Service);
    auto* home = FormRegistry::Find<frmVorerezIrerized>();
    // The answer is queued before the key press, because keyClick returns only after the key has
    // been handled, and by then the question has been asked and answered.
    platform::MessageService::QueueAnswer(platform::vbNo);
    QTest::keyClick(home, Qt::Key_F4);
    ASSERT_EQ(platform::MessageService::Shown().size(), 1u);
    EXPECT_EQ(platform::MessageService::Shown().front().prompt, "Wilt u het programma nu echt afsluiten?");
    // The low three bits of a message box style hold the choice of buttons. The mask drops the
    // icon and default-button bits, so those may change without breaking this check.
    EXPECT_EQ(platform::MessageService::Shown().front().style & 7, platform::vbYesNo);
    EXPECT_TRUE(main.isVisible());

    platform::MessageService::QueueAnswer(platform::vbYes);
    QTest::keyClick(home, Qt::Key_F4);
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(home->IsLoaded());
}

// --- small actions ------------------------------------------------------------------------------

TEST_F(MDIForm1Test, NawItemPutsTheCustomersAddressOnTheClipboardOneMemberALine) {
    MDIForm1& main = Start(Product::Service);
    // An old text on the clipboard makes sure that the result for no customer is really written
    // and not just left over.
    QGuiApplication::clipboard()->setText("oud");
    main.MenuItem("mnuSelecterenNAWGegevens")->trigger();
    // Five members joined by four line ends: with all members empty, just the four line ends
    // remain.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "\r\n\r\n\r\n\r\n"); // no customer: empty lines

    module1ext::KlantGegevens = {};
    module1ext::KlantGegevens.Naam = "A";
    module1ext::KlantGegevens.Bezoekadres = "B";
    module1ext::KlantGegevens.PostCode = "1234 AB";
    module1ext::KlantGegevens.Woonplaats = "C";
    module1ext::KlantGegevens.ContactPersoon = "D";
    main.MenuItem("mnuSelecterenNAWGegevens")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "A\r\nB\r\n1234 AB\r\nC\r\nD");
    module1ext::KlantGegevens.Bezoekadres.clear();
    // Goes straight to the routine by the item's name, without the action, and must do the same
    // work.
    main.MenuGekozen("mnuSelecterenNAWGegevens");
    // An empty member keeps its line, so the postcode stays on the third line for whoever pastes
    // the address.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "A\r\n\r\n1234 AB\r\nC\r\nD");
    EXPECT_TRUE(main.isVisible()); // no gate, no screen closed, nothing said
    EXPECT_NE(main.PanelTekst(3), Melding::NietBeschikbaar);
}

TEST_F(MDIForm1Test, ResolveItemShowsOnlyOnTheServerWithTheAdministrationAndTheMarker) {
    MDIForm1& main = Start(Product::Boekhouding);
    module1ext::HuidigeDatabaseDir = ScratchPath("Database");
    module1ext::AdministratieMap = module1ext::HuidigeDatabaseNaam = "TEST";
    // Asked for after the folder and the names have been set, since the path is meant to follow
    // from them. The folder is made here; the file itself comes and goes per case.
    const QString bestand = module1ext::AdministratieBestand();
    const QString markering = ScratchPath("ghost.exe");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(bestand).absolutePath()));
    // The item needs all three conditions. The first case has them all, the next three each lack
    // one, and the last has none, so a condition that is skipped shows up in its own row.
    struct Geval {
        bool server, administratie, marker, zichtbaar;
    } gevallen[] = {{true, true, true, true},
                    {false, true, true, false},
                    {true, false, true, false},
                    {true, true, false, false},
                    {false, false, false, false}};
    for (const auto& g : gevallen) {
        // The name is written in lower case, so the comparison with this computer's name has to
        // ignore case. Any other name stands for a workstation that is not the server.
        Installatie::Zet("ServiceServer",
                         g.server ? module1ext::GetComputerNaam().toLower() : "ANDERE-SERVER");
        Installatie::Zet("OntwikkelaarsMarkering", markering);
        // Both files are removed first, so that no case inherits a file from the one before it.
        QFile::remove(bestand);
        QFile::remove(markering);
        // The unnamed QFile creates an empty file and closes it at the end of the statement. That
        // is enough, as nothing is written to either file.
        if (g.administratie) QFile(bestand).open(QIODevice::WriteOnly);
        if (g.marker) QFile(markering).open(QIODevice::WriteOnly);
        // Set to the opposite of the expected state, so the call has to change it; a routine that
        // does nothing fails in every row.
        main.MenuItem("mnuInstellingenResolve")->setVisible(!g.zichtbaar);
        main.MaakResolveIPnaarHostNameZichtbaar();
        EXPECT_EQ(main.MenuItem("mnuInstellingenResolve")->isVisible(), g.zichtbaar)
            << g.server << g.administratie << g.marker;
    }
}

TEST_F(MDIForm1Test, ComputerNameCheckLeavesTheLastCharacterOutAndRefusesABlankName) {
    MDIForm1& main = Start(Product::Service);
    const QString hier = module1ext::GetComputerNaam();
    // With a name of one character nothing would remain once the last one is left out, and the
    // cases below would lose their meaning.
    ASSERT_GE(hier.size(), 2);
    // Differs from this computer's name in the first character only: "pc12" becomes "xc12", and a
    // name that starts with x gets a y.
    const QString ander = QString(hier).replace(0, 1, hier[0] == 'x' ? "y" : "x");
    struct Geval {
        QString naam;
        // The second case changes the last character to another one: "pc12" becomes "pc19" and
        // "pc19" becomes "pc18". Both count as this computer, while a different first character
        // does not.
        bool goed;
    } gevallen[] = {{hier, true},
                    {hier.chopped(1) + (hier.back() == '9' ? "8" : "9"), true},
                    {ander, false},
                    {"", false},
                    {"   ", false}};
    for (const auto& g : gevallen) {
        // Clears the refusal of the previous case, which would otherwise still be standing when a
        // good name is checked.
        main.VerwijderMededeling();
        EXPECT_EQ(main.ControleerComputerNaam(g.naam), g.goed) << g.naam.toStdString();
        // Compares two truth values: the message must appear on a refusal and must be absent when
        // the name is accepted.
        EXPECT_EQ(main.PanelTekst(3) == "Geef aan op welke computer de database staat (zie instellingen).",
                  !g.goed);
    }
}

// --- status bar -------------------------------------------------------------------------------

TEST_F(MDIForm1Test, MededelingKeepsTheTextExactlyAndBeepsOnlyForOne) {
    MDIForm1& main = Start(Product::Boekhouding);
    // Spaces at both ends, a double space and a semicolon: text that trimming or splitting would
    // change.
    const QString tekst = "  Druk nogmaals op de knop Verwijderen;  regel 12 ";
    struct Geval {
        int beep;
        int piepen;
    };
    // The values -1 and 2 are there because the beep is not a yes or no flag: any nonzero value
    // but 1 must stay silent.
    for (const Geval g : {Geval{1, 1}, Geval{-1, 0}, Geval{0, 0}, Geval{2, 0}}) {
        // The counter runs on over the life of the window, so the difference around the call is
        // compared and not the total.
        const int voor = main.Piepen();
        main.Mededeling(tekst, Kleur::Rood, Kleur::Wit, g.beep);
        EXPECT_EQ(main.Piepen() - voor, g.piepen) << "beep " << g.beep;
    }
    EXPECT_EQ(main.PanelTekst(3), tekst);
    EXPECT_EQ(main.Panel(3)->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(main.Panel(3)->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    // The empty text leaves a panel in the background colour.
    main.Mededeling("", Kleur::Groen, Kleur::Zwart, 0);
    EXPECT_EQ(main.PanelTekst(3), "");
    // Checked on a painted pixel, because a panel that skips painting for an empty text could
    // still report the right palette.
    EXPECT_EQ(PixelIn(main.Panel(3), QPoint(5, 5)), QColor(0, 255, 0));
}

TEST_F(MDIForm1Test, StandardTextIsRestoredOnceAndAMessageLikeItIsLeftStanding) {
    MDIForm1& main = Start(Product::Boekhouding);
    // Set after the start, which fills this global itself. The folder need not exist, as the text
    // just quotes it.
    module1ext::HuidigeDatabaseDir = "/data/Database";
    main.Mededeling("Even geduld alstublieft..", Kleur::Groen, Kleur::Zwart, 0);
    main.VerwijderMededeling();
    EXPECT_EQ(main.PanelTekst(3), "De administraties staan in: /data/Database");
    EXPECT_EQ(main.Panel(3)->palette().color(QPalette::Window), MDIForm1::VbKleur(Kleur::ActieveRand));
    // The standard text stands: a second call paints nothing, even when the folder changed.
    module1ext::HuidigeDatabaseDir = "/elders/Database";
    main.VerwijderMededeling();
    EXPECT_EQ(main.PanelTekst(3), "De administraties staan in: /data/Database");
    // The standard text is recognised by how it begins, not by its colours or folder. This red
    // message begins the same way, so it is taken for the standard text and stays.
    main.Mededeling("De administraties staan in: nergens", Kleur::Rood, Kleur::Wit, 0);
    main.VerwijderMededeling();
    EXPECT_EQ(main.PanelTekst(3), "De administraties staan in: nergens");
    EXPECT_EQ(main.PanelTekst(2), ""); // the bookkeeping product's panel 2 is its home screen's
}

TEST_F(MDIForm1Test, ServiceStandardTextAlsoNamesTheDatabaseInPanel2) {
    MDIForm1& main = Start(Product::Service);
    module1ext::HuidigeDatabaseDir = "/data/Database";
    module1ext::HuidigeDatabaseNaam = "DuvaDEMO";
    main.Mededeling("Klant opgeslagen.", Kleur::Groen, Kleur::Zwart, 0);
    main.VerwijderMededeling();
    EXPECT_EQ(main.PanelTekst(3), "De database staat in: /data/Database");
    EXPECT_EQ(main.PanelTekst(2), "Het programma gebruikt: DuvaDEMO.db");
    // Panel 3 already shows the standard text, so the second call stops before it reaches panel 2,
    // and the old database name remains there.
    module1ext::HuidigeDatabaseNaam = "Duva";
    main.VerwijderMededeling();
    EXPECT_EQ(main.PanelTekst(2), "Het programma gebruikt: DuvaDEMO.db");

    // Without a product nothing changes.
    main.Tag = "iets anders";
    main.Mededeling("blijft", Kleur::Groen, Kleur::Zwart, 0);
    main.VerwijderMededeling();
    EXPECT_EQ(main.PanelTekst(3), "blijft");
}

TEST_F(MDIForm1Test, ClickingThePanelsGivesTheHintOnlyInTheBookkeepingProduct) {
    for (Product p : {Product::Boekhouding, Product::Service}) {
        platform::ProcessState::ResetAll();
        MDIForm1& main = Start(p);
        // A known message in red beforehand shows both outcomes: the bookkeeping product replaces
        // its text and colour, the service product leaves it alone.
        main.Mededeling("vorige melding", Kleur::Rood, Kleur::Wit, 0);
        QTest::mouseClick(main.Panel(1), Qt::LeftButton);
        if (p == Product::Boekhouding) {
            EXPECT_EQ(main.PanelTekst(3), "Hier klikt u om meer informatie over een melding te vinden.");
            EXPECT_EQ(main.Panel(3)->palette().color(QPalette::Window), QColor(0, 255, 0));
        } else {
            EXPECT_EQ(main.PanelTekst(3), "vorige melding");
        }
    }
}

TEST_F(MDIForm1Test, PanelTextPlacesTheTextByItsAlignment) {
    MDIForm1& main = Start(Product::Boekhouding);
    // Panel gives the general label type; the cast is needed to reach TextPosition, which belongs
    // to StatusPanel.
    auto* panel = static_cast<StatusPanel*>(main.Panel(2));
    const QFontMetrics fm(main.statusBar()->font());
    const QString tekst = "Het programma gebruikt: DEMO";
    // Measured in the status bar's font, the same one the panels are expected to draw with.
    // Another font in a panel would shift the right and centre positions.
    const int breedte = fm.horizontalAdvance(tekst);

    main.PanelText(2, tekst, Kleur::Wit, Kleur::Blauw, 0);
    // The last argument is the alignment: 0 is left, 1 is right with a margin of 2 pixels, 2 is
    // centred. For a panel of 300 pixels and a text of 200, x would be 0, 98 and 50.
    EXPECT_EQ(panel->TextPosition().x(), 0);
    main.PanelText(2, tekst, Kleur::Wit, Kleur::Blauw, 1);
    EXPECT_NEAR(panel->TextPosition().x() + breedte, panel->width() - 2, 1);
    main.PanelText(2, tekst, Kleur::Wit, Kleur::Blauw, 2);
    EXPECT_NEAR(panel->TextPosition().x(), (panel->width() - breedte) / 2, 1);
    EXPECT_EQ(main.PanelTekst(2), tekst);
    EXPECT_EQ(panel->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // Text is drawn: some pixel of the panel is blue.
    const QImage img = panel->grab().toImage();
    // The search stops at the first pure blue pixel. Smoothed letter edges mix with the white
    // background and do not match, so a pixel that a letter covers completely is what counts.
    bool blauw = false;
    for (int x = 0; x < img.width() && !blauw; ++x)
        for (int y = 0; y < img.height() && !blauw; ++y)
            blauw = QColor(img.pixel(x, y)) == QColor(0, 0, 255);
    EXPECT_TRUE(blauw);
}

TEST_F(MDIForm1Test, Panel3FillsTheBarAfterAResize) {
    MDIForm1& main = Start(Product::Boekhouding);
    using platform::Twips::ToPixels;
    EXPECT_EQ(main.Panel(1)->width(), ToPixels(3200));
    EXPECT_EQ(main.Panel(2)->width(), ToPixels(4100));
    // The start leaves the window maximised, and it has to be in its normal state before resize
    // can set the width.
    main.showNormal();
    // Growing and shrinking: the panels never hold the window at its old width.
    for (int breedte : {1000, 900, 1100, 600}) {
        main.resize(breedte, 600);
        QApplication::setActiveWindow(&main);
        QApplication::processEvents();
        // The narrowest width is the telling one: fixed panels that imposed a minimum width would
        // keep the window wider than 600.
        EXPECT_EQ(main.width(), breedte);
        const int bar = main.statusBar()->width();
        // Panel 3 gets what panels 1 and 2 leave of the bar, less 100 twips. The tolerance of one
        // pixel absorbs the rounding of the separate conversions.
        EXPECT_NEAR(main.Panel(3)->width(), bar - ToPixels(3200) - ToPixels(4100) - ToPixels(100), 1)
            << breedte;
    }
}

// --- start and end of the program -----------------------------------------------------------

TEST_F(MDIForm1Test, TheStandardTextStandsInTheMessagePanelFromTheStart) {
    // The program folder must be filled before the start, because the start opens an
    // administration from it, as the connection check below confirms.
    ASSERT_TRUE(EersteStart::VulProgrammaMap());
    MDIForm1& main = Start(Product::Boekhouding);
    ASSERT_TRUE(module1ext::DatabaseVerbinding && module1ext::DatabaseVerbinding->IsOpen());
    EXPECT_EQ(main.PanelTekst(3), Melding::AdministratiesStaanIn + module1ext::HuidigeDatabaseDir);
}

TEST_F(MDIForm1Test, ACleanExitClearsTheAdministrationsOpenMarker) {
    ASSERT_TRUE(EersteStart::VulProgrammaMap());
    MDIForm1& main = Start(Product::Boekhouding);
    ASSERT_TRUE(module1ext::DatabaseVerbinding && module1ext::DatabaseVerbinding->IsOpen());
    // Kept before the close, since the connection that knows the path is gone afterwards.
    const QString pad = module1ext::DatabaseVerbinding->Path();
    // The marker is 1 while the administration is open. If it were not checked here, the 0 at the
    // end could also come from a marker that was never set.
    EXPECT_EQ(module1ext::DatabaseVerbinding->Scalar("SELECT MVorig FROM TABELA").toInt(), 1);
    EXPECT_TRUE(main.close());
    // A second connection reads the marker from the file, so the value must really have been
    // written before the program let go of it.
    platform::Database db;
    ASSERT_TRUE(db.Open(pad));
    EXPECT_EQ(db.Scalar("SELECT MVorig FROM TABELA").toInt(), 0);
}

TEST_F(MDIForm1Test, AMissingAdministrationsFolderBringsTheHomeScreenBack) {
    MDIForm1& main = Start(Product::Boekhouding);
    auto* home = FormRegistry::Find<frmBoekhouding>();
    ASSERT_NE(home, nullptr);
    // Hidden first, so that its visibility at the end is the work of the folder check and not left
    // over from the start.
    home->Hide();
    // The name points into the scratch folder but is never created there, so the check meets a
    // folder that does not exist.
    Registry::Instance().RegSave("DatabaseDir", ScratchPath("bestaatniet"));
    module1ext::ControleerDatabaseDir();
    EXPECT_FALSE(module1ext::DatabaseDirBevestigd);
    EXPECT_TRUE(home->SubWindow()->isVisible());
    EXPECT_NE(main.PanelTekst(3), Melding::NietBeschikbaar);
}

TEST_F(MDIForm1Test, TheHomeScreenIsFittedToTheWindowsOwnSizeAndAgainAfterAResize) {
    MDIForm1& main = Start(Product::Boekhouding);
    auto* home = FormRegistry::Find<frmBoekhouding>();
    ASSERT_NE(home, nullptr);
    // Works out the expected size anew at each call from the window as it is then, so the same
    // lambda serves before and after the resize. The calculation is in twips, hence the conversion
    // on the way in and out.
    const auto verwacht = [&main] {
        using platform::Twips::FromPixels;
        using platform::Twips::ToPixels;
        const auto b = SchermAanpassing::BerekenBoekhouding(FromPixels(main.width()), FromPixels(main.height()),
                                                           FromPixels(main.statusBar()->height()), false);
        return QSize(ToPixels(b.schermBreedte), ToPixels(b.schermHoogte));
    };
    EXPECT_EQ(home->Venster()->size(), verwacht());

    main.showNormal();
    main.resize(1920, 1080);
    QCoreApplication::processEvents();
    // Stops if the platform did not grant the requested size, as the fixed numbers below hold for
    // 1920 by 1080 only.
    ASSERT_EQ(main.size(), QSize(1920, 1080));
    EXPECT_EQ(home->Venster()->size(), verwacht());
    // These two expectations do not go through BerekenBoekhouding, so a change in that calculation
    // cannot move both sides along. The width comes to 29 pixels less than the window, the height
    // to the window less three status bars: with a bar of 24 pixels that is 1008.
    EXPECT_NEAR(home->Venster()->width(), 1891, 2);
    EXPECT_NEAR(home->Venster()->height(), 1080 - 3 * main.statusBar()->height(), 2);
}

// Run only as a child process by the test below: the bookkeeping product as its executable runs
// it, in the program folder given on the command line; says "gestart" once its event loop runs.
TEST(ProgrammaKind, DISABLED_Draai) {
    // The settings paths are redirected before the program runs, so that the child reads and
    // writes in the parent's scratch folder and leaves the user's own settings alone.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qEnvironmentVariable("SUITE_KIND_INSTELLINGEN"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, qEnvironmentVariable("SUITE_KIND_INSTALLATIE"));
    Installatie::ZetBestand(qEnvironmentVariable("SUITE_KIND_INSTALLATIE") +
                            "/Brookvaltimers/Installatie.ini");
    // Nobody sits in front of the child to answer a box. What was shown is printed after the run
    // instead.
    platform::MessageService::SetScripted(true);
    // Start-up itself lets events run (the first start's upgrade); "gestart" waits for the
    // program's own event loop with its window on view.
    static std::function<void()> meld = [] {
        // loopLevel counts running event loops and stays 0 when the timer fires from a plain
        // processEvents call during start-up. Until a loop runs and the window is visible, the
        // function sets itself a new timer of 20 ms. std::endl flushes the word at once, which
        // matters because the parent reads it through a pipe.
        if (QThread::currentThread()->loopLevel() > 0 && FormRegistry::Find<MDIForm1>() &&
            FormRegistry::Find<MDIForm1>()->isVisible())
            std::cout << "gestart" << std::endl;
        else
            QTimer::singleShot(20, meld);
    };
    // Has to be set before RunProgram, which returns only when the program has ended.
    QTimer::singleShot(0, meld);
    const int rc = Startup::RunProgram(*qobject_cast<QApplication*>(qApp), Product::Boekhouding);
    // What a start that ends at once showed, for a parent that expects it to refuse.
    for (const auto& m : platform::MessageService::Shown())
        std::cout << "melding: " << m.prompt.toStdString() << std::endl;
    std::cout << "einde " << rc << std::endl;
    // An unset variable reads as 0, so a parent that names no expected result expects a normal
    // end.
    EXPECT_EQ(rc, qEnvironmentVariableIntValue("SUITE_KIND_UITKOMST"));
}

TEST_F(MDIForm1Test, AStopRequestOfTheSystemClosesTheProgramAsItsWindowsCloseDoes) {
#ifdef Q_OS_UNIX
    for (const int signaal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signaal == SIGTERM ? "SIGTERM" : "SIGINT");
        // The signal number in the folder names gives each round its own program folder, so the
        // second one does not start on files from the first.
        const QString map = ScratchPath(QString("programma%1").arg(signaal));
        QProcess kind;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("SUITE_KIND_INSTELLINGEN", ScratchPath(QString("instellingen%1").arg(signaal)));
        env.insert("SUITE_KIND_INSTALLATIE", ScratchPath("installatie"));
        kind.setProcessEnvironment(env);
        // Runs this same test executable again, limited to the child test. The extra flag is
        // needed because a test whose name begins with DISABLED_ is otherwise skipped even when
        // the filter names it.
        kind.start(QCoreApplication::applicationFilePath(),
                   {"--gtest_also_run_disabled_tests", "--gtest_filter=ProgrammaKind.DISABLED_Draai",
                    "--programmamap", map});
        QByteArray uit;
        // Output can arrive in pieces, so it is collected until the whole word with its line end
        // is there. If the child ends early or stays silent for a minute, the wait fails and the
        // child's error output is shown.
        while (!uit.contains("gestart\n")) {
            ASSERT_TRUE(kind.waitForReadyRead(60000)) << kind.readAllStandardError().toStdString();
            uit += kind.readAllStandardOutput();
        }
        const QString demo = QDir(map).filePath("Database/DEMO/DEMO.db");
        // Before the signal goes out, the roster must hold exactly one entry with the child's
        // process number. That shows the administration was in use, so its release below means
        // something.
        const auto lijst = platform::LockRoster::Entries(platform::Database::LockPathFor(demo));
        ASSERT_EQ(lijst.size(), 1u);
        EXPECT_EQ(lijst[0].process, kind.processId());

        ::kill(pid_t(kind.processId()), signaal);
        ASSERT_TRUE(kind.waitForFinished(60000));
        // A process that dies of the signal itself counts as a crash exit. A normal exit with code
        // 0 shows that the program took the request and closed by its own road.
        EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(kind.exitCode(), 0) << kind.readAllStandardOutput().toStdString();
        EXPECT_FALSE(QFile::exists(platform::Database::LockPathFor(demo)));
        platform::Database db;
        ASSERT_TRUE(db.Open(demo));
        // The same marker as after closing the window, so the signal must have led through the
        // full clean-up.
        EXPECT_EQ(db.Scalar("SELECT MVorig FROM TABELA").toInt(), 0);
    }
#endif
}

// The product's own executable, started as the desktop starts it, stopped by the system while
// its start waits in a message box (an administration that cannot be read).
TEST_F(MDIForm1Test, AStopRequestWhileTheStartShowsAMessageBoxEndsTheProgram) {
#ifdef Q_OS_UNIX
    const QString map = ScratchPath("programma");
    const QString demo = QDir(map).filePath("Database/DEMO/DEMO.db");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(demo).path()));
    {
        // The inner block closes the file, and so writes it out, before the child is started.
        QFile f(demo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x')); // no database at all
    }
    QProcess kind;
    auto env = QProcessEnvironment::systemEnvironment();
    // The executable gets no test settings of its own, so its home, configuration and data folders
    // are moved into the scratch folder to keep the user's files out of it.
    env.insert("HOME", ScratchPath("thuis"));
    env.insert("XDG_CONFIG_HOME", ScratchPath("thuis/config"));
    env.insert("XDG_DATA_HOME", ScratchPath("thuis/data"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Switches on the log line that tells when a message box opens. The test waits for that line,
    // so without this rule it would never know when to send the signal.
    env.insert("QT_LOGGING_RULES", "suite.meldingen.info=true");
    kind.setProcessEnvironment(env);
    kind.setProcessChannelMode(QProcess::MergedChannels); // the log line comes on stderr
    kind.start(SUITE_BOEKHOUDING_EXE, {"--programmamap", map});
    ASSERT_TRUE(kind.waitForStarted(10000));
    QByteArray fout;
    while (!fout.contains("message box open")) {
        ASSERT_TRUE(kind.waitForReadyRead(60000)) << fout.toStdString();
        fout += kind.readAll();
    }
    ::kill(pid_t(kind.processId()), SIGTERM);
    // The result is kept and checked later, so that a child that does not stop is killed first and
    // cannot outlive the test.
    const bool geeindigd = kind.waitForFinished(20000);
    if (!geeindigd) {
        kind.kill();
        kind.waitForFinished(5000);
    }
    ASSERT_TRUE(geeindigd) << "one SIGTERM did not end the program";
    EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kind.exitCode(), 0);
    // No second box was shown on the way out, and no roster line or swap is left behind.
    fout += kind.readAll();
    // Counted over all the output from the start: the one box awaited above, and no other after
    // the signal.
    EXPECT_EQ(fout.count("message box open"), 1) << fout.toStdString();
    EXPECT_FALSE(QFile::exists(platform::Database::LockPathFor(demo)));
    EXPECT_EQ(QFileInfo(demo).size(), 4096); // the unreadable file is left as it was
#endif
}
