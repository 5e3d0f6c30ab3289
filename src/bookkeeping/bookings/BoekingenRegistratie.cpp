#include "bookkeeping/bookings/BoekingenRegistratie.h"

#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "platform/ProcessState.h"
#include "shell/MenuRoute.h"
#include "shell/Product.h"

namespace BoekingenRegistratie {

void Registreer() {
    platform::ProcessState::RegistreerReset(&module1ext::ResetBoekingen,
                                            platform::ProcessState::Fase::Modules);
    MenuRoute::RegistreerScherm<frmBoekhouding>(QString::fromLatin1(TagBoekhouding));
}

} // namespace BoekingenRegistratie
