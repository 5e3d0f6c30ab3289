#pragma once
// The main window: the one top-level window and parent of every screen. It carries both
// products' menus (one set shown), the status bar with its message panel and the work area
// in which screens open. Its Tag names the active product once the home screen has loaded.

#include <QColor>
#include <QMainWindow>
#include <QString>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;

class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    MDIForm1();
    ~MDIForm1() override;

    // The single instance (FormRegistry).
    static MDIForm1& Instance();

    QString Tag;

    QMdiArea* MdiArea() const { return mdiArea_; }

    // Menu item or top-level menu action by its control name ("mnuPeriodiekenBalans"); nullptr when unknown.
    QAction* MenuItem(const QString& name) const;

    // Status-bar message service. Colours are the original's 0x00BBGGRR values or system
    // colours 0x800000nn. Panel 3's text is kept exactly as given.
    void Mededeling(const QString& lcltekst, qint64 lclachtergrondkleur, qint64 lclvoorgrondkleur, int intbeep);
    void VerwijderMededeling();
    void PanelText(int panelIndex, const QString& aText, qint64 bkColor, qint64 fgColor, int lAlign);
    // Text of a status-bar panel (1..3).
    QString PanelTekst(int panelIndex) const;
    QLabel* Panel(int panelIndex) const;

    // Converts an original colour value to a QColor.
    static QColor VbKleur(qint64 colour);

private:
    QMdiArea* mdiArea_ = nullptr;
    QLabel* panels_[3] = {nullptr, nullptr, nullptr};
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
} // namespace Kleur
