/*
 * Shows the ledger accounts in one grid that serves several purposes, chosen by the shared
 * HuidigeMenuKnop: maintenance, picker for the booking screen, chooser for mutation overviews,
 * settings, and a small list beside the journal dialog. Loading removes incomplete accounts, sets
 * up the buttons, fills the grid and then places the cursor; activation and focus adjust the
 * editing flags for the current column. Much of the state is shared with other screens through
 * module1ext, so the picker saves the booking row's texts on opening and puts action and texts
 * back when it unloads.
 */
#include "bookkeeping/ledger/frmGrootboekenNew.h"
#include "bookkeeping/ledger/LedgerHulp.h"

#include "bookkeeping/journals/DagBoeken.h"
#include "bookkeeping/vat/BTW.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/ledger/module1ext_Grootboeken.h"
#include "platform/GridToetsen.h"
#include "platform/Database.h"
#include "platform/Schema.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Rekening1999.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

using namespace module1ext;
using platform::Bedrag;
using platform::FlexGrid;

namespace {

// HuidigeActie holds one of these words, or is empty when no entry, change or deletion is under
// way; the checks below compare against them literally.
const QString Invoeren = QStringLiteral("Invoeren");
const QString Wijzigen = QStringLiteral("Wijzigen");
const QString Verwijderen = QStringLiteral("Verwijderen");
constexpr const char* ZoekLabel = "<F3>=Zoek naar";


using LedgerHulp::nummer;

// Null stays blank, which keeps it apart from a real zero. A value that already is a Bedrag is
// used directly; anything else is read as a double, and if that cannot be converted the cell shows
// the zero amount.
QString bedragTekst(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.metaType() == QMetaType::fromType<Bedrag>()) return v.value<Bedrag>().Tekst();
    return Bedrag::VanDouble(v.toDouble()).value_or(Bedrag()).Tekst();
}

// Rounds to the nearest whole number instead of testing for a fraction: 1300.0 gives "1300" and
// 1299.6 does too. Account and group numbers therefore never show decimals.
QString getalTekst(const QVariant& v) {
    if (v.isNull()) return {};
    const double d = v.toDouble();
    return QString::number(qint64(std::llround(d)));
}

// The first letter is the kind itself; VulCombo1 takes only that letter from the cell when it
// looks up groups, so each entry must keep its letter in front.
const QStringList Soorten = {"A Activa",
                             "K Kosten",
                             "O Opbrengsten",
                             "P Passiva",
                             "Q BeginVermogen Boekjaar",
                             "V Prive-uitgaven -en inkomsten"};

} // namespace

frmGrootboekenNew::frmGrootboekenNew()
    : LijstScherm(QString(SchermNaam::frmGrootboekenNew), {"&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen"}) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("Grootboekrekeningen"));
    Label3_ = new QLabel(QString::fromLatin1(ZoekLabel), this);
    Label3_->setObjectName(QStringLiteral("Label3"));
    Label3_->setFrameShape(QFrame::Box);
    Text3_ = new QLineEdit(this);
    Text3_->setObjectName(QStringLiteral("Text3"));
    Text3_->hide();
    Text3_->installEventFilter(this);
    resize(platform::Twips::ToPixels(9600), platform::Twips::ToPixels(2900));
}

bool frmGrootboekenNew::Instellingen() const {
    return HuidigeMenuKnop == MenuCode::InstellingenGrootboekrekeningen;
}
bool frmGrootboekenNew::OnderhoudOfKiezer() const {
    return HuidigeMenuKnop == MenuCode::Grootboekrekeningen || HuidigeMenuKnop == MenuCode::Boeken;
}
// This is a prefix test, so every menu code that begins with this text counts, longer ones
// included. A new code with the same beginning would get the chooser's behaviour as well.
bool frmGrootboekenNew::MutatieKiezer() const {
    return HuidigeMenuKnop.startsWith(QLatin1String("menuknop3"));
}

