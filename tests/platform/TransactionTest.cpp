#include "platform/Database.h"
#include "platform/TableStatements.h"
#include "support/TestFixture.h"

#include <QElapsedTimer>
#include <QProcess>

using platform::Database;
using platform::Transaction;

// Transactions against a second process that holds the file, as another user's program does:
// the sqlite3 tool keeps a read or write lock open while this process saves.
class TransactionTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        Database::SetBusyTimeout(200);
        pad = ScratchPath("tx.db");
        ASSERT_TRUE(db.Open(pad, Database::OpenMode::CreateIfMissing));
        ASSERT_TRUE(db.Exec("CREATE TABLE X (a INTEGER)"));
    }
    void TearDown() override {
        if (ander.state() != QProcess::NotRunning) {
            ander.closeWriteChannel();
            ander.waitForFinished(5000);
        }
        db.Close();
        Database::SetBusyTimeout(5000);
        SuiteTest::TearDown();
    }

    // Starts the sqlite3 tool on the file and runs `sql` in it, returning once it answered the
    // closing SELECT: from then on it holds what `sql` locked until it ends.
    void HoudVast(const QString& sql) {
        ander.start("sqlite3", {pad});
        ASSERT_TRUE(ander.waitForStarted(5000));
        ander.write((sql + "\nSELECT 'klaar';\n").toUtf8());
        QByteArray uit;
        while (!uit.contains("klaar") && ander.waitForReadyRead(5000))
            uit += ander.readAllStandardOutput();
        ASSERT_TRUE(uit.contains("klaar")) << uit.constData() << ander.readAllStandardError().constData();
    }
    void LaatLos() {
        ander.write("COMMIT;\n.quit\n");
        ander.closeWriteChannel();
        ASSERT_TRUE(ander.waitForFinished(5000));
    }
    // Rows of X as another connection sees them: only what is committed.
    int RijenVanBuiten() {
        Database buiten;
        EXPECT_TRUE(buiten.Open(pad));
        return buiten.Scalar("SELECT count(*) FROM X").toInt();
    }

    QString pad;
    Database db;
    QProcess ander;
};

TEST_F(TransactionTest, AFailedCommitRollsBackLeavesAutocommitAndSaysWhy) {
    HoudVast("BEGIN; SELECT count(*) FROM X;");
    {
        Transaction tx(db);
        ASSERT_TRUE(tx.Ok());
        ASSERT_TRUE(db.Exec("INSERT INTO X (a) VALUES (1)"));
        EXPECT_FALSE(tx.Commit());
    }
    EXPECT_TRUE(db.LastError().contains("in gebruik")) << db.LastError().toStdString();
    EXPECT_EQ(db.LastError(), "De database is in gebruik door een ander programma.");
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(db.TransactionDepth(), 0);
    LaatLos();

    // The connection is back in autocommit: a later write is stored at once, and a new save
    // begins a transaction of its own again.
    ASSERT_TRUE(db.Exec("INSERT INTO X (a) VALUES (2)"));
    EXPECT_EQ(RijenVanBuiten(), 1);
    {
        Transaction tx(db);
        ASSERT_TRUE(tx.Ok());
        ASSERT_TRUE(db.Exec("INSERT INTO X (a) VALUES (3)"));
        ASSERT_TRUE(tx.Commit());
    }
    EXPECT_EQ(RijenVanBuiten(), 2);
    EXPECT_EQ(db.Scalar("SELECT sum(a) FROM X").toInt(), 5);
}

TEST_F(TransactionTest, AWriteLockOfAnotherProcessIsWaitedForThenReportedAsInUse) {
    HoudVast("BEGIN IMMEDIATE; INSERT INTO X (a) VALUES (9);");
    QElapsedTimer klok;
    klok.start();
    Transaction tx(db);
    EXPECT_FALSE(tx.Ok());
    EXPECT_GE(klok.elapsed(), 150); // the busy timeout was waited out
    EXPECT_TRUE(db.LastError().contains("in gebruik")) << db.LastError().toStdString();
    EXPECT_FALSE(db.Exec("INSERT INTO X (a) VALUES (1)"));
    EXPECT_TRUE(db.LastError().startsWith("De database is in gebruik door een ander programma"))
        << db.LastError().toStdString();
    LaatLos();
    EXPECT_TRUE(db.Exec("INSERT INTO X (a) VALUES (1)"));
    EXPECT_EQ(RijenVanBuiten(), 2);
}

TEST_F(TransactionTest, ASaveInsideACallersTransactionJoinsIt) {
    // Left without commit, the outer transaction takes the inner save with it.
    {
        Transaction buiten(db);
        ASSERT_TRUE(buiten.Ok());
        ASSERT_TRUE(db.Exec("INSERT INTO X (a) VALUES (1)"));
        {
            Transaction binnen(db);
            ASSERT_TRUE(binnen.Ok()) << db.LastError().toStdString();
            EXPECT_EQ(db.TransactionDepth(), 2);
            ASSERT_TRUE(db.Exec("INSERT INTO X (a) VALUES (2)"));
            ASSERT_TRUE(binnen.Commit());
        }
        EXPECT_EQ(db.TransactionDepth(), 1);
        EXPECT_EQ(RijenVanBuiten(), 0); // nothing is stored before the outer commit
    }
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM X").toInt(), 0);
    EXPECT_FALSE(db.InTransaction());

    // An inner save that fails undoes only its own part; the caller decides about the rest.
    {
        Transaction buiten(db);
        ASSERT_TRUE(db.Exec("INSERT INTO X (a) VALUES (10)"));
        {
            Transaction binnen(db);
            ASSERT_TRUE(db.Exec("INSERT INTO X (a) VALUES (20)"));
        }
        {
            Transaction binnen(db);
            ASSERT_TRUE(db.Exec("INSERT INTO X (a) VALUES (30)"));
            Transaction diepst(db);
            ASSERT_TRUE(db.Exec("INSERT INTO X (a) VALUES (40)"));
            ASSERT_TRUE(diepst.Commit());
            ASSERT_TRUE(binnen.Commit());
        }
        ASSERT_TRUE(buiten.Commit());
    }
    EXPECT_EQ(db.Scalar("SELECT group_concat(a) FROM (SELECT a FROM X ORDER BY a)").toString(), "10,30,40");
    EXPECT_EQ(RijenVanBuiten(), 3);
    EXPECT_EQ(db.TransactionDepth(), 0);
}

