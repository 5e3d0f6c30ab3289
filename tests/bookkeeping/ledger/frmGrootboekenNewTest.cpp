#include "bookkeeping/ledger/frmGrootboekenNew.h"
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "bookkeeping/journals/module1ext_Dagboeken.h"
#include "bookkeeping/ledger/LedgerTestHelpers.h"
#include "bookkeeping/ledger/StandInSchermen.h"
#include "bookkeeping/ledger/module1ext_Grootboeken.h"
#include "shell/FormRegistry.h"
#include "shell/MenuRoute.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace module1ext;
using G = frmGrootboekenNew;

// The seeded accounts give the row numbers their meaning: row 1 is 1000, row 2 is 1300, row 3 is
// 2000, row 4 is 4000 and row 5 is 8000. An account added to SetUp with a lower number than 8000
// shifts the rows the tests steer to.
class frmGrootboekenNewTest : public LedgerSchermTest {
  protected:
    void SetUp() override {
        LedgerSchermTest::SetUp();
        // Amounts are in cents. The two previous-year amounts further down, -50000 and 50000,
        // cancel out, so the column's total is 0 until a test changes it.
        Rek({1000, "Kas", "A", 10, "", 125050});
        // The mark "D" makes this the collective account: choosing it in the mutation chooser
        // leads to the debtors' list instead of the overview, and a second account with a D is
        // refused.
        Rek({1300, "Debiteuren", "A", 13, "D"});
        Rek({2000, "Kapitaal", "Q", 20, "", 0, -50000});
        Rek({4000, "Huur", "K", 40});
        Rek({8000, "Omzet hoog", "O", 80, "", 0, 50000});
    }
    // The check on visibility is an EXPECT because GoogleTest's ASSERT macros can only be used in
    // functions returning void. The panel text is added to the failure, since a screen that did
    // not open may have said why there.
    G& Open(const char* item = "mnuGrootBoekRekeningenGrootboekrekeningen") {
        Kies(item);
        auto& s = FormRegistry::Get<G>();
        EXPECT_TRUE(s.isVisible()) << Paneel3().toStdString();
        // The focus handler is called directly, so that the keys a test types next arrive in the
        // grid.
        s.clsmshflexgrid.fg_GotFocus();
        return s;
    }
    // Takes the full width of the row, header row included, so a comparison also fails on a column
    // too many or too few.
    static QStringList Rij(G& s, int r) {
        QStringList t;
        for (int c = 0; c < s.MSHFlexGrid1->Cols(); ++c)
            t << s.MSHFlexGrid1->TextMatrix(r, c);
        return t;
    }
    // To that row with the arrow keys, the grid first taking the focus (as a click on it).
    static void NaarRij(G& s, int rij) {
        // After Druk the focus may still be on a button, where the arrow keys would not move the
        // grid's row.
        if (QApplication::focusWidget() != s.clsmshflexgrid.EditBox()) s.clsmshflexgrid.fg_GotFocus();
        // The loops end when the row is reached, so rij must be a row the cursor can stand on:
        // from 1 up to Rows() - 1.
        while (s.MSHFlexGrid1->Row() < rij)
            Toets(Qt::Key_Down);
        while (s.MSHFlexGrid1->Row() > rij)
            Toets(Qt::Key_Up);
    }
    // Presses a button by its index: 0 closes, and 1 to 3 depend on the screen's shape. In
    // maintenance they are enter, delete and change; in the settings they lead to the previous
    // year, the VAT account and the sign. The focus goes to the button itself, which is why a
    // further Enter can count as a second press.
    static void Druk(G& s, int knop) {
        s.Knop(knop)->setFocus();
        Toets(Qt::Key_Return);
    }
    // One line with the cursor, focus, action, edit text and panel, added to failure messages. The
    // focus widget and the edit box can both be null, in which case a dash is shown.
    QString Staat(G& s) {
        auto* fw = QApplication::focusWidget();
        return QStringLiteral("rij %1 kol %2 focus %3 actie '%4' tekst '%5' paneel '%6'")
            .arg(s.MSHFlexGrid1->Row())
            .arg(s.MSHFlexGrid1->Col())
            .arg(fw ? fw->objectName() : "-")
            .arg(HuidigeActie)
            .arg(s.clsmshflexgrid.EditBox() ? s.clsmshflexgrid.EditBox()->text() : "-")
            .arg(Paneel3());
    }
};

