/*
 * Fills the home screen's customer card, machine card, warranty label and lists, and keeps the
 * current customer and machine numbers in step with them. The functions work on shared globals, so
 * the numbers must be set before a card is read. The order is customer, machine, history:
 * ToonKlantGegevens fills KlantGegevens, ToonMachineGegevens fills MachineGegevens and has the
 * warranty worked out, and ToonServiceHistorie uses both. GeefKlantDoor takes in a customer chosen
 * elsewhere, while HerstelMachineNummer and BewaarHuidigeKlant bring the numbers back to what the
 * card shows.
 */
#include "service/module1ext_KlantKaart.h"

#include "platform/FlexGrid.h"
#include "platform/RecordSet.h"
#include "platform/Twips.h"
#include "service/Articles.h"
#include "service/Klanten.h"
#include "service/Machine.h"
#include "service/ServHis.h"
#include "service/frmVorerezIrerized.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Schermen.h"
#include "shell/module1ext_Tekst.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace module1ext {

namespace {

frmVorerezIrerized& thuis() {
    return FormRegistry::Get<frmVorerezIrerized>();
}

// Text that is not a readable date becomes an empty cell.
QString datumDagEerst(const QString& tekst) {
    const auto d = LeesDatum(tekst.trimmed());
    return d ? d->toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

// Year first, because the history list sorts its first column as text and only this order then
// sorts by date.
QString datumJaarEerst(const QString& tekst) {
    const auto d = LeesDatum(tekst.trimmed());
    return d ? d->toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace

// Reads the current customer onto the card and returns whether there is one to show. On false the
// screen has been emptied, so callers must not go on to the machine.
bool ToonKlantGegevens() {
    auto& s = thuis();
    if (HuidigKlantNummer.trimmed().isEmpty()) {
        s.MaakSchermLeeg();
        return false;
    }
    Klanten k;
    auto rs = k.GetKlanten(HuidigKlantNummer, 0);
    if (!rs || rs->Eof()) {
        // The number is copied before the screen is emptied, because the message still needs it
        // afterwards.
        const QString nummer = HuidigKlantNummer.trimmed();
        s.MaakSchermLeeg();
        // No record set means that the read failed; an empty one means that the customer does not
        // exist.
        RodeMededeling(
            rs ? QStringLiteral("Klant %1 staat niet (meer) in de database.").arg(nummer)
               : QStringLiteral("De klant kan niet worden gelezen: %1").arg(DatabaseVerbinding->LastError()));
        return false;
    }
    const auto& g = KlantGegevens;
    // The position in this array is the row on the card, and other code relies on it: row 0 is
    // read back as the current number, rows 7, 8, 12 and 13 are dialled, and row 14 decides
    // whether mail is possible.
    const QString waarden[27] = {HuidigKlantNummer,
                                 g.Naam,
                                 g.Bezoekadres,
                                 g.PostCode,
                                 g.Woonplaats,
                                 g.Provincie,
                                 g.Land,
                                 g.Telefoon1,
                                 g.Telefoon2,
                                 g.Facturatie,
                                 g.ContactPersoon,
                                 g.Afdeling,
                                 g.Mobiel1,
                                 g.Mobiel2,
                                 g.Email,
                                 g.InternetAdres,
                                 g.FactuurAdres,
                                 g.FactuurPostCode,
                                 g.FactuurPlaats,
                                 FormatIban(g.BankNummer.trimmed()),
                                 FormatIban(g.GiroNummer.trimmed()),
                                 g.KvKNummer,
                                 g.BetalingsWijze,
                                 FormatBtwNummer(g.BTWNummer.trimmed()),
                                 g.Branche,
                                 QString::number(g.AantalMachines),
                                 g.OpMerkingen};
    auto& grid = *s.MSHFlexGrid1;
    for (int r = 0; r < 27; ++r)
        grid.SetTextMatrix(r, 1, waarden[r].trimmed());
    MaakGridOp(grid);
    const bool opmerking = !g.OpMerkingen.trimmed().isEmpty();
    // With a remark, text and background get the same red, so the cell is a red signal and not
    // readable text. Without one it goes back to black on white, which also removes the signal of
    // the customer before.
    grid.ZetCelAchterkleur(26, 1, opmerking ? Kleur::Rood : Kleur::Wit);
    grid.ZetCelVoorkleur(26, 1, opmerking ? Kleur::Rood : Kleur::Zwart);
    grid.SetRow(0);
    // All buttons go on here. ToonMachineGegevens has to run later, as it switches the visit
    // button off again for a customer without a machine.
    for (auto* b : s.Command2)
        b->setEnabled(true);
    return true;
}

// Shows the current machine of the current customer. The card is emptied first, so the early
// returns leave no values of another machine behind.
void ToonMachineGegevens() {
    auto& s = thuis();
    auto& grid = *s.MSHFlexGrid2;
    for (int r = 0; r < 20; ++r)
        grid.SetTextMatrix(r, 1, {});
    // Stays 0 until the card is completely filled, so HerstelMachineNummer cannot take a number
    // from a card that failed to load.
    s.KaartMachine = 0;
    if (HuidigMachineNummer == 0) {
        s.Label3[2]->hide();
        s.Command2[3]->setEnabled(false);
        return;
    }
    s.Command2[3]->setEnabled(true);
    Machine m;
    if (!m.GetMachine(HuidigKlantNummer, HuidigMachineNummer)) {
        // Count and rows disagree: an empty card rather than the machine shown before.
        s.Label3[2]->hide();
        MachineGegevens = {};
        return;
    }
    // The action is gone after this. A caller that still needs it has to save it, as
    // ToonOpgeslagenKlant does.
    HuidigeActie.clear();
    Articles a;
    a.GetArticles(MachineGegevens.ArtikelNummer);
    // This has to come before the array is built, because it sets the GarantieTot that goes into
    // row 11.
    ControleerGarantie();
    const auto& g = MachineGegevens;
    const QString waarden[20] = {g.Soort,
                                 g.Merk,
                                 g.Type,
                                 g.SerieNummer,
                                 g.Locatie,
                                 g.Leverancier,
                                 g.Verkoper,
                                 g.AankoopBedrag,
                                 g.DatumAankoop,
                                 g.DatumLevering,
                                 g.ServiceGarantie,
                                 g.GarantieTot,
                                 g.TypeWater,
                                 g.EASESysteem,
                                 g.HardheidIn,
                                 g.HardheidUit,
                                 g.SpoelVultijd,
                                 g.AantalSpoelingen,
                                 datumDagEerst(g.LaatsteBezoek),
                                 g.PlanWeken};
    for (int r = 0; r < 20; ++r)
        grid.SetTextMatrix(r, 1, waarden[r].trimmed());
    MaakGridOp(grid);
    s.KaartMachine = HuidigMachineNummer;
}

// Shows the customer and machine again after a save, and updates the machine line in place so that
// the history list is not rebuilt.
void ToonOpgeslagenKlant() {
    // The reads fill the current records only outside an edit mode.
    const QString actie = HuidigeActie;
    HuidigeActie.clear();
    if (ToonKlantGegevens()) {
        ToonMachineGegevens();
        auto& s = thuis();
        // An empty list gives a null line here, and then there is nothing to update.
        if (QTreeWidgetItem* regel = s.ListView2->topLevelItem(0);
            regel && KlantGegevens.AantalMachines >= 1) {
            regel->setText(0, QString::number(HuidigMachineNummer));
            regel->setText(1, MachineGegevens.Type);
            regel->setText(2, KlantGegevens.PlanWeken.trimmed());
            regel->setText(3, MachineGegevens.GarantieTot);
        }
    }
    // Put back on failure as well, so the screen that asked for the refresh keeps its edit mode.
    HuidigeActie = actie;
}

// Works out the ten-year warranty and the run-out year after it from the delivery date, and shows
// a label only when there is something to report. Without two dates and a J for the service
// warranty there is no end date and no label.
void ControleerGarantie() {
    auto& s = thuis();
    QLabel* label = s.Label3[2];
    label->hide();
    label->clear();
    auto& g = MachineGegevens;
    // Emptied before the first return, so a machine without warranty does not keep an earlier end
    // date.
    g.GarantieTot.clear();
    const QString levering = g.DatumLevering.trimmed();
    const QString aankoop = g.DatumAankoop.trimmed();
    if (!IsDatum(levering) || !IsDatum(aankoop) ||
        g.ServiceGarantie.trimmed().toUpper() != QLatin1String("J"))
        return;
    auto toon = [&](const QString& tekst) {
        label->setText(tekst);
        label->setFixedWidth(platform::Twips::ToPixels(83.0 * tekst.size()));
        label->show();
    };
    const QDate geleverd = QDate::fromString(levering, QStringLiteral("dd-MM-yyyy"));
    // IsDatum also passes other notations, but the calculation reads only dd-MM-yyyy. A date
    // written as d-M-yyyy with eight characters therefore gets the format message and no end date.
    if (levering.size() != 10 || aankoop.size() != 10 || levering.contains('/') || aankoop.contains('/') ||
        !geleverd.isValid()) {
        toon(QString::fromLatin1(VerkeerdFormaat));
        return;
    }
    // Calendar dates: 29 February moves to the 28th in a year without it.
    const QDate garantie = geleverd.addYears(10);
    const QDate uitloop = geleverd.addYears(11);
    g.GarantieTot = garantie.toString(QStringLiteral("dd-MM-yyyy"));
    g.UitloopTot = uitloop.toString(QStringLiteral("dd-MM-yyyy"));
    const QDate vandaag = QDate::currentDate();
    if (vandaag <= garantie) return;
    // The last day still counts in both periods. Delivered exactly ten years ago shows nothing, a
    // day longer shows Uitloop; exactly eleven years is still Uitloop, and a day longer is
    // Verlopen.
    toon(QString::fromLatin1(vandaag <= uitloop ? Uitloop : Verlopen));
}

// Rebuilds the machine line and the visit list from the current customer and machine. Both lists
// are emptied before the checks, so a failed read leaves no old visits on the screen.
void ToonServiceHistorie() {
    auto& s = thuis();
    s.ListView2->clear();
    // The line is added even without machines and then stays blank.
    auto* regel = new QTreeWidgetItem(s.ListView2);
    if (KlantGegevens.AantalMachines >= 1) {
        regel->setText(0, QString::number(HuidigMachineNummer));
        regel->setText(1, MachineGegevens.Type);
        regel->setText(2, KlantGegevens.PlanWeken);
        regel->setText(3, MachineGegevens.GarantieTot);
    }
    s.ListView1->clear();
    // Without a customer the class would hand over every visit of every customer.
    if (HuidigKlantNummer.trimmed().isEmpty()) return;
    ServHis sh;
    auto rs = sh.GetServHis(HuidigKlantNummer, HuidigMachineNummer);
    if (!rs) return;
    // Sorting is off during the filling, because otherwise a line could move as soon as its first
    // cell is set.
    s.ListView1->setSortingEnabled(false);
    const int id = rs->Index(QStringLiteral("ID"));
    int veld[12];
    // Index 0 is Field4, the date, and index 11 is Field15, the last column shown.
    for (int i = 0; i < 12; ++i)
        veld[i] = rs->Index(QStringLiteral("Field%1").arg(i + 4));
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        auto* r = new QTreeWidgetItem(s.ListView1);
        r->setText(0, datumJaarEerst(rs->Text(veld[0])));
        for (int i = 1; i < 12; ++i)
            r->setText(i, rs->Text(veld[i]));
        // The visit's ID goes along in column 12, so a line can be traced to its record.
        r->setText(12, rs->Text(id));
    }
    // Newest first. A visit without a readable date has an empty cell and ends up at the bottom.
    s.ListView1->sortItems(0, Qt::DescendingOrder);
    s.ListView1->setSortingEnabled(true);
}

// Sets one origin flag and clears the other three; a number outside 1 to 4 leaves all four alone.
// The machine number is saved in either case, for HerstelMachineNummer to fall back on.
void ZetHerkomstKlant(int n) {
    if (n >= 1 && n <= 4) {
        HerkomstOverzichten = n == 1;
        HerkomstAgenda = n == 2;
        HerkomstPlanWeekOverzicht = n == 3;
        HerkomstKlantenLijst = n == 4;
    }
    BewaardMachineNummer = HuidigMachineNummer;
}

void HerstelMachineNummer() {
    // While the card shows the current customer, its machine is the current one: a list that
    // picked another customer in between saved the number of the customer before.
    auto& s = thuis();
    const QString getoond = s.MSHFlexGrid1->TextMatrix(0, 1).trimmed();
    // With customer 1234 on the card, machine 2 shown and 5 saved, the result is 2 while 1234 is
    // current and 5 once another customer is. An empty card also gives the saved number.
    HuidigMachineNummer =
        !getoond.isEmpty() && getoond == HuidigKlantNummer.trimmed() ? s.KaartMachine : BewaardMachineNummer;
    MDIForm1::Instance().VerwijderMededeling();
}

// Makes the customer on the card current again, but does nothing while Command1[3] is enabled. The
// customer number is set first, because HerstelMachineNummer compares it with the card.
void BewaarHuidigeKlant() {
    auto& s = thuis();
    if (s.Command1[3]->isEnabled()) return;
    HuidigKlantNummer = s.MSHFlexGrid1->TextMatrix(0, 1);
    HerstelMachineNummer();
}

// Makes a customer picked elsewhere the current one and shows it. On false the current numbers
// have already been replaced, so the caller does not get the previous customer back.
bool GeefKlantDoor(int herkomst, const QString& klantnummer) {
    auto& s = thuis();
    // Origin 1 clears the number before ZetHerkomstKlant saves it, so 0 is saved. The other
    // origins save the machine that was current, and only then is it cleared.
    if (herkomst == 1) HuidigMachineNummer = 0;
    ZetHerkomstKlant(herkomst);
    s.Label3[2]->hide();
    HuidigMachineNummer = 0;
    HuidigKlantNummer = klantnummer;
    GekozenPlanWeek.clear();
    MachineGegevens.ArtikelNummer.clear();
    if (klantnummer.trimmed().isEmpty()) return false;
    if (!ToonKlantGegevens()) return false;
    s.Command1_Click(0);
    return true;
}

} // namespace module1ext
