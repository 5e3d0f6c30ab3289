/*
 * Fills and runs a grid of customers by plan-week status. Scherm_Load starts with the due list;
 * after that the buttons and the letters typed in the filter boxes both go through Command1_Click
 * to LaadLijst. LaadLijst copies the filter texts to shared globals, runs the query, makes one row
 * per matching week and sets sort and position. A click or Enter ends in MSHFlexGrid1_MouseUp,
 * which sets the shared customer number and GekozenPlanWeek for the home screen. WachtLijst
 * decides whether column and row go to the settings, so it is set before a list is loaded.
 */
#include "service/frmPlanWeekOverzichtNew.h"

#include "platform/GridToetsen.h"
#include "platform/FlexGrid.h"
#include "platform/RecordSet.h"
#include "platform/Twips.h"
#include "service/PlanWeek.h"
#include "service/frmVorerezIrerized.h"
#include "service/module1ext_KlantKaart.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Registry.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

using platform::FlexGrid;
using platform::Twips::ToPixels;
using namespace module1ext;

namespace {

// For places that count on the home screen being there; code that must cope without one asks
// FormRegistry::Find and tests the result.
frmVorerezIrerized& thuis() {
    return FormRegistry::Get<frmVorerezIrerized>();
}

// One entry per value of enum Kolom, in the same order, because rows and TextMatrix calls go by
// that index. Planweek names no field: a record holds two weeks in one text, and LaadLijst cuts
// out the one that belongs to the row.
const LijstKolom kolommen[] = {
    {"Nummer", 900, FlexGrid::flexAlignLeftCenter, 0, "Field1"}, // wide enough for NN.NNN
    {"Planweek", 1000, FlexGrid::flexAlignLeftCenter, 0, ""},
    {"Naam", 3500, FlexGrid::flexAlignLeftCenter, 0, "Field2"},
    {"Straat", 3500, FlexGrid::flexAlignLeftCenter, 0, "Field3"},
    {"Postcode", 1000, FlexGrid::flexAlignLeftCenter, 0, "Field4"},
    {"Plaats", 3500, FlexGrid::flexAlignLeftCenter, 0, "Field5"},
    SleutelKolom(""),
};

// Window size in twips. Hoogte also places the rest: the grid takes 7500 - 800 = 6700 twips and
// the buttons start at 7500 - 700 = 6800.
constexpr int Breedte = 13600;
constexpr int Hoogte = 7500;

struct Lijst {
    QLatin1String status;
    qint64 kleur;
    const char* titel;
};
// Indexed by the button numbers 0 to 2 of enum KnopIndex, which are also the list numbers given to
// the query, so this order must follow the enum.
const Lijst lijsten[3] = {
    {PlanWeek::Klaar, Kleur::Blauw, "Overzicht afgehandelde klanten uitgevoerd onderhoud."},
    {PlanWeek::Pland, Kleur::Rood, "Overzicht geplande klanten met rapportage."},
    {PlanWeek::Wacht, Kleur::Zwart, "Planning klanten & onderhoud machines."},
};

void bewaarInstelling(const char* sleutel, int waarde) {
    Registry::Instance().RegSave(QString::fromLatin1(sleutel), QString::number(waarde));
}

} // namespace

// The captions follow enum KnopIndex, because Command1_Click gets the button's position. The six
// filter boxes stay hidden until F3; Postcode (4) and Plaats (5) can be typed in, the other four
// only complete the row.
frmPlanWeekOverzichtNew::frmPlanWeekOverzichtNew()
    : LijstScherm(QString(SchermNaam::frmPlanWeekOverzichtNew),
                  {"Afgehandeld", "In behandeling 2", "In behandeling 1", "Selectie", "Afsluiten"}) {
    ZetRand(Rand::VastZonderKnoppen);
    setWindowTitle(QStringLiteral("PlanweekOverzicht"));
    const int links[] = {0, 1680, 3480, 5760, 6960, 8520};
    const int breedtes[] = {1695, 1815, 2295, 1215, 1575, 2055};
    for (int i = 0; i < 6; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        box->setGeometry(ToPixels(links[i]), ToPixels(6480), ToPixels(breedtes[i]), ToPixels(285));
        box->setEnabled(i >= Postcode);
        box->hide();
        box->installEventFilter(this);
        Filter[i] = box;
    }
    Aantal = new QLineEdit(this);
    Aantal->setObjectName(QStringLiteral("Text3"));
    Aantal->setEnabled(false);
    resize(ToPixels(Breedte), ToPixels(Hoogte));
}

