#pragma once
// Text in one of the single-byte (or double-byte) code pages of older programs, decoded by the
// operating system's own converters (iconv here, the Windows code-page functions there): Qt's
// own decoders know only the Unicode encodings and Latin-1.
//
// Platform layer:
// - `CodePage` (replaces the code pages of older files): `Decode(bytes, codePage)` through iconv (the
//   Windows code-page functions there); `Windows1252(bytes)`, the one Windows-1252 reader (every byte
//   one character, the five unused bytes as themselves), and `Utf8OfWindows1252(bytes)` for a text
//   file from outside (UTF-8 without its byte-order mark, else Windows-1252): the summary files, INI
//   files, preview texts, dBase texts, the dictionary pages and opened text files all read through it

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace platform::CodePage {

// The text of `bytes` in code page `codePage` (437, 850, 1252, ...); nullopt when the code page
// is not known here or the bytes are not valid in it. Code page 1252 is always read by
// `Windows1252`.
std::optional<QString> Decode(const QByteArray& bytes, int codePage);

// The one reader of Windows-1252 for every file from outside: Latin-1 except for 0x80..0x9F;
// the five bytes the code page leaves unused keep their own value, so every byte reads as one
// character and nothing is refused.
QString Windows1252(QByteArrayView bytes);

// A text file from outside: UTF-8 (a leading byte-order mark dropped) and, where that fails,
// Windows-1252.
QString Utf8OfWindows1252(QByteArrayView bytes);

} // namespace platform::CodePage
