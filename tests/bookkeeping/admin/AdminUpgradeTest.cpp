/*
 * Checks that AdminUpgrade::PasDatabaseAan brings an administration's database to the layout
 * AdminSchema describes. A test makes a file, either new with Maak or from hand-written old tables
 * with Voer, runs the upgrade and then checks the layout, the stored version or single values.
 * LayoutVerschillen compares the file with the current layout, and Inhoud turns its definitions
 * and rows into text to show that a repeated run changes nothing. The version stamp tells whether
 * an upgrade is due, but the tests also run the upgrade on files that already carry the current
 * one.
 */
#include "bookkeeping/admin/AdminUpgrade.h"
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/admin/AdminTestHelpers.h"
#include "platform/InputBlock.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

using platform::Database;

class AdminUpgradeTest : public SuiteTest {
  protected:
    // Makes a new administration file and opens it in db. GoogleTest's ASSERT macros need a void
    // function and return from that function alone, so a failure here ends the helper and is
    // recorded against the test.
    void Maak(Database& db, const QString& naam) {
        const QString pad = ScratchPath(naam + ".db");
        ASSERT_TRUE(AdminDatabase::MaakBestand(pad));
        ASSERT_TRUE(db.Open(pad));
    }
    static void Voer(Database& db, const QStringList& sql) {
        for (const auto& s : sql)
            ASSERT_TRUE(db.Exec(s)) << s.toStdString() << " " << db.LastError().toStdString();
    }
};

TEST_F(AdminUpgradeTest, ANewAdministrationReachesTheCurrentLayoutAndASecondRunChangesNothing) {
    Database db;
    Maak(db, "NIEUW");
    // A new file starts at version 1, so it needs the upgrade just as an old one does.
    EXPECT_TRUE(AdminSchema::MoetAangepast(db));
    const auto r = AdminUpgrade::PasDatabaseAan(db, "NIEUW");
    ASSERT_TRUE(r.gelukt) << r.tabel.toStdString() << r.fout.toStdString();
    EXPECT_EQ(AdminTest::LayoutVerschillen(db), QStringList());
    EXPECT_EQ(AdminSchema::LeesVersie(db), "20181224");
    EXPECT_FALSE(AdminSchema::MoetAangepast(db));
    // The eight seed codes in fifteen columns.
    EXPECT_EQ(db.Columns("TABELW").size(), 15);
    EXPECT_EQ(AdminTest::Aantal(db, "TABELW"), 8);
    EXPECT_EQ(db.Scalar("SELECT BTW_REK FROM TABELW WHERE BTW_ID=8").toInt(), 1708);
    EXPECT_DOUBLE_EQ(db.Scalar("SELECT BTW_PERC13 FROM TABELW WHERE BTW_ID=2").toDouble(), 9);
    // Seed rows otherwise as made; account totals now exact.
    EXPECT_EQ(AdminTest::Aantal(db, "TABELR"), 39);
    // The amounts in a new file are stored as real; the upgrade turns them into whole cents.
    EXPECT_EQ(db.Scalar("SELECT typeof(bedrag) FROM TABELR LIMIT 1").toString(), "integer");
    EXPECT_EQ(db.Scalar("SELECT Bedrijf FROM TABELA").toString(), "Nieuwe Administratie");
    EXPECT_EQ(db.Scalar("SELECT nummersopfactuur FROM TABELA").toString(), "J");
    EXPECT_EQ(AdminTest::Indexen(db).size(), 11);

    // Definitions and rows are both in this text, so a second run that seeded rows twice or scaled
    // the amounts again would show.
    const QString voor = AdminTest::Inhoud(db);
    ASSERT_TRUE(AdminUpgrade::PasDatabaseAan(db, "NIEUW").gelukt);
    EXPECT_EQ(AdminTest::Inhoud(db), voor);
}

