// The plan-week entry screen, opened from the home screen's machine summary header and worked
// by typed keys: the weeks as stored, typing and checking a week, OK storing weeks, statuses
// and machines, and the visit that waits for it.
#include "ServiceTestHelpers.h"
#include "TekstAfdruk.h"

#include "platform/FlexGrid.h"
#include "service/PlanWeek.h"
#include "service/frmPlanWeek.h"
#include "service/frmVorerezIrerized.h"
#include "service/module1ext_KlantKaart.h"
#include "shell/FormRegistry.h"
#include "shell/MenuRoute.h"
#include "support/SchermZicht.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace module1ext;

class frmPlanWeekTest : public ServiceTest {
  protected:
    frmVorerezIrerized& Thuis() { return FormRegistry::Get<frmVorerezIrerized>(); }
    // A click on the machine summary's header "PlanWeek Klant", as the user opens the screen.
    frmPlanWeek& Open(int kolom = 2) {
        auto* kop = Thuis().ListView2->header();
        const QPoint p(kop->sectionViewportPosition(kolom) + kop->sectionSize(kolom) / 2, kop->height() / 2);
        QTest::mouseClick(kop->viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
        return FormRegistry::Get<frmPlanWeek>();
    }
    static void Toets(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    }
    static void Typ(const QString& t) {
        for (QChar c : t) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QApplication::processEvents();
        }
    }
    static QString Jaar(int verschil) {
        return QStringLiteral("%1").arg((QDate::currentDate().year() + verschil) % 100, 2, 10,
                                        QLatin1Char('0'));
    }
    QString Paneel() { return MDIForm1::Instance().PanelTekst(3); }
    static QString Rij(const QString& nr) {
        return Waarde("SELECT Field27 || '|' || coalesce(Field30, '-') || '|' || coalesce(Field31, '-') || "
                      "'|' || "
                      "Field33 FROM Klanten WHERE Field1 = ?",
                      {nr})
            .toString();
    }
};

TEST_F(frmPlanWeekTest, WeeksTypedFromTheMachineSummaryAreStoredCopiedAndShown) {
    StartService();
    GeefKlantDoor(4, "10.001"); // 12-25 38-25, both due; machine 1 carries both, machine 2 the first
    auto& s = Open();
    ASSERT_TRUE(s.isVisible());
    EXPECT_TRUE(SchermZicht::Fouten(s).isEmpty()) << SchermZicht::Fouten(s).join("; ").toStdString();
    EXPECT_EQ(s.Caption(), "Planning ServiceBeurt(en)");
    EXPECT_EQ(s.Text1[0]->text(), "12-25");
    EXPECT_EQ(s.Text1[1]->text(), "38-25");
    EXPECT_EQ(QApplication::focusWidget(), s.Text1[0]);
    EXPECT_EQ(OudeKlantPlanWeek2, "38-25");

    // A digit starts the masked box; its text is copied into the text box as it changes.
    Typ("1");
    ASSERT_TRUE(s.MaskEdBox1[0]->isVisible());
    EXPECT_FALSE(s.Text1[0]->isVisible());
    EXPECT_EQ(s.MaskEdBox1[0]->displayText(), "1_-__");
    Typ("2" + Jaar(0));
    EXPECT_EQ(s.Text1[0]->text(), "12-" + Jaar(0));
    EXPECT_TRUE(s.Command1[0]->isEnabled());
    Toets(Qt::Key_Return);
    EXPECT_TRUE(s.Text1[0]->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), s.Text1[1]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_4, Qt::KeypadModifier); // the keypad's digits count
    Typ("0" + Jaar(1));
    Toets(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.Command1[0]);
    Toets(Qt::Key_Return);

    EXPECT_FALSE(s.IsLoaded());
    const QString weken = "12-" + Jaar(0) + " 40-" + Jaar(1);
    EXPECT_EQ(Rij("10.001"), weken + "|wacht|wacht|3");
    EXPECT_EQ(Waarde("SELECT group_concat(Field19, '/') FROM (SELECT Field19 FROM Machine WHERE Field2 = "
                     "'10.001' ORDER BY Field3)")
                  .toString(),
              weken + "/12-" + Jaar(0));
    auto& t = Thuis();
    EXPECT_EQ(t.ListView2->topLevelItem(0)->text(2), "12-" + Jaar(0) + "    40-" + Jaar(1));
    EXPECT_EQ(t.MSHFlexGrid2->TextMatrix(19, 1), weken);
    EXPECT_EQ(OudeKlantPlanWeek1, "12-" + Jaar(0));

    // Other headers and a customer without machines open nothing.
    Open(3);
    EXPECT_FALSE(s.IsLoaded());
    GeefKlantDoor(4, "10.003");
    Open();
    EXPECT_FALSE(s.IsLoaded());
}

