// Moving the current cell of the grid controller: the move behaviours of the keys (Tab, arrows,
// page keys, Insert, Delete, Enter, Esc) with their row work, and the grid's scroll handler.
#include "common/grid/clsFlexgridTest.h"

#include "platform/FlexGrid.h"
#include "platform/GridToetsen.h"
#include "shell/MDIForm1.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <cmath>

using namespace module1ext;
using platform::FlexGrid;

// Moves the current cell as the behaviour says and ends with the grid repainted and the keyboard
// in the edit box; a step that closes the screen or refuses the move ends it there.
void clsFlexgridTest::MoveToCell(long varMoveBehaviour, int Shift) {
    if (!fg) return;
    fg_leavecell();
    if (SlaVerplaatsingOver == 1) {
        SlaVerplaatsingOver = 0;
        return;
    }
    if (varMoveBehaviour == KolomRechts || varMoveBehaviour == KolomLinks)
        ZoekTekst = fg->TextMatrix(fg->Row(), fg->Cols() - 1);

    bool afronden = true;
    switch (varMoveBehaviour) {
    case NaarGrid:
        VerplaatsNaarGrid();
        break;
    case KolomRechts:
    case KolomLinks:
        VerplaatsNaarBuurKolom(varMoveBehaviour == KolomRechts);
        break;
    case RijOmlaag:
    case RijOmhoog:
    case PaginaOmlaag:
    case PaginaOmhoog:
        afronden = VerplaatsNaarRij(varMoveBehaviour, Shift);
        break;
    case NaarLaatsteRij:
    case NaarEersteRij:
        afronden = VerplaatsNaarRandRij(varMoveBehaviour == NaarLaatsteRij);
        break;
    case EnterVooruit:
        afronden = VerplaatsEnterVooruit();
        break;
    case EscTerug:
        afronden = VerplaatsEscTerug();
        break;
    case RegelInvoegen:
        afronden = VoegRegelIn();
        break;
    case RegelVerwijderen:
        afronden = VerwijderRegel();
        break;
    case PlekOnthouden:
        OnthoudPlek();
        break;
    case PlekHerstellen:
        HerstelPlek();
        break;
    default:
        break;
    }
    if (afronden) RondVerplaatsingAf();
}

// The edit box shows the current cell's text.
void clsFlexgridTest::BoxNeemtCel() {
    if (tb) tb->setText(fg->Text());
}

// The current cell takes the edit box's text.
void clsFlexgridTest::CelNeemtBox() {
    if (tb) fg->SetTextMatrix(fg->Row(), fg->Col(), tb->text());
}

// The grid takes the keyboard without the controller's own focus rule running.
void clsFlexgridTest::StilleFocusGrid() {
    bezig = true;
    fg->setFocus();
    bezig = false;
}

// The button bar's last button (Opslaan, Sluiten) is usable again.
void clsFlexgridTest::LaatsteKnopAan() {
    if (QAbstractButton* b = Knop(KnopAantal() - 1)) b->setEnabled(true);
}

// After a move: the grid repaints, and a keyboard the grid itself kept goes to the edit box.
void clsFlexgridTest::RondVerplaatsingAf() {
    if (!fg) return;
    fg->viewport()->update();
    // Where the grid itself kept the keyboard, its focus rule would hand it to the edit box.
    if (fg->hasFocus() && tb && tb->isVisible()) tb->setFocus();
}

// Tab: the grid takes the focus, and its focus rule reopens the cell with the keyboard in the
// edit box, as a click on the grid would.
void clsFlexgridTest::VerplaatsNaarGrid() {
    StilleFocusGrid();
    BoxNeemtCel();
    fg_GotFocus();
}

// Right or Left: one column on (the service product wraps to the first after the last) or
// back, then the cell opens for entry in an open row, or a list sorts on its new column.
void clsFlexgridTest::VerplaatsNaarBuurKolom(bool rechts) {
    if (rechts) {
        fg->SetCellBackColor(KleurRegel);
        CelNeemtBox();
        if (fg->Col() < fg->Cols() - 2) {
            fg->SetCol(fg->Col() + 1);
            GridKolomIndex = fg->Col();
            if (fg->columnWidth(fg->Col()) < 0) fg->SetCol(0);
        } else {
            if (Planning()) fg->SetCol(0);
            GridKolomIndex = fg->Col();
        }
    } else {
        BoxNeemtCel();
        if (fg->Col() > 0) fg->SetCol(fg->Col() - 1);
        GridKolomIndex = fg->Col();
    }
    if (RegelOpen) {
        BewerkCel(0);
    } else if (LijstModus) {
        bool aflopend = false;
        SortCol(fg->Col(), aflopend);
    }
}

// Rows a page key moves: the rows that fit in the grid less four, at least one.
int clsFlexgridTest::PaginaAfstand() const {
    const double cel = std::max(1, fg->rowHeight(std::max(0, fg->Row())));
    const int afstand = int(std::nearbyint((fg->viewport()->height() - 4 * cel) / cel));
    return afstand < 1 ? 1 : afstand;
}

