// The page layout against the paper: tab stops every half inch, the logo at its own size and the
// draw rectangle's margins, seen on a page image at screen resolution (15 twips a pixel).
#include "common/output/RapportOpmaak.h"
#include "support/TestFixture.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <cmath>

class OpmaakTest : public SuiteTest {
  protected:
    // A4 with the engine's margins.
    static int Leg(RapportOpmaak& o) {
        return o.Opmaak(QSize(11906, 16838), QRect(1000, 1000, 10905, 14838), 10906);
    }
    // Leftmost and rightmost columns of pixels that match, in rows y0..y1.
    template <class Past> static std::pair<int, int> Bereik(const QImage& b, int y0, int y1, Past past) {
        int links = b.width(), rechts = -1;
        for (int y = y0; y <= y1; ++y)
            for (int x = 0; x < b.width(); ++x)
                if (past(b.pixel(x, y))) {
                    links = std::min(links, x);
                    rechts = std::max(rechts, x);
                }
        return {links, rechts};
    }
};

TEST_F(OpmaakTest, TextStartsAtTheMarginAndTabsStopEveryHalfInch) {
    RapportOpmaak o;
    o.ZetTekst("X\r\n\tX\r\n\t\t\t\t\t\t\t\t\t\t\t\t\tX\r\n");
    o.ZetLettertype("Courier New", 9, true);
    EXPECT_EQ(Leg(o), 1);
    const QImage pagina = o.PaginaBeeld(0);
    EXPECT_EQ(pagina.size(), QSize(794, 1123));
    auto donker = [](QRgb c) { return qGray(c) < 128; };
    const int regel = 14; // a 9-point line is about 13.6 pixels
    const auto eerste = Bereik(pagina, 67, 66 + regel, donker);
    EXPECT_NEAR(eerste.first, 1000 / 15.0, 3);
    const auto tweede = Bereik(pagina, 67 + regel, 66 + 2 * regel, donker);
    EXPECT_NEAR(tweede.first, (1000 + 720) / 15.0, 3);
    const auto derde = Bereik(pagina, 67 + 2 * regel, 66 + 3 * regel, donker);
    EXPECT_NEAR(derde.first, (1000 + 13 * 720) / 15.0, 3); // 13 stops still fit the line
}

