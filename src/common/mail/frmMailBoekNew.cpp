/*
 * Shows the files of the mail folder in two lists, reports and route lists, with the address book
 * in a third, and lets the user mark files to delete or to mail. Loading sets up the columns first
 * and then fills the rows. Mouse and focus events come in through eventFilter and keys through
 * Form_KeyDown; both work with HuidigeLijst, the list last used, and with one controller,
 * clsmshflexgrid, that has to be attached to a list before it acts on it. A mark exists only as
 * the text colour of a row, so deleting and mailing read it back from the grid.
 */
#include "common/mail/frmMailBoekNew.h"

#include "platform/GridToetsen.h"
#include "common/mail/MailMap.h"
#include "common/mail/frmSendMail.h"
#include "common/mail/module1ext_Mail.h"
#include "platform/FlexGrid.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/mCommon.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>

using namespace module1ext;
using platform::FlexGrid;
using platform::Twips::ToPixels;

namespace {

constexpr qint64 Mark = clsFlexgridTest::KleurGekozen;

// Looks a route list's mechanic up through the service product's mechanics look-up, which searches by
// abbreviation while the mail book is open; an abbreviation no mechanic has gets the look-up's
// own message box.
std::optional<MailMap::Monteur> zoekMonteur(const QString& afkorting) {
    // A name without an abbreviation counts as not found at once, without calling the look-up and
    // so without its message box.
    if (afkorting.isEmpty()) {
        NietGevonden = 1;
        return std::nullopt;
    }
    // The action may not be set, so it is tested before the call. Its answer is read from the
    // shared MonteurGegevens and copied out straight away, before a next look-up can change it.
    if (ZoekMonteurActie && ZoekMonteurActie(afkorting))
        return MailMap::Monteur{MonteurGegevens.Kort, MonteurGegevens.Naam, MonteurGegevens.Telefoon};
    NietGevonden = 1;
    return std::nullopt;
}

} // namespace

frmMailBoekNew::frmMailBoekNew()
    : LijstScherm(QString(SchermNaam::frmMailBoekNew), {"Afsluiten", "Verwijder", "Relatie Mailen"}) {
    ZetRand(Rand::VastZonderKnoppen);
    setWindowTitle(QStringLiteral("Mailboek"));
    setFixedSize(ToPixels(8300 - 120), ToPixels(7300 - 450));
    MSHFlexGrid2 = new FlexGrid(this);
    MSHFlexGrid2->setObjectName(QStringLiteral("MSHFlexGrid2"));
    MSHFlexGrid3 = new FlexGrid(this);
    MSHFlexGrid3->setObjectName(QStringLiteral("MSHFlexGrid3"));
    setTabOrder(MSHFlexGrid1, MSHFlexGrid2);
    setTabOrder(MSHFlexGrid2, MSHFlexGrid3);
    // Qt delivers focus events to the grid itself but mouse events to its viewport, so eventFilter
    // has to watch both.
    for (FlexGrid* g : {MSHFlexGrid1, MSHFlexGrid2, MSHFlexGrid3}) {
        g->installEventFilter(this);
        g->viewport()->installEventFilter(this);
    }
    // Places the controls again now that the second and third lists exist; before that the method
    // returns at once.
    SchikKnoppen();
}

void frmMailBoekNew::SchikKnoppen() {
    if (!MSHFlexGrid2) return; // the base places its own controls before the lists exist
    MSHFlexGrid1->setGeometry(0, 0, ToPixels(8140), ToPixels(2415));
    MSHFlexGrid2->setGeometry(0, ToPixels(2400), ToPixels(8160), ToPixels(2175));
    // The last list ends where the button row begins: its designed height would lay it over the
    // upper part of the buttons.
    const int knopBoven = height() - ToPixels(455);
    // In twips the window is 6850 high, so the buttons start at 6395 and about 1835 remain for
    // this list, less than its designed 1935. The lower bound of 0 keeps the height from going
    // negative in a very low window.
    MSHFlexGrid3->setGeometry(0, ToPixels(4560), ToPixels(8160),
                              std::clamp(knopBoven - ToPixels(4560), 0, ToPixels(1935)));
    // From the left "Relatie Mailen", "Verwijder", "Afsluiten", each as designed or as wide as
    // its caption needs to be read whole.
    int x = 0;
    // The index runs down because the captions were passed to the base in the opposite order of
    // their places on screen. A button that does not exist takes no room.
    for (int i = 2; i >= 0; --i)
        if (auto* b = Knop(i)) {
            const int breedte = std::max(ToPixels(1215), b->sizeHint().width());
            b->setGeometry(x, knopBoven, breedte, ToPixels(345));
            x += breedte;
        }
}

