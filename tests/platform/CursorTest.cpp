#include "platform/Cursor.h"
#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "platform/TableStatements.h"
#include "support/TestFixture.h"

#include <cmath>
#include <iterator>

using platform::Bedrag;
using platform::ColType;
using platform::Database;
namespace Schema = platform::Schema;

// Reads through the table description (record sets and the forward-only cursor) and the
// statements a record class gets from it.
class CursorTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        ASSERT_TRUE(db.Open(ScratchPath("c.db"), Database::OpenMode::CreateIfMissing));
        ASSERT_TRUE(db.Exec(Schema::CreateTableSql(t)));
        const platform::TableStatements s(t, {"Regel"});
        ASSERT_TRUE(s.Insert(db, {1, "KAS", "12,50", "31-12-2018", true}));
        ASSERT_TRUE(s.Insert(db, {2, "KAS", "-0,05", QDate(2019, 1, 1), "N"}));
        ASSERT_TRUE(s.Insert(db, {3, "O'Brien", QVariant(), QVariant(), QVariant()}));
    }
    const platform::Table t{"TB",
                            {{"Regel", ColType::Integer},
                             {"S", ColType::Text, 8},
                             {"Bedrag", ColType::Decimal, 12, 2},
                             {"Datum", ColType::Date},
                             {"Dicht", ColType::YesNo}},
                            {}};
    Database db;
};

TEST_F(CursorTest, ARecordSetReadThroughItsTableGivesTypedValues) {
    auto q = db.Query("SELECT regel, s, bedrag, datum, dicht, bedrag * 2 AS dubbel FROM TB ORDER BY regel");
    ASSERT_TRUE(q);
    const auto rs = platform::RecordSet::FromQuery(*q, &t);
    ASSERT_EQ(rs.RecordCount(), 3);
    const int bedrag = rs.Index("BEDRAG"), datum = rs.Index("Datum"), dicht = rs.Index("dicht");
    EXPECT_EQ(bedrag, 2);
    EXPECT_EQ(rs.Index("onbekend"), -1);
    EXPECT_FALSE(rs.Value("onbekend").isValid());
    EXPECT_EQ(rs.Value(bedrag).value<Bedrag>(), Bedrag::Centen(1250)); // the value, not cents
    EXPECT_EQ(rs.Amount(bedrag).Tekst(), "12,50");
    EXPECT_EQ(rs.Value(datum).toDate(), QDate(2018, 12, 31));
    EXPECT_EQ(rs.Value(dicht).typeId(), QMetaType::Bool);
    EXPECT_TRUE(rs.Flag(dicht));
    EXPECT_EQ(rs.Int("dubbel"), 2500); // a computed column not named like a column stays raw
    auto walk = rs;
    walk.MoveNext();
    EXPECT_EQ(walk.Amount(bedrag), -Bedrag::Centen(5));
    EXPECT_FALSE(walk.Flag(dicht));
    walk.MoveNext();
    EXPECT_TRUE(walk.IsNull(bedrag));
    EXPECT_EQ(walk.Amount(bedrag), Bedrag());
    EXPECT_FALSE(walk.Date(datum).isValid());
    EXPECT_EQ(walk.Text("S"), "O'Brien");
    walk.MoveNext();
    EXPECT_TRUE(walk.Eof());
    EXPECT_FALSE(walk.Value(bedrag).isValid());
}

