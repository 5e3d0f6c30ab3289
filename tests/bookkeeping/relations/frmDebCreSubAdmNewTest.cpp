/*
 * Drives the preferences grid by key presses and clicks and compares three places where a value
 * can stand: the grid cell, the global preferences and the row in TABELA. Open() shows the screen
 * with the keyboard in the grid, and NaarCel() then counts its keys from the start cell, so it has
 * to follow a fresh Open(). Enter moves a column to the right, and in the last column that a row
 * uses it ends the row. The payment days, the flags and the discount are stored at that moment,
 * while the VAT accounts and combined bookings wait for the Wijzigen button.
 */
#include "bookkeeping/relations/frmDebCreSubAdmNew.h"
#include "bookkeeping/relations/RelatieTestHelpers.h"
#include "shell/FormRegistry.h"
#include "shell/Registry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <iostream>

using namespace module1ext;
using Dcs = frmDebCreSubAdmNew;

class frmDebCreSubAdmNewTest : public RelatieTest {
  protected:
    Dcs& Open() {
        Kies("mnuVoorkeurenDCS");
        auto& s = FormRegistry::Get<Dcs>();
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(HuidigeMenuKnop, "menuknop1212");
        s.MSHFlexGrid1->setFocus();
        // Runs the grid's got-focus handler directly, so the tests do not depend on a focus event
        // having arrived before the first key.
        s.clsmshflexgrid.fg_GotFocus();
        QApplication::processEvents();
        return s;
    }
    QString Cel(Dcs& s, int r, int c) { return s.MSHFlexGrid1->TextMatrix(r, c); }
    // Reads the column from the database each time, so a check sees what was stored and not what
    // the screen holds. The column name goes into the SQL text because a name cannot be bound as a
    // parameter. NULL and an empty text both come back as "".
    QString TabelA(const char* kolom) {
        return db().Scalar(QStringLiteral("SELECT %1 FROM TABELA").arg(kolom)).toString();
    }
    // From the start cell (row 1, column 0): down to a row, then Enter to a column.
    static void NaarCel(int rij, int kolom) {
        // Counts from 1 because the cursor already stands on row 1: Afleveradres, numbered 6,
        // takes five times Down. The rows come first, since Down in an account cell opens a list
        // instead of moving on.
        for (int r = 1; r < rij; ++r)
            Toets(Qt::Key_Down);
        for (int k = 0; k < kolom; ++k)
            Toets(Qt::Key_Return);
    }
    // Puts cursor, focus, action, edit box and message panel on one line for a failure message.
    // Without a focus widget or an open edit box it prints "-", so it can be called in any state.
    static QString Staat(Dcs& s) {
        auto* fw = QApplication::focusWidget();
        return QStringLiteral("rij %1 kol %2 focus %3 actie '%4' box '%5' paneel '%6'")
            .arg(s.MSHFlexGrid1->Row())
            .arg(s.MSHFlexGrid1->Col())
            .arg(fw ? fw->objectName() : "-")
            .arg(HuidigeActie)
            .arg(s.clsmshflexgrid.EditBox() ? s.clsmshflexgrid.EditBox()->text() : "-")
            .arg(MDIForm1::Instance().PanelTekst(3));
    }
};

TEST_F(frmDebCreSubAdmNewTest, ShowsTheDefaultsOfANewAdministrationAndTheUsersSetting) {
    auto& s = Open();
    EXPECT_EQ(s.Caption(), "Voorkeuren Relaties, Facturen en Boekingen");
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 12);
    const QStringList verwacht[] = {
        {"Meest gebruikte BTW-Rekening", "0", "0", "0"},     {"Betaaltermijn in dagen", "14", "30", "30"},
        {"Op overzicht Aanmaningen (J/N)", "J", "J", "J"},   {"Infotekst gebruiken (J/N)", "N", "N", "N"},
        {"Afdruk Debiteurnr op factuur (J/N)", "J", "", ""}, {"Afleveradres toepassen (J/N)", "N", "", ""},
        {"Factureren met BTW (J/N)", "J", "", ""},           {"Artikelprijzen incl. BTW (J/N)", "J", "", ""},
        {"Standaardkorting in Perc(00.00)", "0", "", ""},    {"Kostplaats gebruiken (J/N)", "J", "", ""},
        {"Gecombineerde boekingen (J/N)", "J", "", ""},
    };
    // Row 0 is the header, so the eleven preferences are rows 1 to 11 and row r is compared with
    // verwacht[r - 1].
    for (int r = 1; r <= 11; ++r) {
        QStringList rij;
        for (int c = Dcs::Voorkeuren; c <= Dcs::SubAdmin; ++c)
            rij << Cel(s, r, c);
        EXPECT_EQ(rij, verwacht[r - 1]) << r;
        EXPECT_EQ(Cel(s, r, Dcs::ID), QString::number(r));
    }
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 1);
    EXPECT_EQ(s.MSHFlexGrid1->Col(), Dcs::Nr);
}

