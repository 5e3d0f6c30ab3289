/*
 * Keeps the path through the levels as a stack of chosen rows: the level shown is the stack's size
 * plus one, so pushing a row goes deeper and popping one goes back up. Both directions run the
 * same steps in the same order: change the stack, lay out the columns, let the screen fill the
 * level, mark the row. Keys and buttons end in these same methods. The choice between open and all
 * items lies in module1ext, where the grid controller switches it.
 */
#include "bookkeeping/relations/PostenNiveauScherm.h"

#include "platform/GridToetsen.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

using namespace GridToetsen;

PostenNiveauScherm::PostenNiveauScherm(const QString& naam, const QStringList& knoppen, Regels regels)
    : LijstScherm(naam, knoppen), regels_(regels) {}

void PostenNiveauScherm::BeginOpNiveau1() {
    ZetRand(Rand::VastZonderKnoppen);
    // The stack is emptied before the layout, because LegNiveauUit reads the level from its size.
    gekozen_.clear();
    LegNiveauUit();
}

void PostenNiveauScherm::ZetPostenKnop(QLabel& hint, const char* openHint) {
    Knop(Posten)->setText(module1ext::ToonAllePosten ? QStringLiteral("Openst. &Posten")
                                                     : QStringLiteral("Alle &Posten"));
    hint.setText(module1ext::ToonAllePosten ? QString::fromLatin1(openHint)
                                            : QStringLiteral("<F5>=Alle posten"));
}

void PostenNiveauScherm::LegNiveauUit() {
    ZetKolommen(NiveauKolommen(Niveau()));
    NiveauUitgelegd(Niveau());
    module1ext::PostenWisselbaar = Niveau() <= regels_.wisselTot;
}

void PostenNiveauScherm::Markeer() {
    clsmshflexgrid.fg_EnterCell();
    SchikKnoppen();
    MSHFlexGrid1->setFocus();
}

void PostenNiveauScherm::Kies() {
    const int rij = MSHFlexGrid1->Row();
    // Opent comes last in this test: it stores the screen's choice, so it may run only when there
    // is a row and a deeper level to go to.
    if (MSHFlexGrid1->Rows() < 2 || Niveau() >= regels_.niveaus || !Opent(Niveau(), rij)) return;
    module1ext::HuidigeGridRij = 0;
    gekozen_.push_back(rij);
    LegNiveauUit();
    Toon(Aanleiding::Neer, rij);
    Markeer();
}

void PostenNiveauScherm::Terug() {
    module1ext::HuidigeGridRij = 0;
    if (regels_.terugWistMelding) MDIForm1::Instance().VerwijderMededeling();
    if (gekozen_.empty()) return Sluit();
    // The row is read before the pop; Toon needs it to put the list back where it was left.
    const int rij = gekozen_.back();
    gekozen_.pop_back();
    LegNiveauUit();
    Toon(Aanleiding::Terug, rij);
    Markeer();
}

void PostenNiveauScherm::Beweegt(int KeyCode, int Shift) {
    (void)KeyCode, (void)Shift;
    HaalRelatieGegevensOp();
}

void PostenNiveauScherm::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    KeyCode = GridToetsen::KeypadAlsCijfer(KeyCode);
    switch (KeyCode) {
    case vbKeyReturn:
        KeyCode = 0;
        Kies();
        return;
    case vbKeyEscape:
        KeyCode = 0;
        Terug();
        return;
    case vbKeyF5: // the controller has switched ToonAllePosten
        // The columns stay as they are, since F5 does not change the level. Below the switchable
        // levels only the focus returns to the list.
        if (Niveau() <= regels_.wisselTot) {
            Toon(Aanleiding::Wissel, 0);
            clsmshflexgrid.fg_EnterCell();
        }
        MSHFlexGrid1->setFocus();
        return;
    case vbKeyPageUp:
    case vbKeyPageDown:
    case vbKeyEnd:
    case vbKeyHome:
    case vbKeyUp:
    case vbKeyDown:
        Beweegt(KeyCode, Shift);
        return;
    case 'A':
        Knop(Afsluiten)->setFocus();
        return;
    case 'P':
        if (Niveau() <= regels_.wisselTot && (!regels_.pAlleenInKolom0 || MSHFlexGrid1->Col() == 0))
            Knop(Posten)->setFocus();
        return;
    case 'D':
        if (regels_.afdrukken && Niveau() == 1) Knop(Afdrukken)->setFocus();
        return;
    default:
        LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift); // F1
    }
}

void PostenNiveauScherm::Form_KeyDown(int& KeyCode, int Shift) {
    // In the list a letter is also the controller's type-ahead, which keeps it where the first
    // column holds text (the booking and article lines): A is taken here first, on every level.
    if (KeyCode != 'A' || (Shift & ~GridToetsen::vbShiftMask) != 0) return;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || (focus != MSHFlexGrid1 && !MSHFlexGrid1->isAncestorOf(focus) &&
                   focus != clsmshflexgrid.EditBox()))
        return;
    MSHFlexGrid1_KeyDown(KeyCode, Shift);
    // Zeroed so that the type-ahead does not handle the same A again.
    KeyCode = 0;
}

void PostenNiveauScherm::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii == vbKeyReturn || KeyAscii == vbKeyEscape) KeyAscii = 0;
}

void PostenNiveauScherm::Command1_Click(int Index) {
    if (Index == Afsluiten) return Terug();
    if (Index == Posten && Niveau() <= regels_.wisselTot) {
        // Sent through the controller as an F5, because the controller switches ToonAllePosten
        // before the key reaches MSHFlexGrid1_KeyDown; calling Toon here would refill the list
        // with the old choice.
        clsmshflexgrid.Tb_KeyDown(vbKeyF5, 0);
        MSHFlexGrid1->setFocus();
    }
    if (Index == Afdrukken && regels_.afdrukken && Niveau() == 1) Druk();
}

void PostenNiveauScherm::Command1_KeyDown(int Index, int& KeyCode, int Shift) {
    if (KeyCode == vbKeyF5) {
        KeyCode = 0;
        // F5 acts as the Posten button whichever button has the focus.
        Command1_Click(Posten);
    } else if (KeyCode == vbKeyEscape && regels_.escOpKnopNaarLijst) {
        KeyCode = 0;
        MSHFlexGrid1->setFocus();
    } else {
        LijstScherm::Command1_KeyDown(Index, KeyCode, Shift);
    }
}