// The array is static because the span only points at it and would dangle otherwise. Titles and
// widths match those Scherm_Load gives the first list, so change them together.
std::span<const LijstKolom> frmMailBoekNew::Kolommen() const {
    static const LijstKolom kolommen[] = {{"Planweek", 1100},
                                          {"RelatieNr", 1100},
                                          {"RelatieNaam", 2800},
                                          {"WoonPlaats", 2800},
                                          SleutelKolom({}, "ID")};
    return kolommen;
}

module1ext::SchermStatus frmMailBoekNew::Status() const {
    module1ext::SchermStatus s;
    s.LijstModus = true;
    s.RegelOpen = true;
    s.MagDoorgaan = true;
    return s;
}

// The handlers look the screen up when the menu item is chosen, so the main window keeps no
// pointer to this instance.
void frmMailBoekNew::RegistreerMenuHandlers() {
    auto& main = MDIForm1::Instance();
    main.SetMenuHandler(QStringLiteral("mnuMailmenu1VerwijderRegel"),
                        [] { FormRegistry::Get<frmMailBoekNew>().mnuMailmenu1VerwijderRegel_click(); });
    main.SetMenuHandler(QStringLiteral("mnuMailmenu2VerwijderRegel"),
                        [] { FormRegistry::Get<frmMailBoekNew>().mnuMailmenu2VerwijderRegel_Click(); });
}

// --- load -------------------------------------------------------------------------------------

void frmMailBoekNew::Scherm_Load() {
    // Must be set before LeesMailMap, whose look-ups pass abbreviations.
    MonteurOpAfkorting = true;
    HuidigeLijst = 0;
    // The headings come before the reading, because ZetLijst creates the five columns that
    // VulLijst writes to and empties the first data row.
    ZetLijst(MSHFlexGrid1, {"Planweek", "RelatieNr", "RelatieNaam", "WoonPlaats", "ID"},
             {1100, 1100, 2800, 2800, 1});
    KoppenRouteLijsten();
    KoppenMailAdressen();
    if (auto* area = MDIForm1::Instance().MdiArea())
        Venster()->move(Venster()->x(), std::min(ToPixels(100), area->height()));
    LeesMailMap();
    LeesAdresBoek();
    // Acts as a left click on the first list: it attaches the controller there, so the screen
    // opens with a list ready for use. It sets no mark, as that is a separate step in eventFilter.
    LijstMouseUp(MSHFlexGrid1, int(Qt::LeftButton));
    RegistreerMenuHandlers();
}

void frmMailBoekNew::Scherm_Unload() {
    // This flag and the mechanic's data are shared with other screens, so they are put back when
    // this one closes.
    MonteurOpAfkorting = false;
    HuidigeMenuKnop.clear();
    MonteurGegevens.Kort.clear();
    MDIForm1::Instance().VerwijderMededeling();
}

// Brings a list back to its headings and one empty data row. Both koppen and breedtes must hold at
// least five entries, as they are read by index without a check.
void frmMailBoekNew::ZetLijst(FlexGrid* g, const QStringList& koppen, const std::vector<int>& breedtes) {
    g->SetRedraw(false);
    g->SetCols(5);
    g->SetRows(2);
    g->SetFixedRows(1);
    g->SetFixedCols(0);
    for (int c = 0; c < 5; ++c) {
        g->SetTextMatrix(0, c, koppen[c]);
        g->SetColWidth(c, breedtes[size_t(c)]);
        g->SetColAlignment(c, FlexGrid::flexAlignLeftCenter);
        g->SetTextMatrix(1, c, QString());
    }
    g->SetBackColor(clsFlexgridTest::KleurGrid);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setShowGrid(false);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    g->SetRow(1);
    g->SetCol(0);
    g->SetRedraw(true);
    // GridKolomIndex is shared and may come from a grid with more columns; here 4 is the last
    // valid column.
    if (GridKolomIndex > 4) GridKolomIndex = 0;
}