TEST_F(AdminUpgradeTest, ARepeatedUpgradeKeepsTheUsersVatCodesAndSettings) {
    Database db;
    Maak(db, "EIGEN");
    ASSERT_TRUE(AdminUpgrade::PasDatabaseAan(db, "EIGEN").gelukt);
    // These values differ from the ones the upgrade fills in where nothing is stored, such as S 1,
    // kostplaats J and toonalleboekingen 1. The 0 is the telling case: it must count as a choice
    // and not as a missing value.
    Voer(db, {"UPDATE TABELW SET BTW_PERC13=22 WHERE BTW_ID=1",
              "INSERT INTO TABELW (BTW_ID, BTW_REK, BTW_PERC12, BTW_PERC13) VALUES (9, 1709, 7, 8)",
              "UPDATE TABELA SET S=4, VanDatum='01-01-2020', TotDatum='31-03-2020', kostplaats='N', "
              "VroegsteDatum='01-01-2019', toonalleboekingen=0, Boekjaar='2020'"});
    ASSERT_TRUE(AdminUpgrade::PasDatabaseAan(db, "EIGEN").gelukt);
    EXPECT_EQ(AdminTest::Aantal(db, "TABELW"), 9);
    EXPECT_DOUBLE_EQ(db.Scalar("SELECT BTW_PERC13 FROM TABELW WHERE BTW_ID=1").toDouble(), 22);
    EXPECT_DOUBLE_EQ(db.Scalar("SELECT BTW_PERC13 FROM TABELW WHERE BTW_ID=9").toDouble(), 8);
    auto a =
        db.Query("SELECT S, VanDatum, TotDatum, kostplaats, VroegsteDatum, toonalleboekingen FROM TABELA");
    ASSERT_TRUE(a && a->next());
    EXPECT_EQ(a->value(0).toInt(), 4);
    EXPECT_EQ(a->value(1).toString(), "01-01-2020");
    EXPECT_EQ(a->value(2).toString(), "31-03-2020");
    EXPECT_EQ(a->value(3).toString(), "N");
    EXPECT_EQ(a->value(4).toString(), "01-01-2019");
    EXPECT_EQ(a->value(5).toInt(), 0);
}

namespace {
// The article groups' revenue account per VAT code, as "code0/code1/code2" names of the chart.
QString GroepRekeningen(Database& db, int groep) {
    // Each subquery turns an account number into its name, so the checks compare what an account
    // is for. An account that is not in the chart gives an empty part between the slashes.
    auto q = db.Query("SELECT (SELECT naamrekeni FROM TABELR WHERE reken=e.art_gr_bt0), "
                      "(SELECT naamrekeni FROM TABELR WHERE reken=e.art_gr_bt1), "
                      "(SELECT naamrekeni FROM TABELR WHERE reken=e.art_gr_bt2) FROM TABELE e WHERE art_groep=?",
                      {groep});
    if (!q || !q->next()) return "geen groep";
    return q->value(0).toString() + "/" + q->value(1).toString() + "/" + q->value(2).toString();
}
} // namespace

TEST_F(AdminUpgradeTest, StandardArticleGroupsPostEachVatCodeToTheRevenueOfItsRate) {
    // A new administration: code 0 to the zero rate, 1 (high) to the high rate, 2 (low) to the low.
    Database db;
    Maak(db, "GROEP");
    ASSERT_TRUE(AdminUpgrade::PasDatabaseAan(db, "GROEP").gelukt);
    EXPECT_EQ(GroepRekeningen(db, 0), "Omzet 0 % groep 1/Omzet hoog groep 1/Omzet laag groep 1");
    EXPECT_EQ(GroepRekeningen(db, 1), "Omzet 0 % groep 1/Omzet hoog groep 1/Omzet laag groep 1");
    EXPECT_EQ(GroepRekeningen(db, 2), "Omzet 0 % groep 2/Omzet hoog groep 2/Omzet laag groep 2");

    // An administration of an earlier version: groups 0 and 1 still as then seeded, group 2 with
    // its zero-rate account changed by the user; a group of the user's own with the same values.
    Voer(db, {"UPDATE TABELE SET art_gr_bt0=8001, art_gr_bt1=8101, art_gr_bt2=8201 WHERE art_groep IN (0, 1)",
              "UPDATE TABELE SET art_gr_bt0=8002, art_gr_bt1=8102, art_gr_bt2=8201 WHERE art_groep=2",
              "INSERT INTO TABELE (art_groep, art_gr_naa, art_gr_bt0, art_gr_bt1, art_gr_bt2) "
              "VALUES (7, 'eigen', 8001, 8101, 8201)",
              "UPDATE TABELA SET versienum=NULL"});
    // Clearing versienum makes the file count as not upgraded.
    ASSERT_TRUE(AdminSchema::MoetAangepast(db));
    ASSERT_TRUE(AdminUpgrade::PasDatabaseAan(db, "GROEP").gelukt);
    // 8001, 8101 and 8201 name the high, low and zero-rate accounts, so codes 0, 1 and 2 each
    // pointed to the wrong rate. The upgrade moves them to zero, high and low.
    EXPECT_EQ(GroepRekeningen(db, 0), "Omzet 0 % groep 1/Omzet hoog groep 1/Omzet laag groep 1");
    EXPECT_EQ(GroepRekeningen(db, 1), "Omzet 0 % groep 1/Omzet hoog groep 1/Omzet laag groep 1");
    // One account that differs from the seed makes the whole row the user's own, so 8002, 8102 and
    // 8201 all stay, and the names show the old order.
    EXPECT_EQ(GroepRekeningen(db, 2), "Omzet hoog groep 2/Omzet laag groep 2/Omzet 0 % groep 1");
    // Group 7 has the same three numbers as the repaired groups and still stays: equal accounts
    // alone do not mark a group as a standard one.
    EXPECT_EQ(GroepRekeningen(db, 7), "Omzet hoog groep 1/Omzet laag groep 1/Omzet 0 % groep 1");
}

