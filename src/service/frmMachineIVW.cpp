/*
 * Adds, changes or deletes one machine of the customer on the home screen, with HuidigeActie as
 * the mode: Invoeren, Wijzigen or Verwijderen. Form_Load copies the home screen's machine card
 * into the boxes and fixes the customer and machine in klant_ and machine_, so a later save does
 * not depend on what the globals hold by then. Actie runs Voorwaarde and then the method for the
 * mode. Adding and changing collect the boxes into MachineGegevens through VulGegevens before
 * Machine stores them. The home screen is refreshed after a successful store, and a failure leaves
 * the card open with a red message.
 */
#include "service/frmMachineIVW.h"

#include "platform/GridToetsen.h"
#include "platform/FlexGrid.h"
#include "platform/MessageService.h"
#include "platform/RecordSet.h"
#include "service/Articles.h"
#include "service/DubbeleRecords.h"
#include "service/Klanten.h"
#include "service/Machine.h"
#include "service/ServiceSchema.h"
#include "service/frmVorerezIrerized.h"
#include "service/module1ext_KlantKaart.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

using namespace module1ext;

namespace {

frmVorerezIrerized& thuis() {
    return FormRegistry::Get<frmVorerezIrerized>();
}

// The order of this list gives each box its number, and Form_Load copies row i of the home
// screen's machine grid into box i. A field moved here must therefore move in that grid and in the
// enum and bare numbers used below. The list is built once, at the first call.
const std::vector<KaartScherm::Veld>& velden() {
    // Each box takes what its column holds: the type's three texts those of the type table, the
    // others their column of Machine ("Service/Garantie" Field12, "Type Water" Field11); the
    // warranty end, which is not stored, a date.
    static const std::vector<KaartScherm::Veld> v = [] {
        const QString m = QStringLiteral("Machine"), a = QStringLiteral("articles");
        auto veld = [&](const char* kop, const QString& tabel, const char* kolom) {
            return KaartScherm::Veld{QString::fromLatin1(kop), ServiceSchema::Breedte(tabel, QLatin1String(kolom)),
                                     tabel, QString::fromLatin1(kolom)};
        };
        // The purchase price takes digits and its separators only.
        KaartScherm::Veld bedrag = veld("Aankoopbedrag", m, "Field8");
        bedrag.tekens = QStringLiteral("0123456789,.");
        return std::vector<KaartScherm::Veld>{veld("Soort Machine", a, "ArticleOmschrijving"),
                                              veld("Merk Machine", a, "ArticleMerk"),
                                              veld("Type Machine", a, "ArticleType"),
                                              veld("Serienummer", m, "Field4"),
                                              veld("Locatie", m, "Field5"),
                                              veld("Leverancier", m, "Field6"),
                                              veld("Verkoper", m, "Field7"),
                                              bedrag,
                                              veld("Datum aankoop", m, "Field9"),
                                              veld("Datum levering", m, "Field10"),
                                              veld("Service/Garantie", m, "Field12"),
                                              {QStringLiteral("Garantie Tot"), 10},
                                              veld("Type Water", m, "Field11"),
                                              veld("E.A.S.E.systeem", m, "Field13"),
                                              veld("Hardheid in (Dh)", m, "Field14"),
                                              veld("Hardheid uit (Dh)", m, "Field15"),
                                              veld("Spoel/vultijd", m, "Field16"),
                                              veld("Aantal spoelingen", m, "Field17"),
                                              veld("Laatste Bezoek", m, "Field18"),
                                              veld("Planweek Machine", m, "Field19")};
    }();
    return v;
}

KaartScherm::Opmaak opmaak() {
    return {0,
            2655,
            2640,
            2175,
            120,
            240,
            QRect(120, 5040, 2535, 375),
            QRect(2640, 5040, 2175, 375),
            QSize(5055, 5475)};
}

QString invoerFout() {
    return QStringLiteral("U heeft de planweek niet juist ingevoerd.");
}

} // namespace

frmMachineIVW::frmMachineIVW() : KaartScherm(QStringLiteral("frmMachineIVW"), velden(), opmaak()) {}