TEST_F(OpmaakTest, TheLogoHasItsOwnSizeAtTheStartOfTheText) {
    QImage logo(60, 600, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    logo.save(&buf, "PNG");
    RapportOpmaak o;
    o.ZetTekst("Balans\r\n");
    ASSERT_TRUE(o.ZetLogo(png));
    EXPECT_EQ(Leg(o), 1);
    const QImage pagina = o.PaginaBeeld(0);
    auto blauw = [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 60; };
    const auto breed = Bereik(pagina, 0, pagina.height() - 1, blauw);
    EXPECT_NEAR(breed.first, 1000 / 15.0, 1.5);
    EXPECT_NEAR(breed.second - breed.first + 1, 60, 1.5);
    EXPECT_FALSE(o.ZetLogo("geen plaatje"));
    o.ZetTekst("Nieuw\r\n"); // new text: the picture goes with the old content
    EXPECT_FALSE(o.HeeftLogo());
}

TEST_F(OpmaakTest, AReportOfThousandsOfPagesKeepsItsPageCount) {
    // Big type makes the height of thousands of pages out of a few thousand short lines.
    auto tekst = [](int regels) {
        QString t;
        for (int i = 1; i <= regels; ++i)
            t += QString::number(i % 10) + "\r\n";
        return t;
    };
    RapportOpmaak o;
    o.ZetLettertype("Courier New", 300, true);
    int perPagina = 1;
    for (;; ++perPagina) {
        o.ZetTekst(tekst(perPagina + 1));
        if (Leg(o) > 1) break;
    }
    ASSERT_GE(perPagina, 1);
    EXPECT_EQ(o.MeetSchaal(), 1);
    o.ZetTekst(tekst(3000 * perPagina));
    EXPECT_EQ(Leg(o), 3000);
    EXPECT_GT(o.MeetSchaal(), 1); // 3,000 pages are more than the layout holds in twips
    // Each page drawn as a page of a short report is: ink from the margin (the big digits' own
    // side bearing included), nothing above the top margin.
    auto donker = [](QRgb c) { return qGray(c) < 128; };
    RapportOpmaak kort;
    kort.ZetLettertype("Courier New", 300, true);
    kort.ZetTekst(tekst(perPagina));
    ASSERT_EQ(Leg(kort), 1);
    const QImage eerste = kort.PaginaBeeld(0);
    const int links = Bereik(eerste, 0, eerste.height() - 1, donker).first;
    for (int pagina : {0, 1499, 2999}) {
        const QImage beeld = o.PaginaBeeld(pagina);
        EXPECT_NEAR(Bereik(beeld, 0, beeld.height() - 1, donker).first, links, 4) << pagina;
        EXPECT_LT(Bereik(beeld, 0, 1000 / 15 - 2, donker).second, 0) << pagina;
    }
    o.ZetTekst(tekst(3000 * perPagina + 1));
    EXPECT_EQ(Leg(o), 3001);
}

namespace {
// The whole text laid out in one paginated document, as a page layout that lays out every page
// up front does it: the reference the page-by-page layout must match page for page.
struct HeelDocument {
    QImage meet{1, 1, QImage::Format_RGB32};
    QTextDocument doc;
    HeelDocument(QString tekst, double punten, const QByteArray& logo) {
        const int dpm = int(std::lround(1440 / 0.0254));
        meet.setDotsPerMeterX(dpm);
        meet.setDotsPerMeterY(dpm);
        QFont f("Courier New");
        f.setPointSizeF(punten);
        f.setBold(true);
        f.setStyleHint(QFont::TypeWriter);
        doc.setUndoRedoEnabled(false);
        doc.documentLayout()->setPaintDevice(&meet);
        doc.setDocumentMargin(0);
        doc.setDefaultFont(f);
        QTextOption o = doc.defaultTextOption();
        o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        o.setTabStopDistance(720.0 / 15);
        doc.setDefaultTextOption(o);
        tekst.replace("\r\n", "\n");
        tekst.replace('\r', '\n'); // a lone CR ends its line as well
        if (tekst.endsWith('\n')) tekst.chop(1);
        doc.setPlainText(tekst);
        if (!logo.isEmpty()) {
            const QImage beeld = QImage::fromData(logo);
            doc.addResource(QTextDocument::ImageResource, QUrl("logo:x"), beeld);
            QTextImageFormat fmt;
            fmt.setName("logo:x");
            fmt.setWidth(beeld.width());
            fmt.setHeight(beeld.height());
            QTextCursor c(&doc);
            c.insertImage(fmt);
        }
        doc.setPageSize(QSizeF(10906, 14838));
    }
    QImage Pagina(int index) {
        const double schaal = 96.0 / 1440;
        QImage beeld(794, 1123, QImage::Format_RGB32);
        beeld.fill(Qt::white);
        QPainter p(&beeld);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(schaal, schaal);
        p.translate(1000, 1000);
        const double boven = index * 14838.0;
        p.translate(0, -boven);
        const QRectF clip(0, boven, 10906, 14838);
        p.setClipRect(clip, Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = clip;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&p, ctx);
        return beeld;
    }
};

QByteArray PngLogo(int breed, int hoog) {
    QImage logo(breed, hoog, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    logo.save(&buf, "PNG");
    return png;
}
} // namespace

TEST_F(OpmaakTest, EveryPageMatchesTheWholeDocumentLaidOutAtOnce) {
    // Lines that fit, lines that wrap across a page end, lines right at the line width, tabs,
    // empty lines, characters outside the font, the logo and an exactly filled page.
    auto regels = [](int n, auto regel) {
        QString t;
        for (int i = 0; i < n; ++i)
            t += regel(i) + "\r\n";
        return t;
    };
    const QString kort = regels(230, [](int i) { return QString("Regel %1 ........ 1.234,56").arg(i); });
    const QString lang = regels(160, [](int i) {
        return i % 7 == 3 ? QString("Lang %1 ").arg(i) + QString("woord ").repeated(20 + i % 40)
                          : QString("Kort %1").arg(i);
    });
    const QString rand = regels(200, [](int i) { return QString(98 + i % 6, QChar('a' + i % 26)); });
    const QString tabs = regels(150, [](int i) { return QString("\t").repeated(i % 15) + "X\tY"; });
    const QString leeg = regels(180, [](int i) { return i % 3 ? QString() : QString("Totaal %1").arg(i); });
    const QString vreemd = regels(150, [](int i) {
        return i % 5 == 0 ? QString("Prijs € %1 café 漢字 ✓").arg(i) : QString("Gewoon %1").arg(i);
    });
    struct Geval {
        const char* naam;
        QString tekst;
        double punten;
        QByteArray logo;
    };
    const Geval gevallen[] = {
        {"kort", kort, 9, {}},
        {"kort klein", kort, 5.5, {}},
        {"lang", lang, 9, {}},
        {"lang groot", lang, 10.5, {}},
        {"rand", rand, 9, {}},
        {"tabs", tabs, 9, {}},
        {"leeg", leeg, 9, {}},
        {"vreemd", vreemd, 9, {}},
        {"logo", kort, 9, PngLogo(120, 90)},
        {"logo en lang", lang, 9, PngLogo(60, 300)},
        {"leeg bestand", "", 9, {}},
        {"een regel zonder einde", "Slot", 9, {}},
        {"alleen CR", QString(kort).replace("\r\n", "\r"), 9, {}},
        {"alleen LF", QString(lang).replace("\r\n", "\n"), 9, {}},
        {"losse CR", QString(vreemd).replace("Gewoon", "Ge\rwoon"), 9, {}},
    };
    for (const Geval& g : gevallen) {
        HeelDocument heel(g.tekst, g.punten, g.logo);
        RapportOpmaak o;
        o.ZetTekst(g.tekst);
        o.ZetLettertype("Courier New", g.punten, true);
        if (!g.logo.isEmpty()) {
            ASSERT_TRUE(o.ZetLogo(g.logo));
        }
        const int n = Leg(o);
        ASSERT_EQ(n, std::max(1, heel.doc.pageCount())) << g.naam;
        // Pages out of order: each is laid out on its own.
        for (int pagina = n - 1; pagina >= 0; --pagina)
            EXPECT_EQ(o.PaginaBeeld(pagina), heel.Pagina(pagina)) << g.naam << " page " << pagina + 1;
    }
    // A page filled to its last line, and one line more.
    RapportOpmaak o;
    o.ZetLettertype("Courier New", 9, true);
    int passend = 1;
    for (;; ++passend) {
        o.ZetTekst(kort.section("\r\n", 0, passend));
        if (Leg(o) > 1) break;
    }
    for (int extra : {-1, 0, 1}) {
        const QString t = kort.section("\r\n", 0, 3 * passend + extra - 1) + "\r\n";
        HeelDocument heel(t, 9, {});
        o.ZetTekst(t);
        EXPECT_EQ(Leg(o), heel.doc.pageCount()) << extra;
    }
}

TEST_F(OpmaakTest, TheContentAsItsFileGivesItBackNeedsNoReading) {
    // The preview lays out what reading back its rich-text file would give: line ends of every
    // kind, lone CRs, escaped and non-ASCII characters, odd font names and sizes.
    const QString teksten[] = {
        "Regel 1\r\nRegel 2\r\n",
        "LF\nalleen\n",
        "los\rCR\r\nen\r\r\n",
        "\r\n\r",
        QString("tab\tpagina\f{haak}\\ café € 漢字 ") + QChar(1) + QChar(0x9C) + QChar(0xD83D) +
            QChar(0xDE00),
        QString(450, 'x') + "\r\n" + QString(300, QChar(0xE9)),
        "",
        // Lines of every length around the sixteen characters the line ends are looked for in at
        // once: all CR LF (some lines with a character beyond ASCII), then a lone CR and a lone
        // LF at either side of such a step.
        [] {
            QString t;
            for (int i = 0; i < 40; ++i)
                t += QString(i, i % 5 == 4 ? QChar(0xE9) : QChar('a')) + "\r\n";
            return t;
        }(),
        [] {
            QString t;
            for (int i = 0; i < 40; ++i)
                t += QString(i, 'b') + (i == 13 ? "\r" : i == 14 ? "\n" : "\r\n");
            return t;
        }(),
        QString(15, 'c') + "\r" + QString(15, 'c') + "\n" + QString(31, 'c') + "\r\n" + QString(14, 'c') + "\r",
    };
    const std::pair<QString, double> fonts[] = {
        {"Courier New", 9}, {" Cour;ier{}\\ ", 8.3}, {"Ärial", 10.25}, {"", 5.5}};
    for (const QString& tekst : teksten)
        for (const auto& [naam, punten] : fonts) {
            RapportOpmaak zelf;
            zelf.ZetTekst(tekst);
            zelf.ZetLettertype(naam, punten, punten > 9);
            ASSERT_TRUE(zelf.ZetLogo(PngLogo(30, 20)));
            RapportOpmaak gelezen;
            const auto terug = Rtf::Lees(Rtf::Schrijf(zelf.AlsRtf()));
            ASSERT_TRUE(terug);
            gelezen.LaadRtf(*terug);
            zelf.AlsGelezen();
            EXPECT_EQ(zelf.Tekst(), gelezen.Tekst()) << tekst.toStdString();
            EXPECT_EQ(zelf.Lettertype(), gelezen.Lettertype()) << naam.toStdString();
            EXPECT_EQ(zelf.Punten(), gelezen.Punten()) << punten;
            EXPECT_EQ(zelf.Vet(), gelezen.Vet());
            EXPECT_EQ(zelf.AlsRtf().logo, gelezen.AlsRtf().logo);
        }
}

// The widest line as the orientation is chosen by it: the same as every line measured, where a
// long report's lines of the font's own characters are counted rather than measured.
TEST_F(OpmaakTest, TheWidestLineIsThatOfEveryLineMeasured) {
    QImage meet(1, 1, QImage::Format_RGB32);
    meet.setDotsPerMeterX(int(std::lround(1440 / 0.0254)));
    meet.setDotsPerMeterY(int(std::lround(1440 / 0.0254)));
    auto gemeten = [&](const QString& tekst, double punten) {
        QFont f("Courier New");
        f.setPointSizeF(punten);
        f.setBold(true);
        f.setStyleHint(QFont::TypeWriter);
        const QFontMetricsF fm(f, &meet);
        double breedste = 0;
        for (QString regel : QString(tekst).replace("\r\n", "\n").split('\n')) {
            double x = 0;
            const QStringList delen = regel.split('\t');
            for (int i = 0; i < delen.size(); ++i) {
                if (i > 0) x = (std::floor(x / 720) + 1) * 720;
                x += fm.horizontalAdvance(delen[i]);
            }
            breedste = std::max(breedste, x);
        }
        return breedste;
    };
    auto regels = [](int n, auto regel) {
        QString t;
        for (int i = 0; i < n; ++i)
            t += regel(i) + "\r\n";
        return t;
    };
    const std::pair<const char*, QString> gevallen[] = {
        {"gelijke regels", regels(500, [](int i) { return QString("Regel %1 ........ 1.234,56").arg(i, 5); })},
        {"een langere in het midden",
         regels(300, [](int i) { return i == 150 ? QString(120, 'W') : QString("Kort %1").arg(i); })},
        {"tabs", regels(200, [](int i) { return QString("\t").repeated(i % 9) + "X\tY " + QString(i % 50, 'z'); })},
        {"vreemde tekens langer dan de gewone",
         regels(200, [](int i) { return i % 4 ? QString(60, 'a') : QString("Prijs € café 漢字 ✓ %1").arg(QString(50, 'b')); })},
        {"gewone regel langer dan de vreemde",
         regels(200, [](int i) { return i % 4 ? QString(70, 'a') : QString("Prijs € %1").arg(QString(58, 'b')); })},
        {"een regel zonder einde", "Slot"},
        {"leeg", ""},
    };
    for (const auto& [naam, tekst] : gevallen)
        for (double punten : {9.0, 5.5}) {
            RapportOpmaak o;
            o.ZetTekst(tekst);
            o.ZetLettertype("Courier New", punten, true);
            EXPECT_NEAR(o.BreedsteRegel(punten), gemeten(tekst, punten), 1e-6) << naam << " " << punten;
        }
}

// A layout keeps only where each page begins; the font buttons lay the same text out again at
// another size (a report kind outside the menu table keeps its text). Each layout of the same box,
// in turn, gives the pages and the page count of the whole text laid out at once at that size, and
// the widest line of a box laid out once: every page, the last ones too, of lines ending in CR LF
// (long lines, characters outside the font), and of lines ending in LF alone or holding a lone CR.
TEST_F(OpmaakTest, TheSameTextLaidOutAgainAtAnotherSizeIsThatOfAFreshLayout) {
    auto maak = [](bool gemengd) {
        QString t;
        for (int i = 0; i < 900; ++i) {
            t += i % 97 == 5              ? QString("Lang %1 ").arg(i) + QString("woord ").repeated(30)
                 : i % 11 == 3            ? QString("Prijs € %1 café ✓").arg(i)
                 : gemengd && i % 13 == 7 ? QString("los\rCR %1").arg(i)
                                          : QString("Regel %1 ........ 1.234,56").arg(i, 5);
            t += gemengd && i % 5 == 2 ? "\n" : "\r\n";
        }
        return t;
    };
    for (bool gemengd : {false, true}) {
        const QString tekst = maak(gemengd);
        RapportOpmaak zelfde;
        zelfde.ZetTekst(tekst);
        zelfde.ZetLettertype("Courier New", 9, true);
        for (double punten : {9.0, 5.5, 10.5, 9.0}) {
            zelfde.ZetPunten(punten);
            const int n = Leg(zelfde);
            HeelDocument heel(tekst, punten, {});
            ASSERT_EQ(n, heel.doc.pageCount()) << gemengd << " " << punten;
            ASSERT_GE(n, 8) << punten;
            RapportOpmaak vers;
            vers.ZetTekst(tekst);
            vers.ZetLettertype("Courier New", punten, true);
            EXPECT_EQ(zelfde.BreedsteRegel(punten), vers.BreedsteRegel(punten)) << gemengd << " " << punten;
            for (int pagina : {n - 1, n / 2, n - 2, 0, 1})
                EXPECT_EQ(zelfde.PaginaBeeld(pagina), heel.Pagina(pagina))
                    << gemengd << " " << punten << " page " << pagina + 1;
        }
    }
}
