/*
 * Tests the IC supplies list, which one form shows per customer or per invoice depending on the
 * menu item chosen. The fixture fills the debtor table and books lines that should and should not
 * count. Each test then opens the form through its menu, and Rijen flattens the grid into strings,
 * so a whole list is compared at once, row order included.
 */
#include "bookkeeping/reports/frmICLeveringenNew.h"
#include "bookkeeping/reports/RapportTestHelpers.h"

using namespace module1ext;

class frmICLeveringenNewTest : public RapportTest {
  protected:
    void SetUp() override {
        RapportTest::SetUp();
        // Country codes cover both sides of the filter: "NL", "nl", a blank and NULL must stay
        // out, while "de" must be listed as stored. The first VAT number ends in blanks that the
        // expected rows do not have.
        const std::tuple<qint64, const char*, QVariant, const char*> debiteuren[] = {
            {100, "Belg & <Co>", "BE", "BE0123456789  "},
            {40000, "Duitser", "de", "DE999"},
            {200, "Nederlander", "NL", "NL1"},
            {300, "Klein nl", "nl", "NL2"},
            {400, "Leeg", " ", ""},
            {500, "Geen code", QVariant(), ""},
            {600, "wordt leeg", "FR", "wordt leeg"}};
        for (const auto& [num, naam, land, id] : debiteuren)
            ASSERT_TRUE(db().Exec("INSERT INTO TABELD (num, naam, btw_landco, btw_identi) VALUES (?,?,?,?)",
                                  {num, QString::fromUtf8(naam), land, QString::fromUtf8(id)}));
        // Leaves a listed debtor with neither name nor VAT number; its supply must still appear,
        // with empty cells.
        ASSERT_TRUE(db().Exec("UPDATE TABELD SET naam = NULL, btw_identi = NULL WHERE num = 600"));
        qint64 regel = 0;
        auto lijn = [&](const char* soort, const char* sub, qint64 relat, qint64 factuur, const char* datum,
                        qint64 centen) {
            // Any soort other than F gets VERKOO, so the purchase line "I" differs from the sales
            // line "V" in soort, not in s.
            ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = ++regel,
                                                 .s = soort[0] == 'F' ? "FAKTUU" : "VERKOO",
                                                 .soort = soort,
                                                 .reken = 1300,
                                                 .sub = sub,
                                                 .relat = relat,
                                                 .faktuur = factuur,
                                                 .datum = datum,
                                                 .centen = centen}));
        };
        lijn("F", "D", 100, 5, "2023-12-01", 20000001); // before every period: listed all the same
        lijn("F", "F", 100, 5, "2023-12-01", -999);     // an article line: not a debtor line
        lijn("V", "D", 100, 7, "2024-02-01", 1000);
        lijn("F", "D", 40000, 5, "2024-03-01", 2550); // the same invoice number, another debtor
        lijn("F", "D", 40000, 5, "2024-03-05", -50);
        lijn("F", "D", 200, 8, "2024-03-01", 100);
        lijn("F", "D", 300, 9, "2024-03-01", 100);
        lijn("F", "D", 400, 10, "2024-03-01", 100);
        lijn("F", "D", 500, 11, "2024-03-01", 100);
        lijn("I", "D", 100, 12, "2024-03-01", 100); // a purchase journal: not a supply
        lijn("F", "D", 600, 13, "2024-03-01", 300);
    }
    template <class S> static QStringList Rijen(S& s) {
        QStringList uit;
        // Row 0 is the header, so reading starts at 1.
        for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r) {
            QStringList rij;
            for (int c = 0; c < s.MSHFlexGrid1->Cols(); ++c)
                rij << s.MSHFlexGrid1->TextMatrix(r, c);
            uit << rij.join('|');
        }
        return uit;
    }
};

TEST_F(frmICLeveringenNewTest, PerCustomerAndPerInvoiceExactToTheCent) {
    Kies("mnuICLeveringenperafnemer");
    auto& s = FormRegistry::Get<frmICLeveringenNew>();
    ASSERT_TRUE(s.isVisible());
    EXPECT_EQ(s.Caption(), "IC-Leveringen per Afnemer");
    // Debtor 100 adds up 20000001 + 1000 = 20001001 cents, shown as 200010,01; debtor 40000 has
    // 2550 - 50 = 2500. With 300 for debtor 600 the total is 20003801 cents. 600 before 40000
    // proves numeric order, since text order would reverse them.
    EXPECT_EQ(Rijen(s), QStringList({"100|Belg & <Co>|BE|BE0123456789|200010,01|1", "600||FR||3,00|2",
                                     "40000|Duitser|de|DE999|25,00|3", "---------||||---------|",
                                     "Totaal||||200038,01|"}));

    Kies("mnuICLeveringenperafnemerperfactuur");
    EXPECT_EQ(s.Caption(), "IC-Leveringen per Afnemer per Factuur");
    // Invoice 5 occurs for two debtors and must give two rows. For debtor 40000 its two lines
    // merge into one row, dated with the later day, 5 March.
    EXPECT_EQ(Rijen(s),
              QStringList({"100|Belg & <Co>|5|01-12-2023|BE|BE0123456789|200000,01|1",
                           "100|Belg & <Co>|7|01-02-2024|BE|BE0123456789|10,00|2",
                           "600||13|01-03-2024|FR||3,00|3", "40000|Duitser|5|05-03-2024|de|DE999|25,00|4",
                           "---------||||||---------|", "Totaal||||||200038,01|"}));
    s.clsmshflexgrid.fg_GotFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
}

TEST_F(frmICLeveringenNewTest, NoSupplyGivesAnEmptyListAndAFailedReadIsReported) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELB"));
    Kies("mnuICLeveringenperafnemer");
    auto& s = FormRegistry::Get<frmICLeveringenNew>();
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 2);
    // An empty list keeps one blank row of six cells, without dashes or a total.
    EXPECT_EQ(Rijen(s), QStringList({"|||||"}));

    // Without the debtor table the read fails, which must reach the user as a panel message.
    ASSERT_TRUE(db().Exec("ALTER TABLE TABELD RENAME TO TABELD_weg"));
    Kies("mnuICLeveringenperafnemerperfactuur");
    EXPECT_TRUE(Paneel3().startsWith("De IC-leveringen konden niet worden gelezen"))
        << Paneel3().toStdString();
}
