// The mutation overview opened as a user opens it: from the account picker of "&MutatieOverzicht
// op RegelNummer" / "op DatumVolgorde" (a collective account through its relation list), from
// the cost-centre screen's F9/F10 and as "&Zoeken naar MutatieRegels" with typed keys.
#include "bookkeeping/bookings/frmMutatieOverZichtNew.h"
#include "bookkeeping/bookings/BoekingTestHelpers.h"
#include "bookkeeping/bookings/MutatieOverzicht.h"
#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/ledger/frmGrootboekenNew.h"
#include "bookkeeping/ledger/frmKostenPlaatsNew.h"
#include "bookkeeping/relations/frmRelatieLijst.h"
#include "shell/FormRegistry.h"
#include "support/AlleRegelVormen.h"
#include "support/SchermZicht.h"
#include "support/TestFixture.h"
#include "support/WachtTot.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTest>

using namespace module1ext;
using BoekingTest::Lijn;
using BoekingTest::Voeg;
using MO = frmMutatieOverZichtNew;
namespace MoKol = MutatieOverzicht;

// Each test gets a fresh administration with the same five rent lines, drives the real screens by
// menu item and key, and reads the result back from the two grids of the overview. The helpers
// rest on one another: OpenRekening picks an account through KiesRekening, which presses keys
// through Toets; Kolom and Totalen then read what the screen shows.
class frmMutatieOverZichtNewTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works on an
        // administration that did not start.
        ASSERT_TRUE(BoekingTest::StartBoekhoudingMetAdministratie(ProgramDir(), "MUT"));
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
        // The expected amounts are written out with a comma, such as "1000,00", so the decimal
        // sign is fixed here instead of being taken from the machine.
        DecimaalTeken = ",";
        // A static of the screen, set before a test opens it. Every key typed in the search tests
        // can therefore start its search without waiting for a delay.
        MO::ZoekVertraging = 0;
        // Rent (4680, an ordinary account): invoice 12 corrected to nothing, purchase 13 shown
        // gross and corrected to nothing, the last group of the list.
        ASSERT_TRUE(Voeg(db(), {.regel = 1,
                                .s = "KAS",
                                .reken = 4680,
                                .tegen = 1000,
                                .faktuur = 11,
                                .datum = "2024-01-10",
                                .centen = 100000,
                                .oms = "Huur januari"}));
        ASSERT_TRUE(Voeg(db(), {.regel = 2,
                                .s = "KAS",
                                .reken = 4680,
                                .tegen = 1000,
                                .faktuur = 12,
                                .datum = "2024-02-10",
                                .centen = 100000,
                                .oms = "HUUR februari"}));
        ASSERT_TRUE(Voeg(db(), {.regel = 3,
                                .s = "MEMORI",
                                .reken = 4680,
                                .faktuur = 12,
                                .datum = "2024-02-11",
                                .centen = -100000,
                                .oms = "Correctie"}));
        // Booked net with its VAT beside it: 100,00 plus 21,00 is shown as 121,00 on this account.
        ASSERT_TRUE(Voeg(db(), {.regel = 4,
                                .s = "INKOOP",
                                .soort = "I",
                                .reken = 4680,
                                .tegen = 1600,
                                .faktuur = 13,
                                .datum = "2024-01-05",
                                .centen = 10000,
                                .oms = "Sleutels",
                                .code = 1,
                                .btwrek = 1703,
                                .btwCenten = 2100}));
        ASSERT_TRUE(Voeg(db(), {.regel = 5,
                                .s = "MEMORI",
                                .reken = 4680,
                                .faktuur = 13,
                                .datum = "2024-03-01",
                                .centen = -12100,
                                .oms = "Creditnota"}));
    }
    // Follows the global connection at each call, so it may be used only after SetUp has started
    // the administration.
    platform::Database& db() { return *DatabaseVerbinding; }
    // The key goes to whichever widget has the focus, as it would for a user, so a test must first
    // have the focus in the right place. Pending events are run afterwards, so that work queued by
    // the key is done before the next check.
    static void Toets(Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mod);
        QApplication::processEvents();
    }
    // Types one character at a time into the focused widget and runs the events after each, so a
    // search box sees every intermediate text: "huur" passes through "h", "hu" and "huu". The
    // branch exists because QTest's key clicks are made for ASCII characters.
    static void Typ(const QString& tekst) {
        for (QChar c : tekst) {
            if (c.unicode() < 128) {
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
            } else {
                // A letter with an accent comes as the key's text, as a keyboard layout gives it.
                QKeyEvent in(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QKeyEvent uit(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
                // sendEvent delivers at once and does not take ownership, so the two events can
                // live on the stack.
                QApplication::sendEvent(QApplication::focusWidget(), &in);
                QApplication::sendEvent(QApplication::focusWidget(), &uit);
            }
            QApplication::processEvents();
        }
    }
    // Walks the picker's grid down to the account with the arrow keys and presses Enter there.
    static void KiesRekening(LijstScherm& kiezer, qint64 rekening) {
        // The row is looked up first and then walked to by key, so that the grid's own key
        // handling moves the selection. Row 0 holds the headings and is skipped.
        auto* g = kiezer.MSHFlexGrid1;
        int doel = -1;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0).trimmed() == QString::number(rekening)) doel = r;
        // Stays -1 when the account is not in the list. An ASSERT leaves only this helper, not the
        // test that called it.
        ASSERT_GT(doel, 0) << rekening;
        // The current row is read again after each key, and at most one of the two loops does any
        // work: the first for a target below the current row, the second for one above it.
        while (g->Row() < doel)
            Toets(Qt::Key_Down);
        while (g->Row() > doel)
            Toets(Qt::Key_Up);
        Toets(Qt::Key_Return);
    }
    // Goes from the menu through the account picker to the overview and returns without waiting
    // for it to appear, so each caller waits for isVisible itself. It suits ordinary accounts; a
    // collective account first shows its relation list, and that test makes the steps by hand.
    MO& OpenRekening(const char* item, qint64 rekening) {
        MDIForm1::Instance().MenuGekozen(item);
        auto& kiezer = FormRegistry::Get<frmGrootboekenNew>();
        // EXPECT and not ASSERT, because an ASSERT can only stand in a function that returns void.
        EXPECT_TRUE(WachtTot([&] { return kiezer.isVisible(); }));
        KiesRekening(kiezer, rekening);
        return FormRegistry::Get<MO>();
    }
    // Collects one column below the heading row. An empty overview keeps one blank row, so it
    // gives a list with one empty text, not an empty list.
    static QStringList Kolom(MO& s, int kolom) {
        QStringList k;
        for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
            k << s.MSHFlexGrid1->TextMatrix(r, kolom);
        return k;
    }
    // Gives the debit total, the credit total and the balance text, in that order. Trimming takes
    // off only the outer blanks, so the padding inside the balance text is still compared: 14
    // blanks plus as many as the amount has characters, which makes 21 for "1000,00".
    static QStringList Totalen(MO& s) {
        return {s.MSHFlexGrid2->TextMatrix(0, 5), s.MSHFlexGrid2->TextMatrix(1, 5),
                s.MSHFlexGrid2->TextMatrix(1, 6).trimmed()};
    }
    // A search fills its list in steps, so rows and totals may be read only after this has
    // returned.
    static void WachtOpZoeken(MO& s) {
        ASSERT_TRUE(WachtTot([&] { return !s.ZoektNog(); }, 5000));
    }
};

