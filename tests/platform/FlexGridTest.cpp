#include "platform/FlexGrid.h"
#include "support/TestFixture.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

using platform::FlexGrid;

namespace {

class FlexGridTest : public SuiteTest {
  protected:
    // A list with a header row and one column of the given texts (column 0 holds the row's key).
    void Vul(const QStringList& texts) {
        grid.SetCols(2);
        grid.SetFixedCols(0);
        grid.SetRows(1);
        grid.SetFixedRows(1);
        grid.SetTextMatrix(0, 0, "Waarde");
        for (int i = 0; i < texts.size(); ++i)
            grid.AddItem(texts[i] + "\t" + QString::number(i));
    }
    QStringList Kolom(int c) const {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r)
            out << grid.TextMatrix(r, c);
        return out;
    }
    FlexGrid grid;
};

TEST_F(FlexGridTest, ShapeTextsAndCurrentCellKeepTheIndexesGiven) {
    grid.SetCols(4);
    grid.SetRows(3);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 4);
    grid.SetTextMatrix(0, 2, "Kop");
    grid.SetRow(2);
    grid.SetCol(3);
    grid.SetText("x");
    EXPECT_EQ(grid.TextMatrix(0, 2), "Kop");
    EXPECT_EQ(grid.TextMatrix(2, 3), "x");
    EXPECT_EQ(grid.TextMatrix(9, 9), ""); // outside the grid reads empty
    grid.SetRows(2);                      // the current row follows a shrink
    EXPECT_EQ(grid.Row(), 1);

    grid.SetColWidth(1, 1500);
    EXPECT_EQ(grid.ColWidth(1), 1500);
    EXPECT_EQ(grid.columnWidth(1), 100); // 15 twips per pixel

    grid.SetCellBackColor(0xC0C0);
    grid.SetCellForeColor(0xFF0000);
    EXPECT_EQ(grid.CellBackColor(), 0xC0C0);
    EXPECT_EQ(grid.CellForeColor(), 0xFF0000);
    grid.SetCol(2);
    EXPECT_EQ(grid.CellBackColor(), grid.BackColor());
    grid.SetRow(0);
    EXPECT_EQ(grid.CellBackColor(), grid.BackColorFixed());
}

// A grid without a grid controller (a pick list) is moved by its own keys and clicks: the current
// row follows them and never lands on the header.
TEST_F(FlexGridTest, TheCurrentRowFollowsTheArrowKeysAndClicksOfAPickList) {
    Vul({"8001", "8002", "8101", "8102", "8201", "8202", "8700"});
    grid.resize(300, 400);
    grid.show();
    grid.SetRow(1);
    grid.SetCol(0);
    grid.setFocus();
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 7);
    EXPECT_EQ(grid.TextMatrix(grid.Row(), 0), "8700");
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid.Row(), 1);
    QTest::keyClick(&grid, Qt::Key_Up); // the header is no row to stand on
    EXPECT_EQ(grid.Row(), 1);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 2);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(4, 1).center());
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.RowSel(), 4);
    // The program's own moves still set the current cell, and a later key goes on from there.
    grid.SetRow(6);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 7);
}

TEST_F(FlexGridTest, AddItemRemoveItemAndClear) {
    Vul({"b", "a"});
    grid.AddItem("c\t9", 1);
    EXPECT_EQ(Kolom(0), (QStringList{"c", "b", "a"}));
    grid.RemoveItem(2);
    EXPECT_EQ(Kolom(0), (QStringList{"c", "a"}));
    grid.Clear();
    EXPECT_EQ(Kolom(0), (QStringList{"", ""}));
    EXPECT_EQ(grid.Rows(), 3);
}

