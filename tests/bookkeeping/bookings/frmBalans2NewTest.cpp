// The journal overview and the invoice check, opened from the journal list as the user does:
// "Overzichten" and "&Controle Facturen", Enter on a journal.
#include "bookkeeping/bookings/frmBalans2New.h"
#include "bookkeeping/bookings/BalansTestHelpers.h"
#include "bookkeeping/relations/module1ext_Relaties.h"
#include "support/SchermZicht.h"
#include "support/WachtTot.h"

using namespace module1ext;
using B2 = frmBalans2New;
using BoekingTest::Lijn;
using BoekingTest::Voeg;

// The fixture adds a bare Form under the name of the invoice editor to what BalansTest sets up, so
// a jump from the check can be followed without the real editor. OpenOverzicht drives the route
// through the menu and the journal list; Rij and Kolom read the grid back as text, and Perioden
// takes a picture of the stored lines for comparing before and after.
class Balans2Test : public BalansTest {
  protected:
    void SetUp() override {
        BalansTest::SetUp();
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
        // The form is made at the first request and handed out again while it lives. Until a test
        // makes the screen ask for the editor, editor_ stays null, which is why the tests ask for
        // editor_ before IsLoaded.
        MenuRoute::RegistreerScherm(QString(SchermNaam::frmFactuurenArtikelenNew), [this] {
            if (!editor_) editor_ = new Form(QString(SchermNaam::frmFactuurenArtikelenNew));
            return editor_.data();
        });
    }
    // The journal list of the menu item, Enter on the journal's row.
    B2& OpenOverzicht(const char* item, const QString& dagboek) {
        // The same journal list serves both menu items; which item was chosen decides whether
        // Enter leads to the overview or to the invoice check.
        MDIForm1::Instance().MenuGekozen(item);
        auto& lijst = FormRegistry::Get<frmDagBoekenNew>();
        EXPECT_TRUE(lijst.isVisible()) << Paneel3().toStdString();
        lijst.clsmshflexgrid.fg_GotFocus();
        // Row 0 holds the headings. A journal that is not in the list leaves the selection where
        // it was, and Enter would then open that other row.
        for (int r = 1; r < lijst.MSHFlexGrid1->Rows(); ++r)
            if (lijst.MSHFlexGrid1->TextMatrix(r, frmDagBoekenNew::Dagboek) == dagboek) {
                lijst.MSHFlexGrid1->SetRow(r);
                // Setting the row from code is followed by the grid's own handlers, so the list
                // has taken up the new row before Enter is sent.
                lijst.clsmshflexgrid.fg_EnterCell();
                lijst.clsmshflexgrid.fg_GotFocus();
            }
        Toets(Qt::Key_Return);
        auto& s = FormRegistry::Get<B2>();
        // An expectation and not an assertion, because a function that returns a reference cannot
        // be left halfway. The caller gets the form even when it did not appear within two
        // seconds.
        EXPECT_TRUE(WachtTot([&] { return s.isVisible(); }, 2000)) << Paneel3().toStdString();
        return s;
    }
    // Takes the text of the whole row, so comparing with a full list also fixes the number and the
    // order of the columns.
    static QStringList Rij(B2& s, int r) {
        QStringList t;
        for (int c = 0; c < s.MSHFlexGrid1->Cols(); ++c)
            t << s.MSHFlexGrid1->TextMatrix(r, c);
        return t;
    }
    // Starts at row 1 to leave out the heading; element 0 of the result is therefore grid row 1.
    static QStringList Kolom(B2& s, int c) {
        QStringList t;
        for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
            t << s.MSHFlexGrid1->TextMatrix(r, c);
        return t;
    }
    // Gives one "Regel:periode" text per stored line, in line order. Two equal lists mean that no
    // line was added, removed or given another period in between. A failed query gives an empty
    // list.
    QStringList Perioden() {
        QStringList t;
        auto q = db().Query("SELECT Regel, periode FROM TABELB ORDER BY Regel");
        while (q && q->next())
            t << q->value(0).toString() + ":" + q->value(1).toString();
        return t;
    }
    // A line of the invoicing journal.
    bool Factuur(qint64 regel, qint64 faktuur, qint64 reken, const char* sub, qint64 centen,
                 const char* datum = "2024-05-01", qint64 relat = 10, qint64 art = 0, int code = 0) {
        return Voeg(db(), Lijn{.regel = regel,
                               .s = "FAKTUU",
                               .soort = "F",
                               .reken = reken,
                               .sub = sub,
                               .relat = relat,
                               .faktuur = faktuur,
                               .datum = datum,
                               .centen = centen,
                               .oms = QStringLiteral("Regel %1").arg(regel),
                               .art = art,
                               .code = code,
                               .periode = 4});
    }
    // A QPointer becomes null by itself when the form is deleted, so the factory in SetUp then
    // makes a new one instead of handing out a dead pointer.
    QPointer<Form> editor_;
};

