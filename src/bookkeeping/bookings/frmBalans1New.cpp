/*
 * Runs the booking screen of one journal: a grid with its booking lines and an empty line at the
 * end, and side lists that help to fill that line in. Scherm_Load sets the shared grid values,
 * fills the grid and enters the first cell; after that MSHFlexGrid1_GotFocus prepares each cell as
 * the cursor reaches it. Keys pass through eventFilter, which hands them to a side list, the
 * search box or the character rules. Much of the state is shared with other screens through
 * module1ext: the current journal, relation, column and menu button. A side list is read by
 * ZijLijsten, and a picked invoice flows back into the cells and the amount proposal. Closing is
 * refused while the journal must balance and does not.
 */
#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/bookings/frmBalans1New_Hulp.h"

#include "bookkeeping/bookings/BoekingOpzoeken.h"
#include "bookkeeping/bookings/BoekingRegels.h"
#include "bookkeeping/bookings/ZijLijsten.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "bookkeeping/ledger/GrootBoeken.h"
#include "bookkeeping/ledger/frmGrootboekenNew.h"
#include "bookkeeping/ledger/module1ext_Grootboeken.h"
#include "bookkeeping/vat/module1ext_BTW.h"
#include "common/grid/GridInvoer.h"
#include "platform/GridToetsen.h"
#include "platform/RecordSet.h"
#include "platform/TekstBreedte.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Registry.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Rekening1999.h"
#include "shell/module1ext_Schermen.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QTreeWidget>
#include <utility>

using namespace module1ext;
using BoekingRegels::BedragTekst;
using BoekingRegels::LeesBedrag;
using BoekingRegels::LeesGetal;
using platform::FlexGrid;

namespace {

using namespace BalansHulp;
// Text in the grid's own background colour cannot be seen, yet it stays in the cell and is still
// read by the code.
constexpr qint64 Achtergrond = clsFlexgridTest::KleurGrid;

} // namespace

// The open-invoices list's rows: the items as read, each cell's text made when the view draws
// or asks for it. A list of every debtor's open invoices holds tens of thousands of items; one
// item object per row, with a text per column, cost as much again as reading them.
class frmBalans1New::PostenModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;
    // The reset makes the view drop its current index and read everything anew. A pointer or
    // reference to an old item is invalid after this call.
    void Zet(std::vector<ZijLijsten::Item> items) {
        beginResetModel();
        items_ = std::move(items);
        endResetModel();
    }
    void ZetKoppen(QStringList koppen, QList<bool> rechts) {
        koppen_ = std::move(koppen);
        rechts_ = std::move(rechts);
        emit headerDataChanged(Qt::Horizontal, 0, int(koppen_.size()) - 1);
    }
    const std::vector<ZijLijsten::Item>& Items() const { return items_; }
    // The model is a flat table shown in a tree view, so a row must report no children; without
    // this test the view would find the full list again below each row.
    int rowCount(const QModelIndex& ouder = {}) const override {
        return ouder.isValid() ? 0 : int(items_.size());
    }
    int columnCount(const QModelIndex& ouder = {}) const override {
        return ouder.isValid() ? 0 : ZijLijsten::Item::Aantal;
    }
    // The row is checked against the items before it is used as an index. Text is made here on
    // each request and not kept, so any change in the items needs Zet to reach the screen.
    QVariant data(const QModelIndex& i, int rol) const override {
        if (!i.isValid() || size_t(i.row()) >= items_.size()) return {};
        if (rol == Qt::DisplayRole) return items_[size_t(i.row())].Cel(i.column());
        if (rol == Qt::TextAlignmentRole) return uitlijning(i.column());
        return {};
    }
    QVariant headerData(int kolom, Qt::Orientation o, int rol) const override {
        if (o != Qt::Horizontal) return {};
        if (rol == Qt::DisplayRole) return koppen_.value(kolom);
        if (rol == Qt::TextAlignmentRole) return uitlijning(kolom);
        return {};
    }

  private:
    // value() gives false for a column beyond the list, so before ZetKoppen has run each column is
    // aligned left.
    QVariant uitlijning(int kolom) const {
        return int((rechts_.value(kolom) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    std::vector<ZijLijsten::Item> items_;
    QStringList koppen_;
    QList<bool> rechts_;
};

// Makes the labels, the search box and the side lists, all hidden except the labels, and listens
// to the keys of those that can take the focus. Nothing is read here; Scherm_Load does that,
// because the journal can differ at each opening.
frmBalans1New::frmBalans1New()
    : LijstScherm(QString(SchermNaam::frmBalans1New), {"&Afsluiten", "&Invoeren", "&Verwijderen"}) {
    ZetRand(Rand::VastZonderKnoppen);
    for (int i = 0; i < 4; ++i) {
        Label1[i] = new QLabel(this);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
    }
    Label3_ = new QLabel(this);
    Label3_->setObjectName(QStringLiteral("Label3"));
    Label3_->hide();
    Text3_ = new QLineEdit(this);
    Text3_->setObjectName(QStringLiteral("Text3"));
    Text3_->setFrame(false);
    Text3_->hide();
    Text3_->installEventFilter(this);
    // These lists are display only and refuse the focus, so a click on one does not pull the
    // keyboard out of the booking line. ListView3 gets click focus again further down.
    auto lijst = [this](const char* naam) {
        auto* l = new QTreeWidget(this);
        l->setObjectName(QString::fromLatin1(naam));
        l->setRootIsDecorated(false);
        l->setUniformRowHeights(true); // one text line a row: no row is measured on its own
        l->setFocusPolicy(Qt::NoFocus);
        l->hide();
        return l;
    };
    ListView2 = new QTreeView(this);
    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView2->setRootIsDecorated(false);
    ListView2->setUniformRowHeights(true);
    ListView2->setAllColumnsShowFocus(true);
    ListView2->hide();
    // The view does not own a model set on it; the parent given here makes the model go when the
    // view goes.
    posten_ = new PostenModel(ListView2);
    ListView2->setModel(posten_);
    ListView3 = lijst("ListView3");
    // The open-invoices and account-bookings lists take the keyboard when they open.
    for (QAbstractItemView* l : std::initializer_list<QAbstractItemView*>{ListView2, ListView3}) {
        l->setFocusPolicy(Qt::ClickFocus);
        l->installEventFilter(this);
    }
    ListView4 = lijst("ListView4");
    ListView4->setHeaderHidden(true); // one row that speaks for itself
    ListView5 = lijst("ListView5");
    ListView6 = lijst("ListView6");
    ZetRand(Rand::VastZonderKnoppen, QSize(13785, OntwerpHoogte + 75));
    resize(platform::Twips::ToPixels(13785), platform::Twips::ToPixels(OntwerpHoogte));
    // The timer fires once per start and searches for whatever zoekWoord_ holds at that moment,
    // not for the word as it was when the timer was started.
    zoekTimer_.setSingleShot(true);
    connect(&zoekTimer_, &QTimer::timeout, this, [this] { Zoek(zoekWoord_); });
}

// The place in this table is the column number that the rest of the screen uses, so its order is
// tied to the column names, to the help topics and to the cells that ToonBoekingsRegels adds. The
// table is static, so the returned span stays valid after the call.
std::span<const LijstKolom> frmBalans1New::Kolommen() const {
    using F = FlexGrid;
    static const LijstKolom k[AantalKolommen] = {
        {"O", 10, F::flexAlignRightCenter, 5},
        {"Reken", 800, F::flexAlignRightCenter, 5},
        {"Naam Rekening", 2600, F::flexAlignLeftCenter, 30},
        {"Relat", 800, F::flexAlignRightCenter, 5},
        {"Doknr", 900, F::flexAlignRightCenter, 6},
        {"KP", 500, F::flexAlignRightCenter, 2},
        {"Datum", 1150, F::flexAlignRightCenter, 11},
        {"Bedrag", 1300, F::flexAlignRightCenter, 11},
        {"BTW", 800, F::flexAlignRightCenter, 1},
        {"BTWBed", 1300, F::flexAlignRightCenter, 11},
        {"Omschrijving", 4100, F::flexAlignLeftCenter, 30},
        SleutelKolom({}, QStringLiteral("ID"), 10),
    };
    return k;
}

module1ext::SchermStatus frmBalans1New::Status() const {
    return {.ComboKolom = 8, .MagDoorgaan = true, .EersteInvoerKolom = 0, .EnterDoorgeven = true};
}

QString frmBalans1New::HelpOnderwerp() const {
    static const char* onderwerpen[] = {
        "BoekingenKolomRegelnr.htm",   "BoekingenKolomReken.htm",       "BoekingenKolomNaamRekening.htm",
        "BoekingenKolomRelat.htm",     "BoekingenKolomDokNr.htm",       "BoekingenKolomKostPlaats.htm",
        "BoekingenKolomDatum.htm",     "BoekingenKolomBedrag.htm",      "BoekingenKolomBTW.htm",
        "BoekingenKolomBTWBedrag.htm", "BoekingenKolomOmschrijving.htm"};
    // The eleven topics belong to columns 0 to 10. The key column after them, or no column at all,
    // gives an empty topic instead of reading past the array.
    return HuidigeKolom >= 0 && HuidigeKolom <= 10 ? QString::fromLatin1(onderwerpen[HuidigeKolom])
                                                   : QString();
}

namespace {
// What a side list needs to show its header and rows whole: the height, and the width of its
// columns at their contents.
QSize LijstNodig(QTreeWidget* l) {
    // Works from the texts, so it must be called after the rows are in. With a font height of 16,
    // two rows add 2 * (16 + 6) = 44 pixels to the frame and the header.
    const QFontMetrics m(l->font());
    const int rand = 2 * l->frameWidth() + 4;
    int hoogte = rand + (l->isHeaderHidden() ? 0 : l->header()->sizeHint().height());
    int breedte = 0;
    // Each cell counts for its text plus 16 pixels or for its heading, whichever is wider, and the
    // widest row sets the width. A list without rows keeps the frame's width alone, so callers
    // apply a minimum.
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
        hoogte += m.height() + 6;
        int rij = 0;
        for (int c = 0; c < l->columnCount(); ++c)
            rij += std::max(m.horizontalAdvance(l->topLevelItem(i)->text(c)) + 16,
                            l->header()->sectionSizeHint(c));
        breedte = std::max(breedte, rij);
    }
    return {breedte + rand, hoogte};
}
} // namespace

// Call this after adding rows: SchikKnoppen derives the height of the panels from the number of
// rows they hold at that moment.
void frmBalans1New::PasLijstAan(QTreeWidget* l) {
    for (int c = 0; c < l->columnCount(); ++c)
        l->resizeColumnToContents(c);
    SchikKnoppen();
}

void frmBalans1New::SchikKnoppen() {
    // The grid on top with the side lists over its lower part and under it, the go-to box and
    // the labels under them, the close button bottom right. What the screen has beyond its
    // design height goes to the grid, so more lines show.
    auto px = [](int twips) { return platform::Twips::ToPixels(twips); };
    // Space above the design height, and 0 on a smaller screen, so that the grid does not shrink
    // below its own 5045 twips.
    const int extra = std::max(0, height() - px(OntwerpHoogte));
    MSHFlexGrid1->setGeometry(0, 0, width(), px(5045) + extra);
    // Measured from the bottom edge: at the design height the labels stand at 7720 twips, and on a
    // screen 1000 twips higher at 8720. The lists move down with extra, so both keep their
    // distance to each other.
    const int labels = height() - px(OntwerpHoogte - 7720);
    // The labels and lists are made in the constructor. Without them only the grid and the buttons
    // are placed.
    if (Label1[0]) {
        Label1[0]->setGeometry(0, labels, px(1215), px(255));
        Label1[1]->setGeometry(px(1200), labels, px(1935), px(255));
        Label1[2]->setGeometry(px(3360), labels, px(3135), px(255));
        Label1[3]->setGeometry(px(7920), labels, px(3615), px(255));
        // The go-to and search box has a row of its own, so it never covers the labels.
        Label3_->setGeometry(0, labels - px(300), px(1005), px(255));
        Text3_->setGeometry(px(1200), labels - px(300), px(1815), px(255));
        ListView3->setGeometry(0, px(3720) + extra, width(), px(1575));
        const QSize saldo = LijstNodig(ListView6);
        // At least 1575 twips wide and wider when the account name needs it, but the outer min
        // keeps it within the screen.
        ListView6->setGeometry(0, px(3840) + extra, std::min(width(), std::max(px(1575), saldo.width())),
                               std::max(px(855), saldo.height()));
        // The relation panel under the grid; the invoice state and the open invoices under it.
        const int paneel = std::max(px(375), LijstNodig(ListView4).height());
        ListView4->setGeometry(0, px(5280) + extra, width(), paneel);
        // Lists 5 and 2 share this place below the relation panel. That works because
        // ToonListview2 hides the first and KiesPost hides the second.
        const int onder = px(5280) + extra + paneel;
        ListView5->setGeometry(0, onder, width(), std::max(px(615), LijstNodig(ListView5).height()));
        // The open invoices fill the room down to the search box, but no less than 615 and no more
        // than 1980 twips. On a low screen the minimum wins, and the list may then reach over the
        // search box.
        ListView2->setGeometry(0, onder, width(), std::clamp(labels - px(300) - onder, px(615), px(1980)));
    }
    // The close button 120 twips from the right edge, not against the frame.
    const int rechts = width() - px(1050 + 120);
    if (QPushButton* b = Knop(0)) b->setGeometry(rechts, labels - px(20), px(1050), px(260));
    // The other members of the button array keep their place below the visible area.
    if (QPushButton* b = Knop(1)) b->setGeometry(rechts + px(120), height() + px(500), px(975), px(255));
    if (QPushButton* b = Knop(2)) b->setGeometry(rechts, height() + px(500), px(975), px(255));
}

void frmBalans1New::PasGrootteAan() {
    // The journal layout: the grid as wide as its columns plus 240, the screen 1.02 times that;
    // as high as designed, or as the main window's work area allows beyond that.
    int kolommen = 0;
    // Every column counts, also the very narrow ones, so a column added to Kolommen widens the
    // screen without a change here.
    for (const LijstKolom& k : Kolommen())
        kolommen += k.breedte;
    // The multiplication comes before the division to keep the 2 percent in whole numbers: a
    // column total of 14260 gives 14500 * 102 / 100 = 14790 twips.
    QSize ontwerp((kolommen + 240) * 102 / 100, OntwerpHoogte + 75);
    if (QMdiSubWindow* sub = SubWindow(); sub && sub->mdiArea()) {
        // The work area is in pixels and the design in twips, so it is converted before the two
        // are compared. The height may grow to the area; the width may only shrink to it. The
        // lower bound of 1 by 1 avoids an empty size while the area has none yet.
        const QSize vp = sub->mdiArea()->viewport()->size();
        const QSize ruimte(platform::Twips::FromPixels(vp.width()), platform::Twips::FromPixels(vp.height()));
        if (ruimte.height() > ontwerp.height()) ontwerp.setHeight(ruimte.height());
        ontwerp = ontwerp.boundedTo(ruimte.expandedTo(QSize(1, 1)));
    }
    ZetRand(Rand::VastZonderKnoppen, ontwerp);
}

// --- cells -------------------------------------------------------------------------------------

QString frmBalans1New::Cel(int kolom) const {
    return MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), kolom);
}
void frmBalans1New::ZetCel(int kolom, const QString& tekst) {
    MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), kolom, tekst);
}
// Row 0 holds the headings. The first booking line therefore has nothing above it and gets an
// empty text rather than a heading.
QString frmBalans1New::CelBoven(int kolom) const {
    const int r = MSHFlexGrid1->Row() - 1;
    return r >= 1 ? MSHFlexGrid1->TextMatrix(r, kolom) : QString();
}
int frmBalans1New::Rij() const {
    return MSHFlexGrid1->Row();
}
// Element 1 of the shared journal row is its kind. Trimmed here, so that the comparisons with one
// letter hold when the value carries spaces.
QString frmBalans1New::Soort() const {
    return HuidigDagboek.value(1).trimmed();
}