// The whole row, the row in another order with a column under another column's name, and the
// same through a kept read: each result column is converted by the table column it is named
// after, wherever it stands, and a name the table does not know stays raw.
TEST_F(CursorTest, ARecordSetConvertsEachColumnByItsNameInAnyOrderAndThroughAKeptRead) {
    ASSERT_TRUE(db.Exec("UPDATE TB SET S = 'Café ☕' WHERE Regel = 1"));
    const char* const zoals[] = {
        "SELECT * FROM TB WHERE Regel = 1",
        "SELECT Dicht, Regel, S, Datum AS extra, Bedrag, Datum FROM TB WHERE Regel = 1",
        "SELECT Regel, Bedrag AS S, S AS Bedrag, Datum, Dicht FROM TB WHERE Regel = 1",
    };
    for (const char* sql : zoals)
        for (const bool bewaard : {false, true}) {
            SCOPED_TRACE(std::string(sql) + (bewaard ? ", kept" : ""));
            platform::RecordSet rs;
            if (bewaard) {
                auto q = db.QueryKept(QString::fromUtf8(sql));
                ASSERT_TRUE(q);
                rs = platform::RecordSet::FromKept(*q, &t);
            } else {
                auto q = db.Query(QString::fromUtf8(sql));
                ASSERT_TRUE(q);
                rs = platform::RecordSet::FromQuery(*q, &t);
            }
            ASSERT_EQ(rs.RecordCount(), 1);
            EXPECT_EQ(rs.Value("Datum").toDate(), QDate(2018, 12, 31));
            EXPECT_EQ(rs.Value("dicht").typeId(), QMetaType::Bool);
            if (rs.Index("extra") >= 0) EXPECT_EQ(rs.Value("extra").toString(), "2018-12-31");
            if (QByteArray(sql).contains("Bedrag AS S")) {
                // Each converted by the column it is named after: the stored cents as a text,
                // the text as an amount.
                EXPECT_EQ(rs.Value("S").typeId(), QMetaType::QString);
                EXPECT_EQ(rs.Text("S"), "1250");
                EXPECT_EQ(rs.Value("Bedrag").metaType(), QMetaType::fromType<Bedrag>());
            } else {
                EXPECT_EQ(rs.Value("Bedrag").value<Bedrag>(), Bedrag::Centen(1250));
                EXPECT_EQ(rs.Text("s"), "Café ☕");
            }
        }
}

TEST_F(CursorTest, TheCursorReadsOneRowAtATimeTyped) {
    platform::Cursor c(db,
                       "SELECT S, sum(Bedrag) AS Bedrag, max(Datum) AS Datum, count(*) AS n FROM TB "
                       "WHERE S = ? GROUP BY S",
                       {"kas"}, &t);
    ASSERT_TRUE(c.Ok()) << c.Error().toStdString();
    const int s = c.Index("s"), bedrag = c.Index("bedrag"), datum = c.Index("DATUM"), n = c.Index("n");
    ASSERT_TRUE(c.Next());
    EXPECT_EQ(c.Text(s), "KAS");
    EXPECT_EQ(c.Amount(bedrag), Bedrag::Centen(1245));
    EXPECT_EQ(c.Value(bedrag).value<Bedrag>(), Bedrag::Centen(1245));
    EXPECT_EQ(c.Date(datum), QDate(2019, 1, 1));
    EXPECT_EQ(c.Int(n), 2);
    EXPECT_FALSE(c.Next());
    EXPECT_FALSE(c.Next()); // stays at the end, does not start over
    EXPECT_TRUE(c.Ok());

    platform::Cursor alle(db, "SELECT Regel, Bedrag, Dicht FROM TB ORDER BY Regel", {}, &t);
    QStringList gelezen;
    while (alle.Next())
        gelezen << QString("%1:%2:%3").arg(alle.Int(0)).arg(alle.Amount(1).Tekst()).arg(int(alle.Flag(2)));
    EXPECT_EQ(gelezen, (QStringList{"1:12,50:1", "2:-0,05:0", "3:0,00:0"}));
}

