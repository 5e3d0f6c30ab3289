// The four consistency checks: their findings on the cases that matter, and their screens as
// the "Instellingen" menu opens them.
#include "ServiceTestHelpers.h"

#include "platform/FlexGrid.h"
#include "service/ControleLijst.h"
#include "service/frmControleLijst.h"
#include "service/frmVorerezIrerized.h"
#include "shell/FormRegistry.h"

#include <QProgressBar>

using namespace module1ext;

// Tests the checks at two levels: Bevindingen calls ControleLijst directly and turns each finding
// into one string joined with "|", while the last test opens the screens from their menu items and
// reads the grid back through Rijen. SetUp starts the service and then empties the tables, so an
// expected list holds nothing but what the test's own rows cause. The lists are compared whole, so
// a missing finding, an extra one or another order fails alike.
class ControleLijstTest : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        StartService();
        Leeg();
    }
    static QStringList Bevindingen(ControleSoort soort) {
        QStringList uit;
        const QString fout = ControleLijst::Controleer(Db(), soort, [&](const QStringList& b) {
            uit << b.join('|');
            return true;
        });
        // EXPECT rather than ASSERT, because an ASSERT cannot stand in a function that returns a
        // value; the findings collected so far are still returned.
        EXPECT_TRUE(fout.isEmpty()) << fout.toStdString();
        return uit;
    }
    static QStringList Rijen(frmControleLijst& s) {
        QStringList uit;
        // Row 0 is the header. Column 0 holds the line's sequence number, so a single finding
        // reads "1|10.001|002.0010|1".
        for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r) {
            QStringList cellen;
            for (int c = 0; c < 4; ++c)
                cellen << s.MSHFlexGrid1->TextMatrix(r, c);
            uit << cellen.join('|');
        }
        return uit;
    }
};

TEST_F(ControleLijstTest, PlanWeekCheckComparesTheFirstMachineAfterNormalising) {
    // The order of the weeks counts ("12-24 38-24" against "38-24 12-24" is reported), and so does
    // the space between two weeks. An unfilled "__-__", outer spaces and a missing hyphen do not,
    // and a customer whose own week is null is not reported.
    const struct {
        QVariant klant;
        const char* machine;
        bool gemeld;
    } gevallen[] = {
        {"12-24 __-__", "12-24", false}, {"12-24 38-24", "38-24 12-24", true}, {"12-24", "1224", false},
        {" 12-24 ", "12-24", false},     {"12-24 38-24", "12-2438-24", true},  {QVariant(), "12-24", false},
        {"12-24", nullptr, true}, // a null plan week of the machine reads as empty
    };
    int i = 0;
    QStringList verwacht;
    for (const auto& g : gevallen) {
        // Gives the cases the numbers 10.100 to 10.106, rising in table order, so `verwacht` is
        // built in the order of the customers.
        const QString nr = QString("10.%1").arg(100 + i++);
        Klant(nr, "K", 1, g.klant);
        Exec("INSERT INTO Machine (Field1, Field2, Field3, Field19) VALUES ('002.0010', ?, '1', ?)",
             {nr, g.machine ? QVariant(g.machine) : QVariant()});
        // The finding shows both values as stored, not normalised: the second case gives
        // "10.101|12-24 38-24|38-24 12-24" and the last one "10.106|12-24|".
        if (g.gemeld) verwacht << nr + "|" + g.klant.toString() + "|" + (g.machine ? g.machine : "");
    }
    // Only the first machine counts; a customer without machines is passed over.
    Klant("10.200", "K", 2, "12-24");
    MachineRij("10.200", "1", "002.0010", "S", "12-24");
    MachineRij("10.200", "2", "002.0010", "S", "40-24");
    Klant("10.201", "K", 0, "12-24");
    EXPECT_EQ(Bevindingen(ControleSoort::Planweek), verwacht);
}