TEST_F(frmGrootboekenNewTest, MaintenanceListsTheChartWithItsAmountsAndRecomputesTotalsFirst) {
    int berekend = 0;
    // The replacement counts the call and computes nothing, so the amounts from SetUp reach the
    // grid unchanged: 125050 cents is shown as 1250,50.
    BerekenPeriodeCijfersActie = [&] {
        ++berekend;
        return true;
    };
    auto& s = Open();
    EXPECT_EQ(berekend, 1);
    EXPECT_EQ(HuidigeMenuKnop, "menuknop71");
    EXPECT_EQ(s.Caption(), "Grootboekrekeningen");
    EXPECT_EQ(s.HostTag(), "F3 Is actief");
    auto* g = s.MSHFlexGrid1;
    // The header row counts too: five accounts make six rows.
    ASSERT_EQ(g->Rows(), 6);
    EXPECT_EQ(Rij(s, 0), QStringList({"Reken", "Omschrijving", "Soort", "Groep", "Totaal", "Vorig jaar", "Rel", "ID"}));
    EXPECT_EQ(Rij(s, 1), QStringList({"1000", "Kas", "A", "10", "1250,50", "0,00", "", "1"}));
    EXPECT_EQ(Rij(s, 2), QStringList({"1300", "Debiteuren", "A", "13", "0,00", "0,00", "D", "2"}));
    EXPECT_EQ(Rij(s, 3)[5], "-500,00");
    QStringList knoppen;
    for (int i = 0; i < 4; ++i)
        knoppen << s.Knop(i)->text();
    EXPECT_EQ(knoppen, QStringList({"&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen"}));
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
}

TEST_F(frmGrootboekenNewTest, IncompleteAccountsGoAtLoadUnlessSomethingUsesThem) {
    // A report period is set, so the opening runs the totals computation (and its tidying) before
    // the screen's own.
    PeriodeVanDatum = BoekingsPeriodeVan = "01-01-2024";
    PeriodeTotDatum = BoekingsPeriodeTot = "31-12-2024";
    // Rows an entry left half-way: one nobody uses, one a booking line books against as its
    // contra account, one a journal uses, one a VAT code uses, one a line names as VAT account.
    ASSERT_TRUE(db().Exec("INSERT INTO TABELR (reken) VALUES (5000),(5100),(5200),(5300),(5400)"));
    // One booking line covers two of the uses, 5100 as contra account and 5400 as VAT account. Its
    // date lies inside the period, so its 1234 cents on account 1000 replace the seeded 125050
    // once the totals are computed.
    ASSERT_TRUE(BoekingTest::Voeg(
        db(),
        {.regel = 1, .reken = 1000, .tegen = 5100, .datum = "2024-02-01", .centen = 1234, .btwrek = 5400}));
    ASSERT_TRUE(db().Exec("INSERT INTO TABELC (boek, DB_Soort, Tegenreken) VALUES ('BANK','N',5200)"));
    ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_REK=5300 WHERE BTW_ID=5"));
    auto& s = Open();
    // The computation ran: the booked total replaced the stored one.
    EXPECT_EQ(db().Scalar("SELECT bedrag FROM TABELR WHERE reken=1000").toLongLong(), 1234);
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELR WHERE reken=5000"), 0);
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELR WHERE reken IN (5100,5200,5300,5400)"), 4);
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());

    // The year end's computation over all dates keeps them as well.
    frmBoekhouding::BepalenCenDSubAdminRekening();
    // The outcome is checked before the rows are counted, because accounts kept by a computation
    // that never completed would prove nothing.
    EXPECT_EQ(
        PeriodeCijfers::Bereken(db(), QDate(1900, 1, 1), QDate(9999, 12, 31), CenDSubAdminRekening).uitkomst,
        PeriodeCijfers::Uitkomst::Berekend);
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELR WHERE reken IN (5100,5200,5300,5400)"), 4);
}

