/*
 * Maintains ten small reference tables through one list and one grid. The chosen index selects an
 * entry in a static table of definitions, which gives the grid its columns, fields, window width
 * and help topic; a switch on the same index then picks the data object that reads, writes or
 * deletes. Choosing a table drops any edit or pending question before the grid is rebuilt. Edits
 * run through mode flags shared with the grid controller and are saved on Enter in the last
 * visible column. Deleting takes two presses on the same row, with the key remembered between
 * them.
 */
#include "service/frmStamGegevensNew.h"

#include "common/grid/GridInvoer.h"
#include "platform/Database.h"
#include "platform/GridToetsen.h"
#include "platform/TekstBreedte.h"
#include "platform/ToetsTempo.h"
#include "platform/Twips.h"
#include "service/BedrijfsGegevens.h"
#include "service/Machine.h"
#include "service/ServiceSchema.h"
#include "service/StamSchrijven.h"
#include "service/frmVorerezIrerized.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/SchermNamen.h"
#include "shell/VakGrens.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <array>

using namespace module1ext;
using platform::FlexGrid;
using platform::Twips::ToPixels;

namespace {

constexpr int Rechts = FlexGrid::flexAlignRightCenter;
constexpr int Links = FlexGrid::flexAlignLeftCenter;
constexpr qint64 Groen = 32768;            // the chosen table's cell in the list
constexpr qint64 Achtergrond = 0x8000000F; // the window's background colour

// One table of the list: its entry, the table and its key, the columns the grid shows (the
// last one the hidden line number) and the fields that fill them, and its help topic.
struct Opzet {
    const char* lijst;
    const char* tabel;
    const char* sleutel; // "" for the settings row
    // Column c shows field velden[c], so both lists must keep the same order. This one is one
    // longer, because the line number at its end has no field behind it.
    std::vector<LijstKolom> kolommen;
    QStringList velden; // one per visible column
    const char* help;
};

// This column has to stay last: saving writes the line number into column Cols() - 1, and the
// Enter handling takes Cols() - 2 as the last column the user can fill. A row whose line number is
// empty counts as never stored.
LijstKolom regelNr() {
    return SleutelKolom({}, QStringLiteral("RegelNr"), 10, Rechts);
}

// The position in this array is the table's index everywhere: the list row, GekozenTabel and the
// enumerators in the switches. An entry that is moved or inserted must move in the enumeration
// too, or one table's columns would be filled from another table's records.
const std::array<Opzet, frmStamGegevensNew::AantalTabellen>& opzet() {
    static const std::array<Opzet, frmStamGegevensNew::AantalTabellen> t = {{
        {"Facturatie",
         "Factuur",
         "ID",
         {{"ID", 500, Rechts, 2}, {"Factuur", 3500, Links, 24}, regelNr()},
         {"ID", "FactuurOmschrijving"},
         "DUVAStamgegevensFacturatie.htm"},
        {"Redenen voor bezoek",
         "Reden",
         "ID",
         {{"ID", 500, Rechts, 2}, {"Reden", 3300, Links, 35}, regelNr()},
         {"ID", "Redenomschrijving"},
         "DUVAStamgegevensbezoekredenen.htm"},
        {"Status Garantie",
         "Status",
         "ID",
         {{"ID", 500, Rechts, 2}, {"OmSchrijving", 3300, Links, 30}, regelNr()},
         {"ID", "Statusomschrijving"},
         "DUVAStamgegevensStatussen.htm"},
        {"Telefoon-Instellingen",
         "Telefoon",
         "",
         {{"PoortNr", 1000, Rechts, 1}, {"VoorCijfer", 2000, Links, 1}, regelNr()},
         {"PoortNummer", "Voorcijfer"},
         "DUVAStamgegevenstelefooninstellingen.htm"},
        {"Kantoormedewerkers",
         "KantoorMW",
         "ID",
         {{"ID", 500, Rechts, 2}, {"MedeWerker", 2900, Links, 30}, {"Afkor", 800, Links, 2}, regelNr()},
         {"ID", "KMNaam", "KMKort"},
         "DUVAStamgegevensKantoormedewerkers.htm"},
        {"Medewerkers",
         "Monteur",
         "ID",
         {{"ID", 500, Rechts, 2},
          {"MedeWerker", 2700, Links, 30},
          {"AfKorting", 900, Links, 3},
          {"Telefoon/FaxNummer", 2300, Links, 20},
          regelNr()},
         {"ID", "MonteurNaam", "MonteurKort", "MonteurTelefoon"},
         "DUVAStamgegevensMedewerkers.htm"},
        {"Telefoonnummers",
         "Telefoonboek",
         "ID",
         {{"ID", 450, Rechts, 2},
          {"Naam", 2250, Links, 25},
          {"TelefoonNummer", 2000, Links, 16},
          {"Omschrijving", 2000, Links, 25},
          regelNr()},
         {"ID", "Naam", "TelefoonNummer", "Omschrijving"},
         "DUVAStamgegevensTelefoonnummers.htm"},
        {"Machines",
         "articles",
         "ArticleNummer",
         {{"MachineNr", 1100, Links, 8},
          {"OmSchrijving", 2500, Links, 16},
          {"MerkNaam", 2000, Links, 16},
          {"TypeNaam", 3000, Links, 20},
          regelNr()},
         {"ArticleNummer", "ArticleOmschrijving", "ArticleMerk", "ArticleType"},
         "DUVAStamgegevensMachines.htm"},
        {"Mailadressen",
         "mailadres",
         "ID",
         {{"ID", 450, Rechts, 2},
          {"Naam", 2250, Links, 25},
          {"Mailadres", 3500, Links, 40},
          {"Omschrijving", 2500, Links, 25},
          regelNr()},
         {"ID", "Naam", "MailAdres", "Omschrijving"},
         "DUVAStamgegevensMailadressen.htm"},
        {"ServiceRapportGegevens",
         "overige",
         "ID",
         {{"ID", 450, Rechts, 2}, {"Omschrijving", 2950, Links, 30}, {"Waarde", 2950, Links, 30}, regelNr()},
         {"ID", "omschrijving", "waarde"},
         "DUVAStamgegevensServiceeRapportgegevens.htm"},
    }};
    return t;
}

// The columns of table `tabel` as the grid lays them out: a text cell takes what its column holds
// (the address book keeps its own, shorter limit; the telephone prefix is one digit).
const std::vector<LijstKolom>& kolommenVan(int tabel) {
    // Built once, at the first call, so the schema's widths are looked up a single time. The
    // definitions are copied first and keep their own lengths; callers get a reference into this
    // static copy, which stays valid after the call.
    static const auto k = [] {
        std::array<std::vector<LijstKolom>, frmStamGegevensNew::AantalTabellen> a;
        for (int i = 0; i < frmStamGegevensNew::AantalTabellen; ++i) {
            const Opzet& o = opzet()[i];
            a[i] = o.kolommen;
            if (QLatin1String(o.tabel) == QLatin1String("mailadres") ||
                QLatin1String(o.tabel) == QLatin1String("Telefoon"))
                continue;
            // Only left-aligned columns take the schema's width; right-aligned ones such as the ID
            // keep the length of their definition. A result of 0 or less also leaves the defined
            // length standing. The loop runs over the fields, so the line number column is not
            // touched.
            for (int c = 0; c < o.velden.size(); ++c)
                if (a[i][c].uitlijning == Links)
                    if (const int b = ServiceSchema::Breedte(QLatin1String(o.tabel), o.velden[c]); b > 0)
                        a[i][c].lengte = b;
        }
        return a;
    }();
    return k[tabel];
}

// A key that types a character (no Ctrl or Alt with it).
bool typtTeken(int KeyCode, int Shift) {
    // Shift alone is bit 1 and passes the mask, so a capital letter still counts as typing; a
    // value with bit 2 or 4 in it does not.
    if (Shift & 6) return false;
    using namespace GridToetsen;
    return KeyCode == vbKeySpace || (KeyCode >= '0' && KeyCode <= '9') ||
           (KeyCode >= 'A' && KeyCode <= 'Z') || (KeyCode >= vbKeyNumpad0 && KeyCode <= vbKeyDivide) ||
           (KeyCode >= vbKeySemicolon && KeyCode <= vbKeyQuoteLeft) ||
           (KeyCode >= vbKeyBracketLeft && KeyCode <= vbKeyOem8) || KeyCode == vbKeyOem102;
}

constexpr int WaardeKolom = 2; // the firm details' value; the labels before it are fixed

// Accepts one to nine digits and nothing else: no sign, blank or empty text. The limit of nine
// keeps the largest value, 999999999, inside an int, so the later toInt() on a tested key cannot
// overflow.
bool heelGetal(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,9}$"));
    return re.match(s).hasMatch();
}

} // namespace

