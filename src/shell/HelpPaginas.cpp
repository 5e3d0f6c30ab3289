/*
 * Puts the built-in help texts on the disk as HTML pages, one folder per help file, and writes a
 * page only where none of its name is there yet. The table made by bouw feeds schrijfWerk, which
 * writes the missing pages under work names; legVast then syncs the disk and gives them their real
 * names, in that order. Schrijf does both steps on the caller's thread, SchrijfOpAchtergrond on a
 * background thread held in achtergrond. Both first wait for an earlier run, because two runs
 * would use the same work names.
 */
#include "shell/HelpPaginas.h"

#include "platform/DraadVoorrang.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <future>
#include <map>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace HelpPaginas {

namespace {

// Each row of the table names its help file by one of these two, and Map turns that name into a
// folder: KELHELP.chm loses its ending and becomes KELHELP. Rows that carry the same name end up
// in the same folder.
constexpr const char* KEL = "KELHELP.chm";
constexpr const char* DUVA = "DUVAHELP.chm";

// A row holds the help file, the page's file name, its title and its text, and for some pages an
// anchor with a text of its own. Html escapes the title but puts the texts in as they stand, so a
// & or < in a text is read as markup. A file name must occur once per help file: in a folder that
// exists, two equal ones would share a work file, and the second rename would find it gone. A
// changed text reaches only folders that lack the page.
std::vector<Pagina> bouw() {
    return {
        // --- bookkeeping product ---------------------------------------------------------------
        {KEL, "Aanmanenrelaties.htm", "Aanmanen van relaties",
         "Hier maakt u aanmaningen voor relaties met posten waarvan de vervaldatum verstreken is. U kiest "
         "de relaties, controleert hun openstaande posten en drukt de aanmaningen af of verstuurt ze per "
         "e-mail."},
        {KEL, "AdministratieKiezen.htm", "Administratie kiezen",
         "Kies de administratie waarin u wilt werken: typ de naam of kies hem in de lijst en druk op Enter. "
         "Hier maakt u ook een nieuwe administratie aan, kopieert u een bestaande of kiest u de map waarin "
         "de administraties staan."},
        {KEL, "AfdrukkenDagboeken.htm", "Dagboeken afdrukken",
         "Kies het dagboek en de periode. Het overzicht toont de boekingen van het dagboek op volgorde van "
         "regelnummer, met het saldo aan het begin en het einde van de periode."},
        {KEL, "AfdrukkenNAWGegevens.htm", "NAW-gegevens afdrukken",
         "Druk de namen en adressen van debiteuren, crediteuren of subadministraties af, als lijst of op "
         "etiketten."},
        {KEL, "AfdrukkenSaldivandeRekeningen.htm", "Saldi van de rekeningen afdrukken",
         "Een overzicht van de saldi van alle grootboekrekeningen over de periode die u kiest."},
        {KEL, "AlleRelatiesPostenCrediteuren.htm", "Openstaande posten van alle crediteuren",
         "Alle facturen van crediteuren die nog niet (geheel) betaald zijn, per crediteur met het totaal "
         "dat u nog moet betalen."},
        {KEL, "AlleRelatiesPostenDebiteuren.htm", "Openstaande posten van alle debiteuren",
         "Alle facturen aan debiteuren die nog niet (geheel) betaald zijn, per debiteur met het totaal dat "
         "u nog moet ontvangen."},
        {KEL, "AlleRelatiesPostenSubadministraties.htm", "Openstaande posten van alle subadministraties",
         "Alle posten van de subadministraties die nog openstaan, per relatie met het openstaande totaal."},
        {KEL, "Artikelen.htm", "Artikelen",
         "Leg hier de artikelen vast die u op facturen gebruikt: nummer, omschrijving, prijs, BTW-code en "
         "artikelgroep."},
        {KEL, "ArtikelenopFactuur.htm", "Artikelen op factuur",
         "Een overzicht van de gefactureerde artikelen met aantallen en bedragen over de gekozen periode."},
        {KEL, "Artikelgroepen.htm", "Artikelgroepen",
         "Artikelgroepen bundelen artikelen, zodat u omzet per groep kunt volgen."},
        {KEL, "ArtikelgroepenGrootboekrekeningen.htm", "Artikelgroepen en grootboekrekeningen",
         "Geef per artikelgroep aan op welke grootboekrekening de omzet van de groep geboekt wordt."},
        {KEL, "BackupDatabase.htm", "Backup van de database",
         "Maakt een reservekopie van de administratie. Bewaar de kopie bij voorkeur op een andere schijf "
         "of een USB-stick."},
        {KEL, "Balans.htm", "Balans",
         "De balans toont de bezittingen, de schulden en het eigen vermogen op de einddatum van de gekozen "
         "periode, per grootboekrekening."},
        {KEL, "Balans_Verkort.htm", "Balans (verkort)",
         "De verkorte balans toont alleen de totalen per grootboekgroep."},
        {KEL, "BoekingenFactuurKolomAantal.htm", "Factuurregel: aantal",
         "Het aantal stuks van het artikel op deze factuurregel."},
        {KEL, "BoekingenFactuurKolomArtikelNr.htm", "Factuurregel: artikelnummer",
         "Het nummer van het artikel; omschrijving, prijs en BTW-code worden uit de artikelen overgenomen. "
         "Met F3 kiest u een artikel uit de lijst."},
        {KEL, "BoekingenFactuurKolomBedrag.htm", "Factuurregel: bedrag",
         "Het bedrag van de regel: aantal maal prijs, min de korting."},
        {KEL, "BoekingenFactuurKolomBTW.htm", "Factuurregel: BTW-code",
         "De BTW-code van de regel; die bepaalt het BTW-percentage."},
        {KEL, "BoekingenFactuurKolomKorting.htm", "Factuurregel: korting",
         "Het kortingspercentage op deze regel."},
        {KEL, "BoekingenFactuurKolomOmschrijving.htm", "Factuurregel: omschrijving",
         "De omschrijving die op de factuur komt te staan."},
        {KEL, "BoekingenFactuurKolomPrijs.htm", "Factuurregel: prijs", "De prijs per stuks, zonder BTW."},
        {KEL, "BoekingenFactuurKolomRegelNr.htm", "Factuurregel: regelnummer",
         "Het volgnummer van de regel op de factuur; het programma vult het zelf in."},
        {KEL, "BoekingenKolomBedrag.htm", "Boeking: bedrag",
         "Het bedrag van de boeking. Een bedrag aan de creditzijde typt u met een minteken."},
        {KEL, "BoekingenKolomBTW.htm", "Boeking: BTW-code",
         "De BTW-code van de boeking; het programma berekent daarmee het BTW-bedrag."},
        {KEL, "BoekingenKolomBTWBedrag.htm", "Boeking: BTW-bedrag",
         "Het BTW-bedrag dat bij de boeking hoort. U kunt het berekende bedrag aanpassen."},
        {KEL, "BoekingenKolomDatum.htm", "Boeking: datum",
         "De datum van de boeking, als dd-mm-jjjj. De datum moet in de boekingsperiode liggen."},
        {KEL, "BoekingenKolomDokNr.htm", "Boeking: documentnummer",
         "Het nummer van het bewijsstuk: factuurnummer, bankafschrift of kasbon."},
        {KEL, "BoekingenKolomKostPlaats.htm", "Boeking: kostenplaats",
         "De kostenplaats waarop de boeking drukt, als u met kostenplaatsen werkt."},
        {KEL, "BoekingenKolomNaamRekening.htm", "Boeking: naam van de rekening",
         "De naam van de gekozen grootboekrekening; het programma vult die zelf in."},
        {KEL, "BoekingenKolomOmschrijving.htm", "Boeking: omschrijving",
         "Een korte omschrijving van de boeking, zoals die in de overzichten verschijnt."},
        {KEL, "BoekingenKolomReken.htm", "Boeking: rekeningnummer",
         "Het nummer van de grootboekrekening. Met F3 kiest u een rekening uit de lijst."},
        {KEL, "BoekingenKolomRegelnr.htm", "Boeking: regelnummer",
         "Het volgnummer van de boekingsregel in het dagboek; het programma vult het zelf in."},
        {KEL, "BoekingenKolomRelat.htm", "Boeking: relatie",
         "Het nummer van de debiteur, crediteur of subadministratie waarop de boeking betrekking heeft. "
         "Met F3 kiest u een relatie uit de lijst."},
        {KEL, "BoekingenToonPosten.htm", "Openstaande posten bij het boeken",
         "Toont de openstaande posten van de relatie, zodat u een betaling aan de juiste factuur koppelt."},
        {KEL, "BTWIndeling.htm", "BTW-indeling",
         "Legt vast welke grootboekrekeningen in welke rubriek van de BTW-aangifte vallen."},
        {KEL, "BTW-Instelling per grootboekrekening.htm", "BTW-instelling per grootboekrekening",
         "Geef per grootboekrekening de BTW-code aan die bij het boeken wordt voorgesteld."},
        {KEL, "BTW-omzet_obv_Gefactureerde_omzet.htm", "BTW-aangifte op basis van gefactureerde omzet",
         "Berekent de BTW-aangifte uit de facturen die u in de gekozen periode verzonden en ontvangen "
         "hebt."},
        {KEL, "BTW-omzet_obv_Grootboekrekening-indeling.htm",
         "BTW-aangifte op basis van de grootboekrekening-indeling",
         "Berekent de BTW-aangifte uit de saldi van de grootboekrekeningen volgens de BTW-indeling."},
        {KEL, "BTW-Rekeningen.htm", "BTW-rekeningen",
         "Geef aan op welke grootboekrekeningen de te betalen en de te vorderen BTW geboekt worden."},
        {KEL, "ControleerRekeningen.htm", "Rekeningen controleren",
         "Rekent de saldi van alle grootboekrekeningen opnieuw uit de boekingen uit en herstelt "
         "verschillen."},
        {KEL, "ControleFacturen.htm", "Controle van facturen",
         "Controleert of de facturen en de boekingen in de dagboeken met elkaar overeenkomen."},
        {KEL, "CrediteurenGegevens.htm", "Crediteuren",
         "Leg hier de gegevens van uw leveranciers vast: naam, adres, bankrekening en betalingstermijn.",
         "Hiercredit", "Elke crediteur heeft een eigen nummer, waarmee u hem bij het boeken kiest."},
        {KEL, "DagboekOverzicht.htm", "Dagboeken",
         "Kies het dagboek waarin u wilt boeken. Elk dagboek heeft een soort (kas, bank, memoriaal, "
         "inkoop of verkoop) en een tegenrekening."},
        {KEL, "DagboekSoorten.htm", "Dagboeksoorten",
         "De soorten dagboeken en de manier waarop het programma hun tegenboekingen maakt."},
        {KEL, "DebiteurenGegevens.htm", "Debiteuren",
         "Leg hier de gegevens van uw klanten vast: naam, adres, bankrekening en betalingstermijn.",
         "Hierdebet", "Elke debiteur heeft een eigen nummer, waarmee u hem bij het boeken kiest."},
        {KEL, "Documentnummer.htm", "Documentnummer",
         "Het nummer van het bewijsstuk bij een boeking; zo vindt u later de boeking terug bij de factuur "
         "of het afschrift."},
        {KEL, "Exploitatierekening.htm", "Exploitatierekening",
         "De winst- en verliesrekening: opbrengsten en kosten over de gekozen periode, per "
         "grootboekrekening."},
        {KEL, "Exploitatierekening_Verkort.htm", "Exploitatierekening (verkort)",
         "De verkorte exploitatierekening toont alleen de totalen per grootboekgroep."},
        {KEL, "FactuurAanmaken.htm", "Factuur aanmaken",
         "Maak een factuur voor een debiteur: kies de relatie, vul de factuurregels in en druk de factuur "
         "af. Het programma boekt de factuur in het verkoopdagboek."},
        {KEL, "FactuurActueleAfdrukken.htm", "Actuele factuur afdrukken",
         "Drukt de factuur af waaraan u nu werkt."},
        {KEL, "FactuurBekijken.htm", "Facturen bekijken",
         "Zoek een eerder gemaakte factuur op en bekijk of druk hem opnieuw af."},
        {KEL, "GrootboekGroepen.htm", "Grootboekgroepen",
         "Groepen bundelen grootboekrekeningen voor de verkorte balans en exploitatierekening."},
        {KEL, "GrootboekkaartCrediteuren.htm", "Grootboekkaart crediteuren",
         "Alle boekingen van een crediteur over de gekozen periode, met het saldo."},
        {KEL, "GrootboekkaartDebiteuren.htm", "Grootboekkaart debiteuren",
         "Alle boekingen van een debiteur over de gekozen periode, met het saldo."},
        {KEL, "GrootboekkaartSubAdministraties.htm", "Grootboekkaart subadministraties",
         "Alle boekingen van een relatie in een subadministratie over de gekozen periode, met het saldo."},
        {KEL, "GrootboekmetSubadministratie.htm", "Grootboek met subadministratie",
         "Een grootboekrekening waarvan de boekingen per relatie worden bijgehouden."},
        {KEL, "GrootboekOmschrijving.htm", "Omschrijving van een grootboekrekening",
         "De naam van de grootboekrekening, zoals die in de overzichten verschijnt."},
        {KEL, "Grootboeken.htm", "Grootboekrekeningen",
         "Het rekeningschema van de administratie: nummer, naam, soort (balans of exploitatie) en groep "
         "van elke rekening."},
        {KEL, "Grootboekrekeningeninstellingen.htm", "Instellingen van grootboekrekeningen",
         "Geef per rekening aan of er BTW, een kostenplaats of een relatie bij het boeken hoort."},
        {KEL, "HoofdregelsAanmanenRelaties.htm", "Hoofdtekst van de aanmaning",
         "De tekst die boven de openstaande posten op elke aanmaning staat."},
        {KEL, "IC-Leveringen per Afnemer.htm", "Intracommunautaire leveringen per afnemer",
         "De leveringen aan afnemers in andere EU-landen, per afnemer en BTW-nummer, voor de opgaaf ICP."},
        {KEL, "IC-Leveringen per Factuur per Afnemer.htm",
         "Intracommunautaire leveringen per factuur per afnemer",
         "Dezelfde leveringen, met elke factuur apart vermeld."},
        {KEL, "InstellingenBedrijfslogo.htm", "Bedrijfslogo",
         "Kies het plaatje dat als logo boven uw facturen en aanmaningen komt te staan."},
        {KEL, "KELKenmerkenvandezeAdministratie.htm", "Kenmerken van deze administratie",
         "De gegevens van het bedrijf en de instellingen van de administratie: boekjaar, periodes, "
         "vaste rekeningen en BTW."},
        {KEL, "KELSnelaandeSlag.htm", "Snel aan de slag met KEL",
         "Kies eerst via Instellingen, Kies Administratie de administratie waarin u werkt; de "
         "demonstratie-administratie DEMO laat zien hoe alles werkt. Vul dan de kenmerken van de "
         "administratie in, leg grootboekrekeningen en relaties vast en boek via Mutaties in de "
         "dagboeken. De overzichten vindt u onder Periodieken en Afdrukken."},
        {KEL, "KELSneltoetsen.htm", "Sneltoetsen in KEL",
         "F1 opent de hulp bij het scherm waarin u werkt. Esc sluit het scherm. Enter bevestigt een "
         "invoer. F3 opent bij het boeken een keuzelijst. F10 op het hoofdscherm wisselt naar de "
         "administratie waarin u hiervoor werkte. De onderstreepte letter van een knop drukt die knop in."},
        {KEL, "KopregelsAanmanenRelaties.htm", "Kopregels van de aanmaning",
         "De regels die bovenaan elke aanmaning staan, zoals uw bedrijfsnaam en adres."},
        {KEL, "KopRegelsFactuur.htm", "Kopregels van de factuur",
         "De regels die bovenaan elke factuur staan, zoals uw bedrijfsnaam en adres."},
        {KEL, "kostenplaats.htm", "Kostenplaatsen",
         "Met kostenplaatsen verdeelt u kosten en opbrengsten over afdelingen of projecten."},
        {KEL, "MutatieOverzichtopDatum.htm", "Mutatieoverzicht op datum",
         "Alle boekingen van de gekozen periode, op volgorde van datum."},
        {KEL, "MutatieOverzichtopRegelNr.htm", "Mutatieoverzicht op regelnummer",
         "Alle boekingen van de gekozen periode, op volgorde van regelnummer."},
        {KEL, "Mutatiebestand_leegmaken.htm", "Mutatiebestand leegmaken",
         "Verwijdert alle boekingen uit de administratie, bijvoorbeeld om opnieuw te beginnen. Maak eerst "
         "een backup."},
        {KEL, "MutatiesZoeken.htm", "Mutaties zoeken",
         "Zoek boekingen op een bedrag, een omschrijving, een documentnummer of een datum."},
        {KEL, "OverzichtenIndex.htm", "Overzichten", "Kies het overzicht dat u wilt zien of afdrukken."},
        {KEL, "PeriodeCijfers.htm", "Periodecijfers",
         "De saldi van de grootboekrekeningen per periode van het boekjaar."},
        {KEL, "PositieAdres.htm", "Positie van het adres",
         "Stel in waar het adres van de relatie op de factuur of aanmaning komt, zodat het in het venster "
         "van de envelop valt."},
        {KEL, "PostenCrediteuren.htm", "Openstaande posten crediteuren",
         "De facturen van een crediteur die nog niet (geheel) betaald zijn."},
        {KEL, "PostenDebiteuren.htm", "Openstaande posten debiteuren",
         "De facturen aan een debiteur die nog niet (geheel) betaald zijn."},
        {KEL, "PostenSubadministraties.htm", "Openstaande posten subadministraties",
         "De posten van een relatie in een subadministratie die nog openstaan."},
        {KEL, "Printvoorbeeld.htm", "Afdrukvoorbeeld",
         "Zo komt het overzicht op papier. Blader met de knoppen door de pagina's, druk af of sla het "
         "overzicht op als bestand."},
        {KEL, "RelatiePostenCrediteuren.htm", "Posten van een crediteur",
         "Alle posten van de gekozen crediteur, betaald en openstaand."},
        {KEL, "RelatiePostenDebiteuren.htm", "Posten van een debiteur",
         "Alle posten van de gekozen debiteur, betaald en openstaand."},
        {KEL, "RelatiePostenSubAdministraties.htm", "Posten van een relatie in een subadministratie",
         "Alle posten van de gekozen relatie, betaald en openstaand."},
        {KEL, "RelatiesIndex.htm", "Relaties",
         "Debiteuren, crediteuren en subadministraties: kies de soort relatie waarmee u wilt werken."},
        {KEL, "RestoreDatabase.htm", "Restore van de database",
         "Zet een eerder gemaakte backup terug. De huidige gegevens van de administratie worden daarbij "
         "vervangen."},
        {KEL, "StatistiekIndex.htm", "Statistiek",
         "Overzichten van omzet per artikel, artikelgroep en relatie."},
        {KEL, "SubAdministratiesGegevens.htm", "Subadministraties",
         "Leg hier de relaties vast van een grootboekrekening met subadministratie.", "HiersubAdm",
         "Elke relatie in de subadministratie heeft een eigen nummer, waarmee u haar bij het boeken "
         "kiest."},
        {KEL, "Tegenrekening.htm", "Tegenrekening",
         "De grootboekrekening waarop het programma de tegenboeking van een dagboek maakt, zoals de "
         "bankrekening bij een bankdagboek."},
        {KEL, "TeleBankingIndex.htm", "Telebankieren",
         "Lees de afschriften van uw bank in en boek ze in het bankdagboek."},
        {KEL, "Vermogensverloop.htm", "Vermogensverloop",
         "Het verloop van het eigen vermogen over de gekozen periode: begin, resultaat, stortingen, "
         "opnamen en einde."},
        {KEL, "Vermogensverloop_Verkort.htm", "Vermogensverloop (verkort)",
         "Het vermogensverloop met alleen de totalen."},
        {KEL, "VoetregelsAanmanenRelaties.htm", "Voetregels van de aanmaning",
         "De regels die onderaan elke aanmaning staan, zoals uw bankrekening en betalingsvoorwaarden."},
        {KEL, "VoetregelsFactuur.htm", "Voetregels van de factuur",
         "De regels die onderaan elke factuur staan, zoals uw bankrekening en betalingsvoorwaarden."},
        {KEL, "VoorkeurenDCS.htm", "Voorkeuren relaties, facturen en boekingen",
         "Stel in hoe de schermen voor relaties, facturen en boekingen werken, zoals de volgorde van de "
         "kolommen en de voorgestelde waarden."},
        {KEL, "Wachtwoord.htm", "Wachtwoord",
         "Stel een wachtwoord in dat bij het starten van het programma gevraagd wordt. Typ J om een "
         "wachtwoord te gebruiken, typ het nieuwe wachtwoord twee keer en kies Opslaan."},

        // --- service product -------------------------------------------------------------------
        {DUVA, "DUVAAgendaIndex.htm", "Agenda", "De agenda toont per dag de afspraken en geplande bezoeken."},
        {DUVA, "DUVAAgendaPuntInvoeren.htm", "Agendapunt invoeren",
         "Leg een afspraak vast: datum, tijd, medewerker en omschrijving."},
        {DUVA, "DUVAComputernaam.htm", "Computernaam",
         "Typ de naam van de computer waarop de database staat en kies Afsluiten. De naam wordt in "
         "hoofdletters bewaard."},
        {DUVA, "DUVAControleMachineNrs1.htm", "Controle machinenummers (1)",
         "Zoekt machines waarvan het nummer ontbreekt of dubbel voorkomt."},
        {DUVA, "DUVAControleMachineNrs2.htm", "Controle machinenummers (2)",
         "Zoekt machines waarvan het nummer niet bij de klant past."},
        {DUVA, "DUVAControlePlanweken.htm", "Controle planweken",
         "Controleert of elke machine in een planweek is ingedeeld."},
        {DUVA, "DUVAMachineInvoeren.htm", "Machine invoeren",
         "Leg een nieuwe machine van een klant vast: nummer, merk, type en plaats."},
        {DUVA, "DUVAMachineVerwijderen.htm", "Machine verwijderen",
         "Verwijdert de gekozen machine van de klant."},
        {DUVA, "DUVAMachineWijzigen.htm", "Machine wijzigen", "Wijzig de gegevens van de gekozen machine."},
        {DUVA, "DUVAMailboekindex.htm", "Mailboek",
         "De e-mailadressen van klanten en medewerkers, om berichten naar te versturen."},
        {DUVA, "DUVAOverzichtenBranche.htm", "Overzicht per branche", "De klanten gegroepeerd per branche."},
        {DUVA, "DUVAOverzichtenEmail.htm", "Overzicht e-mailadressen", "De klanten met hun e-mailadressen."},
        {DUVA, "DUVAOverzichtenMachines.htm", "Overzicht machines", "De machines per klant."},
        {DUVA, "DUVAOverzichtenPlanning.htm", "Overzicht planning", "De geplande bezoeken per week."},
        {DUVA, "DUVAOverzichtenPostCode.htm", "Overzicht op postcode",
         "De klanten op volgorde van postcode."},
        {DUVA, "DUVAOverzichtenRelatieNummer.htm", "Overzicht op relatienummer",
         "De klanten op volgorde van relatienummer."},
        {DUVA, "DUVAOverzichtenVerkoper.htm", "Overzicht per verkoper", "De klanten per verkoper."},
        {DUVA, "DUVAPlanningenIndex.htm", "Planning",
         "Deel de servicebezoeken in per planweek en medewerker."},
        {DUVA, "DUVARelatiesIndex.htm", "Relaties",
         "De klanten van de servicedienst: zoek een klant op en bekijk zijn gegevens en machines."},
        {DUVA, "DUVARelatiesInvoeren.htm", "Relatie invoeren",
         "Leg een nieuwe klant vast: naam, bezoekadres, postcode, woonplaats en contactpersoon."},
        {DUVA, "DUVARelatiesVerwijderen.htm", "Relatie verwijderen",
         "Verwijdert de gekozen klant met zijn machines."},
        {DUVA, "DUVARelatiesWijzigen.htm", "Relatie wijzigen", "Wijzig de gegevens van de gekozen klant."},
        {DUVA, "DUVARoutelijst.htm", "Routelijst",
         "De bezoeken van een medewerker op een dag, in de volgorde van de route."},
        {DUVA, "DUVAServicesInvoeren.htm", "Servicebezoek invoeren",
         "Leg een uitgevoerd servicebezoek vast: datum, medewerker, reden en rapport."},
        {DUVA, "DUVASnelaandeSlag.htm", "Snel aan de slag met DUVA",
         "Leg eerst de stamgegevens vast (medewerkers, bezoekredenen, statussen). Voer dan de klanten "
         "en hun machines in en deel de bezoeken in via Planning. De overzichten vindt u onder "
         "Overzichten."},
        {DUVA, "DUVASneltoetsen.htm", "Sneltoetsen in DUVA",
         "F1 opent de hulp bij het scherm waarin u werkt. Esc sluit het scherm. F4 op het hoofdscherm "
         "sluit het programma af. De onderstreepte letter van een knop drukt die knop in."},
        {DUVA, "DUVAStamgegevensbezoekredenen.htm", "Stamgegevens: bezoekredenen",
         "De redenen voor een servicebezoek, zoals onderhoud of storing."},
        {DUVA, "DUVAStamgegevensFacturatie.htm", "Stamgegevens: facturatie",
         "De gegevens die op facturen voor servicebezoeken komen."},
        {DUVA, "DUVAStamgegevensKantoormedewerkers.htm", "Stamgegevens: kantoormedewerkers",
         "De medewerkers op kantoor die de planning maken."},
        {DUVA, "DUVAStamgegevensMachines.htm", "Stamgegevens: machines",
         "De merken en typen machines die u onderhoudt."},
        {DUVA, "DUVAStamgegevensMailadressen.htm", "Stamgegevens: mailadressen",
         "De e-mailadressen waarnaar rapporten worden verstuurd."},
        {DUVA, "DUVAStamgegevensMedewerkers.htm", "Stamgegevens: medewerkers",
         "De servicemonteurs die bezoeken uitvoeren."},
        {DUVA, "DUVAStamgegevensServiceeRapportgegevens.htm", "Stamgegevens: servicerapport",
         "De vaste teksten van het servicerapport."},
        {DUVA, "DUVAStamgegevensStatussen.htm", "Stamgegevens: statussen",
         "De statussen die een bezoek kan hebben, zoals gepland of uitgevoerd."},
        {DUVA, "DUVAStamgegevenstelefooninstellingen.htm", "Stamgegevens: telefooninstellingen",
         "De instellingen van het modem waarmee berichten worden verstuurd."},
        {DUVA, "DUVAStamgegevensTelefoonnummers.htm", "Stamgegevens: telefoonnummers",
         "De telefoonnummers van de medewerkers."},
        {DUVA, "DUVATelefoonboekindex.htm", "Telefoonboek", "De telefoonnummers van klanten en medewerkers."},
    };
}

// Runs on the pages' thread before it syncs (tests hold it there).
std::function<void()>& wachtHaak() {
    static std::function<void()> haak;
    return haak;
}

// Runs where the missing pages are about to be written (tests hold it there).
std::function<void()>& schrijfHaak() {
    // Called at the start of schrijfWerk, so on whatever thread writes: the pages' thread in a
    // background run, the caller's own thread in Schrijf or when no thread could be started.
    static std::function<void()> haak;
    return haak;
}

QString escape(const char* t) {
    return QString::fromUtf8(t).toHtmlEscaped();
}

} // namespace

