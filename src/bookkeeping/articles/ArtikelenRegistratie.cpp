/*
 * Makes the article, article-group and revenue screens available by name, and registers the reset
 * that returns the module's shared invoice-entry state to its starting values.
 */
#include "bookkeeping/articles/ArtikelenRegistratie.h"

#include "bookkeeping/articles/frmArtikelGroepenNew.h"
#include "bookkeeping/articles/frmArtikelenNew.h"
#include "bookkeeping/articles/frmOmzetCijfersNew.h"
#include "bookkeeping/articles/module1ext_Artikelen.h"
#include "platform/ProcessState.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"

namespace module1ext {
// The chosen VAT code goes back to -1 because 0 is itself a valid code.
void ResetArtikelen() {
    FactuurArtikelNummer = 0;
    GekozenBTWCode = -1;
    VrijeTekstRegel = false;
    BewaardeComboKolom = 7;
}
} // namespace module1ext

namespace ArtikelenRegistratie {

void Registreer() {
    MenuRoute::RegistreerScherm<frmArtikelenNew>(QString(SchermNaam::frmArtikelenNew));
    MenuRoute::RegistreerScherm<frmArtikelGroepenNew>(QString(SchermNaam::frmArtikelGroepenNew));
    MenuRoute::RegistreerScherm<frmOmzetCijfersNew>(QString(SchermNaam::frmOmzetCijfersNew));
    // Only the function's address is handed over; nothing is reset at this point.
    platform::ProcessState::RegistreerReset(&module1ext::ResetArtikelen,
                                            platform::ProcessState::Fase::Modules);
}

} // namespace ArtikelenRegistratie
