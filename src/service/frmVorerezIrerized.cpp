/*
 * Builds the service home screen in code and runs its mouse, key and button handling. The
 * constructor makes the controls and installs one event filter; Form_Load then prepares the main
 * window and the database, sizes the grids and lays the remarks boxes over the last row of the
 * customer grid. Mouse releases and grid keys arrive in eventFilter, which plays the leave, click
 * and enter steps of the customer grid itself. Customer and machine travel to other screens
 * through the module1ext globals HuidigKlantNummer, HuidigMachineNummer and KlantGegevens.
 * Stepping to another machine first moves the number in ControleCommandButton1 and then redraws
 * the machine card and the visits.
 */
#include "service/frmVorerezIrerized.h"

#include "common/output/Rtf.h"
#include "platform/DocumentOpener.h"
#include "platform/FlexGrid.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "platform/VolleSchijf.h"
#include "service/BedrijfsGegevens.h"
#include "service/Klanten.h"
#include "service/frmPlanWeek.h"
#include "service/module1ext_KlantKaart.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Product.h"
#include "shell/Registry.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Database.h"
#include "shell/module1ext_Schermen.h"
#include "shell/module1ext_Tekst.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTreeWidget>

using platform::FlexGrid;
using platform::Twips::ToPixels;
namespace Twips = platform::Twips;

namespace {

// The position in this list is the row number in MSHFlexGrid1, and the code below uses those
// numbers directly: 0 is the customer number, 7, 8, 9, 12 and 13 can be dialled, 26 is the
// remarks. Inserting or moving a caption shifts them, so every such number must move along. The
// caption "Email" is also compared as text in eventFilter.
const QStringList& klantKopjes() {
    static const QStringList k = {"Relatienummer",
                                  "Naam",
                                  "Bezoekadres",
                                  "Postcode",
                                  "WoonPlaats",
                                  "Provincie",
                                  "Land",
                                  "Telefoonnummer 1",
                                  "Telefoonnummer 2",
                                  "Facturatie",
                                  "ContactPersoon",
                                  "Afdeling",
                                  "Mobiele Telefoon 1",
                                  "Mobiele Telefoon 2",
                                  "Email",
                                  "InternetAdres",
                                  "FactuurAdres",
                                  "PC FactuurAdres",
                                  "Plaats FactuurAdres",
                                  "BankNummer",
                                  "GiroNummer",
                                  "KvKNummer",
                                  "BetalingsWijze",
                                  "BTW-Nummer",
                                  "Branche",
                                  "Aantal Machines",
                                  "Opmerkingen"};
    return k;
}

// Twenty captions, one for each row of the machine card; ZetGridOp takes the number of rows from
// the length of the list.
const QStringList& machineKopjes() {
    static const QStringList k = {
        "Soort Machine",        "Merk Machine",  "Type Machine",      "SerieNummer",     "Locatie",
        "Leverancier",          "Verkoper",      "Aankoopbedrag",     "Datum Aankoop",   "Datum Levering",
        "Service/GarantiePlan", "Garantie Tot",  "Type Water",        "E.A.S.E. System", "Hardheid in (Dh)",
        "Hardheid uit (Dh)",    "Spoel/vultijd", "Aantal Spoelingen", "Laatste Bezoek",  "Planweek Machine"};
    return k;
}

QPushButton* knop(QWidget* ouder, const QString& naam, const QString& tekst, const QRect& r) {
    // The captions wrap where their words part, as on the narrow buttons they were made for.
    QString regels = tekst;
    // A line break in the caption first becomes a blank, so both ways of writing a caption end in
    // the same rule. "Klant\r\nBellen" becomes "Klant Bellen" and breaks at its last blank;
    // "Rapport    Opmaken" has a run of blanks and breaks there instead.
    regels.replace(QLatin1String("\r\n"), QLatin1String(" "));
    static const QRegularExpression ruimte(QStringLiteral(" {2,}"));
    if (regels.contains(ruimte))
        regels.replace(ruimte, QStringLiteral("\n"));
    else if (const int spatie = regels.lastIndexOf(' '); spatie > 0)
        regels[spatie] = '\n';
    auto* b = new QPushButton(regels, ouder);
    b->setObjectName(naam);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    b->setFont(f);
    b->setGeometry(r);
    // Buttons start disabled because no customer is shown yet; ControleCommandButton1 switches the
    // machine buttons on later.
    b->setEnabled(false);
    return b;
}

// Replaces the whole style sheet of the widget, so any other style set on it before is lost.
void zetAchtergrond(QWidget* w, qint64 kleur) {
    w->setStyleSheet(QStringLiteral("background-color: %1;").arg(FlexGrid::ToQColor(kleur).name()));
}

} // namespace

