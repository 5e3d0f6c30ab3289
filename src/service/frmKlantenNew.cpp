/*
 * Loads the customer list with one database read, shows it in the grid and gives the same rows to
 * the grid's search object for the F3 filter. A mouse release on a row and the Enter key both end
 * in MSHFlexGrid1_MouseUp, which passes the row's number on through GeefKlantDoor. The event
 * filter drives this for the mouse and also handles the keys of the filter boxes, which disable
 * the grid while a filter is in use. Scherm_Unload writes the current row's number to the settings
 * and resets the shared module1ext state that Scherm_Load and the key handlers have set.
 */
#include "service/frmKlantenNew.h"

#include "platform/FlexGrid.h"
#include "platform/GridToetsen.h"
#include "platform/RecordSet.h"
#include "platform/Twips.h"
#include "service/Klanten.h"
#include "service/frmVorerezIrerized.h"
#include "service/module1ext_KlantKaart.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Registry.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

using platform::FlexGrid;
using platform::Twips::ToPixels;
using namespace module1ext;

namespace {

frmVorerezIrerized& thuis() {
    return FormRegistry::Get<frmVorerezIrerized>();
}

// The order must follow enum Kolom, since the code reads cells as TextMatrix(rij, Nummer) and
// sorts on Naam by position. The last text of an entry is the field looked up in the record set,
// so the heading Straat shows the field Adres. Widths are in twips.
const LijstKolom kolommen[] = {
    {"Nummer", 700, FlexGrid::flexAlignRightCenter, 0, "Nummer"},
    {"Planweek", 1000, FlexGrid::flexAlignLeftCenter, 0, "Planweek"},
    {"Naam", 3500, FlexGrid::flexAlignLeftCenter, 0, "Naam"},
    {"Straat", 3500, FlexGrid::flexAlignLeftCenter, 0, "Adres"},
    {"Postcode", 1000, FlexGrid::flexAlignLeftCenter, 0, "Postcode"},
    {"Plaats", 3500, FlexGrid::flexAlignLeftCenter, 0, "Plaats"},
    SleutelKolom("ID"),
};

} // namespace

frmKlantenNew::frmKlantenNew()
    : LijstScherm(QString(SchermNaam::frmKlantenNew),
                  {"InVoeren", "Wijzigen", "Planning", "VerWijderen", "Afsluiten"}) {
    ZetRand(Rand::VastZonderKnoppen);
    setWindowTitle(QStringLiteral("Relatie Overzicht"));
    // Buttons 0 to 3 stay disabled on this screen; Command1_Click likewise acts on Afsluiten
    // alone.
    for (int i = 0; i < 4; ++i)
        Knop(i)->setEnabled(false);
    // Box i filters grid column i, from Nummer to Plaats; the ID column has no box. The boxes stay
    // hidden until F3, and the event filter installed here is what brings their keys to
    // eventFilter.
    for (int i = 0; i < 6; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        box->hide();
        box->installEventFilter(this);
        Filter[i] = box;
    }
    resize(ToPixels(13800), ToPixels(7500));
}

std::span<const LijstKolom> frmKlantenNew::Kolommen() const {
    return kolommen;
}

QWidget* frmKlantenNew::Text1(int Index) {
    return Index >= 0 && Index < 6 ? Filter[Index] : nullptr;
}

module1ext::SchermStatus frmKlantenNew::Status() const {
    return {-1, true, false, QString(), true, QString(), 0, true, true};
}

// The grid leaves 800 twips free at the bottom for the buttons. At the window height of 7500 it
// ends at 6700, just above the button row at 6720, so a change to one of these numbers needs the
// others checked too.
void frmKlantenNew::SchikKnoppen() {
    if (!MSHFlexGrid1) return;
    MSHFlexGrid1->setGeometry(0, 0, width(), std::max(0, height() - ToPixels(800)));
    const int xs[] = {0, 2400, 4920, 7560, 10080};
    for (int i = 0; i < 5; ++i)
        if (Knop(i)) Knop(i)->setGeometry(ToPixels(xs[i]), ToPixels(6720), ToPixels(1215), ToPixels(255));
}

