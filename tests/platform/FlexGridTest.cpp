#include "platform/FlexGrid.h"
#include "support/TestFixture.h"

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

} // namespace