// The captions stand in the order of the button indexes, which differs from the order on the
// screen; SchikKnoppen places them. The list and the label must exist before the closing
// SchikKnoppen call, as that falls back to the base layout without them.
frmStamGegevensNew::frmStamGegevensNew()
    : LijstScherm(QString(SchermNaam::frmStamGegevensNew),
                  {"&Afsluiten    ", "&Invoeren    ", "&Verwijderen ", "&Wijzigen     "}) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("Stamgegevens"));
    TabelLijst = new FlexGrid(this);
    TabelLijst->setObjectName(QStringLiteral("TabelLijst"));
    TabelLijst->setFocusPolicy(Qt::ClickFocus);
    TabelLijst->installEventFilter(this);
    connect(TabelLijst, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) KiesTabel(i.row());
    });
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAutoFillBackground(true);
    Label1->setStyleSheet(QStringLiteral("background-color: #c0ffc0;"));
    resize(ToPixels(SmalleBreedte), ToPixels(Hoogte));
    SchikKnoppen();
}

// The span points into the static column table, so it may outlive this call. It follows
// GekozenTabel, which therefore has to be set before anything asks for the columns.
std::span<const LijstKolom> frmStamGegevensNew::Kolommen() const {
    return kolommenVan(GekozenTabel);
}

module1ext::SchermStatus frmStamGegevensNew::Status() const {
    return {.LijstModus = true, .MagDoorgaan = true};
}

QString frmStamGegevensNew::HelpOnderwerp() const {
    return QString::fromLatin1(opzet()[GekozenTabel].help);
}

void frmStamGegevensNew::SchikKnoppen() {
    // A layout request can be handled before the constructor has made both widgets; the base
    // layout serves until then.
    if (!TabelLijst || !Label1) return LijstScherm::SchikKnoppen();
    TabelLijst->setGeometry(0, ToPixels(240), ToPixels(4215), ToPixels(2535));
    Label1->setGeometry(0, ToPixels(2760), ToPixels(4215), ToPixels(255));
    int breedte = 0;
    for (const LijstKolom& k : Kolommen())
        breedte += k.breedte;
    const int boven = ToPixels(3240);
    // The grid is 7 percent wider than the sum of its columns, plus 4 pixels, but not wider than
    // the window. What remains below its top edge becomes its height, held at 0 when the window is
    // shorter than that.
    MSHFlexGrid1->setGeometry(0, boven, std::min(width(), ToPixels(int(breedte * 1.07)) + 4),
                              std::max(0, height() - boven - 4));
    // The screen order from top to bottom, 360 twips apart: Invoeren at 120, Verwijderen at 480,
    // Wijzigen at 840 and Afsluiten at 1200.
    const int volgorde[] = {Invoeren, Verwijderen, Wijzigen, Afsluiten};
    for (int i = 0; i < 4; ++i)
        if (QPushButton* b = Knop(volgorde[i]))
            b->setGeometry(ToPixels(4560), ToPixels(120 + 360 * i), ToPixels(1200), ToPixels(330));
}