// An administration of an older layout, as files of earlier versions and the conversion of
// the old dBase tables leave them: tables under the administration's name, old columns, plain
// numbers, phone numbers in two parts and VAT codes without their table layout.
TEST_F(AdminUpgradeTest, AnOldLayoutIsBroughtToTheCurrentOneWithItsDataRepaired) {
    Database db;
    ASSERT_TRUE(db.Open(ScratchPath("OUD.db"), Database::OpenMode::CreateIfMissing));
    Voer(
        db,
        {"CREATE TABLE OUDA (versienum REAL, Boekjaar TEXT, Bedrijf TEXT, Adres TEXT, S TEXT, afdruk_1 TEXT, "
         "DatabaseNaam TEXT, Deb_G_Perc REAL, eigen_veld TEXT)",
         "INSERT INTO OUDA (versienum, Boekjaar, Bedrijf, S, afdruk_1, Deb_G_Perc, eigen_veld) "
         "VALUES (1, ' 20181', 'Oude Zaak', 'X', 'weg', 2.5, 'blijft')",
         "CREATE TABLE OUDH (x TEXT)", "CREATE TABLE TABELV (x TEXT)",
         "CREATE TABLE TABELB (periode INTEGER, S TEXT, DB_Soort TEXT, Regel REAL, Reken REAL, Tegen_REKE "
         "REAL, "
         "SubAdmin TEXT, Relat REAL, Faktuur REAL, Datum TEXT, Bedrag REAL, Omschrijv TEXT, Art_Nummer REAL, "
         "Boekgedaa TEXT, TEMP_GETAL REAL)",
         "CREATE INDEX TEMP_GETAL ON TABELB (TEMP_GETAL)",
         "INSERT INTO TABELB (S, DB_Soort, Regel, Reken, Tegen_REKE, Relat, Faktuur, Bedrag) VALUES "
         "('KAS', 'N', 1, 4300, 0, 0, 0, 12.5), ('INKOOP', 'I', 2, 1600, 0, 7, 20180001, -121), "
         "('INKOOP', 'I', 3, 1702, 5, 0, 20180001, 21), ('FAKTUU', 'F', 4, 8001, 1300, 3, 20180002, 100), "
         "('KAS', 'N', 5, 1000, 'T', 0, 0, 0)",
         "CREATE TABLE TABELC (boek TEXT, Tegenreken REAL, DB_Soort TEXT, BANK_FORMAAT TEXT, Bank_Reken "
         "REAL)",
         "INSERT INTO TABELC VALUES ('', 0, 'N', NULL, NULL), ('KAS', 1000, 'N', NULL, NULL), "
         "('INKOOP', 1600, 'I', NULL, NULL), ('FAKTUU', 1300, 'F', NULL, NULL), ('BANK', 1020, 'N', 'MT940', "
         "123456)",
         "CREATE TABLE TABELD (num REAL, naam TEXT, plaats TEXT, netn TEXT, abon TEXT, netn_fax TEXT, "
         "abon_fax TEXT, "
         "bank TEXT)",
         "INSERT INTO TABELD VALUES (1, 'Een', ' Tilburg ', '013', '1234567', NULL, '5550000', "
         "'NL01BANK0123')",
         "INSERT INTO TABELD VALUES (2, 'Twee', 'Breda', '', '7654321', '076', '', NULL)",
         "INSERT INTO TABELD VALUES (3, 'Drie', 'Delft', '', '', '', '', ' 417164300 ')",
         "INSERT INTO TABELD VALUES (4, 'Vier', 'Ede', '', '', '', '', '00000000012')",
         "INSERT INTO TABELD VALUES (5, 'Vijf', 'Epe', '', '', '', '', '12.34.56.789')",
         "CREATE TABLE OUDR (bedrag REAL, bedragv REAL, reken REAL, naamrekeni TEXT, soort TEXT, TEL_Veld "
         "REAL)",
         "INSERT INTO OUDR VALUES (100.25, NULL, 4300, 'Kantoor', 'K', 1), (0.1, 3, 1702, NULL, NULL, 2)",
         "CREATE TABLE TABELW (BTW_ID REAL, BTW_REK REAL, BTW_PERC REAL)",
         "INSERT INTO TABELW VALUES (2, 1702, 19)"});

    const auto r = AdminUpgrade::PasDatabaseAan(db, "OUD");
    ASSERT_TRUE(r.gelukt) << r.tabel.toStdString() << r.fout.toStdString();
    // The layout is the current one, with the one column of the user's own kept at the end.
    QStringList verschil = AdminTest::LayoutVerschillen(db);
    // LayoutVerschillen gives at most one entry per table and compares names before types, so the
    // extra column accounts for this single entry. The count is asserted because the next check
    // indexes the list.
    ASSERT_EQ(verschil.size(), 1) << verschil.join("\n").toStdString();
    EXPECT_TRUE(verschil[0].startsWith("TABELA: ") && verschil[0].endsWith(",eigen_veld"));
    EXPECT_FALSE(db.HasTable("OUDH"));
    EXPECT_FALSE(db.HasTable("TABELV"));
    EXPECT_FALSE(db.HasTable("OUDR"));

    EXPECT_EQ(AdminSchema::LeesVersie(db), "20181224");
    auto a = db.Query("SELECT Boekjaar, S, Bedrijf, Deb_G_Perc, eigen_veld, VanDatum, kostplaats, positie, "
                      "toonalleboekingen FROM TABELA");
    ASSERT_TRUE(a && a->next());
    EXPECT_EQ(a->value(0).toString(), "2018");
    EXPECT_EQ(a->value(1).toInt(), 1); // an old text mark is no number: the start value
    EXPECT_EQ(a->value(2).toString(), "Oude Zaak");
    EXPECT_DOUBLE_EQ(a->value(3).toDouble(), 2.5);
    EXPECT_EQ(a->value(4).toString(), "blijft");
    // VanDatum, kostplaats, positie and toonalleboekingen were not in the old table; these are the
    // values the upgrade gives them.
    EXPECT_EQ(a->value(5).toString(), "01-01-1900");
    EXPECT_EQ(a->value(6).toString(), "J");
    EXPECT_EQ(a->value(7).toInt(), 30);
    EXPECT_EQ(a->value(8).toInt(), 1);
    // A SELECT that is still open can make SQLite refuse to drop a table on the same connection,
    // and the upgrade runs again below.
    a.reset();

    // Booking lines: the marked line gone, amounts exact, whole numbers kept exactly, contra
    // accounts by journal kind, VAT account and code of lines on a VAT account.
    EXPECT_EQ(AdminTest::Aantal(db, "TABELB"), 4);
    EXPECT_EQ(db.Scalar("SELECT Bedrag FROM TABELB WHERE Regel=1").toLongLong(), 1250);
    EXPECT_EQ(db.Scalar("SELECT Faktuur FROM TABELB WHERE Regel=2").toLongLong(), 20180001);
    EXPECT_EQ(db.Scalar("SELECT Tegen_REKE FROM TABELB WHERE Regel=1").toInt(), 1000);
    EXPECT_EQ(db.Scalar("SELECT Tegen_REKE FROM TABELB WHERE Regel=2").toInt(), 1600);
    EXPECT_EQ(db.Scalar("SELECT Tegen_REKE FROM TABELB WHERE Regel=3").toInt(), 0);
    EXPECT_EQ(db.Scalar("SELECT Tegen_REKE FROM TABELB WHERE Regel=4").toInt(), 0);
    EXPECT_EQ(db.Scalar("SELECT BTW_REK FROM TABELB WHERE Regel=3").toInt(), 1702);
    EXPECT_EQ(db.Scalar("SELECT BTW_CODE FROM TABELB WHERE Regel=3").toInt(), 2);
    EXPECT_EQ(db.Scalar("SELECT BTW_CODE FROM TABELB WHERE Regel=1").toInt(), 0);
    EXPECT_EQ(db.Scalar("SELECT DICHT FROM TABELB WHERE Regel=1").toInt(), 0);

    EXPECT_EQ(db.Scalar("SELECT BANKFORMAT FROM TABELC WHERE boek='BANK'").toString(), "MT940");
    EXPECT_EQ(db.Scalar("SELECT Bank_Reken FROM TABELC WHERE boek='BANK'").toString(), "123456");

    // Phone numbers joined; the part that is there is kept when the other is empty.
    EXPECT_EQ(db.Scalar("SELECT telefoon FROM TABELD WHERE num=1").toString(), "0131234567");
    // The area code is null here. Joining text with null gives null in SQL, so the upgrade has to
    // treat it as empty to keep 5550000.
    EXPECT_EQ(db.Scalar("SELECT telefax FROM TABELD WHERE num=1").toString(), "5550000");
    EXPECT_EQ(db.Scalar("SELECT telefoon FROM TABELD WHERE num=2").toString(), "7654321");
    EXPECT_EQ(db.Scalar("SELECT telefax FROM TABELD WHERE num=2").toString(), "076");
    EXPECT_EQ(db.Scalar("SELECT plaats FROM TABELD WHERE num=1").toString(), "Tilburg");
    // Bank numbers become the 18-character IBAN form: "AA" and the number in 16 digits; what is
    // not a plain number stays as it stands, nothing is made of nothing.
    const struct {
        int num;
        const char* iban; // nullptr: none
    } ibans[] = {{1, "NL01BANK0123"},
                 {2, nullptr},
                 {3, "AA0000000417164300"},
                 {4, "AA0000000000000012"},
                 {5, "12.34.56.789"}};
    // In row 3 the blanks go and the nine digits get seven zeros in front; the eleven digits of
    // row 4 get five. The dots in row 5 make it no plain number.
    for (const auto& i : ibans) {
        const QVariant v = db.Scalar("SELECT iban_1 FROM TABELD WHERE num=?", {i.num});
        EXPECT_EQ(v.isNull(), i.iban == nullptr) << i.num;
        if (i.iban) {
            EXPECT_EQ(v.toString(), i.iban) << i.num;
        }
    }
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM TABELD WHERE iban_2 IS NOT NULL").toInt(), 0);

    EXPECT_EQ(db.Scalar("SELECT bedrag FROM TABELR WHERE reken=4300").toLongLong(), 10025);
    EXPECT_EQ(db.Scalar("SELECT bedragv FROM TABELR WHERE reken=4300").toLongLong(), 0);
    // An account without a name takes its number as its name, and one without a kind gets O.
    EXPECT_EQ(db.Scalar("SELECT naamrekeni FROM TABELR WHERE reken=1702").toString(), "1702");
    EXPECT_EQ(db.Scalar("SELECT soort FROM TABELR WHERE reken=1702").toString(), "O");
    // No TABELH rows existed before, so the upgrade seeds these 75. TABELW had one code and is
    // filled up to eight.
    EXPECT_EQ(AdminTest::Aantal(db, "TABELH"), 75);
    EXPECT_EQ(AdminTest::Aantal(db, "TABELW"), 8);
    EXPECT_EQ(AdminTest::Indexen(db).size(), 11);

    // The repairs must not repeat: a second scaling would turn 1250 cents into 125000.
    const QString voor = AdminTest::Inhoud(db);
    ASSERT_TRUE(AdminUpgrade::PasDatabaseAan(db, "OUD").gelukt);
    EXPECT_EQ(AdminTest::Inhoud(db), voor);
}

