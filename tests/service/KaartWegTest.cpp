// The customer and machine cards on the road a user takes: a customer picked in the customer
// list or an overview, the machine buttons of the home screen, the cards' "Wijzig" and "Verwijder",
// a new customer, plan weeks entered for machines without weeks, a service visit entered and
// deleted, and the PostCode overview. Each checks the tables and what the home screen shows.
#include "ServiceTestHelpers.h"

#include "platform/FlexGrid.h"
#include "service/frmKlantIVW.h"
#include "service/frmKlantenNew.h"
#include "service/frmMachineIVW.h"
#include "service/frmOverZichtenNew.h"
#include "service/frmPlanWeek.h"
#include "service/frmPlanWeekOverzichtNew.h"
#include "service/frmServiceIVW.h"
#include "service/frmVorerezIrerized.h"
#include "shell/FormRegistry.h"
#include "support/WachtTot.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace module1ext;

// Drives the screens with real clicks and keys, then compares the stored rows and the home
// screen's cards. Most tests follow one path: KiesUitLijst puts a customer on the home screen,
// MachineKnop opens a card for the machine shown there, and TweeKeer confirms it. The chosen
// customer, machine number and plan week are state shared between the screens, so a test must pick
// before it presses a button. The starting data is kept except in the last test: customers 10.001,
// 10.002 and 10.003 are the first three rows of the list, and a customer added with a higher
// number comes fourth.
class KaartWegTest : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        StartService();
    }
    frmVorerezIrerized& Thuis() { return FormRegistry::Get<frmVorerezIrerized>(); }
    static void Toets(Qt::Key key) {
        // The key goes to whatever has the focus at that moment, so some widget must have it.
        // Handling the events before returning lets a focus move finish, and the next key then
        // lands in the next box.
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    }
    static void Typ(const QString& t) {
        for (QChar c : t) {
            // toLatin1 limits this to Latin-1 text; digits and plain letters are what the tests
            // type with it.
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QApplication::processEvents();
        }
    }
    static void Klik(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    // The customer list from its menu item: `omlaag` rows down from the first, Enter, then
    // "Afsluiten", as the road goes.
    void KiesUitLijst(int omlaag) {
        MDIForm1::Instance().MenuGekozen("mnuRelatiescherm");
        auto& l = FormRegistry::Get<frmKlantenNew>();
        // A failed ASSERT leaves this helper but not the test that called it, which runs on. A
        // caller that depends on the pick therefore checks the customer on the home screen itself.
        ASSERT_TRUE(l.isVisible());
        QApplication::processEvents();
        // Counts from the first row: 0 takes 10.001, and 3 takes the fourth customer, such as an
        // added 10.009.
        for (int i = 0; i < omlaag; ++i)
            Toets(Qt::Key_Down);
        Toets(Qt::Key_Return);
        Klik(l.Knop(frmKlantenNew::Afsluiten));
        ASSERT_FALSE(l.isVisible());
    }
    // A machine button of the home screen; the machine card when it opened.
    frmMachineIVW* MachineKnop(int knop) {
        Klik(Thuis().Command1[knop]);
        // Get hands out the card whether or not the button opened it, so visibility decides. Null
        // means that the button was refused, which one of the tests expects.
        auto& m = FormRegistry::Get<frmMachineIVW>();
        return m.isVisible() ? &m : nullptr;
    }
    // One click does not finish a card: the tests expect it to be closed, or its follow-up screen
    // to be open, only after the second click on the same button.
    static void TweeKeer(QPushButton* b) {
        Klik(b);
        Klik(b);
    }
    static QString Machines(const QString& klant) {
        QStringList out;
        // Gives for example "1:EEN 2:TWEE 3:DRIE", so one comparison covers the numbering, the
        // serial numbers and the number of rows.
        auto q = Db().Query("SELECT Field3 || ':' || Field4 FROM Machine WHERE Field2 = ? ORDER BY Field3",
                            {klant});
        while (q->next())
            out << q->value(0).toString();
        return out.join(' ');
    }
    static QString Bezoeken(const QString& klant) {
        // The inner SELECT sorts before group_concat joins, which keeps the text comparable. A
        // customer without visits gives NULL and so an empty string.
        return Waarde("SELECT group_concat(Field3 || '=' || Field4, ' ') FROM (SELECT Field3, Field4 FROM "
                      "ServHis WHERE Field2 = ? ORDER BY Field3, Field4)",
                      {klant})
            .toString();
    }
    // Customer 10.009 with three machines and a visit on each.
    void DrieMachines() {
        // Serial number and visit date differ for each machine, so after a renumbering it can
        // still be seen which machine and which visit moved where.
        Klant("10.009", "Drie Machines", 3);
        MachineRij("10.009", "1", "002.0010", "EEN");
        MachineRij("10.009", "2", "002.0020", "TWEE");
        MachineRij("10.009", "3", "002.0010", "DRIE");
        Bezoek("10.009", "1", "2025-01-01");
        Bezoek("10.009", "2", "2025-02-02");
        Bezoek("10.009", "3", "2025-03-03");
    }
};

