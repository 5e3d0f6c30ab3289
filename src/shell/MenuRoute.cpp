/*
 * Turns a chosen menu item into the screen, help page or action that belongs to it. A table built
 * at first use gives an item its gate, menu code, flags and follow-up. Kies looks the item up and
 * works in a fixed order: early flags, gate with the closing of screens, menu code, late flags,
 * then the help page, action or screen. Screens and actions are found by name in two registries
 * that other code must fill beforehand. The gates and the opened screens share the global state of
 * module1ext, such as the login, HuidigeMenuKnop and the database connection.
 */
#include "shell/MenuRoute.h"

#include "platform/ToetsTempo.h"
#include "shell/Form.h"
#include "shell/FormRegistry.h"
#include "shell/Installatie.h"
#include "shell/MDIForm1.h"
#include "shell/ModLogIn.h"
#include "shell/Product.h"
#include "shell/SchermNamen.h"
#include "shell/frmWachtwoord.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Computer.h"
#include "shell/module1ext_Database.h"
#include "shell/module1ext_Schermen.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <cmath>
#include <map>

namespace MenuRoute {

namespace {

// A static inside the function is made at the first call, so a registration that runs during
// another source file's start-up still finds the map ready. The same holds for acties().
std::map<QString, std::function<Form*()>>& makers() {
    static std::map<QString, std::function<Form*()>> m;
    return m;
}
std::map<QString, std::function<void()>>& acties() {
    static std::map<QString, std::function<void()>> m;
    return m;
}

// Both are initialised together with this source file and copied into the table, so Tabel() must
// not be called from the static initialisation of another source file.
const QString B = QString::fromLatin1(TagBoekhouding);
const QString S = QString::fromLatin1(TagService);

// The base of a table line: whatever is not set here keeps the default of MenuRegel. The helpers
// below take a line by value and return it changed, which is why they can be nested around one
// another.
MenuRegel gewoon(const char* item, const QString& product, const char* code, const char* scherm) {
    MenuRegel r;
    r.item = QString::fromLatin1(item);
    r.product = product;
    r.code = QString::fromLatin1(code);
    r.scherm = QString::fromLatin1(scherm);
    return r;
}
MenuRegel met(MenuRegel r, std::vector<Zet> zet) {
    r.zet = std::move(zet);
    return r;
}
// With zetCode false, Kies leaves HuidigeMenuKnop as it was. With the default true an empty code
// is written too, which clears HuidigeMenuKnop: that happens for "mnuInstellingenVoorkeurenLogo".
MenuRegel poort(MenuRegel r, Poort p, bool zetCode = true) {
    r.poort = p;
    r.zetCode = zetCode;
    return r;
}
MenuRegel herlaad(MenuRegel r) {
    r.herlaad = true;
    return r;
}
MenuRegel daarna(MenuRegel r, Daarna d) {
    r.daarna = d;
    return r;
}
// A help line has no screen and no code. With gate Ja the empty code is written as well, clearing
// HuidigeMenuKnop after the screens have closed; with another gate the code stays, and Geen also
// leaves the screens in view.
MenuRegel help(const char* item, const QString& product, Poort p, const char* bestand,
               const char* onderwerp) {
    MenuRegel r = gewoon(item, product, "", "");
    r.poort = p;
    r.zetCode = p == Poort::Ja;
    r.helpBestand = QString::fromLatin1(bestand);
    r.helpOnderwerp = QString::fromLatin1(onderwerp);
    return r;
}
// With voor true the flag is set before the gate, and so keeps its new value even when the gate
// refuses the choice.
Zet vlag(Vlag v, const char* w, bool voor = false) {
    return Zet{v, QString::fromLatin1(w), voor};
}

// The order of the lines matters only for duplicates: Regel returns the first line with a given
// item name, so a second line with that name would not be reached.
std::vector<MenuRegel> bouwTabel() {
    std::vector<MenuRegel> t;
    auto add = [&](MenuRegel r) { t.push_back(std::move(r)); };
    using enum Poort;

    // --- service product ---
    add(gewoon("mnuMailBoek", S, "mailadres", "frmMailBoekNew"));
    const std::pair<const char*, const char*> overzichten[] = {
        {"mnuRappPlanning", "Planning"}, {"mnuRappRelatienummer", "RelatieNummer"},
        {"mnuRappBranche", "Branche"},   {"mnuRappPostCode", "PostCode"},
        {"mnuRappVerkoper", "Verkoper"}, {"mnuRappEmail", "Email"},
        {"mnuRappMachines", "Machines"}};
    // These items share one screen and carry no menu code; the value in OverzichtSoort is what
    // differs between them.
    for (auto [item, soort] : overzichten)
        add(met(gewoon(item, S, "", "frmOverZichtenNew"), {vlag(Vlag::OverzichtSoort, soort)}));
    add(gewoon("mnuStamgegevens", S, "stamgegevens", "frmStamGegevensNew"));
    add(gewoon("mnuRoutelijsten", S, "", "frmRoutelijstNew"));
    add(gewoon("mnuAgenda", S, "", "frmAgendaNew"));
    add(gewoon("mnuPlanning", S, "menuknop7", "frmPlanWeekOverzichtNew"));
    // The codes menuknop81 to menuknop84 occur again among the turnover items of the bookkeeping
    // product, so a code identifies an item only together with the product.
    add(gewoon("mnuRelatiescherm", S, "menuknop81", "frmKlantenNew"));
    add(herlaad(gewoon("mnuRelatieInvoeren", S, "menuknop82", "frmKlantIVW")));
    for (auto [item, code] :
         {std::pair{"mnuRelatieWijzigen", "menuknop83"}, std::pair{"mnuRelatieVerwijderen", "menuknop84"}}) {
        MenuRegel r = herlaad(gewoon(item, S, code, "frmKlantIVW"));
        // These two work on an existing customer, unlike "mnuRelatieInvoeren" with the same
        // screen. Kies opens the screen only when KlantOpKaart is set and answers true.
        r.alleenMetKlant = true;
        add(r);
    }
    add(gewoon("mnuTelefoonBoek", S, "telefoonboek", "frmTelefoonboekNew"));
    // Without screen or help file Kies looks for a registered action. Gate Geen and zetCode false
    // leave the screens in view and the menu code untouched.
    add(poort(gewoon("mnuSelecterenNAWGegevens", S, "", ""), Geen, false));
    // Gate Sluiten asks only for access, which the service product has without a login, and then
    // closes the screens. The tests of MagSchermOpenen are passed over.
    add(poort(gewoon("mnuComputerNaamDUVA", S, "", "frmComputerNaam"), Sluiten));
    add(poort(gewoon("mnuInstellingenControlePlanweek", S, "", "frmControlePlanweekNew"), Sluiten));
    add(poort(gewoon("mnuInstellingenControleMachinenaam", S, "", "frmControleMachineNaamNew"), Sluiten));
    add(poort(gewoon("mnuInstellingenControleMachineNummers", S, "", "frmControleMachineNrs1New"), Sluiten));
    add(poort(gewoon("mnuInstellingenControleMachineNummers2", S, "", "frmControleMachineNrs2New"), Sluiten));
    add(help("mnuHelpSchermDUVA", S, Geen, "DUVAHELP.chm", "DUVASnelaandeslag.htm"));
    add(help("mnuSnelaandeSlagmetDUVA", S, Ja, "DUVAHELP.chm", "DUVASnelaandeSlag.htm"));
    add(help("mnuSnelToetsenDUVA", S, Geen, "DUVAHELP.chm", "DUVASneltoetsen.htm"));
    add(gewoon("mnuCheckUpdateDUVA", S, "", "frmDownLoad"));
    add(herlaad(poort(gewoon("mnuSplashDUVA", S, "", "frmSplashDUVA"), Geen, false)));
    add(poort(gewoon("mnuSMSTest", S, "", ""), Geen, false));
    add(herlaad(poort(gewoon("mnuPlanningenMenuPlanWeken", S, "", "frmToonWeek"), Geen, false)));

    // --- bookkeeping product ---
    add(met(gewoon("mnuDagBoeken", B, "menuknop1", "frmDagBoekenNew"),
            {vlag(Vlag::BoekingVanuitOverzicht, "N"), vlag(Vlag::ToonAllePosten, "J")}));
    // Several items open frmDagBoekenNew, and the code tells them apart: menuknop1, 2, 65, 91 and
    // 101. This line sets no flags, so BoekingVanuitOverzicht and ToonAllePosten keep what an
    // earlier choice gave them.
    add(gewoon("mnuOverzichten", B, "menuknop2", "frmDagBoekenNew"));
    add(met(gewoon("mnuMutatiesMutatieOverzicht", B, "menuknop31", "frmGrootboekenNew"),
            {vlag(Vlag::VorigeMenuKnop, "menuknop31")}));
    add(met(gewoon("mnuMutatieMutatieOverzichtopDatumVolgorde", B, "menuknop32", "frmGrootboekenNew"),
            {vlag(Vlag::VorigeMenuKnop, "menuknop32")}));
    add(met(gewoon("mnuMutatieZoekennaarMutatieRegels", B, "menuknop33", "frmMutatieOverZichtNew"),
            {vlag(Vlag::VorigeMenuKnop, "menuknop33")}));
    add(gewoon("mnuPeriodiekenPeriodeCijfersTijdvak", B, "menuknop41", "frmPeriodeCijfers"));
    add(gewoon("mnuPeriodiekenExploitatierekening", B, "menuknop42", "frmPeriodeExplrekeningNew"));
    add(gewoon("mnuPeriodiekenExploitatierekeningKort", B, "menuknop43", "frmPeriodeExplrekeningNew"));
    add(gewoon("mnuPeriodiekenBalans", B, "menuknop44", "frmPeriodeBalansNew"));
    add(gewoon("mnuPeriodiekenBalansKort", B, "menuknop45", "frmPeriodeBalansNew"));
    add(gewoon("mnuPeriodiekenVermogensVerloop", B, "menuknop46", "frmPeriodeVermogenNew"));
    add(gewoon("mnuPeriodiekenVermogensVerloopKort", B, "menuknop47", "frmPeriodeVermogenNew"));
    add(gewoon("mnuPeriodiekenPeriodes", B, "", "frmMutatieBestandBeheer"));
    add(gewoon("mnuRelaties2", B, "", "frmRelatiesMenu"));
    // Opening this menu counts as a choice. The line clears HuidigeMenuKnop through its empty code
    // but leaves the screens in view, and Kies stays silent when no action is registered for it.
    add(poort(gewoon("mnuFacturen", B, "", ""), Geen));
    add(gewoon("mnuAfdrukkenBekijkenFacturen", B, "menuknop61", "frmFactuurBekijkenNew"));
    add(met(gewoon("mnuAanmanenDebiteuren", B, "menuknop62", "frmAanmanenRelatiesNew"),
            {vlag(Vlag::ToonAllePosten, "J")}));
    add(gewoon("mnuFacturenArtikelen", B, "menuknop63", "frmArtikelenNew"));
    add(gewoon("mnuFacturenArtikelGroepen", B, "menuknop64", "frmArtikelGroepenNew"));
    add(gewoon("mnuFacturenControleFacturen", B, "menuknop65", "frmDagBoekenNew"));
    add(gewoon("mnuGrootBoekRekeningenGrootboekrekeningen", B, "menuknop71", "frmGrootboekenNew"));
    add(met(gewoon("mnuGrootboekgroepen", B, "menuknop72", "frmGrootboekGroepenNew"),
            {vlag(Vlag::VorigeMenuKnop, "menuknop72")}));
    add(gewoon("mnuGrootBoekRekeningenOmschrijvingvandeGroepen", B, "menuknop73",
               "frmGrootboekenOmschrijvingNew"));
    add(gewoon("mnuGrootBoekRekeningenGrootboekrekeningenmetSubadministratie", B, "menuknop74",
               "frmGrootboekenmetSubadminNew"));
    add(gewoon("mnuGrootboekRekeningenKostenPlaats", B, "menuknop75", "frmKostenPlaatsNew"));
    add(gewoon("mnuTeleBanking", B, "menuknop91", "frmDagBoekenNew"));
    add(gewoon("mnuAfdrukkenDagBoeken", B, "menuknop101", "frmDagBoekenNew"));
    add(gewoon("mnuAfdrukkenMutatiesRekeningen", B, "menuknop105", "frmGrootboekenNew"));
    add(gewoon("mnuAfdrukkenSaldivandeRekeningen", B, "menuknop103", "frmSaldivandeRekeningenNew"));
    add(gewoon("mnuAfdrukkenRekeningenSchema", B, "menuknop104", "frmRekeningenSchemaNew"));
    const std::pair<const char*, const char*> omzet[] = {
        {"mnuTotaleOmzetperKlant", "menuknop80"},
        {"mnuGefactureerdeOmzetperklant", "menuknop81"},
        {"mnuOmzetperklantperfactuur", "menuknop82"},
        {"mnuOmzetperklantperartikel", "menuknop83"},
        {"mnuOmzetperArtikel", "menuknop84"},
        {"mnuOmzetperArtikelperKlant", "menuknop85"},
        {"mnuOmzetperArtikelperFactuur", "menuknop86"},
        {"mnuOmzetperArtikelperKlantperFactuur", "menuknop87"},
        {"mnuOmzetperFactuur", "menuknop88"}};
    for (auto [item, code] : omzet)
        add(gewoon(item, B, code, "frmOmzetCijfersNew"));
    add(poort(gewoon("mnuAfdrukkenAuditfile", B, "", "frmAuditFile"), Geen, false));
    // Same code and screen as "mnuAfdrukkenMutatiesRekeningen"; the difference is the follow-up,
    // which asks the user in the status bar to pick an account.
    add(daarna(gewoon("mnuAfdrukkenEenRekening", B, "menuknop105", "frmGrootboekenNew"),
               Daarna::MeldRekeningKiezen));
    add(gewoon("mnuBTWRekeningen", B, "menuknop111", "frmBTWNew"));
    add(gewoon("mnuInstellingBTWomzetperGrootboekrekening", B, "menuknop112", "frmBTWIndelingNew"));
    add(gewoon("mnuBTWOverZichtBTWOmzet1", B, "menuknop113", "frmBTWOmzet1New"));
    add(gewoon("mnuBTWOverZichtBTWOmzet2", B, "menuknop114", "frmBTWOmzet2New"));
    add(gewoon("mnuICLeveringenperafnemer", B, "menuknop115", "frmICLeveringenNew"));
    add(gewoon("mnuICLeveringenperafnemerperfactuur", B, "menuknop116", "frmICLeveringenNew"));
    {
        MenuRegel r = gewoon("mnuKenmerkenAdministratie", B, "menuknop1211", "frmAdministratieKenmerken");
        // Lets waiting window events run after the screens have closed but before menuknop1211 is
        // written.
        r.gebeurtenissenVoorCode = true;
        add(r);
    }
    add(gewoon("mnuVoorkeurenDCS", B, "menuknop1212", "frmDebCreSubAdmNew"));
    add(met(gewoon("mnuInstellingenGrootboekRekeningen", B, "menuknop123", "frmGrootboekenNew"),
            {vlag(Vlag::HuidigeSubKnop, "CijfersVorigJaar"), vlag(Vlag::HuidigeActie, "Wijzigen")}));
    add(poort(gewoon("mnuInstellingenVoorkeurenLogo", B, "", "frmBedrijfslogo"), Sluiten));
    const std::pair<const char*, const char*> mutatieBestand[] = {
        {"mnuInstellingenLeegmakenMutatieBestand", "menuknop1222"},
        {"mnuInstellingenSanerenMutatieBestand", "menuknop1221"},
        {"mnuInstellingenPeriodiekenMutatiebestand", "menuknop1223"},
        {"mnuInstellingenPeriodesMutatiebestandOpenen", "menuknop1224"}};
    for (auto [item, code] : mutatieBestand)
        add(daarna(gewoon(item, B, code, "frmMutatieBestandBeheer"), Daarna::FocusTerug));
    add(gewoon("mnuInstellingenMutatieBestandBackUpenRestoreBackup", B, "menuknop1241",
               "frmBackupenRestoreNew"));
    // Restoring goes through Sluiten, so it can be chosen while the administration's lock file is
    // absent or its period is no date; MagSchermOpenen would refuse both.
    add(poort(gewoon("mnuInstellingenMutatieBestandBackUpenRestoreRestore", B, "menuknop1242",
                     "frmBackupenRestoreNew"),
              Sluiten));
    // For gate Eigen, Kies returns straight after kiesAdministratie, which holds this code and
    // screen name itself. A change to either must be made there too.
    add(poort(gewoon("mnuInstellingenKiesAdministratie", B, "menuknop125", "frmAdministratieKiezenNew"),
              Eigen));
    add(gewoon("mnuInstellingenWachtwoord", B, "menuknop127", "frmWachtwoord"));
    add(herlaad(
        poort(gewoon("mnuInstellingenConvertDBFtoMDB", B, "menuknop128", "frmVanDBFnaarMDB"), Sluiten)));
    add(poort(gewoon("mnuInstellingenResolve", B, "", "frmNamefromIP"), Sluiten));
    add(poort(gewoon("mnuInstellingenWoordenBoek", B, "", "frmWoordenBoek"), Sluiten));
    add(poort(gewoon("mnuInstellingenTestDirectories", B, "", "frmTestDirectories"), Geen, false));
    add(help("mnuHelpSchermKEL", B, Geen, "KELHELP.chm", "KELSnelaandeSlag.htm"));
    add(help("mnuSnelaandeSlagmetKEL", B, Ja, "KELHELP.chm", "KELSnelaandeSlag.htm"));
    add(gewoon("mnuCheckUpdateKEL", B, "", "frmDownLoad"));
    add(help("mnuSnelToetsenKEL", B, Ja, "KELHELP.chm", "KELSneltoetsen.htm"));
    add(gewoon("mnuSplashKEL", B, "", "frmSplashKEL"));

    // --- procedures without a menu item: the relations menu and the home screen's keys ---
    const struct {
        // The codes follow a pattern: the middle digit is the kind of relation (1 debtors, 2
        // creditors, 3 sub-administrations) and the last digit the view. So menuknop523 is the
        // creditors' version of the debtors' menuknop513.
        const char* item;
        const char* code;
        const char* scherm;
        std::vector<Zet> zet;
    } relaties[] = {
        {"mnuDebiteurenRelatieVasteGegevens", "menuknop511", "frmDebiteurenNew", {}},
        {"mnuDebiteurenRelatieGrootBoekKaart", "menuknop512", "frmDebiteurenNew", {}},
        {"mnuDebiteurenRelatiePosten", "menuknop513", "frmDebiteurenNew", {}},
        {"mnuDebiteurenAlleRelatiesPosten",
         "menuknop514",
         "frmAlleRelatiesPostenNew",
         {vlag(Vlag::AllePostenVanuitPreview, "N", true), vlag(Vlag::ToonAllePosten, "N")}},
        {"mnuDebiteurenPosten", "menuknop515", "frmPostenNew", {vlag(Vlag::ToonAllePosten, "N")}},
        {"mnuCrediteurenRelatieVasteGegevens", "menuknop521", "frmCrediteurenNew", {}},
        {"mnuCrediteurenRelatieGrootBoekKaart", "menuknop522", "frmCrediteurenNew", {}},
        {"mnuCrediteurenRelatiePosten",
         "menuknop523",
         "frmCrediteurenNew",
         {vlag(Vlag::ToonAllePosten, "J")}},
        {"mnuCrediteurenAlleRelatiesPosten",
         "menuknop524",
         "frmAlleRelatiesPostenNew",
         {vlag(Vlag::ToonAllePosten, "J")}},
        {"mnuCrediteurenPosten", "menuknop525", "frmPostenNew", {vlag(Vlag::ToonAllePosten, "J")}},
        {"mnuSubAdministratiesRelatieVasteGegevens", "menuknop531", "frmSubAdministratiesNew", {}},
        {"mnuSubAdministratiesRelatieGrootBoekKaart", "menuknop532", "frmSubAdministratiesNew", {}},
        {"mnuSubAdministratiesRelatiePosten", "menuknop533", "frmSubAdministratiesNew", {}},
        {"mnuSubAdministratiesAlleRelatiesPosten", "menuknop534", "frmAlleRelatiesPostenNew", {}},
        {"mnuSubAdministratiesPosten", "menuknop535", "frmPostenNew", {}},
    };
    for (const auto& r : relaties)
        add(met(gewoon(r.item, B, r.code, r.scherm), r.zet));
    // Shares code and screen with "mnuDebiteurenAlleRelatiesPosten". AllePostenVanuitPreview is
    // already "J" while the gate runs, and the follow-up prints from the screen and unloads it
    // again.
    add(daarna(met(gewoon("mnuDebiteurenAlleRelatiesPostenVanuitPreview", B, "menuknop514",
                          "frmAlleRelatiesPostenNew"),
                   {vlag(Vlag::AllePostenVanuitPreview, "J", true), vlag(Vlag::ToonAllePosten, "N")}),
               Daarna::PrintEnSluit));
    add(daarna(met(gewoon("mnuCrediteurenAlleRelatiesPostenVanuitPreview", B, "menuknop524",
                          "frmAlleRelatiesPostenNew"),
                   {vlag(Vlag::AllePostenVanuitPreview, "J", true), vlag(Vlag::ToonAllePosten, "J")}),
               Daarna::PrintEnSluit));
    return t;
}

// For the yes/no flags exactly "J" means true and any other text, "j" included, means false. The
// text flags take the value as it stands. A new Vlag needs its own case here, or setting it does
// nothing.
void zet(const Zet& z) {
    using namespace module1ext;
    const bool waar = z.waarde == QLatin1String("J");
    switch (z.vlag) {
    case Vlag::BoekingVanuitOverzicht:
        BoekingVanuitOverzicht = waar;
        break;
    case Vlag::ToonAllePosten:
        ToonAllePosten = waar;
        break;
    case Vlag::AllePostenVanuitPreview:
        AllePostenVanuitPreview = waar;
        break;
    case Vlag::OverzichtSoort:
        OverzichtSoort = z.waarde;
        break;
    case Vlag::VorigeMenuKnop:
        VorigeMenuKnop = z.waarde;
        break;
    case Vlag::HuidigeSubKnop:
        HuidigeSubKnop = z.waarde;
        break;
    case Vlag::HuidigeActie:
        HuidigeActie = z.waarde;
        break;
    }
}

// Tag is read at each call because it is filled only once the home screen has loaded. Until then
// the answer is false, and ToegangGegeven lets a choice pass as in the service product.
bool isBoekhouding() {
    return MDIForm1::Instance().Tag == B;
}

// The procedure for changing administration. The screens close while the database is still open,
// then the menu code and the open mark are cleared, and only then is the database closed. Turning
// this round would take the connection away from under screens still in view.
void kiesAdministratie() {
    using namespace module1ext;
    // Tested ahead of ToegangGegeven, which would also show the login screen when IsServerOS is
    // set; here only the message is given.
    if (!IsIngelogd) {
        GroeneMededeling(QStringLiteral("U bent nog niet ingelogd."));
        return;
    }
    if (!ToegangGegeven()) return;
    SluitAlleSchermen();
    HuidigeMenuKnop.clear();
    WisOpenMarkering();
    SluitDatabase();
    // Written after the closing and before the screen is shown, so that the screen finds its own
    // code on opening.
    HuidigeMenuKnop = QStringLiteral("menuknop125");
    // When the bookkeeping menu is not enabled the method ends here, with the database closed and
    // no screen shown.
    if (MDIForm1::Instance().MenuEnabled(QStringLiteral("mnuBoekhouding")))
        ToonScherm(QStringLiteral("frmAdministratieKiezenNew"));
}

} // namespace

// The table is built once and not changed afterwards, so the pointers that Regel returns stay
// valid for as long as the program runs. Reset() leaves it alone.
const std::vector<MenuRegel>& Tabel() {
    static const std::vector<MenuRegel> t = bouwTabel();
    return t;
}

// An exact, case-sensitive search. A nullptr is no error: Kies then looks for an action registered
// under that name.
const MenuRegel* Regel(const QString& item) {
    for (const auto& r : Tabel())
        if (r.item == item) return &r;
    return nullptr;
}

namespace Tekst {
inline constexpr const char* MiddenInRegel = "U kunt het boekingenscherm niet midden in een regel verlaten.";
inline constexpr const char* BTWPerRekeningOpen = "Sluit eerst het scherm Instelling BTW per grootboekrekening af.";
inline constexpr const char* DagboekSaldo =
    "Het dagboeksaldo is niet 0. U moet voor het afsluiten het dagboeksaldo 0 maken.";
inline constexpr const char* AdministratieGesloten =
    "Open de nu nog gesloten administratie. Ga naar Instellingen, Kies Administratie.";
inline constexpr const char* PeriodeGeenDatum =
    "De boekingsperiode van deze administratie is geen geldige datum. Herstel de periode in "
    "Instellingen, Kenmerken Administratie.";
} // namespace Tekst

// More than a question: a refusal leaves a message and may open the login or password screen. The
// login is tested first, so someone not logged in is not yet asked for the administration's
// password. Outside the bookkeeping product access is given at once.
bool ToegangGegeven() {
    using namespace module1ext;
    if (!isBoekhouding()) return true;
    if (!IsIngelogd) {
        GroeneMededeling(QStringLiteral("U bent nog niet ingelogd."));
        if (IsServerOS) ModLogIn::ToonInlogScherm();
        return false;
    }
    if (!StartWachtwoord.isEmpty()) {
        GroeneMededeling(QStringLiteral("Voer eerst het wachtwoord in."));
        // The password screen is where it is given. Right after a change of the password the
        // change's menu code is still set, so the home screen would not ask: it goes, and the
        // screen opens to take the new password.
        if (HuidigeMenuKnop == QLatin1String("menuknop127")) HuidigeMenuKnop.clear();
        // The password screen opens only when no menu code stands and it is not loaded yet. With
        // menuknop44 still set, for example, the user gets just the message.
        if (auto& w = FormRegistry::Get<frmWachtwoord>(); HuidigeMenuKnop.isEmpty() && !w.IsLoaded()) w.Show();
        return false;
    }
    return true;
}

// The full gate for leaving the current work. It closes no screens after a successful test, which
// is the caller's task, but it does show messages and possibly the login screen. Call it when a
// screen is about to open, not merely to look at the state.
bool MagSchermOpenen() {
    using namespace module1ext;
    if (!ToegangGegeven()) return false;
    // Where a login is configured the login screen is shown at every gate; the handler's closing
    // of all screens takes it away again, and on a refusal it stays open. Without one it has
    // nothing to ask.
    if (IsServerOS) ModLogIn::ToonInlogScherm();
    bool resultaat = true;
    if (isBoekhouding()) {
        // A bad period ends the method at once, so its message is not replaced by one from the
        // tests further down.
        if (!IsPeriodeDatum(BoekingsPeriodeTot) || !IsPeriodeDatum(BoekingsPeriodeVan)) {
            // An open administration is told why; without one there is no period to speak of.
            if (!IsNiets(DatabaseVerbinding) && DatabaseVerbinding->IsOpen())
                RodeMededeling(QString::fromUtf8(Tekst::PeriodeGeenDatum));
            return false;
        }
        // Each test below runs; each message replaces the previous one, so the last failing
        // test's message is the one left standing.
        if (HuidigeKolom != 0) {
            // VAT per account holds its code column from its load to its closing: it is no
            // booking line, and the way on is to close that screen.
            const auto* btw = qobject_cast<Form*>(FormRegistry::FindByName(QString(SchermNaam::frmBTWIndelingNew)));
            RodeMededeling(QString::fromUtf8(btw && btw->IsLoaded() ? Tekst::BTWPerRekeningOpen
                                                                     : Tekst::MiddenInRegel));
            resultaat = false;
        } else if (!DagboekVerschil.IsNul()) {
            // The difference, not the balance: a bank journal is left with its balance equal to
            // the bank account's total, which is no reason to lock every other screen.
            RodeMededeling(QString::fromUtf8(Tekst::DagboekSaldo));
            resultaat = false;
        }
        // IsdeDatabaseGoed is a hook that other code sets and Reset() empties. Unset, it counts as
        // passed.
        if (IsdeDatabaseGoed && !IsdeDatabaseGoed()) resultaat = false;
        // The lock file carries the name of its folder: for AdministratieMap "Demo" this is
        // Demo/Demo plus the lock extension, below HuidigeDatabaseDir. Its absence is taken to
        // mean that the administration is closed.
        const QString slot =
            QDir(HuidigeDatabaseDir)
                .filePath(AdministratieMap + "/" + AdministratieMap + platform::LockExtension);
        if (!QFileInfo::exists(slot)) {
            RodeMededeling(QString::fromUtf8(Tekst::AdministratieGesloten));
            resultaat = false;
        }
        // Refuses without a message here, so whatever an earlier test wrote stays in the status
        // bar.
        if (AdministratieInGebruik) resultaat = false;
    }
    // The messages are painted; the keys typed behind the choice wait for its screen.
    platform::ToetsTempo::LaatVensterWerkLopen();
    // Runs for both products and whatever the result is: without a database connection the screens
    // close even when the choice is refused.
    if (IsNiets(DatabaseVerbinding)) SluitAlleSchermen();
    return resultaat;
}

void Kies(const QString& item) {
    using namespace module1ext;
    static bool bezig = false;
    if (bezig) return; // a second choice while the first still lets events run
    bezig = true;
    // Clears bezig on each way out of Kies, an exception included. With an assignment at the end
    // instead, the first early return would leave it true and later menu choices would be ignored.
    struct Klaar {
        ~Klaar() { bezig = false; }
        bool& bezig;
    } klaar{bezig};

    const MenuRegel* r = Regel(item);
    if (!r) {
        // A handler of its own, registered by the subsystem that owns the item.
        if (auto it = acties().find(item); it != acties().end()) {
            const auto actie = it->second; // a copy: the action may register others
            actie();
        } else {
            NietBeschikbaar();
        }
        return;
    }

    // These flags come before the gate, so they stand even when it refuses; the others follow once
    // the choice is accepted.
    for (const Zet& z : r->zet)
        if (z.voorDePoort) zet(z);
    switch (r->poort) {
    case Poort::Eigen:
        kiesAdministratie();
        return;
    case Poort::Ja:
        // An administration whose stored booking period is no date opens its settings screen
        // all the same: that is where the period is put right.
        if (r->scherm == SchermNaam::frmAdministratieKenmerken && isBoekhouding() &&
            (!IsPeriodeDatum(BoekingsPeriodeVan) || !IsPeriodeDatum(BoekingsPeriodeTot))) {
            // Takes the place of MagSchermOpenen, whose period test would refuse the very screen
            // that can correct the period. Login and password are still required.
            if (!ToegangGegeven()) return;
            SluitAlleSchermen();
            break;
        }
        if (!MagSchermOpenen()) return;
        // Only after the tests have agreed: they guard a half-entered booking line and an
        // unbalanced journal, and closing first would abandon that work.
        SluitAlleSchermen();
        break;
    case Poort::Sluiten:
        if (!ToegangGegeven()) return;
        SluitAlleSchermen();
        break;
    case Poort::Geen:
        if (!ToegangGegeven()) return;
        break;
    }
    if (r->gebeurtenissenVoorCode) platform::ToetsTempo::LaatVensterWerkLopen();
    // Written after the old screens have closed and before Show(), so the new screen finds its own
    // code. Screens shared by several items need this order: menuknop44 and menuknop45 both open
    // frmPeriodeBalansNew.
    if (r->zetCode) HuidigeMenuKnop = r->code;
    for (const Zet& z : r->zet)
        if (!z.voorDePoort) zet(z);

    if (!r->helpBestand.isEmpty()) {
        // ToonHelp is a hook as well; while it is unset the user is told that the item is not
        // available.
        if (ToonHelp)
            ToonHelp(r->helpBestand, r->helpOnderwerp);
        else
            NietBeschikbaar();
        return;
    }
    if (r->scherm.isEmpty()) {
        // An item with neither help nor screen lives by its registered action. "mnuFacturen" is
        // exempt from the message because it is a menu being opened, which is result enough.
        if (auto it = acties().find(item); it != acties().end())
            it->second();
        else if (r->item != QLatin1String("mnuFacturen"))
            NietBeschikbaar();
        return;
    }
    // Comes after the gate and the menu code, so a refusal here leaves the new code in
    // HuidigeMenuKnop. An unset hook counts as no customer.
    if (r->alleenMetKlant && !(KlantOpKaart && KlantOpKaart())) return;
    Form* f = Scherm(r->scherm);
    if (!f) {
        NietBeschikbaar();
        return;
    }
    // Unloading before showing makes the screen load anew instead of returning in the state it was
    // left in.
    if (r->herlaad) f->Unload();
    f->Show();
    switch (r->daarna) {
    case Daarna::Niets:
        break;
    case Daarna::FocusTerug:
        // The main window takes the focus back and hands it to the screen in front, whose input
        // gets the keyboard.
        MDIForm1::Instance().setFocus();
        // Show() can end with the screen unloaded again, so its input gets the focus only if it is
        // still there.
        if (f->IsLoaded()) f->ZetFocusInInvoer();
        break;
    case Daarna::MeldRekeningKiezen:
        GroeneMededeling(
            QStringLiteral("Selecteer in het scherm een RekeningNummer en druk op de Enter-toets."));
        platform::ToetsTempo::LaatVensterWerkLopen();
        break;
    case Daarna::PrintEnSluit:
        // Called by name through Qt's meta-object system, so this code need not know the screen's
        // class. The method must be a slot or invokable, without arguments, under exactly this
        // name. The direct connection lets the printing call return before Unload() runs.
        QMetaObject::invokeMethod(f, "PrintAlleRelatiesPosten", Qt::DirectConnection);
        f->Unload();
        break;
    }
}

// A second registration under the same name replaces the first. The maker is only stored here and
// runs when Scherm asks for the screen.
void RegistreerScherm(const QString& naam, std::function<Form*()> maker) {
    makers()[naam] = std::move(maker);
}

// Runs the maker at each request and returns nullptr for a name that was not registered. Callers
// must test for that, as Kies and ToonScherm do.
Form* Scherm(const QString& naam) {
    auto it = makers().find(naam);
    return it == makers().end() ? nullptr : it->second();
}

QStringList Schermen() {
    QStringList namen;
    for (const auto& [naam, maker] : makers())
        namen << naam;
    namen.sort();
    return namen;
}

// Shows a screen directly, without gate, menu code or flags. A caller that needs these must see to
// them first, as kiesAdministratie does; false means that the name is not registered.
bool ToonScherm(const QString& naam) {
    Form* f = Scherm(naam);
    if (!f) {
        NietBeschikbaar();
        return false;
    }
    f->Show();
    return true;
}

void NietBeschikbaar() {
    GroeneMededeling(QString::fromUtf8(Melding::NietBeschikbaar));
}

// Kies uses an action only for an item outside the table or for a line with neither screen nor
// help file. For an item with a screen, the screen wins and the action is not run.
void RegistreerActie(const QString& item, std::function<void()> actie) {
    acties()[item] = std::move(actie);
}

// Empties both registries and the three hooks; the table remains. Until screens are registered
// again, table lines that need one end in the "not available" message.
void Reset() {
    makers().clear();
    acties().clear();
    IsdeDatabaseGoed = nullptr;
    ToonHelp = nullptr;
    KlantOpKaart = nullptr;
}

} // namespace MenuRoute
