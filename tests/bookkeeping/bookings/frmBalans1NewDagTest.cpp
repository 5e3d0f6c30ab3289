// A bookkeeper's day on the booking screen, typed as a user types it: every change and delete
// reaches the open journal's own line, the menu opens after a bank journal, every total a saved
// or deleted line touches equals what a full recomputation gives it.
#include "bookkeeping/bookings/BalansTestHelpers.h"
#include "bookkeeping/bookings/BoekingRegels.h"
#include "shell/frmLogIn.h"

using namespace module1ext;
using K = frmBalans1New;
using BoekingTest::Lijn;

namespace {

// Walks a stored row from column 0 to the description with Enter, typing the amount; the
// description's Enter saves the line (an amount of 0 skips the VAT cells).
void WijzigBedrag(frmBalans1New& s, const QString& bedrag) {
    for (int i = 0; i < 5; ++i) // column 0, account, document, cost centre, date
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), bedrag);
    for (int i = 0; i < 4 && s.MSHFlexGrid1->Col() != 0; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

int RijMetRekening(frmBalans1New& s, const QString& reken) {
    for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
        if (s.MSHFlexGrid1->TextMatrix(r, K::Reken) == reken) return r;
    return -1;
}

} // namespace

class BalansDagTest : public BalansTest {
  protected:
    void NaarRij(frmBalans1New& s, int rij) {
        ASSERT_GE(rij, 1);
        while (s.MSHFlexGrid1->Row() > rij)
            Toets(Qt::Key_Up);
        while (s.MSHFlexGrid1->Row() < rij)
            Toets(Qt::Key_Down);
        ASSERT_EQ(s.MSHFlexGrid1->Row(), rij) << Staat(s).toStdString();
    }
};

TEST_F(BalansDagTest, AnAbandonedInsertLeavesTheNumbersAndAChangeReachesOnlyTheOpenJournalsLine) {
    ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 1, .reken = 4300, .tegen = 1000, .centen = 1000}));
    ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 2, .reken = 4400, .tegen = 1000, .centen = 2000}));
    ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 3, .s = "MEMORI", .reken = 4000, .centen = 500}));
    auto& s = Open("KAS");
    NaarRij(s, 1);
    Toets(Qt::Key_Insert);
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(1, K::Regel), "") << Staat(s).toStdString();
    // The new row is abandoned before anything was typed in it.
    Toets(Qt::Key_Escape);
    EXPECT_TRUE(s.isVisible()) << Staat(s).toStdString();
    EXPECT_TRUE(NummersAaneengesloten(s)) << Staat(s).toStdString();
    const int rij = RijMetRekening(s, "4400");
    ASSERT_GT(rij, 0);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(rij, K::Regel), "2");
    NaarRij(s, rij);
    WijzigBedrag(s, "25,00");
    EXPECT_EQ(Regels("KAS"), QStringList({"1:4300:1000:0:0:0:0", "2:4400:2500:0:0:0:0"}))
        << Staat(s).toStdString();
    EXPECT_EQ(Regels("MEMORI"), QStringList({"3:4000:500:0:0:0:0"}));
    EXPECT_TRUE(NummersAaneengesloten(s));
}

TEST_F(BalansDagTest, ALineInsertedAboveAJournalsOnlyLineTakesItsNumberAndTheOldLineStaysItsOwn) {
    ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 1, .s = "MEMORI", .reken = 4000, .centen = 1000}));
    ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 2, .reken = 4300, .tegen = 1000, .centen = 2000}));
    auto& s = Open("MEMORI");
    NaarRij(s, 1);
    Toets(Qt::Key_Insert);
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(1, K::Regel), "") << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    Cel("4100");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("01032024");
    Cel("10,00");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("Correctie");
    EXPECT_EQ(Regels("MEMORI"), QStringList({"1:4100:1000:0:0:0:0", "2:4000:1000:0:0:0:0"}))
        << Staat(s).toStdString();
    EXPECT_EQ(Regels("KAS"), QStringList({"3:4300:2000:0:0:0:0"}));
    EXPECT_TRUE(NummersAaneengesloten(s));

    // The old line, changed and then deleted: the cash line is never touched.
    NaarRij(s, 2);
    WijzigBedrag(s, "0,00");
    EXPECT_EQ(Regels("MEMORI"), QStringList({"1:4100:1000:0:0:0:0", "2:4000:0:0:0:0:0"}))
        << Staat(s).toStdString();
    EXPECT_EQ(Regels("KAS"), QStringList({"3:4300:2000:0:0:0:0"}));
    NaarRij(s, 2);
    Toets(Qt::Key_Delete);
    Toets(Qt::Key_Delete);
    EXPECT_EQ(Regels("MEMORI"), QStringList({"1:4100:1000:0:0:0:0"})) << Staat(s).toStdString();
    EXPECT_EQ(Regels("KAS"), QStringList({"2:4300:2000:0:0:0:0"}));
    EXPECT_TRUE(NummersAaneengesloten(s));
}

