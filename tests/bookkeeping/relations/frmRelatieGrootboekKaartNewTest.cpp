/*
 * Checks the ledger card of a relation: which booking lines it shows, how it sums them, what its
 * keys do and what it prints. The fixture stores one debtor's invoices and payments, and Open
 * reaches the card through the menu and the relation list, so the handover from list to card is
 * exercised too. Kolom and RijVan read the grid back as text, which is compared with amounts that
 * follow from the stored cents. The all-items switch and the printed text are kept outside the
 * card object, so the order of the key presses within a test matters.
 */
#include "bookkeeping/relations/frmRelatieGrootboekKaartNew.h"
#include "bookkeeping/relations/PostenGolden.h"
#include "bookkeeping/relations/RelatieTestHelpers.h"
#include "bookkeeping/relations/frmRelatieLijst.h"
#include "shell/FormRegistry.h"
#include "support/SchermZicht.h"
#include "support/WachtTot.h"

#include <QLabel>
#include <QPushButton>

using namespace module1ext;
using GK = frmRelatieGrootboekKaartNew;
using BoekingTest::Voeg;
namespace RK = RelatieKaart;

// The amounts are chosen so that a wrong treatment shows in the totals. Counting the opening
// balance of 1001 beside its invoice line would turn 80,00 into 160,00, and leaving the paid
// invoice out of the sums would lower the debit total from 511,00 to 390,00.
class frmRelatieGrootboekKaartNewTest : public RelatieTest {
  protected:
    // The base SetUp has to be called by hand, because this override replaces it. A failed ASSERT
    // in here keeps the test body from running, so no test works on half-filled tables.
    void SetUp() override {
        RelatieTest::SetUp();
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
        // The comma gives the expected texts their form: amounts go in as whole cents, so 8000 is
        // read back as 80,00.
        DecimaalTeken = ",";
        // These four company fields come back together on the second line of the print.
        BedrijfsNaam = "Bedrijf BV";
        BedrijfsAdres = "Markt 1";
        BedrijfsPostcode = "1000 AA";
        BedrijfsPlaats = "Utrecht";
        ASSERT_TRUE(Relatie("TABELD", 40000, "Grootklant", "Utrecht"));
        // The journals must agree with the booking lines below: a line's .s names a journal from
        // this list and its .soort repeats that journal's kind, VF with F, BNK with N and BB with
        // B.
        ASSERT_TRUE(
            db().Exec("INSERT INTO TABELC (boek, DB_Soort) VALUES ('VF','F'), ('BNK','N'), ('BB','B')"));
        // Invoice 20240003 paid; 20240004 paid in part, with an article line; 1001 from the
        // opening balance with its invoice line; 1002 an opening balance of nothing.
        const BoekingTest::Lijn lijnen[] = {
            {.regel = 1,
             .s = "VF",
             .soort = "F",
             .reken = 1300,
             .sub = "D",
             .relat = 40000,
             .faktuur = 20240003,
             .datum = "2024-02-01",
             .centen = 12100,
             .oms = "Factuur drie"},
            {.regel = 2,
             .s = "BNK",
             .soort = "N",
             .reken = 1020,
             .tegen = 1300,
             .sub = "D",
             .relat = 40000,
             .faktuur = 20240003,
             .datum = "2024-02-20",
             .centen = -12100,
             .oms = "Betaald"},
            {.regel = 3,
             .s = "VF",
             .soort = "F",
             .reken = 1300,
             .sub = "D",
             .relat = 40000,
             .faktuur = 20240004,
             .datum = "2024-03-01",
             .centen = 25000,
             .oms = "Factuur vier"},
            {.regel = 4,
             .s = "BNK",
             .soort = "N",
             .reken = 1020,
             .tegen = 1300,
             .sub = "D",
             .relat = 40000,
             .faktuur = 20240004,
             .datum = "2024-03-15",
             .centen = -10000,
             .oms = "Deel"},
            {.regel = 5,
             .s = "VF",
             .soort = "F",
             .reken = 8001,
             .sub = "F",
             .relat = 40000,
             .faktuur = 20240004,
             .datum = "2024-03-01",
             .centen = -25000,
             .oms = QStringLiteral("2.5").leftJustified(11) + QStringLiteral("100.00").leftJustified(12) +
                    QString(6, ' ') + "2",
             .art = 5,
             .code = 2,
             .btwrek = 1701},
            {.regel = 6,
             .s = "BB",
             .soort = "B",
             .reken = 1300,
             .sub = "D",
             .relat = 40000,
             .faktuur = 1001,
             .datum = "2024-01-01",
             .centen = 8000,
             .oms = "Beginbalans"},
            {.regel = 7,
             .s = "VF",
             .soort = "F",
             .reken = 1300,
             .sub = "D",
             .relat = 40000,
             .faktuur = 1001,
             .datum = "2024-01-05",
             .centen = 8000,
             .oms = "Factuur 1001"},
            {.regel = 8,
             .s = "BB",
             .soort = "B",
             .reken = 1300,
             .sub = "D",
             .relat = 40000,
             .faktuur = 1002,
             .datum = "2024-01-01",
             .centen = 0,
             .oms = "Beginbalans nul"},
            {.regel = 9,
             .s = "VF",
             .soort = "F",
             .reken = 1300,
             .sub = "D",
             .relat = 40000,
             .faktuur = 1002,
             .datum = "2024-01-06",
             .centen = 6000,
             .oms = "Factuur 1002"},
        };
        for (const auto& l : lijnen)
            ASSERT_TRUE(Voeg(db(), l));
        ASSERT_TRUE(db().Exec(
            "INSERT INTO TABELF (art_nummer, art_naamla, art_vrkpry) VALUES (5, 'Schroeven', 9999)"));
    }
    // Opens the card as the debtors list does: Enter on the relation in the card mode.
    GK& Open(const char* item = "mnuDebiteurenRelatieGrootBoekKaart") {
        // The menu item decides both which list opens and what Enter does there, so a test for
        // another kind of relation needs only another item.
        Kies(item);
        frmRelatieLijst* lijst = nullptr;
        // Which of the two lists is open depends on the item, so the visible one is taken. Their
        // common base class gives access to the grid of either.
        for (frmRelatieLijst* k :
             {static_cast<frmRelatieLijst*>(&FormRegistry::Get<frmDebiteurenNew>()),
              static_cast<frmRelatieLijst*>(&FormRegistry::Get<frmSubAdministratiesNew>())})
            if (k->isVisible()) lijst = k;
        EXPECT_TRUE(lijst);
        lijst->MSHFlexGrid1->setFocus();
        // The focus handler is called directly as well, so it has run even if setFocus delivers no
        // focus event.
        lijst->clsmshflexgrid.fg_GotFocus();
        Toets(Qt::Key_Return);
        auto& s = FormRegistry::Get<GK>();
        // The card may take a moment to appear. If it stays away, the message panel's text is
        // added to the failure, since the list reports there why it opened nothing.
        EXPECT_TRUE(WachtTot([&] { return s.isVisible(); })) << Paneel3().toStdString();
        return s;
    }
    // Row 0 holds the headings and is skipped, so element 0 of the result is grid row 1. The
    // separator and totals rows are included.
    static QStringList Kolom(GK& s, int kolom) {
        QStringList k;
        for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
            k << s.MSHFlexGrid1->TextMatrix(r, kolom);
        return k;
    }
    static int RijVan(GK& s, const QString& regel) {
        for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
            if (s.MSHFlexGrid1->TextMatrix(r, RK::Regel) == regel) return r;
        return -1;
    }
};

