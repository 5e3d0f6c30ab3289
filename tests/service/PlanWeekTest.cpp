// Plan weeks: the week rules, the statuses after an entry, a visit or a report, the roll after a
// service visit and the copy of new weeks to the machines, on the service database.
#include "ServiceTestHelpers.h"
#include "TekstAfdruk.h"

#include "service/Klanten.h"
#include "service/Machine.h"
#include "service/PlanWeek.h"
#include "service/ToonWeek.h"
#include "service/frmVorerezIrerized.h"
#include "service/module1ext_KlantKaart.h"
#include "shell/FormRegistry.h"

#include <QTreeWidget>

using namespace module1ext;
using PlanWeek::Statussen;

namespace {
// Stands in the expected pairs for a week that has no status, as opposed to one that is "wacht",
// "pland" or "klaar".
const PlanWeek::Status geenStatus;
PlanWeek::Status statusVan(const char* s) {
    return QString::fromLatin1(s);
}
} // namespace

// Tests on a freshly made demonstration database. The helpers read and write by plain SQL, around
// the code under test, so an expectation checks what is stored and not what the code reports about
// it. Much of the input and output of the tested functions runs through module1ext globals, so
// each test sets the ones it depends on before the call.
class PlanWeekTest : public ServiceTest {
  protected:
    // The order matters: MaakDemo writes the file that Open then reads, and Leeg needs the open
    // connection. An ASSERT that fails here leaves SetUp at once, and GoogleTest then skips the
    // test body instead of running it without a database.
    void SetUp() override {
        ServiceTest::SetUp();
        ASSERT_TRUE(ServiceSchema::MaakDemo(QDir(ProgramDir()).filePath("Database")));
        DatabaseVerbinding = std::make_unique<platform::Database>();
        ASSERT_TRUE(DatabaseVerbinding->Open(QDir(ProgramDir()).filePath("Database/DuvaDEMO.db")));
        Leeg();
    }
    // Field30 is the status of the first week, Field31 that of the second. The values are bound,
    // so an empty QVariant() stores NULL, which differs from a status of blanks.
    static void Status(const QString& nr, const QVariant& s1, const QVariant& s2) {
        Exec("UPDATE Klanten SET Field30 = ?, Field31 = ? WHERE Field1 = ?", {s1, s2, nr});
    }
    // Gives weeks, both statuses and the date as one text, such as "10-25 40-25|wacht|-|". In SQL
    // a NULL makes a whole || chain NULL, so each field has its own coalesce. A missing status
    // reads "-"; a NULL date and an empty one look the same here.
    static QString Rij(const QString& nr) {
        return Waarde("SELECT coalesce(Field27, '<null>') || '|' || coalesce(Field30, '-') || '|' || "
                      "coalesce(Field31, '-') || '|' || coalesce(Field28, '') FROM Klanten WHERE Field1 = ?",
                      {nr})
            .toString();
    }
    // Gives "number:weeks" for each machine of the customer. The number is stored as text, so
    // without the CAST machine 10 would come before 2. NULL weeks show as "<null>" and empty ones
    // as nothing, which keeps the two apart.
    static QString MachineWeken(const QString& klant) {
        QStringList out;
        auto q =
            Db().Query("SELECT Field3 || ':' || coalesce(Field19, '<null>') FROM Machine WHERE Field2 = ? "
                       "ORDER BY CAST(Field3 AS INTEGER)",
                       {klant});
        while (q->next())
            out << q->value(0).toString();
        return out.join(" / ");
    }
};

