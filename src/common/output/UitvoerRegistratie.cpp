/*
 * Ties the print engine to the rest of the program: the process-state registry receives three
 * reset functions, one for the services phase and two for the modules phase, and the menu router
 * receives the preview screen.
 */
#include "common/output/UitvoerRegistratie.h"

#include "common/output/AlternatieveTab.h"
#include "common/output/Command.h"
#include "common/output/Preview.h"
#include "common/output/frmPreview.h"
#include "platform/ProcessState.h"
#include "shell/MenuRoute.h"

namespace UitvoerRegistratie {

void Registreer() {
    using platform::ProcessState::Fase;
    using platform::ProcessState::RegistreerReset;
    RegistreerReset(&Command::Reset, Fase::Diensten);
    RegistreerReset(&Preview::Reset, Fase::Modules);
    RegistreerReset(&AlternatieveTab::Reset, Fase::Modules);
    MenuRoute::RegistreerScherm<frmPreview>(QStringLiteral("frmPreview"));
}

} // namespace UitvoerRegistratie