void frmStamGegevensNew::Scherm_Load() {
    SetCaption(QString::fromLatin1(Titel));
    TabelLijst->SetCols(1);
    TabelLijst->SetRows(AantalTabellen);
    TabelLijst->SetFixedRows(0);
    TabelLijst->SetFixedCols(0);
    TabelLijst->SetColWidth(0, 4215 - 60);
    for (int i = 0; i < AantalTabellen; ++i)
        TabelLijst->SetTextMatrix(i, 0, QString::fromLatin1(opzet()[i].lijst));
    // Fills the grid for the first table. The two cursor fields are set after it, because
    // KiesTabel puts GridRegelNummer back to 0.
    KiesTabel(0);
    GridKolomIndex = 0;
    GridRegelNummer = 1;
}

// Clears the pending delete question together with its label, so that a press on Verwijderen after
// the next load asks first instead of deleting at once.
void frmStamGegevensNew::Scherm_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
    HuidigeActie.clear();
    vraagSleutel_.clear();
    Label1->clear();
}

// Colours all rows again rather than the old and new one, so it needs no memory of the previous
// choice. It also puts the list's cursor on the chosen row.
void frmStamGegevensNew::ZetLijstKleur() {
    for (int r = 0; r < AantalTabellen; ++r)
        TabelLijst->ZetCelAchterkleur(r, 0, r == GekozenTabel ? Groen : Achtergrond);
    TabelLijst->SetRow(GekozenTabel);
    TabelLijst->SetCol(0);
}

// Switches the screen to another table; an index outside the list is ignored. The index is stored
// first because the columns, width, help topic and data all follow from it. An entry not yet saved
// is abandoned, as the edit mode is cleared and the grid refilled.
void frmStamGegevensNew::KiesTabel(int index) {
    if (index < 0 || index >= AantalTabellen) return;
    GekozenTabel = index;
    ZetLijstKleur();
    Label1->clear();
    // A key remembered from the previous table must not count here: ID 3 exists in many tables,
    // and one press would then delete the new table's ID 3 without a question.
    vraagSleutel_.clear();
    verwijderenToegestaan_ = false;
    HuidigeActie.clear();
    LijstModus = true;
    TypenToegestaan = false;
    RegelOpen = false;
    GridRegelNummer = 0;
    GridKolomIndex = 0;
    HuidigeGridRij = 1;
    // The home screen may not be loaded, hence the test. Its second label stays visible while its
    // text begins with "Het nummer"; other texts there are hidden.
    if (auto* thuis = FormRegistry::Find<frmVorerezIrerized>()) {
        if (!thuis->Label3[1]->text().startsWith(QLatin1String("Het nummer"))) thuis->Label3[1]->hide();
        thuis->Label3[0]->hide();
    }
    MDIForm1::Instance().VerwijderMededeling();
    // The order matters: the columns come before the rows that fill them, and the window gets its
    // size before SchikKnoppen, which limits the grid to the window's width. The cursor is set
    // once the rows are in place.
    ZetKolommen(Kolommen());
    ZetMaat();
    SchikKnoppen();
    VulTabel();
    ZetKnoppen();
    MSHFlexGrid1->SetRow(1);
    MSHFlexGrid1->SetCol(0);
    MSHFlexGrid1->SetTopRow(1);
    clsmshflexgrid.fg_EnterCell();
}

// The window width in twips. Tables up to and including Kantoormedewerkers share the narrow width;
// later ones follow their columns, with 7 percent for the grid and 5 percent for the window. The
// visible columns of Medewerkers add up to 500 + 2700 + 900 + 2300 = 6400, which gives 7190 before
// the line number column is counted.
int frmStamGegevensNew::Breedte(int tabel) {
    if (tabel <= Kantoormedewerkers) return SmalleBreedte;
    int kolommen = 0;
    for (const LijstKolom& k : kolommenVan(tabel))
        kolommen += k.breedte;
    return int(kolommen * 1.07 * 1.05);
}

void frmStamGegevensNew::ZetMaat() {
    const int breedte = Breedte(GekozenTabel);
    ZetRand(Rand::VastZonderKnoppen, QSize(breedte, Hoogte));
    // Below the home screen's top, against its right edge.
    QWidget* v = Venster();
    // Only a separate surrounding window is moved; when there is none, or the form is its own
    // window, the position stays as it is.
    if (!v || v == this) return;
    auto* thuis = FormRegistry::Find<frmVorerezIrerized>();
    // The right edge is that of the visible home screen, else that of the parent, else 0. The
    // window starts 1.05 times its own width to the left of it, which leaves a small margin, and
    // the left edge is held at 0 or more when there is too little room.
    const int rechts = thuis && thuis->isVisible() ? thuis->Venster()->width()
                       : v->parentWidget()         ? v->parentWidget()->width()
                                                   : 0;
    v->move(std::max(0, rechts - ToPixels(int(breedte * 1.05))), ToPixels(Boven));
}

