/*
 * Tests the conversion of old administrations, folders of dBase tables, into one SQLite database
 * per administration. Fixture helpers write small tables with shapelib and then patch raw header
 * bytes, because the library does not itself produce the memo versions and damaged headers some
 * tests need. The tests then run the conversion directly or through its screen, open the resulting
 * .db file and compare rows, version and end message. Several tests check the failure side: a
 * database that is in use, or a table that cannot be converted, must not cost an earlier database
 * or leave a partial one behind.
 */
#include "bookkeeping/admin/ConvertDBFtoMDB.h"
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/admin/AdminTestHelpers.h"
#include "bookkeeping/admin/AdminUpgrade.h"
#include "bookkeeping/admin/DbfLezer.h"
#include "bookkeeping/admin/frmVanDBFnaarMDB.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"
#include "support/WachtTot.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QtEndian>
#include <shapefil.h>

using platform::Database;

class ConvertDBFtoMDBTest : public SuiteTest {
  protected:
    // Describes one column. For FTDate the width and decimals are ignored, since such a column is
    // created as native type D with 8 positions, enough for YYYYMMDD.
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
        // Rows go in ascending order because shapelib appends a record only when its index equals
        // the current record count; a higher index is refused.
        for (int r = 0; r < static_cast<int>(rijen.size()); ++r)
            for (int i = 0; i < static_cast<int>(velden.size()); ++i) {
                // Values are matched to columns by position, so a row needs at least as many
                // values as there are fields.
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
        // Closing writes the final header, including the record count. Bytes patched with Zet must
        // therefore be written after this, or they would be overwritten.
        DBFClose(h);
    }
    // Overwrites bytes of a file at `plaats`: a header's version, count or language driver.
    static void Zet(const QString& pad, qint64 plaats, const QByteArray& bytes) {
        // ReadWrite keeps the existing contents; WriteOnly alone would empty the table before the
        // patch.
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(plaats));
        f.write(bytes);
    }
    // Gives a 32-bit number in the byte order of dBase headers, lowest byte first: 1000 becomes E8
    // 03 00 00.
    static QByteArray Le32(quint32 w) {
        QByteArray b(4, '\0');
        qToLittleEndian(w, b.data());
        return b;
    }
};

