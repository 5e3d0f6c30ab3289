/*
 * Tests the route from a chosen menu item to its screen: the gate that allows or refuses, the
 * table row that gives an item its code, flags and screen, and the opening itself. The fixture
 * brings the module1ext globals and a real database file into a state in which the gate passes. A
 * test then disturbs part of that state, calls the gate or picks an item, and reads the result
 * from the return value, the message in Paneel3, the globals or the loaded forms. Because that
 * state is global, cases sharing one test put back what they changed before the next case runs.
 */
#include "shell/MenuRoute.h"
#include "bookkeeping/admin/AdminDatabase.h"
#include "shell/Form.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/Registry.h"
#include "shell/frmLogIn.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Database.h"
#include "shell/module1ext_Schermen.h"
#include "support/TestFixture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

using namespace module1ext;

namespace {
// Takes the place of the booking screen by carrying its form name. It copies HuidigeMenuKnop while
// loading, so a test can tell that the code was stored before the screen loaded; a code stored
// afterwards would leave the previous one in codeBijLaden.
class frmProefScherm : public Form {
  public:
    frmProefScherm() : Form("frmDagBoekenNew") {}
    QString codeBijLaden;
    int geladen = 0;

  protected:
    void Form_Load() override {
        codeBijLaden = HuidigeMenuKnop;
        ++geladen;
    }
};
// Gives the tests a loaded screen that differs from the chosen item's screen, to see that it gets
// closed.
class frmAnderScherm : public Form {
  public:
    frmAnderScherm() : Form("frmAnderScherm") {}
};
} // namespace

class MenuRouteTest : public SuiteTest {
  protected:
    // Puts every condition that the gate cases disturb in its passing state: logged in, two valid
    // dates, and an open database. A refusal in a test then comes from what that test changed.
    void SetUp() override {
        SuiteTest::SetUp();
        main().Tag = TagBoekhouding;
        main().ToonMenuItems();
        IsIngelogd = true;
        BoekingsPeriodeVan = "01-01-2024";
        BoekingsPeriodeTot = "31-12-2024";
        HuidigeDatabaseDir = QDir(ProgramDir()).filePath("Database");
        // The administration's folder and its database share one name here, which is why
        // DatabasePad gets "Bakker" twice below.
        HuidigeDatabaseNaam = AdministratieMap = "Bakker";
        const QString pad = AdminDatabase::DatabasePad(HuidigeDatabaseDir, "Bakker", "Bakker");
        // The folder part of the path has to exist before the database file can be created in it.
        QDir().mkpath(QFileInfo(pad).absolutePath());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its database.
        ASSERT_TRUE(AdminDatabase::MaakBestand(pad));
        DatabaseVerbinding = std::make_unique<platform::Database>();
        ASSERT_TRUE(DatabaseVerbinding->Open(pad)); // holds the lock file
        // Registered under the name that the table rows use for the booking screen, so choosing
        // such an item loads the test form.
        MenuRoute::RegistreerScherm<frmProefScherm>("frmDagBoekenNew");
    }
    MDIForm1& main() { return MDIForm1::Instance(); }
};

