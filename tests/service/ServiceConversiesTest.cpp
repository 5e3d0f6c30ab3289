// The service data conversions from their menu items: the yearly service count per customer
// and the old visit dates, each whole or not at all.
#include "ServiceTestHelpers.h"

#include "platform/MessageService.h"
#include "service/ServiceConversies.h"

using namespace module1ext;

// Runs two bulk updates against a small test database and reads the stored values back with SQL.
// Each is started by its menu name for the normal result, and called directly where its false
// return is checked. An SQLite trigger refuses one chosen row, so the tests can see that the other
// rows keep their old values too. Both updates are also repeated to show that a second run changes
// nothing.
class ServiceConversiesTest : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        StartService();
        platform::MessageService::SetScripted(true);
        Leeg();
    }
    static QString Field33(const QString& klant) {
        return Waarde("SELECT Field33 FROM Klanten WHERE Field1 = ?", {klant}).toString();
    }
};

TEST_F(ServiceConversiesTest, CountsServiceVisitsAYearPerCustomerByItsMachinesPlanWeeks) {
    Klant("10.001", "Twee machines", 2);
    // Two plan weeks here and one on the second machine, where the outer blanks do not count, add
    // up to 3.
    MachineRij("10.001", "1", "002.0010", "S1", "12-25 38-25");
    MachineRij("10.001", "2", "002.0010", "S2", " 20-25 ");
    Klant("10.002", "Geen machine");
    Klant("10.003", "Zonder planweek", 3);
    MachineRij("10.003", "1", "002.0010", "S1", "");
    Exec("INSERT INTO Machine (Field2, Field3, Field19) VALUES ('10.003', '2', NULL)"); // no value at all
    MachineRij("10.003", "3", "002.0010", "S3", "1-20"); // wrong length, no blank: one week
    // A value none of the customers should end with, so the 0 of 10.002 proves that customers
    // without machines are written too.
    Exec("UPDATE Klanten SET Field33 = '9'");

    MDIForm1::Instance().MenuGekozen("mnuCreateandUpdateField33");
    EXPECT_EQ(Field33("10.001"), "3");
    EXPECT_EQ(Field33("10.002"), "0");
    EXPECT_EQ(Field33("10.003"), "1");
    // Run again: the same.
    MDIForm1::Instance().MenuGekozen("mnuCreateandUpdateField33");
    EXPECT_EQ(Field33("10.001"), "3");

    // A failure is reported and leaves every customer as it was.
    Exec("UPDATE Klanten SET Field33 = '9'");
    // Only 10.003 is refused; 10.001, whose count would become 3, must still read 9 afterwards.
    Exec("CREATE TRIGGER weiger BEFORE UPDATE ON Klanten WHEN NEW.Field1 = '10.003' "
         "BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    EXPECT_FALSE(ServiceConversies::CreateandUpdateField33());
    EXPECT_TRUE(RodeMelding());
    EXPECT_TRUE(Paneel3().contains("geweigerd")) << Paneel3().toStdString();
    EXPECT_EQ(Field33("10.001"), "9");

    // Field32 only says it is empty.
    MDIForm1::Instance().MenuGekozen("mnuCreateandUpdateField32");
    ASSERT_FALSE(platform::MessageService::Shown().empty());
    EXPECT_EQ(platform::MessageService::Shown().back().prompt,
              "Tijdelijk nog leeg: mnuCreateandUpdateField32");
}

TEST_F(ServiceConversiesTest, TurnsOldVisitDatesYearFirstAndIsUndoneWhenARowIsRefused) {
    // The samples for 1994, 1999 and 2004 are turned, those for 1993 and 2005 stay as they are; a
    // blank month becomes 01.
    const QStringList voor{"15-03-2004", "15-  -1999", "15-03-2005",
                           "14-07-1993", "2004-03-15", "01-12-1994"};
    const QStringList na{"2004-03-15", "1999-01-15", "15-03-2005", "14-07-1993", "2004-03-15", "1994-12-01"};
    // Ordered by ID so that the result lines up with the insertion order of the lists.
    auto datums = [] {
        QStringList uit;
        auto q = Db().Query("SELECT Field4 FROM ServHis ORDER BY ID");
        while (q && q->next())
            uit << q->value(0).toString();
        return uit;
    };
    for (const QString& d : voor)
        Bezoek("10.001", "1", d);
    // Matches only the new text 1994-12-01 of the last row, since its old text starts with 01.
    Exec("CREATE TRIGGER weiger BEFORE UPDATE ON ServHis WHEN NEW.Field4 LIKE '1994%' "
         "BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    EXPECT_FALSE(ServiceConversies::ConverterenvanListviewDatum());
    EXPECT_TRUE(RodeMelding());
    EXPECT_EQ(datums(), voor);

    // With the trigger still there the next run would be refused as well.
    Exec("DROP TRIGGER weiger");
    MDIForm1::Instance().MenuGekozen("mnuConverterenvanListviewDatum");
    EXPECT_EQ(datums(), na);
    MDIForm1::Instance().MenuGekozen("mnuConverterenvanListviewDatum");
    EXPECT_EQ(datums(), na);
}