// Follows one administration through its whole route: folder conversion to a version 1 database,
// the upgrade to the current layout, and a refused second conversion. The checks before the
// upgrade use the old layout, so their order matters.
TEST_F(ConvertDBFtoMDBTest, AnOldAdministrationBecomesADatabaseThatTheUpgradeMakesCurrent) {
    // Wider than a print line (74 characters).
    const QString LangeKop = QString::fromUtf8(
        "Café Één: betaling binnen 30 dagen na factuurdatum op IBAN NL91 ABNA 0417 1643 00, o.v.v. het nummer.");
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
    // The lower-case name and upper-case extension check that tables are found regardless of case,
    // also on a file system that distinguishes it. The heading in FKOP02 is 101 characters long,
    // so the 100-wide field already drops its final full stop.
    Dbf(p + "/OKU1/oku1l.DBF",
        {{"FKOP01", FTString, 60, 0}, {"FKOP02", FTString, 100, 0}, {"FKOP_AANTA", FTDouble, 2, 0}},
        {{"Factuur van 'Smit'", LangeKop, 1}, {"Aanmaning", "", 2}});
    Dbf(p + "/OKU1/OKU1R.dbf", {{"REKEN", FTDouble, 6, 0}, {"NAAMREKENI", FTString, 30, 0}},
        {{4300, "Kantoor"}});
    // An empty file under a table-like name; the conversion is expected to clear it away instead
    // of tripping over it.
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
    // Conversion alone stops at version 1. Bringing the layout up to date is the separate step
    // further down.
    EXPECT_EQ(AdminSchema::LeesVersie(db), "1");
    // The leading apostrophe would break an SQL text built without quoting, so this also checks
    // how values are passed on.
    EXPECT_EQ(db.Scalar("SELECT BEDRIJF FROM TABELA").toString(), "'s-Hertogenbosch BV");
    for (int n = 1; n <= 2; ++n)
        EXPECT_FALSE(db.HasColumn("TABELA", QStringLiteral("BTW_%1REK").arg(n)));
    // The rate 19 and account 1702, two columns in the dBase row, must end up together in one
    // TABELW row, while the account columns disappear from TABELA.
    EXPECT_EQ(
        db.Scalar("SELECT count(*) FROM TABELW WHERE BTW_ID=2 AND BTW_REK=1702 AND BTW_PERC=19").toInt(), 1);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM TABELW WHERE BTW_ID=2 AND BTW_REK=0 AND BTW_PERC=0").toInt(),
              1);
    EXPECT_EQ(db.Scalar("SELECT DATUM FROM TABELB").toString(), "2008-01-15");
    // No D or C table was written above, so TABELD must come from the conversion itself, whereas
    // TABELC is not made at this stage.
    EXPECT_TRUE(db.HasTable("TABELD"));
    EXPECT_FALSE(db.HasTable("TABELC"));
    // Print lines: the texts of their rows, alignment only within each group's count.
    EXPECT_EQ(AdminTest::Aantal(db, "TABELH"), 75);
    EXPECT_EQ(db.Scalar("SELECT regeltekst FROM TABELH WHERE regelnummer=1").toString(),
              "Factuur van 'Smit'");
    EXPECT_EQ(db.Scalar("SELECT linksofrechts FROM TABELH WHERE regelnummer=1").toString(), "L");
    EXPECT_EQ(db.Scalar("SELECT linksofrechts FROM TABELH WHERE regelnummer=2").toString(), "");
    // A field wider than the line holds: as far as the line holds, as the print-lines screen stores it.
    EXPECT_EQ(db.Scalar("SELECT regeltekst FROM TABELH WHERE regelnummer=2").toString(), QString(LangeKop).left(74));
    EXPECT_EQ(db.Scalar("SELECT regeltekst FROM TABELH WHERE regelnummer=31").toString(), "Aanmaning");
    EXPECT_EQ(db.Scalar("SELECT linksofrechts FROM TABELH WHERE regelnummer=32").toString(), "L");
    EXPECT_EQ(db.Scalar("SELECT regeltekst FROM TABELH WHERE regelnummer=46").toString(), "");

    // Opened for the first time, it is upgraded to the current layout with its data.
    ASSERT_TRUE(AdminUpgrade::PasDatabaseAan(db, "OKU1").gelukt);
    EXPECT_EQ(AdminTest::LayoutVerschillen(db), QStringList());
    EXPECT_EQ(db.Scalar("SELECT Bedrijf FROM TABELA").toString(), "'s-Hertogenbosch BV");
    EXPECT_EQ(db.Scalar("SELECT BTW FROM TABELA").toInt(), 1);
    // The upgrade turns the amount into whole hundredths: 12.5 becomes 1250.
    EXPECT_EQ(db.Scalar("SELECT Bedrag FROM TABELB").toLongLong(), 1250);
    EXPECT_EQ(db.Scalar("SELECT Faktuur FROM TABELB").toLongLong(), 20180001);
    EXPECT_EQ(db.Scalar("SELECT naamrekeni FROM TABELR WHERE reken=4300").toString(), "Kantoor");
    EXPECT_EQ(db.Scalar("SELECT regeltekst FROM TABELH WHERE regelnummer=1").toString(),
              "Factuur van 'Smit'");
    // Closed so that the connection opened below is the one holding the file during the second
    // conversion.
    db.Close();

    // A database in use is not overwritten by a second conversion.
    Database open;
    ASSERT_TRUE(open.Open(p + "/OKU1/OKU1.db"));
    QString fout;
    EXPECT_FALSE(ConvertDBFtoMDB::ConverteerAdministratie(p, "OKU1", &fout));
    EXPECT_FALSE(fout.isEmpty());
    // Still the upgraded version; a fresh conversion would have put version 1 here.
    EXPECT_EQ(AdminSchema::LeesVersie(open), "20181224");
    // The zero character is added separately, because a zero inside the literal would end the text
    // before TekstTotNul could cut it.
    EXPECT_EQ(ConvertDBFtoMDB::TekstTotNul(QString("OKU1") + QChar(0) + "rest"), "OKU1");
}