// There are two layouts of equal length, so the hidden key column has the same index in both. The
// columns between differ: position 4 is Totaal in the first and BTWRek in the second, which is why
// code for the settings must use the indices that begin with I. Both arrays are static because the
// span only refers to them.
std::span<const LijstKolom> frmGrootboekenNew::Kolommen() const {
    using F = FlexGrid;
    static const LijstKolom a[AantalKolommen] = {
        {"Reken", 670, F::flexAlignRightCenter, 5, "REKEN", false, getalTekst},
        {"Omschrijving", 3250, F::flexAlignLeftCenter, 30, "NAAMREKENI"},
        {"Soort", 750, F::flexAlignLeftCenter, 1, "SOORT"},
        {"Groep", 800, F::flexAlignRightCenter, 2, "GROEP", false, getalTekst},
        {"Totaal", 1500, F::flexAlignRightCenter, 12, "BEDRAG", false, bedragTekst},
        {"Vorig jaar", 1500, F::flexAlignRightCenter, 12, "BEDRAGV", false, bedragTekst},
        {"Rel", 600, F::flexAlignLeftCenter, 1, "SUBADMIN"},
        SleutelKolom({}),
    };
    static const LijstKolom b[AantalKolommen] = {
        {"Reken", 670, F::flexAlignRightCenter, 5, "REKEN", false, getalTekst},
        {"Omschrijving", 3250, F::flexAlignLeftCenter, 30, "NAAMREKENI"},
        {"Totaal", 1525, F::flexAlignRightCenter, 12, "BEDRAG", false, bedragTekst},
        {"Vorig jaar", 1525, F::flexAlignRightCenter, 12, "BEDRAGV", false, bedragTekst},
        {"BTWRek", 1250, F::flexAlignRightCenter, 4, "BTWRekEN",
         false, [](const QVariant& v) { return v.isNull() || v.toDouble() == 0 ? QString() : getalTekst(v); }},
        {"+/-", 840, F::flexAlignLeftCenter, 1, "PlusofMin"},
        {"Rel", 3, F::flexAlignLeftCenter, 1, "SUBADMIN"},
        SleutelKolom({}),
    };
    return Instellingen() ? std::span<const LijstKolom>(b) : std::span<const LijstKolom>(a);
}

// The numbers are column positions in the active layout: the drop-down starts at BTWRek (4) in the
// settings and at Soort (2) elsewhere, and input starts at "Vorig jaar" (3) or at the first
// column. MagDoorgaan is fixed for maintenance, picker and printing; the other menu codes pass on
// the shared flag.
module1ext::SchermStatus frmGrootboekenNew::Status() const {
    module1ext::SchermStatus s;
    s.ComboKolom = Instellingen() ? 4 : 2;
    s.LijstModus = true;
    s.MagDoorgaan = OnderhoudOfKiezer() ? true : HuidigeMenuKnop == MenuCode::AfdrukkenMutatiesRekeningen ? false
                                                                                                         : MagDoorgaan;
    s.EersteInvoerKolom = Instellingen() ? 3 : 0;
    // Enter without an edit reaches the screen where it chooses: the picker and the choosers.
    s.EnterDoorgeven = HuidigeMenuKnop == MenuCode::Boeken || MutatieKiezer();
    return s;
}

QString frmGrootboekenNew::HelpOnderwerp() const {
    if (OnderhoudOfKiezer()) return QStringLiteral("Grootboeken.htm");
    if (HuidigeMenuKnop == MenuCode::MutatieOverzicht) return QStringLiteral("MutatieOverzichtopRegelNr.htm");
    if (HuidigeMenuKnop == MenuCode::MutatieOverzichtOpDatum) return QStringLiteral("MutatieOverzichtopDatum.htm");
    if (Instellingen()) return QStringLiteral("Grootboekrekeningeninstellingen.htm");
    return {};
}

