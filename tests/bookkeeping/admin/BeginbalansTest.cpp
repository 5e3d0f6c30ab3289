// The opening balance that the chooser's copy builds in a new administration from the source's
// figures: typed through the copy dialogue, checked in the new administration's lines and totals.

#include "bookkeeping/admin/KiesTestHelpers.h"

#include "bookkeeping/admin/AdministratieKopie.h"
#include "bookkeeping/admin/Beginbalans.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "platform/MessageService.h"

#include <QProcess>
#include <QSqlDriver>

#include <csignal>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <unistd.h>

using namespace module1ext;
namespace M = KiesMelding;

namespace {

// A source with a memorial line, debtor invoices (one partly paid, the same number at two
// relations, one carried in its own opening balance and booked again), a creditor invoice with a
// number beyond 32 bits, and its equity account at 2990 instead of 1999.
const QStringList BronRegels{
    "UPDATE TABELR SET reken = 2990 WHERE reken = 1999",
    "INSERT INTO TABELB (S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, Datum, Bedrag, "
    "Omschrijv) "
    "VALUES "
    "('KAS','N',1,4000,1000,'',0,0,'2025-02-01',10000,'Huur'),"
    "('FAKTUU','F',1,1300,0,'D',10,501,'2025-03-01',12100,'Factuur 501'),"
    "('BANK','N',1,1300,1020,'D',10,501,'2025-04-01',-5000,'Deel van 501'),"
    "('FAKTUU','F',2,1300,0,'D',10,777,'2025-05-01',1000,'Factuur 777 aan 10'),"
    "('FAKTUU','F',3,1300,0,'D',11,777,'2025-05-02',2000,'Factuur 777 aan 11'),"
    "('BAL','B',1,1300,0,'D',12,300,'2025-01-01',4000,'Open uit 2024'),"
    "('FAKTUU','F',4,1300,0,'D',12,300,'2024-11-01',4000,'Factuur 300'),"
    "('BANK','N',2,1300,1020,'D',12,300,'2025-06-01',-1000,'Deel van 300'),"
    "('INKOOP','I',1,1600,0,'C',20,20260000001,'2025-07-01',5000,'Inkoop ''groot''')",
};

} // namespace

// Run only as a child process by the test below: builds the opening balance of the administration
// SUITE_KIND_DOEL from SUITE_KIND_BRON and is killed when the balancing line is written, after
// the account and invoice lines, before the build is committed.
TEST(BeginbalansKind, DISABLED_MaakEnSterf) {
    DatabaseVerbinding = std::make_unique<platform::Database>();
    ASSERT_TRUE(DatabaseVerbinding->Open(qEnvironmentVariable("SUITE_KIND_DOEL")));
    const QVariant h = DatabaseVerbinding->Handle().driver()->handle();
    sqlite3* s = *static_cast<sqlite3* const*>(h.data());
    // Dies at once, as a power cut or a killed process would: no destructor, no rollback.
    const auto sterf = [](sqlite3_context*, int, sqlite3_value**) {
#ifdef Q_OS_UNIX
        std::raise(SIGKILL);
#endif
        std::_Exit(137);
    };
    ASSERT_EQ(
        sqlite3_create_function_v2(s, "sterf", 0, SQLITE_UTF8, nullptr, sterf, nullptr, nullptr, nullptr),
        SQLITE_OK);
    ASSERT_TRUE(DatabaseVerbinding->Exec(
        QString("CREATE TEMP TRIGGER sterf BEFORE INSERT ON main.TABELB WHEN NEW.Omschrijv = '%1' "
                "BEGIN SELECT sterf(); END")
            .arg(BeginbalansOpbouw::VermogenNaam)));
    BeginbalansOpbouw::Maak(*DatabaseVerbinding, qEnvironmentVariable("SUITE_KIND_BRON"), QDate(2026, 1, 1));
    ADD_FAILURE() << "the build ran to its end";
}

