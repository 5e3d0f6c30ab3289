#include "common/grid/clsFlexgridTest.h"

#include "platform/FlexGrid.h"
#include "platform/GridToetsen.h"
#include "platform/MessageService.h"
#include "platform/TekstBreedte.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MousewheelExt.h"
#include "shell/Product.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <cmath>
#include <limits>

using namespace module1ext;
using platform::FlexGrid;

namespace {
// Each cell of the current row in turn, by its row and column. The current cell stays where it
// is: a repaint never makes another column current, so nothing that reads the current cell
// meanwhile (the edit box following its row) takes another column's text.
template <typename F> void LangsKolommen(FlexGrid& g, F f) {
    const int rij = g.Row();
    for (int c = 0; c < g.Cols(); ++c)
        f(rij, c);
}
} // namespace

clsFlexgridTest::clsFlexgridTest(QObject* parent) : QObject(parent) {}

clsFlexgridTest::~clsFlexgridTest() {
    Ontkoppel();
    LaatBewaardeRijOverlayGaan();
}

// --- host access ----------------------------------------------------------------------------

const GridRegels& clsFlexgridTest::R() const {
    static const GridRegels geen;
    return host ? host->SchermRegels() : geen;
}

int clsFlexgridTest::KnopAantal() const {
    return host ? int(host->Command1().size()) : 0;
}

QAbstractButton* clsFlexgridTest::Knop(int index) const {
    if (!host) return nullptr;
    const auto knoppen = host->Command1();
    return (index >= 0 && index < int(knoppen.size())) ? knoppen[index] : nullptr;
}

void clsFlexgridTest::HostKrijgt(int KeyCode) {
    if (host) host->MSHFlexGrid1_KeyDown(KeyCode, 0);
}

bool clsFlexgridTest::Boekhouding() {
    return MDIForm1::Instance().Tag == QLatin1String(TagBoekhouding);
}
bool clsFlexgridTest::Planning() {
    return MDIForm1::Instance().Tag == QLatin1String(TagService);
}

void clsFlexgridTest::Mededeling(const QString& tekst) {
    MDIForm1::Instance().Mededeling(tekst, Kleur::Groen, Kleur::Zwart, 0);
}

bool clsFlexgridTest::Bewerken() const {
    return HuidigeActie == "Invoeren" || HuidigeActie == "Wijzigen";
}

bool clsFlexgridTest::InBladerKolom() const {
    return fg && R().bladerKolom >= 0 && fg->Col() == R().bladerKolom;
}

bool clsFlexgridTest::AlleenBladeren() const {
    return LijstModus && HuidigeActie.isEmpty();
}

void clsFlexgridTest::SluitHost() {
    GridHost* h = host;
    if (h) h->HostUnload();
    // The controller lets go of the grid of a closed screen, its own controls with it, so the
    // next opening attaches afresh.
    Ontkoppel();
}

// --- attaching and detaching ----------------------------------------------------------------

void clsFlexgridTest::SetFlexGridControl(FlexGrid* fgControl, GridHost* hostScreen) {
    // Attaching again to the same grid keeps the combo box; another grid (or none) drops it.
    const bool zelfdeGrid = fg && fg == fgControl;
    Ontkoppel(zelfdeGrid);
    fg = fgControl;
    host = hostScreen;
    if (!fg) return;

    fg->setShowGrid(false);
    fg->SetBackColor(KleurGrid);
    fg->SetForeColor(0);
    fg->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    fg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    WaardeGeldig = true;

    QWidget* houder = fg->viewport();
    // Names are taken with one more "1" while a control of the host already carries them.
    auto vrijeNaam = [&](QString naam) {
        QWidget* hw = host ? host->HostWidget() : nullptr;
        do {
            naam += "1";
        } while (hw && hw->findChild<QObject*>(naam));
        return naam;
    };

    strFgNaam = vrijeNaam("fgFgEdit");
    fgRegel = NeemRijOverlay(houder);
    fgRegel->setObjectName(strFgNaam);
    fgRegel->SetFixedRows(0);
    fgRegel->SetFixedCols(0);
    fgRegel->SetRows(1);
    fgRegel->SetBackColor(KleurRegel);
    fgRegel->setFont(fg->font());
    fgRegel->setFixedHeight(fg->rowHeight(0));
    fgRegel->verticalHeader()->setDefaultSectionSize(fg->rowHeight(0));
    fgRegel->SetTextMatrix(0, 0, fg->Text());
    fgRegel->show();
    fgRegel->raise();
    QAbstractItemModel* gegevens = fg->model();
    QObject::connect(gegevens, &QAbstractItemModel::dataChanged, fgRegel,
            [this](const QModelIndex& van, const QModelIndex& tot) {
                if (fg && van.row() <= fg->Row() && fg->Row() <= tot.row()) VolgHuidigeRij();
            });
    QObject::connect(gegevens, &QAbstractItemModel::modelReset, fgRegel, [this] { VolgHuidigeRij(); });
    QObject::connect(gegevens, &QAbstractItemModel::layoutChanged, fgRegel, [this] { VolgHuidigeRij(); });
    QObject::connect(gegevens, &QAbstractItemModel::rowsRemoved, fgRegel, [this] { VolgHuidigeRij(); });
    QObject::connect(gegevens, &QAbstractItemModel::rowsInserted, fgRegel, [this] { VolgHuidigeRij(); });

    strTbNaam = vrijeNaam("tbFgEdit");
    tb = new QLineEdit(houder);
    tb->setObjectName(strTbNaam);
    tb->hide();
    tb->setFrame(lngEditBoxBorderStyle != 0);
    tb->setFont(fg->font());
    tb->setFocusPolicy(Qt::StrongFocus);
    // Text reaches a cell only as typed keys, through the key rules: pasting is typed by the
    // controller itself (see the event filter); dropping and the edit menu are refused.
    tb->setAcceptDrops(false);
    tb->setDragEnabled(false);
    tb->setContextMenuPolicy(Qt::NoContextMenu);
    // The box holds a cell's whole text, also one longer than its column's width (ColData) that an
    // older file or another screen stored: nothing is cut unseen. A character typed past the width
    // is refused by the key rules, with a message.
    tb->setMaxLength(std::numeric_limits<int>::max());
    ZetEditBoxVoor(false);
    LaatsteSorteerKolom = 0;
    tb->installEventFilter(this);

    for (QAbstractButton* b : host ? host->Command1() : std::vector<QAbstractButton*>{})
        if (b) b->setFocusPolicy(Qt::StrongFocus);

    if (Boekhouding() || Planning()) blnStartFormulier = StartSchermToets != 0;
    GridBewerkRegel = 0;
    ZoekTekst.clear();
    blnNieuweRegel = false;

    fg->installEventFilter(this);
    fg->viewport()->installEventFilter(this);
    // Only the user's own scrolling runs the scroll rule; the controller's moves scroll silently.
    connect(fg->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { gebruikerScrollt = true; });
    connect(fg->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!gebruikerScrollt || bezig) return;
        gebruikerScrollt = false;
        fg_Scroll();
    });
    hostVenster = host ? host->HostWidget() : nullptr;
    ZetTabVolgorde();
    if (hostVenster)
        MousewheelExt::Hook(
            hostVenster, [this](int delta) { WielGedraaid(delta); }, fg, this);
}

