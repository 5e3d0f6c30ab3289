// Faults that only real keystrokes showed: every case here is worked with typed keys, a mouse press
// or a paste, the way a user reaches it.
#include "GridTestScherm.h"

#include "service/frmVorerezIrerized.h"
#include "shell/FormRegistry.h"
#include "shell/MousewheelExt.h"

#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QProgressBar>
#include <QWheelEvent>

using namespace module1ext;

namespace {

class GetypteToetsenTest : public GridTest {
  protected:
    void SetUp() override {
        GridTest::SetUp();
        HuidigeMenuKnop = "menuknop99";
        DecimaalTeken = ",";
        platform::MessageService::ClearShown();
    }
    // The widget that has the keyboard now (the open list of a combo box when it is open).
    static QWidget* Toetsenbord() {
        if (QWidget* p = QApplication::activePopupWidget()) return p->focusWidget() ? p->focusWidget() : p;
        return QApplication::focusWidget();
    }
    static void Druk(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(Toetsenbord(), key, mods);
    }
    static void Typ(const char* tekst) {
        for (const char* p = tekst; *p; ++p)
            QTest::keyClick(Toetsenbord(), *p);
    }
    // A row being changed, the cursor in its key column, the amount column next with `lengte`.
    void OpenBedragen(const QString& bedrag, int lengte) {
        Open("frmTestNew", {"Nr", "Bedrag"}, {7, 7}, {{"1", bedrag, "11"}, {"2", "", "12"}}, {0, lengte});
        HuidigeActie = "Wijzigen";
        TypenToegestaan = true;
        MagDoorgaan = true;
        ControleerWaarde = false;
        EersteInvoerKolom = 0;
        GridKolomIndex = 0;
        C().fg_GotFocus();
        Druk(Qt::Key_Return); // on to the amount column; its release switches the value check on
        ASSERT_EQ(G().Col(), 1);
        ASSERT_TRUE(ControleerWaarde);
    }
};

TEST_F(GetypteToetsenTest, TheFirstKeyInACellReplacesItsTextAndF2EndOrAClickKeepIt) {
    enum Voor { Niets, F2, End, Klik };
    const struct {
        const char* wat;
        Voor voor;
        const char* toetsen;
        const char* naam;   // the first text cell, typed first
        const char* plaats; // the next one, reached with Enter
    } gevallen[] = {
        {"first key replaces, in every cell", Niets, "Telefoon", "Telefoon", "Telefoon"},
        {"a character outside ASCII replaces as well", Niets, "Über", "Über", "Über"},
        {"F2 keeps the text", F2, "x", "Telefoon en internetx", "Amsterdamx"},
        {"End keeps the text", End, "x", "Telefoon en internetx", "Amsterdamx"},
        {"a click keeps the text, the typing goes where it put the caret", Klik, "x", nullptr, nullptr},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        Open("frmTestNew", {"Nr", "Naam", "Plaats"}, {7, 1, 1},
             {{"1", "Telefoon en internet", "Amsterdam", "11"}, {"2", "Huur", "Utrecht", "12"}}, {0, 30, 30});
        HuidigeActie = "Wijzigen";
        TypenToegestaan = true;
        MagDoorgaan = true;
        ControleerWaarde = false;
        RegelOpen = true; // as "&Wijzigen" opens the row
        EersteInvoerKolom = 0;
        GridKolomIndex = 0;
        C().fg_GotFocus();
        for (int kolom = 1; kolom <= 2; ++kolom) {
            Druk(Qt::Key_Return);
            ASSERT_EQ(G().Col(), kolom);
            ASSERT_EQ(QApplication::focusWidget(), Box());
            const QString oud = G().TextMatrix(1, kolom);
            // The text a first key would replace is shown selected.
            EXPECT_EQ(Box()->selectedText(), oud);
            if (g.voor == F2) Druk(Qt::Key_F2);
            if (g.voor == End) Druk(Qt::Key_End);
            QString verwacht = QString::fromUtf8(kolom == 1 ? g.naam : g.plaats);
            if (g.voor == Klik) {
                QTest::mouseClick(Box(), Qt::LeftButton, {}, Box()->rect().center());
                const int caret = Box()->cursorPosition();
                ASSERT_GT(caret, 0);
                verwacht = oud.left(caret) + "x" + oud.mid(caret);
            }
            for (const QString& teken : QString::fromUtf8(g.toetsen).split(QString(), Qt::SkipEmptyParts))
                QTest::keyClicks(Toetsenbord(), teken);
            EXPECT_EQ(Box()->text(), verwacht);
            EXPECT_EQ(G().TextMatrix(1, kolom), Box()->text());
        }
    }
}

// A blank typed first keeps the text; it stays selected, and the next key replaces it.
TEST_F(GetypteToetsenTest, ATextKeptByABlankStaysSelectedForTheNextKey) {
    Open("frmTestNew", {"Nr", "Naam"}, {7, 1}, {{"1", "Telefoon en internet", "11"}}, {0, 30});
    HuidigeActie = "Wijzigen";
    TypenToegestaan = true;
    MagDoorgaan = true;
    ControleerWaarde = false;
    RegelOpen = true;
    EersteInvoerKolom = 0;
    GridKolomIndex = 0;
    C().fg_GotFocus();
    Druk(Qt::Key_Return);
    ASSERT_EQ(G().Col(), 1);
    Druk(Qt::Key_Space);
    EXPECT_EQ(Box()->text(), "Telefoon en internet");
    EXPECT_EQ(Box()->selectedText(), "Telefoon en internet");
    Typ("Gas");
    EXPECT_EQ(G().TextMatrix(1, 1), "Gas");
}

TEST_F(GetypteToetsenTest, AnAmountEndingInItsSeparatorKeepsItsWholePart) {
    const struct {
        const char* toetsen;
        int lengte;
        const char* verwacht;
    } gevallen[] = {{"12,", 5, "12,00"}, {"7,", 5, "7,00"}, {"12", 5, "12,00"}, {"3,5", 5, "3,5"}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.toetsen);
        OpenBedragen("", g.lengte);
        RegelOpen = true;
        Typ(g.toetsen);
        Druk(Qt::Key_Return);
        EXPECT_EQ(G().TextMatrix(1, 1), g.verwacht);
    }
}

