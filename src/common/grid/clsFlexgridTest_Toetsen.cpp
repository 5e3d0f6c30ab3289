// The keyboard of the grid controller: key-down (the engine), key-press (what a typed character
// does to the edit box) and key-up (search, button shortcuts, F3 box), and the combo box's keys.
#include "common/grid/clsFlexgridTest.h"

#include "platform/FlexGrid.h"
#include "platform/GridToetsen.h"
#include "platform/TekstBreedte.h"
#include "platform/ToetsTempo.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/SchermNamen.h"
#include "shell/VakGrens.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Locale.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

using namespace module1ext;
using platform::FlexGrid;

namespace {

const QString DezeWaardeNiet =
    "Deze waarde is niet mogelijk. Kies PijlNeer om te zien welke waarde u kunt kiezen.";
const QString NietVorigeKolom = "U kunt hier niet naar de vorige kolom.";
const QString NietVolgendeKolom = "U kunt hier niet naar de volgende kolom.";
const QString SleutelNietWijzigen = "Het sleutelveld kan niet gewijzigd worden.";
const QString OmschrijvingNietWijzigen = "U kunt de omschrijving niet wijzigen.";

bool IsCijferToets(int KeyCode) {
    return KeyCode >= GridToetsen::vbKey0 && KeyCode <= GridToetsen::vbKey9;
}
bool IsDatum(const QString& t) {
    return QDate::fromString(t, "dd-MM-yyyy").isValid() || QDate::fromString(t, "d-M-yyyy").isValid();
}

// The item of the combo box picked when Insert opened another screen over the row.
constexpr const char* KeuzeVoorInvoegen = "keuzeVoorInvoegen";

// Watches the screen an Insert in the combo column opened over the row and calls back once when
// that screen is hidden (closed).
class NaInvoegScherm : public QObject {
  public:
    NaInvoegScherm(QWidget* scherm, std::function<void()> terug) : QObject(scherm), terug_(std::move(terug)) {
        scherm->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Hide && o == parent()) {
            o->removeEventFilter(this);
            terug_();
            deleteLater();
        }
        return false;
    }

  private:
    std::function<void()> terug_;
};

} // namespace

void clsFlexgridTest::MeldWaardeNietInLijst() {
    Mededeling(DezeWaardeNiet);
}

const QString clsFlexgridTest::NietAllesIngevuld =
    QStringLiteral("U kunt de gegevens pas bewaren als alle velden zijn ingevuld.");

void clsFlexgridTest::MeldLegeCel() {
    const GridRegels& regels = R();
    const QString eigen = regels.legeCelMelding && fg ? regels.legeCelMelding(fg->Col()) : QString();
    Mededeling(eigen.isEmpty() ? NietAllesIngevuld : eigen);
}

int clsFlexgridTest::Tb_KeyDown(int KeyCode, int Shift) {
    KeyDown(KeyCode, Shift);
    return KeyCode;
}

// The engine: one key pressed in the edit box does its cell move, edit step or screen action;
// KeyCode is left as the engine left it (0: used up).
void clsFlexgridTest::KeyDown(int& KeyCode, int Shift) {
    using namespace GridToetsen;
    ingedrukt.insert(KeyCode);
    if (!fg) return;
    const GridRegels& regels = R();
    BereidToetsVoor(KeyCode);
    if (Shift == vbCtrlMask && !regels.geenAfdrukWissel && WisselAfdrukKnop()) return;
    if (regels.directWijzigen && Shift == vbCtrlMask && KeyCode == vbKeyDown && fg->Col() == 2)
        HuidigeActie = "Wijzigen";
    if (!regels.directWijzigen && (Shift == vbCtrlMask || Shift == vbAltMask)) return;

    intLaatsteToets = KeyCode;
    switch (KeyCode) {
    case 0:
        BewerkCel(0);
        break;
    case vbKeyBack:
        ToetsTerug();
        break;
    case vbKeyTab:
        MoveToCell(lngTabKeyBehaviour, 0);
        break;
    case vbKeyReturn:
        ToetsEnter(KeyCode);
        // Whatever template is left in the cell is shown without its marks.
        VerbergMasker();
        return;
    case vbKeyEscape:
        ToetsEsc();
        return;
    case vbKeyPageUp:
    case vbKeyPageDown:
    case vbKeyEnd:
    case vbKeyHome:
        ToetsPagina(KeyCode);
        return;
    case vbKeyLeft:
        ToetsLinks();
        return;
    case vbKeyRight:
        ToetsRechts();
        return;
    case vbKeyUp:
        ToetsOmhoog(Shift);
        return;
    case vbKeyDown:
        ToetsOmlaag(Shift);
        return;
    case vbKeyInsert:
        ToetsInsert(KeyCode);
        return;
    case vbKeyDelete:
        ToetsDelete(KeyCode);
        return;
    case vbKeyF1:
        HostKrijgt(KeyCode);
        break;
    case vbKeyF2:
        ToetsF2();
        break;
    case vbKeyF3:
        break;
    case vbKeyF5:
        if (!ToetsF5()) return;
        break;
    case vbKeyF9:
    case vbKeyF10:
        ToetsF9F10(KeyCode);
        break;
    default:
        if (!ToetsOverig(KeyCode, Shift)) return;
        break;
    }
    // Closing step of a handler that ended normally.
    if (fg && fg->Col() == fg->Cols() - 2) blnKeyCode = false;
}