void frmGrootboekenNew::Scherm_Load() {
    const bool kiezer = HuidigeMenuKnop == MenuCode::Boeken;
    kiezerZoek_.clear();
    if (kiezer) {
        // The booking row's texts are set aside before this screen starts using OudeRegelTeksten
        // for its own rows. Form_Activate and IsTegenRekeningVanDagboek read them from here.
        BewaardeRegelTeksten = OudeRegelTeksten.mid(0, 9);
        // Each opening of the picker starts its journal check afresh, so no mismatch passes
        // unwarned because of an earlier warning.
        DagboekPasTeller = 0;
    }
    tag_ = Instellingen() ? QString() : QStringLiteral("F3 Is actief");
    VerwijderBevestigen = false;
    GroepGewijzigd = false;
    HuidigeActie.clear();
    SluitPogingen = 0;
    TotaalVorigJaar = Bedrag();
    nieuwAangemaakt_ = -1;
    if (OnderhoudOfKiezer()) BewaardeActie.clear();
    if (HuidigeMenuKnop == MenuCode::Grootboekrekeningen) {
        // The period figures are recalculated through an optional hook, so it is tested first. It
        // runs before Vul, which reads the rows afterwards.
        if (BerekenPeriodeCijfersActie)
            BerekenPeriodeCijfersActie();
    }
    ZetTabStopsUit(*this);
    ZoekTekst.clear();
    RegelOpen = false;
    // Incomplete accounts (an entry left half-way) go, unless something refers to them.
    if (DatabaseVerbinding) GrootBoeken::VerwijderOnvolledigeRekeningen(*DatabaseVerbinding);
    HuidigeGridRij = 1;
    if (kiezer)
        SetCaption(QString());
    else if (HuidigeMenuKnop == MenuCode::Grootboekrekeningen)
        SetCaption(QStringLiteral("Grootboekrekeningen"));
    else if (HuidigeMenuKnop == MenuCode::MutatieOverzicht)
        SetCaption(QStringLiteral("MutatieOverzicht op Regelnummer-Volgorde"));
    else if (HuidigeMenuKnop == MenuCode::MutatieOverzichtOpDatum)
        SetCaption(QStringLiteral("MutatieOverzicht op Datum-Volgorde"));
    else
        SetCaption(QStringLiteral("Grootboekrekeningen"));
    // The column index is shared and may come from another screen with more columns; past the last
    // column of this grid it goes back to the first.
    if (GridKolomIndex > ID) GridKolomIndex = 0;
    ZetKnoppenPerMenuKnop();
    Vul();
    // VorigeRegelRekening works once: it is copied into ZoekTekst and set to 0, so a later opening
    // does not jump to the same account again. Zero means there is no account to look for.
    if (kiezer && !AlleenOmzetRekeningen) {
        ZoekTekst = VorigeRegelRekening == 0 ? QString() : QString::number(VorigeRegelRekening);
        VorigeRegelRekening = 0;
        if (nummer(ZoekTekst)) {
            // The grid stands on that account.
            const QString doel = ZoekTekst;
            // The comparison is on text, which works because getalTekst writes the account without
            // decimals, as QString::number does here. If the account is not listed, the cursor
            // stays where it was.
            for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
                if (MSHFlexGrid1->TextMatrix(r, Reken) == doel) {
                    MSHFlexGrid1->SetRow(r);
                    MSHFlexGrid1->SetTopRow(r);
                    break;
                }
        }
        // Centres the picker on the booking screen and lines up the bottom edges. With the booking
        // screen at x 100 and 1000 wide and the picker 600 wide, the picker lands at 100 + 500 -
        // 300 = 300.
        if (Form* boeking = MenuRoute::Scherm(QString(SchermNaam::frmBalans1New)); boeking && boeking->isVisible()) {
            QWidget* b = boeking->Venster();
            QWidget* eigen = Venster();
            eigen->move(b->x() + b->width() / 2 - eigen->width() / 2, b->y() + b->height() - eigen->height());
        }
    }
    if (Instellingen()) {
        BladerModus = false;
        // The sub menu code decides in which of the three editable columns the settings open; any
        // other value ends up in "Vorig jaar". The grid column and GridKolomIndex are set
        // together, before the cell is entered.
        const int kolom = HuidigeSubKnop == QLatin1String("BTWRekeningen") ? IBTWRek
                          : HuidigeSubKnop == QLatin1String("PlusofMin")   ? IPlusofMin
                                                                           : IVorigJaar;
        MSHFlexGrid1->SetCol(kolom);
        GridKolomIndex = kolom;
    }
    clsmshflexgrid.fg_EnterCell();
}

