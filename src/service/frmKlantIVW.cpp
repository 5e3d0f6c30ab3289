/*
 * Shows one customer as a card of 27 boxes and stores, changes or deletes it, depending on
 * HuidigeActie. Form_Load sets that action from the menu choice and fills the boxes from the home
 * screen's grid, or with a proposed number for a new customer. Box i matches row i of that grid
 * throughout. Moving between boxes goes through NaEnter, NaOmlaag and NaOmhoog, where -1 means
 * that no next box is given. Actie ends in Bewaar or Verwijder, which do their database work in
 * one transaction and update the home screen after it has been committed.
 */
#include "service/frmKlantIVW.h"
#include "service/ServiceSchema.h"

#include "platform/GridToetsen.h"
#include "platform/FlexGrid.h"
#include "platform/RecordSet.h"
#include "platform/TekstBreedte.h"
#include "service/CodeTabellen.h"
#include "service/DubbeleRecords.h"
#include "service/Klanten.h"
#include "service/Machine.h"
#include "service/ServHis.h"
#include "service/frmVorerezIrerized.h"
#include "service/module1ext_KlantKaart.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/SchermNamen.h"
#include "shell/VakGrens.h"
#include "shell/module1ext.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace module1ext;

namespace {

frmVorerezIrerized& thuis() {
    return FormRegistry::Get<frmVorerezIrerized>();
}

const std::vector<KaartScherm::Veld>& velden() {
    // Each box takes what its column of Klanten holds: box i is Field(i + 1), the number of
    // machines Field32 and the remarks Field26.
    static const std::vector<KaartScherm::Veld> v = [] {
        const char* koppen[] = {"Relatie nummer",
                                "Naam",
                                "Bezoekadres",
                                "PostCode",
                                "Woonplaats",
                                "Provincie",
                                "Land",
                                "Telefoonnummer 1",
                                "Telefoonnummer 2",
                                "Facturatie",
                                "ContactPersoon",
                                "Afdeling",
                                "Mobiele Telefoon 1",
                                "Mobiele Telefoon 2",
                                "Email",
                                "InternetAdres",
                                "FactuurAdres",
                                "PC FactuurAdres",
                                "Plaats FactuurAdres",
                                "BankNummer",
                                "GiroNummer",
                                "KvKNummer",
                                "BetalingsWijze",
                                "BTW-nummer",
                                "Branche",
                                "Aantal Machines",
                                "OpMerkingen"};
        std::vector<KaartScherm::Veld> velden;
        for (int i = 0; i < 27; ++i) {
            // Box 24 (Branche) is Field25, but box 25 (the number of machines) jumps to Field32,
            // and box 26 (the remarks) takes Field26.
            const int kolom = i == 25 ? 32 : i == 26 ? 26 : i + 1;
            const QString naam = QStringLiteral("Field%1").arg(kolom);
            velden.push_back({QString::fromLatin1(koppen[i]),
                              ServiceSchema::Breedte(QStringLiteral("Klanten"), naam), QStringLiteral("Klanten"),
                              naam});
        }
        return velden;
    }();
    return v;
}

KaartScherm::Opmaak opmaak() {
    return {240,
            2600,
            2880,
            2295,
            240,
            240,
            QRect(120, 6720, 2535, 375),
            QRect(2640, 6720, 2535, 375),
            QSize(5400, 6720 + 375 + 180)};
}

bool heelNummer(const QString& t) {
    return Klanten::IsKlantNummer(t);
}

} // namespace

frmKlantIVW::frmKlantIVW() : KaartScherm(QString(SchermNaam::frmKlantIVW), velden(), opmaak()) {}

// Works on the number without its dot: 12.345 becomes 12345, plus one is 12346, written back as
// 12.346, and 12.999 rolls over to 13.000. A text that does not hold two such numbers, an empty
// one included, starts the range at 10.001. After 99.998 there is nothing left to give.
std::optional<QString> frmKlantIVW::VolgendNummer(const QString& hoogste) {
    const QString h = hoogste.trimmed();
    bool kop = false, staart = false;
    const int a = h.left(2).toInt(&kop);
    const int b = h.mid(3, 3).toInt(&staart);
    if (!kop || !staart) return QStringLiteral("10.001");
    const int volgend = a * 1000 + b + 1;
    if (volgend >= 99999) return std::nullopt; // 99.999 is the one-off card's
    return QStringLiteral("%1.%2")
        .arg(volgend / 1000, 2, 10, QChar('0'))
        .arg(volgend % 1000, 3, 10, QChar('0'));
}

