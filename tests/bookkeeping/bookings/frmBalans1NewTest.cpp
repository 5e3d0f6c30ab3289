#include "bookkeeping/bookings/BalansTestHelpers.h"

using namespace module1ext;
using K = frmBalans1New;

TEST_F(BalansTest, BankLineWithVatIsTypedAndSavedWithBalanceAndTotals) {
    auto& s = Open("BANK");
    EXPECT_TRUE(s.Caption().startsWith("BoekingenOverzichtScherm Dagboek BANK"));
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 1);
    Toets(Qt::Key_Return);
    Cel("4300");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("15032024");
    Cel("121,00");
    Cel("3");
    Toets(Qt::Key_Return);
    Cel("Papier");
    EXPECT_EQ(Regels("BANK"), QStringList({"1:4300:10000:2100:0:0:0"}));
    EXPECT_EQ(DagboekSaldo.InCenten(), -12100);
    EXPECT_EQ(Totaal(4300), 10000);
    EXPECT_EQ(Totaal(1020), -12100);
}