// Turns the masked plan week text into at most two pairs separated by one space. Nullopt means
// wrong input, while an empty text means no plan weeks and is accepted. So "12-24 __-__" gives
// "12-24", and "53-24" is refused because the first number of a pair must lie from 1 to 52. For
// the second number two digits are enough.
std::optional<QString> frmMachineIVW::LeesPlanWeken(const QString& tekst) {
    QString t = tekst;
    t.replace(QStringLiteral("__-__"), QString());
    // Trims the text and reduces inner spaces to one, so that a removed first or second pair
    // leaves no empty part after the split.
    t = t.simplified();
    if (t.isEmpty()) return QString();
    static const QRegularExpression week(QStringLiteral("^(\\d\\d)-(\\d\\d)$"));
    const QStringList weken = t.split(' ');
    if (weken.size() > 2) return std::nullopt;
    for (const QString& w : weken) {
        const auto m = week.match(w);
        if (!m.hasMatch()) return std::nullopt;
        const int nr = m.captured(1).toInt();
        if (nr < 1 || nr > 52) return std::nullopt;
    }
    return weken.join(' ');
}

// An empty box or an untouched mask counts as good, as these dates may be left out on the card.
// Anything else must exist in the calendar: 31-02-2024 fails, and so does a half-filled mask.
bool frmMachineIVW::IsGoedeDatum(const QString& tekst) {
    QString t = tekst.trimmed();
    if (t.isEmpty() || t == QLatin1String("__-__-____")) return true;
    return QDate::fromString(t, QStringLiteral("dd-MM-yyyy")).isValid();
}

namespace {
// Unlike IsGoedeDatum this requires a date: an empty box gives the message and false. The text, as
// returned by ZetMaandOm, is written to lid before the test, so the MachineGegevens member changes
// even when the answer is false.
bool machineDatumGoed(QLineEdit* box, QString& lid, const char* melding) {
    QString tekst = box->text();
    QString niets;
    lid = module1ext::ZetMaandOm(tekst, niets).trimmed();
    if (QDate::fromString(lid, QStringLiteral("dd-MM-yyyy")).isValid()) return true;
    MDIForm1::Instance().Mededeling(QString::fromUtf8(melding), Kleur::Groen, Kleur::Zwart, 0);
    return false;
}
} // namespace

bool frmMachineIVW::ControleerAankoopDatum() {
    return machineDatumGoed(Text1(Aankoop), MachineGegevens.DatumAankoop,
                           "De aankoopdatum van de machine moet nog vermeld worden.");
}

bool frmMachineIVW::ControleerOpleverDatum() {
    return machineDatumGoed(Text1(Levering), MachineGegevens.DatumLevering,
                           "De opleverdatum van de machine moet nog vermeld worden.");
}

QString frmMachineIVW::Masker(int veld) const {
    if (veld == Aankoop || veld == Levering) return QStringLiteral("##-##-####");
    if (veld == PlanWeken) return QStringLiteral("##-## ##-##");
    return {};
}

QString frmMachineIVW::HelpOnderwerp() const {
    return "DUVAMachine" + HuidigeActie + ".htm";
}

// The steps build on one another: the boxes are first enabled and filled from the home screen,
// then emptied for a new machine or disabled for a delete. Without an open database the action
// button is disabled and the method returns before the type look-up and the first focus.
void frmMachineIVW::Form_Load() {
    KaartScherm::Form_Load();
    VerbergLijst();
    auto& s = thuis();
    auto& grid = *s.MSHFlexGrid2;
    for (int i = 0; i < AantalVelden(); ++i) {
        Text1(i)->setEnabled(true);
        Text1(i)->setText(grid.TextMatrix(i, 1));
    }
    typeGekozen_ = false;
    // The machine whose values the boxes now hold: the one the home screen's card shows.
    klant_ = s.MSHFlexGrid1->TextMatrix(0, 1).trimmed();
    // A new machine has no number yet and gets 0; in the other modes Voorwaarde refuses a number
    // below 1.
    machine_ = HuidigeActie == QLatin1String("Invoeren") ? 0 : s.KaartMachine;
    if (HuidigeActie == QLatin1String("Invoeren"))
        for (int i = 0; i < AantalVelden(); ++i)
            Text1(i)->clear();
    if (HuidigeActie == QLatin1String("Verwijderen"))
        for (int i = 0; i < AantalVelden(); ++i)
            Text1(i)->setEnabled(false);
    // These two are never typed here. The warranty end is worked out in VeldKrijgtFocus and the
    // last visit is only shown, so they are disabled after the loop that enabled every box.
    Text1(GarantieTot)->setEnabled(false);
    Text1(LaatsteBezoek)->setEnabled(false);
    SetCaption("Machine " + HuidigeActie);
    Command1(0)->setText("Machine " + HuidigeActie);
    Command1(0)->setEnabled(true);
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) {
        Command1(0)->setEnabled(false);
        RodeMededeling(QStringLiteral("Er is geen database geopend."));
        return;
    }
    // The type list starts with every type; this empties the current machine's type members.
    Articles a;
    a.GetArticles(QString());
    Form_Activate();
}