// A wheel notch over the grid moves one row, as Up or Down would, the column staying.
void clsFlexgridTest::WielGedraaid(int delta) {
    if (!fg) return;
    // The key may let the host re-attach the controller or drop the grid: only the same, living
    // grid gets its column back.
    const QPointer<platform::FlexGrid> grid = fg;
    const int kolom = grid->Col();
    blnKeyCode = true;
    Tb_KeyDown(delta > 0 ? 38 : 40, 0); // one row per message, whatever the delta
    if (grid && fg == grid) {
        grid->SetCol(kolom);
        blnKeyCode = false;
        Muis();
    }
}

// The grid first in the screen's tab order and the edit box right after it; the screen's other
// controls keep their order behind them.
void clsFlexgridTest::ZetTabVolgorde() {
    if (!fg || !tb || !hostVenster) return;
    std::vector<QWidget*> rest;
    QWidget* w = hostVenster->nextInFocusChain();
    for (int n = 0; w && w != hostVenster && n < 10000; w = w->nextInFocusChain(), ++n)
        if (w != fg && w != tb && hostVenster->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            rest.push_back(w);
    QWidget::setTabOrder(fg, tb);
    QWidget* vorige = tb;
    for (QWidget* v : rest) {
        QWidget::setTabOrder(vorige, v);
        vorige = v;
    }
}

namespace {
// Takes one of the controller's own controls off the screen at once; the object itself goes when
// the event loop runs again, as the key or click that closes a screen may still be on its way to it.
void HaalWeg(QObject* filter, QWidget* w) {
    if (!w) return;
    w->removeEventFilter(filter);
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
}
} // namespace

void clsFlexgridTest::VerwijderEditControls() {
    if (fg) fg_leavecell();
    // The controller's own controls go, whatever name they were given; a host's own control of
    // the same name stays. The filter goes first, so a dying box sends the controller nothing.
    HaalWeg(this, tb);
    tb = nullptr;
    if (fgRegel) {
        // The overlay leaves the screen too, but is kept for the next attaching to this grid: a
        // grid view with its headers and models costs more to make than a short list to fill.
        LaatBewaardeRijOverlayGaan();
        if (fg) QObject::disconnect(fg->model(), nullptr, fgRegel, nullptr);
        fgRegel->hide();
        fgRegel->setParent(nullptr);
        bewaard.grid = fg;
        bewaard.regel = fgRegel;
    }
    fgRegel = nullptr;
}

// The row overlay for the grid being attached: the one kept from this grid's last detaching, set
// back to what a new one is (two empty columns of the default width, one row without text or
// colours, its first place and size), or a new one.
FlexGrid* clsFlexgridTest::NeemRijOverlay(QWidget* houder) {
    if (!bewaard.regel || bewaard.grid != fg) {
        LaatBewaardeRijOverlayGaan();
        auto* regel = new FlexGrid(houder);
        bewaard.maat = regel->geometry();
        bewaard.vasteKleur = regel->BackColorFixed();
        regel->setEnabled(false);
        regel->setFocusPolicy(Qt::NoFocus);
        regel->setAttribute(Qt::WA_TransparentForMouseEvents);
        regel->setFrameShape(QFrame::NoFrame);
        regel->setShowGrid(false);
        regel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        regel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return regel;
    }
    FlexGrid* regel = std::exchange(bewaard.regel, nullptr);
    bewaard.grid = nullptr;
    regel->setParent(houder);
    regel->SetRows(0);
    regel->SetCols(0);
    regel->SetCols(2);
    regel->SetRows(1);
    regel->SetCol(1);
    regel->SetBackColorFixed(bewaard.vasteKleur);
    regel->setMinimumWidth(0);
    regel->setMaximumWidth(QWIDGETSIZE_MAX);
    regel->setGeometry(bewaard.maat);
    regel->horizontalScrollBar()->setValue(0);
    regel->verticalScrollBar()->setValue(0);
    return regel;
}

void clsFlexgridTest::LaatBewaardeRijOverlayGaan() {
    HaalWeg(this, bewaard.regel);
    bewaard.regel = nullptr;
    bewaard.grid = nullptr;
}

// The exact inverse of attaching: filters and connections off, the controller's controls gone,
// the wheel given back when it was this controller's.
void clsFlexgridTest::Ontkoppel(bool houdCombo) {
    VerwijderEditControls();
    if (cb && !houdCombo) {
        HaalWeg(this, cb);
        cb = nullptr;
    }
    if (fg) {
        fg->removeEventFilter(this);
        fg->viewport()->removeEventFilter(this);
        fg->verticalScrollBar()->disconnect(this);
    }
    if (MousewheelExt::GehaakteForm() && MousewheelExt::GehaakteForm() == hostVenster &&
        MousewheelExt::GehaakteEigenaar() == this)
        MousewheelExt::UnHook();
    fg = nullptr;
    host = nullptr;
    hostVenster = nullptr;
}

void clsFlexgridTest::SetEditBoxBorderStyle(long varBorderStyle) {
    lngEditBoxBorderStyle = varBorderStyle;
    if (tb) tb->setFrame(varBorderStyle != 0);
}

void clsFlexgridTest::SetTabKeyBehaviour(long varKeyBehaviour) {
    if (varKeyBehaviour == 0 && lngTabKeyBehaviour != 0) HerstelTabStops();
    lngTabKeyBehaviour = varKeyBehaviour;
}

void clsFlexgridTest::BewaarTabStops() {
    TabStopLijst.clear();
    QWidget* hw = host ? host->HostWidget() : nullptr;
    if (!hw) return;
    for (QWidget* w : hw->findChildren<QWidget*>()) {
        TabStopLijst.push_back({w, bool(w->focusPolicy() & Qt::TabFocus)});
        w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::TabFocus));
    }
}

