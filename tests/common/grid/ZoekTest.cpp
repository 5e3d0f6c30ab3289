/*
 * Drives the list grid's type-ahead search, header sort, mouse pick and key check on a test screen
 * and reads the outcome back from the grid. Keys reach the search as key clicks on the edit box or
 * as direct calls of MSHZoekFunctie, and both build up the shared ZoekTekst. Globals such as
 * LijstModus, GridKolomIndex and LaatsteSorteerKolom steer what a key or click does, so a test
 * sets the ones it needs after opening its screen and before the first key or click. Each row's
 * last column holds its record key, by which a test knows a record again after a sort has moved
 * it.
 */
#include "GridTestScherm.h"

#include <QScrollBar>

using namespace module1ext;

namespace {

class ZoekTest : public GridTest {
  protected:
    void SetUp() override {
        GridTest::SetUp();
        // A menu code other than "menuknop1", because under that one a mouse pick leaves the
        // picker open, as the test on picking shows.
        HuidigeMenuKnop = "menuknop99";
    }
    // The rows are out of order in both columns, so a sort on either one is visible. "aap" is the
    // only name in lower case: it comes first when case is ignored and last when case counts,
    // which tells the two kinds of sort apart.
    GridScherm& Namen(const QString& scherm = "frmTestNew") {
        auto& s = Open(scherm, {"Nr", "Naam"}, {7, 1},
                       {{"30", "Noot", "3"}, {"10", "aap", "1"}, {"20", "Mies", "2"}, {"40", "Zus", "4"}});
        LijstModus = true;
        RegelOpen = false;
        return s;
    }
    // Sends real key clicks, so the edit box's own key handling is part of the test. toLatin1
    // turns a character outside Latin-1 into 0, so use plain letters and digits here.
    void Typ(const QString& tekst) {
        for (QChar ch : tekst)
            QTest::keyClick(Box(), ch.toLatin1());
    }
    // The row number changes when the list is sorted, but this cell moves along with its record.
    QString HuidigeSleutel() { return G().TextMatrix(G().Row(), G().Cols() - 1); }
};

TEST_F(ZoekTest, TypeAheadInATextColumnSortsFirstThenJumps) {
    auto& s = Namen();
    GridKolomIndex = 1;
    C().fg_EnterCell();
    // The typed letter is kept in upper case, yet it finds "Mies", so the comparison ignores case.
    // After the sort the rows are aap, Mies, Noot, Zus, and the search stops at the first one that
    // is not below the typed text.
    Typ("m");
    EXPECT_EQ(s.Kolom(1), (QStringList{"aap", "Mies", "Noot", "Zus"})); // the first key sorts
    EXPECT_EQ(ZoekTekst, "M");
    EXPECT_EQ(G().TextMatrix(G().Row(), 1), "Mies");
    Typ("o");
    EXPECT_EQ(G().TextMatrix(G().Row(), 1), "Noot"); // "MO" is reached first by Noot
    for (int i = 0; i < 2; ++i)
        Toets(Qt::Key_Backspace);
    EXPECT_EQ(ZoekTekst, "");
    EXPECT_EQ(G().Row(), 1); // an empty text matches row 1
    Typ("zzz");
    EXPECT_EQ(G().Row(), 4); // beyond every text: the last row
}

TEST_F(ZoekTest, TypeAheadInANumberColumnComparesExactWholeNumbers) {
    auto& s = Open("frmTestNew", {"Nr", "Naam"}, {7, 1},
                   {{"16777216", "a", "1"}, {"16777217", "b", "2"}, {"16777218", "c", "3"}});
    (void)s;
    LijstModus = true;
    GridKolomIndex = 0;
    C().fg_EnterCell();
    // The text is set directly to save seven keys; the '7' below completes 16777217. That is 2^24
    // + 1, the first whole number a single precision float cannot hold.
    ZoekTekst = "1677721";
    C().MSHZoekFunctie('7', 0);
    EXPECT_EQ(G().TextMatrix(G().Row(), 0), "16777217"); // single precision would stop on ...216
    C().MSHZoekFunctie('A', 0);                          // a letter is dropped again
    EXPECT_EQ(ZoekTekst, "16777217");
    EXPECT_EQ(G().TextMatrix(G().Row(), 0), "16777217");
    ZoekTekst = "";
    C().MSHZoekFunctie('0', 0); // "0" counts as empty: row 1
    EXPECT_EQ(G().Row(), 1);
}

TEST_F(ZoekTest, CustomerNumbersGetTheirPointAfterTwoDigits) {
    Open("frmKlantenNew", {"Klant", "Naam"}, {1, 1},
         {{"11.200", "a", "1"}, {"12.300", "b", "2"}, {"12.340", "c", "3"}, {"12.350", "d", "4"}});
    LijstModus = true;
    GridKolomIndex = 0;
    C().fg_EnterCell();
    // Only digits are sent, so the point in "12.34" is put in by the search itself. The text then
    // lands on 12.340, because 12.300 is still below it.
    ZoekTekst.clear();
    for (int k : {'1', '2', '3', '4'})
        C().MSHZoekFunctie(k, 0);
    EXPECT_EQ(ZoekTekst, "12.34");
    EXPECT_EQ(G().TextMatrix(G().Row(), 0), "12.340");
    // 8 is the backspace code. The point counts as one character, so 12.34 becomes 12.3 and then
    // "12." with the point still at the end.
    C().MSHZoekFunctie(8, 0);
    C().MSHZoekFunctie(8, 0);
    EXPECT_EQ(ZoekTekst, "12.");
    C().MSHZoekFunctie('3', 0); // no second point is put in
    EXPECT_EQ(ZoekTekst, "12.3");
}

TEST_F(ZoekTest, HeaderClicksCycleTheSortAndKeepTheRecord) {
    auto& s = Namen();
    LijstModus = false;
    G().SetRow(3); // Mies, key 2
    // With column 0 as the last sorted one, the first click on column 1 counts as a new column and
    // starts the cycle at its first step.
    LaatsteSorteerKolom = 0;
    SorteerAflopend = false;
    const QPoint kop1 = G().visualRect(G().model()->index(0, 1)).center();
    // Where case counts, upper case letters come before lower case ones, so "aap" sorts above
    // "Zus".
    const std::vector<QStringList> volgordes{
        {"aap", "Mies", "Noot", "Zus"}, // a new column: generic ascending
        {"aap", "Zus", "Noot", "Mies"}, // then descending (case counts)
        {"Mies", "Noot", "Zus", "aap"}, // then ascending (case counts)
    };
    for (const auto& v : volgordes) {
        QTest::mouseClick(G().viewport(), Qt::LeftButton, {}, kop1);
        EXPECT_EQ(s.Kolom(1), v);
        EXPECT_EQ(HuidigeSleutel(), "2"); // still on Mies
        EXPECT_EQ(ZoekTekst, "");
        EXPECT_EQ(LaatsteSorteerKolom, 1);
    }
    // Column 0 always ends generic ascending.
    bool aflopend = true;
    C().SortCol(0, aflopend);
    C().SortCol(0, aflopend);
    EXPECT_EQ(s.Kolom(0), (QStringList{"10", "20", "30", "40"}));
}

TEST_F(ZoekTest, HeaderStaysOnTopOfAScrolledListAndItsClickStillSorts) {
    QList<QStringList> rijen;
    // The names run from Naam99 in row 1 down to Naam20 in row 80, so sorting on them turns the
    // whole list round. They all have two digits, which makes text order equal to number order.
    for (int i = 1; i <= 80; ++i)
        rijen << QStringList{QString::number(i), QString("Naam%1").arg(100 - i), QString::number(i)};
    auto& s = Open("frmTestNew", {"Nr", "Naam"}, {7, 1}, rijen);
    LijstModus = true;
    RegelOpen = false;
    LaatsteSorteerKolom = 0;
    SorteerAflopend = false;

    // The user pages down twice with the scroll bar.
    for (int i = 0; i < 2; ++i)
        G().verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QApplication::processEvents();
    const int top = G().TopRow();
    // Row 0 is the header, so the scroll bar's value v stands for top row v + 1.
    EXPECT_EQ(top, G().verticalScrollBar()->value() + 1);
    EXPECT_GT(top, 10);
    EXPECT_EQ(G().Row(), top); // the scroll rule makes the top row current
    EXPECT_EQ(G().MouseRowAt(QPoint(5, G().rowHeight(0) + 1)), top);
    const QRect kop = G().CellRect(0, 1);
    EXPECT_EQ(kop.top(), 0);
    EXPECT_EQ(G().TextMatrix(0, 1), "Naam");

    // A click where the header is shown lands on the grid and sorts on that column.
    const QString sleutel = HuidigeSleutel();
    // Looks up which widget really lies under the header. A widget covering the viewport there
    // would catch the user's click, while a click sent straight to the viewport would hide that.
    QWidget* onder = G().childAt(G().viewport()->mapTo(&G(), kop.center()));
    ASSERT_EQ(onder, G().viewport());
    QTest::mouseClick(onder, Qt::LeftButton, {}, kop.center());
    EXPECT_EQ(s.Kolom(1).first(), "Naam20");
    EXPECT_EQ(s.Kolom(1).last(), "Naam99");
    EXPECT_EQ(LaatsteSorteerKolom, 1);
    EXPECT_EQ(HuidigeSleutel(), sleutel); // still on the same record
    // The sort moves the current record far from where it was, so the list has to scroll along
    // with it, and the header must still be at the top afterwards.
    EXPECT_TRUE(G().RowIsVisible(G().Row()));
    EXPECT_EQ(G().CellRect(0, 1).top(), 0);
}

TEST_F(ZoekTest, SortIsRefusedOnItemAndRelationScreens) {
    auto& s = Namen("frmRelatieKaartNew");
    bool aflopend = false;
    C().SortCol(1, aflopend);
    // The rows keep their loading order. Only the screen name differs from the tests in which the
    // same rows do get sorted.
    EXPECT_EQ(s.Kolom(1), (QStringList{"Noot", "aap", "Mies", "Zus"}));
}

TEST_F(ZoekTest, MousePickClosesAPickerButNotInTheBookingMenu) {
    auto& s = Namen();
    SluitNaKeuze = true;
    const QPoint rij2 = G().visualRect(G().model()->index(2, 1)).center();
    QTest::mouseClick(G().viewport(), Qt::LeftButton, {}, rij2);
    EXPECT_FALSE(s.IsLoaded());
    // The grid is gone together with its screen, so the controller must not keep a pointer to it.
    EXPECT_EQ(C().FlexGridControl(), nullptr);

    auto& b = Namen();
    SluitNaKeuze = true;
    HuidigeMenuKnop = "menuknop1";
    QTest::mouseClick(G().viewport(), Qt::LeftButton, {}, G().visualRect(G().model()->index(2, 1)).center());
    EXPECT_TRUE(b.IsLoaded());
    EXPECT_EQ(G().Row(), 2);
    EXPECT_EQ(Box()->text(), G().TextMatrix(2, 0));
}

TEST_F(ZoekTest, ADuplicateKeyIsRefusedButTheRowsOwnKeyIsAccepted) {
    Open("frmTestNew", {"Nr", "Naam"}, {7, 1}, {{"10", "a", "1"}, {"20", "b", "2"}, {"", "", ""}});
    EersteInvoerKolom = 0;
    G().SetRow(3);
    C().fg_GotFocus();
    HuidigeActie = "Invoeren";
    // The typed key is put in both the box and the cell. After the refusal the cell of row 3 is
    // empty again and the cursor has not left column 0.
    Box()->setText("20");
    G().SetText("20");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel(), "Dit sleutelveld bestaat al. Voer een andere waarde in.");
    EXPECT_EQ(G().TextMatrix(3, 0), "");
    EXPECT_EQ(G().Col(), 0);
    EXPECT_TRUE(C().SleutelBestaatAl());

