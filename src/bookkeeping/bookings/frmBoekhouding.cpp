#include "bookkeeping/bookings/frmBoekhouding.h"

#include "platform/Database.h"
#include "shell/MDIForm1.h"
#include "shell/ModLogIn.h"
#include "shell/Product.h"
#include "shell/Registry.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Database.h"
#include "shell/module1ext_Locale.h"

frmBoekhouding::frmBoekhouding() : Form(TagBoekhouding) {
    setWindowTitle("Boekhouding");
}

void frmBoekhouding::Form_Load() {
    MDIForm1& main = MDIForm1::Instance();
    module1ext::EersteActivering = true;
    module1ext::DatabaseDirBevestigd = true;
    main.setWindowState(main.windowState() | Qt::WindowMaximized);
    // From here on Tag names the product; ToonMenuItems below reads it.
    main.Tag = TagBoekhouding;
    module1ext::ProgrammaVersie = QString::number(SUITE_VERSION_MAJOR) + QString::number(SUITE_VERSION_MINOR);
    main.setWindowTitle(Titel);
    main.PanelText(1, Panel1Tekst, Kleur::ActieveRand, Kleur::VensterTekst, 0);
    main.ToonMenuItems();
    module1ext::BoekhoudingGeladen = true;
    Registry::Instance().RegGet("Wachtwoord");
    ModLogIn::BepaalLoginModus();
    GetLocalInfo::BepaalScheidingsTekens();
    module1ext::OpenDatabase();
    module1ext::ControleerAdministratie(true);
}

void frmBoekhouding::Form_Unload() {
    if (module1ext::DatabaseVerbinding && module1ext::DatabaseVerbinding->IsOpen())
        module1ext::ControleerAdministratie(false);
}

void frmBoekhouding::StartFormActivate() {
    module1ext::EersteActivering = true;
    Activated();
    // Set whole, so a second login with another name does not stack the names.
    MDIForm1::Instance().setWindowTitle(module1ext::LoginNaam + QStringLiteral("  ") + Titel);
}
