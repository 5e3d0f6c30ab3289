#include "platform/Cursor.h"
#include "platform/Database.h"
#include "platform/PaginaCache.h"
#include "platform/Schema.h"
#include "support/TestFixture.h"

#include <QDateTime>
#include <QFile>
#include <QScopeGuard>
#include <QSqlDriver>
#include <sqlite3.h>

using platform::ColType;
using platform::Database;
namespace Schema = platform::Schema;

class DatabaseTest : public SuiteTest {};

TEST_F(DatabaseTest, MissingFileIsNotCreatedByAnOpen) {
    Database db;
    const QString path = ScratchPath("missing.db");
    EXPECT_FALSE(db.Open(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(db.LastError().isEmpty());
}

TEST_F(DatabaseTest, DamagedFileFailsToOpen) {
    const QString path = ScratchPath("damaged.db");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    Database db;
    EXPECT_FALSE(db.Open(path));
    EXPECT_FALSE(db.IsOpen());
}

TEST_F(DatabaseTest, LockFileLiesBesideAnOpenDatabase) {
    const QString path = ScratchPath("a.db");
    Database db;
    ASSERT_TRUE(db.Open(path, Database::OpenMode::CreateIfMissing));
    EXPECT_TRUE(QFile::exists(ScratchPath("a.ldb")));
    EXPECT_TRUE(Database::IsInUse(path));
    db.Close();
    EXPECT_FALSE(QFile::exists(ScratchPath("a.ldb")));
    EXPECT_FALSE(Database::IsInUse(path));
}

// A check asked again and again keeps its prepared statement, yet answers what is stored now and
// holds no lock between calls: another connection writes at once, without waiting for it.
TEST_F(DatabaseTest, AKeptCheckAnswersTheStoredRowsAndHoldsNoLockBetweenCalls) {
    const int wachttijd = Database::BusyTimeout();
    Database::SetBusyTimeout(200);
    const auto terug = qScopeGuard([&] { Database::SetBusyTimeout(wachttijd); });
    const QString path = ScratchPath("kept.db");
    Database db;
    ASSERT_TRUE(db.Open(path, Database::OpenMode::CreateIfMissing));
    ASSERT_TRUE(db.Exec("CREATE TABLE T (a TEXT)"));
    Database ander;
    ASSERT_TRUE(ander.Open(path));
    constexpr const char* sql = "SELECT EXISTS (SELECT 1 FROM T WHERE a = ?)";

    EXPECT_EQ(db.ScalarKept(sql, {"x"}), QVariant(0));
    ASSERT_TRUE(ander.Exec("INSERT INTO T VALUES ('x')")) << ander.LastError().toStdString();
    EXPECT_EQ(db.ScalarKept(sql, {"x"}), QVariant(1));
    EXPECT_EQ(db.ScalarKept(sql, {"y"}), QVariant(0));
    ASSERT_TRUE(ander.Exec("DELETE FROM T")) << ander.LastError().toStdString();
    EXPECT_EQ(db.ScalarKept(sql, {"x"}), QVariant(0));

    EXPECT_FALSE(db.ScalarKept("SELECT geen FROM T").isValid());
    EXPECT_FALSE(db.LastError().isEmpty());
    db.Close();
    EXPECT_FALSE(db.ScalarKept(sql, {"x"}).isValid());
}

// A statement run again and again is kept: it changes the rows of each run's values, a failure
// gives the system's reason and holds no lock afterwards, and a connection that ran more texts than
// it keeps holds no more statements than its bound.
TEST_F(DatabaseTest, AKeptStatementWritesEachRunAndTheStoreStaysBounded) {
    const int wachttijd = Database::BusyTimeout();
    Database::SetBusyTimeout(200);
    const auto terug = qScopeGuard([&] { Database::SetBusyTimeout(wachttijd); });
    const QString path = ScratchPath("keptexec.db");
    Database db;
    ASSERT_TRUE(db.Open(path, Database::OpenMode::CreateIfMissing));
    ASSERT_TRUE(db.Exec("CREATE TABLE T (a TEXT PRIMARY KEY, n INTEGER)"));
    ASSERT_TRUE(db.Exec("INSERT INTO T VALUES ('x', 1), ('y', 2), ('z', 3)"));
    sqlite3* h = *static_cast<sqlite3* const*>(db.Handle().driver()->handle().constData());
    const auto statements = [h] {
        int n = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(h, nullptr); s; s = sqlite3_next_stmt(h, s))
            ++n;
        return n;
    };
    const QString sql = QStringLiteral("UPDATE T SET n = n + ? WHERE a <> ?");
    ASSERT_TRUE(db.ExecKept(sql, {10, "x"})) << db.LastError().toStdString();
    EXPECT_EQ(db.RowsAffected(), 2);
    const int na1 = statements();
    ASSERT_TRUE(db.ExecKept(sql, {100, "y"})) << db.LastError().toStdString();
    EXPECT_EQ(db.RowsAffected(), 2);
    EXPECT_EQ(statements(), na1); // the same statement, run again
    EXPECT_EQ(db.Scalar("SELECT group_concat(a || n, ',') FROM (SELECT * FROM T ORDER BY a)").toString(),
              "x101,y12,z113");

    // A refused write: the reason, nothing changed, and another connection writes at once.
    EXPECT_FALSE(db.ExecKept(QStringLiteral("INSERT INTO T VALUES (?, ?)"), {"x", 0}));
    EXPECT_FALSE(db.LastError().isEmpty());
    Database ander;
    ASSERT_TRUE(ander.Open(path));
    ASSERT_TRUE(ander.Exec("INSERT INTO T VALUES ('w', 0)")) << ander.LastError().toStdString();
    ASSERT_TRUE(db.ExecKept(QStringLiteral("INSERT INTO T VALUES (?, ?)"), {"v", 0})) << db.LastError().toStdString();
    EXPECT_TRUE(db.LastError().isEmpty());
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM T").toInt(), 5);

    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(db.ExecKept(QStringLiteral("UPDATE T SET n = n WHERE n = %1").arg(i)));
    EXPECT_LE(statements(), 100);
    db.Close();
    EXPECT_FALSE(db.ExecKept(sql, {1, "x"}));
}

// A read run again and again is kept: each run gives the rows of its values as stored now; a read
// of the same text inside another's loop, or a store that let the statement go meanwhile, leaves
// the outer read's rows as they were; a read gone or reset holds no lock, and a kept cursor reads
// the same statement and lets go of it as well.
TEST_F(DatabaseTest, AKeptReadGivesEachRunsRowsAndHoldsNoLockOnceItGoes) {
    const int wachttijd = Database::BusyTimeout();
    Database::SetBusyTimeout(200);
    const auto terug = qScopeGuard([&] { Database::SetBusyTimeout(wachttijd); });
    const QString path = ScratchPath("keptquery.db");
    Database db;
    ASSERT_TRUE(db.Open(path, Database::OpenMode::CreateIfMissing));
    ASSERT_TRUE(db.Exec("CREATE TABLE T (a TEXT, n INTEGER)"));
    ASSERT_TRUE(db.Exec("INSERT INTO T VALUES ('x', 1), ('x', 2), ('y', 3)"));
    Database ander;
    ASSERT_TRUE(ander.Open(path));
    const QString sql = QStringLiteral("SELECT n FROM T WHERE a = ? ORDER BY n");
    const auto lees = [&](const QString& a) {
        QStringList uit;
        auto q = db.QueryKept(sql, {a});
        while (q && q->next())
            uit << q->value(0).toString();
        return uit.join(',');
    };
    EXPECT_EQ(lees("x"), "1,2");
    ASSERT_TRUE(ander.Exec("INSERT INTO T VALUES ('x', 4)")) << ander.LastError().toStdString();
    EXPECT_EQ(lees("x"), "1,2,4");

    {
        auto buiten = db.QueryKept(sql, {"x"});
        ASSERT_TRUE(buiten);
        ASSERT_TRUE(buiten->next());
        // Still being read: another connection cannot write...
        EXPECT_FALSE(ander.Exec("INSERT INTO T VALUES ('z', 0)"));
        EXPECT_EQ(lees("y"), "3");
        // More texts than the store keeps: the outer read's statement goes from the store.
        for (int i = 0; i < 120; ++i)
            ASSERT_TRUE(db.QueryKept(QStringLiteral("SELECT %1").arg(i)));
        QStringList rest{buiten->value(0).toString()};
        while (buiten->next())
            rest << buiten->value(0).toString();
        EXPECT_EQ(rest.join(','), "1,2,4");
    }
    {
        auto halverwege = db.QueryKept(sql, {"x"});
        ASSERT_TRUE(halverwege && halverwege->next());
    }
    // ...and once the read is done or gone, it can at once.
    ASSERT_TRUE(ander.Exec("INSERT INTO T VALUES ('z', 5)")) << ander.LastError().toStdString();
    {
        platform::Cursor c(db, platform::Cursor::Bewaard{}, sql, {"z"});
        ASSERT_TRUE(c.Next());
        EXPECT_EQ(c.Int(0), 5);
    }
    ASSERT_TRUE(ander.Exec("INSERT INTO T VALUES ('z', 6)")) << ander.LastError().toStdString();
    {
        platform::Cursor c(db, platform::Cursor::Bewaard{}, sql, {"z"});
        QStringList rijen;
        while (c.Next())
            rijen << QString::number(c.Int(0));
        EXPECT_TRUE(c.Ok()) << c.Error().toStdString();
        EXPECT_EQ(rijen.join(','), "5,6");
    }
    EXPECT_EQ(lees("z"), "5,6");

    EXPECT_FALSE(db.QueryKept("SELECT geen FROM T"));
    EXPECT_FALSE(db.LastError().isEmpty());
    db.Close();
    EXPECT_FALSE(db.QueryKept(sql, {"x"}));
}

// The kept path binds and reads every kind of value as the driver's own path does: the same
// stored value and kind for each bound value, and the same QVariant for each read, null included.
TEST_F(DatabaseTest, AKeptStatementBindsAndReadsEveryKindAsTheDriverDoes) {
    Database db;
    ASSERT_TRUE(db.Open(ScratchPath("keptkinds.db"), Database::OpenMode::CreateIfMissing));
    ASSERT_TRUE(db.Exec("CREATE TABLE T (weg TEXT, nr INTEGER, v)"));
    const QVariantList waarden{QVariant(),
                               QString(),
                               QString(""),
                               QStringLiteral("Crème brûlée 😀"),
                               42,
                               -7,
                               uint(4000000000u),
                               qint64(1) << 40,
                               true,
                               2.5,
                               QDate(2024, 7, 1),
                               QDate(),
                               QDateTime(QDate(2024, 7, 1), QTime(13, 5, 9, 20)),
                               QTime(8, 30),
                               QTime(),
                               QDateTime(),
                               QByteArray("a\0b", 3),
                               QByteArray(),
                               float(1.5f),
                               QVariant::fromValue<short>(3),
                               QVariant::fromValue<qulonglong>(9)};
    for (int i = 0; i < waarden.size(); ++i) {
        const QString sql = QStringLiteral("INSERT INTO T VALUES (?, ?, ?)");
        ASSERT_TRUE(db.Exec(sql, {"driver", i, waarden[i]})) << db.LastError().toStdString();
        ASSERT_TRUE(db.ExecKept(sql, {"kept", i, waarden[i]})) << db.LastError().toStdString();
        EXPECT_EQ(db.RowsAffected(), 1);
    }
    const QString lees = QStringLiteral("SELECT nr, v, typeof(v) FROM T WHERE weg = ? ORDER BY nr");
    auto driver = db.Query(lees, {"driver"});
    auto kept = db.QueryKept(lees, {"kept"});
    ASSERT_TRUE(driver && kept) << db.LastError().toStdString();
    int rijen = 0;
    while (driver->next()) {
        ASSERT_TRUE(kept->next());
        const int nr = driver->value(0).toInt();
        EXPECT_EQ(kept->value(0), driver->value(0));
        EXPECT_EQ(kept->value(2).toString().toStdString(), driver->value(2).toString().toStdString())
            << "stored kind of value " << nr;
        const QVariant d = driver->value(1), k = kept->value(1);
        EXPECT_EQ(k.typeId(), d.typeId()) << "read kind of value " << nr;
        EXPECT_EQ(k.isNull(), d.isNull()) << "value " << nr;
        EXPECT_EQ(k, d) << "value " << nr << ": " << k.toString().toStdString() << " against "
                        << d.toString().toStdString();
        ++rijen;
    }
    EXPECT_FALSE(kept->next());
    EXPECT_EQ(rijen, waarden.size());
    EXPECT_EQ(db.ScalarKept("SELECT v FROM T WHERE weg = 'kept' AND nr = 0").isNull(), true);
    EXPECT_TRUE(db.ScalarKept("SELECT v FROM T WHERE weg = 'kept' AND nr = 0").isValid());
}

// A kept statement given too few or too many values, or a text of two statements, fails with a
// reason and runs nothing; a connection closed while a kept read is half-way lets go of the file
// at once, and the read gives no more rows.
TEST_F(DatabaseTest, AKeptStatementRefusesWrongValuesAndLetsGoOfTheFileOnClose) {
    const int wachttijd = Database::BusyTimeout();
    Database::SetBusyTimeout(200);
    const auto terug = qScopeGuard([&] { Database::SetBusyTimeout(wachttijd); });
    const QString path = ScratchPath("keptclose.db");
    Database db;
    ASSERT_TRUE(db.Open(path, Database::OpenMode::CreateIfMissing));
    ASSERT_TRUE(db.Exec("CREATE TABLE T (a INTEGER)"));
    ASSERT_TRUE(db.Exec("INSERT INTO T VALUES (1), (2), (3)"));
    for (const QVariantList& params : {QVariantList{}, QVariantList{1, 2}}) {
        EXPECT_FALSE(db.ExecKept("UPDATE T SET a = a + 10 WHERE a = ?", params));
        EXPECT_FALSE(db.LastError().isEmpty());
    }
    EXPECT_FALSE(db.ExecKept("UPDATE T SET a = 5 WHERE a = 1; DELETE FROM T"));
    EXPECT_FALSE(db.LastError().isEmpty());
    EXPECT_EQ(db.Scalar("SELECT group_concat(a) FROM T").toString(), "1,2,3");

    auto q = db.QueryKept("SELECT a FROM T ORDER BY a");
    ASSERT_TRUE(q && q->next());
    platform::Cursor c(db, platform::Cursor::Bewaard{}, QStringLiteral("SELECT a FROM T WHERE a > ?"), {1});
    ASSERT_TRUE(c.Next());
    db.Close();
    EXPECT_FALSE(Database::IsInUse(path));
    Database ander;
    ASSERT_TRUE(ander.Open(path));
    EXPECT_TRUE(ander.Exec("INSERT INTO T VALUES (4)")) << ander.LastError().toStdString();
    EXPECT_FALSE(q->next());
}

TEST_F(DatabaseTest, TypedColumnsRoundTripThroughStorage) {
    platform::Table t{"T",
                      {{"Naam", ColType::Text, 5},
                       {"Bedrag", ColType::Decimal, 15, 2},
                       {"Datum", ColType::Date},
                       {"Vlag", ColType::YesNo},
                       {"Nummer", ColType::Integer}},
                      {{"ixNummer", {"Nummer"}}}};
    Database db;
    ASSERT_TRUE(db.Open(ScratchPath("t.db"), Database::OpenMode::CreateIfMissing));
    ASSERT_TRUE(db.Exec(Schema::CreateTableSql(t)));
    for (const auto& s : Schema::CreateIndexSql(t))
        ASSERT_TRUE(db.Exec(s));
    QVariantList vals;
    const QVariantList in{QString("'s-Hertogenbosch"), 0.1 + 0.2, QDate(2026, 12, 14), true, 20180001};
    for (size_t i = 0; i < t.columns.size(); ++i)
        vals << Schema::ToStorage(t.columns[i], in[int(i)]).value;
    ASSERT_TRUE(db.Exec("INSERT INTO T (Naam, Bedrag, Datum, Vlag, Nummer) VALUES (?,?,?,?,?)", vals));
    auto q = db.Query("SELECT Naam, Bedrag, Datum, Vlag, Nummer FROM T");
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(0).toString(), "'s-He"); // cut to the column's width
    EXPECT_EQ(q->value(1).toLongLong(), 30);    // scaled integer, exact
    EXPECT_EQ(q->value(2).toString(), "2026-12-14");
    EXPECT_EQ(q->value(3).toInt(), 1);
    EXPECT_EQ(Schema::FromStorage(t.columns[1], q->value(1)).toDouble(), 0.3);
    EXPECT_EQ(Schema::FromStorage(t.columns[2], q->value(2)).toDate(), QDate(2026, 12, 14));
    EXPECT_EQ(Schema::FromStorage(t.columns[4], q->value(4)).toLongLong(), 20180001);
    // Text comparisons ignore letter case, as the old engine's did.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM T WHERE Naam = ?", {"'S-HE"}).toInt(), 1);
}