TEST_F(CursorTest, ACursorThatFailsSaysWhyAndAFinishedOneLetsGoOfTheFile) {
    platform::Cursor fout(db, "SELECT nietbestaand FROM TB");
    EXPECT_FALSE(fout.Ok());
    EXPECT_TRUE(fout.Error().contains("nietbestaand"));
    EXPECT_EQ(db.LastError(), fout.Error());
    EXPECT_FALSE(fout.Next());

    // Read to its end, a cursor holds no lock: another connection can write at once.
    platform::Cursor c(db, "SELECT Regel FROM TB");
    while (c.Next()) {
    }
    Database ander;
    ASSERT_TRUE(ander.Open(db.Path()));
    EXPECT_TRUE(ander.Exec("DELETE FROM TB")) << ander.LastError().toStdString();
}

TEST_F(CursorTest, StatementsComeFromTheTableDescription) {
    const platform::TableStatements s(t, {"Regel"});
    EXPECT_EQ(s.InsertSql(),
              "INSERT INTO \"TB\" (\"Regel\",\"S\",\"Bedrag\",\"Datum\",\"Dicht\") VALUES (?,?,?,?,?)");
    EXPECT_EQ(s.UpdateSql(),
              "UPDATE \"TB\" SET \"S\"=?,\"Bedrag\"=?,\"Datum\"=?,\"Dicht\"=? WHERE \"Regel\"=?");
    EXPECT_EQ(s.DeleteSql(), "DELETE FROM \"TB\" WHERE \"Regel\"=?");

    ASSERT_TRUE(s.Update(db, {2, "BANK", "1.000,01", "01-02-2019", "J"}));
    EXPECT_EQ(db.RowsAffected(), 1);
    auto q = db.Query("SELECT Regel, S, Bedrag, Datum, Dicht FROM TB WHERE Regel = 2");
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(1).toString(), "BANK");
    EXPECT_EQ(q->value(2).toLongLong(), 100001);
    EXPECT_EQ(q->value(3).toString(), "2019-02-01");
    EXPECT_EQ(q->value(4).toInt(), 1);
    q.reset();
    ASSERT_TRUE(s.Delete(db, {"1"}));
    EXPECT_EQ(db.Scalar("SELECT group_concat(Regel) FROM TB").toString(), "2,3");
    EXPECT_FALSE(s.Update(db, {2, "BANK"}));
    EXPECT_FALSE(db.LastError().isEmpty());

    // Only some columns written; no key: the statements touch every row.
    const platform::TableStatements deel(t, {}, {"S", "Dicht"});
    EXPECT_EQ(deel.UpdateSql(), "UPDATE \"TB\" SET \"S\"=?,\"Dicht\"=?");
    ASSERT_TRUE(deel.Update(db, {"X", false}));
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM TB WHERE S='X' AND Dicht=0").toInt(), 2);
}

// A day is read from the stored text as Qt's ISO parser reads its first ten characters, whether
// the text is the store's own form or not; and an insert run prepared once stores its rows as
// single inserts do.
TEST_F(CursorTest, DaysReadAsTheIsoParserReadsThemAndAnInsertRunStoresAsSingleInserts) {
    const char* teksten[] = {
        "2024-02-29", "2023-02-29", "2024-13-01",          "2024-00-10",
        "0000-01-01", "9999-12-31", "2024-01-01T10:00:00", "2024-01-01 extra",
        "2024-1-01",  "2024/01/01", "24-01-2024",          "2024-01-3x",
        "",           "20240101",   "2024-01-01",          "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9-01-01",
        "+024-01-01", " 2024-01-01"};
    for (const char* tekst : teksten) {
        SCOPED_TRACE(tekst);
        platform::Cursor c(db, "SELECT ? AS Datum", {QString::fromUtf8(tekst)});
        ASSERT_TRUE(c.Next());
        EXPECT_EQ(c.Date(0), QDate::fromString(QString::fromUtf8(tekst).left(10), Qt::ISODate));
    }

    const platform::TableStatements s(t, {"Regel"});
    ASSERT_TRUE(db.Exec("DELETE FROM TB"));
    const QVariantList rijen[] = {{1, "KAS", "12,50", "31-12-2018", true},
                                  {2, "KAS", "-0,05", QDate(2019, 1, 1), "N"},
                                  {3, "O'Brien", QVariant(), QVariant(), QVariant()}};
    const auto alles = [&] {
        QStringList uit;
        auto q = db.Query(
            "SELECT Regel, typeof(S), S, typeof(Bedrag), Bedrag, typeof(Datum), Datum, Dicht FROM TB "
            "ORDER BY rowid");
        while (q && q->next())
            for (int k = 0; k < 8; ++k)
                uit << q->value(k).toString();
        return uit;
    };
    for (const auto& r : rijen)
        ASSERT_TRUE(s.Insert(db, r));
    const QStringList enkel = alles();
    ASSERT_TRUE(db.Exec("DELETE FROM TB"));
    platform::TableStatements::Reeks reeks(s, db);
    for (const auto& r : rijen)
        ASSERT_TRUE(reeks.Insert(r));
    EXPECT_EQ(alles(), enkel);
    // A value the column cannot hold is refused with its reason, as a single insert is.
    EXPECT_FALSE(reeks.Insert({4, "KAS", "geen bedrag", QVariant(), QVariant()}));
    EXPECT_FALSE(db.LastError().isEmpty());
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM TB").toInt(), 3);
}