std::span<const LijstKolom> frmPlanWeekOverzichtNew::Kolommen() const {
    return kolommen;
}

QWidget* frmPlanWeekOverzichtNew::Text1(int Index) {
    return Index >= 0 && Index < 6 ? Filter[Index] : nullptr;
}

module1ext::SchermStatus frmPlanWeekOverzichtNew::Status() const {
    // A pick leaves the overview open.
    return {-1, true, false, QString(), true, QString(), 0, true, false};
}

// Returns while there is no grid and skips a missing button or count box, so the layout may be
// asked for before the screen is complete.
void frmPlanWeekOverzichtNew::SchikKnoppen() {
    if (!MSHFlexGrid1) return;
    int breedte = 0;
    for (const auto& k : kolommen)
        breedte += k.breedte;
    // Two percent wider than the columns together, but not wider than the window.
    MSHFlexGrid1->setGeometry(0, 0, std::min(width(), ToPixels(breedte * 1.02)),
                              std::max(0, ToPixels(Hoogte - 800)));
    const int xs[] = {1800, 3480, 5520, 7320, 10680};
    // The two "In behandeling" buttons as wide as their captions.
    const int bs[] = {1215, 1700, 1700, 1215, 1215};
    for (int i = 0; i < 5; ++i)
        if (Knop(i))
            Knop(i)->setGeometry(ToPixels(xs[i]), ToPixels(Hoogte - 700), ToPixels(bs[i]), ToPixels(255));
    if (Aantal) Aantal->setGeometry(ToPixels(120), ToPixels(Hoogte - 700), ToPixels(1095), ToPixels(285));
}

// Runs at each list load, also when nothing is found. A remembered column beyond ID does not exist
// in this grid and becomes 0. The window is centred on the home screen and then raised 1000 twips,
// with 0 as the lowest position.
void frmPlanWeekOverzichtNew::KoppenPlanWeekOverzicht() {
    if (GridKolomIndex > ID) GridKolomIndex = 0;
    ZetRand(Rand::VastZonderKnoppen, QSize(Breedte, Hoogte));
    if (QWidget* v = Venster(); v && FormRegistry::Find<frmVorerezIrerized>()) {
        const QWidget* vlak = thuis().Venster() ? thuis().Venster() : &thuis();
        v->move(std::max(0, (vlak->width() - ToPixels(Breedte)) / 2),
                std::max(0, (vlak->height() - ToPixels(Hoogte)) / 2 - ToPixels(1000)));
    }
    SchikKnoppen();
}

// Qt calls the filter installed last first, and installing the same one again on a later load
// moves it to the front instead of adding a second. BewaarHuidigeKlant comes before
// Command1_Click, which sets HuidigMachineNummer to 0.
void frmPlanWeekOverzichtNew::Scherm_Load() {
    // The pick runs before the controller's own handling of the release.
    MSHFlexGrid1->viewport()->installEventFilter(this);
    WachtLijst = true;
    BewaarHuidigeKlant();
    Command1_Click(InBehandeling1);
    GridStartKolom = GridKolomIndex;
}

void frmPlanWeekOverzichtNew::Scherm_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
    const int rij = MSHFlexGrid1->Row();
    // A current row outside 1 to Rows() - 1 names no customer and stores an empty number.
    BewaardKlantNummer =
        rij >= 1 && rij < MSHFlexGrid1->Rows() ? MSHFlexGrid1->TextMatrix(rij, Nummer) : QString();
    Registry::Instance().RegSave(QStringLiteral("BedrijfsNrDUVA"), BewaardKlantNummer);
    if (auto* s = FormRegistry::Find<frmVorerezIrerized>(); s && s->IsLoaded()) {
        s->MSHFlexGrid1->SetRow(0);
        s->MSHFlexGrid1->SetCol(0);
        s->MSHFlexGrid1->setFocus();
    }
    GridKolomIndex = 0;
    // Hiding keeps the typed text, and LaadLijst reads that text whether the boxes are shown or
    // not. The grid is enabled again because typing in a box switches it off.
    for (auto* box : Filter)
        box->hide();
    MSHFlexGrid1->setEnabled(true);
}

