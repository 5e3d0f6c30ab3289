/*
 * Tests how the settings in TABELA travel to and from the global variables of module1ext.
 * GetAdministratieKenmerken fills the globals from the table, a test changes them,
 * ReplaceAdminKenmerken writes them back, and db().Scalar then checks the stored form apart from
 * the reader. The fixture opens a new file as the global DatabaseVerbinding, which the
 * AdminKenmerken objects work on without being handed it. The static functions tested at the end
 * take the database as an argument and touch single columns instead.
 */
#include "bookkeeping/admin/AdminKenmerken.h"
#include "bookkeeping/admin/AdminDatabase.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

#include <QDate>
#include <QProcess>

using namespace module1ext;

class AdminKenmerkenTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        const QString pad = ScratchPath("K.db");
        ASSERT_TRUE(AdminDatabase::MaakBestand(pad));
        DatabaseVerbinding = std::make_unique<platform::Database>();
        ASSERT_TRUE(DatabaseVerbinding->Open(pad));
    }
    void TearDown() override {
        // The busy timeout is static and outlives the test that lowers it to 200, so it is put
        // back here even when that test stops at an ASSERT.
        platform::Database::SetBusyTimeout(5000);
        SuiteTest::TearDown();
    }
    platform::Database& db() { return *DatabaseVerbinding; }
};

TEST_F(AdminKenmerkenTest, AnEmptyTableReadsAsTheDefaults) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELA"));
    BedrijfsNaam = "Oud";
    AdminBTW = true;
    AdminKenmerken k;
    auto rs = k.GetAdministratieKenmerken();
    ASSERT_TRUE(rs);
    // No row is still a successful read: the result is non-null and at its end. A null result is
    // kept for a read that fails, as with the dropped table further down.
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(k.CurrentRecord(), rs);
    // Without a row the version default is 01-01-1990; a row whose versienum is null gives
    // 1990-01-01 instead, as a later test expects.
    EXPECT_EQ(AdminVersieNum, "01-01-1990");
    EXPECT_EQ(AdminKostPlaats, "J");
    EXPECT_FALSE(AdminBTW);
    EXPECT_TRUE(BedrijfsNaam.isEmpty());
    EXPECT_TRUE(PeriodeVanDatum.isEmpty());
    EXPECT_EQ(NietGevonden, 0);

    // Writing to the empty table makes one row with the fiscal year and the written values.
    AdminBoekjaar.clear();
    BedrijfsNaam = "Nieuw";
    ASSERT_TRUE(k.ReplaceAdminKenmerken());
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM TABELA").toInt(), 1);
    EXPECT_EQ(db().Scalar("SELECT Boekjaar FROM TABELA").toString(),
              QString::number(QDate::currentDate().year()));
    EXPECT_EQ(AdminBoekjaar, QString::number(QDate::currentDate().year()));
    EXPECT_EQ(db().Scalar("SELECT Bedrijf FROM TABELA").toString(), "Nieuw");
    // The save does not write Postbus and versienum, so they stay null in the row it has just
    // made.
    EXPECT_TRUE(db().Scalar("SELECT Postbus FROM TABELA").isNull());
    EXPECT_TRUE(db().Scalar("SELECT versienum FROM TABELA").isNull());
    EXPECT_EQ(db().Scalar("SELECT Deb_G_Perc FROM TABELA").toDouble(), 0.0);
    EXPECT_EQ(DebGPercentage, "0.00");
}