// Reads the chosen table and hands its rows to the grid as text, one cell per field plus the line
// number. The firm details take their own route and return early.
void frmStamGegevensNew::VulTabel() {
    const Opzet& o = opzet()[GekozenTabel];
    std::vector<QStringList> rijen;
    std::shared_ptr<platform::RecordSet> rs;
    QString leeg;
    switch (GekozenTabel) {
    case Facturatie:
        rs = factuur_.GetFactuur(leeg);
        break;
    case Redenen:
        rs = reden_.GetReden(leeg);
        break;
    case StatusGarantie:
        rs = status_.GetStatus(leeg);
        break;
    case TelefoonInstellingen:
        rs = telefoon_.GetTelefoon(leeg);
        break;
    case Kantoormedewerkers:
        rs = kantoorMW_.GetKantoorMW(leeg);
        break;
    case Medewerkers:
        rs = monteur_.GetMonteur(leeg);
        break;
    case Telefoonnummers:
        rs = telefoonBoek_.GetTelefoonboek(0);
        break;
    case Machines:
        rs = articles_.GetArticles(leeg);
        break;
    case Mailadressen:
        rs = mailAdres_.Getmailadres(0);
        break;
    // These rows are written straight into the grid, through the home screen when it is loaded and
    // otherwise by BedrijfsGegevens, where a negative count means failure. Afterwards the last row
    // is dropped, unless only the header and one row are left.
    case ServiceRapportGegevens: {
        MaakLeeg();
        auto* thuis = FormRegistry::Find<frmVorerezIrerized>();
        if (!(thuis ? thuis->HaalBedrijfsGegevensOP(objectName(), MSHFlexGrid1)
                    : BedrijfsGegevens::VulStamGegevens(*MSHFlexGrid1) >= 0))
            Meld(DatabaseVerbinding ? DatabaseVerbinding->LastError() : QString());
        if (MSHFlexGrid1->Rows() > 2) MSHFlexGrid1->RemoveItem(MSHFlexGrid1->Rows() - 1);
        return;
    }
    default:
        break;
    }
    // A missing record set is reported, after which the loop is skipped and VulRijen still runs
    // with an empty list, so no rows of the previous table are passed on.
    if (!rs) Meld(DatabaseVerbinding ? DatabaseVerbinding->LastError() : QString());
    for (int n = 1; rs && rs->IsOpen() && !rs->Eof(); rs->MoveNext(), ++n) {
        QStringList rij;
        for (const QString& veld : o.velden) {
            const QVariant v = rs->Value(veld);
            // A null field becomes an empty cell.
            QString tekst = v.isNull() ? QString() : v.toString();
            // A prefix that is not a digit is not shown (it could not be dialled).
            if (GekozenTabel == TelefoonInstellingen && veld == QLatin1String("Voorcijfer") &&
                !heelGetal(tekst.trimmed()))
                tekst.clear();
            rij << tekst;
        }
        // The line number goes in last, matching the position of its column, and counts from 1 in
        // the order the records arrive.
        rij << QString::number(n);
        rijen.push_back(rij);
        if (GekozenTabel == TelefoonInstellingen) break; // the settings are one row
    }
    VulRijen(rijen);
}

// Warns when a change is opened on a row whose stored text is longer than its column takes,
// showing the text before and after cutting. Keys, right-aligned columns and columns without a
// limit are passed over. An address of 43 characters in the mail table, whose limit is 40, is
// announced with its first 40. The first such column ends the search.
void frmStamGegevensNew::MeldTeLang(int rij) {
    const auto kolommen = Kolommen();
    for (int c = 0; c < int(kolommen.size()) && c < MSHFlexGrid1->Cols(); ++c) {
        const LijstKolom& k = kolommen[c];
        const QString tekst = MSHFlexGrid1->TextMatrix(rij, c);
        if (k.sleutel || k.uitlijning != Links || k.lengte <= 0 || VakGrens::Tekens(tekst) <= k.lengte)
            continue;
        Meld(QStringLiteral("In de kolom %1 passen niet meer dan %2 tekens: \"%3\" wordt bewaard als \"%4\".")
                 .arg(k.kop)
                 .arg(k.lengte)
                 .arg(tekst, platform::KnipOpTekens(tekst, k.lengte)));
        return;
    }
}

QString frmStamGegevensNew::Cel(int kolom) const {
    return GridInvoer::Lees(*this, kolom);
}

// Returns false so that a failing step can report and leave in one statement, as VerwijderRij
// does.
bool frmStamGegevensNew::Meld(const QString& tekst) {
    RodeMededeling(tekst);
    return false;
}

// Sets the buttons from the chosen table and the row under the cursor, so it has to run again
// after a move to another row, a save or a delete.
void frmStamGegevensNew::ZetKnoppen() {
    // The telephone settings are a single row: entering is possible only while that row does not
    // exist. The database is asked only when this table is chosen. A failed query counts as no
    // row, which leaves Invoeren enabled; SaveStamGegevens tests for the row again before it
    // writes.
    const bool telefoonRij =
        GekozenTabel == TelefoonInstellingen &&
        StamSchrijven::Bestaat(QStringLiteral("Telefoon"), QString(), {}).value_or(false);
    // Reason 1 is the periodic service visit, which the service report counts on: it is neither
    // changed nor deleted here.
    const bool vasteReden = GekozenTabel == Redenen &&
                            MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), 0).trimmed() == QLatin1String("1");
    Knop(Verwijderen)->setEnabled(GekozenTabel != TelefoonInstellingen && !vasteReden);
    Knop(Wijzigen)->setEnabled(!vasteReden);
    if (GekozenTabel != ServiceRapportGegevens) {
        Knop(Afsluiten)->setEnabled(true);
        Knop(Invoeren)->setEnabled(GekozenTabel != TelefoonInstellingen || !telefoonRij);
    }
}

