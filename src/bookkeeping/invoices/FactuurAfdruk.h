#pragma once
// Prints a stored invoice or its packing slip: the text is made from the invoice's own rows
// (FactuurOpslag::LeesAfdruk, FactuurTekst) into AfdrukTekst and shown in the print preview under
// the current menu code with HuidigeSubKnop "Factuur" or "Pakbon". The invoice list and the
// invoice summary print through here, so both routes print the same text.
//
// Invoicing:
// - Mail of a print: the invoice print (`FactuurAfdruk::MaakTekst`) sets `AfdrukAdresNaam` to the
//   first name line of its address block, a dunning letter or statement to its debtor's name; the
//   mail composer opened from the preview takes it as the recipient's name.

#include <QString>

namespace FactuurAfdruk {

inline constexpr const char* Factuur = "Factuur";
inline constexpr const char* Pakbon = "Pakbon";

// The text of the invoice (`subKnop` "Factuur") or the packing slip ("Pakbon") into AfdrukTekst;
// false with the reason in LastError() when it cannot be made (nothing is printed then).
bool MaakTekst(qint64 factuur, const QString& subKnop);
// MaakTekst and the preview. A failure is reported in the status bar (red) and shows nothing.
bool Toon(qint64 factuur, const QString& subKnop);

} // namespace FactuurAfdruk
