/*
 * Lets MenuRoute open the journal list and the journal definition screen by their names, and has
 * the journal hand-over values cleared in the Modules phase of a process reset.
 */
#include "bookkeeping/journals/DagboekenRegistratie.h"

#include "bookkeeping/journals/frmDagBoek.h"
#include "bookkeeping/journals/frmDagBoekenNew.h"
#include "bookkeeping/journals/module1ext_Dagboeken.h"
#include "platform/ProcessState.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"

namespace DagboekenRegistratie {

void Registreer() {
    MenuRoute::RegistreerScherm<frmDagBoekenNew>(QString(SchermNaam::frmDagBoekenNew));
    MenuRoute::RegistreerScherm<frmDagBoek>(QString(SchermNaam::frmDagBoek));
    platform::ProcessState::RegistreerReset(&module1ext::ResetDagboeken, platform::ProcessState::Fase::Modules);
}

} // namespace DagboekenRegistratie