// Each case starts from the passing state, changes it through zet, and compares both the answer
// and the message. The cases with two faults at once show which message is left standing.
TEST_F(MenuRouteTest, GateRefusesAndTheLastFailingTestsMessageStays) {
    struct Geval {
        const char* naam;
        std::function<void()> zet;
        bool mag;
        // Empty does not imply that the gate passes: the case with AdministratieInGebruik is
        // refused without a text.
        QString melding; // "" : no message of the gate
    } gevallen[] = {
        {"alles goed", [] {}, true, ""},
        {"niet ingelogd", [] { IsIngelogd = false; }, false, "U bent nog niet ingelogd."},
        {"wachtwoord nog te geven", [] { StartWachtwoord = "pbkdf2-sha256$1$AA==$AA=="; }, false,
         "Voer eerst het wachtwoord in."},
        {"periode geen datum", [] { BoekingsPeriodeTot = "31-13-2024"; }, false,
         "De boekingsperiode van deze administratie is geen geldige datum. Herstel de periode in "
         "Instellingen, Kenmerken Administratie."},
        {"regel half ingevoerd", [] { HuidigeKolom = 3; }, false,
         "U kunt het boekingenscherm niet midden in een regel verlaten."},
        {"verschil niet nul", [] { DagboekVerschil = *platform::Bedrag::Lees("12,50"); }, false,
         "Het dagboeksaldo is niet 0. U moet voor het afsluiten het dagboeksaldo 0 maken."},
        {"verschil van een cent", [] { DagboekVerschil = platform::Bedrag::Centen(1); }, false,
         "Het dagboeksaldo is niet 0. U moet voor het afsluiten het dagboeksaldo 0 maken."},
        {"saldo van een bankboek zonder verschil", [] { DagboekSaldo = *platform::Bedrag::Lees("930,00"); },
         true, ""},
        {"regel en verschil: alleen de regel spreekt",
         [] {
             // Two faults together: an unfinished line and a difference of 5,00. The text about
             // the line must remain, so the difference may not overwrite it.
             HuidigeKolom = 2;
             DagboekVerschil = platform::Bedrag::Centen(500);
         },
         false, "U kunt het boekingenscherm niet midden in een regel verlaten."},
        {"administratie gesloten", [] { DatabaseVerbinding->Close(); }, false,
         "Open de nu nog gesloten administratie. Ga naar Instellingen, Kies Administratie."},
        {"database niet goed en gesloten: de laatste melding blijft",
         [] {
             // The check is a replaceable function that reports its own text. With the connection
             // closed as well, the text about the closed administration must replace "Eigen
             // melding"; the next case keeps the database open, and there "Eigen melding" stays.
             MenuRoute::IsdeDatabaseGoed = [] {
                 MDIForm1::Instance().Mededeling("Eigen melding", Kleur::Rood, Kleur::Wit, 0);
                 return false;
             };
             DatabaseVerbinding->Close();
         },
         false, "Open de nu nog gesloten administratie. Ga naar Instellingen, Kies Administratie."},
        {"database niet goed",
         [] {
             MenuRoute::IsdeDatabaseGoed = [] {
                 MDIForm1::Instance().Mededeling("Eigen melding", Kleur::Rood, Kleur::Wit, 0);
                 return false;
             };
         },
         false, "Eigen melding"},
        {"in gebruik", [] { AdministratieInGebruik = true; }, false, ""},
    };
    for (const auto& g : gevallen) {
        // Read before zet runs, because some cases close the connection and the same file must be
        // reopened afterwards.
        const QString pad = DatabaseVerbinding->Path();
        // Emptied so that a text left by the previous case cannot pass for this one's; the cases
        // that expect no message depend on it.
        main().Mededeling("", Kleur::Groen, Kleur::Zwart, 0);
        g.zet();
        // EXPECT rather than ASSERT, so that a failing case still reaches the restoring lines
        // below and the remaining cases run.
        EXPECT_EQ(MenuRoute::MagSchermOpenen(), g.mag) << g.naam;
        EXPECT_EQ(Paneel3(), g.melding) << g.naam;
        // back to a usable state for the next case
        IsIngelogd = true;
        StartWachtwoord.clear();
        BoekingsPeriodeTot = "31-12-2024";
        HuidigeKolom = 0;
        DagboekSaldo = {};
        DagboekVerschil = {};
        AdministratieInGebruik = false;
        MenuRoute::IsdeDatabaseGoed = nullptr;
        // Only the cases that closed the connection need this; for the others it is still open.
        if (!DatabaseVerbinding->IsOpen()) {
            ASSERT_TRUE(DatabaseVerbinding->Open(pad));
        }
    }
}

// Three conditions that each refuse a bookkeeping user are broken together: no login, a line in
// progress at column 4, and a period that is no date. The service Tag alone must outweigh them.
TEST_F(MenuRouteTest, ServiceProductAlwaysPassesTheGate) {
    main().Tag = TagService;
    IsIngelogd = false;
    HuidigeKolom = 4;
    BoekingsPeriodeVan = "geen datum";
    EXPECT_TRUE(MenuRoute::MagSchermOpenen());
}

