#pragma once
// The main window: the one top-level window and parent of every screen. It carries both
// products' menus (one set shown), the status bar with its message panel and the work area
// in which screens open. Its Tag names the active product once the home screen has loaded.
//
// Shell conventions:
// - Menu controls: every menu, sub-menu and item is a `QAction` whose objectName is the control name
//   (`mnuPeriodiekenBalans`); for a menu the name is on its `menuAction()`, and
//   `MDIForm1::Menu(name)` gives the `QMenu` for pop-ups. `MDIForm1::MenuItem(name)` finds a control.
//   Both products' menus are built from one table in MDIForm1.cpp with their design states;
//   `ToonMenuItems` shows one set. Ask `MDIForm1::MenuEnabled(name)` for a control's Enabled state:
//   Qt reports a hidden action as disabled. Top-level menus without items are commands.
// - Menu actions: every chosen item (and the opening of "Facturen") calls
//   `MDIForm1::MenuGekozen(name)`, which runs the main window's own handler
//   (`MDIForm1::SetMenuHandler(name, std::function<void()>)`) or else the menu road
//   (`MenuRoute::Kies`, see Registration); an item without either says "Dit onderdeel is nog niet
//   beschikbaar." in the status bar. `mnuAfsluiten` is registered by the main window itself
//   (`MDIForm1::Afsluiten`).
// - Exit: closing the main window clears `HuidigeMenuKnop`, asks every loaded screen
//   (`Form::QueryUnload`, the home screen last) and stops the whole close when one refuses; otherwise
//   `module1ext::SluitAlleSchermen` closes the screens in view, the rest (hidden ones, then the home
//   screen) is unloaded and the program ends. "Afsluiten" asks the same question first (a refusal
//   leaves everything open, the database included), then closes the screens and `DatabaseVerbinding`
//   (`SluitDatabase`) and closes the window.
// - Small main-window actions (src/shell/MDIForm1_Acties.cpp): "Selecteren NAW-Gegevens" puts
//   `module1ext::KlantGegevens` on the clipboard; `MaakResolveIPnaarHostNameZichtbaar` shows the
//   developer item only on the server named by the installation setting `ServiceServer`, with the
//   administration's file present and the file named by `OntwikkelaarsMarkering`;
//   `ControleerComputerNaam`.
//
// Shell: the lock roster, stop requests, fixed screens and the installation's settings:
// - Home screen fitting: `MDIForm1::Start` shows the window first and then fits the hidden home
//   screen (`PasSchermAan`) to the size the window has, maximised; every later resize of the main
//   window fits it again, because the window system may hand the maximised size over after the first
//   show. Panel 3 holds the product's standard text from the start.

#include "shell/Product.h"

#include <QColor>
#include <QHash>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <map>

class Form;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class StatusPanel;

// The client firm's computers carry names starting with these three letters; the "SMS" item
// is for them only.
inline constexpr const char* KlantComputerPrefix = "DUV";

class MDIForm1 : public QMainWindow {
    Q_OBJECT
  public:
    MDIForm1();
    ~MDIForm1() override;

    // The single instance (FormRegistry).
    static MDIForm1& Instance();

    QString Tag;

    QMdiArea* MdiArea() const { return mdiArea_; }

    // Start-up: centres the window, shows the product's home screen (which takes the window
    // over), fits the home screen while it is hidden and shows the window.
    void Start(Product product);
    // Fits the home screen to the display; runs once at start while the home screen is hidden.
    void PasSchermAan();

    // --- menus ------------------------------------------------------------------------------
    // Menu item or menu action by its control name ("mnuPeriodiekenBalans"); nullptr when unknown.
    QAction* MenuItem(const QString& name) const;
    // The Enabled state a menu control was given. Use this, not QAction::isEnabled(): Qt
    // reports every hidden action as disabled ("mnuBoekhouding" is hidden but enabled in the
    // bookkeeping product). False when unknown.
    bool MenuEnabled(const QString& name) const;
    // The menu (top-level or sub-menu) by its control name, for pop-ups; nullptr when unknown.
    QMenu* Menu(const QString& name) const;
    // Pops the menu up at a global position, opened by a key: its first item stands ready,
    // so one Enter chooses it (as a menu opened from the bar by its letter).
    void ToonMenuOpToets(const QString& name, QPoint plek) const;
    // Shows the active product's menu set and hides the other; nothing while Tag is unknown.
    void ToonMenuItems();
    // Every chosen menu item comes here: runs the handler registered for it, or says in the
    // status bar that the screen is not there yet.
    void MenuGekozen(const QString& name);
    // True while the program's close, every screen agreed, unloads the screens.
    bool Sluit() const { return closing_; }
    void SetMenuHandler(const QString& name, std::function<void()> handler);
    // Prefix of the client firm's computer names ("SMS" rule); a setting-like constant.
    QString SmsComputerPrefix = KlantComputerPrefix;

