#include "service/frmRoutelijstNew.h"

#include "platform/GridToetsen.h"
#include "common/output/Preview.h"
#include "common/output/cImage.h"
#include "platform/FileRights.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "platform/VolleSchijf.h"
#include "shell/MDIForm1.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

using namespace module1ext;
using platform::FlexGrid;
using platform::Twips::ToPixels;

namespace {

// Screen size in twips (outer, as designed): the grid's columns plus a margin, and the height
// that holds the grid, the trip block and the buttons.
constexpr int SchermBreedte = 14902 + 250;
constexpr int SchermHoogte = 9895;
constexpr int GridHoogte = int(SchermHoogte * 0.7);

// The value of a cell that holds a number (decimal comma or point); nullopt otherwise.
std::optional<double> Getal(const QString& tekst) {
    const QString t = tekst.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    double v = QLocale().toDouble(t, &ok);
    if (!ok) v = QLocale::c().toDouble(t, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// A total as the regional number format writes it, without fixed decimals ("3", "2,5").
QString TotaalTekst(double v) {
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(double(float(v)), 'g', QLocale::FloatingPointShortest);
}

} // namespace

frmRoutelijstNew::frmRoutelijstNew()
    : LijstScherm(QString(SchermNaam::frmRoutelijstNew),
                  {"Print Formulier", "Scan Formulier", "Verwijderen", "&Afsluiten", "Vorige", "Volgende"}) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("Overzicht Routelijsten"));
    MSHFlexGrid3_ = new FlexGrid(this);
    MSHFlexGrid3_->setObjectName(QStringLiteral("MSHFlexGrid3"));
    MSHFlexGrid3_->setFocusPolicy(Qt::NoFocus);
    ZetRand(Rand::VastZonderKnoppen, QSize(SchermBreedte, SchermHoogte));
    resize(ToPixels(SchermBreedte), ToPixels(SchermHoogte) - 30);
}

std::span<const LijstKolom> frmRoutelijstNew::Kolommen() const {
    constexpr int L = FlexGrid::flexAlignLeftCenter;
    static const LijstKolom k[AantalKolommen] = {
        {"Naam", 3000, L, 0, "Klant"},
        {"Straat", 3000, L, 0, "Straat"},
        {"Plaats", 3000, L, 0, "Woonplaats"},
        {"MT", 500, L, 0, "Monteur"},
        {"SB", 500, L, 0, "SB"},
        {"ST", 500, L, 0, "ST"},
        {"LV", 500, L, 0, "LV"},
        {"FI", 500, L, 0, "FI"},
        {"DSF", 600, L, 0, "DSF"},
        {"Zout", 800, L, 0, "ZOUT"},
        {"Opmerkingen", 2000, L, 0, "Opmerkingen"},
        {"ID", 1, L, 0, "ID"},
        {"SleutelVeld", 1, L, 0, "sleutelveld"},
        SleutelKolom(QStringLiteral("RegelID"), QStringLiteral("RegelID")),
    };
    return k;
}

module1ext::SchermStatus frmRoutelijstNew::Status() const {
    return {.ComboKolom = -1, .LijstModus = true};
}

void frmRoutelijstNew::SchikKnoppen() {
    if (!MSHFlexGrid3_) return LijstScherm::SchikKnoppen();
    MSHFlexGrid1->setGeometry(0, 0, std::min(width(), ToPixels(int(SchermBreedte * 0.985))),
                              ToPixels(GridHoogte));
    MSHFlexGrid3_->setGeometry(ToPixels(3240), ToPixels(7020), ToPixels(7260), ToPixels(280 + 360 + 20));
    // Print, Scan, Verwijderen, Vorige, Volgende, Afsluiten from left to right under the grid.
    const int plek[] = {0, 1, 2, 5, 3, 4};
    const int boven = ToPixels(int(GridHoogte * 1.13));
    // Each button as wide as its caption needs, at least its design width.
    std::vector<QPushButton*> rij(6);
    for (int i = 0; i <= Volgende; ++i)
        rij[plek[i]] = Knop(i);
    int x = ToPixels(3240);
    for (QPushButton* b : rij) {
        if (!b) continue;
        const int breedte = std::max(ToPixels(1215), b->sizeHint().width());
        b->setGeometry(x, boven, breedte, ToPixels(330));
        x += breedte + 2;
    }
}

