// The screens that menu items and routines reach by name. A subsystem adds its screens here,
// one line each.
#include "shell/MenuRoute.h"

#include "bookkeeping/admin/frmVanDBFnaarMDB.h"
#include "shell/SplashScherm.h"
#include "shell/frmComputerNaam.h"
#include "shell/frmDownLoad.h"
#include "shell/frmNamefromIP.h"
#include "shell/frmTestDirectories.h"
#include "shell/frmWoordenBoek.h"
#include "shell/frmLogIn.h"
#include "shell/frmWachtwoord.h"

// Each call stores only a maker under the name; the form is fetched from FormRegistry when that
// maker runs, so registering builds no screen. The template's cast to Form needs the complete
// class, hence the header of each screen above.
void MenuRoute::RegistreerBekendeSchermen() {
    RegistreerScherm<frmComputerNaam>(QStringLiteral("frmComputerNaam"));
    RegistreerScherm<frmLogIn>(QStringLiteral("frmLogIn"));
    RegistreerScherm<frmWachtwoord>(QStringLiteral("frmWachtwoord"));
    RegistreerScherm<frmSplashKEL>(QStringLiteral("frmSplashKEL"));
    RegistreerScherm<frmSplashDUVA>(QStringLiteral("frmSplashDUVA"));
    // The compiler does not compare the text with the type: a misspelt name still builds, but a
    // lookup by the right name finds nothing.
    RegistreerScherm<frmVanDBFnaarMDB>(QStringLiteral("frmVanDBFnaarMDB"));
    RegistreerScherm<frmDownLoad>(QStringLiteral("frmDownLoad"));
    RegistreerScherm<frmWoordenBoek>(QStringLiteral("frmWoordenBoek"));
    RegistreerScherm<frmNamefromIP>(QStringLiteral("frmNamefromIP"));
    RegistreerScherm<frmTestDirectories>(QStringLiteral("frmTestDirectories"));
}
