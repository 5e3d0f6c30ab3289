#pragma once
// Base of every screen: a child window of the main window with the original's life cycle.
// Show() loads the form (Form_Load) the first time and after an Unload, puts it in the main
// window's work area and activates it; Unload() asks Form_QueryUnload (a screen may refuse),
// runs Form_Unload and hides the window. The instance itself stays (see FormRegistry).
//
// Shell conventions:
// - Screens derive from `Form` (src/shell/Form.h): `Form_Load`, `Form_Activate`, `Form_QueryUnload`
//   (return false to refuse closing), `Form_Unload`. `Show()` loads and shows the screen as a child
//   window of `MDIForm1`; `Unload()` hides it; the instance stays. Every `Form` draws its controls in
//   the screen font (Arial, i.e. Liberation Sans, at 11 pixels: the widths of the designs' 8.25-point
//   dialog font), so the twips of a design hold its texts whatever the desktop's font; a control that
//   sets its own font keeps it, and the screen's frame draws its caption in the same font; a caption
//   too long for its title bar loses blanks from its longest runs of blanks (a design's way to push a
//   text to the right), never words, while `Caption()` keeps the whole text. `FlexGrid` cells keep
//   the original grid's text margin (one pixel beside the lines, through a proxy style on the grid
//   only). The screen tables' text test (`tests/support/TekstZicht.h`) opens every screen over long,
//   wide data and finds no caption painted with an ellipsis (it records what the title bar paints),
//   label, button, header or filled cell wider than its room, no column cut at a list's edge, no list
//   of several rows shown less than two rows high and no control sticking out of its screen;
//   `PuntDecimalen` finds an amount written with a point where the program writes the comma.
//
// Shell: the lock roster, stop requests, fixed screens and the installation's settings:
// - Screens placed in their load: `Form::Show` puts the form into its (hidden) sub-window before the
//   load runs, so `Venster()` in a load moves and sizes the frame from the first opening on.
//   `Form::ZetRand(Rand::..., design size in twips)` gives a screen its frame: a fixed frame with a
//   caption but no control box (login, password, most screens), with only the close button (the mail
//   screens, the plan week) or without caption (splash, which draws its own border and its product
//   logo, `SplashScherm::Logo`; the relations menu), a sizeable one without control box (the service
//   home screen, the cost centres, the preview), or none at all, in its place, sized by the program
//   (the bookkeeping home screen); the frame is the design size (else the form's own size)
//   or what the contents need beyond it (buttons keep 60 twips to its edge). Every screen declares its
//   frame in its constructor; the table test `SchermRandenTest` holds every registered screen's frame
//   to its design and clicks where an ordinary frame has its close button. Password boxes show "#"
//   (`module1ext::ToonAlsHekjes`).
//
// Screens as they open:
// - Placement: `Form::Show` gives a sub-window its place and size the first time it opens: the form's
//   own size (what its constructor or load set, `OntwerpGrootte()`) plus the frame, bounded by the
//   main window's work area, centred in the area unless the load placed the frame itself
//   (`SchaalFormulier`, `Venster()->move`). Every opening then keeps the frame inside the work area
//   (`PasInWerkgebied`: a sizeable frame shrinks to the area, any frame moves in) and restores a
//   minimised one; a later opening keeps what the user set. The area never maximises the next screen
//   because one was maximised (`DontMaximizeSubWindowOnActivation`).
// - Focus: after the activation `Form::ZetFocusInInvoer` puts the keyboard in the screen's input
//   (`EersteInvoer()`: the first input in the tab order, or one a screen names) unless it already is
//   in one; `Form::IsInvoer` tells an input (line and text boxes, lists, grids, drop-downs, spin
//   boxes) from a button. An unload takes the keyboard off the screen's controls, so a reopened frame
//   does not give it back to the button that closed it; a screen that closes with the keyboard gives
//   it to the screen in front of the ones left (`Form::geefToetsenbordDoor`), the home screen when no
//   other is open (its `EersteInvoer` is the screen itself, the one-key menu). Keys that reach the
//   bookkeeping home screen while another screen is in view go to that screen, never to the one-key
//   menu. A menu a home screen's letter pops up (`MDIForm1::ToonMenuOpToets`, both products) opens
//   with its first item ready, so one Enter chooses it.

#include <QString>
#include <QWidget>

class QColor;
class QLabel;
class QMdiSubWindow;

class Form : public QWidget {
    Q_OBJECT
  public:
    explicit Form(const QString& formName, QWidget* parent = nullptr);

    QString Name() const { return objectName(); }
    bool IsLoaded() const { return loaded_; }

