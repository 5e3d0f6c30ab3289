#pragma once
// What the print engine brings into both products: the preview screen by name and the resets of
// its process-wide state (key hook, work-file state, line buffer). Called by the products'
// composition (src/app).

namespace UitvoerRegistratie {
void Registreer();
}
