// Visits: the history records of one visit, the visit screen worked by keys (entering, changing
// and deleting a visit) and what a stored or deleted visit leaves in ServHis, Klanten, Machine and
// the home screen's history list.
#include "HistorieMenu.h"
#include "ServiceTestHelpers.h"

#include "platform/FlexGrid.h"
#include "platform/MessageService.h"
#include "service/Agenda.h"
#include "service/BezoekOpslag.h"
#include "service/ServHis.h"
#include "service/frmPlanWeek.h"
#include "service/frmPlanWeekOverzichtNew.h"
#include "service/frmServiceIVW.h"
#include "service/frmVorerezIrerized.h"
#include "service/module1ext_Bezoek.h"
#include "service/module1ext_KlantKaart.h"
#include "shell/FormRegistry.h"
#include "shell/MenuRoute.h"
#include "support/SchermZicht.h"
#include "support/TekstZicht.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace module1ext;

class frmServiceIVWTest : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        StartService();
        Exec("INSERT INTO Monteur (ID, MonteurNaam, MonteurKort, MonteurTelefoon) VALUES "
             "(1, 'Piet Bakker', 'PB', '06-1'), (2, 'Kees de Wit', 'KDW', '06-2')");
    }
    frmVorerezIrerized& Thuis() { return FormRegistry::Get<frmVorerezIrerized>(); }
    // The visit screen as the user opens it: "Service Invoeren" on the home screen.
    frmServiceIVW& Open() {
        QTest::mouseClick(Thuis().Command2[3], Qt::LeftButton);
        QApplication::processEvents();
        return FormRegistry::Get<frmServiceIVW>();
    }
    // A click on history line `regel` and the pop-up's "Wijzigen" or "VerWijderen".
    frmServiceIVW& Open(int regel, const char* item) {
        EXPECT_TRUE(KiesInHistorie(Thuis().ListView1, regel, item)) << item;
        QApplication::processEvents();
        return FormRegistry::Get<frmServiceIVW>();
    }
    static void Toets(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    }
    static void Typ(const QString& t) {
        QTest::keyClicks(QApplication::focusWidget(), t);
        QApplication::processEvents();
    }
    static QString Bezoeken(const QString& klant, const QString& machine) {
        QStringList out;
        auto q =
            Db().Query("SELECT Field4 || '|' || Field5 || '|' || ifnull(Field6, '') || '|' || "
                       "ifnull(Field7, '') FROM ServHis WHERE Field2 = ? AND Field3 = ? ORDER BY Field4 DESC",
                       {klant, machine});
        while (q->next())
            out << q->value(0).toString();
        return out.join(' ');
    }
    QStringList Historie() {
        QStringList out;
        for (int i = 0; i < Thuis().ListView1->topLevelItemCount(); ++i)
            out << Thuis().ListView1->topLevelItem(i)->text(0);
        return out;
    }
};

TEST_F(frmServiceIVWTest, AVisitIsStoredWithItsValuesCutToTheirWidthsAndChangedAndDeletedByID) {
    MachineGegevens.ArtikelNummer = "002.0010123";
    ServiceGegevens = {};
    ServiceGegevens.Datum = "14/12/2010";
    ServiceGegevens.Monteur = "KDW";
    ServiceGegevens.SB = "SB";
    ServiceGegevens.OpMerkingen = "Klant's " + QString(100, 'x');
    ServiceGegevens.NotaNummer = "1234567890123456789";
    ServHis sh;
    const auto id = sh.InSertServHis("10.003", 100);
    ASSERT_TRUE(id) << Db().LastError().toStdString();
    EXPECT_EQ(
        Waarde("SELECT Field1 || '|' || Field3 || '|' || Field4 || '|' || Field5 || '|' || Field6 || '|' || "
               "length(Field14) || '|' || Field15 FROM ServHis WHERE ID = ?",
               {*id})
            .toString(),
        "002.0010|100|2010-12-14|KDW|SB|90|123456789012345");
    EXPECT_EQ(Waarde("SELECT substr(Field14, 1, 7) FROM ServHis WHERE ID = ?", {*id}).toString(), "Klants ");
    // Machine 10 and machine 100 are different machines.
    EXPECT_EQ(sh.GetServHis("10.003", 10)->RecordCount(), 0);
    EXPECT_EQ(sh.GetServHis("10.003", 100)->RecordCount(), 1);

    // A change keeps a converted visit's "S.B." and rewrites the date as the record holds it.
    ServiceGegevens.Datum = "2010-12-15";
    ServiceGegevens.SB = "S.B.";
    ServiceGegevens.ServHisID = *id;
    ASSERT_TRUE(sh.ReplaceServHis(*id));
    EXPECT_EQ(Waarde("SELECT Field4 || '|' || Field6 FROM ServHis WHERE ID = ?", {*id}).toString(),
              "2010-12-15|S.B.");
    EXPECT_FALSE(sh.ReplaceServHis(*id + 1000)); // no such visit
    ASSERT_TRUE(sh.DeleteServHis(*id));
    EXPECT_EQ(Aantal("SELECT count(*) FROM ServHis WHERE ID = ?", {*id}), 0);

    // A date that is no date is refused, nothing stored.
    ServiceGegevens.Datum = "31-02-2010";
    EXPECT_FALSE(sh.InSertServHis("10.003", 1));
    EXPECT_EQ(NietGevonden, 1);
    EXPECT_EQ(Aantal("SELECT count(*) FROM ServHis WHERE Field2 = '10.003'"), 0);

    // An emoji at the remarks' edge is one character, kept whole, on insert as on change.
    const QString emoji = QString::fromUtf8("😀");
    ServiceGegevens.Datum = "14/12/2010";
    ServiceGegevens.OpMerkingen = QString(89, 'x') + emoji + "y";
    const auto tweede = sh.InSertServHis("10.003", 2);
    ASSERT_TRUE(tweede) << Db().LastError().toStdString();
    EXPECT_EQ(Waarde("SELECT Field14 FROM ServHis WHERE ID = ?", {*tweede}).toString(), QString(89, 'x') + emoji);
    ServiceGegevens.Datum = "2010-12-15";
    ServiceGegevens.OpMerkingen = "é" + QString(88, 'x') + emoji + "y";
    ASSERT_TRUE(sh.ReplaceServHis(*tweede));
    EXPECT_EQ(Waarde("SELECT Field14 FROM ServHis WHERE ID = ?", {*tweede}).toString(),
              "é" + QString(88, 'x') + emoji);
}