TEST_F(FlexGridTest, SortSettingsOrderTheDataRowsAndKeepTheHeader) {
    struct Geval {
        int setting;
        QStringList verwacht;
    };
    const QStringList invoer{"b", "10", "A", "9", "a", "2,5"};
    const std::vector<Geval> gevallen{
        {FlexGrid::flexSortGenericAscending, {"2,5", "9", "10", "A", "a", "b"}},
        {FlexGrid::flexSortGenericDescending, {"b", "A", "a", "10", "9", "2,5"}},
        {FlexGrid::flexSortNumericAscending, {"b", "A", "a", "2,5", "9", "10"}},
        {FlexGrid::flexSortNumericDescending, {"10", "9", "2,5", "b", "A", "a"}},
        {FlexGrid::flexSortStringAscending, {"10", "2,5", "9", "A", "a", "b"}},
        {FlexGrid::flexSortStringDescending, {"b", "a", "A", "9", "2,5", "10"}},
        {FlexGrid::flexSortStringNoCaseAscending, {"10", "2,5", "9", "A", "a", "b"}},
    };
    for (const auto& g : gevallen) {
        Vul(invoer);
        grid.SetCol(0);
        grid.SetSort(g.setting);
        EXPECT_EQ(Kolom(0), g.verwacht) << "sort " << g.setting;
        EXPECT_EQ(grid.TextMatrix(0, 0), "Waarde");
    }
}

TEST_F(FlexGridTest, SortMovesColoursWithTheirRow) {
    Vul({"b", "a"});
    grid.SetRow(1);
    grid.SetCol(1);
    grid.SetCellForeColor(0xFF0000);
    grid.SetCol(0);
    grid.SetSort(FlexGrid::flexSortStringAscending);
    grid.SetRow(2);
    grid.SetCol(1);
    EXPECT_EQ(grid.TextMatrix(2, 0), "b");
    EXPECT_EQ(grid.CellForeColor(), 0xFF0000);
}

TEST_F(FlexGridTest, FixedRowsAndColumnsStayInPlaceWhileTheDataScrolls) {
    grid.resize(300, 200);
    grid.SetCols(12);
    grid.SetRows(101);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetBackColor(0xFFFFFF);
    grid.SetBackColorFixed(0x0000FF); // red: the fixed band is easy to tell from the data
    grid.show();
    grid.SetTopRow(50);
    grid.horizontalScrollBar()->setValue(4);
    QApplication::processEvents();

    const int h = grid.rowHeight(0), w = grid.columnWidth(0);
    EXPECT_EQ(grid.TopRow(), 50);
    EXPECT_EQ(grid.CellRect(50, 5).y(), h); // the top data row sits just below the fixed row
    EXPECT_EQ(grid.CellRect(0, 5).y(), 0);
    EXPECT_EQ(grid.CellRect(50, 0).x(), 0);
    EXPECT_TRUE(grid.RowIsVisible(0));
    EXPECT_TRUE(grid.RowIsVisible(50));
    EXPECT_FALSE(grid.RowIsVisible(49)); // scrolled beneath the fixed row
    EXPECT_TRUE(grid.ColIsVisible(0));
    EXPECT_FALSE(grid.ColIsVisible(4));

    // A point over the band is on the fixed row or column, not on the data scrolled beneath it,
    // and it reaches the grid's own viewport (the band lets the mouse through).
    const QPoint kop(w + 10, h / 2), links(w / 2, h + h / 2);
    EXPECT_EQ(grid.MouseRowAt(kop), 0);
    EXPECT_EQ(grid.MouseColAt(kop), 5);
    EXPECT_EQ(grid.MouseRowAt(links), 50);
    EXPECT_EQ(grid.MouseColAt(links), 0);
    const QPoint opGrid = grid.viewport()->mapTo(&grid, kop);
    EXPECT_EQ(grid.childAt(opGrid), grid.viewport());

    // What is on screen: the fixed colour along the top and the left, the data colour inside.
    const QImage beeld = grid.grab().toImage();
    auto kleur = [&](QPoint p) { return beeld.pixelColor(grid.viewport()->mapTo(&grid, p)).name(); };
    EXPECT_EQ(kleur(kop), QString("#ff0000"));
    EXPECT_EQ(kleur(links), QString("#ff0000"));
    EXPECT_EQ(kleur(QPoint(w / 2, h / 2)), QString("#ff0000"));
    EXPECT_EQ(kleur(QPoint(w + 10, h + h / 2)), QString("#ffffff"));

    // Back to the start: the first data row is the top again.
    grid.SetTopRow(0);
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.CellRect(1, 5).y(), h);
}

} // namespace
