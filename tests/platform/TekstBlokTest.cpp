#include "platform/TekstBlok.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using platform::TekstBlok;

namespace {

// Texts of every shape, each compared with the string it came from, also after the block that
// made them is gone and more texts than one block holds were made.
TEST(TekstBlokTest, TextsEqualTheirSourceAndOutliveTheirMaker) {
    const QString lang(TekstBlok::BlokTekens / 5, QChar(u'é'));
    const std::vector<QString> bronnen{QString(), QString(""), QStringLiteral("Boeking 12"), QStringLiteral("café 🍞"),
                                       QStringLiteral("Über"), QStringLiteral(" -1.234,56 "), lang,
                                       QStringLiteral("x")};
    std::vector<QString> gemaakt, verwacht;
    {
        TekstBlok blok;
        for (int ronde = 0; ronde < 3000; ++ronde)
            for (const QString& b : bronnen) {
                gemaakt.push_back(blok.Maak(b));
                verwacht.push_back(b);
            }
    }
    ASSERT_EQ(gemaakt.size(), verwacht.size());
    for (size_t i = 0; i < gemaakt.size(); ++i) {
        ASSERT_EQ(gemaakt[i], verwacht[i]) << i;
        ASSERT_EQ(gemaakt[i].isNull(), verwacht[i].isNull()) << i;
        // Read as a C string it ends where the text ends.
        ASSERT_EQ(gemaakt[i].utf16()[gemaakt[i].size()], u'\0') << i;
    }
}

TEST(TekstBlokTest, NumbersAreWrittenAsQtWritesThem) {
    TekstBlok blok;
    for (const qint64 n : {qint64(0), qint64(7), qint64(-7), qint64(100000), qint64(-1234567890123),
                           std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()})
        EXPECT_EQ(blok.Getal(n), QString::number(n)) << n;
}

// Texts that share a block are still each their own: changing one leaves its neighbours as they
// were, also when it is the last one left of its block and grows into the space its neighbours had.
TEST(TekstBlokTest, ChangingATextLeavesTheOthersInItsBlockAlone) {
    TekstBlok blok;
    QString a = blok.Maak(QStringLiteral("eerste"));
    QString b = blok.Maak(QStringLiteral("tweede"));
    QString c = blok.Maak(QStringLiteral("derde"));
    a.append(QStringLiteral(" regel met een lange staart"));
    a[0] = u'E';
    b.prepend(QStringLiteral("de "));
    EXPECT_EQ(a, QStringLiteral("Eerste regel met een lange staart"));
    EXPECT_EQ(b, QStringLiteral("de tweede"));
    EXPECT_EQ(c, QStringLiteral("derde"));

    QString laatste;
    {
        TekstBlok eigen;
        QString weg1 = eigen.Maak(QStringLiteral("weg"));
        laatste = eigen.Maak(QStringLiteral("blijft"));
        QString weg2 = eigen.Maak(QStringLiteral("ook weg"));
    }
    // The only text left of its block: it may grow in place, over the space of the texts gone.
    laatste.append(QString(50, u'!'));
    laatste.squeeze();
    laatste.insert(0, u'>');
    EXPECT_EQ(laatste, QStringLiteral(">blijft") + QString(50, u'!'));
    QString kopie = laatste;
    kopie.chop(50);
    EXPECT_EQ(kopie, QStringLiteral(">blijft"));
    EXPECT_EQ(laatste.size(), 57);
}

// UTF-8 bytes as a text column gives them come out as the cursor's text does: decoded and trimmed
// at both ends, an empty or blank text as empty as before, in the block or not.
TEST(TekstBlokUtf8Test, BytesBecomeTheTrimmedTextTheCursorGives) {
    TekstBlok blok;
    const QByteArray lang = QByteArray(500, 'x') + " eind";
    for (const QByteArray& b : {QByteArray("Huur januari"), QByteArray("  Huur \t\r\n"),
                                QByteArray("\x1f rand \x1f"), QByteArray("\v\fBoeking\v"), QByteArray(""),
                                QByteArray("   "), QByteArray("Caf\xc3\xa9 Zo\xc3\xab \xf0\x9f\x8d\x9e"),
                                QByteArray("\xc2\xa0vaste spatie\xc2\xa0"), lang}) {
        SCOPED_TRACE(b.toStdString());
        const QString verwacht = QString::fromUtf8(b).trimmed();
        const QString t = blok.Utf8(b);
        EXPECT_EQ(t, verwacht);
        EXPECT_EQ(t.isNull(), verwacht.isNull());
    }
}

} // namespace