class BeginbalansTest : public KiesSchermTest {
  protected:
    void SetUp() override {
        KiesSchermTest::SetUp();
        Maak("BRON", "Bron BV", BronRegels);
    }
    // Makes `nieuw`, copies everything from BRON and answers the opening-balance question with
    // the date typed as ddmmyyyy; `voorDatum` runs just before the date is confirmed.
    K& Kopieer(const QString& nieuw, const QString& datum, const std::function<void()>& voorDatum = {}) {
        auto& s = Open();
        Typ(nieuw);
        Toets(Qt::Key_Return);
        Toets(Qt::Key_Return);
        Druk(s, K::Herstellen); // copy from another administration
        Typ("BR");
        Toets(Qt::Key_Return);
        Druk(s, K::Herstellen); // from BRON
        for (int i = 0; i < 7; ++i)
            Druk(s, K::Herstellen); // company details to balances: yes
        EXPECT_EQ(Paneel3(), M::Beginbalans);
        Druk(s, K::Herstellen);
        EXPECT_EQ(Paneel3(), M::BeginbalansDatum);
        Typ(datum);
        if (voorDatum) voorDatum();
        Toets(Qt::Key_Return);
        return s;
    }
    // The indexes of the line table as the file describes them, one per row.
    QString Indexen(const QString& naam) {
        return Waarde(naam, "SELECT group_concat(name || ': ' || sql, char(10)) FROM (SELECT name, sql FROM "
                            "sqlite_master WHERE type = 'index' AND tbl_name = 'TABELB' ORDER BY name)")
            .toString();
    }
    QStringList Regels(const QString& naam) {
        platform::Database db;
        if (!db.Open(Pad(naam))) return {"niet te openen"};
        QStringList uit;
        auto q =
            db.Query("SELECT Regel, periode, S, Reken, coalesce(SubAdmin,''), Relat, Faktuur, Datum, Bedrag, "
                     "Omschrijv FROM TABELB ORDER BY Regel");
        while (q && q->next()) {
            QStringList rij;
            for (int c = 0; c < 10; ++c)
                rij << q->value(c).toString();
            uit << rij.join('|');
        }
        return uit;
    }
};

TEST_F(BeginbalansTest, TheCopyBuildsAccountInvoiceAndBalancingLinesThatSumToZero) {
    auto& s = Kopieer("KL12", "28032026");
    EXPECT_EQ(Paneel3().toStdString(), M::AllesOvergenomen);
    EXPECT_EQ(Regels("KL12"), (QStringList{
                                  "1|3|BAL|1000||0|0|2026-03-28|-10000|Kas",
                                  "2|3|BAL|1020||0|0|2026-03-28|6000|Bank",
                                  "3|3|BAL|1300|D|10|501|2025-04-01|7100|Deel van 501",
                                  "4|3|BAL|1300|D|10|777|2025-05-01|1000|Factuur 777 aan 10",
                                  "5|3|BAL|1300|D|11|777|2025-05-02|2000|Factuur 777 aan 11",
                                  "6|3|BAL|1300|D|12|300|2025-06-01|3000|Deel van 300",
                                  "7|3|BAL|1600|C|20|20260000001|2025-07-01|5000|Inkoop 'groot'",
                                  "8|3|BAL|2990||0|0|2026-03-28|-14100|Vermogen begin boekjaar",
                              }));
    EXPECT_EQ(Waarde("KL12", "SELECT sum(Bedrag) FROM TABELB").toLongLong(), 0);
    EXPECT_EQ(Waarde("KL12", "SELECT group_concat(reken || ':' || bedrag, ' ') FROM (SELECT CAST(reken AS "
                             "INTEGER) AS reken, bedrag FROM "
                             "TABELR WHERE reken IN (1000,1020,1300,1600,2990) ORDER BY reken)")
                  .toString(),
              "1000:-10000 1020:6000 1300:13100 1600:5000 2990:-14100");
    // The source was only read.
    EXPECT_EQ(Waarde("BRON", "SELECT count(*) FROM TABELB").toInt(), 9);
    EXPECT_EQ(Waarde("BRON", "SELECT count(*) FROM TABELR WHERE bedrag <> 0").toInt(), 0);
    EXPECT_EQ(HuidigDagboek.value(0), "BAL");
    s.MaskEdBox1->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_FALSE(s.isVisible());
}