TEST_F(MenuRouteTest, AGatedItemClosesOtherScreensStoresItsCodeAndFlagsAndOpensItsScreen) {
    auto& ander = FormRegistry::Get<frmAnderScherm>();
    ander.Show();
    // Both flags start opposite to the values expected below, so a route that leaves them alone
    // fails the test.
    ToonAllePosten = false;
    BoekingVanuitOverzicht = true;
    main().MenuGekozen("mnuDagBoeken");
    // The registry hands back the instance that the route loaded; on a fresh one codeBijLaden
    // would be empty.
    auto& scherm = FormRegistry::Get<frmProefScherm>();
    EXPECT_EQ(scherm.codeBijLaden, "menuknop1");
    EXPECT_EQ(HuidigeMenuKnop, "menuknop1");
    EXPECT_TRUE(ToonAllePosten);
    EXPECT_FALSE(BoekingVanuitOverzicht);
    EXPECT_FALSE(ander.IsLoaded());
    EXPECT_TRUE(scherm.IsLoaded());

    // The same screen serves other items; only the code differs.
    for (auto [item, code] :
         {std::pair{"mnuFacturenControleFacturen", "menuknop65"}, std::pair{"mnuTeleBanking", "menuknop91"},
          std::pair{"mnuAfdrukkenDagBoeken", "menuknop101"}, std::pair{"mnuOverzichten", "menuknop2"}}) {
        // The screen is still loaded from the previous item, yet codeBijLaden must change, for
        // instance from menuknop1 to menuknop65. That happens only if Form_Load runs again, so
        // each choice has to close the screen and load it anew. The reference stays in use
        // throughout, so the registry must keep the object alive across closing.
        main().MenuGekozen(item);
        EXPECT_EQ(scherm.codeBijLaden, code) << item;
    }
}

// Column 1 makes the gate refuse. The code must then stay menuknop44, while the preview flag still
// goes from false to true because it is set ahead of the gate.
TEST_F(MenuRouteTest, ARefusalChangesNothingButFlagsSetBeforeTheGate) {
    HuidigeMenuKnop = "menuknop44";
    HuidigeKolom = 1;
    AllePostenVanuitPreview = false;
    MenuRoute::Kies("mnuDebiteurenAlleRelatiesPostenVanuitPreview");
    EXPECT_EQ(HuidigeMenuKnop, "menuknop44");
    EXPECT_TRUE(AllePostenVanuitPreview);
}

TEST_F(MenuRouteTest, AnItemWhoseScreenIsNotThereYetSaysSo) {
    // Every menu item has its screen now: this one's is taken away again.
    MenuRoute::RegistreerScherm("frmPlanWeekOverzichtNew", [] { return static_cast<Form*>(nullptr); });
    // The service Tag lets the gate pass, so the message checked below comes from the absent
    // screen and not from a refusal. The code is stored all the same.
    main().Tag = TagService;
    main().ToonMenuItems();
    main().MenuGekozen("mnuPlanning");
    EXPECT_EQ(HuidigeMenuKnop, "menuknop7");
    EXPECT_EQ(Paneel3(), Melding::NietBeschikbaar);
}

TEST_F(MenuRouteTest, ItemsThatSkipTheGateStillNeedTheLoginAndThePassword) {
    // The table test below lists these rows as Poort::Sluiten, Poort::Geen and Poort::Eigen, so
    // each kind other than Poort::Ja is tried once.
    for (const char* item : {"mnuInstellingenMutatieBestandBackUpenRestoreRestore", "mnuAfdrukkenAuditfile",
                             "mnuInstellingenKiesAdministratie"}) {
        HuidigeMenuKnop = "menuknop44";
        // The password is tried while the login is in order, and the login after the password is
        // cleared, so each message has a single cause. For mnuAfdrukkenAuditfile the message is
        // the telling check, since its row never sets a code.
        StartWachtwoord = "pbkdf2-sha256$1$AA==$AA==";
        main().MenuGekozen(item);
        EXPECT_EQ(HuidigeMenuKnop, "menuknop44") << item;
        EXPECT_EQ(Paneel3(), "Voer eerst het wachtwoord in.") << item;
        StartWachtwoord.clear();
        IsIngelogd = false;
        main().MenuGekozen(item);
        EXPECT_EQ(HuidigeMenuKnop, "menuknop44") << item;
        EXPECT_EQ(Paneel3(), "U bent nog niet ingelogd.") << item;
        IsIngelogd = true;
    }
    // Restore is allowed with an unfinished booking line: it skips the gate, not the access.
    HuidigeKolom = 2;
    main().MenuGekozen("mnuInstellingenMutatieBestandBackUpenRestoreRestore");
    EXPECT_EQ(HuidigeMenuKnop, "menuknop1242");
}

TEST_F(MenuRouteTest, ChoosingAnotherAdministrationClearsTheMarkerAndClosesTheConnection) {
    // The marker is set to 1 first, so that the 0 read at the end proves it was cleared.
    DatabaseVerbinding->Exec("UPDATE TABELA SET MVorig = 1");
    // Kept now because the connection object that knows the path is gone after the choice.
    const QString pad = DatabaseVerbinding->Path();
    main().MenuGekozen("mnuInstellingenKiesAdministratie");
    EXPECT_TRUE(IsNiets(DatabaseVerbinding));
    EXPECT_EQ(HuidigeMenuKnop, "menuknop125");
    // A connection of its own reads the marker back from the file, which shows that the change was
    // really written there.
    platform::Database db;
    ASSERT_TRUE(db.Open(pad));
    EXPECT_EQ(db.Scalar("SELECT MVorig FROM TABELA").toInt(), 0);
}

