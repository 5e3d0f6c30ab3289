#pragma once
// The system's request to stop (a logout or shutdown sends SIGTERM, Ctrl+C in a terminal
// SIGINT) reaches the program as a call in its event loop, so that it can close as when the
// user closes the main window, instead of dying with its database open.
//
// Shell: the lock roster, stop requests, fixed screens and the installation's settings:
// - Stop requests (`platform::StopSignal`): `Startup::RunProgram` turns SIGTERM and SIGINT (logout,
//   shutdown, Ctrl+C) into a close of the main window in the event loop: the screens are asked and
//   closed, the home screen's unload clears `TABELA.MVorig` (`ControleerAdministratie(false)`), and
//   `EndProgram` closes the connection and its roster line. A screen that refuses keeps the program
//   running as for the user's own close; a second request ends it without asking (the marker then
//   stays set, so the next start checks the accounts). A request while the start itself waits in a
//   message box (the repair question, an unreadable administration), before the event loop runs,
//   closes that box and every later one at once with the answer that changes nothing
//   (`StopSignal::BeginStop`, which `MessageService` follows); the start then ends as above instead
//   of going on.

#include <functional>

namespace platform::StopSignal {

// From now on SIGTERM and SIGINT call `handler` in the event loop of the main thread (never in
// the signal handler itself). Where the system has no such signals nothing changes.
void Install(std::function<void()> handler);
// Gives both signals back to the system's default handling (and ends a stop begun below).
void Uninstall();

// A stop carried out before the program's event loop runs (its start waits in a message box):
// from `BeginStop()` on every open modal dialog is closed and `MessageService` asks nothing more,
// each box returning at once with the answer that changes nothing.
void BeginStop();
bool IsGestopt();

// True from a stop request (a signal caught since Install) until Uninstall. Long work that runs
// without the event loop (a restore under an input block) asks this between its steps and
// ends itself cleanly; the request itself is then handled when the event loop runs again.
bool IsGevraagd();

} // namespace platform::StopSignal
