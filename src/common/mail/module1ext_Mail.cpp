#include "common/mail/module1ext_Mail.h"

namespace module1ext {

void ResetMail() {
    AfspraakMailen = false;
    MonteurOpAfkorting = false;
    MonteurGegevens = {};
    RapportGegevens = {};
    RouteLijstGegevens = {};
    BedrijfsEmail2.clear();
    BedrijfsWebsite.clear();
    BedrijfsExtraLocatie.clear();
    BedrijfsExtraAdres.clear();
    BedrijfsExtraTelefoon.clear();
    AfdrukAdresNaam.clear();
    BackupArchiefNaam.clear();
    BackupArchiefDelen.clear();
}

} // namespace module1ext
