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

TEST_F(BalansTest, PurchaseInvoiceOnACreditorWithDocumentNumberAndVatBalancesTheJournal) {
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELI", 5, "Papier BV"));
    auto& s = Open("INKOOP");
    Toets(Qt::Key_Return);
    Cel("1600");
    EXPECT_EQ(s.MSHFlexGrid1->Col(), K::Relat) << Staat(s).toStdString();
    Cel("5");
    EXPECT_EQ(s.MSHFlexGrid1->Col(), K::Doknr) << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, K::Doknr), "1") << "a new invoice number";
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("15032024");
    Cel("121,00");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, K::Bedrag), "-121,00") << "a creditor line is negative";
    EXPECT_EQ(s.MSHFlexGrid1->Col(), K::BTW) << Staat(s).toStdString();
    Cel("3");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, K::BTWBed), "21,00");
    EXPECT_EQ(Paneel3(), "Het BTW-percentage is 21.");
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, K::Omschrijving), "Papier BV");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Regels("INKOOP"), QStringList({"1:1600:-12100:2100:5:1:0"}));
    EXPECT_EQ(DagboekSaldo.InCenten(), 10000);
    EXPECT_EQ(s.Label1[3]->text(), "Saldo  INKOOP  100,00");

    // The cost line: the open invoice proposes its number and the balance as amount.
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 2) << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    Cel("7001");
    EXPECT_EQ(s.MSHFlexGrid1->Col(), K::Relat) << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, K::Doknr), "1") << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, K::Bedrag), "100,00") << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.MSHFlexGrid1->Col(), K::Omschrijving) << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Regels("INKOOP"), QStringList({"1:1600:-12100:2100:5:1:0", "2:7001:10000:0:0:1:0"}));
    EXPECT_EQ(DagboekSaldo.InCenten(), 0);
    EXPECT_EQ(Totaal(7001), 10000);
    // Balanced: Esc on the new-line row closes the screen.
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible()) << Staat(s).toStdString();
}
