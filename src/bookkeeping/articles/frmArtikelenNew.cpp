/*
 * Shows the articles in a grid in one of several roles, chosen by the shared menu code
 * HuidigeMenuKnop: maintenance, a picker for the invoice line editor, or a narrow list placed at
 * that editor. Scherm_Load sets the shared grid state for the role and fills the rows. After that,
 * Enter either picks the row for the editor or, during an edit, runs the column checks and saves
 * at the VAT column. F9 switches the shown prices between excluding and including VAT while
 * exclusief_ keeps the stored ones, and inserting or changing by button first switches back. On
 * unload a picker hands the shared grid state back to the editor.
 */
#include "bookkeeping/articles/frmArtikelenNew.h"

#include "bookkeeping/articles/ArtikelAfdruk.h"
#include "bookkeeping/articles/module1ext_Artikelen.h"
#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/journals/module1ext_Dagboeken.h"
#include "bookkeeping/ledger/LedgerHulp.h"
#include "bookkeeping/vat/BTW.h"
#include "bookkeeping/vat/module1ext_BTW.h"
#include "common/grid/GridInvoer.h"
#include "platform/GridToetsen.h"
#include "common/output/Preview.h"
#include "platform/Bedrag.h"
#include "platform/Database.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

using namespace module1ext;
using platform::Bedrag;
using platform::FlexGrid;

namespace {

// These words are the values of the shared HuidigeActie. The key handling, the checks and the save
// compare against them, so an action set elsewhere must use exactly the same text.
const QString Invoeren = QStringLiteral("Invoeren");
const QString Wijzigen = QStringLiteral("Wijzigen");
const QString Verwijderen = QStringLiteral("Verwijderen");
// The two captions also act as state: WisselPrijsWeergave refuses to run unless the caption is one
// of them.
const QString Exclusief = QStringLiteral("Overzicht Artikelen (prijzen exclusief BTW)");
const QString Inclusief = QStringLiteral("Overzicht Artikelen (prijzen inclusief BTW)");
// The search box handles Enter and Escape only while the label starts with "<F3>=Zoek naar", so
// each hint has to keep that beginning.
const QString HintNaarInclusief = QStringLiteral("<F3>=Zoek naar    <F9>= Prijzen inclusief BTW");
const QString HintNaarExclusief = QStringLiteral("<F3>=Zoek naar    <F9>= Prijzen exclusief BTW");
const QString HintKiezer = QStringLiteral("<F3>=Zoek naar       ");

using LedgerHulp::nummer;

// A stored number as the grid shows it: whole numbers without decimals.
QString getalTekst(const QVariant& v) {
    // Null gives an empty cell, not "0", so a missing number stays distinguishable from zero.
    if (v.isNull() || !v.isValid()) return {};
    const double d = v.toDouble();
    // 12.0 becomes "12" and 2.5 becomes "2,5". The check on truncation picks between the two
    // forms.
    return d == std::trunc(d) ? QString::number(qint64(d)) : QString::number(d, 'g', 15).replace('.', ',');
}

// A price as "#0.00" with the user's decimal sign; "0,00" for none.
QString prijsTekst(double d) {
    // Rounding to whole cents happens here, before formatting: 12.5 becomes 1250 cents.
    return Bedrag::Centen(std::llround(d * 100)).Tekst();
}

// The result is optional; callers that need a plain number take 0 when there is none.
std::optional<double> getal(const QString& t) {
    return MutatieSql::Getal(t.trimmed());
}

// Gives null when the editor screen or its grid can't be found, so callers have to test the result
// before they write a picked line or move the focus.
FlexGrid* editorGrid() {
    Form* editor = MenuRoute::Scherm(QString(SchermNaam::frmFactuurenArtikelenNew));
    return editor ? editor->findChild<FlexGrid*>(QStringLiteral("MSHFlexGrid1")) : nullptr;
}

// The VAT rate of a code at the date the lookup takes for the current menu code.
std::optional<double> tarief(int code) {
    // The range check comes before the code is used as an index into BTWPercentages; code 0,
    // meaning no VAT, therefore has no rate here.
    if (code < 1 || code > 8) return std::nullopt;
    BTW btw;
    // GetBTW is called for its effect on the shared BTWPercentages, which is read straight after.
    // Which date applies depends on HuidigeMenuKnop, so a caller may have to set that first, as
    // VulCombo1 does.
    btw.GetBTW(code);
    return getal(BTWPercentages[code]);
}

} // namespace

// The order of the captions fixes the button indexes used by Command1_Click and Knop: 0 closes, 1
// inserts, 2 deletes, 3 changes or prints. The label and the search box are made before the final
// resize because SchikKnoppen places both.
frmArtikelenNew::frmArtikelenNew()
    : LijstScherm(QString(SchermNaam::frmArtikelenNew),
                  {"&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen"}) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("Artikelen"));
    Label3_ = new QLabel(HintNaarInclusief, this);
    Label3_->setObjectName(QStringLiteral("Label3"));
    Label3_->setFrameShape(QFrame::Box);
    Text3_ = new QLineEdit(this);
    Text3_->setObjectName(QStringLiteral("Text3"));
    Text3_->hide();
    Text3_->installEventFilter(this);
    resize(platform::Twips::ToPixels(11160), platform::Twips::ToPixels(5130));
}

