/*
 * Exercises the conversion between values as a user, an old file or the program supplies them and
 * the form the database keeps, in both directions. Schema::ToStorage takes a column and a value
 * and gives either a stored value or an error naming the column; Schema::FromStorage turns the
 * stored form back into a typed one. Bedrag carries amounts as whole cents, so sums and rounding
 * stay exact. Later tests send the same conversions through TableStatements into a scratch
 * database and check how text is cut to a column's width. The sign that typed decimals use is
 * global state, so a test that changes it has to put the comma back.
 */
#include "platform/Bedrag.h"
#include "platform/Database.h"
#include "platform/Schema.h"
#include "platform/TableStatements.h"
#include "platform/TekstBreedte.h"
#include "support/TestFixture.h"

using platform::Bedrag;
using platform::ColType;
using platform::Column;
namespace Schema = platform::Schema;

// Values from typed text, old files and the program, converted to what is stored: what cannot
// be read is refused with a reason, never stored as 0, as text or through a double.
class SchemaWaardenTest : public SuiteTest {
  protected:
    // Scale 2 means the stored integer counts hundredths, so "12,50" is kept as 1250. The width of
    // 12 does not limit the conversion: longer amounts in the table below are still accepted.
    const Column bedrag{"Bedrag", ColType::Decimal, 12, 2};
    const Column datum{"Datum", ColType::Date};
    const Column regel{"Regel", ColType::Integer};
    const Column perc{"Perc", ColType::Real};
    const Column merk{"Merk", ColType::YesNo};
    const Column tijd{"Tijd", ColType::DateTime};
};

TEST_F(SchemaWaardenTest, ValuesAreConvertedOrRefused) {
    const QVariant nul; // null: stored as null
    // Works as a marker only while no case expects the text "!" as its stored value.
    const QString fout = "!"; // the conversion is refused
    const struct {
        const Column& kolom;
        QVariant in;
        QVariant opgeslagen; // or `fout`
    } gevallen[] = {
        {bedrag, "12,50", 1250},
        {bedrag, "1.234,56", 123456},
        {bedrag, " -0,005 ", -1}, // half away from zero, on the digits
        {bedrag, "0,005", 1},
        {bedrag, "-0,004", 0},
        {bedrag, "2,675", 268},
        {bedrag, "123456789012345", Q_INT64_C(12345678901234500)}, // 15 digits
        {bedrag, "9999999999999,99", Q_INT64_C(999999999999999)},
        {bedrag, "+7", 700},
        {bedrag, ",5", 50},
        {bedrag, "", nul},
        {bedrag, "   ", nul},
        {bedrag, "abc", fout},
        {bedrag, "12,5x", fout},
        {bedrag, "1,2,3", fout},
        {bedrag, "-", fout},
        {bedrag, "99999999999999999999", fout},
        {bedrag, 1.005, 101}, // through the double's shortest text, not 100.4999...
        {bedrag, 0.1 + 0.2, 30},
        {bedrag, -2.675, -268},
        {bedrag, 12, 1200},
        {bedrag, QVariant::fromValue(Bedrag::Centen(-42)), -42},
        {bedrag, QDate(2018, 1, 1), fout},
        {datum, "31-12-2018", "2018-12-31"},
        {datum, "31/12/18", "2018-12-31"},
        {datum, "3-mrt-2018", "2018-03-03"},
        {datum, "2018-12-31", "2018-12-31"},
        {datum, "31-12-2018 10:30", "2018-12-31"},
        {datum, QDate(2018, 12, 31), "2018-12-31"},
        {datum, "31-02-2018", fout},
        {datum, "abc", fout},
        {datum, 20181231, fout},
        {datum, "", nul},
        {tijd, "31-12-2018 10:30", "2018-12-31 10:30:00"},
        {tijd, "31-12-2018", "2018-12-31"},
        {regel, "1.234", 1234},
        {regel, "12,00", 12},
        {regel, 30.0, 30},
        {regel, "12,50", fout},
        {regel, 12.5, fout},
        {regel, "abc", fout},
        {regel, "", nul},
        {perc, "12,50", 12.5},
        {perc, "1.234,5", 1234.5},
        {perc, "abc", fout},
        {merk, true, 1},
        {merk, "N", 0},
        {merk, "nee", 0},
        {merk, "J", 1},
        {merk, -1, 1},
        {merk, "misschien", fout},
    };
    for (const auto& g : gevallen) {
        const QString wat = g.kolom.name + " <- " + g.in.toString();
        const Schema::Stored s = Schema::ToStorage(g.kolom, g.in);
        // The type is tested first so that only a text can be taken for the marker; an expected
        // date is also a text, but differs from "!" and goes to the other branch.
        if (g.opgeslagen.typeId() == QMetaType::QString && g.opgeslagen.toString() == fout) {
            EXPECT_FALSE(s.ok()) << wat.toStdString() << " gave " << s.value.toString().toStdString();
            EXPECT_TRUE(s.error.contains(g.kolom.name)) << s.error.toStdString();
            // A refusal must leave nothing behind that a caller could store by mistake.
            EXPECT_TRUE(s.value.isNull()) << wat.toStdString();
        } else {
            EXPECT_TRUE(s.ok()) << wat.toStdString() << ": " << s.error.toStdString();
            // Null is compared separately because a null and an empty text both turn into "" in
            // the comparison below.
            EXPECT_EQ(s.value.isNull(), g.opgeslagen.isNull()) << wat.toStdString();
            // Comparing as text lets an expected int 1250 match a stored 64-bit 1250, so the
            // stored number's exact type is not checked here.
            EXPECT_EQ(s.value.toString(), g.opgeslagen.toString()) << wat.toStdString();
        }
    }
}

