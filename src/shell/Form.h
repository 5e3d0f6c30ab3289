#pragma once
// Base of every screen: a child window of the main window with the original's life cycle.
// Show() loads the form (Form_Load) the first time and after an Unload, puts it in the main
// window's work area and activates it; Unload() asks Form_QueryUnload (a screen may refuse),
// runs Form_Unload and hides the window. The instance itself stays (see FormRegistry).

#include <QString>
#include <QWidget>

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

  protected:
    // The frame a screen is drawn with as a child window: the ordinary sizeable one, a fixed
    // size with its caption but without control box (no system menu, minimise, maximise or
    // close button), or a fixed size without caption at all. A fixed screen keeps the design
    // size given in twips (outer size, as designed), or more where its contents need it.
    enum class Rand { Normaal, VastZonderKnoppen, VastZonderTitel };
    void ZetRand(Rand rand, QSize ontwerpTwips = {});

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual bool Form_QueryUnload() { return true; }
    virtual void Form_Unload() {}

    void closeEvent(QCloseEvent* e) override;

  private:
    // Puts the form in a sub-window of the main window (hidden) when it has none yet.
    void maakSubVenster();
    void pasRandToe();

    Rand rand_ = Rand::Normaal;
    QSize ontwerpTwips_;
    bool loaded_ = false;
    bool unloading_ = false;
};