// The entries stand in the order of the Kolom values with which the rest of the code addresses the
// grid, so moving one means moving the other. The array is static because the returned span only
// points to it. The ID column gets its content from Vul and Bewaar.
std::span<const LijstKolom> frmArtikelenNew::Kolommen() const {
    static const auto prijs = [](const QVariant& v) { return prijsTekst(v.isNull() ? 0.0 : v.toDouble()); };
    static const LijstKolom k[AantalKolommen] = {
        {"Art.Nr", 800, FlexGrid::flexAlignRightCenter, 4, "art_nummer", false, getalTekst},
        {"GrNr", 760, FlexGrid::flexAlignRightCenter, 2, "art_groep", false, getalTekst},
        {"ArtikelCode", 2000, FlexGrid::flexAlignLeftCenter, 12, "art_naamko"},
        {"ArtikelOmschrijving", 4400, FlexGrid::flexAlignLeftCenter, 30, "art_naamla"},
        {"Eenheid", 1150, FlexGrid::flexAlignLeftCenter, 6, "art_vrkeen"},
        {"Prijs", 1000, FlexGrid::flexAlignRightCenter, 8, "art_vrkpry", false, prijs},
        {"BTW", 750, FlexGrid::flexAlignRightCenter, 1, "art_vrkbtw", false, getalTekst},
        SleutelKolom({}, QStringLiteral("ID"), 1, FlexGrid::flexAlignRightCenter),
    };
    return k;
}

// True for the booking menu and for each menu code that begins with "menuknop3", so "menuknop31"
// counts too. It is worked out anew at each call, which means that a change of HuidigeMenuKnop
// while the screen is open changes its role at once.
bool frmArtikelenNew::Kiezer() const {
    return HuidigeMenuKnop == MenuCode::Boeken || HuidigeMenuKnop.startsWith(QLatin1String("menuknop3"));
}

bool frmArtikelenNew::Onderhoud() const {
    return HuidigeMenuKnop == MenuCode::Artikelen;
}

module1ext::SchermStatus frmArtikelenNew::Status() const {
    return {.ComboKolom = GrNr,
            .LijstModus = true,
            .MagDoorgaan = Onderhoud(),
            .EnterDoorgeven = HuidigeMenuKnop == MenuCode::Boeken};
}

QString frmArtikelenNew::Cel(int kolom) const {
    return GridInvoer::Lees(*this, kolom);
}

void frmArtikelenNew::Scherm_Load() {
    VerwijderenGevraagd = false;
    GroepGewijzigd = false;
    inclusief_ = false;
    exclusief_.clear();
    HuidigeActie.clear();
    if (Kiezer()) {
        // A picker starts in list mode with no action pending; that empty action is what makes
        // Enter pick a row instead of saving it.
        GridKolomIndex = 0;
        RegelOpen = true;
        LijstModus = true;
        // The editor's line as its grid controller saved it: this list's own controller
        // overwrites those shared texts, and the editor puts its line back from them.
        bewaardeRegelTeksten_ = OudeRegelTeksten;
        // A double click picks as Enter does; the list sees it before the grid controller.
        MSHFlexGrid1->viewport()->installEventFilter(this);
        // The edit box is a widget of its own, so a double click on it doesn't reach the
        // viewport's filter and it needs the same one.
        if (QLineEdit* box = clsmshflexgrid.EditBox()) box->installEventFilter(this);
    }
    // Scherm_Unload copies this into ComboKolom, so the editor gets its own list column back after
    // this grid has used 1 or 6.
    if (HuidigeMenuKnop == MenuCode::Boeken) BewaardeComboKolom = 7;
    Label3_->setText(Kiezer() ? HintKiezer : HintNaarInclusief);
    // Runs before the query below, so that rows it removes don't appear in the list.
    Artikelen::VerwijderOnvolledigeArtikelen();
    if (Kiezer() || Onderhoud() || HuidigeMenuKnop == QLatin1String("menuknop107")) SetCaption(Exclusief);
    if (HuidigeMenuKnop == MenuCode::FacturenBekijken) {
        // With an empty caption WisselPrijsWeergave returns at once, so F9 does nothing in this
        // role.
        SetCaption(QString());
        PlaatsOnderEditor();
    }
    if (HuidigeMenuKnop == QLatin1String("menuknop107")) {
        Knop(1)->setEnabled(false);
        Knop(2)->setEnabled(false);
    }
    // GridKolomIndex is shared between grids and may still hold a column number that this one
    // doesn't have.
    if (GridKolomIndex > ID) GridKolomIndex = 0;
    if (auto rs = artikelen_.GetArtikelen(QString()))
        Vul(*rs);
    else
        MaakLeeg();
    HuidigeGridRij = 1;
    // The picker starts on the editor's article.
    if (Kiezer()) {
        // The search for the row runs only if the editor's current line has an article and
        // FactuurArtikelNummer isn't 0; otherwise, or when the number isn't in the list, the
        // selection is left alone. Row 0 holds the headings, so the loop starts at 1.
        FlexGrid* g = editorGrid();
        if (g && !g->TextMatrix(g->Row(), 2).trimmed().isEmpty() && FactuurArtikelNummer != 0) {
            const QString gezocht = QString::number(FactuurArtikelNummer);
            for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
                if (MSHFlexGrid1->TextMatrix(r, ArtNr) == gezocht) {
                    MSHFlexGrid1->SetRow(r);
                    break;
                }
        }
    }
    // Comes after the row is chosen, so that the grid controller enters the cell that is really
    // selected.
    clsmshflexgrid.fg_EnterCell();
}

