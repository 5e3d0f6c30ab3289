// An amount stored from outside with a fraction of a cent, in the open items as a user opens
// them: on the administration of every line shape, the debtor's total worked out by hand.
#include "bookkeeping/relations/frmRelatieLijst.h"
#include "bookkeeping/relations/frmRelatiePostenNew.h"
#include "bookkeeping/reports/RapportTestHelpers.h"
#include "support/AlleRegelVormen.h"
#include "support/SchermZicht.h"
#include "support/WachtTot.h"

using namespace module1ext;

class PostenFractieTest : public RapportTest {
  protected:
    void SetUp() override {
        RapportTest::SetUp();
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
        DecimaalTeken = ",";
        ASSERT_TRUE(AlleRegelVormen::Vul(ScratchPath("bank")));
    }
    // The first debtor's items as its list opens them (Enter on the first relation): the Saldo of
    // the total row.
    QString EersteDebiteurTotaal() {
        Kies("mnuDebiteurenRelatiePosten");
        auto& lijst = FormRegistry::Get<frmDebiteurenNew>();
        EXPECT_TRUE(WachtTot([&] { return lijst.isVisible(); })) << Paneel3().toStdString();
        lijst.MSHFlexGrid1->setFocus();
        lijst.clsmshflexgrid.fg_GotFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        auto& een = FormRegistry::Get<frmRelatiePostenNew>();
        EXPECT_TRUE(WachtTot([&] { return een.isVisible(); })) << Paneel3().toStdString();
        const int laatste = een.MSHFlexGrid1->Rows() - 1;
        EXPECT_EQ(een.MSHFlexGrid1->TextMatrix(laatste, 0), "totaal");
        const QString saldo = een.MSHFlexGrid1->TextMatrix(laatste, frmRelatiePostenNew::Saldo);
        een.Unload();
        lijst.Unload();
        return saldo;
    }
};

TEST_F(PostenFractieTest, AnAmountWithAFractionOfACentCountsAsThatManyCents) {
    // Debtor 40 by hand: the opening invoice 99 of 242,00, the combined sales 121,00 + 218,00 -
    // 60,50, the invoices 175,50 - 60,50, paid 121,00 + 100,00 + 75,50: 339,00 owed.
    ASSERT_EQ(EersteDebiteurTotaal(), "339,00");
    // The opening invoice written from outside as 24.210,5 cents: 242,11 (half away from zero),
    // so 339,11 owed.
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Bedrag = 24210.5 WHERE DB_Soort = 'B' AND Relat = 40 AND Faktuur = 99"));
    ASSERT_EQ(db().Scalar("SELECT typeof(Bedrag) FROM TABELB WHERE DB_Soort = 'B' AND Relat = 40 AND Faktuur = 99")
                  .toString(),
              "real");
    EXPECT_EQ(EersteDebiteurTotaal(), "339,11");
}