TEST_F(PlanWeekTest, WeekTextsKeysRollAndCount) {
    EXPECT_EQ(PlanWeek::Eerste(" 12-25 38-25 "), "12-25");
    EXPECT_EQ(PlanWeek::Tweede("12-25 38-25"), "38-25");
    EXPECT_EQ(PlanWeek::Tweede("12-25 "), "");
    // The separating blank stays when there is no second week, so a lone week is stored as "12-25
    // " and no weeks as " ". Expectations on Field27 below carry that trailing blank.
    EXPECT_EQ(PlanWeek::Tekst("12-25", ""), "12-25 ");
    EXPECT_EQ(PlanWeek::Tekst("", ""), " ");
    // Opslag differs from Tekst in that a lone second week moves up to the first place.
    EXPECT_EQ(PlanWeek::Opslag("", "38-25"), "38-25 ");
    // The key puts the year before the week, so keys compare in order of time: "50-24" gives 2450
    // and "05-25" gives 2505, while the week texts themselves would compare the other way round.
    EXPECT_EQ(PlanWeek::Sleutel("05-25"), "2505");
    // Only the year moves; it keeps two digits (08 becomes 09) and wraps from 99 to 00.
    const struct {
        const char* week;
        const char* volgend;
    } rol[] = {{"12-08", "12-09"}, {"12-09", "12-10"}, {"10-25", "10-26"}, {"52-99", "52-00"}};
    for (const auto& r : rol)
        EXPECT_EQ(PlanWeek::VolgendJaar(r.week), r.volgend) << r.week;
    // The week number runs from 01 to 52, and year 00 is a valid year.
    for (const char* w : {"01-25", "52-25", "12-00"})
        EXPECT_TRUE(PlanWeek::IsWeek(w)) << w;
    // The text must be exactly two digits, a hyphen and two digits. Empty text, an underscore in a
    // digit's place, a missing digit and a sixth character are all refused, and so are weeks 00
    // and 53.
    for (const char* w : {"", "00-25", "53-25", "12-2_", "1_-25", "12-2", "12 25", "12-255"})
        EXPECT_FALSE(PlanWeek::IsWeek(w)) << w;
    EXPECT_EQ(PlanWeek::Beurten("12-25"), 1);
    EXPECT_EQ(PlanWeek::Beurten(" 12-25 38-25 "), 2);
    EXPECT_EQ(PlanWeek::Beurten(""), 0);
    // A text that is not entirely made of whole weeks counts as no visits, so the good "12-25" in
    // front of the broken "38" does not count as one.
    EXPECT_EQ(PlanWeek::Beurten("12-25 38"), 0);
    // Periods over a year end; both ends belong to the period.
    EXPECT_TRUE(PlanWeek::InPeriode("50-24", "50-24", "05-25"));
    // By key, 2452 lies between 2450 and 2505. The start "50-24" is greater than the end "05-25"
    // as plain text, so a text comparison would find nothing in this period.
    EXPECT_TRUE(PlanWeek::InPeriode("52-24", "50-24", "05-25"));
    EXPECT_TRUE(PlanWeek::InPeriode("05-25", "50-24", "05-25"));
    EXPECT_FALSE(PlanWeek::InPeriode("06-25", "50-24", "05-25"));
    EXPECT_FALSE(PlanWeek::InPeriode("49-24", "50-24", "05-25"));
    // An empty week lies in no period, so a customer's missing second week cannot be picked up by
    // one.
    EXPECT_FALSE(PlanWeek::InPeriode("", "50-24", "05-25"));
}

TEST_F(PlanWeekTest, TheRollMovesTheChosenWeekAndTheSameWeekOfEachMachineInItsOwnPlace) {
    // The arguments are the customer's two weeks and the chosen one. Only the week equal to the
    // chosen one goes a year on, and verschoven tells which place moved.
    auto r = PlanWeek::RolKlant("10-25", "40-25", "40-25");
    EXPECT_EQ(r.week1, "10-25");
    EXPECT_EQ(r.week2, "40-26");
    EXPECT_FALSE(r.verschoven[0]);
    EXPECT_TRUE(r.verschoven[1]);
    // Without a chosen week nothing moves.
    r = PlanWeek::RolKlant("10-25", "40-25", "");
    EXPECT_FALSE(r.verschoven[0] || r.verschoven[1]);
    // RolMachine gets the flags of the moved places and the customer's weeks from before the roll.
    // A machine week is matched on its week number and not on its year: "40-24" matches the
    // customer's "40-25" and becomes "40-26". It also keeps its own place, so a machine whose only
    // week is the customer's second one still has it as its first.
    const std::array<bool, 2> tweede{false, true};
    const struct {
        const char* machine;
        const char* na;
    } machines[] = {{"10-25 40-25", "10-25 40-26"},
                    {"40-24", "40-26"}, // a stale year follows the customer's week
                    {"40-25", "40-26"}, // the moved week replaces the week it matched
                    {"10-25", "10-25"},
                    {"", ""},
                    {"11-25 12-25", "11-25 12-25"}};
    for (const auto& m : machines)
        EXPECT_EQ(PlanWeek::RolMachine(m.machine, tweede, "10-25", "40-25"), m.na) << m.machine;
    // The mirror case, with the customer's first week moved: the stale "10-24" jumps to "10-26",
    // and "40-25" stays because the flag of the second place is false.
    EXPECT_EQ(PlanWeek::RolMachine("10-24 40-25", {true, false}, "10-25", "40-25"), "10-26 40-25");
}

