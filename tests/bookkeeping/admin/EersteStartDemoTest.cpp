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
#include <dlfcn.h>

using platform::Database;
namespace bestand = platform::DatabaseFile;

// A child started with SUITE_KIND_STERF_SYNC dies at its first wait for the disk: what it wrote
// before is in the system's hands, not yet on the disk.
extern "C" int fsync(int fd) {
    static const auto echt = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    if (qEnvironmentVariableIsSet("SUITE_KIND_STERF_SYNC")) std::raise(SIGKILL);
    return echt(fd);
}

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
    QProcess* StartKind(const QString& map, const QString& naam, int sterfBij, const QString& sein = {},
                        bool sterfBijSync = false) {
        auto* kind = new QProcess;
        kinderen.emplace_back(kind);
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("SUITE_KIND_MAP", map);
        env.insert("SUITE_KIND_NAAM", naam);
        env.insert("SUITE_KIND_SEIN", sein);
        if (sterfBij >= 0) env.insert("SUITE_KIND_STERF", QString::number(sterfBij));
        if (sterfBijSync) env.insert("SUITE_KIND_STERF_SYNC", "1");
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
    // Killed at its wait for the disk on the new file, the file never had a name: nothing is left.
    {
        platform::ProgramFolder::SetPath(ScratchPath("progsync"));
        QDir().mkpath(platform::ProgramFolder::Path() + "/Database");
        const QString pad = platform::ProgramFolder::Path() + "/Database/DEMO/DEMO.db";
        QProcess* kind = StartKind(platform::ProgramFolder::Path() + "/Database", "a", -1, {}, true);
        ASSERT_TRUE(kind->waitForFinished(60000));
        ASSERT_EQ(kind->exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(QDir(QFileInfo(pad).path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        ASSERT_TRUE(EersteStart::VulProgrammaMap());
        VerwachtVolledigeDemo(pad);
    }
    // An empty DEMO.db an earlier version left is replaced under a work name: killed between the
    // steps of that, a later start finds either no file or the whole one.
    for (const auto stap : {bestand::Step::Built, bestand::Step::Ready}) {
        platform::ProgramFolder::SetPath(ScratchPath(QString("prog%1").arg(int(stap))));
        QDir().mkpath(platform::ProgramFolder::Path() + "/Database/DEMO");
        const QString pad = platform::ProgramFolder::Path() + "/Database/DEMO/DEMO.db";
        Raak(pad);
        QProcess* kind = StartKind(platform::ProgramFolder::Path() + "/Database", "a", int(stap));
        ASSERT_TRUE(kind->waitForFinished(60000));
        ASSERT_EQ(kind->exitStatus(), QProcess::CrashExit) << int(stap);
        // Nothing half made under the file's name: either the empty file as it was, or the whole
        // new one.
        const auto staat = bestand::Inspect(pad);
        EXPECT_TRUE((staat == bestand::FileState::NoTables && QFileInfo(pad).size() == 0) ||
                    staat == bestand::FileState::Made)
            << int(stap);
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
    // Both put the built file in place at once: one gives it its name, the other finds it there.
    for (int keer = 0; keer < 3; ++keer) {
        const QString map = ScratchPath(QStringLiteral("samen%1/Database").arg(keer));
        QDir().mkpath(map);
        QProcess* a = StartKind(map, "a", -1);
        QProcess* b = StartKind(map, "b", -1);
        ASSERT_TRUE(a->waitForFinished(60000));
        ASSERT_TRUE(b->waitForFinished(60000));
        EXPECT_EQ(a->exitCode(), 0) << a->readAllStandardOutput().toStdString();
        EXPECT_EQ(b->exitCode(), 0) << b->readAllStandardOutput().toStdString();
        VerwachtVolledigeDemo(map + "/DEMO/DEMO.db");
        EXPECT_EQ(QDir(map + "/DEMO").entryList(QDir::Files | QDir::Hidden), QStringList{"DEMO.db"});
    }
    // Over an empty file an earlier version left, the file is replaced under a lock: the first
    // is held with its new file built; the second starts and waits for it.
    const QString map = ProgramDir() + "/Database";
    const QString sein = ScratchPath("sein");
    QDir().mkpath(map + "/DEMO");
    QDir().mkpath(sein);
    Raak(map + "/DEMO/DEMO.db");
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

namespace {

// A database file as it reads: its settings, every table's and index's definition, and every
// row with the storage class of each value.
QStringList DemoInhoud(const QString& pad) {
    Database db;
    if (!db.Open(pad)) return {QStringLiteral("(not readable)")};
    QStringList uit;
    for (const char* pragma : {"user_version", "application_id", "page_size", "encoding", "auto_vacuum",
                               "journal_mode", "freelist_count"})
        uit << QString::fromLatin1(pragma) + " = " +
                   db.Scalar(QStringLiteral("PRAGMA %1").arg(pragma)).toString();
    auto s = db.Query("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name");
    while (s && s->next())
        uit << QStringList{s->value(0).toString(), s->value(1).toString(), s->value(2).toString(),
                           s->value(3).toString()}
                   .join(' ');
    s.reset();
    for (const QString& t : db.Tables()) {
        auto q = db.Query("SELECT * FROM \"" + t + "\" ORDER BY rowid");
        while (q && q->next()) {
            QStringList v;
            for (int i = 0; i < q->record().count(); ++i)
                v << QString::fromLatin1(q->value(i).typeName()) + ':' + q->value(i).toString();
            uit << t + ": " + v.join('|');
        }
    }
    return uit;
}

} // namespace

// A first start puts in place the file the build made, and that file holds what the program
// makes itself when it has none: the version-1 layout and seed rows brought up by the upgrade.
TEST_F(EersteStartDemoTest, TheDemoAFirstStartPutsInPlaceIsTheBuiltFileAndHoldsWhatTheProgramMakes) {
    QFile beeld(QStringLiteral(":/demo/DEMO.db"));
    ASSERT_TRUE(beeld.open(QIODevice::ReadOnly));
    ASSERT_TRUE(EersteStart::VulProgrammaMap());
    const QString pad = ProgramDir() + "/Database/DEMO/DEMO.db";
    QFile geplaatst(pad);
    ASSERT_TRUE(geplaatst.open(QIODevice::ReadOnly));
    EXPECT_TRUE(geplaatst.readAll() == beeld.readAll());
    geplaatst.close();
    // Readable by its owner only, as every file the program makes.
    EXPECT_EQ(QFileInfo(pad).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    const QString zelf = ScratchPath("zelf.db");
    QString fout;
    ASSERT_TRUE(AdminDatabase::MaakDemoBestand(zelf, &fout)) << fout.toStdString();
    const QStringList verwacht = DemoInhoud(zelf);
    ASSERT_GT(verwacht.size(), 100);
    EXPECT_EQ(DemoInhoud(pad), verwacht);
    VerwachtVolledigeDemo(pad);
}