// Drives the same conversion through the main window's menu and the form: choosing a folder,
// moving by keyboard, refusing while busy, and the end messages for success, a locked database and
// an empty folder.
TEST_F(ConvertDBFtoMDBTest, TheScreenConvertsTheFolderTheUserOpens) {
    auto& hoofd = MDIForm1::Instance();
    hoofd.Tag = TagBoekhouding;
    hoofd.ToonMenuItems();
    hoofd.show();
    module1ext::IsIngelogd = true;
    // The folder model returns absolute paths, and the checks compare paths as plain text, so
    // these must be absolute too.
    const QString p = QFileInfo(ScratchPath("OKU")).absoluteFilePath();
    const QString leeg = QFileInfo(ScratchPath("LEEG")).absoluteFilePath();
    QDir().mkpath(p + "/OKU1");
    QDir().mkpath(leeg + "/GEEN");
    Dbf(p + "/OKU1/OKU1A.dbf", {{"BEDRIJF", FTString, 40, 0}}, {{"Bakker"}});

    hoofd.MenuGekozen("mnuInstellingenConvertDBFtoMDB");
    auto* s = FormRegistry::Find<frmVanDBFnaarMDB>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->IsLoaded() && s->isVisible());
    EXPECT_EQ(s->Caption(), "Converteren van DBF naar mdb-databases");
    EXPECT_TRUE(s->Label1[0]->text().startsWith("Geef  hieronder aan waar de databases staan"));
    EXPECT_EQ(s->Label1[1]->text(),
              "De conversie vindt plaats in de onderstaande map en submappen als u op converteren klikt.");
    EXPECT_EQ(s->Dir1Path(), QDir::currentPath());
    EXPECT_FALSE(s->Text1->isVisible());
    EXPECT_FALSE(s->ProgressBar1->isVisible());

    // A click on a folder opens it: it becomes the folder that is converted.
    auto klik = [&](const QString& map) { s->Dir1->setCurrentIndex(s->Dir1Model->index(map)); };
    klik(p);
    EXPECT_EQ(s->Dir1Path(), p);
    EXPECT_TRUE(s->Text1->isVisible());
    EXPECT_EQ(s->Text1->text(), "Gekozen pad: " + QDir::toNativeSeparators(p));
    EXPECT_EQ(
        s->Label1[1]->text(),
        "De conversie vindt plaats in de map die u hieronder hebt aangeklikt als u op converteren klikt.");
    // The arrow keys move the selection into the opened folder without opening anything.
    // The listing arrives in the background; wait until the tree itself shows the subfolder under
    // the opened one, however deep the folder lies, before pressing a key.
    ASSERT_TRUE(WachtTot(
        [&] { return s->Dir1->indexBelow(s->Dir1Model->index(p)) == s->Dir1Model->index(p + "/OKU1"); }));
    // Down goes to the next visible row. Without the subfolder in the tree that would be some
    // other folder, which is why the wait above comes first.
    QTest::keyClick(s->Dir1, Qt::Key_Down);
    EXPECT_EQ(s->Dir1Model->filePath(s->Dir1->currentIndex()), p + "/OKU1");
    // The current row has moved to OKU1 but the folder to convert is still its parent. The form
    // must tell this apart from the index change that klik makes.
    EXPECT_EQ(s->Dir1Path(), p);

    // While the conversion's message shows, a press waits.
    const QString bezig = "De conversie van de administraties wordt nu uitgevoerd. Even geduld alstublieft";
    hoofd.Mededeling(bezig, Kleur::Groen, Kleur::Zwart, 0);
    QTest::mouseClick(s->Command1[0], Qt::LeftButton);
    // The ignored press shows in the missing database. Once the message is removed, the same press
    // has to work.
    EXPECT_FALSE(QFile::exists(p + "/OKU1/OKU1.db"));
    hoofd.VerwijderMededeling();

    QTest::mouseClick(s->Command1[0], Qt::LeftButton);
    EXPECT_EQ(hoofd.PanelTekst(3), "De conversie is uitgevoerd.");
    EXPECT_FALSE(s->ProgressBar1->isVisible());
    EXPECT_EQ(s->ProgressBar1->value(), s->ProgressBar1->maximum());
    {
        // This connection stays open until the block ends, so the Return press below meets a
        // locked database; after the block the file is free again.
        Database db;
        ASSERT_TRUE(db.Open(p + "/OKU1/OKU1.db"));
        EXPECT_EQ(AdminSchema::LeesVersie(db), "1");
        EXPECT_EQ(db.Scalar("SELECT BEDRIJF FROM TABELA").toString(), "Bakker");

        // A database that is in use is named in the end message, not silently skipped.
        QTest::keyClick(s->Command1[0], Qt::Key_Return);
        EXPECT_TRUE(hoofd.PanelTekst(3).startsWith("De conversie is uitgevoerd, maar niet voor: OKU1 ("))
            << hoofd.PanelTekst(3).toStdString();
    }

    // A folder without administrations says so, and does not leave the button refusing.
    klik(leeg);
    // The previous run ended with a failure, so this press also shows that the button accepts a
    // new start afterwards.
    QTest::keyClick(s->Command1[0], Qt::Key_Return);
    EXPECT_EQ(hoofd.PanelTekst(3), "In deze map zijn geen administraties gevonden om te converteren.");
    EXPECT_FALSE(QFile::exists(leeg + "/GEEN/GEEN.db"));

    QTest::keyClick(s->Command1[1], Qt::Key_Escape);
    EXPECT_FALSE(s->IsLoaded());
    // 34 is the exact length of the compared opening words, so this checks that no busy message
    // stays behind after the form closes.
    EXPECT_NE(hoofd.PanelTekst(3).left(34), "De conversie van de administraties");
}