TEST_F(frmMutatieOverZichtNewTest, AnAccountsLinesByLineAndDateWithOpenItemsTheBookingScreenAndBack) {
    auto& s = OpenRekening("mnuMutatiesMutatieOverzicht", 4680);
    // The text of the third panel is printed when the wait fails, because the screens put their
    // messages there.
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); })) << Paneel3().toStdString();
    EXPECT_TRUE(SchermZicht::Fouten(s).isEmpty()) << SchermZicht::Fouten(s).join("; ").toStdString();
    EXPECT_EQ(s.Caption(), "MutatieOverZicht Rekening: 4680  HUUR PAND");
    EXPECT_EQ(Kolom(s, MoKol::RegelNr), QStringList({"1", "2", "3", "4", "5"}));
    // The purchase line shows its gross amount (no VAT account) and counts as a debit.
    EXPECT_EQ(Kolom(s, MoKol::BedragKolom),
              QStringList({"1000,00", "1000,00", "-1000,00", "121,00", "-121,00"}));
    // Debit is 1000,00 + 1000,00 + 121,00 and credit -1000,00 - 121,00; together they leave the
    // balance of 1000,00.
    EXPECT_EQ(Totalen(s),
              QStringList({"2121,00", "-1121,00", "Per saldo:" + QString(14 + 7, ' ') + "1000,00"}));

    // F5: open items. Invoice 12 and the last group, 13, cancel and go whole; the totals stay.
    Toets(Qt::Key_F5);
    // F5 flips this global between all lines and open items. It is checked first, because the rows
    // below mean something only in the open-items state.
    ASSERT_FALSE(ToonAllePosten);
    EXPECT_EQ(Kolom(s, MoKol::RegelNr), QStringList({"1"}));
    EXPECT_EQ(Kolom(s, MoKol::ID), QStringList({"1"}));
    EXPECT_EQ(Totalen(s).value(0), "2121,00");
    Toets(Qt::Key_F5);
    // The heading row and the five lines: the second F5 has brought everything back.
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 6);

    // Enter on line 2 opens it in its journal's booking screen; closing that comes back here,
    // on the same row, refilled (all lines).
    Toets(Qt::Key_Down);
    // Enter acts on the current row, so the row is pinned down before it is pressed.
    ASSERT_EQ(s.MSHFlexGrid1->Row(), 2);
    Toets(Qt::Key_Return);
    auto& b = FormRegistry::Get<frmBalans1New>();
    ASSERT_TRUE(WachtTot([&] { return b.isVisible(); })) << Paneel3().toStdString();
    EXPECT_FALSE(s.isVisible());
    // Opening a line moves the current menu button to that of the booking screen. Closing must put
    // back the button of the overview, which is checked further on.
    EXPECT_EQ(HuidigeMenuKnop, "menuknop1");
    EXPECT_EQ(HuidigDagboek.value(0).trimmed(), "KAS");
    // It is not enough that the journal opens: its current row has to be the very line that was
    // chosen.
    EXPECT_EQ(b.MSHFlexGrid1->TextMatrix(b.MSHFlexGrid1->Row(), frmBalans1New::Regel), "2");
    b.Command1_Click(0);
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); })) << Paneel3().toStdString();
    EXPECT_EQ(HuidigeMenuKnop, "menuknop31");
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 2);
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 6);

    // Esc closes the overview and shows the picker again.
    s.MSHFlexGrid1->setFocus();
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
    auto& kiezer = FormRegistry::Get<frmGrootboekenNew>();
    EXPECT_TRUE(kiezer.isVisible());

    // By date: the purchase of 5 January comes first.
    kiezer.Unload();
    auto& d = OpenRekening("mnuMutatieMutatieOverzichtopDatumVolgorde", 4680);
    ASSERT_TRUE(WachtTot([&] { return d.isVisible(); }));
    EXPECT_EQ(Kolom(d, MoKol::RegelNr), QStringList({"4", "1", "2", "3", "5"}));
    // Dates are stored as yyyy-MM-dd and shown as dd-MM-yyyy.
    EXPECT_EQ(Kolom(d, MoKol::Datum).value(0), "05-01-2024");

    // When no line is left, a refill shows an empty list and totals of nothing.
    ASSERT_TRUE(db().Exec("DELETE FROM TABELB WHERE Reken=4680"));
    Toets(Qt::Key_F5);
    // The heading and one blank row; the grid does not shrink to its heading alone.
    EXPECT_EQ(d.MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(Kolom(d, MoKol::RegelNr), QStringList({""}));
    EXPECT_EQ(Totalen(d), QStringList({"0,00", "0,00", "Per saldo:" + QString(14 + 4, ' ') + "0,00"}));
    EXPECT_TRUE(d.isVisible());
}