void frmBalans1New::Kleur(int kolom, bool onzichtbaar) {
    MSHFlexGrid1->ZetCelVoorkleur(Rij(), kolom, onzichtbaar ? Achtergrond : 0);
}

// Text that is no number is answered with false without a lookup, so an empty or half-typed
// account cell can be passed as it is.
bool frmBalans1New::IsBtwRekening(const QString& rekening) const {
    const auto n = LeesGetal(rekening);
    return n && BoekingOpzoeken::IsBtwRekening(*n);
}

void frmBalans1New::ToonRegelNummer(const QString& nummer, bool inLabel2) {
    (inLabel2 ? Label1[2] : Label1[1])->setText("Regelnummer: " + nummer);
}

void frmBalans1New::ToonSaldoLabel() {
    Label1[3]->setText("Saldo  " + HuidigDagboek.value(0).trimmed() + "  " + BedragTekst(DagboekSaldo));
}

// --- load and layout ---------------------------------------------------------------------------

void frmBalans1New::Scherm_Load() {
    // The grid values are shared between screens and may still hold those of the one used before,
    // so each is set here before the grid is filled or a cell entered.
    EersteInvoerKolom = 0;
    HuidigeKolom = 0;
    AlleenOmzetRekeningen = false;
    DagboekVerschil = {};
    ComboKolom = 8;
    EnterDoorgeven = true;
    TypenToegestaan = true;
    WaardeGeldig = true;
    LijstModus = false;
    SetCaption("BoekingenOverzichtScherm Dagboek " + HuidigDagboek.value(0).trimmed() + QString(95, ' ') +
               " Boekingsperiode:  " + BoekingsPeriodeVan + " tot en met " + BoekingsPeriodeTot + QString(10, ' ') +
               "Boekjaar: " + AdminBoekjaar);
    // The home screen cannot be used while a journal is open. Scherm_Unload enables it again, and
    // a refused close disables it once more.
    if (QWidget* thuis = MenuRoute::Scherm(QString(SchermNaam::frmBoekhouding))) thuis->setEnabled(false);
    PasGrootteAan();
    Text3_->setFocusPolicy(Qt::ClickFocus);
    Label1[0]->setText(HuidigeDatabaseNaam);
    Label3_->hide();
    for (QWidget* l : std::initializer_list<QWidget*>{ListView2, ListView3, ListView4, ListView5, ListView6})
        l->hide();
    // The controller's edit box passes its characters to the screen first.
    if (QLineEdit* box = clsmshflexgrid.EditBox()) box->installEventFilter(this);
    // The collective accounts that the amount proposal and the relation rules compare with.
    frmBoekhouding::BepalenCenDSubAdminRekening();
    // Filling the grid leaves an empty line at the end, which is why the cursor can go to the last
    // row directly afterwards to begin a new booking.
    ToonBoekingsRegels();
    MSHFlexGrid1->SetRow(MSHFlexGrid1->Rows() - 1);
    MSHFlexGrid1->SetCol(0);
    GridKolomIndex = 0;
    Registry::Instance().RegGet(QStringLiteral("StandaardRekening"));
    // Without a stored setting the answer is "J"; F6 in Form_KeyDown switches it between "J" and
    // "N".
    if (StandaardRekeningJN.trimmed().isEmpty()) StandaardRekeningJN = QStringLiteral("J");
    zijSprong_ = 1;
    verwijderKlaar_.clear();
    clsmshflexgrid.blnStartFormulier = true;
    // Opened from the overview, the screen must stand on an existing line instead of the new one:
    // its number goes into ZoekTekst and the controller searches column 0 for it. The action is
    // cleared first, so that no line counts as being edited.
    if (BoekingVanuitOverzicht) {
        RegelOpen = false;
        HuidigeActie.clear();
        MagDoorgaan = false;
        ZoekTekst = HuidigRegelNummer;
        GridKolomIndex = 0;
        clsmshflexgrid.MSHZoekFunctie(0, 0);
        zijSprong_ = 1;
    }
    // Must be set before the cell is entered, as MSHFlexGrid1_GotFocus reads it to decide whether
    // to go on to the account cell. When a line from the overview was looked up, the cursor has to
    // stay there.
    naarRekening_ = !BoekingVanuitOverzicht;
    clsmshflexgrid.fg_EnterCell();
}