void clsFlexgridTest::HerstelTabStops() {
    if (!fg) return;
    for (const auto& t : TabStopLijst)
        if (t.control && t.blnTabStop)
            t.control->setFocusPolicy(Qt::FocusPolicy(t.control->focusPolicy() | Qt::TabFocus));
    TabStopLijst.clear();
}

void clsFlexgridTest::ZetEditBoxVoor(bool voor) {
    tbVoor = voor;
    if (!tb) return;
    if (voor)
        tb->raise();
    else if (fgRegel)
        tb->stackUnder(fgRegel);
}

// --- entering, opening and leaving a cell ---------------------------------------------------

// Whether the last key repaints the row's colours: any key but none, up and down.
bool clsFlexgridTest::RijKleurtMee() const {
    return intLaatsteToets != 0 && intLaatsteToets != GridToetsen::vbKeyUp &&
           intLaatsteToets != GridToetsen::vbKeyDown;
}

// The edit box follows its row after the rows under it changed.
void clsFlexgridTest::BoxNaarRij() {
    if (fg && tb) tb->move(tb->x(), std::max(0, fg->CellRect().y()));
}

void clsFlexgridTest::VolgHuidigeRij() {
    if (!fg || !fgRegel || fg->Row() < 0 || fg->Row() >= fg->Rows()) return;
    const int rij = fg->Row();
    for (int i = 0; i < std::min(fg->Cols(), fgRegel->Cols()); ++i)
        if (fgRegel->TextMatrix(0, i) != fg->TextMatrix(rij, i)) fgRegel->SetTextMatrix(0, i, fg->TextMatrix(rij, i));
    // The box over the cell shows the cell too while the user looks through the list in it; where
    // a line is being entered, or another screen has the keyboard, the box is left alone.
    QWidget* scherm = host ? host->HostWidget() : nullptr;
    const bool toetsenbordHier = scherm && scherm->isAncestorOf(QApplication::focusWidget());
    const QString cel = fg->TextMatrix(rij, fg->Col());
    if (tb && toetsenbordHier && LijstModus && !Bewerken() && !tb->isModified() && tb->text() != cel) {
        tb->setText(cel);
        tb->setCursorPosition(0);
        tb->deselect();
    }
}

void clsFlexgridTest::fg_EnterCell() {
    if (!fg) return;
    const bool schilder = RijKleurtMee();
    // (a cell that already has its colour is left alone, and the overlay row stays up while the
    // box moves, as nothing is drawn before this returns: the rule laying the box over the same
    // cell again repaints nothing)
    auto schilderRegel = [&] {
        fg->ZetCelAchterkleuren(fg->Row(), [&](int i) { return i == GridKolomIndex ? KleurCel : KleurRegel; });
    };
    if (!Bewerken()) {
        NeemBewerkRegel(fg->Row());
        if (schilder) schilderRegel();
        GridRegelNummer = fg->Row();
    } else {
        if (schilder) schilderRegel();
        GridRegelNummer = GridBewerkRegel;
    }
    fg->SetCol(GridKolomIndex);
    ZetEditBoxVoor(false);
    BewerkCel(0);
    if (fgRegel) fgRegel->show();
}

