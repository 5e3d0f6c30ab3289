#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/admin/AdminTestHelpers.h"
#include "platform/ProgramFolder.h"
#include "shell/EersteStart.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

#include "platform/DatabaseFile.h"
#include "support/WachtTot.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <csignal>
#include <cstdlib>

using platform::Database;
namespace bestand = platform::DatabaseFile;

namespace {

void Raak(const QString& pad) {
    QFile f(pad);
    if (f.open(QIODevice::WriteOnly)) f.close();
}

} // namespace

// Run only as a child process by the tests below: the first start's making of the DEMO
// administration in the folder named in the environment, killed at a given step, or pausing
// there until the test lets it go on (signal files in SUITE_KIND_SEIN).
TEST(EersteStartKind, DISABLED_MaakDemo) {
    const QString map = qEnvironmentVariable("SUITE_KIND_MAP");
    const QString sein = qEnvironmentVariable("SUITE_KIND_SEIN");
    const QString naam = qEnvironmentVariable("SUITE_KIND_NAAM");
    const int sterfBij =
        qEnvironmentVariableIsSet("SUITE_KIND_STERF") ? qEnvironmentVariableIntValue("SUITE_KIND_STERF") : -1;
    ASSERT_FALSE(map.isEmpty());
    bestand::SetStepHook([&](bestand::Step s) {
        if (static_cast<int>(s) == sterfBij) {
#ifdef Q_OS_UNIX
            std::raise(SIGKILL);
#endif
            std::_Exit(137);
        }
        if (sein.isEmpty()) return;
        if (s == bestand::Step::Waiting) Raak(sein + "/wacht-" + naam);
        if (s == bestand::Step::Built && naam == "a") {
            Raak(sein + "/gebouwd-a");
            QElapsedTimer t;
            t.start();
            while (!QFileInfo::exists(sein + "/ga") && t.elapsed() < 20000)
                QThread::msleep(5);
        }
    });
    EXPECT_TRUE(AdminDatabase::MaakDemo(map));
}

class EersteStartDemoTest : public SuiteTest {
  protected:
    QProcess* StartKind(const QString& map, const QString& naam, int sterfBij, const QString& sein = {}) {
        auto* kind = new QProcess;
        kinderen.emplace_back(kind);
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("SUITE_KIND_MAP", map);
        env.insert("SUITE_KIND_NAAM", naam);
        env.insert("SUITE_KIND_SEIN", sein);
        if (sterfBij >= 0) env.insert("SUITE_KIND_STERF", QString::number(sterfBij));
        kind->setProcessEnvironment(env);
        kind->start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests", "--gtest_filter=EersteStartKind.DISABLED_MaakDemo"});
        return kind;
    }
    static void VerwachtVolledigeDemo(const QString& pad) {
        Database db;
        ASSERT_TRUE(db.Open(pad));
        EXPECT_EQ(AdminTest::LayoutVerschillen(db), QStringList());
        EXPECT_EQ(AdminSchema::LeesVersie(db), "20181224");
        EXPECT_EQ(AdminTest::Aantal(db, "TABELR"), 39);
        EXPECT_EQ(AdminTest::Aantal(db, "TABELA"), 1);
    }
    std::vector<std::unique_ptr<QProcess>> kinderen;
};

TEST_F(EersteStartDemoTest, AFreshProgramFolderGetsTheDemoAdministrationInTheCurrentLayout) {
    ASSERT_TRUE(EersteStart::VulProgrammaMap());
    const QString pad = ProgramDir() + "/Database/DEMO/DEMO.db";
    ASSERT_TRUE(QFile::exists(pad));
    {
        Database db;
        ASSERT_TRUE(db.Open(pad));
        EXPECT_EQ(AdminTest::LayoutVerschillen(db), QStringList());
        EXPECT_EQ(AdminSchema::LeesVersie(db), "20181224");
        EXPECT_EQ(AdminTest::Aantal(db, "TABELC"), 8);
        // A later start leaves what the user changed.
        ASSERT_TRUE(db.Exec("UPDATE TABELA SET Bedrijf='Mijn Demo'"));
    }
    ASSERT_TRUE(EersteStart::VulProgrammaMap());
    Database db;
    ASSERT_TRUE(db.Open(pad));
    EXPECT_EQ(db.Scalar("SELECT Bedrijf FROM TABELA").toString(), "Mijn Demo");
}

