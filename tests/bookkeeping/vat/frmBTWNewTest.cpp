/*
 * Drives the screen for the VAT codes by keystrokes and checks the result in the grid, the status
 * panel and the database. A test opens the screen from the menu, walks to a code's row, presses
 * the change button, moves to the account or rate cell and types there. The helpers count
 * keystrokes from the first row, so a second walk needs the screen unloaded and opened again.
 * Stored values are read back from TABELW, apart from the grid, because a cell can show a text
 * that was not stored.
 */
#include "bookkeeping/vat/BTWSchermTestHelpers.h"
#include "bookkeeping/vat/frmBTWNew.h"
#include "bookkeeping/vat/module1ext_BTW.h"
#include "shell/FormRegistry.h"

#include <QComboBox>
#include <QPushButton>

using namespace module1ext;

// The accounts of codes 5 to 8 are in the chart as VAT accounts (kind P, group 91).
class frmBTWNewTest : public BTWSchermTest {
  protected:
    void SetUp() override {
        BTWSchermTest::SetUp();
        for (int r = 1705; r <= 1708; ++r)
            ASSERT_TRUE(db().Exec("INSERT INTO TABELR (reken, naamrekeni, soort, groep) VALUES (?, 'BTW', 'P', 91)", {r}));
    }
    // Returns the instance held by FormRegistry, so the reference is the screen that the menu
    // opened. The visibility check is an EXPECT because a fatal ASSERT cannot be used in a
    // function that returns a value.
    frmBTWNew& Open() {
        Kies("mnuBTWRekeningen");
        auto& s = FormRegistry::Get<frmBTWNew>();
        EXPECT_TRUE(s.isVisible());
        s.clsmshflexgrid.fg_GotFocus();
        return s;
    }
    // "&Wijzigen" on a row (from the first row, as the screen opens), then Enter up to a column.
    static void Wijzig(int rij, int kolom) {
        // Row 1 needs no Down: rij 3 sends two. The count is right only while the cursor still
        // stands on the first row.
        for (int r = 1; r < rij; ++r)
            Toets(Qt::Key_Down);
        Toets(Qt::Key_W);      // the button's letter
        Toets(Qt::Key_Return); // presses it
        // With kolom 0 the walk ends at the button press; 2 ends in the account cell and 3 in the
        // rate cell.
        for (int k = 0; k < kolom; ++k)
            Toets(Qt::Key_Return);
    }
    // Eight backspaces clear a text of up to eight characters before the cursor; a longer one
    // would leave a remainder in front of the new text. The closing Enter submits the cell, so the
    // screen's checks have run when this returns.
    static void Vervang(const QString& tekst) {
        for (int i = 0; i < 8; ++i)
            Toets(Qt::Key_Backspace);
        Typ(tekst);
        Toets(Qt::Key_Return);
    }
    // Describes the screen's state for failure messages; a missing focus widget or edit box is
    // shown as "-".
    static QString Staat(frmBTWNew& s) {
        auto* fw = QApplication::focusWidget();
        return QStringLiteral("rij %1 kol %2 focus %3 actie '%4' tekst '%5' paneel '%6'")
            .arg(s.MSHFlexGrid1->Row())
            .arg(s.MSHFlexGrid1->Col())
            .arg(fw ? fw->objectName() : "-")
            .arg(HuidigeActie)
            .arg(s.clsmshflexgrid.EditBox() ? s.clsmshflexgrid.EditBox()->text() : "-")
            .arg(Paneel3());
    }
    QString Rekening(int code) {
        return db().Scalar("SELECT BTW_REK FROM TABELW WHERE BTW_ID=?", {code}).toString();
    }
    // The column number becomes part of the column name, since SQL parameters can bind values but
    // not names: kolom 11 reads BTW_PERC11. The default, 12, is the fiscal year's column in these
    // tests. An absent row or a NULL also reads as 0.
    double Perc(int code, int kolom = 12) {
        return db().Scalar(QStringLiteral("SELECT BTW_PERC%1 FROM TABELW WHERE BTW_ID=?").arg(kolom), {code}).toDouble();
    }
};