TEST_F(frmDebCreSubAdmNewTest, EnterInTheLastColumnStoresTheDaysOfAllThreeKinds) {
    auto& s = Open();
    // Disabled by hand, so that finding the button enabled at the end shows that the edit and its
    // save switch it on.
    s.Knop(Dcs::Wijzigen)->setEnabled(false);
    NaarCel(Dcs::Dagen, Dcs::Crediteuren);
    Typ("x"); // only digits in this row
    EXPECT_EQ(Cel(s, Dcs::Dagen, Dcs::Crediteuren), "30");
    // The first digit replaces the shown 30 instead of extending it, so the cell becomes 21.
    Typ("21");
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.MSHFlexGrid1->Col(), Dcs::SubAdmin);
    EXPECT_EQ(TabelA("Cre_dagen"), "30") << "nothing stored before the last column";
    Toets(Qt::Key_Return);
    EXPECT_EQ(TabelA("Deb_Dagen"), "14");
    EXPECT_EQ(TabelA("Cre_dagen"), "21");
    EXPECT_EQ(TabelA("Sub_dagen"), "30");
    EXPECT_EQ(RelatieVoorkeuren.CRE_DAGEN, "21");
    EXPECT_TRUE(s.Knop(Dcs::Wijzigen)->isEnabled());
    EXPECT_EQ(s.MSHFlexGrid1->Row(), Dcs::Aanmanen) << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->Col(), Dcs::Nr);
}

TEST_F(frmDebCreSubAdmNewTest, EveryPermittedLetterFlipsAFlagAndEnterStoresIt) {
    auto& s = Open();
    NaarCel(Dcs::Afleveradres, Dcs::Debiteuren);
    ASSERT_EQ(Cel(s, Dcs::Afleveradres, Dcs::Debiteuren), "N");
    const struct {
        const char* toets;
        const char* daarna;
    } stappen[] = {{"j", "J"}, {"J", "N"}, {"n", "J"}, {"7", "J"}, {"x", "J"}, {"N", "N"}};
    // A permitted letter flips the flag whatever letter it is: from N, "j" gives J, "J" gives N
    // and "n" gives J. Then "7" and "x" leave J alone, and "N" flips it back to N.
    for (const auto& st : stappen) {
        Typ(st.toets);
        EXPECT_EQ(Cel(s, Dcs::Afleveradres, Dcs::Debiteuren), st.daarna)
            << st.toets << " " << Staat(s).toStdString();
    }
    EXPECT_EQ(TabelA("Deb_Pak_pa"), "N");
    Typ("j");
    // One Enter is enough to store here, because this row has a value for debtors only and its
    // debtor cell is therefore the last one.
    Toets(Qt::Key_Return);
    EXPECT_EQ(TabelA("Deb_Pak_pa"), "J");
    // The row is done: on to the start of the next row, its number cell left as it was.
    EXPECT_EQ(s.MSHFlexGrid1->Row(), Dcs::MetBTW);
    EXPECT_EQ(s.MSHFlexGrid1->Col(), Dcs::Nr);
    EXPECT_EQ(Cel(s, Dcs::Afleveradres, Dcs::Nr), "6");
}

