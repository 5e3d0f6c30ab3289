#include "bookkeeping/admin/ConvertDBFtoMDB.h"
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/admin/AdminTestHelpers.h"
#include "bookkeeping/admin/AdminUpgrade.h"
#include "support/TestFixture.h"

#include <QDir>
#include <QFile>
#include <shapefil.h>

using platform::Database;

class ConvertDBFtoMDBTest : public SuiteTest {
  protected:
    struct Veld {
        const char* naam;
        DBFFieldType type;
        int breedte, decimalen;
    };
    // Writes a small dBase table; each row holds texts, numbers or T/F flags by field type.
    static void Dbf(const QString& pad, const std::vector<Veld>& velden,
                    const std::vector<QVariantList>& rijen) {
        DBFHandle h = DBFCreate(QFile::encodeName(pad).constData());
        ASSERT_TRUE(h);
        for (const auto& v : velden)
            if (v.type == FTDate)
                DBFAddNativeFieldType(h, v.naam, 'D', 8, 0);
            else
                DBFAddField(h, v.naam, v.type, v.breedte, v.decimalen);
        for (int r = 0; r < static_cast<int>(rijen.size()); ++r)
            for (int i = 0; i < static_cast<int>(velden.size()); ++i) {
                const QVariant w = rijen[r][i];
                if (velden[i].type == FTDate) {
                    QByteArray d = w.toString().toLatin1();
                    DBFWriteAttributeDirectly(h, r, i, d.data());
                } else if (velden[i].type == FTString)
                    DBFWriteStringAttribute(h, r, i, w.toString().toLatin1().constData());
                else if (velden[i].type == FTLogical)
                    DBFWriteLogicalAttribute(h, r, i, w.toBool() ? 'T' : 'F');
                else
                    DBFWriteDoubleAttribute(h, r, i, w.toDouble());
            }
        DBFClose(h);
    }
};