TEST_F(AdminKenmerkenTest, EveryValueRoundTripsWithItsCutsQuotesAndDots) {
    AdminKenmerken k;
    ASSERT_TRUE(k.GetAdministratieKenmerken());
    EXPECT_EQ(AdminVersieNum, "1");
    EXPECT_EQ(BedrijfsNaam, "Nieuwe Administratie");

    AdminBoekjaar = "20191";
    BoekingsPeriodeVan = "01-01-2019";
    BoekingsPeriodeTot = "31-12-2019";
    // The emoji takes two QChar units, so this text has 46 units but 45 characters. A cut after 40
    // units would split the emoji; the cut has to count whole characters and keeps 41 units.
    BedrijfsNaam = QString(39, 'n') + QString::fromUtf8("😀") + "nnnnn"; // an emoji at the column's edge
    BedrijfsAdres = "Markt 1";
    BedrijfsPostcode = "5211 AB";
    BedrijfsPlaats = "'s-Hertogenbosch";
    BedrijfsPBAdres = "Postbus 12";
    BedrijfsPBPostcode = "5200 AA";
    BedrijfsPBPlaats = "'s-Hertogenbosch";
    BedrijfsTelefoon = "073-123456789012"; // one more than the column's 15
    BedrijfsTelefax = "073-7654321";
    BedrijfsBankRekening = "12.34.56.789";
    BedrijfsGiroRekening = "1.234.567";
    BedrijfsBTWNummer = "NL001234567B01";
    BedrijfsKvKNummer = "12345678";
    AdminNummersOpFactuur = "JN";
    DebGRekening = "98.76.54.321";
    // The underscore counts as a zero: 2_,5 becomes 20,5 and is stored as the number 20.5.
    DebGPercentage = "2_,5";
    PeriodeVanDatum = "01-04-2019";
    PeriodeTotDatum = "30-06-2019";
    ASSERT_TRUE(k.ReplaceAdminKenmerken());
    EXPECT_TRUE(k.CurrentRecord() && !k.CurrentRecord()->IsOpen());

    // Values that are not written back stay as the table has them.
    ASSERT_TRUE(db().Exec("UPDATE TABELA SET Postbus='Postbus', BTW=1, Kostplaats='N'"));
    // Overwritten so that the values checked for these fields can only have come from the table.
    AdminBoekjaar = BedrijfsNaam = BedrijfsPlaats = BedrijfsTelefoon = DebGPercentage = "x";
    ASSERT_TRUE(k.GetAdministratieKenmerken());
    EXPECT_EQ(AdminBoekjaar, "2019");
    EXPECT_EQ(BoekingsPeriodeVan, "01-01-2019");
    EXPECT_EQ(BoekingsPeriodeTot, "31-12-2019");
    EXPECT_EQ(BedrijfsNaam, QString(39, 'n') + QString::fromUtf8("😀")); // 40 characters, the emoji whole
    EXPECT_EQ(BedrijfsAdres, "Markt 1");
    EXPECT_EQ(BedrijfsPostcode, "5211 AB");
    EXPECT_EQ(BedrijfsPlaats, "'s-Hertogenbosch");
    EXPECT_EQ(BedrijfsPBAdres, "Postbus 12");
    EXPECT_EQ(BedrijfsPBPostcode, "5200 AA");
    EXPECT_EQ(BedrijfsPBPlaats, "'s-Hertogenbosch");
    EXPECT_EQ(BedrijfsTelefoon, "073-12345678901"); // 15 characters: box and column
    EXPECT_EQ(BedrijfsTelefax, "073-7654321");
    EXPECT_EQ(BedrijfsBankRekening, "123456789");
    EXPECT_EQ(BedrijfsGiroRekening, "1234567");
    EXPECT_EQ(BedrijfsBTWNummer, "NL001234567B01");
    EXPECT_EQ(BedrijfsKvKNummer, "12345678");
    EXPECT_EQ(AdminNummersOpFactuur, "J");
    EXPECT_EQ(DebGRekening, "987654321");
    EXPECT_EQ(DebGPercentage, "20,5");
    EXPECT_DOUBLE_EQ(db().Scalar("SELECT Deb_G_Perc FROM TABELA").toDouble(), 20.5);
    EXPECT_EQ(PeriodeVanDatum, "01-04-2019");
    EXPECT_EQ(PeriodeTotDatum, "30-06-2019");
    EXPECT_EQ(BedrijfsPostbus, "Postbus");
    EXPECT_TRUE(AdminBTW);
    EXPECT_EQ(AdminKostPlaats, "N");
}