TEST_F(KaartWegTest, AfterAPickFromTheCustomerListTheMachineButtonsActOnTheShownMachine) {
    DrieMachines();
    auto& s = Thuis();
    // 10.001 on the card and its machine 2 current; then 10.009 picked with Enter and the list
    // closed with "Afsluiten": the card shows machine 1 of 10.009.
    KiesUitLijst(0);
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(0, 1), "10.001");
    Klik(s.Command1[0]);
    // Leaves the shared machine number at 2 on purpose. If the next pick did not bring it back to
    // 1, the buttons would act on machine 2 of 10.009 while the card shows machine 1.
    ASSERT_EQ(HuidigMachineNummer, 2);
    KiesUitLijst(3);
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(0, 1), "10.009");
    ASSERT_EQ(s.MSHFlexGrid2->TextMatrix(3, 1), "EEN");

    // An unchanged "Wijzig Machine" rewrites machine 1 with its own values, nothing else.
    auto* m = MachineKnop(3);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Text1(frmMachineIVW::Serie)->text(), "EEN");
    TweeKeer(m->Command1(0));
    ASSERT_FALSE(m->isVisible()) << Paneel3().toStdString();
    EXPECT_EQ(Machines("10.009"), "1:EEN 2:TWEE 3:DRIE");
    // Machine 2 is the row a leftover number would overwrite. Its article number differs from that
    // of machine 1, so such a write would show here.
    EXPECT_EQ(Waarde("SELECT Field1 FROM Machine WHERE Field2 = '10.009' AND Field3 = '2'").toString(),
              "002.0020");

    // "VerWijder Machine" deletes the shown machine 1 with its visit; 2 and 3 move down.
    m = MachineKnop(4);
    ASSERT_TRUE(m);
    TweeKeer(m->Command1(0));
    ASSERT_FALSE(m->isVisible()) << Paneel3().toStdString();
    EXPECT_EQ(Machines("10.009"), "1:TWEE 2:DRIE");
    // The visits move with their machines: that of 2025-01-01 is gone, 2025-02-02 goes from
    // machine 2 to 1 and 2025-03-03 from 3 to 2.
    EXPECT_EQ(Bezoeken("10.009"), "1=2025-02-02 2=2025-03-03");
    // The machine count kept with the customer must follow the delete, from 3 to 2; it is stored
    // apart from the Machine rows.
    EXPECT_EQ(Waarde("SELECT Field32 FROM Klanten WHERE Field1 = '10.009'").toString(), "2");
    // The customer shown before 10.009 must keep both machines.
    EXPECT_EQ(Machines("10.001"), "1:AF2-0001 2:ZF-7781");
    EXPECT_EQ(s.MSHFlexGrid2->TextMatrix(3, 1), "TWEE");
}

TEST_F(KaartWegTest, AfterAnOverviewsAfsluitenADeleteTakesOnlyTheShownMachine) {
    DrieMachines();
    auto& s = Thuis();
    MDIForm1::Instance().MenuGekozen("mnuRappRelatienummer");
    auto& o = FormRegistry::Get<frmOverZichtenNew>();
    ASSERT_TRUE(o.isVisible());
    QApplication::processEvents();
    int rij = 1;
    // Searches by number instead of assuming a position; the ASSERT after the loop stops the test
    // when the customer is not listed.
    while (rij < o.MSHFlexGrid1->Rows() && o.MSHFlexGrid1->TextMatrix(rij, 0) != "10.009")
        ++rij;
    ASSERT_LT(rij, o.MSHFlexGrid1->Rows());
    const QRect cel = o.MSHFlexGrid1->visualRect(o.MSHFlexGrid1->model()->index(rij, 1));
    QTest::mouseClick(o.MSHFlexGrid1->viewport(), Qt::LeftButton, {}, cel.center());
    QApplication::processEvents();
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(0, 1), "10.009");
    // The click on the row may already have closed the overview, so its button is pressed only
    // while it is still open.
    if (o.isVisible()) Klik(o.Knop(frmOverZichtenNew::Afsluiten));
    ASSERT_EQ(s.MSHFlexGrid2->TextMatrix(3, 1), "EEN");

    auto* m = MachineKnop(4);
    ASSERT_TRUE(m);
    TweeKeer(m->Command1(0));
    EXPECT_EQ(Machines("10.009"), "1:TWEE 2:DRIE");
    EXPECT_EQ(Bezoeken("10.009"), "1=2025-02-02 2=2025-03-03");
}