TEST_F(PlanWeekTest, StatusesAfterTheEntryFollowWhereTheCardCameFromAndWhatWasTyped) {
    const Statussen leeg{geenStatus, geenStatus};
    // Each Invoer starts with the two old weeks and the two typed ones. The optional rest is the
    // visit flag, the flag for a card from the overview and the chosen week. Statuses belong to
    // weeks and not to places: when "12-25" is emptied and "38-25" remains, its "klaar" moves with
    // it to the first place and the "wacht" of the emptied week is dropped.
    const struct {
        const char* naam;
        Statussen nu;
        PlanWeek::Invoer in;
        Statussen na;
    } gevallen[] = {
        {"new weeks from the home screen are due",
         leeg,
         {"", "", "12-25", "38-25"},
         {statusVan("wacht"), statusVan("wacht")}},
        {"new weeks on a card from the overview", leeg, {"", "", "12-25", "38-25", false, true}, leeg},
        {"a replaced week keeps its status",
         {statusVan("klaar"), geenStatus},
         {"12-25", "", "13-25", ""},
         {statusVan("klaar"), geenStatus}},
        {"during a visit the chosen week is done",
         {statusVan("wacht"), statusVan("wacht")},
         {"12-25", "38-25", "12-25", "38-25", true, true, "38-25"},
         {statusVan("wacht"), statusVan("klaar")}},
        {"an emptied week has none",
         {statusVan("wacht"), statusVan("pland")},
         {"12-25", "38-25", "12-25", ""},
         {statusVan("wacht"), geenStatus}},
        {"a lone second week becomes the first with its status",
         {statusVan("wacht"), statusVan("klaar")},
         {"12-25", "38-25", "", "38-25"},
         {statusVan("klaar"), geenStatus}},
        {"a lone new second week is due as the first",
         leeg,
         {"", "", "", "38-25"},
         {statusVan("wacht"), geenStatus}},
    };
    for (const auto& g : gevallen) {
        const Statussen na = PlanWeek::NaInvoer(g.nu, g.in);
        EXPECT_EQ(na.eerste, g.na.eerste) << g.naam;
        EXPECT_EQ(na.tweede, g.na.tweede) << g.naam;
    }
}

TEST_F(PlanWeekTest, StatusesAfterAVisitOrAReport) {
    const Statussen wacht{statusVan("wacht"), statusVan("wacht")};
    bool datum = false;
    // The chosen week is the second, so only that one becomes "klaar", and the out parameter tells
    // the caller that the visit date must be stored too.
    auto na = PlanWeek::NaBezoek(wacht, "SB", "10-25 40-25", "10-25 40-25", "40-25", true, &datum);
    EXPECT_EQ(na, (Statussen{statusVan("wacht"), statusVan("klaar")}));
    EXPECT_TRUE(datum);
    // The flag that is now false means the card did not come from the overview; then a visit
    // changes no status. datum is still true from the call above, so this also proves that
    // NaBezoek writes false and does not merely leave it alone.
    na = PlanWeek::NaBezoek(wacht, "SB", "10-25 40-25", "10-25 40-25", "40-25", false, &datum);
    EXPECT_EQ(na, wacht);
    EXPECT_FALSE(datum);
    // A kind such as "pland" becomes the status itself, at the place of the chosen week. The out
    // parameter may be left out.
    EXPECT_EQ(PlanWeek::NaBezoek(wacht, "pland", "10-25 40-25", "10-25 40-25", "10-25", true),
              (Statussen{statusVan("pland"), statusVan("wacht")}));
    // Soort "" always re-opens the first week, also without weeks.
    EXPECT_EQ(PlanWeek::NaBezoek({geenStatus, geenStatus}, "", "", " ", "", false),
              (Statussen{statusVan("wacht"), geenStatus}));
    // One stored week: never a second status.
    EXPECT_EQ(
        PlanWeek::NaBezoek({statusVan("wacht"), statusVan("wacht")}, "S.B.", "12-25", "12-25 ", "", true),
        (Statussen{statusVan("wacht"), geenStatus}));
}

