// The service database's layout and the record classes of customers, machines and visits.
#include "ServiceTestHelpers.h"

#include "platform/DatabaseFile.h"
#include "service/Articles.h"
#include "service/Klanten.h"
#include "service/Machine.h"
#include "service/ServHis.h"
#include "shell/EersteStart.h"

using namespace module1ext;

// The record classes answer in two ways: with a returned record set and through module1ext globals
// such as KlantGegevens, MachineGegevens and HuidigKlantNummer. The tests check both, because
// callers can rely on either, and look at the tables by SQL for what was really stored. The
// globals outlive a single call, so tests empty or set them where an old value could hide a
// mistake.
class RecordKlassenTest : public ServiceTest {
  protected:
    // The demonstration file must exist before Open; Leeg comes last because it works on the open
    // connection.
    void SetUp() override {
        ServiceTest::SetUp();
        ASSERT_TRUE(ServiceSchema::MaakDemo(QDir(ProgramDir()).filePath("Database")));
        DatabaseVerbinding = std::make_unique<platform::Database>();
        ASSERT_TRUE(DatabaseVerbinding->Open(QDir(ProgramDir()).filePath("Database/DuvaDEMO.db")));
        Leeg();
    }
};

TEST_F(RecordKlassenTest, FirstStartMakesTheDemonstrationDatabaseOnceWithEveryTable) {
    const QString pad = QDir(ProgramDir()).filePath("Database/DuvaDEMO.db");
    for (const auto& t : ServiceSchema::Tabellen())
        EXPECT_TRUE(Db().HasTable(t.name)) << t.name.toStdString();
    // A second first start leaves the file (and what the user stored in it) alone.
    Klant("10.500", "Blijft");
    // Closes the connection before the second first start, so that the row is read back from the
    // file through a new connection and not through the old one.
    DatabaseVerbinding.reset();
    ASSERT_TRUE(EersteStart::VulProgrammaMap());
    platform::Database db;
    ASSERT_TRUE(db.Open(pad));
    EXPECT_EQ(db.Scalar("SELECT Field2 FROM Klanten WHERE Field1 = '10.500'").toString(), "Blijft");
    // The bookkeeping demonstration is still made beside it in a process that holds both.
    EXPECT_TRUE(QFile::exists(QDir(ProgramDir()).filePath("Database/DEMO/DEMO.db")));
}

TEST_F(RecordKlassenTest, OpeningAddsMissingTablesAndIndexesAndKeepsRows) {
    // A table and an index are removed to imitate a database file that lacks them; the check must
    // put back both without touching the rows that are there.
    Exec("DROP TABLE ServHis");
    Exec("DROP INDEX MachineKlant");
    Klant("10.001", "Oud");
    ASSERT_TRUE(ServiceSchema::ControleerTabellen(Db()));
    EXPECT_TRUE(Db().HasTable("ServHis"));
    EXPECT_EQ(Aantal("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'MachineKlant'"), 1);
    EXPECT_EQ(Aantal("SELECT count(*) FROM Klanten"), 1);
    // The indexes are not unique: a number stored twice loads.
    Klant("10.001", "Dubbel");
    EXPECT_EQ(Aantal("SELECT count(*) FROM Klanten WHERE Field1 = '10.001'"), 2);
}