TEST_F(SchemaWaardenTest, TypedTextFollowsTheDecimalSignOfTheInput) {
    // This is a global setting that other tests read too; they type "12,50" and count on the comma
    // set again further down.
    platform::InvoerDecimaalTeken = ".";
    EXPECT_EQ(Schema::ToStorage(bedrag, "1,234.56").value.toLongLong(), 123456);
    EXPECT_EQ(Schema::ToStorage(perc, "12.5").value.toDouble(), 12.5);
    // 0.125 is 12.5 cents, and the half goes away from zero to 13.
    EXPECT_EQ(Bedrag::Lees("0.125")->InCenten(), 13);
    platform::InvoerDecimaalTeken = ",";
    EXPECT_EQ(Schema::ToStorage(bedrag, "1,234.56").value.toLongLong(), 123); // "." groups: 1,23456
}

TEST_F(SchemaWaardenTest, StoredValuesReadBackTyped) {
    const QVariant b = Schema::FromStorage(bedrag, Q_INT64_C(-1250));
    // Stops here on another type, since value<Bedrag>() would then quietly give a default amount.
    ASSERT_EQ(b.metaType(), QMetaType::fromType<Bedrag>());
    EXPECT_EQ(b.value<Bedrag>(), Bedrag::Centen(-1250));
    EXPECT_EQ(b.toDouble(), -12.5);
    EXPECT_EQ(b.toString(), "-12,50");
    EXPECT_EQ(Schema::FromStorage(datum, "2018-12-31").toDate(), QDate(2018, 12, 31));
    EXPECT_TRUE(Schema::FromStorage(datum, "31-12-2018").isNull()); // not a stored date
    EXPECT_EQ(Schema::FromStorage(merk, 1).typeId(), QMetaType::Bool);
    EXPECT_TRUE(Schema::FromStorage(bedrag, QVariant()).isNull());
    // A decimal of another scale reads as its value.
    const Column koers{"Koers", ColType::Decimal, 10, 4};
    // At scale 4 the text becomes 12345.6 ten-thousandths, rounded to 12346.
    EXPECT_EQ(Schema::ToStorage(koers, "1,23456").value.toLongLong(), 12346);
    EXPECT_DOUBLE_EQ(Schema::FromStorage(koers, 12346).toDouble(), 1.2346);
}

