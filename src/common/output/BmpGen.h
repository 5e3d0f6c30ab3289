#pragma once
// A complete one-bit BMP file in memory, every pixel the back colour: the blank canvas on which
// the service report's pictures are combined.

#include <QByteArray>
#include <QtGlobal>

namespace BmpGen {

// backColour in the Windows form 0x00BBGGRR. 62 header bytes (file header, info header, two
// colour entries: the back colour and black) followed by height rows of whole 32-bit words, all 0.
QByteArray MakeMono(qint64 backColour, int width, int height);

} // namespace BmpGen
