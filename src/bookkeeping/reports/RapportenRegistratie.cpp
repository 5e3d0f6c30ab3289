/*
 * Links the name of each report screen to the class the menu router has to open for it, and adds a
 * cleanup step to the process-wide reset.
 */
#include "bookkeeping/reports/RapportenRegistratie.h"

#include "bookkeeping/reports/frmAuditFile.h"
#include "bookkeeping/reports/frmICLeveringenNew.h"
#include "bookkeeping/reports/frmPeriodeCijfers.h"
#include "bookkeeping/reports/frmPeriodeStaat.h"
#include "platform/ProcessState.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"

namespace RapportenRegistratie {

namespace {
void ResetKlok() {
    // The pointer is static, so it outlives the screens; clearing it keeps a value set earlier
    // from reaching statements opened after a reset.
    frmPeriodeStaat::Klok = nullptr;
}
} // namespace

// Each name here is the one the class hands to its base in its own constructor, so the two must
// change together.
void Registreer() {
    MenuRoute::RegistreerScherm<frmPeriodeBalansNew>(QString(SchermNaam::frmPeriodeBalansNew));
    MenuRoute::RegistreerScherm<frmPeriodeExplrekeningNew>(QString(SchermNaam::frmPeriodeExplrekeningNew));
    MenuRoute::RegistreerScherm<frmPeriodeVermogenNew>(QString(SchermNaam::frmPeriodeVermogenNew));
    MenuRoute::RegistreerScherm<frmSaldivandeRekeningenNew>(QString(SchermNaam::frmSaldivandeRekeningenNew));
    MenuRoute::RegistreerScherm<frmPeriodeCijfers>(QString(SchermNaam::frmPeriodeCijfers));
    MenuRoute::RegistreerScherm<frmICLeveringenNew>(QString(SchermNaam::frmICLeveringenNew));
    MenuRoute::RegistreerScherm<frmAuditFile>(QString(SchermNaam::frmAuditFile));
    platform::ProcessState::RegistreerReset(&ResetKlok, platform::ProcessState::Fase::Modules);
}

} // namespace RapportenRegistratie
