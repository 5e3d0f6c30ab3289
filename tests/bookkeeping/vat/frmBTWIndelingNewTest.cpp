/*
 * Drives the screen that gives revenue accounts a VAT code, by keyboard, and checks the outcome in
 * the grid, the message panel and the stored `btw_code` of TABELR. A test first adjusts TABELR or
 * TABELW where it needs to, then opens the screen through its menu item, then types. Keys go to
 * whatever widget has the focus, so each keystroke depends on where the previous one left the
 * cursor.
 */
#include "bookkeeping/vat/BTWSchermTestHelpers.h"
#include "bookkeeping/vat/frmBTWIndelingNew.h"
#include "bookkeeping/vat/module1ext_BTW.h"
#include "shell/FormRegistry.h"

#include <QComboBox>
#include <QPushButton>

using namespace module1ext;

class frmBTWIndelingNewTest : public BTWSchermTest {
  protected:
    // Table changes a test needs come before this call, so that the screen loads them. The
    // visibility check is an EXPECT because a gtest ASSERT cannot be used in a function that
    // returns a value.
    frmBTWIndelingNew& Open() {
        Kies("mnuInstellingBTWomzetperGrootboekrekening");
        auto& s = FormRegistry::Get<frmBTWIndelingNew>();
        EXPECT_TRUE(s.isVisible());
        s.clsmshflexgrid.fg_GotFocus();
        return s;
    }
    // Sums up the screen in one line for a failure message. A missing focus widget, edit box or
    // combo shows as "-"; a visible combo with five items shows as "1:5".
    static QString Staat(frmBTWIndelingNew& s) {
        auto* fw = QApplication::focusWidget();
        auto* cb = s.clsmshflexgrid.ComboBox();
        return QStringLiteral("rij %1 kol %2 focus %3 actie '%4' tekst '%5' paneel '%6' combo %7")
            .arg(s.MSHFlexGrid1->Row())
            .arg(s.MSHFlexGrid1->Col())
            .arg(fw ? fw->objectName() : "-")
            .arg(HuidigeActie)
            .arg(s.clsmshflexgrid.EditBox() ? s.clsmshflexgrid.EditBox()->text() : "-")
            .arg(Paneel3())
            .arg(cb ? QString::number(cb->isVisible()) + ":" + QString::number(cb->count()) : "-");
    }
    // An account without a code gives an empty string, which differs from a stored "0".
    QString Code(int reken) {
        return db().Scalar("SELECT btw_code FROM TABELR WHERE reken=?", {reken}).toString();
    }
};

TEST_F(frmBTWIndelingNewTest, ListsTheRevenueAccountsAndStoresACodeOnEnter) {
    ASSERT_TRUE(db().Exec("UPDATE TABELR SET btw_code='1' WHERE reken=8101"));
    auto& s = Open();
    EXPECT_EQ(HuidigeMenuKnop, "menuknop112");
    EXPECT_EQ(s.Caption(), "Instelling BTW per grootboekrekening");
    auto* g = s.MSHFlexGrid1;
    // A heading row plus seven accounts; an ASSERT, since the checks below read up to row 7.
    ASSERT_EQ(g->Rows(), 8);
    const QStringList koppen{"Reken", "Naam Reken", "BTW", "Groep", "Groep-naam"};
    for (int k = 0; k < koppen.size(); ++k)
        EXPECT_EQ(g->TextMatrix(0, k), koppen[k]);
    EXPECT_EQ(g->TextMatrix(1, frmBTWIndelingNew::Reken), "8001");
    EXPECT_EQ(g->TextMatrix(1, frmBTWIndelingNew::NaamReken), "Omzet hoog groep 1");
    EXPECT_EQ(g->TextMatrix(1, frmBTWIndelingNew::Groep), "80");
    EXPECT_EQ(g->TextMatrix(1, frmBTWIndelingNew::GroepNaam), "Omzet hoog");
    // Row 3 is account 8101, whose code was set before the screen opened.
    EXPECT_EQ(g->TextMatrix(3, frmBTWIndelingNew::BTWCode), "1");
    EXPECT_EQ(g->TextMatrix(7, frmBTWIndelingNew::Reken), "8700");
    EXPECT_EQ(g->TextMatrix(7, frmBTWIndelingNew::ID), "7");
    EXPECT_EQ(g->Col(), frmBTWIndelingNew::BTWCode);

    // One key replaces the code, Enter stores it and goes to the next account.
    WisMelding();
    Typ("2");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Code(8001), "2");
    EXPECT_NE(Paneel3(), GeenMelding) << "the message panel is cleared";
    EXPECT_EQ(g->Row(), 2);
    Typ("0");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Code(8002), "0");
    EXPECT_EQ(s.HoogsteBTWCode(), 4);
}