// Down, Up, PageDown or PageUp: drops an untouched new row, stays in a row being edited (false:
// the move is refused), marks rows with Shift, then moves and opens the cell.
bool clsFlexgridTest::VerplaatsNaarRij(long gedrag, int Shift) {
    const GridRegels& regels = R();
    if (fg->TextMatrix(fg->Row(), 1).isEmpty() && fg->Text().isEmpty() && fg->Row() < fg->Rows() - 2 &&
        fg->Row() >= fg->FixedRows() && fg->Col() == 0 && !LijstModus) {
        fg->RemoveItem(fg->Row());
        HuidigeActie.clear();
    }
    if (!regels.directWijzigen && !InBladerKolom()) {
        if ((fg->Col() > 0 && !HuidigeActie.isEmpty()) || (fg->Col() == ComboKolom && ComboKolom > 0))
            return false;
        if ((gedrag == RijOmlaag || gedrag == PaginaOmlaag) && fg->Col() == ComboKolom &&
            !HuidigeActie.isEmpty())
            return false;
    }
    if (Shift == GridToetsen::vbShiftMask && (gedrag == RijOmlaag || gedrag == RijOmhoog))
        SelecteerRegelsVoorAfdrukken();
    if (regels.vasteRijKolom >= 0 && fg->Col() == regels.vasteRijKolom) return false;
    const bool beweegt = InBladerKolom() || regels.directWijzigen || !(Bewerken() && RegelOpen);
    if (beweegt) {
        const int afstand = (gedrag == PaginaOmlaag || gedrag == PaginaOmhoog) ? PaginaAfstand() : 1;
        if (gedrag == RijOmlaag || gedrag == PaginaOmlaag) {
            fg->SetRow(fg->Row() + afstand < fg->Rows() ? fg->Row() + afstand : fg->Rows() - 1);
        } else if (fg->Row() - afstand > 1) {
            fg->SetRow(fg->Row() - afstand);
        } else if (fg->FixedRows() > 0) {
            fg->SetRow(std::min(1, fg->Rows() - 1));
        } else if (fg->Row() >= 1) {
            fg->SetRow(fg->Row() - 1);
        }
        fg->scrollTo(fg->model()->index(fg->Row(), std::max(0, fg->Col())));
    }
    BoxNeemtCel();
    BewerkCel(0);
    return true;
}

// End or Home: drops an untouched new row, refuses (false) in a row being entered or changed
// past its first column, stays in a row being edited, else goes to the last or first row.
bool clsFlexgridTest::VerplaatsNaarRandRij(bool laatste) {
    const GridRegels& regels = R();
    if (fg->Text().isEmpty() && fg->Row() < fg->Rows() - 2 && fg->Row() >= fg->FixedRows() &&
        fg->Col() == 0) {
        fg->RemoveItem(fg->Row());
        HuidigeActie.clear();
    }
    if (regels.vasteRijKolom >= 0 && fg->Col() == regels.vasteRijKolom) return false;
    if ((fg->Col() > 0 && !HuidigeActie.isEmpty()) || (fg->Col() == ComboKolom && ComboKolom > 0))
        return false;
    if (Bewerken() && RegelOpen) return true;
    fg->SetRow(laatste ? fg->Rows() - 1 : std::min(1, fg->Rows() - 1));
    fg->scrollTo(fg->model()->index(fg->Row(), std::max(0, fg->Col())));
    BoxNeemtCel();
    BewerkCel(0);
    return true;
}

// Enter in an open row: keeps the typed text, refuses (false) an empty required cell or a row
// being deleted, then jumps the screen's side-jump on, from the last column to the next row.
bool clsFlexgridTest::VerplaatsEnterVooruit() {
    CelNeemtBox();
    StilleFocusGrid();
    const int uitlijning = fg->ColAlignment(fg->Col());
    if (fg->Text().isEmpty() && !WaardeGeldig &&
        (uitlijning == FlexGrid::flexAlignLeftCenter || uitlijning == FlexGrid::flexAlignRightCenter) &&
        fg->Col() != ComboKolom)
        return false;
    if (HuidigeActie == "Verwijderen") return false;
    const int stap = BepaalZijSprong();
    if (fg->Col() < fg->Cols() - 2) {
        if (fg->Text().trimmed().isEmpty()) fg->SetText({});
        // A side-jump never leaves the grid.
        fg->SetCol(std::clamp(fg->Col() + stap, 0, fg->Cols() - 1));
        if (stap == 0 && fg->Row() < fg->Rows() - 1) fg->SetRow(fg->Row() + 1);
    } else if (fg->Col() == fg->Cols() - 2) {
        if (fg->Row() < fg->Rows() - 1) fg->SetRow(fg->Row() + 1);
        fg->SetCol(fg->FixedCols());
        HuidigeActie.clear();
        blnKeyCode = true;
        LaatsteKnopAan();
        blnNieuweRegel = false;
    }
    if (fg->columnWidth(fg->Col()) < 0) fg->SetCol(0);
    BewerkCel(0);
    return true;
}

