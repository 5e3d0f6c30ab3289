#pragma once
// The global module: the process-wide state that the screens share (menu code, edit mode,
// the open database and its folder, login mode, current records) and, in the files
// module1ext_*.h, the shared routines. Screens pass their work through these values rather
// than through arguments; Reset() gives tests a clean process.
//
// Flags are bool here; the original's True/False (-1/0) carry no further meaning.
//
// Shell conventions:
// - Global module: `module1ext` (src/shell/module1ext.h) holds the process-wide state under the
//   system's names (`HuidigeMenuKnop`, `HuidigeActie`, `DatabaseVerbinding`, ...). Routines of the
//   module sit in files `module1ext_<Topic>.h/.cpp` in the same namespace. Every module with state
//   has a `Reset()`, registered with `platform::ProcessState::RegistreerReset` by its subsystem's
//   registration function (the shell's registers its own modules and the platform services).

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/Bedrag.h"
#include "platform/Database.h"

namespace module1ext {

// --- menu road and screen state -------------------------------------------------------------
inline QString HuidigeMenuKnop;   // menu code of the screen being opened ("menuknop44", "stamgegevens", ...)
inline QString VorigeMenuKnop;    // menu code before the current one, where a screen needs it
inline QString HuidigeSubKnop;    // the print or line group being made ("Factuur", "Pakbon", ...)
inline QString HuidigeActie;      // "", "Invoeren", "Wijzigen", "Verwijderen", "Afdrukken", "Printen", "Planning"
inline bool BoekingVanuitOverzicht = false;
inline bool ToonAllePosten = false;          // item lists show all items (true) or open items only
inline bool AllePostenVanuitPreview = false; // the all-items list was opened only to be printed
inline QString OverzichtSoort;               // which service overview to show ("Planning", ...)
inline QString HuidigeSubAdmin;              // sub-administration letter of the current account

// The nine values a screen sets when it loads (ZetSchermStatus) and the scale factor.
inline int GridKolom = 0;
inline bool GridToetsNavigatie = false;
inline bool EersteToets = false;
inline bool MagDoorgaan = false;
inline QString ZoekTekst;
inline int GridStartKolom = 0;
inline bool KiesMetEnter = false;
inline bool KiesMetMuis = false;
inline double SchermFactor = 1.0;

// --- grid screen state shared by the grid controller and its host screens -------------------
// Several screens know the nine values above under other names; these references are the same values.
inline int& ComboKolom = GridKolom;                 // column edited through the combo box; -1: none
inline bool& LijstModus = GridToetsNavigatie;       // the grid is a list: navigation keys end an edit
inline bool& BladerModus = GridToetsNavigatie;
inline bool& RegelOpen = EersteToets;               // the current row is open for typing
inline bool& BewerkModus = EersteToets;
inline int& EersteInvoerKolom = GridStartKolom;     // first editable column
inline int& EersteKolom = GridStartKolom;
inline bool& EnterDoorgeven = KiesMetEnter;         // without an edit mode Enter goes to the host
inline bool& KiesModus = KiesMetEnter;
inline bool& SluitNaKeuze = KiesMetMuis;            // a mouse pick closes the host screen
inline bool CelGoedgekeurd = false;                 // the typed value is valid
inline bool& WaardeGeldig = CelGoedgekeurd;
inline bool& GeldigeCode = CelGoedgekeurd;
inline QStringList GridRegelWaarden;                // texts of the edit row as it was entered, one per column
inline QStringList& OudeCelTeksten = GridRegelWaarden;
inline QStringList& OudeRegelTeksten = GridRegelWaarden;
inline QStringList BewaardeCelTeksten[3];           // row texts kept while a picker is open (index 1 and 2)
inline QStringList (&BewaardeRijTeksten)[3] = BewaardeCelTeksten;
inline QString& HerkomstMenuKnop = VorigeMenuKnop;
inline int GridBewerkRegel = 0;                     // row of the current edit
inline bool MagWijzigen = false;                    // the current row's value may be changed
inline bool& RekeningMagWeg = MagWijzigen;
inline bool ComboDirectOpenen = false;              // the combo box opens at once on focus
inline bool& GroepGewijzigd = ComboDirectOpenen;
inline bool KeuzeLijstOpen = false;                 // the host's side list follows the edit row
inline int StartSchermToets = 0;                    // key last pressed on the product's home screen
inline int LaatsteSorteerKolom = 0;
inline bool SorteerAflopend = false;
inline bool ControleerWaarde = false;               // typed keys go through the masked value check
inline bool& BedragKolom = ControleerWaarde;
inline bool TypenToegestaan = false;                // typing is accepted in combo and aligned columns
inline bool& KolomBewerkbaar = TypenToegestaan;
inline int SlaVerplaatsingOver = 0;                 // 1: the next cell move does nothing
inline bool PostenWisselbaar = false;
inline QStringList HuidigDagboek;                   // the current journal; element 1 is its kind

// --- database and administration -----------------------------------------------------------
inline std::unique_ptr<platform::Database> DatabaseVerbinding; // the one connection; null when closed
inline QString HuidigeDatabaseNaam;     // mirror of setting DatabaseNaam
inline QString VorigeDatabaseNaam;      // mirror of setting DatabaseNaamF10
inline QString HuidigeDatabaseDir;      // mirror of setting DatabaseDir, without trailing separator
inline QString AdministratieMap;        // the administration's own folder under HuidigeDatabaseDir
inline int NietGevonden = 0;            // 1 when the last Get of a record class found no row
inline bool DatabaseBestaat = false;
inline bool DatabaseDirBevestigd = false;
inline QString BoekingsPeriodeVan;      // TABELA.Boekja_van
inline QString BoekingsPeriodeTot;      // TABELA.Boekja_tot
inline bool FoutePeriodeDatums = false;
inline bool KopierenActief = false;
inline bool NieuweAdministratie = false;
inline bool BoekhoudingGeladen = false;
inline bool AdministratieInGebruik = false;
inline int HuidigeKolom = 0;            // booking-grid column being entered; 0 when no line is in progress
inline platform::Bedrag DagboekSaldo;   // balance of the current journal

// --- login and start password ---------------------------------------------------------------
inline bool IsIngelogd = false;
inline bool IsServerOS = false;
inline QString LoginNaam;
inline QString StartWachtwoord;         // mirror of setting Wachtwoord while it must still be given (a hash)
inline bool EersteActivering = false;   // the home screen's next activation is its first

// --- service product: current records ------------------------------------------------------
// The current customer, as the home screen's customer card shows it: one member per column of
// Klanten (Field2 to Field34; Field1 is HuidigKlantNummer, Field29 is not kept).
struct KlantRecord {
    QString Naam;                  // Field2
    QString Bezoekadres;           // Field3
    QString PostCode;              // Field4
    QString Woonplaats;            // Field5
    QString Provincie;             // Field6
    QString Land;                  // Field7
    QString Telefoon1;             // Field8
    QString Telefoon2;             // Field9
    QString Facturatie;            // Field10
    QString ContactPersoon;        // Field11
    QString Afdeling;              // Field12
    QString Mobiel1;               // Field13
    QString Mobiel2;               // Field14
    QString Email;                 // Field15
    QString InternetAdres;         // Field16
    QString FactuurAdres;          // Field17
    QString FactuurPostCode;       // Field18
    QString FactuurPlaats;         // Field19
    QString BankNummer;            // Field20, without points
    QString GiroNummer;            // Field21, without points
    QString KvKNummer;             // Field22
    QString BetalingsWijze;        // Field23
    QString BTWNummer;             // Field24, without points
    QString Branche;               // Field25
    QString OpMerkingen;           // Field26
    QString PlanWeken;             // Field27
    QString LaatsteBezoek;         // Field28
    QString StatusPlanWeek1;       // Field30
    QString StatusPlanWeek2;       // Field31
    int AantalMachines = 0;        // Field32
    int ServiceBeurtenPerJaar = 0; // Field33
    bool HeeftNotities = false;    // Field34
};
inline KlantRecord KlantGegevens;
inline QString HuidigKlantNummer;    // the current customer's number (NN.NNN)
inline QString VolgendKlantNummer;   // the highest stored number, then the proposal of a new one
inline int HuidigMachineNummer = 0;  // the current machine of that customer; 0: none
inline int BewaardMachineNummer = 0; // HuidigMachineNummer at the last hand-over of a customer
inline QString GekozenPlanWeek;      // the plan week picked in the plan-week overview
// Where the customer on the card was last handed over from (exactly one is set).
inline bool HerkomstOverzichten = false;
inline bool HerkomstAgenda = false;
inline bool HerkomstPlanWeekOverzicht = false;
inline bool HerkomstKlantenLijst = false;
inline qint64 AantalKlanten = 0; // customers counted by the customer list
// The current machine, one member per column of Machine plus its type and warranty ends.
struct MachineRecord {
    QString ArtikelNummer;    // Field1
    QString Soort;            // articles.ArticleOmschrijving
    QString Merk;             // articles.ArticleMerk
    QString Type;             // articles.ArticleType
    QString SerieNummer;      // Field4
    QString Locatie;          // Field5
    QString Leverancier;      // Field6
    QString Verkoper;         // Field7, as stored (not trimmed)
    QString AankoopBedrag;    // Field8
    QString DatumAankoop;     // Field9, dd-mm-yyyy
    QString DatumLevering;    // Field10, dd-mm-yyyy
    QString TypeWater;        // Field11
    QString ServiceGarantie;  // Field12, "J" or "N"
    QString EASESysteem;      // Field13
    QString HardheidIn;       // Field14
    QString HardheidUit;      // Field15
    QString SpoelVultijd;     // Field16
    QString AantalSpoelingen; // Field17
    QString LaatsteBezoek;    // Field18, dd-mm-yyyy
    QString PlanWeken;        // Field19
    QString GarantieTot;      // computed, never stored
    QString UitloopTot;       // computed, never stored
};
inline MachineRecord MachineGegevens;
// The mechanic found last (route list, service report).
struct MonteurRecord {
    QString Kort; // abbreviation, up to 3 characters
    QString Naam;
    QString Telefoon;
};
inline MonteurRecord MonteurGegevens;
// The route or service report being made; Datum is dd-mm-yyyy.
struct RapportRecord {
    QString Datum;
    QString Reden;
    QString VoorFilter;
    QString NaFilter;
    QString VrijProduct;
    QString Hoeveelheid;
    QString Eenheid;
    QString Opmerkingen;
    QString FacturatieID; // Factuur.ID as text of the billing form looked up last
    QString Facturatie;   // its FactuurOmschrijving
    int RedenID = 0;      // Reden.ID of the visit reason looked up last; 0 when none was found
    QString Status;       // Statusomschrijving of the status looked up last
};
inline RapportRecord RapportGegevens;
// The office-staff member looked up last.
struct KantoorMWRecord {
    QString Naam;
    QString Kort;
};
inline KantoorMWRecord KantoorMWGegevens;
// The modem settings read last (table Telefoon): the port number (1 the first port; 0 until a
// read succeeds) and the prefix dialled in front of every number.
inline int TelefoonPoort = 0;
inline QString TelefoonVoorcijfer;

// --- program --------------------------------------------------------------------------------
inline QString ProgrammaVersie;         // major and minor version joined: "43"

// --- settings mirrors (kept in step by Registry) --------------------------------------------
inline double HuidigeGridRij = 1;
inline double HuidigeSchermGrootte = 9;
inline int SplashSchermWaarde = 0;
inline double HuidigeFontGrootte = 9;
inline QString StandaardRekeningJN = "J";
inline int GridKolomIndex = 0;
inline int GridRegelNummer = 0;
inline QString DatabaseComputerNaam;
inline QString BewaardKlantNummer;
inline int RelatieMenuKeuze = 0;
inline int RelatieSubMenuKeuze = 0;

// --- administration settings in memory ------------------------------------------------------
inline QString AdminBoekjaar;
inline QString PeriodeVanDatum;
inline QString PeriodeTotDatum;
inline QString BedrijfsNaam;
inline QString BedrijfsAdres;
inline QString BedrijfsPostcode;
inline QString BedrijfsPlaats;
inline QString BedrijfsTelefoon;
inline QString AdminVersieNum;          // TABELA.versienum as text
inline QString BedrijfsPostbus;
inline QString BedrijfsPBAdres;
inline QString BedrijfsPBPostcode;
inline QString BedrijfsPBPlaats;
inline QString BedrijfsTelefax;
inline QString BedrijfsBankRekening;
inline QString BedrijfsGiroRekening;
inline bool AdminBTW = false;           // VAT rate from the VAT table (true) or by date
inline QString BedrijfsBTWNummer;
inline QString BedrijfsKvKNummer;
inline QString AdminNummersOpFactuur;
inline QString DebGRekening;
inline QString DebGPercentage;
inline QString AdminKostPlaats;
inline QString SchemaVersie = "20181224"; // version an administration is upgraded to
inline platform::Bedrag DagboekVerschil; // difference of the current journal

// --- locale ---------------------------------------------------------------------------------
// The decimal sign of typed numbers; the same variable the schema reads typed amounts with.
inline QString& DecimaalTeken = platform::InvoerDecimaalTeken;
inline QString LijstScheidingsTeken = ";";

// --- date texts -----------------------------------------------------------------------------
// Output order of OmkeerFunctie: false gives year-first, true day-first. Callers set it right
// before each call; it keeps its value between calls.
inline bool OmkeerRichting = false;

// --- report buffer --------------------------------------------------------------------------
inline QString AfdrukTekst;
// Company-logo switches by report kind: 0 periods, 1 invoices, 2 dunning, 3 journals, 4 ledgers,
// 5 account balances, 6 open items (columns of TABELA), 7 VAT overviews (set on its screen only).
inline bool LogoSchakelaars[8] = {};

// Puts every value above back to its start value and closes the connection.
void Reset();

} // namespace module1ext