void frmRoutelijstNew::KoppenRitGrid() {
    auto* g = MSHFlexGrid3_;
    g->SetRedraw(false);
    g->SetCols(6);
    g->SetRows(2);
    g->SetFixedRows(1);
    g->SetFixedCols(0);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont f = g->font();
    f.setPointSizeF(8);
    g->setFont(f);
    const char* koppen[] = {"StartTijd Rit", "EindTijd Rit", "TotaalTijd Rit",
                            "KM Beginstand", "KM Eindstand", "KM Totaal"};
    for (int c = 0; c < 6; ++c) {
        g->SetColWidth(c, 1200);
        g->SetTextMatrix(0, c, QString::fromLatin1(koppen[c]));
        g->SetTextMatrix(1, c, {});
    }
    g->verticalHeader()->setMinimumSectionSize(1);
    g->verticalHeader()->resizeSection(0, ToPixels(280));
    g->verticalHeader()->resizeSection(1, ToPixels(360));
    g->SetRedraw(true);
}

void frmRoutelijstNew::Scherm_Load() {
    NogmaalsDrukken = false;
    RouteLijstModus = false;
    tussen_ = false;
    KoppenRitGrid();
    MSHFlexGrid1->viewport()->installEventFilter(this);
    for (auto* vak : MSHFlexGrid1->findChildren<QLineEdit*>())
        if (vak->objectName().startsWith(QLatin1String("tbFgEdit"))) vak->installEventFilter(this);
    if (!LeesSleutels() || sleutels_.isEmpty())
        ToonGeen();
    else
        ToonRoute(1);
}

void frmRoutelijstNew::Scherm_Unload() {
    RapportGegevens.Datum.clear();
    NogmaalsDrukken = false;
    RouteLijstModus = false;
    MonteurGegevens.Kort.clear();
    HuidigeRouteSleutel.clear();
}

void frmRoutelijstNew::Form_Activate() {
    // The screen stands at the top of the work area, where the whole route is in view.
    if (QWidget* v = Venster(); v && v != this && v->y() != 0) v->move(v->x(), 0);
}

bool frmRoutelijstNew::LeesSleutels() {
    QString fout;
    if (RouteLijst::Sleutels(sleutels_, fout)) return true;
    RodeMededeling(QStringLiteral("De routelijsten kunnen niet worden gelezen: ") + fout);
    return false;
}

void frmRoutelijstNew::ZetHuidigeRoute(const QString& sleutel) {
    RouteLijstModus = true;
    RapportGegevens.Datum = sleutel.left(10);
    const qsizetype blanco = sleutel.indexOf(QLatin1Char(' '));
    QString kort = blanco >= 0 ? sleutel.mid(blanco + 1) : sleutel;
    const QString eigen = kort.trimmed();
    auto rs = monteur_.GetMonteur(kort);
    if (!rs || rs->Eof()) {
        // A mechanic no longer in the staff table: the route keeps its own abbreviation and no
        // other mechanic's name.
        MonteurGegevens.Kort = eigen;
        MonteurGegevens.Naam.clear();
        MonteurGegevens.Telefoon.clear();
    }
    // The key of the lines themselves, so a delete or a scan names this route and no other.
    HuidigeRouteSleutel = sleutel;
}