    // --- small actions of the main window -----------------------------------------------------
    // "Selecteren NAW-Gegevens": the current customer's name and address on the clipboard, one
    // member a line (CR LF between them), empty members included.
    void mnuSelecterenNAWGegevens_Click();
    // Shows "Resolve Hostname from IP" only on the client firm's file server, with the open
    // administration's file present and the developer's marker file on this computer.
    void MaakResolveIPnaarHostNameZichtbaar();
    // True when `naam`, its last character left out, names this computer (also without its
    // last character) and is not blank; otherwise says where to set the database computer.
    bool ControleerComputerNaam(const QString& naam);

    // --- exit -------------------------------------------------------------------------------
    // Menu "Programma", "Afsluiten": closes the screens and the database, then the window.
    void Afsluiten();

    // --- status bar -------------------------------------------------------------------------
    // Colours are the original's 0x00BBGGRR values or system colours 0x800000nn. Panel 3's
    // text is kept exactly as given.
    void Mededeling(const QString& lcltekst, qint64 lclachtergrondkleur, qint64 lclvoorgrondkleur,
                    int intbeep);
    void VerwijderMededeling();
    void PanelText(int panelIndex, const QString& aText, qint64 bkColor, qint64 fgColor, int lAlign);
    // Text of a status-bar panel (1..3).
    QString PanelTekst(int panelIndex) const;
    QLabel* Panel(int panelIndex) const;
    // A click on any status-bar panel.
    void StatusBar1_PanelClick(int panelIndex);
    // Sets panel 3 to fill the bar beside panels 1 and 2.
    void ZetPanelBreedte();
    // Number of beeps given by Mededeling since the window was made.
    int Piepen() const { return beeps_; }
    // Number of messages given by Mededeling since the window was made (the resting text of where
    // the files are is no message).
    int Mededelingen() const { return mededelingen_; }

    // Converts an original colour value to a QColor.
    static QColor VbKleur(qint64 colour);

  protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void BouwMenus();
    // Loaded screens, the home screen last.
    std::vector<Form*> GeladenSchermen() const;
    // Asks every loaded screen whether it may close; false at the first refusal.
    bool AllesMagSluiten() const;
    Form* HomeScherm() const;

    QMdiArea* mdiArea_ = nullptr;
    StatusPanel* panels_[3] = {nullptr, nullptr, nullptr};
    std::map<QString, std::function<void()>> handlers_;
    // Every menu control by its name, as the table built them (they live as long as the window).
    QHash<QString, QAction*> menuItems_;
    int beeps_ = 0;
    int mededelingen_ = 0;
    bool closing_ = false;
    bool gestart_ = false; // the home screen has been fitted once; later resizes fit it again
};

// Message colours used throughout the system.
namespace Kleur {
inline constexpr qint64 Groen = 65280;
inline constexpr qint64 Rood = 255;
inline constexpr qint64 Zwart = 0;
inline constexpr qint64 Wit = 16777215;
inline constexpr qint64 Blauw = 16711680;
inline constexpr qint64 ActieveRand = 0x8000000A;
inline constexpr qint64 VensterTekst = 0x80000008;
inline constexpr qint64 Werkruimte = 0x8000000C;
} // namespace Kleur

// The status-bar message in the system's two usual colours: green for information, red for an
// error or a refusal. Never beeps.
void GroeneMededeling(const QString& tekst);
void RodeMededeling(const QString& tekst);

// Status-bar texts that other screens compare with panel 3.
namespace Melding {
inline constexpr const char* NietBeschikbaar = "Dit onderdeel is nog niet beschikbaar.";
inline constexpr const char* KlikHier = "Hier klikt u om meer informatie over een melding te vinden.";
inline constexpr const char* DatabaseStaatIn = "De database staat in: ";
inline constexpr const char* AdministratiesStaanIn = "De administraties staan in: ";
} // namespace Melding
