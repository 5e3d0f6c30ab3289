#include "common/grid/clsFlexgridTest.h"

#include "common/grid/GridToetsen.h"
#include "common/grid/MousewheelExt.h"
#include "platform/FlexGrid.h"
#include "platform/MessageService.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>

using namespace module1ext;
using platform::FlexGrid;

namespace {
// Makes each column of the current row current in turn, as the per-cell colour calls need.
template <typename F> void LangsKolommen(FlexGrid& g, F f) {
    for (int c = 0; c < g.Cols(); ++c) {
        g.SetCol(c);
        f(c);
    }
}
} // namespace

clsFlexgridTest::clsFlexgridTest(QObject* parent) : QObject(parent) {}

clsFlexgridTest::~clsFlexgridTest() {
    // The host may be gone already; only its window pointer, which follows it, is asked.
    if (hostVenster && MousewheelExt::GehaakteForm() == hostVenster) MousewheelExt::UnHook();
    VerwijderEditControls();
}

// --- host access ----------------------------------------------------------------------------

QString clsFlexgridTest::Naam() const {
    return host ? host->HostNaam() : QString();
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
    return MDIForm1::Instance().Tag == "frmBoekhouding";
}
bool clsFlexgridTest::Planning() {
    return MDIForm1::Instance().Tag == "frmVorerezIrerized";
}

void clsFlexgridTest::Mededeling(const QString& tekst) {
    MDIForm1::Instance().Mededeling(tekst, Kleur::Groen, Kleur::Zwart, 0);
}

bool clsFlexgridTest::Bewerken() const {
    return HuidigeActie == "Invoeren" || HuidigeActie == "Wijzigen";
}

void clsFlexgridTest::SluitHost() {
    GridHost* h = host;
    fg = nullptr; // the controller lets go of the grid of a closed screen
    if (h) h->HostUnload();
}

// --- attaching and detaching ----------------------------------------------------------------

void clsFlexgridTest::SetFlexGridControl(FlexGrid* fgControl, GridHost* hostScreen) {
    VerwijderEditControls();
    if (fg) {
        fg->removeEventFilter(this);
        fg->viewport()->removeEventFilter(this);
        fg->verticalScrollBar()->disconnect(this);
    }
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
    fgRegel = new FlexGrid(houder);
    fgRegel->setObjectName(strFgNaam);
    fgRegel->SetFixedRows(0);
    fgRegel->SetFixedCols(0);
    fgRegel->SetRows(1);
    fgRegel->SetBackColor(KleurRegel);
    fgRegel->setEnabled(false);
    fgRegel->setFocusPolicy(Qt::NoFocus);
    fgRegel->setAttribute(Qt::WA_TransparentForMouseEvents);
    fgRegel->setFrameShape(QFrame::NoFrame);
    fgRegel->setShowGrid(false);
    fgRegel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fgRegel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fgRegel->setFont(fg->font());
    fgRegel->setFixedHeight(fg->rowHeight(0));
    fgRegel->verticalHeader()->setDefaultSectionSize(fg->rowHeight(0));
    fgRegel->SetTextMatrix(0, 0, fg->Text());
    fgRegel->show();
    fgRegel->raise();

    strTbNaam = vrijeNaam("tbFgEdit");
    tb = new QLineEdit(houder);
    tb->setObjectName(strTbNaam);
    tb->hide();
    tb->setFrame(lngEditBoxBorderStyle != 0);
    tb->setFont(fg->font());
    tb->setFocusPolicy(Qt::StrongFocus);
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
    if (hostVenster) MousewheelExt::Hook(hostVenster, this);
}

void clsFlexgridTest::VerwijderEditControls() {
    if (!fg) return;
    fg_leavecell();
    // Only the controls of exactly these names go; a host's own control of a longer name stays.
    if (tb && tb->objectName() == "tbFgEdit1") delete tb.data();
    if (fgRegel && fgRegel->objectName() == "fgFgEdit1") delete fgRegel.data();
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
    return intLaatsteToets != 0 && intLaatsteToets != 38 && intLaatsteToets != 40;
}

// The edit box follows its row after the rows under it changed.
void clsFlexgridTest::BoxNaarRij() {
    if (fg && tb) tb->move(tb->x(), std::max(0, fg->CellRect().y()));
}