TEST_F(PlanWeekTest, AServiceVisitFromTheOverviewMarksItsWeekDoneAndRollsCustomerAndMachines) {
    Klant("10.010", "Rol", 6, "10-25 40-25");
    Status("10.010", "wacht", "wacht");
    MachineRij("10.010", "1", "002.0010", "A", "10-25 40-25");
    MachineRij("10.010", "2", "002.0010", "B", "40-24");
    MachineRij("10.010", "3", "002.0010", "C", "40-25");
    MachineRij("10.010", "4", "002.0010", "D", "10-25");
    MachineRij("10.010", "5", "002.0010", "E", "");
    // Inserted by hand to get NULL weeks, where machine 5 has empty ones. The roll must leave both
    // as they are.
    Exec("INSERT INTO Machine (Field1, Field2, Field3, Field19) VALUES ('002.0010', '10.010', '6', NULL)");
    Klanten k;
    ASSERT_TRUE(k.GetKlanten("10.010", 0));
    // VerschuifPlanWeekKlant takes only the customer number; which week moves it reads from these
    // globals. A flag or chosen week left over from another card would therefore roll the wrong
    // week.
    HerkomstPlanWeekOverzicht = true;
    GekozenPlanWeek = "40-25";
    KlantPlanWeek1 = OudeKlantPlanWeek1 = "10-25";
    KlantPlanWeek2 = OudeKlantPlanWeek2 = "40-25";
    HuidigKlantNummer = "10.010";
    // The status is written first, while the row still holds "40-25" and the chosen week can be
    // found in it. The roll then turns that week into "40-26".
    ASSERT_TRUE(k.UpdateSBinKlanten("10.010", "SB", GekozenPlanWeek, "14-12-2026"));
    ASSERT_TRUE(VerschuifPlanWeekKlant("10.010"));
    // The roll leaves the statuses alone, so the second week stays "klaar" after its move to 2026.
    EXPECT_EQ(Rij("10.010"), "10-25 40-26|wacht|klaar|14-12-2026");
    // Machine 2 had the stale "40-24" and lands on the customer's new week, not on "40-25".
    // Machine 4 has only the week that did not move.
    EXPECT_EQ(MachineWeken("10.010"), "1:10-25 40-26 / 2:40-26 / 3:40-26 / 4:10-25 / 5: / 6:<null>");
    // The globals behind the card follow the stored row; a stale "40-25" here would be written
    // back by a later save.
    EXPECT_EQ(KlantPlanWeek2, "40-26");

    // The same visit with the card from the customer list: nothing changes, nothing moves.
    Klant("10.011", "Lijst", 1, "10-25 40-25");
    Status("10.011", "wacht", "wacht");
    MachineRij("10.011", "1", "002.0010", "A", "10-25 40-25");
    ASSERT_TRUE(k.GetKlanten("10.011", 0));
    HerkomstPlanWeekOverzicht = false;
    GekozenPlanWeek.clear();
    KlantPlanWeek1 = OudeKlantPlanWeek1 = "10-25";
    KlantPlanWeek2 = OudeKlantPlanWeek2 = "40-25";
    HuidigKlantNummer = "10.011";
    ASSERT_TRUE(k.UpdateSBinKlanten("10.011", "SB", GekozenPlanWeek, "14-12-2026"));
    // No chosen week means nothing to roll, which counts as success and not as a failure.
    ASSERT_TRUE(VerschuifPlanWeekKlant("10.011"));
    EXPECT_EQ(Rij("10.011"), "10-25 40-25|wacht|wacht|");
    EXPECT_EQ(MachineWeken("10.011"), "1:10-25 40-25");
}

