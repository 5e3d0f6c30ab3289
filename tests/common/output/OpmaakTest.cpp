// The page layout against the paper: tab stops every half inch, the logo at its own size and the
// draw rectangle's margins, seen on a page image at screen resolution (15 twips a pixel).
#include "common/output/RapportOpmaak.h"
#include "support/TestFixture.h"

#include <QBuffer>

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
