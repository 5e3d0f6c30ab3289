/*
 * Checks how an administration's database comes into being, first as a bare file and then as a
 * folder with an open connection. MaakBestand takes a path and writes the file there, while
 * MaakDatabase takes its input from the globals HuidigeDatabaseDir, HuidigeDatabaseNaam and
 * AdministratieMap, so a test fills these before it calls. The outcome comes back partly as a
 * result code with an error text and partly through shared state: the rewritten folder,
 * NieuweAdministratie and DatabaseVerbinding. The refusal tests therefore look at the disk and at
 * those globals as well as at the code returned.
 */
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/admin/AdminTestHelpers.h"
#include "platform/DatabaseFile.h"
#include "platform/FileRights.h"
#include "shell/Registry.h"
#include "shell/module1ext.h"
#include "shell/module1ext_AdministratieNaam.h"
#include "support/TestFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

using platform::Database;

class AdminDatabaseTest : public SuiteTest {};

// MaakBestand is called without MaakDatabase around it, so the file is seen as first written, at
// version 1, before the usual opening has brought it to a later one.
TEST_F(AdminDatabaseTest, NewFileHoldsEveryTableWithItsColumnsAndSeedRows) {
    const QString pad = ScratchPath("N.db");
    QString fout;
    ASSERT_TRUE(AdminDatabase::MaakBestand(pad, &fout)) << fout.toStdString();
    Database db;
    ASSERT_TRUE(db.Open(pad));

    // Each row gives a table, its number of columns and its number of seed rows: TABELA must have
    // 82 columns and 1 row, TABELB 18 columns and none. A change to the version 1 layout or to the
    // seed data has to be made here too.
    const struct {
        const char* tabel;
        int kolommen;
        int rijen;
    } verwacht[] = {{"TABELA", 82, 1},  {"TABELB", 18, 0}, {"TABELC", 13, 8}, {"TABELD", 53, 0},
                    {"TABELE", 7, 3},   {"TABELF", 8, 2},  {"TABELG", 3, 25}, {"TABELH", 3, 75},
                    {"TABELI", 53, 0},  {"TABELJ", 2, 0},  {"TABELK", 19, 0}, {"TABELO", 13, 0},
                    {"TABELR", 18, 39}, {"TABELS", 53, 0}, {"TABELT", 13, 0}, {"TABELW", 14, 20}};
    // Collects the table names, so that the comparison after the loop also fails on a table in the
    // file that has no row above.
    QStringList namen;
    for (const auto& v : verwacht) {
        namen << v.tabel;
        EXPECT_EQ(db.Columns(v.tabel).size(), v.kolommen) << v.tabel;
        EXPECT_EQ(AdminTest::Aantal(db, v.tabel), v.rijen) << v.tabel;
        // The columns stand in the order of the layout.
        QStringList layout;
        // Versie1 turns the present definition of a table into its first layout. Comparing with
        // the present definition itself would fail for any table that gained columns later.
        for (const auto& c : AdminSchema::Versie1(*AdminSchema::Tabel(v.tabel)).columns)
            layout << c.name;
        EXPECT_EQ(db.Columns(v.tabel), layout) << v.tabel;
    }
    namen.sort();
    EXPECT_EQ(db.Tables(), namen);

    // The settings row: version 1, the seed company and the periods; yes/no left out is no.
    EXPECT_EQ(AdminSchema::LeesVersie(db), "1");
    auto a = db.Query("SELECT Boekjaar, Bedrijf, Boekja_van, Boekja_tot, VanDatum, TotDatum, BTW, UpdateDel, "
                      "toonalleboekingen, kostplaats, positie, Postbus, S FROM TABELA");
    // The values below are read by their position in the SELECT, so a column put in the middle
    // shifts every index after it: Postbus is 11 and S is 12.
    ASSERT_TRUE(a && a->next());
    EXPECT_EQ(a->value(0).toString(), "9999");
    EXPECT_EQ(a->value(1).toString(), "Nieuwe Administratie");
    EXPECT_EQ(a->value(2).toString(), "01-01-1900");
    EXPECT_EQ(a->value(3).toString(), "31-12-2100");
    EXPECT_EQ(a->value(4).toString(), "01-01-1900");
    EXPECT_EQ(a->value(5).toString(), "31-12-9999");
    EXPECT_EQ(a->value(6).toInt(), 0);
    EXPECT_EQ(a->value(7).toInt(), 0);
    EXPECT_EQ(a->value(8).toInt(), 1);
    EXPECT_EQ(a->value(9).toString(), "J");
    EXPECT_EQ(a->value(10).toInt(), 30);
    // A text column without a seed value stays NULL, where the yes/no columns above hold a real 0.
    EXPECT_TRUE(a->value(11).isNull());
    EXPECT_EQ(a->value(12).toInt(), 1);
    a.reset();

    // Journal dates: day first, and the one that only reads month first.
    EXPECT_EQ(db.Scalar("SELECT Datum FROM TABELC WHERE boek='FAKTUU'").toString(), "2006-12-31");
    // Day and month are both below 13 here, so this row shows which order was used: read the other
    // way round it would be 2006-02-12.
    EXPECT_EQ(db.Scalar("SELECT Datum FROM TABELC WHERE boek='INKOOP'").toString(), "2006-12-02");
    EXPECT_EQ(db.Scalar("SELECT Tegenreken FROM TABELC WHERE boek='GIRO'").toInt(), 1030);
    // Seed quirks kept as data: group 10 twice, the spelling of 4900.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM TABELG WHERE groep_num=10").toInt(), 2);
    EXPECT_EQ(db.Scalar("SELECT naamrekeni FROM TABELR WHERE reken=4900").toString(), "Afscrhijvingen");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM TABELR WHERE tegen_reke='T'").toInt(), 3);
    EXPECT_EQ(db.Scalar("SELECT reken FROM TABELR WHERE subadmin='C'").toInt(), 1600);
    // The 75 text lines exist from the start but hold NULL, so a line can be looked up by number
    // before it has a text.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM TABELH WHERE regeltekst IS NOT NULL").toInt(), 0);
    EXPECT_EQ(db.Scalar("SELECT max(regelnummer) FROM TABELH").toInt(), 75);
    EXPECT_DOUBLE_EQ(db.Scalar("SELECT art_vrkpry FROM TABELF WHERE art_nummer=2").toDouble(), 15.0);
    // VAT codes: high and low rates on codes 1 to 4, codes 5 to 20 empty.
    EXPECT_DOUBLE_EQ(db.Scalar("SELECT BTW_PERC8 FROM TABELW WHERE BTW_ID=3").toDouble(), 18.5);
    EXPECT_DOUBLE_EQ(db.Scalar("SELECT BTW_PERC12 FROM TABELW WHERE BTW_ID=4").toDouble(), 9);
    EXPECT_EQ(db.Scalar("SELECT BTW_REK FROM TABELW WHERE BTW_ID=2").toInt(), 1702);
    // 20 codes less the four filled ones leaves 16; the empty ones hold 0 in these columns, since
    // a NULL would not be counted by this condition.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM TABELW WHERE BTW_REK=0 AND BTW_PERC11=0").toInt(), 16);

    // The account index allows equal numbers; the booking-line indexes are there.
    EXPECT_TRUE(db.Exec("INSERT INTO TABELR (reken) VALUES (100)"));
    const QStringList indexen = AdminTest::Indexen(db);
    EXPECT_TRUE(indexen.contains("indxReken"));
    EXPECT_TRUE(indexen.contains("indxTABELB_Regel"));
    EXPECT_TRUE(indexen.contains("indxTABELB_TegenReken"));
    EXPECT_TRUE(indexen.contains("indxTABELB_BTWRek"));
    EXPECT_TRUE(indexen.contains("indxTABELB_Kostplaats"));
    // The total catches an index that was added or lost without being one of those named above.
    EXPECT_EQ(indexen.size(), 11);
}