// Every key first: the keypad's digits become digits (its 0 is offered to the button bar
// first), keys past F5 other than F9, F10, comma and point become 0, and paging or arrowing
// a list ends its search and its open row.
void clsFlexgridTest::BereidToetsVoor(int& KeyCode) {
    using namespace GridToetsen;
    const GridRegels& regels = R();
    if (fg->Col() > 0 && HuidigeMenuKnop == MenuCode::Boeken) MagWijzigen = true;
    // The keypad's 0 is offered to the button bar first; outside an edit on a screen that is no
    // list it is used up there.
    if (KeyCode == vbKeyNumpad0 && HuidigeActie.isEmpty()) SneltoetsNaarKnop(KeyCode);
    KeyCode = KeypadAlsCijfer(KeyCode);
    if (KeyCode > vbKeyF5 && KeyCode != vbKeyF9 && KeyCode != vbKeyF10 && KeyCode != vbKeyComma &&
        KeyCode != vbKeyPoint)
        KeyCode = 0;
    if (KeyCode != vbKeyTab && tb) tb->setFocusPolicy(Qt::ClickFocus);
    if (regels.editBoxAchter) ZetEditBoxVoor(false);
    if (!HuidigeActie.isEmpty() && fg->Col() == 0) LijstModus = false;
    if (KeyCode >= vbKeyPageUp && KeyCode <= vbKeyDown && LijstModus) {
        ZoekTekst.clear();
        RegelOpen = false;
        HuidigeActie.clear();
        blnKeyCode = true;
    }
}

// Ctrl switches the last button between "&Wijzigen" and "Af&drukken"; true when it did.
bool clsFlexgridTest::WisselAfdrukKnop() {
    QAbstractButton* laatste = Knop(KnopAantal() - 1);
    if (!laatste) return false;
    if (laatste->text() == "&Wijzigen") {
        laatste->setText("Af&drukken");
        return true;
    }
    if (laatste->text() == "Af&drukken") {
        laatste->setText("&Wijzigen");
        return true;
    }
    return false;
}

// Backspace: to the screen that wants it, or the box loses its last character (an empty box
// makes the value invalid) where the screen lets Backspace erase.
void clsFlexgridTest::ToetsTerug() {
    const GridRegels& regels = R();
    if (regels.terugToetsNaarScherm) {
        HostKrijgt(GridToetsen::vbKeyBack);
    } else if (regels.terugToetsWistTeken && tb) {
        if (!tb->text().isEmpty())
            tb->setText(tb->text().left(tb->text().size() - 1));
        else
            WaardeGeldig = false;
    }
}

// F2: the cell's text stays for editing, the caret at its end.
void clsFlexgridTest::ToetsF2() {
    RegelOpen = false;
    HoudTekstVast();
    if (tb) tb->setCursorPosition(int(tb->text().size()));
}

// F5 switches between open and all items and lets the screen show them, the choice list kept
// above the row; false (nothing done) on a relations screen whose items do not switch.
bool clsFlexgridTest::ToetsF5() {
    if (MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepRelaties) && !PostenWisselbaar) return false;
    ToonAllePosten = !ToonAllePosten;
    HostKrijgt(GridToetsen::vbKeyF5);
    if (KeuzeLijstOpen && host && host->MSHFlexGrid3() && fgRegel) {
        host->MSHFlexGrid3()->move(host->MSHFlexGrid3()->x(), fgRegel->y() - fg->rowHeight(1));
        host->MSHFlexGrid3()->raise();
    }
    BewerkCel(GridToetsen::vbKeyF5);
    return true;
}

// F9 or F10 goes to a booking, mutation or invoice screen that takes them, and the cell reopens.
void clsFlexgridTest::ToetsF9F10(int KeyCode) {
    if (R().f9EnF10NaarScherm &&
        (HuidigeMenuKnop == MenuCode::Boeken || MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepMutaties) ||
         MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepFacturen))) {
        if (host) host->MSHFlexGrid1_KeyDown(KeyCode, 0);
        BewerkCel(KeyCode);
    }
}

void clsFlexgridTest::ToetsEnter(int& KeyCode) {
    const GridRegels& regels = R();
    const bool moet = MoetEerstWijzigen();
    const bool mutatie = EnterNaarMutatieOverzicht();
    if (moet || mutatie || !fg || !tb) return;

    // The rules below and the screen take the value as it was typed, its template included.
    if (const QString sjabloon = MaskerAchterBox(); sjabloon != tb->text()) {
        if (fg->Text() == tb->text()) fg->SetText(sjabloon);
        tb->setText(sjabloon);
    }

    // Amount clean-up.
    if (ControleerWaarde && !(regels.datumKolom >= 0 && fg->Col() == regels.datumKolom)) {
        QString t = tb->text();
        t.remove('#');
        t.replace("..", ".");
        t.replace(",,", ",");
        if (t.endsWith('.') || t.endsWith(',')) {
            // "12," is 12 with its decimals still to come: a zero in front, the decimals behind,
            // the separator kept, so it reads as 12,00 (not 1200).
            // A text that reads as no number ("0-12,00") stays as it is for the sign rule below.
            const QString getal = "0" + t.chopped(1) + GetLocalInfo::Decimaal() + QString(intDecimalen, '0');
            bool ok = false;
            const double v = GetLocalInfo::NaarPuntNotatie(getal).toDouble(&ok);
            t = ok ? QString::number(v, 'f', 2).replace('.', GetLocalInfo::Decimaal()) : getal;
        }
        const int eersteNul = t.indexOf('0');
        const int eersteMin = t.indexOf('-');
        if (eersteNul >= 0 && !IsDatum(t) && eersteMin >= 0 && eersteNul < eersteMin) {
            // "0-5" is -5: up to as many zeros go as characters stand before the sign, and no
            // more than there are ("10-5" is 1-5).
            for (int n = eersteMin; n > 0 && t.contains('0'); --n)
                t.remove(t.indexOf('0'), 1);
        }
        tb->setText(t);
        VerwijderVoorloopNullen();
    }

    // The combo column's value must be in the list.
    const bool c =
        !HuidigeActie.isEmpty() && (!fg->Text().isEmpty() || WaardeGeldig) && fg->Col() == ComboKolom;
    if (regels.comboBijEnter) {
        if (regels.comboBijEnter(*this, c)) return;
    } else if (c && !IsWaardeInCombo()) {
        Mededeling(DezeWaardeNiet);
        return;
    }
    if (!fg || !tb) return;

    // Leaving the cell.
    if (!WaardeGeldig && !MagCelVerlaten()) return;
    if (HuidigeActie == "Invoeren" && BestaatSleutelAl()) {
        fg->SetCol(0);
        return;
    }

    // Passing Enter to the host. The messages given before, to tell whether its rules spoke.
    const int meldingenVoor = MDIForm1::Instance().Mededelingen();
    const int focusRegelsVoor = focusRegelStand.aantal;
    if (Boekhouding() || Planning()) {
        if (Bewerken()) {
            HostKrijgt(GridToetsen::vbKeyReturn);
        } else if (HuidigeActie.isEmpty() && EnterDoorgeven) {
            HostKrijgt(GridToetsen::vbKeyReturn);
            return;
        }
    }
    if (!fg || !tb) return;

    // Staying. An empty cell that must be filled says why the row stays, unless the screen's own
    // rule has just said something of its own.
    if (tb->text().isEmpty() && !WaardeGeldig && fg->Col() > 0) {
        if (Bewerken() && MDIForm1::Instance().Mededelingen() == meldingenVoor) MeldLegeCel();
        return;
    }
    if (HuidigeMenuKnop == MenuCode::VoorkeurenDCS && !WaardeGeldig) return;

    // Moving on.
    if ((fg->Col() == EersteInvoerKolom && fg->Col() > 0) || MagDoorgaan) MoveToCell(EnterVooruit, 0);
    if (fg) {
        GridKolomIndex = fg->Col();
        // The host's own step already ran the focus rule over this cell, the keyboard staying in
        // the box, and nothing moved since (a line saved): run again, the rule would lay the box
        // over the same cell and change nothing.
        if (!FocusRegelLigtNog(focusRegelsVoor)) fg_GotFocus();
    }
    (void)KeyCode;
}