// An empty mask means a plain box. The masks for bank, giro and VAT number put dots in the text,
// which Bewaar takes out again with ZonderMasker before storing.
QString frmKlantIVW::Masker(int veld) const {
    switch (veld) {
    case Nummer:
        return QStringLiteral("##.###");
    case Bank:
    case Giro:
        return QStringLiteral("AAAA.AAAA.####.####.##");
    case Btw:
        return QStringLiteral("AA.####.##.###.A##");
    default:
        return {};
    }
}

QString frmKlantIVW::HelpOnderwerp() const {
    return "DUVARelaties" + HuidigeActie + ".htm";
}

void frmKlantIVW::Form_Load() {
    KaartScherm::Form_Load();
    // Another menu code leaves HuidigeActie as it was. The choice must be made before the button
    // gets its caption and the boxes are filled, as both depend on it.
    if (HuidigeMenuKnop == MenuCode::RelatieInvoeren)
        HuidigeActie = QStringLiteral("Invoeren");
    else if (HuidigeMenuKnop == MenuCode::RelatieWijzigen)
        HuidigeActie = QStringLiteral("Wijzigen");
    else if (HuidigeMenuKnop == MenuCode::RelatieVerwijderen)
        HuidigeActie = QStringLiteral("Verwijderen");
    Command1(0)->setText(HuidigeActie);
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) {
        Command1(0)->setEnabled(false);
        RodeMededeling(QStringLiteral("Er is geen database geopend."));
        return;
    }
    // An earlier load for deleting, or one without a database, may have left these disabled, so
    // everything is opened first and closed again below where needed.
    Command1(0)->setEnabled(true);
    for (int i = 0; i < AantalVelden(); ++i)
        Text1(i)->setEnabled(true);
    Klanten k;
    if (HuidigeActie == QLatin1String("Invoeren")) {
        k.GetKlanten(QStringLiteral("0"), 0);
        // VolgendKlantNummer goes in as the highest number in use and is then overwritten with the
        // proposal, which also becomes the current customer number before anything has been
        // stored.
        const auto voorstel = VolgendNummer(VolgendKlantNummer);
        for (int i = 0; i < AantalVelden(); ++i)
            Text1(i)->clear();
        if (voorstel) {
            VolgendKlantNummer = HuidigKlantNummer = *voorstel;
            Text1(Nummer)->setText(*voorstel);
        } else {
            RodeMededeling(QStringLiteral("Er is geen klantnummer meer vrij (het hoogste is %1).")
                               .arg(VolgendKlantNummer));
        }
    } else {
        auto& grid = *thuis().MSHFlexGrid1;
        k.GetKlanten(grid.TextMatrix(0, 1), 0);
        for (int i = 0; i < AantalVelden(); ++i)
            Text1(i)->setText(grid.TextMatrix(i, 1));
        // The number is the key under which the change or the deletion is carried out, so it
        // cannot be edited here.
        Text1(Nummer)->setEnabled(false);
        if (HuidigeActie == QLatin1String("Verwijderen")) {
            for (int i = 0; i < AantalVelden(); ++i)
                Text1(i)->setEnabled(false);
            // For a deletion the keyboard starts on the other button and reaches the deleting one
            // by Tab.
            setTabOrder(Command1(1), Command1(0));
        }
    }
    Text1(AantalMachines)->setEnabled(false);
    SetCaption("Klant " + HuidigeActie);
    VerbergLijst();
    if (HuidigeActie == QLatin1String("Verwijderen"))
        Command1(1)->setFocus();
    else
        NaarVeld(HuidigeActie == QLatin1String("Invoeren") ? Nummer : Naam);
}

// Starts at box 1: the number stays open, so that a number already in use can be replaced by
// another.
void frmKlantIVW::ZetVergrendeld(bool dicht) {
    for (int i = 1; i < AantalVelden(); ++i)
        Text1(i)->setEnabled(!dicht);
    Command1(0)->setEnabled(!dicht);
}

