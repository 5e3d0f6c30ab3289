#pragma once
// What the administration folder hands to the shell at start-up: how an administration file is
// opened (checked, upgraded, repaired) and how a missing one is made, so the shell's database
// routines use them without knowing the bookkeeping product.

namespace AdminRegistratie {

// Sets the shell's hooks; calling it again changes nothing.
void Registreer();

} // namespace AdminRegistratie