// Redrawing is off while the columns change, and a column index left by another grid that lies
// beyond the last column goes back to 0.
void frmBalans1New::ZetGridKolommen() {
    auto* g = MSHFlexGrid1;
    g->SetRedraw(false);
    ZetKolommen(Kolommen());
    if (GridKolomIndex > ID) GridKolomIndex = 0;
    // The search box can stay visible but is not opened here, and it is hidden when the screen was
    // reached by the booking menu button.
    Text3_->setVisible(Text3_->isVisible() && HuidigeMenuKnop != MenuCode::Boeken);
    Label1[2]->hide();
    g->SetRedraw(true);
}

void frmBalans1New::ZetZoekGridKolommen() {
    using F = FlexGrid;
    // This layout has a journal column and no relation column, so columns 1 to 3 mean something
    // else than in Kolommen: 3 is the account name here and the relation there. From column 4 on
    // both layouts agree.
    static const LijstKolom k[AantalKolommen] = {{"O", 80, F::flexAlignRightCenter, 0},
                                                 {"Dagboek", 1150, F::flexAlignLeftCenter, 0},
                                                 {"Reken", 900, F::flexAlignRightCenter, 5},
                                                 {"Naam Rekening", 2250, F::flexAlignLeftCenter, 30},
                                                 {"Doknr", 1000, F::flexAlignRightCenter, 6},
                                                 {"KP", 500, F::flexAlignRightCenter, 2},
                                                 {"Datum", 1250, F::flexAlignRightCenter, 10},
                                                 {"Bedrag", 1400, F::flexAlignRightCenter, 11},
                                                 {"BTW", 750, F::flexAlignRightCenter, 1},
                                                 {"BTWBed", 1050, F::flexAlignRightCenter, 11},
                                                 {"Omschrijving", 3700, F::flexAlignLeftCenter, 30},
                                                 {"ID", 10, F::flexAlignLeftCenter, 4}};
    MSHFlexGrid1->SetRedraw(false);
    ZetKolommen(k);
    if (GridKolomIndex > ID) GridKolomIndex = 0;
    MSHFlexGrid1->SetRedraw(true);
}

// Reads the lines of the current journal and writes them in two steps: first all texts into rijen,
// then into the grid, so the number of rows is known before a cell is set. When the read fails the
// columns are laid out and the rows are left alone.
void frmBalans1New::ToonBoekingsRegels() {
    auto rs = mutatie_.GetMutatieBoeken(HuidigDagboek.value(0), HuidigDagboek.value(1),
                                        HuidigDagboek.value(2), HuidigDagboek.value(3), QString());
    ZetGridKolommen();
    if (!rs || !rs->IsOpen()) return;
    auto* g = MSHFlexGrid1;
    g->SetRedraw(false);
    // A joined query may name a column with or without its table. The second name is tried only
    // when the first is not found; otherwise the index stays negative.
    const auto idx = [&](const char* a, const char* b = nullptr) {
        int i = rs->Index(QString::fromLatin1(a));
        if (i < 0 && b) i = rs->Index(QString::fromLatin1(b));
        return i;
    };
    const int iRegel = idx("REGEL", "TABELB.REGEL"), iReken = idx("TABELB.REKEN", "REKEN"),
              iNaam = idx("NAAMREKENI"), iRelat = idx("RELAT"), iFak = idx("FAKTUUR"),
              iKp = idx("KOSTPLAATS"), iDatum = idx("DATUM", "TABELB.DATUM"),
              iBedrag = idx("TABELB.BEDRAG", "BEDRAG"), iBtwBedrag = idx("BTW_BEDRAG"),
              iCode = idx("TABELB.BTW_CODE", "BTW_CODE"), iBtwRek = idx("BTW_REK", "TABELB.BTW_REK"),
              iOms = idx("OMSCHRIJV");
    // In a normal journal the amount is shown with its VAT: 100,00 with 21,00 VAT shows as 121,00.
    // In the other kinds the same line shows 100,00.
    const bool normaal = Soort() == QLatin1String("N");
    std::vector<QStringList> rijen;
    std::vector<std::pair<bool, bool>> verborgen; // VAT code, VAT amount
    rijen.reserve(rs->RecordCount());
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        QStringList r;
        r << QString::number(rs->Int(iRegel)) << QString::number(rs->Int(iReken)) << rs->Text(iNaam);
        // Relation, document and cost centre 0 mean none and are shown as empty cells. The line
        // and account numbers above are shown whatever their value.
        r << (rs->Int(iRelat) == 0 ? QString() : QString::number(rs->Int(iRelat)));
        r << (rs->Int(iFak) == 0 ? QString() : QString::number(rs->Int(iFak)));
        r << (rs->Int(iKp) == 0 ? QString() : QString::number(rs->Int(iKp)));
        const QDate d = rs->Date(iDatum);
        r << (d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString());
        const platform::Bedrag bedrag = rs->Amount(iBedrag), btw = rs->Amount(iBtwBedrag);
        r << BedragTekst(normaal ? bedrag + btw : bedrag);
        const qint64 code = rs->Int(iCode);
        // A line booked on the VAT account itself shows no code, as it is the VAT and does not
        // carry any.
        const bool metBtw = code != 0 && rs->Int(iReken) != rs->Int(iBtwRek);
        r << (metBtw ? QString::number(code) : QStringLiteral("0"));
        const bool metBtwBedrag = metBtw && !rs->IsNull(iBtwBedrag);
        r << (metBtwBedrag ? BedragTekst(btw) : BedragTekst({}));
        QString oms = rs->Value(iOms).toString();
        // Four spaces in a row are taken as a deliberate layout within the description, which is
        // then kept whole, outer spaces included.
        if (!oms.contains(QLatin1String("    "))) oms = oms.trimmed();
        // The key is a running number from 1: it is taken before the row is added, so the first
        // row sees size 0 and gets 1.
        r << oms << QString::number(rijen.size() + 1);
        rijen.push_back(std::move(r));
        // The colours are remembered per row, because the grid has no such row yet. The cells
        // still get "0" and a zero amount as text, which the code can read while the user sees
        // nothing.
        verborgen.emplace_back(!metBtw, !metBtwBedrag);
    }
    // One row for the headings and one for the new line: three bookings give five rows, with the
    // bookings in 1 to 3 and the empty line in 4.
    g->SetRows(int(rijen.size()) + 2);
    for (int i = 0; i < int(rijen.size()); ++i) {
        for (int c = 0; c < AantalKolommen; ++c)
            g->SetTextMatrix(i + 1, c, rijen[i].value(c));
        if (verborgen[i].first) g->ZetCelVoorkleur(i + 1, BTW, Achtergrond);
        if (verborgen[i].second) g->ZetCelVoorkleur(i + 1, BTWBed, Achtergrond);
    }
    // The last row may have held a booking before this refill, so its cells are emptied one by
    // one.
    for (int c = 0; c < AantalKolommen; ++c)
        g->SetTextMatrix(g->Rows() - 1, c, {});
    g->SetRedraw(true);
    // The journal balance is worked out again only when booking, since it is the figure that the
    // amount proposal and the close check lean on.
    if (HuidigeMenuKnop == MenuCode::Boeken) {
        frmBoekhouding::BerekenDagboeksaldo(this);
        g->SetRow(g->Rows() - 1);
    }
}

// --- balance and correction labels ------------------------------------------------------------

void frmBalans1New::ToonSaldoEnCorrectie(int KeyCode) {
    // Keeps the labels in step with the amount in the current line. Line number "0" is no booking
    // and leaves the labels as they are.
    if (Cel(Regel) == QLatin1String("0")) return;
    // An empty amount on a line with an account becomes "0" for the length of this method, so that
    // it can be read as a number. The cell is emptied again near the end.
    if (isGetal(Cel(Reken)) && Cel(Bedrag).isEmpty()) ZetCel(Bedrag, QStringLiteral("0"));
    const auto bedrag = LeesBedrag(Cel(Bedrag));
    // Enter in the description ends the line, and what remains is kept for the check at closing: a
    // balance of 121,00 with an amount of -121,00 leaves 0,00. An unreadable amount counts as
    // nothing, so the balance remains.
    if (MSHFlexGrid1->Col() == Omschrijving && KeyCode == GridToetsen::vbKeyReturn)
        DagboekVerschil = bedrag ? *bedrag + DagboekSaldo : DagboekSaldo;
    if (bedrag && isGetal(Cel(Regel))) ToonSaldoLabel();
    // Three cases share this label: Enter with the cursor in column 7 clears the correction, Enter
    // in column 0 of a line with an account shows amount plus balance, and Escape in column 7
    // shows the amount alone.
    const QString correctie = QStringLiteral("Correctie:") + QString(16, ' ');
    if (KeyCode == GridToetsen::vbKeyReturn && HuidigeKolom == 7)
        Label1[2]->setText(correctie + BedragTekst({}));
    if (KeyCode == GridToetsen::vbKeyReturn && HuidigeKolom == 0 && isGetal(Cel(Reken)))
        Label1[2]->setText(correctie + BedragTekst(bedrag.value_or(platform::Bedrag()) + DagboekSaldo));
    if (KeyCode == GridToetsen::vbKeyEscape && HuidigeKolom == 7)
        Label1[2]->setText(correctie + BedragTekst(bedrag.value_or(platform::Bedrag())));
    if (Cel(Bedrag) == QLatin1String("0")) ZetCel(Bedrag, {});
    Label1[2]->show();
}