TEST_F(DatabaseTest, NamesWithQuotesMakeTheTableTheyName) {
    const platform::Table t{
        "Map \"A\"", {{"Kolom \"1\"", ColType::Integer}}, {{"ix \"1\"", {"Kolom \"1\""}}}};
    Database db;
    ASSERT_TRUE(db.Open(ScratchPath("q.db"), Database::OpenMode::CreateIfMissing));
    ASSERT_TRUE(db.Exec(Schema::CreateTableSql(t)));
    for (const auto& s : Schema::CreateIndexSql(t))
        ASSERT_TRUE(db.Exec(s));
    EXPECT_EQ(db.Tables(), QStringList{"Map \"A\""});
    EXPECT_EQ(db.Columns("Map \"A\""), QStringList{"Kolom \"1\""});
    EXPECT_EQ(Schema::QuoteName("a\"b"), "\"a\"\"b\"");
}

TEST_F(DatabaseTest, TransactionLeftWithoutCommitLeavesNothing) {
    Database db;
    ASSERT_TRUE(db.Open(ScratchPath("tx.db"), Database::OpenMode::CreateIfMissing));
    ASSERT_TRUE(db.Exec("CREATE TABLE X (a INTEGER)"));
    {
        platform::Transaction tx(db);
        ASSERT_TRUE(tx.Ok());
        ASSERT_TRUE(db.Exec("INSERT INTO X (a) VALUES (?)", {1}));
    }
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM X").toInt(), 0);
    {
        platform::Transaction tx(db);
        ASSERT_TRUE(db.Exec("INSERT INTO X (a) VALUES (?)", {2}));
        ASSERT_TRUE(tx.Commit());
    }
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM X").toInt(), 1);
}