void frmPlanWeekOverzichtNew::Command1_Click(int Index) {
    if (Form* periode = MenuRoute::Scherm(QString(SchermNaam::frmToonWeek)); periode && periode->IsLoaded())
        periode->Unload();
    // Set before the load, because BewaarPlek, the arrow keys and header clicks look at it to
    // decide whether a place may be saved.
    WachtLijst = Index == InBehandeling1;
    HuidigMachineNummer = 0;
    if (Index != InBehandeling1) {
        MDIForm1::Instance().VerwijderMededeling();
        if (auto* s = FormRegistry::Find<frmVorerezIrerized>()) s->update();
    }
    switch (Index) {
    case Afgehandeld:
    case InBehandeling1:
    case InBehandeling2:
        LaadLijst(Index);
        break;
    case Selectie:
        MDIForm1::Instance().MenuGekozen(QStringLiteral("mnuPlanningenMenuPlanWeken"));
        break;
    case Afsluiten:
        Unload();
        if (auto* s = FormRegistry::Find<frmVorerezIrerized>(); s && s->IsLoaded()) {
            // The current customer is read back from the home screen's grid after Unload, so that
            // the number and the card shown there agree.
            HuidigKlantNummer = s->MSHFlexGrid1->TextMatrix(0, 1);
            HerstelMachineNummer();
            s->SetFocusNaSluitenOverzichten();
        }
        break;
    default:
        break;
    }
}

// The query gets only the list number, so the two filter globals must be filled before it. When
// NietGevonden is 1 the grid is emptied and the sorting and positioning below are skipped.
void frmPlanWeekOverzichtNew::LaadLijst(int lijst) {
    PlanFilterPostcode = Filter[Postcode]->text();
    PlanFilterPlaats = Filter[Plaats]->text();
    auto rs = KlantenTabel.GetKLantenvoorPlanWeek(lijst);
    setWindowTitle(QString::fromLatin1(lijsten[lijst].titel));
    KoppenPlanWeekOverzicht();
    if (NietGevonden == 1) {
        MaakLeeg();
        return;
    }
    std::vector<QStringList> rijen;
    Aantallen[lijst] = 0;
    if (rs) {
        const int veld[] = {rs->Index("Field1"), rs->Index("Field2"), rs->Index("Field3"),
                            rs->Index("Field4"), rs->Index("Field5")};
        const int weken = rs->Index("Field27"), status1 = rs->Index("Field30"),
                  status2 = rs->Index("Field31");
        const QString status = lijsten[lijst].status;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            // The field holds two weeks of five characters with one separator: from 12-25/26-25,
            // mid(0, 5) gives 12-25 and mid(6, 5) gives 26-25. Week k belongs to status k, so a
            // customer whose statuses both match gets two rows.
            const QString tekst = rs->Text(weken);
            const QString week[2] = {tekst.mid(0, 5), tekst.mid(6, 5)};
            const QVariant st[2] = {rs->Value(status1), rs->Value(status2)};
            for (int k = 0; k < 2; ++k) {
                if (st[k].isNull() || st[k].toString() != status) continue;
                MSHFlexGrid1->SetForeColor(lijsten[lijst].kleur);
                // Only the due list looks at the planning period. The test stands before the
                // count, so a week outside the period is neither shown nor counted.
                if (lijst == InBehandeling1 &&
                    !PlanWeek::InPeriode(week[k], PlanPeriodeBegin, PlanPeriodeEinde))
                    continue;
                QStringList r{rs->Text(veld[0]), week[k]};
                for (int i = 1; i < 5; ++i)
                    r << rs->Text(veld[i]);
                // The running number fills the key column ID; after the last row it is also the
                // total shown in Text3.
                r << QString::number(++Aantallen[lijst]);
                rijen.push_back(std::move(r));
            }
        }
    }
    VulRijen(rijen);
    Aantal->setText(QString::number(Aantallen[lijst]));
    // The done and reported lists open sorted on the week and return here, so the place saved for
    // the due list is not applied to them.
    if (lijst != InBehandeling1) {
        GridStartKolom = Planweek;
        bool oplopend = false;
        clsmshflexgrid.SortCol(Planweek, oplopend);
        clsmshflexgrid.MoveToCell(8, 0);
        MSHFlexGrid1->setEnabled(true);
        MSHFlexGrid1->setFocus();
        clsmshflexgrid.fg_EnterCell();
        return;
    }
    HerstelGridPositie();
    clsmshflexgrid.SortCol(MSHFlexGrid1->Col(), sorteerAflopend_);
    MSHFlexGrid1->setEnabled(true);
    MSHFlexGrid1->setFocus();
    clsmshflexgrid.fg_EnterCell();
}