frmVorerezIrerized::frmVorerezIrerized() : Form(TagService) {
    // It stays open behind every screen for the whole run: no caption and no control box to
    // close it with.
    ZetRand(Rand::ZonderKnoppen);
    setFocusPolicy(Qt::StrongFocus);
    resize(ToPixels(15120), ToPixels(10095));

    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(Twips::Rect(240, 240, 7575, 8295));
    // The customer grid and both Text1 boxes share Frame1 as parent. PlaatsTekstVakken relies on
    // that when it converts the position of a cell into coordinates of the frame.
    MSHFlexGrid1 = new FlexGrid(Frame1);
    MSHFlexGrid1->setObjectName("MSHFlexGrid1");
    MSHFlexGrid1->setGeometry(Twips::Rect(240, 840, 6000, 6615));
    Text1_0 = new QPlainTextEdit(Frame1);
    Text1_0->setObjectName("Text1(0)");
    Text1_0->setFrameShape(QFrame::NoFrame);
    Text1_0->setReadOnly(true);
    Text1_0->hide();
    Text1_1 = new QLineEdit(Frame1);
    Text1_1->setObjectName("Text1(1)");
    Text1_1->setFrame(false);
    Text1_1->setToolTip(QStringLiteral("Notities van de klant"));
    const char* klantKnoppen[] = {"Klant\r\nBellen", "Klant\r\nMailen", "Rapport    Opmaken",
                                  "Service    Invoeren", "Agenda    Invoeren"};
    for (int i = 0; i < 5; ++i) {
        Command2[i] =
            knop(Frame1, QStringLiteral("Command2(%1)").arg(i), QString::fromLatin1(klantKnoppen[i]),
                 Twips::Rect(240 + 1200 * i, 7680, 1200, 495));
        // The index is captured by value; by the time a button is clicked the loop variable is
        // gone.
        connect(Command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        Label3[i] = new QLabel(Frame1);
        Label3[i]->setGeometry(i == 0 ? Twips::Rect(255, 7440, 4695, 255)
                                      : Twips::Rect(240, 7440, 4695, 255));
    }
    Frame2 = new QFrame(this);
    Frame2->setObjectName("Frame2");
    Frame2->setGeometry(Twips::Rect(8880, 360, 5940, 8655));
    // The machine grid is a child of the form and not of Frame2, so its position counts from the
    // form's corner. It is made after Frame2 and therefore lies on top of it.
    MSHFlexGrid2 = new FlexGrid(this);
    MSHFlexGrid2->setObjectName("MSHFlexGrid2");
    MSHFlexGrid2->setGeometry(Twips::Rect(8880, 1920, 5940, 4815));
    ListView2 = new QTreeWidget(Frame2);
    ListView2->setObjectName("ListView2");
    ListView2->setGeometry(Twips::Rect(0, 6480, 5940, 795));
    connect(ListView2->header(), &QHeaderView::sectionClicked, this,
            [this](int k) { ListView2_ColumnClick(k); });
    const char* machineKnoppen[] = {"Volgende Machine", "Vorige     Machine", "Voer In    Machine",
                                    "Wijzig      Machine", "VerWijder Machine"};
    const int xs[] = {0, 1200, 2400, 3600, 4680};
    for (int i = 0; i < 5; ++i) {
        Command1[i] = knop(Frame2, QStringLiteral("Command1(%1)").arg(i),
                           QString::fromLatin1(machineKnoppen[i]), Twips::Rect(xs[i], 7680, 1200, 495));
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    // This label must exist before the loop below, which names, colours and hides the three labels
    // together.
    Label3[2] = new QLabel(QString::fromLatin1(GarantieLabel), Frame2);
    Label3[2]->setGeometry(Twips::Rect(0, 7440, 3735, 255));
    for (int i = 0; i < 3; ++i) {
        Label3[i]->setObjectName(QStringLiteral("Label3(%1)").arg(i));
        Label3[i]->setAutoFillBackground(true);
        Label3[i]->setStyleSheet(QStringLiteral("background-color: #ff0000; color: white;"));
        Label3[i]->hide();
    }
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName("ListView1");
    ListView1->setGeometry(Twips::Rect(480, 8760, 14295, 1335));
    DTPicker1 = new QDateEdit(this);
    DTPicker1->setObjectName("DTPicker1");
    DTPicker1->setGeometry(Twips::Rect(12240, 1440, 2415, 345));
    DTPicker1->setDisplayFormat(QStringLiteral("dddd dd-MM-yyyy"));
    DTPicker1->setReadOnly(true);
    DTPicker1->setButtonSymbols(QAbstractSpinBox::NoButtons);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(Twips::Rect(3600, 9120, 6255, 375));
    ProgressBar1->hide();

    for (QWidget* w :
         {static_cast<QWidget*>(MSHFlexGrid1), static_cast<QWidget*>(MSHFlexGrid2),
          static_cast<QWidget*>(Text1_0), static_cast<QWidget*>(Text1_1), static_cast<QWidget*>(Frame1),
          static_cast<QWidget*>(Frame2), static_cast<QWidget*>(ListView1), static_cast<QWidget*>(DTPicker1)})
        w->installEventFilter(this);
    // Item views and the plain text box receive their mouse events on the viewport, while keys and
    // focus changes go to the widget itself. The customer grid therefore needs the filter on both.
    MSHFlexGrid1->viewport()->installEventFilter(this);
    MSHFlexGrid2->viewport()->installEventFilter(this);
    ListView1->viewport()->installEventFilter(this);
    Text1_1->setReadOnly(true);
    Text1_0->viewport()->installEventFilter(this);
}

QString frmVorerezIrerized::NotitieBestand(const QString& klantnummer) {
    return QDir(platform::ProgramFolder::Path())
        .filePath(QStringLiteral("files/file") + klantnummer + ".rtf");
}

void frmVorerezIrerized::Form_Load() {
    MDIForm1& main = MDIForm1::Instance();
    ProgressBar1->hide();
    module1ext::ZetKeyPreview(*this, true);
    // Stays true until the first Form_Activate clears it.
    module1ext::EersteActivering = true;
    // From here on Tag names the product; ToonMenuItems and OpenDatabase read it.
    main.Tag = TagService;
    main.setWindowState(main.windowState() | Qt::WindowMaximized);
    main.setWindowTitle(Titel);
    // The two numbers are joined without a separator: major 3 and minor 1 give "31".
    module1ext::ProgrammaVersie = QString::number(SUITE_VERSION_MAJOR) + QString::number(SUITE_VERSION_MINOR);
    if (QAction* a = main.MenuItem("mnuBoekhouding")) a->setEnabled(false);
    main.ToonMenuItems();
    ListViewColumnHeaders();
    main.PanelText(1, Panel1Tekst, Kleur::ActieveRand, Kleur::VensterTekst, 0);
    module1ext::OpenDatabase();
    // Must follow OpenDatabase, because the firm details are read from a table.
    HaalBedrijfsGegevensOP(objectName());
    QDir map(platform::ProgramFolder::Path());
    map.mkpath(QStringLiteral("files"));
    map.mkpath(QStringLiteral("Servicerapport"));
    QFont f = main.statusBar()->font();
    f.setPointSize(10);
    main.statusBar()->setFont(f);
    ZetGridOp(*MSHFlexGrid1, klantKopjes());
    ZetGridOp(*MSHFlexGrid2, machineKopjes());
    // Must follow ZetGridOp for the customer grid: the boxes are placed from the measured position
    // of row 26, which does not exist until the rows have been made and sized.
    PlaatsTekstVakken();
    QFont df = DTPicker1->font();
    df.setPointSize(10);
    df.setItalic(false);
    DTPicker1->setFont(df);
    DTPicker1->setDate(QDate::currentDate());
}

void frmVorerezIrerized::Form_Unload() {
    // Both modem ports are closed before the base class unloads the form.
    MSComm1.Sluit();
    MSComm2.Sluit();
    Form::Form_Unload();
}

bool frmVorerezIrerized::HaalBedrijfsGegevensOP(const QString& formulier, platform::FlexGrid* fg) {
    if (formulier == SchermNaam::frmVorerezIrerized || formulier == SchermNaam::frmServiceRapport)
        return BedrijfsGegevens::Lees();
    // A negative result of VulStamGegevens means failure. Without a grid this name falls through
    // to the last line and counts as success, like a name that is not handled here.
    if (formulier == SchermNaam::frmStamGegevensNew && fg) return BedrijfsGegevens::VulStamGegevens(*fg) >= 0;
    return true;
}

void frmVorerezIrerized::ListViewColumnHeaders() {
    // Shared set-up for both lists; the widths are in twips and are converted to pixels per
    // column.
    auto zet = [](QTreeWidget* lijst, const QStringList& kopjes, const std::vector<int>& breedtes) {
        QFont f = lijst->font();
        f.setPointSize(10);
        lijst->setFont(f);
        lijst->setRootIsDecorated(false);
        lijst->setSelectionBehavior(QAbstractItemView::SelectRows);
        lijst->setHeaderLabels(kopjes);
        for (int i = 0; i < int(breedtes.size()); ++i)
            lijst->setColumnWidth(i, ToPixels(breedtes[i]));
        lijst->show();
    };
    const std::vector<int> breedtes1 = {1100, 875, 600, 600, 600, 600, 600, 600, 600, 750, 6150, 950, 1};
    zet(ListView1,
        {"Datum", "Monteur", "SB", "ST", "LV", "AS", "GAR", "FIL", "DSF", "ZOUT", "Opmerkingen", "Nota Nr",
         "ServHisID"},
        breedtes1);
    module1ext::SchermFactor = 1;
    int breedte = 0;
    for (int b : breedtes1)
        breedte += b;
    // The widths add up to 14026 twips, and 2.1 percent on top makes about 14320 for the whole
    // list. Changing a column width therefore changes the list's width as well, while its height
    // stays as it was.
    ListView1->resize(ToPixels(breedte * 1.021), ListView1->height());
    // The visit's key stays out of sight; the header's least section width would show its head.
    ListView1->setColumnHidden(12, true);
    ListView1->setSortingEnabled(true);
    ListView1->sortItems(0, Qt::DescendingOrder);
    zet(ListView2, {"Nr", "Machinegegevens", "PlanWeek Klant", "Garantie tot"}, {385, 2450, 1600, 1200});
    // The order matters: switching sorting off also makes the header sections unclickable in Qt,
    // so the next line has to come after it. The rows keep the order in which they are filled.
    ListView2->setSortingEnabled(false);
    ListView2->header()->setSectionsClickable(true); // "PlanWeek Klant" opens the plan weeks
}

// Turns a grid into a card of two columns, with captions in the fixed column 0 and empty values in
// column 1. There is one row for each caption and no header row, so the row number equals the
// index in the caption list.
void frmVorerezIrerized::ZetGridOp(FlexGrid& grid, const QStringList& kopjes) {
    grid.SetRedraw(false);
    grid.SetFixedRows(0);
    grid.SetFixedCols(1);
    grid.SetCols(2);
    grid.SetRows(kopjes.size());
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(11);
    grid.setFont(f);
    grid.SetColWidth(0, 3100);
    grid.SetColWidth(1, 2800);
    grid.SetColAlignment(1, FlexGrid::flexAlignLeftCenter);
    grid.setShowGrid(false);
    grid.setFrameShape(QFrame::NoFrame);
    // With the scroll bars off, the rows have to fit the height given in the constructor: 27 rows
    // of 235 twips are 6345 of the 6615 available, and 20 rows are 4700 of 4815. A longer caption
    // list needs a taller grid.
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows of 235 twips, whatever the font would ask for.
    grid.verticalHeader()->setMinimumSectionSize(1);
    grid.verticalHeader()->setDefaultSectionSize(ToPixels(235));
    // Table views nested inside the grid get the same minimum; otherwise their own header would
    // keep rows above the low height set here and they would not line up.
    for (auto* deel : grid.findChildren<QTableView*>())
        deel->verticalHeader()->setMinimumSectionSize(1);
    for (int r = 0; r < kopjes.size(); ++r) {
        grid.verticalHeader()->resizeSection(r, ToPixels(235));
        grid.SetTextMatrix(r, 0, kopjes[r]);
        grid.SetTextMatrix(r, 1, {});
    }
    grid.SetRow(0);
    grid.SetCol(1);
    grid.SetRedraw(true);
}

void frmVorerezIrerized::PlaatsTekstVakken() {
    // visualRect answers in coordinates of the viewport. The boxes are children of Frame1, so the
    // corner is mapped to that frame before it is used.
    const QRect cel = MSHFlexGrid1->visualRect(MSHFlexGrid1->model()->index(26, 1));
    const QPoint links = MSHFlexGrid1->viewport()->mapTo(Frame1, cel.topLeft());
    // Falls back on the measured cell height when the grid reports no row height.
    const int hoogte = MSHFlexGrid1->RowHeight(0) > 0 ? ToPixels(MSHFlexGrid1->RowHeight(0)) : cel.height();
    Text1_0->setGeometry(links.x(), links.y(), cel.width(), hoogte);
    // The marker takes the rest of the cell: with an odd width, half of it would leave a strip of
    // the red remarks cell standing beside it like a text cursor.
    Text1_1->setGeometry(links.x() + cel.width() / 2, links.y(), cel.width() - cel.width() / 2, hoogte);
}

// Redraws the markers each time the screen becomes active, since a notes file or remark may have
// changed meanwhile. The notes marker is blue when the customer's file exists and white otherwise;
// the remarks cell is red when it holds text. The cell is left before the row goes to 0, so that
// mshflexgrid1_LeaveCell still sees the old row and can keep it for dialling.
void frmVorerezIrerized::Form_Activate() {
    mshflexgrid1_LeaveCell();
    Text1_0->lower();
    // An empty marker matters to Text1_Click, which makes a notes file just when this text is
    // blank and the file does not exist.
    Text1_1->clear();
    module1ext::EersteActivering = false;
    QDir(platform::ProgramFolder::Path()).mkpath(QStringLiteral("files"));
    const QString nummer = MSHFlexGrid1->TextMatrix(0, 1).trimmed();
    const bool notities = !nummer.isEmpty() && QFile::exists(NotitieBestand(nummer));
    zetAchtergrond(Text1_1, notities ? Kleur::Blauw : Kleur::Wit);
    Text1_1->show();
    Text1_1->raise();
    const bool opmerking = !MSHFlexGrid1->TextMatrix(26, 1).isEmpty();
    MSHFlexGrid1->ZetCelAchterkleur(26, 1, opmerking ? Kleur::Rood : Kleur::Wit);
    if (!opmerking) Text1_0->hide();
    MSHFlexGrid1->SetRow(0);
    MSHFlexGrid1_EnterCell();
}

void frmVorerezIrerized::KleurKop(FlexGrid& grid, int rij, bool huidig) {
    // The row may come from a remembered value or from a grid without a current row, so numbers
    // outside the grid are passed over.
    if (rij < 0 || rij >= grid.Rows()) return;
    grid.ZetCelAchterkleur(rij, 0, huidig ? Groen : FlexGrid::GeenKleur);
}

void frmVorerezIrerized::MSHFlexGrid1_EnterCell() {
    const int rij = MSHFlexGrid1->Row();
    // vorigeRij1_ remembers which caption is green, so the old one can be cleared even when the
    // row was changed without a leave step.
    KleurKop(*MSHFlexGrid1, vorigeRij1_, false);
    KleurKop(*MSHFlexGrid1, rij, true);
    vorigeRij1_ = rij;
    MSHFlexGrid1->SetCol(1);
    MSHFlexGrid1->ZetCelAchterkleur(
        rij, 1, rij == 26 && !MSHFlexGrid1->TextMatrix(26, 1).isEmpty() ? Kleur::Rood : Kleur::Wit);
}

// Notes the row left for the call button. A row that can be dialled is kept, another row resets
// the choice to 0, and row 0 leaves it alone. Leaving row 12 gives 12; the return to row 0 and
// leaving that again keep 12; leaving row 14 gives 0.
void frmVorerezIrerized::mshflexgrid1_LeaveCell() {
    const int rij = MSHFlexGrid1->Row();
    if (rij == 7 || rij == 8 || rij == 9 || rij == 12 || rij == 13)
        TelefoonRegel = rij;
    else if (rij != 0)
        TelefoonRegel = 0;
    KleurKop(*MSHFlexGrid1, rij, false);
    MSHFlexGrid1->SetCol(1);
}

void frmVorerezIrerized::MSHFlexGrid1_Click() {
    const int rij = MSHFlexGrid1->Row();
    if (rij == 26 && MSHFlexGrid1->Col() == 1) {
        const int hoogte = Text1_1->height();
        // The box covers one row when there are no remarks and three rows when there are. Its text
        // comes from KlantGegevens and not from the cell.
        Text1_0->setFixedHeight(MSHFlexGrid1->TextMatrix(26, 1).isEmpty() ? hoogte : 3 * hoogte);
        Text1_0->setPlainText(module1ext::KlantGegevens.OpMerkingen);
        Text1_0->show();
        Text1_0->raise();
        return;
    }
    // A click on the caption of the remarks row neither opens nor closes the box.
    if (rij == 26) return;
    MSHFlexGrid1->SetCellBackColor(Kleur::Wit);
    // Stored at the click itself, so the number can be dialled without first leaving the row.
    if (rij == 7 || rij == 8 || rij == 9 || rij == 12 || rij == 13) TelefoonRegel = rij;
    QDir(platform::ProgramFolder::Path()).mkpath(QStringLiteral("files"));
    Text1_0->hide();
}

void frmVorerezIrerized::MSHFlexGrid2_Click() {
    // While the change button is disabled, a click takes the customer and the machine on the cards
    // back as the current ones.
    if (!Command1[3]->isEnabled()) {
        module1ext::HuidigKlantNummer = MSHFlexGrid1->TextMatrix(0, 1);
        module1ext::HerstelMachineNummer();
    }
    mshflexgrid1_LeaveCell();
}

void frmVorerezIrerized::ListView1_Click(const QPoint& plek) {
    module1ext::HuidigKlantNummer = MSHFlexGrid1->TextMatrix(0, 1);
    module1ext::HerstelMachineNummer();
    // The current customer has been set by now, even when no pop-up follows. The menu needs a
    // customer on the card and an enabled change button.
    if (!Command1[3]->isEnabled() || MSHFlexGrid1->TextMatrix(0, 1).trimmed().isEmpty()) return;
    if (QMenu* menu = MDIForm1::Instance().Menu(QStringLiteral("mnuListViewMenu"))) menu->popup(plek);
}

void frmVorerezIrerized::Frame_Click() {
    if (Command1[3]->isEnabled()) return;
    module1ext::HuidigKlantNummer = MSHFlexGrid1->TextMatrix(0, 1);
    module1ext::HerstelMachineNummer();
}

void frmVorerezIrerized::Command1_Click(int Index) {
    using namespace module1ext;
    if (Index == 0 || Index == 1) {
        // The number must move first, because the display routines that follow show the machine it
        // points to.
        ControleCommandButton1(Index);
        ToonMachineGegevens();
        ToonServiceHistorie();
        return;
    }
    if (Index < 2 || Index > 4) return;
    // Entering a machine needs no machine on the card; changing and deleting do. The test comes
    // before SluitAlleSchermen, so a refusal leaves the open screens as they are.
    if (Index > 2 && KaartMachine < 1) {
        RodeMededeling(QStringLiteral("Er staat geen machine op de kaart om te %1.")
                           .arg(Index == 3 ? QStringLiteral("wijzigen") : QStringLiteral("verwijderen")));
        return;
    }
    // Closing the screens comes before the numbers are set, since a closing list can still change
    // the current customer or machine.
    SluitAlleSchermen();
    // The card's customer and machine are the current ones, whatever a list left behind.
    HuidigKlantNummer = MSHFlexGrid1->TextMatrix(0, 1).trimmed();
    if (Index > 2) HuidigMachineNummer = KaartMachine;
    const char* acties[] = {"Invoeren", "Wijzigen", "Verwijderen"};
    // Indexes 2, 3 and 4 map to entries 0, 1 and 2. The action is set before the screen is opened,
    // so that it is in place when that screen loads.
    HuidigeActie = QString::fromLatin1(acties[Index - 2]);
    MenuRoute::ToonScherm(QStringLiteral("frmMachineIVW"));
}

// The number n is a reference to the global, so moving it here moves it for every screen. It steps
// within 1 to the number of machines: with three machines, "next" from 2 gives 3 and disables the
// next button, and "previous" from 2 gives 1 and disables the previous button. An index other than
// 0 or 1 moves nothing but still corrects the number to fit the count.
void frmVorerezIrerized::ControleCommandButton1(int Index) {
    int& n = module1ext::HuidigMachineNummer;
    const int a = module1ext::KlantGegevens.AantalMachines;
    if (Index == 0 && n < a) ++n;
    if (Index == 1 && n > 1) --n;
    if (Index == 0 || Index == 1) MDIForm1::Instance().VerwijderMededeling();
    for (int i = 2; i <= 4; ++i)
        Command1[i]->setEnabled(true);
    // Without machines just the enter button stays enabled, so a first machine can be added. A
    // number of 1 goes back to 0.
    if (a == 0) {
        Command1[0]->setEnabled(false);
        Command1[1]->setEnabled(false);
        Command1[3]->setEnabled(false);
        Command1[4]->setEnabled(false);
        if (n == 1) n = 0;
        return;
    }
    // With a single machine there is nothing to step to, but it can be changed and deleted; a
    // number of 0 becomes 1.
    if (a == 1) {
        Command1[0]->setEnabled(false);
        Command1[1]->setEnabled(false);
        if (n == 0) n = 1;
        return;
    }
    if (a < 0) return;
    if (Index == 0) {
        Command1[0]->setEnabled(true);
        Command1[1]->setEnabled(true);
        if (n == 1)
            Command1[1]->setEnabled(false);
        else if (n == a)
            Command1[0]->setEnabled(false);
        return;
    }
    if (n == 0) n = 1;
    Command1[0]->setEnabled(n < a);
    Command1[1]->setEnabled(n > 1);
}

void frmVorerezIrerized::ZetMachineKnoppen() {
    // Index -1 matches neither step. The call can still turn a number of 0 into 1, so the number
    // is read after it.
    ControleCommandButton1(-1);
    const int n = module1ext::HuidigMachineNummer;
    const int a = module1ext::KlantGegevens.AantalMachines;
    if (a > 1) {
        Command1[0]->setEnabled(n < a);
        Command1[1]->setEnabled(n > 1);
    }
}

void frmVorerezIrerized::MaakSchermLeeg() {
    // Removes the rows but keeps the column headers set by ListViewColumnHeaders.
    ListView1->clear();
    ListView2->clear();
    KleurKop(*MSHFlexGrid1, vorigeRij1_, false);
    MSHFlexGrid1->ZetCelAchterkleur(0, 0, Groen);
    // Goes with the green caption of row 0 painted just above and with the SetRow(0) at the end;
    // if the three differ, two captions can end up green.
    vorigeRij1_ = 0;
    for (int r = 0; r < MSHFlexGrid1->Rows(); ++r)
        MSHFlexGrid1->SetTextMatrix(r, 1, {});
    MSHFlexGrid1->ZetCelAchterkleur(26, 1, Kleur::Wit);
    MSHFlexGrid1->ZetCelVoorkleur(26, 1, Kleur::Zwart);
    for (int r = 0; r < MSHFlexGrid2->Rows(); ++r)
        MSHFlexGrid2->SetTextMatrix(r, 1, {});
    // With 0 here, Command1_Click refuses to change or delete until a machine is shown again.
    KaartMachine = 0;
    zetAchtergrond(Text1_0, Kleur::Wit);
    zetAchtergrond(Text1_1, Kleur::Wit);
    module1ext::HuidigKlantNummer.clear();
    Label3[1]->hide();
    Label3[2]->hide();
    for (int i = 0; i < 5; ++i) {
        Command1[i]->setEnabled(false);
        Command2[i]->setEnabled(false);
    }
    MSHFlexGrid1->SetRow(0);
    update();
}

void frmVorerezIrerized::SetFocusNaSluitenOverzichten() {
    if (ListView1->topLevelItemCount() > 0) {
        ListView1->setFocus();
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
        ListView1->scrollToItem(ListView1->topLevelItem(0));
    } else {
        // With no visits the focus goes to the customer grid, where eventFilter handles the arrow
        // keys and Esc.
        MSHFlexGrid1->setFocus();
    }
}

void frmVorerezIrerized::ToonLaatsteKlant() {
    using namespace module1ext;
    // The result is not used here; the number is taken from BewaardKlantNummer on the next line,
    // so this call has to come first.
    Registry::Instance().RegGet(QStringLiteral("BedrijfsNrDUVA"));
    HuidigKlantNummer = BewaardKlantNummer;
    // When the customer cannot be shown, the machine, the visits and the buttons are left alone.
    if (!ToonKlantGegevens()) return;
    if (KlantGegevens.AantalMachines > 0) HuidigMachineNummer = 1;
    ToonMachineGegevens();
    ToonServiceHistorie();
    ZetMachineKnoppen();
}

void frmVorerezIrerized::Text1_Click(int Index) {
    if (Index == 0) {
        Text1_0->hide();
        MSHFlexGrid1->setFocus();
        return;
    }
    QDir(platform::ProgramFolder::Path()).mkpath(QStringLiteral("files"));
    const QString nummer = MSHFlexGrid1->TextMatrix(0, 1).trimmed();
    if (nummer.isEmpty()) {
        // No customer: no file named after nobody, and no update that matches nothing.
        GroeneMededeling(QStringLiteral("Kies eerst een klant."));
        return;
    }
    zetAchtergrond(Text1_1, Kleur::Blauw);
    Text1_1->raise();
    const QString pad = NotitieBestand(nummer);
    // The file is written once, with the customer's name and address as its heading. An existing
    // file is not rewritten, so notes typed into it stay.
    if (Text1_1->text().trimmed().isEmpty() && !QFile::exists(pad)) {
        const auto& k = module1ext::KlantGegevens;
        Rtf::Inhoud inhoud;
        inhoud.lettertype = QStringLiteral("Courier");
        inhoud.punten = 11;
        inhoud.tekst = "\n" + module1ext::VulRechtsAan(40, QStringLiteral("Bedrijfsnummer:")) + nummer +
                       "\n" + module1ext::VulRechtsAan(40, QStringLiteral("Bedrijfsnaam:")) + k.Naam + "\n" +
                       module1ext::VulRechtsAan(40, QStringLiteral("Bedrijfsstraat:")) + k.Bezoekadres +
                       "\n" + module1ext::VulRechtsAan(40, QStringLiteral("Postcode en Plaats:")) +
                       k.PostCode + " " + k.Woonplaats + "\n" + QString(70, '-') + "\n";
        // On failure the method stops before the customer is marked as having notes, and nothing
        // is opened.
        if (!Rtf::SchrijfBestand(pad, inhoud)) {
            RodeMededeling(platform::VolleSchijf::Zin(platform::VolleSchijf::NietGemaakt(
                platform::VolleSchijf::MaakNummer(pad), QStringLiteral("het notitiebestand %1").arg(pad))));
            return;
        }
        // A failed update is reported, but the file has been made by now and is still opened
        // below.
        if (!module1ext::DatabaseVerbinding || !Klanten::ZetNotities(nummer, true))
            RodeMededeling(QStringLiteral("De klant kan niet worden bijgewerkt: %1")
                               .arg(module1ext::DatabaseVerbinding
                                        ? module1ext::DatabaseVerbinding->LastError()
                                        : QString()));
    }
    if (!platform::DocumentOpener::Open(pad))
        RodeMededeling(QStringLiteral("Het notitiebestand %1 kan niet worden geopend.").arg(pad));
}

// Handles events of the child controls before they do. Returning true keeps the event from the
// control, and the branches without a return end in the base class filter.
bool frmVorerezIrerized::eventFilter(QObject* o, QEvent* e) {
    const auto type = e->type();
    if (type == QEvent::MouseButtonRelease) {
        if (o == MSHFlexGrid1->viewport()) {
            auto* me = static_cast<QMouseEvent*>(e);
            const int rij = MSHFlexGrid1->MouseRowAt(me->pos());
            const int kol = MSHFlexGrid1->MouseColAt(me->pos());
            if (rij >= 0) {
                // The order imitates the grid's own events: leave the old row, move, click, enter.
                // The click has to come before the enter step, because MSHFlexGrid1_EnterCell sets
                // the column to 1 and MSHFlexGrid1_Click must see the column really clicked. The
                // enter step then restores the colours that the click painted over.
                if (rij != MSHFlexGrid1->Row()) mshflexgrid1_LeaveCell();
                MSHFlexGrid1->SetRow(rij);
                MSHFlexGrid1->SetCol(std::max(kol, 0));
                MSHFlexGrid1_Click();
                MSHFlexGrid1_EnterCell();
                if (kol == 1 && rij == 26) MSHFlexGrid1->SetCol(1);
                // A click on the e-mail row, on the caption or on the value, copies the address to
                // the clipboard.
                if (MSHFlexGrid1->TextMatrix(rij, 0) == QLatin1String("Email"))
                    QGuiApplication::clipboard()->setText(MSHFlexGrid1->TextMatrix(rij, 1));
            }
            return true;
        }
        if (o == MSHFlexGrid2->viewport()) {
            const int rij = MSHFlexGrid2->MouseRowAt(static_cast<QMouseEvent*>(e)->pos());
            // A click below the last row keeps the highlighted row but still runs the click step.
            if (rij >= 0) {
                KleurKop(*MSHFlexGrid2, vorigeRij2_, false);
                MSHFlexGrid2->SetRow(rij);
                KleurKop(*MSHFlexGrid2, rij, true);
                vorigeRij2_ = rij;
            }
            MSHFlexGrid2_Click();
            return true;
        }
        if (o == Text1_1) {
            Text1_Click(1);
            return true;
        }
        if (o == Text1_0->viewport()) {
            Text1_Click(0);
            return true;
        }
        if (o == ListView1->viewport()) {
            // The list selects the line on the press; the release is the click that opens the
            // pop-up on it. Let the list see the release as well.
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() == Qt::LeftButton || me->button() == Qt::RightButton)
                ListView1_Click(me->globalPosition().toPoint());
            return false;
        }
        if (o == Frame1 || o == Frame2) Frame_Click();
        if (o == DTPicker1) {
            // The date box shows today; a click refreshes it, for instance after midnight.
            DTPicker1->setDate(QDate::currentDate());
            return true;
        }
    }
    if (type == QEvent::KeyPress && o == MSHFlexGrid1) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const int a = module1ext::KlantGegevens.AantalMachines;
        switch (ke->key()) {
        case Qt::Key_Escape:
            MaakSchermLeeg();
            return true;
        case Qt::Key_Right:
            // The arrow keys step through the machines when there is more than one. The key is
            // swallowed either way, so the grid does not move its own cell.
            if (a > 1) Command1_Click(0);
            return true;
        case Qt::Key_Left:
            if (a > 1) Command1_Click(1);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const int rij = MSHFlexGrid1->Row() + (ke->key() == Qt::Key_Up ? -1 : 1);
            // At the first and the last row the key is swallowed and nothing changes; there is no
            // wrap to the other end.
            if (rij < 0 || rij >= MSHFlexGrid1->Rows()) return true;
            mshflexgrid1_LeaveCell();
            MSHFlexGrid1->SetRow(rij);
            MSHFlexGrid1_EnterCell();
            return true;
        }
        default:
            break;
        }
    }
    if (type == QEvent::FocusOut && o == MSHFlexGrid1) {
        // Same rule as in mshflexgrid1_LeaveCell, but without moving the column. It notes the
        // telephone row when the focus goes to another control, such as a button. Keep both lists
        // of rows equal.
        const int rij = MSHFlexGrid1->Row();
        if (rij == 7 || rij == 8 || rij == 9 || rij == 12 || rij == 13)
            TelefoonRegel = rij;
        else if (rij != 0)
            TelefoonRegel = 0;
        KleurKop(*MSHFlexGrid1, rij, false);
    }
    if (type == QEvent::FocusIn && o == MSHFlexGrid1) KleurKop(*MSHFlexGrid1, MSHFlexGrid1->Row(), true);
    return Form::eventFilter(o, e);
}