TEST_F(ConvertDBFtoMDBTest, AnOldAdministrationBecomesADatabaseThatTheUpgradeMakesCurrent) {
    const QString p = ScratchPath("OKU");
    QDir().mkpath(p + "/OKU1");
    QDir().mkpath(p + "/LEEG");
    Dbf(p + "/OKU1/OKU1A.dbf",
        {{"BEDRIJF", FTString, 40, 0},
         {"BOEKJAAR", FTString, 10, 0},
         {"BTW", FTLogical, 1, 0},
         {"BTW_1", FTDouble, 5, 1},
         {"BTW_1REK", FTDouble, 6, 0},
         {"BTW_2", FTDouble, 5, 1},
         {"BTW_2REK", FTDouble, 6, 0}},
        {{"'s-Hertogenbosch BV", "2008", true, 19, 1702, 6, 0}});
    Dbf(p + "/OKU1/OKU1B.dbf",
        {{"S", FTString, 6, 0},
         {"REGEL", FTDouble, 8, 0},
         {"REKEN", FTDouble, 6, 0},
         {"BEDRAG", FTDouble, 12, 2},
         {"FAKTUUR", FTDouble, 10, 0},
         {"DATUM", FTDate, 8, 0}},
        {{"KAS", 1, 4300, 12.5, 20180001, "20080115"}});
    Dbf(p + "/OKU1/oku1l.DBF",
        {{"FKOP01", FTString, 60, 0}, {"FKOP02", FTString, 60, 0}, {"FKOP_AANTA", FTDouble, 2, 0}},
        {{"Factuur van 'Smit'", "tweede", 1}, {"Aanmaning", "", 2}});
    Dbf(p + "/OKU1/OKU1R.dbf", {{"REKEN", FTDouble, 6, 0}, {"NAAMREKENI", FTString, 30, 0}},
        {{4300, "Kantoor"}});
    QFile werk(p + "/OKU1/OKU1A__1.dbf");
    ASSERT_TRUE(werk.open(QIODevice::WriteOnly));
    werk.close();
    QFile los(p + "/LEEG/iets.txt"); // no A table: not converted
    ASSERT_TRUE(los.open(QIODevice::WriteOnly));
    los.close();

    ConvertDBFtoMDB::ConverteerAdministraties(p, "dbf");
    EXPECT_FALSE(QFile::exists(p + "/LEEG/LEEG.db"));
    EXPECT_FALSE(QFile::exists(p + "/OKU1/OKU1A__1.dbf"));
    Database db;
    ASSERT_TRUE(db.Open(p + "/OKU1/OKU1.db"));
    EXPECT_EQ(AdminSchema::LeesVersie(db), "1");
    EXPECT_EQ(db.Scalar("SELECT BEDRIJF FROM TABELA").toString(), "'s-Hertogenbosch BV");
    for (int n = 1; n <= 2; ++n)
        EXPECT_FALSE(db.HasColumn("TABELA", QStringLiteral("BTW_%1REK").arg(n)));
    EXPECT_EQ(
        db.Scalar("SELECT count(*) FROM TABELW WHERE BTW_ID=2 AND BTW_REK=1702 AND BTW_PERC=19").toInt(), 1);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM TABELW WHERE BTW_ID=2 AND BTW_REK=0 AND BTW_PERC=0").toInt(),
              1);
    EXPECT_EQ(db.Scalar("SELECT DATUM FROM TABELB").toString(), "2008-01-15");
    EXPECT_TRUE(db.HasTable("TABELD"));
    EXPECT_FALSE(db.HasTable("TABELC"));
    // Print lines: the texts of their rows, alignment only within each group's count.
    EXPECT_EQ(AdminTest::Aantal(db, "TABELH"), 75);
    EXPECT_EQ(db.Scalar("SELECT regeltekst FROM TABELH WHERE regelnummer=1").toString(),
              "Factuur van 'Smit'");
    EXPECT_EQ(db.Scalar("SELECT linksofrechts FROM TABELH WHERE regelnummer=1").toString(), "L");
    EXPECT_EQ(db.Scalar("SELECT linksofrechts FROM TABELH WHERE regelnummer=2").toString(), "");
    EXPECT_EQ(db.Scalar("SELECT regeltekst FROM TABELH WHERE regelnummer=31").toString(), "Aanmaning");
    EXPECT_EQ(db.Scalar("SELECT linksofrechts FROM TABELH WHERE regelnummer=32").toString(), "L");
    EXPECT_EQ(db.Scalar("SELECT regeltekst FROM TABELH WHERE regelnummer=46").toString(), "");

    // Opened for the first time, it is upgraded to the current layout with its data.
    ASSERT_TRUE(AdminUpgrade::PasDatabaseAan(db, "OKU1").gelukt);
    EXPECT_EQ(AdminTest::LayoutVerschillen(db), QStringList());
    EXPECT_EQ(db.Scalar("SELECT Bedrijf FROM TABELA").toString(), "'s-Hertogenbosch BV");
    EXPECT_EQ(db.Scalar("SELECT BTW FROM TABELA").toInt(), 1);
    EXPECT_EQ(db.Scalar("SELECT Bedrag FROM TABELB").toLongLong(), 1250);
    EXPECT_EQ(db.Scalar("SELECT Faktuur FROM TABELB").toLongLong(), 20180001);
    EXPECT_EQ(db.Scalar("SELECT naamrekeni FROM TABELR WHERE reken=4300").toString(), "Kantoor");
    EXPECT_EQ(db.Scalar("SELECT regeltekst FROM TABELH WHERE regelnummer=1").toString(),
              "Factuur van 'Smit'");
    db.Close();

    // A database in use is not overwritten by a second conversion.
    Database open;
    ASSERT_TRUE(open.Open(p + "/OKU1/OKU1.db"));
    QString fout;
    EXPECT_FALSE(ConvertDBFtoMDB::ConverteerAdministratie(p, "OKU1", &fout));
    EXPECT_FALSE(fout.isEmpty());
    EXPECT_EQ(AdminSchema::LeesVersie(open), "20181224");
    EXPECT_EQ(ConvertDBFtoMDB::TekstTotNul(QString("OKU1") + QChar(0) + "rest"), "OKU1");
}
