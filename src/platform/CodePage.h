#pragma once
// Text in one of the single-byte (or double-byte) code pages of older programs, decoded by the
// operating system's own converters (iconv here, the Windows code-page functions there): Qt's
// own decoders know only the Unicode encodings and Latin-1.

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform::CodePage {

// The text of `bytes` in code page `codePage` (437, 850, 1252, ...); nullopt when the code page
// is not known here or the bytes are not valid in it.
std::optional<QString> Decode(const QByteArray& bytes, int codePage);

} // namespace platform::CodePage
