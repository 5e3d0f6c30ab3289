/*
 * Keeps a picture in one of four fixed pixel layouts and derives new pictures from it. `Create`
 * sets the format, the grey ramp and the bit count, and the copying and transforming methods start
 * from it, because `NaarEigenFormaat` converts to whatever format and colour table the image has
 * at that moment. Colours therefore have to be in place before pixels are converted. At the end,
 * `BmpNaarJpg` uses the class to turn a bitmap file into a JPEG.
 */
#include "common/output/cImage.h"

#include "platform/FileRights.h"
#include "platform/VolleSchijf.h"

#include <QFile>
#include <QString>

#include <QPainter>
#include <cmath>

// Rows are padded to whole groups of four bytes. At 24 bits a width of 5 needs 15 bytes and gives
// 18 & ~3 = 16; at 1 bit a width of 33 needs 5 bytes and gives 32 / 8 + 4 = 8.
int cImage::BytesPerScanLine(int w, int bits) {
    switch (bits) {
    case 8:
        return (w + 3) & ~3;
    case 4:
        return ((w - 1) / 2 + 4) & ~3;
    case 1:
        return ((w - 1) / 8 + 4) & ~3;
    default:
        return (3 * w + 3) & ~3;
    }
}

QList<QRgb> cImage::GrijsSchaal(int bits) {
    const int n = (1 << bits) - 1;
    QList<QRgb> tabel;
    tabel.reserve(n + 1);
    for (int i = 0; i <= n; ++i) {
        // Spreads the entries evenly over 0 to 255: with 4 bits n is 15 and the steps are 17
        // apart, with 1 bit only 0 and 255 remain, and with 8 bits entry i is grey i.
        const int g = int(std::nearbyint(i * 255.0 / n)); // halves to even
        tabel.push_back(qRgb(g, g, g));
    }
    return tabel;
}

QImage::Format cImage::Formaat(int bits) {
    switch (bits) {
    case 1:
        return QImage::Format_Mono;
    case 4:
    case 8:
        return QImage::Format_Indexed8;
    case 24:
        return QImage::Format_BGR888;
    default:
        return QImage::Format_Invalid;
    }
}

void cImage::Leeg() {
    beeld_ = QImage();
    bits_ = 0;
}

bool cImage::Create(int width, int height, int bitCount) {
    Leeg();
    const QImage::Format f = Formaat(bitCount);
    if (f == QImage::Format_Invalid || width <= 0 || height <= 0) return false;
    QImage b(width, height, f);
    if (b.isNull()) return false;
    if (bitCount != 24) b.setColorTable(GrijsSchaal(bitCount));
    b.fill(0);
    beeld_ = b;
    bits_ = bitCount;
    return true;
}

QImage cImage::NaarEigenFormaat(const QImage& bron) const {
    const auto vlaggen = Qt::ColorOnly | Qt::ThresholdDither | Qt::AvoidDither;
    if (bits_ == 24) return bron.convertToFormat(QImage::Format_BGR888);
    // Going through ARGB32 makes the conversion match colours against this image's table, instead
    // of starting from the source's own indexes. Dithering is turned off as far as Qt allows.
    return bron.convertToFormat(QImage::Format_ARGB32)
        .convertToFormat(beeld_.format(), beeld_.colorTable(), vlaggen);
}

bool cImage::CopyStdPicture(const QImage& picture, int& bitCount) {
    if (picture.isNull()) return false;
    const bool eigenKleuren = bitCount == 0;
    if (eigenKleuren) {
        const int diepte = picture.depth();
        // Other depths pass unchanged, so `Create` refuses one it has no format for, such as 64.
        bitCount = (diepte == 16 || diepte == 32) ? 24 : diepte;
    }
    if (!Create(picture.width(), picture.height(), bitCount)) return false;
    // Has to come before the conversion below, which maps the pixels to this table. With a bit
    // count chosen by the caller the grey ramp stays.
    if (bits_ != 24 && eigenKleuren && !picture.colorTable().isEmpty()) CopyPalletHDC(picture);
    beeld_ = NaarEigenFormaat(picture);
    return true;
}

bool cImage::CopyHDC(const QImage& bron, int width, int height, int bitCount, int left, int top) {
    if (bitCount == 0) {
        const qsizetype n = bron.colorTable().size();
        bitCount = n == 0 ? 24 : n <= 2 ? 1 : n <= 16 ? 4 : 8;
    }
    if (!Create(width, height, bitCount)) return false;
    if (bits_ != 24 && !bron.colorTable().isEmpty()) CopyPalletHDC(bron);
    QImage stuk(width, height, QImage::Format_ARGB32);
    // Black remains wherever the rectangle reaches outside the source or the source is
    // transparent. The painter has its own block so that it has ended before the picture is
    // converted.
    stuk.fill(Qt::black);
    {
        QPainter p(&stuk);
        p.drawImage(QPoint(0, 0), bron, QRect(left, top, width, height));
    }
    beeld_ = NaarEigenFormaat(stuk);
    return true;
}

bool cImage::CopyPalletHDC(const QImage& bron) {
    if (IsLeeg() || bits_ == 24) return false;
    const QList<QRgb> kleuren = bron.colorTable();
    if (kleuren.isEmpty()) return false;
    QList<QRgb> tabel = beeld_.colorTable();
    const qsizetype plaats = qsizetype(1) << bits_;
    // A source of 256 colours fills a 4-bit image with its first 16 and the result is false; a
    // source with fewer colours leaves the rest of the table as it was.
    const qsizetype n = std::min(kleuren.size(), plaats);
    for (qsizetype i = 0; i < n; ++i)
        tabel[i] = kleuren[i];
    beeld_.setColorTable(tabel);
    return n == kleuren.size();
}