// The narrow list under the invoice line editor while invoices are viewed: as wide as the editor,
// 3500 twips high, its bottom on the editor's bottom and 100 twips right of the editor's left.
void frmArtikelenNew::PlaatsOnderEditor() {
    Knop(3)->setText(QStringLiteral("&Wijzigen"));
    Form* editor = MenuRoute::Scherm(QString(SchermNaam::frmFactuurenArtikelenNew));
    if (!editor || !editor->IsLoaded()) return;
    resize(editor->width(), platform::Twips::ToPixels(3500));
    ZetRand(Randsoort()); // the fixed frame takes the list's new size before it is placed
    QWidget* eigen = Venster();
    QWidget* ander = editor->Venster();
    // Positioning needs the outer windows of both screens. If either has none, or is its own
    // window, the list keeps its size and isn't moved.
    if (!eigen || !ander || eigen == this || ander == editor) return;
    // The difference between the editor's window and its content is the frame, and it is added to
    // the list's own size. With an editor window at y 100 and 400 high, and a list window 250
    // high, y becomes 100 + 400 - 250 = 250, so both end at 500.
    const QSize rand = ander->size() - editor->size();
    eigen->resize(size() + rand);
    eigen->move(ander->x() + platform::Twips::ToPixels(100), ander->y() + ander->height() - eigen->height());
}

// A filled ID is the mark of a stored row: Bewaar, Kies and the Escape key treat a row without one
// as new. The numbers must therefore be written after each fill; rows without an article number
// stay unmarked.
void frmArtikelenNew::Vul(platform::RecordSet& rs) {
    VulRijen(rs);
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        if (!MSHFlexGrid1->TextMatrix(r, ArtNr).isEmpty())
            MSHFlexGrid1->SetTextMatrix(r, ID, QString::number(r));
}

void frmArtikelenNew::Scherm_Unload() {
    VerwijderenGevraagd = false;
    MDIForm1::Instance().VerwijderMededeling();
    // A picker has overwritten grid state that the editor shares, so it is put back here: the
    // saved line texts, the list column, the action and the open row. Only the booking menu goes
    // back to a running change; the other pickers leave no action.
    if (Kiezer()) {
        OudeRegelTeksten = bewaardeRegelTeksten_;
        ComboKolom = BewaardeComboKolom;
        HuidigeActie = HuidigeMenuKnop == MenuCode::Boeken ? Wijzigen : QString();
        LijstModus = false;
        RegelOpen = true;
        GridKolomIndex = 1;
    } else {
        HuidigeActie.clear();
    }
}

void frmArtikelenNew::Form_Activate() {
    // Done at each activation, not just at load, because another screen may have changed the
    // shared flags in the meantime. Without the empty action Enter would no longer pick.
    if (Kiezer()) {
        HuidigeActie.clear();
        MagDoorgaan = true;
        LijstModus = true;
    }
    // Back from the group screen: the group column is entered again, so its list is refilled.
    if (MSHFlexGrid1->Col() == GrNr) clsmshflexgrid.fg_EnterCell();
}

void frmArtikelenNew::SchikKnoppen() {
    LijstScherm::SchikKnoppen();
    // The layout can be asked for before the constructor has made the label, and then there is
    // nothing to arrange. The base class goes first because the height and position of button 0
    // are read below.
    if (!Label3_ || !Knop(0)) return;
    // The hint and the search box stand on the button row, left of the buttons. The buttons end
    // at the screen's right edge, each at least its design width and wide enough for its
    // caption; the hint takes its whole text where the row allows, so nothing in the row lies
    // over anything else.
    const QRect k = Knop(0)->geometry();
    constexpr int ontwerpBreedte[] = {1575, 1455, 1455, 1455};
    constexpr int marge = 4;
    std::vector<int> breedtes;
    int samen = 0;
    for (int i = 0; Knop(i); ++i) {
        // A button beyond the fourth takes the last design width, so the array isn't read past its
        // end.
        breedtes.push_back(
            std::max(platform::Twips::ToPixels(ontwerpBreedte[std::min(i, 3)]), Knop(i)->sizeHint().width()));
        samen += breedtes.back() + marge;
    }
    // Each button is counted with a gap after it. Widths of 105, 97, 97 and 97 with four gaps of 4
    // make 412, so on a screen 744 wide the first button starts at 332. If they don't fit, they
    // start at 0 and the hint shrinks to nothing.
    int x = std::max(0, width() - samen);
    const int hint = std::max(platform::Twips::ToPixels(4250), Label3_->sizeHint().width());
    Label3_->setGeometry(0, k.y(), std::max(0, std::min(hint, x - 2 * marge)), k.height());
    // The search box is laid over the tail of the hint, so that "Zoek naar" stays readable before
    // it. It ends at 1560 + 2600 = 4160 twips, within the 4250 the hint takes when there is room.
    Text3_->setGeometry(platform::Twips::ToPixels(1560), k.y(), platform::Twips::ToPixels(2600), k.height());
    for (int i = 0; Knop(i); ++i) {
        Knop(i)->setGeometry(x, k.y(), breedtes[size_t(i)], k.height());
        x += breedtes[size_t(i)] + marge;
    }
}