void frmKlantenNew::Scherm_Load() {
    // The pick runs before the controller's own handling of the release (which closes the list).
    MSHFlexGrid1->viewport()->installEventFilter(this);
    HuidigeMenuKnop = QString(MenuCode::Relatiescherm);
    auto& s = thuis();
    s.MSHFlexGrid1->SetCellBackColor(Kleur::Wit);
    HuidigeGridRij = 1;
    BewaarHuidigeKlant();
    const bool open = DatabaseVerbinding && DatabaseVerbinding->IsOpen();
    // Without an open connection regels stays null, which leads to the red message below instead
    // of an empty list that looks complete.
    auto regels = open ? Klanten::LijstRegels() : nullptr;
    // The window: the columns' width (times 1.02), 13800 x 7500 twips, placed on the home screen.
    int breedte = 0;
    // The first six columns add up to 13200 twips, and the key column's own width comes on top.
    // The result limits the grid's width further down, where it is also cut to the window's width.
    for (const auto& kol : kolommen)
        breedte += kol.breedte;
    // The column index is shared with other code, so a value beyond this grid's last column, ID
    // (6), goes back to 0.
    if (GridKolomIndex > ID) GridKolomIndex = 0;
    setWindowTitle(QStringLiteral("Relatie Overzicht"));
    ZetRand(Rand::VastZonderKnoppen, QSize(13800, 7500));
    if (QWidget* v = Venster()) {
        // Centred on the home screen and then raised by 1000 twips. On a small home screen the
        // outcome can be negative, hence the lower limit of 0 in the move.
        const int links = (s.width() - ToPixels(13800)) / 2;
        const int boven = (s.height() - ToPixels(7500)) / 2 - ToPixels(1000);
        v->move(std::max(0, links), std::max(0, boven));
    }
    SchikKnoppen();
    MSHFlexGrid1->resize(std::min(width(), ToPixels(breedte * 1.02)), MSHFlexGrid1->height());
    if (DatabaseVerbinding) {
        // When the count cannot be read, AantalKlanten keeps its earlier value.
        if (const auto n = Klanten::Aantal()) AantalKlanten = *n;
    }
    // One read gives the rows the F3 filter searches; the grid shows the same texts.
    std::vector<clsFlexgridTest::Record> bewaard;
    if (regels) {
        // Field positions are looked up once, before the rows are read. A column without a field
        // gets -1 and yields a null value in every row, so the records keep the same column
        // numbers as the grid.
        std::vector<int> plek;
        for (const auto& kol : kolommen)
            plek.push_back(kol.veld.isEmpty() ? -1 : regels->Index(kol.veld));
        while (regels->Next()) {
            clsFlexgridTest::Record r;
            r.reserve(plek.size());
            for (const int i : plek) {
                const QVariant v = i < 0 ? QVariant() : regels->Value(i);
                // A null field is kept apart from an empty text in the stored rows; the grid shows
                // both as empty.
                r.push_back(v.isNull() ? std::nullopt : std::optional<QString>(v.toString()));
            }
            bewaard.push_back(std::move(r));
        }
    }
    // The loop above also ends when reading fails, so Ok() has to be asked before the rows may be
    // shown.
    if (regels && regels->Ok()) {
        // The lambda reads bewaard by reference, so the grid must be filled before the rows are
        // moved into clsmshflexgrid below.
        VulRijen(int(bewaard.size()),
                 [&bewaard](int r, int c) { return bewaard[size_t(r)][size_t(c)].value_or(QString()); });
    } else {
        // No half list: the rows read before a failure are not shown.
        bewaard.clear();
        RodeMededeling(QStringLiteral("De klanten kunnen niet worden gelezen: %1")
                           .arg(DatabaseVerbinding ? DatabaseVerbinding->LastError() : QString()));
    }
    clsmshflexgrid.LaadGevondenGegevens(std::move(bewaard));
    clsmshflexgrid.MoveToCell(13, 0);
}

