/*
 * Connects the administration code to the shell by filling its registries and hook variables.
 * Screens are registered by name, one menu action leads to AdminUpgrade, and the hooks forward to
 * AdministratieOpenen, AdminDatabase and BeginbalansOpbouw. The lambdas capture nothing and do
 * their work when called, so registration can come before an administration is open.
 */
#include "bookkeeping/admin/AdminRegistratie.h"
#include "bookkeeping/admin/AdminBackup.h"
#include "platform/ProcessState.h"

#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminUpgrade.h"
#include "bookkeeping/admin/AdministratieOpenen.h"
#include "bookkeeping/admin/AdministratieOverzicht.h"
#include "bookkeeping/admin/Beginbalans.h"
#include "bookkeeping/admin/frmAdministratieKenmerken.h"
#include "bookkeeping/admin/frmAdministratieKiezenNew.h"
#include "bookkeeping/admin/frmBackupenRestoreNew.h"
#include "bookkeeping/admin/frmBedrijfslogo.h"
#include "bookkeeping/admin/frmVanDBFnaarMDB.h"
#include "shell/EersteStart.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Database.h"

namespace AdminRegistratie {

void Registreer() {
    // Reset is handed over for later resets and also called directly below, so the first start
    // goes through the same routine as a later reset.
    platform::ProcessState::RegistreerReset(&AdminBackup::Reset, platform::ProcessState::Fase::Modules);
    AdminBackup::Reset();
    MenuRoute::RegistreerScherm<frmVanDBFnaarMDB>(QStringLiteral("frmVanDBFnaarMDB"));
    MenuRoute::RegistreerScherm<frmAdministratieKiezenNew>(QString(SchermNaam::frmAdministratieKiezenNew));
    MenuRoute::RegistreerScherm<frmBackupenRestoreNew>(QString(SchermNaam::frmBackupenRestoreNew));
    MenuRoute::RegistreerScherm<frmBedrijfslogo>(QString(SchermNaam::frmBedrijfslogo));
    MenuRoute::RegistreerScherm<frmAdministratieKenmerken>(QString(SchermNaam::frmAdministratieKenmerken));
    frmAdministratieKiezenNew::MaakBeginbalansAanActie = [](const QString& bron, const QDate& datum) {
        // Opening balances are written into the administration that is open now; without a
        // connection the caller gets Mislukt with a reason, and the source is not looked up.
        if (!module1ext::DatabaseVerbinding)
            return frmAdministratieKiezenNew::Beginbalans{
                frmAdministratieKiezenNew::Beginbalans::Uitkomst::Mislukt, 0,
                QStringLiteral("de nieuwe administratie is niet geopend")};
        // The open connection is the target, while bron names the source, looked up under the
        // current database folder.
        return BeginbalansOpbouw::Maak(
            *module1ext::DatabaseVerbinding,
            AdministratieOverzicht::DatabaseVan(module1ext::HuidigeDatabaseDir, bron), datum);
    };

    MenuRoute::RegistreerActie(QStringLiteral("mnuDatabaseAanpassen"),
                               [] { AdminUpgrade::mnuDatabaseAanpassen_Click(); });

    // These are plain assignments: a second registration replaces each hook with an equal one.
    module1ext::OpenAdministratieActie = [](const QString& pad) { return AdministratieOpenen::Open(pad); };
    module1ext::MaakAdministratieActie = [] { AdminDatabase::MaakDatabase(); };
    EersteStart::VulDatabaseMap = [](const QString& databaseMap) { return AdminDatabase::MaakDemo(databaseMap); };
}

} // namespace AdminRegistratie