TEST_F(TransactionTest, ACommitOfALevelThatIsNoLongerOpenFailsWithAReason) {
    Transaction tx(db);
    ASSERT_TRUE(db.Exec("INSERT INTO X (a) VALUES (1)"));
    db.Close(); // a closed connection ends its transaction without storing it
    EXPECT_FALSE(tx.Commit());
    EXPECT_FALSE(db.LastError().isEmpty());
    ASSERT_TRUE(db.Open(pad));
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM X").toInt(), 0);
    EXPECT_EQ(db.TransactionDepth(), 0);
}

TEST_F(TransactionTest, AStatementThatSucceedsClearsTheReasonOfAnEarlierFailure) {
    HoudVast("BEGIN; SELECT count(*) FROM X;");
    {
        Transaction tx(db);
        ASSERT_TRUE(db.Exec("INSERT INTO X (a) VALUES (1)"));
        EXPECT_FALSE(tx.Commit());
    }
    ASSERT_TRUE(db.LastError().contains("in gebruik"));
    LaatLos();

    // After a write or a transaction that succeeds, the refused commit is no longer the reason.
    ASSERT_TRUE(db.Exec("INSERT INTO X (a) VALUES (2)"));
    EXPECT_EQ(db.LastError(), "") << "after a good write";
    EXPECT_FALSE(db.Exec("INSERT INTO Y (a) VALUES (1)"));
    {
        Transaction tx(db);
        ASSERT_TRUE(tx.Ok());
        EXPECT_EQ(db.LastError(), "") << "after a begin";
        ASSERT_TRUE(tx.Commit());
    }
    EXPECT_EQ(db.LastError(), "");
}

// A full disk half-way through a save, as `PRAGMA max_page_count` makes one at a chosen page:
// SQLite rolls the save back, and no later statement of it may then run on its own. Each budget
// of free pages lets the save fail at another row.
TEST_F(TransactionTest, AFullDiskEndsTheSaveAndNothingOfItIsWrittenOnItsOwn) {
    const platform::Table t{"R",
                            {{.name = "Nr", .type = platform::ColType::Integer},
                             {.name = "Tekst", .type = platform::ColType::Memo}},
                            {{.name = "RNr", .columns = {"Nr"}}}};
    ASSERT_TRUE(db.Exec(platform::Schema::CreateTableSql(t)));
    for (const auto& sql : platform::Schema::CreateIndexSql(t))
        ASSERT_TRUE(db.Exec(sql));
    ASSERT_TRUE(db.Exec("INSERT INTO X VALUES (1)"));
    const platform::TableStatements s(t);
    const QString lang = QString("café 🍞 ").repeated(300);
    for (int vrij = 0; vrij < 12; ++vrij) {
        SCOPED_TRACE(vrij);
        ASSERT_TRUE(db.Exec("VACUUM"));
        const int paginas = db.Scalar("PRAGMA page_count").toInt();
        ASSERT_TRUE(db.Exec(QString("PRAGMA max_page_count = %1").arg(paginas + vrij)));
        bool gelukt = true;
        {
            Transaction tx(db);
            ASSERT_TRUE(tx.Ok());
            platform::TableStatements::Reeks reeks(s, db);
            // A caller that goes on after a failed row, as an import that counts refused lines.
            for (int i = 0; i < 40; ++i)
                gelukt = reeks.Insert({i, lang}) && gelukt;
            gelukt = s.Update(db, {1, "kort"}) && gelukt;
            gelukt = db.Exec("UPDATE X SET a = 2") && gelukt;
            gelukt = tx.Commit() && gelukt;
        }
        ASSERT_FALSE(gelukt) << "40 rows of 2 kB do not fit in " << vrij << " pages";
        EXPECT_TRUE(db.LastError().contains("De schijf is vol")) << db.LastError().toStdString();
        EXPECT_FALSE(db.InTransaction());
        EXPECT_EQ(db.TransactionDepth(), 0);
        EXPECT_EQ(RijenVanBuiten(), 1);
        Database buiten;
        ASSERT_TRUE(buiten.Open(pad));
        EXPECT_EQ(buiten.Scalar("SELECT count(*) FROM R").toInt(), 0);
        EXPECT_EQ(buiten.Scalar("SELECT a FROM X").toInt(), 1);
        EXPECT_EQ(buiten.Scalar("PRAGMA integrity_check").toString(), "ok");
    }
    // The connection saves again once there is room.
    ASSERT_TRUE(db.Exec("PRAGMA max_page_count = 1000000"));
    Transaction tx(db);
    ASSERT_TRUE(s.Insert(db, {1, lang}));
    ASSERT_TRUE(tx.Commit());
    EXPECT_EQ(RijenVanBuiten(), 1);
}
