#include "common/output/BmpGen.h"

#include <QtEndian>

namespace BmpGen {

namespace {
void zet16(QByteArray& b, int at, quint16 v) {
    qToLittleEndian(v, b.data() + at);
}
void zet32(QByteArray& b, int at, quint32 v) {
    qToLittleEndian(v, b.data() + at);
}
} // namespace

QByteArray MakeMono(qint64 backColour, int width, int height) {
    const quint32 beeld = quint32(height) * quint32((width + 31) / 32) * 4;
    QByteArray b(int(62 + beeld), '\0');
    zet16(b, 0, 19778); // "BM"
    zet32(b, 2, 62 + beeld);
    zet32(b, 10, 62);
    zet32(b, 14, 40);
    zet32(b, 18, quint32(width));
    zet32(b, 22, quint32(height));
    zet16(b, 26, 1);
    zet16(b, 28, 1);
    zet32(b, 34, beeld);
    zet32(b, 38, 3780);
    zet32(b, 42, 3780);
    zet32(b, 46, 2);
    // Colour 0: the Windows colour keeps red in its low byte; a BMP entry is blue, green, red.
    b[54] = char((backColour >> 16) & 0xFF);
    b[55] = char((backColour >> 8) & 0xFF);
    b[56] = char(backColour & 0xFF);
    return b;
}

} // namespace BmpGen