// Refills the whole grid, or empties it if the query yields nothing. The ID written below is the
// row's place in the grid, so it changes with the order or number of the accounts and must not be
// used as a stored key.
void frmGrootboekenNew::Vul() {
    auto rs = gb_.Getgrootboeken(QString());
    if (rs)
        VulRijen(*rs);
    else
        MaakLeeg();
    // The hidden ID column numbers the rows read from the table.
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        if (!MSHFlexGrid1->TextMatrix(r, Reken).isEmpty()) MSHFlexGrid1->SetTextMatrix(r, ID, QString::number(r));
}

// All four buttons are first put back to visible, enabled and their standard texts, so each branch
// states only its differences. The positions stay fixed while the texts change: button 1 is
// "Invoeren" in maintenance but "VorigJaar" in the settings.
void frmGrootboekenNew::ZetKnoppenPerMenuKnop() {
    for (int i = 0; i < 4; ++i) {
        Knop(i)->setVisible(true);
        Knop(i)->setEnabled(true);
    }
    Knop(0)->setText("&Afsluiten");
    Knop(1)->setText("&Invoeren");
    Knop(2)->setText("&Verwijderen");
    Knop(3)->setText("&Wijzigen");
    if (MutatieKiezer()) {
        // Clearing entry 1 removes the journal kind that IsTegenRekeningVanDagboek reads. The size
        // is checked first because the list can be shorter.
        if (!HuidigDagboek.isEmpty() && HuidigDagboek.size() > 1) HuidigDagboek[1].clear();
        AlleenOmzetRekeningen = false;
        for (int i = 1; i < 4; ++i)
            Knop(i)->setVisible(false);
        CentreerFormulier(*this);
    } else if (Instellingen()) {
        Knop(1)->setText("&VorigJaar");
        Knop(2)->setText("&BTWReken");
        Knop(3)->setText("&PlusofMin");
        // The settings know no entry or deletion, so the action is set to changing at once.
        HuidigeActie = Wijzigen;
    } else if (HuidigeMenuKnop == QLatin1String("menuknop18") || HuidigeMenuKnop == QLatin1String("menuknop19")) {
        // The journal dialog's own list of accounts: no buttons, just under the dialog's top.
        for (int i = 0; i < 4; ++i)
            Knop(i)->setVisible(false);
        // The height is reduced before the move; the position is then taken from the journal
        // dialog, and only while that dialog is visible.
        QWidget* eigen = Venster();
        eigen->resize(eigen->width(), platform::Twips::ToPixels(2600));
        if (Form* dagboek = MenuRoute::Scherm(QStringLiteral("frmDagBoek")); dagboek && dagboek->isVisible()) {
            const QWidget* d = dagboek->Venster();
            eigen->move(d->x() + platform::Twips::ToPixels(100), d->y() + platform::Twips::ToPixels(300));
        }
    } else if (OnderhoudOfKiezer()) {
        if (HuidigeMenuKnop == MenuCode::Grootboekrekeningen) AlleenOmzetRekeningen = false;
        if (HuidigeMenuKnop == MenuCode::Boeken) GridKolomIndex = 0;
    } else if (HuidigeMenuKnop == MenuCode::AfdrukkenMutatiesRekeningen) {
        Knop(2)->setText("&Excel");
        Knop(3)->setText("&Word");
        Knop(1)->setEnabled(false);
    }
    // The layout comes last because it has to follow the texts and visibility set above.
    SchikKnoppen();
}

void frmGrootboekenNew::SchikKnoppen() {
    LijstScherm::SchikKnoppen();
    // Layout may be asked for before the label or the fourth button exists; without this test
    // their geometry would be read through a null pointer.
    if (!Label3_ || !Knop(3)) return;
    // The search label and box stand on the button row, right of the buttons.
    const QRect k = Knop(3)->geometry();
    // The search box takes what is left of the width, with a minimum of 40 pixels. At width 640, x
    // 400 and a label of 130 it gets 640 - 400 - 130 - 8 = 102.
    const int x = k.right() + 8;
    Label3_->setGeometry(x, k.y(), platform::Twips::ToPixels(2000), k.height());
    Text3_->setGeometry(x + Label3_->width() + 4, k.y(), std::max(40, width() - x - Label3_->width() - 8), k.height());
    // In the mutation chooser the other buttons are hidden, so the close button moves to the
    // fourth place, directly beside the search label.
    if (MutatieKiezer() && Knop(0)) Knop(0)->move(k.x(), k.y());
}