TEST_F(frmServiceIVWTest, AnOlderVisitEnteredLaterKeepsTheNewerLastVisitDates) {
    // Machine 1 of 10.001 was last visited 12-09-2025.
    Exec("UPDATE Klanten SET Field28 = '12-09-2025' WHERE Field1 = '10.001'");
    const struct {
        const char* datum;
        const char* machine; // last visit afterwards
    } gevallen[] = {{"01-03-2024", "12-09-2025"}, {"02-10-2025", "02-10-2025"}, {"20-09-2025", "02-10-2025"}};
    for (const auto& g : gevallen) {
        ServiceGegevens = {};
        ServiceGegevens.Datum = g.datum;
        ServiceGegevens.Monteur = "PB";
        ServiceGegevens.ST = "ST";
        const auto u = BezoekOpslag::NieuwBezoek("10.001", 1);
        ASSERT_TRUE(u) << g.datum;
        EXPECT_EQ(u->laatsteMachine, g.machine) << g.datum;
        EXPECT_EQ(Waarde("SELECT Field18 FROM Machine WHERE Field2 = '10.001' AND Field3 = '1'").toString(),
                  g.machine);
        EXPECT_EQ(Waarde("SELECT Field28 FROM Klanten WHERE Field1 = '10.001'").toString(), g.machine);
    }
    EXPECT_EQ(Aantal("SELECT count(*) FROM ServHis WHERE Field2 = '10.001' AND Field3 = '1'"), 5);
}

TEST_F(frmServiceIVWTest, AFailedInsertLeavesTheLastVisitDatesAsTheyWere) {
    Exec("UPDATE Klanten SET Field28 = '12-09-2025' WHERE Field1 = '10.001'");
    Exec("CREATE TRIGGER weiger BEFORE INSERT ON ServHis BEGIN SELECT RAISE(FAIL, 'geweigerd'); END");
    ServiceGegevens = {};
    ServiceGegevens.Datum = "01-12-2025";
    ServiceGegevens.Monteur = "PB";
    EXPECT_FALSE(BezoekOpslag::NieuwBezoek("10.001", 1));
    EXPECT_EQ(Waarde("SELECT Field18 FROM Machine WHERE Field2 = '10.001' AND Field3 = '1'").toString(),
              "12-09-2025");
    EXPECT_EQ(Waarde("SELECT Field28 FROM Klanten WHERE Field1 = '10.001'").toString(), "12-09-2025");
}

