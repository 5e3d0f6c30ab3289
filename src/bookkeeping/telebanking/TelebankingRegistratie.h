#pragma once
// The telebanking subsystem's registration: the screen the journal list opens by name.
namespace TelebankingRegistratie {
void Registreer();
}
