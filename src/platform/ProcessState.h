#pragma once
// The process-wide state of the original lives in module globals and single form instances.
// Tests need a clean process between cases, and the program releases its screens and
// connection before Qt goes. Every module that keeps such state has its reset registered here
// by the registration function of the subsystem that brings it into the program (the shell's
// for the platform services it is built on); ResetAll runs them by phase and knows no module.
//
// Platform layer:
// - `ProcessState` (replaces —): `RegistreerReset(fn, fase)` adds a module's reset (phases
//   `Schermen`, `Modules`, `Diensten`, `Registraties`); `ResetAll()` runs them phase by phase (tests
//   call it, and the program at its end). It lists no module itself

namespace platform::ProcessState {

// When a reset runs within ResetAll, in this order.
enum class Fase {
    Schermen,     // screen instances: their destructors may still read module state
    Modules,      // module globals and tables
    Diensten,     // services below the screens (message boxes, dialogues, input block, wheel)
    Registraties, // a subsystem's registration runs again, so a clean process has its screens,
                  // menu handlers and hooks as at start
};

// Adds a reset in its phase. A function registered a second time is ignored (its first phase
// holds); returns whether it was new.
bool RegistreerReset(void (*reset)(), Fase fase = Fase::Modules);
// Runs every registered reset, phase by phase, within a phase in order of registration.
void ResetAll();

} // namespace platform::ProcessState