// The overview reads its lines through the page cache, not the file's map, and gives the
// connection its map back: the reports that pass over every line read through it.
TEST_F(frmMutatieOverZichtNewTest, TheFillLeavesTheConnectionsMapAsItWas) {
    const qint64 kaart = db().Scalar("PRAGMA mmap_size").toLongLong();
    // With a map of 0 to begin with, the comparisons below would hold even if nothing were put
    // back.
    ASSERT_GT(kaart, 0);
    {
        // The block bounds the life of the guard: inside it the map size is 0, and the end of the
        // block gives the old size back. The query after the block must therefore stay outside it.
        const MutatieOverzicht::ZonderKaart zonder(db());
        EXPECT_EQ(db().Scalar("PRAGMA mmap_size").toLongLong(), 0);
    }
    EXPECT_EQ(db().Scalar("PRAGMA mmap_size").toLongLong(), kaart);
    auto& s = OpenRekening("mnuMutatiesMutatieOverzicht", 4680);
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); })) << Paneel3().toStdString();
    EXPECT_EQ(Kolom(s, MoKol::RegelNr), QStringList({"1", "2", "3", "4", "5"}));
    // The same check around a real fill of the screen, not just around the guard by itself.
    EXPECT_EQ(db().Scalar("PRAGMA mmap_size").toLongLong(), kaart);
}

// The opening balance and the sales line of invoice 20 stand for the same 100,00, so only one of
// them may be listed. The payment lies between them on purpose: were the row directly above the
// sales line replaced, the payment would vanish instead of the opening balance.
TEST_F(frmMutatieOverZichtNewTest, AnInvoiceLineTakesTheOpeningBalancesRowNotTheRowAboveIt) {
    // Account 4300: an opening balance of invoice 20, a payment, then its sales line.
    ASSERT_TRUE(Voeg(db(), {.regel = 6,
                            .s = "BAL",
                            .soort = "B",
                            .reken = 4300,
                            .faktuur = 20,
                            .datum = "2024-01-01",
                            .centen = 10000,
                            .oms = "Beginbalans"}));
    ASSERT_TRUE(Voeg(db(), {.regel = 7,
                            .s = "KAS",
                            .reken = 4300,
                            .tegen = 1000,
                            .faktuur = 20,
                            .datum = "2024-01-02",
                            .centen = -4000,
                            .oms = "Betaling"}));
    ASSERT_TRUE(Voeg(db(), {.regel = 8,
                            .s = "VERKOO",
                            .soort = "V",
                            .reken = 4300,
                            .faktuur = 20,
                            .datum = "2024-01-03",
                            .centen = 10000,
                            .oms = "Verkoop"}));
    auto& s = OpenRekening("mnuMutatiesMutatieOverzicht", 4300);
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }));
    EXPECT_EQ(Kolom(s, MoKol::RegelNr), QStringList({"7", "8"}));
    EXPECT_EQ(Totalen(s), QStringList({"100,00", "-40,00", "Per saldo:" + QString(14 + 5, ' ') + "60,00"}));
}

TEST_F(frmMutatieOverZichtNewTest, ACollectiveAccountListsOneRelationsInvoicesAndHidesSettledOnes) {
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 40000, "Grootklant"));
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 40001, "Anderklant"));
    ASSERT_TRUE(Voeg(db(), {.regel = 10,
                            .s = "BAL",
                            .soort = "B",
                            .reken = 1300,
                            .sub = "D",
                            .relat = 40000,
                            .faktuur = 1001,
                            .datum = "2024-01-01",
                            .centen = 8000,
                            .oms = "Beginbalans"}));
    ASSERT_TRUE(Voeg(db(), {.regel = 11,
                            .s = "FAKTUU",
                            .soort = "F",
                            .reken = 1300,
                            .sub = "D",
                            .relat = 40000,
                            .faktuur = 1001,
                            .datum = "2024-01-05",
                            .centen = 8000,
                            .oms = "Factuur 1001"}));
    ASSERT_TRUE(Voeg(db(), {.regel = 12,
                            .s = "FAKTUU",
                            .soort = "F",
                            .reken = 1300,
                            .sub = "D",
                            .relat = 40000,
                            .faktuur = 2001,
                            .datum = "2024-02-01",
                            .centen = 12100,
                            .oms = "Factuur 2001"}));
    // Booked on the cash account with 1300 only as its contra account. It belongs in the overview
    // of 1300 all the same and keeps its sign there, -121,00.
    ASSERT_TRUE(Voeg(db(), {.regel = 13,
                            .s = "KAS",
                            .reken = 1000,
                            .tegen = 1300,
                            .sub = "D",
                            .relat = 40000,
                            .faktuur = 2001,
                            .datum = "2024-02-20",
                            .centen = -12100,
                            .oms = "Betaling 2001"}));
    // Same collective account, other debtor: it would add 50,00 to the debit if lines were chosen
    // by account alone.
    ASSERT_TRUE(Voeg(db(), {.regel = 14,
                            .s = "FAKTUU",
                            .soort = "F",
                            .reken = 1300,
                            .sub = "D",
                            .relat = 40001,
                            .faktuur = 2002,
                            .datum = "2024-02-02",
                            .centen = 5000,
                            .oms = "Andere klant"}));
    MDIForm1::Instance().MenuGekozen("mnuMutatiesMutatieOverzicht");
    auto& kiezer = FormRegistry::Get<frmGrootboekenNew>();
    ASSERT_TRUE(WachtTot([&] { return kiezer.isVisible(); }));
    // Enter on a collective account does not open the overview but the list of its relations,
    // where one has to be chosen first.
    KiesRekening(kiezer, 1300);
    auto& lijst = FormRegistry::Get<frmDebiteurenNew>();
    ASSERT_TRUE(WachtTot([&] { return lijst.isVisible(); })) << Paneel3().toStdString();
    lijst.MSHFlexGrid1->setFocus();
    // Qt sends no focus event to a widget that already has the focus, so the handler is called
    // directly and runs in either case.
    lijst.clsmshflexgrid.fg_GotFocus();
    // Enter takes the relation of the current row, so the test first makes sure that this is
    // 40000.
    ASSERT_EQ(lijst.MSHFlexGrid1->TextMatrix(lijst.MSHFlexGrid1->Row(), frmRelatieLijst::Nummer).trimmed(),
              "40000");
    Toets(Qt::Key_Return);
    auto& s = FormRegistry::Get<MO>();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); })) << Paneel3().toStdString();
    EXPECT_TRUE(SchermZicht::Fouten(s).isEmpty()) << SchermZicht::Fouten(s).join("; ").toStdString();
    EXPECT_EQ(s.Caption(), "MutatieOverZicht Rekening: 1300  DEBITEUREN  (Grootklant)");
    // The invoice line stands in its opening balance's row; the payment counts through its
    // contra account; the other debtor's invoice is not this overview's.
    EXPECT_EQ(Kolom(s, MoKol::RegelNr), QStringList({"11", "12", "13"}));
    // Debit is 80,00 of invoice 1001 plus 121,00 of invoice 2001; credit is the payment of 121,00.
    EXPECT_EQ(Totalen(s).mid(0, 2), QStringList({"201,00", "-121,00"}));
    // Open items: the settled invoice 2001 is the last of the list and goes all the same.
    Toets(Qt::Key_F5);
    // Invoice 2001 comes to 121,00 - 121,00 = 0 and both its lines go. Invoice 1001 still has
    // 80,00 open and stays, while the totals go on counting all three lines.
    EXPECT_EQ(Kolom(s, MoKol::RegelNr), QStringList({"11"}));
    EXPECT_EQ(Totalen(s).mid(0, 2), QStringList({"201,00", "-121,00"}));
    // Esc: back to the debtors list it came from.
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
    EXPECT_TRUE(lijst.isVisible());
}

