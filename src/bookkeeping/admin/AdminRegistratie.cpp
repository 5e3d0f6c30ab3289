#include "bookkeeping/admin/AdminRegistratie.h"

#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdministratieOpenen.h"
#include "shell/module1ext_Database.h"

namespace AdminRegistratie {

void Registreer() {
    module1ext::OpenAdministratieActie = [](const QString& pad) { return AdministratieOpenen::Open(pad); };
    module1ext::MaakAdministratieActie = [] { AdminDatabase::MaakDatabase(); };
}

} // namespace AdminRegistratie