TEST_F(frmServiceIVWTest, AVisitIsEnteredByKeysAndTheNextOneStartsWithTheSameDateAndMechanic) {
    GeefKlantDoor(4, "10.001");
    auto& s = frmServiceIVWTest::Open();
    ASSERT_TRUE(s.isVisible());
    EXPECT_EQ(s.Caption(), "Service Invoeren");
    EXPECT_EQ(SchermZicht::Fouten(s), QStringList());
    EXPECT_EQ(HuidigMachineNummer, 1);
    // The date box has today's date; the masked editor takes the typed date.
    ASSERT_EQ(QApplication::focusWidget(), s.MaskEdBox1());
    Typ("12132010");
    Toets(Qt::Key_Return); // month 13: the box starts over
    EXPECT_EQ(s.Text1(frmServiceIVW::Datum)->text(), "");
    s.Text1(frmServiceIVW::Datum)->setFocus();
    QApplication::processEvents();
    Typ("31022010");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), frmServiceIVW::FouteDatum);
    s.Text1(frmServiceIVW::Datum)->setFocus();
    QApplication::processEvents();
    Typ("02102025");
    Toets(Qt::Key_Return);
    EXPECT_EQ(VorigeServiceDatum, "02-10-2025");
    // The mechanic list: a name the table does not hold is refused with its message box.
    ASSERT_TRUE(s.Combo1()->isVisible());
    platform::MessageService::ClearShown();
    s.Combo1()->setEditText("Jan Onbekend");
    Toets(Qt::Key_Return);
    ASSERT_EQ(platform::MessageService::Shown().size(), 1u);
    EXPECT_EQ(s.Text1(frmServiceIVW::Monteur)->text(), "");
    s.Combo1()->setEditText("Kees de Wit");
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.Text1(frmServiceIVW::Monteur)->text(), "KDW");
    EXPECT_EQ(QApplication::focusWidget(), s.Text1(frmServiceIVW::ServiceBeurt));
    // Nothing marked yet: the first press refuses.
    QTest::mouseClick(s.Command1(0), Qt::LeftButton);
    EXPECT_EQ(Paneel3(), frmServiceIVW::NietsGeselecteerd);
    s.Text1(frmServiceIVW::ServiceBeurt)->setFocus();
    Toets(Qt::Key_Down);   // past Servicebeurt without a mark
    Toets(Qt::Key_Return); // Storing: ST, on to Levering
    EXPECT_EQ(s.Text1(3)->text(), "ST");
    for (int i = 0; i < 6; ++i)
        Toets(Qt::Key_Down); // past the other marks to the remarks
    ASSERT_EQ(QApplication::focusWidget(), s.Text1(frmServiceIVW::OpMerkingen));
    Typ("Lekkage 'klep' verholpen");
    Toets(Qt::Key_Return);
    Typ("F-77");
    Toets(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), s.Command1(0));
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), KaartScherm::Bevestiging("Invoeren"));
    Toets(Qt::Key_Return);
    ASSERT_TRUE(WachtOp([&] { return !s.isVisible(); }));
    EXPECT_EQ(Bezoeken("10.001", "1"), "2025-10-02|KDW||ST 2025-09-12|PB|SB| 2025-03-20|PB|SB|");
    EXPECT_EQ(Waarde("SELECT Field14 FROM ServHis WHERE Field4 = '2025-10-02'").toString(),
              "Lekkage klep verholpen");
    EXPECT_EQ(Waarde("SELECT Field18 FROM Machine WHERE Field2 = '10.001' AND Field3 = '1'").toString(),
              "02-10-2025");
    EXPECT_EQ(Waarde("SELECT Field28 FROM Klanten WHERE Field1 = '10.001'").toString(), "02-10-2025");
    EXPECT_EQ(Thuis().MSHFlexGrid2->TextMatrix(18, 1), "02-10-2025");
    ASSERT_GE(Thuis().ListView1->topLevelItemCount(), 1);
    auto* top = Thuis().ListView1->topLevelItem(0);
    EXPECT_EQ(top->text(0), "2025-10-02");
    EXPECT_EQ(top->text(3), "ST");
    EXPECT_EQ(top->text(12), Waarde("SELECT ID FROM ServHis WHERE Field4 = '2025-10-02'").toString());

    // The next visit: same date and mechanic, both fixed, the keyboard on the marks.
    Thuis().setEnabled(true);
    auto& s2 = frmServiceIVWTest::Open();
    ASSERT_TRUE(s2.isVisible());
    EXPECT_EQ(s2.Text1(frmServiceIVW::Datum)->text(), "02-10-2025");
    EXPECT_FALSE(s2.Text1(frmServiceIVW::Datum)->isEnabled());
    EXPECT_EQ(s2.Text1(frmServiceIVW::Monteur)->text(), "KDW");
    EXPECT_FALSE(s2.Text1(frmServiceIVW::Monteur)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), s2.Text1(frmServiceIVW::ServiceBeurt));
    // "Afsluiten" forgets both.
    QTest::mouseClick(s2.Command1(1), Qt::LeftButton);
    EXPECT_FALSE(s2.isVisible());
}

TEST_F(frmServiceIVWTest, AMarkOtherThanSBIsRefusedAndTheScreenDoesNotOpenWithoutMachines) {
    GeefKlantDoor(4, "10.001");
    VorigeServiceDatum = "03-10-2025";
    MonteurGegevens.Kort = "PB";
    auto& s = frmServiceIVWTest::Open();
    ASSERT_EQ(QApplication::focusWidget(), s.Text1(frmServiceIVW::ServiceBeurt));
    Typ("XY");
    QTest::mouseClick(s.Command1(0), Qt::LeftButton);
    QTest::mouseClick(s.Command1(0), Qt::LeftButton);
    EXPECT_EQ(Paneel3(), frmServiceIVW::FouteMarkering);
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(Aantal("SELECT count(*) FROM ServHis WHERE Field4 = '2025-10-03'"), 0);
    QTest::mouseClick(s.Command1(1), Qt::LeftButton);

    // A customer without machines: the home screen's button is off, and the screen opened by
    // name (as the agenda list's "Serviceinvoer" does) refuses.
    GeefKlantDoor(4, "10.003");
    EXPECT_FALSE(Thuis().Command2[3]->isEnabled());
    HuidigeActie = "Invoeren";
    MenuRoute::ToonScherm("frmServiceIVW");
    auto& t = FormRegistry::Get<frmServiceIVW>();
    ASSERT_TRUE(WachtOp([&] { return !t.isVisible(); }));
    EXPECT_EQ(Paneel3(), frmServiceIVW::GeenMachines);
}

TEST_F(frmServiceIVWTest, AVisitIsNotTakenForACustomerWhoseMachinesWereRemovedMeanwhile) {
    GeefKlantDoor(4, "10.001");
    EXPECT_TRUE(frmServiceIVW::HeeftKlantMachines());
    // Another program removes the customer's machines while the home screen still lists them.
    Exec("DELETE FROM Machine WHERE Field2 = '10.001'");
    EXPECT_FALSE(frmServiceIVW::HeeftKlantMachines());
    ASSERT_TRUE(Thuis().Command2[3]->isEnabled());
    WisMelding();
    QTest::mouseClick(Thuis().Command2[3], Qt::LeftButton);
    auto& t = FormRegistry::Get<frmServiceIVW>();
    ASSERT_TRUE(WachtOp([&] { return !t.isVisible(); }));
    EXPECT_EQ(Paneel3(), frmServiceIVW::GeenMachines);
}