TEST_F(ConvertDBFtoMDBTest, AFailedConversionLeavesTheEarlierDatabaseAsItWas) {
    const QString p = ScratchPath("OKU");
    QDir().mkpath(p + "/OKU1");
    Dbf(p + "/OKU1/OKU1A.dbf", {{"BEDRIJF", FTString, 40, 0}}, {{"Bakker"}});
    Dbf(p + "/OKU1/OKU1R.dbf", {{"REKEN", FTDouble, 6, 0}}, {{4300}});
    // Makes the earlier database, holding Bakker. The tables are then overwritten with Smit, so
    // the name found at the end tells which conversion the file came from.
    ASSERT_TRUE(ConvertDBFtoMDB::ConverteerAdministratie(p, "OKU1"));

    // An accounts table without account numbers cannot get its index: the conversion fails.
    Dbf(p + "/OKU1/OKU1A.dbf", {{"BEDRIJF", FTString, 40, 0}}, {{"Smit"}});
    Dbf(p + "/OKU1/OKU1R.dbf", {{"NAAMREKENI", FTString, 30, 0}}, {{"Kantoor"}});
    QString fout;
    EXPECT_FALSE(ConvertDBFtoMDB::ConverteerAdministratie(p, "OKU1", &fout));
    EXPECT_FALSE(fout.isEmpty());
    Database db;
    ASSERT_TRUE(db.Open(p + "/OKU1/OKU1.db"));
    EXPECT_EQ(db.Scalar("SELECT BEDRIJF FROM TABELA").toString(), "Bakker");
    // The trailing asterisk also catches work and journal files next to the database, such as a
    // name ending in -journal.
    EXPECT_EQ(QDir(p + "/OKU1").entryList({"OKU1.db*"}, QDir::Files), QStringList{"OKU1.db"});
}

