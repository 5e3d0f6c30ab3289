/*
 * Lays out the service report as a window of labels and grids, fills it from the program's shared
 * customer, mechanic and report data, and saves it as a bitmap in the mail-map folder. The
 * constructor builds the empty page; Form_Load writes the fixed captions, takes the customer from
 * the home screen's grid or through Klanten, and then fills the heading, machine rows and payment
 * mandate. Texts written into a grid later are refitted through its model's signals.
 * HuidigeRapportPagina chooses which seven machines show, and OpnameOffset remembers which strip
 * of the page CreateServiceRapport draws next, so that its calls come in pairs.
 */
#include "service/frmServiceRapport.h"

#include "common/mail/module1ext_Mail.h"
#include "platform/FileRights.h"
#include "platform/FlexGrid.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "platform/VolleSchijf.h"
#include "service/Klanten.h"
#include "service/Machine.h"
#include "service/frmVorerezIrerized.h"
#include "service/module1ext_Bezoek.h"
#include "shell/FormRegistry.h"
#include "shell/Installatie.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Computer.h"
#include "shell/module1ext_Tekst.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

using namespace module1ext;
using platform::Twips::ToPixels;
namespace Twips = platform::Twips;

namespace {

// The home screen as the registry holds it. This page reads its grid for a one-off customer and
// has it read the firm's details into the shared Bedrijfs fields.
frmVorerezIrerized& thuis() {
    return FormRegistry::Get<frmVorerezIrerized>();
}

// Makes a grid with its place, column widths and row height in twips, the unit of the whole page
// design. It takes no focus and has no scroll bars, since it is only looked at and drawn. It
// starts without fixed rows; RichtRapportIn gives the machine grid its heading row afterwards.
platform::FlexGrid* grid(QWidget* ouder, const char* naam, QRect plek, int rijen, int kolommen,
                         std::initializer_list<int> breedtes, int rijHoogte, bool rand = true) {
    auto* g = new platform::FlexGrid(ouder);
    g->setObjectName(QLatin1String(naam));
    g->SetFixedRows(0);
    g->SetFixedCols(0);
    g->SetRows(rijen);
    g->SetCols(kolommen);
    int c = 0;
    for (int b : breedtes)
        g->SetColWidth(c++, b);
    // Rows as low as the design has them (the header's least height would make them taller and
    // push the last rows out of the block).
    g->verticalHeader()->setMinimumSectionSize(1);
    for (int r = 0; r < rijen; ++r)
        g->setRowHeight(r, ToPixels(rijHoogte));
    g->setGeometry(Twips::Rect(plek.x(), plek.y(), plek.width(), plek.height()));
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setFocusPolicy(Qt::NoFocus);
    g->setShowGrid(rand);
    if (!rand) g->setFrameShape(QFrame::NoFrame);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    g->setFont(f);
    return g;
}

// Writes the texts down one column from row 0 and stops at the shorter of the list and the grid: a
// text past the last row is dropped, and rows past the end of the list keep what they had.
void zetKolom(platform::FlexGrid* g, int kolom, const QStringList& teksten) {
    for (int r = 0; r < teksten.size() && r < g->Rows(); ++r)
        g->SetTextMatrix(r, kolom, teksten[r]);
}

QLabel* label(QWidget* ouder, const QString& tekst, QRect plek, const QString& letter, double grootte,
              bool vet = false) {
    auto* l = new QLabel(tekst, ouder);
    l->setGeometry(Twips::Rect(plek.x(), plek.y(), plek.width(), plek.height()));
    QFont f(letter);
    f.setPointSizeF(grootte);
    f.setBold(vet);
    l->setFont(f);
    // The design size travels with the label, because Form_Load has to fit from that size again
    // and the label's own font may by then be a smaller one.
    l->setProperty("ontwerpPunten", grootte);
    return l;
}

// The page is printed and scanned as it shows, so every text must stand whole in its cell: the
// columns fill the grid's width without scrolling it, the top-aligned cells are measured against
// the part of the grid that shows, and a grid whose texts do not fit in the design's type (this
// platform may draw a type wider) gets a smaller type, down to a readable minimum.
void pasIn(platform::FlexGrid* g, double ontwerpPunten) {
    const int vp = g->viewport()->width();
    int som = 0;
    for (int c = 0; c < g->Cols(); ++c)
        som += g->columnWidth(c);
    // Only the last column gives way. Columns of 100 and 140 pixels in a viewport of 233 are 7 too
    // wide, so the last becomes 133; it is never set below 1. Columns narrower than the viewport
    // are left as they are.
    if (g->Cols() > 0 && som > vp)
        g->setColumnWidth(g->Cols() - 1, std::max(1, g->columnWidth(g->Cols() - 1) - (som - vp)));
    g->horizontalScrollBar()->setValue(0);
    g->verticalScrollBar()->setValue(0);
    // The room the view gives a cell's text: the column less its grid line and the style's
    // text margin on either side. A wrapped text breaks only between words: a word wider than
    // that room would be broken in two, so it counts as not fitting.
    const int lijn = g->showGrid() ? 1 : 0;
    const int marge = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    QFont f = g->font();
    // Tries the sizes from the design's down by a quarter point and stops at the first that fits
    // every cell. Starting from the design size, not from the current font, lets a grid grow back
    // once a long text is replaced by a short one. When nothing fits, the font stays at the last
    // size tried, 5 points for the 8.25 used here.
    for (double pt = ontwerpPunten; pt >= 5.0; pt -= 0.25) {
        f.setPointSizeF(pt);
        const QFontMetrics fm(f);
        bool past = true;
        for (int r = 0; r < g->Rows() && past; ++r) {
            const int boven = g->rowViewportPosition(r);
            // A row may reach below the visible part of the grid, as the tall value row of
            // MSHFlexGrid7 does; only the pixels that show count as room.
            const int hoog = std::min(g->rowHeight(r), g->viewport()->height() - boven);
            for (int c = 0; c < g->Cols() && past; ++c) {
                // A cell that belongs to a span has more room than its own row and column, so
                // measuring it against those would shrink the whole grid for nothing.
                if (g->rowSpan(r, c) > 1 || g->columnSpan(r, c) > 1) continue;
                const QString t = g->TextMatrix(r, c).trimmed();
                if (t.isEmpty()) continue;
                // Takes the stricter of a fixed 4 pixels and the style's own margin. A column of
                // 100 with a grid line and a margin of 6 leaves min(96, 93) = 93 pixels.
                const int breed = std::min(g->columnWidth(c) - 4, g->columnWidth(c) - lijn - marge);
                const QRect nodig =
                    fm.boundingRect(QRect(0, 0, std::max(1, breed), 100000),
                                    g->wordWrap() ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine), t);
                // One line of text is accepted in a row lower than the font, but without word wrap
                // the font may stand out by 3 pixels at most: a row of 16 pixels takes a font 19
                // high, not one of 20.
                past = nodig.width() <= breed && nodig.height() <= std::max(hoog, fm.height()) &&
                       (g->wordWrap() || fm.height() <= hoog + 3);
                if (g->wordWrap())
                    for (const QString& woord : t.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        past = past && fm.horizontalAdvance(woord) <= breed;
            }
        }
        if (past) break;
    }
    // Sets the font only when it differs. This function runs on every change of a cell, and it
    // changes no cell text itself, so it does not call itself again through dataChanged.
    if (f != g->font()) g->setFont(f);
}

// A caption of the page in a smaller type when this platform draws the design's type too wide
// for its place, down to the grids' readable minimum.
void pasIn(QLabel* l, double ontwerpPunten) {
    // Same search as for the grids, but against the label's contents rectangle, so the frame of a
    // boxed label is already taken off. Width and height must both fit; otherwise the smallest
    // size tried stays.
    QFont f = l->font();
    const QRect ruimte = l->contentsRect();
    for (double pt = ontwerpPunten; pt >= 5.0; pt -= 0.25) {
        f.setPointSizeF(pt);
        const QFontMetrics fm(f);
        const QRect nodig = fm.boundingRect(QRect(0, 0, std::max(1, ruimte.width()), 100000),
                                            l->wordWrap() ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine),
                                            l->text());
        if (nodig.width() <= ruimte.width() && nodig.height() <= ruimte.height()) break;
    }
    if (f != l->font()) l->setFont(f);
}