TEST_F(frmBTWNewTest, ShowsCodesOneToEightByCodeWithTheRatesOfTheFiscalYear) {
    // Rows stored last code first, a fractional rate in the fiscal year's column, and the
    // table-dependent mode loaded.
    ASSERT_TRUE(db().Exec("CREATE TABLE w AS SELECT * FROM TABELW"));
    ASSERT_TRUE(db().Exec("DELETE FROM TABELW"));
    // With the rows stored from code 8 down to 1, a grid filled in storage order would fail the
    // row checks below.
    ASSERT_TRUE(db().Exec("INSERT INTO TABELW SELECT * FROM w ORDER BY BTW_ID DESC"));
    ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_PERC12=17.5 WHERE BTW_ID=3"));
    AdminBTW = true;
    auto& s = Open();
    EXPECT_EQ(HuidigeMenuKnop, "menuknop111");
    EXPECT_EQ(s.Caption(), "BTW-Rekeningen");
    auto* g = s.MSHFlexGrid1;
    // One header row plus the eight codes.
    ASSERT_EQ(g->Rows(), 9);
    const char* percentages[] = {"21", "9", "17,5", "9", "0", "0", "0", "0"};
    for (int r = 1; r <= 8; ++r) {
        EXPECT_EQ(g->TextMatrix(r, frmBTWNew::Nr), QString::number(r));
        EXPECT_EQ(g->TextMatrix(r, frmBTWNew::Omschrijving),
                  (r == 1 || r == 2 || r == 5 || r == 6) ? " Af te dragen" : " Te verrekenen");
        EXPECT_EQ(g->TextMatrix(r, frmBTWNew::Reken), QString::number(1700 + r));
        EXPECT_EQ(g->TextMatrix(r, frmBTWNew::Percentage), percentages[r - 1]) << r;
        // The shared array is indexed by the code itself, so code 1 is at index 1.
        EXPECT_EQ(BTWRekeningen[r], QString::number(1700 + r));
    }
    EXPECT_EQ(g->TextMatrix(0, frmBTWNew::Percentage), "Percent.");
    EXPECT_EQ(s.Knop(1)->text(), "&BTW afhank. van tabel");
    EXPECT_FALSE(s.Knop(1)->isEnabled());
    EXPECT_FALSE(s.Knop(2)->isVisible());
    // Esc in browse mode closes the screen.
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
}

TEST_F(frmBTWNewTest, OnlyCodesFiveToEightOpenForChanging) {
    auto& s = Open();
    WisMelding();
    Wijzig(3, 0);
    EXPECT_EQ(Paneel3(), "U kunt de eerste 4 BTW-codes niet aanpassen.");
    EXPECT_EQ(HuidigeActie, "");
    EXPECT_TRUE(s.Knop(3)->isEnabled());
    Toets(Qt::Key_Escape); // back from the button
    // Reopening puts the cursor back on the first row, from which Wijzig counts.
    s.Unload();
    auto& t = Open();
    Wijzig(6, 0);
    EXPECT_EQ(HuidigeActie, "Wijzigen");
    EXPECT_FALSE(t.Knop(3)->isEnabled());
}

TEST_F(frmBTWNewTest, ANewAccountAndRateAreStoredForTheFiscalYear) {
    auto& s = Open();
    Wijzig(6, 2);
    Vervang("1750");
    // An accepted account moves on to the rate; account and rate are stored together after that
    // second Enter.
    EXPECT_EQ(s.MSHFlexGrid1->Col(), frmBTWNew::Percentage);
    EXPECT_EQ(Rekening(6), "1706") << "nothing stored before the rate";
    Vervang("21");
    EXPECT_EQ(Paneel3(), "De BTW-Rekening is aangepast.");
    EXPECT_EQ(Rekening(6), "1750");
    EXPECT_DOUBLE_EQ(Perc(6), 21);
    EXPECT_DOUBLE_EQ(Perc(6, 11), 0) << "only the fiscal year's column";
}

