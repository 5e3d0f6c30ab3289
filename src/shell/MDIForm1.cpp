#include "shell/MDIForm1.h"

#include "platform/Twips.h"
#include "shell/Form.h"
#include "shell/FormRegistry.h"
#include "shell/HtmlHelp.h"
#include "shell/LettertypenVooruit.h"
#include "shell/MenuRoute.h"
#include "shell/Registry.h"
#include "shell/SplashScherm.h"
#include "shell/StatusPanel.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Computer.h"
#include "shell/module1ext_Database.h"
#include "shell/module1ext_Schermen.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>

namespace {

// One menu control as designed: hidden or disabled where the design says so. A control with
// items is a menu (top-level or sub-menu); one without is an item, or a command when it sits
// in the bar itself. A control without name is a separator line.
struct MenuDef {
    const char* name;
    const char* caption;
    bool visible = true;
    bool enabled = true;
    std::vector<MenuDef> items = {};
};
constexpr bool H = false; // hidden
constexpr bool D = false; // disabled

MenuDef Sep() {
    return {nullptr, "-"};
}

// The menu bar in bar order: the service product's menus, the hidden pop-up and mail menus,
// then the bookkeeping product's menus.
const std::vector<MenuDef>& MenuBalk() {
    static const std::vector<MenuDef> bar = {
        {"mnuProgramma", "Programma", true, true, {{"mnuAfsluiten", "Afsluiten"}}},
        {"mnuBoekhouding", "Boekhouding"},
        {"mnuMailBoek", "MailBoek"},
        {"mnuRapportages",
         "Overzichten",
         true,
         true,
         {{"mnuRappPlanning", "Planning"},
          {"mnuRappRelatienummer", "Relatienummer"},
          {"mnuRappBranche", "Branche"},
          {"mnuRappPostCode", "PostCode"},
          {"mnuRappVerkoper", "Verkoper"},
          {"mnuRappEmail", "Email"},
          Sep(),
          {"mnuRappMachines", "Machines"}}},
        {"mnuStamgegevens", "Stamgegevens"},
        {"mnuRoutelijsten", "Routelijsten"},
        {"mnuAgenda", "Agenda"},
        {"mnuPlanning", "Planningen"},
        {"mnuRelaties1",
         "Relaties",
         true,
         true,
         {{"mnuRelatiescherm", "Relatiescherm"},
          {"mnuRelatieInvoeren", "Invoeren"},
          {"mnuRelatieWijzigen", "Wijzigen"},
          {"mnuRelatieVerwijderen", "Verwijderen"}}},
        {"mnuTelefoonBoek", "TelefoonBoek"},
        {"mnuInstellingenDUVA",
         "Instellingen",
         true,
         true,
         {{"mnuAfdrukkenKlantenkaart", "Afdrukken Klantenkaart"},
          {"mnuSelecterenNAWGegevens", "Selecteren NAW-Gegevens"},
          {"mnuComputerNaamDUVA", "ComputerNaam"},
          {"mnuDUVAInstellingenScherm", "Instellingen", H},
          {"mnuInstellingenControlePlanweek", "Controle planweek"},
          {"mnuInstellingenControleMachinenaam", "Controle MachineNaam"},
          {"mnuInstellingenControleMachineNummers", "Controle MachineNummers 1"},
          {"mnuInstellingenControleMachineNummers2", "Controle MachineNummers 2"}}},
        {"mnuHelpmenuDUVA",
         "Help",
         true,
         true,
         {{"mnuHelpSchermDUVA", "DUVAHelp"},
          {"mnuSnelaandeSlagmetDUVA", "Snel aan de slag met DUVA"},
          {"mnuSnelToetsenDUVA", "SnelToetsen"},
          {"mnuCheckUpdateDUVA", "Check Update"},
          {"mnuSplashDUVA", "Splashscherm"},
          {"mnuSMSTest", "SMS", true, D}}},
        {"mnuAgendaMenu",
         "AgendaMenu",
         H,
         true,
         {{"mnuAgendaMenuServiceRapport", "ServiceRapport"},
          {"mnuAgendaMenuServiceInvoer", "ServiceInvoer"},
          {"mnuAgendaMenuVerwijderRegel", "Verwijder Regel"}}},
        {"mnuListViewMenu",
         "ListViewMenu",
         H,
         true,
         {{"mnuServHServicerapport", "ServiceRapport"},
          {"mnuServHisWijzigen", "Wijzigen"},
          {"mnuServHisVerwijderen", "VerWijderen"}}},
        // The mail book calls these entries' procedures directly; they are never shown.
        {"mnuMailMenu1", "MailMenu1", H, D},
        {"mnuMailmenu1SelecteerRegel", "Selecteer Regel", H, D},
        {"mnuMailmenu1VerwijderRegel", "Verwijder Regel", H, D},
        {"mnuMailmenu2", "Mailmenu2", H, D},
        {"mnuMailmenu2SelecteerRegel", "Selecteer Regel", H, D},
        {"mnuMailmenu2VerwijderRegel", "Verwijder Regel", H, D},
        {"mnuMailmenu3", "Mailmenu3", H, D},
        {"mnuMailmenu3SelecteerRegel", "Selecteer Regel", H, D},
        {"mnuConversieDOSTabellen",
         "ConversieDOSTabellen",
         true,
         true,
         {{"mnuConversieStap1", "ConversieStap1"},
          {"mnuConversieDUVAVeldNamen", "ConversieDUVAVeldNamen"},
          {"mnuUitbreidingKlantenTabel", "Uitbreiding Klanten-tabel"},
          {"mnuUitbreidingMachineTabel", "Uitbreiding Machine-Tabel"},
          {"mnuUitbreidingServHisTabel", "Uitbreiding ServHis-Tabel"},
          {"mnuVerwijderenRecordsMachine", "Verwijderen Records Machine"},
          {"mnuVullenPlanWeekinMachineenServHis", "Vullen PlanWeek in Machine en ServHis"},
          {"mnuLaatstBezoekMachineenServHis", "Laatst Bezoek Machine en ServHis"},
          {"mnuUpdatenField30enField31", "Updaten Field30 en Field31"},
          {"mnuCreateandUpdateField32", "Creeren en Updaten Field32"},
          {"mnuCreateandUpdateField33", "Creeren en Updaten Field33"},
          {"mnuConverterenvanListviewDatum", "Converteren van ListviewDatum"}}},
        {"mnuTabelBeheer",
         "TabelBeheer",
         H,
         true,
         {{"mnuTabelBeheerInvoeren", "Invoeren"},
          {"mnuTabelBeheerWijzigen", "Wijzigen"},
          {"mnuTabelBeheerVerwijderen", "VerWijderen"}}},
        {"mnuPlanningenMenu",
         "PlanningenMenu",
         H,
         true,
         {{"mnuPlanningenMenuPlanWeken", "PlanWeken"},
          {"mnuPlanningenMenuPostCode", "PostCode", H},
          {"mnuPlanningenMenuPlaats", "Plaats", H}}},
        {"mnuDagBoeken", "Boekingen"},
        {"mnuOverzichten", "Overzichten", H, D},
        {"mnuMutaties",
         "Mutaties",
         true,
         true,
         {{"mnuMutatiesMutatieOverzicht", "&MutatieOverzicht op RegelNummer"},
          {"mnuMutatieMutatieOverzichtopDatumVolgorde", "&MutatieOverzicht op DatumVolgorde"},
          {"mnuMutatieZoekennaarMutatieRegels", "&Zoeken naar MutatieRegels"}}},
        {"mnuPeriodeCijfers",
         "Periodieken",
         true,
         true,
         {{"mnuPeriodiekenPeriodeCijfersTijdvak", "&PeriodeCijfers Tijdvak"},
          {"mnuPeriodiekenKostenPlaats", "K&ostenPlaats", H},
          {"mnuPeriodiekenExploitatierekening", "&ExploitatieRekening"},
          {"mnuPeriodiekenExploitatierekeningKort", "Exploitatierekening &Kort"},
          {"mnuPeriodiekenBalans", "&Balans"},
          {"mnuPeriodiekenBalansKort", "Ba&lans Kort"},
          {"mnuPeriodiekenVermogensVerloop", "&VermogensVerloop"},
          {"mnuPeriodiekenVermogensVerloopKort", "Ver&mogensVerloop Kort"},
          {"mnuPeriodiekenPeriodes", "Instellen en Beheren Periodes", H}}},
        {"mnuRelaties2", "Relaties"},
        {"mnuFacturen",
         "Facturen",
         true,
         true,
         {{"mnuAfdrukkenBekijkenFacturen", "&Facturen Afdrukken/Bekijken"},
          {"mnuAanmanenDebiteuren", "&Aanmanen Debiteuren"},
          {"mnuFacturenArtikelen", "&Artikelen"},
          {"mnuFacturenArtikelGroepen", "&ArtikelGroepen"},
          {"mnuFacturenControleBoekingsverschillen", "&Controle op boekingsverschillen in de facturen", H},
          {"mnuFacturenControleFacturen", "&Controle Facturen"}}},
        {"mnuGrootboek",
         "Grootboeken",
         true,
         true,
         {{"mnuGrootBoekRekeningenGrootboekrekeningen", "&Grootboekrekeningen"},
          {"mnuGrootboekgroepen", "&GrootboekGroepen"},
          {"mnuGrootBoekRekeningenOmschrijvingvandeGroepen", "&GroepsOmschrijving van de rekeningen"},
          {"mnuGrootBoekRekeningenGrootboekrekeningenmetSubadministratie",
           "&Grootboekrekeningen met subadministratie"},
          {"mnuGrootboekRekeningenKostenPlaats", "&KostenPlaats"}}},
        {"mnuTeleBanking", "TeleBanking"},
        {"mnuAfdrukken",
         "Afdrukken",
         true,
         true,
         {{"mnuAfdrukkenDagBoeken", "&Dagboeken"},
          {"mnuAfdrukkenMutatiesRekeningen", "&Mutaties Rekeningen"},
          {"mnuAfdrukkenSaldivandeRekeningen", "&Saldi van de Rekeningen"},
          {"mnuAfdrukkenRekeningenSchema", "&RekeningenSchema"},
          {"mnuStatistiek",
           "OmzetCijfers",
           true,
           true,
           {{"mnuTotaleOmzetperKlant", "&Omzet via Verkoopboek per klant"},
            {"mnuGefactureerdeOmzetperklant", "&Gefactureerde Omzet per klant"},
            {"mnuOmzetperklantperfactuur", "&Gefactureerde Omzet per klant per factuur", H},
            {"mnuOmzetperklantperartikel", "&Gefactureerde Omzet per klant per artikel", H},
            {"mnuOmzetperArtikel", "&Gefactureerde Omzet per artikel"},
            {"mnuOmzetperArtikelperKlant", "&Gefactureerde Omzet per artikel per klant", H},
            {"mnuOmzetperArtikelperFactuur", "&Gefactureerde Omzet per artikel per factuur", H},
            {"mnuOmzetperArtikelperKlantperFactuur", "&Gefactureerde Omzet per artikel per klant per factuur",
             H},
            {"mnuOmzetperFactuur", "&Gefactureerde Omzet per  factuur"}}},
          {"mnuAfdrukkenAuditfile", "Auditfile"},
          {"mnuAfdrukkenEenRekening", "Een Rekening", true, D},
          {"mnuAfdrukkenOverzichtperKwartaalMaand", "Overzicht per Kwartaal/Maand", true, D},
          {"mnuAfdrukkenArtikelen", "Artikelen", H},
          {"mnuAfdrukkenPeriodieken",
           "Periodieken",
           H,
           true,
           {{"mnuAfdrukkenPeriodiekenExploitatierekening", "Expolitatierekening"},
            {"mnuAfdrukkenPeriodiekenExploitatierekeningKort", "Exploitatierekening Kort"},
            {"mnuAfdrukkenPeriodiekenBalans", "Balans"},
            {"mnuAfdrukkenPeriodiekenBalansKort", "Balans Kort"},
            {"mnuAfdrukkenPeriodiekenVermogensVerloop", "VermogensVerloop"},
            {"mnuAfdrukkenPeriodiekenVermogensVerloopKort", "VermogensVerloop Kort"}}},
          {"mnuAfdrukkenNAWGegevens",
           "NAW-Gegevens",
           H,
           true,
           {{"mnuAfdrukkenNAWGegevensDebiteuren", "Debiteuren"},
            {"mnuAfdrukkenNAWGegevensCrediteuren", "Crediteuren"},
            {"mnuAfdrukkenNAWGegevensOverigeRelaties", "Overige Relaties"}}}}},
        {"mnuBTW",
         "BTW",
         true,
         true,
         {{"mnuBTWRekeningen", "BT&W-Rekeningen"},
          {"mnuInstellingBTWomzetperGrootboekrekening", "&Instelling BTW per Grootboekrekening", H},
          {"mnuBTWOverZichtBTWOmzet1", "&Overzicht BTW-omzet (obv grootboekrekeningen)"},
          {"mnuBTWOverZichtBTWOmzet2", "&Overzicht BTW-omzet (obv gefactureerde omzet)"},
          {"mnuICLeveringenperafnemer", "&IC-Leveringen per Afnemer"},
          {"mnuICLeveringenperafnemerperfactuur", "&IC-Leveringen per afnemer per factuur"}}},
        {"mnuInstellingenKEL",
         "Instellingen",
         true,
         true,
         {{"mnuVoorkeurenbijdezeAdministratie",
           "&Voorkeuren bij deze administratie",
           true,
           true,
           {{"mnuKenmerkenAdministratie", "Kenmerken Administratie"},
            {"mnuVoorkeurenDCS", "Voorkeuren Relaties, Facturen en Boekingen"},
            {"mnuInstellingenBoekingenScherm", "Instellingen BoekingenScherm", H, D},
            {"mnuInstellingenGrootboekRekeningen", "&Instelling GrootboekRekeningen"},
            {"mnuInstellingenVoorkeurenLogo", "Instelling bedrijfslogo"}}},
          {"mnuInstellingMutatieBestand",
           "&MutatieBestand",
           true,
           true,
           {{"mnuInstellingenLeegmakenMutatieBestand", "Leegmaken MutatieBestand"},
            {"mnuInstellingenSanerenMutatieBestand", "Saneren MutatieBestand (muv. facturen)"},
            {"mnuInstellingenPeriodiekenMutatiebestand", "Periodes Mutatiebestand aan- of uitzetten"},
            {"mnuInstellingenPeriodesMutatiebestandOpenen", "Periode Mutatiebestand Openen"}}},
          {"mnuInstellingBackupenRestore",
           "&BackUp en Restore Database",
           true,
           true,
           {{"mnuInstellingenMutatieBestandBackUpenRestoreBackup", "Backup DataBase"},
            {"mnuInstellingenMutatieBestandBackUpenRestoreRestore", "Restore DataBase"}}},
          {"mnuInstellingenKiesAdministratie", "&Kies Administratie"},
          {"mnuInstellingenWachtwoord", "&Wachtwoord"},
          {"mnuDatabaseAanpassen", "Aanpassen", H},
          {"mnuInstellingenConvertDBFtoMDB", "Converteer DBF naar MDB", H},
          {"mnuInstellingenResolve", "Resolve Hostname from IP", H},
          {"mnuInstellingenWoordenBoek", "&WoordenBoek", H},
          {"mnuInstellingenTestDirectories", "TestDirectories", H}}},
        {"mnuHelpmenuKEL",
         "Help",
         true,
         true,
         {{"mnuHelpSchermKEL", "KELHelp"},
          {"mnuSnelaandeSlagmetKEL", "Snel aan de slag met KEL"},
          {"mnuCheckUpdateKEL", "Check Update"},
          {"mnuSnelToetsenKEL", "Sneltoetsen"},
          {"mnuSplashKEL", "Splashscherm"}}},
    };
    return bar;
}

// Visible state of the top-level menus per product; menus not listed, and Laat, are left alone.
enum Zicht { Verborgen, Getoond, Laat };
struct MenuZicht {
    const char* name;
    Zicht service;
    Zicht boekhouding;
};
const std::vector<MenuZicht>& MenuSets() {
    static const std::vector<MenuZicht> sets = {
        {"mnuConversieDOSTabellen", Verborgen, Verborgen},
        {"mnuProgramma", Getoond, Verborgen},
        {"mnuBoekhouding", Getoond, Verborgen},
        {"mnuMailBoek", Getoond, Verborgen},
        {"mnuRapportages", Getoond, Verborgen},
        {"mnuStamgegevens", Getoond, Verborgen},
        {"mnuRoutelijsten", Getoond, Verborgen},
        {"mnuAgenda", Getoond, Verborgen},
        {"mnuPlanning", Getoond, Verborgen},
        {"mnuRelaties1", Getoond, Verborgen},
        {"mnuTelefoonBoek", Getoond, Verborgen},
        {"mnuInstellingenDUVA", Getoond, Verborgen},
        {"mnuHelpmenuDUVA", Getoond, Verborgen},
        {"mnuDagBoeken", Verborgen, Getoond},
        {"mnuOverzichten", Verborgen, Verborgen},
        {"mnuMutaties", Verborgen, Getoond},
        {"mnuPeriodeCijfers", Verborgen, Getoond},
        {"mnuRelaties2", Verborgen, Getoond},
        {"mnuFacturen", Verborgen, Getoond},
        {"mnuGrootboek", Verborgen, Getoond},
        {"mnuTeleBanking", Verborgen, Getoond},
        {"mnuAfdrukken", Verborgen, Getoond},
        {"mnuBTW", Verborgen, Laat},
        {"mnuInstellingenKEL", Verborgen, Getoond},
        {"mnuHelpmenuKEL", Verborgen, Getoond},
    };
    return sets;
}

// Panel widths as designed, in twips.
constexpr int Panel1Breedte = 3200;
constexpr int Panel2Breedte = 4100;
constexpr int Panel3Breedte = 7900;

} // namespace

