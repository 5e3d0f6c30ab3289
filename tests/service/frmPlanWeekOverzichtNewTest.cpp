// The plan-week overview ("Planningen") and the planning-period screen it opens, worked as the
// planner works them: the due list, the filters typed key by key, picking a customer with its
// plan week, the other lists, and choosing a period that re-opens the weeks inside it.
#include "ServiceTestHelpers.h"
#include "TekstAfdruk.h"

#include "platform/FlexGrid.h"
#include "service/frmPlanWeekOverzichtNew.h"
#include "service/frmToonWeek.h"
#include "service/frmVorerezIrerized.h"
#include "service/module1ext_KlantKaart.h"
#include "shell/FormRegistry.h"
#include "shell/Registry.h"
#include "support/KaartToetsen.h"
#include "support/SchermZicht.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace module1ext;
using platform::FlexGrid;

class PlanningTest : public ServiceTest {
  protected:
    frmVorerezIrerized& Thuis() { return FormRegistry::Get<frmVorerezIrerized>(); }
    frmPlanWeekOverzichtNew& Overzicht() { return FormRegistry::Get<frmPlanWeekOverzichtNew>(); }
    frmToonWeek& Periode() { return FormRegistry::Get<frmToonWeek>(); }
    frmPlanWeekOverzichtNew& OpenPlanningen() {
        MDIForm1::Instance().MenuGekozen("mnuPlanning");
        QApplication::processEvents();
        auto& o = Overzicht();
        EXPECT_TRUE(o.isVisible()) << MDIForm1::Instance().PanelTekst(3).toStdString();
        return o;
    }
    static void Toets(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, m);
        QApplication::processEvents();
    }
    static void Typ(const QString& t) {
        for (QChar c : t) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QApplication::processEvents();
        }
    }
    // The list's rows as "number week" texts, in grid order.
    static QString Rijen(frmPlanWeekOverzichtNew& o) {
        QStringList out;
        auto* g = o.MSHFlexGrid1;
        for (int r = 1; r < g->Rows(); ++r)
            out << (g->TextMatrix(r, 0) + " " + g->TextMatrix(r, 1)).trimmed();
        return out.join(", ");
    }
    // A click on a data row of the list, as the user picks a customer.
    static void KlikRij(frmPlanWeekOverzichtNew& o, int rij) {
        auto* g = o.MSHFlexGrid1;
        const QRect cel = g->visualRect(g->model()->index(rij, 2));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cel.center());
        QApplication::processEvents();
    }
    // The planner's customers: due weeks inside and outside the period 10-25 .. 30-25.
    void ZetKlanten() {
        Leeg();
        Exec("UPDATE toonweek SET Field1 = '10-25', Field2 = '30-25' WHERE ID = 1");
        const struct {
            const char* nr;
            const char* naam;
            const char* weken;
            const char* s1;
            const char* s2;
            const char* postcode;
            const char* plaats;
        } k[] = {{"10.301", "Bakker", "12-25 40-25", "wacht", "wacht", "3811 AA", "Amersfoort"},
                 {"10.302", "Visser", "20-25 30-25", "wacht", "wacht", "1011 BB", "Amsterdam"},
                 {"10.303", "Smit", "15-25 ", "pland", nullptr, "3811 CC", "Amersfoort"},
                 {"10.304", "De Vries", "25-25 ", "klaar", nullptr, "3812 DD", "Leusden"},
                 {"10.305", "Jansen", "11-25 ", "wacht", nullptr, "3812 EE", "Leusden"}};
        for (const auto& c : k) {
            Klant(c.nr, c.naam, 1, c.weken);
            Exec("UPDATE Klanten SET Field30 = ?, Field31 = ?, Field4 = ?, Field5 = ? WHERE Field1 = ?",
                 {c.s1, c.s2 ? QVariant(c.s2) : QVariant(), c.postcode, c.plaats, c.nr});
            MachineRij(c.nr, "1", "002.0010", "S", c.weken);
        }
    }
};

