#include "bookkeeping/admin/AdminKolommen.h"
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/admin/AdminTestHelpers.h"
#include "bookkeeping/admin/AdminUpgrade.h"
#include "support/TestFixture.h"

using platform::Database;

class AdminKolommenTest : public SuiteTest {};

TEST_F(AdminKolommenTest, MissingColumnsAreAddedAndWhatIsThereIsLeftAlone) {
    Database db;
    ASSERT_TRUE(AdminDatabase::MaakBestand(ScratchPath("R.db")));
    ASSERT_TRUE(db.Open(ScratchPath("R.db")));
    ASSERT_TRUE(AdminUpgrade::PasDatabaseAan(db, "R").gelukt);
    // A complete administration gets nothing.
    const QString heel = AdminTest::Inhoud(db);
    auto r = AdminKolommen::ControleerKolommen(db);
    ASSERT_TRUE(r.gelukt);
    EXPECT_TRUE(r.toegevoegd.isEmpty());
    EXPECT_EQ(AdminTest::Inhoud(db), heel);

    // Damaged by hand: columns gone, one renamed in other capitals, one retyped, one extra.
    for (const char* sql :
         {"ALTER TABLE TABELR DROP COLUMN bedrag", "ALTER TABLE TABELI DROP COLUMN iban_2_bic",
          "ALTER TABLE TABELA RENAME COLUMN versienum TO VERSIENUM",
          "ALTER TABLE TABELW DROP COLUMN BTW_PERC13", "ALTER TABLE TABELW ADD COLUMN BTW_PERC13 TEXT",
          "ALTER TABLE TABELC ADD COLUMN eigen TEXT", "DROP TABLE TABELJ"})
        ASSERT_TRUE(db.Exec(sql)) << sql;
    r = AdminKolommen::ControleerKolommen(db);
    ASSERT_TRUE(r.gelukt) << r.fout.toStdString();
    EXPECT_EQ(r.toegevoegd, QStringList({"TABELI.iban_2_bic", "TABELR.bedrag"}));
    EXPECT_EQ(r.ontbrekendeTabellen, QStringList({"TABELJ"}));
    EXPECT_FALSE(db.HasTable("TABELJ"));
    EXPECT_TRUE(db.HasColumn("TABELC", "eigen"));
    EXPECT_EQ(AdminSchema::KolomTypen(db, "TABELW").back().second, "TEXT");
    EXPECT_EQ(AdminSchema::KolomTypen(db, "TABELR").back(),
              std::make_pair(QString("bedrag"), QString("INTEGER")));
    EXPECT_TRUE(AdminKolommen::ControleerKolommen(db).toegevoegd.isEmpty());
}

TEST_F(AdminKolommenTest, TablesUnderTheAdministrationsNameGetTabelNames) {
    Database db;
    ASSERT_TRUE(db.Open(ScratchPath("X.db"), Database::OpenMode::CreateIfMissing));
    for (const char* sql :
         {"CREATE TABLE OKUA (versienum REAL, Bedrijf TEXT)", "INSERT INTO OKUA VALUES (20181224, 'Oud')",
          "CREATE TABLE OKUR (reken REAL)", "CREATE TABLE TABELH (regelnummer REAL)",
          "CREATE TABLE OKUH (x TEXT)", "CREATE TABLE OKUQ (x TEXT)"})
        ASSERT_TRUE(db.Exec(sql)) << sql;
    ASSERT_TRUE(AdminKolommen::ControleerTabelNamen(db, "OKU"));
    EXPECT_EQ(db.Tables(), QStringList({"TABELA", "TABELH", "TABELQ", "TABELR"}));
    EXPECT_EQ(AdminSchema::LeesVersie(db), "1");
    EXPECT_TRUE(AdminSchema::MoetAangepast(db));
    // With TABELA there, nothing changes.
    ASSERT_TRUE(db.Exec("CREATE TABLE OKUB (x TEXT)"));
    ASSERT_TRUE(AdminKolommen::ControleerTabelNamen(db, "OKU"));
    EXPECT_TRUE(db.HasTable("OKUB"));
}

// The stored version as text, whatever form an older or a repaired file keeps it in: scaled by a
// hundred in a column declared as an integer (in any capitals, under a name in any capitals),
// plain in a REAL or NUMERIC one, a text as it stands; no value and no row read as none.
TEST_F(AdminKolommenTest, TheVersionReadsAlikeInEveryFormTheSettingsTableKeepsIt) {
    struct Geval {
        const char* kolom;
        const char* waarde; // SQL literal; nullptr: no row
        const char* versie;
        bool aanpassen;
    };
    const Geval gevallen[] = {
        {"versienum INTEGER", "2018122400", "20181224", false},
        {"VersieNum integer", "2018122400", "20181224", false},
        {"versienum INT", "100", "1", true},
        {"versienum INTEGER", "150", "1.50", true},
        {"versienum REAL", "20181224", "20181224", false},
        {"VERSIENUM NUMERIC", "1", "1", true},
        {"versienum REAL", "1.5", "1.50", true},
        {"versienum TEXT", "' 2019 ✓ versie'", "2019 ✓ versie", false},
        {"versienum INTEGER", "NULL", "", true},
        {"versienum INTEGER", nullptr, "", true},
    };
    int i = 0;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.kolom) + " = " + (g.waarde ? g.waarde : "(no row)"));
        Database db;
        ASSERT_TRUE(db.Open(ScratchPath(QStringLiteral("Versie%1.db").arg(i++)), Database::OpenMode::CreateIfMissing));
        ASSERT_TRUE(db.Exec(QStringLiteral("CREATE TABLE TABELA (Bedrijf TEXT, %1, Boekjaar TEXT)").arg(g.kolom)));
        if (g.waarde)
            ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO TABELA VALUES ('Café Ölçü', %1, '2026')").arg(g.waarde)));
        EXPECT_EQ(AdminSchema::LeesVersie(db), g.versie);
        EXPECT_EQ(AdminSchema::MoetAangepast(db), g.aanpassen);
        EXPECT_EQ(AdminSchema::MoetAangepast(AdminSchema::LeesVersie(db)), g.aanpassen);
    }
}
