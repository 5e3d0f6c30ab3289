#pragma once
// What the administration subsystem brings into the bookkeeping product: its screens by name,
// its menu handlers and the services the shell reaches through hooks (how an administration
// file is opened (checked, upgraded, repaired), how a missing one is made, the demonstration
// administration of a new program folder), so the shell's routines use them without knowing the
// bookkeeping product. Called by the product's composition (src/app); see ShellRegistratie.h for
// what a registration may do. Calling it again changes nothing.

namespace AdminRegistratie {
void Registreer();
}