TEST_F(frmBTWNewTest, AccountsThatCannotServeAreRefused) {
    // This booking puts account 1705 in use, which blocks replacing it as the account of code 5.
    ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 1, .reken = 1705, .datum = "2024-02-01"}));
    const struct {
        int rij;
        const char* rekening;
        const char* melding;
        // The cell's text after the refusal. An account in use or already in the table gives way
        // to the old number, while 4000, of the wrong kind, stays visible although the table still
        // holds 1706.
        const char* celDaarna;
    } gevallen[] = {
        {5, "1750", "U kunt de BTW-Rekening niet wijzigen, omdat deze al wordt gebruikt in de boekingen.", "1705"},
        {6, "1701", "U kunt de BTW-Rekening niet gebruiken, omdat deze al voorkomt in de BTW-Tabel.", "1706"},
        {6, "4000", "Dit grootboekrekeningnummer is niet van soort 'P'. Kies een ander grootboekrekeningnummer.",
         "4000"},
    };
    for (const auto& g : gevallen) {
        auto& s = Open();
        Wijzig(g.rij, 2);
        Vervang(g.rekening);
        EXPECT_EQ(Paneel3(), g.melding) << g.rekening;
        EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(g.rij, frmBTWNew::Reken), g.celDaarna) << g.rekening;
        EXPECT_EQ(s.MSHFlexGrid1->Col(), frmBTWNew::Omschrijving) << g.rekening;
        EXPECT_EQ(Rekening(g.rij), QString::number(1700 + g.rij)) << g.rekening;
        s.Unload();
    }
}

TEST_F(frmBTWNewTest, ARateChangeOnABookedAccountWarnsAndIsStored) {
    // Here 1705 is the VAT account of a booking on 8001, not the booked account itself. The rate
    // may still change, with a message of its own.
    ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 1, .reken = 8001, .datum = "2024-02-01", .btwrek = 1705}));
    Open();
    Wijzig(5, 3);
    Vervang("9");
    EXPECT_EQ(Paneel3(), "De BTW-Rekening en/of het BTW-PERC zijn aangepast.");
    EXPECT_DOUBLE_EQ(Perc(5), 9);
}

TEST_F(frmBTWNewTest, AnUnchangedFractionalRateIsWrittenBackAsItWas) {
    ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_PERC12=17.5 WHERE BTW_ID=5"));
    auto& s = Open();
    Wijzig(5, 3);
    EXPECT_EQ(s.clsmshflexgrid.EditBox()->text(), "17,5");
    // Enter without typing sends the displayed "17,5" through the conversion back to a number;
    // reading that stopped at the comma would store 17.
    Toets(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Perc(5), 17.5);
    EXPECT_EQ(Rekening(5), "1705");
}

TEST_F(frmBTWNewTest, AnAccountAboveTheOldLimitIsMadeAndStored) {
    Open();
    Wijzig(7, 2);
    Vervang("40001"); // not in the chart: made as a VAT account of kind P
    // The group is a floating-point value, so SQLite's concatenation writes 91 as "91.0".
    EXPECT_EQ(db().Scalar("SELECT soort || groep FROM TABELR WHERE reken=40001").toString(), "P91.0");
    Toets(Qt::Key_Return); // now it is accepted
    Vervang("21");
    EXPECT_EQ(Rekening(7), "40001");
    EXPECT_DOUBLE_EQ(Perc(7), 21);
}