// --- grid focus and drop-down lists ------------------------------------------------------------

void frmArtikelenNew::MSHFlexGrid1_GotFocus() {
    const int kolom = MSHFlexGrid1->Col();
    // Description and unit may stay empty; the other columns are checked.
    WaardeGeldig = kolom == Omschrijving || kolom == Eenheid || kolom == ID;
    // ComboKolom changes only on the two columns that have a list; on other columns it keeps its
    // last value.
    if (kolom == GrNr || kolom == BTWCode) ComboKolom = kolom;
    BedragKolom = kolom == Prijs;
    // The drop-down lists are offered while the row's article is not in use (or under an edit).
    if (const auto n = nummer(MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), ArtNr))) {
        // During an insert or change the database isn't asked, since the lists are offered anyway.
        // A row without a readable number leaves MagWijzigen as it was.
        const bool bewerken = !HuidigeActie.isEmpty() && HuidigeActie != Verwijderen;
        MagWijzigen = bewerken || !Artikelen::InGebruik(*n);
    }
    // Returning to the grid withdraws a delete that was asked for but not yet confirmed.
    VerwijderenGevraagd = false;
    if (HuidigeActie == Invoeren || HuidigeActie == Wijzigen) RegelOpen = true;
}

void frmArtikelenNew::VulCombo1(QComboBox* cb) {
    const int kolom = MSHFlexGrid1->Col();
    if (kolom == GrNr) {
        cb->clear();
        if (auto rs = groepen_.GetArtikelGroepen(0)) {
            const int nr = rs->Index(QStringLiteral("art_groep")),
                      naam = rs->Index(QStringLiteral("art_gr_naa"));
            // The entries read as "number name", for example "12 Hout". ControleerGroep and Bewaar
            // cut the number off again at the first space, so it has to stay in front.
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                cb->addItem(getalTekst(rs->Value(nr)) + " " + rs->Text(naam));
        }
    } else if (kolom == BTWCode) {
        cb->clear();
        cb->addItem(QStringLiteral("0"));
        // The VAT codes with a revenue column in the groups whose rate is known and not 0, at
        // 1 January of the book year whatever the role.
        const QString menu = HuidigeMenuKnop;
        // The date of the rate depends on the menu code, so that code is replaced for the duration
        // of the loop. It must be put back on the way out, because Kiezer and Onderhoud read the
        // same variable.
        if (HuidigeMenuKnop == MenuCode::Boeken) HuidigeMenuKnop = QString(MenuCode::Artikelen);
        for (int code : {1, 2, 5, 6})
            if (const auto t = tarief(code); t && *t != 0) cb->addItem(QString::number(code));
        HuidigeMenuKnop = menu;
    } else {
        return;
    }
    if (cb->count() > 0) cb->setCurrentIndex(0);
}

void frmArtikelenNew::Combo1_KeyDown(int KeyCode, int /*Shift*/, QComboBox* /*cb*/) {
    if (MSHFlexGrid1->Col() != GrNr) return;
    // Opens the group screen from the list. On return Form_Activate enters the group column again,
    // which makes a newly added group selectable.
    if (KeyCode == GridToetsen::vbKeyInsert) {
        MDIForm1::Instance().VerwijderMededeling();
        MenuRoute::ToonScherm(QString(SchermNaam::frmArtikelGroepenNew));
    } else if (KeyCode == GridToetsen::vbKeyF1) {
        LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, 0);
    }
}

// --- buttons -------------------------------------------------------------------------------------

void frmArtikelenNew::Command1_Click(int Index) {
    switch (Index) {
    case 0:
        Unload();
        return;
    case 1:
        // Prices are entered excluding VAT: the display goes back first.
        if (inclusief_) WisselPrijsWeergave();
        OpenNieuweRegel();
        return;
    case 2:
        Verwijder();
        return;
    case 3: {
        if (!Kiezer() && !Onderhoud()) return;
        // The caption of button 3 decides what it does: "&Wijzigen" opens the row for editing,
        // another text prints the list. Changing the caption therefore changes the behaviour.
        const bool afdrukken = Knop(3)->text() != QLatin1String("&Wijzigen");
        HuidigeActie = Wijzigen;
        Knop(3)->setEnabled(false);
        if (afdrukken) {
            DrukArtikelLijst();
            return;
        }
        if (inclusief_) WisselPrijsWeergave();
        OpenRegelVoorWijzigen();
        return;
    }
    default:
        return;
    }
}

void frmArtikelenNew::Command1_KeyDown(int Index, int& KeyCode, int Shift) {
    // Cleared before the base class handles the key, so that it no longer finds a running action.
    if (KeyCode == GridToetsen::vbKeyEscape) HuidigeActie.clear();
    LijstScherm::Command1_KeyDown(Index, KeyCode, Shift);
}

