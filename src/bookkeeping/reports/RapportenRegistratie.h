#pragma once
// The period reports' screens: the four statements, the report period dialog, the
// intra-community supplies list and the audit file.

namespace RapportenRegistratie {
void Registreer();
}