TEST_F(frmPlanWeekTest, TypingRefusesImpossibleWeeksYearsAndOrder) {
    StartService();
    GeefKlantDoor(4, "10.001");
    auto& s = Open();
    Typ("53");
    EXPECT_EQ(s.MaskEdBox1[0]->displayText(), "__-__");
    Typ("00");
    EXPECT_EQ(s.MaskEdBox1[0]->displayText(), "__-__");
    Typ("12" + Jaar(-2));
    EXPECT_EQ(Paneel(), frmPlanWeek::JaarVerschilt);
    Typ(QString()); // nothing
    for (int i = 0; i < 4; ++i)
        Toets(Qt::Key_Backspace);
    Typ("40" + Jaar(0));
    Toets(Qt::Key_Return);
    MDIForm1::Instance().VerwijderMededeling();
    // A second week before the first: warned at typing, further digits refused until Backspace.
    Typ("1");
    Typ("0");
    EXPECT_EQ(Paneel(), WeekScherm::WeekVolgorde);
    EXPECT_FALSE(RodeMelding());
    Typ("2");
    EXPECT_EQ(s.MaskEdBox1[1]->displayText(), "10-__");
    Toets(Qt::Key_Backspace);
    Toets(Qt::Key_Backspace);
    Typ("45" + Jaar(0));
    EXPECT_EQ(s.MaskEdBox1[1]->displayText(), "45-" + Jaar(0));

    // The year window runs from last year to two years on.
    const QDate vandaag(2026, 6, 1);
    for (const char* w : {"10-25", "10-26", "10-27", "10-28"})
        EXPECT_TRUE(frmPlanWeek::JaarGoed(w, vandaag)) << w;
    for (const char* w : {"10-24", "10-29", ""})
        EXPECT_FALSE(frmPlanWeek::JaarGoed(w, vandaag)) << w;
}

TEST_F(frmPlanWeekTest, OKRefusesAnOpenPlaceAndAWrongOrderAndStoresNothing) {
    StartService();
    GeefKlantDoor(4, "10.001");
    const QString voor = Rij("10.001");
    auto& s = Open();
    // A week left with an open place.
    Typ("122");
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.Text1[0]->text(), "12-2_");
    QTest::mouseClick(s.Command1[0], Qt::LeftButton);
    EXPECT_EQ(Paneel(), WeekScherm::WeekOnvolledig);
    EXPECT_TRUE(s.IsLoaded());
    EXPECT_EQ(Rij("10.001"), voor);
    // The first week after the second (as text, week number first): the same week number a year
    // later passes the typing check and is refused at OK.
    s.Text1[0]->setFocus();
    Typ("40" + Jaar(1));
    Toets(Qt::Key_Return);
    Typ("40" + Jaar(0));
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    EXPECT_TRUE(s.IsLoaded());
    EXPECT_EQ(Paneel(), WeekScherm::WeekVolgorde);
    EXPECT_EQ(Rij("10.001"), voor);
    // Equal weeks too.
    s.Text1[1]->setFocus();
    Typ("40" + Jaar(1));
    Toets(Qt::Key_Return);
    MDIForm1::Instance().VerwijderMededeling();
    Toets(Qt::Key_Return);
    EXPECT_TRUE(s.IsLoaded());
    EXPECT_EQ(Paneel(), WeekScherm::WeekVolgorde);
    EXPECT_EQ(Rij("10.001"), voor);
    Toets(Qt::Key_Escape);
}

TEST_F(frmPlanWeekTest, EmptyingTheFirstWeekKeepsTheSecondDueAsTheFirst) {
    StartService();
    Exec("UPDATE Klanten SET Field30 = 'klaar', Field31 = 'wacht' WHERE Field1 = '10.001'");
    GeefKlantDoor(4, "10.001");
    auto& s = Open();
    s.Text1[0]->end(false);
    for (int i = 0; i < 5; ++i)
        Toets(Qt::Key_Backspace);
    EXPECT_EQ(s.Text1[0]->text(), "");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    EXPECT_FALSE(s.IsLoaded());
    EXPECT_EQ(Rij("10.001"), "38-25 |wacht|-|1"); // machine 2 carried only the emptied week
    // The next opening shows it as the first week.
    Open();
    EXPECT_EQ(s.Text1[0]->text(), "38-25");
    EXPECT_EQ(s.Text1[1]->text(), "");
    QTest::mouseClick(s.Command1[1], Qt::LeftButton);
    EXPECT_FALSE(s.IsLoaded());
}

TEST_F(frmPlanWeekTest, AVisitWaitsForThePlanWeeksAndIsDroppedByAfsluiten) {
    StartService();
    GeefKlantDoor(4, "10.001");
    int voltooid = 0, gesloten = 0;
    std::vector<bool> bezoekAan;
    frmPlanWeek::VoltooiBezoek = [&] { ++voltooid; };
    frmPlanWeek::SluitBezoek = [&] { ++gesloten; };
    frmPlanWeek::BezoekSchermAan = [&](bool aan) { bezoekAan.push_back(aan); };
    HuidigeActie = "Invoeren";
    auto* s = MenuRoute::Scherm(QString(SchermNaam::frmPlanWeek));
    s->Show();
    QApplication::processEvents();
    EXPECT_FALSE(Thuis().isEnabled());
    EXPECT_EQ(bezoekAan, std::vector<bool>{false});
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s->IsLoaded());
    EXPECT_EQ(gesloten, 1);
    EXPECT_EQ(voltooid, 0);
    EXPECT_TRUE(Thuis().isEnabled());

    // OK completes the visit after the weeks are stored.
    s->Show();
    QApplication::processEvents();
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    EXPECT_FALSE(s->IsLoaded());
    EXPECT_EQ(voltooid, 1);
    frmPlanWeek::VoltooiBezoek = nullptr;
    frmPlanWeek::SluitBezoek = nullptr;
    frmPlanWeek::BezoekSchermAan = nullptr;
}