TEST_F(KaartWegTest, AChangeOrDeleteWithoutAMachineOnTheCardIsRefused) {
    // The count says two machines, the rows hold none of number 1: the machine card stays empty.
    Klant("10.008", "Telt Verkeerd", 2);
    // Number 2 exists and number 1 does not, while a visit is stored for number 1. A delete that
    // went ahead for machine 1 could take that visit, which the checks at the end would show.
    MachineRij("10.008", "2", "002.0010", "ALLEEN");
    Bezoek("10.008", "1", "2025-04-04");
    KiesUitLijst(3);
    auto& s = Thuis();
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(0, 1), "10.008");
    ASSERT_EQ(s.MSHFlexGrid2->TextMatrix(3, 1), "");
    for (int knop : {3, 4}) {
        // Clears the message first, so that the second button cannot pass on the refusal left by
        // the first.
        WisMelding();
        EXPECT_FALSE(MachineKnop(knop)) << knop;
        EXPECT_TRUE(RodeMelding()) << knop;
        EXPECT_TRUE(Paneel3().startsWith("Er staat geen machine op de kaart")) << Paneel3().toStdString();
    }
    EXPECT_EQ(Machines("10.008"), "2:ALLEEN");
    EXPECT_EQ(Bezoeken("10.008"), "1=2025-04-04");
}

TEST_F(KaartWegTest, CardsKeepStoredValuesWholeAndLimitOnlyWhatIsTyped) {
    // 10.002's one machine stands in the "Technische ruimte" (17 characters; the box takes 16).
    Exec("UPDATE Klanten SET Field25 = 'Installatiebedrijf' WHERE Field1 = '10.002'");
    KiesUitLijst(1);
    auto& s = Thuis();
    ASSERT_EQ(s.MSHFlexGrid2->TextMatrix(4, 1), "Technische ruimte");

    // The machine card: an unchanged "Wijzig" keeps the location whole.
    auto* m = MachineKnop(3);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Text1(4)->text(), "Technische ruimte");
    TweeKeer(m->Command1(0));
    ASSERT_FALSE(m->isVisible()) << Paneel3().toStdString();
    // The save turns the location into capitals but must not shorten it: all 17 characters come
    // back.
    EXPECT_EQ(Waarde("SELECT Field5 FROM Machine WHERE Field2 = '10.002' AND Field3 = '1'").toString(),
              "TECHNISCHE RUIMTE");
    // Typing stops at the 20 characters the column holds, and the status bar says so.
    m = MachineKnop(3);
    ASSERT_TRUE(m);
    // Selects the old text so that typing replaces it. Appended to the 17 characters already
    // there, only three more would fit.
    QTest::keyClick(m->Text1(4), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(m->Text1(4), "KELDERVERDIEPING ACHTER");
    // The typed text has 23 characters: "KELDERVERDIEPING" is 16, the space makes 17 and "ACH"
    // fills the 20, so "TER" is dropped.
    EXPECT_EQ(m->Text1(4)->text(), "KELDERVERDIEPING ACH");
    EXPECT_EQ(Paneel3(),
              QString("Dit vak neemt ten hoogste 20 tekens; wat verder getypt is, staat er niet in."));
    Klik(m->Command1(1));

    // The customer card from its menu item: the branch stays whole through an unchanged save.
    MDIForm1::Instance().MenuGekozen("mnuRelatieWijzigen");
    auto& k = FormRegistry::Get<frmKlantIVW>();
    ASSERT_TRUE(k.isVisible());
    EXPECT_EQ(k.Text1(frmKlantIVW::Branche)->text(), "Installatiebedrijf");
    TweeKeer(k.Command1(0));
    ASSERT_FALSE(k.isVisible()) << Paneel3().toStdString();
    EXPECT_EQ(Waarde("SELECT Field25 FROM Klanten WHERE Field1 = '10.002'").toString(), "Installatiebedrijf");
    // Row 24 of the home screen's customer grid shows Field25, as row 0 shows Field1; the card
    // must show the whole value after the save too.
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(24, 1), "Installatiebedrijf");
}

