#pragma once
// The company-logo switches of the open administration: which report kinds carry the logo
// picture bedrijfslogo.jpg of the program folder.

namespace BedrijfsLogo {

// Reads switches 0 to 6 of module1ext::LogoSchakelaars from TABELA (switch 7 has no column and
// keeps its value). Without an open administration nothing changes.
void getlogo();

} // namespace BedrijfsLogo
