/*
 * Drives the cost centre screen and two account list screens through the menu and simulated keys,
 * then checks the grid, the status bar text and the database tables. The fixture refills TABELJ
 * before each test, and the tests add the bookings, accounts or groups they need. A cost centre
 * test starts with Open, which shows the screen and gives its grid the focus event. After that,
 * keys move the cursor or press buttons, so the order of the key presses is part of each scenario.
 */
#include "bookkeeping/ledger/frmKostenPlaatsNew.h"
#include "bookkeeping/ledger/LedgerTestHelpers.h"
#include "bookkeeping/ledger/StandInSchermen.h"
#include "bookkeeping/ledger/frmGrootboekenOmschrijvingNew.h"
#include "bookkeeping/ledger/frmGrootboekenmetSubadminNew.h"
#include "bookkeeping/ledger/module1ext_Grootboeken.h"
#include "shell/FormRegistry.h"
#include "shell/MenuRoute.h"

#include <QLineEdit>
#include <QPushButton>

using namespace module1ext;
using Kpn = frmKostenPlaatsNew;

class frmKostenPlaatsNewTest : public LedgerSchermTest {
  protected:
    void SetUp() override {
        LedgerSchermTest::SetUp();
        ASSERT_TRUE(db().Exec("DELETE FROM TABELJ"));
        // Code 3 is stored before code 1, so a list in stored order would fail the sorting checks.
        // Code 7 has no name and serves as the incomplete record.
        ASSERT_TRUE(db().Exec("INSERT INTO TABELJ (KPCode, KPtekst) VALUES (3,'Drie'),(1,'Een'),(7,NULL)"));
    }
    Kpn& Open() {
        Kies("mnuGrootboekRekeningenKostenPlaats");
        auto& s = FormRegistry::Get<Kpn>();
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // function must return a reference.
        EXPECT_TRUE(s.isVisible()) << Paneel3().toStdString();
        s.clsmshflexgrid.fg_GotFocus();
        return s;
    }
    // Presses a button by keyboard: Return goes to whatever has the focus, so the button must get
    // it first. In these tests button 1 adds, 2 deletes and 3 changes.
    static void Druk(Kpn& s, int knop) {
        s.Knop(knop)->setFocus();
        Toets(Qt::Key_Return);
    }
    // Describes cursor, focus, action and edit text for failure messages. A missing focus widget
    // or edit box is shown as "-", so it can be called in any state.
    QString Staat(Kpn& s) {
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

TEST_F(frmKostenPlaatsNewTest, ListsTheCostCentresByCodeWithoutIncompleteOnes) {
    auto& s = Open();
    EXPECT_EQ(s.Caption(), "Kostenplaats");
    // Three rows are the header plus codes 1 and 3.
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 3);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, Kpn::Code), "1");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, Kpn::Omschrijving), "Drie");
    // Opening the screen removes the nameless record from the table itself, not just from the
    // grid.
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELJ WHERE KPCode=7"), 0);
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
}

// The code's use is looked up at the press: a cost centre that booking lines carry is never
// deleted, also while the grid's last focus came during an entry.
TEST_F(frmKostenPlaatsNewTest, AUsedCodeIsRefusedAtThePressAndAFreeOneNeedsTwoPresses) {
    ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 1, .reken = 4000, .datum = "2024-02-01"}));
    // Without a WHERE clause this puts every booking line on cost centre 3.
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET KOSTPLAATS=3"));
    auto& s = Open();
    Toets(Qt::Key_Down); // code 3
    Druk(s, 3);          // a change: the grid's focus during it leaves the code changeable
    ASSERT_TRUE(MagWijzigen) << Staat(s).toStdString();
    Druk(s, 2);
    EXPECT_EQ(Paneel3(), "Deze kostenplaats kan niet verwijderd worden omdat er bedragen op zijn geboekt.");
    // A second press must not count as the confirmation that a free code needs; the record is
    // still there afterwards.
    Druk(s, 2);
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELJ WHERE KPCode=3"), 1);
    s.clsmshflexgrid.fg_GotFocus();
    Toets(Qt::Key_Up); // code 1
    Druk(s, 2);
    EXPECT_EQ(Paneel3(),
              "De kostenplaats wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.");
    // The first press only asked for confirmation; this Return is the second one and deletes. The
    // header and code 3 remain, hence two rows.
    Toets(Qt::Key_Return);
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELJ WHERE KPCode=1"), 0);
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 2);
}