// --- focus in the grid -------------------------------------------------------------------------

void frmBalans1New::MSHFlexGrid1_GotFocus() {
    auto* g = MSHFlexGrid1;
    // Without a booking row there is no cell to prepare, and row 0 is the heading.
    if (g->Rows() < 2 || Rij() < 1) return;
    const int kolom = g->Col();
    // The screen opens with the keyboard in the new line's account cell: once the line is
    // taken (the period said, the row kept), the Enter of the line-number column is given.
    // A key typed before that (the user's own Enter) cancels it.
    if (naarRekening_ && kolom == Regel && Cel(Regel).isEmpty())
        QMetaObject::invokeMethod(
            this,
            [this] {
                // This runs later from the event queue, so every condition is tested again. The
                // exchange clears the flag at once, which makes the step happen a single time. The
                // box is held in a QPointer because the first Enter may destroy it before the
                // release is sent.
                QPointer<QLineEdit> box = clsmshflexgrid.EditBox();
                if (!std::exchange(naarRekening_, false) || !IsLoaded() || MSHFlexGrid1->Col() != Regel ||
                    !Cel(Regel).isEmpty() || !box || QApplication::focusWidget() != box)
                    return;
                // This Enter is the screen's own step, not the user's: the period message that
                // the opening showed stands when the Enter only cleared the status bar.
                auto& hoofd = MDIForm1::Instance();
                const bool periode = !periodeTekst_.isEmpty() && hoofd.PanelTekst(3) == periodeTekst_;
                // The whole key, its release included: the release sets the column's entry rules.
                QKeyEvent op(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                QApplication::sendEvent(box, &op);
                QKeyEvent los(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                if (box) QApplication::sendEvent(box, &los);
                if (periode && IsLoaded() &&
                    hoofd.PanelTekst(3).startsWith(QLatin1String(Melding::AdministratiesStaanIn)))
                    ToonPeriodeTekst();
            },
            Qt::QueuedConnection);
    // A picker's load sets the shared grid values for its own list; back in this grid they are
    // this screen's again.
    TypenToegestaan = true;
    LijstModus = false;
    EnterDoorgeven = true;
    EersteInvoerKolom = 0;
    const QString soort = Soort();
    const bool vi = soort == QLatin1String("V") || soort == QLatin1String("I");
    if (kolom == 0) {
        // A line number belongs to a line that has an account; on the empty line the label is
        // cleared.
        if (isGetal(Cel(Reken)))
            ToonRegelNummer(HuidigRegelNummer);
        else
            Label1[1]->clear();
        // The list may be shorter than the grid has columns and is lengthened before it is
        // indexed. It then holds the row as it stood when the cursor came to column 0; element 0
        // itself is not written.
        while (GridRegelWaarden.size() < g->Cols())
            GridRegelWaarden << QString();
        for (int c = 1; c < g->Cols(); ++c)
            GridRegelWaarden[c] = Cel(c);
        // At the opening the booking period is announced. Later visits to column 0 clear the
        // status bar, except for the message on the journal balance, which Form_QueryUnload looks
        // for in that same panel.
        if (clsmshflexgrid.blnStartFormulier) {
            ToonPeriodeTekst();
        } else if (!MDIForm1::Instance().PanelTekst(3).startsWith(
                       QLatin1String("Het dagboeksaldo is niet 0"))) {
            MDIForm1::Instance().VerwijderMededeling();
        }
        if (VorigeMenuKnop.startsWith(QLatin1String("menuknop3")) || HuidigeMenuKnop == MenuCode::Boeken)
            ComboKolom = 8;
    } else {
        // Being in any column but the first means that a line is being worked on. Form_KeyDown
        // opens the search box and starts a new line only while HuidigeActie is empty.
        RegelOpen = true;
        HuidigeActie = Wijzigen;
    }
    switch (kolom) {
    case Relat:
        if (Cel(Relat).isEmpty()) ZetCel(Relat, QStringLiteral("0"));
        break;
    case Doknr:
        WaardeGeldig = true;
        // A number is proposed for a new line only, recognised by its empty line number. An
        // existing line without a document number keeps its empty cell.
        if (Cel(Doknr).isEmpty() && Cel(Regel).isEmpty()) BepaalDocumentNummer();
        break;
    case KP:
        if (Cel(KP).isEmpty()) ZetCel(KP, QStringLiteral("0"));
        break;
    case Datum:
        // A new line takes the date of the line above it, so a series of bookings on one day needs
        // it once. The first row has no line above and gets today's date.
        if (Cel(Datum).isEmpty())
            ZetCel(Datum, Rij() == 1 ? QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))
                                     : CelBoven(Datum));
        break;
    case Bedrag: {
        if (Cel(Bedrag).isEmpty()) ZetCel(Bedrag, QStringLiteral("0"));
        // Proposals are made for a zero amount only, so what the user has entered stands. In a
        // sales or purchase journal the last row first tries the journal balance; a VAT account
        // then tries the sum of its document.
        bool nul = LeesBedrag(Cel(Bedrag)).value_or(platform::Bedrag()).IsNul();
        // "#0" of the balance: a balance under half a unit counts as none.
        const bool saldo = std::llabs(DagboekSaldo.InCenten()) >= 50;
        // With a balance of 0,50 or more either way the new line gets the balance, and nul turns
        // false so that the document sum below does not replace it. A balance of 0,49 is passed
        // over.
        if (vi && Rij() == g->Rows() - 1 && nul && saldo) {
            ZetCel(Bedrag, BedragTekst(DagboekSaldo));
            nul = false; // the balance closes the invoice: it stands
        }
        if (vi && nul && IsBtwRekening(Cel(Reken))) {
            // The invoice so far; without a document number or a line of it the cell stays.
            if (const auto doc = LeesGetal(Cel(Doknr))) {
                if (const auto som = BoekingOpzoeken::DocumentSomVanSoort(soort, *doc))
                    ZetCel(Bedrag, BedragTekst(platform::Bedrag::Centen(*som)));
            }
        }
        break;
    }
    case BTW: {
        ComboKolom = 8;
        HuidigeBoekingsDatum = Cel(Datum);
        clsmshflexgrid.intinitiatie = 0;
        // The code is proposed from the VAT account set for the relation, for a creditor in a
        // purchase journal and a debtor in a sales journal. Any other combination leaves the text
        // empty, which reads as no number, and the cell keeps its value.
        QString btwRek;
        if (soort == QLatin1String("I") && HuidigeSubAdmin == QLatin1String("C") && HuidigRelatieNummer != 0)
            btwRek = BoekingOpzoeken::RelatieBtwRekening(QStringLiteral("C"), HuidigRelatieNummer);
        if (soort == QLatin1String("V") && HuidigeSubAdmin == QLatin1String("D") && HuidigRelatieNummer != 0)
            btwRek = BoekingOpzoeken::RelatieBtwRekening(QStringLiteral("D"), HuidigRelatieNummer);
        // Two lookups have to succeed: an account above 0 and a code that belongs to it. If either
        // fails nothing is written, so an existing code is not lost.
        if (const auto rek = LeesGetal(btwRek); rek && *rek > 0) {
            if (const auto code = BoekingOpzoeken::BtwCodeVanRekening(*rek)) ZetCel(BTW, QString::number(*code));
        }
        break;
    }
    default:
        break;
    }
}

void frmBalans1New::ToonPeriodeTekst() {
    // The lines of this screen are those of the booking period, whatever report period was set.
    periodeTekst_ = BoekingRegels::PeriodeTekst(BoekingsPeriodeVan, BoekingsPeriodeTot, AdminBoekjaar);
    groen(periodeTekst_);
}

// --- the VAT-code list ---------------------------------------------------------------------------

void frmBalans1New::VulCombo1(QComboBox* cb) {
    // The list belongs to the VAT column. In another column the box is left as it was.
    if (!cb || MSHFlexGrid1->Col() != BTW) return;
    cb->clear();
    const QString soort = Soort();
    auto voegToe = [&](int code) {
        btw_.GetBTW(code);
        const QString rek = BTWRekeningen[code];
        const double perc = BTWPercentages[code].replace(',', '.').toDouble();
        return std::pair{LeesGetal(rek).value_or(0), perc};
    };
    // Outside the sales and purchase journals a line with a relation kind gets no codes at all,
    // not even 0. Otherwise 0 is offered, and the codes 1 to 8 are added only for the account
    // kinds listed here.
    if (soort != QLatin1String("V") && soort != QLatin1String("I")) {
        if (!HuidigeSubAdmin.isEmpty()) return;
        cb->addItem(QStringLiteral("0"));
        static const QStringList soorten{"K", "A", "P", "O", "V"};
        if (soorten.contains(HuidigeRekeningSoort.trimmed().toUpper()))
            for (int code = 1; code <= 8; ++code) {
                const auto [rek, perc] = voegToe(code);
                if (rek >= 1 && perc > 0) cb->addItem(QString::number(code));
            }
    } else {
        cb->addItem(QStringLiteral("0"));
        const bool debiteur = HuidigeSubAdmin == QLatin1String("D"),
                   crediteur = HuidigeSubAdmin == QLatin1String("C");
        // A relation number on an account without relation kind. The line itself does not say
        // whether it is a purchase or a sale, so the journal kind decides in the two tests below.
        const bool relatieOpGewone =
            !debiteur && !crediteur && LeesGetal(Cel(Relat)).value_or(0) != 0 && HuidigeSubAdmin.isEmpty();
        const bool inkoop = crediteur || (!debiteur && relatieOpGewone && soort == QLatin1String("I"));
        const bool verkoop = debiteur || (!crediteur && relatieOpGewone && soort == QLatin1String("V"));
        // A purchase offers the codes of input tax, a sale those of tax to be paid. When neither
        // holds, 0 is the one choice left.
        for (int code = 1; code <= 8; ++code) {
            if (!(inkoop && BoekingRegels::IsVoorbelasting(code)) &&
                !(verkoop && BoekingRegels::IsAfTeDragen(code)))
                continue;
            const auto [rek, perc] = voegToe(code);
            // The percentage is rounded before the test: 0.5 becomes 1 and is offered, 0.4 becomes
            // 0 and is not. The branch for the other journals takes any percentage above 0.
            if (rek > 0 && std::llround(perc) >= 1) cb->addItem(QString::number(code));
        }
    }
    cb->setCurrentIndex(0);
}

