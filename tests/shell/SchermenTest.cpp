/*
 * Exercises the shell's shared screen helpers on live windows: closing every open screen, turning
 * keys into button presses, fonts in a card grid, stored settings, placement, timed messages and
 * the window icon. The tests fetch screens from FormRegistry, show them and then read back what
 * changed: focus, position, the registry's last value or the text of status panel 3. Three small
 * forms defined here stand in where a real screen would bring in more than the test needs. The
 * fixture tags and shows the one main window before the test body runs, and the screens appear as
 * subwindows of it. Screen state lives in globals such as HuidigeMenuKnop, so tests set what they
 * depend on first.
 */
#include "platform/DraadVoorrang.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "shell/Form.h"
#include "shell/FormRegistry.h"
#include "shell/KaartGridOpmaak.h"
#include "shell/MDIForm1.h"
#include "shell/MousewheelExt.h"
#include "shell/Product.h"
#include "shell/Registry.h"
#include "shell/SplashScherm.h"
#include "shell/frmComputerNaam.h"
#include "shell/frmWachtwoord.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Computer.h"
#include "shell/module1ext_Schermen.h"
#include "support/TestFixture.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <ctime>
#include <future>
#include <thread>

using namespace module1ext;

namespace {
// Two captions begin with A on purpose: "Afsluiten" carries no ampersand and comes first,
// "&Afdrukken" comes last. That lets the key test see which of them wins, and which takes over
// when the first is disabled.
class frmKnoppen : public Form {
  public:
    frmKnoppen() : Form("frmKnoppen") {
        const char* teksten[] = {"&Invoeren", "Afsluiten", "&Verwijderen", "&Afdrukken"};
        for (int i = 0; i < 4; ++i) {
            knop[i] = new QPushButton(teksten[i], this);
            // The names run from Command1(0) to Command1(3), in step with the index in knop. The
            // form is the buttons' parent and deletes them, so knop only borrows the pointers.
            knop[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        }
    }
    QPushButton* knop[4];
};
// A screen that places itself in its load, as about fifty screens do.
class frmGeplaatst : public Form {
  public:
    // The fixed size keeps the subwindow's measurements from changing between the placement in the
    // load and the check after Show.
    frmGeplaatst() : Form("frmGeplaatst") { setFixedSize(300, 200); }

  protected:
    void Form_Load() override { SchaalFormulier(*this); }
};
// A bare form with no widgets: one test uses it as the screen that is loaded but hidden, another
// as the parent of a grid.
class frmVerborgen : public Form {
  public:
    frmVerborgen() : Form("frmVerborgen") {}
};
} // namespace

// CPU time this thread has used, in milliseconds.
double DraadTijdMs() {
    timespec t{};
    // This clock advances only while the calling thread runs, so time spent asleep and work on
    // other threads do not count. A reading of 1 s and 500,000,000 ns comes out as 1500.0.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

class SchermenTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        MDIForm1::Instance().Tag = TagService;
        // Qt reports a child widget as visible only when its ancestors are, so checks such as the
        // one on the splash logo need the main window shown first.
        MDIForm1::Instance().show();
    }
};

TEST_F(SchermenTest, CloseAllClosesVisibleScreensKeepsHiddenOnesAndClearsTheCode) {
    auto& zichtbaar = FormRegistry::Get<frmKnoppen>();
    zichtbaar.Show();
    auto& verborgen = FormRegistry::Get<frmVerborgen>();
    // Showing and then hiding leaves the form loaded but not visible, the state that closing all
    // screens has to leave alone.
    verborgen.Show();
    verborgen.Hide();
    // These globals and the wheel hook get values other than their cleared ones, so the checks
    // after the call can tell that the call reset them.
    HuidigeMenuKnop = "menuknop44";
    BoekingVanuitOverzicht = true;
    MousewheelExt::Hook(&zichtbaar, [](int) {});
    SluitAlleSchermen();
    EXPECT_FALSE(zichtbaar.IsLoaded());
    EXPECT_EQ(MousewheelExt::GehaakteForm(), nullptr);
    EXPECT_TRUE(verborgen.IsLoaded());
    EXPECT_EQ(HuidigeMenuKnop, "");
    EXPECT_FALSE(BoekingVanuitOverzicht);
    EXPECT_TRUE(MDIForm1::Instance().PanelTekst(3).startsWith("De database staat in: "));
}

