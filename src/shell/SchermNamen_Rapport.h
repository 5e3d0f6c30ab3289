#pragma once
// The names of the service visit and report screens, in the screen-name family of SchermNamen.h;
// the print engine reaches the two report screens by these names.

#include <QLatin1String>

namespace SchermNaam {

inline constexpr QLatin1String frmServiceIVW{"frmServiceIVW"};               // visit entry
inline constexpr QLatin1String frmPreServiceRapport{"frmPreServiceRapport"}; // report data
inline constexpr QLatin1String frmServiceRapport{"frmServiceRapport"};       // report page

} // namespace SchermNaam