void frmStamGegevensNew::MSHFlexGrid1_GotFocus() {
    ZetKnoppen();
}

// Other methods call this too, for example VolgendeInvoer and Form_KeyDown, so Invoeren and
// Wijzigen test for themselves whether their button is enabled.
void frmStamGegevensNew::Command1_Click(int Index) {
    if (auto* thuis = FormRegistry::Find<frmVorerezIrerized>())
        if (!thuis->Label3[1]->text().startsWith(QLatin1String("Het nummer"))) thuis->Label3[1]->hide();
    switch (Index) {
    case Afsluiten:
        Label1->clear();
        if (auto* thuis = FormRegistry::Find<frmVorerezIrerized>()) thuis->Label3[0]->hide();
        MDIForm1::Instance().VerwijderMededeling();
        HuidigeActie.clear();
        Unload();
        return;
    case Invoeren:
        if (!Knop(Invoeren)->isEnabled()) return;
        // The action name decides later between insert and replace in SaveStamGegevens, and the
        // flags let the controller accept typing. All of it is set before the Insert key is passed
        // to the controller, which works with this state.
        HuidigeActie = QStringLiteral("Invoeren");
        Label1->clear();
        vraagSleutel_.clear();
        verwijderenToegestaan_ = false;
        LijstModus = false;
        TypenToegestaan = true;
        RegelOpen = true;
        MagDoorgaan = true;
        GridKolomIndex = 0;
        MSHFlexGrid1->setFocus();
        MSHFlexGrid1->SetCol(0);
        // The row is opened by the grid controller, as if the user had pressed Insert in the first
        // column.
        clsmshflexgrid.Tb_KeyDown(GridToetsen::vbKeyInsert, 0);
        MDIForm1::Instance().VerwijderMededeling();
        return;
    case Verwijderen:
        DrukVerwijderen();
        return;
    case Wijzigen:
        if (!Knop(Wijzigen)->isEnabled()) return;
        Label1->clear();
        vraagSleutel_.clear();
        verwijderenToegestaan_ = false;
        // The change starts in the first text; the key stays as it is. A firm detail's label is
        // fixed: its change starts in the value, so End, Home, F2 and the arrows act on that text.
        if (GekozenTabel == ServiceRapportGegevens)
            MSHFlexGrid1->SetCol(WaardeKolom);
        else if (GekozenTabel != TelefoonInstellingen && MSHFlexGrid1->Col() == 0)
            MSHFlexGrid1->SetCol(1);
        // The controller's own cursor fields are set equal to the grid's before the row is opened;
        // the column may just have been moved off the key.
        GridKolomIndex = MSHFlexGrid1->Col();
        GridRegelNummer = MSHFlexGrid1->Row();
        OpenRegelVoorWijzigen();
        MeldTeLang(GridRegelNummer);
        return;
    default:
        return;
    }
}

// Handles both presses. With the cursor on ID 7 the first press stores "7" and shows the question;
// a second press on that row deletes it. If the cursor has moved to ID 8 in between, the keys
// differ and the question is asked for 8. A row without a key is ignored.
void frmStamGegevensNew::DrukVerwijderen() {
    if (!Knop(Verwijderen)->isEnabled()) return;
    const QString k = MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), 0).trimmed();
    if (k.isEmpty()) return;
    // A second press deletes only the row the question named; on another row it asks again.
    if (vraagSleutel_.isEmpty() || vraagSleutel_ != k) {
        // The question is the screen's own state: the grid keeps browsing (an edit mode
        // "Verwijderen" would make the controller's arrow keys act on it).
        vraagSleutel_ = k;
        HuidigeActie.clear();
        if (GekozenTabel == Machines) {
            // The result has three outcomes: in use, not in use, or no value when the query
            // failed. On failure the remembered key is cleared, so the next press starts with the
            // question again.
            const auto inGebruik = Machine::TypeInGebruik(k);
            if (!inGebruik) {
                vraagSleutel_.clear();
                Meld(DatabaseVerbinding->LastError());
                return;
            }
            verwijderenToegestaan_ = !*inGebruik;
            Label1->setText(*inGebruik ? QString::fromLatin1(InGebruik)
                                       : QStringLiteral("MachineNr  ") + k + QStringLiteral(" verwijderen?"));
        } else {
            Label1->setText(QStringLiteral("ID ") + k + QStringLiteral(" verwijderen?"));
        }
        return;
    }
    // For a machine type in use the first press showed a refusal instead of a question; pressing
    // again on that row does nothing.
    if (GekozenTabel == Machines && !verwijderenToegestaan_) return;
    if (!VerwijderRij(k)) return;
    Label1->clear();
    vraagSleutel_.clear();
    HuidigeActie.clear();
    MSHFlexGrid1->setFocus();
    // Removing the row has put another one under the cursor, so the controller has to enter that
    // cell and the buttons have to be judged again.
    clsmshflexgrid.fg_EnterCell();
    ZetKnoppen();
}

