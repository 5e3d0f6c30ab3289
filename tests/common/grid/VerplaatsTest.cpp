/*
 * Drives MoveToCell with the behaviour numbers for moving, Enter, Esc, inserting and deleting, and
 * checks where the grid ends up and what is left in its cells. A test builds a list, sets the
 * action and flags it needs, takes a position with Naar and then makes the move. Much of the
 * outcome hangs on shared state such as HuidigeActie, GridKolomIndex and MagDoorgaan, and a move
 * can change that state, so later steps set it again. The last tests send keys instead of calling
 * MoveToCell.
 */
#include "GridTestScherm.h"

using namespace module1ext;

namespace {

// Row 0 holds the headings and data starts at row 1, so a list of three records has Rows() equal
// to 4.
class VerplaatsTest : public GridTest {
  protected:
    void SetUp() override {
        GridTest::SetUp();
        HuidigeMenuKnop = "menuknop99";
    }
    // A list of n rows: number, name, stored key.
    GridScherm& Lijst(int n, const QString& naam = "frmTestNew") {
        // Row 2 becomes "2", "Naam2", "102". The key in column 2 differs from the number in column
        // 0, so the two cannot be mistaken for each other in a check.
        QList<QStringList> rijen;
        for (int i = 1; i <= n; ++i)
            rijen << QStringList{QString::number(i), QString("Naam%1").arg(i), QString::number(100 + i)};
        return Open(naam, {"Nr", "Naam"}, {7, 1}, rijen);
    }
    // The column goes in through GridKolomIndex, not SetCol. Row and index must both be set before
    // fg_EnterCell, which is called last to take up the new position.
    void Naar(int rij, int kolom) {
        G().SetRow(rij);
        GridKolomIndex = kolom;
        C().fg_EnterCell();
    }
};

TEST_F(VerplaatsTest, VerticalMovesAndPageSize) {
    Lijst(40);
    const int cel = G().rowHeight(1);
    // A page is the viewport height less four rows, in whole rows and at least 1. With a height of
    // 400 and rows of 20 that is (400 - 80) / 20 = 16, so page down from row 1 reaches 17 and page
    // up from 30 reaches 14. The cases below need a page of 2 to 29 rows, or their targets would
    // fall outside the list.
    const int pagina = std::max(1, int(std::nearbyint((G().viewport()->height() - 4.0 * cel) / cel)));
    struct Geval {
        int van;
        long gedrag;
        int naar;
    };
    // Behaviours 3 and 4 go one row down and up, 5 and 6 a page, 7 to the last row and 8 to the
    // first. Moves past an end stop at row 1 or 40.
    const std::vector<Geval> gevallen{
        {5, 3, 6},
        {5, 4, 4},
        {1, 4, 1},
        {40, 3, 40},
        {1, 5, 1 + pagina},
        {38, 5, 40},
        {30, 6, 30 - pagina},
        {2, 6, 1},
        {17, 7, 40},
        {17, 8, 1},
    };
    for (const auto& g : gevallen) {
        Naar(g.van, 0);
        C().MoveToCell(g.gedrag, 0);
        EXPECT_EQ(G().Row(), g.naar) << "from " << g.van << " behaviour " << g.gedrag;
    }
    // Refused while a row is typed in a column past the first.
    Naar(5, 1);
    HuidigeActie = "Wijzigen";
    RegelOpen = true;
    C().MoveToCell(3, 0);
    EXPECT_EQ(G().Row(), 5);
}

TEST_F(VerplaatsTest, SkipFlagSwallowsExactlyOneMove) {
    Lijst(5);
    Naar(2, 0);
    // The first move uses up the flag and stays on row 2; the second, the same call, reaches row
    // 3.
    SlaVerplaatsingOver = 1;
    C().MoveToCell(3, 0);
    EXPECT_EQ(G().Row(), 2);
    EXPECT_EQ(SlaVerplaatsingOver, 0);
    C().MoveToCell(3, 0);
    EXPECT_EQ(G().Row(), 3);
}

TEST_F(VerplaatsTest, RightAtTheLastVisibleColumnStaysOrWrapsByProduct) {
    Lijst(3);
    // Without MagDoorgaan the Left and Right keys are refused with a message, so it is set here to
    // leave only the rule for the last visible column at work. Column 2 holds the key and does not
    // count as visible.
    MagDoorgaan = true;
    Naar(1, 1);
    C().MoveToCell(1, 0);
    EXPECT_EQ(G().Col(), 1);
    MDIForm1::Instance().Tag = "frmVorerezIrerized";
    C().MoveToCell(1, 0);
    EXPECT_EQ(G().Col(), 0);
}

TEST_F(VerplaatsTest, LeftAndRightOnAListSortOnTheNewColumn) {
    auto& s = Open("frmTestNew", {"Nr", "Naam"}, {7, 1}, {{"1", "Noot", "11"}, {"2", "Aap", "12"}});
    LijstModus = true;
    RegelOpen = false;
    MagDoorgaan = true;
    Naar(1, 0);
    // Starts on Noot, key 11, in row 1. Sorting on the name puts Aap first, so Noot goes to row 2
    // and the current row has to follow it.
    C().MoveToCell(1, 0);
    EXPECT_EQ(s.Kolom(1), (QStringList{"Aap", "Noot"}));
    EXPECT_EQ(G().TextMatrix(G().Row(), 2), "11"); // still on the record it was on
}

TEST_F(VerplaatsTest, EnterCompletesTheRowInTheLastVisibleColumn) {
    auto& s = Lijst(3);
    // Disabled beforehand, so that finding the button enabled afterwards proves that completing
    // the row did it.
    s.Command1()[3]->setEnabled(false);
    HuidigeActie = "Wijzigen";
    Naar(3, 1);
    C().MoveToCell(11, 0);
    EXPECT_EQ(G().Row(), 3);
    EXPECT_EQ(G().Col(), 0);
    EXPECT_EQ(HuidigeActie, "");
    EXPECT_TRUE(s.Command1()[3]->isEnabled());
    EXPECT_FALSE(C().NieuweRegel());

    // An empty text cell is not accepted while the value is not valid; after Esc it is.
    Naar(2, 0);
    // Completing the row above cleared the action, so it is set again for the second row.
    HuidigeActie = "Wijzigen";
    G().SetTextMatrix(2, 1, "");
    GridKolomIndex = 1;
    C().fg_EnterCell();
    WaardeGeldig = false;
    C().MoveToCell(11, 0);
    EXPECT_EQ(G().Col(), 1);
    WaardeGeldig = true;
    C().MoveToCell(11, 0);
    EXPECT_EQ(G().Col(), 0);
}

TEST_F(VerplaatsTest, EnterWithStepZeroGoesDownTheColumn) {
    // This screen name selects step zero: Enter keeps column 0 and goes from row 1 to row 2.
    Lijst(3, "frmBTWIndelingNew");
    Naar(1, 0);
    C().MoveToCell(11, 0);
    EXPECT_EQ(G().Row(), 2);
    EXPECT_EQ(G().Col(), 0);
}

TEST_F(VerplaatsTest, EscClosesTheScreenInTheFirstColumnOrClimbsWithStepZero) {
    auto& s = Lijst(3);
    Naar(2, 0);
    C().MoveToCell(12, 0);
    EXPECT_FALSE(s.IsLoaded());
    EXPECT_EQ(C().FlexGridControl(), nullptr);

    // Esc closed the first screen and detached the controller from its grid, so a new list is
    // opened before moving again. Here Esc climbs from row 3 to row 2 and the screen stays loaded.
    auto& b = Lijst(4, "frmBTWIndelingNew");
    Naar(3, 0);
    C().MoveToCell(12, 0);
    EXPECT_EQ(G().Row(), 2);
    EXPECT_TRUE(b.IsLoaded());
}

TEST_F(VerplaatsTest, EscGivesTheCellItsOldTextBack) {
    Lijst(3);
    EersteInvoerKolom = 0;
    Naar(2, 0);
    C().fg_GotFocus(); // saves the row as entered
    HuidigeActie = "Wijzigen";
    GridKolomIndex = 1;
    C().fg_EnterCell();
    // Box and cell both get the new text, as after typing. Esc must then bring back "Naam2" from
    // the row saved earlier.
    Box()->setText("anders");
    G().SetText("anders");
    C().MoveToCell(12, 0);
    EXPECT_EQ(G().TextMatrix(2, 1), "Naam2");
    EXPECT_EQ(G().Col(), 0);
    EXPECT_EQ(HuidigeActie, ""); // back in column 0 the change ends
}

TEST_F(VerplaatsTest, InsertOpensAnEmptyRowAndLeavesTheNumbersToTheScreen) {
    struct Geval {
        QString scherm;
        QString laatste;
    };
    // The booking screen numbers a new line only when it is saved, so an abandoned insert leaves
    // the last row's number as it was.
    for (const auto& g : {Geval{"frmBalans1New", "7"}, Geval{"frmGrootboekenNew", "7"}}) {
        SCOPED_TRACE(g.scherm.toStdString());
        Open(g.scherm, {"Nr", "Naam"}, {7, 1}, {{"5", "a", "15"}, {"6", "b", "16"}, {"7", "c", "17"}});
        HuidigeActie = "Invoeren";
        Naar(2, 0);
        // The new row takes position 2, pushing b to row 3 and c to row 4. c must keep its number
        // 7 and not become 8.
        C().MoveToCell(9, 0);
        EXPECT_EQ(G().Rows(), 5);
        EXPECT_EQ(G().TextMatrix(2, 0), "");
        EXPECT_EQ(G().TextMatrix(2, 2), "");
        EXPECT_EQ(G().TextMatrix(3, 1), "b");
        EXPECT_EQ(G().TextMatrix(4, 0), g.laatste);
        EXPECT_TRUE(C().NieuweRegel());
    }
}

TEST_F(VerplaatsTest, InsertRemovesAnUnsavedLastRowAndRefusesBesideAnUnsavedMiddleRow) {
    Open("frmTestNew", {"Nr", "Naam"}, {7, 1}, {{"1", "a", "11"}, {"2", "b", "12"}, {"", "", ""}});
    HuidigeActie = "Invoeren";
    Naar(1, 0);
    C().MoveToCell(9, 0);
    EXPECT_EQ(G().Rows(), 4); // the unsaved last row went, the new row came
    EXPECT_EQ(G().TextMatrix(1, 2), "");

    Open("frmTestNew", {"Nr", "Naam"}, {7, 1}, {{"1", "a", "11"}, {"", "", ""}, {"3", "c", "13"}});
    HuidigeActie = "Invoeren";
    Naar(1, 0);
    C().MoveToCell(9, 0);
    // Four rows is also the result of the accepted insert above, so the text of row 1 is what
    // shows that nothing was inserted here.
    EXPECT_EQ(G().Rows(), 4);
    EXPECT_EQ(G().TextMatrix(1, 1), "a");
}

TEST_F(VerplaatsTest, DeleteRemovesTheRowAndKeepsTheKeysOfTheRowsLeft) {
    struct Geval {
        QString scherm;
        QString laatste;
    };
    for (const auto& g : {Geval{"frmDebiteurenNew", "3"}, Geval{"frmArtikelenNew", "3"}}) {
        SCOPED_TRACE(g.scherm.toStdString());
        Open(g.scherm, {"Nr", "Naam"}, {7, 1}, {{"1", "a", "11"}, {"2", "b", "12"}, {"3", "c", "13"}});
        HuidigeActie = "Verwijderen";
        Naar(2, 0);
        // c moves up from row 3 to row 2 but keeps its number 3, leaving a gap where 2 was.
        C().MoveToCell(10, 0);
        EXPECT_EQ(G().Rows(), 3);
        EXPECT_EQ(G().TextMatrix(2, 1), "c");
        EXPECT_EQ(G().TextMatrix(2, 0), g.laatste);
        EXPECT_EQ(HuidigeActie, "");
    }
    // One data row: its cells are emptied, the key stays.
    Open("frmTestNew", {"Nr", "Naam"}, {7, 1}, {{"1", "a", "11"}});
    HuidigeActie = "Verwijderen";
    Naar(1, 0);
    C().MoveToCell(10, 0);
    EXPECT_EQ(G().Rows(), 2);
    EXPECT_EQ(G().TextMatrix(1, 1), "");
    EXPECT_EQ(G().TextMatrix(1, 2), "11");
}

TEST_F(VerplaatsTest, DownFromAnAbandonedEmptyRowRemovesIt) {
    Open("frmTestNew", {"Nr", "Naam"}, {7, 1},
         {{"1", "a", "11"}, {"", "", ""}, {"3", "c", "13"}, {"4", "d", "14"}});
    Naar(2, 0);
    // Leaving the empty row 2 removes it, so the five rows become four and the record numbered 3
    // moves up into row 2.
    C().MoveToCell(3, 0);
    EXPECT_EQ(G().Rows(), 4);
    EXPECT_EQ(G().TextMatrix(2, 0), "3");
}

TEST_F(VerplaatsTest, RememberedCellBehaviours) {
    Lijst(60);
    Naar(1, 0);
    G().SetRow(55);
    GridKolomIndex = 1;
    // Behaviour 13 stores the current row in GridRegelNummer and brings it into view; 14 goes the
    // other way and moves the grid to the stored row.
    C().MoveToCell(13, 0);
    EXPECT_EQ(G().Col(), 1);
    EXPECT_EQ(GridRegelNummer, 55);
    EXPECT_TRUE(G().RowIsVisible(55));

    GridRegelNummer = 20;
    GridKolomIndex = 0;
    C().MoveToCell(14, 0);
    EXPECT_EQ(G().Row(), 20);
    EXPECT_EQ(G().Col(), 0);
    EXPECT_EQ(Box()->text(), "20");

    C().MoveToCell(0, 0); // Tab: the box takes the cell
    EXPECT_EQ(Box()->text(), "20");
}

TEST_F(VerplaatsTest, KeysThroughTheEngine) {
    Lijst(10);
    Naar(3, 0);
    Toets(Qt::Key_Down);
    EXPECT_EQ(G().Row(), 4);
    Toets(Qt::Key_End);
    EXPECT_EQ(G().Row(), 10);
    Toets(Qt::Key_Home);
    EXPECT_EQ(G().Row(), 1);
    QTest::keyClick(Box(), Qt::Key_5, Qt::KeypadModifier); // the keypad's 5 is the digit 5
    EXPECT_EQ(C().LaatsteToets(), 53);
    MagDoorgaan = false;
    Toets(Qt::Key_Left);
    EXPECT_EQ(Paneel(), "U kunt hier niet naar de vorige kolom.");
    // Makes sure the cell holds a number before Right is pressed, whatever the 5 typed above left
    // in it.
    G().SetTextMatrix(1, 0, "1");
    Toets(Qt::Key_Right);
    EXPECT_EQ(Paneel(), "U kunt hier niet naar de volgende kolom.");
}

TEST_F(VerplaatsTest, CtrlTogglesTheLastButtonExceptOnGroupScreens) {
    auto& s = Lijst(3);
    Naar(1, 0);
    Toets(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(s.Command1()[3]->text(), "Af&drukken");
    Toets(Qt::Key_C, Qt::ControlModifier); // Ctrl and C: toggled twice
    EXPECT_EQ(s.Command1()[3]->text(), "Af&drukken");
    auto& k = Lijst(3, "frmKHVRegelsNew");
    Naar(1, 0);
    Toets(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(k.Command1()[3]->text(), "&Wijzigen");
}

} // namespace