// Activation can happen more than once per opening, so the one-off values used here, the typed
// character and the chosen row, are set to zero once they have been handled.
void frmGrootboekenNew::Form_Activate() {
    if (!IsLoaded()) return;
    if (HuidigeMenuKnop == MenuCode::Boeken) {
        HuidigeActie = BewaardeActie;
        RegelOpen = !HuidigeActie.isEmpty();
        MagDoorgaan = true;
        BladerModus = true;
        // A character typed in the booking screen starts the search here. Zero means nothing was
        // typed and 13 is the Return key, which only opens the picker and is no search text.
        if (cpKarakteruitBalans1 != 0 && cpKarakteruitBalans1 != 13) {
            ZoekInKiezer(cpKarakteruitBalans1);
            cpKarakteruitBalans1 = 0;
        }
    }
    if (MutatieKiezer()) {
        MSHFlexGrid1->SetCol(0);
        RegelOpen = false;
        // The old cell is left before the row changes and the new one entered afterwards, so the
        // controller's cell handling follows the cursor. GekozenRij is cleared only if that row
        // exists; after a refill with fewer rows it keeps its value.
        if (GekozenRij != 0) {
            clsmshflexgrid.fg_leavecell();
            if (GekozenRij < MSHFlexGrid1->Rows()) {
                MSHFlexGrid1->SetRow(GekozenRij);
                MSHFlexGrid1->SetTopRow(GekozenRij);
                GekozenRij = 0;
            }
            clsmshflexgrid.fg_EnterCell();
        }
        GridKolomIndex = 0;
        clsmshflexgrid.fg_EnterCell();
    }
    if (GroepGewijzigd) {
        GridKolomIndex = Groep;
        // Puts back at most the first eight saved texts, with the cursor's column on Groep. The
        // list is lengthened first, since assigning to an index past its end is not allowed.
        for (int i = 0; i < 8 && i < BewaardeRegelTeksten.size(); ++i) {
            while (OudeRegelTeksten.size() <= i)
                OudeRegelTeksten << QString();
            OudeRegelTeksten[i] = BewaardeRegelTeksten[i];
        }
    }
}

// The character can arrive before or after the picker is shown. Before, it is only stored and
// Form_Activate searches with it; after, the search runs here and the code is cleared so that a
// later activation does not repeat it.
void frmGrootboekenNew::SetcpKarakteruitBalans1(int code) {
    cpKarakteruitBalans1 = code;
    // Set after the picker became active: the search starts now.
    if (isVisible() && HuidigeMenuKnop == MenuCode::Boeken && code != 0 && code != GridToetsen::vbKeyReturn) {
        ZoekInKiezer(code);
        cpKarakteruitBalans1 = 0;
    }
}

// In the settings the first attempt to close is refused so that the user sees the outcome of the
// previous-year check. The second attempt goes through whatever the total is, and removes the
// message. Scherm_Load sets the counter back to 0.
bool frmGrootboekenNew::Form_QueryUnload() {
    if (Instellingen()) {
        ++SluitPogingen;
        if (SluitPogingen == 1) {
            // The first attempt shows the previous-year check and stays.
            MSHFlexGrid1->setFocus();
            ControleerGrootboekRekeningen();
            return false;
        }
        MDIForm1::Instance().VerwijderMededeling();
    }
    return true;
}

