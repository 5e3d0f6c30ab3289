/*
 * Checks CIniFile by placing exact bytes in scratch files, reading values through the class and
 * comparing the whole file after a write. A CIniFile needs its path, section, key and default set
 * before Value or SetValue is called. The Ini helper makes a new object per call, so between two
 * such calls state travels through the file on disk alone. After a write, LastReturnCode tells the
 * outcome: nonzero for done, zero for failed or refused.
 */
#include "shell/CIniFile.h"
#include "support/TestFixture.h"

#include <QFile>

namespace {
// Opening with WriteOnly empties an existing file, and the QFile destructor flushes and closes it
// on return, so the bytes are on disk before CIniFile reads them.
void Schrijf(const QString& pad, const QByteArray& inhoud) {
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}
// Reads without the Text flag, so \r\n stays visible to the comparisons on line ends.
QByteArray Inhoud(const QString& pad) {
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// The default "STD" differs from the empty string, which lets a test tell a key with an empty
// value (Leeg gives "") from a key that is absent (Ontbreekt gives "STD").
CIniFile Ini(const QString& pad, const QString& sectie, const QString& sleutel,
             const QString& standaard = "STD") {
    CIniFile ini;
    ini.Path = pad;
    ini.section = sectie;
    ini.Key = sleutel;
    ini.Default = standaard;
    return ini;
}
} // namespace

class CIniFileTest : public SuiteTest {};

TEST_F(CIniFileTest, ReadsLikeTheProfileStringRoutine) {
    const QString pad = ScratchPath("vbDownloader.ini");
    Schrijf(pad, "; instellingen\r\n"
                 "[Update]\r\n"
                 "LaatsteCheck=12-05-2024\r\n"
                 "Leeg=\r\n"
                 "  Ruimte  =  met spaties  \r\n"
                 "Aanhalingstekens=\"tussen\"\r\n"
                 "[Ander]\r\n"
                 "LaatsteCheck=anders\r\n");
    struct Geval {
        QString pad, sectie, sleutel, uit;
    };
    const std::vector<Geval> gevallen = {
        {pad, "Update", "LaatsteCheck", "12-05-2024"},
        {pad, "update", "LAATSTECHECK", "12-05-2024"},
        {pad, "Ander", "LaatsteCheck", "anders"},
        {pad, "Update", "Leeg", ""},
        {pad, "Update", "Ruimte", "met spaties"},
        {pad, "Update", "Aanhalingstekens", "tussen"},
        {pad, "Update", "Ontbreekt", "STD"},
        {pad, "Geen", "LaatsteCheck", "STD"},
        {ScratchPath("bestaatniet.ini"), "Update", "LaatsteCheck", "STD"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE((g.sectie + "/" + g.sleutel).toStdString());
        EXPECT_EQ(Ini(g.pad, g.sectie, g.sleutel).Value(), g.uit);
    }
}

TEST_F(CIniFileTest, WritingCreatesFileAndSectionAndKeepsTheRest) {
    const QString pad = ScratchPath("nieuw.ini");
    CIniFile ini = Ini(pad, "Update", "EersteKeer");
    ini.SetValue(QString("1"));
    EXPECT_NE(ini.LastReturnCode(), 0);
    EXPECT_EQ(Inhoud(pad), "[Update]\nEersteKeer=1\n");

    Ini(pad, "Tweede", "A").SetValue(QString("x"));
    Ini(pad, "update", "Datum").SetValue(QString("01-01-2024")); // a new key stays in its own section
    Ini(pad, "Update", "EERSTEKEER").SetValue(QString("0"));     // the key keeps the name it was written with
    EXPECT_EQ(Inhoud(pad), "[Update]\nEersteKeer=0\nDatum=01-01-2024\n[Tweede]\nA=x\n");

    // A file with Windows line ends keeps them.
    const QString dos = ScratchPath("dos.ini");
    Schrijf(dos, "[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n");
    // The new key goes after the section's last filled line: C=3 lands below A=1 and above the
    // blank line that separates [S] from [T].
    Ini(dos, "S", "C").SetValue(QString("3"));
    EXPECT_EQ(Inhoud(dos), "[S]\r\nA=1\r\nC=3\r\n\r\n[T]\r\nB=2\r\n");
}

TEST_F(CIniFileTest, NulsAreRemovedAndLongValuesReadAsTheirFirst254Characters) {
    const QString pad = ScratchPath("waarden.ini");
    QString metNul = QString("ab") + QChar(0) + "cd" + QChar(0);
    CIniFile ini = Ini(pad, "S", "Nul");
    ini.SetValue(metNul);
    EXPECT_EQ(metNul, "abcd"); // the caller's text loses them too
    EXPECT_EQ(ini.Value(), "abcd");

    QString lang;
    // The letters repeat every 26 places, so a value read from a shifted position would not equal
    // the first 254 of these 300 characters.
    for (int i = 0; i < 300; ++i)
        lang += QChar('a' + i % 26);
    CIniFile l = Ini(pad, "S", "Lang");
    l.SetValue(lang);
    EXPECT_NE(l.LastReturnCode(), 0);
    EXPECT_EQ(l.Value(), lang.left(254));
    EXPECT_TRUE(Inhoud(pad).contains(lang.toUtf8())); // stored whole
}

TEST_F(CIniFileTest, AFailedOrRefusedWriteLeavesZeroAndTheFileAsItWas) {
    // The folder geenmap is not created here, so the file cannot be opened for writing.
    CIniFile ini = Ini(ScratchPath("geenmap/x.ini"), "S", "A");
    ini.SetValue(QString("1"));
    EXPECT_EQ(ini.LastReturnCode(), 0);

    const QString pad = ScratchPath("vast.ini");
    Schrijf(pad, "[S]\nA=1\n");
    CIniFile regelbreuk = Ini(pad, "S", "A");
    // Written as it stands, this value would end the line after A=2 and begin a section [T]. It is
    // refused as a whole, so A keeps 1.
    regelbreuk.SetValue(QString("2\n[T]"));
    EXPECT_EQ(regelbreuk.LastReturnCode(), 0);
    EXPECT_EQ(Inhoud(pad), "[S]\nA=1\n");
}

TEST_F(CIniFileTest, ReadsWindows1252AndWritesUtf8) {
    // Read as the summary files and the preview's texts are: the unused byte 0x81 as itself.
    Schrijf(ScratchPath("ongebruikt.ini"), "[S]\r\nNaam=\x80\x81\r\n");
    EXPECT_EQ(Ini(ScratchPath("ongebruikt.ini"), "S", "Naam").Value(), QString::fromUtf8("€\xc2\x81"));
    const QString pad = ScratchPath("ansi.ini");
    Schrijf(pad, "[S]\r\nNaam=Caf\xE9 \x80 5\r\n");
    EXPECT_EQ(Ini(pad, "S", "Naam").Value(), QString::fromUtf8("Café € 5"));
    // Adding one key rewrites the whole file in UTF-8: the untouched Naam line changes from the
    // single bytes E9 and 80 to multi-byte characters, while its \r\n stays.
    Ini(pad, "S", "Plaats").SetValue(QString::fromUtf8("Zoë"));
    EXPECT_EQ(Inhoud(pad), QString::fromUtf8("[S]\r\nNaam=Café € 5\r\nPlaats=Zoë\r\n").toUtf8());
}

TEST_F(CIniFileTest, ValuesAndSectionsCanBeRemovedAndSectionsReplaced) {
    const QString pad = ScratchPath("beheer.ini");
    Schrijf(pad, "[S]\nA=1\nB=2\n[T]\nC=3\n");
    CIniFile ini = Ini(pad, "S", "a");
    ini.DeleteValue();
    EXPECT_EQ(ini.Value(), "STD");
    EXPECT_EQ(ini.INISection(), "B=2");
    // The text comes with \r\n but is stored with the \n the file already uses; the header line
    // [S] is not part of what is replaced.
    ini.SetINISection("X=9\r\nY=8");
    EXPECT_EQ(Inhoud(pad), "[S]\nX=9\nY=8\n[T]\nC=3\n");
    ini.section = "t";
    ini.DeleteSection();
    EXPECT_NE(ini.LastReturnCode(), 0);
    EXPECT_EQ(Inhoud(pad), "[S]\nX=9\nY=8\n");
}