// Esc in a row being edited: the cell gets its old text back and the cell goes one side-jump
// back; at the first column it closes the screen or goes a row up (false: nothing more to do).
bool clsFlexgridTest::VerplaatsEscTerug() {
    WaardeGeldig = true;
    if (!HuidigeActie.isEmpty()) {
        if (fg->Col() == fg->Cols() - 1) {
            BoxNeemtCel();
        } else {
            // Beyond the saved columns the cell keeps its text.
            const QString oud = fg->Col() < OudeCelTeksten.size() ? OudeCelTeksten[fg->Col()] : fg->Text();
            if (tb) tb->setText(oud);
            fg->SetText(oud);
        }
    }
    const int stap = BepaalZijSprong();
    if (fg->Col() > EersteInvoerKolom) {
        if (stap <= fg->Col()) fg->SetCol(fg->Col() - stap);
        if (fg->Col() == 0 && HuidigeActie == "Wijzigen") {
            HuidigeActie.clear();
            LaatsteKnopAan();
        }
        BewerkCel(0);
        return true;
    }
    if (fg->Col() == EersteInvoerKolom || fg->Col() == 0 || Planning()) {
        if (stap != 0) {
            SluitHost();
            return false;
        }
        if (fg->Row() == 1) {
            SluitHost();
            return false;
        }
        if (fg->Row() > 1) {
            fg->SetRow(fg->Row() - 1);
            return false;
        }
    }
    BewerkCel(0);
    return true;
}

// Insert while entering: one empty new row at the current one (none while an empty row is
// left, false then), opened for entry.
bool clsFlexgridTest::VoegRegelIn() {
    if (HuidigeActie != "Invoeren") return true;
    blnSleutelBestaatAl = true;
    const int laatste = fg->Rows() - 1;
    for (int i = 1; i <= laatste && i < fg->Rows(); ++i) {
        if (fg->TextMatrix(i, fg->Cols() - 1).isEmpty() && fg->Rows() > 2) {
            if (i == fg->Rows() - 1) {
                fg->RemoveItem(fg->Rows() - 1);
                break;
            }
            return false;
        }
    }
    blnNieuweRegel = true;
    const int r = std::max(fg->Row(), std::min(1, fg->Rows()));
    fg->AddItem(QString(), r);
    fg->SetRow(r);
    NeemBewerkRegel(r); // the new row is the one being edited; its old texts are empty
    // No line number moves here: the screens with numbered lines (bookings, invoice lines) give
    // the new line its number when it is saved and read the later lines back as stored, so an
    // abandoned insert has nothing to put back and no row shows a number the store does not hold.
    fg_leavecell();
    BewerkCel(0);
    fg_EnterCell();
    return true;
}

// Delete: a row marked for deletion goes (the last one is emptied) and a line number counts down.
// A screen that deletes its rows itself (the master data) takes Delete in its key preview, before
// the controller sees it.
bool clsFlexgridTest::VerwijderRegel() {
    if (!fg) return false;
    if (HuidigeActie != "Verwijderen") return true;
    if (fg->Row() < fg->FixedRows()) {
        // A list without data rows: the header stays.
    } else if (fg->Rows() == 2) {
        for (int c = 0; c < fg->Cols() - 1; ++c)
            fg->SetTextMatrix(1, c, {});
    } else {
        // The row goes; the keys of the rows left (accounts, articles, relations) stay. Screens
        // with numbered lines delete a line themselves.
        fg->RemoveItem(fg->Row());
    }
    BoxNeemtCel();
    HuidigeActie.clear();
    return true;
}

// Keeps the current row as GridRegelNummer, in the column GridKolomIndex, and in view.
void clsFlexgridTest::OnthoudPlek() {
    fg->SetCol(GridKolomIndex);
    GridRegelNummer = fg->Row();
    if (!fg->RowIsVisible(fg->Row())) fg->SetTopRow(fg->Row());
}

// Goes back to the row GridRegelNummer, at the top, in the column GridKolomIndex.
void clsFlexgridTest::HerstelPlek() {
    fg->SetTopRow(GridRegelNummer);
    fg->SetRow(GridRegelNummer);
    fg->SetCol(GridKolomIndex);
    BoxNeemtCel();
    fg_EnterCell();
}

void clsFlexgridTest::fg_Scroll() {
    if (!fg) return;
    if (intLaatsteToets == GridToetsen::vbKeyLeft || intLaatsteToets == GridToetsen::vbKeyRight || blnKeyCode)
        return;
    if (Bewerken()) {
        ZetEditBoxVoor(false);
        return;
    }
    fg_leavecell();
    fg->SetRow(fg->TopRow());
    if (tb && tb->isVisible() && fg->RowIsVisible(fg->Row()) && fg->ColIsVisible(fg->Col())) {
        const QRect r = fg->CellRect();
        tb->move(std::max(0, r.x()), std::max(0, r.y()));
        fg->SetRow(fg->TopRow());
        if (intLaatsteToets == GridToetsen::vbKeyEscape && R().invoerRegels) fg->SetRow(fg->Rows() - 1);
    }
    Muis();
}
