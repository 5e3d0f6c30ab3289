/*
 * Shows a laid-out report page by page and passes it on to the printer, the word processor, the
 * spreadsheet, a PDF or mail. `RichTextBox1` holds the layout that printing and the PDF bitmaps
 * draw from, and `paginaTwips_` the page size at 100%; zooming only resizes the page widget. A
 * resize runs from the screen through the controls to the viewport and its scroll bars. Keys pass
 * through the event filter to the screen's shortcuts and then to the rules for the control
 * concerned. The report code in `HuidigeMenuKnop` decides about logo, font setting and the screens
 * touched on closing.
 */
#include "common/output/frmPreview.h"

#include "common/output/Afdrukker.h"
#include "platform/AfdrukModule.h"
#include "common/output/BedrijfsLogo.h"
#include "common/output/Command.h"
#include "common/output/Preview.h"
#include "platform/FileRights.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/MousewheelExt.h"
#include "shell/Registry.h"
#include "shell/mCommon.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Schermen.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

using platform::Twips::ToPixels;

namespace {

constexpr int ToolbarHoogte = 495;
constexpr int ScrollStapKlein = 500;
constexpr int BladerStap = 2000;
// Must agree with the order in `VulZoomLijst`: the list starts at 200% and falls by 10, so 100% is
// at index 10.
constexpr int PaginaIndexHonderd = 10; // "100%" in the zoom list

// A loaded screen by its name (never creates one).
Form* geladenScherm(const QString& naam) {
    // The registry holds plain objects, hence the cast. A screen that is registered but not loaded
    // is passed over, and the caller gets null when none fits.
    for (QObject* o : FormRegistry::All())
        if (auto* f = qobject_cast<Form*>(o); f && f->objectName() == naam && f->IsLoaded()) return f;
    return nullptr;
}

// The screen by name, created when it is part of the program.
Form* scherm(const QString& naam) {
    return MenuRoute::Scherm(naam);
}

void focusGrid(Form* f) {
    if (!f) return;
    if (auto* g = f->findChild<QWidget*>(QStringLiteral("MSHFlexGrid1"))) g->setFocus();
}

void maakZichtbaar(const QString& naam) {
    if (Form* f = scherm(naam)) f->Show();
}

void sluit(const QString& naam) {
    if (Form* f = geladenScherm(naam)) f->Unload();
}

bool begintMet(const QString& code, const char* voorvoegsel) {
    return code.startsWith(QLatin1String(voorvoegsel));
}

// Reads the number in the user's locale first and then with a decimal point, so both "9,5" and
// "9.5" can be understood under a locale with a decimal comma. Text that fits neither gives
// `standaard`.
double leesGetal(const QString& tekst, double standaard) {
    bool ok = false;
    double d = QLocale().toDouble(tekst.trimmed(), &ok);
    if (!ok) d = QLocale::c().toDouble(tekst.trimmed(), &ok);
    return ok ? d : standaard;
}

QPushButton* knop(QWidget* ouder, const char* naam, const char* tekst, int links, int breedte) {
    auto* b = new QPushButton(QString::fromUtf8(tekst), ouder);
    // The object name is kept apart from the caption, so that the widget can still be found when
    // the text differs. Positions and sizes are in twips, 1440 to the inch.
    b->setObjectName(QString::fromLatin1(naam));
    b->setGeometry(ToPixels(links), ToPixels(60), ToPixels(breedte), ToPixels(315));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// --- the page ---------------------------------------------------------------------------------

PaginaBeeld::PaginaBeeld(const RapportOpmaak& opmaak, QWidget* parent) : QWidget(parent), opmaak_(opmaak) {
    setObjectName(QStringLiteral("picChild"));
    // Qt then does not clear the background before painting, so `paintEvent` has to fill the whole
    // exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaginaBeeld::ZetPagina(int index) {
    pagina_ = index;
    update();
}

void PaginaBeeld::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), Qt::white);
    const QSize papier = opmaak_.Papier();
    // Without a paper size the scale below would divide by zero.
    if (papier.isEmpty()) return;
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The page is drawn in paper units and stretched to the widget, so the zoom follows from the
    // widget's size alone: a widget twice as wide and high shows the page at double scale.
    p.scale(double(width()) / papier.width(), double(height()) / papier.height());
    opmaak_.TekenPagina(p, pagina_);
}

// --- the screen -------------------------------------------------------------------------------

frmPreview::frmPreview() : Form(QStringLiteral("frmPreview")) {
    ZetRand(Rand::ZonderKnoppen);
    setWindowTitle(QStringLiteral("Printvoorbeeld"));
    bouwScherm();
}

frmPreview::~frmPreview() {
    // `Form_Unload` makes the same two calls. With them here as well, the clean-up does not depend
    // on an unload having come first, so both must bear being called twice.
    Command::VerwijderToetsHook();
    // A word-processor file still being written may read the text's temporary file.
    Preview::LaatTekst(*this);
}