TEST_F(SchemaWaardenTest, AmountsAddUpExactlyAndFormatWithTheDecimalComma) {
    // Starts at zero. Ten times 10 cents is exactly 100, where adding 0.1 ten times as doubles
    // ends just below 1.
    Bedrag som;
    for (int i = 0; i < 10; ++i)
        som += *Bedrag::Lees("0,10");
    EXPECT_EQ(som, Bedrag::Centen(100));
    EXPECT_EQ(som.Tekst(), "1,00");
    const struct {
        qint64 centen;
        const char* tekst;
        const char* gegroepeerd;
    } gevallen[] = {
        {0, "0,00", "0,00"},
        {-1, "-0,01", "-0,01"},
        {-50, "-0,50", "-0,50"},
        {123456, "1234,56", "1.234,56"},
        {-123456789, "-1234567,89", "-1.234.567,89"},
        {std::numeric_limits<qint64>::min(), "-92233720368547758,08", "-92.233.720.368.547.758,08"},
    };
    // The smallest qint64 has no positive counterpart in that type, so formatting cannot simply
    // negate the amount first. Small amounts need padding: -1 cent must give "-0,01".
    for (const auto& g : gevallen) {
        EXPECT_EQ(Bedrag::Centen(g.centen).Tekst(), g.tekst);
        EXPECT_EQ(Bedrag::Centen(g.centen).Tekst(true), g.gegroepeerd);
    }
    EXPECT_EQ(Bedrag::Centen(150).Tekst(false, '.'), "1.50");
    EXPECT_LT(Bedrag::Centen(-1), Bedrag());
    EXPECT_EQ(Bedrag::Centen(250) - Bedrag::Centen(300), -Bedrag::Centen(50));
    EXPECT_EQ(*Bedrag::VanDouble(1.005), Bedrag::Centen(101));
    // Lees gives no value for an empty text as well as for an unreadable one; it is ToStorage that
    // tells them apart, storing the first as null and refusing the second.
    EXPECT_FALSE(Bedrag::Lees(""));
    EXPECT_FALSE(Bedrag::Lees("twaalf"));
    // Each amount reads back from its own text.
    for (const qint64 c : {Q_INT64_C(0), Q_INT64_C(-7), Q_INT64_C(99999999999999)})
        EXPECT_EQ(Bedrag::Lees(Bedrag::Centen(c).Tekst(true)), Bedrag::Centen(c));
}

TEST_F(SchemaWaardenTest, ARefusedValueStopsTheWholeStatementAndNamesItsColumn) {
    const platform::Table t{"T", {{"Id", ColType::Integer}, bedrag, datum}, {}};
    platform::Database db;
    ASSERT_TRUE(db.Open(ScratchPath("w.db"), platform::Database::OpenMode::CreateIfMissing));
    ASSERT_TRUE(db.Exec(Schema::CreateTableSql(t)));
    const platform::TableStatements s(t, {"Id"});
    // Only the last value is bad, so the good Id and Bedrag before it must not reach the table
    // either.
    EXPECT_FALSE(s.Insert(db, {1, "12,50", "31-02-2018"}));
    EXPECT_EQ(db.LastError(), "\"31-02-2018\" is geen datum (kolom Datum).");
    EXPECT_FALSE(s.Insert(db, {1, "abc", "31-12-2018"}));
    // The second refusal replaces the message of the first.
    EXPECT_EQ(db.LastError(), "\"abc\" is geen getal (kolom Bedrag).");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM T").toInt(), 0);
}