// RoutePad builds the file name again from columns 0 and 1, so these must keep the texts as they
// occur in that name.
void frmMailBoekNew::KoppenRouteLijsten() {
    ZetLijst(MSHFlexGrid2,
             {"Datum Routelijst", "ID", "Monteur Routelijst", "Telefoonnummer/Faxnummer", "ID "},
             {1800, 400, 3200, 2350, 1});
}

// The first column shows the ID from the address book, while the last, almost invisible at width
// 1, holds the running number from LeesAdresBoek.
void frmMailBoekNew::KoppenMailAdressen() {
    ZetLijst(MSHFlexGrid3, {"ID", "Naam", "Mail-adres", "Omschrijving", "ID"}, {500, 2500, 2400, 2400, 1});
}

// Rows 1..n hold the items; a list without items keeps its one empty data row.
void frmMailBoekNew::VulLijst(FlexGrid* g, const std::vector<QStringList>& rijen) {
    // The first list belongs to the base screen, which fills it in its own way.
    if (g == MSHFlexGrid1) return VulRijen(rijen);
    g->SetRedraw(false);
    // Heading included, no items gives 2 rows and three items give 4. In the empty case the loop
    // writes blanks over row 1, so no old text stays behind, and value(c) gives a blank for an
    // item with too few columns.
    g->SetRows(1 + std::max<int>(1, int(rijen.size())));
    for (int r = 0; r < std::max<int>(1, int(rijen.size())); ++r)
        for (int c = 0; c < 5; ++c)
            g->SetTextMatrix(r + 1, c, r < int(rijen.size()) ? rijen[size_t(r)].value(c) : QString());
    g->SetRow(1);
    g->SetCol(0);
    g->SetRedraw(true);
}

void frmMailBoekNew::LeesMailMap() {
    // Names only, without path or subfolders, sorted by name. A folder that does not exist gives
    // an empty list and so two empty grids.
    const QStringList namen = QDir(MailMap::Pad()).entryList(QDir::Files, QDir::Name);
    // Verdeel splits the names into reports and route lists and gets zoekMonteur to find the
    // mechanic of a route list. Abbreviations it could not place come back apart and are reported
    // below.
    const MailMap::Resultaat r = MailMap::Verdeel(namen, zoekMonteur);
    for (const QString& afkorting : r.onbekendeAfkortingen) {
        MDIForm1::Instance().Mededeling(QStringLiteral("U ziet niet alle regels omdat de afkorting ") +
                                            afkorting +
                                            QStringLiteral(" niet voorkomt in de tabel medewerker. "),
                                        Kleur::Groen, Kleur::Zwart, 0);
        MonteurGegevens = {};
    }
    VulLijst(MSHFlexGrid1, r.rapporten);
    VulLijst(MSHFlexGrid2, r.routeLijsten);
}

void frmMailBoekNew::LeesAdresBoek() {
    // A missing or unreadable address book gives an empty address list.
    std::vector<QStringList> rijen;
    if (auto rs = mailAdres_.Getmailadres(0)) {
        // The running number is worked out before the row is added, so the first address gets 1,
        // which is also its row in the grid.
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            rijen.push_back({rs->Value("ID").toString(), rs->Value("Naam").toString(),
                             rs->Value("mailadres").toString(), rs->Value("Omschrijving").toString(),
                             QString::number(rijen.size() + 1)});
    }
    VulLijst(MSHFlexGrid3, rijen);
}

// --- marks and lists ----------------------------------------------------------------------------

bool frmMailBoekNew::IsGemarkeerd(const FlexGrid* g, int rij) const {
    // The colour can be asked of the current cell only, so the current cell is moved to column 0
    // of the row and put back afterwards. That is why the const is cast away: callers see the grid
    // unchanged, and loops that rely on its current row can call this freely.
    auto* lijst = const_cast<FlexGrid*>(g);
    const int r = lijst->Row(), c = lijst->Col();
    lijst->SetRow(rij);
    lijst->SetCol(0);
    const bool mark = lijst->CellForeColor() == Mark;
    lijst->SetRow(r);
    lijst->SetCol(c);
    return mark;
}