bool frmKlantIVW::BestaatKlantNummer(const QString& nummer) {
    Command1(0)->setEnabled(false);
    const auto bestaat = Klanten::Bestaat(nummer);
    // A lookup that failed counts as not existing here and the boxes open. Bewaar looks again and
    // does tell a failed lookup from a free number.
    if (bestaat.value_or(false)) {
        MDIForm1::Instance().Mededeling("Het Klantnummer " + nummer + " bestaat al.", Kleur::Groen,
                                        Kleur::Zwart, 0);
        ZetVergrendeld(true);
        return true;
    }
    ZetVergrendeld(false);
    return false;
}

// Gives the box that Enter leads to. For a number already taken the keyboard stays in the mask
// editor. From Telefoon2 the list of invoice forms opens instead of a box, and LijstToets carries
// on from there to ContactPersoon. Branche skips the number of machines and goes straight to the
// remarks.
int frmKlantIVW::NaEnter(int veld) {
    if (veld == Nummer) {
        const QString t = MaskEdBox1()->displayText();
        if (heelNummer(t) && BestaatKlantNummer(t)) {
            MaskEdBox1()->show();
            MaskEdBox1()->setFocus();
            return -1;
        }
        // Enter takes the editor's text as the number.
        if (HuidigeActie == QLatin1String("Invoeren")) Text1(Nummer)->setText(t);
        return Naam;
    }
    if (veld == Telefoon2) {
        OpenFactuurLijst();
        return -1;
    }
    if (veld == Branche || veld == AantalMachines) return OpMerkingen;
    if (veld >= OpMerkingen) return -1;
    return veld + 1;
}

int frmKlantIVW::NaOmlaag(int veld) {
    if (veld == Telefoon2) {
        OpenFactuurLijst();
        return -1;
    }
    if (veld == Branche) return OpMerkingen;
    return veld < OpMerkingen ? veld + 1 : -1;
}

// The mirror of NaOmlaag: ContactPersoon goes back into the list, the remarks go back to Branche,
// and Naam is the top, so the up key does not lead to the number.
int frmKlantIVW::NaOmhoog(int veld) {
    if (veld == ContactPersoon) {
        OpenFactuurLijst();
        return -1;
    }
    if (veld == OpMerkingen) return Branche;
    return veld > Naam ? veld - 1 : -1;
}

void frmKlantIVW::VeldKrijgtFocus(int veld) {
    // Kept for VeldVerlaten, which needs the text from before the edit to see whether the invoice
    // address was still following it.
    oudeTekst_ = Text1(veld)->text();
    if (veld != Facturatie) VerbergLijst();
    // The number is checked once more when the name is entered, whichever way the keyboard came
    // there, and a taken number sends it back.
    if (veld == Naam && HuidigeActie == QLatin1String("Invoeren") &&
        BestaatKlantNummer(Text1(Nummer)->text()))
        NaarVeld(Nummer);
    if (veld == Facturatie) OpenFactuurLijst();
}

void frmKlantIVW::VeldVerlaten(int veld) {
    // The address fills the invoice address, and the province the country, only where the user
    // has not typed something else there.
    auto kopieer = [&](int naar, const QString& tekst) {
        const QString doel = Text1(naar)->text().trimmed();
        if (doel.isEmpty() || doel == oudeTekst_.trimmed()) Text1(naar)->setText(tekst);
    };
    // Boxes 2 to 4 (address, postcode, town) go to 16 to 18. If both addresses read Dorpsstraat 1
    // and the first is changed to Kerkstraat 2, the invoice address still equals the old text and
    // follows; an invoice address of Postbus 5 stays.
    if (veld >= 2 && veld <= 4) kopieer(veld + 14, Text1(veld)->text());
    // Leaving the province fills an empty country, whatever the province itself holds.
    if (veld == 5 && Text1(6)->text().trimmed().isEmpty()) Text1(6)->setText(QStringLiteral("NEDERLAND"));
}

void frmKlantIVW::VeldToetsOp(int veld, int /*KeyCode*/) {
    if (veld != Nummer || !MaskEdBox1()->isVisible()) return;
    const QString t = MaskEdBox1()->displayText();
    // The mask ##.### has six positions, so the lookup waits until the cursor is behind the last
    // digit and does not run for a half-typed number.
    if (heelNummer(t) && MaskEdBox1()->cursorPosition() >= 6) BestaatKlantNummer(t);
}

void frmKlantIVW::OpenFactuurLijst() {
    QStringList vormen;
    QString alle;
    Factuur f;
    // The forms are read again at each opening. Without a database or a result the list opens
    // empty.
    if (DatabaseVerbinding)
        if (auto rs = f.GetFactuur(alle))
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                vormen << rs->Text(QStringLiteral("FactuurOmschrijving"));
    ToonLijst(Facturatie, vormen);
}