MDIForm1::MDIForm1() {
    // Qt's font database and the fallbacks of the status bar's font and the screens' font are
    // filled beside the menus, which measure no text.
    LettertypenVooruit::VulQtDatabase({QApplication::font("QStatusBar"), Form::SchermLettertype()});
    setObjectName("MDIForm1");
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setBackground(VbKleur(Kleur::Werkruimte));
    // A screen the user maximised does not make the next one (or the home screen) maximised.
    mdiArea_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(mdiArea_);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* w) {
        if (w)
            if (auto* f = qobject_cast<Form*>(w->widget())) f->Activated();
    });
    BouwMenus();

    // The status bar measures the window's first text: the font configuration the start began
    // reading, and Qt's database, must be there by now.
    LettertypenVooruit::Wacht();
    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(platform::Twips::ToPixels(375));
    setStatusBar(bar);
    // The panels sit side by side without gaps, so that panel 3's width is the bar's width
    // less panels 1 and 2 and a small margin.
    auto* rij = new QWidget(bar);
    auto* lay = new QHBoxLayout(rij);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    const int breedte[3] = {Panel1Breedte, Panel2Breedte, Panel3Breedte};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new StatusPanel(rij);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels_[i]->SetBreedte(platform::Twips::ToPixels(breedte[i]));
        panels_[i]->Paint({}, VbKleur(Kleur::ActieveRand), VbKleur(Kleur::VensterTekst), 0);
        panels_[i]->installEventFilter(this);
        lay->addWidget(panels_[i]);
    }
    lay->addStretch(1);
    bar->addWidget(rij, 1);

    SetMenuHandler("mnuAfsluiten", [this] { Afsluiten(); });
}

