#pragma once
// The names of the screens and the menu codes, as named constants: the per-screen rules of the
// grid controller and the menu road compare with these, so a misspelt name is a compile error
// instead of a rule that silently never matches. The values are the system's own and are stored
// and compared exactly as written here (a screen's objectName, `HuidigeMenuKnop`).

#include <QLatin1String>
#include <QString>
#include <span>

// Screen names (the objectName of each screen's form).
namespace SchermNaam {

// Home screens and the shell's own windows.
inline constexpr QLatin1String frmBoekhouding{"frmBoekhouding"};         // bookkeeping home screen
inline constexpr QLatin1String frmVorerezIrerized{"frmVorerezIrerized"}; // service home screen
inline constexpr QLatin1String frmComputerNaam{"frmComputerNaam"};       // computer name
inline constexpr QLatin1String frmLogIn{"frmLogIn"};                     // login
inline constexpr QLatin1String frmWachtwoord{"frmWachtwoord"};           // start password
inline constexpr QLatin1String frmSplash{"frmSplash"};                   // splash screen
inline constexpr QLatin1String frmSplashKEL{"frmSplashKEL"};             // splash screen, bookkeeping
inline constexpr QLatin1String frmSplashDUVA{"frmSplashDUVA"};           // splash screen, service
inline constexpr QLatin1String frmDownLoad{"frmDownLoad"};               // update check
inline constexpr QLatin1String frmNamefromIP{"frmNamefromIP"};           // host name look-up
inline constexpr QLatin1String frmWoordenBoek{"frmWoordenBoek"};         // dictionary
inline constexpr QLatin1String frmTestDirectories{"frmTestDirectories"}; // folder test

// Bookkeeping: administrations and settings.
inline constexpr QLatin1String frmAdministratieKiezenNew{"frmAdministratieKiezenNew"}; // chooser
inline constexpr QLatin1String frmAdministratieKenmerken{"frmAdministratieKenmerken"}; // settings
inline constexpr QLatin1String frmVanDBFnaarMDB{"frmVanDBFnaarMDB"};                   // dBase conversion
inline constexpr QLatin1String frmBackupenRestoreNew{"frmBackupenRestoreNew"};         // backup and restore
inline constexpr QLatin1String frmBedrijfslogo{"frmBedrijfslogo"};                     // company logo
inline constexpr QLatin1String frmMutatieBestandBeheer{"frmMutatieBestandBeheer"};     // booking file upkeep
inline constexpr QLatin1String frmDebCreSubAdmNew{"frmDebCreSubAdmNew"}; // relation defaults ("menuknop1212")
inline constexpr QLatin1String frmAuditFile{"frmAuditFile"};             // audit file

// Bookkeeping: journals and bookings.
inline constexpr QLatin1String frmDagBoekenNew{"frmDagBoekenNew"};                   // journal list
inline constexpr QLatin1String frmBalans1New{"frmBalans1New"};                       // booking entry
inline constexpr QLatin1String frmMutatieOverZichtNew{"frmMutatieOverZichtNew"};     // mutation overview
inline constexpr QLatin1String frmControleRekeningenNew{"frmControleRekeningenNew"}; // account check
inline constexpr QLatin1String frmDagBoek{"frmDagBoek"};                             // journal definition
inline constexpr QLatin1String frmBalans2New{"frmBalans2New"};                       // journal overview
inline constexpr QLatin1String frmFactuurKiezen{"frmFactuurKiezen"};                 // invoice choice
inline constexpr QLatin1String frmTeleBanking{"frmTeleBanking"};                     // bank statement import

// Bookkeeping: ledger.
inline constexpr QLatin1String frmGrootboekenNew{"frmGrootboekenNew"};           // ledger accounts
inline constexpr QLatin1String frmGrootboekGroepenNew{"frmGrootboekGroepenNew"}; // ledger groups
inline constexpr QLatin1String frmGrootboekenOmschrijvingNew{"frmGrootboekenOmschrijvingNew"}; // group names
inline constexpr QLatin1String frmGrootboekenmetSubadminNew{"frmGrootboekenmetSubadminNew"}; // with subadmin
inline constexpr QLatin1String frmKostenPlaatsNew{"frmKostenPlaatsNew"};                     // cost centres
inline constexpr QLatin1String frmSaldivandeRekeningenNew{"frmSaldivandeRekeningenNew"};     // balances
inline constexpr QLatin1String frmRekeningenSchemaNew{"frmRekeningenSchemaNew"};             // chart print

// Bookkeeping: relations.
inline constexpr QLatin1String frmRelatiesMenu{"frmRelatiesMenu"};                   // relations menu
inline constexpr QLatin1String frmDebiteurenNew{"frmDebiteurenNew"};                 // debtors
inline constexpr QLatin1String frmCrediteurenNew{"frmCrediteurenNew"};               // creditors
inline constexpr QLatin1String frmSubAdministratiesNew{"frmSubAdministratiesNew"};   // sub-administrations
inline constexpr QLatin1String frmAlleRelatiesPostenNew{"frmAlleRelatiesPostenNew"}; // all relations' items
inline constexpr QLatin1String frmPostenNew{"frmPostenNew"};                         // open items
inline constexpr QLatin1String frmRelatiePostenNew{"frmRelatiePostenNew"};           // one relation's items
inline constexpr QLatin1String frmRelatieGrootboekKaartNew{"frmRelatieGrootboekKaartNew"}; // ledger card
inline constexpr QLatin1String frmDebiteur{"frmDebiteur"};                           // debtor edit screen
inline constexpr QLatin1String frmCrediteur{"frmCrediteur"};                         // creditor edit screen
inline constexpr QLatin1String frmSubAdministratie{"frmSubAdministratie"};           // sub-administration edit
inline constexpr QLatin1String frmInfoTekstScherm{"frmInfoTekstScherm"};             // relation info text
inline constexpr QLatin1String frmPositieAdres{"frmPositieAdres"};                   // address indent

// Bookkeeping: invoicing.
inline constexpr QLatin1String frmFactuurBekijkenNew{"frmFactuurBekijkenNew"};       // view invoices
inline constexpr QLatin1String frmAanmanenRelatiesNew{"frmAanmanenRelatiesNew"};     // dunning
inline constexpr QLatin1String frmArtikelenNew{"frmArtikelenNew"};                   // articles
inline constexpr QLatin1String frmArtikelGroepenNew{"frmArtikelGroepenNew"};         // article groups
inline constexpr QLatin1String frmFactuurenArtikelenNew{"frmFactuurenArtikelenNew"}; // invoice lines
inline constexpr QLatin1String frmOmzetCijfersNew{"frmOmzetCijfersNew"};             // revenue lists
inline constexpr QLatin1String frmFactuurAfdrukken{"frmFactuurAfdrukken"};           // invoice summary

// Bookkeeping: VAT and period reports.
inline constexpr QLatin1String frmBTWNew{"frmBTWNew"};                   // VAT codes
inline constexpr QLatin1String frmBTWIndelingNew{"frmBTWIndelingNew"};   // VAT code per account
inline constexpr QLatin1String frmBTWOmzet1New{"frmBTWOmzet1New"};       // VAT revenue 1
inline constexpr QLatin1String frmBTWOmzet2New{"frmBTWOmzet2New"};       // VAT revenue 2
inline constexpr QLatin1String frmICLeveringenNew{"frmICLeveringenNew"}; // intra-community supplies
inline constexpr QLatin1String frmPeriodeCijfers{"frmPeriodeCijfers"};   // period figures
inline constexpr QLatin1String frmPeriodeExplrekeningNew{"frmPeriodeExplrekeningNew"}; // profit and loss
inline constexpr QLatin1String frmPeriodeBalansNew{"frmPeriodeBalansNew"};             // balance sheet
inline constexpr QLatin1String frmPeriodeVermogenNew{"frmPeriodeVermogenNew"};         // capital movement

// Mail (both products).
inline constexpr QLatin1String frmSendMail{"frmSendMail"}; // mail composer
inline constexpr QLatin1String frmBulkMail{"frmBulkMail"}; // bulk mail

// Service product.
inline constexpr QLatin1String frmMailBoekNew{"frmMailBoekNew"};                       // mail book
inline constexpr QLatin1String frmOverZichtenNew{"frmOverZichtenNew"};                 // overviews
inline constexpr QLatin1String frmStamGegevensNew{"frmStamGegevensNew"};               // master data
inline constexpr QLatin1String frmRoutelijstNew{"frmRoutelijstNew"};                   // route lists
inline constexpr QLatin1String frmAgendaNew{"frmAgendaNew"};                           // agenda
inline constexpr QLatin1String frmPlanWeekOverzichtNew{"frmPlanWeekOverzichtNew"};     // plan weeks
inline constexpr QLatin1String frmKlantenNew{"frmKlantenNew"};                         // customers
inline constexpr QLatin1String frmKlantIVW{"frmKlantIVW"};                             // customer card
inline constexpr QLatin1String frmMachineIVW{"frmMachineIVW"};                         // machine card
inline constexpr QLatin1String frmTelefoonboekNew{"frmTelefoonboekNew"};               // phone book
inline constexpr QLatin1String frmKHVRegelsNew{"frmKHVRegelsNew"};                     // KHV lines
inline constexpr QLatin1String frmToonWeek{"frmToonWeek"};                             // plan week view
inline constexpr QLatin1String frmControlePlanweekNew{"frmControlePlanweekNew"};       // plan week check
inline constexpr QLatin1String frmControleMachineNaamNew{"frmControleMachineNaamNew"}; // machine names
inline constexpr QLatin1String frmControleMachineNrs1New{"frmControleMachineNrs1New"}; // machine numbers 1
inline constexpr QLatin1String frmControleMachineNrs2New{"frmControleMachineNrs2New"}; // machine numbers 2
inline constexpr QLatin1String frmServiceIVW{"frmServiceIVW"};                         // visit entry
inline constexpr QLatin1String frmPreServiceRapport{"frmPreServiceRapport"};           // report data
inline constexpr QLatin1String frmServiceRapport{"frmServiceRapport"};                 // report page
inline constexpr QLatin1String frmAgendaInvoer{"frmAgendaInvoer"};                     // agenda entry
inline constexpr QLatin1String frmAgendaGegevens{"frmAgendaGegevens"};                 // agenda message

// Every name above.
std::span<const QLatin1String> Alle();
// True for a name above (compared exactly).
bool IsBekend(QStringView naam);

} // namespace SchermNaam

