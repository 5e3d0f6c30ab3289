#pragma once
// Base of every screen: a child window of the main window with the original's life cycle.
// Show() loads the form (Form_Load) the first time and after an Unload, puts it in the main
// window's work area and activates it; Unload() asks Form_QueryUnload (a screen may refuse),
// runs Form_Unload and hides the window. The instance itself stays (see FormRegistry).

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

  protected:
    // The frame a screen is drawn with as a child window: the ordinary sizeable one, the
    // ordinary one without control box (no system menu, minimise, maximise or close button: a
    // home screen, which the program sizes and only the program closes), a fixed size with its
    // caption but without control box, or a fixed size without caption at all. A fixed screen
    // keeps the design size given in twips (outer size, as designed), or more where its contents
    // need it.
    enum class Rand { Normaal, ZonderKnoppen, VastZonderKnoppen, VastZonderTitel };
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
    // Puts the form in a sub-window of the main window (hidden) when it has none yet.
    void maakSubVenster();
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

    bool vast() const { return rand_ == Rand::VastZonderKnoppen || rand_ == Rand::VastZonderTitel; }

    Rand rand_ = Rand::Normaal;
    QSize ontwerp_;
    bool geplaatst_ = false; // the frame has been placed once; later openings keep what the user set
    QSize ontwerpTwips_;
    bool loaded_ = false;
    bool unloading_ = false;
};