TEST_F(frmDebCreSubAdmNewTest, AVATAccountMustBeTheAccountOfACodeWithARate) {
    auto& s = Open();
    NaarCel(Dcs::BTWRekening, Dcs::SubAdmin);
    Typ("9999");
    Toets(Qt::Key_Return);
    EXPECT_EQ(MDIForm1::Instance().PanelTekst(3),
              "Deze BTW-Rekening komt niet voor in de BTW-tabel of heeft als percentage 0.");
    EXPECT_EQ(s.MSHFlexGrid1->Col(), Dcs::SubAdmin) << "the cursor stays";
    // Four times Backspace clears the refused 9999. The fifth meets an empty box and must not
    // disturb the typing that follows.
    for (int i = 0; i < 5; ++i)
        Toets(Qt::Key_Backspace);
    Typ("1701");
    Toets(Qt::Key_Return);
    // The global takes the account at Enter, while the column in TABELA stays empty until the
    // button is clicked.
    EXPECT_EQ(RelatieVoorkeuren.SUBBTWrek, "1701");
    EXPECT_EQ(TabelA("SubBTWRek"), "") << "row 1 is stored with the next save";
    s.Knop(Dcs::Wijzigen)->click();
    EXPECT_EQ(TabelA("SubBTWRek"), "1701");
    // The debtor account still reads 0, so 1701 went only to the column it was typed in.
    EXPECT_EQ(TabelA("DebBTWRek"), "0");
}

TEST_F(frmDebCreSubAdmNewTest, CombinedBookingsAreKeptOnlyByWijzigen) {
    {
        auto& s = Open();
        NaarCel(Dcs::Gecombineerd, Dcs::Debiteuren);
        Typ("n");
        EXPECT_EQ(Cel(s, Dcs::Gecombineerd, Dcs::Debiteuren), "N");
        // Leaving through Afsluiten drops the typed N. The second opening types the same letter
        // and keeps it through Wijzigen, so the button is the only difference between the two.
        s.Knop(Dcs::Afsluiten)->click();
        EXPECT_FALSE(s.isVisible());
        EXPECT_EQ(StandaardRekeningJN, "J");
    }
    auto& s = Open();
    NaarCel(Dcs::Gecombineerd, Dcs::Debiteuren);
    Typ("n");
    s.Knop(Dcs::Wijzigen)->click();
    EXPECT_EQ(StandaardRekeningJN, "N");
    EXPECT_FALSE(s.Knop(Dcs::Wijzigen)->isEnabled());
    // Set back to J on purpose: only a value read from the registry can turn it into N again,
    // which proves that the setting was stored there and not just in memory.
    StandaardRekeningJN = "J";
    Registry::Instance().RegGet("StandaardRekening");
    EXPECT_EQ(StandaardRekeningJN, "N");
    EXPECT_EQ(TabelA("Deb_Dagen"), "14") << "the defaults are written with it";
}

TEST_F(frmDebCreSubAdmNewTest, AFailedSaveSaysSoAndStoresNothing) {
    // The trigger aborts every UPDATE on TABELA, so the save fails in the database itself while
    // the screen can still read its values.
    ASSERT_TRUE(db().Exec(
        "CREATE TRIGGER weiger BEFORE UPDATE ON TABELA BEGIN SELECT RAISE(ABORT, 'geweigerd'); END"));
    auto& s = Open();
    NaarCel(Dcs::Dagen, Dcs::Debiteuren);
    Typ("7");
    // Three times Enter: from debtors to creditors, from creditors to the sub-administration, and
    // the third one tries to save the row.
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    EXPECT_TRUE(MDIForm1::Instance().PanelTekst(3).startsWith("De voorkeuren zijn niet opgeslagen"))
        << Staat(s).toStdString();
    EXPECT_EQ(TabelA("Deb_Dagen"), "14");
}

TEST_F(frmDebCreSubAdmNewTest, EscClosesOnceTheCursorIsInTheNumberColumnOutsideAnEdit) {
    auto& s = Open();
    // Down moves to another row but stays in the number column, so the Esc after it has no edit to
    // leave and closes the screen at once.
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(HuidigeActie, "");
}

TEST_F(frmDebCreSubAdmNewTest, TheDiscountIsTypedAsTwoDigitsAndTwoDecimals) {
    const struct {
        const char* toetsen;
        const char* vak;
    } gevallen[] = {{"1250", "12,50"}, {"1a25", "12,5"}}; // a letter changes nothing; no mask marks shown
    // Both inputs must store 12.5: "1250" fills the box as 12,50, and in "1a25" the letter is
    // skipped, which leaves 12,5.
    for (const auto& g : gevallen) {
        auto& s = Open();
        NaarCel(Dcs::Korting, Dcs::Debiteuren);
        Typ(g.toetsen);
        EXPECT_EQ(s.clsmshflexgrid.EditBox()->text(), g.vak) << g.toetsen;
        Toets(Qt::Key_Return);
        EXPECT_EQ(db().Scalar("SELECT Deb_Kortin FROM TABELA").toDouble(), 12.5) << g.toetsen;
        EXPECT_EQ(s.MSHFlexGrid1->Row(), Dcs::Kostplaats) << g.toetsen;
        // The next case needs a fresh screen for NaarCel() to count from, and a discount of 0 in
        // the table. Otherwise the 12.5 of the first case would make the second one pass without
        // storing anything.
        s.Unload();
        ASSERT_TRUE(db().Exec("UPDATE TABELA SET Deb_Kortin = 0"));
    }
}

