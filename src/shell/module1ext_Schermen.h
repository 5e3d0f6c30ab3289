#pragma once
// Screen routines of the global module: closing every other screen before a new one opens,
// a short visible pause with a status message, placing a screen when it loads, tab stops, the
// shared screen-state values, and turning a key into a press of the screen's own button.
// A control array element is a child whose objectName is the array name with its index in
// parentheses ("Command1(0)"); Element/Elementen find them.
//
// Shell: the lock roster, stop requests, fixed screens and the installation's settings:
// - Pauses: `module1ext::WachtMetMededeling` waits in a local event loop woken by a timer, so a pause
//   lets window events run without keeping a core busy.

#include <QString>
#include <utility>
#include <vector>

class Form;
class QKeyEvent;
class QLineEdit;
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

// The screen-state values a list or entry screen sets when it loads, by name. The globals of the
// same names take them (the screens' other names for them are references to the same values).
struct SchermStatus {
    int ComboKolom = -1;         // column edited through the combo box; -1: the screen has none
    bool LijstModus = false;     // a list: navigation keys end an edit and typing searches
    bool RegelOpen = false;      // the current row is open for typing
    QString HuidigeActie = {};   // edit mode to start in ("" browsing, "Invoeren", "Wijzigen")
    bool MagDoorgaan = false;    // the grid's engines may move on to the next cell
    QString ZoekTekst = {};      // type-ahead text to start with
    int EersteInvoerKolom = 0;   // first editable column
    bool EnterDoorgeven = false; // without an edit mode Enter goes to the screen (a pick)
    bool SluitNaKeuze = false;   // a mouse pick closes the screen
};
// Sets the screen's values and switches its key preview on (the screen sees every key before
// the control that has the focus; see KeyPreviewScherm).
void ZetSchermStatus(QWidget& scherm, const SchermStatus& status);

// A screen with key preview: every key pressed in it reaches Form_KeyDown first, with the grid's
// key codes (GridToetsen); setting KeyCode to 0 keeps the key from the control.
class KeyPreviewScherm {
  public:
    virtual ~KeyPreviewScherm() = default;
    virtual void Form_KeyDown(int& KeyCode, int Shift) = 0;
};
void ZetKeyPreview(QWidget& scherm, bool aan);

// A password box as the screens draw it: every character shown as "#".
void ToonAlsHekjes(QLineEdit& vak);
bool KeyPreview(const QWidget& scherm);

// A key in the grid's key codes (GridToetsen: Insert 45, Delete 46, letters 65-90): Insert and
// Delete count as I and V; a key that matches the accelerator letter of an enabled, visible
// button of the screen's Command1 array (the letter after "&", or the first letter of a caption
// without one) gives that button the focus and becomes 0.
void SneltoetsNaarKnop(int& toets, QWidget& control);
// The same for a key event, converted by the same mapping; true when a button took the key.
bool SneltoetsNaarKnop(const QKeyEvent& e, QWidget& control);

// Card-style grid: the value cells (columns 1 up to the fixed-column count, every data row)
// are drawn 1.5 points smaller than the grid's font; the current cell becomes row 0, column 1.
void MaakGridOp(platform::FlexGrid& grid);

// True when the screen is loaded and shown (its window not hidden).
bool IsZichtbaar(const Form& scherm);
// Control array elements.
QWidget* Element(QWidget& scherm, const QString& naam, int index);
std::vector<std::pair<int, QWidget*>> Elementen(QWidget& scherm, const QString& naam);

} // namespace module1ext
