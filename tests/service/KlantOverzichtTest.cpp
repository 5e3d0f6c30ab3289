// The customer overviews: the lines of each kind, the report and spreadsheet files against
// golden copies, the e-mail collection and the hand-over of a customer.
#include "ServiceTestHelpers.h"

#include "common/mail/frmBulkMail.h"
#include "common/output/Preview.h"
#include "common/output/Rtf.h"
#include "platform/DocumentOpener.h"
#include "platform/FlexGrid.h"
#include "service/KlantOverzicht.h"
#include "service/frmOverZichtenNew.h"
#include "service/frmVorerezIrerized.h"
#include "shell/FormRegistry.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using namespace module1ext;

namespace {
// A golden file that cannot be opened gives a text with its name in it, not an empty array.
// Werkbestand gives an empty array for a work file that was not written, so the two failures can't
// compare as equal, and the failed check names the file.
QByteArray Golden(const QString& naam) {
    // The source's path as the compiler saw it: relative to the build folder, one above the test.
    QString bron = QString::fromUtf8(__FILE__);
    if (QFileInfo(bron).isRelative()) bron = QCoreApplication::applicationDirPath() + "/../" + bron;
    QFile f(QFileInfo(bron).dir().filePath("golden/" + naam));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(geen golden " + naam.toUtf8() + ")");
}
// An unreadable work file and an empty one both come back as an empty array. The caller finds the
// difference by comparing with Golden, whose fallback is never empty.
QByteArray Werkbestand(const char* naam) {
    QFile f(Preview::WerkBestand(QString::fromLatin1(naam)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class KlantOverzichtTest : public ServiceTest {
  protected:
    // The tests compare whole overviews with the rows they insert themselves, so Leeg comes after
    // StartService and before the first insert. BedrijfsNaam is set last, so that nothing the
    // start does can replace it.
    void SetUp() override {
        ServiceTest::SetUp();
        StartService();
        Leeg();
        BedrijfsNaam = "Demo Waterservice";
    }
    // Goes through the menu item's name, as a user would, and returns the form held by the
    // registry. The visibility check is an EXPECT because an ASSERT can't be used in a function
    // that returns a value. Pending events are handled before the caller reads or clicks the form.
    frmOverZichtenNew& Open(const char* item) {
        MDIForm1::Instance().MenuGekozen(item);
        auto& o = FormRegistry::Get<frmOverZichtenNew>();
        EXPECT_TRUE(o.isVisible());
        QApplication::processEvents();
        return o;
    }
    // One string per line with its cells joined by '|', so a failed comparison shows the whole
    // line. An empty cell leaves two bars side by side.
    static QStringList Regels(const QString& soort) {
        QStringList uit;
        for (const auto& r : KlantOverzicht::Lees(Db(), soort).rijen)
            uit << r.join('|');
        return uit;
    }
};

TEST_F(KlantOverzichtTest, LinesOfPlanningPostCodeVerkoperAndEmail) {
    Klant("10.001", "A", 2, "12-24 38-24");
    Exec("UPDATE Klanten SET Field30 = 'wacht', Field31 = 'klaar', Field33 = '2' WHERE Field1 = '10.001'");
    Klant("10.002", "B", 0, "07-25");
    Exec("UPDATE Klanten SET Field30 = 'Klaar', Field31 = 'pland', Field15 = ' b@x.nl ' WHERE Field1 = "
         "'10.002'");
    Klant("10.003", "C", 1);
    Exec("UPDATE Klanten SET Field30 = 'wacht', Field33 = NULL, Field15 = 'geen-adres' WHERE Field1 = "
         "'10.003'");
    MachineRij("10.001", "1");
    // Machine 2 is not stored yet, so this sets the salesman of machine 1 although it names just
    // the customer. Run after the update below, it would overwrite Klaas.
    Exec("UPDATE Machine SET Field7 = 'Piet' WHERE Field2 = '10.001'");
    MachineRij("10.001", "2");
    Exec("UPDATE Machine SET Field7 = 'Klaas' WHERE Field2 = '10.001' AND Field3 = '2'");
    MachineRij("10.002", "1", "001.0000");
    MachineRij("10.003", "1");
    // The two plan weeks "12-24 38-24" of 10.001 give two lines, and the last cell counts on over
    // the customers: 1, 2, 3. For 10.002 the week cell is "-" although 07-25 is stored, and 10.003
    // gets no line.
    EXPECT_EQ(Regels("Planning"), (QStringList{"10.001|12-24|A|Straat 1|1234 AB|Plaats|030-1|1",
                                               "10.001|38-24|A|Straat 1|1234 AB|Plaats|030-1|2",
                                               "10.002|-|B|Straat 1|1234 AB|Plaats|030-1|3"}));
    const auto post = KlantOverzicht::Lees(Db(), "PostCode");
    ASSERT_EQ(post.rijen.size(), 2u);
    EXPECT_EQ(post.rijen[0].mid(6, 2), (QStringList{"02", "02"}));
    EXPECT_EQ(post.rijen[1].mid(6, 2), (QStringList{"01", ""}));
    // Four machines are stored, but the total follows the two lines: 02 + 01 = 3. The visits add
    // up the same way, with the empty cell as nothing: 02 + none = 2.
    EXPECT_EQ(post.machines, 3);
    EXPECT_EQ(post.bezoeken, 2);
    QStringList verkopers;
    for (const auto& r : KlantOverzicht::Lees(Db(), "Verkoper").rijen)
        verkopers << r[0] + ":" + r[6];
    // A customer with two machines has two lines, in machine order, and a machine without a
    // salesman keeps its line with an empty cell.
    EXPECT_EQ(verkopers, (QStringList{"10.001:Piet", "10.001:Klaas", "10.002:", "10.003:"}));
    const auto mail = KlantOverzicht::Lees(Db(), "Email");
    ASSERT_EQ(mail.rijen.size(), 1u);
    // The address is passed on with its blanks, untrimmed; 'geen-adres' gives no line at all. The
    // cell after it holds the customer's ID, which ties the line to its row.
    EXPECT_EQ(mail.rijen[0][6], " b@x.nl ");
    EXPECT_EQ(mail.rijen[0][7], Waarde("SELECT ID FROM Klanten WHERE Field1 = '10.002'").toString());
}

// The salesman overview: one line per machine with its customer's own fields and the machine's
// salesman, in customer number, customer and machine entry order, reckoned here from what was
// stored, for the values a customer or machine can hold: none, empty, accents and emoji, a text
// equal to the line above's, or differing from it only in letter case, accent or a blank after
// it, and two customers under one number (each is given every machine of that number).
TEST_F(KlantOverzichtTest, SalesmanLinesAreEachMachinesCustomerAsStored) {
    // A default QVariant is bound as NULL, and its toString() is empty. NULL and "" are therefore
    // stored differently but expected as the same empty cell.
    const QVariant geen;
    struct Invoer {
        QString nr;
        QVariantList velden; // name, street, postcode, town, telephone
        QVariantList verkopers;
        qint64 id = 0;
    };
    // The entry order differs from the number order on purpose: 10.002 comes before 10.001, and
    // the second 10.003 comes after 10.004. Lines in plain entry order would fail the comparison.
    std::vector<Invoer> klanten{
        {"10.002", {"Zoë", "Dorpsstraat 1", "1234 AB", "Utrecht", "030-1"}, {"Piet", "Piet"}},
        {"10.001", {"Zoë", "Dorpsstraat 1", "1234 AB", "Utrecht", "030-1"}, {"piet"}},
        {"10.003", {geen, "", geen, "Café ☕ 😀", ""}, {geen, ""}},
        {"10.004", {"Zoe", "Dorpsstraat 1", "1234 AB", "Utrecht", "030-1"}, {}},
        {"10.003", {"Zoe", "Dorpsstraat 1 ", "1234 ab", "Utrecht", "030-2"}, {"Klaas 😀"}},
    };
    std::vector<std::pair<QString, QVariant>> machines; // customer number, salesman; in entry order
    for (Invoer& k : klanten) {
        Exec("INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field8) VALUES (?, ?, ?, ?, ?, ?)",
             QVariantList{k.nr} + k.velden);
        // The newest row has the highest ID, so this must be read before the next customer is
        // inserted. The ID later orders the two customers numbered 10.003 and closes each expected
        // line.
        k.id = Waarde("SELECT max(ID) FROM Klanten").toLongLong();
        for (const QVariant& v : k.verkopers) {
            machines.emplace_back(k.nr, v);
            // The size is taken after the machine was added, so the machine numbers run from 1 to
            // 6 across all customers instead of starting again for each.
            Exec("INSERT INTO Machine (Field1, Field2, Field3, Field7) VALUES ('002.0010', ?, ?, ?)",
                 {k.nr, QString::number(machines.size()), v});
        }
    }
    std::vector<const Invoer*> volgorde;
    for (const Invoer& k : klanten)
        volgorde.push_back(&k);
    // Sorts pointers into klanten, so that vector may not grow or move from here on. Equal numbers
    // fall back on the ID, which puts the 10.003 entered first ahead of the other.
    std::sort(volgorde.begin(), volgorde.end(),
              [](const Invoer* a, const Invoer* b) { return std::pair(a->nr, a->id) < std::pair(b->nr, b->id); });
    QStringList verwacht;
    for (const Invoer* k : volgorde)
        for (const auto& [nr, verkoper] : machines)
            if (nr == k->nr) {
                QStringList r{k->nr};
                for (const QVariant& v : k->velden)
                    r << v.toString();
                verwacht << (r << verkoper.toString() << QString::number(k->id)).join('|');
            }
    // Guards the reckoning itself: 1 line for 10.001, 2 for 10.002, 3 machines for each of the two
    // customers 10.003 makes 6, and none for 10.004, which has no machine. Together that is 9.
    ASSERT_EQ(verwacht.size(), 9);
    EXPECT_EQ(Regels("Verkoper"), verwacht);
}

TEST_F(KlantOverzichtTest, WordOnTwoCustomersWritesTheGoldenReport) {
    Klant("10.001", "Bakkerij De Korenaar met lange naam");
    // The semicolon and the quotes in this name are what the spreadsheet check further on needs.
    Klant("10.002", "Hotel; \"Zon\"");
    auto& o = Open("mnuRappRelatienummer");
    EXPECT_EQ(o.Caption(), "Relatie-Overzicht obv. RelatieNummer");
    EXPECT_EQ(o.Text3_[0]->text(), "2");
    EXPECT_FALSE(o.Knop(frmOverZichtenNew::Email)->isVisible());
    QTest::mouseClick(o.Knop(frmOverZichtenNew::Word), Qt::LeftButton);
    EXPECT_EQ(Paneel3(), "Het printen is nu klaar. U kunt nu weer verder werken met DUVA2010.");
    EXPECT_EQ(Werkbestand(Preview::AfdrukTxt), Golden("RelatieNummer.txt"));
    const auto rtf = Rtf::LeesBestand(Preview::WerkBestand(Preview::AfdrukRtf));
    ASSERT_TRUE(rtf);
    EXPECT_EQ(rtf->lettertype, "Courier New");
    EXPECT_EQ(rtf->punten, 5);
    EXPECT_EQ(platform::DocumentOpener::Recorded().back().path, Preview::WerkBestand(Preview::AfdrukRtf));
    // Excel: the fields that hold ";" or a quote are quoted.
    QTest::mouseClick(o.Knop(frmOverZichtenNew::Excel), Qt::LeftButton);
    EXPECT_EQ(Werkbestand(Preview::AfdrukCsv), Golden("RelatieNummer.csv"));
    EXPECT_EQ(Paneel3(), Preview::MeldingSpreadsheet);
}

TEST_F(KlantOverzichtTest, AnUnwritableWorkFileIsReportedNotCalledReady) {
    Klant("10.001", "A");
    auto& o = Open("mnuRappRelatienummer");
    // A folder under the report's own name makes opening it for writing fail. The name has to
    // match the one the report uses, otherwise the file would be written normally and the checks
    // below would fail.
    QDir(ProgramDir()).mkpath("Afdruk.txt"); // a folder where the file should go
    QTest::mouseClick(o.Knop(frmOverZichtenNew::Word), Qt::LeftButton);
    EXPECT_NE(Paneel3(), "Het printen is nu klaar. U kunt nu weer verder werken met DUVA2010.");
    EXPECT_TRUE(RodeMelding());
}

TEST_F(KlantOverzichtTest, MachinesExcelWritesTheGoldenSpreadsheet) {
    auto& o = Open("mnuRappMachines");
    EXPECT_EQ(o.Caption(), "Overzicht machinepark");
    EXPECT_FALSE(o.Text3_[0]->isVisible());
    QTest::mouseClick(o.Knop(frmOverZichtenNew::Excel), Qt::LeftButton);
    EXPECT_EQ(Werkbestand(Preview::AfdrukCsv), Golden("Machines.csv"));
}

TEST_F(KlantOverzichtTest, EmailAddsEachMarkedAddressOnceWithoutATrailingSeparator) {
    Klant("10.001", "A");
    Klant("10.002", "B");
    Klant("10.003", "C");
    Klant("10.004", "D");
    Exec("UPDATE Klanten SET Field15 = 'a@x.nl' WHERE Field1 IN ('10.001', '10.002', '10.004')");
    Exec("UPDATE Klanten SET Field15 = 'b@x.nl' WHERE Field1 = '10.003'");
    auto& o = Open("mnuRappEmail");
    ASSERT_TRUE(o.Knop(frmOverZichtenNew::Email)->isVisible());
    // Nothing marked: the box is left as it is.
    QTest::mouseClick(o.Knop(frmOverZichtenNew::Email), Qt::LeftButton);
    // Find returns a pointer, so the ASSERT stops the test before the form is used if the click
    // did not create it.
    auto* mail = FormRegistry::Find<frmBulkMail>();
    ASSERT_TRUE(mail);
    EXPECT_TRUE(mail->txtTo->text().isEmpty());
    EXPECT_EQ(Paneel3(), "U kunt nu de email opmaken en versturen.");
    mail->txtTo->setText("c@x.nl");
    // After "Excel" every line is marked.
    QTest::mouseClick(o.Knop(frmOverZichtenNew::Excel), Qt::LeftButton);
    QTest::mouseClick(o.Knop(frmOverZichtenNew::Email), Qt::LeftButton);
    EXPECT_EQ(mail->txtTo->text(), "c@x.nl;a@x.nl;b@x.nl");
}

TEST_F(KlantOverzichtTest, AMouseReleaseShowsTheCustomerAndAfsluitenKeepsTheCardsCustomer) {
    Klant("10.001", "Een", 3);
    for (const char* nr : {"1", "2", "3"})
        MachineRij("10.001", nr);
    Klant("10.002", "Twee");
    auto& o = Open("mnuRappRelatienummer");
    auto* vp = o.MSHFlexGrid1->viewport();
    // visualRect is in viewport coordinates, so the click below goes to the viewport and not to
    // the grid itself. Row 1 is the first customer's line.
    const QRect cel = o.MSHFlexGrid1->visualRect(o.MSHFlexGrid1->model()->index(1, 1));
    QTest::mouseClick(vp, Qt::LeftButton, {}, cel.center());
    QApplication::processEvents();
    auto& thuis = FormRegistry::Get<frmVorerezIrerized>();
    EXPECT_EQ(thuis.MSHFlexGrid1->TextMatrix(0, 1), "10.001");
    EXPECT_EQ(HuidigMachineNummer, 1);
    EXPECT_TRUE(HerkomstOverzichten);
    // Showing the customer leaves the overview open; it is the Afsluiten button that hides it, and
    // the current customer and machine must survive that.
    EXPECT_TRUE(o.isVisible());
    QTest::mouseClick(o.Knop(frmOverZichtenNew::Afsluiten), Qt::LeftButton);
    EXPECT_FALSE(o.isVisible());
    EXPECT_EQ(HuidigKlantNummer, "10.001");
    EXPECT_EQ(HuidigMachineNummer, 1); // the machine the card shows
}
