// Moving the current cell of the grid controller: the move behaviours of the keys (Tab, arrows,
// page keys, Insert, Delete, Enter, Esc) with their row work, and the grid's scroll handler.
#include "common/grid/clsFlexgridTest.h"

#include "platform/FlexGrid.h"
#include "shell/MDIForm1.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <cmath>

using namespace module1ext;
using platform::FlexGrid;

namespace {

bool IsNumeriek(const QString& t, double* waarde = nullptr) {
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    if (waarde) *waarde = v;
    return ok;
}

} // namespace

void clsFlexgridTest::MoveToCell(long varMoveBehaviour, int Shift) {
    if (!fg) return;
    fg_leavecell();
    if (SlaVerplaatsingOver == 1) {
        SlaVerplaatsingOver = 0;
        return;
    }
    if (varMoveBehaviour == 1 || varMoveBehaviour == 2) ZoekTekst = fg->TextMatrix(fg->Row(), fg->Cols() - 1);
    const GridRegels& regels = R();
    auto boxNeemtCel = [&] {
        if (tb) tb->setText(fg->Text());
    };
    auto celNeemtBox = [&] {
        if (tb) fg->SetTextMatrix(fg->Row(), fg->Col(), tb->text());
    };
    auto afronden = [&] {
        if (!fg) return;
        fg->viewport()->update();
        // Where the grid itself kept the keyboard, its focus rule would hand it to the edit box.
        if (fg->hasFocus() && tb && tb->isVisible()) tb->setFocus();
    };
    auto stilleFocusGrid = [&] {
        bezig = true;
        fg->setFocus();
        bezig = false;
    };
    auto laatsteKnopAan = [&] {
        if (QAbstractButton* b = Knop(KnopAantal() - 1)) b->setEnabled(true);
    };

    switch (varMoveBehaviour) {
    case 0:
        // The grid takes the focus, and its focus rule reopens the cell with the keyboard in the
        // edit box, as a click on the grid would.
        stilleFocusGrid();
        boxNeemtCel();
        fg_GotFocus();
        break;
    case 1:
    case 2: {
        if (varMoveBehaviour == 1) {
            fg->SetCellBackColor(KleurRegel);
            celNeemtBox();
            if (fg->Col() < fg->Cols() - 2) {
                fg->SetCol(fg->Col() + 1);
                GridKolomIndex = fg->Col();
                if (fg->columnWidth(fg->Col()) < 0) fg->SetCol(0);
            } else {
                if (Planning()) fg->SetCol(0);
                GridKolomIndex = fg->Col();
            }
        } else {
            boxNeemtCel();
            if (fg->Col() > 0) fg->SetCol(fg->Col() - 1);
            GridKolomIndex = fg->Col();
        }
        if (RegelOpen) {
            BewerkCel(0);
        } else if (LijstModus) {
            bool aflopend = false;
            SortCol(fg->Col(), aflopend);
        }
        break;
    }
    case 3:
    case 4:
    case 5:
    case 6: {
        if (fg->TextMatrix(fg->Row(), 1).isEmpty() && fg->Text().isEmpty() && fg->Row() < fg->Rows() - 2 &&
            fg->Row() >= fg->FixedRows() && fg->Col() == 0 && !LijstModus) {
            fg->RemoveItem(fg->Row());
            HuidigeActie.clear();
        }
        if (!regels.directWijzigen) {
            if ((fg->Col() > 0 && !HuidigeActie.isEmpty()) || (fg->Col() == ComboKolom && ComboKolom > 0))
                return;
            if ((varMoveBehaviour == 3 || varMoveBehaviour == 5) && fg->Col() == ComboKolom &&
                !HuidigeActie.isEmpty())
                return;
        }
        if (Shift == 1 && (varMoveBehaviour == 3 || varMoveBehaviour == 4)) SelecteerRegelsVoorAfdrukken();
        if (regels.vasteRijKolom >= 0 && fg->Col() == regels.vasteRijKolom) return;
        const bool beweegt = (regels.bladerKolom >= 0 && fg->Col() == regels.bladerKolom) ||
                             regels.directWijzigen || !(Bewerken() && RegelOpen);
        if (beweegt) {
            int afstand = 1;
            if (varMoveBehaviour == 5 || varMoveBehaviour == 6) {
                const double cel = std::max(1, fg->rowHeight(std::max(0, fg->Row())));
                afstand = int(std::nearbyint((fg->viewport()->height() - 4 * cel) / cel));
                if (afstand < 1) afstand = 1;
            }
            if (varMoveBehaviour == 3 || varMoveBehaviour == 5) {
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
        boxNeemtCel();
        BewerkCel(0);
        break;
    }
    case 7:
    case 8:
        if (fg->Text().isEmpty() && fg->Row() < fg->Rows() - 2 && fg->Row() >= fg->FixedRows() &&
            fg->Col() == 0) {
            fg->RemoveItem(fg->Row());
            HuidigeActie.clear();
        }
        if (regels.vasteRijKolom >= 0 && fg->Col() == regels.vasteRijKolom) return;
        if ((fg->Col() > 0 && !HuidigeActie.isEmpty()) || (fg->Col() == ComboKolom && ComboKolom > 0)) return;
        if (Bewerken() && RegelOpen) break;
        fg->SetRow(varMoveBehaviour == 7 ? fg->Rows() - 1 : std::min(1, fg->Rows() - 1));
        fg->scrollTo(fg->model()->index(fg->Row(), std::max(0, fg->Col())));
        boxNeemtCel();
        BewerkCel(0);
        break;
    case 11: {
        celNeemtBox();
        stilleFocusGrid();
        const int uitlijning = fg->ColAlignment(fg->Col());
        if (fg->Text().isEmpty() && !WaardeGeldig &&
            (uitlijning == FlexGrid::flexAlignLeftCenter || uitlijning == FlexGrid::flexAlignRightCenter) &&
            fg->Col() != ComboKolom)
            return;
        if (HuidigeActie == "Verwijderen") return;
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
            laatsteKnopAan();
            blnNieuweRegel = false;
        }
        if (fg->columnWidth(fg->Col()) < 0) fg->SetCol(0);
        BewerkCel(0);
        break;
    }
    case 12: {
        WaardeGeldig = true;
        if (!HuidigeActie.isEmpty()) {
            if (fg->Col() == fg->Cols() - 1) {
                boxNeemtCel();
            } else {
                // Beyond the saved columns the cell keeps its text.
                const QString oud =
                    fg->Col() < OudeCelTeksten.size() ? OudeCelTeksten[fg->Col()] : fg->Text();
                if (tb) tb->setText(oud);
                fg->SetText(oud);
            }
        }
        const int stap = BepaalZijSprong();
        if (fg->Col() > EersteInvoerKolom) {
            if (stap <= fg->Col()) fg->SetCol(fg->Col() - stap);
            if (fg->Col() == 0 && HuidigeActie == "Wijzigen") {
                HuidigeActie.clear();
                laatsteKnopAan();
            }
            BewerkCel(0);
            break;
        }
        if (fg->Col() == EersteInvoerKolom || fg->Col() == 0 || Planning()) {
            if (stap != 0) {
                SluitHost();
                return;
            }
            if (fg->Row() == 1) {
                SluitHost();
                return;
            }
            if (fg->Row() > 1) {
                fg->SetRow(fg->Row() - 1);
                return;
            }
            BewerkCel(0);
            break;
        }
        BewerkCel(0);
        break;
    }
    case 9: {
        if (HuidigeActie != "Invoeren") break;
        blnSleutelBestaatAl = true;
        const int laatste = fg->Rows() - 1;
        for (int i = 1; i <= laatste && i < fg->Rows(); ++i) {
            if (fg->TextMatrix(i, fg->Cols() - 1).isEmpty() && fg->Rows() > 2) {
                if (i == fg->Rows() - 1) {
                    fg->RemoveItem(fg->Rows() - 1);
                    break;
                }
                return;
            }
        }
        blnNieuweRegel = true;
        const int r = std::max(fg->Row(), std::min(1, fg->Rows()));
        fg->AddItem(QString(), r);
        fg->SetRow(r);
        NeemBewerkRegel(r); // the new row is the one being edited; its old texts are empty
        // The booking screen numbers its rows itself when the new line is saved (an abandoned
        // insert then has nothing to put back).
        if (regels.nieuweRegelGenummerd) {
            double v = 0;
            if (IsNumeriek(fg->TextMatrix(fg->Rows() - 1, 0), &v))
                fg->SetTextMatrix(fg->Rows() - 1, 0, QString::number(qint64(v) + 1));
        }
        fg_leavecell();
        BewerkCel(0);
        fg_EnterCell();
        break;
    }
    case 10: {
        if (regels.verwijderenNaarScherm) HostKrijgt(46);
        if (!fg) return;
        if (HuidigeActie != "Verwijderen") break;
        if (fg->Row() < fg->FixedRows()) {
            // A list without data rows: the header stays.
        } else if (fg->Rows() == 2) {
            for (int c = 0; c < fg->Cols() - 1; ++c)
                fg->SetTextMatrix(1, c, {});
        } else {
            fg->RemoveItem(fg->Row());
            // Only a line-number column counts down; account, article and relation keys stay.
            double v = 0;
            const QString laatste = fg->TextMatrix(fg->Rows() - 1, 0);
            if (fg->Rows() > 1 && IsNumeriek(laatste, &v) &&
                fg->ColAlignment(0) == FlexGrid::flexAlignRightCenter && regels.regelNummersTellen)
                fg->SetTextMatrix(fg->Rows() - 1, 0, QString::number(qint64(v) - 1));
        }
        boxNeemtCel();
        HuidigeActie.clear();
        break;
    }
    case 13:
        fg->SetCol(GridKolomIndex);
        GridRegelNummer = fg->Row();
        if (!fg->RowIsVisible(fg->Row())) fg->SetTopRow(fg->Row());
        break;
    case 14:
        fg->SetTopRow(GridRegelNummer);
        fg->SetRow(GridRegelNummer);
        fg->SetCol(GridKolomIndex);
        boxNeemtCel();
        fg_EnterCell();
        break;
    default:
        break;
    }
    afronden();
}

void clsFlexgridTest::fg_Scroll() {
    if (!fg) return;
    if (intLaatsteToets == 37 || intLaatsteToets == 39 || blnKeyCode) return;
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
        if (intLaatsteToets == 27 && R().invoerRegels) fg->SetRow(fg->Rows() - 1);
    }
    Muis();
}
