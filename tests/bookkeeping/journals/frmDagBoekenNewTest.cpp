/*
 * Drives the journal list with key presses and mouse clicks on a database holding a few booking
 * lines, then checks the screen, the message panel, the shared globals and the tables. A typical
 * case opens the list from a menu item, moves to a journal by its code, presses Enter or the
 * delete button and looks at which screen came up. The chosen journal is handed on through
 * HuidigDagboek and HuidigDagboekDocNr, while its row number is stored in TABELA and read back at
 * the next opening. Looped cases share database and globals, so they unload the list before the
 * next case starts.
 */
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/journals/DagboekTestHelpers.h"
#include "bookkeeping/journals/module1ext_Dagboeken.h"
#include "platform/MessageService.h"

#include <QPushButton>

using namespace module1ext;
using BoekingTest::Voeg;

// The list in each of its five menu codes, on the standard journals with lines in and out of
// the booking period.
class frmDagBoekenNewTest : public DagboekTest {
  protected:
    // The base SetUp has to run first, because the lines below go into the database it prepares.
    // The counts expected further on (BAL 2, KAS 3, VERKOO 1) follow from exactly these seven
    // lines, so a line added here changes them.
    void SetUp() override {
        DagboekTest::SetUp();
        // KAS: three lines in 2024 and one in 2023; BAL: two opening lines (one without relation
        // kind, counted whatever its date); VERKOO: one line.
        ASSERT_TRUE(Voeg(db(), {.regel = 1, .s = "BAL", .soort = "B", .reken = 1000, .sub = "", .datum = "2024-01-01"}));
        // Written as plain SQL so that the columns not named stay unset. The date lies one day
        // after the booking period of 2024, yet the line belongs to the expected count of 2 for
        // BAL.
        ASSERT_TRUE(db().Exec("INSERT INTO TABELB (S, DB_Soort, Regel, Reken, Datum, Bedrag) "
                              "VALUES ('BAL', 'B', 2, 1020, '2025-01-01', 100)"));
        ASSERT_TRUE(Voeg(db(), {.regel = 3, .reken = 8001, .tegen = 1000, .datum = "2024-02-01"}));
        ASSERT_TRUE(Voeg(db(), {.regel = 4, .reken = 8001, .tegen = 1000, .datum = "2024-03-01"}));
        // This line tests two edges at once: the code is in lower case, and the date is the last
        // day of the period, which still counts.
        ASSERT_TRUE(Voeg(db(), {.regel = 5, .s = "kas", .reken = 4300, .tegen = 1000, .datum = "2024-12-31"}));
        // One day before the period starts, so the count for KAS stays at 3 instead of 4.
        ASSERT_TRUE(Voeg(db(), {.regel = 6, .reken = 4300, .tegen = 1000, .datum = "2023-12-31"}));
        ASSERT_TRUE(Voeg(db(), {.regel = 7, .s = "VERKOO", .soort = "V", .reken = 8001, .datum = "2024-05-05"}));
    }
};

