#pragma once
// The rules of booking entry that need no window: date completion, the period text, the VAT part
// of an amount, the amount limit, the VAT code groups and the test that lets a line be deleted.
// The booking screen (frmBalans1New) calls them with its cells; tests call them directly.

#include "platform/Bedrag.h"

#include <QString>
#include <optional>

namespace BoekingRegels {

// The date cell completed after Enter: a partly typed date ("05-##-####", "05-03-####", nothing
// typed "##-##-####") takes its missing parts from the date above (a later row) or today (the
// first row); an impossible day or month gives "#" back in the parts to retype and sets
// `opnieuw` (entry stays in the date column). A valid date, or text that fits no case, is
// returned unchanged.
QString VulDatumAan(const QString& tekst, const QString& datumBoven, const QString& vandaag, bool eersteRij,
                    bool& opnieuw);

// "Dit betreft boekingen in het eerste kwartaal." and the other period texts; van and tot as
// "dd-mm-yyyy", boekjaar four digits.
QString PeriodeTekst(const QString& van, const QString& tot, const QString& boekjaar);

// The VAT part A * p / (100 + p) of an amount including VAT, on cents, rounded half away from
// zero (p may have decimals: 17,5).
platform::Bedrag BtwDeel(platform::Bedrag bedrag, double percentage);

// An amount beyond what the ledger holds (below -10,000,000,000 or above 10,000,000,000).
bool IsBedragTeGroot(platform::Bedrag bedrag);

// VAT codes 1-20: payable (VAT on sales: remainder 1 or 2 by 4) or reclaimable (remainder 3 or 0).
bool IsAfTeDragen(int code);
bool IsVoorbelasting(int code);

// May a stored line be deleted? An ordinary line when its amount plus its VAT amount rounded to a
// whole number (halves to the even number) is 0; an imported bank line when its amount is 0.
bool MagRegelWeg(platform::Bedrag bedrag, platform::Bedrag btwBedrag, bool bankImport);

// An amount text as the grid shows it: "#0.00" with the user's decimal sign.
QString BedragTekst(platform::Bedrag bedrag);
// A cell read as an amount (the user's decimal sign, or a point); nullopt for no amount.
std::optional<platform::Bedrag> LeesBedrag(const QString& tekst);
// A cell read as a whole number (leading zeros and blanks allowed); nullopt for anything else.
std::optional<qint64> LeesGetal(const QString& tekst);
// A cell read as a date "dd-mm-yyyy".
bool IsDatum(const QString& tekst);

} // namespace BoekingRegels