// Five lines go in and three come out. The amounts are chosen so that the opening balance, a line
// with VAT and a negative line each move the balance in a way that can be told apart.
TEST_F(Balans2Test, TheBankJournalsOverviewRunsTheContraAccountsBalanceAndShowsNumbersWhole) {
    using L = Lijn;
    ASSERT_TRUE(Voeg(db(), L{.regel = 1,
                             .s = "BAL",
                             .soort = "B",
                             .reken = 1020,
                             .datum = "2024-01-01",
                             .centen = 100000,
                             .oms = "Beginsaldo"}));
    ASSERT_TRUE(Voeg(db(), L{.regel = 2,
                             .s = "BANK",
                             .reken = 4300,
                             .tegen = 1020,
                             .datum = "2024-02-01",
                             .centen = 10000,
                             .oms = "Papier",
                             .code = 3,
                             .btwCenten = 2100}));
    // A negative amount on the bank journal: lowering the balance by -50,00 raises it.
    ASSERT_TRUE(Voeg(db(), L{.regel = 3,
                             .s = "BANK",
                             .reken = 8001,
                             .tegen = 1020,
                             .faktuur = 123456,
                             .datum = "2024-02-02",
                             .centen = -5000,
                             .oms = "Verkoop contant"}));
    // Account 0 means that no account was filled in. Had its 7,77 been counted, the later balances
    // would show it even if the row itself were hidden.
    ASSERT_TRUE(Voeg(
        db(), L{.regel = 4, .s = "BANK", .reken = 0, .tegen = 1020, .datum = "2024-02-03", .centen = 777}));
    ASSERT_TRUE(
        Voeg(db(),
             L{.regel = 5, .s = "BANK", .reken = 4300, .tegen = 1020, .datum = "2023-12-31", .centen = 999}));
    auto& s = OpenOverzicht("mnuOverzichten", "BANK");
    // Fouten gives a list of texts, joined in the failure message so that each complaint about the
    // layout can be read at once.
    EXPECT_TRUE(SchermZicht::Fouten(s).isEmpty()) << SchermZicht::Fouten(s).join("; ").toStdString();
    // The journal list is gone once the overview stands.
    EXPECT_FALSE(FormRegistry::Get<frmDagBoekenNew>().IsLoaded());
    EXPECT_EQ(s.Caption(), "Overzicht Boekingen BANK");
    // The bank journal gets the ordinary column layout; the invoicing journal below gets the other
    // one, with its own column numbers (the names with F).
    EXPECT_FALSE(s.FactuurIndeling());
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(0, B2::Dagboek), "BANK");
    // The opening balance of the contra account raises the balance, the bank's lines (amount and
    // VAT) lower it; a line without account and one outside the period are not listed.
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 4);
    EXPECT_EQ(Rij(s, 1), QStringList({"1", "01-01-2024", "1000,00", "0", "0,00", "1020", "0", "",
                                      "Beginsaldo", "BAL", "1000,00", "1"}));
    // Five cells from the line number on: number, date, amount, VAT code and VAT amount. The code
    // 3 and the 21,00 are separate columns.
    EXPECT_EQ(Rij(s, 2).mid(B2::RegelNr, 5), QStringList({"2", "01-02-2024", "100,00", "3", "21,00"}));
    // 1000,00 - (100,00 + 21,00) = 879,00.
    EXPECT_EQ(Rij(s, 2).value(B2::Saldo), "879,00");
    EXPECT_EQ(Rij(s, 3).value(B2::Factuur), "123456") << "a six-digit document number whole";
    // 879,00 - (-50,00) = 929,00.
    EXPECT_EQ(Rij(s, 3).value(B2::Saldo), "929,00");
    EXPECT_EQ(Kolom(s, B2::ID), QStringList({"1", "2", "3"}));
    EXPECT_EQ(s.Text3(0)->text(), "Het laatste dagboeksaldo is:");
    // The box holds the last balance of the grid, followed by spaces that are part of the text, so
    // the comparison needs them too.
    EXPECT_EQ(s.Text3(1)->text(), "929,00        ");

    // A read-only list: typed digits change nothing; Esc closes and opens nothing else.
    Typ("5");
    EXPECT_EQ(Rij(s, 1).value(B2::Bedrag), "1000,00");
    Toets(Qt::Key_Escape);
    EXPECT_TRUE(WachtTot([&] { return !s.isVisible(); }, 1000));
    EXPECT_FALSE(FormRegistry::Get<frmDagBoekenNew>().isVisible());
}