void frmArtikelenNew::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    // F9 is left alone while the search box has the focus. After a switch KeyCode is set to 0 to
    // mark the key as handled.
    if (KeyCode != GridToetsen::vbKeyF9 || Text3_->hasFocus()) return;
    WisselPrijsWeergave();
    KeyCode = 0;
}

void frmArtikelenNew::Verwijder() {
    HuidigeActie = Verwijderen;
    const int rij = MSHFlexGrid1->Row();
    const QString cel = MSHFlexGrid1->TextMatrix(rij, ArtNr).trimmed();
    if (cel.isEmpty()) {
        // A row without a number was never stored and is dropped without touching the database.
        // The grid keeps its heading and at least one row, hence the test on more than 2.
        if (MSHFlexGrid1->Rows() > 2) MSHFlexGrid1->RemoveItem(rij);
        HuidigeActie.clear();
        MSHFlexGrid1->setFocus();
        return;
    }
    const auto n = nummer(cel);
    if (!n) {
        HuidigeActie.clear();
        return;
    }
    // The use is looked up now (and again in the delete's transaction), not taken from the
    // grid's last focus.
    if (Artikelen::InGebruik(*n)) {
        GroeneMededeling(QStringLiteral(
            "Dit artikelnummer kan niet verwijderd worden, omdat het in een factuur wordt gebruikt."));
        HuidigeActie.clear();
        return;
    }
    // Deleting takes two calls. The first only sets the flag and shows the message, leaving the
    // action on Verwijderen; the second deletes, provided the grid didn't get the focus in
    // between.
    if (!VerwijderenGevraagd) {
        VerwijderenGevraagd = true;
        GroeneMededeling(QStringLiteral(
            "Het artikel wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt."));
        return;
    }
    VerwijderenGevraagd = false;
    // The outcome can still be InGebruik although the check above passed, because an invoice may
    // have started using the article since. The grid changes only after a real delete.
    switch (artikelen_.DeleteArtikel(*n)) {
    case Artikelen::Verwijdering::InGebruik:
        GroeneMededeling(QStringLiteral(
            "Dit artikelnummer kan niet verwijderd worden, omdat het in een factuur wordt gebruikt."));
        HuidigeActie.clear();
        return;
    case Artikelen::Verwijdering::Fout:
        GroeneMededeling(DatabaseVerbinding ? DatabaseVerbinding->LastError() : QString());
        HuidigeActie.clear();
        return;
    case Artikelen::Verwijdering::Verwijderd:
        break;
    }
    // The remembered price goes along with the row; otherwise a later row with the same number
    // could be given the price of the deleted article.
    exclusief_.remove(cel);
    if (MSHFlexGrid1->Rows() > 2) {
        MSHFlexGrid1->RemoveItem(rij);
        // After the last row is removed the selection would point past the end, so it moves up
        // one. The only remaining row is emptied instead of removed.
        if (MSHFlexGrid1->Row() >= MSHFlexGrid1->Rows()) MSHFlexGrid1->SetRow(MSHFlexGrid1->Rows() - 1);
    } else {
        for (int c = 0; c < MSHFlexGrid1->Cols(); ++c)
            MSHFlexGrid1->SetTextMatrix(1, c, QString());
    }
    MSHFlexGrid1->setFocus();
    GroeneMededeling(QStringLiteral("Het artikelnummer is verwijderd."));
    HuidigeActie.clear();
    clsmshflexgrid.fg_EnterCell();
}

// --- grid keys -----------------------------------------------------------------------------------

void frmArtikelenNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    const int kolom = MSHFlexGrid1->Col();
    const bool bewerken = HuidigeActie == Invoeren || HuidigeActie == Wijzigen;
    if (KeyCode == GridToetsen::vbKeyReturn && HerkomstMenuKnop == QLatin1String("ZoekenNaar"))
        HerkomstMenuKnop.clear();
    // Has to come before the edit branch: with no action running, Enter in a picker means choose,
    // and the key is used up.
    if (KeyCode == GridToetsen::vbKeyReturn && Kiezer() && HuidigeActie.isEmpty()) {
        Kies();
        KeyCode = 0;
        return;
    }
    if (KeyCode == GridToetsen::vbKeyReturn && bewerken) {
        MagDoorgaan = true;
        // Enter in the group column also checks the article number, which was typed in an earlier
        // column. MagDoorgaan set to false keeps the cursor where it is until both are right.
        if (kolom == GrNr && (!ControleerGroep() || !ControleerNummer())) {
            MagDoorgaan = false;
            return;
        }
        // The VAT code is the last column to fill in, so Enter here saves the whole row. Bewaar
        // can still set MagDoorgaan to false when storing fails.
        if (kolom == BTWCode) {
            if (!ControleerBTW()) {
                MagDoorgaan = false;
                return;
            }
            Bewaar();
        }
        return;
    }
    if (KeyCode == GridToetsen::vbKeyEscape) {
        // On a row not yet stored, Escape during a change only empties the number and the screen
        // stays open.
        if (Cel(ID).isEmpty() && HuidigeActie == Wijzigen) {
            GridInvoer::Zet(*this, ArtNr, QString());
            return;
        }
        if (Kiezer() && kolom == 0)
            if (FlexGrid* g = editorGrid()) {
                g->setEnabled(true);
                g->setFocus();
            }
        KeyCode = 0;
        Unload();
        return;
    }
    if (KeyCode == GridToetsen::vbKeyF1) LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
}