void frmRoutelijstNew::ToonRoute(int positie) {
    positie_ = positie;
    tussen_ = false;
    const QString sleutel = sleutels_.value(positie - 1);
    ZetHuidigeRoute(sleutel);
    auto* g = MSHFlexGrid1;
    auto rs = routeLijst_.RegelsVan(sleutel);
    if (!rs) {
        RodeMededeling(QStringLiteral("De routelijst kan niet worden gelezen: ") +
                       (DatabaseVerbinding ? DatabaseVerbinding->LastError() : QString()));
        regels_ = 0;
        MaakLeeg();
    } else {
        VulRijen(*rs);
        regels_ = rs->RecordCount();
    }
    g->SetRedraw(false);
    if (regels_ > 0) {
        g->SetRows(regels_ + 3);
        for (int r = regels_ + 1; r < regels_ + 3; ++r)
            for (int c = 0; c < AantalKolommen; ++c)
                g->SetTextMatrix(r, c, {});
        g->SetTextMatrix(regels_ + 1, Naam, QString::fromLatin1(Separator));
        g->SetTextMatrix(regels_ + 2, Naam, QString::fromLatin1(Totaal));
        ZetTotalen();
    }
    g->SetRow(1);
    g->SetCol(0);
    g->SetRedraw(true);
    ZetCaption();
    ZetKnoppen();
    if (isVisible()) {
        // A step by the arrow keys comes from the grid's edit box, which keeps the keyboard: the
        // grid taking it back would lay the box over the new route's first cell once for the
        // grid's focus and once more here.
        QWidget* toetsen = QApplication::focusWidget();
        if (!toetsen || (toetsen != g && !g->isAncestorOf(toetsen))) g->setFocus();
        clsmshflexgrid.fg_EnterCell();
    }
}

void frmRoutelijstNew::ToonGeen() {
    positie_ = 0;
    regels_ = 0;
    tussen_ = false;
    HuidigeRouteSleutel.clear();
    RapportGegevens.Datum.clear();
    MonteurGegevens.Naam.clear();
    MaakLeeg();
    ZetCaption();
    ZetKnoppen();
}

void frmRoutelijstNew::ZetTotalen() {
    if (regels_ <= 0) return;
    for (int c = SB; c <= Zout; ++c) {
        double som = 0;
        for (int r = 1; r <= regels_; ++r)
            if (auto v = Getal(MSHFlexGrid1->TextMatrix(r, c))) som += float(*v);
        MSHFlexGrid1->SetTextMatrix(regels_ + 2, c, TotaalTekst(som));
    }
}

void frmRoutelijstNew::ZetCaption() {
    SetCaption(QStringLiteral("RouteLijst ") + BedrijfsNaam + QStringLiteral("     Route:   ") +
               MonteurGegevens.Naam + QStringLiteral("   ") + RapportGegevens.Datum);
}

void frmRoutelijstNew::ZetKnoppen() {
    const bool route = regels_ > 0;
    Knop(PrintFormulier)->setEnabled(route);
    Knop(ScanFormulier)->setEnabled(route);
    Knop(Verwijderen)->setEnabled(route);
    Knop(Afsluiten)->setEnabled(true);
    const int n = int(sleutels_.size());
    Knop(Vorige)->setEnabled(positie_ > 0 && Ouder() >= 1 && Ouder() <= n);
    Knop(Volgende)->setEnabled(positie_ > 0 && Nieuwer() >= 1 && Nieuwer() <= n);
}

QString frmRoutelijstNew::ScanBestand() const {
    const QString& k = HuidigeRouteSleutel;
    return k.left(10) + QLatin1Char('_') + k.mid(11, 2) + QStringLiteral("_.pdf");
}

bool frmRoutelijstNew::RouteBmpNaarJpg() {
    const QString map = QDir(platform::ProgramFolder::Path()).filePath(QStringLiteral("mail-map"));
    QString fout;
    if (BmpNaarJpg(QDir(map).filePath(ScanBestand().chopped(4) + QStringLiteral(".bmp")), &fout)) return true;
    RodeMededeling(fout);
    return false;
}

void frmRoutelijstNew::BewaarVolgorde() {
    if (regels_ <= 0 || HuidigeRouteSleutel.isEmpty()) return;
    QVector<qint64> ids;
    for (int r = 1; r <= regels_; ++r)
        ids << MSHFlexGrid1->TextMatrix(r, RegelID).toLongLong();
    QString fout;
    if (!RouteLijst::Hernummer(HuidigeRouteSleutel, ids, fout))
        RodeMededeling(QStringLiteral("De volgorde van de routelijst kan niet worden bewaard: ") + fout);
}

