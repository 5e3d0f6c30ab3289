/*
 * Drives the booking screen with key presses and checks the stored lines, the grid cells, the
 * journal balance in DagboekSaldo, the account totals and the status messages. A test opens a
 * journal and enters a line cell by cell: Enter or a typed value goes on to the next cell that
 * applies to the account, and leaving the description saves the line. The column is checked where
 * the path depends on the account, because one Enter too many or too few puts every later value in
 * the wrong cell. Tests that need earlier bookings put them in the table before opening the
 * screen. The booking period and the current account number are globals, set before the call that
 * depends on them.
 */
#include "bookkeeping/bookings/BalansTestHelpers.h"
#include "support/WachtTot.h"

using namespace module1ext;
using K = frmBalans1New;

TEST_F(BalansTest, BankLineWithVatIsTypedAndSavedWithBalanceAndTotals) {
    auto& s = Open("BANK");
    EXPECT_TRUE(s.Caption().startsWith("BoekingenOverzichtScherm Dagboek BANK"));
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 1);
    TypBankRegelMetBtw();
    // The text starts with line number, account, amount, VAT amount, relation and invoice number,
    // with amounts in cents. On this cost account the amount is stored without its VAT: 100,00
    // plus 21,00.
    EXPECT_EQ(Regels("BANK"), QStringList({"1:4300:10000:2100:0:0:0"}));
    // The journal balance is the opposite of amount plus VAT over its lines: -(10000 + 2100) =
    // -12100. The bank's own account 1020 gets that same figure, while 4300 gets only the 10000.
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
    // The typed amount includes VAT, so 21 percent is taken out of it: 121,00 * 21 / 121 = 21,00.
    // The VAT is positive although the amount has turned negative.
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, K::BTWBed), "21,00");
    EXPECT_EQ(Paneel3(), "Het BTW-percentage is 21.");
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, K::Omschrijving), "Papier BV");
    Toets(Qt::Key_Return);
    // Unlike the bank's cost line, a creditor line keeps the full amount with its VAT beside it.
    // The two add up to -12100 + 2100 = -10000, which leaves a balance of 10000 for the cost line
    // to take.
    EXPECT_EQ(Regels("INKOOP"), QStringList({"1:1600:-12100:2100:5:1:0"}));
    EXPECT_EQ(DagboekSaldo.InCenten(), 10000);
    EXPECT_EQ(s.Label1[3]->text(), "Saldo  INKOOP  100,00");

    // The cost line: the open invoice proposes its number and the balance as amount.
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 2) << Staat(s).toStdString();
    // This Enter leaves column 0 of the new line; the account is typed in the next step.
    Toets(Qt::Key_Return);
    Cel("7001");
    EXPECT_EQ(s.MSHFlexGrid1->Col(), K::Relat) << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, K::Doknr), "1") << Staat(s).toStdString();
    // Three Enters accept the document number, the cost centre and the date, which brings entry to
    // the amount.
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, K::Bedrag), "100,00") << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    // On 7001 the amount goes straight to the description, without stopping at the VAT cells, so
    // one more Enter saves the line.
    EXPECT_EQ(s.MSHFlexGrid1->Col(), K::Omschrijving) << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    // The cost line carries invoice number 1 but relation 0; the invoice number is what ties it to
    // the creditor's line.
    EXPECT_EQ(Regels("INKOOP"), QStringList({"1:1600:-12100:2100:5:1:0", "2:7001:10000:0:0:1:0"}));
    EXPECT_EQ(DagboekSaldo.InCenten(), 0);
    EXPECT_EQ(Totaal(7001), 10000);
    // Balanced: Esc on the new-line row closes the screen.
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible()) << Staat(s).toStdString();
}