// The two keys that would suggest entering a new code only bring up this message; the list itself
// is not changed.
void frmBalans1New::Combo1_KeyDown(int KeyCode, int, QComboBox*) {
    if (MSHFlexGrid1->Col() == BTW &&
        (KeyCode == GridToetsen::vbKeyF1 || KeyCode == GridToetsen::vbKeyInsert))
        groen(QStringLiteral("U kunt hier een BTW-rekening selecteren, niet invoeren."));
}

// --- form-level keys and characters ------------------------------------------------------------

void frmBalans1New::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    // Set again at each key, so an arrow to the left or right blocks going on for that one key
    // press and the next key lifts it.
    MagDoorgaan = !(KeyCode == GridToetsen::vbKeyLeft || KeyCode == GridToetsen::vbKeyRight);
    const QString soort = Soort();
    if (KeyCode == GridToetsen::vbKeyF6 && (soort == QLatin1String("V") || soort == QLatin1String("I")))
        StandaardRekeningJN =
            StandaardRekeningJN == QLatin1String("J") ? QStringLiteral("N") : QStringLiteral("J");
    // F5 in the first column starts the check on the invoices. The key is set to 0 to mark it as
    // handled, before the check can move the focus.
    if (KeyCode == GridToetsen::vbKeyF5 && MSHFlexGrid1->Col() == 0) {
        KeyCode = 0;
        ControleerFacturenInEvenwicht();
        return;
    }
    // F3 and the digit 0 in the line-number column open the search and go-to-line box; the
    // grid controller hands neither to the grid's own key handler.
    const bool inGrid = QApplication::focusWidget() == clsmshflexgrid.EditBox();
    // Only while no line is being edited, as HuidigeActie shows; during editing a 0 is an ordinary
    // digit. F3 opens the box without text, the digit 0 with the current line number.
    if (inGrid && MSHFlexGrid1->Col() == 0 && HuidigeActie.isEmpty() &&
        (KeyCode == GridToetsen::vbKeyF3 || GridToetsen::KeypadAlsCijfer(KeyCode) == '0')) {
        HuidigeKolom = 0;
        OpenZoekVak(KeyCode == GridToetsen::vbKeyF3,
                    KeyCode == GridToetsen::vbKeyF3 ? QString() : Cel(Regel));
        KeyCode = 0;
        return;
    }
    // After a save the cursor waits in the line-number column of the new line, where the next
    // line begins with Enter. A digit typed there is the start of that line's account: the line
    // is begun as Enter begins it and the digit goes on into the account cell, rather than being
    // lost or opening the go-to-line box halfway through the number (1205 went to a line and the
    // keys after it into that line's account).
    const int toets = GridToetsen::KeypadAlsCijfer(KeyCode);
    // The digit 0 is left out, as it has opened the go-to box above. The conditions below narrow
    // this to the last row with an empty line number, so a digit on an existing line does not
    // begin a new booking.
    const bool cijfer = toets >= '1' && toets <= '9';
    if (inGrid && cijfer && MSHFlexGrid1->Col() == 0 && HuidigeActie.isEmpty() && !Text3_->isVisible() &&
        Cel(Regel).isEmpty() && MSHFlexGrid1->Row() == MSHFlexGrid1->Rows() - 1) {
        QWidget* box = clsmshflexgrid.EditBox();
        // The press and the release are both sent, because the release sets the entry rules of the
        // next column. Sent events are handled at once, so the column and focus tested afterwards
        // are already the new ones.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box, &enter);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box, &los);
        // Only when the line began: the digit then reaches the account cell's box.
        if (QApplication::focusWidget() != box || MSHFlexGrid1->Col() != Reken) KeyCode = 0;
    }
}

void frmBalans1New::Form_KeyPress(int& KeyAscii) {
    // These keys act as keys and not as characters. Setting the value to 0 tells the caller that
    // nothing is left to type.
    if (KeyAscii == GridToetsen::vbKeyTab || KeyAscii == GridToetsen::vbKeyReturn ||
        KeyAscii == GridToetsen::vbKeyEscape) {
        KeyAscii = 0;
        return;
    }
    const int kolom = MSHFlexGrid1->Col();
    const QString tekst = platform::TekenTekst(KeyAscii);
    const QChar teken = tekst.size() == 1 ? tekst.at(0) : QChar();
    if (kolom == Doknr) intEnterTeller = 0;
    // A digit replaces the whole code instead of being added to it: 4 typed over 1 gives 4, not
    // 14. A percentage of 0 gives no message.
    if (kolom == BTW && teken.isDigit()) {
        ZetCel(BTW, QString(teken));
        clsmshflexgrid.Muis();
        const int perc = BerekenBTWPercentage(teken.digitValue());
        if (perc != 0) groen("Het BTW-percentage is: " + QString::number(perc));
        KeyAscii = 0;
        return;
    }
    // Accounts and relations are numbers, so any other printable character is taken as the start
    // of a search by name and opens the picker. Digits and Backspace go on to the cell.
    if ((kolom == Reken || kolom == Relat) && !teken.isDigit() && KeyAscii != GridToetsen::vbKeyBack &&
        KeyAscii >= GridToetsen::vbKeySpace) {
        // The character is kept before KeyAscii is set to 0, since the picker still needs it.
        const int karakter = KeyAscii;
        KeyAscii = 0;
        if (kolom == Reken) {
            OpenPicker(QString(SchermNaam::frmGrootboekenNew));
            if (auto* g = dynamic_cast<frmGrootboekenNew*>(
                    MenuRoute::Scherm(QString(SchermNaam::frmGrootboekenNew))))
                g->SetcpKarakteruitBalans1(karakter);
            return;
        }
        const QString naam = HuidigeSubAdmin == QLatin1String("C")   ? QString(SchermNaam::frmCrediteurenNew)
                             : HuidigeSubAdmin == QLatin1String("D") ? QString(SchermNaam::frmDebiteurenNew)
                             : HuidigeSubAdmin == QLatin1String("S")
                                 ? QString(SchermNaam::frmSubAdministratiesNew)
                                 : QString();
        // On an account without relation kind there is no list to open. The character has been
        // taken by then, so it does not end up in the relation cell either.
        if (naam.isEmpty()) return;
        GeefKarakterAanRelatieLijst(MenuRoute::Scherm(naam), karakter);
        OpenPicker(naam);
    }
}

bool frmBalans1New::eventFilter(QObject* watched, QEvent* event) {
    // Any key in the edit box, typed or sent by the code, cancels the pending step to the account
    // cell. The step itself clears the flag before it sends its Enter, so it does not stop itself.
    if (event->type() == QEvent::KeyPress && watched == clsmshflexgrid.EditBox()) naarRekening_ = false;
    if (event->type() == QEvent::FocusIn && watched == clsmshflexgrid.EditBox()) {
        // While a picker is open the keyboard belongs to it: the booking grid's own moves after
        // the Enter that opened it must not take it back.
        for (QLatin1String naam :
             {SchermNaam::frmGrootboekenNew, SchermNaam::frmKostenPlaatsNew, SchermNaam::frmDebiteurenNew,
              SchermNaam::frmCrediteurenNew, SchermNaam::frmSubAdministratiesNew})
            if (auto* kiezer = qobject_cast<Form*>(FormRegistry::FindByName(QString(naam)));
                kiezer && module1ext::IsZichtbaar(*kiezer)) {
                // The focus goes to the first visible picker in this order. The event is still let
                // through, so the edit box handles its own focus change as usual.
                kiezer->ZetFocusInInvoer();
                return false;
            }
    }
    // Both the press and the release are looked at. The press picks or closes, while the release
    // follows the cursor, because by then the view has moved to its new row.
    if ((watched == ListView2 || watched == ListView3) &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const int code = GridToetsen::KeyCode(*static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::KeyRelease) {
            if (watched == ListView2) ListView2_KeyUp(code);
            return false;
        }
        // The bookings list is for reading: Enter and Escape both close it, and the other keys go
        // to the view for moving and scrolling.
        if (watched == ListView3) {
            if (code != GridToetsen::vbKeyReturn && code != GridToetsen::vbKeyEscape) return false;
            SluitListview3();
            return true;
        }
        // Only these four keys are taken from the view. The arrow and page keys must reach it, or
        // the cursor in the list would not move.
        if (code != GridToetsen::vbKeyReturn && code != GridToetsen::vbKeyEscape &&
            code != GridToetsen::vbKeyF1 && code != GridToetsen::vbKeyF5)
            return false;
        ListView2_KeyDown(code);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (watched == Text3_) {
            const int code = GridToetsen::KeyCode(*ke);
            // The text is copied before Text3_KeyDown runs. The four keys listed below are
            // finished by that call and go no further, so Tab does not leave the box and Enter is
            // handled once.
            const QString t = ke->text();
            Text3_KeyDown(code);
            if (code == GridToetsen::vbKeyReturn || code == GridToetsen::vbKeyEscape ||
                code == GridToetsen::vbKeyDown || code == GridToetsen::vbKeyTab)
                return true;
            // Text3_KeyPress answers whether the box may have the character, and true from this
            // filter keeps it away, hence the negation. Backspace is tested apart as well, for an
            // event that carries no text.
            if (t.size() == 1 &&
                (t[0].unicode() >= GridToetsen::vbKeySpace || t[0].unicode() == GridToetsen::vbKeyBack))
                return !Text3_KeyPress(t[0]);
            if (ke->key() == Qt::Key_Backspace) return !Text3_KeyPress(QChar(GridToetsen::vbKeyBack));
            return false;
        }
        if (watched == clsmshflexgrid.EditBox()) {
            const QString t = ke->text();
            // A plain printable character passes the screen's own rules before it reaches the
            // cell. When they set it to 0 it has been used, for a VAT code or to open a picker,
            // and the edit box must not add it too.
            if (t.size() == 1 && t[0].unicode() >= GridToetsen::vbKeySpace &&
                ke->modifiers() == Qt::NoModifier) {
                int ascii = t[0].unicode();
                Form_KeyPress(ascii);
                if (ascii == 0) return true;
            }
            return false;
        }
    }
    return LijstScherm::eventFilter(watched, event);
}