bool frmArtikelenNew::ControleerGroep() {
    const QString cel = Cel(GrNr);
    // An empty group is accepted; Bewaar then stores group 0.
    if (cel.isEmpty()) return true;
    const auto groep = nummer(cel.section(' ', 0, 0));
    if (!groep) return false;
    if (!ArtikelGroepen::Bestaat(*groep)) {
        GroeneMededeling(QStringLiteral("Dit artikelgroepsnummer bestaat niet. Kies een ander nummer."));
        MSHFlexGrid1->SetCol(GrNr);
        RegelOpen = true;
        return false;
    }
    MDIForm1::Instance().VerwijderMededeling();
    return true;
}

bool frmArtikelenNew::ControleerNummer() {
    // Only an insert is checked here. A number altered during a change is judged by BewaarArtikel,
    // which can answer BestaatAl or NummerInGebruik.
    if (HuidigeActie != Invoeren) return true;
    const QString cel = MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), ArtNr).trimmed();
    const auto n = nummer(cel);
    if (!n) return false;
    if (Artikelen::IsAfgerond(*n)) {
        GroeneMededeling(QStringLiteral("Dit artikelnummer bestaat al. Kies een ander artikelnummer."));
        return false;
    }
    return true;
}

bool frmArtikelenNew::ControleerBTW() {
    const auto g = getal(Cel(BTWCode));
    const int code = g ? int(*g) : 0;
    // An unreadable or empty code is not an error but becomes 0, and so does a fraction below 1,
    // because int() cuts off the decimals.
    if (!g || code == 0) {
        GridInvoer::Zet(*this, BTWCode, QStringLiteral("0"));
        return true;
    }
    constexpr const char* NietToegestaan =
        "U heeft een BTWCode ingevoerd, die hier niet mag worden gebruikt.";
    // The same four codes as in the list of VulCombo1; adding one means changing both places.
    if (code != 1 && code != 2 && code != 5 && code != 6) {
        SlaVerplaatsingOver = 1;
        GroeneMededeling(QString::fromLatin1(NietToegestaan));
        return false;
    }
    BTW btw;
    // Fills the shared account and percentage of this code, both tested below. The code is refused
    // when its account is missing or 0, and also when its rate is 0, in which case the user has
    // code 0 to choose.
    btw.GetBTW(code);
    if (!getal(BTWRekeningen[code]).value_or(0)) {
        GroeneMededeling(QString::fromLatin1(NietToegestaan));
        return false;
    }
    if (!getal(BTWPercentages[code]).value_or(0)) {
        GroeneMededeling(QStringLiteral("U heeft een BTWCode ingevoerd waarbij het percentage 0 is."));
        return false;
    }
    MDIForm1::Instance().VerwijderMededeling();
    return true;
}

void frmArtikelenNew::Bewaar() {
    const int rij = MSHFlexGrid1->Row();
    const auto n = nummer(MSHFlexGrid1->TextMatrix(rij, ArtNr));
    if (!n) return;
    const auto groep = nummer(Cel(GrNr).section(' ', 0, 0));
    Artikelen::Artikel a{.nummer = *n,
                         .groep = groep.value_or(0),
                         .code = Cel(Code),
                         .omschrijving = Cel(Omschrijving),
                         .eenheid = Cel(Eenheid),
                         .prijs = Cel(Prijs).isEmpty() ? QStringLiteral("0") : Cel(Prijs),
                         .btw = int(getal(Cel(BTWCode)).value_or(0))};
    // A row without an ID counts as new even when the action is Wijzigen.
    const bool nieuw = HuidigeActie == Invoeren || MSHFlexGrid1->TextMatrix(rij, ID).trimmed().isEmpty();
    // The number as it stood before the edit. It lets the save tell a renumbered article from one
    // that kept its number; a new row has none.
    const auto oud = nieuw ? std::nullopt : nummer(OudeCelTeksten.value(ArtNr));
    // Each outcome other than Bewaard shows a message, blocks the move to the next cell and leaves
    // the typed row in the grid, so the user can correct it.
    switch (artikelen_.BewaarArtikel(a, nieuw, oud)) {
    case Artikelen::Opslag::Bewaard:
        break;
    case Artikelen::Opslag::BestaatAl:
        GroeneMededeling(QStringLiteral("Dit artikelnummer bestaat al. Kies een ander artikelnummer."));
        MagDoorgaan = false;
        return;
    case Artikelen::Opslag::NummerInGebruik:
        GroeneMededeling(QStringLiteral(
            "Dit artikelnummer kan niet gewijzigd worden, omdat het in een factuur wordt gebruikt."));
        MagDoorgaan = false;
        return;
    case Artikelen::Opslag::Fout:
        GroeneMededeling(DatabaseVerbinding ? DatabaseVerbinding->LastError() : QString());
        MagDoorgaan = false;
        return;
    }
    // A group taken from the list stands as "number name": the row shows the number stored.
    MSHFlexGrid1->SetTextMatrix(rij, GrNr, QString::number(a.groep));
    if (const auto p = Bedrag::Lees(a.prijs)) MSHFlexGrid1->SetTextMatrix(rij, Prijs, p->Tekst());
    // What matters is that ID is no longer empty: from now on the row counts as stored.
    MSHFlexGrid1->SetTextMatrix(rij, ID, QString::number(MSHFlexGrid1->Rows() - 1));
    if (HuidigeMenuKnop == MenuCode::Boeken && rij > 1) {
        MSHFlexGrid1->SetRow(rij - 1);
        clsmshflexgrid.fg_EnterCell();
    }
}