// Removes the row from the database first and from the grid only after the commit, so a failed
// delete leaves the row on the screen. Returns false when nothing was removed.
bool frmStamGegevensNew::VerwijderRij(const QString& sleutel) {
    const bool inTabel = GekozenTabel != TelefoonInstellingen && GekozenTabel != ServiceRapportGegevens;
    if (inTabel) {
        if (!DatabaseVerbinding) return false;
        auto& db = *DatabaseVerbinding;
        // Opened before the test on use, so that test and delete fall within one transaction.
        platform::Transaction t(db);
        // The type's use is tested again at the delete itself: a machine may have come since
        // the question.
        if (GekozenTabel == Machines) {
            const auto inGebruik = Machine::TypeInGebruik(sleutel);
            if (!inGebruik) return Meld(db.LastError());
            if (*inGebruik) {
                verwijderenToegestaan_ = false;
                Label1->setText(QString::fromLatin1(InGebruik));
                return false;
            }
        }
        if (!VerwijderUitTabel(sleutel) || !t.Commit()) return Meld(db.LastError());
    }
    // The grid keeps its header and at least one row. With more rows the current one is removed,
    // and the cursor moves up if it was the last: row 3 of a grid with Rows() 4 becomes row 2. A
    // single remaining row is emptied instead.
    if (MSHFlexGrid1->Rows() > 2) {
        MSHFlexGrid1->RemoveItem(MSHFlexGrid1->Row());
        if (MSHFlexGrid1->Row() >= MSHFlexGrid1->Rows()) MSHFlexGrid1->SetRow(MSHFlexGrid1->Rows() - 1);
    } else {
        for (int c = 0; c < MSHFlexGrid1->Cols(); ++c)
            MSHFlexGrid1->SetTextMatrix(1, c, QString());
    }
    return true;
}

bool frmStamGegevensNew::VerwijderUitTabel(const QString& sleutel) {
    // A machine number may contain letters, for which toInt() gives 0; that table therefore
    // deletes by the text itself. For the other tables a null result means that the delete failed.
    const int id = sleutel.toInt();
    switch (GekozenTabel) {
    case Facturatie:
        return factuur_.DeleteFactuur(id) != nullptr;
    case Redenen:
        return reden_.DeleteReden(id) != nullptr;
    case StatusGarantie:
        return status_.DeleteStatus(id) != nullptr;
    case Kantoormedewerkers:
        return kantoorMW_.DeleteKantoorMW(id) != nullptr;
    case Medewerkers:
        return monteur_.Deletemonteur(id) != nullptr;
    case Telefoonnummers:
        return telefoonBoek_.DeleteTelefoonboek(id) != nullptr;
    case Machines:
        return articles_.DeleteArticles(sleutel) != nullptr;
    case Mailadressen:
        return mailAdres_.Deletemailadres(id) != nullptr;
    default:
        return true;
    }
}

// Writes one row through the chosen table's data object, as an insert or as a replacement. The
// cells must come in the order of the definition's fields and be complete, as c[1] to c[3] are
// read without a length test. True means the write succeeded; the caller holds the transaction and
// commits.
bool frmStamGegevensNew::SchrijfRij(bool invoeren, const QStringList& c) {
    const int id = c.value(0).toInt();
    switch (GekozenTabel) {
    case Facturatie:
        return (invoeren ? factuur_.InSertFactuur(id, c[1]) : factuur_.ReplaceFactuur(id, c[1])) != nullptr;
    case Redenen:
        return (invoeren ? reden_.InSertReden(id, c[1]) : reden_.ReplaceReden(id, c[1])) != nullptr;
    case StatusGarantie:
        return (invoeren ? status_.InSertStatus(id, c[1]) : status_.ReplaceStatus(id, c[1])) != nullptr;
    case TelefoonInstellingen:
        return (invoeren ? telefoon_.InSertTelefoon(id, c[1]) : telefoon_.ReplaceTelefoon(id, c[1])) !=
               nullptr;
    case Kantoormedewerkers:
        return (invoeren ? kantoorMW_.InSertKantoorMW(id, c[1], c[2])
                         : kantoorMW_.ReplaceKantoorMW(id, c[1], c[2])) != nullptr;
    case Medewerkers:
        return (invoeren ? monteur_.InSertmonteur(id, c[1], c[2], c[3])
                         : monteur_.Replacemonteur(id, c[1], c[2], c[3])) != nullptr;
    case Telefoonnummers:
        return (invoeren ? telefoonBoek_.InSertTelefoonboek(id, c[1], c[2], c[3])
                         : telefoonBoek_.ReplaceTelefoonboek(id, c[1], c[2], c[3])) != nullptr;
    case Machines:
        return (invoeren ? articles_.InSertArticles(c[0], c[1], c[2], c[3])
                         : articles_.ReplaceArticles(c[0], c[1], c[2], c[3])) != nullptr;
    case Mailadressen:
        // The address book's own inserts cut an address to the mail book's 35 characters; this
        // column takes 40.
        return mailAdres_.SchrijfZoalsGetypt(invoeren, id, c[1], c[2], c[3]);
    case ServiceRapportGegevens:
        return (invoeren ? overige_.InSertoverige(id, c[1], c[2])
                         : overige_.ReplaceOverige(id, c[1], c[2])) != nullptr;
    default:
        return false;
    }
}

