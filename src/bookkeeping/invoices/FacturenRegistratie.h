#pragma once
// Brings invoicing into the bookkeeping product: its screens by name and the reset of its
// process-wide values.

namespace FacturenRegistratie {
void Registreer();
}