// --- the pick ------------------------------------------------------------------------------------

QPair<QString, QString> frmArtikelenNew::Opgeslagen(int rij) const {
    const QString nr = MSHFlexGrid1->TextMatrix(rij, ArtNr).trimmed();
    // Rows that had no readable price were not converted and aren't in exclusief_; for those the
    // grid still shows the stored values.
    if (inclusief_ && exclusief_.contains(nr)) return exclusief_.value(nr);
    return {MSHFlexGrid1->TextMatrix(rij, Prijs), MSHFlexGrid1->TextMatrix(rij, BTWCode)};
}

void frmArtikelenNew::Kies() {
    VrijeTekstRegel = false;
    const int rij = MSHFlexGrid1->Row();
    if (MSHFlexGrid1->Rows() <= 2 && MSHFlexGrid1->TextMatrix(1, ArtNr).trimmed().isEmpty()) {
        GroeneMededeling(QStringLiteral("Er zijn geen artikelen aanwezig in de administratie."));
        return;
    }
    // A row that isn't stored can't be picked from a column before the VAT code.
    if (MSHFlexGrid1->TextMatrix(rij, ID).trimmed().isEmpty() && MSHFlexGrid1->Col() < BTWCode) return;
    const auto n = nummer(MSHFlexGrid1->TextMatrix(rij, ArtNr));
    if (!n) return;
    const QString omschrijving = MSHFlexGrid1->TextMatrix(rij, Omschrijving);
    ArtikelGegevens.ArtikelNummer = *n;
    ArtikelGegevens.KorteNaam = omschrijving;
    // The stored price excluding VAT and the article's own code, also while F9 shows prices
    // including VAT: the editor adds the VAT of the code itself.
    const auto [prijs, code] = Opgeslagen(rij);
    FlexGrid* g = editorGrid();
    if (g) {
        const int r = g->Row();
        // Only the number, description and price of the line are filled; the columns around the
        // price restart at zero, so nothing of an earlier article on this line remains.
        g->SetTextMatrix(r, 1, omschrijving);
        g->SetTextMatrix(r, 2, QString::number(*n));
        // Zero as the price beside it is written: one decimal sign on the line.
        const QString nul = prijsTekst(0);
        g->SetTextMatrix(r, 3, nul);
        g->SetTextMatrix(r, 4, prijs);
        g->SetTextMatrix(r, 5, nul);
        g->SetTextMatrix(r, 6, nul);
        g->SetTextMatrix(r, 7, QStringLiteral("0"));
    }
    // The line itself gets code 0 in column 7; the article's real VAT code reaches the editor
    // through this shared variable.
    GekozenBTWCode = int(getal(code).value_or(0));
    if (g) {
        g->SetCol(3);
        GridKolomIndex = 3;
        g->setEnabled(true);
        g->setFocus();
    }
    Unload();
}

// --- prices including or excluding VAT -----------------------------------------------------------

void frmArtikelenNew::WisselPrijsWeergave() {
    if (Caption() != Exclusief && Caption() != Inclusief) return;
    if (!inclusief_) {
        exclusief_.clear();
        for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
            const QString nr = MSHFlexGrid1->TextMatrix(r, ArtNr).trimmed();
            const auto prijs = Bedrag::Lees(MSHFlexGrid1->TextMatrix(r, Prijs).trimmed());
            // Rows without a number or a readable price are skipped and not remembered, so
            // switching back leaves them untouched too.
            if (nr.isEmpty() || !prijs) continue;
            const QString code = MSHFlexGrid1->TextMatrix(r, BTWCode).trimmed();
            exclusief_.insert(nr, {MSHFlexGrid1->TextMatrix(r, Prijs), code});
            // A code without a known rate shows its price as it is.
            const double t = tarief(int(getal(code).value_or(0))).value_or(0);
            // Worked out in whole cents: 19,99 at 21% is 1999 * 1.21 = 2418.79, rounded to 2419,
            // shown as 24,19.
            const qint64 centen = std::llround(double(prijs->InCenten()) * (t * 0.01 + 1));
            MSHFlexGrid1->SetTextMatrix(r, Prijs, Bedrag::Centen(centen).Tekst());
            // The shown price already contains the VAT, so the code reads 0 for as long as this
            // display lasts; the real one waits in exclusief_.
            MSHFlexGrid1->SetTextMatrix(r, BTWCode, QStringLiteral("0"));
        }
        inclusief_ = true;
        SetCaption(Inclusief);
        if (!Kiezer()) Label3_->setText(HintNaarExclusief);
    } else {
        // The stored prices come back as they were, not computed back from the rounded ones.
        for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
            const QString nr = MSHFlexGrid1->TextMatrix(r, ArtNr).trimmed();
            if (!exclusief_.contains(nr)) continue;
            MSHFlexGrid1->SetTextMatrix(r, Prijs, exclusief_.value(nr).first);
            MSHFlexGrid1->SetTextMatrix(r, BTWCode, exclusief_.value(nr).second);
        }
        exclusief_.clear();
        inclusief_ = false;
        SetCaption(Exclusief);
        if (!Kiezer()) Label3_->setText(HintNaarInclusief);
    }
}

