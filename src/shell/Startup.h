#pragma once
// Start of the program: program folder, application names, the main window with the product's
// home screen, and the event loop.

#include "shell/Product.h"

class QApplication;

namespace Startup {

// Sets the program folder from the arguments, the application's names, the Dutch locale and
// Qt's own texts in Dutch.
void PrepareApplication(QApplication& app, Product product);
// Qt's own buttons and dialogues (Ja, Nee, Annuleren) in Dutch, from the distribution's
// translations; false when they are not installed (the texts stay English).
bool LaadQtVertaling();
// Fills the program folder on first start; says so and returns false when it cannot.
bool FillProgramFolder();
// Creates and shows the main window for the product; returns it shown.
void StartMainWindow(Product product);
int RunProgram(QApplication& app, Product product);
// Releases the screens and the open database after the event loop has ended.
void EndProgram();

} // namespace Startup
