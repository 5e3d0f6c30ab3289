/*
 * Checks rules that belong to single screens, by opening the test grid under a screen's name and
 * sending keys to it. Each list row holds one value more than the column headings name: the stored
 * key. The tests put the controller's shared state (action, column index, combo column, menu
 * button) in place before the key press, then read back the grid, the message panel or the tables
 * made in SetUp.
 */
#include "GridTestScherm.h"

using namespace module1ext;

namespace {

// Rules of single screens that need the administration's tables.
class SchermRegelsTest : public GridTest {
  protected:
    // The menu button set here is a default. Tests that depend on another one assign it after
    // SetUp, before their first key.
    void SetUp() override {
        GridTest::SetUp();
        HuidigeMenuKnop = "menuknop99";
        DatabaseVerbinding = std::make_unique<platform::Database>();
        ASSERT_TRUE(DatabaseVerbinding->Open(ScratchPath("regels.db"),
                                             platform::Database::OpenMode::CreateIfMissing));
        ASSERT_TRUE(DatabaseVerbinding->Exec("CREATE TABLE TABELR (bedrag INTEGER, bedragv INTEGER, reken "
                                             "INTEGER, naamrekeni TEXT, soort TEXT, "
                                             "groep INTEGER, beg_bal INTEGER, jar_deb INTEGER, jar_cre "
                                             "INTEGER, sal_deb INTEGER, sal_cre INTEGER)"));
        ASSERT_TRUE(DatabaseVerbinding->Exec("CREATE TABLE TABELW (btw_id INTEGER, btw_rek INTEGER)"));
    }
    // QVariant::toInt gives 0 for a null or non-numeric result, so a count that cannot be read
    // fails the tests here, which expect 1.
    int Aantal(const QString& sql, const QVariantList& p = {}) {
        return DatabaseVerbinding->Scalar(sql, p).toInt();
    }
};

TEST_F(SchermRegelsTest, EnterOnAVatCodeWithAnUnknownAccountMakesTheAccount) {
    auto& s = Open("frmBTWNew", {"Code", "Omschrijving", "Rekening"}, {7, 1, 7},
                   {{"1", "Hoog 'tarief'", "1600", "11"}});
    // The list offers only 1500, so the 1600 typed below is an unknown account. The quotes in the
    // description check that the new account's name reaches the table unchanged.
    s.comboItems = QStringList{"1500 BTW laag"};
    ComboKolom = 2;
    GridKolomIndex = 2;
    G().SetCol(2);
    C().fg_GotFocus();
    HuidigeActie = "Wijzigen";
    Box()->setText("1600");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELR WHERE reken = 1600 AND soort = 'P' AND groep = 91 AND "
                     "naamrekeni = ?",
                     {"BTW Hoog 'tarief'"}),
              1);
    EXPECT_NE(Paneel(), "Deze waarde is niet mogelijk. Kies PijlNeer om te zien welke waarde u kunt kiezen.");
    Toets(Qt::Key_Return); // the account exists now: nothing more is added
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELR"), 1);
}

TEST_F(SchermRegelsTest, EnterOutsideTheListOnVatPerAccountTellsTheRange) {
    DatabaseVerbinding->Exec("INSERT INTO TABELR (reken) VALUES (1500), (1510)");
    // Codes 2 and 3 point at accounts present in TABELR; code 1 points at 1400, which is not
    // there. The expected range of 2 to 3 leaves code 1 out.
    DatabaseVerbinding->Exec("INSERT INTO TABELW (btw_id, btw_rek) VALUES (1, 1400), (2, 1500), (3, 1510)");
    auto& s = Open("frmBTWIndelingNew", {"Rek", "Naam", "Btw"}, {7, 1, 7}, {{"8000", "Omzet", "2", "1"}});
    s.comboItems = QStringList{"2 laag", "3 hoog"};
    ComboKolom = 2;
    EersteInvoerKolom = 2;
    GridKolomIndex = 2;
    G().SetCol(2);
    C().fg_GotFocus();
    HuidigeActie = "Wijzigen";
    Box()->setText("7");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel(), "Deze waarde is niet mogelijk. De laagste waarde is 2 en de hoogste is 3.");
    EXPECT_EQ(Box()->text(), "2"); // the old text is back
    EXPECT_TRUE(RegelOpen);
}

TEST_F(SchermRegelsTest, BookingScreenPassesPageKeysAndRefusesItsKeyColumn) {
    auto& s = Open("frmBalans1New", {"Nr", "Rek"}, {7, 7},
                   {{"1", "8000", "11"}, {"2", "1000", "12"}, {"3", "", ""}});
    HuidigeMenuKnop = "menuknop1";
    GridKolomIndex = 0;
    G().SetRow(1);
    C().fg_EnterCell();
    // From row 1 End goes to row 3, although that row is empty and has no key. The screen has also
    // seen the key, as code 35.
    Toets(Qt::Key_End);
    EXPECT_EQ(G().Row(), 3);
    EXPECT_EQ(s.toetsen, std::vector<int>{35});
    // Esc on the last row in column 0 presses Afsluiten.
    Toets(Qt::Key_Escape);
    EXPECT_EQ(s.klikken, std::vector<int>{0});
    // Insert on the booking menu starts a new line.
    Toets(Qt::Key_Insert);
    EXPECT_EQ(HuidigeActie, "Invoeren");
}

TEST_F(SchermRegelsTest, TypeAheadOnTheAccountListSortsOnTheDescription) {
    auto& s = Open("frmGrootboekenNew", {"Rek", "Omschrijving"}, {7, 1},
                   {{"8000", "Omzet", "1"}, {"1000", "Kas", "2"}, {"1100", "Bank", "3"}});
    HuidigeMenuKnop = "menuknop71";
    LijstModus = true;
    GridKolomIndex = 0;
    G().SetRow(1);
    C().fg_EnterCell();
    // K sorts the list on column 1 and lands on Kas, so the column moves from 0 to 1 as well.
    Toets(Qt::Key_K);
    EXPECT_EQ(s.Kolom(1), (QStringList{"Bank", "Kas", "Omzet"}));
    EXPECT_EQ(G().Col(), 1);
    EXPECT_EQ(G().TextMatrix(G().Row(), 1), "Kas");
    // A digit is no type-ahead there.
    GridKolomIndex = 0;
    C().fg_EnterCell();
    // Clears the search text, so that the digit is judged alone and not together with the K typed
    // before.
    ZoekTekst.clear();
    Toets(Qt::Key_1);
    EXPECT_EQ(G().Col(), 0);
}

} // namespace
