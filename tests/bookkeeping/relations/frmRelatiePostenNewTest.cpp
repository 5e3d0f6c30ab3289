#include "bookkeeping/relations/frmRelatiePostenNew.h"
#include "bookkeeping/relations/PostenGolden.h"
#include "bookkeeping/relations/RelatieTestHelpers.h"
#include "bookkeeping/relations/frmRelatieLijst.h"
#include "common/output/Preview.h"
#include "shell/FormRegistry.h"
#include "support/SchermZicht.h"
#include "support/WachtTot.h"

#include <QLabel>
#include <QPushButton>

using namespace module1ext;
using RP = frmRelatiePostenNew;
using BoekingTest::Voeg;

class frmRelatiePostenNewTest : public RelatieTest {
  protected:
    void SetUp() override {
        RelatieTest::SetUp();
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
        DecimaalTeken = ",";
        // Debtor 40000 (above the 16-bit numbers): invoice 20240003 paid, 20240004 paid in part
        // with an article line, 1001 from the opening balance with its invoice line repeated.
        ASSERT_TRUE(Relatie("TABELD", 40000, "Grootklant", "Utrecht"));
        ASSERT_TRUE(db().Exec("INSERT INTO TABELC (boek, DB_Soort) VALUES ('VF','F'), ('BNK','N')"));
        ASSERT_TRUE(Voeg(db(), {.regel = 1,
                                .s = "VF",
                                .soort = "F",
                                .sub = "D",
                                .relat = 40000,
                                .faktuur = 20240003,
                                .datum = "2024-02-01",
                                .centen = 12100,
                                .oms = "Factuur drie"}));
        ASSERT_TRUE(Voeg(db(), {.regel = 2,
                                .s = "BNK",
                                .soort = "N",
                                .sub = "D",
                                .relat = 40000,
                                .faktuur = 20240003,
                                .datum = "2024-02-20",
                                .centen = -12100}));
        ASSERT_TRUE(Voeg(db(), {.regel = 3,
                                .s = "VF",
                                .soort = "F",
                                .sub = "D",
                                .relat = 40000,
                                .faktuur = 20240004,
                                .datum = "2024-03-01",
                                .centen = 25000,
                                .oms = "Factuur vier"}));
        ASSERT_TRUE(Voeg(db(), {.regel = 4,
                                .s = "BNK",
                                .soort = "N",
                                .sub = "D",
                                .relat = 40000,
                                .faktuur = 20240004,
                                .datum = "2024-03-15",
                                .centen = -10000}));
        // The article line: 2.5 at 100.00, VAT code 2, stored with the sign of revenue.
        ASSERT_TRUE(Voeg(db(), {.regel = 5,
                                .s = "VF",
                                .soort = "F",
                                .reken = 8000,
                                .sub = "F",
                                .relat = 40000,
                                .faktuur = 20240004,
                                .datum = "2024-03-01",
                                .centen = -25000,
                                .oms = QStringLiteral("2.5").leftJustified(11) +
                                       QStringLiteral("100.00").leftJustified(12) + QString(6, ' ') + "2",
                                .art = 5,
                                .code = 2,
                                .btwrek = 1600}));
        ASSERT_TRUE(db().Exec(
            "INSERT INTO TABELF (art_nummer, art_naamla, art_vrkpry) VALUES (5, 'Schroeven', 9999)"));
        ASSERT_TRUE(Voeg(db(), {.regel = 6,
                                .s = "BB",
                                .soort = "B",
                                .sub = "D",
                                .relat = 40000,
                                .faktuur = 1001,
                                .datum = "2024-01-01",
                                .centen = 8000,
                                .oms = "Beginbalans"}));
        ASSERT_TRUE(Voeg(db(), {.regel = 7,
                                .s = "VF",
                                .soort = "F",
                                .sub = "D",
                                .relat = 40000,
                                .faktuur = 1001,
                                .datum = "2024-01-05",
                                .centen = 8000,
                                .oms = "Factuur 1001"}));
    }
    // Opens the items as the debtors list does: Enter on the relation in the items mode.
    RP& Open() {
        Kies("mnuDebiteurenRelatiePosten");
        auto& l = FormRegistry::Get<frmDebiteurenNew>();
        EXPECT_TRUE(l.isVisible());
        l.MSHFlexGrid1->setFocus();
        l.clsmshflexgrid.fg_GotFocus();
        Toets(Qt::Key_Return);
        auto& s = FormRegistry::Get<RP>();
        EXPECT_TRUE(WachtTot([&] { return s.isVisible(); })) << Paneel3().toStdString();
        return s;
    }
    static QStringList Rij(RP& s, int r, int tot = RP::ID) {
        QStringList k;
        for (int c = 0; c < tot; ++c)
            k << s.MSHFlexGrid1->TextMatrix(r, c);
        return k;
    }
};