// --- pickers -------------------------------------------------------------------------------------

void frmBalans1New::OpenPicker(const QString& naam) {
    // The cell is left before the picker opens, so the controller has finished with it by the time
    // the picker writes a choice into the line.
    clsmshflexgrid.fg_leavecell();
    // The account that stood in the line is remembered when the account picker opens; 0 when the
    // cell holds no number.
    if (naam == SchermNaam::frmGrootboekenNew) VorigeRegelRekening = LeesGetal(Cel(Reken)).value_or(0);
    // The picker's load sets the shared column for its own grid; this grid's controller goes on
    // from the column it stood in, so the typed text never lands in another cell.
    const int kolom = GridKolomIndex;
    MenuRoute::ToonScherm(naam);
    GridKolomIndex = kolom;
}

// D, C and S each have their own list. With another kind or none this does nothing, so callers
// need not test it first.
void frmBalans1New::OpenRelatiePicker(const QString& soort) {
    if (soort == QLatin1String("C"))
        OpenPicker(QString(SchermNaam::frmCrediteurenNew));
    else if (soort == QLatin1String("D"))
        OpenPicker(QString(SchermNaam::frmDebiteurenNew));
    else if (soort == QLatin1String("S"))
        OpenPicker(QString(SchermNaam::frmSubAdministratiesNew));
}

// --- side lists ----------------------------------------------------------------------------------
// What each list shows comes from ZijLijsten; here the lists are laid out, placed and shown, and
// their keys handled.

namespace {

// Describes one column of a side list. Widths are in twips and are converted when the headings are
// set, so the tables below do not depend on the screen's resolution.
struct LijstKop {
    const char* kop;
    int breedte; // twips; 0: a hidden column the screen still reads
    bool rechts;
};

// Right-aligned columns drawn so by the list, not stored in every row: a list of every debtor's
// open invoices holds tens of thousands of rows.
class Uitlijning : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // One entry per column, in column order. A column beyond the list gives false and keeps its
    // normal alignment.
    QList<bool> rechts;

  protected:
    void initStyleOption(QStyleOptionViewItem* optie, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(optie, index);
        if (rechts.value(index.column())) optie->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

// Sets up a list for a new filling: the rows go, and the headings, widths and alignment are set
// again. Rows must therefore be added after this call.
void ZetKoppen(QTreeWidget* l, std::span<const LijstKop> koppen) {
    l->clear();
    QStringList teksten;
    auto* uitlijning = dynamic_cast<Uitlijning*>(l->itemDelegate());
    // The first call replaces the list's standard delegate; later calls find this one and use it
    // again, so no delegates pile up. The list does not own a delegate set on it, but as its
    // parent it does delete it.
    if (!uitlijning) {
        uitlijning = new Uitlijning(l);
        l->setItemDelegate(uitlijning);
    }
    uitlijning->rechts.clear();
    for (const LijstKop& k : koppen) {
        teksten << QString::fromLatin1(k.kop);
        uitlijning->rechts << k.rechts;
    }
    l->setColumnCount(int(koppen.size()));
    l->setHeaderLabels(teksten);
    for (int c = 0; c < int(koppen.size()); ++c) {
        // Hidden is set for each column both ways, so a column hidden by an earlier set of
        // headings comes back when the new one gives it a width.
        l->setColumnHidden(c, koppen[c].breedte == 0);
        if (koppen[c].breedte > 0) l->setColumnWidth(c, platform::Twips::ToPixels(koppen[c].breedte));
        l->headerItem()->setTextAlignment(c, (koppen[c].rechts ? Qt::AlignRight : Qt::AlignLeft) |
                                                 Qt::AlignVCenter);
    }
}

QTreeWidgetItem* MaakRij(const QStringList& cellen) {
    return new QTreeWidgetItem(cellen);
}

QTreeWidgetItem* VoegRijToe(QTreeWidget* l, const QStringList& cellen) {
    QTreeWidgetItem* item = MaakRij(cellen);
    l->addTopLevelItem(item);
    return item;
}

// The order must be that of ZijLijsten::Item::Kolom, because the model asks Cel for a column by
// number. The line number and the relation have width 0: they are there for the code and not
// shown.
const LijstKop Koppen2[ZijLijsten::Item::Aantal] = {
    {"O", 0, false},        {"FactuurNr", 1300, false}, {"Omschrijving", 4000, false},
    {"Bedrag", 1600, true}, {"Datum", 1200, false},     {"Betaald", 1500, true},
    {"Datum", 1200, false}, {"Saldo", 1600, true},      {"Relatie", 0, true},
};
const LijstKop Koppen4[5] = {
    {"KlantNr", 800, false}, {"Sleutel", 1800, false},      {"Naam", 2800, false},
    {"Adres", 2300, false},  {"PC en Plaats", 3000, false},
};
// Seven headings for the seven cells that both LeesFactuurStaat and KiesPost deliver. The two
// dates differ: a payment date and the latest date from the one, the invoice date and payment date
// from the other.
const LijstKop Koppen5[7] = {
    {"FactuurNr", 1300, false}, {"Betreft", 4000, false}, {"Bedrag", 1800, true}, {"Datum", 1200, false},
    {"Bedrag", 1800, true},     {"Datum", 1200, false},   {"Saldo", 1500, true},
};
const LijstKop Koppen6[2] = {{"DagBoek", 3500, false}, {"RegelNr", 1500, true}};

} // namespace

void frmBalans1New::VerbergLijsten() {
    for (QWidget* l : std::initializer_list<QWidget*>{ListView2, ListView3, ListView4, ListView5, ListView6})
        l->hide();
}

// The old items are removed before the headings are set, so the list is not shown with rows of an
// earlier relation. The caller puts in the new items afterwards.
void frmBalans1New::ListViewColumnHeaders2() {
    WisListview2();
    QStringList koppen;
    QList<bool> rechts;
    for (const LijstKop& k : Koppen2) {
        koppen << QString::fromLatin1(k.kop);
        rechts << k.rechts;
    }
    posten_->ZetKoppen(koppen, rechts);
    for (int c = 0; c < int(std::size(Koppen2)); ++c) {
        ListView2->setColumnHidden(c, Koppen2[c].breedte == 0);
        if (Koppen2[c].breedte > 0)
            ListView2->setColumnWidth(c, platform::Twips::ToPixels(Koppen2[c].breedte));
    }
    ListView2->show();
    SchikKnoppen();
}

// The pointer leads into the model's own items and holds until the next Zet, which WisListview2
// also calls. Whoever needs the item longer must copy it, as KiesPost does. Null when no row is
// current.
const ZijLijsten::Item* frmBalans1New::HuidigePost() const {
    const QModelIndex i = ListView2->currentIndex();
    const auto& items = posten_->Items();
    return i.isValid() && size_t(i.row()) < items.size() ? &items[size_t(i.row())] : nullptr;
}

void frmBalans1New::WisListview2() {
    posten_->Zet({});
}

void frmBalans1New::ListViewColumnHeaders3() {
    // The last column is headed by the account's name.
    const LijstKop k[7] = {{"DagBoek", 1500, false}, {"RegelNr", 1000, true}, {"Relatie", 1000, true},
                           {"Bkst", 1700, true},     {"Datum", 1500, false},  {"Bedrag", 1700, true},
                           {"", 4800, false}};
    ZetKoppen(ListView3, k);
    ListView3->headerItem()->setText(6, Cel(NaamRekening));
}

void frmBalans1New::ListViewColumnHeaders4() {
    ZetKoppen(ListView4, Koppen4);
    ListView4->show();
    SchikKnoppen();
}

void frmBalans1New::ListViewColumnHeaders5() {
    ZetKoppen(ListView5, Koppen5);
    ListView5->show();
    SchikKnoppen();
}

// Shows the panel without placing it; ToonRekeningSaldo calls PasLijstAan once the rows are in,
// which does that with the right height.
void frmBalans1New::ListViewColumnHeaders6() {
    ZetKoppen(ListView6, Koppen6);
    ListView6->show();
}

void frmBalans1New::ToonListview4(qint64 relatie) {
    // An account without one of these relation kinds has no relation to show, and the panel of the
    // line before must not stay in sight.
    if (HuidigeSubAdmin != QLatin1String("D") && HuidigeSubAdmin != QLatin1String("C") &&
        HuidigeSubAdmin != QLatin1String("S")) {
        ListView4->hide();
        return;
    }
    ListViewColumnHeaders4();
    // Relation 0 is no relation: the panel stays empty.
    if (auto* d = db())
        if (auto rij = ZijLijsten::RelatieRij(*d, HuidigeSubAdmin, relatie)) VoegRijToe(ListView4, *rij);
    PasLijstAan(ListView4);
}

void frmBalans1New::ToonRekeningSaldo(double rekening) {
    auto* d = db();
    if (!d) return;
    // Read before the panel is touched: for an account that is not in the chart the method ends
    // here and the panel keeps what it showed.
    const auto saldi = ZijLijsten::RekeningSaldo(*d, qint64(rekening));
    if (!saldi) return;
    ListViewColumnHeaders6();
    VoegRijToe(ListView6, {"Rekening: " + Cel(NaamRekening), QString()});
    VoegRijToe(ListView6, {QStringLiteral("Saldo huidig jaar: "), BedragTekst(saldi->ditJaar)});
    VoegRijToe(ListView6, {QStringLiteral("Saldo vorig jaar : "), BedragTekst(saldi->vorigJaar)});
    PasLijstAan(ListView6);
}

void frmBalans1New::ToonListview3(int volgorde) {
    auto* d = db();
    // Read through GridInvoer because the account may still be in the edit box and not yet in the
    // cell. An empty account opens nothing.
    const QString rekening = GridInvoer::Lees(*this, Reken);
    if (!d || rekening.isEmpty()) return;
    // Order 2 sorts by date and then line number, any other value by line number alone. A failed
    // read returns before a picker is closed or a list changed.
    const auto rijen = ZijLijsten::RekeningBoekingen(*d, rekening, volgorde == 2);
    if (!rijen) return;
    // The account picker may be open over the line.
    if (auto* f = qobject_cast<Form*>(FormRegistry::FindByName(QString(SchermNaam::frmGrootboekenNew)));
        f && f->IsLoaded())
        f->Unload();
    ListViewColumnHeaders3();
    ListView2->hide();
    ListView3->show();
    ListView3->raise();
    // The rows are made loose and handed over in one call, so the list updates once instead of
    // once per booking. From then on the list owns them.
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rijen->size()));
    for (const QStringList& r : *rijen)
        items << MaakRij(r);
    ListView3->addTopLevelItems(items);
    if (ListView3->topLevelItemCount() > 0) ListView3->setCurrentItem(ListView3->topLevelItem(0));
    ListView3->setFocus();
}