void clsFlexgridTest::ToetsEsc() {
    if (KnopAantal() == 4 && fg->Col() == 0)
        if (QAbstractButton* b = Knop(3)) b->setEnabled(true);
    const bool boekingScherm = R().invoerRegels;
    if (boekingScherm) {
        if (HuidigeActie.isEmpty() && fg->Col() == 0 && fg->Row() == fg->Rows() - 1) {
            if (host) host->Command1_Click(0);
            return;
        }
        if (!HuidigeActie.isEmpty() && (HuidigeMenuKnop == MenuCode::Boeken ||
                                        MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepMutaties)))
            HostKrijgt(GridToetsen::vbKeyEscape);
        if (!fg) return;
    }
    if ((!HuidigeActie.isEmpty() && fg->Col() == 0) ||
        (fg->Col() == 0 && HuidigeActie.isEmpty() && boekingScherm)) {
        VerwijderLegeRegels();
        return;
    }
    if (Boekhouding() && HuidigeActie.isEmpty() && fg->Col() == 0) {
        HostKrijgt(GridToetsen::vbKeyEscape);
        return;
    }
    MoveToCell(EscTerug, 0);
    if (!fg) return;
    GridKolomIndex = fg->Col();
    LaatsteSorteerKolom = fg->Col();
    fg_GotFocus();
}

namespace {

// The move of a page key: PageUp, PageDown, End or Home.
long PaginaGedrag(int KeyCode) {
    switch (KeyCode) {
    case GridToetsen::vbKeyPageUp:
        return clsFlexgridTest::PaginaOmhoog;
    case GridToetsen::vbKeyPageDown:
        return clsFlexgridTest::PaginaOmlaag;
    case GridToetsen::vbKeyEnd:
        return clsFlexgridTest::NaarLaatsteRij;
    default:
        return clsFlexgridTest::NaarEersteRij;
    }
}

} // namespace

void clsFlexgridTest::ToetsPagina(int KeyCode) {
    const GridRegels& regels = R();
    if (KeyCode == GridToetsen::vbKeyPageDown && ToonCombo()) return;
    if (HuidigeActie.isEmpty()) MoveToCell(PaginaGedrag(KeyCode), 0);
    if (!fg) return;
    if (regels.paginaNaarScherm) {
        HostKrijgt(KeyCode);
        if (regels.schermRondtPijlAf) return;
    }
    if (!fg) return;
    fg_GotFocus();
    if (fg && fg->Col() == fg->Cols() - 2) blnKeyCode = false;
}

void clsFlexgridTest::ToetsLinks() {
    MDIForm1::Instance().VerwijderMededeling();
    if (!MagDoorgaan) {
        Mededeling(NietVorigeKolom);
        return;
    }
    if (R().nietLinksVanEersteKolom && fg->Col() == EersteInvoerKolom) {
        Mededeling(NietVorigeKolom);
        return;
    }
    if (!HuidigeActie.isEmpty()) return;
    blnKeyCode = false;
    // Beyond the saved columns the cell keeps its own text.
    if (tb) tb->setText(fg->Col() < OudeCelTeksten.size() ? OudeCelTeksten[fg->Col()] : fg->Text());
    MoveToCell(KolomLinks, 0);
    if (!fg) return;
    GridKolomIndex = fg->Col();
    if (R().linksRechtsNaarScherm) HostKrijgt(GridToetsen::vbKeyLeft);
    fg_EnterCell();
    if (fg && fg->Col() == fg->Cols() - 2) blnKeyCode = false;
}

void clsFlexgridTest::ToetsRechts() {
    MDIForm1::Instance().VerwijderMededeling();
    if (Boekhouding() && fg->TextMatrix(fg->Row(), 0).isEmpty()) return;
    if (!MagDoorgaan) {
        Mededeling(NietVolgendeKolom);
        return;
    }
    if (!HuidigeActie.isEmpty()) return;
    blnKeyCode = false;
    MoveToCell(KolomRechts, 0);
    if (!fg) return;
    GridKolomIndex = fg->Col();
    if (R().linksRechtsNaarScherm) HostKrijgt(GridToetsen::vbKeyRight);
    fg_EnterCell();
    if (fg && fg->Col() == fg->Cols() - 2) blnKeyCode = false;
}