TEST_F(MenuRouteTest, TheTableCarriesTheCodesVariantsAndFlagsOfTheItems) {
    using MenuRoute::Poort;
    struct Verwacht {
        const char* item;
        Poort poort;
        // Separate from code because an empty code has two meanings: mnuComputerNaamDUVA stores an
        // empty code, while mnuSplashDUVA leaves the current one as it is.
        bool zetCode;
        const char* code;
        const char* scherm;
    } rijen[] = {
        {"mnuMailBoek", Poort::Ja, true, "mailadres", "frmMailBoekNew"},
        {"mnuPlanning", Poort::Ja, true, "menuknop7", "frmPlanWeekOverzichtNew"},
        {"mnuRelatiescherm", Poort::Ja, true, "menuknop81", "frmKlantenNew"},
        {"mnuComputerNaamDUVA", Poort::Sluiten, true, "", "frmComputerNaam"},
        {"mnuSplashDUVA", Poort::Geen, false, "", "frmSplashDUVA"},
        {"mnuPeriodiekenBalans", Poort::Ja, true, "menuknop44", "frmPeriodeBalansNew"},
        {"mnuAfdrukkenMutatiesRekeningen", Poort::Ja, true, "menuknop105", "frmGrootboekenNew"},
        {"mnuAfdrukkenEenRekening", Poort::Ja, true, "menuknop105", "frmGrootboekenNew"},
        {"mnuGefactureerdeOmzetperklant", Poort::Ja, true, "menuknop81", "frmOmzetCijfersNew"},
        {"mnuAfdrukkenAuditfile", Poort::Geen, false, "", "frmAuditFile"},
        {"mnuInstellingenMutatieBestandBackUpenRestoreRestore", Poort::Sluiten, true, "menuknop1242",
         "frmBackupenRestoreNew"},
        {"mnuInstellingenConvertDBFtoMDB", Poort::Sluiten, true, "menuknop128", "frmVanDBFnaarMDB"},
        {"mnuInstellingenKiesAdministratie", Poort::Eigen, true, "menuknop125", "frmAdministratieKiezenNew"},
        {"mnuInstellingenWachtwoord", Poort::Ja, true, "menuknop127", "frmWachtwoord"},
        {"mnuSubAdministratiesPosten", Poort::Ja, true, "menuknop535", "frmPostenNew"},
    };
    for (const auto& v : rijen) {
        const MenuRoute::MenuRegel* r = MenuRoute::Regel(v.item);
        // Stops the test before a missing row is dereferenced.
        ASSERT_NE(r, nullptr) << v.item;
        EXPECT_EQ(r->poort, v.poort) << v.item;
        EXPECT_EQ(r->zetCode, v.zetCode) << v.item;
        EXPECT_EQ(r->code, v.code) << v.item;
        EXPECT_EQ(r->scherm, v.scherm) << v.item;
    }
    // Every item of the table that is a menu item exists in the main window; items are unique.
    QStringList gezien;
    for (const auto& r : MenuRoute::Tabel()) {
        EXPECT_FALSE(gezien.contains(r.item)) << r.item.toStdString();
        gezien << r.item;
        // Items with "Relatie" or "Posten" in their name are checked for uniqueness only, not
        // looked up in the main window. So mnuPlanning must exist there, while
        // mnuCrediteurenPosten is passed over. A new item with either word in its name escapes the
        // lookup too.
        if (!r.item.contains("Relatie") && !r.item.contains("Posten")) {
            EXPECT_NE(main().MenuItem(r.item), nullptr) << r.item.toStdString();
        }
    }
    // Flags the items hand to their screens.
    const auto* inst = MenuRoute::Regel("mnuInstellingenGrootboekRekeningen");
    ASSERT_EQ(inst->zet.size(), 2u);
    for (const char* item : {"mnuAanmanenDebiteuren", "mnuCrediteurenPosten"}) {
        const auto* r = MenuRoute::Regel(item);
        ASSERT_NE(r, nullptr) << item;
        // Searches the whole list, so the flag may stand anywhere in the row. Values are kept as
        // text, with "J" for a flag that is switched on.
        EXPECT_TRUE(std::any_of(r->zet.begin(), r->zet.end(), [](const auto& z) {
            return z.vlag == MenuRoute::Vlag::ToonAllePosten && z.waarde == "J";
        })) << item;
    }
    const auto* preview = MenuRoute::Regel("mnuCrediteurenAlleRelatiesPostenVanuitPreview");
    EXPECT_EQ(preview->daarna, MenuRoute::Daarna::PrintEnSluit);
    // Looks at the first entry only: a flag set ahead of the gate has to lead the row's list.
    EXPECT_TRUE(preview->zet.front().voorDePoort);
}