TEST_F(AdminKenmerkenTest, NullColumnsReadAsTheirDefaultsAndAMissingTableFailsCleanly) {
    ASSERT_TRUE(db().Exec("UPDATE TABELA SET VanDatum=NULL, versienum=NULL, Kostplaats=NULL, Bedrijf=NULL"));
    AdminKenmerken k;
    auto rs = k.GetAdministratieKenmerken();
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Value("boekjaar").toString(), "9999");
    EXPECT_EQ(PeriodeVanDatum, QDate::currentDate().toString("dd-MM-yyyy"));
    EXPECT_EQ(PeriodeTotDatum, "31-12-9999");
    EXPECT_EQ(AdminVersieNum, "1990-01-01");
    EXPECT_EQ(AdminKostPlaats, "J");
    EXPECT_TRUE(BedrijfsNaam.isEmpty());

    ASSERT_TRUE(db().Exec("DROP TABLE TABELA"));
    // A marker value: both calls must fail, and neither may clear or replace what the global held.
    BedrijfsNaam = "blijft";
    EXPECT_FALSE(k.GetAdministratieKenmerken());
    EXPECT_FALSE(k.ReplaceAdminKenmerken());
    EXPECT_EQ(BedrijfsNaam, "blijft");
    k.SetMaxRecords(-5);
    EXPECT_EQ(k.MaxRecords(), 0);
}

TEST_F(AdminKenmerkenTest, TheSaveJoinsACallersTransactionAndRefusesAPercentageItCannotRead) {
    AdminKenmerken k;
    ASSERT_TRUE(k.GetAdministratieKenmerken());
    {
        // Nothing commits this outer transaction, so it rolls back at the closing brace. If the
        // save committed on its own, Binnen would still be there afterwards.
        platform::Transaction buiten(db());
        ASSERT_TRUE(buiten.Ok());
        BedrijfsNaam = "Binnen";
        ASSERT_TRUE(k.ReplaceAdminKenmerken()) << db().LastError().toStdString();
        EXPECT_EQ(db().Scalar("SELECT Bedrijf FROM TABELA").toString(), "Binnen");
    } // the caller gives up: the save goes with it
    EXPECT_EQ(db().Scalar("SELECT Bedrijf FROM TABELA").toString(), "Nieuwe Administratie");
    EXPECT_FALSE(db().InTransaction());

    DebGPercentage = "2,5%";
    BedrijfsNaam = "Niet";
    // BedrijfsNaam was changed as well, but the refused percentage keeps the whole row as it was.
    // LastError gives the reason, with the text and the column.
    EXPECT_FALSE(k.ReplaceAdminKenmerken());
    EXPECT_EQ(db().LastError(), "\"2,5%\" is geen percentage (kolom Deb_G_Perc).");
    EXPECT_EQ(db().Scalar("SELECT Bedrijf FROM TABELA").toString(), "Nieuwe Administratie");
    // Half of the last stored decimal rounds away from zero, so -0,005 becomes -0.01 and not 0.
    DebGPercentage = "-0,005";
    ASSERT_TRUE(k.ReplaceAdminKenmerken());
    EXPECT_DOUBLE_EQ(db().Scalar("SELECT Deb_G_Perc FROM TABELA").toDouble(), -0.01);
}

TEST_F(AdminKenmerkenTest, ASaveThatMeetsAReaderInAnotherProcessFailsWholeAndTheNextOneIsStored) {
    platform::Database::SetBusyTimeout(200);
    ASSERT_TRUE(DatabaseVerbinding->Open(DatabaseVerbinding->Path())); // the timeout applies on opening
    const QString pad = DatabaseVerbinding->Path();
    QProcess lezer;
    lezer.start("sqlite3", {pad});
    ASSERT_TRUE(lezer.waitForStarted(5000));
    // BEGIN alone takes no lock in SQLite; the SELECT takes a read lock, which lasts until COMMIT.
    // Seeing klaar in the output proves the count has run, so the lock is held before the save
    // starts.
    lezer.write("BEGIN; SELECT count(*) FROM TABELA; SELECT 'klaar';\n");
    QByteArray uit;
    while (!uit.contains("klaar") && lezer.waitForReadyRead(5000))
        uit += lezer.readAllStandardOutput();
    ASSERT_TRUE(uit.contains("klaar"));

    AdminKenmerken k;
    ASSERT_TRUE(k.GetAdministratieKenmerken());
    BedrijfsNaam = "Eerste";
    // Reading works beside the other reader, but the save cannot complete while that read lock is
    // held. The failed save must also end its transaction, or the next one would start inside it.
    EXPECT_FALSE(k.ReplaceAdminKenmerken());
    EXPECT_TRUE(db().LastError().contains("in gebruik")) << db().LastError().toStdString();
    EXPECT_FALSE(db().InTransaction());
    // COMMIT releases the read lock, and waiting for the process to end makes sure it is gone
    // before the second save.
    lezer.write("COMMIT;\n.quit\n");
    lezer.closeWriteChannel();
    ASSERT_TRUE(lezer.waitForFinished(5000));

    BedrijfsNaam = "Tweede";
    ASSERT_TRUE(k.ReplaceAdminKenmerken());
    DatabaseVerbinding->Close(); // what the session wrote is in the file, not in an open transaction
    platform::Database::SetBusyTimeout(5000);
    platform::Database later;
    ASSERT_TRUE(later.Open(pad));
    EXPECT_EQ(later.Scalar("SELECT Bedrijf FROM TABELA").toString(), "Tweede");
}