void clsFlexgridTest::fg_EnterCell() {
    if (!fg) return;
    if (fgRegel) fgRegel->hide();
    const bool schilder = RijKleurtMee();
    auto schilderRegel = [&] {
        const int kolom = fg->Col();
        LangsKolommen(*fg, [&](int i) { fg->SetCellBackColor(i == GridKolomIndex ? KleurCel : KleurRegel); });
        fg->SetCol(kolom);
    };
    if (!Bewerken()) {
        GridBewerkRegel = fg->Row();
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
    if (KeyCode >= 0 && KeyCode <= 32)
        tb->setAlignment(fg->ColAlignment(fg->Col()) == FlexGrid::flexAlignRightCenter ? Qt::AlignRight
                                                                                       : Qt::AlignLeft);
    QRect r = fg->CellRect();
    // The edit box never gets a negative position or size.
    r = QRect(std::max(0, r.x()), std::max(0, r.y()), std::max(0, r.width()), std::max(0, r.height()));
    tb->setGeometry(r);
    tb->setText(fg->Text());
    tb->setCursorPosition(0);
    tb->deselect();
    QPalette pal = tb->palette();
    pal.setColor(QPalette::Base, FlexGrid::ToQColor(KleurCel));
    tb->setPalette(pal);
    ZetEditBoxVoor(fg->Row() > 1);
    if (fgRegel) {
        fgRegel->move(fg->columnViewportPosition(0), r.y());
        if (KeuzeLijstOpen && host && host->MSHFlexGrid3())
            host->MSHFlexGrid3()->move(host->MSHFlexGrid3()->x(), fgRegel->y() - fg->rowHeight(1));
        if (cb && fg->Col() == ComboKolom) cb->move(r.x(), cb->y());
        fgRegel->SetCols(fg->Cols());
        int breedte = 0;
        for (int i = 0; i < fg->Cols(); ++i) {
            fgRegel->SetColWidth(i, fg->ColWidth(i));
            fgRegel->SetTextMatrix(0, i, fg->TextMatrix(fg->Row(), i));
            fgRegel->SetColAlignment(i, fg->ColAlignment(i));
            if (i < fg->Cols() - 1) breedte += fg->columnWidth(i);
        }
        fgRegel->setFixedWidth(std::max(0, breedte));
    }
    if (lngTabKeyBehaviour != 0) {
        HerstelTabStops();
        BewaarTabStops();
    }
    const int maxLengte = fg->ColData(fg->Col());
    tb->setMaxLength(maxLengte > 0 ? maxLengte : 32767);
}

void clsFlexgridTest::fg_leavecell() {
    if (!fg) return;
    if (fg->Row() < fg->Rows() && fg->Cols() > 0 && (fg->CellBackColor() != KleurGrid || RijKleurtMee())) {
        LangsKolommen(*fg, [&](int i) {
            const bool laatsteVaste = fg->FixedCols() > 0 && i == fg->FixedCols() - 1;
            fg->SetCellBackColor(laatsteVaste ? fg->BackColorFixed() : KleurGrid);
        });
    }
    ZetEditBoxVoor(Bewerken());
    fg->SetCol(GridKolomIndex);
}

void clsFlexgridTest::BewaarRegelTeksten() {
    QStringList teksten;
    for (int i = 0; i < fg->Cols(); ++i)
        teksten << fg->TextMatrix(fg->Row(), i);
    const QString naam = Naam();
    if (naam == "frmBalans1New" || naam == "frmFactuurenArtikelenNew") BewaardeCelTeksten[2] = teksten;
    if (naam == "frmArtikelenNew" || naam == "frmGrootboekenNew") BewaardeCelTeksten[1] = teksten;
    // As wide as the grid: no column of a wide grid loses its old text.
    OudeCelTeksten = teksten;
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
    if (fg->FixedCols() != 0 && intLaatsteToets != 13 && intLaatsteToets != 40)
        GridKolomIndex = fg->FixedCols();
    if (fg->Col() == EersteInvoerKolom) BewaarRegelTeksten();
    if (fg->Col() < EersteInvoerKolom) {
        fg->SetCol(EersteInvoerKolom);
        GridKolomIndex = EersteInvoerKolom;
    }
    GridBewerkRegel = fg->Row();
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
            if (host) host->VulCombo1(cb);
        }
    } else if (fg->Col() == 0 && cb) {
        cb->hide();
        cb->deleteLater();
        cb = nullptr;
    }
    ZoekTekst.clear();
}

void clsFlexgridTest::tb_GotFocus() {
    intMaskerPositie = 0;
    blnMaskerVol = false;
    if (Naam() == "frmAdministratieKiezenNew" && MDIForm1::Instance().PanelTekst(3).startsWith("Wilt")) {
        if (QAbstractButton* b = Knop(2)) b->setFocus();
    }
    if (host) host->MSHFlexGrid1_GotFocus();
    if (fg && tb) tb->setText(fg->Text());
}

void clsFlexgridTest::fg_Click() {
    if (!fg) return;
    if (blnNieuweRegel && !LijstModus) VerwijderLegeRegels();
    if (!fg) return;
    if (HuidigeMenuKnop != "menuknop123" && HuidigeMenuKnop != "menuknop112") {
        fg->SetCol(fg->FixedCols());
        GridKolomIndex = fg->FixedCols();
    }
    fg_GotFocus();
}

void clsFlexgridTest::fg_DblClick() {
    if (!fg || !Boekhouding()) return;
    const QString naam = Naam();
    if (naam == "frmDagBoekenNew" || naam == "frmAdministratieKiezenNew" ||
        HuidigeMenuKnop.left(9) == "menuknop5" || HuidigeMenuKnop.left(9) == "menuknop3" ||
        HuidigeMenuKnop == "menuknop61" || HuidigeMenuKnop == "menuknop62") {
        int key = 13;
        Tb_KeyDown(key, 0);
    }
}

