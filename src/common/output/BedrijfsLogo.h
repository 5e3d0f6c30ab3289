#pragma once
// The company-logo switches of the open administration: which report kinds carry the logo
// picture bedrijfslogo.jpg of the program folder. The eight switches of
// module1ext::LogoSchakelaars are the columns logoperiode, logofactuur, logoaanmaning,
// logodagboek, logogrootboek, logosaldivdrekeningen, logoopenposten and logobtwoverzichten of
// TABELA (0 off, anything else on).
//
// Opening balance, backup and restore, logo switches:
// - Logo switches: `BedrijfsLogo::getlogo`/`ReplaceLogo` read and write all eight `LogoSchakelaars`
//   (the eighth in `TABELA.logobtwoverzichten`); the screen `frmBedrijfslogo` turns them with Enter
//   or a click on the mark and stores them on every key and click.

namespace BedrijfsLogo {

// Reads the eight switches from TABELA. Without an open administration nothing changes.
void getlogo();
// Writes the eight switches to TABELA in one statement; false when it could not.
bool ReplaceLogo();

} // namespace BedrijfsLogo
