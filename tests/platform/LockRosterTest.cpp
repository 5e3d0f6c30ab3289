#include "platform/LockRoster.h"
#include "platform/Database.h"
#include "platform/FileRights.h"
#include "support/TestFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using platform::Database;
namespace roster = platform::LockRoster;

// Run only as a child process by the tests below: opens the file named in the environment
// (opening and closing it first as often as asked), says "open" and holds it until a line comes
// on its input; then closes it, or with SUITE_KIND_STERF ends without closing, as a crash would.
TEST(LockRosterKind, DISABLED_HoudOpen) {
    const QString pad = qEnvironmentVariable("SUITE_KIND_DB");
    ASSERT_FALSE(pad.isEmpty());
    for (int i = 0; i < qEnvironmentVariableIntValue("SUITE_KIND_RONDES"); ++i) {
        Database db;
        ASSERT_TRUE(db.Open(pad));
    }
    Database db;
    ASSERT_TRUE(db.Open(pad));
    std::cout << "open" << std::endl;
    std::string regel;
    std::getline(std::cin, regel);
    if (qEnvironmentVariableIsSet("SUITE_KIND_STERF")) std::_Exit(0);
    db.Close();
}

// A connection held by a global, as the program's own administration connection is: it outlives
// Qt's own list of connections unless it is closed before that goes.
Database globaleVerbinding;

// Run only as a child process: opens the file named in the environment on the global connection
// and leaves through exit() without closing it, as Qt leaves when the window system's connection
// breaks.
TEST(LockRosterKind, DISABLED_OpenEnVerlaat) {
    if (!globaleVerbinding.Open(qEnvironmentVariable("SUITE_KIND_DB"))) std::_Exit(2);
    std::exit(3);
}

class LockRosterTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        pad = ScratchPath("Bakker.db");
        Database db;
        ASSERT_TRUE(db.Open(pad, Database::OpenMode::CreateIfMissing));
    }
    void TearDown() override {
        for (auto& k : kinderen) {
            k->closeWriteChannel();
            if (!k->waitForFinished(10000)) k->kill();
        }
        kinderen.clear();
        SuiteTest::TearDown();
    }
    // Starts a process that opens the file (after `rondes` opens and closes) and holds it.
    QProcess* Start(int rondes = 0, bool sterf = false) {
        auto k = std::make_unique<QProcess>();
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("SUITE_KIND_DB", pad);
        env.insert("SUITE_KIND_RONDES", QString::number(rondes));
        if (sterf) env.insert("SUITE_KIND_STERF", "1");
        k->setProcessEnvironment(env);
        k->start(QCoreApplication::applicationFilePath(),
                 {"--gtest_also_run_disabled_tests", "--gtest_filter=LockRosterKind.DISABLED_HoudOpen"});
        kinderen.push_back(std::move(k));
        return kinderen.back().get();
    }
    static bool WachtOpOpen(QProcess* k) {
        QByteArray uit;
        while (!uit.contains("open\n"))
            if (!k->waitForReadyRead(30000))
                return false;
            else
                uit += k->readAllStandardOutput();
        return true;
    }
    static bool Sluit(QProcess* k) {
        k->write("sluit\n");
        k->closeWriteChannel();
        return k->waitForFinished(30000) && k->exitStatus() == QProcess::NormalExit && k->exitCode() == 0;
    }
    QString Roster() const { return Database::LockPathFor(pad); }

    QString pad;
    std::vector<std::unique_ptr<QProcess>> kinderen;
};

TEST_F(LockRosterTest, TheRosterListsEveryProcessAndGoesWithTheLast) {
    Database eigen;
    ASSERT_TRUE(eigen.Open(pad));
    QProcess* ander = Start();
    ASSERT_TRUE(WachtOpOpen(ander));
    const auto lijst = roster::Entries(Roster());
    ASSERT_EQ(lijst.size(), 2u);
    EXPECT_EQ(lijst[0].process, QCoreApplication::applicationPid());
    EXPECT_EQ(lijst[1].process, ander->processId());
    EXPECT_EQ(lijst[1].computer, roster::Self().computer);

    // This process leaves first: the other still holds the file, so the roster stays.
    eigen.Close();
    EXPECT_TRUE(QFile::exists(Roster()));
    EXPECT_TRUE(Database::IsInUse(pad));
    ASSERT_EQ(roster::Entries(Roster()).size(), 1u);
    EXPECT_EQ(roster::Entries(Roster())[0].process, ander->processId());

    ASSERT_TRUE(Sluit(ander));
    EXPECT_FALSE(QFile::exists(Roster()));
    EXPECT_FALSE(Database::IsInUse(pad));
}

TEST_F(LockRosterTest, AProcessThatDiedWithoutClosingIsDroppedFromTheRoster) {
    QProcess* ander = Start(0, true);
    ASSERT_TRUE(WachtOpOpen(ander));
    ASSERT_TRUE(Database::IsInUse(pad));
    ASSERT_TRUE(Sluit(ander)); // it ends without closing the file
    ASSERT_TRUE(QFile::exists(Roster()));
    EXPECT_FALSE(Database::IsInUse(pad));
    {
        Database db;
        ASSERT_TRUE(db.Open(pad));
        ASSERT_EQ(roster::Entries(Roster()).size(), 1u);
        EXPECT_EQ(roster::Entries(Roster())[0].process, QCoreApplication::applicationPid());
    }
    EXPECT_FALSE(QFile::exists(Roster()));
}

