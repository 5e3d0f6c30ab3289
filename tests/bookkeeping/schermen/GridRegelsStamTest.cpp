// The grid rules of the invoice lines and of the master-data screens (articles, groups, accounts,
// cost centres) that no other road of their own shows: each screen opened as its menu opens it,
// the keys typed and the clicks made as a user makes them, and what the screen then shows or
// stores.

#include "bookkeeping/invoices/FactuurInvoerTestHelpers.h"
#include "support/WachtTot.h"

#include <QTest>

using namespace module1ext;

namespace {

// A click on the header cell of a column, as the mouse gives it.
void StamKlikKop(platform::FlexGrid& g, int kolom) {
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(0, kolom).center());
    QApplication::processEvents();
}

QStringList StamKolom(const platform::FlexGrid& g, int kolom) {
    QStringList k;
    for (int r = 1; r < g.Rows(); ++r)
        k << g.TextMatrix(r, kolom);
    return k;
}

// --- The invoice lines ----------------------------------------------------------------------------

class GridRegelsStamFactuurTest : public FactuurInvoerTest {
  protected:
    // A new invoice with line 5 of article 2 at quantity 0 and line 6 of article 1 at 2; the
    // cursor on the empty row below.
    E& TweeRegels() {
        auto& e = NieuweFactuur("Levering ☕");
        for (const auto& [rij, aantal] : {std::pair{2, "0"}, std::pair{1, "2"}}) {
            Toets(Qt::Key_Return);
            KiesArtikel(rij);
            EXPECT_TRUE(WachtTot([&] { return e.MSHFlexGrid1->Col() == E::Aantal; }, 2000)) << Staat(e).toStdString();
            Typ(aantal);
            EnterTot(e, E::BTW);
            Toets(Qt::Key_Return);
        }
        EXPECT_EQ(StamKolom(*e.MSHFlexGrid1, E::Regel), QStringList({"5", "6", ""})) << Staat(e).toStdString();
        EXPECT_EQ(StamKolom(*e.MSHFlexGrid1, E::Bedrag), QStringList({"0,00", "20,00", ""}));
        return e;
    }
};

// A header click sorts no invoice lines: they stay in the order of their numbers.
TEST_F(GridRegelsStamFactuurTest, AHeaderClickLeavesTheLinesInTheirOrder) {
    auto& e = TweeRegels();
    for (int kolom : {E::Bedrag, E::Artikelen, E::Bedrag}) {
        StamKlikKop(*e.MSHFlexGrid1, kolom);
        EXPECT_EQ(StamKolom(*e.MSHFlexGrid1, E::Regel), QStringList({"5", "6", ""})) << kolom;
    }
}

// The second Delete deletes a line only right after the first: an arrow, a page key or a digit
// pressed between them asks again, and the line stays.
TEST_F(GridRegelsStamFactuurTest, AKeyBetweenTheTwoDeletesKeepsTheLine) {
    auto& e = TweeRegels();
    Toets(Qt::Key_Up);
    Toets(Qt::Key_Up);
    ASSERT_EQ(e.MSHFlexGrid1->Row(), 1) << Staat(e).toStdString();
    Toets(Qt::Key_Delete);
    ASSERT_EQ(Paneel3(), "Druk nogmaals om dit artikel definitief te verwijderen.");
    const struct {
        const char* naam;
        std::function<void()> toets;
    } tussen[] = {
        {"Up", [] { Toets(Qt::Key_Up); }},
        {"PageUp", [] { Toets(Qt::Key_PageUp); }},
        {"Home", [] { Toets(Qt::Key_Home); }},
        {"1", [] { Typ("1"); }},
    };
    for (const auto& t : tussen) {
        t.toets();
        ASSERT_EQ(e.MSHFlexGrid1->Row(), 1) << t.naam << ": " << Staat(e).toStdString();
        Toets(Qt::Key_Delete);
        EXPECT_EQ(Paneel3(), "Druk nogmaals om dit artikel definitief te verwijderen.") << t.naam;
        EXPECT_EQ(Factuur(1).size(), 5u) << t.naam;
        EXPECT_EQ(e.MSHFlexGrid1->TextMatrix(1, E::Regel), "5") << t.naam;
    }
    Toets(Qt::Key_Delete);
    EXPECT_EQ(Factuur(1).size(), 4u) << "two Deletes in a row delete the line";
}

// A new line left from the article picker with Esc: Down stays in the line's number column and
// opens nothing; Esc ends the change, and in the article column the row keys leave the cursor on
// the new line.
TEST_F(GridRegelsStamFactuurTest, TheNewLineLeftFromThePickerKeepsTheCursor) {
    auto& e = TweeRegels();
    auto& a = FormRegistry::Get<frmArtikelenNew>();
    Toets(Qt::Key_Return);
    ASSERT_TRUE(WachtTot([&] { return a.isVisible(); }, 2000)) << Staat(e).toStdString();
    Toets(Qt::Key_Escape);
    ASSERT_TRUE(WachtTot([&] { return !a.isVisible(); }, 2000));
    ASSERT_EQ(e.MSHFlexGrid1->Col(), E::Regel) << Staat(e).toStdString();
    for (int i = 0; i < 2; ++i) {
        Toets(Qt::Key_Down);
        EXPECT_EQ(e.MSHFlexGrid1->Row(), 3) << Staat(e).toStdString();
        EXPECT_EQ(e.MSHFlexGrid1->Col(), E::Regel) << Staat(e).toStdString();
        EXPECT_FALSE(a.isVisible());
    }
    Toets(Qt::Key_Escape);
    ASSERT_EQ(HuidigeActie, "") << Staat(e).toStdString();
    Toets(Qt::Key_Up);
    ASSERT_EQ(e.MSHFlexGrid1->Col(), E::Artikelen) << Staat(e).toStdString();
    for (const auto toets : {Qt::Key_Up, Qt::Key_Home, Qt::Key_PageUp}) {
        Toets(toets);
        EXPECT_EQ(e.MSHFlexGrid1->Row(), 3) << toets << ": " << Staat(e).toStdString();
    }
    EXPECT_EQ(StamKolom(*e.MSHFlexGrid1, E::Regel), QStringList({"5", "6", ""}));
}

} // namespace

