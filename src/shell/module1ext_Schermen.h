#pragma once
// Screen routines of the global module: closing every other screen before a new one opens,
// a short visible pause with a status message, placing a screen when it loads, tab stops, the
// shared screen-state values, and turning a key into a press of the screen's own button.
// A control array element is a child whose objectName is the array name with its index in
// parentheses ("Command1(0)"); Element/Elementen find them.

#include <QString>
#include <utility>
#include <vector>

class Form;
class QWidget;
namespace platform {
class FlexGrid;
}

namespace module1ext {

// Closes every visible screen except the home screens, clears the menu code and the
// screen-state values that belong to the closed screens. A second call while one runs does
// nothing.
void SluitAlleSchermen();
// Shows the text (unless `getoond` is already true) and lets window events run for the given
// number of seconds, then restores the message panel.
void WachtMetMededeling(double seconden, const QString& tekst, bool& getoond);

void SchaalFormulier(Form& scherm);
void CentreerFormulier(Form& scherm);
void PlaatsFormulier(Form& scherm);
void WisFormulierPositie();
void ZetTabStopsUit(QWidget& scherm);
void ZetTabStopAan(QWidget& scherm);
void ZetSchermStatus(QWidget& scherm, int gridKolom, bool gridToetsNavigatie, bool eersteToets,
                     const QString& huidigeActie, bool magDoorgaan, const QString& zoekTekst,
                     int gridStartKolom, bool kiesMetEnter, bool kiesMetMuis);
// Insert and Delete become I and V; a key that matches the accelerator letter of an enabled,
// visible button of the screen's Command1 array gives that button the focus and becomes 0.
void SneltoetsNaarKnop(int& toets, QWidget& control);

// Card-style grid: the value cells (columns 1 up to the fixed-column count, every data row)
// are drawn 1.5 points smaller than the grid's font; the current cell becomes row 0, column 1.
void MaakGridOp(platform::FlexGrid& grid);

// True when the screen is loaded and shown (its window not hidden).
bool IsZichtbaar(const Form& scherm);
// Control array elements.
QWidget* Element(QWidget& scherm, const QString& naam, int index);
std::vector<std::pair<int, QWidget*>> Elementen(QWidget& scherm, const QString& naam);

} // namespace module1ext
