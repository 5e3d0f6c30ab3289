/*
 * Drives the edit box of a grid screen with simulated key presses and checks the text it ends
 * with, and in many tests the grid cell too. Each test opens a screen with a small table, sets the
 * shared edit state (action, column, flags), enters a cell and then types. The order matters: the
 * cell text must be in place before fg_EnterCell, and the keys come last. InvoerTest covers the
 * plain key rules and the clean-up on Enter; MaskerTest builds on it for amounts and dates that
 * are filled in through a template.
 */
#include "GridTestScherm.h"

using namespace module1ext;

namespace {

class InvoerTest : public GridTest {
  protected:
    void SetUp() override {
        GridTest::SetUp();
        // Assigned after the base SetUp, so these values are the ones in force when a test starts.
        // The expected texts below, such as "12,50", rely on the comma.
        HuidigeMenuKnop = "menuknop99";
        DecimaalTeken = ",";
    }
    // Types a string: '\b' is Backspace, other characters are typed as keys.
    void Druk(const QString& toetsen) {
        for (QChar ch : toetsen) {
            if (ch == '\b')
                Toets(Qt::Key_Backspace);
            else
                QTest::keyClick(Box(), ch.toLatin1());
        }
    }
};

// What a typed character does to the edit box, by edit mode, column kind and screen.
TEST_F(InvoerTest, KeyPressRules) {
    struct Geval {
        const char* wat;
        QString scherm;
        QString actie;
        // True puts the caret at the start of the text, false puts it at the end, as if the user
        // were already typing there.
        bool regelOpen;
        bool typen;
        int kolom; // 0: key column (numbers), 1: text column, 2: number column used as combo column
        QString begin;
        QString toetsen;
        QString verwacht;
        // Leave empty when no message matters: the panel is then not checked at all.
        QString melding;
    };
    // Several cases send two kinds of key on purpose. With "3\b" on "12", refusing only the 3
    // would let Backspace leave "1", so the expected "12" proves that both are refused.
    const std::vector<Geval> gevallen{
        {"no edit mode: nothing changes", "frmTestNew", "", true, true, 1, "Aap", "xy\b", "Aap", ""},
        {"deleting mode: nothing changes", "frmTestNew", "Verwijderen", true, true, 1, "Aap", "x\b", "Aap",
         ""},
        {"first digit replaces the text", "frmTestNew", "Invoeren", true, true, 0, "123", "4", "4", ""},
        {"after Backspace 123 -> 12, 4 appends", "frmTestNew", "Invoeren", false, true, 0, "123", "\b4",
         "124", ""},
        {"after Backspace 12 -> 1, 4 replaces", "frmTestNew", "Invoeren", false, true, 0, "12", "\b4", "4",
         ""},
        {"letter refused in a number column", "frmTestNew", "Invoeren", false, true, 0, "12", "a", "12", ""},
        {"minus goes in front in a number column", "frmTestNew", "Invoeren", false, true, 0, "12", "-", "-12",
         ""},
        {"minus goes behind in a text column", "frmTestNew", "Invoeren", false, true, 1, "12", "-", "12-",
         ""},
        {"minus as first character", "frmTestNew", "Invoeren", true, true, 1, "12", "-", "-", ""},
        {"blank first keeps a longer text", "frmTestNew", "Invoeren", true, true, 1, "Aap", " ", "Aap", ""},
        {"blank first empties a one-letter text", "frmTestNew", "Invoeren", true, true, 1, "A", " ", "", ""},
        {"full stop refused in the key column", "frmTestNew", "Invoeren", false, true, 0, "12", ".", "12",
         ""},
        {"lower case becomes capital in the combo column", "frmTestNew", "Invoeren", true, true, 2, "", "b",
         "B", ""},
        {"typing not allowed: combo column", "frmTestNew", "Invoeren", true, false, 2, "A", "b", "A", ""},
        {"typing not allowed: Backspace", "frmTestNew", "Invoeren", true, false, 1, "Aap", "\b", "Aap", ""},
        {"key column is kept during a change", "frmTestNew", "Wijzigen", false, true, 0, "12", "3\b", "12",
         "Het sleutelveld kan niet gewijzigd worden."},
        {"description of a VAT code is fixed", "frmBTWNew", "Invoeren", false, true, 1, "Hoog", "x", "Hoog",
         "U kunt de omschrijving niet wijzigen."},
        {"following characters are appended", "frmTestNew", "Wijzigen", false, true, 1, "Aa", "p", "Aap", ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        // The screen is opened again for every case, so text typed in one case is not carried into
        // the next.
        Open(g.scherm, {"Nr", "Naam", "Code"}, {7, 1, 1},
             {{"12", "Aap", "1", "5"}, {"13", "Noot", "2", "6"}});
        ComboKolom = 2;
        HuidigeActie = g.actie;
        TypenToegestaan = g.typen;
        ControleerWaarde = false;
        GridKolomIndex = g.kolom;
        G().SetRow(1);
        // Must come before fg_EnterCell: nothing else here puts the starting text in the box.
        G().SetTextMatrix(1, g.kolom, g.begin);
        C().fg_EnterCell();
        // Set after the cell is entered, so the keys meet exactly the value the case asks for.
        RegelOpen = g.regelOpen;
        Box()->setCursorPosition(g.regelOpen ? 0 : int(g.begin.size()));
        // Clears an earlier message, so the panel text checked below can only come from this case.
        MDIForm1::Instance().VerwijderMededeling();
        Druk(g.toetsen);
        EXPECT_EQ(Box()->text(), g.verwacht);
        if (!g.melding.isEmpty()) {
            EXPECT_EQ(Paneel(), g.melding);
        }
        if (g.kolom == 1 && g.actie == "Wijzigen") {
            EXPECT_EQ(G().TextMatrix(1, 1), g.verwacht); // shown in the grid at once
        }
    }
}

// Enter completes a bare comma with two decimals and drops zeros in front of another digit: "007"
// becomes "7", while "0,5" keeps its zero because a comma follows. Only the start of the text
// loses zeros, so "01-02-2024" keeps "02".
TEST_F(InvoerTest, EnterCleansUpAnAmount) {
    const std::vector<std::pair<QString, QString>> gevallen{
        {"12,", "12,00"},
        {",", "0,00"},
        {"0-5", "-5"},
        {"007", "7"},
        {"0,5", "0,5"},
        {"#12,5", "12,5"},
        {"01-02-2024", "1-02-2024"},
    };
    for (const auto& [invoer, verwacht] : gevallen) {
        SCOPED_TRACE(invoer.toStdString());
        Open("frmTestNew", {"Nr", "Bedrag"}, {7, 7}, {{"1", "", "5"}, {"2", "", "6"}});
        HuidigeActie = "Wijzigen";
        GridKolomIndex = 1;
        C().fg_EnterCell();
        ControleerWaarde = true;
        // Fills the box without key presses, so the typing rules cannot refuse a text such as
        // "#12,5" before Enter sees it.
        Box()->setText(invoer);
        Toets(Qt::Key_Return);
        EXPECT_EQ(G().TextMatrix(1, 1), verwacht);
    }
}

TEST_F(InvoerTest, EnterInTheBookingDateColumnSkipsTheCleanUp) {
    Open("frmBalans1New", {"Nr", "Rek", "Rel", "Doc", "Kp", "x", "Datum", "Bedrag"}, {7, 7, 1, 1, 1, 1, 7, 7},
         {{"1", "", "", "", "", "", "", "", "9"}});
    HuidigeActie = "Wijzigen";
    GridKolomIndex = 6;
    C().fg_EnterCell();
    ControleerWaarde = true;
    // Cell and box start with the same text, so a clean-up to "7", as in the test above, would
    // show as a difference.
    G().SetTextMatrix(1, 6, "007");
    Box()->setText("007");
    Toets(Qt::Key_Return);
    EXPECT_EQ(G().TextMatrix(1, 6), "007");
}

class MaskerTest : public InvoerTest {
  protected:
    void OpenBoeking(int kolom) {
        HuidigeMenuKnop = "menuknop1";
        Open("frmBalans1New", {"Nr", "Rek", "Rel", "Doc", "Kp", "x", "Datum", "Bedrag"},
             {7, 7, 1, 1, 1, 1, 7, 7}, {{"1", "", "", "", "", "", "", "", "9"}}, {0, 0, 0, 0, 0, 0, 10, 11});
        // This is only the starting state; a test that needs another action or cell text sets it
        // afterwards and enters the cell again.
        HuidigeActie = "Invoeren";
        TypenToegestaan = true;
        ControleerWaarde = true;
        RegelOpen = true;
        GridKolomIndex = kolom;
        C().fg_EnterCell();
        C().tb_GotFocus();
    }
};

// The template stays behind the screen: the box shows what was typed, no "#" for the places
// still open and no zeros the template filled, with the caret after it.
TEST_F(MaskerTest, AmountFillsTheTemplateInACommaLocale) {
    OpenBoeking(7);
    Druk("12");
    EXPECT_EQ(Box()->text(), "12");
    Druk(",");
    EXPECT_EQ(Box()->text(), "12,");
    EXPECT_EQ(Box()->cursorPosition(), 3);
    Druk("50");
    EXPECT_EQ(Box()->text(), "12,50");
    Druk("7"); // the template is full
    EXPECT_EQ(Box()->text(), "12,50");
    // The sign is accepted although the template is full, and it goes to the front: "12,50"
    // becomes "-12,50".
    Druk("-");
    EXPECT_EQ(Box()->text(), "-12,50");
    EXPECT_EQ(G().TextMatrix(1, 7), "-12,50");
}

// A bookkeeper types a credit with its sign first or last, on a new line or over a stored
// amount; the cell ends with the amount meant, never the opposite sign.
TEST_F(MaskerTest, ATypedMinusKeepsTheAmountNegative) {
    const struct {
        const char* actie;
        const char* oud;
        const char* toetsen;
        const char* verwacht;
    } gevallen[] = {
        {"Invoeren", "", "-25,00", "-25,00"},      {"Invoeren", "0", "-25,00", "-25,00"},
        {"Invoeren", "", "25,00-", "-25,00"},      {"Wijzigen", "-10,00", "-15,00", "-15,00"},
        {"Wijzigen", "10,00", "-15,00", "-15,00"}, {"Wijzigen", "10,00", "15,00", "15,00"},
        {"Wijzigen", "-10,00", "15,00-", "15,00"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.oud) + " <- " + g.toetsen);
        OpenBoeking(7);
        HuidigeActie = g.actie;
        G().SetTextMatrix(1, 7, g.oud);
        // Entering the cell again brings the stored amount into the box; OpenBoeking entered it
        // while it was still empty.
        C().fg_EnterCell();
        Druk(g.toetsen);
        EXPECT_EQ(G().TextMatrix(1, 7).toStdString(), g.verwacht);
    }
}

TEST_F(MaskerTest, BackspaceGivesTheLastDigitBackToTheTemplate) {
    OpenBoeking(7);
    Druk("12,50\b");
    EXPECT_EQ(Box()->text(), "12,5"); // a full amount is first written in its short form
    // The freed second decimal takes the 7, so "12,5" becomes "12,57".
    Druk("7");
    EXPECT_EQ(Box()->text(), "12,57");
}

TEST_F(MaskerTest, PurchaseJournalCreditorLineStartsNegative) {
    // Set before OpenBoeking, so both values already hold when the cell is entered.
    HuidigDagboek = QStringList{"Inkoop", "I"};
    HuidigeSubAdmin = "C";
    OpenBoeking(7);
    Druk("1");
    EXPECT_TRUE(Box()->text().startsWith("-1"));
}

TEST_F(MaskerTest, DateWipesADayAbove31AndAMonthAbove12) {
    OpenBoeking(6);
    // The day is judged once its second digit is in: 45 is above 31, so the box is empty again.
    Druk("45");
    EXPECT_EQ(Box()->text(), "");
    OpenBoeking(6);
    // Only the month is wiped: 13 goes, while the valid day and its separator stay as "12-".
    Druk("1213");
    EXPECT_EQ(Box()->text(), "12-");
    OpenBoeking(6);
    // Eight digits are enough; the template supplies both separators.
    Druk("12032026");
    EXPECT_EQ(Box()->text(), "12-03-2026");
}

TEST_F(MaskerTest, SeparatorWhereTheColumnHasNoneChangesNothing) {
    // Opened directly because OpenBoeking is tied to another screen. The comma typed after the 1
    // must be dropped.
    Open("frmBTWNew", {"Code", "Omschrijving", "Rekening"}, {7, 1, 7}, {{"1", "Hoog", "", "1"}}, {0, 0, 5});
    HuidigeActie = "Invoeren";
    TypenToegestaan = true;
    ControleerWaarde = true;
    RegelOpen = true;
    GridKolomIndex = 2;
    C().fg_EnterCell();
    Druk("1,");
    EXPECT_EQ(Box()->text(), "1");
}

} // namespace