std::vector<MailVoorinvulling::LijstRij> frmMailBoekNew::LijstRijen(int lijst) const {
    // Number 1 means the reports; any other number gives the route lists.
    const FlexGrid* g = lijst == 1 ? MSHFlexGrid1 : MSHFlexGrid2;
    std::vector<MailVoorinvulling::LijstRij> uit;
    for (int r = 1; r < g->Rows(); ++r) {
        MailVoorinvulling::LijstRij rij;
        // The fifth column is left out. A list without items still gives one row with blank texts,
        // because its empty data row is read too.
        for (int c = 0; c < 4; ++c)
            rij.kolommen << g->TextMatrix(r, c);
        rij.gemarkeerd = IsGemarkeerd(g, r);
        uit.push_back(rij);
    }
    return uit;
}

std::pair<QString, QString> frmMailBoekNew::GekozenAdres() const {
    // Keeps the row between 1 and the last one, so the heading is not taken for an address. The
    // inner max keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow. An empty address list gives two empty texts.
    const int r = std::clamp(MSHFlexGrid3->RowSel(), 1, std::max(1, MSHFlexGrid3->Rows() - 1));
    return {MSHFlexGrid3->TextMatrix(r, Naam), MSHFlexGrid3->TextMatrix(r, MailAdresKolom)};
}

void frmMailBoekNew::KoppelController(FlexGrid* lijst) {
    // Qt calls the filter installed last first, and installing one again moves it to the front.
    // The install must therefore follow Koppel, not precede it.
    if (clsmshflexgrid.FlexGridControl() != lijst) Koppel(lijst);
    // The screen handles the mouse over its lists before the controller does.
    lijst->viewport()->installEventFilter(this);
}

void frmMailBoekNew::LijstMouseUp(FlexGrid* lijst, int Button) {
    if (Button != int(Qt::LeftButton)) return;
    GridKolomIndex = 0;
    KoppelController(lijst);
    // With a single data row, filled or blank, the cell is not entered: 2 rows less the heading is
    // 1.
    if (lijst->Rows() - 1 > 1) clsmshflexgrid.fg_EnterCell();
}

void frmMailBoekNew::ToggleMark(FlexGrid* lijst) {
    // The controller toggles the current row of the list it is attached to, so without this step
    // the mark could land in another list.
    KoppelController(lijst);
    clsmshflexgrid.SelecteerRegelsVoorAfdrukken();
}

// Returns 0 when nothing is marked, which cannot be mistaken for a row because row 0 is the
// heading.
int frmMailBoekNew::EersteMark(const FlexGrid* g) const {
    for (int r = 1; r < g->Rows(); ++r)
        if (IsGemarkeerd(g, r)) return r;
    return 0;
}

// --- buttons ----------------------------------------------------------------------------------

// A click does what Enter does on the button.
void frmMailBoekNew::Command1_Click(int Index) {
    switch (Index) {
    case Afsluiten:
        Unload();
        break;
    case Verwijder:
        VerwijderBestanden();
        break;
    case RelatieMailen:
        Mailen();
        break;
    default:
        break;
    }
}

void frmMailBoekNew::VerwijderBestanden() {
    // Row 0 means no mark was found. A marked row must also have text in one of its first two
    // columns, so the blank row of an empty list does not count.
    auto sleutelGevuld = [](const FlexGrid* g, int r) {
        return r > 0 && (!g->TextMatrix(r, 0).isEmpty() || !g->TextMatrix(r, 1).isEmpty());
    };
    // One click deals with one list: marked route lists get their turn only when no filled report
    // row comes first among the marks.
    if (sleutelGevuld(MSHFlexGrid1, EersteMark(MSHFlexGrid1))) {
        mnuMailmenu1VerwijderRegel_click();
        KoppelController(MSHFlexGrid1);
        clsmshflexgrid.fg_EnterCell();
        // With one data row or none left, the focus moves on to the next list. The focus event
        // then sets HuidigeLijst, so Enter works on that list as well.
        if (MSHFlexGrid1->Rows() - 1 <= 1) {
            MSHFlexGrid2->setFocus();
            KoppelController(MSHFlexGrid2);
            clsmshflexgrid.fg_EnterCell();
        }
    } else if (sleutelGevuld(MSHFlexGrid2, EersteMark(MSHFlexGrid2))) {
        mnuMailmenu2VerwijderRegel_Click();
        KoppelController(MSHFlexGrid2);
        clsmshflexgrid.fg_EnterCell();
        if (MSHFlexGrid2->Rows() - 1 <= 1) {
            MSHFlexGrid3->setFocus();
            KoppelController(MSHFlexGrid3);
            clsmshflexgrid.fg_EnterCell();
        }
    }
}