TEST_F(GetypteToetsenTest, TheZeroBeforeTheSignGoesOnlyWhileThereIsOne) {
    const std::pair<const char*, const char*> gevallen[] = {{"10-5", "1-5"}, {"100-", "1-"}, {"0-5", "-5"}};
    for (const auto& [tekst, verwacht] : gevallen) {
        SCOPED_TRACE(tekst);
        OpenBedragen(tekst, 0); // a text that came in with the row
        Druk(Qt::Key_Return);
        EXPECT_EQ(G().TextMatrix(1, 1), verwacht);
    }
}

TEST_F(GetypteToetsenTest, TheComboListIsWorkedWithDownAndEnter) {
    auto& s = Open("frmTestNew", {"Code", "Groep"}, {1, 1}, {{"A1", "AB", "1"}, {"B2", "AB", "2"}});
    s.comboItems = QStringList{"AB", "12 Twaalf"};
    ComboKolom = 1;
    EersteInvoerKolom = 0;
    GridKolomIndex = 1;
    G().SetCol(1);
    C().fg_GotFocus();
    QComboBox* cb = C().ComboBox();
    ASSERT_NE(cb, nullptr);
    HuidigeActie = "Wijzigen";
    MagWijzigen = true;
    Druk(Qt::Key_Down); // opens the list
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    Druk(Qt::Key_Down); // the next item, copied into the cell
    EXPECT_EQ(G().TextMatrix(1, 1), "12 Twaalf");
    Druk(Qt::Key_Return); // the code in front of the blank
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(G().TextMatrix(1, 1), "12");
    EXPECT_EQ(QApplication::focusWidget(), Box());
    Druk(Qt::Key_Return); // and the edit box takes it
    EXPECT_NE(Paneel(), "Deze waarde is niet mogelijk. Kies PijlNeer om te zien welke waarde u kunt kiezen.");
    EXPECT_EQ(G().TextMatrix(1, 1), "12");
}