TEST_F(frmGrootboekenNewTest, DeleteGuardsAndTheSecondPress) {
    // Each guard gets its own account: 4000 on row 4 becomes the account of a VAT code, and 2000
    // on row 3 the contra account of a journal. Account 8000 on row 5 stays unused and can be
    // deleted.
    ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_REK=4000 WHERE BTW_ID=5"));
    ASSERT_TRUE(db().Exec("INSERT INTO TABELC (boek, DB_Soort, Tegenreken) VALUES ('BANK','N',2000)"));
    auto& s = Open();
    const struct {
        int rij;
        const char* melding;
    } geweigerd[] = {
        {4, "U kunt deze grootboekrekening verwijderen als u die eerst uit de BTW-tabel verwijderd."},
        {3, "U moet eerst de tegenrekening uit boekingen verwijderen om te kunnen verwijderen."},
    };
    for (const auto& w : geweigerd) {
        NaarRij(s, w.rij);
        Druk(s, 2);
        EXPECT_EQ(Paneel3(), w.melding);
    }
    NaarRij(s, 5);
    Druk(s, 2);
    EXPECT_EQ(Paneel3(), "De rekening wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.");
    Toets(Qt::Key_Return); // the focus stayed on the button: the second press
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELR WHERE reken=8000"), 0);
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 5);
    // Starts at 1 to skip the header. The row count alone would not show that the right account
    // left the grid.
    for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
        EXPECT_NE(s.MSHFlexGrid1->TextMatrix(r, G::Reken), "8000");
}

TEST_F(frmGrootboekenNewTest, AKeyInTheGridBetweenThePressesAsksAgain) {
    auto& s = Open();
    NaarRij(s, 5);
    Druk(s, 2);
    // Up and then Down ends on row 5 again, so the second press concerns the same account as the
    // first. It is the typing in between that withdraws the pending delete, not a change of row.
    s.clsmshflexgrid.fg_GotFocus();
    Toets(Qt::Key_Up);
    Toets(Qt::Key_Down);
    Druk(s, 2);
    EXPECT_EQ(Paneel3(), "De rekening wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.");
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELR WHERE reken=8000"), 1);
}

// The account counts as booked when a line uses it as its own, contra or VAT account.
TEST_F(frmGrootboekenNewTest, AnAccountUsedAsContraOrVatAccountCannotBeDeleted) {
    std::vector<BoekingTest::Lijn> gevallen(3);
    // Each line uses 8000 in one role: as its own account, as contra account and as VAT account.
    // The last two are booked on 1000, so a guard that looks at Reken alone would let them
    // through.
    gevallen[0].regel = 1, gevallen[0].reken = 8000;
    gevallen[1].regel = 2, gevallen[1].reken = 1000, gevallen[1].tegen = 8000;
    gevallen[2].regel = 3, gevallen[2].reken = 1000, gevallen[2].btwrek = 8000;
    for (const auto& lijn : gevallen) {
        // Emptied in each round, so that the refusal can come only from the one line under test.
        ASSERT_TRUE(db().Exec("DELETE FROM TABELB"));
        ASSERT_TRUE(BoekingTest::Voeg(db(), lijn));
        auto& s = Open();
        NaarRij(s, 5);
        Druk(s, 2);
        EXPECT_EQ(Paneel3(), "Deze grootboekrekening kan niet verwijderd worden omdat er bedragen op zijn geboekt.")
            << lijn.regel;
        // A refusal must not count as the first of the two presses, or this second one would
        // delete the account.
        Druk(s, 2);
        EXPECT_EQ(Aantal("SELECT count(*) FROM TABELR WHERE reken=8000"), 1) << lijn.regel;
        // Unloaded so that the next round opens the screen anew with its own booking line.
        s.Unload();
    }
}