TEST_F(BalansDagTest, ARowWhoseNumberIsAnotherJournalsLineIsRefusedAndNothingChanges) {
    ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 1, .reken = 4300, .tegen = 1000, .centen = 0}));
    ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 2, .s = "MEMORI", .reken = 4000, .centen = 0}));
    auto& s = Open("KAS");
    // However a row came to show it, number 2 is the memorial journal's line.
    s.MSHFlexGrid1->SetTextMatrix(1, K::Regel, "2");
    NaarRij(s, 1);
    Toets(Qt::Key_Delete);
    Toets(Qt::Key_Delete);
    EXPECT_EQ(Paneel3(), "De boekingsregel is niet verwijderd: Regel 2 hoort niet bij dagboek KAS.");
    NaarRij(s, 1);
    WijzigBedrag(s, "7,00");
    EXPECT_EQ(Paneel3(), "De boekingsregel is niet opgeslagen: Regel 2 hoort niet bij dagboek KAS.");
    EXPECT_EQ(Regels("KAS"), QStringList({"1:4300:0:0:0:0:0"}));
    EXPECT_EQ(Regels("MEMORI"), QStringList({"2:4000:0:0:0:0:0"}));
}

TEST_F(BalansDagTest, AfterABankJournalIsLeftTheMenuOpensItsScreensWithoutALoginBox) {
    auto& s = Open("BANK");
    TypBankRegelMetBtw();
    ASSERT_EQ(DagboekSaldo.InCenten(), -12100);
    ASSERT_EQ(Totaal(1020), -12100);
    // The bank journal closes with its balance equal to the bank account's total.
    Toets(Qt::Key_Escape);
    ASSERT_FALSE(s.isVisible()) << Staat(s).toStdString();
    for (const char* item : {"mnuOverzichten", "mnuDagBoeken"}) {
        MDIForm1::Instance().MenuGekozen(item);
        EXPECT_FALSE(Paneel3().startsWith("Het dagboeksaldo is niet 0")) << item;
        EXPECT_TRUE(FormRegistry::Get<frmDagBoekenNew>().isVisible())
            << item << " " << Paneel3().toStdString();
        auto* login = FormRegistry::Find<frmLogIn>();
        EXPECT_TRUE(!login || !login->IsLoaded()) << "no login is configured";
    }
    // And the next journal opens as usual.
    auto& kas = Open("KAS");
    EXPECT_TRUE(kas.isVisible());
}