TEST_F(frmRelatieGrootboekKaartNewTest, F5EnterAndEscWalkTheLinesTheArticlesAndBackToTheList) {
    // Leftover text from elsewhere is planted here; the check below that the panel's last cell is
    // empty fails if the card picks it up.
    HuidigeOmschrijving = "van een ander scherm";
    auto& s = Open();
    EXPECT_TRUE(SchermZicht::Fouten(s).isEmpty()) << SchermZicht::Fouten(s).join("; ").toStdString();
    EXPECT_EQ(s.Caption(), "Relatie Grootboekkaart debiteuren 40000");
    // Open items: the paid invoice is left out; invoice 1001's line stands in its opening
    // balance's row; an opening balance of nothing gets no row and swallows nothing.
    EXPECT_EQ(Kolom(s, RK::Regel), QStringList({"7", "9", "3", "4", "", "", "", "", ""}));
    // The balance runs per invoice: 250,00 less the payment of 100,00 leaves 150,00. The totals
    // also count the hidden paid invoice: 80 + 60 + 121 + 250 = 511,00 debit, 121 + 100 = 221,00
    // credit, and 290,00 remains.
    EXPECT_EQ(Kolom(s, RK::Saldo), QStringList({"80,00", "60,00", "250,00", "150,00", QString(13, '-'),
                                                "511,00", "-221,00", QString(13, '-'), "290,00"}));
    EXPECT_EQ(Kolom(s, RK::Dagboek).mid(4),
              QStringList({QString(13, '-'), "DEBET", "CREDIT", QString(13, '-'), "totaal"}));
    EXPECT_EQ(s.Knop(GK::Posten)->text(), "Alle &Posten");
    EXPECT_EQ(s.Label1->text(), "<F5>=Alle posten");
    // The panel: the debtor's own data; its last cell borrows nothing.
    EXPECT_EQ(s.MSHFlexGrid2->TextMatrix(0, 0).trimmed(), "Grootklant");
    EXPECT_EQ(s.MSHFlexGrid2->TextMatrix(2, 2).trimmed(), "");

    // F5: all items, the paid invoice with a running balance back to 0,00; the sums unchanged.
    Toets(Qt::Key_F5);
    ASSERT_TRUE(ToonAllePosten);
    EXPECT_EQ(Kolom(s, RK::Regel).mid(0, 6), QStringList({"7", "9", "1", "2", "3", "4"}));
    EXPECT_EQ(Kolom(s, RK::Saldo).value(3), "0,00");
    EXPECT_EQ(Kolom(s, RK::Saldo).last(), "290,00");
    EXPECT_EQ(s.Knop(GK::Posten)->text(), "Openst. &Posten");

    // Enter on the invoice line of 20240004: its article lines at the line's own price.
    const int rij = RijVan(s, "3");
    // Walking down with the key lets the grid handle each row change as it does for a user. The
    // row is kept in rij because the return from the article view is checked against it.
    while (s.MSHFlexGrid1->Row() < rij)
        Toets(Qt::Key_Down);
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.Weergave(), 2);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, 0), "Schroeven");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, 3), "100,00");
    EXPECT_FALSE(s.Knop(GK::Posten)->isVisible());
    Toets(Qt::Key_F5);
    EXPECT_TRUE(ToonAllePosten) << "F5 switches nothing in the article view";
    // Esc: view 1 again, in the state it had, on the same row.
    Toets(Qt::Key_Escape);
    ASSERT_EQ(s.Weergave(), 1);
    EXPECT_EQ(s.MSHFlexGrid1->Row(), rij);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(rij, RK::Regel), "3");
    // Enter on a payment line or on the totals opens nothing.
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.Weergave(), 1);
    // Esc closes the card and shows the debtors list again.
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
    EXPECT_TRUE(FormRegistry::Get<frmDebiteurenNew>().isVisible());
}