TEST_F(frmGrootboekenNewTest, TheSearchBoxListsAccountsWhoseNameHoldsTheText) {
    Rek({8100, "Omzet %laag", "O", 80});
    auto& s = Open();
    Toets(Qt::Key_F3);
    ASSERT_TRUE(s.Text3()->isVisible());
    // The list follows the typing without an Enter. Case is ignored: "omzet" finds "Omzet hoog"
    // and "Omzet %laag", which with the header makes three rows.
    Typ("omzet");
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 3);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, G::Reken), "8100");
    // The box now holds "omzet %". Taken as a wildcard, the % would still match "Omzet hoog" and
    // leave three rows; taken as a character it leaves 8100 alone, so two.
    Typ(" %");
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 2) << "the % is matched as itself";
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, G::Reken), "8100");
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.Text3()->isVisible());
    EXPECT_EQ(s.Label3()->text(), "<F3>=Zoek naar");
}


TEST_F(frmGrootboekenNewTest, SettingsRefuseTheFirstCloseEvenAtZero) {
    // With each previous-year amount at 0 the total is 0 as well, so the refusal of the first
    // close does not depend on a difference.
    ASSERT_TRUE(db().Exec("UPDATE TABELR SET bedragv=0"));
    auto& s = Open("mnuInstellingenGrootboekRekeningen");
    Druk(s, 0);
    EXPECT_TRUE(s.isVisible());
    Druk(s, 0);
    EXPECT_FALSE(s.isVisible());
}

// The mutation choosers open the overview of the chosen account (a relation list for a
// collective account) and come back to its row.
TEST_F(frmGrootboekenNewTest, MutationChoosersOpenTheOverviewOfTheChosenAccount) {
    static StandInScherm* overzicht = nullptr;
    static StandInScherm* debiteuren = nullptr;
    overzicht = new StandInScherm("frmMutatieOverZichtNew");
    debiteuren = new StandInScherm("frmDebiteurenNew");
    MenuRoute::RegistreerScherm("frmMutatieOverZichtNew", [] { return static_cast<Form*>(overzicht); });
    MenuRoute::RegistreerScherm("frmDebiteurenNew", [] { return static_cast<Form*>(debiteuren); });
    auto& s = Open("mnuMutatiesMutatieOverzicht");
    EXPECT_EQ(s.Caption(), "MutatieOverzicht op Regelnummer-Volgorde");
    EXPECT_FALSE(s.Knop(1)->isVisible());
    EXPECT_TRUE(s.Knop(0)->isVisible());
    // The cursor starts on row 1, so two steps down reach row 3, account 2000, which has no
    // collective mark and therefore leads to the overview.
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Return); // 2000
    EXPECT_EQ(overzicht->geopend, 1) << Staat(s).toStdString();
    EXPECT_EQ(s.cpMutatieZoekReken, 2000);
    EXPECT_EQ(s.GekozenRij, 3);
    EXPECT_FALSE(s.isVisible());
    overzicht->Unload();
    // Shown again without going through the menu, the chooser must return to the row kept in
    // GekozenRij. The step up that follows counts on this: from row 3 it lands on row 2, account
    // 1300.
    s.Show();
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 3);
    Toets(Qt::Key_Up);
    Toets(Qt::Key_Return); // 1300, a debtors' account
    EXPECT_EQ(debiteuren->geopend, 1) << Staat(s).toStdString();
    EXPECT_EQ(HuidigeSubAdmin, "D");
    debiteuren->Unload();
    delete overzicht;
    delete debiteuren;
}