// Follows one administration through creation and a second attempt under the same name. The second
// call starts from the folder the first one left in HuidigeDatabaseDir, which already ends in
// "Database", so it must arrive at the same file and not add another level.
TEST_F(AdminDatabaseTest, MaakDatabaseMakesTheAdministrationInItsFolderAndOpensIt) {
    using namespace module1ext;
    const QString basis = ScratchPath("Data");
    QDir().mkpath(basis);
    // A folder without "Database" in its path gets one; a closing separator is no matter.
    HuidigeDatabaseDir = basis + "/";
    HuidigeDatabaseNaam = AdministratieMap = "NIEUW";
    const auto uit = AdminDatabase::MaakDatabase();
    ASSERT_EQ(uit.resultaat, AdminDatabase::MaakResultaat::Aangemaakt) << uit.fout.toStdString();
    EXPECT_EQ(HuidigeDatabaseDir, basis + "/Database");
    // RegGet leaves what it read in the registry object's setting member, so it has to run before
    // that member is compared.
    Registry::Instance().RegGet("DatabaseDir");
    EXPECT_EQ(Registry::Instance().setting, basis + "/Database");
    EXPECT_TRUE(QFile::exists(basis + "/Database/NIEUW/NIEUW.db"));
    EXPECT_TRUE(NieuweAdministratie);
    ASSERT_TRUE(DatabaseVerbinding && DatabaseVerbinding->IsOpen());
    EXPECT_EQ(DatabaseVerbinding->Path(), QFileInfo(basis + "/Database/NIEUW/NIEUW.db").absoluteFilePath());
    EXPECT_EQ(AdminTest::Aantal(*DatabaseVerbinding, "TABELR"), 39);
    EXPECT_EQ(AdminSchema::LeesVersie(*DatabaseVerbinding), "20181224"); // opened as every one is

    // The same name again: the file is there, nothing changes.
    DatabaseVerbinding->Exec("UPDATE TABELA SET Bedrijf='Eigen'");
    // Drops the connection first, so the second call starts without one, as it would in a fresh
    // session.
    DatabaseVerbinding.reset();
    EXPECT_EQ(AdminDatabase::MaakDatabase().resultaat, AdminDatabase::MaakResultaat::BestaatAl);
    // A connection of the test's own reads the file, so the check does not depend on what the
    // second call did with DatabaseVerbinding. "Eigen" still being there proves that the seed row
    // was not written again.
    Database db;
    ASSERT_TRUE(db.Open(basis + "/Database/NIEUW/NIEUW.db"));
    EXPECT_EQ(db.Scalar("SELECT Bedrijf FROM TABELA").toString(), "Eigen");
}

