#include "platform/FlexGrid.h"
#include "support/TestFixture.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <algorithm>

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

// A row's cells coloured at once take the colours cell by cell would give them, and the views hear
// once of the span of cells that changed: not of cells that already had their colour, nothing
// when none changed or while the grid does not redraw.
TEST_F(FlexGridTest, ARowsCellsColouredAtOnceTellTheViewsOnceOfWhatChanged) {
    grid.SetCols(6);
    grid.SetRows(1);
    grid.VulRijen(1, 3, [](int i, int c) { return QStringLiteral("rij %1 kolom %2 ✓").arg(i).arg(c); });
    grid.ZetCelAchterkleur(2, 0, 0x00FFFF); // already as asked below
    grid.ZetCelAchterkleur(2, 5, 0x00FFFF);
    FlexGrid celPerCel;
    celPerCel.SetCols(6);
    celPerCel.SetRows(4);
    const auto kleur = [](int c) -> qint64 { return c == 3 ? 0x0000FF : 0x00FFFF; };
    QSignalSpy gehoord(grid.model(), &QAbstractItemModel::dataChanged);
    grid.ZetCelAchterkleuren(2, kleur);
    ASSERT_EQ(gehoord.size(), 1);
    EXPECT_EQ(gehoord[0][0].value<QModelIndex>(), grid.model()->index(2, 1));
    EXPECT_EQ(gehoord[0][1].value<QModelIndex>(), grid.model()->index(2, 4));
    for (int c = 0; c < 6; ++c) {
        celPerCel.ZetCelAchterkleur(2, c, kleur(c));
        EXPECT_EQ(grid.CelAchterkleur(2, c), celPerCel.CelAchterkleur(2, c)) << c;
        EXPECT_EQ(grid.model()->data(grid.model()->index(2, c), Qt::BackgroundRole).value<QColor>(),
                  FlexGrid::ToQColor(kleur(c)))
            << c;
        EXPECT_EQ(grid.CelAchterkleur(1, c), celPerCel.CelAchterkleur(1, c)) << "another row: " << c;
    }
    // One cell changed: the views hear of that cell alone.
    grid.ZetCelAchterkleuren(2, [](int) -> qint64 { return 0x00FFFF; });
    ASSERT_EQ(gehoord.size(), 2);
    EXPECT_EQ(gehoord[1][0].value<QModelIndex>(), grid.model()->index(2, 3));
    EXPECT_EQ(gehoord[1][1].value<QModelIndex>(), grid.model()->index(2, 3));
    grid.ZetCelAchterkleuren(2, [](int) -> qint64 { return 0x00FFFF; });
    EXPECT_EQ(gehoord.size(), 2) << "nothing changed";
    grid.SetRedraw(false);
    const auto voorStil = gehoord.size();
    grid.ZetCelAchterkleuren(3, [](int) -> qint64 { return 0x00FF00; });
    EXPECT_EQ(gehoord.size(), voorStil);
    EXPECT_EQ(grid.CelAchterkleur(3, 4), 0x00FF00);
    grid.SetRedraw(true);
    grid.ZetCelAchterkleuren(7, [](int) -> qint64 { return 0; }); // no such row
    grid.ZetCelAchterkleuren(-1, [](int) -> qint64 { return 0; });
}