// A save reads through the page cache while the guard lives; the map comes back as it was, also
// when guards nest (the inner one finds no map and leaves it), and what is read is the same.
TEST_F(DatabaseTest, ASaveReadsThroughThePageCacheAndTheMapComesBackAsItWas) {
    const QString path = ScratchPath("kaart.db");
    Database db;
    ASSERT_TRUE(db.Open(path, Database::OpenMode::CreateIfMissing));
    ASSERT_TRUE(db.Exec("CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT)"));
    ASSERT_TRUE(db.Exec("INSERT INTO t (v) VALUES ('Café ☕')"));
    const qint64 kaart = db.Scalar("PRAGMA mmap_size").toLongLong();
    ASSERT_GT(kaart, 0);
    {
        // Another connection changes the file first, as another user's save would.
        Database ander;
        ASSERT_TRUE(ander.Open(path));
        ASSERT_TRUE(ander.Exec("UPDATE t SET v = 'Thé 😀' WHERE k = 1"));
    }
    {
        const platform::LeesDoorCache buiten(db);
        EXPECT_EQ(db.Scalar("PRAGMA mmap_size").toLongLong(), 0);
        {
            const platform::LeesDoorCache binnen(db);
            platform::Transaction tx(db);
            ASSERT_TRUE(tx.Ok());
            EXPECT_EQ(db.Scalar("SELECT v FROM t WHERE k = 1").toString(), QString("Thé 😀"));
            ASSERT_TRUE(db.Exec("INSERT INTO t (v) VALUES ('Crème 🍮')"));
            ASSERT_TRUE(tx.Commit());
        }
        EXPECT_EQ(db.Scalar("PRAGMA mmap_size").toLongLong(), 0);
    }
    EXPECT_EQ(db.Scalar("PRAGMA mmap_size").toLongLong(), kaart);
    EXPECT_EQ(db.Scalar("SELECT group_concat(v, '|') FROM t").toString(), QString("Thé 😀|Crème 🍮"));
}