// The lines are entered with the lowest invoice number last, so the order of entry and the order
// by invoice differ and the sorting shows.
TEST_F(Balans2Test, TheInvoicingJournalsOverviewUsesTheInvoiceLayoutWithARunningTotal) {
    // Invoice 20240007 adds up to 0 (12100 - 10000 - 2100), so after its three lines the running
    // total is back at what 20240006 left.
    ASSERT_TRUE(Factuur(1, 20240007, 1300, "D", 12100, "2024-05-01", 10, 5));
    ASSERT_TRUE(Factuur(2, 20240007, 8000, "F", -10000, "2024-05-01", 10, 7, 2));
    ASSERT_TRUE(Factuur(3, 20240007, 1500, "F", -2100));
    ASSERT_TRUE(Factuur(4, 20240006, 1300, "D", 500));
    auto& s = OpenOverzicht("mnuOverzichten", "FAKTUU");
    EXPECT_TRUE(SchermZicht::Fouten(s).isEmpty()) << SchermZicht::Fouten(s).join("; ").toStdString();
    EXPECT_TRUE(s.FactuurIndeling());
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(0, B2::FacNr), "FacNr");
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 5);
    // By invoice and line; the debtor line shows no article; the VAT code as a number "#0.00".
    EXPECT_EQ(Rij(s, 1), QStringList({"20240006", "10", "01-05-2024", "4", "5,00", "0,00", "0,00", "1300", "",
                                      "Regel 4", "5,00", "1"}));
    EXPECT_EQ(Rij(s, 2).value(B2::Artikel), "");
    EXPECT_EQ(Rij(s, 3).mid(B2::FBTW, 4), QStringList({"2,00", "0,00", "8000", "7"}));
    // 5,00, then + 121,00 = 126,00, then - 100,00 = 26,00, then - 21,00 = 5,00. The total does not
    // start again at a new invoice.
    EXPECT_EQ(Kolom(s, B2::FSaldo), QStringList({"5,00", "126,00", "26,00", "5,00"}));
    EXPECT_EQ(s.Text3(1)->text(), "5,00        ");
    // The button closes it.
    Toets(Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(WachtTot([&] { return !s.isVisible(); }, 1000));
}