TEST_F(frmMutatieOverZichtNewTest, TheCostCentresF9AndF10ListItsLinesByLineAndByDate) {
    ASSERT_TRUE(db().Exec("INSERT INTO TABELJ (KPCode, KPtekst) VALUES (12, 'Werkplaats')"));
    ASSERT_TRUE(Voeg(
        db(),
        {.regel = 20, .reken = 4200, .tegen = 1000, .datum = "2024-05-01", .centen = 5000, .oms = "Boor"}));
    ASSERT_TRUE(Voeg(db(), {.regel = 21,
                            .reken = 4200,
                            .tegen = 1000,
                            .datum = "2024-04-01",
                            .centen = -2000,
                            .oms = "Retour"}));
    // The cost centre is written afterwards in one statement, since the lines above are added
    // without one.
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET KOSTPLAATS=12 WHERE Regel IN (20, 21)"));
    MDIForm1::Instance().MenuGekozen("mnuGrootboekRekeningenKostenPlaats");
    auto& kp = FormRegistry::Get<frmKostenPlaatsNew>();
    ASSERT_TRUE(WachtTot([&] { return kp.isVisible(); }));
    kp.MSHFlexGrid1->setFocus();
    kp.clsmshflexgrid.fg_GotFocus();
    Toets(Qt::Key_F9);
    auto& s = FormRegistry::Get<MO>();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); })) << Paneel3().toStdString();
    // The name is stored as 'Werkplaats' and stands in capitals in the caption.
    EXPECT_EQ(s.Caption(), "MutatieOverZicht Kostenplaats: 12  WERKPLAATS");
    EXPECT_EQ(Kolom(s, MoKol::RegelNr), QStringList({"20", "21"}));
    EXPECT_EQ(Totalen(s).mid(0, 2), QStringList({"50,00", "-20,00"}));
    Toets(Qt::Key_Escape);
    // The same screen object is used for both lists. Were it still visible here, the wait after
    // F10 would pass at once and the rows of the first list would be read.
    ASSERT_FALSE(s.isVisible());
    kp.MSHFlexGrid1->setFocus();
    kp.clsmshflexgrid.fg_GotFocus();
    Toets(Qt::Key_F10);
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }));
    // By date, 1 April (21) comes before 1 May (20).
    EXPECT_EQ(Kolom(s, MoKol::RegelNr), QStringList({"21", "20"}));
}