const std::vector<Pagina>& Alle() {
    // Built at the first call and kept. The language lets one thread build it while another that
    // asks meanwhile waits, which matters because the first call may come from the pages' thread.
    static const std::vector<Pagina> alle = bouw();
    return alle;
}

// Accepts a bare name or a path, since only the last part counts, and takes the ending off in any
// case: help/KelHelp.CHM gives KELHELP. The capitals make spellings that differ in case lead to
// one folder. A name without the ending is kept whole.
QString Map(const QString& bestand) {
    QString naam = QFileInfo(bestand).fileName();
    if (naam.endsWith(QLatin1String(".chm"), Qt::CaseInsensitive)) naam.chop(4);
    return platform::ProgramFolder::File(naam.toUpper());
}

// Builds the page as one string and hands it out as UTF-8, the encoding its meta element declares.
// The two must stay the same, or accented letters would show wrong.
QByteArray Html(const Pagina& p) {
    QString h = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") +
                escape(p.titel) + QStringLiteral("</title></head>\n<body>\n<h1>") + escape(p.titel) +
                QStringLiteral("</h1>\n<p>") + QString::fromUtf8(p.tekst) + QStringLiteral("</p>\n");
    // A null anchor means the page has no second section. On the page titled Crediteuren the
    // section gets the anchor Hiercredit and the heading "Crediteuren kiezen", so a link ending in
    // #Hiercredit opens the page there.
    if (p.anker)
        h += QStringLiteral("<h2><a name=\"") + QString::fromUtf8(p.anker) + QStringLiteral("\"></a>") +
             escape(p.titel) + QStringLiteral(" kiezen</h2>\n<p>") + QString::fromUtf8(p.ankerTekst) +
             QStringLiteral("</p>\n");
    h += QStringLiteral("</body></html>\n");
    return h.toUtf8();
}