TEST_F(frmBTWNewTest, AccountZeroStoresRateZeroAndLeavesNoChartRowZero) {
    auto& s = Open();
    Wijzig(6, 2);
    // Account 0 is not in the chart: it is made, and the cursor goes back to the description.
    Vervang("0");
    EXPECT_EQ(s.MSHFlexGrid1->Col(), frmBTWNew::Omschrijving);
    EXPECT_EQ(db().Scalar("SELECT naamrekeni FROM TABELR WHERE reken=0").toString(), "omschrijving");
    // The first Enter goes from the description back to the account cell, the second submits the 0
    // again, now that the account exists.
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return); // the next Enter on it accepts it
    ASSERT_EQ(s.MSHFlexGrid1->Col(), frmBTWNew::Percentage);
    Vervang("21");
    EXPECT_EQ(Rekening(6), "0");
    // The typed 21 is dropped: with account 0 the stored rate is 0.
    EXPECT_DOUBLE_EQ(Perc(6), 0);
    // The chart row made for account 0 was needed only to get past the account cell and is gone
    // once the code is stored.
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM TABELR WHERE reken=0").toInt(), 0);
}

TEST_F(frmBTWNewTest, AnAccountNumberWithAFractionIsRefusedAndMakesNoAccount) {
    // A rate typed into the account cell by mistake ("13,5") is no account number: it is said, the
    // code keeps its account, the cell shows it again and the chart gets no rounded account.
    const QString kaart = "SELECT group_concat(reken || naamrekeni, ';') FROM TABELR";
    // A snapshot of the chart's numbers and names, compared after each refusal. An account made by
    // rounding, such as 171 from "170,6", would change it.
    const QString voor = db().Scalar(kaart).toString();
    for (const char* getypt : {"13,5", "170,6", "0,5"}) {
        auto& s = Open();
        Wijzig(6, 2);
        ASSERT_EQ(s.MSHFlexGrid1->Col(), frmBTWNew::Reken) << Staat(s).toStdString();
        Vervang(getypt);
        EXPECT_EQ(Paneel3(), frmBTWNew::MeldingGeenRekeningnummer) << getypt;
        EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(6, frmBTWNew::Reken), "1706") << getypt;
        EXPECT_EQ(s.MSHFlexGrid1->Col(), frmBTWNew::Omschrijving) << getypt;
        EXPECT_EQ(db().Scalar(kaart).toString(), voor) << getypt;
        EXPECT_EQ(Rekening(6), "1706") << getypt;
        s.Unload();
    }
    // A whole number goes on to the rate.
    auto& s = Open();
    Wijzig(6, 2);
    Vervang("1750");
    EXPECT_EQ(s.MSHFlexGrid1->Col(), frmBTWNew::Percentage) << Staat(s).toStdString();
}

TEST_F(frmBTWNewTest, ARateIsTypedWithItsFraction) {
    // The rate cell takes one decimal sign: 13,5 is stored as 13,5 %, not as 135 %.
    const struct {
        // Comma and point both serve as the decimal sign, a leading one gives 0.5 from ",5", and a
        // second one is ignored, so "17,5," stores 17.5.
        const char* getypt;
        double opgeslagen;
    } gevallen[] = {{"13,5", 13.5}, {"9.5", 9.5}, {"21", 21}, {",5", 0.5}, {"17,5,", 17.5}};
    for (const auto& g : gevallen) {
        auto& s = Open();
        Wijzig(6, 3);
        ASSERT_EQ(s.MSHFlexGrid1->Col(), frmBTWNew::Percentage) << Staat(s).toStdString();
        // No backspaces are sent: the first character typed replaces the old rate. Otherwise "9.5"
        // would be added to the 13,5 left by the case before.
        Typ(g.getypt);
        Toets(Qt::Key_Return);
        EXPECT_DOUBLE_EQ(Perc(6), g.opgeslagen) << g.getypt << " " << Staat(s).toStdString();
        EXPECT_EQ(Rekening(6), "1706") << g.getypt;
        s.Unload();
    }
    // Shown again as stored, with the comma.
    auto& s = Open();
    // Relies on the order of the cases: the last one stored 17.5.
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(6, frmBTWNew::Percentage), "17,5");
}