// The expected rows run by kind and, within a kind, by code: B, F, I, then BANK, GIRO, KAS and
// MEMORI for N, then V. Other tests rely on this order when they expect a row number, such as 5
// for GIRO.
TEST_F(frmDagBoekenNewTest, EachMenuItemShowsItsCaptionButtonsAndTheJournalsWithTheirLineCounts) {
    const struct {
        const char* item;
        const char* code;
        const char* titel;
        // Caption i and flag i in the next array describe the same button, Knop(i). Index 2 is the
        // delete button in the ordinary list but the Excel button in the printing list.
        const char* knoppen[4];
        bool aan[4];
        QStringList dagboeken;
    } gevallen[] = {
        {"mnuDagBoeken", "menuknop1", "Dagboekoverzicht voor menu Boekingen",
         {"&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen"}, {true, true, true, true},
         {"BAL", "FAKTUU", "INKOOP", "BANK", "GIRO", "KAS", "MEMORI", "VERKOO"}},
        {"mnuOverzichten", "menuknop2", "Dagboekoverzicht voor menu Overzichten",
         {"&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen"}, {true, true, true, true},
         {"BAL", "FAKTUU", "INKOOP", "BANK", "GIRO", "KAS", "MEMORI", "VERKOO"}},
        {"mnuFacturenControleFacturen", "menuknop65", "Controle Facturen",
         {"&Afsluiten", "&Invoeren", "&Verwijderen", "Controleer"}, {true, false, false, true}, {"FAKTUU"}},
        {"mnuTeleBanking", "menuknop91", "Dagboekoverzicht voor menu Telebanking",
         {"&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen"}, {true, true, true, true},
         {"BAL", "FAKTUU", "INKOOP", "BANK", "GIRO", "KAS", "MEMORI", "VERKOO"}},
        {"mnuAfdrukkenDagBoeken", "menuknop101", "Dagboekoverzicht voor menu afdrukken",
         {"&Afsluiten", "&Invoeren", "&Excel", "&Word"}, {true, false, true, true},
         {"BAL", "FAKTUU", "INKOOP", "BANK", "GIRO", "KAS", "MEMORI", "VERKOO"}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.item);
        auto& s = Open(g.item);
        ASSERT_TRUE(s.isVisible());
        EXPECT_EQ(HuidigeMenuKnop, g.code);
        EXPECT_EQ(s.Caption(), g.titel);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(s.Knop(i)->text(), g.knoppen[i]) << i;
            EXPECT_EQ(s.Knop(i)->isEnabled(), g.aan[i]) << i;
        }
        EXPECT_EQ(Kolom(s, frmDagBoekenNew::Dagboek), g.dagboeken);
        EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(0, frmDagBoekenNew::Regels), "Regels");
        // The invoice check lists FAKTUU alone, so the full columns are compared only for the menu
        // items that show all eight journals. The lists below are parallel: position 6 in each of
        // them is KAS, with kind N, contra account 1000 and 3 lines.
        if (g.dagboeken.size() == 8) {
            EXPECT_EQ(Kolom(s, frmDagBoekenNew::Soort), QStringList({"B", "F", "I", "N", "N", "N", "N", "V"}));
            EXPECT_EQ(Kolom(s, frmDagBoekenNew::Tegenreken),
                      QStringList({"0", "1300", "1600", "1020", "1030", "1000", "0", "1300"}));
            // KAS counts its lines in the period whatever the letter case of their code.
            EXPECT_EQ(Kolom(s, frmDagBoekenNew::Regels), QStringList({"2", "0", "0", "0", "0", "3", "0", "1"}));
            EXPECT_EQ(Kolom(s, frmDagBoekenNew::ID), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
        }
        s.Unload();
    }
}

// The stored value in TABELA.S is a grid row, counted from 1 below the heading. With eight
// journals, 4 and 8 are restored as they are, while 9 lies past the end and 0 is the heading, so
// both fall back to row 1.
TEST_F(frmDagBoekenNewTest, TheJournalOpenedLastIsCurrentAgain) {
    for (const auto& [opgeslagen, rij] : {std::pair{4, 4}, std::pair{8, 8}, std::pair{9, 1}, std::pair{0, 1}}) {
        ASSERT_TRUE(db().Exec("UPDATE TABELA SET S = ?", {opgeslagen}));
        auto& s = Open();
        EXPECT_EQ(s.MSHFlexGrid1->Row(), rij) << opgeslagen;
        // Nine rows are the heading plus eight journals.
        EXPECT_EQ(s.MSHFlexGrid1->Rows(), 9) << "no spare row";
        s.Unload();
    }
    // Without journals: the heading and one empty row, and Enter does nothing.
    ASSERT_TRUE(db().Exec("DELETE FROM TABELC"));
    // Row 1 is a valid stored row even now, but it is the empty one, so Enter is pressed on a row
    // without a journal code.
    ASSERT_TRUE(db().Exec("UPDATE TABELA SET S = 1"));
    auto& s = Open();
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 2);
    Toets(Qt::Key_Return);
    EXPECT_TRUE(s.isVisible());
    EXPECT_FALSE(Getoond(SchermNaam::frmBalans1New));
}