MDIForm1::~MDIForm1() = default;

MDIForm1& MDIForm1::Instance() {
    return FormRegistry::Get<MDIForm1>();
}

// --- menus ----------------------------------------------------------------------------------

void MDIForm1::BouwMenus() {
    // The bar and its menus are filled alike: a control with items becomes a menu, one without
    // an item (in the bar itself, a command).
    auto voegToe = [this](auto& zelf, auto* parent, const MenuDef& d) -> void {
        if (!d.name) {
            parent->addSeparator();
            return;
        }
        const QString name = QString::fromUtf8(d.name);
        QAction* a = nullptr;
        if (!d.items.empty()) {
            QMenu* m = parent->addMenu(QString::fromUtf8(d.caption));
            m->setObjectName(name + "Menu");
            a = m->menuAction();
            for (const auto& item : d.items)
                zelf(zelf, m, item);
            // Opening "Facturen" is itself an action (it clears the menu code).
            if (name == "mnuFacturen")
                connect(m, &QMenu::aboutToShow, this, [this, name] { MenuGekozen(name); });
        } else {
            a = parent->addAction(QString::fromUtf8(d.caption));
            connect(a, &QAction::triggered, this, [this, name] { MenuGekozen(name); });
        }
        a->setObjectName(name);
        a->setVisible(d.visible);
        a->setEnabled(d.enabled);
        menuItems_.insert(name, a);
    };
    for (const auto& d : MenuBalk())
        voegToe(voegToe, menuBar(), d);
}