// Starts with a cash journal whose line numbers are interleaved with those of the memorial
// journal: KAS has 2, 3 and 5, MEMORI has 1 and 4. Numbering runs over the whole table, so an
// insert or delete in one journal has to show up in the other one too.
class BalansWijzigTest : public BalansTest {
  protected:
    void SetUp() override {
        BalansTest::SetUp();
        using BoekingTest::Lijn;
        ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 1, .s = "MEMORI", .reken = 4000, .centen = 1000}));
        ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 2, .reken = 4300, .tegen = 1000, .centen = 5000}));
        ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 3, .reken = 8001, .tegen = 1000, .centen = -8000}));
        ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 4, .s = "MEMORI", .reken = 4000, .centen = 500}));
        // The amount of 0 lets this line be deleted without changing it first.
        ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 5, .reken = 4100, .tegen = 1000, .centen = 0}));
    }
    // Walks a stored or new row from column 0 to the description with Enter, typing the amount.
    static void LoopRegel(const QString& bedrag, const QString& omschrijving = {}) {
        // The number of Enters is fixed and fits an account without a relation, where the account
        // cell leads straight to the document cell. With a relation account every later key would
        // land one cell too early.
        Toets(Qt::Key_Return); // column 0
        Toets(Qt::Key_Return); // account
        Toets(Qt::Key_Return); // document
        Toets(Qt::Key_Return); // cost centre
        Toets(Qt::Key_Return); // date
        Cel(bedrag);           // amount
        Toets(Qt::Key_Return); // VAT code
        Toets(Qt::Key_Return); // VAT amount
        Cel(omschrijving);     // description: saved
    }
    // The row has to be one the cursor can reach, from 1 up to the new-line row, because the loops
    // end only when the cursor stands on it.
    static void NaarRij(frmBalans1New& s, int rij) {
        while (s.MSHFlexGrid1->Row() > rij)
            Toets(Qt::Key_Up);
        while (s.MSHFlexGrid1->Row() < rij)
            Toets(Qt::Key_Down);
    }
};

TEST_F(BalansWijzigTest, ChangeInsertAboveTheFirstLineAndDeleteKeepGridBalanceAndTotalsInStep) {
    auto& s = Open("KAS");
    // Five rows: the heading, the three stored KAS lines and the empty row for a new line.
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 5);
    EXPECT_EQ(Rij(s, 1).mid(0, 8),
              QStringList({"2", "4300", "Kantoorkosten", "", "", "", "01-03-2024", "50,00"}));
    // The opposite of the three amounts: -(5000 - 8000 + 0) = 3000.
    EXPECT_EQ(DagboekSaldo.InCenten(), 3000);
    EXPECT_EQ(s.Label1[3]->text(), "Saldo  KAS  30,00");

    // A stored line changed: its amount, the balance, its account and the contra account.
    NaarRij(s, 1);
    LoopRegel("60,00");
    EXPECT_EQ(Regels("KAS"), QStringList({"2:4300:6000:0:0:0:0", "3:8001:-8000:0:0:0:0", "5:4100:0:0:0:0:0"}))
        << Staat(s).toStdString();
    // Raising the line from 50,00 to 60,00 takes 10,00 off the balance, and contra account 1000
    // follows it to the same 2000.
    EXPECT_EQ(DagboekSaldo.InCenten(), 2000);
    EXPECT_EQ(Totaal(4300), 6000);
    EXPECT_EQ(Totaal(1000), 2000);

    // A line inserted above the first: it takes line 2, every later line moves up, and the grid
    // rows below show their new numbers.
    NaarRij(s, 1);
    Toets(Qt::Key_Insert);
    // An inserted row has no number until it is saved, and the row below still shows the old
    // number 2 until then.
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(1, K::Regel), "") << Staat(s).toStdString();
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(2, K::Regel), "2");
    Toets(Qt::Key_Return);
    Cel("4400");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("01032024");
    Cel("10,00");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("Advertentie");
    EXPECT_EQ(Regels("KAS"), QStringList({"2:4400:1000:0:0:0:0", "3:4300:6000:0:0:0:0",
                                          "4:8001:-8000:0:0:0:0", "6:4100:0:0:0:0:0"}))
        << Staat(s).toStdString();
    EXPECT_EQ(Regels("MEMORI"), QStringList({"1:4000:1000:0:0:0:0", "5:4000:500:0:0:0:0"}));
    QStringList nummers;
    for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
        nummers << s.MSHFlexGrid1->TextMatrix(r, K::Regel);
    // The grid skips 5 because that number now belongs to MEMORI. The last, empty entry is the
    // new-line row.
    EXPECT_EQ(nummers, QStringList({"2", "3", "4", "6", ""}));
    EXPECT_EQ(DagboekSaldo.InCenten(), 1000);
    EXPECT_EQ(Totaal(4400), 1000);

    // The row below the new line now changes its own line, not the new one.
    NaarRij(s, 2);
    LoopRegel("70,00");
    EXPECT_EQ(Regels("KAS"), QStringList({"2:4400:1000:0:0:0:0", "3:4300:7000:0:0:0:0",
                                          "4:8001:-8000:0:0:0:0", "6:4100:0:0:0:0:0"}));
    EXPECT_EQ(DagboekSaldo.InCenten(), 0);

    // Delete: twice on the line with amount 0; later lines move down in the whole table.
    NaarRij(s, 4);
    // Row 4 is the line on 4100 with amount 0. The first Delete only asks for confirmation, so all
    // four lines are still stored; the second one removes the line.
    Toets(Qt::Key_Delete);
    EXPECT_EQ(Paneel3(), "Druk nogmaals om deze boeking definitief te verwijderen.")
        << Staat(s).toStdString();
    EXPECT_EQ(Regels("KAS").size(), 4);
    Toets(Qt::Key_Delete);
    EXPECT_EQ(Regels("KAS"),
              QStringList({"2:4400:1000:0:0:0:0", "3:4300:7000:0:0:0:0", "4:8001:-8000:0:0:0:0"}));
    // The deleted line had the highest number, 6, so MEMORI keeps 1 and 5.
    EXPECT_EQ(Regels("MEMORI"), QStringList({"1:4000:1000:0:0:0:0", "5:4000:500:0:0:0:0"}));
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 5);
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM TABELB").toInt(), 5);
    // A line whose amount is not 0 is not deleted.
    NaarRij(s, 1);
    Toets(Qt::Key_Delete);
    EXPECT_EQ(Paneel3(),
              "Wanneer u een boekingsregel wilt verwijderen, dan moet u eerst het bedrag 0 maken.");
    // Pressing again must not count as a confirmation here: the line holds 10,00, so all three
    // lines stay.
    Toets(Qt::Key_Delete);
    EXPECT_EQ(Regels("KAS").size(), 3);
}