void frmGrootboekenNew::Scherm_Unload() {
    // The journal dialog's menu code was kept in HuidigeSubKnop and is put back first, because the
    // test on the picker further down reads HuidigeMenuKnop. The sub code is cleared at the end in
    // every case.
    if (HuidigeSubKnop == QLatin1String("menuknop18") || HuidigeSubKnop == QLatin1String("menuknop19")) {
        HuidigeMenuKnop = HuidigeSubKnop;
        HuidigeSubKnop.clear();
        // The journal dialog refills its contra-account list, reached by name.
        if (Form* dagboek = MenuRoute::Scherm(QStringLiteral("frmDagBoek")))
            QMetaObject::invokeMethod(dagboek, "LeesTegenRekeningNummersIn");
    }
    // Leaving the picker hands the shared state back to the booking screen: its column, its action
    // and the first nine texts of its row. Without this the booking row would carry on with values
    // from the account grid.
    if (HuidigeMenuKnop == MenuCode::Boeken) {
        HuidigeKolom = 1;
        HuidigeActie = BewaardeActie;
        OudeRegelTeksten = BewaardeRijTeksten[2].mid(0, 9);
        GeldigeCode = false;
        MDIForm1::Instance().VerwijderMededeling();
    }
    HuidigeSubKnop.clear();
    VerwijderBevestigen = false;
    Text3_->hide();
    Label3_->setText(QString::fromLatin1(ZoekLabel));
}

// Gives the trimmed text of the current row, whereas RijTeksten below returns a whole row exactly
// as the grid holds it.
QString frmGrootboekenNew::Cel(int kolom) const {
    return MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), kolom).trimmed();
}

QStringList frmGrootboekenNew::RijTeksten(int rij) const {
    QStringList t;
    for (int c = 0; c < MSHFlexGrid1->Cols(); ++c)
        t << MSHFlexGrid1->TextMatrix(rij, c);
    return t;
}

// The column is set before the focus, since the grid's focus handler reads Col() to decide which
// flags and drop-down choices apply.
void frmGrootboekenNew::ZetKolom(int kolom) {
    MSHFlexGrid1->SetCol(kolom);
    GridKolomIndex = kolom;
    MSHFlexGrid1->setFocus();
    clsmshflexgrid.fg_EnterCell();
}

// --- focus and drop-downs ------------------------------------------------------------------------

void frmGrootboekenNew::MSHFlexGrid1_GotFocus() {
    // Sets the shared editing flags for the column that the cursor is in. The same column number
    // means something different in each layout, so the menu code is tested before the column.
    const int kolom = MSHFlexGrid1->Col();
    if (OnderhoudOfKiezer()) {
        switch (kolom) {
        case Reken:
        case Omschrijving:
            GeldigeCode = false, KolomBewerkbaar = true, BedragKolom = false;
            break;
        case Soort:
        case Groep:
            GeldigeCode = false, KolomBewerkbaar = true, BedragKolom = false, ComboKolom = kolom;
            break;
        case Totaal:
        // The two amounts can be looked at but not typed over in maintenance and the picker;
        // "Vorig jaar" is editable only in the settings.
        case VorigJaar:
            GeldigeCode = true, KolomBewerkbaar = false, BedragKolom = true;
            break;
        case Rel:
            GeldigeCode = true, KolomBewerkbaar = true, BedragKolom = false, ComboKolom = Rel;
            break;
        default:
            break;
        }
        // The drop-down the controller keeps between columns gets this column's choices: the
        // groups of the kind just chosen, not the kinds, are what a typed group is checked against.
        if (QComboBox* cb = clsmshflexgrid.ComboBox(); cb && (kolom == Soort || kolom == Groep || kolom == Rel))
            VulCombo1(cb);
    } else if (Instellingen()) {
        KolomBewerkbaar = kolom >= IVorigJaar && kolom <= IPlusofMin;
        BedragKolom = true;
        if (kolom == IBTWRek || kolom == IPlusofMin) {
            ComboKolom = kolom;
            if (QComboBox* cb = clsmshflexgrid.ComboBox()) VulCombo1(cb);
        }
        // Set before the check on bookings below, which therefore leaves RekeningMagWeg true in
        // the settings.
        HuidigeActie = Wijzigen;
        RegelOpen = true;
        // The text before editing is kept under its own column index; the list is lengthened first
        // so that this index exists.
        while (OudeRegelTeksten.size() <= kolom)
            OudeRegelTeksten << QString();
        OudeRegelTeksten[kolom] = Cel(kolom);
    } else if (MutatieKiezer()) {
        KolomBewerkbaar = false;
    }
    if (const auto n = nummer(Cel(Reken))) KijkOfRekeningGeboektIs(double(*n));
    if (!AlleenOmzetRekeningen) GridKolomIndex = kolom;
    // Any return of the focus to the grid cancels a deletion that was waiting for confirmation, so
    // a confirmation cannot carry over to another row.
    VerwijderBevestigen = false;
    if (HuidigeActie == Invoeren || HuidigeActie == Wijzigen) RegelOpen = true;
}