TEST_F(LockRosterTest, ProcessesOpeningAndClosingAtOnceLoseNoEntry) {
    Database eigen;
    ASSERT_TRUE(eigen.Open(pad));
    std::vector<QProcess*> anderen;
    for (int i = 0; i < 3; ++i)
        anderen.push_back(Start(40));
    for (QProcess* k : anderen)
        ASSERT_TRUE(WachtOpOpen(k));
    EXPECT_EQ(roster::Entries(Roster()).size(), 4u);
    for (QProcess* k : anderen)
        ASSERT_TRUE(Sluit(k));
    ASSERT_EQ(roster::Entries(Roster()).size(), 1u);
    eigen.Close();
    EXPECT_FALSE(QFile::exists(Roster()));
}

TEST_F(LockRosterTest, AnEntryWhoseProcessIdWasGivenToALaterProcessIsDropped) {
    roster::Entry oud = roster::Self();
    oud.started = "1"; // this process's id, but another start
    {
        QFile f(Roster());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QString("%1\t%2\t%3\t%4\n")
                    .arg(oud.computer)
                    .arg(oud.process)
                    .arg(oud.user, oud.started)
                    .toUtf8());
    }
#ifdef Q_OS_LINUX
    EXPECT_TRUE(roster::Entries(Roster()).empty());
    EXPECT_FALSE(Database::IsInUse(pad));
#endif
    // An entry of another computer cannot be checked from here and counts as in use.
    {
        QFile f(Roster());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("ANDERE-PC\t4242\tpiet\t\n");
    }
    EXPECT_TRUE(Database::IsInUse(pad));
    {
        Database db;
        ASSERT_TRUE(db.Open(pad));
        EXPECT_EQ(roster::Entries(Roster()).size(), 2u);
    }
    ASSERT_EQ(roster::Entries(Roster()).size(), 1u);
    EXPECT_EQ(roster::Entries(Roster())[0].user, "piet");
}

// The roster names who works on the administration: under a mask that lets everybody read what
// is made, it is its owner's only, also where an older version left it readable for all.
TEST_F(LockRosterTest, TheRosterIsItsOwnersOnly) {
    const mode_t oud = ::umask(022);
    {
        Database eigen;
        ASSERT_TRUE(eigen.Open(pad));
        EXPECT_TRUE(platform::FileRights::IsPrivate(Roster()));
    }
    QFile oudRoster(Roster());
    ASSERT_TRUE(oudRoster.open(QIODevice::WriteOnly));
    oudRoster.write("ANDERE-PC\t4242\tiemand\t\n");
    oudRoster.close();
    ASSERT_FALSE(platform::FileRights::IsPrivate(Roster()));
    {
        Database eigen;
        ASSERT_TRUE(eigen.Open(pad));
        EXPECT_EQ(roster::Entries(Roster()).size(), 2u);
        EXPECT_TRUE(platform::FileRights::IsPrivate(Roster()));
    }
    ::umask(oud);
}

// A process killed while it wrote the roster leaves the roster's work file ("<roster>.XXXXXX");
// the next change of the roster removes it. Under a mask that lets everybody read what is made,
// the roster's lock file ("<roster>-slot") is its owner's only for as long as it is there.
TEST_F(LockRosterTest, ARosterWriteKilledLeavesNothingBehindAndItsLockIsTheOwnersOnly) {
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        platform::FileRights::PrivateSaveFile f(Roster());
        if (!f.open() || f.write("PC\t1\tpiet\t\n") <= 0 || !f.flush()) _exit(3);
        ::kill(::getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    const QString map = QFileInfo(pad).absolutePath();
    const auto resten = [&] { return QDir(map).entryList({"Bakker.ldb.*"}, QDir::Files); };
    ASSERT_EQ(resten().size(), 1);

    const mode_t oud = ::umask(022);
    const QByteArray slot = QFile::encodeName(Roster() + "-slot");
    std::atomic<bool> klaar{false};
    std::atomic<int> gezien{0}, open{0};
    std::thread kijker([&] {
        while (!klaar) {
            struct stat st {};
            if (::stat(slot.constData(), &st) != 0) continue;
            ++gezien;
            if (st.st_mode & 077) ++open;
        }
    });
    QElapsedTimer t;
    t.start();
    do {
        Database db;
        if (!db.Open(pad)) {
            ADD_FAILURE() << db.LastError().toStdString();
            break;
        }
    } while (gezien < 20 && t.elapsed() < 20000);
    klaar = true;
    kijker.join();
    ::umask(oud);
    EXPECT_EQ(resten(), QStringList());
    EXPECT_GT(gezien.load(), 0);
    EXPECT_EQ(open.load(), 0);
}

TEST_F(LockRosterTest, AProcessLeavingThroughExitWithAGlobalConnectionOpenEndsWithItsCodeAndLeavesTheRoster) {
    QProcess k;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("SUITE_KIND_DB", pad);
    k.setProcessEnvironment(env);
    k.start(QCoreApplication::applicationFilePath(),
            {"--gtest_also_run_disabled_tests", "--gtest_filter=LockRosterKind.DISABLED_OpenEnVerlaat"});
    ASSERT_TRUE(k.waitForFinished(30000));
    EXPECT_EQ(k.exitStatus(), QProcess::NormalExit) << k.readAllStandardError().toStdString();
    EXPECT_EQ(k.exitCode(), 3);
    EXPECT_FALSE(QFileInfo::exists(Database::LockPathFor(pad)));
    EXPECT_FALSE(Database::IsInUse(pad));
}
