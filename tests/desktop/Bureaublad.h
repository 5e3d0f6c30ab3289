#pragma once
// The desktop roads: the product on a real X server with a window manager, keys and clicks sent
// through the server as a user's are (press and release apart, to the window the window manager
// gave the focus), then what is stored and what is shown read back. Faults of focus, activation
// and repaint order that Qt's offscreen platform never shows are seen here.
//
// Every test process starts its own X server (Xvfb, a free display of its choosing, no TCP) and
// window manager (openbox) before the QApplication (BureaubladMain.cpp), and stops them at its
// end, so parallel test processes never share a display. The keys go in through XTest; each
// press and each release is waited for until the program received it, so nothing waits a fixed
// time.
//
// A road, one line per step:
//
//     class MijnWeg : public BureaubladTest {};
//     TEST_F(MijnWeg, ...) {
//         Start(Product::Boekhouding);            // main window and home screen, active
//         Toetsen("g Return");                    // key names as xdotool's: Return Escape Down F2 End
//         Typ("Café ☕ 😀");                       // text as typed, accents and emoji too
//         auto* g = Scherm<frmGrootboekenNew>()->MSHFlexGrid1;
//         KlikCel(g, 2, 1);                       // a left click on a cell in view
//         EXPECT_EQ(Cel(g, 2, 1), "Kas");         // what the cell shows (the edit box over it included)
//         EXPECT_EQ(Rij("SELECT reken, naam FROM TABELR WHERE reken=1000"), "1000|Kas");
//     }
//
// Run only these roads: `make desktop` or `cd build && ctest -L desktop`; `make test` runs them too.

#include "platform/FlexGrid.h"
#include "shell/FormRegistry.h"
#include "shell/Product.h"
#include "shell/module1ext_Schermen.h"
#include "support/TestFixture.h"
#include "support/WachtTot.h"

#include <QApplication>
#include <QPoint>
#include <QString>
#include <ostream>

// Failure messages show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace Bureaublad {

// Starts the X server and the window manager and points DISPLAY at them; false (with the reason
// on stderr) when either does not come.
bool StartScherm();
// Stops the window manager and the X server (after the QApplication has gone).
void StopScherm();
// Opens the test's own connection to the server and starts counting what reaches the program.
bool KoppelToetsenbord();

// Once the window manager has taken the window in: when it did not give the window the keyboard,
// activates it as a click on it would (and says so on stderr).
bool Activeer(QWidget* venster);
// Presses and releases keys by name, separated by spaces: "Return", "Escape", "Down", "F2",
// "End", "g", "alt+w", "ctrl+shift+Home". Each is delivered and handled before the next.
bool Toetsen(const QString& namen);
// Types text character by character, whatever the keyboard layout holds (accents, emoji).
bool Typ(const QString& tekst);
// Sends keys with no wait between them, as a quick typist or a key macro does: every press and
// release in the server's queue before the program handles the first. A step is key names as
// Toetsen takes them ("alt+i", "Down Down Return") or a text in double quotes as Typ takes it
// ("\"Bakker\""). Returns once the program received them all and handled what they started.
bool Burst(const QStringList& stappen);
// A left click at a point of a widget (its coordinates), through the server.
bool Klik(QWidget* w, QPoint p);
// The left button pressed at one point of a widget, moved to another and released there.
bool Sleep(QWidget* w, QPoint van, QPoint naar);

} // namespace Bureaublad

class BureaubladTest : public SuiteTest {
  protected:
    void SetUp() override;

    // The product's main window and home screen on the desktop, active, the keyboard in it.
    void Start(Product product);
    // Opens a screen through its menu item, as the menu bar does.
    static void Kies(const QString& menuItem);
    // The screen of that class, shown; nullptr when it is not.
    template <class S> static S* Scherm() {
        auto* s = FormRegistry::Find<S>();
        return s && module1ext::IsZichtbaar(*s) ? s : nullptr;
    }

    // The screen of that class once it is shown with the keyboard in its grid (or in the edit box
    // over it), as a list opened from its menu leaves it; nullptr when that does not come.
    template <class S> static S* LijstMetToetsenbord() {
        S* s = nullptr;
        const bool er = WachtTot([&] {
            s = Scherm<S>();
            QWidget* f = QApplication::focusWidget();
            return s && f && (f == s->MSHFlexGrid1 || s->MSHFlexGrid1->isAncestorOf(f));
        });
        return er ? s : nullptr;
    }

    static void Toetsen(const QString& namen) {
        ASSERT_TRUE(Bureaublad::Toetsen(namen)) << "toetsen '" << namen.toStdString() << "'";
    }
    static void Typ(const QString& tekst) {
        ASSERT_TRUE(Bureaublad::Typ(tekst)) << "tekst '" << tekst.toStdString() << "'";
    }
    static void Burst(const QStringList& stappen) {
        ASSERT_TRUE(Bureaublad::Burst(stappen)) << "burst '" << stappen.join(' ').toStdString() << "'";
    }
    // A left click in the middle of a cell in view.
    static void KlikCel(platform::FlexGrid* g, int rij, int kolom);
    // The text a user sees in a cell: the edit box or row overlay lying over it, or the cell.
    static QString Cel(platform::FlexGrid* g, int rij, int kolom);
    // The first row of a query on the open administration, its columns joined by '|'.
    static QString Rij(const QString& sql);
    // The widget with the keyboard, named for a failure message.
    static QString Focus();
};
