// Where a free-text line's VAT class stands: character 30 as the database counts characters, for
// the store and for every reader, with the text before it never cut inside a character.
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/invoices/FactuurOmschrijving.h"
#include "platform/Database.h"
#include "platform/Schema.h"
#include "support/TestFixture.h"

namespace {

namespace FO = FactuurOmschrijving;

class FactuurKlasseTest : public SuiteTest {};

TEST_F(FactuurKlasseTest, TheClassIsCharacterThirtyAsTheDatabaseCountsForStoreAndReaders) {
    platform::Database db;
    ASSERT_TRUE(db.Open(ScratchPath("klasse.db"), platform::Database::OpenMode::CreateIfMissing));
    const platform::Column* omschrijv = AdminSchema::Tabel("TABELB")->column("Omschrijv");
    ASSERT_NE(omschrijv, nullptr);
    const QString brood = QStringLiteral("🍞");                 // one character, two UTF-16 units
    const QString vlag = QStringLiteral("🇳🇱");                  // one character of two code points
    const QString e = QStringLiteral("e") + QChar(0x0301);     // e with a combining accent
    const struct {
        QString getypt, tekst; // typed, and the text the line keeps (worked out by hand)
    } gevallen[] = {
        {"Montage", "Montage"},
        {"Brød 🍞 Brood", "Brød 🍞 Brood"},
        {QString(28, 'x') + brood, QString(28, 'x') + brood},          // 29 characters, 30 units
        {QString(28, 'x') + brood + "y", QString(28, 'x') + brood},    // the 30th character goes
        {QString(29, 'x') + brood, QString(29, 'x')},                  // the emoji would be the 30th
        {brood.repeated(40), brood.repeated(29)},                      // 58 units kept whole
        {QString(28, 'x') + vlag, QString(28, 'x')},                   // a flag goes whole or not at all
        {QString(28, 'x') + e, QString(28, 'x')},                      // so does a letter and its accent
        {QString(27, 'x') + e, QString(27, 'x') + e},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.getypt.toStdString());
        const QString gepakt = FO::PakVrijeTekst(g.getypt, 1);
        // Stored as the invoice store stores it: nothing of it is cut.
        const platform::Schema::Stored s = platform::Schema::ToStorage(*omschrijv, gepakt);
        ASSERT_TRUE(s.ok()) << s.error.toStdString();
        ASSERT_EQ(s.value.toString(), gepakt);
        // The database finds the class in character 30 and the text in 1-29, blanks behind.
        const QVariant sql = db.Scalar(
            QStringLiteral("SELECT %1 || '|' || rtrim(substr(?, 1, 29)) || '|' || length(?)")
                .arg(FO::KlasseSql(QStringLiteral("?"))),
            {s.value, s.value, s.value});
        EXPECT_EQ(sql.toString(), "1|" + g.tekst + "|30");
        // The program's readers agree.
        EXPECT_EQ(FO::BtwKlasse(gepakt), 1);
        EXPECT_EQ(FO::VrijeTekst(gepakt), g.tekst);
        // Whole characters only: the UTF-8 round trip keeps every unit.
        EXPECT_EQ(QString::fromUtf8(gepakt.toUtf8()), gepakt);
    }
    // A description whose 30th character is no digit has no class.
    EXPECT_EQ(FO::BtwKlasse(QString(29, 'x')), std::nullopt);
    EXPECT_EQ(FO::BtwKlasse(QString(28, 'x') + brood + "x"), std::nullopt);
}

// A reader that takes the description's bytes from a cursor finds the bytes SQLite's substr finds,
// whatever the text holds: characters of several bytes before character 30, a text that ends or
// holds a NUL before it, and bytes that are no valid UTF-8 (the database counts them as it goes).
TEST_F(FactuurKlasseTest, TheBytesReaderFindsTheCharacterTheDatabaseFinds) {
    platform::Database db;
    ASSERT_TRUE(db.Open(ScratchPath("klassebytes.db"), platform::Database::OpenMode::CreateIfMissing));
    const QByteArray x29(29, 'x'), x28(28, 'x');
    const QByteArray gevallen[] = {
        x29 + "1",
        x29 + "0 en meer",
        x29,                                             // shorter: no class
        QByteArray(),
        x28 + "\xF0\x9F\x8D\x9E" + "5",                   // an emoji is one character
        QByteArray("Br\xC3\xB8" "d ") + QByteArray(24, 'y') + "2x",
        x29 + "\xC3\xA9",                                 // a character of two bytes as the class
        x29 + "\xF0\x9F\x8D\x9E",                           // and of four
        x28 + QByteArray("e\xCC\x81", 3) + "6",             // a combining accent counts apart
        QByteArray("abc\0", 4) + x29 + "1",                 // the text ends at the NUL
        x28 + QByteArray("\0", 1) + "1",
        x28 + "\x80\x80" + "3",                            // continuation bytes without a lead byte
        x28 + "\xC3" + "4",                                // a lead byte without its continuation
        x29 + "\xC3",                                      // and as the last byte
        x28 + "\xE2\x82" + "7",                            // a lead byte cut short
    };
    for (const QByteArray& t : gevallen) {
        SCOPED_TRACE(t.toHex().toStdString());
        const QVariant sql = db.Scalar(
            QStringLiteral("SELECT hex(%1)").arg(FO::KlasseSql(QStringLiteral("CAST(? AS TEXT)"))), {t});
        EXPECT_EQ(FO::KlasseUtf8(t).toByteArray().toHex().toUpper(), sql.toString().toLatin1());
    }
}

} // namespace
