#pragma once
// The menu road: every menu item of the main window goes through one table row that says
// which check runs first (the gate), which screens are closed, which menu code and flags the
// opened screen will read, and which screen opens. Screens are found by name, so an item whose
// screen is not part of the program yet says so in the status bar.
//
// The menu road:
// - Every menu item of both products is one row of `MenuRoute::Tabel()`: item (control name or
//   procedure name), gate variant (`Ja` gate then close all, `Sluiten` close all only, `Geen`,
//   `Eigen` for "&Kies Administratie"), the menu code stored in `HuidigeMenuKnop` after the closing,
//   the globals set for the screen (some before the gate), the screen's name, and what follows (focus
//   back, a message, print and unload). The main window passes every item without a handler of its
//   own to `MenuRoute::Kies(item)`, which runs the item's row (also for the relation procedures that
//   have no menu item) or the action registered for an item without row, and ignores a second choice
//   while one still runs.
// - - The gate `MagSchermOpenen` runs its tests in order and each later failing test's message
//   replaces the earlier one. No item, not even those that skip the gate (restore, audit file),
//   passes while a required login or the start password has not been given (`ToegangGegeven`). -
//   Screens are reached by name: a subsystem registers each screen in its registration function
//   (`MenuRoute::RegistreerScherm<frmX>("frmX")`, see Registration). An item whose screen is not
//   registered shows `Melding::NietBeschikbaar`. Services of screens not built yet are hooks the
//   screen sets: `MenuRoute::IsdeDatabaseGoed`, `ToonHelp`, `KlantOpKaart`, `RegistreerActie`;
//   `module1ext::ControleerRekeningenActie` for the account check after an unclean close. -
//   `module1ext::SluitAlleSchermen` (src/shell/module1ext_Schermen.*) takes a snapshot of the visible
//   screens before it closes them (closing lets events run), releases the mouse wheel
//   (`MousewheelExt::UnHook`) after each and does nothing when called again while it runs. Control
//   arrays are children named `Name(index)` (`Command1(0)`); `module1ext::Element`/`Elementen` find
//   them.
//
// Shell: the lock roster, stop requests, fixed screens and the installation's settings:
// - Gate: `MenuRoute::MagSchermOpenen` shows the login screen at every gate (the handler's closing of
//   all screens takes it away again; on a refusal it stays). While the start password is still to be
//   given every item refuses with "Voer eerst het wachtwoord in." and opens the password screen when
//   no menu code stands (the code of a just finished password change is cleared for it).

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Form;

namespace MenuRoute {

// How an item is guarded before its screen opens.
enum class Poort {
    Ja,      // the gate, then close every other screen
    Sluiten, // no gate, but close every other screen
    Geen,    // neither gate nor closing
    Eigen,   // own test ("&Kies Administratie")
};

// A global that an item sets for the screen it opens.
enum class Vlag {
    BoekingVanuitOverzicht,
    ToonAllePosten,
    AllePostenVanuitPreview,
    OverzichtSoort,
    VorigeMenuKnop,
    HuidigeSubKnop,
    HuidigeActie
};

struct Zet {
    Vlag vlag;
    QString waarde;           // "J"/"N" for the true/false flags
    bool voorDePoort = false; // set before the gate runs (stays set on a refusal)
};

// What happens after the screen is shown.
enum class Daarna { Niets, FocusTerug, MeldRekeningKiezen, PrintEnSluit };

struct MenuRegel {
    QString item;    // control name of the menu item, or the procedure name
    QString product; // TagBoekhouding or TagService
    Poort poort = Poort::Ja;
    bool zetCode = true;                 // false: the menu code is left as it is
    QString code;                        // menu code stored after closing
    std::vector<Zet> zet;                // globals set for the screen
    QString scherm;                      // screen opened ("" for none)
    bool herlaad = false;                // unload the screen first, then show it
    bool gebeurtenissenVoorCode = false; // let window events run between closing and the code
    Daarna daarna = Daarna::Niets;
    QString helpBestand; // a help item: file and topic in place of a screen
    QString helpOnderwerp;
    bool alleenMetKlant = false; // show only when the home screen shows a customer
};

// Every row of both products.
const std::vector<MenuRegel>& Tabel();
// The row of an item; nullptr when the item has none.
const MenuRegel* Regel(const QString& item);

// The gate: may a screen be opened now? May show messages, the login screen, close screens.
bool MagSchermOpenen();
// The access part of the gate that no item skips: a required login and the start password
// must have been given (bookkeeping product).
bool ToegangGegeven();

// Runs the item's row (the menu handler); an item without a row runs the action registered
// for it, or says that it is not there yet. Does nothing while another item is still running.
void Kies(const QString& item);

// --- screens by name --------------------------------------------------------------------------
// Subsystems register their screens from their registration function (see ShellRegistratie.h);
// the tables are emptied by a reset of the process state and filled again by the registrations.
void RegistreerScherm(const QString& naam, std::function<Form*()> maker);
template <class T> void RegistreerScherm(const QString& naam);
// The screen's instance (created on first use); nullptr when it is not part of the program.
Form* Scherm(const QString& naam);
// The names of the registered screens, in name order.
QStringList Schermen();
// Shows the screen, or says in the status bar that it is not there yet. True when shown.
bool ToonScherm(const QString& naam);
// Says in the status bar that the chosen part is not there yet.
void NietBeschikbaar();

// --- services of other screens, set by the screens that offer them -------------------------
// The home screen's database check (shows its own message on failure).
inline std::function<bool()> IsdeDatabaseGoed;
// Opens a help topic; the help viewer sets it.
inline std::function<void(const QString& bestand, const QString& onderwerp)> ToonHelp;
// True when the service home screen shows a customer on its card.
inline std::function<bool()> KlantOpKaart;
// A subsystem's menu handler, by item name: for an item of the table, what runs after the
// row's gate in place of a screen ("mnuSMSTest", ...); for an item without a row, the whole
// handler, which runs its own checks ("mnuDatabaseAanpassen").
void RegistreerActie(const QString& item, std::function<void()> actie);

void Reset();

} // namespace MenuRoute

#include "shell/FormRegistry.h"
template <class T> void MenuRoute::RegistreerScherm(const QString& naam) {
    RegistreerScherm(naam, [] { return static_cast<Form*>(&FormRegistry::Get<T>()); });
}