TEST_F(frmGrootboekenNewTest, AChooserWhoseOverviewIsMissingSaysSoAndStays) {
    // A factory that yields null stands for a screen that cannot be opened. The chooser must then
    // stay visible, as hiding itself first would leave the user with no screen.
    MenuRoute::RegistreerScherm("frmMutatieOverZichtNew", [] { return static_cast<Form*>(nullptr); });
    auto& s = Open("mnuMutatieMutatieOverzichtopDatumVolgorde");
    EXPECT_EQ(s.Caption(), "MutatieOverzicht op Datum-Volgorde");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "Dit onderdeel is nog niet beschikbaar.");
    EXPECT_TRUE(s.isVisible());
}

// The picker of the booking screen, opened from a stand-in booking screen.
class GrootboekKiezerTest : public frmGrootboekenNewTest {
  protected:
    void SetUp() override {
        frmGrootboekenNewTest::SetUp();
        boeking = new StandInBoeking;
        MenuRoute::RegistreerScherm("frmBalans1New", [this] { return static_cast<Form*>(boeking); });
        boeking->Show();
        HuidigDagboek = {"KAS", "N"};
    }
    void TearDown() override {
        frmGrootboekenNewTest::TearDown();
        delete boeking.data(); // unless the main window took it along
    }
    // Sets the menu code directly instead of choosing a menu item, and does so before Show, since
    // the screen takes its shape from that code when it opens.
    G& OpenKiezer() {
        HuidigeMenuKnop = "menuknop1";
        auto& s = FormRegistry::Get<G>();
        s.Show();
        s.clsmshflexgrid.fg_GotFocus();
        return s;
    }
    QPointer<StandInBoeking> boeking;
};

TEST_F(GrootboekKiezerTest, EnterHandsTheAccountToTheBookingLineAndCloses) {
    // Must be set before the picker opens: it decides the row on which the cursor starts, here row
    // 4.
    VorigeRegelRekening = 4000;
    auto& s = OpenKiezer();
    EXPECT_EQ(s.Caption(), "");
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 4) << "the previous line's account";
    Toets(Qt::Key_Return);
    EXPECT_FALSE(s.isVisible()) << Staat(s).toStdString();
    EXPECT_EQ(boeking->MSHFlexGrid1->TextMatrix(1, 1), "4000");
    EXPECT_EQ(boeking->MSHFlexGrid1->TextMatrix(1, 2), "Huur");
    EXPECT_EQ(boeking->MSHFlexGrid1->TextMatrix(1, 7), "0");
    EXPECT_EQ(HuidigeKolom, 4);
    EXPECT_EQ(boeking->saldi, QStringList({"4000"}));
}

TEST_F(GrootboekKiezerTest, TheContraAccountOfANormalJournalIsRefused) {
    // The journal in use is KAS, while 1000 belongs to BANK: being the contra account of another
    // normal journal is enough for a refusal.
    ASSERT_TRUE(db().Exec("INSERT INTO TABELC (boek, DB_Soort, Tegenreken) VALUES ('BANK','N',1000)"));
    boeking->MSHFlexGrid1->SetTextMatrix(1, 1, "9999");
    // Index 1 is the account column. The cell holds 9999 and the saved text is 8000, so the check
    // below can tell a restored cell from one that was merely left alone.
    OudeRegelTeksten = {"", "8000"};
    auto& s = OpenKiezer();
    Toets(Qt::Key_Return); // row 1: 1000
    EXPECT_EQ(Paneel3(), "Dit is de tegenrekening van een DagBoek en die wordt automatisch geboekt.");
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(boeking->MSHFlexGrid1->TextMatrix(1, 1), "8000") << "the account cell gets back its former text";
    EXPECT_FALSE(MagDoorgaan);
}


