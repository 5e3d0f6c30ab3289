#pragma once
// The values the invoice screens hand to each other and to the prints: the invoice's amounts,
// the print address, the print lines and their text blocks. The invoice number, date and
// debtor being worked on are the booking line's values (module1ext_Boekingen.h).

#include "bookkeeping/invoices/FactuurBedragen.h"

#include <QString>
#include <array>

namespace module1ext {

// The amounts of the invoice the editor, the summary or the print computed last.
inline FactuurBedragen::Totalen FactuurTotalen;

// The print lines as the last build took them (text and CR LF) or as the line editor is about
// to write them (text only), and the alignments it writes; index 1..75.
inline std::array<QString, 76> KopVoetRegelTeksten;
inline std::array<QString, 76> KopVoetRegelUitlijning;
// The text blocks of the last build: header, dunning body and footer, lines ending in CR LF.
inline QString KopRegelTekst;
inline QString HoofdRegelTekst;
inline QString VoetRegelTekst;

// The line number of the invoice's debtor line as the invoice choice last confirmed it
// (frmFactuurKiezen.cpFactuurRegelnr); the line editor's closed check reads it. 0: none.
inline qint64 FactuurKiezenRegelNummer = 0;
// Where the current invoice entry came from: "VanuitfrmFactuurKiezen" (the boxes were walked
// with Enter) or "VanuitfrmFactuurBekijken" (a list was opened with the arrow keys).
inline QString VanuitScherm;

void ResetFacturen();

} // namespace module1ext
