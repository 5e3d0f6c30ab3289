#pragma once
// Account 1999 is kept for the opening balance: an administration may hold one booking line on
// it. The booking screen and the account picker of the booking screen ask this rule whether
// the account may be entered.

#include <QString>
#include <QStringList>

namespace module1ext {

enum class Besluit1999 {
    Toegestaan,        // allowed
    AlleenBeginbalans, // refused: only in the opening-balance journal
    MaarEen,           // refused: there is already a line on 1999
};

struct Invoer1999 {
    QString scherm;           // "frmBalans1New", "frmGrootboekenNew" or another screen
    QString dagboekSoort;     // kind of the current journal ("B" opening balance)
    QString rekening;         // the account being entered (column 1 of the booking line)
    QStringList regelWaarden; // the line's cells when editing began (element 0 and 1 are read)
    int aantal1999 = 0;       // booking lines already on account 1999
};

// The decision alone.
Besluit1999 Beslis1999(const Invoer1999& invoer);

// Counts the lines on 1999 in the open administration, decides with the current journal and
// GridRegelWaarden, sets MagDoorgaan, CelGoedgekeurd (and for the picker HuidigeKolom and
// GridKolomIndex) and shows the refusal. True when the entry is refused.
bool Controleer1999Rekening(const QString& scherm, const QString& rekening);

} // namespace module1ext