// Covers the grouping by invoice number, with an odd case at both ends: number 0 comes first and
// an unbalanced invoice comes last, where no following number marks its end.
TEST_F(Balans2Test, TheInvoiceCheckListsEachUnbalancedInvoiceAndOpensOne) {
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 10, "Jansen"));
    // 0: lines without a number, an invoice of their own; 10 in balance; 11 off by a cent; 12 out of
    // balance and dated before the booking period; 13, the last, out of balance.
    ASSERT_TRUE(Factuur(1, 0, 1300, "D", 500));
    // 12100 - 10000 - 2100 = 0, so invoice 10 must be absent from the list.
    ASSERT_TRUE(Factuur(2, 10, 1300, "D", 12100));
    ASSERT_TRUE(Factuur(3, 10, 8000, "F", -10000));
    ASSERT_TRUE(Factuur(4, 10, 1500, "F", -2100));
    // 12100 - 12099 leaves one cent, the smallest difference there can be; it must still be
    // reported.
    ASSERT_TRUE(Factuur(5, 11, 1300, "D", 12100));
    ASSERT_TRUE(Factuur(6, 11, 8000, "F", -12099));
    ASSERT_TRUE(Factuur(7, 12, 1300, "D", 3000, "2023-11-01"));
    ASSERT_TRUE(Factuur(8, 13, 1300, "D", 4000));
    ASSERT_TRUE(Factuur(9, 13, 8000, "F", -3000));
    // Taken before the screen opens, because the check runs while it opens.
    const QStringList perioden = Perioden();
    auto& s = OpenOverzicht("mnuFacturenControleFacturen", "FAKTUU");
    EXPECT_TRUE(SchermZicht::Fouten(s).isEmpty()) << SchermZicht::Fouten(s).join("; ").toStdString();
    EXPECT_EQ(s.Caption(), "Overzicht Facturen met boekingsverschillen");
    EXPECT_FALSE(FormRegistry::Get<frmDagBoekenNew>().IsLoaded());
    // An unbalanced invoice is listed with all its lines, hence 11 and 13 twice, and not as one
    // row with the difference.
    EXPECT_EQ(Kolom(s, B2::FacNr), QStringList({"0", "11", "11", "12", "13", "13"}));
    EXPECT_EQ(Kolom(s, B2::FRegelNr), QStringList({"1", "5", "6", "7", "8", "9"}));
    // The running total goes on over the invoices.
    EXPECT_EQ(Kolom(s, B2::FSaldo), QStringList({"5,00", "126,00", "5,01", "35,01", "75,01", "45,01"}));
    EXPECT_EQ(s.Text3(1)->text(), "45,01        ");
    EXPECT_EQ(Perioden(), perioden) << "the check marks no line";
    // The count also proves that the temporary table still exists: it is emptied after use, not
    // dropped.
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM temp.ControleFacturen").toInt(), 0) << "verdicts discarded";
    EXPECT_NE(Paneel3(), "Alle facturen zijn in evenwicht.");

    // Enter on a line of invoice 11: the invoice editor on it, with the line's debtor; the check
    // goes.
    Toets(Qt::Key_Down);
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(s.MSHFlexGrid1->Row(), B2::FacNr), "11");
    Toets(Qt::Key_Return);
    ASSERT_TRUE(editor_ && editor_->IsLoaded()) << Paneel3().toStdString();
    EXPECT_FALSE(s.IsLoaded());
    EXPECT_TRUE(FactuurBestaat);
    // The jump hands the invoice over in global variables, so these are what the editor would
    // read. The number travels as text and the date in day-month-year order, although it is stored
    // as 2024-05-01.
    EXPECT_EQ(HuidigFactuurNummer, "11");
    EXPECT_EQ(VolgendFactuurNummer, "11");
    EXPECT_EQ(HuidigeBoekingsDatum, "01-05-2024");
    EXPECT_EQ(HuidigRelatieNummer, 10);
    EXPECT_EQ(DebiteurGegevens.naam, "Jansen");
}