void clsFlexgridTest::fg_MouseDown() {
    if (!fg || HuidigeActie.isEmpty() || GridBewerkRegel == 0) return;
    GridKolomIndex = 0;
    HuidigeActie.clear();
    // The row gets back its own texts; without saved texts for it, nothing is written.
    if (GridBewerkRegel >= fg->Rows()) return;
    for (int i = 1; i < fg->Cols() && i < OudeCelTeksten.size(); ++i)
        fg->SetTextMatrix(GridBewerkRegel, i, OudeCelTeksten[i]);
}

void clsFlexgridTest::fg_KeyDown(int KeyCode, int /*Shift*/) {
    if (KeyCode < 32 || KeyCode > 40) return;
    platform::MessageService::MsgBox("Hier mag ik niet komen.", platform::vbOKOnly);
    if (tb) {
        tb->show();
        tb->setFocus();
    }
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
    for (int i = 1; i < fg->Rows(); ++i) {
        fg->SetRow(i);
        LangsKolommen(*fg, [&](int) { fg->SetCellForeColor(KleurGekozen); });
    }
}

void clsFlexgridTest::SelecteerRegelsVoorAfdrukken() {
    if (!fg) return;
    const QString naam = Naam();
    if (naam != "frmMailBoekNew" && naam != "frmAanmanenRelatiesNew" && naam != "frmOverZichtenNew") return;
    const int kolom = fg->Col();
    LangsKolommen(*fg, [&](int) {
        fg->SetCellForeColor(fg->CellForeColor() == KleurGekozen ? 0 : KleurGekozen);
        fg->SetCellBackColor(KleurGrid);
    });
    fg->SetCol(kolom);
    HuidigeActie.clear();
    if (Boekhouding() && KnopAantal() == 4)
        if (QAbstractButton* b = Knop(3)) b->setText("Af&drukken");
}

bool clsFlexgridTest::IsIetsGeselecteerd() {
    if (!fg) return false;
    for (int i = 1; i < fg->Rows(); ++i) {
        fg->SetRow(i);
        fg->SetCol(0);
        if (fg->CellForeColor() == KleurGekozen) return true;
    }
    return false;
}

void clsFlexgridTest::DeselectGeselecteerd() {
    if (!fg) return;
    const int rij = fg->Row(), kolom = fg->Col();
    for (int i = 1; i < fg->Rows(); ++i) {
        fg->SetRow(i);
        LangsKolommen(*fg, [&](int) {
            if (fg->CellForeColor() == KleurGekozen) fg->SetCellForeColor(0);
        });
    }
    fg->SetRow(rij);
    fg->SetCol(kolom);
}

void clsFlexgridTest::Muis() {
    if (!fg || Naam() == "frmDebCreSubAdmNew") return;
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

bool clsFlexgridTest::eventFilter(QObject* watched, QEvent* event) {
    if (!fg) return false;
    const auto type = event->type();
    if (watched == tb) {
        if (type == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(event);
            int code = GridToetsen::KeyCode(*ke);
            const int shift = GridToetsen::Shift(*ke);
            QPointer<QLineEdit> box = tb;
            Tb_KeyDown(code, shift);
            if (!box || !fg) return true;
            int ascii = GridToetsen::KeyAscii(*ke);
            if (ascii != 0) {
                tb_KeyPress(ascii);
                if (box && ascii == 8)
                    box->backspace();
                else if (box && ascii >= 32)
                    box->insert(QString(QChar(char16_t(ascii))));
                return true;
            }
            // Caret keys left over by the engine act on the edit box itself.
            const int k = ke->key();
            return !(code != 0 && (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Home ||
                                   k == Qt::Key_End || k == Qt::Key_Delete));
        }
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
        if (type == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            tb_MouseUp(int(me->button()), 0);
            if (fg) fg_Click();
            return false;
        }
        if (type == QEvent::MouseButtonDblClick) {
            fg_DblClick();
            return true;
        }
        return false;
    }
    if (watched == cb) {
        if (type == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(event);
            const int code = GridToetsen::KeyCode(*ke);
            cb_KeyDown(code, GridToetsen::Shift(*ke));
            if (code == 13 || code == 27 || code == 45 || code == 112) return true;
            int ascii = GridToetsen::KeyAscii(*ke);
            if (ascii != 0) {
                cb_KeyPress(ascii);
                if (ascii == 0) return true;
            }
            return false;
        }
        if (type == QEvent::KeyRelease) {
            auto* ke = static_cast<QKeyEvent*>(event);
            if (!ke->isAutoRepeat()) cb_KeyUp(GridToetsen::KeyCode(*ke), GridToetsen::Shift(*ke));
            return false;
        }
        if (type == QEvent::FocusIn) cb_GotFocus();
        if (type == QEvent::FocusOut) cb_LostFocus();
        return false;
    }
    if (watched == fg) {
        if (type == QEvent::FocusIn && !bezig) fg_GotFocus();
        if (type == QEvent::FocusOut) fg_LostFocus();
        if (type == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(event);
            fg_KeyDown(GridToetsen::KeyCode(*ke), GridToetsen::Shift(*ke));
            return true;
        }
        return false;
    }
    if (watched == fg->viewport()) {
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
    }
    return false;
}
