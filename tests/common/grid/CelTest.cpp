#include "GridTestScherm.h"

#include <limits>

using namespace module1ext;

namespace {

class CelTest : public GridTest {};

TEST_F(CelTest, AttachingTwiceLeavesOneEditBoxAndOneRowOverlay) {
    auto& s = Open("frmTestLijstNew", {"Nr", "Naam"}, {7, 1}, {{"1", "Aap", "11"}, {"2", "Noot", "12"}});
    s.clsmshflexgrid.SetFlexGridControl(s.MSHFlexGrid1, &s);
    EXPECT_EQ(s.findChildren<QLineEdit*>("tbFgEdit1").size(), 1);
    EXPECT_EQ(s.findChildren<platform::FlexGrid*>("fgFgEdit1").size(), 1);
    EXPECT_TRUE(WaardeGeldig);
    EXPECT_EQ(GridBewerkRegel, 0);
}

TEST_F(CelTest, EnteringPaintsTheRowAndOpensTheCellLeavingRepaintsIt) {
    auto& s = Open("frmTestLijstNew", {"Nr", "Naam"}, {7, 1},
                   {{"1", "Aap", "11"}, {"2", "Noot", "12"}, {"3", "Mies", "13"}});
    GridKolomIndex = 1;
    s.MSHFlexGrid1->SetRow(2);
    int tab = 9;
    C().Tb_KeyDown(tab, 0); // a last key that repaints the row
    C().fg_EnterCell();
    EXPECT_EQ(G().Col(), 1);
    EXPECT_EQ(Box()->text(), "Noot");
    EXPECT_EQ(GridRegelNummer, 2);
    G().SetCol(0);
    EXPECT_EQ(G().CellBackColor(), clsFlexgridTest::KleurRegel);
    G().SetCol(1);
    EXPECT_EQ(G().CellBackColor(), clsFlexgridTest::KleurCel);
    EXPECT_TRUE(C().EditBoxVoor()); // row 2 and below: the box lies in front

    C().fg_leavecell();
    EXPECT_EQ(G().Col(), 1); // back in the remembered column
    for (int c = 0; c < G().Cols(); ++c) {
        G().SetCol(c);
        EXPECT_EQ(G().CellBackColor(), clsFlexgridTest::KleurGrid);
    }

    // Moving with Down does not repaint the row entered.
    G().SetRow(3);
    int omlaag = 40;
    GridToetsNavigatie = false;
    C().Tb_KeyDown(omlaag, 0);
    G().SetCol(0);
    EXPECT_EQ(G().CellBackColor(), clsFlexgridTest::KleurGrid);
}

// The alignment comes from the column; the box itself cuts nothing (the column's width refuses
// only what is typed past it, with its message), whatever the column's width.
TEST_F(CelTest, AlignmentComesFromTheColumnAndTheBoxCutsNothing) {
    Open("frmTestLijstNew", {"Nr", "Naam"}, {7, 1}, {{"1", "Aap", "11"}}, {0, 10});
    GridKolomIndex = 1;
    C().fg_EnterCell();
    EXPECT_EQ(Box()->maxLength(), std::numeric_limits<int>::max());
    EXPECT_EQ(Box()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    GridKolomIndex = 0;
    C().fg_EnterCell();
    EXPECT_EQ(Box()->maxLength(), std::numeric_limits<int>::max());
    EXPECT_EQ(Box()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_FALSE(C().EditBoxVoor()); // row 1: behind
}

// Wide grids keep every column's old text, and a mouse cancel writes back the edit row's own texts.
TEST_F(CelTest, MouseCancelRestoresTheEditRowOfAWideGrid) {
    QStringList koppen, rij1, rij2;
    QList<int> uitlijning;
    for (int c = 0; c < 15; ++c) {
        koppen << QString("K%1").arg(c);
        uitlijning << 1;
        rij1 << QString("a%1").arg(c);
        rij2 << QString("b%1").arg(c);
    }
    rij1 << "1";
    rij2 << "2";
    auto& s = Open("frmTestLijstNew", koppen, uitlijning, {rij1, rij2});
    EersteInvoerKolom = 0;
    s.MSHFlexGrid1->SetRow(2);
    s.MSHFlexGrid1->SetCol(0);
    C().fg_GotFocus();
    EXPECT_EQ(OudeCelTeksten.size(), 16);
    EXPECT_EQ(GridBewerkRegel, 2);

    HuidigeActie = "Wijzigen";
    for (int c = 1; c < 15; ++c)
        G().SetTextMatrix(2, c, "gewijzigd");
    G().SetRow(1); // the cursor moved away during the edit
    C().fg_MouseDown();
    EXPECT_EQ(HuidigeActie, "");
    EXPECT_EQ(GridKolomIndex, 0);
    for (int c = 1; c < 15; ++c)
        EXPECT_EQ(G().TextMatrix(2, c), QString("b%1").arg(c)) << c;
    EXPECT_EQ(G().TextMatrix(1, 14), "a14");
    EXPECT_EQ(G().TextMatrix(2, 15), "2"); // the hidden key is never written
}

TEST_F(CelTest, MousePressWithoutEditRowChangesNothing) {
    Open("frmTestLijstNew", {"Nr", "Naam"}, {7, 1}, {{"1", "Aap", "11"}});
    HuidigeActie = "Verwijderen";
    GridBewerkRegel = 0;
    G().SetTextMatrix(1, 1, "x");
    C().fg_MouseDown();
    EXPECT_EQ(HuidigeActie, "Verwijderen");
    EXPECT_EQ(G().TextMatrix(1, 1), "x");
}

TEST_F(CelTest, AnArrowThatReachesTheGridItselfMovesTheRowAndGivesTheKeyboardBackToTheEditBox) {
    Open("frmTestLijstNew", {"Nr", "Naam"}, {7, 1},
         {{"1", "Aap", "11"}, {"2", "Noot", "12"}, {"3", "Mies", "13"}});
    G().SetRow(1);
    QTest::keyClick(&G(), Qt::Key_Down);
    EXPECT_TRUE(platform::MessageService::Shown().empty());
    EXPECT_EQ(G().Row(), 2);
    QTest::keyClick(&G(), Qt::Key_Down);
    EXPECT_EQ(G().Row(), 3);
    ASSERT_NE(C().EditBox(), nullptr);
    EXPECT_TRUE(C().EditBox()->isVisible());
}

TEST_F(CelTest, GridWithOnlyAHeaderFillsUpToItsHeightWhenItLosesFocus) {
    Open("frmTestLijstNew", {"Nr", "Naam"}, {7, 1}, {});
    G().SetRows(1);
    C().fg_LostFocus();
    EXPECT_EQ(G().Rows(), int(std::nearbyint(G().height() * 15.0 / 215.0)));
    EXPECT_EQ(G().FixedRows(), 1);
}

TEST_F(CelTest, DoubleClickActsAsEnterOnlyOnTheListedScreens) {
    auto& s = Open("frmDagBoekenNew", {"Nr", "Naam"}, {7, 1}, {{"1", "Kas", "11"}});
    EnterDoorgeven = true;
    C().fg_DblClick();
    EXPECT_EQ(s.toetsen, std::vector<int>{13});
    MDIForm1::Instance().Tag = "frmVorerezIrerized";
    C().fg_DblClick();
    EXPECT_EQ(s.toetsen.size(), 1u); // never in the service-planning product
}

} // namespace
