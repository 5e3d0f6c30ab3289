/*
 * Makes the six ledger screens known to MenuRoute, each under its name from SchermNaam, and hands
 * ProcessState the reset of the ledger's module values. Registreer has to run before any of these
 * screens is asked for by name.
 */
#include "bookkeeping/ledger/LedgerRegistratie.h"

#include "bookkeeping/ledger/frmGrootboekGroepenNew.h"
#include "bookkeeping/ledger/frmGrootboekenNew.h"
#include "bookkeeping/ledger/frmGrootboekenOmschrijvingNew.h"
#include "bookkeeping/ledger/frmGrootboekenmetSubadminNew.h"
#include "bookkeeping/ledger/frmKostenPlaatsNew.h"
#include "bookkeeping/ledger/frmRekeningenSchemaNew.h"
#include "bookkeeping/ledger/module1ext_Grootboeken.h"
#include "platform/ProcessState.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"

namespace LedgerRegistratie {

void Registreer() {
    MenuRoute::RegistreerScherm<frmGrootboekenNew>(QString(SchermNaam::frmGrootboekenNew));
    MenuRoute::RegistreerScherm<frmGrootboekGroepenNew>(QString(SchermNaam::frmGrootboekGroepenNew));
    MenuRoute::RegistreerScherm<frmGrootboekenOmschrijvingNew>(QString(SchermNaam::frmGrootboekenOmschrijvingNew));
    MenuRoute::RegistreerScherm<frmGrootboekenmetSubadminNew>(QString(SchermNaam::frmGrootboekenmetSubadminNew));
    MenuRoute::RegistreerScherm<frmKostenPlaatsNew>(QString(SchermNaam::frmKostenPlaatsNew));
    MenuRoute::RegistreerScherm<frmRekeningenSchemaNew>(QString(SchermNaam::frmRekeningenSchemaNew));
    // Only the address of ResetGrootboeken is passed; nothing is reset here. The reset is filed
    // under the phase Modules.
    platform::ProcessState::RegistreerReset(&module1ext::ResetGrootboeken, platform::ProcessState::Fase::Modules);
}

} // namespace LedgerRegistratie