TEST_F(MenuRouteTest, FlagsAreSetForTheScreen) {
    struct Geval {
        const char* item;
        // A function rather than a value, because the globals must be read after the item has been
        // chosen.
        std::function<bool()> klopt;
    } gevallen[] = {
        {"mnuInstellingenGrootboekRekeningen",
         [] { return HuidigeSubKnop == "CijfersVorigJaar" && HuidigeActie == "Wijzigen"; }},
        {"mnuMutatieZoekennaarMutatieRegels", [] { return VorigeMenuKnop == "menuknop33"; }},
        // The item screens set the open/all switch back to open items as they load, whatever
        // their menu item handed them (the route rows' flags are checked above).
        {"mnuAanmanenDebiteuren", [] { return !ToonAllePosten && HuidigeMenuKnop == "menuknop62"; }},
        {"mnuDebiteurenPosten", [] { return !ToonAllePosten; }},
        {"mnuCrediteurenPosten", [] { return !ToonAllePosten && HuidigeMenuKnop == "menuknop525"; }},
    };
    for (const auto& g : gevallen) {
        // Goes straight to the route without passing through the main window's handler.
        MenuRoute::Kies(g.item);
        EXPECT_TRUE(g.klopt()) << g.item;
    }
    main().Tag = TagService;
    MenuRoute::Kies("mnuRappBranche");
    EXPECT_EQ(OverzichtSoort, "Branche");
    // The row sets no code; the overview sets its own as it loads.
    EXPECT_EQ(HuidigeMenuKnop, "frmOverzichtenNew");
}

TEST_F(MenuRouteTest, WithoutALoginTheGateShowsNoLoginScreen) {
    IsServerOS = false;
    main().MenuGekozen("mnuDagBoeken");
    EXPECT_TRUE(FormRegistry::Get<frmProefScherm>().IsLoaded());
    HuidigeKolom = 1; // refused: still nothing to log in to
    main().MenuGekozen("mnuDagBoeken");
    // A login form that was never created and one that exists but is not loaded both count as not
    // shown.
    auto* login = FormRegistry::Find<frmLogIn>();
    EXPECT_TRUE(!login || !login->IsLoaded());
    HuidigeKolom = 0;
}

// Follows one login form through a refusal, a successful opening and a bare call of the gate.
// IsIngelogd stays true from SetUp, so the form appears even though the login was already given.
TEST_F(MenuRouteTest, TheGateShowsTheLoginScreenWhichStaysOnARefusalAndGoesWhenTheScreensClose) {
    IsServerOS = true; // a login is configured (and given)
    HuidigeKolom = 1;  // a booking line in progress: refused
    main().MenuGekozen("mnuDagBoeken");
    auto* login = FormRegistry::Find<frmLogIn>();
    ASSERT_NE(login, nullptr);
    // It is loaded despite the refusal, so the gate shows it whatever its answer, and nothing
    // takes it away when no screen follows.
    EXPECT_TRUE(login->IsLoaded());
    EXPECT_TRUE(IsZichtbaar(*login));
    EXPECT_FALSE(FormRegistry::Get<frmProefScherm>().IsLoaded());

    HuidigeKolom = 0;
    // Now the gate passes, and the closing of the other screens that comes before the opening
    // removes the login form too.
    main().MenuGekozen("mnuDagBoeken");
    EXPECT_FALSE(login->IsLoaded());
    EXPECT_TRUE(FormRegistry::Get<frmProefScherm>().IsLoaded());

    // The service product's gate shows it too; the handler's closing takes it away.
    main().Tag = TagService;
    // Calling the gate alone opens and closes no screens, so the login form stays until
    // SluitAlleSchermen is called.
    EXPECT_TRUE(MenuRoute::MagSchermOpenen());
    EXPECT_TRUE(login->IsLoaded());
    SluitAlleSchermen();
    EXPECT_FALSE(login->IsLoaded());
    IsServerOS = false;
}