void frmPreview::bouwScherm() {
    picToolbar = new QWidget(this);
    picToolbar->setObjectName(QStringLiteral("picToolbar"));
    btnWord = knop(picToolbar, "btnWord", "&Word", 120, 795);
    btnExcel = knop(picToolbar, "btnExcel", "&Excel", 900, 795);
    btnPDF = knop(picToolbar, "btnPDF", "PD&F", 1680, 795);
    btnPreview[0] = knop(picToolbar, "btnPreview(0)", "&Print", 2460, 795);
    btnPreview[1] = knop(picToolbar, "btnPreview(1)", "Zoom &In", 3240, 855);
    btnPreview[2] = knop(picToolbar, "btnPreview(2)", "Zoom &Out", 4080, 1095);
    cboPercent = new QComboBox(picToolbar);
    cboPercent->setObjectName(QStringLiteral("cboPercent"));
    cboPercent->setEditable(false);
    cboPercent->setGeometry(ToPixels(5160), ToPixels(60), ToPixels(855), ToPixels(315));
    cmdMailen = knop(picToolbar, "cmdMailen", "&Mailen", 6000, 855);
    cmdBron[0] = knop(picToolbar, "cmdBron(0)", "Font &Klein", 6840, 1095);
    cmdBron[1] = knop(picToolbar, "cmdBron(1)", "Font &Groot", 7920, 1095);
    CmdClose = knop(picToolbar, "CmdClose", "&Afsluiten", 9000, 975);

    picParent = new QWidget(this);
    picParent->setObjectName(QStringLiteral("picParent"));
    picParent->setAutoFillBackground(true);
    picChild = new PaginaBeeld(RichTextBox1, picParent);
    vscPreview = new QScrollBar(Qt::Vertical, picParent);
    vscPreview->setObjectName(QStringLiteral("vscPreview"));
    hscPreview = new QScrollBar(Qt::Horizontal, picParent);
    hscPreview->setObjectName(QStringLiteral("hscPreview"));
    for (QScrollBar* b : {vscPreview, hscPreview}) {
        // The scroll bars count in twips, not pixels. The range set here is only a start;
        // `ZetScrollBars` sets the real maximum once page and viewport have a size.
        b->setSingleStep(500);
        b->setRange(0, 32767);
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
    }
    imgCorner = new QWidget(picParent);
    imgCorner->setObjectName(QStringLiteral("imgCorner"));
    imgCorner->setAutoFillBackground(true);
    imgCorner->resize(ToPixels(240), ToPixels(240));
    imgCorner->hide();

    TabPreview = new PaginaTabs(this);
    TabPreview->setObjectName(QStringLiteral("TabPreview"));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label1 = new QLabel(Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Frame1->hide();

    connect(btnWord, &QPushButton::clicked, this, [this] { btnWord_Click(); });
    connect(btnExcel, &QPushButton::clicked, this, [this] { btnExcel_Click(); });
    connect(btnPDF, &QPushButton::clicked, this, [this] { btnPDF_Click(); });
    connect(btnPreview[0], &QPushButton::clicked, this, [this] { PrintPaginas(); });
    connect(btnPreview[1], &QPushButton::clicked, this, [this] { ZoomIn(); });
    connect(btnPreview[2], &QPushButton::clicked, this, [this] { ZoomOut(); });
    connect(cboPercent, &QComboBox::currentIndexChanged, this, [this] { zoomGekozen(); });
    connect(cmdMailen, &QPushButton::clicked, this, [this] { cmdMailen_Click(); });
    connect(cmdBron[0], &QPushButton::clicked, this, [this] { cmdBron_Click(0); });
    connect(cmdBron[1], &QPushButton::clicked, this, [this] { cmdBron_Click(1); });
    connect(CmdClose, &QPushButton::clicked, this, [this] { CmdClose_Click(); });
    // The page moves against the scroll value: at 1440 twips its top lies one inch above the
    // viewport's top.
    connect(vscPreview, &QScrollBar::valueChanged, this,
            [this](int v) { picChild->move(picChild->x(), -ToPixels(v)); });
    connect(hscPreview, &QScrollBar::valueChanged, this,
            [this](int v) { picChild->move(-ToPixels(v), picChild->y()); });
    connect(TabPreview, &PaginaTabs::currentChanged, this, [this] { kiesPagina(); });

    // Key preview: the screen sees every key of its controls first. The filter sits on the
    // controls that take the focus and on the screen itself, not on the strips between them, so a
    // key a control passes on to its parents is not handled twice.
    installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{btnWord, btnExcel, btnPDF, btnPreview[0], btnPreview[1],
                                                      btnPreview[2], cboPercent, cmdMailen, cmdBron[0],
                                                      cmdBron[1], CmdClose, TabPreview, picChild})
        w->installEventFilter(this);
    // `picParent` is watched only for its resize, which places the scroll bars; `eventFilter`
    // ignores its key presses.
    picParent->installEventFilter(this);
}

