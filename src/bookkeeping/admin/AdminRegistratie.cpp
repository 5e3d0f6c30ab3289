#include "bookkeeping/admin/AdminRegistratie.h"

#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminUpgrade.h"
#include "bookkeeping/admin/AdministratieOpenen.h"
#include "bookkeeping/admin/frmAdministratieKiezenNew.h"
#include "bookkeeping/admin/frmVanDBFnaarMDB.h"
#include "shell/EersteStart.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext_Database.h"

namespace AdminRegistratie {

void Registreer() {
    MenuRoute::RegistreerScherm<frmVanDBFnaarMDB>(QStringLiteral("frmVanDBFnaarMDB"));
    MenuRoute::RegistreerScherm<frmAdministratieKiezenNew>(QString(SchermNaam::frmAdministratieKiezenNew));
    frmAdministratieKiezenNew::MaakBeginbalansAanActie = nullptr; // filled by the settings screens' subsystem

    MenuRoute::RegistreerActie(QStringLiteral("mnuDatabaseAanpassen"),
                               [] { AdminUpgrade::mnuDatabaseAanpassen_Click(); });

    module1ext::OpenAdministratieActie = [](const QString& pad) { return AdministratieOpenen::Open(pad); };
    module1ext::MaakAdministratieActie = [] { AdminDatabase::MaakDatabase(); };
    EersteStart::VulDatabaseMap = [](const QString& databaseMap) { return AdminDatabase::MaakDemo(databaseMap); };
}

} // namespace AdminRegistratie