TEST_F(frmMutatieOverZichtNewTest, TheSearchListsTypedMatchesWithTheirTotalsAndComesBackFromALine) {
    // A VAT line on its own VAT account and an invoice's article line mention rent too; neither
    // is listed, and neither counts.
    ASSERT_TRUE(Voeg(db(), {.regel = 30,
                            .s = "KAS",
                            .reken = 1703,
                            .datum = "2024-01-10",
                            .centen = 2100,
                            .oms = "btw huur",
                            .btwrek = 1703}));
    ASSERT_TRUE(Voeg(db(), {.regel = 31,
                            .s = "FAKTUU",
                            .soort = "F",
                            .reken = 8001,
                            .sub = "F",
                            .relat = 1,
                            .faktuur = 77,
                            .datum = "2024-01-11",
                            .centen = -5000,
                            .oms = "huur artikel"}));
    // One line serves four of the words below: its amount is shown as 12,50, its document number
    // is 450 and its text holds "100%".
    ASSERT_TRUE(Voeg(db(), {.regel = 32,
                            .s = "KAS",
                            .reken = 4300,
                            .tegen = 1000,
                            .faktuur = 450,
                            .datum = "2024-06-01",
                            .centen = 1250,
                            .oms = "Postzegels 100% echt"}));
    // Has capitals with an accent, to be found by "émile" and by "CAFÉ É" alike. SQLite's own case
    // folding covers only ASCII letters, so these words test more than "huur" does.
    ASSERT_TRUE(Voeg(db(), {.regel = 33,
                            .s = "KAS",
                            .reken = 4300,
                            .tegen = 1000,
                            .datum = "2024-06-02",
                            .centen = 375,
                            .oms = "Koffie Café Émile"}));
    HuidigRekeningNummer = "1000"; // another screen's account changes nothing here
    MDIForm1::Instance().MenuGekozen("mnuMutatieZoekennaarMutatieRegels");
    auto& s = FormRegistry::Get<MO>();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); })) << Paneel3().toStdString();
    EXPECT_TRUE(SchermZicht::Fouten(s).isEmpty()) << SchermZicht::Fouten(s).join("; ").toStdString();
    // The screen opens with the focus in the search box; Typ relies on that, because it types into
    // whatever has the focus.
    EXPECT_EQ(QApplication::focusWidget(), s.ZoekVak);
    // A search runs over many accounts, so this column shows the account of each line in place of
    // the relation and has another heading for it.
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(0, MoKol::Relatie), "Reken");
    // Nothing is typed yet, so nothing counts yet.
    EXPECT_EQ(Totalen(s).value(0), "0,00");

    Typ("huur");
    WachtOpZoeken(s);
    EXPECT_EQ(Kolom(s, MoKol::RegelNr), QStringList({"1", "2"})) << "any case, by date";
    EXPECT_EQ(Kolom(s, MoKol::BedragKolom), QStringList({"1000,00", "1000,00"}));
    EXPECT_EQ(Kolom(s, MoKol::Relatie), QStringList({"4680", "4680"}));
    // Only the lines found are added up: twice 1000,00 and no credit.
    EXPECT_EQ(Totalen(s).mid(0, 2), QStringList({"2000,00", "0,00"}));

    // Digits find amounts as shown and document numbers; % is a character like any other.
    const struct {
        const char* woord;
        QStringList regels;
    } gevallen[] = {
        {"12,50", {"32"}}, {"450", {"32"}},    {"100%", {"32"}}, {"%", {"32"}},
        {"émile", {"33"}}, {"CAFÉ É", {"33"}}, {"-3,75", {""}},  {"niets", {""}},
    };
    for (const auto& g : gevallen) {
        // With the old word selected, the first key replaces it; without this the words would be
        // strung together.
        s.ZoekVak->selectAll();
        Typ(QString::fromUtf8(g.woord));
        WachtOpZoeken(s);
        EXPECT_EQ(Kolom(s, MoKol::RegelNr), g.regels) << g.woord;
    }
    // The last word of the list, "niets", has left the list empty, so the totals must have gone
    // back to nothing as well.
    EXPECT_EQ(Totalen(s), QStringList({"0,00", "0,00", "Per saldo:" + QString(14 + 4, ' ') + "0,00"}));

    // Enter from the box opens the first match; the booking screen's close brings the search back.
    s.ZoekVak->selectAll();
    Typ("Huur");
    WachtOpZoeken(s);
    Toets(Qt::Key_Down); // from the box into the list
    ASSERT_NE(QApplication::focusWidget(), s.ZoekVak);
    if (s.MSHFlexGrid1->Row() < 2) Toets(Qt::Key_Down);
    ASSERT_EQ(s.MSHFlexGrid1->Row(), 2);
    Toets(Qt::Key_Return);
    auto& b = FormRegistry::Get<frmBalans1New>();
    ASSERT_TRUE(WachtTot([&] { return b.isVisible(); })) << Paneel3().toStdString();
    EXPECT_EQ(b.MSHFlexGrid1->TextMatrix(b.MSHFlexGrid1->Row(), frmBalans1New::Regel), "2");
    b.Command1_Click(0);
    // Coming back runs the search again, so being visible is not enough: the rows and the current
    // row are final only when the search is done.
    ASSERT_TRUE(WachtTot([&] { return s.isVisible() && !s.ZoektNog(); })) << Paneel3().toStdString();
    EXPECT_EQ(HuidigeMenuKnop, "menuknop33");
    EXPECT_EQ(s.ZoekVak->text(), "Huur");
    EXPECT_EQ(Kolom(s, MoKol::RegelNr), QStringList({"1", "2"}));
    // The row the line was opened from is current again, though the list has been filled anew.
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 2);

    // Esc in the box closes the screen.
    s.ZoekVak->setFocus();
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
}

// Makes the first screen and each further step one line long, so that a search of three matches is
// certain to be still under way when the next one begins.
TEST_F(frmMutatieOverZichtNewTest, ANewerKeyStopsTheSearchStillRunning) {
    MDIForm1::Instance().MenuGekozen("mnuMutatieZoekennaarMutatieRegels");
    auto& s = FormRegistry::Get<MO>();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }));
    // These are statics, shared by every later test, so their values are kept and put back. No
    // ASSERT of this body stands between the change and the restoring, so an early return cannot
    // skip it.
    const int eerste = MO::EersteScherm, blok = MO::Blok;
    MO::EersteScherm = 1;
    MO::Blok = 1;
    // "u" matches three lines; its first screen holds one, the rest would follow step by step.
    s.ZoekVak->setText("u");
    // Called directly and not through keys, so no events are run in between: the first screen
    // stands when the call returns and the next step has not had its turn.
    s.ZoekNu();
    EXPECT_TRUE(s.ZoektNog());
    EXPECT_EQ(Kolom(s, MoKol::RegelNr).value(0), "4");
    // Before its next step a newer text is searched: only its lines stand in the end.
    s.ZoekVak->setText("Creditnota");
    s.ZoekNu();
    WachtOpZoeken(s);
    MO::EersteScherm = eerste;
    MO::Blok = blok;
    EXPECT_EQ(Kolom(s, MoKol::RegelNr), QStringList({"5"}));
    EXPECT_EQ(Totalen(s).mid(0, 2), QStringList({"0,00", "-121,00"}));
}