void frmPreview::Form_Load() {
    using namespace module1ext;
    // Loaded before its first showing (a report lays its pages out first): the frame the
    // program sizes is there from the start.
    auto& hoofd = MDIForm1::Instance();
    MaakSubVenster();
    // Keeps `zoomGekozen` from resizing the page while the list is filled and the frame gets its
    // size.
    ZoomLijstBezig = true;
    VulZoomLijst();
    ZoomPercentage = 100;
    const QSize binnen = hoofd.MdiArea() ? hoofd.MdiArea()->size() : hoofd.size();
    Venster()->resize(binnen);
    ZoomLijstBezig = false;
    SchaalFormulier(*this);
    cpAantalPages = 1;
    Venster()->move(0, 0);
    Command::ZetToetsHook(*this);
    HuidigeActie.clear();
    // The wheel is taken over for the whole screen, so it scrolls the page vertically whichever
    // control has the focus.
    MousewheelExt::Hook(this, [this](int delta) { wielGedraaid(delta); });
}

void frmPreview::Form_Activate() {
    using namespace module1ext;
    toonPagina(0);
    vscPreview->setValue(0);
    hscPreview->setValue(0);
    picChild->move(0, 0);
    PictureShow();
    // Only switches the button off; `ZetExcelVoorRapport` is what switches it on again for a
    // report that does have a spreadsheet.
    if (!HeeftSpreadsheet(HuidigeMenuKnop)) btnExcel->setEnabled(false);
}

bool frmPreview::HeeftSpreadsheet(const QString& code) {
    // The last test is on the start of the code, so "menuknop61" and "menuknop62" are both without
    // a spreadsheet, while "menuknop1" must match in full: "menuknop103" does have one.
    return !(code == QLatin1String("menuknop1") || code == QLatin1String("menuknop113") ||
             code == QLatin1String("menuknop114") || begintMet(code, "menuknop6"));
}

void frmPreview::ZetExcelVoorRapport() {
    // The button belongs to the report shown, not to the session: an invoice before it does not
    // leave it off.
    btnExcel->setEnabled(HeeftSpreadsheet(module1ext::HuidigeMenuKnop));
}

// Closing the preview returns the user to where the report came from. Depending on the report code
// the originating screen is shown again, closed if it is still loaded, or given the focus in its
// grid. After that come the clean-ups that apply to any report: the mail screen, the key hook and
// the text.
void frmPreview::Form_Unload() {
    using namespace module1ext;
    const QString code = HuidigeMenuKnop;
    if (code == QLatin1String("menuknop1"))
        maakZichtbaar(QStringLiteral("frmFactuurAfdrukken"));
    else if (code == QLatin1String("menuknop61"))
        maakZichtbaar(QStringLiteral("frmFactuurBekijkenNew"));
    else if (code == QLatin1String("menuknop62"))
        maakZichtbaar(QStringLiteral("frmAanmanenRelatiesNew"));
    else if (code == QLatin1String("menuknop103"))
        sluit(QStringLiteral("frmSaldivandeRekeningenNew"));
    else if (code == QLatin1String("menuknop104"))
        sluit(QStringLiteral("frmRekeningenSchemaNew"));
    else if (code == QLatin1String("menuknop42") || code == QLatin1String("menuknop43"))
        sluit(QStringLiteral("frmPeriodeExplrekeningNew"));
    else if (code == QLatin1String("menuknop44") || code == QLatin1String("menuknop45"))
        sluit(QStringLiteral("frmPeriodeBalansNew"));
    else if (code == QLatin1String("menuknop46") || code == QLatin1String("menuknop47"))
        sluit(QStringLiteral("frmPeriodeVermogenNew"));
    else if (code == QLatin1String("menuknop113") || code == QLatin1String("menuknop114"))
        sluit(QStringLiteral("frmBTWOmzet1New"));
    else if (begintMet(code, "menuknop5") && code.size() >= 11) {
        // The character at index 10 is the third digit of the code: "menuknop514" gives '4'. The
        // length test in the condition keeps shorter codes away from this read.
        const QChar soort = code.at(10);
        if (soort == '2')
            focusGrid(geladenScherm(QStringLiteral("frmRelatieGrootboekKaartNew")));
        else if (soort == '3')
            focusGrid(geladenScherm(QStringLiteral("frmRelatiePostenNew")));
        else if (soort == '4') {
            // Focusing the grid of a closed list opens the list again.
            if (Form* f = scherm(QStringLiteral("frmAlleRelatiesPostenNew"))) {
                if (!f->IsLoaded() || f->isHidden()) f->Show();
                focusGrid(f);
            }
        }
    }
    // Runs after the branch above on purpose of order: with the flag set, the list is closed even
    // when that branch has just shown it. The flag counts for one closing only.
    if (AllePostenVanuitPreview) {
        sluit(QStringLiteral("frmAlleRelatiesPostenNew"));
        AllePostenVanuitPreview = false;
    }
    sluit(QStringLiteral("frmSendMail"));
    Command::VerwijderToetsHook();
    Preview::LaatTekst(*this);
}