// Fills the drop-down for the current column and layout; a column without choices leaves the
// existing list untouched. Most branches clear the list first, so calling this again gives no
// duplicates.
void frmGrootboekenNew::VulCombo1(QComboBox* cb) {
    const int kolom = MSHFlexGrid1->Col();
    ComboKolom = kolom;
    if (!Instellingen() && kolom == Soort) {
        cb->clear();
        cb->addItems(Soorten);
        cb->setCurrentIndex(0);
    } else if (!Instellingen() && kolom == Groep) {
        cb->clear();
        // Only the first letter counts, so "A Activa" just chosen and "A" read from the table
        // select the same groups. The loop does the filtering and ignores case; an entry reads as
        // number, space, name, for instance "12 Kas".
        const QString soort = Cel(Soort).left(1).toUpper();
        if (auto rs = groepen_.GetGrootBoekGroepen(QString(), QString()))
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                if (rs->Text("reken_soor").compare(soort, Qt::CaseInsensitive) == 0)
                    cb->addItem(getalTekst(rs->Value("groep_num")) + " " + rs->Text("groep_naam"));
        // Without groups for this kind the edit text is emptied too, so no group of the previously
        // chosen kind remains in view.
        if (cb->count() > 0)
            cb->setCurrentIndex(0);
        else
            cb->setEditText(QString());
    } else if (Instellingen() && kolom == IBTWRek) {
        cb->clear();
        // Codes without a VAT account give 0 or less and are not offered.
        for (const QVariant& r : BTW::RekeningenVanCodes())
            if (r.toDouble() > 0) cb->addItem(getalTekst(r));
    } else if (Instellingen() && kolom == IPlusofMin) {
        cb->clear();
        cb->addItems({"+", "-"});
    } else if (!Instellingen() && kolom == Rel) {
        cb->clear();
        cb->addItems({"C", "D", "S"});
    }
}

void frmGrootboekenNew::Combo1_KeyDown(int KeyCode, int /*Shift*/, QComboBox* /*cb*/) {
    // The keys handled here belong to the group column only. Insert opens the groups screen, where
    // a group can be chosen for the current account.
    if (MSHFlexGrid1->Col() != Groep) return;
    if (KeyCode == GridToetsen::vbKeyInsert) {
        MDIForm1::Instance().VerwijderMededeling();
        MenuRoute::ToonScherm(QString(SchermNaam::frmGrootboekGroepenNew));
        HerkomstMenuKnop.clear();
    } else if (KeyCode == GridToetsen::vbKeyF1 && HuidigeMenuKnop == MenuCode::Grootboekrekeningen) {
        if (MenuRoute::ToonHelp) MenuRoute::ToonHelp(QStringLiteral("KELHELP.chm"), QStringLiteral("Grootboeken.htm"));
    }
}

// --- checks ----------------------------------------------------------------------------------------

void frmGrootboekenNew::KijkOfRekeningGeboektIs(double rekening) {
    // The booking lookup only has a say when no action is running or during a deletion. While an
    // account is being entered or changed, the next line sets the flag to true regardless of
    // bookings.
    RekeningMagWeg = !GrootBoeken::RekeningGeboekt(static_cast<qint64>(std::trunc(rekening)));
    if (!HuidigeActie.isEmpty() && HuidigeActie != Verwijderen) RekeningMagWeg = true;
}

