// The booking screen where the old behaviour lost or damaged data: line numbers past 16 bits, the
// delete with its balance and totals, the armed delete, the opening-balance carry, cost centres
// that do not exist, look-ups without a row, and a save that fails.
#include "bookkeeping/bookings/BalansTestHelpers.h"
#include "shell/Registry.h"

using namespace module1ext;
using K = frmBalans1New;
using BoekingTest::Lijn;

namespace {
void LoopNaarOmschrijving(int enters) {
    for (int i = 0; i < enters; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}
} // namespace

TEST_F(BalansTest, LineNumbersPast32767AreNumberedAndTheClosedLineTestHoldsForThem) {
    ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 40000, .reken = 4300, .tegen = 1000, .centen = 1000}));
    ASSERT_TRUE(BoekingTest::Voeg(
        db(), Lijn{.regel = 40001, .reken = 4400, .tegen = 1000, .centen = 2000, .dicht = true}));
    auto& s = Open("KAS");
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 4);
    // A new line at the end takes the highest number plus one.
    Toets(Qt::Key_Return);
    Cel("4500");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("01032024");
    Cel("5,00");
    LoopNaarOmschrijving(3);
    EXPECT_EQ(Regels("KAS"),
              QStringList({"40000:4300:1000:0:0:0:0", "40001:4400:2000:0:0:0:0", "40002:4500:500:0:0:0:0"}))
        << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(3, K::Regel), "40002");
    // The closed line cannot be changed: read as a 16-bit number it would not count as a line.
    while (s.MSHFlexGrid1->Row() > 2)
        Toets(Qt::Key_Up);
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("99,00");
    LoopNaarOmschrijving(3);
    EXPECT_EQ(Paneel3(), "U kunt niet boeken, omdat deze boeking is afgesloten.") << Staat(s).toStdString();
    EXPECT_EQ(Regels("KAS")[1], "40001:4400:2000:0:0:0:0");
}

TEST_F(BalansTest, DeleteRecomputesBalanceAndTotalsAndOnlyTheArmedLineGoes) {
    // An imported bank line whose amount with VAT comes to 0, and an ordinary line of amount 0.
    ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 1,
                                             .s = "BANK",
                                             .reken = 4300,
                                             .tegen = 1020,
                                             .centen = -500,
                                             .art = -2,
                                             .code = 3,
                                             .btwrek = 1703,
                                             .btwCenten = 500}));
    ASSERT_TRUE(
        BoekingTest::Voeg(db(), Lijn{.regel = 2, .s = "BANK", .reken = 4800, .tegen = 1020, .centen = 0}));
    ASSERT_TRUE(
        BoekingTest::Voeg(db(), Lijn{.regel = 3, .s = "BANK", .reken = 4000, .tegen = 1020, .centen = 0}));
    ASSERT_TRUE(db().Exec("UPDATE TABELR SET bedrag=-500 WHERE reken=4300"));
    auto& s = Open("BANK");
    EXPECT_EQ(DagboekSaldo.InCenten(), 0);
    // Armed on line 1, then Down to line 2: Delete there is a first press, nothing goes.
    while (s.MSHFlexGrid1->Row() > 1)
        Toets(Qt::Key_Up);
    Toets(Qt::Key_Delete);
    EXPECT_EQ(Paneel3(), "Druk nogmaals om deze geimporteerde bankboeking definitief te verwijderen.");
    EXPECT_EQ(s.VerwijderKlaarRegel(), "1");
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Delete);
    EXPECT_EQ(Paneel3(), "Druk nogmaals om deze boeking definitief te verwijderen.");
    EXPECT_EQ(Regels("BANK").size(), 3);
    Toets(Qt::Key_Up);
    Toets(Qt::Key_Delete);
    Toets(Qt::Key_Delete);
    // The bank line went with its VAT amount, and its account's total follows at once.
    EXPECT_EQ(Regels("BANK"), QStringList({"1:4800:0:0:0:0:0", "2:4000:0:0:0:0:0"}))
        << Staat(s).toStdString();
    EXPECT_EQ(Totaal(4300), 0);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, K::Regel), "1");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, K::Regel), "2");
    s.Command1_Click(0);
    EXPECT_FALSE(s.isVisible());

    // In a sales journal the deleted line's VAT amount leaves the balance at once.
    ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 3,
                                             .s = "VERKOO",
                                             .soort = "V",
                                             .reken = 8001,
                                             .centen = 0,
                                             .code = 1,
                                             .btwrek = 1701,
                                             .btwCenten = 40}));
    auto& v = Open("VERKOO");
    EXPECT_EQ(DagboekSaldo.InCenten(), -40);
    while (v.MSHFlexGrid1->Row() > 1)
        Toets(Qt::Key_Up);
    Toets(Qt::Key_Delete);
    Toets(Qt::Key_Delete);
    EXPECT_TRUE(Regels("VERKOO").isEmpty()) << Staat(v).toStdString();
    EXPECT_EQ(DagboekSaldo.InCenten(), 0);
    EXPECT_EQ(v.Label1[3]->text(), "Saldo  VERKOO  0,00");
}

