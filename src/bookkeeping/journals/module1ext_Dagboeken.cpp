/*
 * Pads HuidigDagboek to five texts before one is set, and clears the values handed to opened
 * screens; HuidigDagboek itself keeps its content.
 */
#include "bookkeeping/journals/module1ext_Dagboeken.h"

#include "shell/module1ext.h"

namespace module1ext {

void ZetHuidigDagboek(int index, const QString& waarde) {
    if (index < 0 || index > 4) return;
    while (HuidigDagboek.size() < 5)
        HuidigDagboek << QString();
    HuidigDagboek[index] = waarde;
}

void ResetDagboeken() {
    HuidigDagboekDocNr.clear();
    BankDagboekDatum.clear();
    VerwijderenGevraagd = false;
}

} // namespace module1ext
