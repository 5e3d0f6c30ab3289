// What the amount cell proposes on the last line of a purchase invoice typed line by line: the
// journal balance, which closes the invoice.
#include "bookkeeping/bookings/BalansTestHelpers.h"

using namespace module1ext;
using K = frmBalans1New;

// Creditor 5's invoice 1: -121,00 on the creditors' account without a VAT code, 100,00 of costs
// on 7001, and then the VAT account 1703. By hand the invoice closes with 121,00 - 100,00 = 21,00
// on 1703, which is what the journal balance says; the invoice so far (-121,00 + 100,00) would
// leave it 42,00 out.
TEST_F(BalansTest, TheVatLineOfAPurchaseTypedLineByLineProposesTheBalanceThatClosesTheInvoice) {
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELI", 5, "Papier BV"));
    auto& s = Open("INKOOP");
    Toets(Qt::Key_Return);
    Cel("1600");
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Relat) << Staat(s).toStdString();
    Cel("5");
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(1, K::Doknr), "1");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("15032024");
    Cel("121,00");
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::BTW) << Staat(s).toStdString();
    Cel("0");
    while (s.MSHFlexGrid1->Row() == 1)
        Toets(Qt::Key_Return);
    ASSERT_EQ(Regels("INKOOP"), QStringList({"1:1600:-12100:0:5:1:0"}));

    // The cost line: 100,00 typed over the proposed 121,00.
    Toets(Qt::Key_Return);
    Cel("7001");
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Relat) << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(2, K::Doknr), "1") << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Bedrag) << Staat(s).toStdString();
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(2, K::Bedrag), "121,00");
    Cel("100,00");
    while (s.MSHFlexGrid1->Row() == 2)
        Toets(Qt::Key_Return);
    ASSERT_EQ(Regels("INKOOP"), QStringList({"1:1600:-12100:0:5:1:0", "2:7001:10000:0:0:1:0"}));
    ASSERT_EQ(DagboekSaldo.InCenten(), 2100);

    // The VAT line: the balance is proposed and stands.
    Toets(Qt::Key_Return);
    Cel("1703");
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Doknr) << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Bedrag) << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(3, K::Bedrag), "21,00") << Staat(s).toStdString();
    // Accepted with Enter through the line: the invoice's lines add up to nothing.
    while (s.MSHFlexGrid1->Row() == 3)
        Toets(Qt::Key_Return);
    EXPECT_EQ(Regels("INKOOP"),
              QStringList({"1:1600:-12100:0:5:1:0", "2:7001:10000:0:0:1:0", "3:1703:2100:0:0:1:0"}));
    EXPECT_EQ(db().Scalar("SELECT sum(Bedrag + BTW_BEDRAG) FROM TABELB WHERE S='INKOOP' AND Faktuur=1")
                  .toLongLong(),
              0);
    EXPECT_EQ(DagboekSaldo.InCenten(), 0);
    EXPECT_EQ(s.Label1[3]->text(), "Saldo  INKOOP  0,00");
}
