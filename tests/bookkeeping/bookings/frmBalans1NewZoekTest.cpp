// The booking screen's go-to-line and search box, the invoice check of F5 and the close rule.
#include "bookkeeping/bookings/BalansTestHelpers.h"

#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/journals/module1ext_Dagboeken.h"

#include <QTreeWidget>

using namespace module1ext;
using K = frmBalans1New;
using BoekingTest::Lijn;

// Stores five lines that share contra account 1000. They name no journal, so the helper's default
// applies, and the tests find them in KAS. Ordered by line number they fill grid rows 1 to 5,
// under header row 0, and the new-line row comes sixth.
class BalansZoekTest : public BalansTest {
  protected:
    void SetUp() override {
        BalansTest::SetUp();
        // A five-digit account, to show that the search layout does not shorten it. Its name holds
        // "Lange", which no description does, so a hit on that word has to come through the
        // account's name.
        ASSERT_TRUE(db().Exec("INSERT INTO TABELR (reken, naamrekeni, soort, groep, bedrag, bedragv) "
                              "VALUES (12345, 'Lange rekening', 'K', 43, 0, 0)"));
        // Line numbers are odd so that a number in between, such as 8, has no line of its own. The
        // descriptions carry the characters that mean something in SQL: a percent sign, an
        // underscore and a quote.
        const struct {
            qint64 regel, reken, centen;
            const char* oms;
        } lijnen[] = {{3, 4300, 1250, "Papier"},
                      {5, 12345, 2000, "Korting 10%"},
                      {7, 4300, 999, "Pap_ier"},
                      {9, 4400, 500, "Reclame's"},
                      {11, 4500, 700, "Diversen"}};
        for (const auto& l : lijnen)
            ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = l.regel,
                                                     .reken = l.reken,
                                                     .tegen = 1000,
                                                     .datum = "2024-03-0" + QString::number(l.regel % 9 + 1),
                                                     .centen = l.centen,
                                                     .oms = l.oms}));
    }
    // Starts at row 1 to skip the header. It reads up to the last row, so in the journal layout
    // the new-line row would be included; the tests call it on search results.
    static QStringList Kolom(frmBalans1New& s, int kolom) {
        QStringList t;
        for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
            t << s.MSHFlexGrid1->TextMatrix(r, kolom);
        return t;
    }
};

TEST_F(BalansZoekTest, GoToLineMovesToTheFirstLineAtOrPastTheNumber) {
    auto& s = Open("KAS");
    while (s.MSHFlexGrid1->Row() > 2)
        Toets(Qt::Key_Up);
    Toets(Qt::Key_0);
    ASSERT_TRUE(s.Text3_->isVisible());
    EXPECT_EQ(s.Label3_->text(), "Naar regel: ");
    EXPECT_EQ(s.Text3_->text(), "5") << "the current line is proposed";
    Typ("x");
    EXPECT_EQ(s.Text3_->text(), "") << "a letter empties the box";
    Toets(Qt::Key_Backspace);
    Typ("8");
    EXPECT_EQ(s.Text3_->text(), "8");
    Toets(Qt::Key_Return);
    EXPECT_FALSE(s.Text3_->isVisible());
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 4);
    EXPECT_EQ(s.Label1[1]->text(), "Regelnummer: 9");
    // Past the last line: the last stored line.
    Toets(Qt::Key_F10);
    ASSERT_TRUE(s.Text3_->isVisible()) << Staat(s).toStdString();
    EXPECT_EQ(s.Text3_->text(), "");
    Typ("99");
    EXPECT_EQ(s.Text3_->text(), "99") << "later digits are added";
    Typ("99");
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 5);
}

TEST_F(BalansZoekTest, SearchWaitsForTheLastKeyMatchesAsShownAndTakesPercentAndQuoteLiterally) {
    auto& s = Open("KAS");
    frmBalans1New::ZoekVertraging = 60000; // nothing runs until asked
    Toets(Qt::Key_F3);
    ASSERT_TRUE(s.Text3_->isVisible()) << Staat(s).toStdString();
    EXPECT_EQ(s.Label3_->text(), "Zoek naar: ");
    Typ("pap");
    EXPECT_EQ(s.Text3_->text(), "pap");
    // The heading of column 1 tells the two layouts apart: "Reken" in the journal, "Dagboek" in
    // the search results.
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(0, 1), "Reken") << "no search yet: the journal layout stands";
    s.ZoekNu();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(0, 1), "Dagboek");
    EXPECT_EQ(Kolom(s, K::Regel), QStringList({"3", "7"}));
    // "_" and "%" are letters of the word, not wildcards; a quote is just a character.
    for (const auto& [woord, regels] : std::vector<std::pair<QString, QStringList>>{{"p_", {"7"}},
                                                                                    {"10%", {"5"}},
                                                                                    {"e's", {"9"}},
                                                                                    {"12,50", {"3"}},
                                                                                    {"04-03-2024", {"3"}},
                                                                                    {"lange", {"5"}}}) {
        SCOPED_TRACE(woord.toStdString());
        // Empties the box directly, so each word is searched by itself and not added to the
        // previous one.
        s.Text3_->clear();
        Typ(woord);
        s.ZoekNu();
        EXPECT_EQ(Kolom(s, K::Regel), regels);
    }
    // Still the result of "lange", the last word of the loop. The journal name takes column 1
    // here, which puts the account in column 2.
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, 2), "12345") << "the whole account";
    s.Text3_->clear();
    Typ("zzz");
    s.ZoekNu();
    EXPECT_EQ(Paneel3(), "Geen gegevens gevonden.");
    // Esc brings the journal back.
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.Text3_->isVisible());
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(0, 1), "Reken");
    // The header, the five stored lines and the new-line row.
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 7);
    EXPECT_EQ(HuidigeMenuKnop, "menuknop1");
}

