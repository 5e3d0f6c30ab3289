/*
 * Ties the form class to its screen name, so the menu route can find it by that name.
 */
#include "bookkeeping/telebanking/TelebankingRegistratie.h"

#include "bookkeeping/telebanking/frmTeleBanking.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"

namespace TelebankingRegistratie {
void Registreer() {
    MenuRoute::RegistreerScherm<frmTeleBanking>(QString(SchermNaam::frmTeleBanking));
}
} // namespace TelebankingRegistratie