TEST_F(BalansTest, ClosingTheOpeningBalanceCarriesEachAccountsSumOnceAndOnlyWhenBalanced) {
    ASSERT_TRUE(
        BoekingTest::Voeg(db(), Lijn{.regel = 1, .s = "BAL", .soort = "B", .reken = 100, .centen = 10000}));
    ASSERT_TRUE(
        BoekingTest::Voeg(db(), Lijn{.regel = 2, .s = "BAL", .soort = "B", .reken = 100, .centen = 5000}));
    ASSERT_TRUE(
        BoekingTest::Voeg(db(), Lijn{.regel = 3, .s = "BAL", .soort = "B", .reken = 800, .centen = 2500}));
    ASSERT_TRUE(BoekingTest::Voeg(
        db(),
        Lijn{.regel = 4, .s = "BAL", .soort = "B", .reken = 1300, .sub = "D", .relat = 1, .centen = -20000}));
    auto bedragV = [&](qint64 r) {
        return db().Scalar("SELECT bedragv FROM TABELR WHERE reken=?", {r}).toLongLong();
    };
    // Out of balance: the close is refused and nothing is carried.
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Bedrag=-19000 WHERE Regel=4"));
    auto& s = Open("BAL");
    s.Command1_Click(0);
    EXPECT_EQ(Paneel3(), "Het dagboeksaldo is niet 0. U moet voor het afsluiten het dagboeksaldo 0 maken.");
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(bedragV(100), 0);
    // Balanced: each account gets the sum of its own lines.
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Bedrag=-17500 WHERE Regel=4"));
    MDIForm1::Instance().VerwijderMededeling();
    s.Command1_Click(0);
    EXPECT_FALSE(s.isVisible()) << Paneel3().toStdString();
    EXPECT_EQ(bedragV(100), 15000);
    EXPECT_EQ(bedragV(800), 2500);
    EXPECT_EQ(bedragV(1300), 0) << "a relation line is no opening amount of its account";
    // Once carried, a later close changes nothing.
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Bedrag=20000 WHERE Regel=1"));
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Bedrag=-27500 WHERE Regel=4"));
    auto& t = Open("BAL");
    t.Command1_Click(0);
    EXPECT_FALSE(t.isVisible());
    EXPECT_EQ(bedragV(100), 15000);
}