TEST_F(frmBTWIndelingNewTest, ACodeBeyondTheFirstCodeWithoutRateIsRefused) {
    // Code 6 has a rate and an account, code 5 none: the list offers 6, the table stops at 4.
    ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_PERC12=21 WHERE BTW_ID=6"));
    auto& s = Open();
    Typ("6");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "De ingevoerde BTW-Code komt niet voor in de BTW-tabel. Voer een andere waarde in.");
    EXPECT_EQ(Code(8001), "");
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 1) << "the cursor stays on the account";
    // A code within the table is taken.
    Typ("4");
    // The 4 has replaced the refused 6 instead of following it, so Enter offers 4 and not 64.
    Toets(Qt::Key_Return);
    EXPECT_EQ(Code(8001), "4");
}

// The highest code is found by counting up to the first gap: with no account on code 1 it is 0, so
// 2 is refused although its own row was left alone.
TEST_F(frmBTWIndelingNewTest, CodeOneWithoutAccountLeavesOnlyZero) {
    ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_REK=0 WHERE BTW_ID=1"));
    auto& s = Open();
    Typ("2");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "De ingevoerde BTW-Code komt niet voor in de BTW-tabel. Voer een andere waarde in.");
    EXPECT_EQ(s.HoogsteBTWCode(), 0);
    EXPECT_EQ(Code(8001), "");
    Typ("0");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Code(8001), "0");
}

TEST_F(frmBTWIndelingNewTest, TheListOffersTheCodesWithARateWhateverOrderTheTableKeeps) {
    // VAT rows stored last code first: the list still offers codes 1 to 4, the ones with a rate.
    ASSERT_TRUE(db().Exec("CREATE TABLE w AS SELECT * FROM TABELW"));
    ASSERT_TRUE(db().Exec("DELETE FROM TABELW"));
    ASSERT_TRUE(db().Exec("INSERT INTO TABELW SELECT * FROM w ORDER BY BTW_ID DESC"));
    auto& s = Open();
    QComboBox* cb = s.clsmshflexgrid.ComboBox();
    ASSERT_TRUE(cb);
    // Filled by a direct call; the exact comparison below would also fail if items were added to
    // ones already there.
    s.VulCombo1(cb);
    QStringList items;
    for (int i = 0; i < cb->count(); ++i)
        items << cb->itemText(i);
    EXPECT_EQ(items, (QStringList{"0", "1", "2", "3", "4"}));
    // The arrays are indexed by code, not by row position: code 8 now comes first in the table,
    // yet index 1 holds the rate of code 1.
    EXPECT_EQ(BTWPercentages[1], "21");
    EXPECT_EQ(BTWRekeningen[4], "1704");
    Typ("3");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Code(8001), "3");
}

TEST_F(frmBTWIndelingNewTest, EscWalksUpAndClosesOnTheFirstRow) {
    auto& s = Open();
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Down);
    ASSERT_EQ(s.MSHFlexGrid1->Row(), 3);
    Toets(Qt::Key_Escape);
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 2);
    EXPECT_TRUE(s.isVisible());
    // From row 2, the first Esc goes to row 1 and the second closes the screen.
    Toets(Qt::Key_Escape);
    Toets(Qt::Key_Escape);
    // The form is still read after closing, so it has to be hidden and not destroyed.
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(HuidigeActie, "");
    EXPECT_EQ(ComboKolom, -1);
}