TEST_F(BalansTest, ADocumentNumberOfAnotherDebtorIsWarnedAndTheVatDigitShowsItsRate) {
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 3, "Jansen"));
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 4, "Pietersen"));
    // Invoice 100 belongs to debtor 3. The test then books on debtor 4, so accepting the proposed
    // 100 gives the clash.
    ASSERT_TRUE(BoekingTest::Voeg(db(), BoekingTest::Lijn{.regel = 1,
                                                          .s = "VERKOO",
                                                          .soort = "V",
                                                          .reken = 1300,
                                                          .tegen = 1300,
                                                          .sub = "D",
                                                          .relat = 3,
                                                          .faktuur = 100,
                                                          .centen = 12100}));
    auto& s = Open("VERKOO");
    Toets(Qt::Key_Return);
    Cel("1300");
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Relat) << Staat(s).toStdString();
    Cel("4");
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Doknr) << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, K::Doknr), "100") << "the open invoice's number is proposed";
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(),
              "Dit FaktuurNr komt al voor bij een andere relatie. Druk een toets om verder te gaan.");
    EXPECT_EQ(s.MSHFlexGrid1->Col(), K::Doknr) << "the warning keeps the cursor";
    // A number that is not in use by another relation lets entry move on to the cost centre.
    Cel("101");
    EXPECT_EQ(s.MSHFlexGrid1->Col(), K::KP) << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("121,00");
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::BTW) << Staat(s).toStdString();
    // Typ enters the digit without leaving the cell, so the rate must appear on the keystroke
    // itself. This message has a colon; the one shown after the VAT cell is left, in the purchase
    // test, has none.
    Typ("1");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, K::BTW), "1");
    EXPECT_EQ(Paneel3(), "Het BTW-percentage is: 21");
    // F6 switches the combined bookings for this screen only.
    const QString voor = StandaardRekeningJN;
    // The setting is global, so the second F6 also puts it back to the value it had before the
    // test.
    Toets(Qt::Key_F6);
    EXPECT_NE(StandaardRekeningJN, voor);
    Toets(Qt::Key_F6);
    EXPECT_EQ(StandaardRekeningJN, voor);
}

TEST_F(BalansTest, PageDownOnAVatLineProposesTheVatInTheInvoicesCreditorLine) {
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELI", 5, "Papier BV"));
    // The creditor line has no VAT amount of its own, so the proposal has to be worked out from
    // its 121,00.
    ASSERT_TRUE(BoekingTest::Voeg(db(), BoekingTest::Lijn{.regel = 1,
                                                          .s = "INKOOP",
                                                          .soort = "I",
                                                          .reken = 1600,
                                                          .tegen = 1600,
                                                          .sub = "C",
                                                          .relat = 5,
                                                          .faktuur = 1,
                                                          .centen = -12100}));
    auto& s = Open("INKOOP");
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, K::Reken), "1600") << "combined bookings take the account above";
    Cel("1703");
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Doknr) << "a VAT account skips the relation";
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, K::NaamRekening), "Btw hoog terug te vragen");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Bedrag) << Staat(s).toStdString();
    // The expected 21,00 is 121,00 * 21 / 121. It cannot be the journal balance, which stands at
    // 121,00 with only the creditor line booked.
    Toets(Qt::Key_PageDown);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, K::Bedrag), "21,00") << Staat(s).toStdString();
}

