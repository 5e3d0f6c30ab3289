#pragma once
// The process-wide values the journal list hands to the screens it opens (booking entry, the
// invoice choice, the journal overview, the bank statement import), and the second-press flag
// of the delete buttons. The current journal itself is module1ext::HuidigDagboek (five texts:
// code, kind, contra account, bank account, a further search term).

#include <QString>

namespace module1ext {

inline QString HuidigDagboekDocNr;        // "J" or "N": the journal opened works with document numbers
inline QString BankDagboekDatum;          // "dd-mm-yyyy": the last statement date of the chosen bank journal
inline bool VerwijderenGevraagd = false;  // a delete waits for its confirming second press

// Sets element `index` (0 to 4) of HuidigDagboek, making the list long enough first.
void ZetHuidigDagboek(int index, const QString& waarde);

void ResetDagboeken();

} // namespace module1ext
