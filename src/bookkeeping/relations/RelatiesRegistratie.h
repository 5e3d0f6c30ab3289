#pragma once
// Registration of the relations subsystem: the relation lists, edit screens, relations menu,
// info-text editor and defaults screen by name, and the reset of the relation records.

namespace RelatiesRegistratie {
void Registreer();
}