namespace {

// What a start writes and names once it is on the disk: a missing page in its work file beside its
// name, or a missing help folder whole, every page under its own name, in its work folder beside
// it ("<folder>.nieuw"), which takes the folder's name in one step.
struct Nieuw {
    // The path written now and the path it is to have. Both lie in the same parent folder, so a
    // rename moves no data and does it in one step.
    QString werk, pad;
    bool map = false;
};

// The thread that makes the pages of a start durable and names them (SchrijfOpAchtergrond). A
// program that ends without the normal end (Qt leaves through exit() when the window system's
// connection breaks) waits for it at exit: the pages it has begun are made durable and named, and
// the program does not abort on a thread left running. The hooks it calls are made before it, so
// they are destroyed after it.
std::jthread& achtergrond() {
    wachtHaak();
    schrijfHaak();
    // Holds no thread until SchrijfOpAchtergrond assigns one. A jthread joins when it is
    // destroyed, which gives the wait at exit. It asks its thread to stop as well, but the
    // function run here takes no stop token and goes on to its end.
    static std::jthread t;
    return t;
}

// Gives `werk` the name `pad` where nothing of that name is yet; never replaces what is there (a
// folder another start placed meanwhile, a page the user put there).
bool noemNieuw(const QString& werk, const QString& pad) {
    const QByteArray van = QFile::encodeName(werk), naar = QFile::encodeName(pad);
#if defined(Q_OS_LINUX) && defined(RENAME_NOREPLACE)
    // The kernel checks and renames in one step, so another start cannot place the name in
    // between. A name that is taken makes the call fail, and so does a file system that does not
    // support the flag; both come back as false.
    return ::renameat2(AT_FDCWD, van.constData(), AT_FDCWD, naar.constData(), RENAME_NOREPLACE) == 0;
#else
    // A plain rename would replace a file of that name, so the name is looked up first.
    return !QFileInfo::exists(pad) && ::rename(van.constData(), naar.constData()) == 0;
#endif
}

// The names in the folder `map` that count as there: files and folders, also behind a link. A
// link that leads nowhere and the system's own kinds of entry (a pipe, a socket) do not, so a page
// of that name is written in their place. Read straight from the folder: every start reads both
// help folders whole, and Qt's listing makes a file's details of each name besides.
QSet<QString> namenIn(const QString& map) {
    QSet<QString> namen;
    // A folder that cannot be opened gives an empty set, which makes schrijfWerk count all its
    // pages as missing.
    DIR* d = ::opendir(QFile::encodeName(map).constData());
    if (!d) return namen;
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        bool telt = e->d_type == DT_REG || e->d_type == DT_DIR;
        // A link says nothing about what it leads to, and some file systems give no kind at all,
        // so these two are looked up. The 0 makes fstatat follow the link: one to a file counts,
        // one that leads nowhere makes the call fail and does not. dirfd makes the name relative
        // to the open folder, so no full path has to be built.
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st {};
            telt = ::fstatat(::dirfd(d), e->d_name, &st, 0) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
        }
        // decodeName undoes the file system's encoding, so the name can be compared with the page
        // name schrijfWerk makes from UTF-8. The comparison minds case: balans.htm does not stand
        // in for Balans.htm.
        if (telt) namen.insert(QFile::decodeName(e->d_name));
    }
    ::closedir(d);
    return namen;
}