// Makes one table's phase fail to show what remains: that table is as it was, the later TABELW has
// not been touched and the version is not stamped, so the upgrade stays due.
TEST_F(AdminUpgradeTest, AFailingTableStopsBeforeTheStampAndLeavesThatTableAsItWas) {
    Database db;
    Maak(db, "FOUT");
    // A view in the way of the rebuilt accounts table makes that table's phase fail.
    Voer(db, {"UPDATE TABELR SET bedrag=5 WHERE reken=100", "CREATE VIEW TABELR_nieuw AS SELECT 1"});
    const auto r = AdminUpgrade::PasDatabaseAan(db, "FOUT");
    EXPECT_FALSE(r.gelukt);
    EXPECT_EQ(r.tabel, "TABELR");
    EXPECT_FALSE(r.fout.isEmpty());
    EXPECT_EQ(AdminSchema::LeesVersie(db), "1");
    EXPECT_EQ(db.Scalar("SELECT typeof(bedrag) FROM TABELR WHERE reken=100").toString(), "real");
    EXPECT_EQ(db.Columns("TABELW").size(), 14); // later tables untouched
}

// Runs the upgrade through the menu handler, which takes no arguments and works on the global
// connection and journal difference.
TEST_F(AdminUpgradeTest, TheMenuItemUpgradesTheOpenAdministrationUnlessTheJournalIsOutOfBalance) {
    using namespace module1ext;
    DatabaseVerbinding = std::make_unique<Database>();
    Maak(*DatabaseVerbinding, "MENU");
    HuidigeDatabaseNaam = "MENU";
    MDIForm1::Instance().Tag = "frmBoekhouding";
    // One cent of difference is enough to refuse, and the version checked below shows that no
    // upgrade was completed.
    DagboekVerschil = platform::Bedrag::Centen(1);
    EXPECT_FALSE(AdminUpgrade::mnuDatabaseAanpassen_Click().gelukt);
    EXPECT_EQ(MDIForm1::Instance().PanelTekst(3),
              "De database wordt nu aangepast aan de nieuwe eisen. Eventjes geduld aub.");
    EXPECT_EQ(AdminSchema::LeesVersie(*DatabaseVerbinding), "1");

    DagboekVerschil = {};
    EXPECT_TRUE(AdminUpgrade::mnuDatabaseAanpassen_Click().gelukt);
    EXPECT_EQ(AdminSchema::LeesVersie(*DatabaseVerbinding), "20181224");
    EXPECT_TRUE(MDIForm1::Instance().PanelTekst(3).startsWith("De administraties staan in: "));
    EXPECT_FALSE(platform::InputBlock::IsBlocked());

    // Without an open database the handler reports failure instead of using the empty pointer.
    DatabaseVerbinding.reset();
    EXPECT_FALSE(AdminUpgrade::mnuDatabaseAanpassen_Click().gelukt);
}