TEST_F(GetypteToetsenTest, TheComboListStoresTheCodeWhenReachedWithUp) {
    auto& s = Open("frmTestNew", {"Code", "Groep"}, {1, 1}, {{"A1", "AB", "1"}, {"B2", "AB", "2"}});
    s.comboItems = QStringList{"12 Twaalf", "AB", "7 Zeven"};
    ComboKolom = 1;
    EersteInvoerKolom = 0;
    GridKolomIndex = 1;
    G().SetCol(1);
    C().fg_GotFocus();
    ASSERT_NE(C().ComboBox(), nullptr);
    HuidigeActie = "Wijzigen";
    MagWijzigen = true;
    Druk(Qt::Key_Down); // opens the list
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    Druk(Qt::Key_Down);
    Druk(Qt::Key_Down); // "7 Zeven"
    Druk(Qt::Key_Up);
    Druk(Qt::Key_Up); // back to "12 Twaalf"
    Druk(Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(G().TextMatrix(1, 1), "12") << "the code, not the description";
}

TEST_F(GetypteToetsenTest, TheComboListStoresTheCodeWhenPickedWithTheMouse) {
    auto& s = Open("frmTestNew", {"Code", "Groep"}, {1, 1}, {{"A1", "AB", "1"}, {"B2", "AB", "2"}});
    s.comboItems = QStringList{"AB", "12 Twaalf", "7 Zeven"};
    ComboKolom = 1;
    EersteInvoerKolom = 0;
    GridKolomIndex = 1;
    G().SetCol(1);
    C().fg_GotFocus();
    QComboBox* cb = C().ComboBox();
    ASSERT_NE(cb, nullptr);
    HuidigeActie = "Wijzigen";
    MagWijzigen = true;
    Druk(Qt::Key_Down); // opens the list
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    // The list ignores a release shortly after it opened (the release of the opening click).
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QAbstractItemView* lijst = cb->view();
    const QPoint punt = lijst->visualRect(lijst->model()->index(1, 0)).center();
    QTest::mouseMove(lijst->viewport(), punt);
    QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, punt);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(G().TextMatrix(1, 1), "12") << "the code, not the description";
    EXPECT_EQ(QApplication::focusWidget(), Box());
    Druk(Qt::Key_Return); // the edit box takes it
    EXPECT_EQ(G().TextMatrix(1, 1), "12");
}

TEST_F(GetypteToetsenTest, AMousePressGivesTheEditedRowItsOwnTextsBack) {
    Open("frmBTWIndelingNew", {"Rek", "Naam", "Btw"}, {7, 1, 7},
         {{"1000", "Kas", "1", "11"}, {"1100", "Bank", "2", "12"}, {"1200", "Giro", "3", "13"}}, {0, 0, 2});
    MagDoorgaan = true;
    LijstModus = false;
    Druk(Qt::Key_Right);
    Druk(Qt::Key_Right);
    Druk(Qt::Key_Down);
    ASSERT_EQ(G().Row(), 2);
    Typ("9");
    ASSERT_EQ(HuidigeActie, "Wijzigen");
    QTest::mousePress(G().viewport(), Qt::LeftButton, {}, G().CellRect(3, 1).center());
    EXPECT_EQ(G().TextMatrix(2, 1), "Bank");
    EXPECT_EQ(G().TextMatrix(2, 2), "2");
    EXPECT_EQ(G().TextMatrix(1, 1), "Kas");
    EXPECT_EQ(HuidigeActie, "");
}

