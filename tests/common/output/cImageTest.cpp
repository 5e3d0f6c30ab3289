// The in-memory picture of the scanned service forms: row sizes, bit counts, the grey ramp,
// copies and the quarter turns.
#include "common/output/cImage.h"
#include "support/TestFixture.h"

#include <QPainter>

class cImageTest : public SuiteTest {};

TEST_F(cImageTest, ScanLinesFollowTheBitCountRule) {
    struct Geval {
        int breedte, bits, bytes;
    };
    const std::vector<Geval> gevallen{{1, 1, 4},  {1, 4, 4},   {1, 8, 4}, {1, 24, 4}, {32, 1, 4},
                                      {33, 1, 8}, {3, 24, 12}, {9, 4, 8}, {5, 8, 8},  {7, 16, 24}};
    for (const auto& g : gevallen)
        EXPECT_EQ(cImage::BytesPerScanLine(g.breedte, g.bits), g.bytes) << g.breedte << " x " << g.bits;
    cImage beeld;
    ASSERT_TRUE(beeld.Create(33, 2, 1));
    EXPECT_EQ(beeld.BytesPerScanLine(), 8);
    EXPECT_EQ(beeld.hDC().bytesPerLine(), 8); // the picture's rows are laid out so
}

TEST_F(cImageTest, CreateAcceptsOnlyTheFourBitCountsAndStartsPaletteImagesGrey) {
    cImage beeld;
    for (int bits : {16, 32}) {
        EXPECT_FALSE(beeld.Create(10, 10, bits));
        EXPECT_TRUE(beeld.IsLeeg());
        EXPECT_EQ(beeld.DIBitsPtr(), nullptr);
    }
    ASSERT_TRUE(beeld.Create(4, 3, 4));
    EXPECT_EQ(beeld.BitCount(), 4);
    const QList<QRgb> ramp = beeld.hDC().colorTable();
    ASSERT_EQ(ramp.size(), 16);
    EXPECT_EQ(ramp[1], qRgb(17, 17, 17));
    EXPECT_EQ(ramp[15], qRgb(255, 255, 255));
    EXPECT_EQ(beeld.hDC().pixel(3, 2), qRgb(0, 0, 0)); // every pixel colour 0
    EXPECT_EQ(cImage::GrijsSchaal(1), (QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    EXPECT_EQ(cImage::GrijsSchaal(8)[128], qRgb(128, 128, 128));
}

TEST_F(cImageTest, CopiesTakeThePicturesDepthAndColours) {
    QImage zestien(5, 4, QImage::Format_RGB16);
    zestien.fill(QColor(255, 0, 0));
    int bits = 0;
    cImage beeld;
    ASSERT_TRUE(beeld.CopyStdPicture(zestien, bits));
    EXPECT_EQ(bits, 24); // 16 becomes 24 and is handed back
    EXPECT_EQ(beeld.BitCount(), 24);
    EXPECT_EQ(beeld.hDC().pixel(4, 3), qRgb(255, 0, 0));

    // A two-colour picture copied by its colour table: 1 bit, the table taken over.
    QImage palet(8, 2, QImage::Format_Indexed8);
    palet.setColorTable({qRgb(255, 255, 0), qRgb(0, 0, 255)});
    palet.fill(0);
    palet.setPixel(7, 1, 1);
    ASSERT_TRUE(beeld.CopyHDC(palet, 4, 2, 0, 4, 0));
    EXPECT_EQ(beeld.BitCount(), 1);
    EXPECT_EQ(beeld.hDC().pixel(0, 0), qRgb(255, 255, 0));
    EXPECT_EQ(beeld.hDC().pixel(3, 1), qRgb(0, 0, 255));
    cImage rgb;
    ASSERT_TRUE(rgb.Create(2, 2, 24));
    EXPECT_FALSE(rgb.CopyPalletHDC(palet)); // a true-colour image has no table
}

TEST_F(cImageTest, GreyscaleResampleMirrorAndQuarterTurns) {
    cImage beeld;
    ASSERT_TRUE(beeld.Create(3, 2, 24));
    // Pixels by position: the top row red, green, blue; the bottom row white, black, grey.
    const QRgb kleur[2][3] = {{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
                              {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(90, 120, 150)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            beeld.hDC().setPixel(x, y, kleur[y][x]);

    const cImage grijs = beeld.Greyscale();
    EXPECT_EQ(grijs.BitCount(), 8);
    EXPECT_EQ(grijs.hDC().pixel(0, 0), qRgb(85, 85, 85));
    EXPECT_EQ(grijs.hDC().pixel(2, 1), qRgb(120, 120, 120));

    const cImage groot = beeld.Resample(6, 4);
    EXPECT_EQ(groot.hDC().size(), QSize(6, 4));
    EXPECT_EQ(groot.BitCount(), 24);

    EXPECT_EQ(beeld.Mirror(true).hDC().pixel(0, 0), kleur[1][0]);
    EXPECT_EQ(beeld.Mirror(false).hDC().pixel(0, 0), kleur[0][2]);

    // 90: the top row becomes the left column read upwards (3 x 2 becomes 2 x 3).
    const auto kwart = beeld.Rotate(90);
    ASSERT_TRUE(kwart);
    EXPECT_EQ(kwart->hDC().size(), QSize(2, 3));
    EXPECT_EQ(kwart->hDC().pixel(0, 2), kleur[0][0]);
    EXPECT_EQ(kwart->hDC().pixel(0, 0), kleur[0][2]);
    EXPECT_EQ(kwart->hDC().pixel(1, 2), kleur[1][0]);
    EXPECT_EQ(beeld.Rotate(180)->hDC().pixel(0, 0), kleur[1][2]);
    EXPECT_EQ(beeld.Rotate(-90)->hDC(), beeld.Rotate(270)->hDC());
    EXPECT_EQ(beeld.Rotate(270)->hDC().pixel(1, 0), kleur[0][0]);
    EXPECT_EQ(beeld.Rotate(450)->hDC(), kwart->hDC());
    EXPECT_FALSE(beeld.Rotate(45));
    EXPECT_EQ(beeld.hDC().pixel(0, 0), kleur[0][0]); // the source stays

    // Painting with a raster operation: white AND red leaves red.
    QImage doel(3, 2, QImage::Format_RGB32);
    doel.fill(Qt::white);
    QPainter p(&doel);
    beeld.PaintHDC(p, 0, 0, cImage::vbSrcAnd);
    p.end();
    EXPECT_EQ(doel.pixel(0, 0), qRgb(255, 0, 0));
}