void frmBalans1New::SluitListview3() {
    ListView3->hide();
    HuidigeSubKnop.clear();
    // Back where the list was asked for: the cost-centre picker while it is open, else the line.
    if (auto* kp = qobject_cast<Form*>(FormRegistry::FindByName(QString(SchermNaam::frmKostenPlaatsNew)));
        kp && module1ext::IsZichtbaar(*kp)) {
        kp->ZetFocusInInvoer();
        return;
    }
    MSHFlexGrid1->setFocus();
}

void frmBalans1New::ToonListview2() {
    const QString soort = Soort();
    // Determined before HuidigeSubAdmin is changed further down. That does not alter the outcome,
    // as SoortVanLijst lets a purchase or sales journal decide first.
    const auto lijstSoort = ZijLijsten::SoortVanLijst(soort, HuidigeSubAdmin);
    if (HuidigeSubAdmin.isEmpty() && HuidigeTegenRekening == 0) return;
    ListView3->hide();
    ListView5->hide();
    // Opened from the relation column, the list covers every relation of the kind.
    if (MSHFlexGrid1->Col() == Relat) HuidigRelatieNummer = 0;
    // A purchase journal's relations are creditors, a sales journal's debtors, from now on.
    if (soort == QLatin1String("I")) HuidigeSubAdmin = QStringLiteral("C");
    if (soort == QLatin1String("V")) HuidigeSubAdmin = QStringLiteral("D");
    auto* d = db();
    if (!lijstSoort || !d) {
        ListView2->hide();
        return;
    }
    const ZijLijsten::OpenFacturen posten =
        ZijLijsten::LeesOpenFacturen(*d, *lijstSoort, soort, HuidigRelatieNummer, ToonAllePosten);
    if (!posten.gelezen) {
        ListView2->hide();
        RodeMededeling("De posten konden niet worden gelezen: " + posten.fout);
        MSHFlexGrid1->setFocus();
        return;
    }
    // No line was found at all, so F5 would not help either. With a known relation the cursor goes
    // to the document number, where the user can type one; without a relation it stays where it
    // is.
    if (!posten.regelsGevonden) {
        ListView2->hide();
        if (HuidigRelatieNummer != 0) {
            MSHFlexGrid1->SetCol(Doknr);
            clsmshflexgrid.fg_EnterCell();
        }
        MSHFlexGrid1->setFocus();
        return;
    }
    ListViewColumnHeaders2();
    posten_->Zet(std::move(posten.items));
    const auto& items = posten_->Items();
    // Lines were found but all invoices are settled: the list opens empty and keeps the keyboard,
    // so that F5 can switch to all invoices.
    if (items.empty())
        groen(QStringLiteral("Er zijn geen openstaande posten. Druk op F5 om alle posten te zien."));
    else
        ToonListview4(items.front().relatie);
    ListView2->show();
    ListView2->raise();
    ListView2->setFocus();
    // The item of the line's own invoice and relation, when the list has it (a cell being typed
    // holds "#" for the places still open); else the first.
    const auto doc = LeesGetal(GridInvoer::Lees(*this, Doknr).remove('#'));
    const auto rel = LeesGetal(GridInvoer::Lees(*this, Relat).remove('#')).value_or(0);
    int kies = -1;
    // The loop is skipped when there is no document number. Invoice numbers may occur with several
    // relations, so the relation must match as well, unless the cell holds none: then the first
    // item with the number is taken.
    for (size_t i = 0; doc && i < items.size(); ++i)
        if (items[i].faktuur == *doc && (rel == 0 || items[i].relatie == rel)) {
            kies = int(i);
            break;
        }
    if (kies >= 0) {
        ListView2->setCurrentIndex(posten_->index(kies, 0));
        ListView2->scrollTo(posten_->index(kies, 0));
    } else if (!items.empty()) {
        ListView2->setCurrentIndex(posten_->index(0, 0));
    }
}

void frmBalans1New::KiesPost() {
    // A copy, because the item lives in the model that WisListview2 empties below. Without a
    // current row the method still closes the list and goes on to the next column.
    const std::optional<ZijLijsten::Item> item =
        HuidigePost() ? std::optional<ZijLijsten::Item>(*HuidigePost()) : std::nullopt;
    const int kolom = MSHFlexGrid1->Col();
    if (item) {
        // The cells are written first and the shared numbers are read back from them, so both hold
        // the same text. The balance and description are kept for the proposals in the amount and
        // description columns.
        GridInvoer::Zet(*this, Relat, QString::number(item->relatie));
        GridInvoer::Zet(*this, Doknr, QString::number(item->faktuur));
        HuidigFactuurNummer = Cel(Doknr);
        HuidigRelatieNummer = LeesGetal(Cel(Relat)).value_or(0);
        dblOpenstaandSaldo = ZijLijsten::FactuurSaldo(item->saldo, Soort(), HuidigeSubAdmin);
        strPostOmschrijving = item->omschrijving;
    }
    ListViewColumnHeaders5();
    if (item) {
        using K = ZijLijsten::Item;
        VoegRijToe(ListView5,
                   {"Factuur " + item->Cel(K::FactuurNr), item->Cel(K::Omschrijving),
                    "Bedrag:" + item->Cel(K::Bedrag), item->Cel(K::Datum), "Betaald " + item->Cel(K::Betaald),
                    item->Cel(K::BetaalDatum), "Saldo: " + item->Cel(K::Saldo)});
    }
    WisListview2();
    ListView2->hide();
    WaardeGeldig = true;
    HuidigeActie = Wijzigen;
    // Picking an invoice fills both relation and document number. From the relation column the
    // next stop is the document number, from the document column the cost centre.
    if (kolom == Relat) HuidigeKolom = Doknr;
    if (kolom == Doknr) HuidigeKolom = KP;
    GridKolomIndex = HuidigeKolom;
    MSHFlexGrid1->SetCol(kolom);
    // The controller works out the next column as after Enter, whose key code is 13. It may change
    // HuidigeKolom, and the cursor follows only forwards, so a choice does not throw the user back
    // to an earlier cell.
    BepaalVolgendeKolom(13);
    if (HuidigeKolom > kolom) MSHFlexGrid1->SetCol(HuidigeKolom);
    GridKolomIndex = MSHFlexGrid1->Col();
    clsmshflexgrid.fg_EnterCell();
    MSHFlexGrid1->setFocus();
    MDIForm1::Instance().VerwijderMededeling();
}

void frmBalans1New::ListView2_KeyDown(int KeyCode) {
    switch (KeyCode) {
    case GridToetsen::vbKeyReturn:
        KiesPost();
        break;
    case GridToetsen::vbKeyEscape:
        // Escape leaves the cells as they were. The column is set to the one the list was opened
        // from, so typing goes on there.
        if (MSHFlexGrid1->Col() == Relat || MSHFlexGrid1->Col() == Doknr) HuidigeKolom = MSHFlexGrid1->Col();
        ListView2->hide();
        MDIForm1::Instance().VerwijderMededeling();
        MSHFlexGrid1->setFocus();
        break;
    case GridToetsen::vbKeyF1:
        if (MenuRoute::ToonHelp)
            MenuRoute::ToonHelp(QStringLiteral("KELHELP.chm"), QStringLiteral("BoekingenToonPosten.htm"));
        break;
    case GridToetsen::vbKeyF5:
        MDIForm1::Instance().VerwijderMededeling();
        // The choice is kept for the next time the list opens. The list is read again from the
        // administration, as the paid invoices are not among the items in the model.
        ToonAllePosten = !ToonAllePosten;
        ToonListview2();
        break;
    default:
        break;
    }
}

