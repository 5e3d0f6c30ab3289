/*
 * Checks the path helpers of mCommon against real files and folders made under ScratchPath. The
 * helper's answer and the message it leaves are separate results: the existence and deletion tests
 * call WisMelding first, run the helper, and then compare Paneel3 with the expected text, so a
 * message from an earlier call is not mistaken for a new one.
 */
#include "shell/mCommon.h"
#include "shell/MDIForm1.h"
#include "support/TestFixture.h"

#include <QDir>
#include <QFile>

namespace {

// ASSERT_TRUE needs a function that returns void, and a failure leaves just this helper: the
// calling test runs on without the file.
void MaakBestand(const QString& pad) {
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

const QString DatabaseWeg = "De database is niet aanwezig op de door u aangegeven locatie.";
const QString EvenGeduld = "Even geduld alstublieft.";
const QString MapWeg = "De databasemap kan niet gevonden worden. De standaardmap wordt nu geselecteerd.";
} // namespace

class mCommonTest : public SuiteTest {};

TEST_F(mCommonTest, FileExistsAnswersWithAtMostOneMessage) {
    const QString map = ScratchPath("bank");
    QDir().mkpath(map);
    MaakBestand(map + "/gewoon.txt");
    MaakBestand(map + "/.verborgen");
    MaakBestand(map + "/alleenlezen.db");
    QFile::setPermissions(map + "/alleenlezen.db", QFileDevice::ReadOwner);
    MaakBestand(map + "/afschrift.940");

    struct Geval {
        QString pad;
        bool uit;
        QString melding;
    };
    // A missing file or folder below an existing one gives no message; a missing first folder
    // does. The ending then picks the text, letter case included: ".db" gives DatabaseWeg, ".DB"
    // gives EvenGeduld. A null character in the path also gives EvenGeduld, though its folder
    // exists. A pattern is found when a file matches it, so "*.940" finds afschrift.940.
    const std::vector<Geval> gevallen = {
        {"", false, GeenMelding},
        {map + "/gewoon.txt", true, GeenMelding},
        {map + "/.verborgen", true, GeenMelding},
        {map + "/alleenlezen.db", true, GeenMelding},
        {map, false, GeenMelding},
        {map + "/ontbreekt.db", false, GeenMelding},
        {map + "/geenmap/ontbreekt.db", false, GeenMelding},
        {map + "/*.940", true, GeenMelding},
        {map + "/*.mt9", false, GeenMelding},
        {"/geenschijf_mcommon/DEMO/DEMO.db", false, DatabaseWeg},
        {"/geenschijf_mcommon/DEMO/DEMO.DB", false, EvenGeduld},
        {"/geenschijf_mcommon/DEMO/DEMO.txt", false, EvenGeduld},
        {map + "/fout" + QChar(0) + ".txt", false, EvenGeduld},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.pad.toStdString());
        WisMelding();
        EXPECT_EQ(mCommon::FileExists(g.pad), g.uit);
        EXPECT_EQ(Paneel3(), g.melding);
    }
}

TEST_F(mCommonTest, FolderExistsWithOrWithoutSeparator) {
    const QString map = ScratchPath("Database");
    QDir().mkpath(map);
    MaakBestand(map + "/bestand.txt");
    struct Geval {
        QString pad;
        bool uit;
        QString melding;
    };
    const std::vector<Geval> gevallen = {
        {map, true, GeenMelding},
        {map + "/", true, GeenMelding},
        {map + "/ontbreekt", false, GeenMelding},
        {map + "/bestand.txt", false, GeenMelding},
        {"", false, GeenMelding},
        {"/geenschijf_mcommon/Database", false, MapWeg},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.pad.toStdString());
        WisMelding();
        const QString pad = g.pad;
        EXPECT_EQ(mCommon::FolderExists(pad), g.uit);
        EXPECT_EQ(pad, g.pad);
        EXPECT_EQ(Paneel3(), g.melding);
    }
}

// The path is changed in place. An empty path has to stay empty, since a separator added to it
// would make "/", the root folder.
TEST_F(mCommonTest, AddBackslashAppendsTheSeparatorOnce) {
    for (const auto& [in, uit] : std::vector<std::pair<QString, QString>>{
             {"/data/adm", "/data/adm/"}, {"naam", "naam/"}, {"/data/adm/", "/data/adm/"}, {"", ""}}) {
        QString pad = in;
        mCommon::AddBackslash(pad);
        EXPECT_EQ(pad, uit) << in.toStdString();
    }
}

TEST_F(mCommonTest, DeleteFileRemovesReadOnlyFilesAndIgnoresMissingOnes) {
    const QString pad = ScratchPath("Afdruk.csv");
    MaakBestand(pad);
    QFile::setPermissions(pad, QFileDevice::ReadOwner);
    EXPECT_TRUE(mCommon::DeleteFile(pad));
    EXPECT_FALSE(QFile::exists(pad));

    WisMelding();
    // The file is already gone here, so this call shows that having nothing to delete counts as
    // success.
    EXPECT_TRUE(mCommon::DeleteFile(pad));
    EXPECT_EQ(Paneel3(), GeenMelding);
}