void frmMailBoekNew::Mailen() {
    AfspraakMailen = false;
    // A mail takes marks from one file list, not both. When both have some, all of them are
    // cleared and the user gets a message to choose again.
    if (EersteMark(MSHFlexGrid1) > 0 && EersteMark(MSHFlexGrid2) > 0) {
        // The order matters: the first list comes last, so the controller is still attached to it
        // for the fg_EnterCell after the loop.
        for (FlexGrid* g : {MSHFlexGrid2, MSHFlexGrid1}) {
            KoppelController(g);
            clsmshflexgrid.DeselectGeselecteerd();
        }
        clsmshflexgrid.fg_EnterCell();
        MDIForm1::Instance().Mededeling(QString::fromUtf8(BeideGemarkeerd), Kleur::Groen, Kleur::Zwart, 0);
        return;
    }
    if (auto* mail = MenuRoute::Scherm(QString(SchermNaam::frmSendMail))) {
        // Unloading before showing makes a composer that was already open load afresh.
        mail->Unload();
        mail->Show();
    }
}

// --- deleting ---------------------------------------------------------------------------------

QString frmMailBoekNew::RapportPad(int r) const {
    // The grid holds no path, so it is built again from the first four columns, the same ones
    // LijstRijen hands out.
    QStringList k;
    for (int c = 0; c < 4; ++c)
        k << MSHFlexGrid1->TextMatrix(r, c);
    return MailVoorinvulling::RapportBestand(platform::ProgramFolder::Path(), k);
}

// Column 0 "week 12" and column 1 "7" give "week12_7_.pdf" in the mail folder.
QString frmMailBoekNew::RoutePad(int r) const {
    // Blanks are taken out of the file name only, never out of the program folder's path.
    QString naam =
        MSHFlexGrid2->TextMatrix(r, 0) + '_' + MSHFlexGrid2->TextMatrix(r, 1) + QStringLiteral("_.pdf");
    naam.remove(QLatin1Char(' '));
    return QDir(MailMap::Pad()).filePath(naam);
}

void frmMailBoekNew::VerwijderGemarkeerd(FlexGrid* g, int sleutelKolom, bool rapport) {
    // Runs from the bottom up, so removing a row only shifts rows already dealt with. With marks
    // on 2 and 4, taking out 4 leaves 2 where it was; going down, a row would be skipped after
    // each removal.
    for (int r = g->Rows() - 1; r >= 1; --r) {
        if (r >= g->Rows()) continue;
        g->SetRow(r);
        g->SetCol(2);
        // A blank key column means there is no file behind the row, as in the empty row of a list
        // without items.
        if (g->TextMatrix(r, sleutelKolom).isEmpty() || !IsGemarkeerd(g, r)) continue;
        const QString pad = rapport ? RapportPad(r) : RoutePad(r);
        // A row whose file cannot be found stays in the list, without a message.
        if (!mCommon::FileExists(pad)) continue;
        if (!mCommon::DeleteFile(pad)) {
            // The file stays (open elsewhere, no rights): so does its row.
            MDIForm1::Instance().Mededeling(QStringLiteral("Het bestand ") + QDir::toNativeSeparators(pad) +
                                                QStringLiteral(" kon niet worden verwijderd."),
                                            Kleur::Groen, Kleur::Zwart, 0);
            continue;
        }
        // The list keeps at least one data row: with 3 rows, heading included, the row is removed,
        // with 2 it is only emptied.
        if (g->Rows() - 1 > 1) {
            g->RemoveItem(r);
        } else {
            // The last row is emptied instead of removed; its mark goes with its texts.
            for (int c = 0; c < g->Cols(); ++c) {
                g->SetTextMatrix(1, c, QString());
                // SetCellForeColor works on the current cell, so the column has to be moved along.
                // The row is already 1 here.
                g->SetCol(c);
                g->SetCellForeColor(0);
            }
            g->SetCol(0);
            return;
        }
    }
    // After removals the current row may lie past the end, so it is brought back between 1 and the
    // last row.
    g->SetRow(std::min(g->Rows() - 1, std::max(1, g->Row())));
}