TEST_F(BalansDagTest, EverySaveAndDeleteLeavesTheTouchedTotalsAsAFullRecomputationGivesThem) {
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELI", 5, "Papier BV"));
    ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 1, .reken = 4300, .tegen = 1000, .centen = -3000}));
    ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 2, .reken = 4100, .tegen = 1000, .centen = 0}));
    VolledigeBerekening();
    ASSERT_TRUE(TotalenAlsVolledig());

    // A purchase invoice: the creditor line with its VAT, then the cost line.
    auto& s = Open("INKOOP");
    Toets(Qt::Key_Return);
    Cel("1600");
    Cel("5");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("15032024");
    Cel("121,00");
    Cel("3");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    ASSERT_EQ(Regels("INKOOP"), QStringList({"3:1600:-12100:2100:5:1:0"})) << Staat(s).toStdString();
    EXPECT_EQ(Totaal(1703), 2100) << "purchase VAT to be claimed is a debit";
    EXPECT_TRUE(TotalenAlsVolledig());
    Toets(Qt::Key_Return);
    Cel("7001");
    for (int i = 0; i < 6; ++i)
        Toets(Qt::Key_Return);
    ASSERT_EQ(Regels("INKOOP").size(), 2) << Staat(s).toStdString();
    EXPECT_TRUE(TotalenAlsVolledig());
    Toets(Qt::Key_Escape);
    ASSERT_FALSE(s.isVisible()) << Staat(s).toStdString();

    // A bank line with VAT: the VAT account counts it.
    auto& b = Open("BANK");
    Toets(Qt::Key_Return);
    Cel("4300");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("15032024");
    Cel("60,50");
    Cel("3");
    Toets(Qt::Key_Return);
    Cel("Inkt");
    ASSERT_EQ(Regels("BANK"), QStringList({"5:4300:5000:1050:0:0:0"})) << Staat(b).toStdString();
    EXPECT_EQ(Totaal(1703), 2100 + 1050);
    EXPECT_TRUE(TotalenAlsVolledig());
    Toets(Qt::Key_Escape);
    ASSERT_FALSE(b.isVisible()) << Staat(b).toStdString();

    // Deleting the cash journal's 0,00 line leaves the cash account's total as it was.
    auto& k = Open("KAS");
    const qint64 kas = Totaal(1000);
    EXPECT_EQ(kas, DagboekSaldo.InCenten());
    NaarRij(k, 2);
    Toets(Qt::Key_Delete);
    Toets(Qt::Key_Delete);
    ASSERT_EQ(Regels("KAS"), QStringList({"1:4300:-3000:0:0:0:0"})) << Staat(k).toStdString();
    EXPECT_EQ(Totaal(1000), kas);
    EXPECT_EQ(DagboekSaldo.InCenten(), kas);
    EXPECT_EQ(k.Label1[3]->text(),
              "Saldo  KAS  " + BoekingRegels::BedragTekst(platform::Bedrag::Centen(kas)));
    EXPECT_TRUE(TotalenAlsVolledig());
    EXPECT_TRUE(NummersAaneengesloten(k));
}

TEST_F(BalansDagTest, ADebtorPaymentAfterAVatLineAsksForItsRelationAndIsRefusedWithoutOne) {
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 3, "Jansen"));
    auto& s = Open("BANK");
    // A line with a VAT code first.
    TypBankRegelMetBtw();
    ASSERT_EQ(Regels("BANK").size(), 1) << Staat(s).toStdString();
    // The debtor's payment: Enter on the debtors' account goes to the relation.
    Toets(Qt::Key_Return);
    Cel("1300");
    EXPECT_EQ(s.MSHFlexGrid1->Col(), K::Relat) << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, K::NaamRekening), "Debiteuren");
    // Esc back to the account keeps the account's name beside it.
    Toets(Qt::Key_Escape);
    EXPECT_EQ(s.MSHFlexGrid1->Col(), K::Reken) << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, K::Reken), "1300");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, K::NaamRekening), "Debiteuren");
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Relat) << Staat(s).toStdString();
    Cel("3");
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Doknr) << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("16032024");
    Cel("121,00");
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Omschrijving) << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, K::Omschrijving), "Jansen");
    // A relation line whose relation is gone from its cell is not stored.
    s.MSHFlexGrid1->SetTextMatrix(2, K::Relat, "0");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "Een boeking op rekening 1300 moet een relatienummer hebben.");
    EXPECT_EQ(Regels("BANK").size(), 1);
    s.MSHFlexGrid1->SetTextMatrix(2, K::Relat, "3");
    s.MSHFlexGrid1->SetCol(K::Omschrijving);
    GridKolomIndex = K::Omschrijving;
    s.clsmshflexgrid.fg_EnterCell();
    Toets(Qt::Key_Return);
    ASSERT_EQ(Regels("BANK").size(), 2) << Staat(s).toStdString();
    EXPECT_EQ(Regels("BANK")[1].section(':', 1, 1), "1300");
    EXPECT_EQ(Regels("BANK")[1].section(':', 4, 4), "3") << "stored with its relation";
    EXPECT_TRUE(TotalenAlsVolledig());
}