TEST_F(KaartWegTest, EmptyAndNullPlanWeeksAlikeTakeTheCustomersWeeks) {
    // 10.003 has no machines and no weeks. One machine through the card without plan weeks, one
    // stored earlier with NULL weeks.
    KiesUitLijst(2);
    auto& s = Thuis();
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(0, 1), "10.003");
    auto* m = MachineKnop(2);
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->Combo1()->isVisible());
    m->Combo1()->setEditText("AF-200");
    Toets(Qt::Key_Return);
    TweeKeer(m->Command1(0));
    ASSERT_FALSE(m->isVisible()) << Paneel3().toStdString();
    // The card has to store an empty text here and not NULL, otherwise the two kinds of missing
    // week would not both be present below.
    EXPECT_EQ(Waarde("SELECT Field19 IS NULL FROM Machine WHERE Field2 = '10.003'").toInt(), 0);
    Exec("INSERT INTO Machine (Field1, Field2, Field3, Field4, Field19) VALUES ('002.0010', '10.003', '2', "
         "'OUD', NULL)");
    // The row inserted directly does not raise the customer's machine count, so it is set by hand;
    // picking the customer again then loads the new state.
    Exec("UPDATE Klanten SET Field32 = '2' WHERE Field1 = '10.003'");
    KiesUitLijst(2);

    // The weeks typed through the machine summary's header reach both machines.
    auto* kop = s.ListView2->header();
    // The middle of the third header section, in coordinates of the header's viewport. The click
    // has to fall inside that section to open the plan-week screen.
    const QPoint p(kop->sectionViewportPosition(2) + kop->sectionSize(2) / 2, kop->height() / 2);
    QTest::mouseClick(kop->viewport(), Qt::LeftButton, {}, p);
    QApplication::processEvents();
    auto& plan = FormRegistry::Get<frmPlanWeek>();
    ASSERT_TRUE(plan.isVisible());
    // Two digits with a leading zero, taken from today's date so that the typed weeks do not fall
    // into the past as years go by. In 2025 `jaar` is "25" and `volgend` "26".
    const QString jaar = QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0'));
    const QString volgend =
        QStringLiteral("%1").arg((QDate::currentDate().year() + 1) % 100, 2, 10, QLatin1Char('0'));
    // Typed without the hyphen: "1225" ends up as "12-25". The first two Returns each close a
    // week, the third finishes the screen.
    Typ("12" + jaar);
    Toets(Qt::Key_Return);
    Typ("40" + volgend);
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    ASSERT_FALSE(plan.IsLoaded()) << Paneel3().toStdString();
    const QString weken = "12-" + jaar + " 40-" + volgend;
    // group_concat leaves out NULLs, so a machine that was passed over would make the text shorter
    // or leave an empty part instead of the same weeks twice.
    EXPECT_EQ(Waarde("SELECT group_concat(Field19, '/') FROM (SELECT Field19 FROM Machine WHERE Field2 = "
                     "'10.003' ORDER BY Field3)")
                  .toString(),
              weken + "/" + weken);
    // The 4 agrees with two weeks for each of two machines.
    EXPECT_EQ(Waarde("SELECT Field27 || '|' || Field33 FROM Klanten WHERE Field1 = '10.003'").toString(),
              weken + "|4");
}

