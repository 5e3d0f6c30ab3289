#pragma once
// Process-wide values that the article screens share with the invoice line editor they serve as
// picker: what the editor hands over before it shows the picker, and what a pick hands back.

#include <QtGlobal>

namespace module1ext {

inline qint64 FactuurArtikelNummer = 0; // the editor's article number of its current line
inline int GekozenBTWCode = -1;         // the picked article's VAT code; -1: none picked
inline bool VrijeTekstRegel = false;    // the editor's current line is a free-text line
inline int BewaardeComboKolom = 7;      // the editor's own drop-down column, given back on closing

void ResetArtikelen();

} // namespace module1ext