TEST_F(GetypteToetsenTest, TheKeyboardStaysInTheEditBoxAfterTheControllersOwnMoves) {
    // Tab gives the grid the focus; its focus rule hands the keyboard on.
    Open("frmTestNew", {"Code", "Naam"}, {1, 1},
         {{"A1", "Aap", "1"}, {"B2", "Noot", "2"}, {"C3", "Mies", "3"}});
    Druk(Qt::Key_Tab);
    Druk(Qt::Key_Down);
    EXPECT_EQ(G().Row(), 2);
    EXPECT_TRUE(platform::MessageService::Shown().empty());

    // A refused duplicate key: the next key typed replaces it. Insert goes to "&Invoeren", whose
    // Enter starts a new row as the list screens do.
    auto& s = Open("frmTestNew", {"Nr", "Naam"}, {7, 1}, {{"1", "Aap", "1"}, {"2", "Noot", "2"}});
    s.invoerenKnop = true;
    MagDoorgaan = true;
    Druk(Qt::Key_Insert);
    ASSERT_EQ(QApplication::focusWidget(), s.Knop(1));
    Druk(Qt::Key_Return);
    ASSERT_EQ(G().Rows(), 4);
    ASSERT_EQ(QApplication::focusWidget(), Box());
    Typ("2");
    Druk(Qt::Key_Return);
    EXPECT_EQ(Paneel(), "Dit sleutelveld bestaat al. Voer een andere waarde in.");
    EXPECT_EQ(QApplication::focusWidget(), Box());
    Typ("3");
    EXPECT_EQ(Box()->text(), "3");
    Druk(Qt::Key_Return);
    EXPECT_EQ(G().TextMatrix(1, 0), "3");

    // Insert, then Esc drops the new row; Down works the grid again.
    GridKolomIndex = 0;
    Open("frmTestNew", {"Code", "Naam"}, {1, 1},
         {{"A1", "Aap", "1"}, {"B2", "Noot", "2"}, {"C3", "Mies", "3"}});
    HuidigeActie = "Invoeren";
    TypenToegestaan = true;
    Druk(Qt::Key_Insert);
    ASSERT_EQ(G().Rows(), 5);
    Druk(Qt::Key_Escape);
    EXPECT_EQ(G().Rows(), 4);
    EXPECT_EQ(QApplication::focusWidget(), Box());
    const int rij = G().Row();
    Druk(Qt::Key_Down);
    EXPECT_EQ(G().Row(), rij + 1);
}

TEST_F(GetypteToetsenTest, AScreenThatClosedItselfIsAttachedAfreshWhenOpenedAgain) {
    auto& s = Open("frmTestNew", {"Code", "Naam"}, {1, 1},
                   {{"A1", "Aap", "1"}, {"B2", "Noot", "2"}, {"C3", "Mies", "3"}});
    SluitNaKeuze = true;
    // The controller's own controls on the screen, whatever name they were given.
    auto eigen = [&] {
        int n = 0;
        for (QWidget* w : s.findChildren<QWidget*>())
            if (w->objectName().startsWith("tbFgEdit") || w->objectName().startsWith("fgFgEdit")) ++n;
        return n;
    };
    for (int keer = 0; keer < 3; ++keer) {
        SCOPED_TRACE(keer);
        QTest::mouseClick(G().viewport(), Qt::LeftButton, {}, G().CellRect(2, 1).center()); // a pick
        ASSERT_FALSE(s.IsLoaded());
        // The closed screen holds nothing of the controller, at once, and the controller has
        // let go of its grid and of the wheel.
        EXPECT_EQ(eigen(), 0);
        EXPECT_EQ(C().FlexGridControl(), nullptr);
        EXPECT_NE(MousewheelExt::GehaakteForm(), &s);
        // Opened again as its menu opens it, worked with the keys only.
        s.Show();
        QApplication::processEvents();
        EXPECT_EQ(eigen(), 2);
        EXPECT_EQ(s.findChildren<QLineEdit*>(QStringLiteral("tbFgEdit1")).size(), 1);
        EXPECT_EQ(s.findChildren<platform::FlexGrid*>(QStringLiteral("fgFgEdit1")).size(), 1);
        EXPECT_EQ(MousewheelExt::GehaakteForm(), &s);
        QWidget* toetsenbord = QApplication::focusWidget();
        ASSERT_TRUE(toetsenbord && s.isAncestorOf(toetsenbord));
        const int rij = G().Row();
        QTest::keyClick(toetsenbord, Qt::Key_Down); // the new box works the grid, one row a key
        EXPECT_EQ(G().Row(), rij + 1);
        EXPECT_EQ(QApplication::focusWidget(), Box());
        QTest::keyClick(Box(), Qt::Key_Up);
        EXPECT_EQ(G().Row(), rij);
    }
}

TEST_F(GetypteToetsenTest, DeleteNeverRemovesTheHeaderRow) {
    Open("frmTestNew", {"Code", "Naam"}, {1, 1}, {});
    G().SetRows(1); // as the list was filled, before its grid ever lost the focus
    C().fg_EnterCell();
    HuidigeActie = "Verwijderen";
    TypenToegestaan = true;
    Druk(Qt::Key_Delete);
    EXPECT_EQ(G().Rows(), 1);
    EXPECT_EQ(G().TextMatrix(0, 1), "Naam");
}