QAction* MDIForm1::MenuItem(const QString& name) const {
    return menuItems_.value(name, nullptr);
}

bool MDIForm1::MenuEnabled(const QString& name) const {
    QAction* a = MenuItem(name);
    if (!a) return false;
    if (a->isVisible()) return a->isEnabled();
    // Qt keeps the explicit state of a hidden action but reports it only while visible.
    const QSignalBlocker stil(a);
    a->setVisible(true);
    const bool enabled = a->isEnabled();
    a->setVisible(false);
    return enabled;
}

QMenu* MDIForm1::Menu(const QString& name) const {
    QAction* a = MenuItem(name);
    return a ? a->menu() : nullptr;
}

void MDIForm1::ToonMenuOpToets(const QString& name, QPoint plek) const {
    QMenu* m = Menu(name);
    if (!m) return;
    m->popup(plek);
    // The first item stands ready as after a Down, also a sub-menu: highlighted, not opened
    // (made active by name, a sub-menu would open with nothing ready in it, and Enter would
    // choose nothing).
    QKeyEvent omlaag(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(m, &omlaag);
}

void MDIForm1::ToonMenuItems() {
    const bool service = Tag == TagService;
    const bool boekhouding = Tag == TagBoekhouding;
    if (!service && !boekhouding) return;
    for (const auto& m : MenuSets()) {
        const Zicht z = service ? m.service : m.boekhouding;
        if (QAction* a = MenuItem(m.name); a && z != Laat) a->setVisible(z == Getoond);
    }
    if (QAction* a = MenuItem("mnuStatistiek")) a->setVisible(boekhouding);
    if (service && module1ext::GetComputerNaam().left(3) != SmsComputerPrefix)
        if (QAction* a = MenuItem("mnuSMSTest")) a->setEnabled(false);
}

void MDIForm1::MenuGekozen(const QString& name) {
    auto it = handlers_.find(name);
    if (it != handlers_.end() && it->second) {
        it->second();
        return;
    }
    // Every other item goes the menu road: its row, or the handler its subsystem registered.
    MenuRoute::Kies(name);
}

void MDIForm1::SetMenuHandler(const QString& name, std::function<void()> handler) {
    handlers_[name] = std::move(handler);
}

// --- start-up and exit ----------------------------------------------------------------------

void MDIForm1::Start(Product product) {
    // A first start's home screen stores several settings; they reach the disk together, once.
    Registry::Samen instellingenSamen;
    // The product's icon, which the screens' title bars show too.
    setWindowIcon(SplashScherm::Icoon(product));
    // Load: the design size, centred on the screen; then the home screen takes the window over.
    resize(platform::Twips::ToPixels(11880), platform::Twips::ToPixels(7740));
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        move(r.left() + r.width() / 2 - width() / 2, r.top() + r.height() / 2 - height() / 2);
    }
    // The home screen is the product's own, registered by its subsystem under its name.
    if (Form* home = MenuRoute::Scherm(QString::fromLatin1(ThuisSchermTag(product)))) home->Show();

    // Initialize: the home screen is fitted while it is hidden, to the size the window has once
    // it is shown (maximised by the home screen's load; the window system may hand that size
    // over later, and every resize after it fits the home screen again).
    Form* home = HomeScherm();
    if (home) home->Hide();
    show();
    ZetPanelBreedte();
    if (home) {
        PasSchermAan();
        home->Show();
    }
    gestart_ = true;
    // The message panel holds the product's standard text until the first message.
    if (PanelTekst(3).isEmpty()) VerwijderMededeling();
}