// A cell's colours stay its own while columns come and go and rows move, and what is shown
// follows them: a cell never coloured (or coloured back to none) shows the grid's colours, also
// in a row where other cells have one.
TEST_F(FlexGridTest, ColoursStayWithTheirCellsWhileColumnsComeAndGo) {
    grid.SetCols(4);
    grid.SetRows(1);
    grid.VulRijen(1, 300, [](int i, int c) { return QStringLiteral("r%1 k%2").arg(i).arg(c); });
    grid.ZetCelAchterkleur(5, 1, 0x00C0C0);
    grid.ZetCelVoorkleur(5, 3, 0x0000FF);
    grid.ZetCelAchterkleur(7, 2, 0x123456);
    grid.ZetCelAchterkleur(7, 2, FlexGrid::GeenKleur); // back to none
    grid.ZetRijVoorkleur(9, 0x00FF00);
    auto getoond = [&](int r, int c, int rol) {
        return grid.model()->data(grid.model()->index(r, c), rol).value<QColor>();
    };
    auto controleer = [&](const char* stap, int kolommen) {
        SCOPED_TRACE(stap);
        for (int r = 1; r < grid.Rows(); ++r)
            for (int c = 0; c < kolommen; ++c) {
                const qint64 achter = r == 5 && c == 1 ? 0x00C0C0 : c < grid.FixedCols() ? grid.BackColorFixed()
                                                                                          : grid.BackColor();
                const qint64 voor = (r == 5 && c == 3) ? 0x0000FF : r == 9 && c < 4 ? 0x00FF00 : grid.ForeColor();
                ASSERT_EQ(grid.CelAchterkleur(r, c), achter) << r << "," << c;
                ASSERT_EQ(grid.CelVoorkleur(r, c), voor) << r << "," << c;
                ASSERT_EQ(getoond(r, c, Qt::BackgroundRole), FlexGrid::ToQColor(achter)) << r << "," << c;
                ASSERT_EQ(getoond(r, c, Qt::ForegroundRole), FlexGrid::ToQColor(voor)) << r << "," << c;
            }
    };
    controleer("set", 4);
    grid.SetCols(6); // new cells have none
    controleer("more columns", 6);
    grid.ZetCelVoorkleur(5, 5, 0x0000FF);
    grid.SetCols(4); // the colour of a column that left goes with it
    grid.SetCols(6);
    controleer("a column gone and back", 6);
    grid.SetCols(4);
    grid.AddItem(QStringLiteral("a\tb\tc\td"), 2); // the coloured rows move down one
    grid.RemoveItem(2);
    controleer("a row in between", 4);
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

// The views that hold the fixed band in place come with the band the screen gives its grid, made
// by the grid's first layout: a grid set to no fixed rows or columns (the home screen's
// information grid) never makes them, and a grid left with its default band holds it from its
// first show, with nothing reshaped after it was made.
TEST_F(FlexGridTest, TheFixedBandsViewsComeWithTheBandTheScreenGives) {
    {
        FlexGrid kaal;
        EXPECT_TRUE(kaal.findChildren<QTableView*>().isEmpty()) << "made with the grid";
        kaal.SetFixedRows(0);
        kaal.SetFixedCols(0);
        kaal.SetCols(1);
        kaal.SetRows(7);
        kaal.SetTextMatrix(2, 0, QStringLiteral("Café Ölçü ✓ 🙂"));
        kaal.resize(200, 150);
        kaal.show();
        QApplication::processEvents();
        EXPECT_TRUE(kaal.findChildren<QTableView*>().isEmpty()) << "shown without a band";
    }

    FlexGrid standaard; // one fixed row and column, as made
    standaard.SetBackColor(0xFFFFFF);
    standaard.SetBackColorFixed(0x0000FF);
    standaard.SetTextMatrix(1, 1, QStringLiteral("Gegevens ✓"));
    const int w0 = standaard.columnWidth(0), w1 = standaard.columnWidth(1), h0 = standaard.rowHeight(0);
    // Narrower than both columns, so the data column scrolls beneath the fixed one.
    standaard.resize(w0 + w1 / 2 + 2 * standaard.frameWidth(), 120);
    standaard.show();
    QApplication::processEvents();
    EXPECT_EQ(standaard.findChildren<QTableView*>().size(), 3);
    standaard.horizontalScrollBar()->setValue(standaard.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_GT(standaard.horizontalScrollBar()->value(), 0);
    const QImage beeld = standaard.grab().toImage();
    const QPoint links(w0 / 2, h0 + standaard.rowHeight(1) / 2); // the fixed column of the data row
    EXPECT_EQ(beeld.pixelColor(standaard.viewport()->mapTo(&standaard, links)).name(), QString("#ff0000"));
}

// Rows made together share their cells' memory; each row still lives on its own: sorted, removed,
// inserted, cut off, given more or fewer columns and filled again, every text and colour stays
// with its row (checked against a plain list of the rows kept beside the grid).
TEST_F(FlexGridTest, RowsMadeTogetherLiveOnEachOnTheirOwn) {
    std::vector<QStringList> rijen; // the data rows as they should stand
    auto controleer = [&](const char* stap) {
        ASSERT_EQ(grid.Rows(), int(rijen.size()) + 1) << stap;
        for (int r = 0; r < int(rijen.size()); ++r)
            for (int c = 0; c < grid.Cols(); ++c)
                ASSERT_EQ(grid.TextMatrix(r + 1, c), c < rijen[size_t(r)].size() ? rijen[size_t(r)][c] : QString())
                    << stap << " row " << r + 1 << " col " << c;
    };
    grid.SetCols(3);
    grid.SetRows(1);
    const int n = 5000;
    grid.VulRijen(1, n, [](int i, int c) {
        return c == 0 ? QString::number((i * 7919) % 5000).rightJustified(4, '0') : QStringLiteral("café %1.%2").arg(i).arg(c);
    });
    for (int i = 0; i < n; ++i)
        rijen.push_back({QString::number((i * 7919) % 5000).rightJustified(4, '0'), QStringLiteral("café %1.1").arg(i),
                         QStringLiteral("café %1.2").arg(i)});
    controleer("filled");
    grid.ZetCelVoorkleur(10, 2, 0x00FF00);
    const QString gekleurd = grid.TextMatrix(10, 2);

    grid.SetCol(0);
    grid.SetSort(FlexGrid::flexSortStringAscending);
    std::stable_sort(rijen.begin(), rijen.end(), [](const QStringList& a, const QStringList& b) { return a[0] < b[0]; });
    controleer("sorted");
    int kleurRij = -1;
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, 2) == gekleurd) kleurRij = r;
    ASSERT_GT(kleurRij, 0);
    EXPECT_EQ(grid.CelVoorkleur(kleurRij, 2), 0x00FF00);

    for (int r : {4000, 17, 1}) {
        grid.RemoveItem(r);
        rijen.erase(rijen.begin() + (r - 1));
    }
    grid.AddItem(QStringLiteral("Über\tlos\tü"), 30);
    rijen.insert(rijen.begin() + 29, {QStringLiteral("Über"), QStringLiteral("los"), QStringLiteral("ü")});
    controleer("removed and inserted");

    grid.SetRows(2001); // cut off behind row 2000
    rijen.resize(2000);
    grid.SetCols(5);
    controleer("more columns");
    grid.SetTextMatrix(1999, 4, QStringLiteral("🍞"));
    rijen[1998].append({QString(), QStringLiteral("🍞")});
    grid.SetCols(2);
    for (auto& r : rijen)
        while (r.size() > 2)
            r.removeLast();
    controleer("fewer columns");

    grid.SetRows(3001); // a second block behind the first one's rows
    rijen.resize(3000);
    controleer("grown again");
    grid.VulRijen(1, 10, [](int i, int c) { return QStringLiteral("nieuw %1 %2").arg(i).arg(c); });
    rijen.resize(10);
    for (int i = 0; i < 10; ++i)
        rijen[size_t(i)] = {QStringLiteral("nieuw %1 0").arg(i), QStringLiteral("nieuw %1 1").arg(i)};
    controleer("filled again");
}