// Journal codes that occur twice cannot be looked up one to one; the contra accounts then come
// from the journals one by one in the order of their accounts, the later one deciding.
TEST_F(AdminUpgradeTest, AJournalCodeThatOccursTwiceGivesTheLaterJournalsContraAccount) {
    Database db;
    ASSERT_TRUE(db.Open(ScratchPath("TWEE.db"), Database::OpenMode::CreateIfMissing));
    // The two KAS rows become one code when the blanks are dropped, which gives that journal two
    // contra accounts, 1000 and 1010.
    Voer(db, {"CREATE TABLE TABELB (S TEXT, DB_Soort TEXT, Regel REAL, Reken REAL, Tegen_REKE REAL, Relat REAL, "
              "Faktuur REAL, Bedrag REAL)",
              "INSERT INTO TABELB VALUES ('KAS   ', 'N', 1, 4300, 0, 0, 0, 1), ('BANK  ', 'N', 2, 4300, 0, 0, 0, 1), "
              "('INKOOP', 'I', 3, 1600, 0, 7, 8, 1), ('INKOOP', 'I', 4, 1600, 5, 0, 8, 1)",
              "CREATE TABLE TABELC (boek TEXT, Tegenreken REAL, DB_Soort TEXT)",
              "INSERT INTO TABELC VALUES ('KAS     ', 1000, 'N'), ('KAS', 1010, 'N'), ('BANK', 1020, 'N'), "
              "('INKOOP', 1600, 'I')"});
    ASSERT_TRUE(AdminUpgrade::PasDatabaseAan(db, "TWEE").gelukt);
    EXPECT_EQ(db.Scalar("SELECT Tegen_REKE FROM TABELB WHERE Regel=1").toInt(), 1010);
    EXPECT_EQ(db.Scalar("SELECT Tegen_REKE FROM TABELB WHERE Regel=2").toInt(), 1020);
    EXPECT_EQ(db.Scalar("SELECT Tegen_REKE FROM TABELB WHERE Regel=3").toInt(), 1600);
    EXPECT_EQ(db.Scalar("SELECT Tegen_REKE FROM TABELB WHERE Regel=4").toInt(), 0);
    // Padded journal codes are stored without their blanks.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM TABELB WHERE S=?", {"KAS"}).toInt(), 1);
}