    void Load();
    void Show();
    void Hide();
    // False when the form refused to close.
    bool Unload();
    // Asks the form whether it may close (Form_QueryUnload) without closing it; true when it
    // is not loaded. The main window asks every screen first and closes none on a refusal.
    bool QueryUnload();
    // Closes the form without asking again (after QueryUnload agreed).
    void UnloadWithoutAsking();

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& c) { setWindowTitle(c); }

    // The sub-window frame inside the main window, once shown there.
    QMdiSubWindow* SubWindow() const;
    // What is moved and sized on screen: the sub-window frame once there is one, else the form.
    QWidget* Venster();

    // Called by the main window when this form's sub-window becomes the active one.
    void Activated();

    // The size the screen gives its contents (the form's own size before its first showing),
    // which its frame gets the first time it opens, as far as the work area allows.
    QSize OntwerpGrootte() const { return ontwerp_; }
    // Moves and, where needed, shrinks the frame so it lies wholly inside the main window's
    // work area (a fixed frame that does not fit goes to the area's top left).
    void PasInWerkgebied();
    // The font every screen draws its controls in (Arial at 11 pixels).
    static QFont SchermLettertype();
    // An input a user types in (not a button or a label): a line or text box, a list, a grid, a
    // drop-down, a date or number box.
    static bool IsInvoer(const QWidget* w);
    // Puts the keyboard in the screen's input when it is not in one of the screen's inputs
    // already (a reopened frame gives it back to the button pressed last).
    void ZetFocusInInvoer();
    // Marks the label of the field that has the keyboard with a background (and text) colour, or
    // takes the mark off. Through the palette: a style sheet set and taken off again leaves the
    // label in the application's letter instead of its screen's. The label's background filling
    // is the caller's.
    static void MarkeerLabel(QLabel* label, bool aan, const QColor& achter, const QColor& tekst = QColor());
    // A home screen's own controls fitted to a wide display (proportion 1.5 or more); the main
    // window calls it once at start (MDIForm1::PasSchermAan). Nothing by default.
    virtual void PasBreedBeeldAan() {}

    // The frame a screen is drawn with as a child window: the ordinary sizeable one (system menu,
    // minimise, maximise and close button), the sizeable one without control box (no system menu,
    // minimise, maximise or close button: a home screen, which the program sizes and only the
    // program closes), a fixed size with its caption but without control box, a fixed size with
    // its caption and only the close button (no minimise or maximise button), or a fixed size
    // without caption at all; or without caption and border in a place of its own, sized by the
    // program only (the bookkeeping home screen: nothing to take hold of to move or size it). A
    // fixed screen keeps the design size given in twips (outer size, as designed), else the size
    // its load gave it, or more where its contents need it. A screen declares its frame in its
    // constructor (a load may give the design size again); whoever puts the form into a sub-window
    // gets that frame with it (MaakSubVenster); a title bar shows the main window's product icon.
    enum class Rand { Normaal, ZonderKnoppen, VastZonderKnoppen, VastMetSluitknop, VastZonderTitel, ZonderTitel };
    Rand Randsoort() const { return rand_; }
    // Puts the form (hidden) into its sub-window of the main window's work area, with its frame,
    // when it has none yet; nothing without a main window.
    void MaakSubVenster();

  protected:
    void ZetRand(Rand rand, QSize ontwerpTwips = {});

    // The input that gets the keyboard when the screen opens; by default the first input in
    // the tab order. A screen overrides it to name another.
    virtual QWidget* EersteInvoer();

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual bool Form_QueryUnload() { return true; }
    virtual void Form_Unload() {}

    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

  private:
    void pasRandToe();
    // Gives the frame the screen's caption; a caption whose runs of blanks (a design's way to
    // push a text to the right of its title bar) make it too long for the title bar loses as
    // many of those blanks as it must, so its words show whole.
    void pasTitelAan();

    // After this screen went out of view with the keyboard: the keyboard goes to the screen in
    // front of the ones left (the home screen when no other is open), never nowhere.
    void geefToetsenbordDoor();

    // Gives the frame its design size and place on the first opening, when the load did not.
    void plaatsEersteKeer(QSize subVoor, QPoint posVoor);

    bool vast() const { return rand_ == Rand::VastZonderKnoppen || rand_ == Rand::VastMetSluitknop || rand_ == Rand::VastZonderTitel; }

    Rand rand_ = Rand::Normaal;
    QSize ontwerp_;
    bool geplaatst_ = false; // the frame has been placed once; later openings keep what the user set
    QSize ontwerpTwips_;
    bool loaded_ = false;
    bool unloading_ = false;
};