// The file name's part of a text: no slash, comma or double quote.
QString schoon(const QString& tekst) {
    // Works on a copy and removes the characters instead of replacing them: "Bakker, A/B" becomes
    // "Bakker AB".
    QString t = tekst;
    return t.remove(QLatin1Char('/')).remove(QLatin1Char(',')).remove(QLatin1Char('"'));
}

} // namespace

// Builds the parts of the page that do not depend on a customer. Places are in twips within
// Frame1, and labels made with an empty text get theirs in Form_Load. Each label is stored under
// its own index in Label1, which the rest of the class uses to find it, so the numbers must not be
// shifted.
frmServiceRapport::frmServiceRapport() : Form(QStringLiteral("frmServiceRapport")) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("SERVICERAPPORT"));
    QFont f(QStringLiteral("Century Gothic"));
    f.setPointSizeF(8.25);
    setFont(f);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(Twips::Rect(120, 120, 10695, 16529));
    // Lets eventFilter see the mouse over the page, which it answers by activating the report-data
    // window.
    Frame1->installEventFilter(this);
    Label1[3] = label(Frame1, {}, {120, 120, 5415, 495}, QStringLiteral("Century Gothic"), 18, true);
    Label1[3]->setStyleSheet(QStringLiteral("font-style: italic;"));
    Picture2 = new QLabel(Frame1);
    Picture2->setGeometry(Twips::Rect(7080, 0, 3495, 1095));
    Picture1 = new QLabel(Frame1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(Twips::Rect(7080, 120, 3495, 1095));
    Picture1->setScaledContents(true);
    NextPage = new QPushButton(QStringLiteral("Vlg Pagina"), Frame1);
    NextPage->setObjectName(QStringLiteral("NextPage"));
    NextPage->setGeometry(Twips::Rect(3000, 0, 1815, 375));
    PreviousPage = new QPushButton(QStringLiteral("Vrg Pagina"), Frame1);
    PreviousPage->setObjectName(QStringLiteral("PreviousPage"));
    PreviousPage->setGeometry(Twips::Rect(4800, 0, 1815, 375));
    connect(NextPage, &QPushButton::clicked, this, [this] { NextPage_Click(); });
    connect(PreviousPage, &QPushButton::clicked, this, [this] { PreviousPage_Click(); });
    const QString cg = QStringLiteral("Century Gothic");
    Label1[8] =
        label(Frame1, QStringLiteral("Controle Werkzaamheden:"), {120, 5880, 2175, 255}, cg, 8.25, true);
    Label1[9] =
        label(Frame1, QStringLiteral("Leveringen /Diensten:"), {120, 7800, 2175, 255}, cg, 8.25, true);
    Label1[10] =
        label(Frame1, QStringLiteral("Aantekeningen / Opmerkingen:"), {120, 9600, 2775, 255}, cg, 8.25, true);
    for (int i : {8, 9, 10})
        Label1[i]->setStyleSheet(QStringLiteral("background-color: black; color: white;"));
    Label1[2] =
        label(Frame1, QStringLiteral("Ondergetekende verklaard zich akkoord met de regeling zoals vermeld."),
              {120, 12240, 5655, 375}, QStringLiteral("Arial"), 8.25);
    Label1[2]->setStyleSheet(QStringLiteral("text-decoration: underline;"));
    const QString ms = QStringLiteral("MS Sans Serif");
    Label1[5] =
        label(Frame1, QStringLiteral("Handtekening Klant:"), {6120, 14640, 1215, 495}, ms, 8.25, true);
    Label1[5]->setWordWrap(true);
    Label1[1] = label(Frame1, {}, {7560, 14640, 3015, 975}, ms, 8.25);
    Label1[1]->setFrameShape(QFrame::Box);
    Label1[7] = label(Frame1, {}, {120, 15240, 2415, 255}, cg, 8.25, true);
    Label1[4] = label(Frame1, QStringLiteral("NotaNr."), {3600, 15240, 975, 255}, ms, 8.25, true);
    Label1[0] = label(Frame1, {}, {4560, 15240, 1095, 285}, ms, 8.25);
    Label1[0]->setFrameShape(QFrame::Box);
    Label1[6] = label(Frame1, {}, {360, 15600, 9975, 615}, QStringLiteral("Arial Black"), 18, true);
    // Gives each label a name with its index, such as "Label1(3)"; places in the array without a
    // label are skipped.
    for (int i = 0; i < int(Label1.size()); ++i)
        if (Label1[i]) Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));

    // The customer block's fifteen rows of 200 twips: the block stands to the machine block's top.
    MSHFlexGrid5 = grid(this, "MSHFlexGrid5", {240, 1080, 4935, 3000}, 15, 2, {2350, 2700}, 200, false);
    MSHFlexGrid8 = grid(this, "MSHFlexGrid8", {7320, 1680, 3495, 1215}, 6, 1, {3600}, 200);
    MSHFlexGrid7 = grid(this, "MSHFlexGrid7", {5280, 3120, 5535, 855}, 2, 4, {1455, 1095, 1575, 1455}, 300);
    MSHFlexGrid1 =
        grid(this, "MSHFlexGrid1", {240, 4080, 10575, 1935}, 8, 6, {2210, 1660, 1660, 1660, 1660, 1660}, 245);
    MSHFlexGrid2 = grid(this, "MSHFlexGrid2", {240, 6240, 10575, 1455}, 6, 8,
                        {1950, 710, 1950, 710, 1950, 700, 1950, 700}, 245);
    MSHFlexGrid3 = grid(this, "MSHFlexGrid3", {240, 8160, 10575, 1455}, 6, 4, {4275, 1000, 1000, 4275}, 245);
    MSHFlexGrid4 = grid(this, "MSHFlexGrid4", {240, 9960, 10575, 1935}, 8, 3, {5000, 1700, 4000}, 245);
    // "Aankomst:" keeps its blanks, the room to write the time in; cut, they show nothing.
    MSHFlexGrid4->setTextElideMode(Qt::ElideNone);
    MSHFlexGrid6 = grid(this, "MSHFlexGrid6", {240, 13080, 5775, 1740}, 9, 2, {3100, 2700}, 200, false);
    MSHFlexGrid9 = grid(this, "MSHFlexGrid9", {6360, 13320, 4335, 1125}, 5, 1, {4400}, 220, false);
    // Texts a grid gets later (the report-data window writes the header and the products)
    // are fitted as they come.
    for (platform::FlexGrid* g : {MSHFlexGrid1, MSHFlexGrid2, MSHFlexGrid3, MSHFlexGrid4, MSHFlexGrid5, MSHFlexGrid6,
                                  MSHFlexGrid7, MSHFlexGrid8, MSHFlexGrid9})
    {
        // Tied to the model the grid has now, so a grid must keep that model for its later texts
        // to be fitted. The size passed is the design's, the same one that grid() sets.
        connect(g->model(), &QAbstractItemModel::dataChanged, this, [g] { pasIn(g, 8.25); });
        connect(g->model(), &QAbstractItemModel::modelReset, this, [g] { pasIn(g, 8.25); });
    }
    // The wheel over the page moves the page as the wheel over the report-data window does (a
    // page taller than the screen is reached that way); a grid of the page never scrolls itself.
    installEventFilter(this);
    // A grid receives the wheel on its viewport, not on itself, so the filter has to sit there.
    for (platform::FlexGrid* g : {MSHFlexGrid1, MSHFlexGrid2, MSHFlexGrid3, MSHFlexGrid4, MSHFlexGrid5,
                                  MSHFlexGrid6, MSHFlexGrid7, MSHFlexGrid8, MSHFlexGrid9})
        g->viewport()->installEventFilter(this);
    resize(ToPixels(BreedteTwips), ToPixels(HoogteTwips));
    canvas_ = QImage(CanvasBreedte, CanvasHoogte, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    canvas_.fill(Qt::white);
}