void frmVorerezIrerized::keyPressEvent(QKeyEvent* e) {
    // Just the bare key asks the question; combinations such as Alt+F4 go on to the base class.
    if (e->key() == Qt::Key_F4 && e->modifiers() == Qt::NoModifier) {
        if (platform::MessageService::MsgBox(VraagAfsluiten, platform::vbYesNo + platform::vbQuestion) ==
            platform::vbYes)
            MDIForm1::Instance().close();
        return;
    }
    Form::keyPressEvent(e);
}

QProgressBar* frmVorerezIrerized::LeenVoortgang(int maximum, int waarde) {
    MDIForm1& main = MDIForm1::Instance();
    QStatusBar* balk = main.statusBar();
    // Changing the parent hides a widget in Qt, so show() is needed again below.
    ProgressBar1->setParent(balk);
    if (QLabel* paneel = main.Panel(3)) {
        // The bar is now a child of the status bar, so the panel's corner is converted to
        // coordinates of the status bar. Without the panel the old geometry stays.
        const QPoint links = paneel->mapTo(balk, QPoint(0, 0));
        ProgressBar1->setGeometry(links.x(), ToPixels(50), std::max(1, paneel->width() - ToPixels(30)),
                                  std::max(1, balk->height() - ToPixels(65)));
    }
    // The range comes before the value, because a progress bar ignores a value outside its range.
    // A negative maximum becomes 0, and a range of 0 to 0 shows Qt's busy indicator.
    ProgressBar1->setRange(0, std::max(0, maximum));
    ProgressBar1->setValue(waarde);
    ProgressBar1->show();
    ProgressBar1->raise();
    return ProgressBar1;
}

void frmVorerezIrerized::GeefVoortgangTerug() {
    ProgressBar1->hide();
    ProgressBar1->setParent(this);
    // The same place as in the constructor; change both together.
    ProgressBar1->setGeometry(Twips::Rect(3600, 9120, 6255, 375));
    ProgressBar1->hide();
}

void frmVorerezIrerized::ListView2_ColumnClick(int kolom) {
    using namespace module1ext;
    if (HuidigKlantNummer.trimmed().isEmpty() || KlantGegevens.AantalMachines < 1) return;
    // The column is recognised by its header text, so it may move, but renaming it in
    // ListViewColumnHeaders stops this click from working.
    if (ListView2->headerItem()->text(kolom) != QLatin1String("PlanWeek Klant")) return;
    HerkomstAgenda = false;
    HuidigeActie.clear();
    Form* scherm = MenuRoute::Scherm(QString(SchermNaam::frmPlanWeek));
    if (!scherm) return;
    // A loaded plan-week screen is unloaded first, so that Show loads it again for the current
    // customer and it does not keep earlier input.
    if (scherm->IsLoaded()) scherm->Unload();
    scherm->Show();
}
