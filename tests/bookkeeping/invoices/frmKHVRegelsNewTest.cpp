// The print-line editor as the invoice list and the dunning screen open it: one group of fifteen
// lines typed and written back, closed without writing, and the lines in the next print.
#include "bookkeeping/invoices/frmKHVRegelsNew.h"
#include "bookkeeping/invoices/KopHoofdenVoetRegels.h"
#include "bookkeeping/invoices/module1ext_Facturen.h"
#include "bookkeeping/vat/BTWSchermTestHelpers.h"
#include "shell/FormRegistry.h"
#include "support/SchermZicht.h"

#include <QLineEdit>
#include <QPushButton>

using namespace module1ext;

class frmKHVRegelsNewTest : public BTWSchermTest {
  protected:
    void SetUp() override {
        BTWSchermTest::SetUp();
        // The screens open in fixed frames at their design size: a main window as large as a
        // laptop's holds them.
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
    }
    frmKHVRegelsNew& Open(const char* menu, const char* groep) {
        HuidigeMenuKnop = menu;
        EXPECT_TRUE(frmKHVRegelsNew::Open(groep)) << Paneel();
        auto& s = FormRegistry::Get<frmKHVRegelsNew>();
        return s;
    }
    static std::string Paneel() { return Paneel3().toStdString(); }
    QVariant tekst(int n) { return db().Scalar("SELECT RegelTekst FROM TABELH WHERE RegelNummer=?", {n}); }
    QVariant uitlijning(int n) {
        return db().Scalar("SELECT LinksofRechts FROM TABELH WHERE RegelNummer=?", {n});
    }
};

TEST_F(frmKHVRegelsNewTest, OpensOnTheGroupWithTheKeyboardInTheTextColumn) {
    auto& s = Open("menuknop61", "Voetregels Factuur");
    EXPECT_TRUE(SchermZicht::Fouten(s).isEmpty()) << SchermZicht::Fouten(s).join("; ").toStdString();
    EXPECT_EQ(s.Caption(), "Voetregels Factuur");
    EXPECT_EQ(s.EersteRegel(), 16);
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 16);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, frmKHVRegelsNew::Regel), "Regel 1");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(15, frmKHVRegelsNew::Regel), "Regel 15");
    EXPECT_EQ(s.MSHFlexGrid1->Col(), frmKHVRegelsNew::Tekst);
    EXPECT_FALSE(qobject_cast<QPushButton*>(QApplication::focusWidget()));
    EXPECT_FALSE(frmKHVRegelsNew::Open("Regels van niets"));
}

TEST_F(frmKHVRegelsNewTest, TypedLinesAreWrittenWithWijzigenAndPrintInTheHeader) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELH WHERE RegelNummer IN (3, 9)"));
    auto& s = Open("menuknop61", "Kopregels Factuur");
    // Missing rows are made when the group opens.
    EXPECT_EQ(db().Scalar("SELECT COUNT(*) FROM TABELH WHERE RegelNummer BETWEEN 1 AND 15").toInt(), 15);
    s.clsmshflexgrid.fg_GotFocus();
    Typ("Kelly's Techniek");
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), frmKHVRegelsNew::Uitlijning) << Paneel();
    Typ("L");
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(1, frmKHVRegelsNew::Tekst), "Kelly's Techniek") << Paneel();
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(1, frmKHVRegelsNew::Uitlijning), "L") << Paneel();
    // Line 2: 80 characters typed, 74 stored; right-aligned.
    s.MSHFlexGrid1->SetRow(2);
    s.MSHFlexGrid1->SetCol(frmKHVRegelsNew::Tekst);
    s.clsmshflexgrid.fg_GotFocus();
    Typ(QString(80, 'x'));
    Toets(Qt::Key_Return);
    // The text column takes what is stored: 74 characters.
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, frmKHVRegelsNew::Tekst), QString(74, 'x'));
    Typ("r");
    Toets(Qt::Key_Return);
    s.Knop(frmKHVRegelsNew::Wijzigen)->setFocus();
    QTest::keyClick(s.Knop(frmKHVRegelsNew::Wijzigen), Qt::Key_Return);
    EXPECT_EQ(tekst(1).toString(), "Kelly's Techniek");
    EXPECT_EQ(uitlijning(1).toString(), "L");
    EXPECT_EQ(tekst(2).toString().size(), 74);
    EXPECT_EQ(uitlijning(2).toString().toUpper(), "R");
    // Every line of the group is written: a Null becomes an empty text.
    EXPECT_EQ(tekst(15).toString(), "");
    EXPECT_FALSE(tekst(15).isNull());
    EXPECT_TRUE(s.isVisible()) << "the screen stays open";
    // On the buttons, Ctrl+A goes to "&Afsluiten" and Ctrl+W back to "&Wijzigen".
    s.Knop(frmKHVRegelsNew::Wijzigen)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), s.Knop(frmKHVRegelsNew::Afsluiten));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), s.Knop(frmKHVRegelsNew::Wijzigen));

    HuidigeSubKnop = "Factuur";
    KopHoofdenVoetRegels k;
    k.BepaalKopHoofdenVoetTekst();
    EXPECT_TRUE(KopRegelTekst.startsWith("\r\nKelly's Techniek\r\n" + QString(6, ' ') + QString(74, 'x')))
        << KopRegelTekst.toStdString();
}

TEST_F(frmKHVRegelsNewTest, EscClosesWithoutWriting) {
    auto& s = Open("menuknop62", "Hoofdregels Aanmanen");
    EXPECT_EQ(s.EersteRegel(), 46);
    s.clsmshflexgrid.fg_GotFocus();
    Typ("Wij verzoeken u");
    Toets(Qt::Key_Escape);
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
    EXPECT_TRUE(tekst(46).isNull() || tekst(46).toString().isEmpty());
    EXPECT_TRUE(HuidigeSubKnop.isEmpty());
}