// Writes the captions and fixed texts that are the same for every customer, and the spans and
// alignments they need. Form_Load calls it before it fills in values, since this also resets cells
// of the remarks and notes grids to blanks.
void frmServiceRapport::RichtRapportIn() {
    // Far taller than the grid itself, so a wrapped value can run over several lines down to the
    // grid's lower edge; pasIn measures only the part that shows.
    MSHFlexGrid7->setRowHeight(1, ToPixels(2000));
    MSHFlexGrid7->setWordWrap(true);
    // The header's values are broken into lines and stand at the top of their tall cells, in
    // the part of the grid that shows; so do the firm's lines.
    for (int c = 0; c < 4; ++c)
        MSHFlexGrid7->SetColAlignment(c, platform::FlexGrid::flexAlignLeftTop);
    MSHFlexGrid8->SetColAlignment(0, platform::FlexGrid::flexAlignLeftTop);
    // Row 0 becomes the heading, which leaves rows 1 to 7 for the machines of one page.
    MSHFlexGrid1->SetFixedRows(1);
    zetKolom(MSHFlexGrid1, 0, {QStringLiteral("Type machine")});
    const char* koppen[] = {"Type machine", "Merk Machine",    "Soort Machine",
                            "Locatie",      "Vorerezirerized", "Laatste Bezoek"};
    for (int c = 0; c < 6; ++c)
        MSHFlexGrid1->SetTextMatrix(0, c, QLatin1String(koppen[c]));
    const QStringList taken[] = {{"Hardheid in", "Hardheid uit", "Ingestelde hardheid",
                                  "Dagelijks gem verbruik", "Aantal spoelingen", "Fill tijden"},
                                 {"Controle Venturi", "Controle Pakkingen", "Controle o-ringen",
                                  "Controle Bypass", "Afstellen Bypass", "Controle Vlottersysteem"},
                                 {"Controle Programma", "Controle Werking", "Zoutbak reinigen",
                                  "Zoutbak afvullen", "Desinfectie installatie", ""},
                                 {"Motor/Switch/Kabeltest", "Testen watersensor/kabel", "Controle Lekkages",
                                  "Zoutplaat verwijderen", "Voorfilter vervangen", "E.A.S.E. inlezen"}};
    // The tasks stand in columns 0, 2, 4 and 6; the narrow columns between them get no text here.
    for (int i = 0; i < 4; ++i)
        zetKolom(MSHFlexGrid2, i * 2, taken[i]);
    zetKolom(MSHFlexGrid3, 0,
             {"Servicebeurt", "Voorfilter 25 micron", "Nafilter koolstof", "Desinfectie middel",
              "Morilund regeneratiezout", ""});
    zetKolom(MSHFlexGrid3, 2, {"Maal", "Maal", "Maal", "Liter", "Kg", ""});
    zetKolom(MSHFlexGrid3, 3, {"Opmerkingen: ", "  ", "  ", "  ", "  ", "  "});
    MSHFlexGrid3->setWordWrap(true);
    // The remarks lines 1 to 5 form one block.
    MSHFlexGrid3->setSpan(1, 3, 5, 1);
    zetKolom(MSHFlexGrid4, 0, QStringList(8, QStringLiteral("  ")));
    zetKolom(MSHFlexGrid4, 1,
             {QStringLiteral("Aankomst:") + QString(26, QLatin1Char(' ')), " ", " ", " ", "Vertrek:", "   ",
              "   ", "   "});
    zetKolom(MSHFlexGrid4, 2,
             {"Paraaf Morilund Medewerker: ", " ", " ",
              QStringLiteral("Akkoord Klant:     (Datum: ") + LaatsteRapportGegevens.Datum + QLatin1Char(')'),
              "  ", "  ", "  ", "  "});
    // All eight rows of the first column become one open block for notes.
    MSHFlexGrid4->setSpan(0, 0, 8, 1);
    zetKolom(MSHFlexGrid5, 0,
             {"RelatieNummer", "Naam", "BezoekAdres", "PostCode", "WoonPlaats", "Provincie", "TelefoonNummer",
              "TelefoonNummer", "EmailAdres", "ContactPersooon", "Afdeling/Functie", "Mobiele Telefoon 1",
              "Mobiele Telefoon 2", "BetalingsWijze", "Branche"});
    zetKolom(MSHFlexGrid6, 0,
             {"BetalingsWijze", "Incasso-ID", "Banknummer", "Gironummer", "Relatienummer/Machtigingskenmerk",
              "Naam", "Contactpersoon", "Bezoekadres", "PC Woonplaats"});
    const char* kop7[] = {"MedeWerker", "Status", "BezoekReden", "Facturatie"};
    for (int c = 0; c < 4; ++c)
        MSHFlexGrid7->SetTextMatrix(0, c, QLatin1String(kop7[c]));
}