// A day given as a date is stored as the way through a local date and time stores it.
// The reads for sums over many rows give a value only when it is stored as a whole number
// (Geheel) or as a number of either kind (Getal), and leave the target alone otherwise.
TEST_F(CursorTest, WholeNumberAndNumberReadsTakeOnlyWhatIsStoredSo) {
    platform::Cursor c(db, "SELECT 42, -7.5, '42', NULL, x'2A', 9007199254740993");
    ASSERT_TRUE(c.Next());
    const struct {
        int kolom;
        std::optional<qint64> geheel;
        std::optional<double> getal;
    } gevallen[] = {
        {0, 42, 42.0},
        {1, std::nullopt, -7.5},
        {2, std::nullopt, std::nullopt},
        {3, std::nullopt, std::nullopt},
        {4, std::nullopt, std::nullopt},
        {5, 9007199254740993LL, 9007199254740992.0},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.kolom);
        qint64 i = -1;
        double d = -1;
        EXPECT_EQ(c.Geheel(g.kolom, i), g.geheel.has_value());
        EXPECT_EQ(i, g.geheel.value_or(-1));
        EXPECT_EQ(c.Getal(g.kolom, d), g.getal.has_value());
        EXPECT_EQ(d, g.getal.value_or(-1));
    }
    qint64 i = -1;
    EXPECT_FALSE(c.Geheel(6, i)); // no such column
    EXPECT_FALSE(c.Next());
    EXPECT_FALSE(c.Geheel(0, i)); // no row
    EXPECT_EQ(i, -1);
}

TEST(SchemaDagTest, ADayIsStoredAsThroughItsLocalMidnight) {
    const platform::Column kolommen[] = {{"D", ColType::Date}, {"T", ColType::DateTime}};
    for (const platform::Column& c : kolommen)
        for (const QDate& d : {QDate(2024, 2, 29), QDate(1, 1, 1), QDate(999, 12, 31), QDate(9999, 12, 31),
                               QDate(1900, 1, 1), QDate(2026, 3, 29), QDate(-5, 1, 1), QDate(10000, 1, 1)}) {
            SCOPED_TRACE(d.toString().toStdString());
            const Schema::Stored s = Schema::ToStorage(c, d);
            EXPECT_EQ(s.value.toString(), QDateTime(d, QTime(0, 0)).date().toString("yyyy-MM-dd"));
        }
    EXPECT_FALSE(Schema::ToStorage(kolommen[0], QDate(2023, 2, 29)));
}