void clsFlexgridTest::BewerkCel(int KeyCode) {
    if (!fg || !tb) return;
    if (KeyCode >= 0 && KeyCode <= GridToetsen::vbKeySpace)
        tb->setAlignment(fg->ColAlignment(fg->Col()) == FlexGrid::flexAlignRightCenter ? Qt::AlignRight
                                                                                       : Qt::AlignLeft);
    QRect r = fg->CellRect();
    // The edit box never gets a negative position or size.
    r = QRect(std::max(0, r.x()), std::max(0, r.y()), std::max(0, r.width()), std::max(0, r.height()));
    // (a widget set where it stands changes nothing on screen)
    if (tb->geometry() != r) tb->setGeometry(r);
    // Laid again over the cell it already stands on (the engine does so between keys), the box
    // keeps its caret, its selection and whether the cell was typed in.
    const bool zelfdeCel = boxCel.rij == fg->Row() && boxCel.kolom == fg->Col() && tb->text() == fg->Text();
    const int caret = tb->cursorPosition();
    const bool alles = tb->hasSelectedText() && tb->selectedText() == tb->text();
    const bool vers = blnCelNetGeopend;
    boxCel = {fg->Row(), fg->Col()};
    tb->setText(fg->Text());
    blnCelNetGeopend =
        zelfdeCel ? vers
                  : !(celGetypt.rij == fg->Row() && celGetypt.kolom == fg->Col() && celGetypt.tekst == fg->Text());
    // A cell laid open afresh starts a new value: no template of an earlier typing goes on.
    if (blnCelNetGeopend && !zelfdeCel) masker = {};
    if (!zelfdeCel) caretGekozen = false;
    VerbergMasker();
    tb->setCursorPosition(0);
    tb->deselect();
    if (zelfdeCel && !alles) tb->setCursorPosition(caret);
    if (!zelfdeCel || alles) ToonVervangbaar();
    // Laid again over a cell, the box and the overlay row take only what differs: each change
    // repaints and tells the views.
    if (const QColor kleur = FlexGrid::ToQColor(KleurCel); tb->palette().color(QPalette::Base) != kleur) {
        QPalette pal = tb->palette();
        pal.setColor(QPalette::Base, kleur);
        tb->setPalette(pal);
    }
    ZetEditBoxVoor(fg->Row() > 1);
    if (fgRegel) {
        if (const QPoint plek(fg->columnViewportPosition(0), r.y()); fgRegel->pos() != plek) fgRegel->move(plek);
        if (KeuzeLijstOpen && host && host->MSHFlexGrid3())
            host->MSHFlexGrid3()->move(host->MSHFlexGrid3()->x(), fgRegel->y() - fg->rowHeight(1));
        if (cb && fg->Col() == ComboKolom) cb->move(r.x(), cb->y());
        fgRegel->SetCols(fg->Cols());
        int breedte = 0;
        for (int i = 0; i < fg->Cols(); ++i) {
            if (fgRegel->ColWidth(i) != fg->ColWidth(i)) fgRegel->SetColWidth(i, fg->ColWidth(i));
            if (fgRegel->Tekst(0, i) != fg->Tekst(fg->Row(), i)) fgRegel->SetTextMatrix(0, i, fg->TextMatrix(fg->Row(), i));
            if (fgRegel->ColAlignment(i) != fg->ColAlignment(i)) fgRegel->SetColAlignment(i, fg->ColAlignment(i));
            if (i < fg->Cols() - 1) breedte += fg->columnWidth(i);
        }
        fgRegel->setFixedWidth(std::max(0, breedte));
    }
    if (lngTabKeyBehaviour != 0) {
        HerstelTabStops();
        BewaarTabStops();
    }
}

void clsFlexgridTest::fg_leavecell() {
    if (!fg) return;
    celGetypt = {};
    if (fg->Row() < fg->Rows() && fg->Cols() > 0 && (fg->CellBackColor() != KleurGrid || RijKleurtMee())) {
        fg->ZetCelAchterkleuren(fg->Row(), [&](int i) {
            const bool laatsteVaste = fg->FixedCols() > 0 && i == fg->FixedCols() - 1;
            return laatsteVaste ? fg->BackColorFixed() : KleurGrid;
        });
    }
    ZetEditBoxVoor(Bewerken());
    fg->SetCol(GridKolomIndex);
}

void clsFlexgridTest::BewaarRegelTeksten() {
    QStringList teksten;
    for (int i = 0; i < fg->Cols(); ++i)
        teksten << fg->TextMatrix(fg->Row(), i);
    if (const int n = R().bewaarRegelIn; n >= 0) BewaardeCelTeksten[n] = teksten;
    // As wide as the grid: no column of a wide grid loses its old text.
    OudeCelTeksten = teksten;
    intOudeRij = fg->Row();
    oudeRijVersie = fg->RijVersie();
}

// The row of the current edit; its old texts are the ones a cancel gives back, so they are taken
// from that row whenever the ones kept belong to another row (or to rows since moved).
void clsFlexgridTest::NeemBewerkRegel(int rij) {
    GridBewerkRegel = rij;
    if (!fg || (rij == intOudeRij && oudeRijVersie == fg->RijVersie())) return;
    QStringList teksten;
    for (int i = 0; i < fg->Cols(); ++i)
        teksten << fg->TextMatrix(rij, i);
    OudeCelTeksten = teksten;
    intOudeRij = rij;
    oudeRijVersie = fg->RijVersie();
}

void clsFlexgridTest::fg_GotFocus() {
    if (!fg) return;
    static const std::pair<const char*, int> startKolom[] = {{"PlusofMin", 5},
                                                             {"BTWRekeningen", 4},
                                                             {"CijfersVorigJaar", 3},
                                                             {"Grootboeken", 1},
                                                             {"Artikelen", 1}};
    for (const auto& [woord, kolom] : startKolom)
        if (HuidigeSubKnop == woord) {
            GridKolomIndex = kolom;
            fg->SetCol(kolom);
        }
    if (fg->FixedCols() != 0 && intLaatsteToets != GridToetsen::vbKeyReturn &&
        intLaatsteToets != GridToetsen::vbKeyDown)
        GridKolomIndex = fg->FixedCols();
    if (fg->Col() == EersteInvoerKolom) BewaarRegelTeksten();
    if (fg->Col() < EersteInvoerKolom) {
        fg->SetCol(EersteInvoerKolom);
        GridKolomIndex = EersteInvoerKolom;
    }
    NeemBewerkRegel(fg->Row());
    if (tb) tb->show();
    fg_EnterCell();
    if (!fg) return;
    if (host && host->HostWidget() && host->HostWidget()->isVisible() && tb) {
        ZetEditBoxVoor(true);
        tb->setFocus();
    }
    if (host) host->MSHFlexGrid1_GotFocus();
    if (!fg) return;
    if (fg->Col() == ComboKolom && ComboKolom >= 0) {
        if (!cb) {
            cb = new QComboBox(fg->viewport());
            cb->setObjectName("cbFgCombo1");
            cb->setEditable(true);
            cb->hide();
            cb->installEventFilter(this);
            cb->view()->installEventFilter(this);
            // An item picked with the mouse is taken as Enter takes the highlighted one: its code
            // goes into the cell. (Enter itself closes the list before the combo box sees it.)
            connect(cb, &QComboBox::activated, this, [this] {
                if (cb) cb_KeyDown(13, 0);
            });
            if (host) host->VulCombo1(cb);
        }
    } else if (fg->Col() == 0 && cb) {
        cb->hide();
        cb->deleteLater();
        cb = nullptr;
    }
    ZoekTekst.clear();
}