// Follows the cursor with the relation panel. Only the keys that move the cursor count, so
// releasing Enter or F5 does not read the relation again.
void frmBalans1New::ListView2_KeyUp(int KeyCode) {
    const bool beweging = KeyCode == GridToetsen::vbKeyHome || KeyCode == GridToetsen::vbKeyPageUp ||
                          KeyCode == GridToetsen::vbKeyUp || KeyCode == GridToetsen::vbKeyEnd ||
                          KeyCode == GridToetsen::vbKeyPageDown || KeyCode == GridToetsen::vbKeyDown;
    if (!beweging) return;
    if (const ZijLijsten::Item* item = HuidigePost()) ToonListview4(item->relatie);
}

void frmBalans1New::ToonListview5() {
    auto* d = db();
    const auto doc = LeesGetal(Cel(Doknr));
    const auto rel = LeesGetal(Cel(Relat));
    const auto rek = LeesGetal(QString(Cel(Reken)).remove('#'));
    // All three numbers and a relation kind are needed. If one is missing or no line matches, the
    // panel and the kept balance stay as they were.
    if (d && !HuidigeSubAdmin.isEmpty() && doc && rel && rek) {
        if (auto staat = ZijLijsten::LeesFactuurStaat(*d, *rek, HuidigeSubAdmin, *rel, *doc, Cel(Doknr))) {
            ListViewColumnHeaders5();
            VoegRijToe(ListView5, staat->cellen);
            // Turned for a creditor in a normal journal, the same way as in KiesPost, so the
            // amount proposal does not depend on how the invoice was reached.
            dblOpenstaandSaldo = ZijLijsten::FactuurSaldo(staat->saldo, Soort(), HuidigeSubAdmin);
            strPostOmschrijving = staat->omschrijving;
            HuidigFactuurNummer = Cel(Doknr).isEmpty() ? QStringLiteral("0") : Cel(Doknr);
        }
    }
    update();
}

// --- close button and closing ------------------------------------------------------------------

void frmBalans1New::Command1_KeyDown(int Index, int& KeyCode, int Shift) {
    if (KeyCode == GridToetsen::vbKeyEscape) {
        KeyCode = 0;
        Unload();
        return;
    }
    LijstScherm::Command1_KeyDown(Index, KeyCode, Shift);
}

void frmBalans1New::Command1_Click(int /*Index*/) {
    // With the search box open, the button closes that box first and leaves the screen open; a
    // second click is needed to close the screen.
    if (Text3_->isVisible()) {
        Text3_KeyDown(GridToetsen::vbKeyEscape);
        return;
    }
    // Refused while the journal may not be closed. The cursor goes back to the line-number column,
    // from where a new line can be booked to settle the balance.
    if (!MagSluiten()) {
        RodeMededeling(QString::fromLatin1(frmBoekhouding::MeldingDagboekSaldo));
        MSHFlexGrid1->SetCol(0);
        GridKolomIndex = 0;
        return;
    }
    // The pickers write into this screen's line, so those still loaded go before the screen does.
    // FindByName may find none, and a screen that is not loaded is passed over.
    for (const QLatin1String naam : {SchermNaam::frmDebiteurenNew, SchermNaam::frmCrediteurenNew,
                                     SchermNaam::frmSubAdministratiesNew, SchermNaam::frmGrootboekenNew})
        if (auto* f = qobject_cast<Form*>(FormRegistry::FindByName(QString(naam))); f && f->IsLoaded())
            f->Unload();
    Unload();
}

bool frmBalans1New::Form_QueryUnload() {
    const QString melding = QString::fromLatin1(frmBoekhouding::MeldingDagboekSaldo);
    // The closing may already have released the home screen, so a refusal blocks it again and
    // restores the size of this one. The false result is what keeps the screen open.
    auto weiger = [&] {
        if (QWidget* thuis = MenuRoute::Scherm(QString(SchermNaam::frmBoekhouding))) thuis->setEnabled(false);
        PasGrootteAan();
        return false;
    };
    // The text in the status panel serves as state here: while the balance message stands, closing
    // is refused without a new calculation.
    if (MDIForm1::Instance().PanelTekst(3) == melding) return weiger();
    const QString soort = Soort();
    // A difference stops the closing in a sales or purchase journal, and in any other whose third
    // element is "0". The difference itself comes from the last Enter in the description column.
    if (!DagboekVerschil.IsNul() && (HuidigDagboek.value(2).trimmed() == QLatin1String("0") ||
                                     soort == QLatin1String("V") || soort == QLatin1String("I"))) {
        RodeMededeling(melding);
        return weiger();
    }
    return true;
}

void frmBalans1New::Scherm_Unload() {
    // Stopped first, as a search that fires after this would look through the grid of a closed
    // screen.
    zoekTimer_.stop();
    if (QWidget* thuis = MenuRoute::Scherm(QString(SchermNaam::frmBoekhouding))) thuis->setEnabled(true);
    DagboekVerschil = {};
    HuidigeKolom = 0;
    HuidigeActie.clear();
    Text3_->hide();
    Label3_->hide();
    // The way back depends on how the screen was opened. From the overview, the menu button in
    // force before is restored and the overview shown again, in this branch and the next. The flag
    // is cleared first, so the next opening counts as a normal one.
    if (HuidigeMenuKnop.startsWith(QLatin1String("menuknop3")) && BoekingVanuitOverzicht) {
        BoekingVanuitOverzicht = false;
        HuidigeMenuKnop = VorigeMenuKnop;
        if (Form* f = MenuRoute::Scherm(QString(SchermNaam::frmMutatieOverZichtNew))) f->Show();
    } else if (HuidigeMenuKnop == MenuCode::Boeken && BoekingVanuitOverzicht) {
        BoekingVanuitOverzicht = false;
        HuidigeMenuKnop = VorigeMenuKnop;
        if (Form* f = MenuRoute::Scherm(QString(SchermNaam::frmMutatieOverZichtNew))) f->Show();
    } else if (HuidigeMenuKnop != MenuCode::Boeken) {
        HuidigeMenuKnop.clear();
        VorigeMenuKnop.clear();
        for (const QLatin1String naam : {SchermNaam::frmMutatieOverZichtNew, SchermNaam::frmGrootboekenNew})
            if (auto* f = qobject_cast<Form*>(FormRegistry::FindByName(QString(naam))); f && f->IsLoaded())
                f->Unload();
    }
}

namespace {

// The sign of a new amount: a purchase on a creditor is negative; without a relation on a filled
// line a purchase is positive and a sale negative; a memorial line on a revenue account starts
// with a minus.
void BedragTekenVanDagboek(platform::FlexGrid& fg, QString& T) {
    // Changes the typed text in place. The rules look at the relation kind as it is shared at this
    // moment, so the account must have been entered before the amount.
    const QString soort = HuidigDagboek.value(1); // the journal kind
    // Relation and document number must both be filled in; with one of them empty the sign stays
    // as typed.
    const bool rijGevuld = !fg.TextMatrix(fg.Row(), frmBalans1New::Relat).isEmpty() &&
                           !fg.TextMatrix(fg.Row(), frmBalans1New::Doknr).isEmpty();
    // In a purchase journal "121" for a creditor becomes "-121". The test for an existing minus
    // keeps a second pass from adding another.
    if (soort == "I" && HuidigeSubAdmin == "C" && !T.startsWith('-')) T = "-" + T;
    if (soort == "I" && HuidigeSubAdmin.isEmpty() && rijGevuld && T.startsWith('-')) T = T.mid(1);
    if (soort == "V" && HuidigeSubAdmin.isEmpty() && rijGevuld && !T.startsWith('-')) T = "-" + T;
    // The account lookup needs an open database and runs only when no minus is there yet. The text
    // is replaced by a lone minus, not preceded by it, so the digits are typed after it.
    if (soort == "N" && HuidigeSubAdmin.isEmpty() && DatabaseVerbinding && !T.trimmed().startsWith('-')) {
        bool getal = false;
        const qlonglong rekening = fg.TextMatrix(fg.Row(), frmBalans1New::Reken).trimmed().toLongLong(&getal);
        if (getal && BoekingOpzoeken::RekeningSoort(rekening) == QStringLiteral("O")) T = "-";
    }
}

} // namespace

const GridRegels& frmBalans1New::EigenGridRegels() {
    // Built at the first call and shared from then on by each instance of this screen. The
    // functions stored in it must therefore not hold on to one screen; they work with what they
    // are given.
    static const GridRegels regels = [] {
        GridRegels r;
        r.invoerRegels = true;
        // Chooses the entry mask by column. Each "#" is a place still to be typed, which is why
        // code that reads a cell in the middle of typing removes them. The date mask has the
        // places of dd-MM-yyyy, the form in which the grid shows dates.
        r.sjabloon = [](int, int kolom, int, int) -> GridRegels::Sjabloon {
            if (kolom == Bedrag || kolom == BTWBed) return {9, QStringLiteral("########.##")};
            if (kolom == Datum) return {0, QStringLiteral("##-##-####")};
            return {0, {}};
        };
        r.bedragKolom = Bedrag;
        // The sign rule is tied to the amount column named above it. The VAT amount shares the
        // mask but not this rule.
        r.bedragTeken = BedragTekenVanDagboek;
        r.datumKolom = Datum;
        r.sleutelKolomOnzichtbaar = true;
        r.legeCelHoudtVast = true;
        r.pijlenNaarScherm = true;
        r.paginaNaarScherm = true;
        r.schermRondtPijlAf = true;
        r.schermRondtOmlaagAf = true;
        r.f9EnF10NaarScherm = true;
        r.f3ZoektOpNummer = true;
        r.kopKlikAlleenFocus = true;
        r.eigenZijSprong = true;
        return r;
    }();
    return regels;
}