// Checks the current row and stores it. The checks run from cheap to costly: key present, key
// unique in the grid, cursor in the last visible column, format of the key, and finally the row's
// existence in the database. Each failed check leaves without writing, and opgeslagen_ becomes
// true only after the commit.
void frmStamGegevensNew::SaveStamGegevens() {
    const int rij = MSHFlexGrid1->Row();
    const QString k = Cel(0);
    if (k.isEmpty()) return;
    // Compares the key with the other rows of the grid, leaving out the row being edited. A
    // duplicate is wiped from the key cell, so the user has to type another one.
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
        if (r != rij && MSHFlexGrid1->TextMatrix(r, 0).trimmed() == k) {
            GridInvoer::Zet(*this, 0, QString());
            GroeneMededeling(QString::fromLatin1(IdKomtAlVoor));
            return;
        }
    }
    MDIForm1::Instance().VerwijderMededeling();
    // The cursor must be in the last visible column. Facturatie has three columns including the
    // line number, so column 1 is the one that saves: 1 + 2 = 3.
    if (MSHFlexGrid1->Cols() != MSHFlexGrid1->Col() + 2 || !DatabaseVerbinding) return;
    const Opzet& o = opzet()[GekozenTabel];
    const bool invoeren = HuidigeActie == QLatin1String("Invoeren");
    if (!invoeren && HuidigeActie != QLatin1String("Wijzigen")) return;
    QStringList cellen;
    for (int c = 0; c < o.velden.size(); ++c)
        cellen << Cel(c);
    if (GekozenTabel == TelefoonInstellingen) {
        // The port is one digit from 1 to 9; the prefix is one digit, 0 included, or empty.
        static const QRegularExpression poort(QStringLiteral("^[1-9]$")), voor(QStringLiteral("^[0-9]?$"));
        if (!poort.match(k).hasMatch()) {
            Meld(QStringLiteral(
                "Het poortnummer moet een cijfer van 1 tot en met 9 zijn; er is niets bewaard."));
            return;
        }
        if (!voor.match(Cel(1)).hasMatch()) {
            Meld(QStringLiteral("Het voorcijfer moet één cijfer zijn of leeg blijven; er is niets bewaard."));
            return;
        }
    } else if (GekozenTabel != Machines && !heelGetal(k)) {
        Meld(QStringLiteral("De ID moet een heel getal zijn; er is niets bewaard."));
        return;
    }
    auto& db = *DatabaseVerbinding;
    // The test on existence and the write share this transaction. An insert needs the key to be
    // absent and a change needs it to be present, so neither can quietly turn into the other.
    platform::Transaction t(db);
    const auto bestaat =
        StamSchrijven::Bestaat(QString::fromLatin1(o.tabel), QString::fromLatin1(o.sleutel),
                               GekozenTabel == Machines ? QVariant(k) : QVariant(k.toLongLong()));
    if (!bestaat) {
        Meld(db.LastError());
        return;
    }
    if (invoeren && *bestaat) {
        Meld(GekozenTabel == TelefoonInstellingen
                 ? QStringLiteral("De telefooninstellingen bestaan al; kies Wijzigen. Er is niets bewaard.")
                 : QStringLiteral("ID ") + k + QStringLiteral(" komt al voor; er is niets bewaard."));
        return;
    }
    if (!invoeren && !*bestaat) {
        Meld(QStringLiteral("ID ") + k + QStringLiteral(" komt niet voor; er is niets bewaard."));
        return;
    }
    if (!SchrijfRij(invoeren, cellen) || !t.Commit()) {
        Meld(db.LastError());
        return;
    }
    // The line number marks the row as stored; without it VolgendeInvoer could take a row without
    // a key for an unused one. The number is the count of rows below the header: 5 when Rows() is
    // 6.
    MSHFlexGrid1->SetTextMatrix(rij, MSHFlexGrid1->Cols() - 1, QString::number(MSHFlexGrid1->Rows() - 1));
    opgeslagen_ = true;
    ZetKnoppen();
}

// Enter saves in the last visible column, Delete becomes the delete question, and other keys go to
// the base class. opgeslagen_ is cleared before each attempt, so that a success from an earlier
// Enter cannot start the follow-up steps.
void frmStamGegevensNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode == GridToetsen::vbKeyReturn) {
        opgeslagen_ = false;
        if (MSHFlexGrid1->Col() == MSHFlexGrid1->Cols() - 2) SaveStamGegevens();
        ZetKnoppen();
        // A firm detail stored: the change ends on its row, so the arrows choose the next one.
        if (opgeslagen_ && GekozenTabel == ServiceRapportGegevens) {
            // The row is captured now, because the controller may move the cursor while it
            // finishes this key.
            const int rij = MSHFlexGrid1->Row();
            // Once the controller has finished this Enter, before the next key.
            platform::ToetsTempo::NaDezeToets(this, [this, rij] {
                // The screen may have been closed or switched to another table before this runs;
                // the state of the new situation must then be left alone.
                if (!isVisible() || GekozenTabel != ServiceRapportGegevens ||
                    HuidigeActie == QLatin1String("Invoeren"))
                    return;
                HuidigeActie.clear();
                LijstModus = true;
                TypenToegestaan = false;
                RegelOpen = false;
                MSHFlexGrid1->SetRow(std::min(rij, MSHFlexGrid1->Rows() - 1));
                GridKolomIndex = 1;
                MSHFlexGrid1->SetCol(1);
                clsmshflexgrid.fg_EnterCell();
            });
            return;
        }
        // A row added and stored: the next entry starts on a fresh row right below it, as after
        // Invoeren, once the controller has finished this Enter (before the next key, which goes
        // to that row); the stored rows keep their order.
        if (opgeslagen_ && HuidigeActie == QLatin1String("Invoeren")) {
            const int rij = MSHFlexGrid1->Row();
            platform::ToetsTempo::NaDezeToets(this, [this, rij] { VolgendeInvoer(rij); });
        }
        return;
    }
    if (KeyCode == GridToetsen::vbKeyDelete) {
        // Clearing the key code keeps the key from being handled a second time further on.
        KeyCode = 0;
        DrukVerwijderen();
        return;
    }
    LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
}