TEST_F(BalansDagTest, ANumberLongerThanItsColumnIsRefusedAsItIsTypedWithTheLimitNamed) {
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELI", 5, "Papier BV"));
    auto& s = Open("INKOOP");
    Toets(Qt::Key_Return);
    Typ("160012");
    EXPECT_EQ(Paneel3(), "In deze kolom passen niet meer dan 5 cijfers.") << Staat(s).toStdString();
    // Backspace over the typed digits, then the account the user meant.
    for (int i = 0; i < 5; ++i)
        Toets(Qt::Key_Backspace);
    Cel("1600");
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Relat) << Staat(s).toStdString();
    Cel("5");
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Doknr) << Staat(s).toStdString();
    Typ("2026001");
    EXPECT_EQ(Paneel3(), "In deze kolom passen niet meer dan 6 cijfers.") << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, K::Doknr), "202600");
    Typ("12345");
    EXPECT_EQ(Paneel3(), "In deze kolom passen niet meer dan 6 cijfers.");
}

TEST_F(BalansDagTest, TypedCharactersOutsideTheFirstPlaneAndCutRelationNamesAreStoredWhole) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // A debtor whose name's 30th unit is the first half of a pair.
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 3, QString(29, 'a') + emoji));
    auto& s = Open("BANK");
    Toets(Qt::Key_Return);
    Cel("4300");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("15032024");
    Cel("10,00");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Omschrijving) << Staat(s).toStdString();
    // The keyboard sends the emoji as one key whose text is both halves.
    Typ("Koffie ");
    for (int i = 0; i < 2; ++i) {
        QKeyEvent neer(QEvent::KeyPress, 0, Qt::NoModifier, emoji);
        QKeyEvent op(QEvent::KeyRelease, 0, Qt::NoModifier, emoji);
        QApplication::sendEvent(QApplication::focusWidget(), &neer);
        QApplication::sendEvent(QApplication::focusWidget(), &op);
    }
    Typ(" op");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, K::Omschrijving), "Koffie " + emoji + emoji + " op")
        << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    EXPECT_EQ(db().Scalar("SELECT Omschrijv FROM TABELB WHERE S='BANK' AND Regel=1").toString(),
              "Koffie " + emoji + emoji + " op")
        << Staat(s).toStdString();
    // A debtor's line takes the relation's name, cut to the description's width.
    Toets(Qt::Key_Return);
    Cel("1300");
    Cel("3");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("16032024");
    Cel("10,00");
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Omschrijving) << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, K::Omschrijving), QString(29, 'a')) << "a pair is never halved";
    Toets(Qt::Key_Return);
    EXPECT_EQ(db().Scalar("SELECT Omschrijv FROM TABELB WHERE S='BANK' AND Regel=2").toString(),
              QString(29, 'a'));
    EXPECT_EQ(db().Scalar("SELECT hex(Omschrijv) FROM TABELB WHERE S='BANK' AND Regel=2").toString(),
              QString("61").repeated(29));

    // Typed up to the width, an emoji counted as the column counts it (one character): a
    // character that would pass it is refused, and said so.
    ASSERT_EQ(s.MSHFlexGrid1->Row(), 3) << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    Cel("4300");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("17032024");
    Cel("1,00");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Omschrijving) << Staat(s).toStdString();
    Typ(QString(29, 'b'));
    WisMelding();
    QKeyEvent neer(QEvent::KeyPress, 0, Qt::NoModifier, emoji);
    QApplication::sendEvent(QApplication::focusWidget(), &neer);
    EXPECT_NE(Paneel3(), "In deze kolom passen niet meer dan 30 tekens.");
    Typ("cd");
    EXPECT_EQ(Paneel3(), "In deze kolom passen niet meer dan 30 tekens.");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(3, K::Omschrijving), QString(29, 'b') + emoji);
    Toets(Qt::Key_Return);
    EXPECT_EQ(db().Scalar("SELECT Omschrijv FROM TABELB WHERE S='BANK' AND Regel=3").toString(),
              QString(29, 'b') + emoji);
}

