#pragma once
// What the bookings subsystem brings into the bookkeeping product: its screens by name, the
// home screen frmBoekhouding first, and its menu handlers. Called by the product's composition
// (src/app); see ShellRegistratie.h for what a registration may do.

namespace BoekingenRegistratie {
void Registreer();
}