TEST_F(ControleLijstTest, MachineNameAndNumberChecks) {
    Klant("10.001", "A");
    Klant("10.002", "B");
    Klant("10.003", "C");
    MachineRij("10.001", "1", "002.0010");
    MachineRij("10.001", "3", "002.0010");
    MachineRij("10.001", "4", "002.0010");
    MachineRij("10.002", "2", "002.0010");
    MachineRij("10.002", "3", "onbekend");
    MachineRij("10.003", "1", "002.0010");
    MachineRij("10.003", "1", "002.0020");
    MachineRij("10.003", "01", "002.0010");
    MachineRij("10.003", "2", "002.0010");
    // This row has no article number, and no customer 10.004 is added. The name check alone lists
    // it, with an empty middle part and "07" keeping its zero.
    Exec("INSERT INTO Machine (Field1, Field2, Field3) VALUES (NULL, '10.004', '07')");
    EXPECT_EQ(Bevindingen(ControleSoort::MachineNaam), (QStringList{"10.002|onbekend|3", "10.004||07"}));
    // In 10.001 the numbers are 1, 3, 4: 3 stands second and 4 third, so both are reported. 10.002
    // starts at 2, which puts both its rows in the list.
    EXPECT_EQ(Bevindingen(ControleSoort::MachineNrs1),
              (QStringList{"10.001|002.0010|3", "10.001|002.0010|4", "10.002|002.0010|2", "10.002|onbekend|3",
                           "10.003|002.0020|1", "10.003|002.0010|1", "10.003|002.0010|2"}));
    // Number 1 is stored twice for 10.003 but gives one finding, and "01" does not appear as a
    // finding of its own.
    EXPECT_EQ(Bevindingen(ControleSoort::MachineNrs2), (QStringList{"10.003|002.0020|1"}));
}

TEST_F(ControleLijstTest, TheScreensListOnceAndAFailureIsShownInRed) {
    Klant("10.001", "A");
    MachineRij("10.001", "1", "002.0010");
    MachineRij("10.001", "1", "002.0010");
    MDIForm1::Instance().MenuGekozen("mnuInstellingenControleMachineNummers2");
    auto& s = FormRegistry::Get<frmControleMachineNrs2New>();
    ASSERT_TRUE(s.isVisible());
    // That the check is not running does not prove that its lines are written, so the wait also
    // asks for the first sequence number.
    ASSERT_TRUE(WachtOp([&] { return !s.Loopt() && s.MSHFlexGrid1->TextMatrix(1, 0) == "1"; }));
    EXPECT_EQ(Rijen(s), QStringList{"1|10.001|002.0010|1"});
    EXPECT_EQ(s.Caption(), "Controle MachineNummers 2");
    // The keyboard may be in a child of the grid or on the grid itself; isAncestorOf is false for
    // the widget itself, hence the second comparison.
    EXPECT_TRUE(s.MSHFlexGrid1->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == s.MSHFlexGrid1);
    // Activated again: the list is not written twice.
    s.Controleer();
    EXPECT_EQ(Rijen(s), QStringList{"1|10.001|002.0010|1"});
    s.Command1_Click(0);
    EXPECT_FALSE(s.isVisible());

    // An empty table: the header and one empty row, the bar hidden.
    Leeg();
    MDIForm1::Instance().MenuGekozen("mnuInstellingenControlePlanweek");
    auto& p = FormRegistry::Get<frmControlePlanweekNew>();
    ASSERT_TRUE(WachtOp([&] { return p.isVisible() && !p.Loopt(); }));
    EXPECT_EQ(p.MSHFlexGrid1->Rows(), 2);
    EXPECT_FALSE(FormRegistry::Get<frmVorerezIrerized>().ProgressBar1->isVisible());

    // A check that cannot read its table says so in red.
    Exec("DROP TABLE articles");
    MDIForm1::Instance().MenuGekozen("mnuInstellingenControleMachinenaam");
    auto& n = FormRegistry::Get<frmControleMachineNaamNew>();
    ASSERT_TRUE(WachtOp([&] { return n.isVisible() && !n.Loopt(); }));
    EXPECT_TRUE(Paneel3().startsWith("De controle is afgebroken"));
    EXPECT_TRUE(RodeMelding());
}
