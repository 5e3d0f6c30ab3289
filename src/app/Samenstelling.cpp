/*
 * Turns a product choice into a fixed series of subsystem registrations: Voor picks the list, and
 * each entry goes through onderdeel, which hands the function to ProcessState for later resets and
 * runs it at once if it was accepted.
 */
#include "app/Samenstelling.h"

#include "bookkeeping/admin/AdminRegistratie.h"
#include "bookkeeping/articles/ArtikelenRegistratie.h"
#include "bookkeeping/bookings/BoekingenRegistratie.h"
#include "bookkeeping/invoices/FacturenRegistratie.h"
#include "bookkeeping/journals/DagboekenRegistratie.h"
#include "bookkeeping/ledger/LedgerRegistratie.h"
#include "bookkeeping/relations/RelatiesRegistratie.h"
#include "bookkeeping/reports/RapportenRegistratie.h"
#include "bookkeeping/telebanking/TelebankingRegistratie.h"
#include "bookkeeping/vat/BTWRegistratie.h"
#include "common/mail/MailRegistratie.h"
#include "common/output/UitvoerRegistratie.h"
#include "platform/ProcessState.h"
#include "service/ServiceRegistratie.h"
#include "shell/ShellRegistratie.h"

namespace Samenstelling {

namespace {
// Runs a subsystem's registration and keeps it for every later reset; a subsystem both
// products hold (the shell) is registered once.
void onderdeel(void (*registreer)()) {
    // The immediate call hangs on the result: Boekhouding() followed by Service() passes the
    // shell's function twice, and a false answer the second time skips the call. A plain function
    // pointer carries no captured state, so keeping it for later resets leaves no lifetime to
    // manage.
    if (platform::ProcessState::RegistreerReset(registreer, platform::ProcessState::Fase::Registraties))
        registreer();
}
} // namespace

void Boekhouding() {
    onderdeel(&ShellRegistratie::Registreer);
    onderdeel(&UitvoerRegistratie::Registreer);
    onderdeel(&MailRegistratie::Registreer);
    onderdeel(&AdminRegistratie::Registreer);
    onderdeel(&BoekingenRegistratie::Registreer);
    onderdeel(&BTWRegistratie::Registreer);
    onderdeel(&DagboekenRegistratie::Registreer);
    onderdeel(&LedgerRegistratie::Registreer);
    onderdeel(&RelatiesRegistratie::Registreer);
    onderdeel(&ArtikelenRegistratie::Registreer);
    onderdeel(&FacturenRegistratie::Registreer);
    onderdeel(&RapportenRegistratie::Registreer);
    onderdeel(&TelebankingRegistratie::Registreer);
}

void Service() {
    // These first three registrations are the ones Boekhouding() also makes; a subsystem both
    // products need must be listed in both functions.
    onderdeel(&ShellRegistratie::Registreer);
    onderdeel(&UitvoerRegistratie::Registreer);
    onderdeel(&MailRegistratie::Registreer);
    onderdeel(&ServiceRegistratie::Registreer);
}

void Voor(Product product) {
    // Every value other than Boekhouding takes the Service branch, so a product added to the enum
    // needs its own case here.
    if (product == Product::Boekhouding)
        Boekhouding();
    else
        Service();
}

} // namespace Samenstelling
