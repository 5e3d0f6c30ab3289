/*
 * Puts the process-wide values of the current booking line, invoice and article back to empty,
 * zero or false.
 */
#include "bookkeeping/bookings/module1ext_Boekingen.h"

namespace module1ext {

// BerekenPeriodeCijfersActie stays set, as callers would otherwise find the computation
// unavailable. A value added to the header needs its own line here.
void ResetBoekingen() {
    HuidigRegelNummer.clear();
    HuidigRekeningNummer.clear();
    HuidigeBoekingsDatum.clear();
    HuidigFactuurNummer.clear();
    HuidigeOmschrijving.clear();
    HuidigRelatieNummer = 0;
    HuidigeBTWCode = 0;
    HuidigeKostenPlaats = 0;
    HuidigePeriode = 0;
    HuidigeTegenRekening = 0;
    HuidigBedrag = {};
    HuidigBTWBedrag = {};
    VolgendFactuurNummer.clear();
    FactuurBestaat = false;
    FactuurDebiteurNummer = 0;
    AfleverDebiteurNummer = 0;
    FactuurRegelRekening = 0;
    FactuurRegelBedrag.clear();
    FactuurBetreft.clear();
    FactuurRelatieNummers = {};
    FactuurKiezenDatum.clear();
    MutatieOverzichtDatum.clear();
    ArtikelGegevens = {};
}

} // namespace module1ext
