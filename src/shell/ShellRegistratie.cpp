/*
 * Hands the shell's reset functions to the process state, and its screens and one menu action to
 * the menu route. What is passed on is function addresses, class types and a small handler, so the
 * work itself happens later, when a reset runs or a screen or action is asked for.
 */
#include "shell/ShellRegistratie.h"

#include "platform/DocumentOpener.h"
#include "platform/FileDialogService.h"
#include "platform/InputBlock.h"
#include "platform/MessageService.h"
#include "platform/ProcessState.h"
#include "shell/FormRegistry.h"
#include "shell/HelpPaginas.h"
#include "shell/HtmlHelp.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/MousewheelExt.h"
#include "shell/Registry.h"
#include "shell/SchermAanpassing.h"
#include "shell/SplashScherm.h"
#include "shell/frmComputerNaam.h"
#include "shell/frmDownLoad.h"
#include "shell/frmLogIn.h"
#include "shell/frmNamefromIP.h"
#include "shell/frmTestDirectories.h"
#include "shell/frmWachtwoord.h"
#include "shell/frmWoordenBoek.h"
#include "shell/module1ext.h"

namespace ShellRegistratie {

void Registreer() {
    using platform::ProcessState::Fase;
    using platform::ProcessState::RegistreerReset;
    // The phase sorts the resets into screens, modules and services; a new reset belongs in the
    // group of the thing it clears.
    RegistreerReset(&FormRegistry::ResetAll, Fase::Schermen);
    RegistreerReset(&module1ext::Reset, Fase::Modules);
    RegistreerReset(&Registry::Reset, Fase::Modules);
    RegistreerReset(&MenuRoute::Reset, Fase::Modules);
    RegistreerReset(&SchermAanpassing::Reset, Fase::Modules);
    RegistreerReset(&platform::MessageService::Reset, Fase::Diensten);
    RegistreerReset(&platform::FileDialogService::Reset, Fase::Diensten);
    RegistreerReset(&platform::DocumentOpener::Reset, Fase::Diensten);
    RegistreerReset(&platform::InputBlock::Reset, Fase::Diensten);
    RegistreerReset(&MousewheelExt::Reset, Fase::Diensten);
    RegistreerReset(&HelpPaginas::WachtOpPaginas, Fase::Diensten);

    // The template argument gives the class and the string the name it is registered under. The
    // compiler does not check that they agree, so a renamed screen needs both changed, along with
    // the name its constructor passes to Form.
    MenuRoute::RegistreerScherm<frmComputerNaam>(QStringLiteral("frmComputerNaam"));
    MenuRoute::RegistreerScherm<frmLogIn>(QStringLiteral("frmLogIn"));
    MenuRoute::RegistreerScherm<frmWachtwoord>(QStringLiteral("frmWachtwoord"));
    MenuRoute::RegistreerScherm<frmSplashKEL>(QStringLiteral("frmSplashKEL"));
    MenuRoute::RegistreerScherm<frmSplashDUVA>(QStringLiteral("frmSplashDUVA"));
    MenuRoute::RegistreerScherm<frmDownLoad>(QStringLiteral("frmDownLoad"));
    MenuRoute::RegistreerScherm<frmWoordenBoek>(QStringLiteral("frmWoordenBoek"));
    MenuRoute::RegistreerScherm<frmNamefromIP>(QStringLiteral("frmNamefromIP"));
    MenuRoute::RegistreerScherm<frmTestDirectories>(QStringLiteral("frmTestDirectories"));
    HtmlHelp::Koppel(); // the help items open their pages in the help window

    // The main window is looked up when the action runs, not while registering, and the handler
    // holds no pointer to it.
    MenuRoute::RegistreerActie(QStringLiteral("mnuSelecterenNAWGegevens"),
                               [] { MDIForm1::Instance().mnuSelecterenNAWGegevens_Click(); });
}

} // namespace ShellRegistratie