TEST_F(frmGrootboekenNewTest, ANewAccountIsTypedInAndSavedWhole) {
    auto& s = Open();
    Druk(s, 1); // "&Invoeren"
    EXPECT_EQ(HuidigeActie, "Invoeren") << Staat(s).toStdString();
    Typ("1100");
    Toets(Qt::Key_Return);
    Typ("Bank");
    Toets(Qt::Key_Return);
    Typ("A");
    Toets(Qt::Key_Return);
    Typ("10");
    Toets(Qt::Key_Return);
    // Totaal and Vorig jaar are passed without typing and must still be stored as 0.
    Toets(Qt::Key_Return); // Totaal
    Toets(Qt::Key_Return); // Vorig jaar
    // Account 1300 already carries the D, so a second one is refused. This is the last field, and
    // the refusal there must leave nothing of 1100 in the table.
    Typ("d");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "Er kan maar een D worden ingevoerd in het rekeningschema.") << Staat(s).toStdString();
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELR WHERE reken=1100"), 0);
    // More backspaces than the one character needs, so that the field is certain to be empty
    // before the next letter.
    for (int i = 0; i < 3; ++i)
        Toets(Qt::Key_Backspace);
    Typ("c");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "De grootboekrekening 1100 Bank is aangemaakt/aangepast.") << Staat(s).toStdString();
    auto q = db().Query("SELECT naamrekeni, soort, groep, bedrag, bedragv, subadmin, beg_bal, jar_deb, jar_cre, sal_deb, "
                        "sal_cre FROM TABELR WHERE reken=1100");
    ASSERT_TRUE(q && q->next());
    QStringList waarden;
    for (int i = 0; i < 11; ++i)
        waarden << q->value(i).toString();
    // The lower-case c is stored as C. An SQL NULL would read as an empty text here, so the zeros
    // show that the amounts were really written.
    EXPECT_EQ(waarden, QStringList({"Bank", "A", "10", "0", "0", "C", "0", "0", "0", "0", "0"}));
}

// A number the chart already holds is refused, also when the grid does not show it (a search
// filter): the save would have overwritten that account.
TEST_F(frmGrootboekenNewTest, ANewAccountMayNotOverwriteAnExistingOne) {
    auto& s = Open();
    // The grid shows only the search result.
    s.clsmshflexgrid.fg_GotFocus();
    Toets(Qt::Key_F3);
    Typ("huur");
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(1, G::Reken), "4000") << Staat(s).toStdString();
    Druk(s, 1);
    Typ("8000");
    Toets(Qt::Key_Return);
    // The name is typed as well, so that a save slipping past the check would show up as
    // "Overschreven" in the stored row.
    Typ("Overschreven");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "Dit sleutelveld bestaat al.") << Staat(s).toStdString();
    EXPECT_EQ(db().Scalar("SELECT naamrekeni FROM TABELR WHERE reken=8000").toString(), "Omzet hoog");
}

