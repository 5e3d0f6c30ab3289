#pragma once
// The current printer, one for the process as the desktop's default printer is: the default
// system printer, or A4 to a PDF file when there is none (as on a build machine). Reports are
// laid out on its paper; the preview prints on it, the route list and form prints too. Tests and
// a user without printer send its output to a PDF file.
//
// Print engine, preview and work files:
// - Printer (`Afdrukker`): `Printer()` is the process's printer (full page; from the print module,
//   nullptr with its message when the module is missing; `Resolutie()`, `InFout()`); `NaarPdfBestand`
//   sends its output to a PDF file (tests); `Document()`/`EndDoc()` the desktop printer object's
//   implicit document. `Preview::PrintRouteLijst(grid)` prints the route list in Arial 10, landscape,
//   at print columns of the font's average character width; `Preview::PrintFormulier(form)` renders a
//   widget at its screen size.

#include <QSize>
#include <QString>

class QPainter;
namespace platform {
class Printer;
}

namespace Afdrukker {

// The printer, made on first use through the print module; nullptr, after the message that the
// module is missing, when it cannot be made.
platform::Printer* Printer();
// Dots per inch of the printer (600 when there is no print module: nothing is printed then).
int Resolutie();
// The last print did not reach the printer (or there is no print module).
bool InFout();
// Sends the printer's output to this PDF file from now on.
void NaarPdfBestand(const QString& pad);
// Paper size in twips in the printer's current orientation (A4 portrait: 11906 by 16838). Without
// the print module the paper is A4, as on a machine without a printer, and nothing is said:
// screens lay out their pages before anything is printed.
QSize PaginaTwips();
// 1 portrait, 2 landscape (the printer's own values).
void ZetOrientatie(int orientatie);
int Orientatie();

// The printer's current document, started on first use (the desktop printer object starts its
// document on the first print); nullptr when the printer cannot start one.
QPainter* Document();
bool DocumentOpen();
// Ends the current document, which sends it to the printer. Nothing when none is open.
void EndDoc();

// The message box of a printer that does not work (title "Printerfout").
void MeldPrinterFout();

void Reset();

} // namespace Afdrukker