// The line carries the journal code WEG, which the administration does not have, so there is no
// booking screen to open it in. The search must still find it, and Enter must answer with a
// message and leave the screen as it is.
TEST_F(frmMutatieOverZichtNewTest, ALineWhoseJournalIsGoneSaysSoAndOpensNothing) {
    ASSERT_TRUE(Voeg(db(), {.regel = 40,
                            .s = "WEG",
                            .reken = 4680,
                            .tegen = 1000,
                            .datum = "2024-07-01",
                            .centen = 700,
                            .oms = "Huur oud dagboek"}));
    MDIForm1::Instance().MenuGekozen("mnuMutatieZoekennaarMutatieRegels");
    auto& s = FormRegistry::Get<MO>();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }));
    Typ("oud dagboek");
    WachtOpZoeken(s);
    ASSERT_EQ(Kolom(s, MoKol::RegelNr), QStringList({"40"}));
    // The focus is still in the search box, so Enter acts on the only match without a step into
    // the list.
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "Het dagboek WEG van deze regel bestaat niet meer.");
    EXPECT_TRUE(s.isVisible());
    // Find may give null when the booking screen does not exist, so both absent and hidden count
    // as not opened.
    auto* b = FormRegistry::Find<frmBalans1New>();
    EXPECT_TRUE(!b || !b->isVisible());
    // The menu button is still that of the search, so nothing was switched over before the journal
    // turned out to be gone.
    EXPECT_EQ(HuidigeMenuKnop, "menuknop33");
}

TEST_F(frmMutatieOverZichtNewTest, NeighbouringInvoicesThatCancelStayAndLinesOfNothingAreListed) {
    // Account 4400: invoice 1 of 100,00 and invoice 2 of -100,00 are two open items; invoices 3
    // and 4 book nothing.
    ASSERT_TRUE(Voeg(db(), {.regel = 50, .reken = 4400, .tegen = 1000, .faktuur = 1, .centen = 10000}));
    ASSERT_TRUE(Voeg(db(), {.regel = 51, .reken = 4400, .tegen = 1000, .faktuur = 2, .centen = -10000}));
    // A stale "not found" of an earlier look-up does not close the overview.
    NietGevonden = 1;
    auto& s = OpenRekening("mnuMutatiesMutatieOverzicht", 4400);
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }));
    EXPECT_EQ(Kolom(s, MoKol::RegelNr), QStringList({"50", "51"}));
    Toets(Qt::Key_F5);
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(Kolom(s, MoKol::RegelNr), QStringList({"50", "51"})) << "two invoices are never one item";
    // Changed while the open items are shown. The next F5 goes back to all lines, so lines of 0,00
    // must appear; among the open items they would cancel and leave.
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Bedrag=0 WHERE Reken=4400"));
    Toets(Qt::Key_F5);
    ASSERT_TRUE(ToonAllePosten);
    EXPECT_EQ(Kolom(s, MoKol::RegelNr), QStringList({"50", "51"}))
        << "all lines shown, amounts of nothing too";
}

// The journal of this invoice is not what is missing but its relation: debtor 999 is never added.
// The line is found by its text like any other, and Enter names the debtor in its message.
TEST_F(frmMutatieOverZichtNewTest, AnInvoiceWhoseDebtorIsGoneSaysSoAndOpensNothing) {
    ASSERT_TRUE(Voeg(db(), {.regel = 41,
                            .s = "FAKTUU",
                            .soort = "F",
                            .reken = 1300,
                            .sub = "D",
                            .relat = 999,
                            .faktuur = 88,
                            .datum = "2024-07-02",
                            .centen = 4400,
                            .oms = "Verloren klant"}));
    MDIForm1::Instance().MenuGekozen("mnuMutatieZoekennaarMutatieRegels");
    auto& s = FormRegistry::Get<MO>();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }));
    Typ("verloren");
    WachtOpZoeken(s);
    ASSERT_EQ(Kolom(s, MoKol::RegelNr), QStringList({"41"}));
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "De debiteur 999 van deze factuur bestaat niet meer.");
    EXPECT_TRUE(s.isVisible());
}

TEST_F(frmMutatieOverZichtNewTest, AListOfMoreThan32767LinesCountsItsRowsOnAndComesBackToTheLastOne) {
    // 33,000 more rent lines, written by one statement (one transaction), numbered up to 100000.
    ASSERT_TRUE(db().Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 33000) "
                          "INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, "
                          "Relat, Faktuur, Datum, "
                          "Bedrag, Omschrijv, Art_Nummer, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
                          "SELECT 6, 'KAS', 'N', 67000 + i, 4680, 1000, '', 0, 0, '2024-06-01', 100, 'Huur ' "
                          "|| i, 0, 0, 0, 0, 0, 0 "
                          "FROM n"));
    auto& s = OpenRekening("mnuMutatiesMutatieOverzicht", 4680);
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); })) << Paneel3().toStdString();
    auto* g = s.MSHFlexGrid1;
    // The heading, the five lines of the fixture and the 33,000 new ones: 33006 rows, of which
    // 33005 is the last.
    ASSERT_EQ(g->Rows(), 1 + 5 + 33000);
    // The row counter goes on past 32,767 (a 16-bit one would turn negative there).
    EXPECT_EQ(g->TextMatrix(32768, MoKol::ID), "32768");
    EXPECT_EQ(g->TextMatrix(33005, MoKol::ID), "33005");
    // Line 100000 is written whole, not in the shortest form of a floating-point number (1e+05).
    EXPECT_EQ(g->TextMatrix(33005, MoKol::RegelNr), "100000");
    // 33,000 lines of 100 cents make 33000,00, and the fixture's debit of 2121,00 comes on top.
    EXPECT_EQ(Totalen(s).value(0), "35121,00");

    // End goes to the last line; Enter opens it and closing the booking screen comes back there.
    Toets(Qt::Key_End);
    ASSERT_EQ(g->Row(), 33005);
    Toets(Qt::Key_Return);
    auto& b = FormRegistry::Get<frmBalans1New>();
    ASSERT_TRUE(WachtTot([&] { return b.isVisible(); })) << Paneel3().toStdString();
    EXPECT_EQ(b.MSHFlexGrid1->TextMatrix(b.MSHFlexGrid1->Row(), frmBalans1New::Regel), "100000");
    b.Command1_Click(0);
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); })) << Paneel3().toStdString();
    // The row to return to also lies past 32,767, so it has to survive the round trip through the
    // booking screen in a wide enough number.
    EXPECT_EQ(g->Row(), 33005);
}