void frmRoutelijstNew::Ontwapen() {
    NogmaalsDrukken = false;
    MDIForm1::Instance().VerwijderMededeling();
}

void frmRoutelijstNew::Stap(int doel) {
    Ontwapen();
    if (doel < 1 || doel > sleutels_.size()) return;
    BewaarVolgorde();
    ToonRoute(doel);
}

void frmRoutelijstNew::Command1_Click(int Index) {
    switch (Index) {
    case PrintFormulier:
        Ontwapen();
        if (regels_ > 0 && !Preview::PrintRouteLijst(*MSHFlexGrid1))
            RodeMededeling(QStringLiteral("De routelijst kan niet worden afgedrukt: de printer werkt niet."));
        return;
    case ScanFormulier: {
        Ontwapen();
        if (regels_ <= 0) return;
        const QString map = QDir(platform::ProgramFolder::Path()).filePath(QStringLiteral("mail-map"));
        QDir().mkpath(map);
        QString bmp = QDir(map).filePath(ScanBestand().chopped(4) + QStringLiteral(".bmp"));
        // The grid and the trip block as they stand on screen.
        const QRect vlak(0, 0, width(), MSHFlexGrid3_->geometry().bottom() + 1);
        const QImage beeld = grab(vlak).toImage();
        if (!platform::FileRights::WritePrivate(bmp, [&](QIODevice& d) { return beeld.save(&d, "BMP"); })) {
            RodeMededeling(platform::VolleSchijf::Zin(platform::VolleSchijf::NietGeschreven(bmp, QStringLiteral("het bestand %1").arg(bmp))));
            return;
        }
        Preview::MaakPDF(this, bmp);
        QFile::remove(bmp);
        return;
    }
    case Verwijderen:
        if (NogmaalsDrukken) {
            VerwijderRoute();
        } else if (regels_ > 0) {
            NogmaalsDrukken = true;
            Knop(Afsluiten)->setFocus();
            GroeneMededeling(QString::fromLatin1(VraagNogmaals));
        }
        return;
    case Afsluiten:
        Ontwapen();
        BewaarVolgorde();
        Unload();
        return;
    case Vorige:
        Stap(Ouder());
        return;
    case Volgende:
        Stap(Nieuwer());
        return;
    default:
        return;
    }
}

void frmRoutelijstNew::VerwijderRoute() {
    Ontwapen();
    QString fout;
    if (HuidigeRouteSleutel.isEmpty() || !RouteLijst::VerwijderRoute(HuidigeRouteSleutel, fout)) {
        if (!fout.isEmpty())
            RodeMededeling(QStringLiteral("De routelijst kan niet worden verwijderd: ") + fout);
        return;
    }
    // The route that took its place is shown: the older one, or the newer one after the oldest.
    if (!LeesSleutels() || sleutels_.isEmpty()) return ToonGeen();
    ToonRoute(std::clamp(positie_, 1, int(sleutels_.size())));
}

void frmRoutelijstNew::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    switch (KeyCode) {
    case GridToetsen::vbKeyLeft:
        KeyCode = 0;
        if (Knop(Vorige)->isEnabled()) Command1_Click(Vorige);
        return;
    case GridToetsen::vbKeyRight:
        KeyCode = 0;
        if (Knop(Volgende)->isEnabled()) Command1_Click(Volgende);
        return;
    case GridToetsen::vbKeyEscape:
        // Closes without storing the line order.
        KeyCode = 0;
        Unload();
        return;
    default:
        return;
    }
}

void frmRoutelijstNew::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii = 0;
}