// --- pages ------------------------------------------------------------------------------------

void frmPreview::ZetPaginaTabs(int aantal) {
    // There is at least one page, so an empty report still has a tab. Signals are blocked because
    // a changed current tab would run `kiesPagina`, which redraws the page and moves the focus.
    cpAantalPages = std::max(1, aantal);
    const QSignalBlocker stil(TabPreview);
    TabPreview->ZetAantal(cpAantalPages);
}

void frmPreview::AddPage(int PageNumber) {
    // Tabs are only added here, when the number goes beyond the row. The page count takes over
    // `PageNumber` in either case, and `toonPagina` limits its index by that count.
    if (PageNumber > TabPreview->count()) {
        const QSignalBlocker stil(TabPreview);
        TabPreview->ZetAantal(PageNumber);
    }
    cpAantalPages = PageNumber;
}

void frmPreview::SizePreview(int lWidth, int lHeight) {
    using namespace module1ext;
    BedrijfsLogo::getlogo();
    const QString code = HuidigeMenuKnop;
    // Index into `LogoSchakelaars`; -1 means that the report gets no logo. "menuknop113" gives 7
    // and "menuknop42" gives 0, while "menuknop104" fits no branch and stays at -1.
    int schakelaar = -1;
    if (begintMet(code, "menuknop11"))
        schakelaar = 7;
    else if (begintMet(code, "menuknop4"))
        schakelaar = 0;
    else if (code == QLatin1String("menuknop61") || code == QLatin1String("menuknop1"))
        schakelaar = 1;
    else if (code == QLatin1String("menuknop514"))
        schakelaar = 6;
    else if (code == QLatin1String("menuknop62"))
        schakelaar = 2;
    else if (code == QLatin1String("menuknop103"))
        schakelaar = 0; // account balances follow the period statements' switch
    const QString logo = QDir(platform::ProgramFolder::Path()).filePath(QStringLiteral("bedrijfslogo.jpg"));
    // Three things are needed: a report with a switch, the switch on, and the picture file
    // present. Once the layout has accepted the picture, the RTF work file is written again so
    // that the file on disk carries the logo too.
    if (schakelaar >= 0 && LogoSchakelaars[schakelaar] && mCommon::FileExists(logo)) {
        QFile f(logo);
        // The picture goes into the report text itself; the clipboard is left alone.
        if (f.open(QIODevice::ReadOnly) && RichTextBox1.ZetLogo(f.readAll()))
            Rtf::SchrijfBestand(Preview::WerkBestand(QString::fromLatin1(Preview::AfdrukRtf)),
                                RichTextBox1.AlsRtf());
    }
    // Kept as the size at 100%. Each zoom is worked out from this value and not from the widget's
    // current size, so rounding does not build up over repeated zooming.
    paginaTwips_ = QSize(lWidth, lHeight);
    picChild->setGeometry(0, 0, ToPixels(lWidth), ToPixels(lHeight));
}

void frmPreview::toonPagina(int index) {
    // Page indexes start at 0. With 3 pages, index 5 shows the last page (2) and -1 the first;
    // `QTabBar`-style "no tab" values are caught this way as well.
    picChild->ZetPagina(std::clamp(index, 0, std::max(0, cpAantalPages - 1)));
}

// Applies the current zoom by resizing the page and then fitting the scroll bars to it. It needs
// the page size from `SizePreview`; the drawing itself follows from the resize.
void frmPreview::PictureShow() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const double factor = ZoomPercentage / 100.0;
    picChild->resize(ToPixels(factor * paginaTwips_.width()), ToPixels(factor * paginaTwips_.height()));
    ZetScrollBars();
    QApplication::restoreOverrideCursor();
}

// Compares the zoomed page with the viewport, both in twips, and lets each bar cover exactly the
// part that does not fit. A page 16838 twips high at 150% becomes 25257; in a viewport of 12000
// the vertical maximum is 13257.
void frmPreview::ZetScrollBars() {
    const double factor = ZoomPercentage / 100.0;
    const int kindHoog = int(std::lround(factor * paginaTwips_.height()));
    const int kindBreed = int(std::lround(factor * paginaTwips_.width()));
    const int binnenHoog = platform::Twips::FromPixels(picParent->height());
    const int binnenBreed = platform::Twips::FromPixels(picParent->width());
    if (kindHoog > binnenHoog) {
        vscPreview->setMinimum(0);
        vscPreview->setMaximum(kindHoog - binnenHoog);
        vscPreview->setPageStep(kindHoog - binnenHoog);
        vscPreview->show();
        imgCorner->show();
    } else {
        vscPreview->hide();
        imgCorner->hide();
    }
    // This test runs after the vertical one and so has the last word on whether the corner piece
    // shows.
    if (kindBreed > binnenBreed) {
        hscPreview->setMinimum(0);
        hscPreview->setMaximum(kindBreed - binnenBreed);
        hscPreview->setPageStep(kindBreed - binnenBreed);
        hscPreview->show();
        imgCorner->show();
    } else {
        hscPreview->hide();
        imgCorner->hide();
    }
    // The page is a sibling of the bars in `picParent`, so they have to be raised to stay above
    // it.
    vscPreview->raise();
    hscPreview->raise();
    imgCorner->raise();
}