TEST_F(RecordKlassenTest, KeyedReadCopiesTheCustomerUnlessANewOneIsEntered) {
    // Blanks around the name and NULL in Field32 to Field34 show how the copy into KlantGegevens
    // treats untidy rows.
    Exec("INSERT INTO Klanten (Field1, Field2, Field3, Field20, Field26, Field32, Field33, Field34) "
         "VALUES ('10.004', '  Naam  ', 'Straat', 'NL91ABNA0417164300', 'Opm', NULL, NULL, NULL)");
    Klanten k;
    // The key is trimmed before the search, and the trimmed number becomes the current customer.
    auto rs = k.GetKlanten(" 10.004 ", 0);
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->Eof());
    EXPECT_EQ(HuidigKlantNummer, "10.004");
    // The name is trimmed in memory.
    EXPECT_EQ(KlantGegevens.Naam, "Naam");
    EXPECT_EQ(KlantGegevens.BankNummer, "NL91ABNA0417164300");
    // A NULL count reads as 0 and a NULL notes field as no notes.
    EXPECT_EQ(KlantGegevens.AantalMachines, 0);
    EXPECT_FALSE(KlantGegevens.HeeftNotities);

    // Emptied first, so that any copying by the next read would show.
    KlantGegevens = {};
    HuidigKlantNummer.clear();
    // While a new customer is entered, the read still returns the row, which is enough to see that
    // a number is taken, but it does not overwrite KlantGegevens, where the typed data lives.
    HuidigeActie = "Invoeren";
    rs = k.GetKlanten("10.004", 0);
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->Eof());
    EXPECT_TRUE(KlantGegevens.Naam.isEmpty());
    // An unknown number gives a record set without rows and not a null pointer, so callers test
    // Eof.
    EXPECT_TRUE(k.GetKlanten("10.999", 0)->Eof());
}

TEST_F(RecordKlassenTest, HighestNumberAndListQueries) {
    Klanten k;
    // The key "0" asks for the highest number. It returns no record set; the answer is in
    // VolgendKlantNummer, which is "10.000" when the table is empty.
    EXPECT_EQ(k.GetKlanten("0", 0), nullptr);
    EXPECT_EQ(VolgendKlantNummer, "10.000");
    // The higher number goes in first, so taking the last inserted row would give the wrong
    // answer.
    Klant("10.041", "B");
    Klant("10.002", "A");
    k.GetKlanten("0", 0);
    // The global holds the highest number in use, 10.041, and not the one after it. A caller that
    // wants a free number still has to count on.
    EXPECT_EQ(VolgendKlantNummer, "10.041");

    // An empty key asks for a list, and the current menu button decides which query runs. This one
    // names its columns, such as Nummer and Planweek, and sorts by number.
    HuidigeMenuKnop = "menuknop81";
    auto rs = k.GetKlanten("", 0);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Text("Nummer"), "10.002");
    EXPECT_GE(rs->Index("Planweek"), 0);
    HuidigeMenuKnop = "iets anders";
    rs = k.GetKlanten("", 0);
    ASSERT_TRUE(rs);
    // For another button the result is not null but a record set that was never opened, so a null
    // check alone is not enough before reading from it.
    EXPECT_FALSE(rs->IsOpen());
}

TEST_F(RecordKlassenTest, InsertChangeDeleteAndPlaceholderKeepQuotesAndFailOnNoRow) {
    Klanten k;
    KlantGegevens = {};
    KlantGegevens.Naam = "D'Amico";
    // Six characters more than the column holds; the insert cuts the text to 24 instead of
    // failing.
    KlantGegevens.Bezoekadres = QString(30, 'x');
    ASSERT_TRUE(k.InSertKlanten("10.010"));
    EXPECT_EQ(Waarde("SELECT Field2 FROM Klanten WHERE Field1 = '10.010'").toString(), "D'Amico");
    // A new customer starts with zero in both counts and with NULL weeks.
    EXPECT_EQ(Waarde("SELECT Field32 || Field33 FROM Klanten WHERE Field1 = '10.010'").toString(), "00");
    EXPECT_TRUE(Waarde("SELECT Field27 FROM Klanten WHERE Field1 = '10.010'").isNull());
    // The visiting address is cut to its column's width.
    EXPECT_EQ(Waarde("SELECT length(Field3) FROM Klanten WHERE Field1 = '10.010'").toInt(), 24);

    // Set behind the back of the record class: weeks and machine count are kept by other code, and
    // a change of the customer's card must not overwrite them.
    Exec("UPDATE Klanten SET Field27 = '12-25', Field32 = '3' WHERE Field1 = '10.010'");
    KlantGegevens.Naam = "Nieuw";
    ASSERT_TRUE(k.ChangeKlanten("10.010"));
    EXPECT_EQ(Waarde("SELECT Field2 || Field27 || Field32 FROM Klanten WHERE Field1 = '10.010'").toString(),
              "Nieuw12-253");
    // A change that finds no row is a failure, not a silent success.
    EXPECT_FALSE(k.ChangeKlanten("10.011"));
    // An UPDATE that touches no row is no error to SQLite, so the class itself has to leave a text
    // that the caller can show.
    EXPECT_FALSE(Db().LastError().isEmpty());

    ASSERT_TRUE(k.InSertKlanten("10.010")); // stored twice: both go
    ASSERT_TRUE(k.DeleteKlanten("10.010"));
    EXPECT_EQ(Aantal("SELECT count(*) FROM Klanten"), 0);
    // The placeholder keeps the number in the table under the name "Vrije Nummer" after the
    // customer is gone.
    ASSERT_TRUE(k.InsertLegeKlant("10.010"));
    EXPECT_EQ(Waarde("SELECT Field2 FROM Klanten WHERE Field1 = '10.010'").toString(), "Vrije Nummer");
}