TEST_F(PlanWeekTest, AFailedRollChangesNothing) {
    Klant("10.012", "Fout", 1, "10-25 40-25");
    MachineRij("10.012", "1", "002.0010", "A", "10-25 40-25");
    // RAISE(ABORT) undoes only the refused statement and not earlier ones in the same transaction.
    // The customer's row therefore stays unchanged only if the roll treats customer and machines
    // as one unit.
    Exec("CREATE TRIGGER weiger BEFORE UPDATE ON Machine BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    KlantPlanWeek1 = OudeKlantPlanWeek1 = "10-25";
    KlantPlanWeek2 = OudeKlantPlanWeek2 = "40-25";
    GekozenPlanWeek = "40-25";
    HuidigKlantNummer = "10.012";
    EXPECT_FALSE(VerschuifPlanWeekKlant("10.012"));
    EXPECT_EQ(Rij("10.012"), "10-25 40-25|-|-|");
    EXPECT_EQ(MachineWeken("10.012"), "1:10-25 40-25");
    // The global too must keep the old week, or the card would show a roll that was not stored.
    EXPECT_EQ(KlantPlanWeek2, "40-25");
}

TEST_F(PlanWeekTest, NewWeeksAreStoredCopiedToTheMachinesAndCounted) {
    Klant("10.020", "Kopie", 4, "10-25 ");
    Status("10.020", "wacht", QVariant());
    MachineRij("10.020", "1", "002.0010", "A", "10-25");
    MachineRij("10.020", "2", "002.0010", "B", "10-25");
    MachineRij("10.020", "3", "002.0010", "C", "");
    MachineRij("10.020", "4", "002.0010", "D", "11-25");
    // The current machine decides whether weeks are copied at all; machine 1 carries the
    // customer's old weeks, so the copy goes ahead.
    HuidigMachineNummer = 1;
    HuidigeActie.clear();
    HerkomstPlanWeekOverzicht = false;
    // The old pair against the new one tells what was typed: the first week is the same and only
    // the second is new.
    OudeKlantPlanWeek1 = "10-25";
    OudeKlantPlanWeek2 = "";
    KlantPlanWeek1 = "10-25";
    KlantPlanWeek2 = "40-25";
    ASSERT_TRUE(BewaarPlanWeken("10.020"));
    EXPECT_EQ(Rij("10.020"), "10-25 40-25|wacht|wacht|");
    // Machines 1 and 2 carried the customer's old weeks and get both new ones. Machine 3 had none
    // and gets only the added week, in first place. Machine 4 has a week of its own and is left
    // alone.
    EXPECT_EQ(MachineWeken("10.020"), "1:10-25 40-25 / 2:10-25 40-25 / 3:40-25 / 4:11-25");
    // The yearly visits are counted over the machines after the copy: 2 + 2 + 1 + 1 = 6.
    EXPECT_EQ(Waarde("SELECT Field33 FROM Klanten WHERE Field1 = '10.020'").toString(), "6");
    // After a save the old pair equals the new one, so saving again sees no change.
    EXPECT_EQ(OudeKlantPlanWeek2, "40-25");
}

// On the running product: the current machine is the one the home screen's summary shows.
class PlanWeekThuisTest : public ServiceTest {};

// Here the current machine is the one that deviates. That stops the copy for all machines, while
// the customer's own weeks are still stored.
TEST_F(PlanWeekThuisTest, AMachineCarryingOtherWeeksIsWarnedAboutInRedAndLeftAlone) {
    StartService();
    Leeg();
    Klant("10.020", "Kopie", 2, "10-25 40-25");
    MachineRij("10.020", "1", "002.0010", "A", "10-25 40-25");
    MachineRij("10.020", "2", "002.0010", "B", "11-25");
    GeefKlantDoor(4, "10.020");
    auto& thuis = FormRegistry::Get<frmVorerezIrerized>();
    thuis.Command1_Click(0); // on to machine 2
    // A precondition for the rest: the summary must really show machine 2 before the save reads it
    // from there.
    ASSERT_EQ(thuis.ListView2->topLevelItem(0)->text(0), "2");
    // Zero means no machine is known yet, so BewaarPlanWeken has to take the number from the home
    // screen; the expectation of 2 below checks that.
    HuidigMachineNummer = 0;
    OudeKlantPlanWeek1 = "10-25";
    OudeKlantPlanWeek2 = "40-25";
    KlantPlanWeek1 = "10-25";
    KlantPlanWeek2 = "41-25";
    // Earlier steps may have beeped as well, so the test compares with the count from just before
    // the save.
    const int piepen = MDIForm1::Instance().Piepen();
    // The warning does not make the save fail.
    ASSERT_TRUE(BewaarPlanWeken("10.020"));
    EXPECT_EQ(HuidigMachineNummer, 2);
    EXPECT_EQ(MDIForm1::Instance().PanelTekst(3), MachinePlanWeekWijktAf);
    EXPECT_TRUE(RodeMelding());
    EXPECT_EQ(MDIForm1::Instance().Piepen(), piepen + 1);
    // Machine 1 matched the customer's old weeks exactly and still keeps "40-25", because the
    // current machine 2 deviates.
    EXPECT_EQ(Waarde("SELECT group_concat(Field19, '/') FROM Machine WHERE Field2 = '10.020'").toString(),
              "10-25 40-25/11-25");
    EXPECT_EQ(Waarde("SELECT Field27 FROM Klanten WHERE Field1 = '10.020'").toString(), "10-25 41-25");
}

TEST_F(PlanWeekTest, ALoneWeekIsStoredAsTheFirstWithItsStatusAndStaysDue) {
    Klant("10.030", "Leeg", 1, "12-25 38-25");
    // The two statuses differ, so the row shows afterwards whose status was kept.
    Status("10.030", "klaar", "wacht");
    MachineRij("10.030", "1", "002.0010", "A", "12-25 38-25");
    HuidigMachineNummer = 1;
    OudeKlantPlanWeek1 = "12-25";
    OudeKlantPlanWeek2 = "38-25";
    KlantPlanWeek1 = "";
    KlantPlanWeek2 = "38-25";
    ASSERT_TRUE(BewaarPlanWeken("10.030"));
    // "38-25" moves to the first place with its own "wacht"; the "klaar" of the emptied week is
    // gone. The customer's text keeps the trailing blank, the machine's text does not.
    EXPECT_EQ(Rij("10.030"), "38-25 |wacht|-|");
    EXPECT_EQ(MachineWeken("10.030"), "1:38-25");
    // The globals move up as well, so that card and row name the same week first.
    EXPECT_EQ(KlantPlanWeek1, "38-25");
    EXPECT_EQ(KlantPlanWeek2, "");
    // The period reads the first week by position: the lone week is due again once done.
    Status("10.030", "klaar", QVariant());
    ToonWeek t;
    // "38-25" lies inside the period, so "klaar" goes back to "wacht". The second place has no
    // week and gets no status.
    ASSERT_TRUE(t.BewaarPeriode("37-25", "39-25"));
    EXPECT_EQ(Rij("10.030"), "38-25 |wacht|-|");
}

TEST_F(PlanWeekTest, StatusUpdatesOfVisitsAndReportsOnTheDatabase) {
    Klant("10.040", "Een", 1, "12-25 ");
    // The second status belongs to no week, since only "12-25" is stored. The update below must
    // clear it as well as mark the first week done.
    Status("10.040", "wacht", "wacht");
    Klant("10.041", "Geen", 0, " ");
    Klant("10.042", "Twee", 1, "10-25 40-25");
    Status("10.042", "wacht", "wacht");
    Klanten k;
    ASSERT_TRUE(k.GetKlanten("10.040", 0));
    HerkomstPlanWeekOverzicht = true;
    ASSERT_TRUE(k.UpdateSBinKlanten("10.040", "SB", "12-25", "01-12-2026"));
    EXPECT_EQ(Rij("10.040"), "12-25 |klaar|-|01-12-2026");
    ASSERT_TRUE(k.GetKlanten("10.041", 0));
    // Kind "" sets the first status to "wacht" even though the weeks are just a blank.
    ASSERT_TRUE(k.UpdateSBinKlanten("10.041", "", ""));
    EXPECT_EQ(Rij("10.041"), " |wacht|-|");
    ASSERT_TRUE(k.GetKlanten("10.042", 0));
    ASSERT_TRUE(k.UpdateSBinKlanten("10.042", "pland", "40-25"));
    EXPECT_EQ(Rij("10.042"), "10-25 40-25|wacht|pland|");
    // A number without a row changes nothing.
    EXPECT_TRUE(k.UpdateSBinKlanten("99.999", "", ""));
    EXPECT_EQ(Aantal("SELECT count(*) FROM Klanten WHERE Field1 = '99.999'"), 0);
}

TEST_F(PlanWeekTest, ThePeriodReopensDoneAndStatuslessWeeksInsideItOnly) {
    // Inside the period "klaar" and a missing status become "wacht", while "pland" and "wacht"
    // stay. Each week is judged by itself: for 10.106 "10-24" is outside and stays "klaar", and
    // "02-25" is inside and reopens. A status of blanks is stored as NULL even outside the period,
    // as 10.104 shows.
    const struct {
        const char* nr;
        const char* weken;
        const char* s1;
        const char* s2;
        const char* na; // Field30|Field31 afterwards
    } klanten[] = {
        {"10.101", "50-24 05-25", "klaar", nullptr, "wacht|wacht"}, // both ends of the period count
        {"10.102", "49-24 06-25", "klaar", nullptr, "klaar|-"},     // just outside on both sides
        {"10.103", "52-24 01-25", "pland", "wacht", "pland|wacht"}, // never touched
        {"10.104", "20-25 ", "   ", "   ", "-|-"},                  // three blanks: none, outside
        {"10.105", "03-25 ", nullptr, "   ", "wacht|-"},            // one week: only the first
        {"10.106", "10-24 02-25", "klaar", "klaar", "klaar|wacht"},
    };
    // All rows are stored before the one call below, because BewaarPeriode goes over every
    // customer at once.
    for (const auto& k : klanten) {
        Klant(k.nr, "P", 0, k.weken);
        Status(k.nr, k.s1 ? QVariant(k.s1) : QVariant(), k.s2 ? QVariant(k.s2) : QVariant());
    }
    ToonWeek t;
    ASSERT_TRUE(t.BewaarPeriode("50-24", "05-25"));
    for (const auto& k : klanten)
        EXPECT_EQ(Waarde("SELECT coalesce(Field30, '-') || '|' || coalesce(Field31, '-') FROM Klanten WHERE "
                         "Field1 = ?",
                         {k.nr})
                      .toString(),
                  k.na)
            << k.nr;
    EXPECT_EQ(Waarde("SELECT Field1 || ' ' || Field2 FROM toonweek WHERE ID = 1").toString(), "50-24 05-25");
    EXPECT_EQ(PlanPeriodeBegin, "50-24");
    ASSERT_TRUE(t.Gettoonweek(1));
    // Gettoonweek reports through this global too: 0 when the row was found and 1 when not.
    EXPECT_EQ(NietGevonden, 0);

    // A file without row 1 gets it; a failed status update stores nothing at all.
    Exec("DELETE FROM toonweek");
    // A recognisable value, to show that a read that finds no row leaves the period in memory
    // alone.
    PlanPeriodeBegin = "x";
    EXPECT_FALSE(t.Gettoonweek(1));
    EXPECT_EQ(NietGevonden, 1);
    EXPECT_EQ(PlanPeriodeBegin, "x");
    ASSERT_TRUE(t.BewaarPeriode("01-25", "10-25"));
    EXPECT_EQ(Waarde("SELECT Field1 || ' ' || Field2 FROM toonweek WHERE ID = 1").toString(), "01-25 10-25");
    // Now the customers refuse the update. The period row and the statuses are stored together or
    // not at all, so the old period must still be there, in the table and in the global.
    Exec("CREATE TRIGGER weigerKlant BEFORE UPDATE ON Klanten BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    EXPECT_FALSE(t.BewaarPeriode("20-25", "30-25"));
    EXPECT_EQ(Waarde("SELECT Field1 || ' ' || Field2 FROM toonweek WHERE ID = 1").toString(), "01-25 10-25");
    EXPECT_EQ(PlanPeriodeBegin, "01-25");
}

TEST_F(PlanWeekTest, TheOverviewSelectionPicksByStatusFiltersByPrefixAndSkipsCustomersWithoutWeeks) {
    Exec("UPDATE toonweek SET Field1 = '01-25', Field2 = '52-25' WHERE ID = 1");
    // weken is a QVariant so that 10.205 can have NULL weeks beside the empty ones of 10.204. Both
    // would pass the postcode filter "1234", so only their missing weeks keep them out of the
    // results.
    const struct {
        const char* nr;
        QVariant weken;
        const char* postcode; // nullptr: null
        const char* plaats;
    } klanten[] = {
        {"10.201", "38-25 ", "1234 AB", "Amersfoort"},      {"10.202", "12-25 40-25", "3811 CD", "Amsterdam"},
        {"10.203", "20-25 ", nullptr, "Utrecht"},           {"10.204", "", "1234 AB", "Amersfoort"},
        {"10.205", QVariant(), "1234 AB", "Amersfoort"},    {"10.206", "30-25 ", "12%4", "Am_stel"},
        {"10.207", "31-25 ", "O'Neil", "'s-Hertogenbosch"},
    };
    for (const auto& k : klanten) {
        Klant(k.nr, "K", 0, k.weken);
        Exec("UPDATE Klanten SET Field4 = ?, Field5 = ?, Field30 = 'wacht' WHERE Field1 = ?",
             {k.postcode ? QVariant(k.postcode) : QVariant(), k.plaats, k.nr});
    }
    // This makes 10.202 the only customer for selection 0, the done list; the others with weeks
    // are "wacht" and belong to selection 2.
    Exec("UPDATE Klanten SET Field30 = 'klaar', Field31 = 'klaar' WHERE Field1 = '10.202'");
    // The filters go in through globals, so the lambda sets both on each call and none is left
    // over from the call before.
    auto nummers = [](int selectie, const QString& postcode, const QString& plaats) {
        PlanFilterPostcode = postcode;
        PlanFilterPlaats = plaats;
        Klanten k;
        auto rs = k.GetKLantenvoorPlanWeek(selectie);
        // A fatal ASSERT cannot be used in a function that returns a value, so the null check is
        // an EXPECT and the loop is guarded separately.
        EXPECT_TRUE(rs);
        QStringList out;
        if (rs)
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                out << rs->Text("Field1");
        return out.join(' ');
    };
    // Ordered by the weeks' text; no customer without weeks.
    EXPECT_EQ(nummers(2, "", ""), "10.203 10.206 10.207 10.201");
    // 10.202 has postcode 3811, which does not start with "1234", and is still returned.
    EXPECT_EQ(nummers(0, "1234", "Am"), "10.202"); // the filters narrow the due list only
    EXPECT_EQ(nummers(2, "1234", ""), "10.201");
    // The filter ignores case, so "am" finds both Amersfoort and Am_stel. Amsterdam also starts
    // with it but is done and so not in this list.
    EXPECT_EQ(nummers(2, "", "am"), "10.206 10.201");
    // A box of blanks filters nothing, also not the customer without postcode.
    EXPECT_EQ(nummers(2, "   ", " "), "10.203 10.206 10.207 10.201");
    // % and _ are themselves; a quote is a character like any other.
    EXPECT_EQ(nummers(2, "12%", ""), "10.206");
    // As a wildcard the underscore would match any character and let Amersfoort through as well.
    EXPECT_EQ(nummers(2, "", "Am_"), "10.206");
    EXPECT_EQ(nummers(2, "O'", "'s"), "10.207");
    EXPECT_EQ(NietGevonden, 0);
    // An unreadable period is told; the customers are still read.
    Exec("DELETE FROM toonweek");
    // The same answer as with the period row in place; only NietGevonden shows that the period
    // could not be read.
    EXPECT_EQ(nummers(2, "1234", ""), "10.201");
    EXPECT_EQ(NietGevonden, 1);
}