// A statement that fails half-way leaves no line and no total changed, and the chooser says the
// opening balance was not made; the booking period is set all the same.
TEST_F(BeginbalansTest, AFailureHalfWayLeavesNothingAndIsReported) {
    auto& s = Kopieer("KL12", "28032026", [] {
        ASSERT_TRUE(
            DatabaseVerbinding->Exec("CREATE TRIGGER stop BEFORE INSERT ON TABELB WHEN NEW.Reken = 2990 "
                                     "BEGIN SELECT RAISE(ABORT, 'geen ruimte'); END"));
    });
    EXPECT_TRUE(
        Paneel3().startsWith("Niet alle gegevens zijn overgenomen: de beginbalans is niet aangemaakt ("))
        << Paneel3().toStdString();
    EXPECT_TRUE(Paneel3().contains("geen ruimte")) << Paneel3().toStdString();
    EXPECT_EQ(Waarde("KL12", "SELECT count(*) FROM TABELB").toInt(), 0);
    EXPECT_EQ(Waarde("KL12", "SELECT count(*) FROM TABELR WHERE bedrag <> 0").toInt(), 0);
    EXPECT_EQ(Waarde("KL12", "SELECT Boekja_van FROM TABELA").toString(), "28-03-2026");
    EXPECT_EQ(Indexen("KL12"), Indexen("BRON")); // the line table's indexes are all there again
    s.MaskEdBox1->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_FALSE(s.isVisible());
}

// An administration that has an opening balance when the copy comes to it gets no second one:
// the end says so, and its one line stays alone.
TEST_F(BeginbalansTest, ASecondOpeningBalanceIsRefusedAndSaid) {
    Kopieer("KL12", "28032026", [] {
        ASSERT_TRUE(DatabaseVerbinding->Exec(
            "INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Datum, Bedrag, Omschrijv) VALUES "
            "(1, 'BAL', 'B', 1, 1000, '2026-01-01', 500, 'Beginbalans Café 🍞')"));
    });
    EXPECT_EQ(Paneel3().toStdString(),
              M::NietAllesOvergenomen("de beginbalans is niet aangemaakt (deze administratie heeft al een "
                                      "beginbalans).")
                  .toStdString());
    EXPECT_EQ(Waarde("KL12", "SELECT count(*) FROM TABELB").toInt(), 1);
}

// Nothing to carry over, no journal of kind B, no collective account: said, nothing written.
TEST_F(BeginbalansTest, AnEmptyOrImpossibleBuildIsReportedAndWritesNothing) {
    Maak("LEEG");
    Maak("DOEL");
    const struct {
        const char* bron;
        const char* voorbereiding; // on the target
        K::Beginbalans::Uitkomst uitkomst;
    } gevallen[] = {
        {"LEEG", "SELECT 1", K::Beginbalans::Uitkomst::Leeg},
        {"BRON", "UPDATE TABELC SET DB_Soort = 'N' WHERE DB_Soort = 'B'",
         K::Beginbalans::Uitkomst::GeenDagboek},
        {"BRON", "UPDATE TABELR SET SubAdmin = '' WHERE SubAdmin = 'C'",
         K::Beginbalans::Uitkomst::GeenVerzamelrekening},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.bron);
        QFile::remove(Pad("DOEL"));
        ASSERT_TRUE(QFile::copy(BoekingTest::Sjabloon(), Pad("DOEL")));
        QFile(Pad("DOEL")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        DatabaseVerbinding = std::make_unique<platform::Database>();
        ASSERT_TRUE(DatabaseVerbinding->Open(Pad("DOEL")));
        ASSERT_TRUE(DatabaseVerbinding->Exec(g.voorbereiding));
        const auto u = BeginbalansOpbouw::Maak(*DatabaseVerbinding, Pad(g.bron), QDate(2026, 1, 1));
        EXPECT_EQ(u.uitkomst, g.uitkomst) << u.fout.toStdString();
        EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT count(*) FROM TABELB").toInt(), 0);
        EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT count(*) FROM TABELR WHERE bedrag <> 0").toInt(), 0);
    }
    // A source that is not there is refused, not made by attaching it.
    const auto u = BeginbalansOpbouw::Maak(*DatabaseVerbinding, Dir() + "/WEG/WEG.db", QDate(2026, 1, 1));
    EXPECT_EQ(u.uitkomst, K::Beginbalans::Uitkomst::Mislukt);
    EXPECT_FALSE(QFile::exists(Dir() + "/WEG/WEG.db"));
}

