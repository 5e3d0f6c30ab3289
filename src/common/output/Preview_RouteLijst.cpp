// The service product's route list, printed straight on the current printer: one landscape page
// in Arial 10 with the columns at print positions of the classic line printer (a column is the
// font's average character wide; a value that would start left of where the line already
// reaches goes to that column of the next line).
//
// The average character is the font's classic one: lower-case letters and the blank weighted by
// how often they occur in text (the fonts' own newer average of every glyph is a third wider and
// would push the last columns off the page).
#include "common/output/Preview.h"

#include "common/output/Afdrukker.h"
#include "platform/AfdrukModule.h"
#include "platform/FlexGrid.h"
#include "shell/Form.h"
#include "shell/module1ext.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPagedPaintDevice>

namespace Preview {

namespace {

double GemiddeldTeken(const QFontMetricsF& fm) {
    static constexpr int Gewicht[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                        56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
    double som = 0;
    for (int i = 0; i < 26; ++i)
        som += fm.horizontalAdvance(QChar('a' + i)) * Gewicht[i];
    som += fm.horizontalAdvance(QChar(' ')) * Gewicht[26];
    return som / 1000.0;
}

class RegelPrinter {
  public:
    RegelPrinter(platform::Printer& printer, QPainter& p) : printer_(printer), p_(p) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(10);
        p_.setFont(f);
        const QFontMetricsF fm(p_.font(), &printer_.Apparaat());
        kolom_ = GemiddeldTeken(fm);
        regel_ = fm.lineSpacing();
        ascent_ = fm.ascent();
        // Column 1 is the left edge of what the printer can print.
        QPageLayout vel = printer_.Apparaat().pageLayout();
        vel.setMode(QPageLayout::StandardMode);
        vel.setMargins(vel.minimumMargins());
        const QRect vlak = vel.paintRectPixels(printer_.Resolutie());
        links_ = vlak.left();
        boven_ = vlak.top();
        onder_ = vlak.bottom();
        x_ = links_;
        y_ = boven_;
    }

    // Continues the line at print column n (1 is the left edge).
    void Tab(int n) {
        const double x = links_ + (n - 1) * kolom_;
        if (x_ > x + 0.01) NieuweRegel();
        x_ = x;
    }
    // Prints the text where the line stands; a line feed is a control character, not ink.
    void Tekst(const QString& t) {
        QString zichtbaar = t;
        zichtbaar.remove(QChar(10));
        if (!zichtbaar.isEmpty()) {
            p_.drawText(QPointF(x_, y_ + ascent_), zichtbaar);
            x_ += QFontMetricsF(p_.font(), &printer_.Apparaat()).horizontalAdvance(zichtbaar);
        }
    }
    void Op(int n, const QString& t) {
        Tab(n);
        Tekst(t);
    }
    void NieuweRegel() {
        x_ = links_;
        y_ += regel_;
        if (y_ + regel_ > onder_) {
            printer_.Apparaat().newPage();
            y_ = boven_;
        }
    }
    void Regel(const QString& t) {
        Tekst(t);
        NieuweRegel();
    }

  private:
    platform::Printer& printer_;
    QPainter& p_;
    double kolom_ = 0, regel_ = 0, ascent_ = 0;
    double links_ = 0, boven_ = 0, onder_ = 0;
    double x_ = 0, y_ = 0;
};

const QString Lijn(224, QLatin1Char('-'));
const QString LF(QChar(10));

// Print columns of the route grid's columns 0 to 10.
constexpr int Positie[11] = {1, 39, 69, 97, 105, 113, 121, 129, 137, 145, 153};

platform::FlexGrid* RitGrid(platform::FlexGrid& route) {
    for (QWidget* w = route.parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<Form*>(w)) return w->findChild<platform::FlexGrid*>(QStringLiteral("MSHFlexGrid3"));
    return nullptr;
}

} // namespace

bool PrintRouteLijst(platform::FlexGrid& grid) {
    using namespace module1ext;
    Afdrukker::ZetOrientatie(2);
    QPainter* p = Afdrukker::Document();
    if (!p) return false;
    RegelPrinter r(*Afdrukker::Printer(), *p);

    r.Regel(LF);
    r.Regel(Lijn);
    r.Tekst(QStringLiteral("RouteLijst ") + BedrijfsNaam + QLatin1Char(' '));
    r.Op(60, QStringLiteral("Route voor:  ") + MonteurGegevens.Naam);
    r.Op(100, RapportGegevens.Datum);
    r.NieuweRegel();
    r.Regel(Lijn);
    const char* koppen[11] = {"Naam", "Adres", "Plaats ", "Mt",   "SB",         "ST",
                              "LV",   "FI",    "DSF",     "Zout", "Opmerkingen"};
    for (int k = 0; k < 11; ++k)
        r.Op(Positie[k], QString::fromLatin1(koppen[k]));
    r.NieuweRegel();
    r.Regel(Lijn);

    grid.SetRow(1);
    for (int rij = 1; rij < grid.Rows(); ++rij) {
        const QString eerste = grid.TextMatrix(rij, 0);
        for (int k = 0; k <= 8; ++k) {
            const QString cel = grid.TextMatrix(rij, k);
            r.Op(Positie[k], k == 1 ? cel.left(28) : cel);
        }
        if (eerste != QLatin1String("Totaal")) {
            r.Op(Positie[9], grid.TextMatrix(rij, 9));
            r.Op(Positie[10], grid.TextMatrix(rij, 10));
            r.Tekst(LF);
            r.NieuweRegel();
        } else {
            r.Op(Positie[9], grid.TextMatrix(rij, 9));
            r.Tekst(LF);
            r.NieuweRegel();
            r.Regel(Lijn);
        }
        if (eerste != QLatin1String("Totaal") && !eerste.isEmpty() && grid.Row() + 1 < grid.Rows())
            grid.SetRow(grid.Row() + 1);
    }
    // Short routes keep the trip block low on the page.
    for (int v = grid.Rows() - 1; v <= 16; ++v)
        r.Regel(LF);

    r.Regel(Lijn);
    const char* rit[6] = {"StartTijd Rit", "EindTijd Rit", "TotaalTijd Rit",
                          "KM BeginStand", "KM Eindstand", "KM Totaalstand"};
    for (int k = 0; k < 6; ++k)
        r.Op(30 + 20 * k, QString::fromLatin1(rit[k]));
    r.NieuweRegel();
    if (platform::FlexGrid* g = RitGrid(grid))
        for (int k = 0; k < 6; ++k)
            r.Op(30 + 20 * k, g->TextMatrix(1, k));
    r.NieuweRegel();
    Afdrukker::EndDoc();
    return true;
}

} // namespace Preview
