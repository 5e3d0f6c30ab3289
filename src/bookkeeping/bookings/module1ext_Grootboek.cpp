/*
 * Puts the shared ledger results back to the values they have at program start.
 */
#include "bookkeeping/bookings/module1ext_Grootboek.h"

namespace module1ext {

void ResetGrootboek() {
    OntbrekendeRekening = false;
    CenDSubAdminRekening = {};
    VerschilDagboeken.clear();
    VorigRekeningNummer = QStringLiteral("0");
}

} // namespace module1ext