TEST_F(frmServiceIVWTest, ChangingAVisitRewritesItsLineAndDeletingRecomputesTheLastVisits) {
    GeefKlantDoor(4, "10.001");
    ASSERT_EQ(Historie(), QStringList({"2025-09-12", "2025-03-20"}));
    // Change the newest visit: remarks and invoice number.
    auto& s = frmServiceIVWTest::Open(0, "Wijzigen");
    ASSERT_TRUE(s.isVisible());
    EXPECT_EQ(s.Caption(), "Service Wijzigen");
    EXPECT_FALSE(s.Text1(frmServiceIVW::Datum)->isEnabled());
    s.Text1(frmServiceIVW::NotaNummer)->setFocus();
    Typ("N-9");
    QTest::mouseClick(s.Command1(0), Qt::LeftButton);
    EXPECT_EQ(Paneel3(), KaartScherm::Bevestiging("Wijzigen"));
    QTest::mouseClick(s.Command1(0), Qt::LeftButton);
    ASSERT_TRUE(WachtOp([&] { return !s.isVisible(); }));
    EXPECT_EQ(Waarde("SELECT Field15 FROM ServHis WHERE Field4 = '2025-09-12'").toString(), "N-9");
    EXPECT_EQ(Thuis().ListView1->topLevelItem(0)->text(11), "N-9");

    // Delete the newest visit: the last visits fall back to the one before, the screen stays.
    Exec("UPDATE Klanten SET Field28 = '12-09-2025' WHERE Field1 = '10.001'");
    Exec("UPDATE ServHis SET Field6 = '' WHERE Field4 = '2025-09-12'");
    Thuis().ListView1->topLevelItem(0)->setText(2, "");
    auto& d = frmServiceIVWTest::Open(0, "VerWijderen");
    ASSERT_TRUE(d.isVisible());
    QTest::mouseClick(d.Command1(0), Qt::LeftButton);
    EXPECT_EQ(Paneel3(), KaartScherm::Bevestiging("Verwijderen"));
    QTest::mouseClick(d.Command1(0), Qt::LeftButton);
    EXPECT_EQ(Historie(), QStringList({"2025-03-20"}));
    EXPECT_EQ(Waarde("SELECT Field18 FROM Machine WHERE Field2 = '10.001' AND Field3 = '1'").toString(),
              "20-03-2025");
    EXPECT_EQ(Waarde("SELECT Field28 FROM Klanten WHERE Field1 = '10.001'").toString(), "20-03-2025");
    EXPECT_EQ(Thuis().MSHFlexGrid2->TextMatrix(18, 1), "20-03-2025");
    EXPECT_TRUE(d.isVisible());
    // The press after the deletion does not delete the line that is selected now.
    ASSERT_TRUE(KiesInHistorie(Thuis().ListView1, 0, ""));
    QTest::mouseClick(d.Command1(0), Qt::LeftButton);
    QTest::mouseClick(d.Command1(0), Qt::LeftButton);
    EXPECT_EQ(Aantal("SELECT count(*) FROM ServHis WHERE Field2 = '10.001' AND Field3 = '1'"), 1);
    ASSERT_TRUE(WachtOp([&] { return !d.isVisible(); }));

    // Deleting the only visit left empties both last visits.
    auto& e = frmServiceIVWTest::Open(0, "VerWijderen");
    QTest::mouseClick(e.Command1(0), Qt::LeftButton);
    QTest::mouseClick(e.Command1(0), Qt::LeftButton);
    EXPECT_EQ(Waarde("SELECT Field18 FROM Machine WHERE Field2 = '10.001' AND Field3 = '1'").toString(), "");
    EXPECT_EQ(Waarde("SELECT Field28 FROM Klanten WHERE Field1 = '10.001'").toString(), "");
}

TEST_F(frmServiceIVWTest, AServiceVisitPassesThePlanWeekScreenAndRollsTheWeekOnlyFromTheOverview) {
    // The customer was last visited 12-09-2025; a servicebeurt entered later for an earlier day
    // leaves that newer date standing.
    const struct {
        int herkomst; // 3 plan-week overview, 4 customer list
        const char* gekozen;
        const char* weken;
        const char* status;
        const char* machine2;
        const char* datum;
        const char* laatste; // the customer's last visit afterwards
    } gevallen[] = {{3, "12-25", "12-26 38-25", "klaar", "12-26", "02-10-2025", "02-10-2025"},
                    {4, "", "12-25 38-25", "wacht", "12-25", "02-10-2025", "02-10-2025"},
                    {3, "12-25", "12-26 38-25", "klaar", "12-26", "01-03-2024", "12-09-2025"}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(QString("%1 %2").arg(g.herkomst).arg(g.datum).toStdString());
        const QString opgeslagen = QDate::fromString(g.datum, "dd-MM-yyyy").toString("yyyy-MM-dd");
        Exec("UPDATE Klanten SET Field27 = '12-25 38-25', Field30 = 'wacht', Field31 = 'wacht', "
             "Field28 = '12-09-2025' WHERE Field1 = '10.001'");
        Exec("UPDATE Machine SET Field19 = '12-25' WHERE Field2 = '10.001' AND Field3 = '2'");
        Exec("DELETE FROM ServHis WHERE Field4 IN ('2025-10-02', '2024-03-01')");
        GeefKlantDoor(g.herkomst, "10.001");
        GekozenPlanWeek = g.gekozen;
        VorigeServiceDatum = g.datum;
        MonteurGegevens.Kort = "PB";
        auto& s = frmServiceIVWTest::Open();
        ASSERT_TRUE(s.isVisible());
        ASSERT_EQ(QApplication::focusWidget(), s.Text1(frmServiceIVW::ServiceBeurt)) << g.herkomst;
        Toets(Qt::Key_Return); // SB
        EXPECT_EQ(s.Text1(frmServiceIVW::ServiceBeurt)->text(), "SB");
        QTest::mouseClick(s.Command1(0), Qt::LeftButton);
        QTest::mouseClick(s.Command1(0), Qt::LeftButton);
        auto& plan = FormRegistry::Get<frmPlanWeek>();
        ASSERT_TRUE(plan.isVisible()) << g.herkomst;
        EXPECT_FALSE(s.isEnabled());
        EXPECT_FALSE(Thuis().isEnabled());
        QTest::mouseClick(plan.Command1[0], Qt::LeftButton); // OK: the weeks as they stand
        ASSERT_TRUE(WachtOp([&] { return !s.isVisible(); })) << g.herkomst;
        EXPECT_TRUE(Thuis().isEnabled());
        EXPECT_TRUE(Bezoeken("10.001", "1").contains(opgeslagen + "|PB|SB"))
            << Bezoeken("10.001", "1").toStdString();
        EXPECT_EQ(
            Waarde("SELECT Field27 || '|' || Field30 || '|' || Field28 FROM Klanten WHERE Field1 = '10.001'")
                .toString(),
            QString("%1|%2|%3").arg(g.weken, g.status, g.laatste));
        EXPECT_EQ(Waarde("SELECT Field19 FROM Machine WHERE Field2 = '10.001' AND Field3 = '2'").toString(),
                  g.machine2);
        EXPECT_TRUE(Historie().contains(opgeslagen)) << Historie().join(' ').toStdString();
    }
}