// Whether this computer is the one named as service server, compared without regard to case. An
// empty setting counts as no, so KiesKop then takes the maker's lines.
bool frmServiceRapport::OpKlantServer() {
    const QString server = Installatie::ServiceServer();
    return !server.isEmpty() && GetComputerNaam().toUpper() == server.toUpper();
}

// Chooses the six lines at the top right and whether the logo shows. On the service server these
// are the firm's details, read anew, with the logo; elsewhere they are the installation's
// RapportMakerRegel1 to RapportMakerRegel6, without it. The logo also stays hidden when those
// lines are blank and the firm's details take their place.
void frmServiceRapport::KiesKop() {
    QStringList regels;
    if (OpKlantServer()) {
        thuis().HaalBedrijfsGegevensOP(QStringLiteral("frmServiceRapport"));
        regels = {BedrijfsNaam,     BedrijfsAdres,   BedrijfsPostcode + QStringLiteral("  ") + BedrijfsPlaats,
                  BedrijfsTelefoon, BedrijfsWebsite, BedrijfsEmail1};
        Picture1->show();
    } else {
        for (int i = 1; i <= 6; ++i)
            regels << Installatie::Waarde(QStringLiteral("RapportMakerRegel%1").arg(i));
        Picture1->hide();
        // An installation without the maker's lines shows the firm's own details (as the home
        // screen loaded them) rather than an empty block.
        if (regels.join(QString()).trimmed().isEmpty()) {
            regels = {BedrijfsNaam,     BedrijfsAdres,   BedrijfsPostcode + QStringLiteral("  ") + BedrijfsPlaats,
                      BedrijfsTelefoon, BedrijfsWebsite, BedrijfsEmail1};
        }
    }
    zetKolom(MSHFlexGrid8, 0, regels);
}