// Toolbar at the top, page tabs at the bottom and the viewport in between, with margins of 100
// twips. Giving `picParent` a new size sends it a resize event, through which `eventFilter` calls
// `plaatsViewport`.
void frmPreview::plaatsControls() {
    const int breed = width();
    const int hoog = height();
    picToolbar->setGeometry(0, 0, breed, ToPixels(ToolbarHoogte));
    const int tabHoog = TabPreview->sizeHint().height();
    TabPreview->setGeometry(ToPixels(100), hoog - tabHoog - ToPixels(100), std::max(0, breed - ToPixels(200)),
                            tabHoog);
    // The subtracted 200 twips are the margin above the viewport and the one below the tabs, so
    // its lower edge meets the tabs. The lower limit of 0 covers a window too small for the three
    // parts.
    picParent->setGeometry(ToPixels(100), ToPixels(ToolbarHoogte) + ToPixels(100),
                           std::max(0, breed - ToPixels(200)),
                           std::max(0, hoog - tabHoog - ToPixels(ToolbarHoogte) - ToPixels(200)));
}

void frmPreview::plaatsViewport() {
    const int breed = picParent->width();
    const int hoog = picParent->height();
    const int vb = vscPreview->sizeHint().width();
    const int hh = hscPreview->sizeHint().height();
    // Each bar stops short by the thickness of the other, which leaves the square at the bottom
    // right for `imgCorner`.
    vscPreview->setGeometry(breed - vb, 0, vb, std::max(0, hoog - hh));
    hscPreview->setGeometry(0, hoog - hh, std::max(0, breed - vb), hh);
    imgCorner->move(vscPreview->x(), hscPreview->y());
    ZetScrollBars();
}

void frmPreview::resizeEvent(QResizeEvent* e) {
    Form::resizeEvent(e);
    plaatsControls();
}

void frmPreview::kiesPagina() {
    toonPagina(TabPreview->currentIndex());
    PictureShow();
    // Takes the focus off the tabs after a page change. `controlToets` relies on running after
    // this when it puts the focus back on the control that had it.
    cmdBron[1]->setFocus();
}

// --- zoom -------------------------------------------------------------------------------------

void frmPreview::VulZoomLijst() {
    // The earlier value is put back at the end, so a caller that had already set the flag, as
    // `Form_Load` does, is not released too early.
    const bool bezig = ZoomLijstBezig;
    ZoomLijstBezig = true;
    // From 200 down to 30 in steps of 10 makes 18 entries; a list that already has them is kept
    // and only goes back to 100%.
    if (cboPercent->count() != 18) {
        cboPercent->clear();
        for (int p = 200; p >= 30; p -= 10)
            cboPercent->addItem(QStringLiteral("%1%").arg(p));
    }
    cboPercent->setCurrentIndex(cboPercent->findText(QStringLiteral("100%")));
    ZoomLijstBezig = bezig;
}

void frmPreview::zoomGekozen() {
    if (ZoomLijstBezig || cboPercent->currentIndex() < 0) return;
    // The percentage comes from the entry's text without its last character: "150%" gives 150.
    ZoomPercentage = cboPercent->currentText().chopped(1).toInt();
    PictureShow();
}

void frmPreview::ZoomIn() {
    // The list runs from large to small, so zooming in is one entry up. The changed index runs
    // `zoomGekozen`, which does the resizing.
    if (cboPercent->currentIndex() > 0) cboPercent->setCurrentIndex(cboPercent->currentIndex() - 1);
}

void frmPreview::ZoomOut() {
    if (cboPercent->currentIndex() < cboPercent->count() - 1)
        cboPercent->setCurrentIndex(cboPercent->currentIndex() + 1);
}

void frmPreview::wielGedraaid(int delta) {
    // Turning the wheel away from the user gives a positive delta and scrolls up. A notch of 120
    // moves 480 twips; from 300 that would be -180, so the bar stops at its minimum.
    const int stap = 4 * delta;
    QScrollBar* b = vscPreview;
    if (delta > 0)
        b->setValue(b->value() - stap > b->minimum() ? b->value() - stap : b->minimum());
    else if (delta < 0)
        b->setValue(b->value() - stap < b->maximum() ? b->value() - stap : b->maximum());
}

// --- font sizes -------------------------------------------------------------------------------

