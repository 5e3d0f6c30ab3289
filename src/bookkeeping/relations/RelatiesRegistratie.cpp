/*
 * Ties the relation screens to the names by which the menu code finds them, and hooks the relation
 * records into the process reset. Each line pairs one form class with its constant from
 * SchermNaam, so other code can ask for a screen by name without including its header. Nothing is
 * opened or read here; one call to Registreer does it all.
 */
#include "bookkeeping/relations/RelatiesRegistratie.h"

#include "bookkeeping/relations/frmAanmanenRelatiesNew.h"
#include "bookkeeping/relations/frmAlleRelatiesPostenNew.h"
#include "bookkeeping/relations/frmDebCreSubAdmNew.h"
#include "bookkeeping/relations/frmInfoTekstScherm.h"
#include "bookkeeping/relations/frmPositieAdres.h"
#include "bookkeeping/relations/frmPostenNew.h"
#include "bookkeeping/relations/frmRelatie.h"
#include "bookkeeping/relations/frmRelatieGrootboekKaartNew.h"
#include "bookkeeping/relations/frmRelatieLijst.h"
#include "bookkeeping/relations/frmRelatiePostenNew.h"
#include "bookkeeping/relations/frmRelatiesMenu.h"
#include "bookkeeping/relations/module1ext_Relaties.h"
#include "platform/ProcessState.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"

namespace RelatiesRegistratie {

// Has to run before any of these screens is asked for by name. A new relation screen needs its own
// line, and the class and the constant must belong together: a mismatched pair still compiles, but
// puts the wrong form under that name.
void Registreer() {
    MenuRoute::RegistreerScherm<frmRelatiesMenu>(QString(SchermNaam::frmRelatiesMenu));
    MenuRoute::RegistreerScherm<frmDebiteurenNew>(QString(SchermNaam::frmDebiteurenNew));
    MenuRoute::RegistreerScherm<frmCrediteurenNew>(QString(SchermNaam::frmCrediteurenNew));
    MenuRoute::RegistreerScherm<frmSubAdministratiesNew>(QString(SchermNaam::frmSubAdministratiesNew));
    MenuRoute::RegistreerScherm<frmDebiteur>(QString(SchermNaam::frmDebiteur));
    MenuRoute::RegistreerScherm<frmCrediteur>(QString(SchermNaam::frmCrediteur));
    MenuRoute::RegistreerScherm<frmSubAdministratie>(QString(SchermNaam::frmSubAdministratie));
    MenuRoute::RegistreerScherm<frmInfoTekstScherm>(QString(SchermNaam::frmInfoTekstScherm));
    MenuRoute::RegistreerScherm<frmPositieAdres>(QString(SchermNaam::frmPositieAdres));
    MenuRoute::RegistreerScherm<frmDebCreSubAdmNew>(QString(SchermNaam::frmDebCreSubAdmNew));
    MenuRoute::RegistreerScherm<frmRelatiePostenNew>(QString(SchermNaam::frmRelatiePostenNew));
    MenuRoute::RegistreerScherm<frmPostenNew>(QString(SchermNaam::frmPostenNew));
    MenuRoute::RegistreerScherm<frmAanmanenRelatiesNew>(QString(SchermNaam::frmAanmanenRelatiesNew));
    MenuRoute::RegistreerScherm<frmAlleRelatiesPostenNew>(QString(SchermNaam::frmAlleRelatiesPostenNew));
    MenuRoute::RegistreerScherm<frmRelatieGrootboekKaartNew>(QString(SchermNaam::frmRelatieGrootboekKaartNew));
    // The relation records are shared state that outlives a screen, so their clearing hangs on the
    // process reset and not on a form's unload. Only the function's address is handed over; no
    // record is cleared at this point.
    platform::ProcessState::RegistreerReset(&module1ext::ResetRelaties,
                                            platform::ProcessState::Fase::Modules);
}

} // namespace RelatiesRegistratie
