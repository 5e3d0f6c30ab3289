#pragma once
// Registration of the journals: the journal list and the journal definition screen by name,
// and the reset of the journal hand-over values.

namespace DagboekenRegistratie {
void Registreer();
}
