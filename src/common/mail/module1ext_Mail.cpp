/*
 * Puts the values handed to the mail screens back to their start state, debtor hooks included; the
 * mechanic look-up ZoekMonteurActie keeps whatever was set.
 */
#include "common/mail/module1ext_Mail.h"

namespace module1ext {

void ResetMail() {
    AfspraakMailen = false;
    MonteurOpAfkorting = false;
    ServiceSchermOpen = false;
    AgendaBevestigen = false;
    RouteLijstGegevens = {};
    BedrijfsEmail1.clear();
    BedrijfsEmail2.clear();
    BedrijfsWebsite.clear();
    BedrijfsExtraLocatie.clear();
    BedrijfsExtraAdres.clear();
    BedrijfsExtraTelefoon.clear();
    AfdrukAdresNaam.clear();
    BackupArchiefNaam.clear();
    BackupArchiefDelen.clear();
    MailDebiteur = {};
}

} // namespace module1ext