// The servicebeurt mark typed as the older layout writes it, "S.B.", is stored whole on a new visit
// as on a change: the screen took it for a servicebeurt, so the history must hold one.
TEST_F(frmServiceIVWTest, AServiceMarkTypedWithItsPointsIsStoredWholeOnANewVisit) {
    GeefKlantDoor(4, "10.001");
    VorigeServiceDatum = "02-10-2025";
    MonteurGegevens.Kort = "PB";
    auto& s = frmServiceIVWTest::Open();
    ASSERT_TRUE(s.isVisible());
    ASSERT_EQ(QApplication::focusWidget(), s.Text1(frmServiceIVW::ServiceBeurt));
    Typ("S.B.");
    QTest::mouseClick(s.Command1(0), Qt::LeftButton);
    QTest::mouseClick(s.Command1(0), Qt::LeftButton);
    auto& plan = FormRegistry::Get<frmPlanWeek>();
    ASSERT_TRUE(WachtOp([&] { return plan.isVisible(); })) << Paneel3().toStdString();
    QTest::mouseClick(plan.Command1[0], Qt::LeftButton);
    ASSERT_TRUE(WachtOp([&] { return !s.isVisible(); }));
    EXPECT_EQ(Waarde("SELECT Field6 FROM ServHis WHERE Field2 = '10.001' AND Field4 = '2025-10-02'").toString(),
              "S.B.");
    EXPECT_EQ(Thuis().ListView1->topLevelItem(0)->text(2), "S.B.");
}

TEST_F(frmServiceIVWTest, OnlyTakingAServiceMarkAwayOpensThePlanWeekAgain) {
    Exec("UPDATE Klanten SET Field30 = 'klaar' WHERE Field1 = '10.001'");
    Exec("UPDATE ServHis SET Field6 = '' WHERE Field4 = '2025-09-12'");
    GeefKlantDoor(4, "10.001");
    // A visit without the mark gets a remark: the plan week stays as it is.
    auto& s = frmServiceIVWTest::Open(0, "Wijzigen");
    ASSERT_TRUE(s.isVisible());
    s.Text1(frmServiceIVW::OpMerkingen)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    Typ("Filter vervangen");
    QTest::mouseClick(s.Command1(0), Qt::LeftButton);
    QTest::mouseClick(s.Command1(0), Qt::LeftButton);
    ASSERT_TRUE(WachtOp([&] { return !s.isVisible(); }));
    EXPECT_EQ(Waarde("SELECT Field14 FROM ServHis WHERE Field4 = '2025-09-12'").toString(),
              "Filter vervangen");
    EXPECT_EQ(Waarde("SELECT Field30 FROM Klanten WHERE Field1 = '10.001'").toString(), "klaar");
    // The servicebeurt of the older visit is taken away: plan week 1 is due again.
    auto& t = frmServiceIVWTest::Open(1, "Wijzigen");
    ASSERT_TRUE(t.isVisible());
    t.Text1(frmServiceIVW::ServiceBeurt)->setFocus();
    Toets(Qt::Key_Return); // "SB" off
    QTest::mouseClick(t.Command1(0), Qt::LeftButton);
    QTest::mouseClick(t.Command1(0), Qt::LeftButton);
    ASSERT_TRUE(WachtOp([&] { return !t.isVisible(); }));
    EXPECT_EQ(Waarde("SELECT ifnull(Field6, '') FROM ServHis WHERE Field4 = '2025-03-20'").toString(), "");
    EXPECT_EQ(Waarde("SELECT Field30 FROM Klanten WHERE Field1 = '10.001'").toString(), "wacht");
}

