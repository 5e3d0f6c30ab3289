/*
 * Holds one shared line that ZetOpKolom overwrites in place and HaalTabRegel hands out and blanks.
 */
#include "common/output/AlternatieveTab.h"

namespace AlternatieveTab {

namespace {
QString regel(RegelBreedte, QLatin1Char(' '));
} // namespace

void InitTabRegel(int /*breedte*/) {
    regel = QString(RegelBreedte, QLatin1Char(' '));
}

QString ZetOpKolom(const QString& tekst, int kolom) {
    if (kolom < 1 || kolom > RegelBreedte) return tekst;
    const int van = kolom - 1;
    // Replacing as many characters as are inserted keeps the length at 400: at column 398 only
    // three characters of the text fit.
    const int aantal = std::min<int>(tekst.size(), RegelBreedte - van);
    regel.replace(van, aantal, tekst.left(aantal));
    return tekst;
}

QString HaalTabRegel() {
    const QString klaar = regel;
    regel = QString(RegelBreedte, QLatin1Char(' '));
    return klaar;
}

void Reset() {
    InitTabRegel(RegelBreedte);
}

} // namespace AlternatieveTab