// Saves the number of the current row and puts the home screen back in its starting state. If the
// row is the header or lies outside the grid, an empty number is stored, replacing the previous
// one.
void frmKlantenNew::Scherm_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
    const int rij = MSHFlexGrid1->Row();
    BewaardKlantNummer =
        rij >= 1 && rij < MSHFlexGrid1->Rows() ? MSHFlexGrid1->TextMatrix(rij, Nummer) : QString();
    Registry::Instance().RegSave(QStringLiteral("BedrijfsNrDUVA"), BewaardKlantNummer);
    auto& s = thuis();
    s.MSHFlexGrid1->SetRow(0);
    s.MSHFlexGrid1->SetCol(0);
    s.MSHFlexGrid1->setFocus();
    GridKolomIndex = 0;
    HuidigeActie.clear();
    HuidigeMenuKnop.clear();
    // A filter may still be in use at closing. The boxes are hidden and the grid enabled again,
    // because Enter or a typed character in a box leaves the grid disabled.
    for (auto* box : Filter)
        box->hide();
    MSHFlexGrid1->setEnabled(true);
}

// Picks the grid's current row, so callers must set that row first. Y decides whether the header
// was hit: a value below the height of row 0 stops before the pick, yet an open customer card has
// been unloaded by then. Callers that mean a row pass exactly that height, which is not below it.
void frmKlantenNew::MSHFlexGrid1_MouseUp(int /*Button*/, int /*Shift*/, double /*X*/, double Y) {
    HuidigeMenuKnop.clear();
    if (Form* kaart = MenuRoute::Scherm(QString(SchermNaam::frmKlantIVW)); kaart && kaart->IsLoaded())
        kaart->Unload();
    if (Y < MSHFlexGrid1->RowHeight(0)) return;
    const int rij = MSHFlexGrid1->Row();
    GeefKlantDoor(4, rij >= 1 ? MSHFlexGrid1->TextMatrix(rij, Nummer) : QString());
}

void frmKlantenNew::Kies() {
    GridKolomIndex = 0;
    clsmshflexgrid.fg_EnterCell();
    MSHFlexGrid1_MouseUp(0, 0, 0, MSHFlexGrid1->RowHeight(0));
    // The list stays open on the picked row (Esc would close it here).
    clsmshflexgrid.fg_EnterCell();
}

// Moving with the navigation keys sets RegelOpen, and the next search key then starts a new
// ZoekTekst instead of adding to the old one. Enter is set to 0 once handled. F1 and Escape go to
// the base class.
void frmKlantenNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode == GridToetsen::vbKeyF1) {
        LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
        return;
    }
    if (KeyCode >= GridToetsen::vbKeyPageUp && KeyCode <= GridToetsen::vbKeyDown) RegelOpen = true;
    const bool zoekToets = KeyCode == GridToetsen::vbKeyPoint || (KeyCode >= 'A' && KeyCode <= 'Z') ||
                           (KeyCode >= '0' && KeyCode <= '9') || KeyCode == GridToetsen::vbKeyBack;
    if (zoekToets && RegelOpen) {
        ZoekTekst.clear();
        RegelOpen = false;
    }
    KeyCode = GridToetsen::KeypadAlsCijfer(KeyCode);
    if (KeyCode == GridToetsen::vbKeyReturn) {
        KeyCode = 0;
        Kies();
        return;
    }
    if (KeyCode == GridToetsen::vbKeyEscape) LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
}

void frmKlantenNew::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == GridToetsen::vbKeyF3) {
        KeyCode = 0;
        for (int i = 0; i < 6; ++i) {
            // Header cell i gives the box its left edge and width, translated from the grid's
            // viewport to this form, so the boxes follow the columns' current widths. They share
            // the height of the button row and are raised to lie on top of it.
            const QRect cel = MSHFlexGrid1->visualRect(MSHFlexGrid1->model()->index(0, i));
            const int links = MSHFlexGrid1->viewport()->mapTo(this, cel.topLeft()).x();
            Filter[i]->setGeometry(links, ToPixels(6720), cel.width(), ToPixels(285));
            Filter[i]->show();
            Filter[i]->raise();
        }
        Filter[Naam]->setFocus();
        return;
    }
    // Customer numbers hold no letters, so a letter typed in the number column sorts on Naam and
    // moves the search there. The focus test keeps letters typed in the filter boxes from doing
    // this.
    if (KeyCode >= 'A' && KeyCode <= 'Z' && MSHFlexGrid1->Col() == Nummer && MSHFlexGrid1->isEnabled() &&
        (MSHFlexGrid1->hasFocus() || (clsmshflexgrid.EditBox() && clsmshflexgrid.EditBox()->hasFocus()))) {
        bool aflopend = true;
        clsmshflexgrid.SortCol(Naam, aflopend);
        MSHFlexGrid1->SetCol(Naam);
    }
}