TEST_F(frmGrootboekenNewTest, SettingsWritePreviousYearVatAccountAndSignAndCheckTheTotalAtClosing) {
    // Account 1701 is not in the seeded chart. That it can still be chosen below shows that the
    // drop-down is filled from the VAT codes and not from the accounts.
    ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_REK=1701 WHERE BTW_ID=1"));
    auto& s = Open("mnuInstellingenGrootboekRekeningen");
    EXPECT_EQ(HuidigeMenuKnop, "menuknop123");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(0, G::IBTWRek), "BTWRek");
    EXPECT_EQ(s.Knop(1)->text(), "&VorigJaar");
    EXPECT_EQ(s.MSHFlexGrid1->Col(), G::IVorigJaar);
    EXPECT_EQ(s.HostTag(), "");
    // Previous year of 1000: 12,50; Enter moves on to the next account.
    Typ("12,50");
    Toets(Qt::Key_Return);
    EXPECT_EQ(db().Scalar("SELECT bedragv FROM TABELR WHERE reken=1000").toLongLong(), 1250) << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, G::IVorigJaar), "12,50");
    // The VAT account of 1300.
    ASSERT_EQ(s.MSHFlexGrid1->Row(), 2) << Staat(s).toStdString();
    Druk(s, 2);
    EXPECT_EQ(s.MSHFlexGrid1->Col(), G::IBTWRek) << Staat(s).toStdString();
    // Chosen from the drop-down: the first VAT account listed is that of VAT code 1.
    Toets(Qt::Key_Down);
    // The first Enter takes the item from the opened list, and the second leaves the cell, which
    // stores it.
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    EXPECT_EQ(db().Scalar("SELECT btwreken FROM TABELR WHERE reken=1300").toLongLong(), 1701) << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, G::IBTWRek), "1701");
    // The sign of the row the cursor stands on, from its drop-down ("+", "-"): the second item.
    Druk(s, 3);
    EXPECT_EQ(s.MSHFlexGrid1->Col(), G::IPlusofMin) << Staat(s).toStdString();
    // Row and account are read before the keys are typed, because the Enter that stores a value
    // can move the cursor to the next account, as it did after the 12,50.
    const int rij = s.MSHFlexGrid1->Row();
    const QString rekening = s.MSHFlexGrid1->TextMatrix(rij, G::Reken);
    // The first Down opens the list on "+", the second moves to "-".
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    EXPECT_EQ(db().Scalar("SELECT PlusofMin FROM TABELR WHERE reken=?", {rekening}).toString(), "-")
        << Staat(s).toStdString();
    // The sum of the previous year is 12,50 - 500,00 + 500,00: the first close is refused.
    Druk(s, 0);
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(Paneel3(), "Het totaalbedrag van kolom 'Vorig Jaar' moet 0 zijn, maar het is momenteel -12,50 groot.");
    // The total is still not 0, yet the second press closes: the check warns and does not block.
    Druk(s, 0);
    EXPECT_FALSE(s.isVisible());
}


// Each opening of the picker starts the journal check afresh: a warning given in an earlier
// opening does not let a later mismatch pass unwarned.
TEST_F(GrootboekKiezerTest, TheJournalCheckWarnsAgainAtEachOpening) {
    boeking->past = false;
    boeking->waarschuwEenmaal = true;
    VorigeRegelRekening = 4000;
    auto& s = OpenKiezer();
    Toets(Qt::Key_Return);
    EXPECT_TRUE(s.isVisible()) << "the first Enter is warned";
    s.Unload();
    // Set again so that the second opening also starts on 4000 and both openings judge the same
    // account.
    VorigeRegelRekening = 4000;
    auto& t = OpenKiezer();
    Toets(Qt::Key_Return);
    EXPECT_TRUE(t.isVisible()) << "warned again after reopening";
    Toets(Qt::Key_Return);
    EXPECT_FALSE(t.isVisible()) << "the next Enter goes through";
    EXPECT_EQ(boeking->MSHFlexGrid1->TextMatrix(1, 1), "4000");
}

