/*
 * Gathers the screen names and the menu codes into two compile-time arrays and offers the same two
 * services on each: the whole list, or whether a given text occurs in it. The arrays sit in
 * unnamed namespaces, so other code reaches them through Alle and IsBekend. Nothing here changes
 * at run time, so calls need no order and no lock. Declaring a constant in the header does not
 * make it known; it also has to be entered in the array here.
 */
#include "shell/SchermNamen.h"

#include "shell/SchermNamen_Rapport.h"

#include <algorithm>
#include <array>

namespace SchermNaam {

namespace {
// Element type and length follow from the entries, so adding a name needs no count. The order has
// no effect on IsBekend, but it is the order in which callers of Alle see the names.
constexpr std::array alle{
    frmBoekhouding,
    frmVorerezIrerized,
    frmComputerNaam,
    frmLogIn,
    frmWachtwoord,
    frmSplash,
    frmSplashKEL,
    frmSplashDUVA,
    frmDownLoad,
    frmNamefromIP,
    frmWoordenBoek,
    frmTestDirectories,
    frmAdministratieKiezenNew,
    frmAdministratieKenmerken,
    frmVanDBFnaarMDB,
    frmBackupenRestoreNew,
    frmBedrijfslogo,
    frmMutatieBestandBeheer,
    frmDebCreSubAdmNew,
    frmAuditFile,
    frmDagBoekenNew,
    frmBalans1New,
    frmMutatieOverZichtNew,
    frmControleRekeningenNew,
    frmDagBoek,
    frmBalans2New,
    frmFactuurKiezen,
    frmTeleBanking,
    frmGrootboekenNew,
    frmGrootboekGroepenNew,
    frmGrootboekenOmschrijvingNew,
    frmGrootboekenmetSubadminNew,
    frmKostenPlaatsNew,
    frmSaldivandeRekeningenNew,
    frmRekeningenSchemaNew,
    frmRelatiesMenu,
    frmDebiteurenNew,
    frmCrediteurenNew,
    frmSubAdministratiesNew,
    frmAlleRelatiesPostenNew,
    frmPostenNew,
    frmRelatiePostenNew,
    frmRelatieGrootboekKaartNew,
    frmDebiteur,
    frmCrediteur,
    frmSubAdministratie,
    frmInfoTekstScherm,
    frmPositieAdres,
    frmFactuurBekijkenNew,
    frmAanmanenRelatiesNew,
    frmArtikelenNew,
    frmArtikelGroepenNew,
    frmFactuurenArtikelenNew,
    frmOmzetCijfersNew,
    frmFactuurAfdrukken,
    frmBTWNew,
    frmBTWIndelingNew,
    frmBTWOmzet1New,
    frmBTWOmzet2New,
    frmICLeveringenNew,
    frmPeriodeCijfers,
    frmPeriodeExplrekeningNew,
    frmPeriodeBalansNew,
    frmPeriodeVermogenNew,
    frmSendMail,
    frmBulkMail,
    frmMailBoekNew,
    frmOverZichtenNew,
    frmStamGegevensNew,
    frmRoutelijstNew,
    frmAgendaNew,
    frmPlanWeekOverzichtNew,
    frmKlantenNew,
    frmKlantIVW,
    frmMachineIVW,
    frmTelefoonboekNew,
    frmKHVRegelsNew,
    frmToonWeek,
    frmControlePlanweekNew,
    frmControleMachineNaamNew,
    frmControleMachineNrs1New,
    frmControleMachineNrs2New,
    frmServiceIVW,
    frmPreServiceRapport,
    frmServiceRapport,
};
} // namespace

// A view on the constant array, not a copy; it stays valid for the whole run.
std::span<const QLatin1String> Alle() {
    return alle;
}

// Walks the list and stops at the first match. Case counts: "frmLogIn" is known, "frmlogin" is
// not. An empty text matches nothing, because no entry is empty.
bool IsBekend(QStringView naam) {
    return std::any_of(alle.begin(), alle.end(), [&](QLatin1String n) { return naam == n; });
}

} // namespace SchermNaam

namespace MenuCode {

namespace {
// Both products share this list, so four values occur twice: "menuknop81" stands here as
// GefactureerdeOmzetPerKlant and as Relatiescherm, and 82 to 84 are doubled likewise.
constexpr std::array alle{
    Boeken,
    Overzichten,
    DagboekInvoeren,
    DagboekWijzigen,
    MutatieOverzicht,
    MutatieOverzichtOpDatum,
    ZoekenNaarMutatieRegels,
    PeriodeCijfersTijdvak,
    Exploitatierekening,
    ExploitatierekeningKort,
    Balans,
    BalansKort,
    VermogensVerloop,
    VermogensVerloopKort,
    DebiteurenVasteGegevens,
    DebiteurenGrootboekKaart,
    DebiteurenRelatiePosten,
    DebiteurenAlleRelatiesPosten,
    DebiteurenPosten,
    CrediteurenVasteGegevens,
    CrediteurenGrootboekKaart,
    CrediteurenRelatiePosten,
    CrediteurenAlleRelatiesPosten,
    CrediteurenPosten,
    SubAdmVasteGegevens,
    SubAdmGrootboekKaart,
    SubAdmRelatiePosten,
    SubAdmAlleRelatiesPosten,
    SubAdmPosten,
    FacturenBekijken,
    AanmanenDebiteuren,
    Artikelen,
    ArtikelGroepen,
    ControleFacturen,
    Grootboekrekeningen,
    Grootboekgroepen,
    OmschrijvingGroepen,
    RekeningenMetSubadministratie,
    KostenPlaatsen,
    TotaleOmzetPerKlant,
    GefactureerdeOmzetPerKlant,
    OmzetPerKlantPerFactuur,
    OmzetPerKlantPerArtikel,
    OmzetPerArtikel,
    OmzetPerArtikelPerKlant,
    OmzetPerArtikelPerFactuur,
    OmzetPerArtikelPerKlantPerFactuur,
    OmzetPerFactuur,
    TeleBanking,
    AfdrukkenDagBoeken,
    SaldiVanDeRekeningen,
    RekeningenSchema,
    AfdrukkenMutatiesRekeningen,
    BTWRekeningen,
    BTWPerGrootboekrekening,
    BTWOmzet1,
    BTWOmzet2,
    ICLeveringenPerAfnemer,
    ICLeveringenPerFactuur,
    AdministratieKenmerken,
    VoorkeurenDCS,
    SanerenMutatieBestand,
    LeegmakenMutatieBestand,
    PeriodiekenMutatieBestand,
    PeriodesMutatieBestandOpenen,
    InstellingenGrootboekrekeningen,
    Backup,
    Restore,
    KiesAdministratie,
    Wachtwoord,
    ConvertDBFtoMDB,
    Planning,
    Relatiescherm,
    RelatieInvoeren,
    RelatieWijzigen,
    RelatieVerwijderen,
    MailBoek,
    StamGegevens,
    TelefoonBoek,
};
} // namespace

// The span's size counts entries, not distinct codes; a caller that needs unique values must drop
// the repeats itself.
std::span<const QLatin1String> Alle() {
    return alle;
}

// The whole code must match, not just its start: "menuknop512" is known, while the family start
// "menuknop5" is not. "menuknop7" is known only because Planning has that value. A true result
// does not tell which product the code belongs to.
bool IsBekend(QStringView code) {
    return std::any_of(alle.begin(), alle.end(), [&](QLatin1String c) { return code == c; });
}

} // namespace MenuCode