void clsFlexgridTest::FocusRegel() {
    if (!fg || !tb) return;
    if (QApplication::focusWidget() != tb || !fg->isActiveWindow()) {
        fg->setFocus();
        if (tb) tb->setFocus();
        return;
    }
    // The keyboard stays: the grid's rule and the box's run as at its return, without the
    // focus events and repaints of the keyboard leaving the box and coming back.
    fg_GotFocus();
    if (fg && tb) tb_GotFocus();
    if (fg && tb)
        focusRegelStand = {focusRegelStand.aantal + 1, fg->Row(),          fg->Col(),
                           GridKolomIndex,             fg->RijVersie(),    fg->TekstVersie()};
}

bool clsFlexgridTest::FocusRegelLigtNog(int aantalVoor) const {
    const auto& s = focusRegelStand;
    return fg && tb && s.aantal != aantalVoor && s.rij == fg->Row() && s.kolom == fg->Col() &&
           s.kolomIndex == GridKolomIndex && s.rijen == fg->RijVersie() && s.teksten == fg->TekstVersie() &&
           QApplication::focusWidget() == tb;
}

void clsFlexgridTest::tb_GotFocus() {
    // The keyboard back in the box over a cell the user already typed in or placed the caret in
    // (the window active again after the window manager or another window had the keyboard, the
    // grid's focus rule after a screen's own focus step): what was typed, the caret F2 or End
    // placed and the template stay, as when the box is laid over that cell again between keys, so
    // a quick typist's next keys go on where the caret was. A cell the box was just laid over
    // starts afresh.
    const bool zelfdeCel = fg && tb && boxCel.rij == fg->Row() && boxCel.kolom == fg->Col() &&
                           tb->text() == fg->Text() &&
                           (caretGekozen || (celGetypt.rij == fg->Row() && celGetypt.kolom == fg->Col() &&
                                             celGetypt.tekst == fg->Text()));
    if (!zelfdeCel) {
        intMaskerPositie = 0;
        blnMaskerVol = false;
    }
    if (host) host->MSHFlexGrid1_GotFocus();
    if (fg && tb && !zelfdeCel) {
        // A text put in the box leaves the caret at its start, as an opened cell has it: the
        // first key typed replaces the text.
        tb->setText(fg->Text());
        VerbergMasker();
        tb->setCursorPosition(0);
        ToonVervangbaar();
    }
}

void clsFlexgridTest::HoudTekstVast() {
    if (!fg || !tb) return;
    blnCelNetGeopend = false;
    caretGekozen = true;
    // Laying the box over the cell again between keys keeps it so.
    celGetypt = {fg->Row(), fg->Col(), fg->Text()};
}

void clsFlexgridTest::ToonVervangbaar() {
    if (!fg || !tb || !blnCelNetGeopend || !Bewerken() || tb->text().isEmpty()) return;
    if (fg->Col() == 0 && HuidigeActie == "Wijzigen") return; // the key column stays as it is
    // Selected from the end back to the start: the caret stays at the start, where the key rules
    // expect it in a cell just opened.
    const int n = int(tb->text().size());
    tb->setSelection(n, -n);
}

void clsFlexgridTest::fg_Click() {
    if (!fg) return;
    if (blnNieuweRegel && !LijstModus) VerwijderLegeRegels();
    if (!fg) return;
    if (HuidigeMenuKnop != MenuCode::InstellingenGrootboekrekeningen &&
        HuidigeMenuKnop != MenuCode::BTWPerGrootboekrekening) {
        fg->SetCol(fg->FixedCols());
        GridKolomIndex = fg->FixedCols();
    }
    fg_GotFocus();
}

void clsFlexgridTest::fg_DblClick() {
    if (!fg || !Boekhouding()) return;
    if (R().dubbelklikIsEnter || MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepRelaties) ||
        MenuCode::InGroep(HuidigeMenuKnop, MenuCode::GroepMutaties) ||
        HuidigeMenuKnop == MenuCode::FacturenBekijken || HuidigeMenuKnop == MenuCode::AanmanenDebiteuren) {
        int key = 13;
        Tb_KeyDown(key, 0);
    }
}

void clsFlexgridTest::fg_MouseDown() {
    if (!fg || HuidigeActie.isEmpty() || GridBewerkRegel == 0) return;
    GridKolomIndex = 0;
    HuidigeActie.clear();
    // The row gets back its own texts; without saved texts for it, nothing is written.
    if (GridBewerkRegel >= fg->Rows() || GridBewerkRegel != intOudeRij || oudeRijVersie != fg->RijVersie())
        return;
    for (int i = 1; i < fg->Cols() && i < OudeCelTeksten.size(); ++i)
        fg->SetTextMatrix(GridBewerkRegel, i, OudeCelTeksten[i]);
}

void clsFlexgridTest::fg_KeyDown(int KeyCode, int Shift) {
    if ((KeyCode < GridToetsen::vbKeySpace || KeyCode > GridToetsen::vbKeyDown) &&
        KeyCode != GridToetsen::vbKeyReturn && KeyCode != GridToetsen::vbKeyEscape)
        return;
    // A moving key, Enter or Esc that reached the grid itself (after a click that left the
    // keyboard there):
    // the edit box takes the keyboard on the current cell and the key does what it does there.
    if (!tb) {
        platform::MessageService::MsgBox("Hier mag ik niet komen.", platform::vbOKOnly);
        return;
    }
    fg_GotFocus();
    if (!fg || !tb) return;
    tb->show();
    tb->setFocus();
    Tb_KeyDown(KeyCode, Shift);
}