TEST_F(BalansTest, EscWalksBackThroughTheColumnsAndPutsTheRowBack) {
    auto& s = Open("KAS");
    Toets(Qt::Key_Return);
    Cel("4300");
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Doknr);
    Toets(Qt::Key_Escape);
    // 4300 has no relation, so Esc passes over the cell that entry skipped on the way forward as
    // well.
    EXPECT_EQ(s.MSHFlexGrid1->Col(), K::Reken) << "no relation: back over three columns";
    Toets(Qt::Key_Escape);
    EXPECT_EQ(s.MSHFlexGrid1->Col(), 0) << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, K::Reken), "");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, K::NaamRekening), "");
    // Back in column 0 the started line is given up: its cells are empty, no action is pending and
    // nothing was stored.
    EXPECT_EQ(HuidigeActie, "");
    EXPECT_TRUE(Regels("KAS").isEmpty());
}

// The opening-value sign of the current account comes from its PlusofMin mark alone.
TEST_F(BalansTest, TheOpeningValueIsNegativeOnlyForAMinusMark) {
    auto& s = Open("BANK");
    // The cases cover a minus with and without spaces around it, a plus, an empty mark, Null and
    // another character.
    const struct {
        const char* reken;
        const char* teken; // nullptr: Null
        bool negatief;
    } gevallen[] = {
        {"1000", " - ", true}, {"1020", "-", true}, {"1030", "+", false},
        {"1300", "", false},   {"1600", nullptr, false}, {"4300", "x", false},
    };
    for (const auto& g : gevallen)
        ASSERT_TRUE(db().Exec("UPDATE TABELR SET PlusofMin = ? WHERE reken = ?",
                              {g.teken ? QVariant(QString::fromUtf8(g.teken)) : QVariant(), QString(g.reken).toInt()}))
            << db().LastError().toStdString();
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.reken);
        // An UPDATE that matches no row still succeeds, and an account that does not exist also
        // gives false. Without this count the cases that expect false could pass on a missing
        // account.
        ASSERT_EQ(db().Scalar("SELECT count(*) FROM TABELR WHERE reken = ?", {QString(g.reken).toInt()}).toInt(), 1);
        HuidigRekeningNummer = g.reken;
        EXPECT_EQ(s.IsBeginWaardeBedragNegatief(), g.negatief);
    }
    HuidigRekeningNummer = "99999"; // no such account
    EXPECT_FALSE(s.IsBeginWaardeBedragNegatief());
}

// The screen opens with the keyboard in the new line's account cell and tells which period it
// works in; that message stands until the user acts, whatever first-line step the screen takes
// by itself.
TEST_F(BalansTest, ThePeriodMessageStandsUntilTheUserActs) {
    const struct {
        const char* van;
        const char* tot;
        const char* tekst;
    } perioden[] = {
        {"01-01-2024", "31-12-2024", "Dit betreft boekingen over het hele jaar."},
        {"01-04-2024", "30-06-2024", "Dit betreft boekingen in het tweede kwartaal."},
    };
    for (const auto& p : perioden) {
        SCOPED_TRACE(p.tekst);
        // The period has to be set before Open, since the message on opening is derived from it.
        BoekingsPeriodeVan = p.van;
        BoekingsPeriodeTot = p.tot;
        auto& s = Open("BANK");
        // The move to the account cell may come after Open has returned, so the test waits for it
        // before reading the message.
        ASSERT_TRUE(WachtTot([&] { return s.MSHFlexGrid1->Col() == K::Reken; }, 2000))
            << Staat(s).toStdString();
        // Handles events that are still queued, so that a late step which overwrites the message
        // is caught by the check below.
        QApplication::processEvents();
        EXPECT_EQ(Paneel3(), p.tekst) << Staat(s).toStdString();
        // The screen is closed in each pass so that the next period is tested on a fresh opening.
        s.UnloadWithoutAsking();
    }
}