TEST_F(BalansDagTest, AMinusTypedBeforeTheAmountOfANewLineBooksACredit) {
    auto& s = Open("MEMORI");
    Toets(Qt::Key_Return);
    Cel("4300");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("01032024");
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Bedrag) << Staat(s).toStdString();
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(1, K::Bedrag), "0");
    Cel("-25,00");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, K::Bedrag), "-25,00") << Staat(s).toStdString();
    Cel("0");
    Toets(Qt::Key_Return);
    Cel("Creditering");
    EXPECT_EQ(Regels("MEMORI"), QStringList({"1:4300:-2500:0:0:0:0"})) << Staat(s).toStdString();
    EXPECT_EQ(DagboekSaldo.InCenten(), 2500);
    EXPECT_EQ(Totaal(4300), -2500);
}

// After a save the cursor waits in column 0 of the new line; a bookkeeper types the next
// account straight away, and dates with their dashes as they read.
TEST_F(BalansDagTest, NextAccountTypedInTheLineNumberColumnAndDatesWithDashesMakeTheirOwnLines) {
    auto& s = Open("MEMORI");
    struct Geval {
        QString begin; // typed in column 0 of the new line (empty: Enter first)
        QString rekening, datum, zicht, bedrag;
    };
    const Geval gevallen[] = {
        {"", "4300", "15-03-2024", "15-03-2024", "10,00"},
        {"4", "400", "1-3-2024", "01-03-2024", "-10,00"},
        {"410", "0", "07-11-2024", "07-11-2024", "20,00"},
        {"4", "000", "20-2-2024", "20-02-2024", "-20,00"},
    };
    for (const Geval& g : gevallen) {
        ASSERT_EQ(s.MSHFlexGrid1->Col(), 0) << Staat(s).toStdString();
        if (g.begin.isEmpty())
            Toets(Qt::Key_Return);
        else
            Typ(g.begin);
        Cel(g.rekening);
        Toets(Qt::Key_Return); // document
        Toets(Qt::Key_Return); // cost centre
        Typ(g.datum);
        EXPECT_EQ(s.clsmshflexgrid.EditBox()->text(), g.zicht)
            << g.datum.toStdString() << " " << Staat(s).toStdString();
        Toets(Qt::Key_Return);
        ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Bedrag) << g.datum.toStdString() << " " << Staat(s).toStdString();
        Cel(g.bedrag);
        Cel("0");
        for (int i = 0; i < 3 && s.MSHFlexGrid1->Col() != 0; ++i)
            Cel("Herboeking");
    }
    QStringList rijen;
    auto q = db().Query("SELECT Regel, Reken, Datum, Bedrag FROM TABELB WHERE S='MEMORI' ORDER BY Regel");
    while (q && q->next())
        rijen << QStringLiteral("%1:%2:%3:%4")
                     .arg(q->value(0).toLongLong())
                     .arg(q->value(1).toLongLong())
                     .arg(q->value(2).toString())
                     .arg(q->value(3).toLongLong());
    EXPECT_EQ(rijen, QStringList({"1:4300:2024-03-15:1000", "2:4400:2024-03-01:-1000", "3:4100:2024-11-07:2000",
                                  "4:4000:2024-02-20:-2000"}))
        << Staat(s).toStdString();
}

// A stored line's date changed from the caret: End and a digit go where the caret is, and Enter
// says the date cannot be taken and stays. A date cut short is said at Enter too.
TEST_F(BalansDagTest, ADateThatCannotBeTakenIsSaid) {
    ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 1, .reken = 4300, .tegen = 1000, .centen = 1000}));
    auto& s = Open("KAS");
    NaarRij(s, 1);
    for (int i = 0; i < 4 && s.MSHFlexGrid1->Col() != K::Datum; ++i)
        Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Datum) << Staat(s).toStdString();
    QLineEdit* box = s.clsmshflexgrid.EditBox();
    const QString datum = box->text();
    ASSERT_EQ(datum.size(), 10);
    Toets(Qt::Key_End);
    Typ("5");
    EXPECT_EQ(box->text(), datum + "5");
    WisMelding();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingGeenDatum) << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->Col(), K::Datum) << Staat(s).toStdString();
    Toets(Qt::Key_Escape);

    NaarRij(s, 1);
    for (int i = 0; i < 4 && s.MSHFlexGrid1->Col() != K::Datum; ++i)
        Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Datum) << Staat(s).toStdString();
    Typ("5");
    WisMelding();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingGeenDatum) << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->Col(), K::Datum);
}
