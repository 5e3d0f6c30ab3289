/*
 * Makes the mail screens known to the program by name and hands over two reset functions for the
 * Modules phase.
 */
#include "common/mail/MailRegistratie.h"

#include "common/mail/frmBulkMail.h"
#include "common/mail/frmMailBoekNew.h"
#include "common/mail/frmSendMail.h"
#include "common/mail/module1ext_Mail.h"
#include "platform/ProcessState.h"
#include "shell/MenuRoute.h"

namespace MailRegistratie {

void Registreer() {
    // The resets are passed as function pointers: registering them does not run them, so no mail
    // state is cleared here.
    platform::ProcessState::RegistreerReset(&frmSendMail::Reset, platform::ProcessState::Fase::Modules);
    platform::ProcessState::RegistreerReset(&module1ext::ResetMail, platform::ProcessState::Fase::Modules);
    MenuRoute::RegistreerScherm<frmSendMail>(QStringLiteral("frmSendMail"));
    MenuRoute::RegistreerScherm<frmBulkMail>(QStringLiteral("frmBulkMail"));
    MenuRoute::RegistreerScherm<frmMailBoekNew>(QStringLiteral("frmMailBoekNew"));
}

} // namespace MailRegistratie
