/*
 * Registers the VAT screen classes with MenuRoute under their names and hands ResetBTW to
 * ProcessState for its Modules phase.
 */
#include "bookkeeping/vat/BTWRegistratie.h"

#include "bookkeeping/vat/frmBTWIndelingNew.h"
#include "bookkeeping/vat/frmBTWNew.h"
#include "bookkeeping/vat/frmBTWOmzetNew.h"
#include "bookkeeping/vat/module1ext_BTW.h"
#include "platform/ProcessState.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"

namespace BTWRegistratie {

void Registreer() {
    // The template argument picks the class and the string its name, so each pair must stay
    // matched.
    MenuRoute::RegistreerScherm<frmBTWNew>(QString(SchermNaam::frmBTWNew));
    MenuRoute::RegistreerScherm<frmBTWIndelingNew>(QString(SchermNaam::frmBTWIndelingNew));
    MenuRoute::RegistreerScherm<frmBTWOmzet1New>(QString(SchermNaam::frmBTWOmzet1New));
    MenuRoute::RegistreerScherm<frmBTWOmzet2New>(QString(SchermNaam::frmBTWOmzet2New));
    // Passes the function's address; the call itself is left to ProcessState.
    platform::ProcessState::RegistreerReset(&module1ext::ResetBTW, platform::ProcessState::Fase::Modules);
}

} // namespace BTWRegistratie