TEST_F(PlanningTest, TheDueListIsFilteredByTypedKeysAndHandsTheCustomerWithItsWeekToTheHomeScreen) {
    StartService();
    SchermZicht::HoofdvensterOp(QSize(1280, 800));
    ZetKlanten();
    Registry::Instance().RegSave("KolomIndex", "1");
    Registry::Instance().RegSave("RegelNummer", "1");
    auto& o = OpenPlanningen();
    EXPECT_EQ(SchermZicht::Fouten(o).join("; "), "");
    EXPECT_EQ(o.Caption(), "Planning klanten & onderhoud machines.");
    // One row per due week inside the period; 40-25 lies outside.
    QStringList rijen = Rijen(o).split(", ");
    rijen.sort();
    EXPECT_EQ(rijen.join(", "), "10.301 12-25, 10.302 20-25, 10.302 30-25, 10.305 11-25");
    EXPECT_EQ(o.Aantal->text(), "4");

    // F3 shows the filters, the keyboard in the postcode box; every key reloads the list.
    Toets(Qt::Key_F3);
    ASSERT_TRUE(o.Filter[4]->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), o.Filter[4]);
    Typ("38");
    rijen = Rijen(o).split(", ");
    rijen.sort();
    EXPECT_EQ(rijen.join(", "), "10.301 12-25, 10.305 11-25");
    Typ("12");
    EXPECT_EQ(Rijen(o), "10.305 11-25");
    EXPECT_EQ(o.Aantal->text(), "1");
    EXPECT_EQ(QApplication::focusWidget(), o.Filter[4]);
    EXPECT_FALSE(o.MSHFlexGrid1->isEnabled());
    Toets(Qt::Key_Backspace);
    Toets(Qt::Key_Backspace);
    EXPECT_EQ(o.Aantal->text(), "2");
    o.Filter[5]->setFocus();
    Typ("AMER");
    EXPECT_EQ(o.Aantal->text(), "1");
    EXPECT_EQ(Rijen(o), "10.301 12-25");
    Toets(Qt::Key_Escape);
    EXPECT_TRUE(o.MSHFlexGrid1->isEnabled());

    // A click on the row hands the customer and the week over; the overview stays open.
    KlikRij(o, 1);
    EXPECT_EQ(HuidigKlantNummer, "10.301");
    EXPECT_EQ(GekozenPlanWeek, "12-25");
    EXPECT_TRUE(HerkomstPlanWeekOverzicht);
    EXPECT_EQ(Thuis().MSHFlexGrid1->TextMatrix(0, 1), "10.301");
    EXPECT_TRUE(o.isVisible());

    // The other lists ignore the filters; their colours tell them apart.
    QTest::mouseClick(o.Knop(frmPlanWeekOverzichtNew::InBehandeling2), Qt::LeftButton);
    EXPECT_EQ(o.Caption(), "Overzicht geplande klanten met rapportage.");
    EXPECT_EQ(Rijen(o), "10.303 15-25");
    EXPECT_EQ(o.MSHFlexGrid1->ForeColor(), Kleur::Rood);
    QTest::mouseClick(o.Knop(frmPlanWeekOverzichtNew::Afgehandeld), Qt::LeftButton);
    EXPECT_EQ(Rijen(o), "10.304 25-25");
    EXPECT_EQ(o.MSHFlexGrid1->ForeColor(), Kleur::Blauw);

    // Enter on a row picks it and closes the overview, which remembers the customer.
    o.MSHFlexGrid1->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_EQ(HuidigKlantNummer, "10.304");
    EXPECT_EQ(GekozenPlanWeek, "25-25");
    EXPECT_TRUE(WachtOp([&] { return !o.isVisible(); }));
    EXPECT_EQ(BewaardKlantNummer, "10.304");
}