// Puts the due list back at its saved place. Row 0 is the header and becomes 1; a column past
// Plaats would be the key column and becomes 0. With 11 rows a saved row up to 9 is used as it is,
// and a higher one makes GridRegelNummer 10, the last row.
void frmPlanWeekOverzichtNew::HerstelGridPositie() {
    auto& reg = Registry::Instance();
    reg.RegGet(QStringLiteral("KolomIndex"));
    reg.RegGet(QStringLiteral("RegelNummer"));
    if (GridRegelNummer == 0) GridRegelNummer = 1;
    if (GridKolomIndex > Plaats) GridKolomIndex = 0;
    MSHFlexGrid1->SetCol(GridKolomIndex);
    if (GridRegelNummer < MSHFlexGrid1->Rows() - 1)
        MSHFlexGrid1->SetRow(GridRegelNummer);
    else
        GridRegelNummer = MSHFlexGrid1->Rows() - 1;
    MSHFlexGrid1->SetSort(FlexGrid::flexSortGenericAscending);
    clsmshflexgrid.MoveToCell(13, 0);
}

void frmPlanWeekOverzichtNew::BewaarPlek(bool metRegel) {
    if (!WachtLijst) return;
    if (metRegel) {
        const int rij = MSHFlexGrid1->Row();
        // The row is stored according to the sort flag: on row 3 of 11 rows a set flag stores 3, a
        // cleared one stores 11 - 3 = 8.
        bewaarInstelling("RegelNummer", sorteerAflopend_ ? rij : MSHFlexGrid1->Rows() - rij);
    }
    bewaarInstelling("KolomIndex", GridKolomIndex);
}

// Y only tells the header from the rows, so callers that mean the current row pass exactly
// RowHeight(0). The row itself comes from the grid and must be set beforehand.
void frmPlanWeekOverzichtNew::MSHFlexGrid1_MouseUp(int /*Button*/, int /*Shift*/, double /*X*/, double Y) {
    if (Y < MSHFlexGrid1->RowHeight(0)) return;
    BewaarPlek(true);
    const int rij = MSHFlexGrid1->Row();
    const QString nummer = rij >= 1 ? MSHFlexGrid1->TextMatrix(rij, Nummer).trimmed() : QString();
    // The empty row of an empty list names no customer: the card stays as it is.
    if (nummer.isEmpty()) return;
    ZetHerkomstKlant(3);
    auto& s = thuis();
    s.Label3[2]->hide();
    HuidigMachineNummer = 0;
    // Customer and week are in place before ToonKlantGegevens runs; the home screen's button 0 is
    // pressed only if that call returns true.
    HuidigKlantNummer = nummer;
    GekozenPlanWeek = MSHFlexGrid1->TextMatrix(rij, Planweek);
    MachineGegevens.ArtikelNummer.clear();
    if (ToonKlantGegevens()) s.Command1_Click(0);
}