// Fills the page for the current customer. The order matters: the customer data must stand in
// KlantGegevens before the grids and ZetMachineOpRapport read it, and the labels are fitted only
// after they have their texts.
void frmServiceRapport::Form_Load() {
    ZetRand(Rand::VastZonderKnoppen, QSize(BreedteTwips, HoogteTwips));
    HuidigeRapportPagina = 1;
    RichtRapportIn();
    auto& s = thuis();
    if (QWidget* v = Venster(); v && s.Venster()) v->move(s.Venster()->pos());
    // The number 99.999 at the top of the home screen's grid marks a one-off customer. The details
    // are then read from that grid, row by row, instead of through Klanten, so the row numbers
    // below must follow the order of that grid.
    const bool eenmalig = s.MSHFlexGrid1->TextMatrix(0, 1) == QLatin1String("99.999");
    if (eenmalig) {
        Label1[3]->setText(BedrijfsNaam + QStringLiteral(" Bezoek Rapport"));
        auto k = [&](int r) { return s.MSHFlexGrid1->TextMatrix(r, 1); };
        HuidigKlantNummer = k(0);
        KlantGegevens.Naam = k(1);
        KlantGegevens.Bezoekadres = k(2);
        KlantGegevens.PostCode = k(3);
        KlantGegevens.Woonplaats = k(4);
        KlantGegevens.Provincie = k(5);
        KlantGegevens.Telefoon1 = k(7);
        KlantGegevens.Telefoon2 = k(8);
        KlantGegevens.ContactPersoon = k(10);
        KlantGegevens.Afdeling = k(11);
        KlantGegevens.Mobiel1 = k(12);
        KlantGegevens.Mobiel2 = k(13);
        KlantGegevens.Email = k(14);
        KlantGegevens.BetalingsWijze = k(22);
        KlantGegevens.Branche = k(24);
        // The one-off customer gets no bank numbers from the grid; without clearing them, those of
        // the customer shown before would land on the payment mandate.
        KlantGegevens.BankNummer.clear();
        KlantGegevens.GiroNummer.clear();
    } else {
        Klanten kl;
        kl.GetKlanten(HuidigKlantNummer, 0);
        // A title set beforehand wins; otherwise the first nine characters of the firm's name are
        // used, unlike the one-off report, which carries the whole name.
        Label1[3]->setText(!RapportTitel.isEmpty()
                               ? RapportTitel
                               : BedrijfsNaam.left(9).trimmed() + QStringLiteral(" Bezoek Rapport"));
    }
    const auto& k = KlantGegevens;
    // The values follow the captions that RichtRapportIn put in column 0, so both lists must keep
    // the same order. A blank contact person is replaced by the customer's name here, but not in
    // the mandate block below.
    zetKolom(MSHFlexGrid5, 1,
             {HuidigKlantNummer, k.Naam, k.Bezoekadres, k.PostCode, k.Woonplaats, k.Provincie, k.Telefoon1,
              k.Telefoon2, k.Email, k.ContactPersoon.trimmed().isEmpty() ? k.Naam : k.ContactPersoon,
              k.Afdeling, k.Mobiel1, k.Mobiel2, k.BetalingsWijze, k.Branche});
    const QStringList kop{MonteurGegevens.Naam, RapportGegevens.Status, RapportGegevens.Reden,
                          RapportGegevens.Facturatie};
    for (int c = 0; c < 4; ++c)
        MSHFlexGrid7->SetTextMatrix(1, c, kop[c]);
    Label1[7]->setText(QStringLiteral("Datum: ") + LaatsteRapportGegevens.Datum);
    // The mandate names the firm as its firm details hold it now (they may have been changed
    // since the home screen read them).
    thuis().HaalBedrijfsGegevensOP(objectName());
    zetKolom(MSHFlexGrid9, 0,
             {QStringLiteral("Ondergetekende verleent hierbij eenmalige machtiging"),
              QStringLiteral("aan ") + BedrijfsNaam.trimmed() + QStringLiteral(" om van zijn/haar"),
              QStringLiteral("naast genoemde rekening bedragen af te schrijven"),
              QStringLiteral("wegens Levering/Diensten. Betaler heeft 56 dagen"),
              QStringLiteral("na afschrijving recht van terugboeking, betreffende:")});
    zetKolom(MSHFlexGrid6, 1,
             {k.BetalingsWijze, Installatie::Waarde(QStringLiteral("RapportIncassoID")), k.BankNummer,
              k.GiroNummer, HuidigKlantNummer, k.Naam, k.ContactPersoon, k.Bezoekadres,
              k.PostCode + QStringLiteral("  ") + k.Woonplaats});
    Label1[6]->setText(Installatie::Waarde(QStringLiteral("RapportSlogan")));
    const QPixmap logo(Installatie::Waarde(QStringLiteral("RapportLogo")));
    Picture1->setPixmap(logo);
    ZetMachineOpRapport();
    // KiesKop must come after this, because it decides whether the logo stays; showing the picture
    // later would undo its choice.
    Picture1->show();
    Picture2->show();
    KiesKop();
    for (QLabel* l : Label1)
        if (l) pasIn(l, l->property("ontwerpPunten").toDouble());
    // The next call of CreateServiceRapport starts a new picture at the top, even if an earlier
    // one was left half done.
    OpnameOffset = 0;
}