Form* MDIForm1::HomeScherm() const {
    if (Tag != TagBoekhouding && Tag != TagService) return nullptr;
    return qobject_cast<Form*>(FormRegistry::FindByName(Tag));
}

std::vector<Form*> MDIForm1::GeladenSchermen() const {
    std::vector<Form*> out;
    Form* home = HomeScherm();
    const auto all = FormRegistry::All();
    // Latest opened first; the home screen goes last.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (auto* f = qobject_cast<Form*>(*it); f && f != home && f->IsLoaded()) out.push_back(f);
    if (home && home->IsLoaded()) out.push_back(home);
    return out;
}

bool MDIForm1::AllesMagSluiten() const {
    // Any screen may refuse; then the program goes on as it was (the screen says why).
    for (Form* f : GeladenSchermen())
        if (!f->QueryUnload()) return false;
    return true;
}

void MDIForm1::closeEvent(QCloseEvent* e) {
    if (closing_) {
        e->accept();
        return;
    }
    // Screens whose unload reopens another screen by menu code must do nothing now.
    module1ext::HuidigeMenuKnop.clear();
    if (!AllesMagSluiten()) {
        e->ignore();
        return;
    }
    closing_ = true;
    HtmlHelp::Instance().HHClose();
    module1ext::SluitAlleSchermen();
    // What is left: hidden screens and the home screen, which closes last.
    for (Form* f : GeladenSchermen())
        f->UnloadWithoutAsking();
    closing_ = false;
    e->accept();
}