// Writes every missing page into a work file beside it ("<page>.nieuw"), or, for a help folder
// that is not there at all, into the folder's work folder under its own name: the file system
// makes one name for the folder then instead of one per page. False when a page could not be
// written (its file is gone again, the others stay in `nieuw`).
bool schrijfWerk(std::vector<Nieuw>& nieuw) {
    if (schrijfHaak()) schrijfHaak()();
    // One failed page does not stop the rest: it turns this to false and the loop goes on. A
    // folder that cannot be made does end the work at once.
    bool gelukt = true;
    // What each help folder holds, read once per folder: every start asks it of every page. A
    // folder that is not there is written whole in `werkMap`.
    struct Inhoud {
        QDir map;
        // Stays empty for a folder that is not there, so all its pages count as missing.
        QSet<QString> namen;
        QString werkMap;
    };
    // A std::map leaves its elements where they are when others are added, and the pointers in
    // `vanBestand` rely on that. A container that moves its elements would leave them dangling.
    std::map<QString, Inhoud> mappen;
    // The folder of each help file, named once per file instead of once per page.
    std::map<std::string_view, Inhoud*> vanBestand;
    for (const Pagina& p : Alle()) {
        // A help file met for the first time gets a null pointer here. `inhoud` is a reference
        // into the map, so the assignment at the end of the block fills the map itself, and later
        // pages of that file skip the block. The keys are views of the names in the table, which
        // outlives them.
        Inhoud*& inhoud = vanBestand[p.bestand];
        if (!inhoud) {
            const QDir map(Map(QString::fromLatin1(p.bestand)));
            // Looked up by path as well, because two help file names can give one folder, such as
            // names that differ in case. They then share what was read, and the folder is prepared
            // once.
            auto er = mappen.find(map.path());
            if (er == mappen.end()) {
                Inhoud nieuwe{map, {}, {}};
                if (!map.exists()) {
#ifdef Q_OS_LINUX
                    // A work folder left by a start that was cut off is made anew.
                    const QString werk = map.path() + QStringLiteral(".nieuw");
                    // Without this, pages of an earlier run that the table no longer has would
                    // come along when the folder gets its name.
                    QDir(werk).removeRecursively();
                    if (QDir().mkpath(werk)) nieuwe.werkMap = werk;
#endif
                    // The work folder is empty here when it could not be made, or on a system
                    // other than Linux. The real folder is then made instead, and its pages go
                    // through a work file each. When that fails too the work ends here; what is
                    // already in `nieuw` is left for legVast.
                    if (nieuwe.werkMap.isEmpty() && !QDir().mkpath(map.path())) return false;
                } else {
                    nieuwe.namen = namenIn(map.path());
                }
                er = mappen.emplace(map.path(), std::move(nieuwe)).first;
                // One entry stands for all pages of the folder. It is added before any of them is
                // written and stays when one fails: the folder then gets its name without that
                // page, and the next run finds it missing and writes it alone.
                if (!er->second.werkMap.isEmpty()) nieuw.push_back({er->second.werkMap, map.path(), true});
            }
            inhoud = &er->second;
        }
        const QString naam = QString::fromUtf8(p.naam);
        // The name alone decides; the content is not compared. A page the user changed is left as
        // it is, and so is one with an older text.
        if (inhoud->namen.contains(naam)) continue;
        const QString pad = inhoud->map.filePath(naam);
        // With the folder there, Balans.htm is written as KELHELP/Balans.htm.nieuw; without it, as
        // KELHELP.nieuw/Balans.htm, which needs no rename of its own.
        const QString werk =
            inhoud->werkMap.isEmpty() ? pad + QStringLiteral(".nieuw") : QDir(inhoud->werkMap).filePath(naam);
        QFile f(werk);
        // flush is part of the test because write may only fill Qt's buffer: a full disk can show
        // up first when the buffer goes to the system, and close returns no result.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(Html(p)) < 0 || !f.flush()) {
            f.close();
            // A half-written file must not stay: in a work folder it would come into place along
            // with the folder, under the page's real name, and later runs would skip it as
            // present.
            QFile::remove(werk);
            gelukt = false;
            continue;
        }
        f.close();
        if (inhoud->werkMap.isEmpty()) nieuw.push_back({werk, pad});
    }
    return gelukt;
}