// Writes the agreement line again each time the window is activated, so a report date changed
// after loading appears in it.
void frmServiceRapport::Form_Activate() {
    MSHFlexGrid4->SetTextMatrix(3, 2,
                                QStringLiteral("Akkoord Klant       (Datum: ") +
                                    LaatsteRapportGegevens.Datum + QLatin1Char(')'));
}

void frmServiceRapport::Form_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
}

// Sees the events of the form, of Frame1 and of the nine grid viewports. Every wheel event ends
// here, also when the report-data window is closed, so a grid cannot scroll its rows out of the
// printed picture. Mouse moves are passed on after the window is activated.
bool frmServiceRapport::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Wheel) {
        if (Form* pre = MenuRoute::Scherm(QStringLiteral("frmPreServiceRapport")); pre && pre->isVisible())
            QApplication::sendEvent(pre, e);
        return true;
    }
    // A mouse over the page hands the keyboard back to the report-data window.
    if (o == Frame1 && e->type() == QEvent::MouseMove)
        if (Form* pre = MenuRoute::Scherm(QStringLiteral("frmPreServiceRapport")); pre && pre->isVisible())
            pre->activateWindow();
    return Form::eventFilter(o, e);
}

// Shows the machines of page HuidigeRapportPagina, seven to a page, and sets the paging buttons to
// match. With 15 machines, page 2 still has a next page (14 < 15) and page 3 does not (21 < 15
// fails); with 14, page 2 is the last. Up to seven machines need no buttons, so these are hidden.
void frmServiceRapport::ZetMachineOpRapport() {
    const int p = HuidigeRapportPagina;
    const int n = KlantGegevens.AantalMachines;
    NextPage->setVisible(n > 7);
    PreviousPage->setVisible(n > 7);
    NextPage->setEnabled(p * 7 < n);
    PreviousPage->setEnabled(p > 1);
    // Empties the rows before the database is asked, so that a shorter last page or a missing
    // connection does not leave machines of the previous page standing.
    for (int r = 1; r <= 7; ++r)
        for (int c = 0; c < 6; ++c)
            MSHFlexGrid1->SetTextMatrix(r, c, QString());
    if (!DatabaseVerbinding) return;
    const auto regels = Machine::RapportPagina(HuidigKlantNummer.trimmed(), p);
    // Row 0 is the heading, so the first machine goes to row 1. The grid has room for seven, which
    // RapportPagina must not exceed.
    for (int r = 1; r <= int(regels.size()); ++r) {
        const auto& m = regels[r - 1];
        const QString cellen[] = {m.type, m.merk, m.soort, m.locatie, m.planWeken};
        for (int c = 0; c < 5; ++c)
            MSHFlexGrid1->SetTextMatrix(r, c, cellen[c]);
        // OmkeerRichting is a shared switch; it is on just for this one date conversion and put
        // back at once, so that other users of OmkeerFunctie do not find it changed.
        OmkeerRichting = true;
        MSHFlexGrid1->SetTextMatrix(r, 5, OmkeerFunctie(m.laatsteBezoek));
        OmkeerRichting = false;
    }
}