TEST_F(frmServiceIVWTest, AVisitFromAnAgendaLineAsksWhetherToDeleteThatLine) {
    Exec("INSERT INTO Agenda (DatumInvoer, DatumLimiet, Medewerker, Bedrijfsnr, Bedrijfsnaam, Plaats, "
         "Bericht) "
         "VALUES ('01-10-2025', '10-10-2025', 'JV', '10.001', 'Bakkerij', 'Amersfoort', 'bellen'), "
         "('01-10-2025', '11-10-2025', 'JV', '10.001', 'Bakkerij', 'Amersfoort', 'langsgaan')");
    const qint64 id = Aantal("SELECT max(ID) FROM Agenda");
    GeefKlantDoor(2, "10.001");
    AgendaGegevens.ID = id;
    VorigeServiceDatum = "03-10-2025";
    MonteurGegevens.Kort = "PB";
    auto& s = frmServiceIVWTest::Open();
    ASSERT_TRUE(s.isVisible());
    Toets(Qt::Key_Down);   // past Servicebeurt
    Toets(Qt::Key_Return); // ST
    platform::MessageService::ClearShown();
    platform::MessageService::QueueAnswer(platform::vbYes);
    QTest::mouseClick(s.Command1(0), Qt::LeftButton);
    QTest::mouseClick(s.Command1(0), Qt::LeftButton);
    ASSERT_EQ(platform::MessageService::Shown().size(), 1u);
    EXPECT_EQ(platform::MessageService::Shown()[0].prompt, frmServiceIVW::AgendaVraag);
    EXPECT_EQ(Aantal("SELECT count(*) FROM Agenda WHERE ID = ?", {id}), 0);
    EXPECT_EQ(Aantal("SELECT count(*) FROM Agenda WHERE Bedrijfsnr = '10.001'"), 1);
    EXPECT_EQ(AgendaGegevens.ID, 0);
}

TEST_F(frmServiceIVWTest, ClicksOnTheBoxesFollowTheDateAndTheMechanicAndTheDateStartsOverOnAClick) {
    GeefKlantDoor(4, "10.001");
    VorigeServiceDatum.clear();
    MonteurGegevens.Kort.clear();
    auto& s = frmServiceIVWTest::Open();
    ASSERT_TRUE(s.isVisible());
    auto inLijst = [&] {
        QWidget* f = QApplication::focusWidget();
        return f && (f == s.Combo1() || f == s.Combo1()->lineEdit());
    };
    auto groen = [&](int i) { return s.Label1(i)->palette().color(QPalette::Window) == QColor(0, 128, 0); };
    // The date box has the focus (today's date in it); the mechanic waits for a whole date.
    ASSERT_EQ(QApplication::focusWidget(), s.MaskEdBox1());
    EXPECT_FALSE(s.Combo1()->isEnabled());
    QTest::keyClick(s.MaskEdBox1(), Qt::Key_A, Qt::ControlModifier);
    Toets(Qt::Key_Backspace);
    Typ("3102"); // 31-02: no date
    EXPECT_FALSE(s.Combo1()->isEnabled());
    // A click on a mark without a date goes back to the date box and marks nothing.
    QTest::mouseClick(s.Text1(3), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), s.MaskEdBox1());
    EXPECT_EQ(s.MaskEdBox1()->cursorPosition(), 0);
    EXPECT_EQ(s.Text1(3)->text(), "");
    Typ("0210202");
    EXPECT_FALSE(s.Combo1()->isEnabled());
    Typ("5");
    EXPECT_EQ(s.Text1(frmServiceIVW::Datum)->text(), "02-10-2025");
    EXPECT_TRUE(s.Combo1()->isEnabled());

    // With a date but no mechanic chosen, a click on a mark goes to the mechanic list first.
    QTest::mouseClick(s.Text1(4), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(inLijst());
    EXPECT_TRUE(groen(frmServiceIVW::Monteur));
    EXPECT_EQ(s.Text1(4)->text(), "");
    // A name typed and left with Tab: the list asks for a mechanic and keeps the keyboard.
    Typ("Kees de Wit");
    Toets(Qt::Key_Tab);
    ASSERT_TRUE(WachtOp(inLijst));
    EXPECT_EQ(Paneel3(), frmServiceIVW::KiesMonteur);
    // A click on a mark takes the typed mechanic and then the mark.
    QTest::mouseClick(s.Text1(4), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(s.Text1(frmServiceIVW::Monteur)->text(), "KDW");
    EXPECT_EQ(s.Text1(4)->text(), "LV");
    EXPECT_FALSE(s.Combo1()->isVisible());
    EXPECT_FALSE(groen(frmServiceIVW::Monteur));
    // Unmarked, the label is back in the screen's own letter.
    EXPECT_TRUE(TekstZicht::AndereLetter(s).isEmpty()) << TekstZicht::AndereLetter(s).join("; ").toStdString();
    EXPECT_NE(Paneel3(), frmServiceIVW::KiesMonteur);
    EXPECT_EQ(QApplication::focusWidget(), s.Text1(4));
    QTest::mouseClick(s.Text1(4), Qt::LeftButton);
    QTest::mouseClick(s.Text1(frmServiceIVW::Garantie), Qt::LeftButton);
    EXPECT_EQ(s.Text1(4)->text(), "");
    EXPECT_EQ(s.Text1(frmServiceIVW::Garantie)->text(), "GAR");

    // A click on the mechanic box brings the list back; Up in it goes to the date box, which
    // holds the mechanic off until a key is released on a whole date.
    QTest::mouseClick(s.Text1(frmServiceIVW::Monteur), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(s.Combo1()->isVisible());
    EXPECT_TRUE(inLijst());
    Toets(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), s.MaskEdBox1());
    EXPECT_FALSE(s.Combo1()->isEnabled());
    EXPECT_NE(Paneel3(), frmServiceIVW::KiesMonteur); // going back to the date is no leaving
    Toets(Qt::Key_Right);
    EXPECT_TRUE(s.Combo1()->isEnabled());
    Toets(Qt::Key_Return);
    EXPECT_TRUE(inLijst());
    // Page Down picks the next name and, with no other key typed in the list, takes it at once.
    Toets(Qt::Key_PageDown);
    EXPECT_EQ(s.Text1(frmServiceIVW::Monteur)->text(), "PB");
    EXPECT_EQ(QApplication::focusWidget(), s.Text1(frmServiceIVW::ServiceBeurt));
    // After another key a pick only shows the name; Enter takes it.
    Toets(Qt::Key_Up);
    ASSERT_TRUE(inLijst());
    Toets(Qt::Key_End);
    Toets(Qt::Key_PageUp);
    EXPECT_EQ(s.Combo1()->currentText(), "Kees de Wit");
    EXPECT_EQ(s.Text1(frmServiceIVW::Monteur)->text(), "PB");
    EXPECT_TRUE(inLijst());
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.Text1(frmServiceIVW::Monteur)->text(), "KDW");
    EXPECT_EQ(QApplication::focusWidget(), s.Text1(frmServiceIVW::ServiceBeurt));

    // A click on the accepted date starts it over in an empty date box.
    ASSERT_FALSE(s.MaskEdBox1()->isVisible());
    QTest::mouseClick(s.Text1(frmServiceIVW::Datum), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), s.MaskEdBox1());
    EXPECT_EQ(s.MaskEdBox1()->displayText(), "__-__-____");
    EXPECT_TRUE(groen(frmServiceIVW::Datum));
    Typ("03102025");
    Toets(Qt::Key_Return);
    EXPECT_EQ(VorigeServiceDatum, "03-10-2025");
    EXPECT_EQ(QApplication::focusWidget(), s.Text1(frmServiceIVW::ServiceBeurt));
    QTest::mouseClick(s.Command1(0), Qt::LeftButton);
    QTest::mouseClick(s.Command1(0), Qt::LeftButton);
    ASSERT_TRUE(WachtOp([&] { return !s.isVisible(); }));
    EXPECT_EQ(
        Waarde("SELECT Field5 || '|' || ifnull(Field8, '') || '|' || Field10 FROM ServHis WHERE Field4 = "
               "'2025-10-03'")
            .toString(),
        "KDW||GAR");
}