void clsFlexgridTest::fg_LostFocus() {
    if (!fg) return;
    if (fg->Rows() < 2) {
        fg->SetRows(int(std::nearbyint(fg->height() * 15.0 / 215.0)));
        fg->SetFixedRows(1);
    }
    blnKeyCode = false;
}

// --- row marks, overlay refresh and advanced search ------------------------------------------

void clsFlexgridTest::SelecteerAlles() {
    if (!fg) return;
    // In the service product each row is a step of the home screen's progress bar (the caller
    // sets its start and range).
    QProgressBar* voortgang = nullptr;
    if (Planning())
        for (QObject* o : FormRegistry::All())
            if (o->objectName() == QLatin1String(TagService)) // the service home screen
                voortgang = o->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    // While it is lent to a long run the bar sits on the main window's status bar.
    if (Planning() && !voortgang)
        voortgang = MDIForm1::Instance().findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    const bool redraw = fg->Redraw();
    fg->SetRedraw(false);
    for (int i = 1; i < fg->Rows(); ++i) {
        if (voortgang) voortgang->setValue(voortgang->value() + 1);
        fg->ZetRijVoorkleur(i, KleurGekozen);
    }
    // The rows were made current one by one: the last one stays current.
    if (fg->Rows() > 1) fg->SetRow(fg->Rows() - 1);
    fg->SetRedraw(redraw);
    QApplication::processEvents();
}

void clsFlexgridTest::SelecteerRegelsVoorAfdrukken() {
    if (!fg) return;
    if (!R().regelsMarkeren) return;
    LangsKolommen(*fg, [&](int r, int i) {
        fg->ZetCelVoorkleur(r, i, fg->CelVoorkleur(r, i) == KleurGekozen ? 0 : KleurGekozen);
        fg->ZetCelAchterkleur(r, i, KleurGrid);
    });
    HuidigeActie.clear();
    if (Boekhouding() && KnopAantal() == 4)
        if (QAbstractButton* b = Knop(3)) b->setText("Af&drukken");
}

bool clsFlexgridTest::IsIetsGeselecteerd() {
    if (!fg) return false;
    // Column 0 of each row in turn; the grid ends on the first marked row, or on the last row.
    int gevonden = -1;
    for (int i = 1; i < fg->Rows() && gevonden < 0; ++i)
        if (fg->CelVoorkleur(i, 0) == KleurGekozen) gevonden = i;
    if (fg->Rows() > 1) fg->SetRow(gevonden > 0 ? gevonden : fg->Rows() - 1);
    fg->SetCol(0);
    if (gevonden < 0) QApplication::processEvents();
    return gevonden > 0;
}

void clsFlexgridTest::DeselectGeselecteerd() {
    if (!fg) return;
    const bool redraw = fg->Redraw();
    fg->SetRedraw(false);
    for (int i = 1; i < fg->Rows(); ++i)
        for (int c = 0; c < fg->Cols(); ++c)
            if (fg->CelVoorkleur(i, c) == KleurGekozen) fg->ZetCelVoorkleur(i, c, 0);
    fg->SetRedraw(redraw);
    QApplication::processEvents();
}

void clsFlexgridTest::Muis() {
    if (!fg) return;
    if (fgRegel) {
        fgRegel->SetCols(fg->Cols());
        if (tb) fgRegel->move(fgRegel->x(), tb->y());
        for (int i = 0; i < fg->Cols(); ++i)
            fgRegel->SetTextMatrix(0, i, fg->TextMatrix(fg->Row(), i));
    }
    if (tb) {
        tb->setText(fg->Text());
        ZetEditBoxVoor(true);
    }
}

void clsFlexgridTest::LaadGevondenGegevens(std::vector<Record> records) {
    varGevondenRijen = std::move(records);
}

void clsFlexgridTest::ZoekStringAdvanced(const QString& zoeken0, const QString& zoeken1,
                                         const QString& zoeken2, const QString& zoeken3,
                                         const QString& zoeken4, const QString& zoeken5) {
    if (!fg) return;
    Mededeling("Even geduld alstublieft...");
    const QString zoeken[6] = {zoeken0, zoeken1, zoeken2, zoeken3, zoeken4, zoeken5};
    fg_leavecell();
    fg->SetRedraw(false);
    fg->SetRows(2);
    for (int c = 0; c < fg->Cols(); ++c)
        fg->SetTextMatrix(1, c, {});
    int geschreven = 0;
    for (const Record& rec : varGevondenRijen) {
        bool past = true;
        for (int k = 0; k < 6 && past; ++k) {
            // An empty search box matches every record, also one without a value in that field;
            // a field without a value only fails a search text.
            if (zoeken[k].isEmpty()) continue;
            past = k < int(rec.size()) && rec[k] && rec[k]->contains(zoeken[k], Qt::CaseInsensitive);
        }
        // A record without a first field (its number) is never shown, also when it has no fields.
        if (!past || rec.empty() || !rec[0] || rec[0]->isEmpty()) continue;
        const int rij = fg->Rows() - 1;
        for (int a = 0; a < fg->Cols(); ++a)
            fg->SetTextMatrix(rij, a, a < int(rec.size()) && rec[a] ? *rec[a] : QString());
        fg->SetRows(fg->Rows() + 1);
        ++geschreven;
    }
    if (fg->Col() >= 0) {
        fg->SetRow(1);
        fg->SetSort(FlexGrid::flexSortStringAscending);
        if (fg->Rows() > 2 && fg->TextMatrix(1, 1).trimmed().isEmpty()) fg->RemoveItem(1);
    }
    SpringNaarPlek();
    if (geschreven > 0) BoxNaarRij();
    fg_EnterCell();
    if (fg) fg->SetRedraw(true);
    MDIForm1::Instance().VerwijderMededeling();
}