// The single-column operations write the stored form the whole-row save and the readers use:
// the totals flag as 0/1, a missing version as version 1 (stored times 100), the booking period
// as typed; a null flag or a file without settings reads as unknown, never as "false".
TEST_F(AdminKenmerkenTest, SingleColumnsAreReadAndWrittenInTheirStoredForm) {
    // The two report dates have different notations, which shows further down that they are
    // returned as stored, without conversion.
    ASSERT_TRUE(db().Exec("UPDATE TABELA SET UpdateDel=NULL, VanDatum='2024-04-01', TotDatum='30-06-2024'"));
    EXPECT_EQ(AdminKenmerken::TotalenOverAlleBoekingen(db()), std::nullopt);
    ASSERT_TRUE(AdminKenmerken::ZetTotalenOverAlleBoekingen(db(), true));
    EXPECT_EQ(db().Scalar("SELECT UpdateDel FROM TABELA").toInt(), 1);
    EXPECT_EQ(AdminKenmerken::TotalenOverAlleBoekingen(db()), true);
    ASSERT_TRUE(AdminKenmerken::ZetTotalenOverAlleBoekingen(db(), false));
    EXPECT_EQ(db().Scalar("SELECT UpdateDel FROM TABELA").toInt(), 0);
    EXPECT_EQ(AdminKenmerken::TotalenOverAlleBoekingen(db()), false);

    ASSERT_TRUE(AdminKenmerken::ZetBoekingsperiode(db(), "01-02-2024", "31-01-2025"));
    EXPECT_EQ(db().Scalar("SELECT Boekja_van FROM TABELA").toString(), "01-02-2024");
    EXPECT_EQ(AdminKenmerken::OpgeslagenBoekingsperiodeTot(db()), "31-01-2025");
    // The report period comes from VanDatum and TotDatum, so setting the booking period above
    // leaves it alone.
    const auto periode = AdminKenmerken::OpgeslagenRapportPeriode(db());
    EXPECT_EQ(periode.van, "2024-04-01");
    EXPECT_EQ(periode.tot, "30-06-2024");

    ASSERT_TRUE(db().Exec("UPDATE TABELA SET versienum=NULL"));
    ASSERT_TRUE(AdminKenmerken::VulOntbrekendeVersie(db()));
    EXPECT_EQ(db().Scalar("SELECT versienum FROM TABELA").toLongLong(), 100);
    // This is 20181224 times 100. A version that is there is not replaced by the 100 that fills a
    // null.
    ASSERT_TRUE(db().Exec("UPDATE TABELA SET versienum=2018122400"));
    ASSERT_TRUE(AdminKenmerken::VulOntbrekendeVersie(db()));
    EXPECT_EQ(db().Scalar("SELECT versienum FROM TABELA").toLongLong(), 2018122400);

    EXPECT_TRUE(AdminKenmerken::HeeftInstellingen(db()));
    ASSERT_TRUE(db().Exec("DELETE FROM TABELA"));
    EXPECT_FALSE(AdminKenmerken::HeeftInstellingen(db()));
    // A missing table reads like one without rows, but writing to it has to report failure.
    ASSERT_TRUE(db().Exec("DROP TABLE TABELA"));
    EXPECT_FALSE(AdminKenmerken::HeeftInstellingen(db()));
    EXPECT_EQ(AdminKenmerken::TotalenOverAlleBoekingen(db()), std::nullopt);
    EXPECT_FALSE(AdminKenmerken::ZetTotalenOverAlleBoekingen(db(), false));
}
