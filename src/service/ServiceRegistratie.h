#pragma once
// What the service subsystem brings into the service product: its screens by name, the home
// screen frmVorerezIrerized first, and its menu handlers. Called by the product's composition
// (src/app); see ShellRegistratie.h for what a registration may do.

namespace ServiceRegistratie {
void Registreer();
}