// A long run of inserts stores each row exactly as the single insert does: the same value and
// the same kind of value, a null text as NULL and an empty one as an empty text.
TEST_F(SchemaWaardenTest, ARunOfInsertsStoresWhatTheSingleInsertStores) {
    const platform::Table t{"T",
                            {{"Id", ColType::Integer},
                             {"Tekst", ColType::Text, 8},
                             bedrag,
                             datum,
                             perc,
                             merk,
                             {"Memo", ColType::Memo}},
                            {}};
    platform::Database db;
    ASSERT_TRUE(db.Open(ScratchPath("reeks.db"), platform::Database::OpenMode::CreateIfMissing));
    ASSERT_TRUE(db.Exec(Schema::CreateTableSql(t)));
    const platform::TableStatements s(t);
    // Row 2 is null apart from its key, row 3 holds empty and typed texts, and row 4 has 2^53 + 1
    // as its key, which a double cannot represent. The text in row 1 is longer than its column's
    // width of 8.
    const QVariantList rijen[] = {
        {1, "Café 🍞 lang", QVariant::fromValue(Bedrag::Centen(-1250)), QDate(2024, 2, 29), 21.5, true, "x"},
        {2, QString(), QVariant(), QVariant(), QVariant(), QVariant(), QString()},
        {3, QString(""), "12,50", "31-12-2024", "0,5", "nee", QString("")},
        {Q_INT64_C(9007199254740993), "  ", Q_INT64_C(-99999999999999), QDate(1, 1, 1), 0, false, "€"},
    };
    {
        platform::TableStatements::Reeks reeks(s, db);
        // Copied by value because the key is changed below, while the original rows are needed
        // again for reading back.
        for (QVariantList rij : rijen) {
            ASSERT_TRUE(s.Insert(db, rij)) << db.LastError().toStdString();
            // The run's copy gets the negated key, so both versions of a row sit in one table and
            // can be looked up as id and -id. This needs every key to be nonzero.
            rij[0] = -rij[0].toLongLong();
            ASSERT_TRUE(reeks.Insert(rij)) << db.LastError().toStdString();
        }
    }
    // Each column becomes its storage type and its literal, such as "null:NULL" or "text:''".
    // quote() matters: joining a bare NULL with || would make the whole result NULL. Id is left
    // out because its sign differs on purpose.
    QStringList kolommen;
    for (const auto& c : t.columns)
        if (c.name != "Id") kolommen << QString("typeof(%1) || ':' || quote(%1)").arg(c.name);
    const QString sql = "SELECT " + kolommen.join(" || ' ' || ") + " FROM T WHERE Id = ?";
    for (const auto& rij : rijen) {
        const qint64 id = rij[0].toLongLong();
        const QString enkel = db.Scalar(sql, {id}).toString(), reeks = db.Scalar(sql, {-id}).toString();
        // Keeps two empty answers from passing as equal.
        EXPECT_FALSE(enkel.isEmpty()) << id;
        EXPECT_EQ(reeks.toStdString(), enkel.toStdString()) << id;
    }
    // The comparison above would also pass if both ways of inserting confused null with empty
    // text, so the run's rows are checked directly for each.
    EXPECT_EQ(db.Scalar("SELECT typeof(Tekst) || typeof(Memo) FROM T WHERE Id = -2").toString().toStdString(),
              "nullnull");
    EXPECT_EQ(db.Scalar("SELECT typeof(Tekst) || typeof(Memo) FROM T WHERE Id = -3").toString().toStdString(),
              "texttext");
}

TEST_F(SchemaWaardenTest, ACutToAColumnsWidthKeepsWholeCharacters) {
    const Column tekst{"Omschrijv", ColType::Text, 5};
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const struct {
        QString in, opgeslagen;
    } gevallen[] = {
        {"abcdef", "abcde"},
        // a width counts characters as SQLite does: an emoji is one
        {"abcd" + emoji, "abcd" + emoji},
        {"abcd" + emoji + "x", "abcd" + emoji},
        {"abc" + emoji + "xy", "abc" + emoji + "x"},
        {emoji.repeated(6), emoji.repeated(5)},
        {"ab" + emoji, "ab" + emoji},
    };
    // For "abc", the emoji and "xy", the input is 6 characters in 7 UTF-16 units; the cut keeps 5
    // characters, ending in "x", which take 6 units.
    for (const auto& g : gevallen) {
        const Schema::Stored s = Schema::ToStorage(tekst, g.in);
        ASSERT_TRUE(s.ok()) << s.error.toStdString();
        EXPECT_EQ(s.value.toString(), g.opgeslagen) << g.in.toStdString();
        EXPECT_EQ(s.value.toString().toUtf8().toStdString(), g.opgeslagen.toUtf8().toStdString());
        // The 5 repeats the column's width, so the two must change together.
        EXPECT_EQ(platform::KnipOpTekens(g.in, 5), g.opgeslagen);
        // What SQLite makes of the stored text: as many characters as the width.
        EXPECT_LE(g.opgeslagen.toUcs4().size(), 5);
    }
    // A typed cell's limit counts UTF-16 units (the grid's edit box); a pair it would split goes
    // whole.
    const std::pair<QString, QString> getypt[] = {{"abcd" + emoji, "abcd"},
                                                  {"abc" + emoji + "x", "abc" + emoji},
                                                  {emoji + emoji + emoji, emoji + emoji}};
    // In "abcd" plus the emoji, the pair occupies units 5 and 6; a limit of 5 would keep half of
    // it, so "abcd" remains. Three emoji are 6 units, and the third is dropped whole.
    for (const auto& [in, uit] : getypt)
        EXPECT_EQ(platform::KnipOpBreedte(in, 5), uit) << in.toStdString();
}