TEST_F(frmRelatieGrootboekKaartNewTest, ThePrintHoldsTheRowsShownWithNumbersWhole) {
    auto& s = Open();
    Toets(Qt::Key_D);
    // The letter D only moves the focus to the print button; the Enter that follows does the
    // printing.
    ASSERT_EQ(QApplication::focusWidget(), s.Knop(GK::Afdrukken));
    Toets(Qt::Key_Return);
    EXPECT_EQ(AfdrukTekst, PostenGolden("RelatieKaartDebiteur.txt", AfdrukTekst));
    const QStringList regels = AfdrukTekst.split("\r\n");
    ASSERT_EQ(regels.size(), 7 + 9);
    EXPECT_EQ(regels.value(1), "Bedrijf BV    Markt 1   1000 AA    Utrecht");
    EXPECT_EQ(regels.value(2), "RELATIE-KAART MET SALDO PER FACTUUR      Rek: 1300   Debiteuren");
    EXPECT_TRUE(regels.value(3).startsWith("40000  Grootklant "));
    // The eight-digit invoice number is kept whole; the separator prints 8 and 13 dashes.
    EXPECT_TRUE(regels.value(9).contains("20240004")) << regels.value(9).toStdString();
    EXPECT_EQ(regels.value(11).mid(7, 8), QString(8, '-'));
    EXPECT_TRUE(regels.value(11).endsWith(QString(13, '-')));
    EXPECT_FALSE(AfdrukTekst.endsWith("\r\n"));
}

TEST_F(frmRelatieGrootboekKaartNewTest, ASubAdministrationsCardSumsAndPrintsItsOwnNameAndAddress) {
    ASSERT_TRUE(Relatie("TABELS", 7, "Filiaal Oost", "Arnhem"));
    // The new relation needs a collective account of its own, marked S; its number and name return
    // in the print's title.
    ASSERT_TRUE(db().Exec("INSERT INTO TABELR (reken, naamrekeni, soort, groep, subadmin) "
                          "VALUES (1400, 'Subadministraties', 'A', 13, 'S')"));
    ASSERT_TRUE(Voeg(db(), {.regel = 20,
                            .s = "VF",
                            .soort = "F",
                            .reken = 1400,
                            .sub = "S",
                            .relat = 7,
                            .faktuur = 501,
                            .datum = "2024-04-01",
                            .centen = 30000,
                            .oms = "Levering"}));
    // Unlike the debtor's payments, this one is booked on the collective account itself.
    ASSERT_TRUE(Voeg(db(), {.regel = 21,
                            .s = "BNK",
                            .soort = "N",
                            .reken = 1400,
                            .sub = "S",
                            .relat = 7,
                            .faktuur = 501,
                            .datum = "2024-04-20",
                            .centen = -5000,
                            .oms = "Deel"}));
    auto& s = Open("mnuSubAdministratiesRelatieGrootBoekKaart");
    EXPECT_EQ(s.Caption(), "Relatie GrootBoekKaart Subadministratie  FILIAAL OOST");
    // The two booking lines are skipped. What remains are the sums: 300,00 debit, 50,00 credit and
    // 250,00 left.
    EXPECT_EQ(Kolom(s, RK::Saldo).mid(2),
              QStringList({QString(13, '-'), "300,00", "-50,00", QString(13, '-'), "250,00"}));
    s.Knop(GK::Afdrukken)->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_EQ(AfdrukTekst, PostenGolden("RelatieKaartSubadministratie.txt", AfdrukTekst));
    const QStringList regels = AfdrukTekst.split("\r\n");
    EXPECT_EQ(regels.value(2), "RELATIE-KAART MET SALDO PER FACTUUR      Rek: 1400   Subadministraties");
    // The print has the name as stored, whereas the caption shows it in capitals.
    EXPECT_TRUE(regels.value(3).startsWith("7  Filiaal Oost ")) << regels.value(3).toStdString();
}