TEST_F(SchermenTest, KeysBecomePressesOfTheScreensButtons) {
    auto& s = FormRegistry::Get<frmKnoppen>();
    s.Show();
    struct Geval {
        int toets;
        // With 'A' the first matching button, 1, must win over button 3. 'X' matches no caption,
        // so its code must come back unchanged in the sense that it is not zero.
        int knop; // -1: none
    } gevallen[] = {{'I', 0}, {45, 0}, {'A', 1}, {46, 2}, {'X', -1}}; // the grid's key codes
    for (const auto& g : gevallen) {
        int toets = g.toets;
        // Button 3 is the expected answer in none of the rows, so starting there makes a press
        // that moved no focus show up as a failure.
        s.knop[3]->setFocus();
        // The key code goes in by reference and is set to 0 once a button has taken it; that is
        // how a caller learns the key is used up.
        SneltoetsNaarKnop(toets, *s.knop[3]);
        if (g.knop < 0) {
            EXPECT_NE(toets, 0);
        } else {
            EXPECT_EQ(toets, 0);
            EXPECT_EQ(s.focusWidget(), s.knop[g.knop]) << g.toets;
        }
    }
    s.knop[1]->setEnabled(false); // a disabled button never takes the focus: "Afdrukken" does
    int toets = 'A';
    SneltoetsNaarKnop(toets, *s.knop[0]);
    EXPECT_EQ(s.focusWidget(), s.knop[3]);

    // Qt's own Insert and Delete keys go through the same key-code mapping as the grid's 45 and 46.
    s.knop[1]->setEnabled(true);
    for (auto [taste, knop] : {std::pair{Qt::Key_Delete, 2}, std::pair{Qt::Key_Insert, 0}}) {
        QKeyEvent e(QEvent::KeyPress, taste, Qt::NoModifier);
        // The overload for Qt events reports a handled key through its return value instead of by
        // zeroing a code.
        EXPECT_TRUE(SneltoetsNaarKnop(e, *s.knop[3]));
        EXPECT_EQ(s.focusWidget(), s.knop[knop]);
    }
    QKeyEvent min(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, "-"); // 45 as a character is no Insert
    EXPECT_FALSE(SneltoetsNaarKnop(min, *s.knop[3]));
}

TEST_F(SchermenTest, CardGridDrawsItsValueCellsSmallerAndStartsAtTheTop) {
    auto& scherm = FormRegistry::Get<frmVerborgen>();
    scherm.Show();
    auto* grid = new platform::FlexGrid(&scherm);
    grid->SetRows(15);
    grid->SetCols(2);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    QFont f = grid->font();
    f.setPointSizeF(9);
    grid->setFont(f);
    // The cell starts away from the expected one, so ending at row 0, column 1 proves that the
    // call moved it.
    grid->SetRow(7);
    grid->SetCol(0);
    MaakGridOp(*grid);
    MaakGridOp(*grid); // a second call changes nothing
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_EQ(grid->Col(), 1);
    // Asks the column's delegate for the font it would paint with, without painting. A column that
    // has no KaartGridOpmaak gives back the grid's own size, which is how column 0 can still
    // answer 9.
    auto getekend = [&](int r, int c) {
        QStyleOptionViewItem opt;
        opt.font = grid->font();
        auto* d = qobject_cast<KaartGridOpmaak*>(grid->itemDelegateForColumn(c));
        if (d) d->initStyleOption(&opt, grid->model()->index(r, c));
        return opt.font.pointSizeF();
    };
    // Rows 1 to 14 are the value cells. If the second MaakGridOp had shrunk the font once more,
    // the size here would no longer be 7.5.
    for (int r = 1; r < 15; ++r)
        EXPECT_DOUBLE_EQ(getekend(r, 1), 7.5) << r;
    EXPECT_DOUBLE_EQ(getekend(0, 1), 9); // the caption row and column keep the grid's font
    EXPECT_DOUBLE_EQ(getekend(5, 0), 9);
}

TEST_F(SchermenTest, ComputerNameIsStoredInCapitalsAndDefaultsToThisComputer) {
    auto& s = FormRegistry::Get<frmComputerNaam>();
    s.Show();
    EXPECT_EQ(s.Text1->text(), GetComputerNaam()); // nothing stored yet
    // A click in the field empties it, so the name typed next replaces the proposed one instead of
    // being added to it.
    QTest::mouseClick(s.Text1, Qt::LeftButton);
    EXPECT_EQ(s.Text1->text(), "");
    QTest::keyClicks(s.Text1, "server01");
    QTest::keyClick(s.Text1, Qt::Key_Return);
    // RegGet leaves what it read in the member setting, so that member must be read before another
    // RegGet replaces it.
    Registry::Instance().RegGet("ComputerNaam");
    EXPECT_EQ(Registry::Instance().setting, "SERVER01");
    QTest::mouseClick(s.Text1, Qt::LeftButton);
    s.Command1_Click(); // empty text stored; next time this computer's name shows
    EXPECT_FALSE(s.IsLoaded());
    s.Show();
    EXPECT_EQ(s.Text1->text(), GetComputerNaam());
}