// Builds the same debtors table twice, once with a dBase III memo file and once with dBase IV,
// since the two mark the end of a note differently: by a terminator or by a stored length.
TEST_F(ConvertDBFtoMDBTest, MemoTextsAndTheFilesCodePageAreCarriedOverUnchanged) {
    const QString p = ScratchPath("OKU");
    for (const char* n : {"DRIE", "VIER"})
        QDir().mkpath(p + "/" + n);
    // The letters after both escapes matter: a hexadecimal digit directly behind \x82 or \x94
    // would be read as part of the escape.
    const QByteArray cafe850("Caf\x82 De Kr\x94ger"); // "Café De Kröger" in code page 850
    for (const char* n : {"DRIE", "VIER"}) {
        const QString map = p + "/" + n;
        Dbf(map + "/" + n + "A.dbf", {{"BEDRIJF", FTString, 40, 0}}, {{"Bakker"}});
        // Debtors with a memo field holding the number of their note's block.
        DBFHandle h = DBFCreate(QFile::encodeName(map + "/" + n + "D.dbf").constData());
        ASSERT_TRUE(h);
        DBFAddField(h, "NAAM", FTString, 30, 0);
        DBFAddNativeFieldType(h, "OPMERKING", 'M', 10, 0);
        DBFWriteStringAttribute(h, 0, 0, cafe850.constData());
        // A memo field holds its block number as right-aligned text of 10 positions. Block 0 is
        // the memo file's header, so the first note is in block 1.
        DBFWriteStringAttribute(h, 0, 1, "         1");
        DBFWriteStringAttribute(h, 1, 0, "  Ingesprongen");
        // A blank reference means there is no note, which must arrive as NULL and not as an empty
        // text.
        DBFWriteStringAttribute(h, 1, 1, "          ");
        DBFClose(h);
    }
    // dBase III: version 0x83, memo blocks of 512 bytes ended by 0x1A 0x1A.
    const QByteArray notitie = "Betaalt altijd te laat.\r\nBellen na 14 dagen: " + cafe850;
    Zet(p + "/DRIE/DRIED.dbf", 0, QByteArray(1, '\x83'));
    Zet(p + "/DRIE/DRIED.dbf", 29, QByteArray(1, '\x02')); // code page 850
    {
        // The header takes one full block: 4 bytes for the next free block plus 508 zeros make
        // 512, so the note starts exactly at block 1.
        QByteArray dbt = Le32(2) + QByteArray(508, '\0');
        dbt += notitie + "\x1A\x1A";
        dbt += QByteArray(1024 - dbt.size(), '\0');
        QFile f(p + "/DRIE/DRIED.dbt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dbt);
    }
    // dBase IV: version 0x8B, block size in the memo header, a block starting FF FF 08 00 and
    // the length; a note longer than one block.
    const QByteArray lang = QByteArray(700, 'x') + " einde";
    Zet(p + "/VIER/VIERD.dbf", 0, QByteArray(1, '\x8B'));
    Zet(p + "/VIER/VIERD.dbf", 29, QByteArray(1, '\x02'));
    {
        QByteArray dbt = Le32(4) + QByteArray(16, '\0');
        // The explicit length is needed because the first byte is zero and would otherwise end the
        // literal. Offset 20 follows from the 4 plus 16 bytes before it.
        dbt += QByteArray("\x00\x02", 2); // 512 at offset 20
        dbt += QByteArray(512 - dbt.size(), '\0');
        // The stored length includes the 8 bytes of the block's own header: 706 characters of text
        // give 714. Starting at 512 the note runs to byte 1226, past the block boundary at 1024,
        // so a reader that stops after one block loses the ending.
        dbt += QByteArray("\xFF\xFF\x08\x00", 4) + Le32(static_cast<quint32>(lang.size() + 8)) + lang;
        dbt += QByteArray(1536 - dbt.size(), '\0');
        QFile f(p + "/VIER/VIERD.dbt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dbt);
    }

    ConvertDBFtoMDB::ConverteerAdministraties(p, "dbf");
    EXPECT_EQ(MDIForm1::Instance().PanelTekst(3), "De conversie is uitgevoerd.");
    {
        Database db;
        ASSERT_TRUE(db.Open(p + "/DRIE/DRIE.db"));
        EXPECT_EQ(db.Scalar("SELECT NAAM FROM TABELD WHERE rowid=1").toString(),
                  QString::fromUtf8("Café De Kröger"));
        // The note carries no code page of its own; its bytes are decoded with the one named in
        // the table's header.
        EXPECT_EQ(db.Scalar("SELECT OPMERKING FROM TABELD WHERE rowid=1").toString(),
                  QString::fromUtf8("Betaalt altijd te laat.\r\nBellen na 14 dagen: Café De Kröger"));
        EXPECT_TRUE(db.Scalar("SELECT OPMERKING FROM TABELD WHERE rowid=2").isNull());
        // Leading spaces belong to the text and must survive; only the padding behind it may go.
        EXPECT_EQ(db.Scalar("SELECT NAAM FROM TABELD WHERE rowid=2").toString(), "  Ingesprongen");
    }
    Database db;
    ASSERT_TRUE(db.Open(p + "/VIER/VIER.db"));
    EXPECT_EQ(db.Scalar("SELECT OPMERKING FROM TABELD WHERE rowid=1").toString(), QString::fromLatin1(lang));
    // A file that names no code page: UTF-8 where it is, Windows-1252 otherwise.
    EXPECT_EQ(DbfLezer::CodePaginaVan(0), 0);
    // 0x57 is also the mark shapelib gives the files it creates, so the unpatched tables in these
    // tests are read as Windows-1252.
    EXPECT_EQ(DbfLezer::CodePaginaVan(0x57), 1252);
}

// Puts three differently damaged administrations in one folder, so one run must carry on past each
// failure and name all of them in a single end message.
TEST_F(ConvertDBFtoMDBTest, ADamagedTableListsItsAdministrationAsNotConverted) {
    const QString p = ScratchPath("OKU");
    for (const char* n : {"TELLER", "GOED", "MEMO"})
        QDir().mkpath(p + "/" + n);
    std::vector<QVariantList> rijen;
    for (int i = 0; i < 29; ++i)
        rijen.push_back({QString("KAS"), i + 1});
    // A header that promises 0x7FFFFFFF records in a file of 29.
    Dbf(p + "/TELLER/TELLERA.dbf", {{"BEDRIJF", FTString, 40, 0}}, {{"Teller"}});
    Dbf(p + "/TELLER/TELLERB.dbf", {{"S", FTString, 6, 0}, {"REGEL", FTDouble, 8, 0}}, rijen);
    // Offset 4 of the header holds the record count. The records themselves stay intact, so the
    // mismatch shows only against the file's size.
    Zet(p + "/TELLER/TELLERB.dbf", 4, Le32(0x7FFFFFFF));
    // A settings table that cannot be read: no administration to make.
    Dbf(p + "/GOED/GOEDA.dbf", {{"BEDRIJF", FTString, 40, 0}}, {{"Goed"}});
    Zet(p + "/GOED/GOEDA.dbf", 4, Le32(1000));
    // A memo field without its memo file.
    Dbf(p + "/MEMO/MEMOA.dbf", {{"BEDRIJF", FTString, 40, 0}}, {{"Memo"}});
    {
        DBFHandle h = DBFCreate(QFile::encodeName(p + "/MEMO/MEMOD.dbf").constData());
        // The version byte is left as shapelib writes it, so the missing memo file has to be
        // noticed from the M field.
        DBFAddNativeFieldType(h, "OPMERKING", 'M', 10, 0);
        DBFWriteStringAttribute(h, 0, 0, "         1");
        DBFClose(h);
    }

    ConvertDBFtoMDB::ConverteerAdministraties(p, "dbf");
    const QString eind = MDIForm1::Instance().PanelTekst(3);
    EXPECT_TRUE(eind.startsWith("De conversie is uitgevoerd, maar niet voor: ")) << eind.toStdString();
    // 2147483647 is the patched 0x7FFFFFFF, and 29 is the number of records really present.
    EXPECT_TRUE(eind.contains("TELLER (De tabel TELLERB.dbf is beschadigd: de kop noemt 2147483647 records, "
                              "het bestand bevat er 29.)"))
        << eind.toStdString();
    EXPECT_TRUE(eind.contains("GOED (De tabel GOEDA.dbf is beschadigd")) << eind.toStdString();
    EXPECT_TRUE(eind.contains("MEMO (De tabel MEMOD.dbf mist haar memobestand (.dbt).)"))
        << eind.toStdString();
    // The settings tables of TELLER and MEMO are readable, so a database could have been started
    // there; neither it nor its side files may remain.
    for (const char* n : {"TELLER", "GOED", "MEMO"})
        EXPECT_EQ(QDir(p + "/" + n).entryList({"*.db", "*.db-*"}, QDir::Files), QStringList()) << n;
}