QString frmPreview::FontSleutel(const QString& c) {
    // Reports that share a key share one stored font size: "menuknop1", "menuknop61" and
    // "menuknop113" all use `FontFactuur`. An empty result makes the load and save below do
    // nothing.
    if (c == QLatin1String("menuknop61") || c == QLatin1String("menuknop1"))
        return QStringLiteral("FontFactuur");
    if (c == QLatin1String("menuknop62")) return QStringLiteral("FontAanmaningen");
    if (begintMet(c, "menuknop4")) return QStringLiteral("FontPeriodieken");
    if (c == QLatin1String("menuknop104")) return QStringLiteral("FontReken");
    if (c == QLatin1String("menuknop103")) return QStringLiteral("FontSaldi");
    if (begintMet(c, "menuknop5")) return QStringLiteral("FontRelaties");
    if (begintMet(c, "menuknop11")) return QStringLiteral("FontFactuur");
    return {};
}

void frmPreview::GetFontGrootte() {
    const QString sleutel = FontSleutel(module1ext::HuidigeMenuKnop);
    if (!sleutel.isEmpty()) Registry::Instance().RegGet(sleutel);
}

void frmPreview::SaveFontGrootte() {
    const QString sleutel = FontSleutel(module1ext::HuidigeMenuKnop);
    if (!sleutel.isEmpty()) Registry::Instance().RegSave(sleutel, Label1->text());
}

void frmPreview::cmdBron_Click(int index) {
    using namespace module1ext;
    // The font size stays between 5.5 and 10.5 points. Comparing with == works for these values
    // because halves are exact in a double.
    if ((index == 0 && HuidigeFontGrootte == 5.5) || (index == 1 && HuidigeFontGrootte == 10.5)) return;
    const QString code = HuidigeMenuKnop;
    if (code == QLatin1String("menuknop1"))
        if (Form* f = geladenScherm(QStringLiteral("frmFactuurAfdrukken"))) f->Hide();
    if (!(begintMet(code, "menuknop11") || begintMet(code, "menuknop5") || begintMet(code, "menuknop4") ||
          begintMet(code, "menuknop6") || code == QLatin1String("menuknop104") ||
          code == QLatin1String("menuknop103") || code == QLatin1String("menuknop1")))
        return;
    GetFontGrootte();
    // The label is the working copy of the size: the step is taken on its text, the layout gets
    // its value and `SaveFontGrootte` stores its text, so the save has to come after the step.
    Label1->setText(QLocale().toString(HuidigeFontGrootte));
    const double waarde = leesGetal(Label1->text(), 9);
    // One click is half a point: 9 becomes 8.5 or 9.5. The limits are tested again because the
    // size was loaded after the first test.
    if (index == 0 && waarde > 5.5) Label1->setText(QLocale().toString(waarde - 0.5));
    if (index == 1 && waarde < 10.5) Label1->setText(QLocale().toString(waarde + 0.5));
    RichTextBox1.ZetPunten(leesGetal(Label1->text(), 9));
    SaveFontGrootte();

    MDIForm1::Instance().setFocus();
    // Without the flag the new list index would run `zoomGekozen` and resize the page of the old
    // layout, which is about to be replaced.
    ZoomLijstBezig = true;
    ZoomPercentage = 100;
    cboPercent->setCurrentIndex(PaginaIndexHonderd);
    // The home screen's title strip, information panel and date picker are hidden while the
    // report is laid out again.
    std::vector<QWidget*> verborgen;
    if (Form* thuis = geladenScherm(QStringLiteral("frmBoekhouding")))
        for (const char* naam : {"Picture2", "Picture3", "DTPicker1"})
            if (auto* w = thuis->findChild<QWidget*>(QString::fromLatin1(naam)); w && w->isVisible()) {
                // Only parts that were visible are remembered, so one that was already hidden is
                // not shown afterwards.
                w->hide();
                verborgen.push_back(w);
            }
    ZoomLijstBezig = false;
    Preview::ToonAfdruk(*this);
    // A report that lost pages keeps the page shown within its pages, as activation does.
    toonPagina(picChild->Pagina());
    update();
    for (QWidget* w : verborgen)
        w->show();
}

// --- toolbar ------------------------------------------------------------------------------

void frmPreview::btnWord_Click() {
    const QString code = module1ext::HuidigeMenuKnop;
    // The first test covers the invoice code as well as longer ones such as "menuknop103" and
    // "menuknop113". For other reports the button only clears the message.
    if (begintMet(code, "menuknop1") || begintMet(code, "menuknop4") || begintMet(code, "menuknop5") ||
        code == QLatin1String("menuknop61") || code == QLatin1String("menuknop62"))
        Preview::OpenAfdrukInWord(this);
    MDIForm1::Instance().VerwijderMededeling();
}

void frmPreview::btnExcel_Click() {
    Preview::OpenAfdrukInExcel(this);
    MDIForm1::Instance().VerwijderMededeling();
}