TEST_F(SchermenTest, SplashShowsTheVersionAndStoresTheBoxOnlyThroughItsButton) {
    // The point goes before the last digit, however many precede it: "43" becomes 4.3 and "105"
    // becomes 10.5, not 1.05.
    EXPECT_EQ(SplashScherm::VersieTekst("43"), "Versie 4.3");
    EXPECT_EQ(SplashScherm::VersieTekst("105"), "Versie 10.5");
    ProgrammaVersie = "43";
    MDIForm1::Instance().MenuGekozen("mnuSplashDUVA");
    auto& s = FormRegistry::Get<frmSplashDUVA>();
    ASSERT_TRUE(s.IsLoaded());
    EXPECT_EQ(s.lblProductName->text(), "DUVA2010");
    // The logo at its design size, in a fixed window without caption.
    ASSERT_NE(s.imgLogo, nullptr);
    EXPECT_FALSE(s.imgLogo->pixmap().isNull());
    // At 15 twips to the pixel, the ratio the placement test below also uses, 1815 by 2385 twips
    // is 121 by 159 pixels.
    EXPECT_EQ(s.imgLogo->pixmap().size(), QSize(platform::Twips::ToPixels(1815), platform::Twips::ToPixels(2385)));
    EXPECT_TRUE(s.imgLogo->isVisible());
    ASSERT_NE(s.SubWindow(), nullptr);
    EXPECT_TRUE(s.SubWindow()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(s.SubWindow()->minimumSize(), s.SubWindow()->maximumSize());
    EXPECT_GE(s.SubWindow()->width(), platform::Twips::ToPixels(7305));
    EXPECT_EQ(s.lblPlatform->text(), "Versie 4.3");
    // The box is ticked before the key closes the screen, so the empty setting afterwards shows
    // that this way of closing does not save the tick.
    s.Check1->setChecked(true);
    QTest::keyClick(s.Check1, Qt::Key_Space); // a key with a character closes, nothing stored
    EXPECT_FALSE(s.IsLoaded());
    Registry::Instance().RegGet("SplashSchermDUVA");
    EXPECT_EQ(Registry::Instance().setting, "");

    MDIForm1::Instance().MenuGekozen("mnuSplashDUVA");
    EXPECT_FALSE(s.Check1->isChecked());
    QTest::keyClick(s.Command1, Qt::Key_F1); // no character: nothing
    EXPECT_TRUE(s.IsLoaded());
    s.Check1->setChecked(true);
    QTest::keyClick(s.Command1, Qt::Key_Return);
    EXPECT_FALSE(s.IsLoaded());
    Registry::Instance().RegGet("SplashSchermDUVA");
    EXPECT_EQ(Registry::Instance().setting, "1");
}

TEST_F(SchermenTest, AScreenThatPlacesItselfInItsLoadIsPlacedFromItsFirstOpening) {
    auto& main = MDIForm1::Instance();
    main.showMaximized();
    auto& g = FormRegistry::Get<frmGeplaatst>();
    g.Show();
    ASSERT_NE(g.SubWindow(), nullptr);
    const QSize ruimte = main.MdiArea()->size();
    // Both halves are rounded down separately, and the order matters for odd sizes: an area of
    // 1000 and a window of 301 give 500 - 150 = 350, while halving the difference would give 349.
    const QPoint midden(ruimte.width() / 2 - g.SubWindow()->width() / 2,
                        ruimte.height() / 2 - g.SubWindow()->height() / 2);
    EXPECT_EQ(g.SubWindow()->pos(), midden);

    // The password screen moves itself 1000 twips from the corner of the work area.
    main.showNormal();
    auto& w = FormRegistry::Get<frmWachtwoord>();
    HuidigeMenuKnop = "menuknop127";
    w.Show();
    ASSERT_NE(w.SubWindow(), nullptr);
    // Integer division: 1000 / 15 is 66 pixels.
    EXPECT_EQ(w.SubWindow()->pos(), QPoint(1000 / 15, 1000 / 15));
}

TEST_F(SchermenTest, APauseWithAMessageLetsEventsRunWithoutKeepingACoreBusy) {
    QString tijdensDePauze;
    // The timer fires only if events are handled during the pause. Otherwise tijdensDePauze stays
    // empty and the comparison below fails.
    QTimer::singleShot(50, [&] { tijdensDePauze = MDIForm1::Instance().PanelTekst(3); });
    bool getoond = false;
    QElapsedTimer klok;
    klok.start();
    const double cpu = DraadTijdMs();
    WachtMetMededeling(0.4, "Even geduld alstublieft...", getoond);
    const double gebruikt = DraadTijdMs() - cpu;
    EXPECT_GE(klok.elapsed(), 400);
    EXPECT_TRUE(getoond);
    EXPECT_EQ(tijdensDePauze, "Even geduld alstublieft...");
    EXPECT_TRUE(MDIForm1::Instance().PanelTekst(3).startsWith("De database staat in: "));
    // A loop that polls the events keeps a core busy for the whole pause.
    EXPECT_LT(gebruikt, 100.0);
}

// The start draws the window's icon beside the main thread (on the start's side lane, or where
// none runs on a thread of its own); the window carries the same pixels as the logo the splash
// screen shows, for either product, and one drawn ahead for the other product is not taken.
TEST_F(SchermenTest, TheIconDrawnAheadHoldsTheLogosPixels) {
    // QImage's comparison also looks at the pixel format, so both sides are brought to the same
    // one before they are compared.
    const auto pixels = [](const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); };
    for (const bool zijbaan : {false, true}) {
        SCOPED_TRACE(zijbaan ? "op de zijbaan" : "eigen draad");
        std::thread::id lane;
        if (zijbaan) {
            ASSERT_TRUE(platform::DraadVoorrang::Zijbaan::Begin([&lane] { lane = std::this_thread::get_id(); }));
        }
        for (const auto& [product, naam] :
             {std::pair{Product::Boekhouding, "KEL2010"}, std::pair{Product::Service, "DUVA2010"}}) {
            SCOPED_TRACE(naam);
            const QPixmap logo = SplashScherm::Logo(QString::fromLatin1(naam));
            const QImage verwacht = pixels(logo);
            // Drawing ahead for both products gives one matching and one mismatched round per
            // logo; the mismatched round must still yield the icon of the product asked for.
            for (const Product vooruit : {Product::Boekhouding, Product::Service}) {
                SplashScherm::TekenIcoonVooruit(vooruit);
                const QIcon icoon = SplashScherm::Icoon(product);
                ASSERT_EQ(icoon.availableSizes(), QList<QSize>{logo.size()});
                EXPECT_EQ(pixels(icoon.pixmap(logo.size())), verwacht);
            }
        }
        if (zijbaan) {
            // The drawing goes to the lane, after the work given before it.
            EXPECT_NE(lane, std::thread::id());
            std::promise<void> houd;
            std::atomic<bool> losgelaten = false;
            // This job blocks the lane until houd is fulfilled, so the icon queued behind it
            // cannot be drawn yet. The future is shared because a plain one can only be moved,
            // which would make the lambda impossible to copy.
            ASSERT_TRUE(platform::DraadVoorrang::Zijbaan::Geef([f = houd.get_future().share()] { f.wait(); }));
            SplashScherm::TekenIcoonVooruit(Product::Boekhouding);
            std::thread laatLos([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                // The flag is set before the lane is released. An icon that came from the lane
                // therefore always finds it true, while one returned without waiting would most
                // likely find it still false.
                losgelaten = true;
                houd.set_value();
            });
            const QIcon icoon = SplashScherm::Icoon(Product::Boekhouding);
            EXPECT_TRUE(losgelaten);
            // The helper thread uses houd and losgelaten by reference, and destroying a thread
            // that was not joined ends the program, so it is joined before the block closes.
            laatLos.join();
            EXPECT_EQ(pixels(icoon.pixmap(SplashScherm::Logo("KEL2010").size())), pixels(SplashScherm::Logo("KEL2010")));
            platform::DraadVoorrang::Zijbaan::Sluit();
        }
    }
    SplashScherm::TekenIcoonVooruit(Product::Boekhouding);
    MDIForm1::Instance().Start(Product::Boekhouding);
    EXPECT_EQ(pixels(MDIForm1::Instance().windowIcon().pixmap(SplashScherm::Logo("KEL2010").size())),
              pixels(SplashScherm::Logo("KEL2010")));
}