TEST_F(GetypteToetsenTest, PastedAndDroppedTextPassesTheKeyRules) {
    OpenBedragen("", 5);
    RegelOpen = true;
    QGuiApplication::clipboard()->setText("4a5b");
    Druk(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Box()->text(), "45,"); // the letters are refused as typed letters are

    // A drop is refused whole.
    QMimeData data;
    data.setText("abc");
    const QPoint p = Box()->rect().center();
    QDragEnterEvent binnen(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Box(), &binnen);
    QDropEvent los(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Box(), &los);
    EXPECT_EQ(Box()->text(), "45,");
    EXPECT_EQ(Box()->contextMenuPolicy(), Qt::NoContextMenu); // no edit menu to paste from
    Druk(Qt::Key_Return);
    EXPECT_EQ(G().TextMatrix(1, 1), "45,00");
}

TEST_F(GetypteToetsenTest, ACellWithoutLimitKeepsItsWholeText) {
    const QString lang(40000, QChar('x'));
    Open("frmTestNew", {"Code", "Tekst"}, {1, 1}, {{"A1", lang, "1"}}, {0, 0});
    HuidigeActie = "Wijzigen";
    TypenToegestaan = true;
    MagDoorgaan = true;
    GridKolomIndex = 1;
    C().fg_EnterCell();
    EXPECT_EQ(Box()->text().size(), 40000);
    Box()->setCursorPosition(Box()->text().size());
    Typ("y");
    Druk(Qt::Key_Return);
    EXPECT_EQ(G().TextMatrix(1, 1).size(), 40001);
}

TEST_F(GetypteToetsenTest, TheWheelWorksTheGridOnlyOverTheGrid) {
    auto& s = Open("frmTestNew", {"Code", "Naam"}, {1, 1},
                   {{"A1", "Aap", "1"}, {"B2", "Noot", "2"}, {"C3", "Mies", "3"}});
    s.text3->setGeometry(0, 360, 200, 30);
    s.text3->show();
    auto wiel = [](QWidget* w) {
        QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    };
    wiel(s.text3);
    EXPECT_EQ(G().Row(), 1);
    wiel(G().viewport());
    EXPECT_EQ(G().Row(), 2);
}

TEST_F(GetypteToetsenTest, TheKeypadZeroGoesToTheButtonBarOutsideAnEditAndTypesInOne) {
    // Outside an edit on a screen that is no list it is used up there: the screen gets no digit.
    auto& s = Open("frmFactuurenArtikelenNew", {"Nr", "Artikel"}, {7, 1}, {{"1", "Bout", "1"}});
    LijstModus = false;
    GridKolomIndex = 1;
    C().fg_EnterCell();
    Druk(Qt::Key_0, Qt::KeypadModifier);
    EXPECT_TRUE(s.toetsen.empty());
    Druk(Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(s.toetsen, std::vector<int>{49});

    // In an amount being typed it is the digit 0, and the amount stays whole.
    OpenBedragen("", 5);
    RegelOpen = true;
    Druk(Qt::Key_1, Qt::KeypadModifier);
    Druk(Qt::Key_2, Qt::KeypadModifier);
    Typ(",");
    Druk(Qt::Key_5, Qt::KeypadModifier);
    Druk(Qt::Key_0, Qt::KeypadModifier);
    EXPECT_EQ(Box()->text(), "12,50");
}

TEST_F(GetypteToetsenTest, MarkingAllRowsStepsTheServiceProgressBar) {
    auto& thuis = FormRegistry::Get<frmVorerezIrerized>();
    QProgressBar* balk = thuis.ProgressBar1;
    ASSERT_NE(balk, nullptr);
    balk->setRange(0, 100);
    balk->setValue(0);
    Open("frmOverZichtenNew", {"Nr", "Naam"}, {1, 1},
         {{"1", "Aap", "1"}, {"2", "Noot", "2"}, {"3", "Mies", "3"}});
    MDIForm1::Instance().Tag = "frmVorerezIrerized";
    C().SelecteerAlles();
    EXPECT_EQ(balk->value(), 3);
    EXPECT_EQ(G().Row(), 3);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(G().CelVoorkleur(r, 1), clsFlexgridTest::KleurGekozen);
    EXPECT_TRUE(C().IsIetsGeselecteerd());
}

} // namespace