void frmPreview::btnPDF_Click() {
    const int aantal = cpAantalPages;
    auto bitmap = [](int n) { return Preview::WerkBestand(QStringLiteral("Afdruk%1.bmp").arg(n)); };
    // The files count from 1 and the pages from 0, so Afdruk1.bmp holds page 0. The bitmaps are in
    // the work folder while `MaakPDF` runs and are removed after it, whatever its outcome.
    for (int i = 1; i <= aantal; ++i)
        platform::FileRights::WritePrivate(
            bitmap(i), [&](QIODevice& d) { return RichTextBox1.PaginaBeeld(i - 1).save(&d, "BMP"); });
    QString pdf = Preview::WerkBestand(QString::fromLatin1(Preview::AfdrukPdf));
    // A file the user may not change stays: the PDF making then refuses it.
    if (QFileInfo(pdf).isFile() && QFileInfo(pdf).isWritable()) QFile::remove(pdf);
    Preview::MaakPDF(this, pdf);
    for (int i = 1; i <= aantal; ++i)
        QFile::remove(bitmap(i));
}

void frmPreview::PrintPaginas() {
    platform::Printer* printer = Afdrukker::Printer();
    if (!printer) return;
    const int kopieen = printer->Kopieen();
    // Each copy is a print job of its own; the printer must not copy each job again.
    printer->ZetKopieen(1);
    for (int kopie = 0; kopie < kopieen; ++kopie) {
        QPainter p;
        if (!p.begin(&printer->Apparaat())) {
            Afdrukker::MeldPrinterFout();
            break;
        }
        // Pages are drawn in twips, 1440 to the inch. At 600 dots per inch the scale is 0.4167,
        // which turns 1440 twips into 600 dots.
        const double schaal = printer->Resolutie() / 1440.0;
        for (int pagina = 1; pagina <= cpAantalPages; ++pagina) {
            // The painter opens on the first page, so a new page is asked for only from the second
            // on; otherwise the job would begin with a blank sheet.
            if (pagina > 1) printer->Apparaat().newPage();
            // Restoring undoes the scale before the next page. Without it the scales would
            // multiply and each page would come out smaller or larger than the one before.
            p.save();
            p.scale(schaal, schaal);
            RichTextBox1.TekenPagina(p, pagina - 1);
            p.restore();
        }
        p.end();
    }
    // Also reached when a job could not start, because the loop is left with a break; the printer
    // gets its own number of copies back either way.
    printer->ZetKopieen(kopieen);
}

void frmPreview::cmdMailen_Click() {
    MDIForm1::Instance().VerwijderMededeling();
    Form* mail = scherm(QStringLiteral("frmSendMail"));
    if (!mail) {
        MenuRoute::NietBeschikbaar();
        return;
    }
    // Unloading first makes a mail screen that is still open load again for this report.
    mail->Unload();
    mail->Show();
}

void frmPreview::CmdClose_Click() {
    const QString code = module1ext::HuidigeMenuKnop;
    if (code == QLatin1String("menuknop61") || code == QLatin1String("menuknop62")) {
        Form* f = scherm(code == QLatin1String("menuknop61") ? QStringLiteral("frmFactuurBekijkenNew")
                                                             : QStringLiteral("frmAanmanenRelatiesNew"));
        if (f) {
            // `Form_Unload` shows the same screen again for these two codes; what is added here is
            // the focus on its grid.
            f->Show();
            focusGrid(f);
        }
    }
    Unload();
}

// --- keys -------------------------------------------------------------------------------------

void frmPreview::BladerToets(int KeyCode) {
    QScrollBar* b = vscPreview;
    switch (KeyCode) {
    case Qt::Key_End:
        // End and Home move by 2000 twips and do not jump to the ends of the page; the bar's
        // limits cut the step short. From 500, Home gives 0 when the minimum is 0.
        b->setValue(b->value() + BladerStap < b->maximum() ? b->value() + BladerStap : b->maximum());
        break;
    case Qt::Key_Home:
        b->setValue(b->value() - BladerStap > b->minimum() ? b->value() - BladerStap : b->minimum());
        break;
    case Qt::Key_PageDown:
        TabPreview->setFocus();
        // Selecting another tab runs `kiesPagina`, which shows the page. On the last tab, as on
        // the first one for Page Up, only the focus moves.
        if (TabPreview->currentIndex() + 1 < TabPreview->count())
            TabPreview->setCurrentIndex(TabPreview->currentIndex() + 1);
        break;
    case Qt::Key_PageUp:
        TabPreview->setFocus();
        if (TabPreview->currentIndex() > 0) TabPreview->setCurrentIndex(TabPreview->currentIndex() - 1);
        break;
    default:
        break;
    }
}