// Every ordinary account of an administration with every shape of line, by line and by date: the
// list shows each line of the account in the booking period once, in the order asked, with the
// texts and the amount its shape gives it, and the totals those amounts make (recomputed here
// from the stored lines); F5 then leaves out each run of lines of one document number whose
// counted amounts cancel, and the totals stay.
TEST_F(frmMutatieOverZichtNewTest, EveryAccountListsEveryShapeOfLineWithItsTextsInItsOrder) {
    // The lines of the fixture go first, so that the table holds only what the next call puts in.
    ASSERT_TRUE(db().Exec("DELETE FROM TABELB"));
    ASSERT_TRUE(AlleRegelVormen::Vul(ScratchPath("bank")));
    // The purchase and the sales journal's contra accounts show the journal's lines negated.
    const qint64 inkoopTegen =
        db().Scalar("SELECT TegenReken FROM TABELC WHERE Soort='I' LIMIT 1").toLongLong();
    const qint64 verkoopTegen =
        db().Scalar("SELECT TegenReken FROM TABELC WHERE Soort='V' LIMIT 1").toLongLong();
    // Writes cents as an amount with integers only. The sign is set apart, because -40 / 100 is 0
    // and would lose it: -40 becomes "-0,40" and 5 becomes "0,05".
    auto bedrag = [](qint64 centen) {
        const qint64 a = centen < 0 ? -centen : centen;
        return QString(centen < 0 ? "-" : "") + QString::number(a / 100) + "," +
               QString::number(a % 100).rightJustified(2, '0');
    };
    auto datum = [](const QString& iso) {
        return QDate::fromString(iso, Qt::ISODate).toString("dd-MM-yyyy");
    };
    // Reads the whole result into memory, so the query is finished before a screen is opened and
    // runs its own. A query that does not run is reported and gives no rows.
    auto lees = [&](const QString& sql, const QVariantList& params = {}) {
        std::vector<QVariantList> uit;
        auto q = db().Query(sql, params);
        EXPECT_TRUE(q) << db().LastError().toStdString();
        while (q && q->next()) {
            QVariantList rij;
            for (int i = 0; i < q->record().count(); ++i)
                rij << q->value(i);
            uit.push_back(rij);
        }
        return uit;
    };
    // Ordinary accounts only, those without a subadministration, and only where some line names
    // them as its own, its contra or its VAT account.
    const auto rekeningen =
        lees("SELECT REKEN FROM TABELR WHERE coalesce(trim(SubAdmin), '') = '' AND REKEN IN "
             "(SELECT Reken FROM TABELB UNION SELECT Tegen_REKE FROM TABELB UNION "
             "SELECT BTW_REK FROM TABELB) ORDER BY REKEN");
    int getoond = 0, geslotenGroepen = 0;
    for (const auto& rek : rekeningen) {
        const qint64 a = rek.value(0).toLongLong();
        // Scalar gives an invalid value when there is no row, so isValid tells whether any VAT
        // code uses this account.
        const bool btwRekening = db().Scalar("SELECT 1 FROM TABELW WHERE BTW_REK=? LIMIT 1", {a}).isValid();
        // Likewise: is this the contra account of some journal?
        const bool dagboekRekening =
            db().Scalar("SELECT 1 FROM TABELC WHERE TEGENREKEN=? LIMIT 1", {a}).isValid();
        for (const bool opDatum : {false, true}) {
            SCOPED_TRACE(testing::Message() << a << (opDatum ? " by date" : " by line"));
            // The order of the selected columns matters: the code below reads them by position,
            // from 0 for S to 11 for the VAT amount. The three conditions are joined by OR, so a
            // line that names the account twice still comes once. The two sort orders also settle
            // ties, so the expected order is fixed for lines of one date.
            const auto regels =
                lees(QStringLiteral(
                         "SELECT S, Regel, Relat, Faktuur, Datum, Bedrag, "
                         "Omschrijv, DB_Soort, Reken, Tegen_REKE, BTW_REK, "
                         "coalesce(BTW_BEDRAG, 0) FROM TABELB "
                         "WHERE (Reken=? OR Tegen_REKE=? OR BTW_REK=?) AND Datum BETWEEN '2024-01-01' AND "
                         "'2024-12-31' ORDER BY %1")
                         .arg(opDatum ? "Datum, DB_Soort, Regel" : "Regel, Datum, DB_Soort"),
                     {a, a, a});
            std::vector<QStringList> verwacht;
            // Per row what it counts (0: nothing) and its document number; the totals.
            std::vector<std::pair<qint64, qint64>> telling;
            qint64 debet = 0, credit = 0;
            for (const auto& r : regels) {
                const QString soort = r.value(7).toString().trimmed();
                const bool eigen = r.value(8).toLongLong() == a || r.value(9).toLongLong() == a;
                // A line that names the account only as its VAT account shows its VAT with the
                // sign turned: a line with 21,00 of VAT gives -21,00. In all other cases the
                // booked amount is the start.
                qint64 centen = eigen || r.value(10).toLongLong() != a ? r.value(5).toLongLong()
                                                                       : -r.value(11).toLongLong();
                // Purchase and sales lines are shown gross, 100,00 with 21,00 of VAT as 121,00,
                // but not on a VAT account.
                if ((soort == "I" || soort == "V") && !btwRekening) centen += r.value(11).toLongLong();
                // Comes after the VAT has been added, so that the gross amount is negated: 121,00
                // becomes -121,00. It applies only where the contra account is the line's own
                // account.
                if ((soort == "I" && r.value(8).toLongLong() == inkoopTegen) ||
                    (soort == "V" && r.value(8).toLongLong() == verkoopTegen))
                    centen = -centen;
                // A line found by its VAT account in a normal journal counts against its side; a
                // journal's contra account adds the VAT of its normal lines and twice takes off
                // its opening lines, on the side of the amount booked.
                const bool btwRegel = !eigen && r.value(10).toLongLong() == a && soort == "N";
                const qint64 telt = btwRegel ? -centen : centen;
                // The shown amount picks the side and telt is what is added to it. For a VAT line
                // shown as -21,00 these differ: the credit side is chosen, and 21,00 is added to
                // it. A line shown as 0,00 touches neither side.
                if (centen != 0) (centen > 0 ? debet : credit) += telt;
                // Here the booked amount picks the side, not the shown one. An opening line of
                // 100,00 has just added 100,00 to the debit; taking off 200,00 leaves -100,00 in
                // all.
                if (const qint64 geboekt = r.value(5).toLongLong(); dagboekRekening && geboekt != 0) {
                    qint64& kant = geboekt > 0 ? debet : credit;
                    if (soort == "N") kant += r.value(11).toLongLong();
                    if (soort == "B") kant -= 2 * geboekt;
                }
                // Other kinds of line are listed but count for nothing in deciding whether a
                // document is settled. The test for an empty kind is needed because contains is
                // true for an empty string.
                telling.push_back({QString("BFIVN").contains(soort) && !soort.isEmpty() ? telt : 0,
                                   r.value(3).toLongLong()});
                // The texts stand in the order of the grid's columns, so that the comparison below
                // can go by column number. The last one is the row's own number, counted from 1.
                verwacht.push_back(
                    {r.value(0).toString().trimmed(), r.value(1).toString(), r.value(2).toString(),
                     r.value(3).toString(), datum(r.value(4).toString()), bedrag(centen),
                     r.value(6).toString().trimmed(), soort, QString::number(verwacht.size() + 1)});
            }
            // The pass before this one was left showing open items, so the comparison with all
            // lines below also shows that a newly opened overview starts with every line.
            auto& s = OpenRekening(
                opDatum ? "mnuMutatieMutatieOverzichtopDatumVolgorde" : "mnuMutatiesMutatieOverzicht", a);
            ASSERT_TRUE(WachtTot([&] { return s.isVisible(); })) << Paneel3().toStdString();
            auto* g = s.MSHFlexGrid1;
            if (verwacht.empty()) {
                // The heading and one blank row.
                EXPECT_EQ(g->Rows(), 2);
            } else {
                ASSERT_EQ(g->Rows(), int(verwacht.size()) + 1);
                for (int r = 1; r < g->Rows(); ++r)
                    for (int k = 0; k < MoKol::AantalKolommen; ++k)
                        EXPECT_EQ(g->TextMatrix(r, k), verwacht[size_t(r - 1)].value(k))
                            << "row " << r << " col " << k;
                getoond += int(verwacht.size());
            }
            // The credit total is itself negative, so the balance is a sum and not a difference.
            const QString saldo = bedrag(debet + credit);
            const QStringList totalen = {bedrag(debet), bedrag(credit),
                                         "Per saldo:" + QString(14 + saldo.size(), ' ') + saldo};
            EXPECT_EQ(Totalen(s), totalen);
            // Open items: the runs (in the list's order) of one document number that cancel leave.
            QStringList open;
            // Groups only neighbours with the same document number. Rows of documents 13, 11, 12,
            // 12, 13 make four runs, so 121,00 and -121,00 of document 13 do not cancel when
            // others stand between them. Each run has at least its first row, so i always moves
            // on.
            for (size_t i = 0; i < verwacht.size();) {
                size_t j = i;
                qint64 som = 0;
                for (; j < verwacht.size() && telling[j].second == telling[i].second; ++j)
                    som += telling[j].first;
                // The sum is part of the loop's condition, so a run is kept whole or left out
                // whole.
                for (size_t k = i; k < j && som != 0; ++k)
                    open << verwacht[k].value(MoKol::RegelNr);
                i = j;
            }
            s.MSHFlexGrid1->setFocus();
            Toets(Qt::Key_F5);
            if (open.isEmpty()) {
                EXPECT_EQ(g->Rows(), 2);
            } else {
                EXPECT_EQ(Kolom(s, MoKol::RegelNr), open);
                // The rows left are numbered on.
                QStringList nummers;
                for (qsizetype i = 1; i <= open.size(); ++i)
                    nummers << QString::number(i);
                EXPECT_EQ(Kolom(s, MoKol::ID), nummers);
            }
            // The totals are compared with the same texts as before F5: leaving out settled lines
            // must not change them.
            EXPECT_EQ(Totalen(s), totalen);
            // Counts the rows that were left out, not the groups.
            geslotenGroepen += int(verwacht.size()) - int(open.size());
            Toets(Qt::Key_Escape);
            // Esc has brought the picker back. It is unloaded so that the next pass waits for a
            // newly opened one.
            FormRegistry::Get<frmGrootboekenNew>().Unload();
        }
    }
    // Keeps the test from passing without having compared anything: the loops must have met more
    // than 40 rows, and F5 must have left out at least one.
    EXPECT_GT(getoond, 40);
    EXPECT_GT(geslotenGroepen, 0);
}