TEST_F(RecordKlassenTest, MachineReadInsertChangeRenumber) {
    Klant("10.001", "A", 3);
    MachineRij("10.001", "1", "002.0010", "S1");
    MachineRij("10.001", "2", "002.0020", "S2");
    MachineRij("10.001", "3", "003.0010", "S3");
    // Trailing blanks and a NULL, to see how they arrive in MachineGegevens.
    Exec("UPDATE Machine SET Field7 = 'Piet   ', Field13 = NULL WHERE Field3 = '2'");
    Machine m;
    auto rs = m.GetMachine("10.001", 2);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(MachineGegevens.SerieNummer, "S2");
    // Unlike the customer's name, this text keeps its trailing blanks, while a NULL field becomes
    // empty text.
    EXPECT_EQ(MachineGegevens.Verkoper, "Piet   ");
    EXPECT_EQ(MachineGegevens.EASESysteem, "");
    // Number 0 reads all machines of the customer, and MachineGegevens then holds the first one.
    // Deleting and changing refuse the same 0, as the end of this test shows.
    rs = m.GetMachine("10.001", 0);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(MachineGegevens.SerieNummer, "S1");
    // No row: nothing, and the machine read before stays.
    EXPECT_EQ(m.GetMachine("10.001", 7), nullptr);
    EXPECT_EQ(MachineGegevens.SerieNummer, "S1");

    MachineGegevens = {};
    MachineGegevens.SerieNummer = "1234567890123456"; // the card takes 16
    MachineGegevens.Locatie = "O'Brien's kelder";
    // The blanks around the weeks are cut off on storing, so the row holds "12-25 38-25".
    MachineGegevens.PlanWeken = " 12-25 38-25 ";
    ASSERT_TRUE(m.InSertMachine("10.001", 4, "002.0010"));
    EXPECT_EQ(
        Waarde("SELECT Field4 || '|' || Field5 || '|' || Field19 FROM Machine WHERE Field3 = '4'").toString(),
        "1234567890123456|O'Brien's kelder|12-25 38-25");

    // A machine number of three digits stays itself in a change.
    MachineRij("10.002", "100", "002.0010", "X");
    MachineGegevens.ArtikelNummer = "002.0020";
    ASSERT_TRUE(m.ChangeMachine("10.002", 100));
    EXPECT_EQ(Waarde("SELECT Field1 || '|' || Field3 FROM Machine WHERE Field2 = '10.002'").toString(),
              "002.0020|100");
    // As with customers, a change that finds no row is a failure.
    EXPECT_FALSE(m.ChangeMachine("10.002", 5));

    // The delete must come before the renumbering, or the machine moving down to 2 would meet one
    // that already has that number.
    ASSERT_TRUE(m.DeleteMachine("10.001", 2));
    // One call closes the whole gap: machine 3 becomes 2 and machine 4 becomes 3, so the numbers
    // run on from 1 without a hole.
    ASSERT_TRUE(m.VerAnderMachineNrinMachine("10.001", 2, 3));
    QStringList nrs;
    auto q = Db().Query("SELECT Field3 || Field4 FROM Machine WHERE Field2 = '10.001' ORDER BY Field3");
    while (q->next())
        nrs << q->value(0).toString();
    EXPECT_EQ(nrs, (QStringList{"1S1", "2S3", "31234567890123456"}));
    EXPECT_EQ(Machine::HoogsteNummer("10.001").value(), 3);
    // Searches the machines by article number: S3 is the one machine with 003.0010. An article
    // without machines gives an empty record set.
    EXPECT_EQ(m.ControleerMachine("003.0010")->RecordCount(), 1);
    EXPECT_TRUE(m.ControleerMachine("009.9999")->Eof());
    // Number 0 names no machine: refused, never "all"; that is the customer's own delete.
    for (int geen : {0, -1}) {
        EXPECT_FALSE(m.DeleteMachine("10.001", geen));
        EXPECT_FALSE(m.ChangeMachine("10.001", geen));
    }
    EXPECT_EQ(Aantal("SELECT count(*) FROM Machine WHERE Field2 = '10.001'"), 3);
    // Removing all machines has its own method, so that a number that was never filled in cannot
    // empty the customer.
    ASSERT_TRUE(m.DeleteAlleMachines("10.001"));
    EXPECT_EQ(Aantal("SELECT count(*) FROM Machine WHERE Field2 = '10.001'"), 0);
}