// Both the menu code and the kind of journal decide: from the bookings menu KAS leads to
// frmBalans1New but FAKTUU to frmFactuurKiezen, whereas the overview menu sends both to
// frmBalans2New. The printing list opens nothing on Enter.
TEST_F(frmDagBoekenNewTest, EnterOpensTheScreenThatTheMenuCodeAndTheKindAskFor) {
    const struct {
        const char* item;
        const char* dagboek;
        QLatin1String scherm; // "" for none
        bool lijstBlijft;
    } gevallen[] = {
        {"mnuDagBoeken", "KAS", SchermNaam::frmBalans1New, false},
        {"mnuDagBoeken", "FAKTUU", SchermNaam::frmFactuurKiezen, true},
        // The overview and the check close the list; it is not shown again when they close.
        {"mnuOverzichten", "KAS", SchermNaam::frmBalans2New, false},
        {"mnuOverzichten", "FAKTUU", SchermNaam::frmBalans2New, false},
        {"mnuFacturenControleFacturen", "FAKTUU", SchermNaam::frmBalans2New, false},
        {"mnuAfdrukkenDagBoeken", "KAS", QLatin1String(""), true},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.item) + " " + g.dagboek);
        // Cleared for each case, since the printing case proves that Enter chose nothing by
        // finding this list still empty. A value left by the case before would spoil that.
        HuidigDagboek.clear();
        auto& s = Open(g.item);
        NaarDagboek(s, g.dagboek);
        // Read before Enter, because Enter may close the list; the number is compared later with
        // the row stored in TABELA.
        const int rij = s.MSHFlexGrid1->Row();
        Toets(Qt::Key_Return);
        EXPECT_EQ(s.isVisible(), g.lijstBlijft);
        for (const QLatin1String naam : {SchermNaam::frmBalans1New, SchermNaam::frmFactuurKiezen,
                                         SchermNaam::frmBalans2New}) {
            // All three screens are checked, not just the expected one, so a second screen opening
            // by mistake is noticed too. An empty name equals none of them, which makes the
            // printing case expect three times false.
            EXPECT_EQ(Getoond(naam), naam == g.scherm) << naam.data();
            if (Getoond(naam)) Standin(QString(naam))->Unload();
        }
        if (QString(g.scherm).isEmpty()) {
            EXPECT_TRUE(HuidigDagboek.isEmpty());
        } else {
            // The first four entries are code, kind, contra account and a fourth value that is "0"
            // here. For KAS that gives KAS, N, 1000, 0 and for FAKTUU it gives FAKTUU, F, 1300, 0.
            EXPECT_EQ(HuidigDagboek.mid(0, 4),
                      QStringList({g.dagboek, QString(g.dagboek) == "KAS" ? "N" : "F",
                                   QString(g.dagboek) == "KAS" ? "1000" : "1300", "0"}));
            EXPECT_EQ(HuidigDagboekDocNr, "J");
            EXPECT_EQ(db().Scalar("SELECT S FROM TABELA").toInt(), rij);
        }
        s.Unload();
    }
    // Checked after the loop, whose last case is KAS with contra account 1000; the number is still
    // expected to be 1300.
    EXPECT_EQ(HuidigRekeningNummer, "1300") << "the invoicing journal's contra account";
}

// Two contra accounts that look alike are treated differently: 5555 is filled in but unknown to
// the ledger and stops Enter, while NULL is passed on as "0" and lets the booking screen open.
TEST_F(frmDagBoekenNewTest, EnterRefusesAJournalWhoseContraAccountIsNotInTheLedgerAndFillsAnEmptyOne) {
    // The N also shows that the flag is taken from the journal's own row, because the other
    // journals opened with Enter give J.
    ASSERT_TRUE(db().Exec("UPDATE TABELC SET TEGENREKEN = 5555, DB_DOC_NR = 'N' WHERE BOEK = 'GIRO'"));
    ASSERT_TRUE(db().Exec("UPDATE TABELC SET TEGENREKEN = NULL WHERE BOEK = 'MEMORI'"));
    auto& s = Open();
    NaarDagboek(s, "GIRO");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "De tegenrekening komt nog niet voor in het grootboek.");
    EXPECT_TRUE(s.isVisible());
    EXPECT_FALSE(Getoond(SchermNaam::frmBalans1New));
    // The refusal comes after the choice is recorded: the globals already name GIRO and TABELA
    // already holds its row 5, although no screen opened.
    EXPECT_EQ(HuidigDagboek.value(0), "GIRO");
    EXPECT_EQ(HuidigDagboekDocNr, "N");
    EXPECT_EQ(db().Scalar("SELECT S FROM TABELA").toInt(), 5);
    NaarDagboek(s, "MEMORI");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(s.MSHFlexGrid1->Row(), frmDagBoekenNew::Tegenreken), "");
    Toets(Qt::Key_Return);
    EXPECT_TRUE(Getoond(SchermNaam::frmBalans1New));
    EXPECT_EQ(HuidigDagboek.value(2), "0");
}