TEST_F(KaartWegTest, ANewCustomerHasTheButtonsOfAShownCustomerAfterTheSave) {
    auto& s = Thuis();
    // No customer has been picked yet, so these buttons must be off; otherwise the checks after
    // the save would prove nothing.
    for (auto* b : s.Command2)
        ASSERT_FALSE(b->isEnabled());
    MDIForm1::Instance().MenuGekozen("mnuRelatieInvoeren");
    auto& k = FormRegistry::Get<frmKlantIVW>();
    ASSERT_TRUE(k.isVisible());
    // The number is proposed by the card, so it is read before the save and used to find the new
    // row.
    const QString nummer = k.Text1(frmKlantIVW::Nummer)->text();
    Toets(Qt::Key_Return); // the proposed number
    Typ("Nieuwe Klant");
    TweeKeer(k.Command1(0));
    ASSERT_FALSE(k.isVisible()) << Paneel3().toStdString();
    EXPECT_EQ(Waarde("SELECT Field2 FROM Klanten WHERE Field1 = ?", {nummer}).toString(), "Nieuwe Klant");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(0, 1), nummer);
    // Call, mail, report and agenda; a visit needs a machine first.
    for (int i : {0, 1, 2, 4})
        EXPECT_TRUE(s.Command2[i]->isEnabled()) << i;
    EXPECT_FALSE(s.Command2[3]->isEnabled());
    EXPECT_TRUE(s.Command1[2]->isEnabled());
    // Changing (3) and deleting (4) need a machine on the card; for a customer without machines,
    // adding one (2) is the way on.
    for (int i : {0, 1, 3, 4})
        EXPECT_FALSE(s.Command1[i]->isEnabled()) << i;
}

TEST_F(KaartWegTest, DeletingAServiceVisitPutsBackThePlanWeeksItRolled) {
    Exec("INSERT INTO Monteur (ID, MonteurNaam, MonteurKort, MonteurTelefoon) VALUES (1, 'Piet Bakker', 'PB', "
         "'06-1')");
    Exec("UPDATE Machine SET Field19 = '12-25' WHERE Field2 = '10.001' AND Field3 = '2'");
    // One text for everything the visit may alter: the customer's weeks, the status, and the weeks
    // of each machine in number order, separated by "/".
    auto weken = [] {
        return Waarde("SELECT Field27 || '|' || Field30 || '|' || "
                      "(SELECT group_concat(Field19, '/') FROM (SELECT Field19 FROM Machine WHERE Field2 = "
                      "'10.001' ORDER BY Field3)) FROM Klanten WHERE Field1 = '10.001'")
            .toString();
    };
    const QString voor = weken();
    ASSERT_EQ(voor, "12-25 38-25|wacht|12-25 38-25/12-25");

    // Week 12-25 picked in the plan-week overview, then "Service Invoeren" with a servicebeurt.
    MDIForm1::Instance().MenuGekozen("mnuPlanning");
    auto& o = FormRegistry::Get<frmPlanWeekOverzichtNew>();
    ASSERT_TRUE(o.isVisible());
    int rij = 1;
    // The number alone is not enough: the customer has two plan weeks, and the row of 12-25 is the
    // one to be chosen.
    while (rij < o.MSHFlexGrid1->Rows() &&
           !(o.MSHFlexGrid1->TextMatrix(rij, 0) == "10.001" && o.MSHFlexGrid1->TextMatrix(rij, 1) == "12-25"))
        ++rij;
    ASSERT_LT(rij, o.MSHFlexGrid1->Rows());
    const QRect cel = o.MSHFlexGrid1->visualRect(o.MSHFlexGrid1->model()->index(rij, 2));
    QTest::mouseClick(o.MSHFlexGrid1->viewport(), Qt::LeftButton, {}, cel.center());
    QApplication::processEvents();
    // Puts the keyboard on the grid itself, so that the Return that follows chooses the row.
    o.MSHFlexGrid1->setFocus();
    Toets(Qt::Key_Return);
    ASSERT_TRUE(WachtTot([&] { return !o.isVisible(); }, 3000));
    // The chosen week travels to the visit through this shared variable, so it must be set before
    // "Service Invoeren" is pressed.
    ASSERT_EQ(GekozenPlanWeek, "12-25");
    Klik(Thuis().Command2[3]);
    auto& v = FormRegistry::Get<frmServiceIVW>();
    ASSERT_TRUE(v.isVisible());
    ASSERT_EQ(QApplication::focusWidget(), v.MaskEdBox1());
    // Day, month, year without separators: it is stored as 2025-10-02, the date by which the new
    // visit is looked up below.
    Typ("02102025");
    Toets(Qt::Key_Return);
    ASSERT_TRUE(v.Combo1()->isVisible());
    v.Combo1()->setEditText("Piet Bakker");
    Toets(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), v.Text1(frmServiceIVW::ServiceBeurt));
    // Return in the empty box fills in "SB", which marks the visit as a servicebeurt.
    Toets(Qt::Key_Return);
    ASSERT_EQ(v.Text1(frmServiceIVW::ServiceBeurt)->text(), "SB");
    TweeKeer(v.Command1(0));
    auto& plan = FormRegistry::Get<frmPlanWeek>();
    ASSERT_TRUE(plan.isVisible());
    // The second click on the visit card brings up the plan-week screen; this button accepts the
    // weeks it proposes, and only then does the visit card close.
    Klik(plan.Command1[0]);
    ASSERT_TRUE(WachtTot([&] { return !v.isVisible(); }, 3000));
    // Only the chosen week rolls: 12-25 becomes 12-26, the same week a year later, for the
    // customer and both machines. 38-25 stays, and the status goes from "wacht" to "klaar".
    ASSERT_EQ(weken(), "12-26 38-25|klaar|12-26 38-25/12-26");
    const auto id = Waarde("SELECT ID FROM ServHis WHERE Field2 = '10.001' AND Field4 = '2025-10-02'");
    ASSERT_TRUE(id.isValid());

    // The new line selected in the history list and deleted through its menu item.
    auto* lijst = Thuis().ListView1;
    QTreeWidgetItem* regel = nullptr;
    // Column 12 of a history line holds the ID of its ServHis row, which points to exactly this
    // visit whatever the order of the list.
    for (int i = 0; i < lijst->topLevelItemCount(); ++i)
        if (lijst->topLevelItem(i)->text(12) == id.toString()) regel = lijst->topLevelItem(i);
    ASSERT_TRUE(regel);
    QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, lijst->visualItemRect(regel).center());
    QApplication::processEvents();
    // The menu item works on the selected line, so the selection is checked before the delete is
    // started.
    ASSERT_TRUE(regel->isSelected());
    MDIForm1::Instance().MenuGekozen("mnuServHisVerwijderen");
    QApplication::processEvents();
    auto& d = FormRegistry::Get<frmServiceIVW>();
    ASSERT_TRUE(d.isVisible());
    TweeKeer(d.Command1(0));
    ASSERT_TRUE(WachtTot([&] { return !d.isVisible(); }, 3000)) << Paneel3().toStdString();
    EXPECT_EQ(Aantal("SELECT count(*) FROM ServHis WHERE ID = ?", {id}), 0);
    // Weeks, status and machine weeks must all equal the text taken before the visit was entered.
    EXPECT_EQ(weken(), voor);
    EXPECT_EQ(Aantal("SELECT count(*) FROM PlanWeekRol"), 0);
}