// Enter takes the chosen form and moves on to ContactPersoon; for other keys false tells the
// caller that the key was not used.
bool frmKlantIVW::LijstToets(int KeyCode) {
    if (KeyCode != GridToetsen::vbKeyReturn) return false;
    Command1(0)->setEnabled(true);
    // A form takes the box whole; one longer than the box (a form an older file holds) is cut
    // as a typed text is, and said so: the box never shows more than is stored.
    QString vorm = Combo1()->currentText().trimmed();
    const int limiet = velden()[Facturatie].lengte;
    if (limiet > 0 && VakGrens::Tekens(vorm) > limiet) {
        vorm = platform::KnipOpTekens(vorm, limiet);
        VakGrens::MeldVol(limiet);
    }
    Text1(Facturatie)->setText(vorm);
    VerbergLijst();
    NaarVeld(ContactPersoon);
    return true;
}

// The number is tested for a new customer alone; for the other actions it came from the card and
// its box is closed.
bool frmKlantIVW::Voorwaarde() {
    if (HuidigeActie == QLatin1String("Invoeren") && !heelNummer(Text1(Nummer)->text().trimmed())) {
        RodeMededeling(QStringLiteral("Een klantnummer bestaat uit twee cijfers, een punt en drie cijfers."));
        return false;
    }
    return true;
}

void frmKlantIVW::Actie() {
    if (HuidigeActie == QLatin1String("Verwijderen"))
        Verwijder();
    else
        Bewaar();
}

void frmKlantIVW::Bewaar() {
    auto& s = thuis();
    const bool nieuw = HuidigeActie == QLatin1String("Invoeren");
    const QString nummer = Text1(Nummer)->text().trimmed();
    if (nieuw && !heelNummer(nummer)) {
        RodeMededeling(QStringLiteral("Een klantnummer bestaat uit twee cijfers, een punt en drie cijfers."));
        return;
    }
    auto& g = KlantGegevens;
    // The order is that of boxes 1 to 24, as the loop writes box i into leden[i - 1]. A box added
    // or moved in velden() must be added or moved here too, or values end up in the wrong member.
    QString* leden[] = {
        &g.Naam,         &g.Bezoekadres,     &g.PostCode,      &g.Woonplaats, &g.Provincie,
        &g.Land,         &g.Telefoon1,       &g.Telefoon2,     &g.Facturatie, &g.ContactPersoon,
        &g.Afdeling,     &g.Mobiel1,         &g.Mobiel2,       &g.Email,      &g.InternetAdres,
        &g.FactuurAdres, &g.FactuurPostCode, &g.FactuurPlaats, &g.BankNummer, &g.GiroNummer,
        &g.KvKNummer,    &g.BetalingsWijze,  &g.BTWNummer,     &g.Branche};
    for (int i = 1; i <= Branche; ++i)
        *leden[i - 1] = Text1(i)->text().trimmed();
    g.OpMerkingen = Text1(OpMerkingen)->text().trimmed();
    // The dots are taken out of the values to be stored; the boxes keep them, and zetKaart copies
    // the boxes, so the card shows the masked form.
    g.BankNummer = ZonderMasker(g.BankNummer);
    g.GiroNummer = ZonderMasker(g.GiroNummer);
    g.BTWNummer = ZonderMasker(g.BTWNummer);
    auto zetKaart = [&] {
        for (int i = 0; i < AantalVelden(); ++i)
            s.MSHFlexGrid1->SetTextMatrix(i, 1, Text1(i)->text());
    };
    if (nieuw) {
        g.AantalMachines = 0;
        Text1(AantalMachines)->setText(QStringLiteral("0"));
        g.PlanWeken.clear();
        // Returns before the transaction, after the card and the current number have been set on
        // the home screen.
        if (nummer == QLatin1String(EenmaligNummer)) {
            // The one-off card is shown, never stored.
            HuidigKlantNummer = nummer;
            zetKaart();
            s.Command2[2]->setEnabled(true);
            Unload();
            return;
        }
    } else {
        g.AantalMachines = Text1(AantalMachines)->text().toInt();
    }

    auto& db = *DatabaseVerbinding;
    Klanten k;
    bool dubbel = false; // a second row of the number was removed with the save
    bool gelukt = false;
    QString fout;
    {
        platform::Transaction tx(db);
        if (tx.Ok()) {
            if (nieuw) {
                // Checked again here: another workstation may have taken the number since.
                const auto bestaat = Klanten::Bestaat(nummer);
                // No value means the lookup itself failed. The reason goes into fout, and a filled
                // fout keeps the insert below from running.
                if (!bestaat) {
                    fout = db.LastError();
                } else if (*bestaat) {
                    MDIForm1::Instance().Mededeling("Het Klantnummer " + nummer + " bestaat al.", Kleur::Rood,
                                                    Kleur::Wit, 0);
                    // Leaves the block without Commit and without Unload, so the screen stays open
                    // with what was typed.
                    return;
                }
            }
            const bool opgeslagen =
                fout.isEmpty() && (nieuw ? k.InSertKlanten(nummer) : k.ChangeKlanten(nummer));
            // The chain stops at the first step that fails, so Commit is reached only when the
            // customer was stored and the check for a second row succeeded. That removal therefore
            // stands or falls with the save.
            gelukt = opgeslagen && Klanten::VerwijderDubbeleKlant(nummer, dubbel) && tx.Commit();
        }
        if (!gelukt && fout.isEmpty()) fout = db.LastError();
    }
    if (!gelukt) {
        RodeMededeling(QStringLiteral("De klant is niet opgeslagen: %1").arg(fout));
        return;
    }
    // From here on the save is final, which is why the home screen is not changed any earlier.
    HuidigKlantNummer = nummer;
    zetKaart();
    const bool opmerking = !g.OpMerkingen.isEmpty();
    s.MSHFlexGrid1->ZetCelAchterkleur(26, 1, opmerking ? Kleur::Rood : Kleur::Wit);
    s.MSHFlexGrid1->ZetCelVoorkleur(26, 1, opmerking ? Kleur::Rood : Kleur::Zwart);
    Unload();
    if (nieuw) {
        // The new customer is the one shown now, with the buttons of a shown customer: its card
        // as stored, no machine yet, an empty history.
        HuidigMachineNummer = 0;
        ToonKlantGegevens();
        ToonMachineGegevens();
        ToonServiceHistorie();
        s.ZetMachineKnoppen();
    }
    // The customer is already stored at this point; a list that cannot be written gives a message
    // and undoes nothing.
    if (dubbel && !DubbeleRecords::Schrijf({nummer}))
        RodeMededeling(QStringLiteral("%1 kan niet worden bijgeschreven.").arg(DubbeleRecords::Pad()));
}

