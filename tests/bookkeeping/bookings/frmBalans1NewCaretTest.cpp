// A stored line's date changed from a caret the user chose (End, Home, F2, a click) on the
// booking screen: Backspace and Delete there change the cell as they change the box, so what Enter
// takes is what was shown, typed slowly and in one burst.
#include "bookkeeping/invoices/InvoerGridTestHelpers.h"

using namespace module1ext;

namespace {

class BoekingDatumCaretTest : public InvoerGridTest {
  protected:
    void SetUp() override {
        InvoerGridTest::SetUp();
        // Two booking years, so a changed year digit stays inside the period.
        ASSERT_TRUE(db().Exec("UPDATE TABELA SET Boekja_tot='31-12-2025'"));
        BoekingsPeriodeTot = PeriodeTotDatum = "31-12-2025";
    }
};

TEST_F(BoekingDatumCaretTest, BackspaceAndDeleteAtAChosenCaretInTheDateCellAreStoredAsShown) {
    const struct {
        const char* wat;
        std::vector<Stap> stappen;
        const char* getoond;
        const char* opgeslagen;
    } gevallen[] = {
        {"End, Backspace", {{Qt::Key_End}, {Qt::Key_Backspace}, Teken('5')}, "01-03-2025", "2025-03-01"},
        {"Home, Delete", {{Qt::Key_Home}, {Qt::Key_Delete}, Teken('1')}, "11-03-2024", "2024-03-11"},
        {"F2, Backspace twice",
         {{Qt::Key_F2}, {Qt::Key_Backspace}, {Qt::Key_Backspace}, Teken('2'), Teken('5')},
         "01-03-2025",
         "2025-03-01"},
        {"Home, Right, Backspace", {{Qt::Key_Home}, {Qt::Key_Right}, {Qt::Key_Backspace}, Teken('2')}, "21-03-2024",
         "2024-03-21"},
        {"a click, Backspace", {{.klik = true, .achter = true}, {Qt::Key_Backspace}, Teken('5')}, "01-03-2025", "2025-03-01"},
    };
    for (const auto& g : gevallen) {
        for (const bool burst : {false, true}) {
            SCOPED_TRACE(std::string(g.wat) + (burst ? ", in one burst" : ", slowly"));
            ASSERT_TRUE(db().Exec("DELETE FROM TABELB WHERE S='BANK'"));
            voeg({.regel = 2, .s = "BANK", .reken = 4300, .tegen = 1020, .centen = 1000, .oms = "Huur"});
            B* s = OpenBoeking("BANK");
            ASSERT_NE(s, nullptr) << Paneel3().toStdString();
            ASSERT_TRUE(EnterNaar(*s, B::Datum)) << Paneel3().toStdString();
            QLineEdit* box = s->clsmshflexgrid.EditBox();
            ASSERT_EQ(box->text().toStdString(), "01-03-2024");
            WisMelding();
            Stuur(*box, g.stappen, burst);
            EXPECT_EQ(box->text().toStdString(), g.getoond) << Paneel3().toStdString();
            EXPECT_EQ(s->MSHFlexGrid1->TextMatrix(1, B::Datum).toStdString(), g.getoond);
            Toets(Qt::Key_Return);
            EXPECT_EQ(s->MSHFlexGrid1->Col(), B::Bedrag) << Paneel3().toStdString();
            EXPECT_TRUE(Bewaar(*s, 1)) << Paneel3().toStdString();
            EXPECT_EQ(db().Scalar("SELECT Datum FROM TABELB WHERE Regel=2").toString().left(10).toStdString(), g.opgeslagen);
            EXPECT_EQ(s->MSHFlexGrid1->TextMatrix(1, B::Datum).toStdString(), g.getoond);
        }
    }
}

} // namespace