// A delete starts on the second button, since its boxes are disabled. A new machine starts at the
// type, with the action button off until LijstToets has taken one. Once a type is chosen, a
// further call leaves the focus and the button as they are.
void frmMachineIVW::Form_Activate() {
    if (HuidigeActie == QLatin1String("Verwijderen"))
        Command1(1)->setFocus();
    else if (HuidigeActie == QLatin1String("Wijzigen"))
        NaarVeld(Serie);
    else if (HuidigeActie == QLatin1String("Invoeren") && !typeGekozen_) {
        NaarVeld(Type);
        Command1(0)->setEnabled(false);
    }
}

void frmMachineIVW::Form_Unload() {
    // The mode ends with the card, so code that still needs HuidigeActie must run before Unload.
    HuidigeActie.clear();
    KaartScherm::Form_Unload();
}

void frmMachineIVW::OpenTypeLijst() {
    ToonLijst(Type, Articles::Typen());
}

// Looks the type up and shows the kind, brand and type that the look-up left in MachineGegevens.
// The mode is swapped for the duration of the look-up and must be put back, because the rest of
// the card steers by it.
void frmMachineIVW::NeemType(const QString& type) {
    const QString bewaard = HuidigeActie;
    HuidigeActie = QStringLiteral("Type"); // the look-up goes by type text
    Articles a;
    a.GetArticles(type);
    HuidigeActie = bewaard;
    // An empty article number means nothing was found; Voorwaarde then refuses to add the machine.
    typeGekozen_ = !MachineGegevens.ArtikelNummer.isEmpty();
    Text1(Soort)->setText(MachineGegevens.Soort);
    Text1(Merk)->setText(MachineGegevens.Merk);
    Text1(Type)->setText(MachineGegevens.Type);
}

// Takes the chosen type on Enter and returns true when the key has been used here. The list's
// prompt entry is not a type: it gives a message and leaves the list open.
bool frmMachineIVW::LijstToets(int KeyCode) {
    if (KeyCode != GridToetsen::vbKeyReturn) return false;
    const QString tekst = Combo1()->currentText().trimmed();
    if (tekst == QLatin1String("Kies hier een machine")) {
        MDIForm1::Instance().Mededeling(QStringLiteral("Kies hier een machine."), Kleur::Groen, Kleur::Zwart,
                                        0);
        return true;
    }
    Command1(0)->setEnabled(true);
    NeemType(tekst);
    VerbergLijst();
    for (int i = Merk; i <= Serie; ++i)
        Text1(i)->setEnabled(true);
    NaarVeld(Serie);
    return true;
}

// Focus on the type box opens the type list, and focus on another box closes it. Moving to Type
// Water also works out the warranty end, because by then the delivery date and the warranty box
// have been passed.
void frmMachineIVW::VeldKrijgtFocus(int veld) {
    if (veld == Type) {
        OpenTypeLijst();
        return;
    }
    VerbergLijst();
    if (veld == TypeWater) {
        // The warranty end: the delivery date ten calendar years on.
        const QDate geleverd =
            QDate::fromString(Text1(Levering)->text().trimmed(), QStringLiteral("dd-MM-yyyy"));
        // With J in the warranty box, a delivery on 15-03-2020 gives 15-03-2030. From 29-02-2024
        // addYears gives 28-02-2034, as 2034 has no 29 February. Without J or a valid delivery
        // date the box keeps its text.
        if (Text1(Garantie)->text().trimmed().toUpper() == QLatin1String("J") && geleverd.isValid())
            Text1(GarantieTot)->setText(geleverd.addYears(10).toString(QStringLiteral("dd-MM-yyyy")));
    }
}