TEST_F(frmKostenPlaatsNewTest, TheOnlyCostCentreLeavesAnEmptyRow) {
    // Code 7 disappears on opening, so code 1 is then the only one left.
    ASSERT_TRUE(db().Exec("DELETE FROM TABELJ WHERE KPCode=3"));
    auto& s = Open();
    Druk(s, 2);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELJ"), 0);
    // The grid keeps one blank row under the header when the table is empty.
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, Kpn::Code), "");
}

TEST_F(frmKostenPlaatsNewTest, AccountListsShowGroupNamesAndCollectiveAccounts) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELG"));
    Groep("A", 10, "Liquide middelen");
    Groep("O", 80, "Omzet");
    Rek({8000, "Omzet", "O", 80});
    Rek({1300, "Debiteuren", "A", 10, "D"});
    Rek({1000, "Kas", "A", 10});
    // No group K 40 is added here, so this account drops out of the groups list: four accounts
    // give three rows plus the header.
    Rek({4000, "Zonder groep", "K", 40});
    Kies("mnuGrootBoekRekeningenOmschrijvingvandeGroepen");
    auto& o = FormRegistry::Get<frmGrootboekenOmschrijvingNew>();
    ASSERT_TRUE(o.isVisible());
    EXPECT_EQ(o.Caption(), "Omschrijving van de Groepen");
    ASSERT_EQ(o.MSHFlexGrid1->Rows(), 4);
    const QStringList rij1 = {"A", "10", "1000", "Kas", "Liquide middelen", "1"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(o.MSHFlexGrid1->TextMatrix(1, c), rij1[c]);
    EXPECT_EQ(o.MSHFlexGrid1->TextMatrix(3, 2), "8000");
    o.clsmshflexgrid.fg_GotFocus();
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(o.isVisible());
    Kies("mnuGrootBoekRekeningenGrootboekrekeningenmetSubadministratie");
    auto& c = FormRegistry::Get<frmGrootboekenmetSubadminNew>();
    ASSERT_TRUE(c.isVisible());
    // Only 1300 was given a "D", so it is the single row under the header.
    ASSERT_EQ(c.MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(c.MSHFlexGrid1->TextMatrix(1, 0), "1300");
    EXPECT_EQ(c.MSHFlexGrid1->TextMatrix(1, 4), "D");
    c.Knop(0)->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_FALSE(c.isVisible());
}

TEST_F(frmKostenPlaatsNewTest, ANewCostCentreIsStoredWithItsName) {
    auto& s = Open();
    Druk(s, 1);
    Typ("12");
    Toets(Qt::Key_Return);
    // The apostrophe checks that a quote in the name reaches the table unchanged. The first Return
    // confirmed the code, the next one stores the record.
    Typ("Kantine O'Hara");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "De kostenplaats Kantine O'Hara is aangemaakt/aangepast.") << Staat(s).toStdString();
    EXPECT_EQ(db().Scalar("SELECT KPtekst FROM TABELJ WHERE KPCode=12").toString(), "Kantine O'Hara");
}

// F9 and F10 show the booking lines of the cost centre the cursor stands on, by line number or
// by date; without the overview screen the status bar says so.
TEST_F(frmKostenPlaatsNewTest, F9AndF10OpenTheOverviewOfTheCostCentre) {
    auto& s = Open();
    // A factory that returns null plays the part of an unavailable overview screen.
    MenuRoute::RegistreerScherm("frmMutatieOverZichtNew", [] { return static_cast<Form*>(nullptr); });
    Toets(Qt::Key_F9);
    EXPECT_EQ(Paneel3(), "Dit onderdeel is nog niet beschikbaar.");
    // Static, so that the lambda below can use it without a capture.
    static StandInScherm* overzicht = nullptr;
    overzicht = new StandInScherm("frmMutatieOverZichtNew");
    MenuRoute::RegistreerScherm("frmMutatieOverZichtNew", [] { return static_cast<Form*>(overzicht); });
    Toets(Qt::Key_Down); // code 3
    Toets(Qt::Key_F10);
    EXPECT_EQ(overzicht->geopend, 1) << Staat(s).toStdString();
    EXPECT_EQ(s.cpKostenPlaats, 3);
    EXPECT_EQ(s.cpVolgorde, 2);
    // The overview is closed before the next key; its counter keeps running, so the second opening
    // gives 2.
    overzicht->Unload();
    s.clsmshflexgrid.fg_GotFocus();
    Toets(Qt::Key_Up); // code 1
    Toets(Qt::Key_F9);
    EXPECT_EQ(overzicht->geopend, 2) << Staat(s).toStdString();
    EXPECT_EQ(s.cpKostenPlaats, 1);
    EXPECT_EQ(s.cpVolgorde, 1);
    overzicht->Unload();
    delete overzicht;
}