void frmKlantenNew::Command1_Click(int Index) {
    if (Index != Afsluiten) return;
    // The current customer becomes the one on the home screen's card again, whatever row the list
    // stands on. Machine and plan week choices are dropped before the list closes.
    HuidigKlantNummer = thuis().MSHFlexGrid1->TextMatrix(0, 1);
    GekozenPlanWeek.clear();
    MachineGegevens.ArtikelNummer.clear();
    HuidigeActie.clear();
    Unload();
    HerstelMachineNummer();
    thuis().SetFocusNaSluitenOverzichten();
}

void frmKlantenNew::Filteren() {
    clsmshflexgrid.ZoekStringAdvanced(Filter[0]->text(), Filter[1]->text(), Filter[2]->text(),
                                      Filter[3]->text(), Filter[4]->text(), Filter[5]->text());
}

// Handles the mouse on the grid's viewport and the keys of the six filter boxes; other events go
// to the base class. A mouse release returns false even after a pick, so that later handlers still
// receive it.
bool frmKlantenNew::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MSHFlexGrid1->viewport() && event->type() == QEvent::MouseButtonPress) {
        HuidigeMenuKnop.clear();
        HuidigeActie.clear();
    }
    if (watched == MSHFlexGrid1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        const int rij = MSHFlexGrid1->MouseRowAt(me->position().toPoint());
        // A release on the header picks nothing. For a data row the row is set first, because
        // MSHFlexGrid1_MouseUp takes the number from Row().
        if (rij >= MSHFlexGrid1->FixedRows()) {
            MSHFlexGrid1->SetRow(rij);
            MSHFlexGrid1_MouseUp(int(me->button()), 0, 0, MSHFlexGrid1->RowHeight(0));
        }
        return false;
    }
    for (int i = 0; i < 6; ++i) {
        if (watched != Filter[i]) continue;
        if (event->type() == QEvent::KeyPress) {
            const int code = GridToetsen::KeyCode(*static_cast<QKeyEvent*>(event));
            if (code == GridToetsen::vbKeyF3) {
                int k = code;
                Form_KeyDown(k, 0);
                return true;
            }
            // Enter filters and keeps the grid disabled; Escape enables it and moves the focus
            // there, with the boxes still visible. Both are swallowed so the box does not handle
            // them as well.
            if (code == GridToetsen::vbKeyReturn) {
                Filteren();
                MSHFlexGrid1->setEnabled(false);
                return true;
            }
            if (code == GridToetsen::vbKeyEscape) {
                MSHFlexGrid1->setEnabled(true);
                MSHFlexGrid1->setFocus();
                return true;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            const int code = GridToetsen::KeyCode(*static_cast<QKeyEvent*>(event));
            // Filtering while typing waits for the key release, when the box already holds the new
            // character. The focus is then put back in the box so typing can go on.
            if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') ||
                code == GridToetsen::vbKeyBack) {
                Filteren();
                clsmshflexgrid.fg_EnterCell();
                Filter[i]->setFocus();
                MSHFlexGrid1->setEnabled(false);
            }
        }
        return false;
    }
    return LijstScherm::eventFilter(watched, event);
}

const GridRegels& frmKlantenNew::EigenGridRegels() {
    // Built at the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const GridRegels regels = [] {
        GridRegels r;
        r.klikNaarScherm = true;
        r.klantNummerZoeken = true;
        return r;
    }();
    return regels;
}