TEST_F(KaartWegTest, ThePostCodeOverviewSkipsUntypedMachinesAndShowsNoYearlyVisitsEmpty) {
    // The overview lists customers from the whole table, so the starting data has to go before
    // exact rows and totals can be expected.
    Leeg();
    Klant("10.001", "A", 2);
    Exec("UPDATE Klanten SET Field33 = '2' WHERE Field1 = '10.001'");
    MachineRij("10.001", "1");
    MachineRij("10.001", "2");
    Klant("10.002", "B", 1);
    Exec("INSERT INTO Machine (Field1, Field2, Field3) VALUES (NULL, '10.002', '1')");
    Klant("10.003", "C", 1);
    Exec("UPDATE Klanten SET Field33 = '' WHERE Field1 = '10.003'");
    MachineRij("10.003", "1");
    Klant("10.004", "D", 1);
    MachineRij("10.004", "1", "001.0000");
    MDIForm1::Instance().MenuGekozen("mnuRappPostCode");
    auto& o = FormRegistry::Get<frmOverZichtenNew>();
    ASSERT_TRUE(o.isVisible());
    QApplication::processEvents();
    QStringList rijen;
    for (int r = 1; r < o.MSHFlexGrid1->Rows(); ++r)
        rijen << o.MSHFlexGrid1->TextMatrix(r, 0) + "|" + o.MSHFlexGrid1->TextMatrix(r, 6) + "|" +
                     o.MSHFlexGrid1->TextMatrix(r, 7);
    // Column 6 is the number of machines and column 7 the yearly visits, both in two digits. An
    // empty Field33 stays empty instead of becoming "00". 10.002, whose machine has no article
    // number, is left out, and so is 10.004 with 001.0000.
    EXPECT_EQ(rijen, (QStringList{"10.001|02|02", "10.003|01|"}));
    // The totals cover the listed rows only: 2 customers, 2 + 1 = 3 machines, and 2 yearly visits,
    // the empty value adding nothing.
    EXPECT_EQ(o.Text3_[0]->text(), "2");
    EXPECT_EQ(o.Text3_[1]->text(), "3");
    EXPECT_EQ(o.Text3_[2]->text(), "2");
}