TEST_F(BalansZoekTest, EnterOnAFoundLineGoesBackToThatLineOfTheJournal) {
    auto& s = Open("KAS");
    Toets(Qt::Key_F3);
    Typ("recl");
    s.ZoekNu();
    ASSERT_EQ(Kolom(s, K::Regel), QStringList({"9"}));
    // Typing left the focus in the search box; Enter has to reach the grid to pick the found line.
    s.MSHFlexGrid1->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_FALSE(s.Text3_->isVisible());
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(0, 1), "Reken");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(s.MSHFlexGrid1->Row(), K::Regel), "9") << Staat(s).toStdString();
    EXPECT_EQ(s.Label1[1]->text(), "Regelnummer: 9");
}

TEST_F(BalansTest, F5NamesTheFirstInvoiceOutOfBalance) {
    // Invoice 5 balances only when VAT is counted: -121,00 + 100,00 + 21,00 = 0. Without it, 5
    // would be named before 6, which is off by 10,00 (-40,00 + 50,00).
    const struct {
        qint64 regel, reken, faktuur, centen, btw;
        const char* sub;
    } lijnen[] = {{1, 1600, 5, -12100, 0, "C"},
                  {2, 7001, 5, 10000, 2100, ""},
                  {3, 1600, 6, -4000, 0, "C"},
                  {4, 7001, 6, 5000, 0, ""}};
    for (const auto& l : lijnen)
        ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = l.regel,
                                                 .s = "INKOOP",
                                                 .soort = "I",
                                                 .reken = l.reken,
                                                 .sub = l.sub,
                                                 .faktuur = l.faktuur,
                                                 .centen = l.centen,
                                                 .btwCenten = l.btw}));
    Open("INKOOP");
    Toets(Qt::Key_F5);
    EXPECT_EQ(Paneel3(), "Factuur 6 is niet in evenwicht.");
    // Brings invoice 6 to -40,00 + 40,00 = 0, so the second F5 must find nothing to name.
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Bedrag=4000 WHERE Regel=4"));
    Toets(Qt::Key_F5);
    EXPECT_NE(Paneel3(), "Factuur 6 is niet in evenwicht.");
    EXPECT_FALSE(Paneel3().contains("niet in evenwicht")) << Paneel3().toStdString();
}

TEST_F(BalansTest, AJournalWithoutContraAccountClosesOnlyWhenBalanced) {
    // No contra account is given, so nothing offsets the 12,50 and the journal's balance shows it
    // with the sign turned.
    ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 1, .s = "MEMORI", .reken = 4300, .centen = 1250}));
    auto& s = Open("MEMORI");
    EXPECT_EQ(s.Label1[3]->text(), "Saldo  MEMORI  -12,50");
    // Esc on the new-line row and the close button are refused.
    Toets(Qt::Key_Escape);
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(Paneel3(), "Het dagboeksaldo is niet 0. U moet voor het afsluiten het dagboeksaldo 0 maken.");
    s.Command1_Click(0);
    EXPECT_TRUE(s.isVisible());
    // Balanced by a second line: the screen closes.
    ASSERT_TRUE(BoekingTest::Voeg(db(), Lijn{.regel = 2, .s = "MEMORI", .reken = 1090, .centen = -1250}));
    // Takes away the earlier refusal, so that a text printed by a failing check below belongs to
    // this second attempt.
    MDIForm1::Instance().VerwijderMededeling();
    s.Command1_Click(0);
    EXPECT_FALSE(s.isVisible()) << Paneel3().toStdString();
    EXPECT_TRUE(MenuRoute::Scherm(QString(SchermNaam::frmBoekhouding))->isEnabled());
    EXPECT_EQ(HuidigeMenuKnop, "menuknop1");
}

TEST_F(BalansZoekTest, OpenedFromTheMutationOverviewItStandsOnTheLineAndReturnsThere) {
    // The route hands out the address of this local form, so the form has to exist until the
    // booking screen has closed and returned to it.
    Form overzicht(QString(SchermNaam::frmMutatieOverZichtNew));
    MenuRoute::RegistreerScherm(QString(SchermNaam::frmMutatieOverZichtNew), [&] { return &overzicht; });
    // What the overview's Enter sets before it shows the booking screen.
    BoekingVanuitOverzicht = true;
    // The menu button to go back to: closing must make this the current one again.
    VorigeMenuKnop = "menuknop31";
    HuidigeMenuKnop = "menuknop1";
    HuidigDagboek = {"KAS", "N", "1000", "0"};
    HuidigDagboekDocNr = "J";
    HuidigRegelNummer = "7";
    // Opened through the menu route instead of the Open helper, because the globals set above
    // decide the journal and the line. They must be set before this call.
    ASSERT_TRUE(MenuRoute::ToonScherm(QString(SchermNaam::frmBalans1New)));
    auto& s = FormRegistry::Get<frmBalans1New>();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(s.MSHFlexGrid1->Row(), K::Regel), "7");
    // The lines add up to 54,49, yet closing is allowed, unlike in MEMORI, where no contra account
    // takes up the difference.
    s.Command1_Click(0); // the journal balances against its contra account
    EXPECT_FALSE(s.isVisible()) << Paneel3().toStdString();
    // Closing must reset the flag, or a later opening would still count as coming from the
    // overview.
    EXPECT_FALSE(BoekingVanuitOverzicht);
    EXPECT_EQ(HuidigeMenuKnop, "menuknop31");
    EXPECT_TRUE(overzicht.isVisible());
    overzicht.Unload();
}
