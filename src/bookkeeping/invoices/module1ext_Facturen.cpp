/*
 * Puts the values the invoice screens share back to their starting state: empty texts and zero
 * numbers.
 */
#include "bookkeeping/invoices/module1ext_Facturen.h"

namespace module1ext {

void ResetFacturen() {
    FactuurTotalen = {};
    KopVoetRegelTeksten = {};
    KopVoetRegelUitlijning = {};
    KopRegelTekst.clear();
    HoofdRegelTekst.clear();
    VoetRegelTekst.clear();
    FactuurKiezenRegelNummer = 0;
    VanuitScherm.clear();
}

} // namespace module1ext