void clsFlexgridTest::ToetsOmhoog(int Shift) {
    const GridRegels& regels = R();
    MDIForm1::Instance().VerwijderMededeling();
    if (fg->Col() == 0 && HuidigeActie.isEmpty()) blnKeyCode = true;
    if (regels.directWijzigen && !blnKeyCode) HostKrijgt(GridToetsen::vbKeyUp);
    if (!fg) return;
    if (HuidigeActie.isEmpty() || InBladerKolom()) MoveToCell(RijOmhoog, Shift);
    if (!fg) return;
    if (regels.pijlenNaarScherm) {
        HostKrijgt(GridToetsen::vbKeyUp);
        if (regels.schermRondtPijlAf) return;
    }
    if (!fg) return;
    fg_GotFocus();
    if (!fg) return;
    if (regels.omhoogNaarZoekveld && fg->Row() == 1 && HuidigeMenuKnop == MenuCode::ZoekenNaarMutatieRegels &&
        host && host->Text1(0))
        host->Text1(0)->setFocus();
    if (fg->Col() == fg->Cols() - 2) blnKeyCode = false;
}

void clsFlexgridTest::ToetsOmlaag(int Shift) {
    const GridRegels& regels = R();
    if (!regels.directWijzigen && ToonCombo()) return;
    MDIForm1::Instance().VerwijderMededeling();
    if (fg->Col() == 0 && HuidigeActie.isEmpty()) blnKeyCode = true;
    if (HuidigeActie.isEmpty() || regels.directWijzigen || InBladerKolom()) MoveToCell(RijOmlaag, Shift);
    if (!fg) return;
    const bool inCombo = fg->Col() == ComboKolom;
    // A screen that finishes Down itself gets none in the combo column (the list has it).
    if (regels.pijlenNaarScherm && !(regels.schermRondtOmlaagAf && inCombo)) {
        HostKrijgt(GridToetsen::vbKeyDown);
        if (regels.schermRondtOmlaagAf) return;
    }
    if (!fg) return;
    fg_GotFocus();
    if (fg && fg->Col() == fg->Cols() - 2) blnKeyCode = false;
}

// Screens opened to look at invoices or on a mutation menu take no line inserts or deletes,
// unless their lines stay open there (GridRegels::regelsInvoegbaarBijMutaties).
bool clsFlexgridTest::RegelsVast() const {
    return HuidigeMenuKnop == MenuCode::FacturenBekijken ||
           (MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepMutaties) && !R().regelsInvoegbaarBijMutaties);
}

void clsFlexgridTest::ToetsInsert(int& KeyCode) {
    if (RegelsVast()) {
        KeyCode = 0;
        intLaatsteToets = 0;
        return;
    }
    if (HuidigeMenuKnop == MenuCode::Boeken) {
        HuidigeActie = "Invoeren";
        RegelOpen = true;
    }
    if (MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepRelaties) ||
        MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepAfdrukken) ||
        MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepInstellingen))
        return;
    if (fg->Col() > 0 || LijstModus || KnopAantal() < 2) return;
    QAbstractButton* invoeren = Knop(1);
    if (!invoeren || invoeren->text().trimmed() != "&Invoeren") return;
    MoveToCell(RegelInvoegen, 0);
    if (!fg) return;
    bool numeriek = false;
    fg->TextMatrix(fg->Row(), 0).toDouble(&numeriek);
    if (R().invoerRegels && numeriek && host) host->MSHFlexGrid1_KeyDown(KeyCode, 0);
    if (fg && fg->Col() == fg->Cols() - 2) blnKeyCode = false;
}

void clsFlexgridTest::ToetsDelete(int& KeyCode) {
    if (RegelsVast()) {
        KeyCode = 0;
        intLaatsteToets = 0;
        return;
    }
    if (MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepRelaties)) return;
    if (MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepGrootboek)) {
        KeyCode = 0;
        return;
    }
    if (MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepAfdrukken) ||
        MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepInstellingen))
        return;
    if (fg->Col() > 0 || LijstModus || KnopAantal() < 2) return;
    if (!TypenToegestaan) {
        KeyCode = 0;
        return;
    }
    if (R().invoerRegels) {
        HostKrijgt(GridToetsen::vbKeyDelete);
        return;
    }
    MoveToCell(RegelVerwijderen, 0);
    if (fg && fg->Col() == fg->Cols() - 2) blnKeyCode = false;
}

bool clsFlexgridTest::ToetsOverig(int& KeyCode, int /*Shift*/) {
    const GridRegels& regels = R();
    const bool cijfer = IsCijferToets(KeyCode);
    // Type-ahead in the key column of a list.
    if (fg->Col() == 0 && HuidigeActie.isEmpty()) {
        int sorteerKolom = -1, daarna = -1;
        const bool boekOfMutatie = HuidigeMenuKnop == MenuCode::Boeken ||
                                   MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepMutaties);
        const bool geenZoektoets =
            !cijfer && KeyCode != GridToetsen::vbKeyShift && KeyCode != GridToetsen::vbKeySpace;
        if (regels.letterZoektIn >= 0 && (boekOfMutatie || HuidigeMenuKnop == regels.letterZoekMenu) &&
            geenZoektoets) {
            sorteerKolom = daarna = regels.letterZoektIn;
        } else if (!regels.invoerRegels &&
                   (HuidigeMenuKnop == MenuCode::Boeken ||
                    MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepRelaties)) &&
                   KeyCode >= GridToetsen::vbKeyA && KeyCode <= GridToetsen::vbKeyZ) {
            sorteerKolom = 1;
        }
        if (sorteerKolom >= 0) {
            bool aflopend = true;
            SortCol(sorteerKolom, aflopend);
            int code = KeyCode;
            tb_KeyUp(code, 0);
            // The key's own release must not search a second time.
            keyUpAlGedaan = KeyCode;
            if (fg) fg->SetCol(daarna >= 0 ? daarna : GridKolomIndex);
            return false;
        }
    }
    if (regels.cijfersNaarScherm && cijfer && host) host->MSHFlexGrid1_KeyDown(KeyCode, 0);
    if (regels.directWijzigen || HuidigeMenuKnop == MenuCode::InstellingenGrootboekrekeningen) {
        HuidigeActie = "Wijzigen";
        RegelOpen = true;
        TypenToegestaan = true;
        ControleerWaarde = true;
    }
    return true;
}

// --- key-press ------------------------------------------------------------------------------