// Checks the masked dates and plan weeks while they are being typed. The cursor skips the mask's
// hyphen, so position 3 means the first two digits are in, and position 6 that the month is
// complete too.
void frmMachineIVW::VeldToetsOp(int veld, int KeyCode) {
    if (veld == Spoelingen) Command1(0)->setEnabled(true);
    if (!MaskEdBox1()->isVisible() || (veld != Aankoop && veld != Levering && veld != PlanWeken)) return;
    const int toets = GridToetsen::KeypadAlsCijfer(KeyCode);
    const bool teken =
        toets == GridToetsen::vbKeyBack || (toets >= 'A' && toets <= 'Z') || (toets >= '0' && toets <= '9');
    if (!teken) return;
    QLineEdit* m = MaskEdBox1();
    const QString t = m->displayText();
    const int plek = m->cursorPosition();
    if (veld != PlanWeken) {
        // A day above 31 empties the whole date. A month above 12 takes away the month and year
        // but keeps the day: 15-13 becomes 15-__-____ with the cursor back at the month. Whether
        // the day exists in that month is left to IsGoedeDatum.
        if (plek == 3 && t.left(2).toInt() > 31) {
            m->setText(QStringLiteral("__-__-____"));
            m->setCursorPosition(0);
        } else if (plek == 6 && t.mid(3, 2).toInt() > 12) {
            m->setText(t.left(3) + QStringLiteral("__-____"));
            m->setCursorPosition(3);
        }
    } else if (plek == 3 && t.left(2).toInt() > 52) {
        m->clear();
        m->setCursorPosition(0);
    }
    // The copy includes the mask's underscores for places not yet filled, which is why the save
    // code has to recognise texts such as "__-__-____".
    Text1(veld)->setText(m->displayText());
}

// Gives the box that follows after Enter, or -1 for no next box. The warranty end and the last
// visit are passed over because they are disabled, and the plan weeks, as the last box, return
// themselves.
int frmMachineIVW::NaEnter(int veld) {
    switch (veld) {
    case Soort:
    case Merk:
    case Type:
        return -1;
    case Bedrag: {
        const QString t = Text1(Bedrag)->text().trimmed();
        bool ok = true;
        if (!t.isEmpty()) {
            QString n = t;
            // The decimal comma becomes a point for this test alone; the box keeps its text. So
            // 1250,50 passes, while 1.250,50 turns into 1.250.50 and is refused. An empty amount
            // is allowed.
            n.replace(',', '.');
            n.toDouble(&ok);
        }
        if (!ok) {
            platform::MessageService::MsgBox(QStringLiteral("Het ingevoerde bedrag in veld 7 is onjuist."),
                                             platform::vbOKOnly);
            return -1;
        }
        return Aankoop;
    }
    case Aankoop:
    case Levering:
        return veld + 1;
    case Garantie:
        return TypeWater;
    case Spoelingen:
        return PlanWeken;
    case PlanWeken:
        return PlanWeken;
    case LaatsteBezoek:
    case GarantieTot:
        return veld + 1;
    default:
        return veld + 1;
    }
}

// Passes over the same two disabled boxes as Enter does, but stops with -1 at the plan weeks.
int frmMachineIVW::NaOmlaag(int veld) {
    if (veld == Garantie) return TypeWater;
    if (veld == Spoelingen) return PlanWeken;
    return veld < PlanWeken ? veld + 1 : -1;
}

// The mirror of NaOmlaag, with the serial number as its upper end: going up from there opens the
// type list, since kind, brand and type are filled from that list.
int frmMachineIVW::NaOmhoog(int veld) {
    if (veld == Serie) {
        OpenTypeLijst();
        return -1;
    }
    if (veld == TypeWater) return Garantie;
    if (veld == PlanWeken) return Spoelingen;
    return veld > Serie ? veld - 1 : -1;
}

