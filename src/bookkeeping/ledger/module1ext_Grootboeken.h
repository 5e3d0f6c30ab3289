#pragma once
// Process-wide values of the chart of accounts that the ledger screens, the booking screen and
// the account lists share.

#include <QString>

namespace module1ext {

inline bool AlleenOmzetRekeningen = false; // account lists show revenue accounts (kind O) only
inline QString HuidigeRekeningNaam;         // name of the account looked up last
inline QString HuidigeRekeningSoort;        // kind of the account chosen last
inline QString BewaardeActie;               // the booking screen's edit mode while a picker is open
inline bool VerwijderBevestigen = false;    // a delete waits for its second press
inline qint64 VorigeRegelRekening = 0;      // the account the picker starts on (previous line's)

void ResetGrootboeken();

} // namespace module1ext