// Called from the menu as well as from VerwijderBestanden. The menu route does not look for marks
// first, so the question also comes when none is set, and a yes then deletes nothing.
void frmMailBoekNew::mnuMailmenu1VerwijderRegel_click() {
    if (platform::MessageService::MsgBox(QString::fromLatin1(VraagRapport), platform::vbYesNo,
                                         QString::fromLatin1(VraagTitel)) != platform::vbYes)
        return;
    VerwijderGemarkeerd(MSHFlexGrid1, RelatieNr, true);
}

void frmMailBoekNew::mnuMailmenu2VerwijderRegel_Click() {
    if (platform::MessageService::MsgBox(QString::fromLatin1(VraagRoute), platform::vbYesNo,
                                         QString::fromLatin1(VraagTitel)) != platform::vbYes)
        return;
    // The last argument picks the way the path is built: false for RoutePad, true for RapportPad.
    VerwijderGemarkeerd(MSHFlexGrid2, DatumRoutelijst, false);
}

// --- keys and mouse ---------------------------------------------------------------------------

bool frmMailBoekNew::FocusInLijst() const {
    // The focus may be on a child of a grid, such as a cell editor, so ancestors are checked too.
    // Without any focus the answer is false.
    const QWidget* f = QApplication::focusWidget();
    for (const FlexGrid* g : {MSHFlexGrid1, MSHFlexGrid2, MSHFlexGrid3})
        if (f && (f == g || g->isAncestorOf(f))) return true;
    return false;
}

// Every key of the screen comes here first.
void frmMailBoekNew::Form_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode == GridToetsen::vbKeyEscape) {
        // KeyCode is passed by reference; setting it to 0 tells the caller that the key has been
        // used.
        KeyCode = 0;
        Unload();
        return;
    }
    if (KeyCode == GridToetsen::vbKeyF1) return LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
    // Enter in a file list marks or unmarks its current row; on a button it presses the button.
    if (KeyCode == GridToetsen::vbKeyReturn && FocusInLijst() && HuidigeLijst < 2) {
        KeyCode = 0;
        // HuidigeLijst is 0 or 1 here. It keeps its value when the focus goes to a button, so the
        // focus test is needed too, or Enter on a button would toggle a mark.
        FlexGrid* g = HuidigeLijst == 0 ? MSHFlexGrid1 : MSHFlexGrid2;
        ToggleMark(g);
        g->SetCol(0);
        GridKolomIndex = 0;
        clsmshflexgrid.fg_EnterCell();
    }
}

bool frmMailBoekNew::eventFilter(QObject* watched, QEvent* e) {
    FlexGrid* lijsten[] = {MSHFlexGrid1, MSHFlexGrid2, MSHFlexGrid3};
    for (int i = 0; i < 3; ++i) {
        FlexGrid* g = lijsten[i];
        if (watched == g && e->type() == QEvent::FocusIn) HuidigeLijst = i;
        if (watched != g->viewport()) continue;
        if (e->type() == QEvent::MouseButtonPress) {
            HuidigeLijst = i;
            // When the controller already has this list, the press goes on to it. Otherwise the
            // row is set here and the press swallowed, and LijstMouseUp attaches the controller on
            // release.
            if (clsmshflexgrid.FlexGridControl() == g) return false; // the controller moves the row
            auto* me = static_cast<QMouseEvent*>(e);
            const int r = g->MouseRowAt(me->position().toPoint());
            // A press on the heading or outside the rows leaves the current row as it is.
            if (r >= g->FixedRows()) g->SetRow(r);
            g->SetCol(0);
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(e);
            // Attaches the controller and enters the cell before the mark is toggled.
            LijstMouseUp(g, int(me->button()));
            // A click in a file list marks or unmarks the row; the address list has no marks.
            if (i < 2 && me->button() == Qt::LeftButton) ToggleMark(g);
            return true;
        }
        // Qt sends a release after both clicks of a double click, so the mark is toggled twice and
        // ends as it began. The double click itself is swallowed and starts nothing else.
        if (e->type() == QEvent::MouseButtonDblClick) return true;
    }
    return LijstScherm::eventFilter(watched, e);
}

const GridRegels& frmMailBoekNew::EigenGridRegels() {
    // Built once at the first call and kept, so the reference returned stays valid.
    static const GridRegels regels = [] {
        GridRegels r;
        r.regelsMarkeren = true;
        r.editBoxAchter = true;
        return r;
    }();
    return regels;
}