// Checks the count again before it steps on, so the page number cannot pass the last page; with no
// machines it stays where it is. The redraw then sets both buttons anew.
void frmServiceRapport::NextPage_Click() {
    const int n = KlantGegevens.AantalMachines;
    if (n > HuidigeRapportPagina * 7 && n > 0)
        ++HuidigeRapportPagina;
    else
        NextPage->setEnabled(false);
    ZetMachineOpRapport();
}

// Page 1 is the lowest; a press there only redraws it.
void frmServiceRapport::PreviousPage_Click() {
    if (HuidigeRapportPagina < 2)
        PreviousPage->setEnabled(false);
    else
        --HuidigeRapportPagina;
    ZetMachineOpRapport();
}

// Builds the full path of the picture from the plan weeks, customer number, name and town. The
// page number is added only when there are more pages: page 2 of 3 gives "12_1001_Bakker
// AB_Ede_2.bmp", a single page "12_1001_Bakker AB_Ede_.bmp".
QString frmServiceRapport::BitmapNaam(int pagina, int totaal) {
    QString naam = KlantGegevens.PlanWeken + QLatin1Char('_') + HuidigKlantNummer + QLatin1Char('_') +
                   schoon(KlantGegevens.Naam).trimmed() + QLatin1Char('_') +
                   schoon(KlantGegevens.Woonplaats).trimmed() + QLatin1Char('_') +
                   (totaal > 1 ? QString::number(pagina) : QString()) + QStringLiteral(".bmp");
    // Cleans the plan weeks and the customer number too, which went in as they were. This has to
    // happen before the folder is put in front, or its slashes would go as well.
    naam = schoon(naam);
    naam.replace(QLatin1String(" _"), QLatin1String("_")).replace(QLatin1String("_ "), QLatin1String("_"));
    return QDir(platform::ProgramFolder::Path()).filePath(QStringLiteral("mail-map/") + naam);
}