// Each refused journal misses one condition: KAS has no format, BAL is of kind B, and GIRO has a
// format but no account number. BANK meets all of them, and the text GEEN FORMAAT is enough to
// count as a format.
TEST_F(frmDagBoekenNewTest, TelebankingOpensTheImportOnlyForANormalJournalWithBankAccountAndFormat) {
    ASSERT_TRUE(db().Exec("UPDATE TABELC SET BANK_REKEN = 'NL91ABNA0417164300', BANKFORMAT = 'GEEN FORMAAT', "
                          "Datum = '2024-06-30' WHERE BOEK = 'BANK'"));
    ASSERT_TRUE(db().Exec("UPDATE TABELC SET BANKFORMAT = 'ING-BANK MT940' WHERE BOEK = 'GIRO'"));
    const struct {
        const char* dagboek;
        const char* melding;
        bool opent;
    } gevallen[] = {
        {"KAS", "U heeft het Bankformaat nog niet aangegeven. Kies wijzigen om dat nu te doen.", false},
        {"BAL", "Dit dagboek is niet van soort N.", false},
        {"GIRO", "Er is geen bankrekening opgegeven in het dagboek.", false},
        {"BANK", "", true},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.dagboek);
        // Emptied for each case, so that an empty value after Enter means the flag was not set,
        // rather than left over from an earlier journal.
        HuidigDagboekDocNr.clear();
        auto& s = Open("mnuTeleBanking");
        NaarDagboek(s, g.dagboek);
        // The panel is wiped after the move to the journal, so a text found later must come from
        // Enter.
        WisMelding();
        Toets(Qt::Key_Return);
        EXPECT_EQ(Getoond(SchermNaam::frmTeleBanking), g.opent);
        EXPECT_EQ(s.isVisible(), !g.opent);
        if (g.opent) {
            // The date is stored as 2024-06-30 and handed over with the day first.
            EXPECT_EQ(BankDagboekDatum, "30-06-2024");
            EXPECT_EQ(HuidigDagboek.value(3), "NL91ABNA0417164300");
        } else {
            EXPECT_EQ(Paneel3(), g.melding);
        }
        // After the two refusals that go on, the document-number flag is set.
        EXPECT_EQ(HuidigDagboekDocNr, QString(g.dagboek) == "KAS" || g.opent ? "" : "J");
        s.Unload();
    }
}

// Deleting takes two presses on the same journal. The first sets VerwijderenGevraagd and shows the
// warning; the second deletes only if the row still holds the journal that was named.
TEST_F(frmDagBoekenNewTest, ASecondPressOfDeleteRemovesOnlyTheJournalTheFirstPressNamed) {
    auto& s = Open();
    NaarDagboek(s, "GIRO");
    // The Delete key removes nothing by itself: it moves the focus to the button, and the Return
    // that follows counts as the first press.
    Toets(Qt::Key_Delete); // to "&Verwijderen"
    EXPECT_EQ(QApplication::focusWidget(), s.Knop(2));
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "Het dagboek wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.");
    EXPECT_TRUE(VerwijderenGevraagd);
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM TABELC").toInt(), 8);
    // The row moves (a click on another row) before the second press: it asks again.
    const QRect cel = s.MSHFlexGrid1->CellRect(7, frmDagBoekenNew::Dagboek);
    QTest::mouseClick(s.MSHFlexGrid1->viewport(), Qt::LeftButton, {}, cel.center());
    ASSERT_EQ(s.Cel(frmDagBoekenNew::Dagboek), "MEMORI");
    // This is the second press on the button but the first for MEMORI, so the warning returns and
    // all eight journals remain. The next click confirms it and removes MEMORI, not GIRO.
    QTest::mouseClick(s.Knop(2), Qt::LeftButton);
    EXPECT_EQ(Paneel3(), "Het dagboek wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.");
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM TABELC").toInt(), 8);
    QTest::mouseClick(s.Knop(2), Qt::LeftButton);
    EXPECT_FALSE(db().Scalar("SELECT 1 FROM TABELC WHERE BOEK = 'MEMORI'").isValid());
    EXPECT_TRUE(db().Scalar("SELECT 1 FROM TABELC WHERE BOEK = 'GIRO'").isValid());
    // The grid is filled again after the delete, so the removed journal is gone from the screen as
    // well as from the table.
    EXPECT_EQ(Kolom(s, frmDagBoekenNew::Dagboek),
              QStringList({"BAL", "FAKTUU", "INKOOP", "BANK", "GIRO", "KAS", "VERKOO"}));
    EXPECT_FALSE(VerwijderenGevraagd);
    // A key on the grid between the presses cancels the request too.
    NaarDagboek(s, "GIRO");
    Toets(Qt::Key_Delete);
    Toets(Qt::Key_Return);
    EXPECT_TRUE(VerwijderenGevraagd);
    s.clsmshflexgrid.fg_GotFocus();
    Toets(Qt::Key_Down);
    EXPECT_FALSE(VerwijderenGevraagd);
}