// Opens the next entry below row `opgeslagen`. With the stored row 3 in a grid with Rows() 6, the
// cursor goes to row 4 and Invoeren opens its row there. With the stored row at the end, a row is
// added by hand and the state of Invoeren is set here. Nothing happens when the screen is hidden
// or entering is disabled.
void frmStamGegevensNew::VolgendeInvoer(int opgeslagen) {
    if (!isVisible() || !Knop(Invoeren)->isEnabled()) return;
    // An empty row left at the end (no line number: never stored) is the fresh row's place.
    const int regelNr = MSHFlexGrid1->Cols() - 1;
    // Works upwards from the end and stops at the stored row, at the first row with a key or line
    // number, or when one row is left under the header. With row 5 stored and row 6 empty, row 6
    // goes and the stored row is the last again.
    while (MSHFlexGrid1->Rows() - 1 > opgeslagen && MSHFlexGrid1->Rows() > 2 &&
           MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Rows() - 1, regelNr).isEmpty() &&
           MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Rows() - 1, 0).trimmed().isEmpty())
        MSHFlexGrid1->RemoveItem(MSHFlexGrid1->Rows() - 1);
    if (opgeslagen + 1 < MSHFlexGrid1->Rows()) {
        // Invoeren opens its row at the cursor: the row below the stored one.
        MSHFlexGrid1->SetRow(opgeslagen + 1);
        Command1_Click(Invoeren);
        return;
    }
    // The stored row is the last: the fresh row is added under it and entered as Invoeren's.
    HuidigeActie.clear();
    clsmshflexgrid.fg_leavecell(); // the stored row takes the list's colour again
    MSHFlexGrid1->AddItem(QString());
    MSHFlexGrid1->SetRow(MSHFlexGrid1->Rows() - 1);
    MSHFlexGrid1->SetCol(0);
    GridKolomIndex = 0;
    MSHFlexGrid1->setFocus();
    clsmshflexgrid.fg_EnterCell(); // the fresh row becomes the row being entered
    HuidigeActie = QStringLiteral("Invoeren");
    Label1->clear();
    vraagSleutel_.clear();
    verwijderenToegestaan_ = false;
    LijstModus = false;
    TypenToegestaan = true;
    RegelOpen = true;
    MagDoorgaan = true;
    clsmshflexgrid.fg_EnterCell();
    MDIForm1::Instance().VerwijderMededeling();
}

void frmStamGegevensNew::mshflexgrid2_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == GridToetsen::vbKeyDelete) {
        KeyCode = 0;
        if (!Cel(0).isEmpty()) DrukVerwijderen();
    }
    ZetKnoppen();
}

// Moves the controller's column and the grid's column together; if they differed, the controller
// and the grid would be working on different cells.
void frmStamGegevensNew::NaarWaarde() {
    GridKolomIndex = WaardeKolom;
    MSHFlexGrid1->SetCol(WaardeKolom);
    clsmshflexgrid.fg_EnterCell();
}

// Looks at the keys at form level and acts according to which widget has the focus. A key code set
// to 0 is used up here; one left as it is travels on to the grid or its edit box.
void frmStamGegevensNew::Form_KeyDown(int& KeyCode, int Shift) {
    QWidget* focus = QApplication::focusWidget();
    const bool inLijst = focus == TabelLijst;
    // The edit box of a cell is a child of the grid, so focus in a descendant counts as focus in
    // the grid.
    const bool inGrid = focus && (focus == MSHFlexGrid1 || MSHFlexGrid1->isAncestorOf(focus));
    // In the grid, Delete stands for removing the row only in the key column; in the other columns
    // it is left for the text being edited.
    if (KeyCode == GridToetsen::vbKeyDelete && (inLijst || (inGrid && MSHFlexGrid1->Col() == 0))) {
        // Delete acts as the Verwijderen button: the question first, the use of a machine type
        // tested.
        KeyCode = 0;
        DrukVerwijderen();
        return;
    }
    if (inGrid && GekozenTabel == ServiceRapportGegevens && MSHFlexGrid1->Row() >= 1) {
        // The firm details' labels are fixed: Enter on a row, or a character typed on it, changes
        // its value, and a character typed on a label goes to the value. The key itself goes on
        // to the value's box, where the first key replaces the text.
        const bool wijzigen = HuidigeActie == QLatin1String("Wijzigen");
        if (HuidigeActie.isEmpty() && (KeyCode == GridToetsen::vbKeyReturn || typtTeken(KeyCode, Shift)) &&
            Knop(Wijzigen)->isEnabled()) {
            // Wijzigen comes first because it sets the edit state; NaarWaarde then enters the
            // value cell in that state. Enter is used up, as it would otherwise count as the end
            // of the value just opened.
            Command1_Click(Wijzigen);
            NaarWaarde();
            if (KeyCode == GridToetsen::vbKeyReturn) KeyCode = 0;
            return;
        }
        if (wijzigen && MSHFlexGrid1->Col() < WaardeKolom && typtTeken(KeyCode, Shift)) {
            NaarWaarde();
            return;
        }
    }
    if (inLijst && (KeyCode == GridToetsen::vbKeyUp || KeyCode == GridToetsen::vbKeyDown)) {
        // The next table is held within the list, so Up on the first entry and Down on the last
        // choose the same table again. The focus is put back on the list so that the next arrow
        // key also arrives here.
        const int r = GekozenTabel + (KeyCode == GridToetsen::vbKeyUp ? -1 : 1);
        KeyCode = 0;
        KiesTabel(std::clamp(r, 0, int(AantalTabellen) - 1));
        TabelLijst->setFocus();
        return;
    }
    if (inLijst && KeyCode == GridToetsen::vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

bool frmStamGegevensNew::eventFilter(QObject* watched, QEvent* event) {
    return LijstScherm::eventFilter(watched, event);
}

const GridRegels& frmStamGegevensNew::EigenGridRegels() {
    // Built once and returned by reference, so the rules remain valid for as long as the program
    // runs.
    static const GridRegels regels = [] {
        GridRegels r;
        r.punctInSleutel = true;
        return r;
    }();
    return regels;
}
