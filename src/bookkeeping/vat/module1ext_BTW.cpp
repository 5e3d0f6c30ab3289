/*
 * Clears the process-wide VAT results; element 0 also becomes empty, not "0".
 */
#include "bookkeeping/vat/module1ext_BTW.h"

namespace module1ext {

void ResetBTW() {
    BTWRekeningen.fill(QString());
    BTWPercentages.fill(QString());
    HuidigBTWRekening = 0;
    HuidigBTWPercentage = 0;
}

} // namespace module1ext
