#pragma once
// What the shell brings into either product: the resets of its own modules and of the platform
// services it is built on, its own screens by name (login, start password, splash, database
// computer) and the main window's own menu actions.
//
// Each subsystem folder has such a registration function (AdminRegistratie, BoekingenRegistratie,
// ServiceRegistratie, ...); the products' composition in src/app calls the ones of its product.
// A registration only stores names, makers and handlers (it opens no window) and may run again:
// it runs at start and after every reset of the process state.

namespace ShellRegistratie {
void Registreer();
}