// Menu codes (`HuidigeMenuKnop`): what the menu road stores for the screen it opens, and what
// the screens and the grid controller test. Several screens serve more than one code.
namespace MenuCode {

// Bookkeeping.
inline constexpr QLatin1String Boeken{"menuknop1"};                         // journals: booking
inline constexpr QLatin1String Overzichten{"menuknop2"};                    // journals: overviews
inline constexpr QLatin1String DagboekInvoeren{"menuknop18"};               // journal definition: add
inline constexpr QLatin1String DagboekWijzigen{"menuknop19"};               // journal definition: change
inline constexpr QLatin1String MutatieOverzicht{"menuknop31"};              // mutation overview
inline constexpr QLatin1String MutatieOverzichtOpDatum{"menuknop32"};       // mutation overview by date
inline constexpr QLatin1String ZoekenNaarMutatieRegels{"menuknop33"};       // search booking lines
inline constexpr QLatin1String PeriodeCijfersTijdvak{"menuknop41"};         // period figures
inline constexpr QLatin1String Exploitatierekening{"menuknop42"};           // profit and loss
inline constexpr QLatin1String ExploitatierekeningKort{"menuknop43"};       // profit and loss, short
inline constexpr QLatin1String Balans{"menuknop44"};                        // balance sheet
inline constexpr QLatin1String BalansKort{"menuknop45"};                    // balance sheet, short
inline constexpr QLatin1String VermogensVerloop{"menuknop46"};              // capital movement
inline constexpr QLatin1String VermogensVerloopKort{"menuknop47"};          // capital movement, short
inline constexpr QLatin1String DebiteurenVasteGegevens{"menuknop511"};      // debtors: fixed data
inline constexpr QLatin1String DebiteurenGrootboekKaart{"menuknop512"};     // debtors: ledger card
inline constexpr QLatin1String DebiteurenRelatiePosten{"menuknop513"};      // debtors: one debtor's items
inline constexpr QLatin1String DebiteurenAlleRelatiesPosten{"menuknop514"}; // debtors: all items
inline constexpr QLatin1String DebiteurenPosten{"menuknop515"};             // debtors: open items
inline constexpr QLatin1String CrediteurenVasteGegevens{"menuknop521"};     // creditors: fixed data
inline constexpr QLatin1String CrediteurenGrootboekKaart{"menuknop522"};    // creditors: ledger card
inline constexpr QLatin1String CrediteurenRelatiePosten{"menuknop523"};     // creditors: one creditor's items
inline constexpr QLatin1String CrediteurenAlleRelatiesPosten{"menuknop524"}; // creditors: all items
inline constexpr QLatin1String CrediteurenPosten{"menuknop525"};             // creditors: open items
inline constexpr QLatin1String SubAdmVasteGegevens{"menuknop531"};      // sub-administrations: fixed data
inline constexpr QLatin1String SubAdmGrootboekKaart{"menuknop532"};     // sub-administrations: ledger card
inline constexpr QLatin1String SubAdmRelatiePosten{"menuknop533"};      // sub-administrations: items
inline constexpr QLatin1String SubAdmAlleRelatiesPosten{"menuknop534"}; // sub-administrations: all items
inline constexpr QLatin1String SubAdmPosten{"menuknop535"};             // sub-administrations: open items
inline constexpr QLatin1String FacturenBekijken{"menuknop61"};          // view and print invoices
inline constexpr QLatin1String AanmanenDebiteuren{"menuknop62"};        // dunning debtors
inline constexpr QLatin1String Artikelen{"menuknop63"};                 // articles
inline constexpr QLatin1String ArtikelGroepen{"menuknop64"};            // article groups
inline constexpr QLatin1String ControleFacturen{"menuknop65"};          // invoice check
inline constexpr QLatin1String Grootboekrekeningen{"menuknop71"};       // ledger accounts
inline constexpr QLatin1String Grootboekgroepen{"menuknop72"};          // ledger groups
inline constexpr QLatin1String OmschrijvingGroepen{"menuknop73"};       // group descriptions
inline constexpr QLatin1String RekeningenMetSubadministratie{"menuknop74"}; // accounts with subadmin
inline constexpr QLatin1String KostenPlaatsen{"menuknop75"};                // cost centres
inline constexpr QLatin1String TotaleOmzetPerKlant{"menuknop80"};           // revenue per customer
inline constexpr QLatin1String GefactureerdeOmzetPerKlant{"menuknop81"};    // invoiced revenue per customer
inline constexpr QLatin1String OmzetPerKlantPerFactuur{"menuknop82"};   // revenue per customer per invoice
inline constexpr QLatin1String OmzetPerKlantPerArtikel{"menuknop83"};   // revenue per customer per article
inline constexpr QLatin1String OmzetPerArtikel{"menuknop84"};           // revenue per article
inline constexpr QLatin1String OmzetPerArtikelPerKlant{"menuknop85"};   // revenue per article per customer
inline constexpr QLatin1String OmzetPerArtikelPerFactuur{"menuknop86"}; // revenue per article per invoice
inline constexpr QLatin1String OmzetPerArtikelPerKlantPerFactuur{
    "menuknop87"};                                                             // ... per customer per invoice
inline constexpr QLatin1String OmzetPerFactuur{"menuknop88"};                  // revenue per invoice
inline constexpr QLatin1String TeleBanking{"menuknop91"};                      // telebanking
inline constexpr QLatin1String AfdrukkenDagBoeken{"menuknop101"};              // print journals
inline constexpr QLatin1String SaldiVanDeRekeningen{"menuknop103"};            // print account balances
inline constexpr QLatin1String RekeningenSchema{"menuknop104"};                // print chart of accounts
inline constexpr QLatin1String AfdrukkenMutatiesRekeningen{"menuknop105"};     // print accounts' bookings
inline constexpr QLatin1String BTWRekeningen{"menuknop111"};                   // VAT codes
inline constexpr QLatin1String BTWPerGrootboekrekening{"menuknop112"};         // VAT code per ledger account
inline constexpr QLatin1String BTWOmzet1{"menuknop113"};                       // VAT revenue overview 1
inline constexpr QLatin1String BTWOmzet2{"menuknop114"};                       // VAT revenue overview 2
inline constexpr QLatin1String ICLeveringenPerAfnemer{"menuknop115"};          // IC supplies per customer
inline constexpr QLatin1String ICLeveringenPerFactuur{"menuknop116"};          // IC supplies per invoice
inline constexpr QLatin1String AdministratieKenmerken{"menuknop1211"};         // administration settings
inline constexpr QLatin1String VoorkeurenDCS{"menuknop1212"};                  // relation defaults
inline constexpr QLatin1String SanerenMutatieBestand{"menuknop1221"};          // clean up booking file
inline constexpr QLatin1String LeegmakenMutatieBestand{"menuknop1222"};        // empty booking file
inline constexpr QLatin1String PeriodiekenMutatieBestand{"menuknop1223"};      // periodic booking file
inline constexpr QLatin1String PeriodesMutatieBestandOpenen{"menuknop1224"};   // open booking periods
inline constexpr QLatin1String InstellingenGrootboekrekeningen{"menuknop123"}; // ledger account settings
inline constexpr QLatin1String Backup{"menuknop1241"};                         // backup
inline constexpr QLatin1String Restore{"menuknop1242"};                        // restore
inline constexpr QLatin1String KiesAdministratie{"menuknop125"};               // choose administration
inline constexpr QLatin1String Wachtwoord{"menuknop127"};                      // start password
inline constexpr QLatin1String ConvertDBFtoMDB{"menuknop128"};                 // dBase conversion

// Service product (menuknop81 to 84 mean other screens there than in bookkeeping).
inline constexpr QLatin1String Planning{"menuknop7"};            // plan weeks
inline constexpr QLatin1String Relatiescherm{"menuknop81"};      // customers
inline constexpr QLatin1String RelatieInvoeren{"menuknop82"};    // new customer
inline constexpr QLatin1String RelatieWijzigen{"menuknop83"};    // change customer
inline constexpr QLatin1String RelatieVerwijderen{"menuknop84"}; // delete customer
inline constexpr QLatin1String MailBoek{"mailadres"};            // mail book
inline constexpr QLatin1String StamGegevens{"stamgegevens"};     // master data
inline constexpr QLatin1String TelefoonBoek{"telefoonboek"};     // phone book
inline constexpr QLatin1String KlantOverzichten{"frmOverzichtenNew"}; // customer overviews (read by Klanten)

// Families of codes that rules recognise by their start.
inline constexpr QLatin1String GroepMutaties{"menuknop3"};      // mutation overviews (31 to 33)
inline constexpr QLatin1String GroepPeriodiek{"menuknop4"};     // period reports (41 to 47)
inline constexpr QLatin1String GroepRelaties{"menuknop5"};      // debtors, creditors, sub-administrations
inline constexpr QLatin1String GroepFacturen{"menuknop6"};      // invoicing (61 to 65)
inline constexpr QLatin1String GroepGrootboek{"menuknop7"};     // ledger (71 to 75)
inline constexpr QLatin1String GroepAfdrukken{"menuknop10"};    // prints (101 to 105)
inline constexpr QLatin1String GroepBTW{"menuknop11"};          // VAT (111 to 116)
inline constexpr QLatin1String GroepInstellingen{"menuknop12"}; // settings (1211 to 128)
inline constexpr QLatin1String GroepBackup{"menuknop124"};      // backup and restore

// True when the code begins with the family's start ("menuknop512" is in GroepRelaties).
inline bool InGroep(const QString& code, QLatin1String groep) {
    return code.startsWith(groep);
}

// Every code above (families excluded).
std::span<const QLatin1String> Alle();
bool IsBekend(QStringView code);

} // namespace MenuCode