// Rows written one by one while rows leave the end and the middle leave the grid as a fill of the
// same rows would: the texts, the colours of the rows it had, the current row, a sort after it
// (which reads the keys kept since a sort before), whether it had fewer or more rows than written,
// and a list long enough for blocks of whole large pages, rows leaving across their borders.
TEST_F(FlexGridTest, RowsWrittenOneByOneLeaveTheGridAsAFillOfTheSameRows) {
    struct Geval {
        int bestaand; // data rows before
        int stappen;  // rows written (some leave again)
    };
    for (const Geval g :
         {Geval{40, 25}, Geval{40, 300}, Geval{1, 5000}, Geval{3000, 2}, Geval{5, 0}, Geval{2, 60000}}) {
        SCOPED_TRACE(testing::Message() << g.bestaand << " rows, " << g.stappen << " written");
        FlexGrid a, b;
        for (FlexGrid* x : {&a, &b}) {
            x->SetCols(3);
            x->SetRows(1);
            x->VulRijen(1, g.bestaand,
                        [](int i, int c) { return QStringLiteral("oud %1 %2").arg(i).arg(c); });
            for (int r = 1; r < x->Rows(); r += 7) {
                x->ZetCelVoorkleur(r, 1, 0x0000FF);
                x->ZetCelAchterkleur(r, 2, 0x00FF00);
            }
            x->SetCol(0);
            x->SetSort(FlexGrid::flexSortStringAscending); // the column's keys are kept from here on
            x->SetRow(std::min(x->Rows() - 1, 3));
        }
        // The written rows, with rows leaving as the overview's hidden groups make them leave.
        std::vector<QStringList> rijen;
        {
            FlexGrid::Aanvulling w(a, 1);
            for (int i = 0; i < g.stappen; ++i) {
                const size_t r = w.Nieuw();
                const QStringList t{QString::number((i * 7919) % 1000).rightJustified(3, '0'),
                                    QStringLiteral("café %1").arg(i),
                                    i % 5 ? QStringLiteral("🍞 %1").arg(i) : QString()};
                for (int c = 0; c < 3; ++c)
                    if (!t[c].isNull()) w.Tekst(r, c) = t[c];
                rijen.push_back(t);
                if (i % 11 == 10) { // the last three leave
                    w.Kort(w.Rijen() - 3);
                    rijen.resize(rijen.size() - 3);
                } else if (i % 13 == 12) { // the one four rows up leaves
                    w.Verwijder(w.Rijen() - 4);
                    rijen.erase(rijen.end() - 4);
                }
            }
            ASSERT_EQ(w.Rijen(), rijen.size());
            w.Klaar();
        }
        b.VulRijen(1, int(rijen.size()), [&](int i, int c) { return rijen[size_t(i)][c]; });
        auto gelijk = [&](const char* stap) {
            ASSERT_EQ(a.Rows(), b.Rows()) << stap;
            ASSERT_EQ(a.Row(), b.Row()) << stap;
            for (int r = 0; r < a.Rows(); ++r)
                for (int c = 0; c < 3; ++c) {
                    ASSERT_EQ(a.TextMatrix(r, c), b.TextMatrix(r, c)) << stap << " " << r << "," << c;
                    ASSERT_EQ(a.TextMatrix(r, c).isNull(), b.TextMatrix(r, c).isNull())
                        << stap << " " << r << "," << c;
                    ASSERT_EQ(a.CelVoorkleur(r, c), b.CelVoorkleur(r, c)) << stap << " " << r << "," << c;
                    ASSERT_EQ(a.CelAchterkleur(r, c), b.CelAchterkleur(r, c)) << stap << " " << r << "," << c;
                }
        };
        gelijk("written");
        EXPECT_NE(a.TekstVersie(), 0u);
        for (int c : {0, 1, 2})
            EXPECT_EQ(a.StijgtVoorZoeken(c, 1), b.StijgtVoorZoeken(c, 1)) << c;
        for (FlexGrid* x : {&a, &b}) {
            x->SetCol(0);
            x->SetSort(FlexGrid::flexSortStringDescending);
        }
        gelijk("sorted after");
    }

    // A reader that stops without Klaar leaves no half list: the grid ends where the rows began.
    FlexGrid a;
    a.SetCols(2);
    a.VulRijen(1, 10, [](int i, int) { return QString::number(i); });
    {
        FlexGrid::Aanvulling w(a, 1);
        w.Tekst(w.Nieuw(), 0) = QStringLiteral("half");
    }
    EXPECT_EQ(a.Rows(), 1);
}

} // namespace