// One sync of the file system under `programmaMap` makes every work file durable at once, and
// only after that do the pages take their names (or their folder its name). A page is therefore
// never found half written (a start after a crash writes it again), and a first start waits for
// one sync instead of one per page. False when the sync or a rename failed; no work file is left.
bool legVast(const QString& programmaMap, const std::vector<Nieuw>& nieuw) {
    // A start that finds all pages in place pays for no sync. The result is true also when
    // schrijfWerk failed and left nothing to name, which is why callers combine it with
    // schrijfWerk's own.
    if (nieuw.empty()) return true;
    const int map = ::open(QFile::encodeName(programmaMap).constData(), O_RDONLY | O_DIRECTORY);
    // When the folder cannot be opened or the sync fails, `vast` is false, and the loop below
    // names nothing and clears the work away. Naming pages that may not be on the disk yet could
    // leave a torn page under its real name after a crash.
    const bool vast = map >= 0 && ::syncfs(map) == 0;
    if (map >= 0) ::close(map);
    bool gelukt = vast;
    for (const Nieuw& n : nieuw) {
        // A folder must not replace anything, so it goes through noemNieuw. A single page is named
        // with a plain rename, which does replace: a link that leads nowhere or a pipe of that
        // name was not counted by namenIn, and the page is to take its place.
        if (n.map) {
            if (vast && noemNieuw(n.werk, n.pad)) continue;
            // Another start placed the folder meanwhile: the pages it lacks go into it one by one.
            QDir werk(n.werk);
            // After a failed sync, or where something other than a folder holds the name, the
            // pages have nowhere to go and the run counts as failed.
            if (vast && QFileInfo(n.pad).isDir()) {
                for (const QString& naam : werk.entryList(QDir::Files)) {
                    const QString pad = QDir(n.pad).filePath(naam);
                    // A page the other start has already placed makes the rename fail, but then
                    // the page is there, which is what was asked. A name still absent afterwards
                    // counts as a failure.
                    if (!noemNieuw(werk.filePath(naam), pad) && !QFileInfo::exists(pad)) gelukt = false;
                }
            } else {
                gelukt = false;
            }
            // Clears the work folder with whatever was not moved out of it, after success as well
            // as failure. Pages the other start already had are dropped here in favour of its
            // copies.
            werk.removeRecursively();
        } else if (!vast ||
                   ::rename(QFile::encodeName(n.werk).constData(), QFile::encodeName(n.pad).constData()) != 0) {
            QFile::remove(n.werk);
            gelukt = false;
        }
    }
    return gelukt;
}

} // namespace