// --- events ---------------------------------------------------------------------------------

// Types a text into the edit box key by key, as the user would: every character passes the key
// engine, the key-press rules and the key-up rules. Line breaks and tabs are left out.
void clsFlexgridTest::TypTekst(const QString& tekst) {
    // Character by character (a pair of UTF-16 units is one character, typed as one key).
    for (const char32_t c : tekst.toUcs4()) {
        if (!tb || !fg) return;
        if (c < 32) continue;
        const QString teken = QString::fromUcs4(&c, 1);
        // Qt names the keys of printable ASCII characters by their capital's code.
        const int sleutel = c < 128 ? teken.toUpper().at(0).unicode() : 0;
        QKeyEvent neer(QEvent::KeyPress, sleutel, Qt::NoModifier, teken);
        QKeyEvent op(QEvent::KeyRelease, sleutel, Qt::NoModifier, teken);
        QPointer<QLineEdit> box = tb;
        QApplication::sendEvent(box, &neer);
        if (box) QApplication::sendEvent(box, &op);
    }
}

// Hands the events of the grid, its viewport, the edit box, the combo box and its open list
// to their handlers; true when the event was used up here.
bool clsFlexgridTest::eventFilter(QObject* watched, QEvent* event) {
    if (!fg) return false;
    if (watched == tb) return EditBoxGebeurtenis(event);
    if (cb && watched == cb->view()) return ComboLijstGebeurtenis(event);
    if (watched == cb) return ComboGebeurtenis(event);
    if (watched == fg) return GridGebeurtenis(event);
    if (watched == fg->viewport()) return GridMuisGebeurtenis(event);
    return false;
}

// The edit box: keys through the engine, focus, no drops, composed text and clicks through the
// key and mouse rules; true when used up.
bool clsFlexgridTest::EditBoxGebeurtenis(QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::KeyPress) return EditBoxToets(static_cast<QKeyEvent*>(event));
    if (type == QEvent::KeyRelease) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->isAutoRepeat()) return true;
        int code = GridToetsen::KeyCode(*ke);
        if (keyUpAlGedaan != 0 && code == keyUpAlGedaan) {
            keyUpAlGedaan = 0;
            return true;
        }
        keyUpAlGedaan = 0;
        tb_KeyUp(code, GridToetsen::Shift(*ke));
        return true;
    }
    if (type == QEvent::FocusIn) {
        if (!bezig) tb_GotFocus();
        return false;
    }
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        event->ignore();
        return true; // dropped text would pass the key rules by
    }
    if (type == QEvent::InputMethod) {
        // Composed characters are typed through the key rules as well.
        const QString tekst = static_cast<QInputMethodEvent*>(event)->commitString();
        TypTekst(tekst);
        return true;
    }
    if (type == QEvent::MouseButtonPress) {
        // The press places the caret, so it counts as chosen from the press on: the keyboard that
        // leaves the box and comes back before the release (a window manager handling the click,
        // the grid's focus rule) or the box laid over its cell again keeps it where the user
        // clicked.
        auto* me = static_cast<QMouseEvent*>(event);
        if (Bewerken() && me->button() == Qt::LeftButton && !R().klikNaarScherm) HoudTekstVast();
        return false;
    }
    if (type == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        const bool eigenMuisRegel = R().klikNaarScherm;
        if (Bewerken() && me->button() == Qt::LeftButton && !eigenMuisRegel) {
            // A click in the cell being edited keeps its text for editing: the caret stays
            // where the box put it, and the characters typed next are added.
            HoudTekstVast();
            RegelOpen = false;
            return false;
        }
        tb_MouseUp(int(me->button()), 0);
        if (fg) fg_Click();
        // The middle button would paste the selection past the key rules.
        return me->button() == Qt::MiddleButton;
    }
    if (type == QEvent::MouseButtonDblClick) {
        fg_DblClick();
        return true;
    }
    return false;
}

// A key pressed in the edit box: the engine first, Ctrl+V types the clipboard, a character
// passes the screen's and the cell's rules; caret keys the engine left act on the box itself.
bool clsFlexgridTest::EditBoxToets(QKeyEvent* ke) {
    int code = GridToetsen::KeyCode(*ke);
    const int shift = GridToetsen::Shift(*ke);
    QPointer<QLineEdit> box = tb;
    KeyDown(code, shift);
    if (!box || !fg) return true;
    if (ke->key() == Qt::Key_V && shift == GridToetsen::vbCtrlMask) {
        // Ctrl+V: the clipboard's text is typed, key by key, under the same rules.
        TypTekst(QGuiApplication::clipboard()->text());
        keyUpAlGedaan = code; // the V's release is no button shortcut
        return true;
    }
    int ascii = GridToetsen::KeyAscii(*ke);
    if (ascii != 0 && host) {
        host->Form_KeyPress(ascii);
        if (!box || !fg) return true;
    }
    if (ascii != 0) {
        tb_KeyPress(ascii);
        if (box && ascii == GridToetsen::vbKeyBack)
            box->backspace();
        else if (box && ascii >= ' ')
            box->insert(platform::TekenTekst(ascii));
        if (box && fg && (ascii == GridToetsen::vbKeyBack || ascii >= ' ')) CelVolgtBox();
        return true;
    }
    // Caret keys left over by the engine act on the edit box itself; moving the caret
    // keeps the cell's text for editing.
    const int k = ke->key();
    const bool caretToets =
        code != 0 && (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Home || k == Qt::Key_End);
    if (caretToets && Bewerken()) HoudTekstVast();
    // Delete on a cell not typed in leaves its text whole (the whole text is selected).
    if (code != 0 && k == Qt::Key_Delete && blnCelNetGeopend) return true;
    // Delete in a row being edited takes the character behind the caret, and the cell holds what
    // the box then shows: Enter takes the cell.
    if (code != 0 && k == Qt::Key_Delete && Bewerken()) {
        box->del();
        CelVolgtBox();
        return true;
    }
    return !(caretToets || (code != 0 && k == Qt::Key_Delete));
}