TEST_F(frmDebCreSubAdmNewTest, TheAccountListOffersTheVATAccountsWithARate) {
    ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_REK = 1705 WHERE BTW_ID = 5")); // rate 0
    // The account is added to the ledger accounts as well, so that only its rate of 0 can keep
    // 1705 out of the list.
    ASSERT_TRUE(
        db().Exec("INSERT INTO TABELR (reken, naamrekeni, soort, groep) VALUES (1705, 'BTW', 'P', 91)"));
    auto& s = Open();
    NaarCel(Dcs::BTWRekening, Dcs::Debiteuren);
    Toets(Qt::Key_Down);
    auto* cb = s.findChild<QComboBox*>(QStringLiteral("cbFgCombo1"));
    ASSERT_NE(cb, nullptr) << Staat(s).toStdString();
    EXPECT_TRUE(cb->isVisible()) << "Down offers the list";
    QStringList lijst;
    for (int i = 0; i < cb->count(); ++i)
        lijst << cb->itemText(i);
    EXPECT_EQ(lijst, QStringList({"0", "1701", "1702", "1703", "1704"}));
    // Down chooses the next account, Enter takes it and the next Enter goes on.
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Cel(s, Dcs::BTWRekening, Dcs::Debiteuren), "1701") << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.MSHFlexGrid1->Col(), Dcs::Crediteuren) << Staat(s).toStdString();
}

TEST_F(frmDebCreSubAdmNewTest, AClickOnTheGridEnablesWijzigenAgain) {
    auto& s = Open();
    s.Knop(Dcs::Wijzigen)->click();
    ASSERT_FALSE(s.Knop(Dcs::Wijzigen)->isEnabled());
    // Cleared so that "Wijzigen" below can only have been set by the click.
    HuidigeActie.clear();
    // Both positions are relative to the grid's viewport, so the click goes to the viewport and
    // not to the grid itself. The centre of the small square lies just inside the cell's corner.
    const QRect cel(s.MSHFlexGrid1->columnViewportPosition(Dcs::Debiteuren),
                    s.MSHFlexGrid1->rowViewportPosition(Dcs::Dagen), 10, 10);
    QTest::mouseClick(s.MSHFlexGrid1->viewport(), Qt::LeftButton, {}, cel.center());
    EXPECT_TRUE(s.Knop(Dcs::Wijzigen)->isEnabled());
    EXPECT_EQ(HuidigeActie, "Wijzigen");
}

// The grid is fourteen and a half rows high: every row stands whole in it, the last one
// ("Gecombineerde boekingen (J/N)") too, without a scroll bar, at the first opening and the next.
TEST_F(frmDebCreSubAdmNewTest, TheGridShowsEveryRowWholeWithoutAScrollBar) {
    // The second round opens the screen after an Unload, so a height that is right only the first
    // time would show.
    for (int keer = 0; keer < 2; ++keer) {
        SCOPED_TRACE(keer);
        auto& s = Open();
        auto* g = s.MSHFlexGrid1;
        const int laatste = g->Rows() - 1;
        EXPECT_EQ(g->TextMatrix(laatste, Dcs::Voorkeuren), "Gecombineerde boekingen (J/N)");
        // The product is cut to whole pixels: a row of 21 pixels asks for 304, not 304.5.
        EXPECT_GE(g->height(), int(g->rowHeight(laatste) * 14.5)) << g->rowHeight(laatste);
        EXPECT_TRUE(g->RowIsVisible(laatste));
        EXPECT_FALSE(g->verticalScrollBar()->isVisible());
        // The buttons stand below the grid, whole in the screen.
        EXPECT_GE(s.Knop(Dcs::Afsluiten)->y(), g->geometry().bottom());
        EXPECT_LE(s.Knop(Dcs::Afsluiten)->geometry().bottom(), s.height());
        s.Unload();
    }
}