bool frmRoutelijstNew::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && watched->objectName().startsWith(QLatin1String("tbFgEdit"))) {
        // Every key but the ones that move through the list leaves the grid controller in its
        // edit mode, where a key neither sorts nor searches the list: the lines keep the order
        // the user gave them (also the release of the key that opened this screen).
        const int k = static_cast<QKeyEvent*>(event)->key();
        const bool bladeren = k == Qt::Key_Escape || k == Qt::Key_PageUp || k == Qt::Key_PageDown ||
                              k == Qt::Key_End || k == Qt::Key_Home || k == Qt::Key_Up || k == Qt::Key_Down;
        HuidigeActie = bladeren ? QString() : QStringLiteral("Wijzigen");
        return false;
    }
    // Every release on the grid is the screen's own, the header's too: a click on a line moves or
    // removes it, a click on the header sorts nothing (the lines stay in the order they are
    // driven; the controller never sees the release).
    if (watched == MSHFlexGrid1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        const int rij = MSHFlexGrid1->MouseRowAt(me->position().toPoint());
        const int knop = me->button() == Qt::LeftButton ? 1 : me->button() == Qt::RightButton ? 2 : 0;
        if (rij >= 1 && rij <= regels_) {
            clsmshflexgrid.fg_leavecell();
            if (knop == 1) VerplaatsNaarEinde(rij);
            if (knop == 2) VerwijderRegel(rij);
        }
        if (MSHFlexGrid1->Row() < 1) MSHFlexGrid1->SetRow(1);
        clsmshflexgrid.fg_EnterCell();
        return true;
    }
    return LijstScherm::eventFilter(watched, event);
}

void frmRoutelijstNew::MSHFlexGrid1_MouseUp(int Button, int /*Shift*/, double /*X*/, double /*Y*/) {
    // A release over the controller's edit box, which stands on the current cell.
    const int rij = MSHFlexGrid1->Row();
    if (rij < 1 || rij > regels_) return;
    clsmshflexgrid.fg_leavecell();
    if (Button == 1) VerplaatsNaarEinde(rij);
    if (Button == 2) VerwijderRegel(rij);
}

void frmRoutelijstNew::VerplaatsNaarEinde(int rij) {
    auto* g = MSHFlexGrid1;
    if (rij == regels_) return;
    QStringList cellen;
    for (int c = 0; c < AantalKolommen; ++c)
        cellen << g->TextMatrix(rij, c);
    g->SetRedraw(false);
    for (int r = rij; r < regels_; ++r)
        for (int c = 0; c < AantalKolommen; ++c)
            g->SetTextMatrix(r, c, g->TextMatrix(r + 1, c));
    for (int c = 0; c < AantalKolommen; ++c)
        g->SetTextMatrix(regels_, c, cellen[c]);
    g->SetRow(rij);
    g->SetRedraw(true);
}

void frmRoutelijstNew::VerwijderRegel(int rij) {
    auto* g = MSHFlexGrid1;
    g->SetRow(rij);
    if (platform::MessageService::MsgBox(QStringLiteral("Weet u zeker dat u ") + g->TextMatrix(rij, Naam) +
                                             QStringLiteral(" uit de lijst wilt verwijderen ?"),
                                         platform::vbYesNo) != platform::vbYes)
        return;
    QString fout;
    if (!routeLijst_.DeleteRouteLijst(HuidigeRouteSleutel, g->TextMatrix(rij, RegelID).toLongLong(), fout)) {
        RodeMededeling(QStringLiteral("De regel kan niet worden verwijderd: ") + fout);
        return;
    }
    g->RemoveItem(rij);
    --regels_;
    if (regels_ == 0) {
        // The route has no line left: the grid is emptied and the place stands between the
        // route before and the route after it.
        MaakLeeg();
        if (LeesSleutels()) {
            const int n = int(sleutels_.size());
            positie_ = std::min(positie_, n + 1);
            tussen_ = true;
        }
        ZetKnoppen();
        return;
    }
    BewaarVolgorde();
    ZetTotalen();
    g->SetRow(std::max(1, rij - 1));
}

const GridRegels& frmRoutelijstNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        // A click in the edit box is the screen's. Its grid always holds a data row (an empty
        // route keeps one empty row), so the click needs no rule for a grid without rows.
        r.klikNaarScherm = true;
        return r;
    }();
    return regels;
}