// No failure of the engine reaches the user in its own English: a missing table or column, a
// value that must be unique, a statement that does not read, a write to a file opened for
// reading only, each through a statement and through a cursor. The engine's own text for the
// same failure (read from a connection of its own) is never part of the reason given.
TEST_F(DatabaseTest, NoFailureIsSaidInTheEnginesOwnEnglish) {
    const QString pad = ScratchPath("engels.db");
    Database db;
    ASSERT_TRUE(db.Open(pad, Database::OpenMode::CreateIfMissing));
    ASSERT_TRUE(db.Exec("CREATE TABLE T (a INTEGER UNIQUE, b TEXT)"));
    ASSERT_TRUE(db.Exec("INSERT INTO T VALUES (1, 'café 🍞')"));
    const struct {
        const char* sql;
        const char* voor; // a setting the statement runs under ("" for none)
        const char* melding;
    } gevallen[] = {
        {"SELECT * FROM nietbestaand", "", "De tabel nietbestaand ontbreekt in de database."},
        {"SELECT c FROM T", "", "De kolom c ontbreekt in de database."},
        {"INSERT INTO T (c) VALUES (1)", "", "De tabel T heeft geen kolom c."},
        {"INSERT INTO T VALUES (1, 'Über')", "",
         "De database weigert de wijziging: een waarde die uniek moet zijn komt al voor, of een verplichte "
         "waarde ontbreekt."},
        {"SELEC 1", "", "De opdracht aan de database is mislukt (foutcode 1)."},
        {"INSERT INTO T VALUES (2, 'x')", "PRAGMA query_only = 1",
         "In de database kan niet worden geschreven: het bestand is alleen te lezen."},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.sql);
        // The engine's own words for it.
        sqlite3* rauw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(pad).constData(), &rauw, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        if (*g.voor) sqlite3_exec(rauw, g.voor, nullptr, nullptr, nullptr);
        ASSERT_NE(sqlite3_exec(rauw, g.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        const QString engels = QString::fromUtf8(sqlite3_errmsg(rauw));
        sqlite3_close(rauw);

        if (*g.voor) {
            ASSERT_TRUE(db.Exec(g.voor));
        }
        EXPECT_FALSE(db.Exec(g.sql));
        EXPECT_EQ(db.LastError().toStdString(), g.melding) << "engine: " << engels.toStdString();
        platform::Cursor c(db, g.sql);
        EXPECT_FALSE(c.Next());
        EXPECT_EQ(c.Error().toStdString(), g.melding) << "engine: " << engels.toStdString();
        EXPECT_FALSE(db.LastError().contains(engels));
        if (*g.voor) {
            ASSERT_TRUE(db.Exec("PRAGMA query_only = 0"));
        }
    }
}