// The column a character is typed in, as tb_KeyPress's steps see it.
struct clsFlexgridTest::TypKolom {
    int kolom = 0;
    bool sleutel = false; // the first column, the row's key
    bool tekst = false;   // left-aligned: text
    bool getal = false;   // right-aligned: a number or amount
    bool combo = false;   // the combo box's column
};

// A character typed in the edit box: Tab, Enter and Esc belong to the key engine, Backspace
// and a checked value go through ControleerInvoer, any other character is placed here; the box
// itself inserts nothing (KeyAscii is 0 after).
void clsFlexgridTest::tb_KeyPress(int& KeyAscii) {
    using namespace GridToetsen;
    if (!fg || !tb) return;
    TypKolom c;
    c.kolom = fg->Col();
    const int uitlijning = fg->ColAlignment(c.kolom);
    c.sleutel = c.kolom == 0;
    c.tekst = uitlijning == FlexGrid::flexAlignLeftCenter;
    c.getal = uitlijning == FlexGrid::flexAlignRightCenter;
    c.combo = c.kolom == ComboKolom;

    if (KeyAscii == vbKeyBack) {
        TypTerug(KeyAscii, c);
        return;
    }
    if (KeyAscii == vbKeyTab || KeyAscii == vbKeyReturn || KeyAscii == vbKeyEscape) {
        KeyAscii = 0;
        if (c.combo) TypenToegestaan = true;
        SlotRegel(KeyAscii);
        return;
    }
    PasSchermTekenRegelsToe(KeyAscii, c);
    if (!LaatTekenToe(KeyAscii, c)) return;
    // In a list that is only looked through, a key searches (on its release) and changes no
    // cell: the template check, which writes its value into the cell, waits for a row open for
    // entry or change.
    if (ControleerWaarde && !AlleenBladeren()) {
        if (KeyAscii != 0) ControleerTeken(KeyAscii, c);
        SlotRegel(KeyAscii);
        return;
    }
    if (Bewerken()) PlaatsTeken(KeyAscii, c);
    // The handler has placed the character itself; the box inserts nothing more.
    KeyAscii = 0;
}

// Outside a row open for entry or change nothing is typed.
void clsFlexgridTest::SlotRegel(int& KeyAscii) {
    if (!(Bewerken() && RegelOpen)) KeyAscii = 0;
}

// The box's text goes through the template check of its column.
void clsFlexgridTest::ControleerTeken(int& KeyAscii, const TypKolom& c) {
    QString t = tb->text().trimmed();
    ControleerInvoer(t, fg->ColData(c.kolom), 3, KeyAscii);
}

// Backspace: opens the row, is refused where typing is not allowed, removes the character
// before the caret (or through the template check), never in the key of a row being changed.
void clsFlexgridTest::TypTerug(int& KeyAscii, const TypKolom& c) {
    if (!HuidigeActie.isEmpty()) RegelOpen = true;
    if (!TypenToegestaan) {
        KeyAscii = 0;
        return;
    }
    // A caret the user placed stays where it is: Backspace removes the character before it.
    if (tb->cursorPosition() == 0 && !caretGekozen) tb->setCursorPosition(tb->text().size());
    if (!ControleerWaarde && !caretGekozen && !HuidigeActie.isEmpty() && !tb->text().isEmpty() &&
        TypenToegestaan) {
        tb->setText(tb->text());
        tb->setCursorPosition(tb->text().size());
    }
    if (ControleerWaarde && !AlleenBladeren()) ControleerTeken(KeyAscii, c);
    if (c.sleutel && HuidigeActie == "Wijzigen") {
        KeyAscii = 0;
        Mededeling(SleutelNietWijzigen);
    }
    SlotRegel(KeyAscii);
}

// The screen's own column rules for a typed character: no separator in a key, a fixed
// description, no key typed in entry rows, an amount from its first place and a date within its
// ten, and a screen that changes directly shows the character at once.
void clsFlexgridTest::PasSchermTekenRegelsToe(int& KeyAscii, const TypKolom& c) {
    const GridRegels& regels = R();
    if ((KeyAscii == '.' || KeyAscii == ',') && c.sleutel && !regels.punctInSleutel) KeyAscii = 0;
    if (c.kolom == 1 && regels.omschrijvingVast) {
        Mededeling(OmschrijvingNietWijzigen);
        KeyAscii = 0;
    }
    if (c.sleutel && regels.invoerRegels) KeyAscii = 0;
    // An amount is typed from its first place, a date within its ten.
    // (A caret the user placed stays where it is.)
    if (!caretGekozen &&
        ((regels.bedragKolom >= 0 && c.kolom == regels.bedragKolom && tb->cursorPosition() != 0) ||
         (regels.datumKolom >= 0 && c.kolom == regels.datumKolom && tb->cursorPosition() > 10)))
        tb->setCursorPosition(0);
    if (regels.directWijzigen) tb->setText(platform::TekenTekst(KeyAscii));
}

