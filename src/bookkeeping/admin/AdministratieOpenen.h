#pragma once
// The one way the bookkeeping product opens an administration file, whichever road leads there
// (start-up, the chooser, a restore, a copy): a file swap that a killed program left halfway is
// finished or undone, the file is opened, its version is checked and an older layout is upgraded
// (its messages, input blocked, a progress bar for a long upgrade) before DatabaseVerbinding is
// set, so no record class ever reads an old layout. A file that is there but cannot be opened is
// handed to the repair.

#include "shell/module1ext_Database.h"

#include <QString>

namespace AdministratieOpenen {

// Opens the administration file `pad` (of administration HuidigeDatabaseNaam). On Geopend,
// DatabaseVerbinding is open on it and in the current layout; otherwise it is left as it was and
// the reason has been shown.
module1ext::OpenUitkomst Open(const QString& pad);

// From this many rows in the administration's tables the upgrade shows a progress bar in the
// status bar.
inline constexpr qint64 VoortgangVanafRijen = 20000;

} // namespace AdministratieOpenen