    // Row 2 typed back with its own old key.
    G().SetRow(2);
    GridKolomIndex = 0;
    C().fg_GotFocus();
    HuidigeActie = "Invoeren";
    // Gives row 3 the key 20 as well, so a duplicate really exists. The check still returns false,
    // because 20 is the key row 2 already had when it got the focus.
    G().SetTextMatrix(3, 0, "20");
    Box()->setText("20");
    Toets(Qt::Key_Return);
    EXPECT_FALSE(C().SleutelBestaatAl());
}

TEST_F(ZoekTest, LargeListTypeAheadLandsOnTheRightRow) {
    QList<QStringList> rijen;
    for (int i = 0; i < 50000; ++i)
        rijen << QStringList{QString::number(i), QString("Naam%1").arg(i, 5, 10, QChar('0')),
                             QString::number(i)};
    Open("frmTestNew", {"Nr", "Naam"}, {7, 1}, rijen);
    LijstModus = true;
    GridKolomIndex = 1;
    C().fg_EnterCell();
    // The numbers are padded to five digits, so "naam4321" is the start of Naam43210 up to
    // Naam43219, and the first of these must be found.
    Typ("naam4321");
    EXPECT_EQ(G().TextMatrix(G().Row(), 1), "Naam43210");
}

} // namespace