// Filters with accents and emoji typed as a user types them, key by key with the program
// running between the keys and in a burst: both show the same rows, letters beyond A-Z found in
// either case, the box's own text as typed.
TEST_F(PlanningTest, FiltersWithAccentsShowTheSameRowsTypedSlowlyOrInABurst) {
    StartService();
    ZetKlanten();
    const struct {
        const char* nr;
        const char* weken;
        const char* s1;
        const char* postcode;
        const char* plaats;
    } k[] = {{"10.401", "12-25 ", "wacht", "3811 ÆB", "Ærøskøbing"},
             {"10.402", "13-25 14-25", "wacht", "3811 æb", "ærøskøbing 🚲"},
             {"10.403", "15-25 ", "wacht", "3811 AB", "Aarhus"},
             {"10.404", "16-25 ", "klaar", "3811 ÆB", "Ærøskøbing"},
             {"10.405", "17-25 ", "wacht", "3811 ÆBC", "🚲 Fietsdorp"}};
    for (const auto& c : k) {
        Klant(c.nr, "Klant", 1, c.weken);
        Exec("UPDATE Klanten SET Field30 = ?, Field31 = 'wacht', Field4 = ?, Field5 = ? WHERE Field1 = ?",
             {c.s1, c.postcode, c.plaats, c.nr});
    }
    const auto gesorteerd = [](frmPlanWeekOverzichtNew& o) {
        QStringList r = Rijen(o).split(", ");
        r.sort();
        return r.join(", ");
    };
    QStringList gezien[2];
    for (const bool burst : {false, true}) {
        SCOPED_TRACE(burst ? "burst" : "slow");
        auto& o = OpenPlanningen();
        Toets(Qt::Key_F3);
        ASSERT_EQ(QApplication::focusWidget(), o.Filter[frmPlanWeekOverzichtNew::Postcode]);
        KaartToetsen::Typ("3811 æb", burst);
        QApplication::processEvents();
        EXPECT_EQ(o.Filter[frmPlanWeekOverzichtNew::Postcode]->text(), "3811 æb");
        gezien[burst] << gesorteerd(o);
        for (int i = 0; i < 7; ++i)
            KaartToetsen::Druk(Qt::Key_Backspace, QString(), burst);
        QApplication::processEvents();
        o.Filter[frmPlanWeekOverzichtNew::Plaats]->setFocus();
        KaartToetsen::Typ("ÆRØSKØBING", burst);
        QApplication::processEvents();
        gezien[burst] << gesorteerd(o) << o.Aantal->text();
        for (int i = 0; i < 10; ++i)
            KaartToetsen::Druk(Qt::Key_Backspace, QString(), burst);
        KaartToetsen::Typ("🚲 f", burst);
        QApplication::processEvents();
        EXPECT_EQ(o.Filter[frmPlanWeekOverzichtNew::Plaats]->text(), "🚲 f");
        gezien[burst] << gesorteerd(o);
        // The boxes keep their text over a close: emptied for the next round.
        for (int i = 0; i < 3; ++i)
            KaartToetsen::Druk(Qt::Key_Backspace, QString(), burst);
        QApplication::processEvents();
        EXPECT_EQ(o.Filter[frmPlanWeekOverzichtNew::Plaats]->text(), "");
        o.Unload();
        QApplication::processEvents();
    }
    EXPECT_EQ(gezien[0], QStringList({"10.401 12-25, 10.402 13-25, 10.402 14-25, 10.405 17-25",
                                      "10.401 12-25, 10.402 13-25, 10.402 14-25", "3", "10.405 17-25"}));
    EXPECT_EQ(gezien[1], gezien[0]);
}

