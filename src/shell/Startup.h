#pragma once
// Start of the program: program folder, application names, the main window with the product's
// home screen, and the event loop.
//
// Shell conventions:
// - Main window and start-up: `Startup::RunProgram` sets the program folder, fills it
//   (`EersteStart::VulProgrammaMap`: `Database`, `mail-map`, `files`, `telebank`, `tmp`) while it
//   builds the main window and the home screen (`Startup::BouwVensters`, nothing loaded), and calls
//   `MDIForm1::Start(product)`; when the event loop ends, `Startup::EndProgram` releases the screens,
//   the connection and its lock file (`ProcessState::ResetAll`) while Qt still runs; main then
//   leaves through `Startup::Verlaat`, which skips Qt's and the libraries' teardown when it keeps
//   nothing (the global thread pool's tasks are waited for first).
//   `MDIForm1::Start`: the window takes its design size, centred; the product's home screen
//   (`frmBoekhouding` or `frmVorerezIrerized`) is shown and its load takes the window over (writes
//   `Tag`, maximises it, sets the caption, `ToonMenuItems`, panel 1); the home screen is hidden while
//   `MDIForm1::PasSchermAan` fits it, then shown with the window. `MDIForm1::Tag` names the product
//   from then on. A sub-window becoming active calls its form's `Form_Activate`.
// - Qt's own texts (standard buttons, dialogues) are Dutch: `Startup::PrepareApplication` loads
//   `qtbase_nl` from the distribution's translations (Debian `qt6-translations-l10n`).

#include "shell/Product.h"

#include <functional>

class QApplication;

namespace Startup {

// Sets the program folder from the arguments, the application's names, the Dutch locale and
// Qt's own texts in Dutch.
void PrepareApplication(QApplication& app, Product product);
// Qt's own buttons and dialogues (Ja, Nee, Annuleren) in Dutch, from the distribution's
// translations; false when they are not installed (the texts stay English).
bool LaadQtVertaling();
// Fills the program folder on first start; says so and returns false when it cannot. `ondertussen`
// runs on this thread while the folder "Database" is filled (EersteStart::VulProgrammaMap).
bool FillProgramFolder(const std::function<void()>& ondertussen = {});
// Builds the main window and the product's home screen without loading either: it opens no file
// of the folder "Database", so it may run while that folder is filled.
void BouwVensters(Product product);
// Creates and shows the main window for the product; returns it shown.
void StartMainWindow(Product product);
int RunProgram(QApplication& app, Product product);
// Releases the screens and the open database after the event loop has ended.
void EndProgram();
// After RunProgram: ends the process with `rc` at once when what is left is memory and Qt's own
// teardown of fonts, windows and libraries, which the system undoes anyway. Returns (and the
// caller returns from main as usual) while Qt's teardown still has work that outlives the
// process: the clipboard handed to the system, a database connection still open, a session
// manager to say goodbye to; and after a start that gave up before EndProgram released anything.
void Verlaat(int rc);

} // namespace Startup
