#include "service/ServiceRegistratie.h"

#include "service/frmVorerezIrerized.h"
#include "shell/MenuRoute.h"
#include "shell/Product.h"

namespace ServiceRegistratie {

void Registreer() {
    MenuRoute::RegistreerScherm<frmVorerezIrerized>(QString::fromLatin1(TagService));
}

} // namespace ServiceRegistratie
