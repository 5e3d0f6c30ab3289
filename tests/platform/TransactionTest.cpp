#include "platform/Database.h"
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
    EXPECT_TRUE(db.LastError().contains("locked")) << db.LastError().toStdString();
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
