/*
 * Stores, reads, changes and deletes address book rows through MailAdres in a scratch database
 * whose table is made anew in SetUp. MailAdres gets its surroundings from globals: it works on
 * DatabaseVerbinding, resets NietGevonden, and orders the whole table by HuidigeMenuKnop.
 * Getmailadres returns one row for a number and the whole table for 0. Its result can be null, not
 * open, or open but empty, and the tests keep these three apart.
 */
#include "common/mail/MailAdres.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

using namespace module1ext;

namespace {

// The address book as the service database delivers it.
class MailAdresTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        // The connection must be open before a test uses m, which is given no connection of its
        // own.
        DatabaseVerbinding = std::make_unique<platform::Database>();
        ASSERT_TRUE(DatabaseVerbinding->Open(ScratchPath("DuvaDEMO.db"),
                                             platform::Database::OpenMode::CreateIfMissing));
        ASSERT_TRUE(
            DatabaseVerbinding->Exec("CREATE TABLE mailadres (ID INTEGER, Naam TEXT COLLATE NOCASE, "
                                     "mailAdres TEXT COLLATE NOCASE, Omschrijving TEXT COLLATE NOCASE)"));
    }
    // Starts with MoveFirst and leaves the row set at its end. The field names are spelled in a
    // different case from the table's columns on purpose, as the lookup has to ignore case.
    static QList<QStringList> Rijen(platform::RecordSet& rs) {
        QList<QStringList> uit;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            uit << QStringList{rs.Value("ID").toString(), rs.Value("naam").toString(),
                               rs.Value("MAILADRES").toString(), rs.Value("Omschrijving").toString()};
        return uit;
    }
    MailAdres m;
};

TEST_F(MailAdresTest, RowsRoundTripWithQuotesAndAreCutToTheirWidths) {
    // Starts at 1 so that the 0 afterwards proves the insert has reset it.
    NietGevonden = 1;
    ASSERT_TRUE(m.InSertmailadres(123, "O'Brien & Zn.", "o'brien@klant.ie", "Klant's vestiging"));
    EXPECT_EQ(NietGevonden, 0);
    // The name is cut from 30 to 25 characters, the address from 40 to 35 and the description from
    // 30 to 25.
    ASSERT_TRUE(m.InSertmailadres(7, QString(30, 'N'), QString(40, 'a'), QString(30, 'o')));
    EXPECT_TRUE(m.Getmailadres(12)->Eof()); // the number is stored whole, not cut to 12
    auto rs = m.Getmailadres(123);
    ASSERT_TRUE(rs);
    EXPECT_EQ(Rijen(*rs),
              (QList<QStringList>{{"123", "O'Brien & Zn.", "o'brien@klant.ie", "Klant's vestiging"}}));
    rs = m.Getmailadres(7);
    EXPECT_EQ(Rijen(*rs)[0], (QStringList{"7", QString(25, 'N'), QString(35, 'a'), QString(25, 'o')}));

    // Cut on whole characters: an emoji counts as one and is never halved.
    ASSERT_TRUE(m.InSertmailadres(8, QString(24, 'n') + "\U0001F35E", "x@y.nl", QString(24, 'o') + "\U0001F35E!"));
    EXPECT_EQ(Rijen(*m.Getmailadres(8))[0],
              (QStringList{"8", QString(24, 'n') + "\U0001F35E", "x@y.nl", QString(24, 'o') + "\U0001F35E"}));
    ASSERT_TRUE(m.Replacemailadres(123, "D'Hondt", "d'hondt@x.be", QString(30, 'x')));
    EXPECT_EQ(Rijen(*m.Getmailadres(123)),
              (QList<QStringList>{{"123", "D'Hondt", "d'hondt@x.be", QString(25, 'x')}}));
    ASSERT_TRUE(m.Deletemailadres(123));
    rs = m.Getmailadres(123);
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->IsOpen());
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(NietGevonden, 0); // a number no row has is not "not found"
    EXPECT_EQ(m.CurrentRecord(), rs);
}

TEST_F(MailAdresTest, TheWholeTableIsOrderedByTheMenuCode) {
    m.InSertmailadres(3, "Bakker", "b@x.nl", "");
    m.InSertmailadres(1, "de Wit", "w@x.nl", "");
    m.InSertmailadres(2, "Aalbers", "a@x.nl", "");
    HuidigeMenuKnop = "mailadres";
    auto rs = m.Getmailadres(0);
    ASSERT_TRUE(rs);
    QStringList namen;
    for (const auto& r : Rijen(*rs))
        namen << r[1];
    EXPECT_EQ(namen, (QStringList{"Aalbers", "Bakker", "de Wit"}));
    // Under this code the order is by ID: 1 de Wit, 2 Aalbers, 3 Bakker.
    HuidigeMenuKnop = "stamgegevens";
    namen.clear();
    for (const auto& r : Rijen(*m.Getmailadres(0)))
        namen << r[1];
    EXPECT_EQ(namen, (QStringList{"de Wit", "Aalbers", "Bakker"}));
    HuidigeMenuKnop = "menuknop1";
    rs = m.Getmailadres(0);
    ASSERT_TRUE(rs);
    // Another menu code gives a row set that exists but was not opened, so a caller has to check
    // IsOpen as well as null.
    EXPECT_FALSE(rs->IsOpen());
}

TEST_F(MailAdresTest, AMissingTableGivesNoRowSet) {
    // Without the table the statement itself fails, and that gives null instead of an unopened row
    // set.
    ASSERT_TRUE(DatabaseVerbinding->Exec("DROP TABLE mailadres"));
    HuidigeMenuKnop = "mailadres";
    EXPECT_EQ(m.Getmailadres(0), nullptr);
    EXPECT_EQ(m.InSertmailadres(1, "a", "b", "c"), nullptr);
}

} // namespace