TEST_F(AdminDatabaseTest, ANameTakenByALooseFileOrAFailingFolderLeavesNothingBehind) {
    using namespace module1ext;
    const QString dir = ScratchPath("Database");
    QDir().mkpath(dir);
    // The loose file stands directly in the databases folder, not in a folder LOS of its own. That
    // is what separates NaamBezet from BestaatAl, where the file is found inside the
    // administration's folder.
    QFile los(dir + "/LOS.db");
    ASSERT_TRUE(los.open(QIODevice::WriteOnly));
    los.write("x");
    los.close();
    HuidigeDatabaseDir = dir;
    HuidigeDatabaseNaam = AdministratieMap = "LOS";
    EXPECT_EQ(AdminDatabase::MaakDatabase().resultaat, AdminDatabase::MaakResultaat::NaamBezet);
    EXPECT_FALSE(QDir(dir + "/LOS").exists());
    EXPECT_FALSE(NieuweAdministratie);

    // A file where the administration's folder should be: reported, no connection replaced.
    QFile inDeWeg(dir + "/BLOK");
    // A path cannot be a file and a folder at once, so making the folder BLOK has to fail whatever
    // rights the test runs with.
    ASSERT_TRUE(inDeWeg.open(QIODevice::WriteOnly));
    inDeWeg.close();
    HuidigeDatabaseNaam = AdministratieMap = "BLOK";
    const auto uit = AdminDatabase::MaakDatabase();
    EXPECT_EQ(uit.resultaat, AdminDatabase::MaakResultaat::Mislukt);
    EXPECT_FALSE(uit.fout.isEmpty());
    EXPECT_FALSE(DatabaseVerbinding);
}

