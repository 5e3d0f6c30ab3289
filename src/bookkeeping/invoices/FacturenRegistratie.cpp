/*
 * Ties each invoicing screen class to the name under which MenuRoute knows it, and hands
 * ProcessState the function that resets the invoicing values, all in one call of Registreer.
 */
#include "bookkeeping/invoices/FacturenRegistratie.h"

#include "bookkeeping/invoices/frmFactuurAfdrukken.h"
#include "bookkeeping/invoices/frmFactuurBekijkenNew.h"
#include "bookkeeping/invoices/frmFactuurKiezen.h"
#include "bookkeeping/invoices/frmFactuurenArtikelenNew.h"
#include "bookkeeping/invoices/frmKHVRegelsNew.h"
#include "bookkeeping/invoices/module1ext_Facturen.h"
#include "platform/ProcessState.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"

namespace FacturenRegistratie {

void Registreer() {
    MenuRoute::RegistreerScherm<frmKHVRegelsNew>(QString(SchermNaam::frmKHVRegelsNew));
    MenuRoute::RegistreerScherm<frmFactuurBekijkenNew>(QString(SchermNaam::frmFactuurBekijkenNew));
    MenuRoute::RegistreerScherm<frmFactuurAfdrukken>(QString(SchermNaam::frmFactuurAfdrukken));
    MenuRoute::RegistreerScherm<frmFactuurKiezen>(QString(SchermNaam::frmFactuurKiezen));
    MenuRoute::RegistreerScherm<frmFactuurenArtikelenNew>(QString(SchermNaam::frmFactuurenArtikelenNew));
    // Only the function's address is passed on: nothing is reset here, and ProcessState holds it
    // under the Modules phase. A screen added to invoicing needs its own line above.
    platform::ProcessState::RegistreerReset(&module1ext::ResetFacturen,
                                            platform::ProcessState::Fase::Modules);
}

} // namespace FacturenRegistratie