void MDIForm1::Afsluiten() {
    // Ask first: a screen that refuses keeps the program running with its database open,
    // rather than left without a connection.
    module1ext::HuidigeMenuKnop.clear();
    if (!AllesMagSluiten()) return;
    HtmlHelp::Instance().HHClose();
    module1ext::SluitAlleSchermen();
    module1ext::SluitDatabase();
    close();
}

// --- status bar -----------------------------------------------------------------------------

QColor MDIForm1::VbKleur(qint64 colour) {
    if (colour & 0x80000000LL) {
        const QPalette pal = QApplication::palette();
        switch (colour & 0xFF) {
        case 0x08:
            return pal.color(QPalette::WindowText);
        case 0x0A:
            return pal.color(QPalette::Window);
        case 0x0C:
            return pal.color(QPalette::Dark);
        default:
            return pal.color(QPalette::Window);
        }
    }
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

QLabel* MDIForm1::Panel(int panelIndex) const {
    if (panelIndex < 1 || panelIndex > 3) return nullptr;
    return panels_[panelIndex - 1];
}

QString MDIForm1::PanelTekst(int panelIndex) const {
    auto* p = Panel(panelIndex);
    return p ? p->text() : QString();
}

void MDIForm1::PanelText(int panelIndex, const QString& aText, qint64 bkColor, qint64 fgColor, int lAlign) {
    if (panelIndex < 1 || panelIndex > 3) return;
    panels_[panelIndex - 1]->Paint(aText, VbKleur(bkColor), VbKleur(fgColor), lAlign);
}

void MDIForm1::Mededeling(const QString& lcltekst, qint64 lclachtergrondkleur, qint64 lclvoorgrondkleur,
                          int intbeep) {
    PanelText(3, lcltekst, lclachtergrondkleur, lclvoorgrondkleur, 0);
    ++mededelingen_;
    // Only exactly 1 beeps; callers pass True (-1) meaning silence.
    if (intbeep == 1) {
        ++beeps_;
        QApplication::beep();
    }
}

void GroeneMededeling(const QString& tekst) {
    MDIForm1::Instance().Mededeling(tekst, Kleur::Groen, Kleur::Zwart, 0);
}

void RodeMededeling(const QString& tekst) {
    MDIForm1::Instance().Mededeling(tekst, Kleur::Rood, Kleur::Wit, 0);
}

void MDIForm1::VerwijderMededeling() {
    if (Tag == TagService) {
        if (PanelTekst(3).left(21) == "De database staat in:") return;
        panels_[1]->setText("Het programma gebruikt: " + module1ext::HuidigeDatabaseNaam +
                            platform::DatabaseExtension);
        PanelText(3, Melding::DatabaseStaatIn + module1ext::HuidigeDatabaseDir, Kleur::ActieveRand,
                  Kleur::VensterTekst, 0);
    } else if (Tag == TagBoekhouding) {
        if (PanelTekst(3).left(27) == "De administraties staan in:") return;
        PanelText(3, Melding::AdministratiesStaanIn + module1ext::HuidigeDatabaseDir, Kleur::ActieveRand,
                  Kleur::VensterTekst, 0);
    }
}

void MDIForm1::StatusBar1_PanelClick(int panelIndex) {
    (void)panelIndex; // which panel plays no part
    if (windowTitle().contains("boekhouden", Qt::CaseInsensitive)) GroeneMededeling(Melding::KlikHier);
}

void MDIForm1::ZetPanelBreedte() {
    using platform::Twips::FromPixels;
    using platform::Twips::ToPixels;
    const int bar = FromPixels(statusBar()->width());
    const int breedte =
        bar - FromPixels(panels_[0]->sizeHint().width()) - FromPixels(panels_[1]->sizeHint().width()) - 100;
    panels_[2]->SetBreedte(ToPixels(breedte));
}

void MDIForm1::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) ZetPanelBreedte();
}

void MDIForm1::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    ZetPanelBreedte();
    if (gestart_ && !closing_) PasSchermAan();
}

bool MDIForm1::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < 3; ++i)
            if (watched == panels_[i]) {
                StatusBar1_PanelClick(i + 1);
                return true;
            }
    return QMainWindow::eventFilter(watched, e);
}