TEST_F(AdminDatabaseTest, OnlySafeNamesBecomeAnAdministrationFolder) {
    using namespace module1ext;
    const struct {
        const char* naam;
        bool veilig;
    } gevallen[] = {
        {"DEMO", true},
        {"Jansen_en_Zn", true},
        {"Café De Kröger", true},
        {"Smit & Zn (2019)", true},
        {"", false},
        {"   ", false},
        {"../../uit", false},
        {"/tmp/uit", false},
        {"a\\b", false},
        {"..", false},
        {".verborgen", false},
        {"Bakker.", false},
        {"Bakker ", false},
        {"CON", false},
        {"lpt1.x", false},
        {"a:b", false},
        {"tab\tnaam", false},
        {"x*", false},
        // Control characters, also the line end that a pattern's "$" lets through at the end.
        {"DEMO\n", false},
        {"DEMO\r\n", false},
        {"DEMO\r", false},
        {"DE\x01MO", false},
        {"DEMO\x7f", false},
        {"\nDEMO", false},
    };
    // The names are decoded as UTF-8 because some hold accented letters, which must be accepted.
    for (const auto& g : gevallen)
        EXPECT_EQ(IsVeiligeAdministratieNaam(QString::fromUtf8(g.naam)), g.veilig) << g.naam;
    EXPECT_FALSE(IsVeiligeAdministratieNaam(QString(65, 'a')));

    // A name that would lead out of the databases folder makes nothing anywhere.
    const QString dir = ScratchPath("diep/Programma/Database");
    // The folder lies three levels deep so that a climbing name still ends within the scratch
    // area: from diep/Programma/Database, "../../uit" leads to diep/uit, which is looked for at
    // the end.
    QDir().mkpath(dir);
    for (const QString& naam :
         QStringList{"../../uit", QDir(ScratchPath("los")).absolutePath(), "", " ", "DEMO\n", "NIEUW\r\n"}) {
        // All of this is set again for each name, because MaakDatabase can rewrite the folder and
        // a flag left from an earlier round would blur the result.
        HuidigeDatabaseDir = dir;
        HuidigeDatabaseNaam = AdministratieMap = naam;
        NieuweAdministratie = false;
        const auto uit = AdminDatabase::MaakDatabase();
        EXPECT_EQ(uit.resultaat, AdminDatabase::MaakResultaat::Mislukt) << naam.toStdString();
        EXPECT_EQ(uit.fout, OnveiligeAdministratieNaamMelding(naam));
        EXPECT_FALSE(NieuweAdministratie);
        EXPECT_FALSE(DatabaseVerbinding);
    }
    EXPECT_FALSE(QFileInfo::exists(ScratchPath("diep/uit")));
    EXPECT_FALSE(QFileInfo::exists(ScratchPath("los")));
    EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(AdminDatabaseTest, ACutOffCreationIsMadeAgainInsteadOfReportedAsThere) {
    using namespace module1ext;
    const QString dir = ScratchPath("Database");
    QDir().mkpath(dir + "/KAPOT");
    // What a killed creation left: an empty file under the name and a half-written work file.
    for (const QString& pad :
         {dir + "/KAPOT/KAPOT.db", platform::DatabaseFile::WorkPath(dir + "/KAPOT/KAPOT.db")}) {
        // Opening for writing and closing at once leaves zero bytes, so both files exist without
        // being a database.
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
    }
    HuidigeDatabaseDir = dir;
    HuidigeDatabaseNaam = AdministratieMap = "KAPOT";
    const auto uit = AdminDatabase::MaakDatabase();
    // Aangemaakt and not BestaatAl: a file that merely exists under the name does not count as an
    // administration.
    ASSERT_EQ(uit.resultaat, AdminDatabase::MaakResultaat::Aangemaakt) << uit.fout.toStdString();
    EXPECT_EQ(AdminTest::Aantal(*DatabaseVerbinding, "TABELR"), 39);
    // The pattern also matches names that continue after "KAPOT.db", so a work file or journal
    // left beside the finished database makes this fail.
    EXPECT_EQ(QDir(dir + "/KAPOT").entryList({"KAPOT.db*"}, QDir::Files), QStringList{"KAPOT.db"});
}

// A firm's books are its owner's only: a new administration's file, and the journal SQLite
// writes beside it during a save, whatever the process's file-creation mask lets others read.
TEST_F(AdminDatabaseTest, ANewAdministrationAndItsJournalAreReadableByTheirOwnerOnly) {
    using namespace module1ext;
    // With mask 022 a file asked for as 0666 becomes 0644, readable by everyone. Private rights
    // found below must therefore come from the program and not from a strict mask on the machine
    // running the test.
    const mode_t oud = ::umask(022);
    const QString basis = ScratchPath("Prive");
    QDir().mkpath(basis);
    HuidigeDatabaseDir = basis;
    HuidigeDatabaseNaam = AdministratieMap = "EIGEN";
    const auto uit = AdminDatabase::MaakDatabase();
    ASSERT_EQ(uit.resultaat, AdminDatabase::MaakResultaat::Aangemaakt) << uit.fout.toStdString();
    const QString pad = basis + "/Database/EIGEN/EIGEN.db";
    EXPECT_TRUE(platform::FileRights::IsPrivate(pad));
    {
        // The journal has to be examined between the first change and the commit: SQLite makes it
        // when the transaction starts writing and by default removes it on commit.
        platform::Transaction tx(*DatabaseVerbinding);
        ASSERT_TRUE(DatabaseVerbinding->Exec("UPDATE TABELA SET Bedrijf='Café 🍞'"));
        ASSERT_TRUE(QFile::exists(pad + "-journal"));
        EXPECT_TRUE(platform::FileRights::IsPrivate(pad + "-journal"));
        ASSERT_TRUE(tx.Commit());
    }
    // A file made through a connection of its own as well.
    Database los;
    // This file is made by Open alone, without MaakDatabase, so it shows that the rights are set
    // at the level of the connection too.
    ASSERT_TRUE(los.Open(ScratchPath("los.db"), Database::OpenMode::CreateIfMissing));
    EXPECT_TRUE(platform::FileRights::IsPrivate(ScratchPath("los.db")));
    ::umask(oud);
}