TEST_F(frmServiceIVWTest, EnterOnAnEmptyDateExplainsTheDateAndGoesOnToTheMechanic) {
    GeefKlantDoor(4, "10.001");
    VorigeServiceDatum.clear();
    MonteurGegevens.Kort.clear();
    const QString voor = Bezoeken("10.001", "1");
    auto& s = frmServiceIVWTest::Open();
    ASSERT_TRUE(s.isVisible());
    ASSERT_EQ(QApplication::focusWidget(), s.MaskEdBox1());
    auto inLijst = [&] {
        QWidget* f = QApplication::focusWidget();
        return f && (f == s.Combo1() || f == s.Combo1()->lineEdit());
    };
    // What stands in the date box when Enter is pressed: an empty box gets the explanation and
    // the mechanic; a date begun or wrong gets the status-bar word and keeps the date box.
    const struct {
        const char* getypt;
        bool uitleg;
    } gevallen[] = {{"", true}, {"3102", false}, {"31022010", false}, {"1", false}};
    for (const auto& g : gevallen) {
        QTest::mouseClick(s.Text1(frmServiceIVW::Datum), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), s.MaskEdBox1()) << g.getypt;
        QTest::keyClick(s.MaskEdBox1(), Qt::Key_A, Qt::ControlModifier);
        Toets(Qt::Key_Backspace);
        Typ(QString::fromLatin1(g.getypt));
        WisMelding();
        platform::MessageService::ClearShown();
        Toets(Qt::Key_Return);
        if (g.uitleg) {
            ASSERT_EQ(platform::MessageService::Shown().size(), 1u) << g.getypt;
            EXPECT_EQ(platform::MessageService::Shown()[0].prompt, frmServiceIVW::DatumUitleg);
            EXPECT_TRUE(s.Combo1()->isVisible());
            EXPECT_TRUE(s.Combo1()->isEnabled());
            EXPECT_TRUE(inLijst()) << g.getypt;
        } else {
            EXPECT_TRUE(platform::MessageService::Shown().empty()) << g.getypt;
            EXPECT_EQ(Paneel3(), frmServiceIVW::FouteDatum) << g.getypt;
            EXPECT_EQ(QApplication::focusWidget(), s.MaskEdBox1()) << g.getypt;
        }
    }
    // A month above 12 empties the date; Enter on it then explains how a date is written.
    QTest::mouseClick(s.Text1(frmServiceIVW::Datum), Qt::LeftButton);
    QApplication::processEvents();
    Typ("12132010");
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.Text1(frmServiceIVW::Datum)->text(), "");
    platform::MessageService::ClearShown();
    Toets(Qt::Key_Return);
    ASSERT_EQ(platform::MessageService::Shown().size(), 1u);
    EXPECT_EQ(platform::MessageService::Shown()[0].prompt, frmServiceIVW::DatumUitleg);
    ASSERT_TRUE(inLijst());

    // The mechanic and a mark without a date: the visit is not confirmed, the date box is back.
    s.Combo1()->setEditText("Kees de Wit");
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.Text1(frmServiceIVW::Monteur)->text(), "KDW");
    ASSERT_EQ(QApplication::focusWidget(), s.Text1(frmServiceIVW::ServiceBeurt));
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Return); // ST
    EXPECT_EQ(s.Text1(3)->text(), "ST");
    QTest::mouseClick(s.Command1(0), Qt::LeftButton);
    EXPECT_EQ(Paneel3(), frmServiceIVW::FouteDatum);
    EXPECT_EQ(QApplication::focusWidget(), s.MaskEdBox1());
    QTest::mouseClick(s.Command1(0), Qt::LeftButton);
    EXPECT_NE(Paneel3(), KaartScherm::Bevestiging("Invoeren"));
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(Bezoeken("10.001", "1"), voor);
}

