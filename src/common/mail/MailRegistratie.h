#pragma once
// What mail brings into both products: the composer, bulk mail and the mail book by name, and
// the reset of the composer's hand-over state. Called by the products' composition (src/app).

namespace MailRegistratie {
void Registreer();
}