// An amount written from outside as a number with a fraction of its last place (a float in the
// scaled column) is that many hundredths, rounded half away from zero: the cursor reads what the
// record set reads. -121000,5 hundredths is -1.210,01 (by hand), never -121.000,50.
TEST_F(CursorTest, AnAmountWithAFractionOfACentIsReadAsTheAmountItIs) {
    const struct {
        QVariant opgeslagen;
        qint64 centen;
    } gevallen[] = {
        {-121000.5, -121001}, {24210.4, 24210}, {0.5, 1}, {-0.5, -1}, {1250.0, 1250}, {qint64(1250), 1250},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.opgeslagen.toString().toStdString());
        ASSERT_TRUE(db.Exec("UPDATE TB SET Bedrag = ? WHERE Regel = 1", {g.opgeslagen}));
        platform::Cursor c(db, "SELECT Bedrag FROM TB WHERE Regel = 1", {}, &t);
        ASSERT_TRUE(c.Next());
        EXPECT_EQ(c.Amount(0), Bedrag::Centen(g.centen));
        EXPECT_EQ(c.Value(0).value<Bedrag>(), Bedrag::Centen(g.centen));
        auto q = db.Query("SELECT Bedrag FROM TB WHERE Regel = 1");
        ASSERT_TRUE(q);
        EXPECT_EQ(platform::RecordSet::FromQuery(*q, &t).Amount(0), Bedrag::Centen(g.centen));
    }
}

// A row copied for another thread reads as the cursor read it, for every way a value can be
// stored, once the cursor has stepped on; a column whose texts the copy is told are only texts
// keeps its text, day and bytes. The same whether the cursor read the row before the copy or
// the copy is the row's first read (a pass that copies every row asks nothing of it first).
TEST_F(CursorTest, ACopiedRowReadsAsTheCursorReadItAfterTheCursorSteppedOn) {
    for (const bool eerstGelezen : {true, false}) {
        SCOPED_TRACE(eerstGelezen ? "read before the copy" : "copied before any read");
        const char* waarden[] = {
            "NULL",       "0",        "1",           "-5",    "1152921504606846977", "9007199254740993",
            "0.6",        "-0.4",     "2.5",         "1e300", "'2024-03-01'",        "'2024-03-01 10:15'",
            "'1-3-2024'", "'12abc'",  "'0.6'",       "''",    "'é😀 & <x>'",          "x'00ff'",
            "x''",        "20240301", "'2024-13-45'"};
        QStringList rijen;
        for (const char* w : waarden)
            rijen << QStringLiteral("SELECT %1, %1").arg(QLatin1String(w));
        platform::Cursor c(db, rijen.join(" UNION ALL "));
        struct Gelezen {
            bool isNull, isTekst, flag, geheel, getal, exact, dag;
            qint64 i, g;
            double d, n, e;
            quint32 dagGetal;
            QDate datum;
            QVariant waarde;
            QByteArray utf8;
            bool operator==(const Gelezen& o) const {
                const auto zelfde = [](double a, double b) {
                    return a == b || (std::isnan(a) && std::isnan(b));
                };
                return isNull == o.isNull && isTekst == o.isTekst && flag == o.flag && geheel == o.geheel &&
                       getal == o.getal && exact == o.exact && dag == o.dag && i == o.i && g == o.g &&
                       zelfde(d, o.d) && zelfde(n, o.n) && zelfde(e, o.e) && dagGetal == o.dagGetal &&
                       datum == o.datum && waarde == o.waarde && utf8 == o.utf8;
            }
        };
        const auto lees = [](const auto& r, int k, bool alsGetal) {
            Gelezen x{};
            x.isNull = r.IsNull(k), x.isTekst = r.IsTekst(k), x.geheel = r.Geheel(k, x.g),
            x.getal = r.Getal(k, x.n);
            // (the value before the day: SQLite reports a blob read as text as a text from then on)
            x.exact = r.ExactGetal(k, x.e), x.dag = r.DagAlsGetal(k, x.dagGetal), x.waarde = r.Value(k);
            x.datum = r.Date(k), x.utf8 = r.Utf8(k).toByteArray();
            if (alsGetal) x.flag = r.Flag(k), x.i = r.Int(k), x.d = r.Double(k);
            return x;
        };
        // Each row's copy is read once the cursor stands on the next row (or has ended).
        platform::Cursor::Rij kopie;
        Gelezen heel{}, tekst{};
        for (size_t n = 0; n <= std::size(waarden); ++n) {
            const bool verder = c.Next();
            ASSERT_EQ(verder, n < std::size(waarden));
            if (n > 0) {
                SCOPED_TRACE(waarden[n - 1]);
                EXPECT_TRUE(lees(kopie, 0, true) == heel);
                EXPECT_TRUE(lees(kopie, 1, false) == tekst);
            }
            if (!verder) break;
            // (column 1's texts are taken as texts only)
            if (eerstGelezen) heel = lees(c, 0, true), tekst = lees(c, 1, false);
            c.Kopieer(kopie, ~quint64(2));
            if (!eerstGelezen) heel = lees(c, 0, true), tekst = lees(c, 1, false);
        }
        EXPECT_TRUE(c.Ok());
    }
}