bool Schrijf() {
    // An earlier background run may still be using the same work names, and two runs writing at
    // once could spoil each other's files.
    WachtOpPaginas();
    std::vector<Nieuw> nieuw;
    const bool geschreven = schrijfWerk(nieuw);
    // legVast has to stand first: with the order turned round, one failed page would skip it, and
    // the pages that were written would stay behind under their work names.
    return legVast(platform::ProgramFolder::Path(), nieuw) && geschreven;
}

// Starts the writing on the pages' thread, runs `ondertussen` on the caller's thread meanwhile and
// returns whether all work files were written. True does not mean that the pages have their names
// yet; whoever needs them calls WachtOpPaginas first. Where no thread can be started, the result
// covers the sync and the naming too.
bool SchrijfOpAchtergrond(const std::function<void()>& ondertussen) {
    WachtOpPaginas();
    // The pages are written on their thread too: on a first start making some hundred files costs
    // the file system more than the window built meanwhile. Whether every work file was written is
    // known before this returns; the sync and the names come later. Should the sync fail, the work
    // files go and the next start writes the pages again.
    std::promise<bool> werk;
    std::future<bool> geschreven = werk.get_future();
    const QString map = platform::ProgramFolder::Path();
    try {
        // Lives until the try block ends, so it is there while the thread is started and gone
        // before `ondertussen` runs.
        const platform::DraadVoorrang::Naast naast;
        // The function owns the promise by move and set_value changes it, hence `mutable`. The
        // wait above has left the old thread object empty, so this assignment has nothing to join.
        achtergrond() = std::jthread([map, werk = std::move(werk)]() mutable {
            std::vector<Nieuw> nieuw;
            // schrijfWerk fills `nieuw` first, and its result then frees the caller before the
            // slow sync starts. The list and the copied path belong to the thread, so they outlast
            // the caller's return.
            werk.set_value(schrijfWerk(nieuw));
            if (nieuw.empty()) return;
            // The sync waits for whatever any program wrote to the same disk.
            if (wachtHaak()) wachtHaak()();
            legVast(map, nieuw);
        });
    } catch (const std::system_error&) {
        // The system gave no thread, so everything happens here in the same order: work files,
        // `ondertussen`, then the sync and the names. The promise was moved into the function that
        // did not run, so the result is kept in a plain variable.
        std::vector<Nieuw> nieuw;
        const bool gelukt = schrijfWerk(nieuw);
        if (ondertussen) ondertussen();
        return legVast(map, nieuw) && gelukt;
    }
    // Has to come before the get below, which blocks until the work files are written; the other
    // way round the two would run one after the other.
    if (ondertussen) ondertussen();
    return geschreven.get();
}

void WachtOpPaginas() {
    // joinable is false when no thread was started or when it was joined before, so a repeated
    // call returns at once. After the join the thread has finished its sync and renames. Not to be
    // called on the pages' thread, for instance from a hook: a thread cannot join itself.
    if (achtergrond().joinable()) achtergrond().join();
}

void ZetWachtHaak(std::function<void()> haak) {
    // An empty function takes the hook off again. There is no lock around it, so it is to be set
    // while no pages' thread runs. Schrijf does not call this one, as it syncs without a thread.
    wachtHaak() = std::move(haak);
}

void ZetSchrijfHaak(std::function<void()> haak) {
    // To be set before the run it is to hold: schrijfWerk looks at it at its start and not again.
    schrijfHaak() = std::move(haak);
}

} // namespace HelpPaginas