// The count on screen covers the booking period only, so a journal showing 0 may still own lines.
// The delete has to look at all of its lines, whatever their date.
TEST_F(frmDagBoekenNewTest, AJournalWithAnyLineStaysAndAFailedDeleteIsReported) {
    // OUD has one line only, before the booking period: it is not counted, but it keeps the journal.
    ASSERT_TRUE(db().Exec("INSERT INTO TABELC (boek, DB_Soort, Tegenreken) VALUES ('OUD', 'N', 0)"));
    ASSERT_TRUE(Voeg(db(), {.regel = 8, .s = "OUD", .reken = 4300, .datum = "2023-06-01"}));
    auto& s = Open();
    NaarDagboek(s, "OUD");
    EXPECT_EQ(s.Cel(frmDagBoekenNew::Regels), "0");
    // The first click asks, the second tries the delete and meets the refusal.
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(s.Knop(2), Qt::LeftButton);
    EXPECT_EQ(Paneel3(), "U kunt het Dagboek OUD niet verwijderen, omdat er boekingen in voorkomen.");
    EXPECT_TRUE(db().Scalar("SELECT 1 FROM TABELC WHERE BOEK = 'OUD'").isValid());
    // The refusal ends the request, so the next journal needs two clicks again.
    EXPECT_FALSE(VerwijderenGevraagd);

    // The trigger makes SQLite abort each delete on TABELC, which forces the error path for a
    // journal that has no lines and would otherwise go.
    ASSERT_TRUE(db().Exec("CREATE TRIGGER vast BEFORE DELETE ON TABELC BEGIN SELECT RAISE(ABORT, 'vast'); END"));
    NaarDagboek(s, "GIRO");
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(s.Knop(2), Qt::LeftButton);
    EXPECT_TRUE(Paneel3().startsWith("Het dagboek GIRO is niet verwijderd")) << Paneel3().toStdString();
    EXPECT_TRUE(db().Scalar("SELECT 1 FROM TABELC WHERE BOEK = 'GIRO'").isValid());
    EXPECT_EQ(s.Cel(frmDagBoekenNew::Dagboek), "GIRO");
}

// Opening the list runs the calculation when UpdateDel is 0 and sets it to 1 only if the
// calculation reports success. A run that returns false leaves 0.
TEST_F(frmDagBoekenNewTest, TotalsForAReportPeriodAreRecomputedWithoutTouchingTheStoredBookingPeriod) {
    for (const bool voltooid : {true, false}) {
        SCOPED_TRACE(voltooid);
        ASSERT_TRUE(db().Exec("UPDATE TABELA SET UpdateDel = 0"));
        int keer = 0;
        QString periode;
        // Replaces the calculation by one that counts its calls and notes the period found in the
        // globals while it runs. It holds references to keer and periode, so it must not be called
        // after this pass of the loop.
        BerekenPeriodeCijfersActie = [&] {
            ++keer;
            periode = BoekingsPeriodeVan + "/" + BoekingsPeriodeTot;
            return voltooid;
        };
        auto& s = Open();
        EXPECT_EQ(keer, 1);
        EXPECT_EQ(periode, "01-01-2024/31-12-2024");
        EXPECT_EQ(db().Scalar("SELECT UpdateDel FROM TABELA").toInt(), voltooid ? 1 : 0);
        // The stored period must read the same after a successful and a failed run.
        EXPECT_EQ(db().Scalar("SELECT Boekja_van || ' ' || Boekja_tot FROM TABELA").toString(),
                  "01-01-2024 31-12-2024");
        s.Unload();
        // Computed over all bookings already: nothing runs.
        if (voltooid) {
            Open().Unload();
            EXPECT_EQ(keer, 1);
        }
    }
    // The last function refers to variables of a loop pass that has ended, so it is removed before
    // another test can open the list.
    BerekenPeriodeCijfersActie = nullptr;
}
