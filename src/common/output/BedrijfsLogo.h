#pragma once
// The company-logo switches of the open administration: which report kinds carry the logo
// picture bedrijfslogo.jpg of the program folder. The eight switches of
// module1ext::LogoSchakelaars are the columns logoperiode, logofactuur, logoaanmaning,
// logodagboek, logogrootboek, logosaldivdrekeningen, logoopenposten and logobtwoverzichten of
// TABELA (0 off, anything else on).

namespace BedrijfsLogo {

// Reads the eight switches from TABELA. Without an open administration nothing changes.
void getlogo();
// Writes the eight switches to TABELA in one statement; false when it could not.
bool ReplaceLogo();

} // namespace BedrijfsLogo