TEST_F(RecordKlassenTest, YearlyVisitsCountOneOrTwoByThePlanWeekText) {
    Klant("10.001", "A", 3);
    MachineRij("10.001", "1", "002.0010", "S", "12-25");
    MachineRij("10.001", "2", "002.0010", "S", "12-25 38-25");
    // The last week is incomplete and counts as none, so the total is 1 + 2 + 0 = 3. It is both
    // kept in KlantGegevens and written to Field33.
    MachineRij("10.001", "3", "002.0010", "S", "12-2");
    ASSERT_TRUE(BerekenServiceBeurtenPerJaar("10.001"));
    EXPECT_EQ(KlantGegevens.ServiceBeurtenPerJaar, 3);
    EXPECT_EQ(Waarde("SELECT Field33 FROM Klanten WHERE Field1 = '10.001'").toString(), "3");
}

TEST_F(RecordKlassenTest, VisitsReadNewestFirstDeleteAndMoveDown) {
    // The older visit goes in first, so the newest-first order must come from the query. The dates
    // are stored as year-month-day, which sorts by time even as text.
    Bezoek("10.001", "1", "2024-01-05");
    Bezoek("10.001", "1", "2025-03-01");
    Bezoek("10.001", "2", "2023-01-01");
    Bezoek("10.001", "3", "2022-01-01");
    ServHis s;
    auto rs = s.GetServHis("10.001", 1);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Text("Field4"), "2025-03-01");
    // Here -1 means all machines of the customer.
    EXPECT_EQ(s.GetServHis("10.001", -1)->RecordCount(), 4);
    // Machine 2's visits go first; otherwise those of machine 3, which take over number 2 in the
    // next step, would mix with them.
    ASSERT_TRUE(s.DeleteAlleServHis("10.001", 2));
    ASSERT_TRUE(s.VerAnderServHisNrinServHis("10.001", 2, 3));
    EXPECT_EQ(Waarde("SELECT Field4 FROM ServHis WHERE Field3 = '2'").toString(), "2022-01-01");
    // Number 0 is refused and deletes nothing: the two visits of machine 1 and the moved one
    // remain.
    EXPECT_FALSE(s.DeleteAlleServHis("10.001", 0));
    EXPECT_EQ(Aantal("SELECT count(*) FROM ServHis"), 3);
    ASSERT_TRUE(s.DeleteServHisVanKlant("10.001"));
    EXPECT_EQ(Aantal("SELECT count(*) FROM ServHis"), 0);
}

