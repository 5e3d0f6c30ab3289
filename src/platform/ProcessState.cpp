#include "platform/ProcessState.h"

#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/vat/module1ext_BTW.h"
#include "common/grid/MousewheelExt.h"
#include "platform/DocumentOpener.h"
#include "platform/FileDialogService.h"
#include "platform/InputBlock.h"
#include "platform/MessageService.h"
#include "shell/FormRegistry.h"
#include "shell/MenuRoute.h"
#include "shell/Registry.h"
#include "shell/module1ext.h"

namespace platform::ProcessState {

void ResetAll() {
    // Forms first: their destructors may still read globals.
    FormRegistry::ResetAll();
    module1ext::Reset();
    module1ext::ResetBoekingen();
    module1ext::ResetBTW();
    Registry::Reset();
    MenuRoute::Reset();
    MessageService::Reset();
    FileDialogService::Reset();
    DocumentOpener::Reset();
    InputBlock::Reset();
    MousewheelExt::Reset();
}

} // namespace platform::ProcessState