TEST_F(BalansTest, ACostCentreThatDoesNotExistIsNotStored) {
    auto& s = Open("KAS");
    Toets(Qt::Key_Return);
    Cel("4300");
    Toets(Qt::Key_Return);
    Cel("7");
    // The cost-centre list opens; closed without a choice, entry goes on with the typed code.
    auto* kiezer = qobject_cast<Form*>(FormRegistry::FindByName(QString(SchermNaam::frmKostenPlaatsNew)));
    ASSERT_TRUE(kiezer && kiezer->isVisible()) << Staat(s).toStdString();
    // The list is closed without a choice; entry goes on in the date column, where the cursor
    // had moved on to.
    kiezer->Unload();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, K::KP), "7");
    GridKolomIndex = K::Datum;
    s.MSHFlexGrid1->SetCol(K::Datum);
    s.clsmshflexgrid.fg_EnterCell();
    s.clsmshflexgrid.EditBox()->setFocus();
    Cel("01032024");
    Cel("5,00");
    LoopNaarOmschrijving(3);
    EXPECT_TRUE(Regels("KAS").isEmpty()) << Staat(s).toStdString();
    EXPECT_EQ(Paneel3(), "Kostenplaats 7 bestaat niet. Kies een bestaande kostenplaats.");
    // With the code in the table the same line is stored with it.
    ASSERT_TRUE(db().Exec("INSERT INTO TABELJ (KPCODE, KPTEKST) VALUES (7, 'Werkplaats')"));
    s.MSHFlexGrid1->SetCol(K::Omschrijving);
    GridKolomIndex = K::Omschrijving;
    s.clsmshflexgrid.fg_EnterCell();
    Toets(Qt::Key_Return);
    EXPECT_EQ(db().Scalar("SELECT KOSTPLAATS FROM TABELB WHERE S='KAS'").toInt(), 7)
        << Staat(s).toStdString();
}

TEST_F(BalansTest, AFailedSaveLeavesBookingsTotalsBalanceAndGridAsTheyWere) {
    ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 1, .reken = 4300, .tegen = 1000, .centen = 1000}));
    auto& s = Open("KAS");
    const qint64 saldo = DagboekSaldo.InCenten();
    // The totals cannot be written: the line must not be stored without them.
    ASSERT_TRUE(db().Exec("CREATE TRIGGER weiger BEFORE UPDATE ON TABELR WHEN NEW.reken=4400 "
                          "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END"));
    Toets(Qt::Key_Return);
    Cel("4400");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("01032024");
    Cel("5,00");
    LoopNaarOmschrijving(3);
    EXPECT_EQ(Regels("KAS"), QStringList({"1:4300:1000:0:0:0:0"}));
    EXPECT_EQ(DagboekSaldo.InCenten(), saldo);
    EXPECT_EQ(Totaal(1000), saldo);
    EXPECT_TRUE(Paneel3().startsWith("De boekingsregel is niet opgeslagen: ")) << Paneel3().toStdString();
    EXPECT_TRUE(Paneel3().contains("schijf vol"));
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, K::Regel), "") << "the new row keeps no number";
}

TEST_F(BalansTest, ALookUpThatFindsNoAccountLeavesTheCellsAsTheyWere) {
    // Not combined: an open purchase invoice proposes the first cost account for the next line.
    Registry::Instance().RegSave("StandaardRekening", "N");
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELI", 5, "Papier BV"));
    ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 1,
                                             .s = "INKOOP",
                                             .soort = "I",
                                             .reken = 1600,
                                             .tegen = 1600,
                                             .sub = "C",
                                             .relat = 5,
                                             .faktuur = 1,
                                             .centen = -12100}));
    // No cost account at all: the look-up finds no row.
    ASSERT_TRUE(db().Exec("UPDATE TABELR SET soort='X' WHERE soort='K'"));
    auto& t = Open("INKOOP");
    ASSERT_EQ(StandaardRekeningJN, "N");
    ASSERT_EQ(DagboekSaldo.InCenten(), 12100) << "an invoice is open";
    Toets(Qt::Key_Return);
    EXPECT_EQ(t.MSHFlexGrid1->TextMatrix(2, K::Reken), "") << Staat(t).toStdString();
    EXPECT_EQ(t.MSHFlexGrid1->TextMatrix(2, K::NaamRekening), "");
    EXPECT_EQ(t.MSHFlexGrid1->Col(), K::Reken);
}