// Two refusals and then a success on one open screen: a refused jump must leave the check
// standing, so that the user can go on from there.
TEST_F(Balans2Test, AJumpToALineWithoutDebtorOrLineSaysSoAndOpensNothing) {
    ASSERT_TRUE(Factuur(1, 11, 1300, "D", 12100, "2024-05-01", 99));
    ASSERT_TRUE(Factuur(2, 12, 1300, "D", 500));
    auto& s = OpenOverzicht("mnuFacturenControleFacturen", "FAKTUU");
    ASSERT_EQ(Kolom(s, B2::FacNr), QStringList({"11", "12"}));
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "Er is geen debiteur met nummer 99.");
    EXPECT_TRUE(s.isVisible());
    EXPECT_FALSE(editor_ && editor_->IsLoaded());
    // The line went meanwhile.
    ASSERT_TRUE(db().Exec("DELETE FROM TABELB WHERE Regel=2"));
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Return);
    // The grid still shows the deleted line; the message proves that the jump reads the line again
    // from the database and does not rely on the cells.
    EXPECT_EQ(Paneel3(), "Boekingsregel 2 bestaat niet meer.");
    EXPECT_TRUE(s.isVisible());
    EXPECT_FALSE(editor_ && editor_->IsLoaded());
    // Once the debtor is there, a click on the first line opens its invoice.
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 99, "Klaassen"));
    auto* g = s.MSHFlexGrid1;
    // A point just inside the description cell of row 1. Both positions are in viewport
    // coordinates, so the click goes to the viewport and not to the grid widget.
    const QPoint punt(g->columnViewportPosition(B2::FOmschrijving) + 5, g->rowViewportPosition(1) + 3);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, punt);
    ASSERT_TRUE(WachtTot([&] { return editor_ && editor_->IsLoaded(); }, 1000)) << Paneel3().toStdString();
    EXPECT_EQ(HuidigFactuurNummer, "11");
    EXPECT_EQ(DebiteurGegevens.naam, "Klaassen");
    EXPECT_FALSE(s.IsLoaded());
}

// An empty list can mean two things, that nothing is wrong or that nothing was checked. The two
// halves of this test keep them apart.
TEST_F(Balans2Test, AllInBalanceIsSaidOnlyAfterACheckThatRan) {
    ASSERT_TRUE(Factuur(1, 10, 1300, "D", 12100));
    ASSERT_TRUE(Factuur(2, 10, 8000, "F", -12100));
    auto& s = OpenOverzicht("mnuFacturenControleFacturen", "FAKTUU");
    // The heading and one blank row: an empty result keeps a row for the cursor to stand on.
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 2);
    EXPECT_TRUE(WachtTot([] { return Paneel3() == "Alle facturen zijn in evenwicht."; }, 1000))
        << Paneel3().toStdString();
    // Enter on the blank row does nothing.
    Toets(Qt::Key_Return);
    EXPECT_TRUE(s.isVisible());
    Toets(Qt::Key_Escape);
    ASSERT_TRUE(WachtTot([&] { return !s.isVisible(); }, 1000));

    // A check that cannot keep its verdicts fails: it says so and not that all is in balance.
    ASSERT_TRUE(db().Exec("DROP TABLE IF EXISTS temp.ControleFacturen"));
    // The view takes the name of the table for the verdicts. It can be read and gives no rows, but
    // SQLite refuses to write to a view, so code that ignored the failed write would find no
    // unbalanced invoice and report that all is well.
    ASSERT_TRUE(db().Exec("CREATE TEMP VIEW ControleFacturen AS SELECT 0 AS Faktuur WHERE 0"));
    auto& t = OpenOverzicht("mnuFacturenControleFacturen", "FAKTUU");
    EXPECT_TRUE(
        WachtTot([] { return Paneel3().startsWith("De facturen konden niet worden gecontroleerd"); }, 1000))
        << Paneel3().toStdString();
    EXPECT_NE(Paneel3(), "Alle facturen zijn in evenwicht.");
    t.Unload();
}
