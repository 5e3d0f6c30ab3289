/*
 * Returns the shared state to its starting point by plain assignments, in memory only: the stored
 * settings are not written. The variables are defined inline in the header with their
 * initialisers, and those start values are repeated here by hand, so a new variable or a changed
 * start value needs the same change in both places.
 */
#include "shell/module1ext.h"

#include "platform/Database.h"

#include <algorithm>
#include <iterator>

namespace module1ext {

// Aliases such as RegelOpen and BladerModus are references to values assigned here, so they need
// no line of their own.
void Reset() {
    // Destroys the connection object and leaves the pointer null, the state IsNiets tests for.
    DatabaseVerbinding.reset();
    HuidigeMenuKnop.clear();
    VorigeMenuKnop.clear();
    HuidigeSubKnop.clear();
    HuidigeActie.clear();
    BoekingVanuitOverzicht = false;
    ToonAllePosten = false;
    AllePostenVanuitPreview = false;
    OverzichtSoort.clear();
    HuidigeSubAdmin.clear();
    // ComboKolom is this same value, so it becomes column 0, not the -1 that stands for none.
    GridKolom = 0;
    GridToetsNavigatie = false;
    EersteToets = false;
    MagDoorgaan = false;
    ZoekTekst.clear();
    GridStartKolom = 0;
    KiesMetEnter = false;
    KiesMetMuis = false;
    SchermFactor = 1.0;
    CelGoedgekeurd = false;
    GridRegelWaarden.clear();
    // Taken by reference; a copy would leave the kept row texts filled.
    for (auto& b : BewaardeCelTeksten) b.clear();
    GridBewerkRegel = 0;
    MagWijzigen = false;
    ComboDirectOpenen = false;
    KeuzeLijstOpen = false;
    StartSchermToets = 0;
    LaatsteSorteerKolom = 0;
    SorteerAflopend = false;
    ControleerWaarde = false;
    TypenToegestaan = false;
    SlaVerplaatsingOver = 0;
    PostenWisselbaar = false;
    HuidigDagboek.clear();
    HuidigeDatabaseNaam.clear();
    VorigeDatabaseNaam.clear();
    HuidigeDatabaseDir.clear();
    AdministratieMap.clear();
    NietGevonden = 0;
    DatabaseBestaat = false;
    DatabaseDirBevestigd = false;
    BoekingsPeriodeVan.clear();
    BoekingsPeriodeTot.clear();
    FoutePeriodeDatums = false;
    KopierenActief = false;
    NieuweAdministratie = false;
    BoekhoudingGeladen = false;
    AdministratieInGebruik = false;
    HuidigeKolom = 0;
    DagboekSaldo = {};
    IsIngelogd = false;
    IsServerOS = false;
    LoginNaam.clear();
    StartWachtwoord.clear();
    EersteActivering = false;
    // A fresh record brings its member initialisers along, so AantalMachines returns to 0 and
    // HeeftNotities to false together with the texts.
    KlantGegevens = {};
    HuidigKlantNummer.clear();
    VolgendKlantNummer.clear();
    HuidigMachineNummer = 0;
    BewaardMachineNummer = 0;
    GekozenPlanWeek.clear();
    // With all four false, no hand-over of a customer is on record.
    HerkomstOverzichten = HerkomstAgenda = HerkomstPlanWeekOverzicht = HerkomstKlantenLijst = false;
    AantalKlanten = 0;
    MachineGegevens = {};
    MonteurGegevens = {};
    RapportGegevens = {};
    KantoorMWGegevens = {};
    TelefoonPoort = 0;
    TelefoonVoorcijfer.clear();
    ProgrammaVersie.clear();
    HuidigeGridRij = 1;
    HuidigeSchermGrootte = 9;
    SplashSchermWaarde = 0;
    HuidigeFontGrootte = 9;
    StandaardRekeningJN = "J";
    GridKolomIndex = 0;
    GridRegelNummer = 0;
    DatabaseComputerNaam.clear();
    BewaardKlantNummer.clear();
    RelatieMenuKeuze = 0;
    RelatieSubMenuKeuze = 0;
    AdminBoekjaar.clear();
    PeriodeVanDatum.clear();
    PeriodeTotDatum.clear();
    BedrijfsNaam.clear();
    BedrijfsAdres.clear();
    BedrijfsPostcode.clear();
    BedrijfsPlaats.clear();
    BedrijfsTelefoon.clear();
    AdminVersieNum.clear();
    BedrijfsPostbus.clear();
    BedrijfsPBAdres.clear();
    BedrijfsPBPostcode.clear();
    BedrijfsPBPlaats.clear();
    BedrijfsTelefax.clear();
    BedrijfsBankRekening.clear();
    BedrijfsGiroRekening.clear();
    AdminBTW = false;
    BedrijfsBTWNummer.clear();
    BedrijfsKvKNummer.clear();
    AdminNummersOpFactuur.clear();
    DebGRekening.clear();
    DebGPercentage.clear();
    AdminKostPlaats.clear();
    SchemaVersie = "20181224";
    DagboekVerschil = {};
    // Writes through to platform::InvoerDecimaalTeken, so the schema's reading of typed amounts
    // changes too.
    DecimaalTeken = ",";
    LijstScheidingsTeken = ";";
    OmkeerRichting = false;
    AfdrukTekst.clear();
    // The bounds come from the array itself, so all 8 switches are covered.
    std::fill(std::begin(LogoSchakelaars), std::end(LogoSchakelaars), false);
}

} // namespace module1ext