// The home screen shows what is stored after every change of the visit screen: a servicebeurt
// rolls the plan week, deleting it through the history list puts the weeks back, and the
// machine line, the machine card and its last visit follow both.
TEST_F(frmServiceIVWTest, TheHomeScreenShowsTheStoredPlanWeeksAfterAVisitIsEnteredAndDeleted) {
    Exec("UPDATE Klanten SET Field27 = '01-27', Field30 = 'wacht', Field31 = NULL WHERE Field1 = '10.001'");
    Exec("UPDATE Machine SET Field19 = '01-27' WHERE Field2 = '10.001'");
    const auto getoond = [&] {
        const auto* regel = Thuis().ListView2->topLevelItem(0);
        return QStringList{regel ? regel->text(2).simplified() : "-",
                           Thuis().MSHFlexGrid2->TextMatrix(19, 1).simplified(),
                           Thuis().MSHFlexGrid2->TextMatrix(18, 1)};
    };
    const auto opgeslagen = [&] {
        return QStringList{
            Waarde("SELECT trim(Field27) FROM Klanten WHERE Field1 = '10.001'").toString(),
            Waarde("SELECT trim(Field19) FROM Machine WHERE Field2 = '10.001' AND Field3 = '1'").toString(),
            Waarde("SELECT ifnull(Field18, '') FROM Machine WHERE Field2 = '10.001' AND Field3 = '1'")
                .toString()};
    };
    // The customer picked from the planning overview with the week that is due.
    Exec("UPDATE toonweek SET Field1 = '01-27', Field2 = '10-27' WHERE ID = 1");
    MDIForm1::Instance().MenuGekozen("mnuPlanning");
    QApplication::processEvents();
    auto& o = FormRegistry::Get<frmPlanWeekOverzichtNew>();
    ASSERT_TRUE(o.isVisible()) << Paneel3().toStdString();
    ASSERT_EQ(o.MSHFlexGrid1->TextMatrix(1, 0), "10.001");
    QTest::mouseClick(o.MSHFlexGrid1->viewport(), Qt::LeftButton, {},
                      o.MSHFlexGrid1->visualRect(o.MSHFlexGrid1->model()->index(1, 2)).center());
    QApplication::processEvents();
    Toets(Qt::Key_Return);
    ASSERT_TRUE(WachtOp([&] { return !o.isVisible(); }));
    ASSERT_EQ(Thuis().MSHFlexGrid1->TextMatrix(0, 1), "10.001");
    EXPECT_EQ(getoond(), opgeslagen());
    auto& s = frmServiceIVWTest::Open();
    ASSERT_TRUE(s.isVisible());
    ASSERT_EQ(QApplication::focusWidget(), s.MaskEdBox1());
    Typ("05012027");
    Toets(Qt::Key_Return);
    s.Combo1()->setEditText("Piet Bakker");
    Toets(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), s.Text1(frmServiceIVW::ServiceBeurt));
    Toets(Qt::Key_Return); // SB
    QTest::mouseClick(s.Command1(0), Qt::LeftButton);
    QTest::mouseClick(s.Command1(0), Qt::LeftButton);
    auto& plan = FormRegistry::Get<frmPlanWeek>();
    ASSERT_TRUE(plan.isVisible());
    QTest::mouseClick(plan.Command1[0], Qt::LeftButton);
    ASSERT_TRUE(WachtOp([&] { return !s.isVisible(); }));
    ASSERT_EQ(opgeslagen().first(), "01-28");
    EXPECT_EQ(getoond(), opgeslagen());

    Thuis().setEnabled(true);
    ASSERT_EQ(Historie().value(0), "2027-01-05");
    auto& d = frmServiceIVWTest::Open(0, "VerWijderen");
    ASSERT_TRUE(d.isVisible());
    QTest::mouseClick(d.Command1(0), Qt::LeftButton);
    QTest::mouseClick(d.Command1(0), Qt::LeftButton);
    ASSERT_TRUE(WachtOp([&] { return !d.isVisible(); }));
    ASSERT_EQ(opgeslagen().first(), "01-27");
    EXPECT_EQ(getoond(), opgeslagen());
}

// The invoice number box takes what its column holds: "F2026-001" is stored whole, reached
// with the arrow keys from where the change starts.
TEST_F(frmServiceIVWTest, TheInvoiceNumberIsStoredWhole) {
    GeefKlantDoor(4, "10.001");
    auto& s = frmServiceIVWTest::Open(0, "Wijzigen");
    ASSERT_TRUE(s.isVisible());
    for (int i = 0; i < 15 && QApplication::focusWidget() != s.Text1(frmServiceIVW::NotaNummer); ++i)
        Toets(Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), s.Text1(frmServiceIVW::NotaNummer));
    Typ("F2026-001");
    QTest::mouseClick(s.Command1(0), Qt::LeftButton);
    QTest::mouseClick(s.Command1(0), Qt::LeftButton);
    ASSERT_TRUE(WachtOp([&] { return !s.isVisible(); }));
    EXPECT_EQ(Waarde("SELECT Field15 FROM ServHis WHERE Field4 = '2025-09-12'").toString(), "F2026-001");
    EXPECT_EQ(Thuis().ListView1->topLevelItem(0)->text(11), "F2026-001");
}
