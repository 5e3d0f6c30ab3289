#pragma once
// The results of the VAT lookup (BTW::GetBTW), kept process-wide as the screens that handle VAT
// read them: the account and rate of every code, and of the code asked last. Every lookup
// overwrites them, whichever screen made it.

#include <QString>
#include <QtGlobal>
#include <array>

namespace module1ext {

// Highest VAT code the lookup serves; the arrays are indexed by code, element 0 holds "0".
inline constexpr int HoogsteBTWCode = 20;

inline std::array<QString, HoogsteBTWCode + 1> BTWRekeningen;   // VAT account per code, as text
inline std::array<QString, HoogsteBTWCode + 1> BTWPercentages;  // rate per code, decimal comma
inline qint64 HuidigBTWRekening = 0;                             // account of the code asked last
inline double HuidigBTWPercentage = 0;                           // rate of the code asked last

void ResetBTW();

} // namespace module1ext
