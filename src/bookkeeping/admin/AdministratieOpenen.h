#pragma once
// The one way the bookkeeping product opens an administration file, whichever road leads there
// (start-up, the chooser, a restore, a copy): a file swap that a killed program left halfway is
// finished or undone, the file is opened, its version is checked and an older layout is upgraded
// (its messages, input blocked, a progress bar for a long upgrade) before DatabaseVerbinding is
// set, so no record class ever reads an old layout. A file that is there but cannot be opened is
// handed to the repair.
//
// Administration databases:
// - Opening: `AdministratieOpenen::Open(pad)` is the one way the product opens an administration
//   file; the shell's `OpenDatabase` reaches it through the hook `module1ext::OpenAdministratieActie`
//   (and the repair makes a missing file through `MaakAdministratieActie`), both set by
//   `AdminRegistratie::Registreer()` (called from `frmBoekhouding`'s load until the product's
//   registration in src/app takes it over). It finishes an interrupted file swap (one another
//   program still has under way when the wait ends leaves the file unopened, with the red
//   `InGebruikBijVervangen`), opens the file (one
//   that does not open goes to `HerstelDatabase`, once), takes a file without tables as not made (the
//   chooser), and upgrades an older version with `AdminUpgrade::PasAanMetMelding` ("Even geduld
//   alstublieft...", the upgrade's own message and journal guard, input blocked, a progress bar
//   "Voortgang" in the status bar from 20,000 rows) before `DatabaseVerbinding` is set; a failed
//   upgrade leaves it unopened with the red reason.

#include "shell/module1ext_Database.h"

#include <QString>

namespace AdministratieOpenen {

// Opens the administration file `pad` (of administration HuidigeDatabaseNaam). On Geopend,
// DatabaseVerbinding is open on it and in the current layout; otherwise it is left as it was and
// the reason has been shown.
module1ext::OpenUitkomst Open(const QString& pad);

// Said when another program restores or repairs the administration's file all the while the
// opening waits for it: the administration is not opened, so nothing is written into a file that
// is about to be replaced.
inline constexpr const char* InGebruikBijVervangen =
    "De administratie %1 wordt door een ander programma teruggezet of hersteld en is niet geopend. "
    "Probeer het over enige tijd opnieuw.";

// From this many rows in the administration's tables the upgrade shows a progress bar in the
// status bar.
inline constexpr qint64 VoortgangVanafRijen = 20000;

} // namespace AdministratieOpenen