// Nothing is stored unless this returns true. The checks on machine and customer come first
// because they hold whatever the boxes contain. A delete needs no more than those, so it returns
// before the plan weeks and dates are looked at.
bool frmMachineIVW::Voorwaarde() {
    // A change or delete acts on the machine the card was opened on, and there must be one.
    if (HuidigeActie != QLatin1String("Invoeren") && machine_ < 1) {
        RodeMededeling(Machine::GeenMachine());
        return false;
    }
    if (HuidigeActie == QLatin1String("Invoeren") && klant_.isEmpty()) {
        RodeMededeling(QStringLiteral("Kies eerst een klant."));
        return false;
    }
    if (HuidigeActie == QLatin1String("Verwijderen")) return true;
    if (!LeesPlanWeken(Text1(PlanWeken)->text())) {
        platform::MessageService::MsgBox(invoerFout(), platform::vbOKOnly);
        return false;
    }
    for (int veld : {Aankoop, Levering})
        if (!IsGoedeDatum(Text1(veld)->text())) {
            RodeMededeling(QStringLiteral("De datum in veld %1 is geen bestaande datum.").arg(veld));
            return false;
        }
    // A machine is stored with a type taken on this card, never with one left over from
    // another look-up.
    if (HuidigeActie == QLatin1String("Invoeren") && !typeGekozen_) {
        RodeMededeling(QStringLiteral("Kies eerst een machinetype."));
        return false;
    }
    return true;
}

// Copies the boxes into MachineGegevens, trimmed and in capitals, with an untouched date mask
// stored as empty. The bare numbers are positions in velden(), for example 4 for Locatie and 14
// for the hardness in. ArtikelNummer is not on the card, so the caller has to set it.
void frmMachineIVW::VulGegevens() {
    auto& m = MachineGegevens;
    auto t = [&](int i) { return Text1(i)->text().trimmed().toUpper(); };
    m.Soort = t(Soort);
    m.Merk = t(Merk);
    m.Type = t(Type);
    m.SerieNummer = t(Serie);
    m.Locatie = t(4);
    m.Leverancier = t(5);
    m.Verkoper = t(6);
    m.AankoopBedrag = t(Bedrag);
    auto datum = [&](int i) {
        const QString d = Text1(i)->text().trimmed();
        return d == QLatin1String("__-__-____") ? QString() : d;
    };
    m.DatumAankoop = datum(Aankoop);
    m.DatumLevering = datum(Levering);
    m.ServiceGarantie = t(Garantie);
    m.GarantieTot = t(GarantieTot);
    m.TypeWater = t(TypeWater);
    m.EASESysteem = t(13);
    m.HardheidIn = t(14);
    m.HardheidUit = t(15);
    m.SpoelVultijd = t(16);
    m.AantalSpoelingen = t(Spoelingen);
    m.LaatsteBezoek = t(LaatsteBezoek);
    // Actie has already passed these weeks through Voorwaarde, so the empty fallback is not
    // reached from there.
    m.PlanWeken = LeesPlanWeken(Text1(PlanWeken)->text()).value_or(QString());
}

void frmMachineIVW::Actie() {
    if (!Voorwaarde()) return;
    MDIForm1::Instance().Mededeling(QStringLiteral("De machine wordt nu ingevoerd. Even geduld aub..."),
                                    Kleur::Groen, Kleur::Zwart, 0);
    if (HuidigeActie == QLatin1String("Invoeren"))
        Invoeren();
    else if (HuidigeActie == QLatin1String("Wijzigen"))
        Wijzigen();
    else if (HuidigeActie == QLatin1String("Verwijderen"))
        Verwijderen();
}