// A value read raw says what the typed reads say of it: its kind, its number (exactly as SQLite
// compares it, or not at all), its text's bytes and the day they hold; a column the statement
// lacks, and any column after the last row, reads as nothing.
TEST_F(CursorTest, ARawValueSaysWhatTheTypedReadsSay) {
    platform::Cursor c(db, "SELECT 42, -7.5, 'Café 🍰', NULL, x'2A', 9007199254740993, '2024-02-29', '', 0.0");
    ASSERT_TRUE(c.Next());
    using Ruw = platform::Cursor::Ruw;
    const Ruw::Soort soorten[] = {Ruw::Geheel, Ruw::Reeel, Ruw::Tekst, Ruw::Geen, Ruw::Blob,
                                  Ruw::Geheel, Ruw::Tekst, Ruw::Tekst, Ruw::Reeel};
    for (int k = 0; k < c.ColumnCount(); ++k) {
        SCOPED_TRACE(k);
        const Ruw r = c.LeesRuw(k);
        EXPECT_EQ(r.soort, soorten[k]);
        EXPECT_EQ(r.soort == Ruw::Geen, c.IsNull(k));
        qint64 geheel = -1;
        EXPECT_EQ(r.soort == Ruw::Geheel, c.Geheel(k, geheel));
        if (r.soort == Ruw::Geheel) EXPECT_EQ(r.geheel, geheel);
        double exact = -1, ruwExact = -1;
        EXPECT_EQ(r.ExactGetal(ruwExact), c.ExactGetal(k, exact));
        EXPECT_EQ(ruwExact, exact);
        EXPECT_EQ(r.soort == Ruw::Tekst, c.IsTekst(k));
        EXPECT_EQ(r.tekst, c.Utf8(k));
        quint32 dag = 0, ruweDag = 0;
        EXPECT_EQ(platform::Cursor::DagAlsGetal(r.tekst, ruweDag), c.DagAlsGetal(k, dag));
        EXPECT_EQ(ruweDag, dag);
    }
    EXPECT_EQ(QString::fromUtf8(c.LeesRuw(2).tekst), QString::fromUtf8("Café 🍰"));
    EXPECT_EQ(c.LeesRuw(6).soort, Ruw::Tekst);
    quint32 dag = 0;
    EXPECT_TRUE(platform::Cursor::DagAlsGetal(c.LeesRuw(6).tekst, dag));
    EXPECT_EQ(dag, 20240229u);
    EXPECT_EQ(c.LeesRuw(9).soort, Ruw::Geen);
    EXPECT_EQ(c.LeesRuw(-1).soort, Ruw::Geen);
    EXPECT_FALSE(c.Next());
    EXPECT_EQ(c.LeesRuw(0).soort, Ruw::Geen);
}