void cImage::PaintHDC(QPainter& doel, int left, int top, qint64 rasterOp) const {
    if (IsLeeg()) return;
    const auto oud = doel.compositionMode();
    switch (rasterOp) {
    case vbSrcAnd:
        doel.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        break;
    case vbSrcPaint:
        doel.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        break;
    case vbSrcInvert:
        doel.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        break;
    default:
        // Any other raster operation is painted as a plain copy.
        doel.setCompositionMode(QPainter::CompositionMode_Source);
        break;
    }
    doel.drawImage(QPoint(left, top), beeld_);
    doel.setCompositionMode(oud);
}

cImage cImage::Greyscale() const {
    cImage uit;
    if (IsLeeg() || !uit.Create(Width(), Height(), 8)) return uit;
    for (int y = 0; y < Height(); ++y) {
        uchar* rij = uit.beeld_.scanLine(y);
        for (int x = 0; x < Width(); ++x) {
            // The mean can be stored as the index because entry i of the 8-bit ramp is grey i:
            // (200, 100, 50) gives 116.67 and so 117.
            const QRgb c = beeld_.pixel(x, y);
            // The nearest grey of the ramp is the mean of the three channels.
            rij[x] = uchar(std::lround((qRed(c) + qGreen(c) + qBlue(c)) / 3.0));
        }
    }
    return uit;
}

cImage cImage::Resample(int width, int height) const {
    cImage uit;
    if (IsLeeg() || !uit.Create(width, height, bits_)) return uit;
    uit.beeld_.setColorTable(beeld_.colorTable());
    if (width == Width() && height == Height()) {
        // An unchanged size takes the pixels over directly, so no smoothing or colour matching
        // touches them.
        uit.beeld_ = beeld_.copy();
        return uit;
    }
    const QImage groot = beeld_.convertToFormat(QImage::Format_ARGB32)
                             .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    uit.beeld_ = uit.NaarEigenFormaat(groot);
    return uit;
}

namespace {

// Copies pixel by pixel through a mapping from target to source coordinates; palette images
// keep their indexes.
template <class Bron> void Kopieer(const QImage& van, QImage& naar, Bron bron) {
    // `setPixel` expects an index in a palette image and a colour in a 24-bit one. Copying indexes
    // is right only because the callers give the target the source's colour table first.
    const bool palet = van.format() != QImage::Format_BGR888;
    for (int y = 0; y < naar.height(); ++y)
        for (int x = 0; x < naar.width(); ++x) {
            const QPoint s = bron(x, y);
            if (palet)
                naar.setPixel(x, y, uint(van.pixelIndex(s)));
            else
                naar.setPixel(x, y, van.pixel(s));
        }
}

} // namespace

cImage cImage::Mirror(bool vertical) const {
    cImage uit;
    if (IsLeeg() || !uit.Create(Width(), Height(), bits_)) return uit;
    uit.beeld_.setColorTable(beeld_.colorTable());
    const int w = Width(), h = Height();
    if (vertical)
        Kopieer(beeld_, uit.beeld_, [h](int x, int y) { return QPoint(x, h - 1 - y); });
    else
        Kopieer(beeld_, uit.beeld_, [w](int x, int y) { return QPoint(w - 1 - x, y); });
    return uit;
}

std::optional<cImage> cImage::Rotate(int degrees) const {
    // C++ keeps the sign of the remainder, so -90 first stays -90 and then becomes 270, while 450
    // becomes 90. A multiple of 360 gives 0 and therefore no result; an empty image with a valid
    // angle gives an empty image.
    int d = degrees % 360;
    if (d < 0) d += 360;
    if (d != 90 && d != 180 && d != 270) return std::nullopt;
    cImage uit;
    if (IsLeeg()) return uit;
    const int w = Width(), h = Height();
    if (!(d == 180 ? uit.Create(w, h, bits_) : uit.Create(h, w, bits_))) return uit;
    uit.beeld_.setColorTable(beeld_.colorTable());
    if (d == 90) // the top row becomes the left column, read upwards
        Kopieer(beeld_, uit.beeld_, [w](int x, int y) { return QPoint(w - 1 - y, x); });
    else if (d == 180)
        Kopieer(beeld_, uit.beeld_, [w, h](int x, int y) { return QPoint(w - 1 - x, h - 1 - y); });
    else // 270: the top row becomes the right column, read downwards
        Kopieer(beeld_, uit.beeld_, [h](int x, int y) { return QPoint(y, h - 1 - x); });
    return uit;
}

bool BmpNaarJpg(const QString& bmp, QString* fout) {
    const QImage plaatje(bmp, "BMP");
    cImage beeld;
    int bits = 0;
    if (plaatje.isNull() || !beeld.CopyStdPicture(plaatje, bits)) {
        if (fout) *fout = QStringLiteral("Het bestand %1 kan niet worden gelezen.").arg(bmp);
        return false;
    }
    // Without a dot in the name, `lastIndexOf` gives -1 and `left` then returns the whole name, to
    // which the extension is added.
    const QString jpg = bmp.left(bmp.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".jpg");
    QFile::remove(jpg);
    if (!platform::FileRights::WritePrivate(jpg, [&](QIODevice& d) { return beeld.hDC().save(&d, "JPG"); })) {
        if (fout) *fout = platform::VolleSchijf::Zin(platform::VolleSchijf::NietGeschreven(jpg, QStringLiteral("het bestand %1").arg(jpg)));
        return false;
    }
    QFile::remove(bmp);
    return true;
}
