/*
 * Returns the shared visit, history and report values to their declared defaults.
 */
#include "service/module1ext_Bezoek.h"

namespace module1ext {

void ResetBezoek() {
    ServiceGegevens = {};
    VorigeServiceDatum.clear();
    GekozenHistorieRegel = -1;
    LaatsteRapportGegevens = {};
    RapportTitel.clear();
    HuidigeRapportPagina = 1;
}

} // namespace module1ext
