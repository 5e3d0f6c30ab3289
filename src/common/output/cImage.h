#pragma once
// A picture held in memory with a fixed pixel layout of 1, 4, 8 or 24 bits per pixel, for the
// service product's scanned forms: a saved page bitmap is loaded into it and written as JPEG,
// and it can be copied from another picture, painted, turned grey, resized, mirrored and turned
// by quarter turns. Palette images start with a grey ramp. Each image result is a new cImage;
// the source stays as it was.
//
// The picture is a QImage: 1 bit Format_Mono, 4 and 8 bits Format_Indexed8 (a 4-bit image keeps
// one byte per pixel and 16 colours), 24 bits Format_BGR888. Rows run top-down, as QImage keeps
// them. BytesPerScanLine gives the packed row size of the bit count.
//
// Print engine, preview and work files:
// - Images: `cImage` over `QImage` (1, 4, 8, 24 bits, the grey ramp, copies, greyscale, resample,
//   mirror, quarter turns; JPEG by `QImage::save`), `BmpGen::MakeMono` (a one-bit BMP byte for byte).

#include <QImage>
#include <QList>
#include <optional>

class QPainter;
class QString;

class cImage {
  public:
    // Raster operations of PaintHDC, with the desktop's values.
    enum RasterOp : qint64 {
        vbSrcCopy = 0xCC0020,
        vbSrcAnd = 0x8800C6,
        vbSrcPaint = 0xEE0086,
        vbSrcInvert = 0x660046,
    };

    int Width() const { return beeld_.width(); }
    int Height() const { return beeld_.height(); }
    int BitCount() const { return bits_; }
    bool IsLeeg() const { return beeld_.isNull(); }
    // The picture as a drawing surface (what the JPEG writer samples).
    const QImage& hDC() const { return beeld_; }
    QImage& hDC() { return beeld_; }
    uchar* DIBitsPtr() { return beeld_.isNull() ? nullptr : beeld_.bits(); }
    int BytesPerScanLine() const { return BytesPerScanLine(Width(), bits_); }
    // 24 bits: (3w + 3) down to a multiple of 4; 8 bits: (w + 3); 4 bits: (w - 1) / 2 + 4;
    // 1 bit: (w - 1) / 8 + 4, each down to a multiple of 4. Other counts as 24 bits.
    static int BytesPerScanLine(int width, int bitCount);
    // The grey ramp of a palette image: 2^bits entries from black to white.
    static QList<QRgb> GrijsSchaal(int bitCount);

    // A new blank image (every pixel colour 0). False for another bit count than 1, 4, 8 or 24
    // (the image is then empty).
    bool Create(int width, int height, int bitCount);
    // A copy of a loaded picture. bitCount 0: the picture's own (16 and 32 become 24), written
    // back, and a palette picture's colours are taken over.
    bool CopyStdPicture(const QImage& picture, int& bitCount);
    // A rectangle of another picture. bitCount 0: chosen by the source's colour table (1 bit for
    // up to 2 colours, 4 for 16, 8 for 256, 24 without a table).
    bool CopyHDC(const QImage& bron, int width, int height, int bitCount, int left, int top);
    // The source's colours into this image's colour table; true when all were written.
    bool CopyPalletHDC(const QImage& bron);
    // The whole image onto the target at left, top.
    void PaintHDC(QPainter& doel, int left, int top, qint64 rasterOp = vbSrcCopy) const;

    // An 8-bit copy with the grey ramp, each colour to its nearest grey.
    cImage Greyscale() const;
    cImage Resample(int width, int height) const;
    cImage Mirror(bool vertical) const;
    // 90, 180 or 270 degrees (any whole multiple of those, negative too) counter-clockwise as the
    // desktop's parallelogram transfer turns it; any other angle gives nothing.
    std::optional<cImage> Rotate(int degrees) const;

  private:
    static QImage::Format Formaat(int bitCount);
    // A picture in this image's format and colour table.
    QImage NaarEigenFormaat(const QImage& bron) const;
    void Leeg();

    QImage beeld_;
    int bits_ = 0;
};

// A page bitmap as a JPEG of the same name beside it (an older one replaced, the encoder's own
// quality), after which the bitmap goes. False, with `fout` in the program's words, when the
// bitmap cannot be read or the JPEG not written (the bitmap then stays).
bool BmpNaarJpg(const QString& bmp, QString* fout = nullptr);