// The article number comes from the type taken in NeemType. VoerIn returns the customer's new
// number of machines, or nothing on failure; in that case the home screen stays untouched and the
// card remains open with what was typed.
void frmMachineIVW::Invoeren() {
    auto& s = thuis();
    const QString artikel = MachineGegevens.ArtikelNummer;
    VulGegevens();
    MachineGegevens.ArtikelNummer = artikel;
    const auto n = Machine::VoerIn(klant_, artikel);
    if (!n) {
        RodeMededeling(QStringLiteral("De machine is niet opgeslagen: %1").arg(DatabaseVerbinding->LastError()));
        return;
    }
    KlantGegevens.AantalMachines = *n;
    HuidigKlantNummer = klant_;
    // One below the new count, so 2 when the customer now has 3 machines. It must be set before
    // Command1_Click(0) runs on the home screen. Row 25 of the customer card holds the count
    // itself.
    HuidigMachineNummer = *n - 1;
    s.MSHFlexGrid1->SetTextMatrix(25, 1, QString::number(*n));
    s.Command1_Click(0);
    Command1(1)->setFocus();
    Unload();
}

// The type text is looked up again, because the boxes were filled from the home screen and a type
// need not have been picked from the list in this mode. An unknown type stops the change before
// MachineGegevens is touched.
void frmMachineIVW::Wijzigen() {
    auto& s = thuis();
    const QString typeTekst = Text1(Type)->text().trimmed();
    QString artikel, type;
    if (!Articles::ZoekType(typeTekst, artikel, type)) {
        RodeMededeling(QStringLiteral("Het machinetype \"%1\" bestaat niet; kies een type uit de lijst.")
                           .arg(typeTekst));
        return;
    }
    MDIForm1::Instance().Mededeling(QStringLiteral("De machine wordt nu gewijzigd. Even geduld aub..."),
                                    Kleur::Groen, Kleur::Zwart, 0);
    VulGegevens();
    // These two lines must follow VulGegevens, which puts the box text in capitals into Type; the
    // machine is stored with the type as ZoekType returned it.
    MachineGegevens.ArtikelNummer = artikel;
    MachineGegevens.Type = type;
    QStringList dubbel; // the removed copy's key, logged after the commit
    if (!Machine::Wijzig(klant_, machine_, dubbel)) {
        RodeMededeling(QStringLiteral("De machine is niet gewijzigd: %1").arg(DatabaseVerbinding->LastError()));
        return;
    }
    Text1(Type)->setText(type);
    if (auto* regel = s.ListView2->topLevelItem(0)) regel->setText(1, type);
    // The home screen's card shows the machine as stored (in capitals, the plan weeks as read),
    // not the boxes as typed. The reads fill the records only outside an edit mode.
    HuidigKlantNummer = klant_;
    HuidigMachineNummer = machine_;
    const QString actie = HuidigeActie;
    HuidigeActie.clear();
    ToonMachineGegevens();
    HuidigeActie = actie;
    Command1(1)->setFocus();
    Unload();
    // The change has been stored by now, so a failed write to the log gives a message and undoes
    // nothing. The message comes after Unload and uses the local list, not the card.
    if (!dubbel.isEmpty() && !DubbeleRecords::Schrijf(dubbel))
        RodeMededeling(QStringLiteral("%1 kan niet worden bijgeschreven.").arg(DubbeleRecords::Pad()));
}

// Deletes by the customer and machine fixed at loading; the boxes play no part. A failure returns
// before anything on the home screen has changed.
void frmMachineIVW::Verwijderen() {
    auto& s = thuis();
    if (!Machine::Verwijder(klant_, machine_)) {
        RodeMededeling(QStringLiteral("De machine is niet verwijderd: %1").arg(DatabaseVerbinding->LastError()));
        return;
    }
    s.update();
    HuidigKlantNummer = klant_;
    HuidigMachineNummer = machine_;
    Klanten k;
    // Reads the customer again after the delete, so that the count written to row 25 is the stored
    // one and not a number lowered by hand.
    k.GetKlanten(klant_, 0);
    s.MSHFlexGrid1->SetTextMatrix(25, 1, QString::number(KlantGegevens.AantalMachines));
    // Clears the deleted machine's type from the shared record before the home screen's button
    // code runs.
    MachineGegevens.Type.clear();
    s.Command1_Click(1);
    s.Label3[2]->hide();
    Unload();
}