// Draws the page in two strips over two calls. The first call clears the canvas and draws rows 0
// to 449; the second draws from row 450 to the bottom and sets OpnameOffset back to 0. The file is
// written at each call, so after the first it holds only the top strip on white, and the picture
// is complete after the second.
void frmServiceRapport::CreateServiceRapport() {
    OpnameOffset += 450;
    const int van = OpnameOffset - 450;
    if (van == 0) canvas_.fill(Qt::white);
    {
        QPainter p(&canvas_);
        const int hoogte = van == 0 ? 450 : height() - van;
        // Target point and source region use the same offset, so each strip lands at its own
        // height. The lower bound of 0 covers a form shorter than 450 pixels.
        render(&p, QPoint(0, van), QRegion(0, van, width(), std::max(0, hoogte)));
    }
    if (OpnameOffset >= 900) OpnameOffset = 0;
    int totaal = 1, pagina = 1;
    // Page number and total come from properties of the report-data window; without that window
    // the picture counts as page 1 of 1. A property that is not set reads as 0, and a total below
    // 1 means that no file is written, though the strip has been drawn.
    if (Form* pre = MenuRoute::Scherm(QStringLiteral("frmPreServiceRapport"))) {
        totaal = pre->property("TotaalRapportPaginas").toInt();
        pagina = pre->property("cpPaginaNr").toInt();
    }
    if (totaal < 1) return;
    QDir().mkpath(QDir(platform::ProgramFolder::Path()).filePath(QStringLiteral("mail-map")));
    const QString pad = BitmapNaam(pagina, totaal);
    // A failed write does not stop the program: the user gets a red message that names the file.
    if (!platform::FileRights::WritePrivate(pad, [this](QIODevice& d) { return canvas_.save(&d, "BMP"); }))
        RodeMededeling(platform::VolleSchijf::Zin(platform::VolleSchijf::NietGeschreven(pad, QStringLiteral("het bestand %1").arg(pad))));
}
