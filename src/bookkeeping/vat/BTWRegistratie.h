#pragma once
// What the VAT subsystem brings into the bookkeeping product: its screens by name, its menu
// handlers and the reset of its process-wide lookup results. Called by the product's
// composition (src/app); see ShellRegistratie.h for what a registration may do.

namespace BTWRegistratie {
void Registreer();
}
