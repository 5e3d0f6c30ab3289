#include "bookkeeping/vat/BTWRegistratie.h"

#include "bookkeeping/vat/module1ext_BTW.h"
#include "platform/ProcessState.h"

namespace BTWRegistratie {

void Registreer() {
    platform::ProcessState::RegistreerReset(&module1ext::ResetBTW, platform::ProcessState::Fase::Modules);
}

} // namespace BTWRegistratie