// Whether the character may be typed here: not where typing is off, only digits and signs in
// a number, capitals in the combo column, the settings rows their own way; false when the
// character was refused or handled here and nothing more is to be done.
bool clsFlexgridTest::LaatTekenToe(int& KeyAscii, const TypKolom& c) {
    if (!TypenToegestaan && (c.combo || c.getal || c.tekst)) {
        KeyAscii = 0;
        return false;
    }
    if (ControleerWaarde && !TypenToegestaan) {
        KeyAscii = 0;
        return false;
    }
    if (c.getal) {
        const bool toegestaan = (KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == ',' || KeyAscii == '-' ||
                                KeyAscii == '.' || KeyAscii == GridToetsen::vbKeyComma ||
                                KeyAscii == GridToetsen::vbKeyPoint;
        if (!toegestaan) {
            KeyAscii = 0;
            return false;
        }
    }
    if (c.combo && KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 'a' - 'A';
    if (HuidigeMenuKnop == MenuCode::InstellingenGrootboekrekeningen && c.kolom == 5)
        HuidigeActie = "Wijzigen";
    if (HuidigeMenuKnop == MenuCode::VoorkeurenDCS) {
        if (!(KeyAscii >= '0' && KeyAscii <= '9')) {
            if (host) host->MSHFlexGrid1_KeyPress(KeyAscii);
            if (fg && tb) tb->setText(fg->Text());
            KeyAscii = 0;
            return false;
        }
        const int rij = fg->Row();
        if (rij != 1 && rij != 2 && rij != 9) KeyAscii = 0;
    }
    if (c.sleutel && HuidigeActie == "Wijzigen") {
        KeyAscii = 0;
        Mededeling(SleutelNietWijzigen);
    }
    return true;
}

// Places a character typed in a row being edited: the first one in a cell just laid open
// replaces its text, else it goes at the caret the user chose or at the end. One that would make
// the text pass the column's width is refused with a message, whatever state the cell is in, and
// the box stays as it was (no caret moved, nothing selected).
void clsFlexgridTest::PlaatsTeken(int& KeyAscii, const TypKolom& c) {
    // The first character typed in a cell just laid open replaces its text, as in a
    // spreadsheet, while the caret is still at the start or the whole text is selected. F2,
    // End, Home, an arrow in the box or a click end that state: the text is kept for editing
    // and what is typed goes where the caret is.
    const bool heleTekst = tb->hasSelectedText() && tb->selectedText() == tb->text();
    const bool eersteTeken = KeyAscii >= ' ' && blnCelNetGeopend && (tb->cursorPosition() == 0 || heleTekst);
    const QString teken = platform::TekenTekst(KeyAscii);
    if (KeyAscii >= ' ' && !VakGrens::PastInKolom(tb->text(), TekstNaTeken(KeyAscii, teken, c, eersteTeken),
                                                  fg->ColData(c.kolom))) {
        Mededeling(VakGrens::KolomMelding(fg->ColData(c.kolom)));
        KeyAscii = 0;
        return;
    }
    if (eersteTeken) {
        RegelOpen = true;
        tb->setCursorPosition(0);
    }
    if (KeyAscii >= ' ') blnCelNetGeopend = false;
    if (caretGekozen)
        TypBijCaret(KeyAscii, teken, c);
    else if (RegelOpen)
        TypInOpenCel(KeyAscii, teken, eersteTeken);
    else
        TypAchteraan(KeyAscii, teken, c);
}

// The box's text as the placing steps below would leave it after `teken`: what the width is
// checked on, so no path places more than the check allowed.
QString clsFlexgridTest::TekstNaTeken(int KeyAscii, const QString& teken, const TypKolom& c,
                                      bool eersteTeken) const {
    QString t = tb->text();
    if (caretGekozen) {
        const int plek = tb->hasSelectedText() ? tb->selectionStart() : tb->cursorPosition();
        if (KeyAscii == ' ' && plek == 0) return t;
        if (KeyAscii == '-' && c.getal) return t.startsWith('-') ? t : "-" + t;
        if (tb->hasSelectedText()) t.remove(plek, tb->selectedText().size());
        return t.insert(plek, teken);
    }
    if (RegelOpen || eersteTeken) {
        int caret = eersteTeken ? 0 : tb->cursorPosition();
        if (t.size() == 1) t.clear(), caret = 0;
        if (KeyAscii == '-') return QStringLiteral("-");
        if (KeyAscii != ' ' || !eersteTeken) return t.left(caret) + teken;
        return t;
    }
    if (KeyAscii == '-') return c.tekst ? t + "-" : c.getal ? "-" + t : t;
    return t + teken;
}

// At the caret, in place of a selection; a minus in front of an amount as ever.
void clsFlexgridTest::TypBijCaret(int KeyAscii, const QString& teken, const TypKolom& c) {
    RegelOpen = false;
    // A blank is never typed before the text, as it is not typed first in a cell just opened: a
    // row is stored without leading blanks, and the cell would show one the row does not keep.
    const int plek = tb->hasSelectedText() ? tb->selectionStart() : tb->cursorPosition();
    if (KeyAscii == ' ' && plek == 0) KeyAscii = 0;
    if (KeyAscii == '-' && c.getal) {
        if (!tb->text().startsWith('-')) tb->setText("-" + tb->text());
    } else if (KeyAscii != 0) {
        tb->insert(teken);
    }
    if (!c.sleutel) fg->SetText(tb->text());
}

// The first character in a cell just opened replaces the text before the caret (a minus the
// whole text); a blank typed first keeps the text, selected, for the next character to replace.
void clsFlexgridTest::TypInOpenCel(int KeyAscii, const QString& teken, bool eersteTeken) {
    RegelOpen = false;
    if (tb->text().size() == 1 && KeyAscii != 0) {
        tb->clear();
        tb->setCursorPosition(0);
    }
    // Only a blank typed first keeps the text (below); a later one is typed as any.
    if ((KeyAscii != ' ' || !eersteTeken) && KeyAscii != '-' && KeyAscii != 0)
        tb->setText(tb->text().left(tb->cursorPosition()) + teken);
    else if (KeyAscii == '-')
        tb->setText("-");
    // A blank first keeps the text: it stays selected, and the next character replaces it.
    if (eersteTeken && KeyAscii == ' ' && !tb->text().isEmpty()) {
        blnCelNetGeopend = true;
        ToonVervangbaar();
    }
}

// Any later character goes at the end (a minus: after text, in front of a number), the caret
// behind it, and the cell follows the box outside the key column.
void clsFlexgridTest::TypAchteraan(int KeyAscii, const QString& teken, const TypKolom& c) {
    if (KeyAscii == ' ') {
        tb->setText(tb->text() + " ");
    } else if (KeyAscii != '-' && KeyAscii != 0) {
        tb->setText(tb->text() + teken);
    } else if (KeyAscii == '-') {
        if (c.tekst)
            tb->setText(tb->text() + "-");
        else if (c.getal)
            tb->setText("-" + tb->text());
    }
    tb->setCursorPosition(tb->text().size());
    if (!c.sleutel) fg->SetText(tb->text());
}

// --- key-up ---------------------------------------------------------------------------------

// A key released in the edit box: F5 in the combo column opens its list, F3 the screen's search
// field, a letter a button, and a released search key searches or sorts a list; KeyCode is 0
// where the release was used up.
void clsFlexgridTest::tb_KeyUp(int& KeyCode, int /*Shift*/) {
    using namespace GridToetsen;
    // A key released here whose press went elsewhere (a button's accelerator took Alt+W for
    // "&Wijzigen"; the desktop may release Alt first) is no search.
    const bool gezien = ingedrukt.remove(KeyCode);
    if (KeyCode == vbKeyEscape || !fg || !tb) return;
    const GridRegels& regels = R();
    if (fg->Col() == ComboKolom && KeyCode == vbKeyF5 && RegelOpen) {
        int f4 = vbKeyF4;
        Tb_KeyDown(f4, 0);
        return;
    }
    if (regels.sleutelKolomOnzichtbaar) VerbergSleutelKolom();
    if (fg->FixedCols() == 0 && fgRegel) fgRegel->SetBackColorFixed(KleurRegel);
    blnStartFormulier = false;
    if (Boekhouding() && (KeyCode == vbKeyRight || KeyCode == vbKeyLeft) && LijstModus)
        ArtikelLinksRechts(KeyCode);
    if (!fg || !tb) return;

    KeyCode = KeypadAlsCijfer(KeyCode);
    if (KeyCode == vbKeyF4) KeyCode = 0;
    if (KeyCode > vbKeyF5 && KeyCode != vbKeyF9 && KeyCode != vbKeyPoint) KeyCode = 0;
    if (fg->Col() != ComboKolom && fg->Col() != 0)
        ControleerWaarde = fg->ColAlignment(fg->Col()) == FlexGrid::flexAlignRightCenter;
    if (MDIForm1::Instance().PanelTekst(3) ==
            "Uit welke administratie wilt u gegevens overnemen (kies een administratie en druk op Enter)?" &&
        KeyCode == vbKeyReturn && host && host->HostWidget())
        host->HostWidget()->setFocus();

    if (!ToonF3Zoekveld(KeyCode)) return;
    if (MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepPeriodiek)) VerbergSleutelKolom();

    // A letter whose press opened this screen from another one is no button's letter here.
    if (gezien && fg->Col() == EersteInvoerKolom &&
        ((KeyCode >= vbKeyA && KeyCode <= vbKeyZ) || KeyCode == vbKeyInsert || KeyCode == vbKeyDelete))
        if (SneltoetsNaarKnop(KeyCode)) return;
    if (!fg || !tb) return;
    if (KeyCode == vbKeyDecimal) KeyCode = vbKeyPoint;
    if (KeyCode >= vbKeyLeft && KeyCode <= vbKeyDown) ZoekTekst.clear();
    if (IsZoekToets(KeyCode, gezien) && !ZoekBijLoslaten(KeyCode)) return;
    ZetEditBoxVoor(fg->Rows() >= 2);
}

// The key column's text is written in the box's background colour, unseen; other columns black.
void clsFlexgridTest::VerbergSleutelKolom() {
    QPalette pal = tb->palette();
    pal.setColor(QPalette::Text, fg->Col() == 0 ? pal.color(QPalette::Base) : QColor(Qt::black));
    tb->setPalette(pal);
}

// F3 on a screen with a search field shows that field beside the button bar with the keyboard
// in it; false (KeyCode 0) where the screen searches on the key column only and this is another.
bool clsFlexgridTest::ToonF3Zoekveld(int& KeyCode) {
    if (host && host->HostTag() == "F3 Is actief" && KeyCode == GridToetsen::vbKeyF3) {
        QLabel* label = host->Label3();
        QLineEdit* zoek = host->Text3();
        if (R().f3ZoektOpNummer) {
            if (fg->Col() != 0) {
                KeyCode = 0;
                return false;
            }
            if (label) {
                label->setText("Zoek naar: ");
                label->show();
            }
        }
        if (zoek) {
            zoek->show();
            zoek->setFocus();
            if (QAbstractButton* knop0 = Knop(0)) {
                zoek->setGeometry(zoek->x(), knop0->y(), zoek->width(), knop0->height());
                if (label) label->setGeometry(label->x(), knop0->y(), label->width(), knop0->height());
            }
        }
    } else if (KeyCode == GridToetsen::vbKeyF3 && fg->Col() != 0) {
        KeyCode = 0;
    }
    return true;
}

// A released key that searches a list: a letter, digit, Backspace, space or separator pressed
// here. Shift counts only while a search runs (the release after a capital): released after
// Shift+Down, which marks rows for a print, it would sort the list and send the cursor back to
// row 1.
bool clsFlexgridTest::IsZoekToets(int KeyCode, bool gezien) const {
    using namespace GridToetsen;
    return gezien && ((KeyCode >= vbKeyA && KeyCode <= vbKeyZ) || (KeyCode >= vbKey0 && KeyCode <= vbKey9) ||
                      KeyCode == vbKeyBack || (KeyCode == vbKeyShift && !ZoekTekst.trimmed().isEmpty()) ||
                      KeyCode == vbKeySpace || (KeyCode >= vbKeyComma && KeyCode <= vbKeyPoint));
}

// A search key in a list sorts it on its column when no search runs yet and searches it; in a
// row being edited the box and the cell follow each other. False when the grid went away.
bool clsFlexgridTest::ZoekBijLoslaten(int KeyCode) {
    SorteerAflopend = false;
    if (ZoekTekst.trimmed().isEmpty() && HuidigeActie.trimmed().isEmpty() && LijstModus && !RegelOpen)
        SortCol(fg->Col(), SorteerAflopend);
    if (!fg || !tb) return false;
    if (HuidigeActie.isEmpty() && LijstModus && !RegelOpen) MSHZoekFunctie(KeyCode, GridKolomIndex);
    if (!fg || !tb) return false;
    if (!HuidigeActie.isEmpty() && LijstModus) tb->setText(fg->Text());
    if (!HuidigeActie.isEmpty() && !LijstModus && !blnSleutelBestaatAl) fg->SetText(tb->text());
    if (fg->Rows() == 2) BoxNaarRij();
    return true;
}

void clsFlexgridTest::ArtikelLinksRechts(int KeyCode) {
    if (HuidigeMenuKnop != MenuCode::Boeken || !R().linksRechtsSorteert ||
        (KeyCode != GridToetsen::vbKeyRight && KeyCode != GridToetsen::vbKeyLeft))
        return;
    ZoekTekst = fg->TextMatrix(fg->Row(), fg->Cols() - 1);
    fg_leavecell();
    fg->SetSort(fg->ColAlignment(fg->Col()) == FlexGrid::flexAlignRightCenter
                    ? FlexGrid::flexSortNumericAscending
                    : FlexGrid::flexSortStringAscending);
    GridKolomIndex = fg->Col();
    SpringNaarPlek();
    fg_EnterCell();
}

// --- the combo box --------------------------------------------------------------------------

void clsFlexgridTest::cb_GotFocus() {
    if (!cb || !fg) return;
    const QRect r = fg->CellRect();
    cb->move(r.x(), r.y());
    const GridRegels& regels = R();
    const int kolom = fg->Col();
    if (!ComboDirectOpenen) {
        cb->setEnabled(MagWijzigen);
        int breedte = regels.comboBreedte ? regels.comboBreedte(kolom) : -1;
        if (regels.rekeningInstellingen && HuidigeMenuKnop == MenuCode::InstellingenGrootboekrekeningen)
            breedte = fg->ColWidth(kolom);
        if (regels.directWijzigen) {
            breedte = fg->ColWidth(kolom);
            cb->raise();
        }
        if (breedte >= 0) cb->resize(platform::Twips::ToPixels(breedte), cb->height());
    } else {
        cb->setEnabled(true);
        cb->raise();
        const QString keuze = cb->property(KeuzeVoorInvoegen).toString();
        if (host) host->VulCombo1(cb);
        if (const int i = keuze.isEmpty() ? -1 : cb->findText(keuze); i >= 0) cb->setCurrentIndex(i);
        cb->setFocus();
    }
    HuidigeActie = "Wijzigen";
    if (cb->isVisible() && !cb->view()->isVisible()) cb->showPopup();
}

void clsFlexgridTest::cb_KeyDown(int KeyCode, int /*Shift*/) {
    if (!cb || !fg) return;
    const GridRegels& regels = R();
    if (KeyCode == GridToetsen::vbKeyReturn) {
        if (cb->currentText().isEmpty() && !WaardeGeldig) {
            if (Bewerken()) MeldLegeCel();
            return;
        }
        // The chosen item's code: its text up to the first blank, however the item was reached
        // (Down, Up, typed, or picked with the mouse).
        const int p = cb->currentText().indexOf(' ') + 1; // 1-based position of the first blank
        const QString waarde = p < 1 ? cb->currentText() : cb->currentText().left(p).trimmed();
        fg->SetText(waarde);
        if (tb) tb->setFocus();
        // The choice is in the cell now: the combo box, a child of the grid's viewport, would
        // stay drawn over the row when only lowered. Hidden after the edit box has the keyboard.
        if (cb) cb->hide();
        if (HuidigeActie != "Invoeren") HuidigeActie = "Wijzigen";
        if (regels.comboEnterNaarScherm && host) host->Combo1_KeyDown(13, 0, cb);
    } else if (KeyCode == GridToetsen::vbKeyEscape) {
        fg->SetText(OudeCelTeksten.value(fg->Col()));
        if (HuidigeActie != "Invoeren") HuidigeActie = "Wijzigen";
        // As after Enter: the edit box takes the keyboard before the combo box is hidden. Hidden
        // while it has the keyboard, the focus that moves on takes the grid to another column.
        if (tb) tb->setFocus();
        if (cb) cb->hide();
    } else if (KeyCode == GridToetsen::vbKeyInsert) {
        VorigeMenuKnop = HuidigeMenuKnop;
        const QString keuze = cb->currentText();
        QWidget* eigen = host ? host->HostWidget() : nullptr;
        if (host) host->Combo1_KeyDown(45, 0, cb);
        // The screen opened over the row (the group screen): once it is closed, the combo box
        // opens again at once on the item picked, the row still being changed.
        QWidget* scherm = QApplication::focusWidget();
        while (scherm && eigen && scherm->parentWidget() && !scherm->parentWidget()->isAncestorOf(eigen))
            scherm = scherm->parentWidget();
        if (cb && scherm && eigen && scherm != eigen && !scherm->isAncestorOf(eigen) &&
            !eigen->isAncestorOf(scherm)) {
            cb->setProperty(KeuzeVoorInvoegen, keuze);
            new NaInvoegScherm(scherm, [zelf = QPointer<clsFlexgridTest>(this), c = QPointer<QComboBox>(cb)] {
                if (!zelf) return;
                platform::ToetsTempo::NaDezeToets(zelf, [zelf, c] {
                    clsFlexgridTest* z = zelf;
                    if (!z || !c || c != z->cb) return;
                    if (z->fg && ComboDirectOpenen && z->fg->Col() == ComboKolom && !c->view()->isVisible()) {
                        c->show();
                        c->raise();
                        c->setFocus();
                        if (!c->view()->isVisible()) z->cb_GotFocus();
                    }
                    if (c) c->setProperty(KeuzeVoorInvoegen, QVariant());
                });
            });
        }
    } else if (KeyCode == GridToetsen::vbKeyF1) {
        if (host) host->Combo1_KeyDown(112, 0, cb);
    }
    LijstModus = false;
}

void clsFlexgridTest::cb_KeyPress(int& KeyAscii) {
    if (!fg) return;
    if (fg->ColAlignment(fg->Col()) == FlexGrid::flexAlignRightCenter &&
        !(KeyAscii >= '0' && KeyAscii <= '9'))
        KeyAscii = 0;
}

void clsFlexgridTest::cb_KeyUp(int KeyCode, int /*Shift*/) {
    if ((KeyCode == GridToetsen::vbKeyUp || KeyCode == GridToetsen::vbKeyDown) && cb && fg)
        fg->SetText(cb->currentText());
}

void clsFlexgridTest::cb_LostFocus() {
    MDIForm1::Instance().VerwijderMededeling();
}

void clsFlexgridTest::KiesNaInvoegen(const QString& item) {
    if (cb) cb->setProperty(KeuzeVoorInvoegen, item);
}