// --- search box ----------------------------------------------------------------------------------

bool frmArtikelenNew::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && Kiezer() &&
        (watched == MSHFlexGrid1->viewport() || watched == clsmshflexgrid.EditBox())) {
        // During an edit the double click picks nothing, but it is still consumed so that the grid
        // doesn't act on it.
        if (HuidigeActie.isEmpty()) Kies();
        return true;
    }
    if (watched == Text3_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const int code = GridToetsen::KeyCode(*ke);
        if (event->type() == QEvent::KeyPress) {
            if (Label3_->text().startsWith(QLatin1String("<F3>=Zoek naar"))) {
                if (code == GridToetsen::vbKeyReturn) {
                    // With an empty search text the focus stays in the box; otherwise it goes to
                    // the rows found.
                    if (!Text3_->text().isEmpty()) MSHFlexGrid1->setFocus();
                    clsmshflexgrid.fg_EnterCell();
                    return true;
                }
                if (code == GridToetsen::vbKeyEscape) {
                    Text3_->hide();
                    MSHFlexGrid1->setFocus();
                    clsmshflexgrid.fg_EnterCell();
                    return true;
                }
            }
            return false;
        }
        // The search runs when the key is released, because only then does the box contain the new
        // character. A key held down thus gives one search instead of one for each repeat.
        if (!ke->isAutoRepeat() && code != GridToetsen::vbKeyReturn && code != GridToetsen::vbKeyEscape)
            ZoekNaar();
        return false;
    }
    return LijstScherm::eventFilter(watched, event);
}

void frmArtikelenNew::ZoekNaar() {
    HerkomstMenuKnop = QStringLiteral("ZoekenNaar");
    const bool wasInclusief = inclusief_;
    // The new rows arrive with stored prices, so the display goes back before the fill and forward
    // again after it. Otherwise inclusief_ would claim VAT that the new prices don't contain, and
    // exclusief_ would still describe the old rows.
    if (wasInclusief) WisselPrijsWeergave();
    // Every row found is numbered as at load, so a pick and Esc treat it as a stored row.
    if (auto rs = artikelen_.ZoekArtikelRegels(Text3_->text()))
        Vul(*rs);
    else
        MaakLeeg();
    if (wasInclusief) WisselPrijsWeergave();
}

// --- the list print ------------------------------------------------------------------------------

void frmArtikelenNew::DrukArtikelLijst() {
    // Replaces the Wijzigen that Command1_Click has just set, so that Enter in the grid isn't
    // taken for saving an edit.
    HuidigeActie = QStringLiteral("Afdrukken");
    clsmshflexgrid.SelecteerAlles();
    std::vector<QStringList> rijen;
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
        QStringList rij;
        // The cells are printed as they are shown, so after F9 the list has prices including VAT.
        // The internal ID column is left out.
        for (int c = ArtNr; c <= BTWCode; ++c)
            rij << MSHFlexGrid1->TextMatrix(r, c);
        rijen.push_back(rij);
    }
    const QString tekst = ArtikelAfdruk::ArtikelLijst({BedrijfsNaam, BedrijfsAdres, BedrijfsPlaats},
                                                      QDateTime::currentDateTime(), rijen);
    // If the text can't be written or converted, the method stops here, before the message that
    // printing is done.
    if (!Preview::SchrijfAfdrukTxt(tekst) || !Preview::ZetAfdrukTxtOmInRtf()) return;
    MDIForm1::Instance().VerwijderMededeling();
    GroeneMededeling(QStringLiteral("Het printen is nu klaar. U kunt nu weer verder werken met KEL2010."));
    Preview::OpenAfdrukInWord(this);
    MSHFlexGrid1->SetCol(0);
    MSHFlexGrid1->setFocus();
}

const GridRegels& frmArtikelenNew::EigenGridRegels() {
    // Built once at the first call; callers keep getting a reference to the same object.
    static const GridRegels regels = [] {
        GridRegels r;
        r.bewaarRegelIn = 1;
        r.sjabloon = [](int, int, int, int) { return GridRegels::Sjabloon{6, {}}; };
        r.letterZoektIn = Code;
        r.letterZoekMenu = QString(MenuCode::Artikelen);
        r.linksRechtsSorteert = true;
        // Only the group and VAT columns have a list, the same two that VulCombo1 fills; other
        // columns answer -1.
        r.comboBreedte = [](int kolom) { return kolom == GrNr ? 3500 : kolom == BTWCode ? 200 : -1; };
        return r;
    }();
    return regels;
}