// Return takes the same path as a click and then gives the controller an Escape to close the
// screen. Its KeyCode is zeroed so that nothing handles the key again. In the due list Left and
// Right only save the column and do not reach the base class.
void frmPlanWeekOverzichtNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    KeyCode = GridToetsen::KeypadAlsCijfer(KeyCode);
    if (KeyCode == GridToetsen::vbKeyReturn) {
        KeyCode = 0;
        clsmshflexgrid.fg_EnterCell();
        MSHFlexGrid1_MouseUp(0, 0, 0, MSHFlexGrid1->RowHeight(0));
        GridKolomIndex = 0;
        clsmshflexgrid.Tb_KeyDown(GridToetsen::vbKeyEscape, 0);
        return;
    }
    if ((KeyCode == GridToetsen::vbKeyLeft || KeyCode == GridToetsen::vbKeyRight) && WachtLijst) {
        GridStartKolom = GridKolomIndex;
        bewaarInstelling("KolomIndex", GridKolomIndex);
        return;
    }
    LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
}

void frmPlanWeekOverzichtNew::Form_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode == GridToetsen::vbKeyF1) {
        LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
        KeyCode = 0;
        return;
    }
    if (KeyCode != GridToetsen::vbKeyF3) return;
    KeyCode = 0;
    for (int i = 0; i < 6; ++i) {
        // Places are taken from the header cells at the moment of F3 and mapped from the viewport
        // to this window, so the boxes line up with columns that were scrolled or resized.
        const QRect cel = MSHFlexGrid1->visualRect(MSHFlexGrid1->model()->index(0, i));
        const int links = MSHFlexGrid1->viewport()->mapTo(this, cel.topLeft()).x();
        Filter[i]->setGeometry(links, Filter[i]->y(), cel.width(), Filter[i]->height());
        Filter[i]->show();
        Filter[i]->raise();
    }
    Filter[Postcode]->setFocus();
}

bool frmPlanWeekOverzichtNew::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MSHFlexGrid1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        const int rij = MSHFlexGrid1->MouseRowAt(me->position().toPoint());
        const int kolom = MSHFlexGrid1->MouseColAt(me->position().toPoint());
        if (rij >= MSHFlexGrid1->FixedRows()) {
            // The row is set first because MSHFlexGrid1_MouseUp reads the grid's current row. The
            // filter then returns false, so the controller still gets the release.
            MSHFlexGrid1->SetRow(rij);
            MSHFlexGrid1_MouseUp(int(me->button()), 0, 0, MSHFlexGrid1->RowHeight(0));
        } else if (rij >= 0 && kolom >= 0) {
            // A header click: the controller sorts; the column is remembered.
            GridKolomIndex = kolom;
            GridStartKolom = kolom;
            if (WachtLijst) {
                bewaarInstelling("KolomIndex", GridKolomIndex);
                bewaarInstelling("RegelNummer", MSHFlexGrid1->Row());
            }
        }
        return false;
    }
    for (int i = 0; i < 6; ++i) {
        if (watched != Filter[i]) continue;
        if (event->type() == QEvent::KeyPress) {
            const int code = GridToetsen::KeyCode(*static_cast<QKeyEvent*>(event));
            if (code == GridToetsen::vbKeyReturn || code == GridToetsen::vbKeyEscape) return true;
            if (code == GridToetsen::vbKeyF1 || code == GridToetsen::vbKeyF3) {
                int k = code;
                Form_KeyDown(k, 0);
                return true;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            const int code = GridToetsen::KeypadAlsCijfer(GridToetsen::KeyCode(*static_cast<QKeyEvent*>(event)));
            // The reload waits for the key's release, because at the press the box does not yet
            // hold the new text. A loaded list enables the grid and gives it the focus; both are
            // turned back here so typing can go on, until Escape hands the keyboard to the grid.
            if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') || code == GridToetsen::vbKeyBack) {
                Command1_Click(InBehandeling1);
                clsmshflexgrid.fg_EnterCell();
                Filter[i]->setFocus();
                MSHFlexGrid1->setEnabled(false);
            } else if (code == GridToetsen::vbKeyEscape) {
                MSHFlexGrid1->setEnabled(true);
                MSHFlexGrid1->setFocus();
            }
        }
        return false;
    }
    return LijstScherm::eventFilter(watched, event);
}

// Built once at the first call and returned by reference, so the result stays valid for the whole
// run.
const GridRegels& frmPlanWeekOverzichtNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        r.klikNaarScherm = true;
        r.linksRechtsNaarScherm = true;
        r.klantNummerZoeken = true;
        return r;
    }();
    return regels;
}