TEST_F(RecordKlassenTest, VisitsWithoutCustomerNumberAreEveryVisitOfTheTable) {
    Bezoek("10.001", "1", "2024-01-05");
    Bezoek("10.002", "2", "2025-03-01");
    Bezoek("10.003", "1", "2023-01-01");
    ServHis s;
    // Any machine number but -1: every row in table order, whatever the machine number.
    for (const auto& [klant, machine] : std::vector<std::pair<QString, int>>{{"", 1}, {"  ", 0}, {"", 7}}) {
        auto rs = s.GetServHis(klant, machine);
        ASSERT_TRUE(rs) << machine;
        QStringList klanten;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            klanten << rs->Text("Field2");
        EXPECT_EQ(klanten.join(' '), "10.001 10.002 10.003") << machine;
        // The object keeps the returned record set as its current one, so both names mean the same
        // set with the same position.
        EXPECT_EQ(s.CurrentRecord(), rs);
    }
    // All machines of no customer is no query at all: an empty set, never the whole table.
    auto leeg = s.GetServHis("", -1);
    ASSERT_TRUE(leeg);
    EXPECT_EQ(leeg->RecordCount(), 0);
    EXPECT_EQ(s.CurrentRecord(), leeg);
    // With both keys filled in, the same object filters again, so the wide reads above leave
    // nothing behind.
    EXPECT_EQ(s.GetServHis("10.002", 2)->RecordCount(), 1);
}

TEST_F(RecordKlassenTest, VisitsByMachineNumberAndTheListsQuietDelete) {
    // Machine 10 goes in first and would also come before 2 in a text sort, so only an order by
    // number gives "1 2 10".
    Bezoek("10.001", "10", "2020-01-01");
    Bezoek("10.001", "2", "2024-01-05");
    Bezoek("10.001", "1", "2025-03-01");
    Bezoek("10.002", "1", "2023-01-01");
    ServHis s;
    auto rs = s.GetServHisvoorLaatsteBezoekMachine(" 10.001 ");
    ASSERT_TRUE(rs);
    QStringList nummers;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        nummers << rs->Text("Field3");
    EXPECT_EQ(nummers.join(' '), "1 2 10"); // by number, not as text
    EXPECT_EQ(s.CurrentRecord(), rs);
    // An empty customer number again means the visits of all customers, and an unknown one gives
    // an empty set.
    EXPECT_EQ(s.GetServHisvoorLaatsteBezoekMachine("")->RecordCount(), 4);
    EXPECT_EQ(s.GetServHisvoorLaatsteBezoekMachine("99.999")->RecordCount(), 0);

    const qint64 id = Waarde("SELECT ID FROM ServHis WHERE Field2 = '10.002'").toLongLong();
    // Clears the message panel, so that the check below sees only what the deletes themselves
    // would report.
    WisMelding();
    ASSERT_TRUE(s.DeleteServHisfromListView(id));
    EXPECT_EQ(Aantal("SELECT count(*) FROM ServHis WHERE Field2 = '10.002'"), 0);
    EXPECT_EQ(Aantal("SELECT count(*) FROM ServHis"), 3);
    EXPECT_TRUE(s.DeleteServHisfromListView(id)); // nothing left to delete: no harm, no word
    EXPECT_EQ(Paneel3(), GeenMelding);
    // Without the table the SQL itself fails. Only that counts as a failure: false from the delete
    // and a null record set from the read, where merely finding no rows gave true and an empty
    // set.
    Exec("DROP TABLE ServHis");
    EXPECT_FALSE(s.DeleteServHisfromListView(1));
    EXPECT_FALSE(s.GetServHisvoorLaatsteBezoekMachine("10.001"));
}

TEST_F(RecordKlassenTest, TypeLookUpFillsOrEmptiesTheTypeMembers) {
    Articles a;
    HuidigeActie.clear();
    // The key is an article number here; the type name and the make are filled in from the row
    // found.
    a.GetArticles("002.0020");
    EXPECT_EQ(MachineGegevens.Type, "AF-400");
    EXPECT_EQ(MachineGegevens.Merk, "Aquaflow");
    HuidigeActie = "Wijzigen";
    // Now the key is a type name, and the look-up fills in the article number that goes with it.
    a.GetArticles("ZF-10");
    EXPECT_EQ(MachineGegevens.ArtikelNummer, "003.0010");
    // An unknown type empties the members. If they kept 003.0010, the machine could be stored with
    // the article of the look-up before.
    a.GetArticles("BESTAATNIET");
    EXPECT_TRUE(MachineGegevens.ArtikelNummer.isEmpty());
    EXPECT_TRUE(MachineGegevens.Soort.isEmpty());
    // An empty key gives a list of articles, with AF-200 at the front.
    auto rs = a.GetArticles("");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Text("ArticleType"), "AF-200");
}