TEST_F(frmRelatiePostenNewTest, EnterEscAndF5WalkTheItemsBookingAndArticleLines) {
    auto& s = Open();
    EXPECT_TRUE(SchermZicht::Fouten(s).isEmpty()) << SchermZicht::Fouten(s).join("; ").toStdString();
    EXPECT_EQ(s.Caption(), "Relatie Posten Debiteur GROOTKLANT (40000)");
    // Open items only: 20240003 is paid; 1001 counts its opening balance once.
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 5);
    EXPECT_EQ(Rij(s, 1),
              QStringList({"1001", "Factuur 1001", "05-01-2024", "VF", "80,00", "", "", "0,00", "80,00"}));
    EXPECT_EQ(Rij(s, 2), QStringList({"20240004", "Factuur vier", "01-03-2024", "VF", "250,00", "15-03-2024",
                                      "BNK", "100,00", "150,00"}));
    EXPECT_EQ(Rij(s, 3).value(0), QString(13, '-'));
    EXPECT_EQ(Rij(s, 4), QStringList({"totaal", "", "", "", "330,00", "", "", "100,00", "230,00"}));
    EXPECT_EQ(s.Knop(RP::Posten)->text(), "Alle &Posten");
    EXPECT_EQ(s.Label1->text(), "<F5>=Alle posten");

    // F5: all items, the paid invoice apart from its neighbour (no merging of long numbers).
    Toets(Qt::Key_F5);
    ASSERT_TRUE(ToonAllePosten);
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 6);
    EXPECT_EQ(Rij(s, 2).mid(0, 1), QStringList({"20240003"}));
    EXPECT_EQ(Rij(s, 2).value(RP::Saldo), "0,00");
    EXPECT_EQ(Rij(s, 3).value(0), "20240004");
    EXPECT_EQ(s.Knop(RP::Posten)->text(), "Openst. &Posten");

    // Enter on 20240004: its booking lines, the balance in the header, the panel under the list.
    s.MSHFlexGrid1->SetRow(3);
    s.clsmshflexgrid.fg_EnterCell();
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.Niveau(), 2);
    EXPECT_EQ(HuidigFactuurNummer, "20240004");
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 3);
    EXPECT_EQ(Rij(s, 1, RP::RegelID),
              QStringList({"VF", "3", "40000", "20240004", "01-03-2024", "250,00", "Factuur vier"}));
    EXPECT_EQ(Rij(s, 2, RP::RegelID).value(RP::Dagboek), "BNK");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(0, RP::RegelBedrag), "150,00");
    EXPECT_TRUE(s.MSHFlexGrid2->isVisible());
    EXPECT_EQ(s.MSHFlexGrid2->TextMatrix(0, 0).trimmed(), "Grootklant");
    EXPECT_EQ(s.MSHFlexGrid2->TextMatrix(2, 2).trimmed(), "Factuur vier");
    EXPECT_EQ(s.Caption(), "Relatie Posten debiteuren 40000");
    EXPECT_FALSE(s.Knop(RP::Posten)->isVisible());
    Toets(Qt::Key_F5); // nothing on this level
    EXPECT_TRUE(ToonAllePosten);
    EXPECT_EQ(s.Niveau(), 2);

    // Enter on the invoicing line: the article line at its own price, quantity with decimals.
    s.MSHFlexGrid1->SetRow(1);
    s.clsmshflexgrid.fg_EnterCell();
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.Niveau(), 3);
    EXPECT_EQ(Rij(s, 1, 7), QStringList({"Schroeven", "5", "2,50", "100,00", "0,00", "250,00", "2,00"}));

    // Esc: back to the line, then to the invoice, then to the list of debtors.
    Toets(Qt::Key_Escape);
    ASSERT_EQ(s.Niveau(), 2);
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 1);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(0, RP::RegelBedrag), "150,00");
    Toets(Qt::Key_Escape);
    ASSERT_EQ(s.Niveau(), 1);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(s.MSHFlexGrid1->Row(), 0), "20240004");
    EXPECT_TRUE(s.Label1->isVisible());
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
    EXPECT_TRUE(FormRegistry::Get<frmDebiteurenNew>().isVisible());
}