void frmKlantIVW::Verwijder() {
    auto& s = thuis();
    const QString nummer = Text1(Nummer)->text().trimmed();
    MDIForm1::Instance().Mededeling(
        QStringLiteral("Even geduld alstublieft, de klantgegevens worden nu verwijderd."), Kleur::Groen,
        Kleur::Zwart, 0);
    // Determined before the deletion, as it decides both whether a blank customer is put back
    // under the number and whether the home screen is emptied.
    const bool getoond = s.MSHFlexGrid1->TextMatrix(0, 1).trimmed() == nummer;
    auto& db = *DatabaseVerbinding;
    bool gelukt = false;
    {
        platform::Transaction tx(db);
        Klanten k;
        ServHis sh;
        Machine m;
        // Customer, history and machines go together or not at all. The blank customer has to come
        // after DeleteKlanten, which works on the same number, and is skipped when the card shows
        // someone else.
        gelukt = tx.Ok() && k.DeleteKlanten(nummer) && sh.DeleteServHisVanKlant(nummer) &&
                 m.DeleteAlleMachines(nummer) && (!getoond || k.InsertLegeKlant(nummer)) && tx.Commit();
    }
    if (!gelukt) {
        RodeMededeling(QStringLiteral("De klant is niet verwijderd: %1").arg(db.LastError()));
        return;
    }
    // A file is no part of the transaction, so the notes are removed after the commit; a failed
    // deletion leaves them in place. A customer without notes counts as done, and a file that will
    // not go is reported while the customer stays deleted.
    const QString notities = frmVorerezIrerized::NotitieBestand(nummer);
    const bool notitiesWeg = !QFile::exists(notities) || QFile::remove(notities);
    if (getoond) s.MaakSchermLeeg();
    Unload();
    if (!notitiesWeg)
        RodeMededeling(QStringLiteral("Het notitiebestand %1 kan niet worden verwijderd.").arg(notities));
}