// A build killed before it is committed leaves no line and no total; the next build makes them.
TEST_F(BeginbalansTest, ABuildKilledInAChildProcessLeavesNothing) {
    Maak("DOEL");
    QProcess kind;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("SUITE_KIND_DOEL", Pad("DOEL"));
    env.insert("SUITE_KIND_BRON", Pad("BRON"));
    kind.setProcessEnvironment(env);
    kind.start(QCoreApplication::applicationFilePath(),
               {"--gtest_also_run_disabled_tests", "--gtest_filter=BeginbalansKind.DISABLED_MaakEnSterf"});
    ASSERT_TRUE(kind.waitForFinished(60000));
    const QString indexen = Indexen("DOEL");
    ASSERT_EQ(kind.exitStatus(), QProcess::CrashExit) << kind.readAllStandardOutput().toStdString();
    EXPECT_EQ(Waarde("DOEL", "PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(Indexen("DOEL"), indexen);
    EXPECT_EQ(Waarde("DOEL", "SELECT count(*) FROM TABELB").toInt(), 0);
    EXPECT_EQ(Waarde("DOEL", "SELECT count(*) FROM TABELR WHERE bedrag <> 0").toInt(), 0);

    DatabaseVerbinding = std::make_unique<platform::Database>();
    ASSERT_TRUE(DatabaseVerbinding->Open(Pad("DOEL")));
    const auto u = BeginbalansOpbouw::Maak(*DatabaseVerbinding, Pad("BRON"), QDate(2026, 1, 1));
    EXPECT_EQ(u.uitkomst, K::Beginbalans::Uitkomst::Gemaakt) << u.fout.toStdString();
    EXPECT_EQ(u.regels, 8);
}

// The source is only read: a copy step's and the opening balance's commits are the new
// administration's alone, so SQLite makes no journal of several files ("<file>-mj...") beside
// it, which a commit cut off would leave there for good. The folder is watched for every file
// made in it while they run.
TEST_F(BeginbalansTest, TheCopyAndTheOpeningBalanceCommitTheNewFileAloneAndMakeNoJournalOfSeveralFiles) {
    Maak("DOEL");
    const int wacht = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(wacht, 0);
    ASSERT_GE(inotify_add_watch(wacht, QFile::encodeName(Dir() + "/DOEL").constData(), IN_CREATE), 0);
    DatabaseVerbinding = std::make_unique<platform::Database>();
    ASSERT_TRUE(DatabaseVerbinding->Open(Pad("DOEL")));
    const auto stap = AdministratieKopie::KopieerRelaties(*DatabaseVerbinding, Pad("BRON"));
    EXPECT_TRUE(stap.gelukt) << stap.fout.toStdString();
    const auto u = BeginbalansOpbouw::Maak(*DatabaseVerbinding, Pad("BRON"), QDate(2026, 1, 1));
    EXPECT_EQ(u.uitkomst, K::Beginbalans::Uitkomst::Gemaakt) << u.fout.toStdString();
    QStringList gemaakt;
    alignas(inotify_event) char buf[8192];
    ssize_t n = 0;
    while ((n = ::read(wacht, buf, sizeof buf)) > 0)
        for (char* p = buf; p < buf + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            if (e->len > 0) gemaakt << QString::fromLocal8Bit(e->name);
            p += sizeof(inotify_event) + e->len;
        }
    ::close(wacht);
    // the watch saw the commits' own journal
    EXPECT_TRUE(gemaakt.contains("DOEL.db-journal")) << gemaakt.join(' ').toStdString();
    EXPECT_EQ(gemaakt.filter("-mj"), QStringList());
    EXPECT_EQ(QDir(Dir() + "/DOEL").entryList({"*-mj*"}, QDir::Files), QStringList());
    EXPECT_EQ(QDir(Dir() + "/BRON").entryList({"BRON.db-*"}, QDir::Files), QStringList());
}

// A new administration's line table is written without its indexes, which are made again after
// the lines: the file's description afterwards is the one it had, word for word, and every index
// holds every line.
TEST_F(BeginbalansTest, ABuiltAdministrationHasTheSameSchemaAndIndexesThatHoldEveryLine) {
    Maak("DOEL");
    const auto schema = [&] {
        return Waarde("DOEL",
                      "SELECT group_concat(type || '|' || name || '|' || tbl_name || '|' || "
                      "coalesce(sql, ''), char(10)) FROM (SELECT * FROM sqlite_master ORDER BY type, name)")
            .toString();
    };
    const QString voor = schema();
    ASSERT_FALSE(Indexen("DOEL").isEmpty());
    DatabaseVerbinding = std::make_unique<platform::Database>();
    ASSERT_TRUE(DatabaseVerbinding->Open(Pad("DOEL")));
    const auto u = BeginbalansOpbouw::Maak(*DatabaseVerbinding, Pad("BRON"), QDate(2026, 1, 1));
    ASSERT_EQ(u.uitkomst, K::Beginbalans::Uitkomst::Gemaakt) << u.fout.toStdString();
    DatabaseVerbinding.reset();
    EXPECT_EQ(schema().toStdString(), voor.toStdString());
    EXPECT_EQ(Waarde("DOEL", "PRAGMA integrity_check").toString(), "ok");
    // Each index, read on its own, finds the lines.
    platform::Database db;
    ASSERT_TRUE(db.Open(Pad("DOEL")));
    auto q = db.Query("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'TABELB'");
    int indexen = 0;
    while (q && q->next()) {
        const QString naam = q->value(0).toString();
        SCOPED_TRACE(naam.toStdString());
        const QString kolom =
            db.Scalar("SELECT name FROM pragma_index_info(?) WHERE seqno = 0", {naam}).toString();
        EXPECT_EQ(
            db.Scalar(QString("SELECT count(*) FROM TABELB INDEXED BY \"%1\" WHERE \"%2\" IS NOT NULL OR "
                              "\"%2\" IS NULL")
                          .arg(naam, kolom))
                .toInt(),
            8);
        ++indexen;
    }
    EXPECT_EQ(indexen, 10);
}

// The lines are numbered and given their period as they are written. Running the numbering of
// the lines of kind B, the period update and the account totals over the written lines again, as
// the build once did after writing them, changes nothing. A target that has an opening balance
// is refused; one that holds other lines keeps them as they are.
TEST_F(BeginbalansTest, TheWrittenLinesAreNumberedAndTotalledAsTheOldStepsAfterwardsWould) {
    Maak("DOEL");
    DatabaseVerbinding = std::make_unique<platform::Database>();
    ASSERT_TRUE(DatabaseVerbinding->Open(Pad("DOEL")));
    auto& db = *DatabaseVerbinding;
    const auto stand = [&] {
        QStringList uit;
        auto q =
            db.Query("SELECT rowid, Regel, periode, S, DB_Soort, Reken, Tegen_REKE, coalesce(SubAdmin, '-'), "
                     "Relat, Faktuur, Datum, Bedrag, Omschrijv, Art_Nummer, KOSTPLAATS FROM TABELB ORDER BY "
                     "rowid");
        while (q && q->next()) {
            QStringList rij;
            for (int c = 0; c < 15; ++c)
                rij << q->value(c).toString();
            uit << rij.join('|');
        }
        auto r = db.Query("SELECT reken, bedrag FROM TABELR ORDER BY reken");
        while (r && r->next())
            uit << r->value(0).toString() + '=' + r->value(1).toString();
        return uit;
    };
    const auto u = BeginbalansOpbouw::Maak(db, Pad("BRON"), QDate(2026, 3, 28));
    ASSERT_EQ(u.uitkomst, K::Beginbalans::Uitkomst::Gemaakt) << u.fout.toStdString();
    EXPECT_EQ(u.regels, 8);
    const QStringList gemaakt = stand();
    ASSERT_TRUE(frmBoekhouding::HerNummeringRegels());
    ASSERT_TRUE(db.Exec("UPDATE TABELB SET periode = 3"));
    ASSERT_TRUE(db.Exec("UPDATE TABELR SET bedrag = (SELECT sum(b.Bedrag) FROM TABELB b WHERE b.Reken = "
                        "TABELR.reken) WHERE reken IN (SELECT Reken FROM TABELB)"));
    EXPECT_EQ(stand(), gemaakt);

    // A second build on an administration that has an opening balance is refused and changes
    // nothing, also when its one line of kind B was typed by hand.
    const auto tweede = BeginbalansOpbouw::Maak(db, Pad("BRON"), QDate(2026, 3, 28));
    EXPECT_EQ(tweede.uitkomst, K::Beginbalans::Uitkomst::AlAanwezig);
    EXPECT_EQ(stand(), gemaakt);
    ASSERT_TRUE(db.Exec("DELETE FROM TABELB"));
    ASSERT_TRUE(db.Exec("UPDATE TABELR SET bedrag = 0"));
    ASSERT_TRUE(
        db.Exec("INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Datum, Bedrag, Omschrijv) VALUES "
                "(1, 'BAL', 'B', 1, 1000, '2026-01-01', 500, 'Al aanwezig')"));
    const QStringList metEen = stand();
    EXPECT_EQ(BeginbalansOpbouw::Maak(db, Pad("BRON"), QDate(2026, 3, 28)).uitkomst,
              K::Beginbalans::Uitkomst::AlAanwezig);
    EXPECT_EQ(stand(), metEen);

    // A line of another kind already there: the new lines are numbered apart from it, its number
    // and period kept, and it counts in its account's total.
    ASSERT_TRUE(db.Exec("UPDATE TABELB SET DB_Soort = 'N', S = 'MEM', Regel = 100"));
    const auto v = BeginbalansOpbouw::Maak(db, Pad("BRON"), QDate(2026, 3, 28));
    ASSERT_EQ(v.uitkomst, K::Beginbalans::Uitkomst::Gemaakt) << v.fout.toStdString();
    EXPECT_EQ(v.regels, 8);
    EXPECT_EQ(db.Scalar("SELECT group_concat(CAST(Reken AS INTEGER) || ':' || CAST(Regel AS INTEGER) || ':' "
                        "|| periode, ' ') FROM "
                        "(SELECT * FROM TABELB ORDER BY Regel)")
                  .toString()
                  .toStdString(),
              "1000:1:3 1020:2:3 1300:3:3 1300:4:3 1300:5:3 1300:6:3 1600:7:3 2990:8:3 1000:100:1");
    EXPECT_EQ(db.Scalar("SELECT CAST(bedrag AS INTEGER) FROM TABELR WHERE reken = 1000").toLongLong(), -9500);
}

// The open invoices as the first version grouped them (the counted lines, a second grouping for
// the opening-balance mark, then the join): the reference the one grouped pass must equal. A line
// counts with what it moves on the collective account: a line of the kind's letter its amount, a
// combined booking (no letter, a relation, posted from another account against an account the
// chart marks for the kind) its amount turned, in a normal journal with its VAT.
namespace {
const char* const OpenPostenReferentie = R"(
WITH l AS MATERIALIZED (
  SELECT rowid AS id, coalesce(Relat, 0) AS relat, coalesce(Faktuur, 0) AS faktuur, DB_Soort AS k,
         CASE WHEN SubAdmin <> '' THEN coalesce(Bedrag, 0)
              WHEN DB_Soort = 'N' THEN -(coalesce(Bedrag, 0) + coalesce(BTW_BEDRAG, 0))
              ELSE -coalesce(Bedrag, 0) END AS bedrag,
         coalesce(Reken, 0) AS reken, coalesce(Tegen_REKE, 0) AS tegen,
         coalesce(SubAdmin, '') AS subadmin, Datum AS datum, coalesce(Omschrijv, '') AS omschrijv,
         coalesce(Art_Nummer, 0) AS art, coalesce(KOSTPLAATS, 0) AS kostplaats
  FROM TABELB
  WHERE (SubAdmin = ? OR (? <> 0 AND SubAdmin = '' AND coalesce(Relat, 0) <> 0 AND DB_Soort IN ('I', 'N', 'V')
                          AND Tegen_REKE <> Reken AND Tegen_REKE IN (SELECT Reken FROM TABELR WHERE SubAdmin = ?)))
    AND DB_Soort IN ('B', 'N', ?, ?)),
g AS (SELECT relat, faktuur, max(k = 'B') AS metB FROM l GROUP BY relat, faktuur)
SELECT ?, relat, faktuur, bedrag, reken, tegen, subadmin, datum, omschrijv, art, kostplaats FROM (
  SELECT l.relat, l.faktuur, sum(CASE WHEN g.metB AND l.k IN (?, ?) THEN 0 ELSE l.bedrag END) AS bedrag,
         max(l.id), l.reken, l.tegen, l.subadmin, l.datum, l.omschrijv, l.art, l.kostplaats
  FROM l JOIN g ON g.relat = l.relat AND g.faktuur = l.faktuur
  GROUP BY l.relat, l.faktuur) ORDER BY 2, 3)";
} // namespace

TEST_F(BeginbalansTest, TheOpenInvoicesOfOneGroupedPassEqualTheFirstGrouping) {
    DatabaseVerbinding = std::make_unique<platform::Database>();
    ASSERT_TRUE(DatabaseVerbinding->Open(Pad("BRON")));
    auto& db = *DatabaseVerbinding;
    // Lines of every kind over a few relations and invoices: with and without an opening-balance
    // line, without relation kind on and off the collective account, nulls, lower-case kinds.
    const char* soorten[] = {"B", "N", "F", "V", "I", "b", "f"};
    const char* subs[] = {"D", "C", "", nullptr};
    quint32 x = 99;
    const auto volgende = [&](quint32 n) {
        x = x * 1103515245u + 12345u;
        return (x >> 8) % n;
    };
    for (int i = 0; i < 300; ++i) {
        const char* sub = subs[volgende(4)];
        ASSERT_TRUE(db.Exec(
            "INSERT INTO TABELB (S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, "
            "Datum, Bedrag, Omschrijv, Art_Nummer, KOSTPLAATS) VALUES ('X', ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?)",
            {soorten[volgende(7)], 100 + i, 1000 + volgende(5) * 100, volgende(3) ? 1300 : 0,
             sub ? QVariant(QString::fromLatin1(sub)) : QVariant(), volgende(4) ? volgende(6) : QVariant(),
             volgende(8), QStringLiteral("2025-%1-01").arg(1 + volgende(9), 2, 10, QChar('0')),
             qint64(volgende(20000)) - 5000,
             volgende(5) ? QVariant("Regel " + QString::number(i)) : QVariant(), volgende(3), volgende(2)}));
    }
    for (const auto& [soort, verzamel] : {std::pair{"D", 1300}, std::pair{"C", 1600}, std::pair{"D", 0}}) {
        SCOPED_TRACE(soort);
        const QString s = QString::fromLatin1(soort);
        const QString f1 = s == "D" ? "F" : "I", f2 = s == "D" ? "V" : "I";
        QStringList verwacht, gekregen;
        auto r = db.Query(OpenPostenReferentie, {s, verzamel, s, f1, f2, s, f1, f2});
        ASSERT_TRUE(r);
        while (r->next()) {
            QStringList rij;
            for (int c = 0; c < 11; ++c)
                rij << r->value(c).toString();
            verwacht << rij.join('|');
        }
        ASSERT_TRUE(BeginbalansOpbouw::VerzamelOpenPosten(db, "main", s, verzamel));
        auto q =
            db.Query("SELECT soort, relat, faktuur, bedrag, reken, tegen, subadmin, datum, omschrijv, art, "
                     "kostplaats FROM temp.OpenPosten WHERE soort = ? ORDER BY 2, 3",
                     {s});
        while (q && q->next()) {
            QStringList rij;
            for (int c = 0; c < 11; ++c)
                rij << q->value(c).toString();
            gekregen << rij.join('|');
        }
        EXPECT_GT(verwacht.size(), 10);
        EXPECT_EQ(gekregen, verwacht);
    }
}