// The result tells whether the key is finished. A letter only moves the focus to its button and
// gives false, so the control that received the key still gets its turn; Enter then presses the
// button. True is given only after the screen has been unloaded.
bool frmPreview::Form_KeyDown(int KeyCode, bool numeriek) {
    QWidget* doel = nullptr;
    switch (KeyCode) {
    case Qt::Key_A:
        CmdClose->setFocus();
        QApplication::processEvents();
        return false;
    case Qt::Key_K:
        doel = cmdBron[0];
        break;
    case Qt::Key_G:
        doel = cmdBron[1];
        break;
    case Qt::Key_I:
        doel = btnPreview[1];
        break;
    case Qt::Key_M:
        doel = cmdMailen;
        break;
    case Qt::Key_E:
        doel = btnExcel;
        break;
    case Qt::Key_O:
        doel = btnPreview[2];
        break;
    case Qt::Key_P:
        doel = btnPreview[0];
        break;
    case Qt::Key_F:
        doel = btnPDF;
        break;
    case Qt::Key_W:
        doel = btnWord;
        break;
    case Qt::Key_Escape:
        Unload();
        return true;
    case Qt::Key_F1:
        if (MenuRoute::ToonHelp)
            MenuRoute::ToonHelp(QStringLiteral("KELHELP.chm"), QStringLiteral("Printvoorbeeld.htm"));
        return false;
    default:
        break;
    }
    if (doel) {
        doel->setFocus();
        return false;
    }
    // The 3 is not among the digits that start a report, and digits from the numeric keypad are
    // left out through `numeriek`.
    const bool cijfer =
        KeyCode == Qt::Key_1 || KeyCode == Qt::Key_2 || (KeyCode >= Qt::Key_4 && KeyCode <= Qt::Key_9);
    if (cijfer && !numeriek) {
        // The preview closes before the home screen starts the next report. From here on the code
        // uses no widgets of this screen, since unloading may have removed them.
        Unload();
        // The home screen starts the report of the digit (its own gate decides).
        if (Form* thuis = geladenScherm(MDIForm1::Instance().Tag))
            QMetaObject::invokeMethod(thuis, "Form_KeyDown", Qt::DirectConnection, Q_ARG(int, KeyCode),
                                      Q_ARG(int, 0));
        return true;
    }
    return false;
}

bool frmPreview::controlToets(QObject* control, int KeyCode) {
    const bool blader = KeyCode == Qt::Key_PageUp || KeyCode == Qt::Key_PageDown;
    // Enter presses the button that has the keyboard, as on every list screen.
    if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) {
        // The cast gives null for the zoom list, the tabs and the page, and a disabled button is
        // skipped, so Enter goes on to the rules below in those cases.
        if (auto* knop = qobject_cast<QPushButton*>(control); knop && knop->isEnabled()) {
            knop->click();
            return true;
        }
    }
    if (control == cboPercent) {
        // In the zoom list the left and right arrows go to the neighbouring buttons; without this
        // the list would use them to change the zoom.
        if (KeyCode == Qt::Key_Left) {
            btnPreview[2]->setFocus();
            return true;
        }
        if (KeyCode == Qt::Key_Right) {
            cmdMailen->setFocus();
            return true;
        }
        if (KeyCode == Qt::Key_P || blader) {
            // A page key moves the focus to the tabs and, when the page changes, on to the
            // larger-font button. The focus is put back so that the user can keep paging from the
            // list.
            BladerToets(KeyCode);
            cboPercent->setFocus();
            return true;
        }
        return false;
    }
    for (QWidget* b : {static_cast<QWidget*>(btnWord), static_cast<QWidget*>(btnExcel),
                       static_cast<QWidget*>(btnPDF), static_cast<QWidget*>(btnPreview[0]),
                       static_cast<QWidget*>(btnPreview[1]), static_cast<QWidget*>(btnPreview[2])})
        if (control == b) {
            // The result stays false here, so the button itself also receives the key, and the
            // focus is not put back after paging.
            BladerToets(KeyCode);
            return false;
        }
    if (control == cmdMailen || control == CmdClose || control == cmdBron[0] || control == cmdBron[1]) {
        BladerToets(KeyCode);
        // After a page key the focus returns to the mail or close button; from either font button
        // it ends on `cmdBron[0]`.
        if (blader) {
            if (control == cmdMailen)
                cmdMailen->setFocus();
            else if (control == CmdClose)
                CmdClose->setFocus();
            else
                cmdBron[0]->setFocus();
        }
    }
    return false;
}

bool frmPreview::eventFilter(QObject* o, QEvent* e) {
    if (o == picParent && e->type() == QEvent::Resize) {
        // The bars are placed only now that the viewport has its new size. The event still goes on
        // to the widget.
        plaatsViewport();
        return false;
    }
    if (e->type() != QEvent::KeyPress || o == picParent) return false;
    // A key that a control left unhandled travels on to the screen: it was seen already.
    if (o == this) {
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus != this && isAncestorOf(focus)) return false;
    }
    auto* k = static_cast<QKeyEvent*>(e);
    // A key can unload the screen and with it the control. The `QPointer` turns null when that
    // happens, where a plain pointer would be left dangling.
    QPointer<QObject> control = o;
    if (Form_KeyDown(k->key(), k->modifiers() & Qt::KeypadModifier)) return true;
    // True stops the event, because Qt must not deliver it to a control that has been deleted in
    // the meantime.
    if (!control || !IsLoaded()) return true;
    return controlToets(control, k->key());
}