TEST_F(PlanningTest, AnEmptyListShowsOneEmptyRowWhoseChoiceLeavesTheCardAsItIs) {
    StartService();
    ZetKlanten();
    GeefKlantDoor(4, "10.301");
    Exec("UPDATE Klanten SET Field30 = NULL, Field31 = NULL");
    auto& o = OpenPlanningen();
    EXPECT_EQ(o.MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(o.Aantal->text(), "0");
    KlikRij(o, 1);
    EXPECT_EQ(HuidigKlantNummer, "10.301");
    EXPECT_EQ(Thuis().MSHFlexGrid1->TextMatrix(0, 1), "10.301");
    EXPECT_TRUE(GekozenPlanWeek.isEmpty());
}

TEST_F(PlanningTest, SelectieSetsAPeriodThatReopensItsWeeksAndShowsTheOverviewAfresh) {
    StartService();
    ZetKlanten();
    auto& o = OpenPlanningen();
    EXPECT_EQ(o.Aantal->text(), "4");
    QTest::mouseClick(o.Knop(frmPlanWeekOverzichtNew::Selectie), Qt::LeftButton);
    QApplication::processEvents();
    auto& p = Periode();
    ASSERT_TRUE(p.isVisible());
    EXPECT_TRUE(o.isVisible());
    EXPECT_TRUE(SchermZicht::Fouten(p).isEmpty()) << SchermZicht::Fouten(p).join("; ").toStdString();
    EXPECT_EQ(p.Caption(), "Selectie planningsperiode");
    EXPECT_EQ(p.Label1[0]->text(), "Toon vanaf deze Week");
    EXPECT_EQ(p.Text1[0]->text(), "10-25");
    EXPECT_EQ(p.Text1[1]->text(), "30-25");
    EXPECT_FALSE(p.Command1[0]->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), p.Text1[0]);

    // Impossible week numbers empty the box; letters are not taken; keypad digits are.
    Typ("53");
    EXPECT_EQ(p.MaskEdBox1[0]->displayText(), "__-__");
    Typ("00");
    EXPECT_EQ(p.MaskEdBox1[0]->displayText(), "__-__");
    Typ("2x");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_4, Qt::KeypadModifier);
    Typ("25");
    EXPECT_EQ(p.MaskEdBox1[0]->displayText(), "24-25");
    Toets(Qt::Key_Return);
    EXPECT_EQ(p.Text1[0]->text(), "24-25");
    EXPECT_EQ(QApplication::focusWidget(), p.Text1[1]);
    // The first week equal to the last is refused, nothing stored.
    Typ("2425");
    EXPECT_TRUE(p.Command1[0]->isEnabled());
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    EXPECT_EQ(MDIForm1::Instance().PanelTekst(3), WeekScherm::WeekVolgorde);
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(Waarde("SELECT Field1 || ' ' || Field2 FROM toonweek").toString(), "10-25 30-25");
    // A week emptied by a click is refused too.
    QTest::mouseClick(p.Text1[1], Qt::LeftButton);
    EXPECT_EQ(p.Text1[1]->text(), "");
    QTest::mouseClick(p.Command1[0], Qt::LeftButton);
    EXPECT_EQ(MDIForm1::Instance().PanelTekst(3), WeekScherm::WeekOnvolledig);
    EXPECT_TRUE(p.isVisible());

    // 50-24 .. 40-25: over the year end; the done week 25-25 and the due 40-25 come in.
    p.Text1[0]->setFocus();
    Typ("5024");
    Toets(Qt::Key_Return);
    Typ("4025");
    Toets(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), p.Command1[0]);
    Toets(Qt::Key_Return);
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(Waarde("SELECT Field1 || ' ' || Field2 FROM toonweek").toString(), "50-24 40-25");
    EXPECT_EQ(Waarde("SELECT Field30 FROM Klanten WHERE Field1 = '10.304'").toString(), "wacht");
    EXPECT_EQ(Waarde("SELECT Field30 FROM Klanten WHERE Field1 = '10.303'").toString(), "pland");
    ASSERT_TRUE(WachtOp([&] { return o.isVisible(); }));
    EXPECT_EQ(o.Aantal->text(), "6");

    // "Afsluiten" stores nothing and shows the overview again.
    QTest::mouseClick(o.Knop(frmPlanWeekOverzichtNew::Selectie), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(p.isVisible());
    Typ("01");
    QTest::mouseClick(p.Command1[1], Qt::LeftButton);
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(o.isVisible());
    EXPECT_EQ(Waarde("SELECT Field1 || ' ' || Field2 FROM toonweek").toString(), "50-24 40-25");
}