// Every key that changes the box writes its text into the cell at once, in every kind of cell:
// the cell is what Enter takes and what the row stores, so it never waits for the key's release
// (which a quick typist's next key may overtake, and which Delete never had). The key column of a
// row keeps its own rules.
void clsFlexgridTest::CelVolgtBox() {
    if (!fg || !tb || fg->Col() == 0 || HuidigeActie.isEmpty() || LijstModus || blnSleutelBestaatAl) return;
    if (fg->Text() == tb->text()) return;
    fg->SetText(tb->text());
    celGetypt = {fg->Row(), fg->Col(), tb->text()};
}

// The open list of the combo box has the keys: Down and Up choose an item as the combo's text
// (Down also copies it into the cell), and Enter, Esc, Insert and F1 close the list and act as
// on the combo box itself; true when used up.
bool clsFlexgridTest::ComboLijstGebeurtenis(QEvent* event) {
    using namespace GridToetsen;
    const auto type = event->type();
    if (type == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const int code = GridToetsen::KeyCode(*ke);
        if (code != vbKeyReturn && code != vbKeyEscape && code != vbKeyInsert && code != vbKeyF1)
            return false;
        const QModelIndex gekozen = cb->view()->currentIndex();
        if (code == vbKeyReturn && gekozen.isValid()) cb->setCurrentIndex(gekozen.row());
        cb->hidePopup();
        cb_KeyDown(code, GridToetsen::Shift(*ke));
        return true;
    }
    if (type == QEvent::KeyRelease) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const int code = GridToetsen::KeyCode(*ke);
        if (ke->isAutoRepeat() && code != vbKeyUp && code != vbKeyDown) return false;
        const QModelIndex gekozen = cb->view()->currentIndex();
        if ((code == vbKeyUp || code == vbKeyDown) && gekozen.isValid()) cb->setCurrentIndex(gekozen.row());
        cb_KeyUp(code, GridToetsen::Shift(*ke));
    }
    return false;
}

// The combo box: its keys (a typed character through the screen's character rules) and its
// focus, the focus to its own open list and back not counted; true when used up.
bool clsFlexgridTest::ComboGebeurtenis(QEvent* event) {
    using namespace GridToetsen;
    const auto type = event->type();
    if (type == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const int code = GridToetsen::KeyCode(*ke);
        cb_KeyDown(code, GridToetsen::Shift(*ke));
        if (code == vbKeyReturn || code == vbKeyEscape || code == vbKeyInsert || code == vbKeyF1) return true;
        int ascii = GridToetsen::KeyAscii(*ke);
        if (ascii != 0) {
            // A character typed while the list has the keyboard passes the screen's
            // character rules, as one typed in the edit box does.
            QPointer<QComboBox> lijst = cb;
            if (host) host->Form_KeyPress(ascii);
            if (!lijst || !fg) return true;
            if (ascii != 0) cb_KeyPress(ascii);
            if (ascii == 0) return true;
        }
        return false;
    }
    if (type == QEvent::KeyRelease) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (!ke->isAutoRepeat()) cb_KeyUp(GridToetsen::KeyCode(*ke), GridToetsen::Shift(*ke));
        return false;
    }
    // The focus that goes to the open list and back is no focus change of the combo box.
    const bool lijst = (type == QEvent::FocusIn || type == QEvent::FocusOut) &&
                       static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason;
    if (type == QEvent::FocusIn && !lijst) cb_GotFocus();
    if (type == QEvent::FocusOut && !lijst) cb_LostFocus();
    return false;
}

// The grid itself: its focus, and a key pressed while it has the keyboard; true for a key.
bool clsFlexgridTest::GridGebeurtenis(QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::FocusIn && !bezig) fg_GotFocus();
    if (type == QEvent::FocusOut) fg_LostFocus();
    // A screen that gave its grid the keyboard in its load, still hidden, sends no focus-in when
    // it comes into view: the grid's focus rule, which left the edit box alone on a hidden screen,
    // is caught up now, so keys typed at once reach the box (and its search) and are not lost.
    if (type == QEvent::Show && fg->hasFocus() && tb && !bezig) fg_GotFocus();
    if (type == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        fg_KeyDown(GridToetsen::KeyCode(*ke), GridToetsen::Shift(*ke));
        return true;
    }
    return false;
}

// The grid's viewport: a press moves the current cell (on the header only the column), a
// release and a double click go to the mouse handlers; true for those.
bool clsFlexgridTest::GridMuisGebeurtenis(QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        fg_MouseDown();
        if (!fg) return true;
        const int r = fg->MouseRowAt(me->position().toPoint());
        const int c = fg->MouseColAt(me->position().toPoint());
        // A press on the header moves only the column, as the header itself cannot be current.
        if (r >= fg->FixedRows() && c >= 0) fg->SetRow(r);
        if (c >= 0 && r >= 0) fg->SetCol(c);
        return true;
    }
    if (type == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        const int r = fg->MouseRowAt(me->position().toPoint());
        const int c = fg->MouseColAt(me->position().toPoint());
        fg_MouseUp(int(me->button()), 0, r, c);
        if (fg) fg_Click();
        return true;
    }
    if (type == QEvent::MouseButtonDblClick) {
        fg_DblClick();
        return true;
    }
    return false;
}