// Where booking entry goes on after the hand-back, and whether the line keeps its relation: by
// contra account, journal kind, collective mark and whether the line's amount settles the journal.
TEST_F(GrootboekKiezerTest, TheHandBackChoosesTheNextBookingColumn) {
    // The last two fields are the expected next column and the expected text of the relation cell.
    // In the first three cases, without a contra account, kind N goes to column 4 and kind V to
    // column 3, unless the account is a VAT account. In the cases with an amount of 10,00 the
    // relation is cleared when the document setting is "N" and kept when it is "J"; collective
    // account 1300 keeps it even with "N" and goes to column 3.
    const struct {
        qint64 rekening, tegen;
        const char *soort, *docNr, *bedrag;
        bool btw;
        int kolom;
        const char* relatie;
    } gevallen[] = {
        {4000, 0, "N", "J", "", false, 4, "R12"},
        {4000, 0, "V", "J", "", false, 3, "R12"},
        {4000, 0, "V", "J", "", true, 4, "R12"},
        {4000, 1000, "V", "J", "0", false, 3, "R12"},
        {4000, 1000, "N", "N", "10,00", false, 4, ""},
        {4000, 1000, "N", "J", "10,00", false, 4, "R12"},
        {4000, 1000, "V", "N", "10,00", false, 3, ""},
        {1300, 1000, "N", "N", "10,00", false, 3, "R12"},
    };
    for (const auto& g : gevallen) {
        // These variables outlive a round, so each case sets its full context again before opening
        // the picker.
        HuidigeTegenRekening = g.tegen;
        HuidigDagboek = {"MEMO", g.soort};
        HuidigDagboekDocNr = g.docNr;
        DagboekSaldo = platform::Bedrag();
        boeking->btwRekening = g.btw;
        // Refilled in each round, because an earlier case may have cleared the relation.
        boeking->MSHFlexGrid1->SetTextMatrix(1, 3, "R12");
        boeking->MSHFlexGrid1->SetTextMatrix(1, 7, g.bedrag);
        VorigeRegelRekening = g.rekening;
        auto& s = OpenKiezer();
        Toets(Qt::Key_Return);
        const std::string geval = std::to_string(g.rekening) + " " + std::to_string(g.tegen) + " " + g.soort + " " + g.docNr;
        EXPECT_FALSE(s.isVisible()) << geval << " " << Staat(s).toStdString();
        EXPECT_EQ(boeking->MSHFlexGrid1->TextMatrix(1, 1), QString::number(g.rekening)) << geval;
        EXPECT_EQ(HuidigeKolom, g.kolom) << geval;
        EXPECT_EQ(boeking->MSHFlexGrid1->TextMatrix(1, 3), g.relatie) << geval;
        // A case that failed leaves the picker open. Unloading it keeps that failure from carrying
        // over into the next case.
        if (s.isVisible()) s.Unload();
    }
}

// Opened from the journal dialog (Insert in its contra-account list), the chart is maintained as
// from the menu; closing it gives the dialog back its own menu code and refills its list.
TEST_F(frmGrootboekenNewTest, OpenedFromTheJournalDialogItRefillsItsContraAccountsOnClosing) {
    static StandInScherm* dagboek = nullptr;
    dagboek = new StandInScherm("frmDagBoek");
    MenuRoute::RegistreerScherm("frmDagBoek", [] { return static_cast<Form*>(dagboek); });
    for (const char* code : {"menuknop18", "menuknop19"}) {
        // While the chart is open under its own code, HuidigeSubKnop holds the dialog's code.
        // Closing moves it back to HuidigeMenuKnop and empties it, so that a later opening from
        // the menu is not mistaken for one from the dialog.
        HuidigeSubKnop = code;
        HuidigeMenuKnop = "menuknop71";
        ASSERT_TRUE(MenuRoute::ToonScherm("frmGrootboekenNew"));
        auto& s = FormRegistry::Get<G>();
        EXPECT_EQ(s.Caption(), "Grootboekrekeningen");
        EXPECT_EQ(s.Knop(1)->text(), "&Invoeren");
        s.clsmshflexgrid.fg_GotFocus();
        Druk(s, 0);
        EXPECT_FALSE(s.isVisible()) << code << Staat(s).toStdString();
        EXPECT_EQ(HuidigeMenuKnop, code);
        EXPECT_EQ(HuidigeSubKnop, "");
    }
    EXPECT_EQ(dagboek->herlezen, 2);
    // Opened under the dialog's own code, the chart is a bare list below the dialog's top.
    dagboek->Show();
    // The loop ended with "menuknop19" back in HuidigeMenuKnop, so this opening runs under the
    // dialog's code without setting it again.
    ASSERT_TRUE(MenuRoute::ToonScherm("frmGrootboekenNew"));
    auto& s = FormRegistry::Get<G>();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(s.Knop(i)->isVisible()) << i;
    EXPECT_GT(s.Venster()->y(), dagboek->Venster()->y());
    s.Unload();
    dagboek->Unload();
    delete dagboek;
}
