#pragma once
// Whole characters where text is cut to a width or typed key by key: a character outside the
// first plane (an emoji) is two UTF-16 units, and half of it must never reach a cell or a file.

#include <QString>

namespace platform {

// `tekst` cut to at most `breedte` UTF-16 units, on a whole character: a pair that the width would
// split goes whole.
inline QString KnipOpBreedte(const QString& tekst, qsizetype breedte) {
    if (breedte < 0 || tekst.size() <= breedte) return tekst;
    qsizetype n = breedte;
    if (n > 0 && tekst.at(n - 1).isHighSurrogate() && tekst.at(n).isLowSurrogate()) --n;
    return tekst.left(n);
}

// `tekst` cut to at most `tekens` characters as the database counts them, one per code point (an
// emoji is one): the width of a text column. A pair goes whole.
inline QString KnipOpTekens(const QString& tekst, qsizetype tekens) {
    if (tekens < 0 || tekst.size() <= tekens) return tekst;
    qsizetype i = 0;
    for (qsizetype k = 0; k < tekens && i < tekst.size(); ++k)
        i += tekst.at(i).isHighSurrogate() && i + 1 < tekst.size() && tekst.at(i + 1).isLowSurrogate() ? 2 : 1;
    return tekst.left(i);
}

// The text of one character code (a Unicode code point, as the grid's key handling passes it);
// empty for 0.
inline QString TekenTekst(int code) {
    const char32_t c = char32_t(code);
    return code > 0 ? QString::fromUcs4(&c, 1) : QString();
}

} // namespace platform