// Guards that each of the letters C, D and S occurs on one account at most. The text is passed by
// reference and corrected on the spot: typing "C" while another account has it restores the old
// text, sets MagDoorgaan to false and returns true. The row's own old letter is exempt, so leaving
// it unchanged is no duplicate.
bool frmGrootboekenNew::ErisaleenCofDofSGedefinieerd(QString& tekst) {
    bool fout = false;
    const QString oud = OudeRegelTeksten.value(Rel).trimmed().toUpper();
    for (const char* letter : {"C", "D", "S"}) {
        if (fout) break;
        const QString l = QString::fromLatin1(letter);
        if (tekst.trimmed().toUpper() == l && oud != l &&
            GrootBoeken::SubAdminBestaat(l)) {
            fout = true;
            tekst = OudeRegelTeksten.value(MSHFlexGrid1->Col());
        }
    }
    const QString t = tekst.trimmed().toUpper();
    // Any other text is emptied without a message and does not count as an error, so typing "X"
    // amounts to having no letter.
    if (t != "C" && t != "D" && t != "S") tekst.clear();
    if (fout)
        GroeneMededeling("Er kan maar een " + Cel(Rel) + " worden ingevoerd in het rekeningschema.");
    MagDoorgaan = !fout;
    return fout;
}

// Without a total from the lookup nothing changes, not even a message already shown. A total of
// zero removes the message; otherwise the amount is shown with its sign reversed, so a sum of 250
// is reported as -250.
void frmGrootboekenNew::ControleerGrootboekRekeningen() {
    const auto totaal = GrootBoeken::TotaalVorigJaar();
    if (!totaal) return;
    TotaalVorigJaar = *totaal;
    if (TotaalVorigJaar.IsNul()) {
        TotaalVorigJaar = Bedrag();
        MDIForm1::Instance().VerwijderMededeling();
        return;
    }
    MDIForm1::Instance().Mededeling("Het totaalbedrag van kolom 'Vorig Jaar' moet 0 zijn, maar het is momenteel " +
                                        (-TotaalVorigJaar).Tekst() + " groot.",
                                    Kleur::Groen, Kleur::Zwart, 1);
}

bool frmGrootboekenNew::IsTegenRekeningVanDagboek() {
    // value(1) gives an empty text if the list is too short, so this is fine without a journal
    // chosen.
    const QString soort = HuidigDagboek.value(1);
    // A kind other than the opening balance's that a journal has.
    if (soort.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0 || !DagBoeken::HeeftSoort(soort)) return false;
    const auto n = nummer(Cel(Reken));
    if (!n || !DagBoeken::IsTegenRekeningVanSoort(QStringLiteral("N"), *n)) return false;
    MDIForm1::Instance().Mededeling(
        QStringLiteral("Dit is de tegenrekening van een DagBoek en die wordt automatisch geboekt."), Kleur::Groen,
        Kleur::Zwart, 1);
    // The booking screen may not be open, so both it and its grid are looked up and tested before
    // use. Its current row gets back the saved text in column 1, and the running action is
    // dropped.
    Form* boeking = MenuRoute::Scherm(QString(SchermNaam::frmBalans1New));
    auto* grid = boeking ? boeking->findChild<FlexGrid*>(QStringLiteral("MSHFlexGrid1")) : nullptr;
    if (grid && !AlleenOmzetRekeningen) grid->setFocus();
    MSHFlexGrid1->SetCol(0);
    GridKolomIndex = 0;
    if (grid) grid->SetTextMatrix(grid->Row(), 1, BewaardeRegelTeksten.value(1));
    HuidigeActie.clear();
    return true;
}

const GridRegels& frmGrootboekenNew::EigenGridRegels() {
    // The rules are built once, on the first call, and shared from then on; the functions stored
    // in them capture nothing, so they do not depend on a particular screen object.
    static const GridRegels regels = [] {
        GridRegels r;
        r.bewaarRegelIn = 1;
        r.sjabloon = [](int, int, int, int) { return GridRegels::Sjabloon{10, {}}; };
        r.letterZoektIn = Omschrijving;
        r.letterZoekMenu = QString(MenuCode::Grootboekrekeningen);
        // The order of the tests matters: Rel lies beyond Totaal and needs its own width first.
        // Soort (2) and Groep (3) come before Totaal (4) and get 2500; Totaal and "Vorig jaar"
        // give -1.
        r.comboBreedte = [](int kolom) { return kolom == Rel ? 600 : kolom < Totaal ? 2500 : -1; };
        r.rekeningInstellingen = true;
        return r;
    }();
    return regels;
}