TEST_F(frmRelatiePostenNewTest, TheOpeningBalanceRowGivesWayToTheInvoiceLineOnly) {
    // Invoice 1001 with its payment between the opening balance and the repeated invoice line:
    // the invoice line stands in for the opening balance, the payment stays.
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET REGEL=8 WHERE REGEL=7"));
    ASSERT_TRUE(Voeg(db(), {.regel = 7,
                            .s = "BNK",
                            .soort = "N",
                            .sub = "D",
                            .relat = 40000,
                            .faktuur = 1001,
                            .datum = "2024-01-10",
                            .centen = -3000}));
    auto& s = Open();
    ASSERT_EQ(Rij(s, 1).value(RP::Saldo), "50,00");
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.Niveau(), 2);
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 3);
    EXPECT_EQ(Rij(s, 1, RP::RegelID).value(RP::Regel), "7"); // the payment
    EXPECT_EQ(Rij(s, 2, RP::RegelID).value(RP::Regel), "8"); // the invoice line, in the opening's place
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(0, RP::RegelBedrag), "50,00");
}

TEST_F(frmRelatiePostenNewTest, APaidUpRelationSaysSoAndF5ShowsItsItems) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELB WHERE FAKTUUR<>20240003"));
    auto& s = Open();
    EXPECT_EQ(Paneel3(), "Er zijn geen openstaande posten voor deze klant. Druk op F5 voor alle posten.");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, 0), "totaal");
    Toets(Qt::Key_Return); // on the dash row: stays
    EXPECT_EQ(s.Niveau(), 1);
    Toets(Qt::Key_F5);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, 0), "20240003");
    EXPECT_FALSE(Paneel3().startsWith("Er zijn geen openstaande posten")) << Paneel3().toStdString();
}

TEST_F(frmRelatiePostenNewTest, AFailedReadIsReportedAndNoListStands) {
    auto& s = Open();
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 5);
    // The lines cannot be read any more: F5 reports it in red and leaves no half list.
    ASSERT_TRUE(db().Exec("ALTER TABLE TABELB RENAME TO TABELB_WEG"));
    Toets(Qt::Key_F5);
    EXPECT_TRUE(Paneel3().startsWith("De posten van deze relatie konden niet worden gelezen"))
        << Paneel3().toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 2);
    EXPECT_TRUE(s.MSHFlexGrid1->TextMatrix(1, 0).isEmpty());
    ASSERT_TRUE(db().Exec("ALTER TABLE TABELB_WEG RENAME TO TABELB"));
}

TEST_F(frmRelatiePostenNewTest, ThePrintListsEveryRowWithNumbersWhole) {
    BedrijfsNaam = "Bedrijf BV";
    auto& s = Open();
    s.Knop(RP::Afdrukken)->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_EQ(AfdrukTekst, PostenGolden("RelatiePosten.txt", AfdrukTekst));
    const QStringList regels = AfdrukTekst.split("\r\n");
    ASSERT_GE(regels.size(), 9);
    EXPECT_TRUE(regels.value(1).startsWith("Bedrijf BV    "));
    EXPECT_TRUE(
        regels.value(2).startsWith("RELATIE-Posten MET SALDO PER FACTUUR      Rek: 1300   Debiteuren"));
    EXPECT_EQ(regels.value(3), "40000\tGrootklant\t\t\t");
    EXPECT_EQ(regels.value(5).mid(40, 30), "--------Oorspronkelijk--------");
    // The invoice number of 8 digits fills its column; the amount is right under "Oorspronkelijk".
    EXPECT_EQ(regels.value(7).left(8), "20240004");
    EXPECT_EQ(regels.value(7).mid(60, 10), "    250,00");
    EXPECT_EQ(regels.value(7).mid(102, 10), "    150,00");
    EXPECT_EQ(regels.value(9).left(8), "  totaal");
}

// A chart that marks a second account with the debtors' letter after 1300 (with a lower number):
// the debtors list and the items screen it opens name the same collective account, the chart's
// first (the list sets it for the screens it opens; the items print names it).
TEST_F(frmRelatiePostenNewTest, WithTwoAccountsOfTheLetterTheListAndTheItemsNameTheFirst) {
    ASSERT_TRUE(db().Exec("INSERT INTO TABELR (reken, naamrekeni, soort, groep, subadmin) VALUES "
                          "(1290, 'Debiteuren oud', 'A', 13, 'D')"));
    BedrijfsNaam = "Bedrijf BV";
    auto& s = Open();
    EXPECT_EQ(HuidigRekeningNummer, "1300");
    s.Knop(RP::Afdrukken)->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_TRUE(AfdrukTekst.split("\r\n").value(2).startsWith(
        "RELATIE-Posten MET SALDO PER FACTUUR      Rek: 1300   Debiteuren"))
        << AfdrukTekst.split("\r\n").value(2).toStdString();
}