TEST_F(EersteStartDemoTest, TheHiddenMenuItemAanpassenUpgradesTheOpenAdministration) {
    using namespace module1ext;
    const QString pad = ScratchPath("M.db");
    ASSERT_TRUE(AdminDatabase::MaakBestand(pad));
    DatabaseVerbinding = std::make_unique<Database>();
    ASSERT_TRUE(DatabaseVerbinding->Open(pad));
    MDIForm1::Instance().MenuGekozen("mnuDatabaseAanpassen");
    EXPECT_EQ(AdminSchema::LeesVersie(*DatabaseVerbinding), "20181224");
}

TEST_F(EersteStartDemoTest, AFirstStartKilledWhileMakingTheDemoLeavesNothingThatALaterStartUses) {
    for (const auto stap : {bestand::Step::Built, bestand::Step::Ready}) {
        platform::ProgramFolder::SetPath(ScratchPath(QString("prog%1").arg(int(stap))));
        QDir().mkpath(platform::ProgramFolder::Path() + "/Database");
        const QString pad = platform::ProgramFolder::Path() + "/Database/DEMO/DEMO.db";
        QProcess* kind = StartKind(platform::ProgramFolder::Path() + "/Database", "a", int(stap));
        ASSERT_TRUE(kind->waitForFinished(60000));
        ASSERT_EQ(kind->exitStatus(), QProcess::CrashExit) << int(stap);
        // Nothing half made under the file's name: either no file, or the whole new one.
        EXPECT_NE(bestand::Inspect(pad), bestand::FileState::NoTables);
        ASSERT_TRUE(EersteStart::VulProgrammaMap());
        VerwachtVolledigeDemo(pad);
        EXPECT_EQ(QDir(QFileInfo(pad).path()).entryList(QDir::Files), QStringList{"DEMO.db"}) << int(stap);
    }
    // An empty DEMO.db an earlier version left is no administration: it is made.
    const QString pad = ProgramDir() + "/Database/DEMO/DEMO.db";
    platform::ProgramFolder::SetPath(ProgramDir());
    QDir().mkpath(ProgramDir() + "/Database/DEMO");
    Raak(pad);
    ASSERT_TRUE(EersteStart::VulProgrammaMap());
    VerwachtVolledigeDemo(pad);
}

TEST_F(EersteStartDemoTest, TwoProgramsStartingTogetherOnAFreshFolderMakeOneWholeDemo) {
    const QString map = ProgramDir() + "/Database";
    const QString sein = ScratchPath("sein");
    QDir().mkpath(map);
    QDir().mkpath(sein);
    // The first is held with its new file built; the second starts and waits for it.
    QProcess* a = StartKind(map, "a", -1, sein);
    ASSERT_TRUE(WachtTot([&] { return QFileInfo::exists(sein + "/gebouwd-a"); }, 60000));
    QProcess* b = StartKind(map, "b", -1, sein);
    ASSERT_TRUE(WachtTot([&] { return QFileInfo::exists(sein + "/wacht-b"); }, 60000));
    Raak(sein + "/ga");
    ASSERT_TRUE(a->waitForFinished(60000));
    ASSERT_TRUE(b->waitForFinished(60000));
    EXPECT_EQ(a->exitCode(), 0) << a->readAllStandardOutput().toStdString();
    EXPECT_EQ(b->exitCode(), 0) << b->readAllStandardOutput().toStdString();
    VerwachtVolledigeDemo(map + "/DEMO/DEMO.db");
    EXPECT_EQ(QDir(map + "/DEMO").entryList(QDir::Files), QStringList{"DEMO.db"});
}
