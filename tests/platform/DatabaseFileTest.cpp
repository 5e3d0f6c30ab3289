#include "platform/DatabaseFile.h"
#include "platform/Database.h"
#include "platform/FileRights.h"
#include "support/KleineSchijf.h"
#include "support/TestFixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <sys/stat.h>

namespace bestand = platform::DatabaseFile;
using platform::Database;

namespace {

// A small database whose one row says which file it is.
bool Bouw(const QString& pad, const QString& waarde) {
    Database db;
    return db.Open(pad, Database::OpenMode::CreateIfMissing) && db.Exec("CREATE TABLE t (v TEXT)") &&
           db.Exec("INSERT INTO t (v) VALUES (?)", {waarde});
}

QString Waarde(const QString& pad) {
    Database db;
    if (!db.Open(pad)) return "(geen database)";
    return db.Scalar("SELECT v FROM t").toString();
}

QStringList Werkbestanden(const QString& map) {
    return QDir(map).entryList({"*-nieuw*", "*-klaar*"}, QDir::Files);
}

} // namespace

// Run only as a child process by the tests below: replaces the file named in the environment
// and dies by a kill at the step named there, leaving the files as a crash would.
TEST(DatabaseFileKind, DISABLED_VervangEnSterf) {
    const QString doel = qEnvironmentVariable("SUITE_KIND_DOEL");
    const int stap = qEnvironmentVariableIntValue("SUITE_KIND_STAP");
    ASSERT_FALSE(doel.isEmpty());
    bestand::SetStepHook([stap](bestand::Step s) {
        if (static_cast<int>(s) != stap) return;
#ifdef Q_OS_UNIX
        std::raise(SIGKILL);
#endif
        std::_Exit(137);
    });
    bestand::Options opties;
    opties.keepOldAs = qEnvironmentVariable("SUITE_KIND_BEWAAR");
    bestand::Replace(
        doel, [](const QString& werk, QString*) { return Bouw(werk, "nieuw"); }, opties);
}

class DatabaseFileTest : public SuiteTest {
  protected:
    void TearDown() override {
        bestand::SetStepHook({});
        SuiteTest::TearDown();
    }
    // Replaces `doel` in a child process that is killed at `stap`; true when it was killed.
    static bool VervangInKind(const QString& doel, const QString& bewaar, bestand::Step stap) {
        QProcess kind;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("SUITE_KIND_DOEL", doel);
        env.insert("SUITE_KIND_BEWAAR", bewaar);
        env.insert("SUITE_KIND_STAP", QString::number(static_cast<int>(stap)));
        kind.setProcessEnvironment(env);
        kind.start(
            QCoreApplication::applicationFilePath(),
            {"--gtest_also_run_disabled_tests", "--gtest_filter=DatabaseFileKind.DISABLED_VervangEnSterf"});
        if (!kind.waitForFinished(30000)) return false;
        return kind.exitStatus() == QProcess::CrashExit || kind.exitCode() == 137;
    }
};

TEST_F(DatabaseFileTest, AKillAtAnyStepLeavesTheOldOrTheNewFileWholeAndTheNextStartFinishesOrUndoes) {
    const struct {
        bestand::Step stap;
        const char* naDeDood;  // what the file's name holds right after the kill
        const char* naHerstel; // and after the next start has put the swap right
    } gevallen[] = {
        {bestand::Step::Built, "oud", "oud"},   // not marked ready: undone
        {bestand::Step::OldKept, "oud", "oud"}, // idem, the kept copy stays
        {bestand::Step::Ready, "oud", "nieuw"}, // ready: finished
        {bestand::Step::Replaced, "nieuw", "nieuw"},
    };
    int n = 0;
    for (const auto& g : gevallen) {
        const QString map = ScratchPath(QString("geval%1").arg(++n));
        QDir().mkpath(map);
        const QString doel = map + "/A.db";
        const QString bewaar = map + "/A_voor_herstel_1.db";
        ASSERT_TRUE(Bouw(doel, "oud"));
        ASSERT_TRUE(VervangInKind(doel, bewaar, g.stap)) << n;
        // Never a moment without the file: a half-done swap never shows under the file's name.
        EXPECT_EQ(Waarde(doel), g.naDeDood) << n;
        bestand::FinishInterrupted(doel);
        EXPECT_EQ(Waarde(doel), g.naHerstel) << n;
        EXPECT_EQ(Werkbestanden(map), QStringList()) << n;
        if (g.stap != bestand::Step::Built) {
            EXPECT_EQ(Waarde(bewaar), "oud") << n; // the kept original is never taken away
        }
        EXPECT_FALSE(QFileInfo::exists(map + "/A.db-slot")) << n;
    }
}

TEST_F(DatabaseFileTest, AFailedBuildLeavesTheFileAndNoWorkFileAndANewFileIsMadeOnce) {
    const QString map = ScratchPath("m");
    QDir().mkpath(map);
    const QString doel = map + "/A.db";
    ASSERT_TRUE(Bouw(doel, "oud"));
    auto uit = bestand::Replace(doel, [](const QString& werk, QString* fout) {
        Bouw(werk, "half");
        *fout = "Mis.";
        return false;
    });
    EXPECT_EQ(uit.result, bestand::Result::Failed);
    EXPECT_EQ(uit.error, "Mis.");
    EXPECT_EQ(Waarde(doel), "oud");
    EXPECT_EQ(Werkbestanden(map), QStringList());

    // A build that says it succeeded but made no table did not make a database.
    uit = bestand::Replace(doel, [](const QString& werk, QString*) {
        Database db;
        return db.Open(werk, Database::OpenMode::CreateIfMissing);
    });
    EXPECT_FALSE(uit.ok());
    EXPECT_EQ(Waarde(doel), "oud");

    // Making a missing file: only where there is nothing, or a file that never got its tables.
    bestand::Options alleenNieuw;
    alleenNieuw.onlyWhenMissing = true;
    auto nieuw = [](const QString& werk, QString*) { return Bouw(werk, "nieuw"); };
    EXPECT_EQ(bestand::Replace(doel, nieuw, alleenNieuw).result, bestand::Result::AlreadyThere);
    EXPECT_EQ(Waarde(doel), "oud");
    QFile leeg(map + "/B.db");
    ASSERT_TRUE(leeg.open(QIODevice::WriteOnly));
    leeg.close();
    EXPECT_EQ(bestand::Inspect(map + "/B.db"), bestand::FileState::NoTables);
    EXPECT_TRUE(bestand::Replace(map + "/B.db", nieuw, alleenNieuw).ok());
    EXPECT_EQ(Waarde(map + "/B.db"), "nieuw");
    // A file that is no database is there all the same: never made anew over it.
    QFile rommel(map + "/C.db");
    ASSERT_TRUE(rommel.open(QIODevice::WriteOnly));
    rommel.write(QByteArray(4096, 'x'));
    rommel.close();
    EXPECT_EQ(bestand::Replace(map + "/C.db", nieuw, alleenNieuw).result, bestand::Result::AlreadyThere);
    EXPECT_EQ(QFileInfo(map + "/C.db").size(), 4096);
}

// The builders' usual body: a fill that fails leaves no file, and says why in its own words or
// the database's; one that succeeds is the whole new file once Replace puts it in place.
TEST_F(DatabaseFileTest, FillNewLeavesNoFileBehindAFailedFillAndSaysWhy) {
    const QString map = ScratchPath("v");
    QDir().mkpath(map);
    const QString werk = map + "/W.db";
    QString fout;
    EXPECT_FALSE(bestand::FillNew(
        werk,
        [](Database& db) {
            return db.Exec("CREATE TABLE t (v TEXT)") && db.Exec("INSERT INTO t (v) VALUES ('half')") &&
                   db.Exec("INSERT INTO ontbreekt (v) VALUES (1)");
        },
        &fout));
    EXPECT_FALSE(QFile::exists(werk));
    EXPECT_TRUE(fout.contains("ontbreekt")) << fout.toStdString();
    fout = "Geen klanten.";
    EXPECT_FALSE(bestand::FillNew(
        werk, [](Database&) { return false; }, &fout));
    EXPECT_EQ(fout, "Geen klanten.");
    EXPECT_FALSE(QFile::exists(werk));

    const QString doel = map + "/D.db";
    const auto uit = bestand::Replace(doel, [](const QString& w, QString* f) {
        return bestand::FillNew(
            w,
            [](Database& db) {
                return db.Exec("CREATE TABLE t (v TEXT)") && db.Exec("INSERT INTO t (v) VALUES ('heel 😀')");
            },
            f);
    });
    EXPECT_TRUE(uit.ok()) << uit.error.toStdString();
    EXPECT_EQ(Waarde(doel), "heel 😀");
    EXPECT_EQ(Werkbestanden(map), QStringList());
}

// A new file is built by the one connection of its maker and is used only once it is whole, so
// its building tells nobody it is in use and writes nothing beside it: no roster line under the
// finished file's name, no journal file beside the work file, while a save of it is under way.
TEST_F(DatabaseFileTest, AFileBeingBuiltIsOnNoRosterAndKeepsItsJournalInMemory) {
    const QString map = ScratchPath("w");
    QDir().mkpath(map);
    const QString doel = map + "/B.db";
    QStringList erbij;
    bool inGebruik = true;
    const auto uit = bestand::Replace(doel, [&](const QString& werk, QString* fout) {
        return bestand::FillNew(
            werk,
            [&](Database& db) {
                const bool gevuld = db.Exec("CREATE TABLE t (v TEXT)") && db.Exec("INSERT INTO t (v) VALUES ('b')");
                erbij = QDir(map).entryList({"*.ldb", "*-journal"}, QDir::Files);
                inGebruik = Database::IsInUse(doel);
                return gevuld;
            },
            fout);
    });
    ASSERT_TRUE(uit.ok()) << uit.error.toStdString();
    EXPECT_EQ(erbij, QStringList());
    EXPECT_FALSE(inGebruik);
    EXPECT_EQ(Waarde(doel), "b");
    // Opened as everybody opens it, the finished file has its roster again.
    Database db;
    ASSERT_TRUE(db.Open(doel));
    EXPECT_TRUE(QFile::exists(map + "/B.ldb"));
    db.Close();
    EXPECT_FALSE(QFile::exists(map + "/B.ldb"));
}

// Making a file only where it is missing takes no lock when the file is made and no swap left
// anything beside it: it answers at once while another holds the lock. With a swap's work file
// beside it, it waits for the lock as before.
TEST_F(DatabaseFileTest, MakingAMissingFileWaitsForNoLockWhenTheFileIsThere) {
    const QString map = ScratchPath("m");
    QDir().mkpath(map);
    const QString doel = map + "/A.db";
    ASSERT_TRUE(Bouw(doel, "oud"));
    QLockFile ander(doel + "-slot");
    ASSERT_TRUE(ander.tryLock(0));
    bestand::Options alleenNieuw;
    alleenNieuw.onlyWhenMissing = true;
    alleenNieuw.waitMs = 300;
    auto nieuw = [](const QString& werk, QString*) { return Bouw(werk, "nieuw"); };
    QElapsedTimer klok;
    klok.start();
    EXPECT_EQ(bestand::Replace(doel, nieuw, alleenNieuw).result, bestand::Result::AlreadyThere);
    EXPECT_LT(klok.elapsed(), 250);
    EXPECT_EQ(Waarde(doel), "oud");

    ASSERT_TRUE(Bouw(bestand::WorkPath(doel), "half"));
    EXPECT_EQ(bestand::Replace(doel, nieuw, alleenNieuw).result, bestand::Result::Busy);
    ander.unlock();
    EXPECT_EQ(bestand::Replace(doel, nieuw, alleenNieuw).result, bestand::Result::AlreadyThere);
    EXPECT_EQ(Werkbestanden(map), QStringList());
}

// A lock file the disk has no byte for is nobody else's lock: a new file (an administration, the
// service product's database) is refused at once with the disk-full text, nothing is waited for
// and nothing stays behind. A lock another process holds is still waited for and called busy.
TEST_F(DatabaseFileTest, ALockFileTheDiskHasNoRoomForSaysTheDiskIsFullNotBusy) {
    const QString map = ScratchPath("vol");
    QDir().mkpath(map);
    const QString doel = map + "/Café 🍞.db";
    bestand::Options alleenNieuw;
    alleenNieuw.onlyWhenMissing = true;
    const QString fout = MetKleineSchijf(0, [&] {
        QElapsedTimer klok;
        klok.start();
        const auto uit = bestand::Replace(
            doel, [](const QString& werk, QString*) { return Bouw(werk, "nieuw"); }, alleenNieuw);
        return QString::number(int(uit.result)) + "|" + QString::number(klok.elapsed()) + "|" + uit.error;
    });
    const QStringList delen = fout.split('|');
    ASSERT_EQ(delen.size(), 3) << fout.toStdString();
    EXPECT_EQ(delen[0].toInt(), int(bestand::Result::Failed));
    EXPECT_LT(delen[1].toInt(), 5000);
    EXPECT_TRUE(delen[2].contains("de schijf is vol (")) << fout.toStdString();
    EXPECT_TRUE(delen[2].contains(QDir::toNativeSeparators(doel))) << fout.toStdString();
    EXPECT_FALSE(delen[2].contains("ander programma")) << fout.toStdString();
    EXPECT_EQ(QDir(map).entryList(QDir::Files), QStringList());

    QLockFile ander(doel + "-slot");
    ASSERT_TRUE(ander.tryLock(0));
    alleenNieuw.waitMs = 200;
    const auto bezig = bestand::Replace(
        doel, [](const QString& werk, QString*) { return Bouw(werk, "nieuw"); }, alleenNieuw);
    EXPECT_EQ(bezig.result, bestand::Result::Busy);
    EXPECT_TRUE(bezig.error.contains("ander programma")) << bezig.error.toStdString();
}

TEST_F(DatabaseFileTest, AReadOnlyFileOrOneInUseIsNeverReplaced) {
    const QString map = ScratchPath("m");
    QDir().mkpath(map);
    const QString doel = map + "/A.db";
    ASSERT_TRUE(Bouw(doel, "oud"));
    auto nieuw = [](const QString& werk, QString*) { return Bouw(werk, "nieuw"); };
    {
        Database open;
        ASSERT_TRUE(open.Open(doel));
        EXPECT_EQ(bestand::Replace(doel, nieuw).result, bestand::Result::InUse);
    }
    EXPECT_EQ(Waarde(doel), "oud");
    QFile::setPermissions(doel, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    const auto uit = bestand::Replace(doel, nieuw);
    QFile::setPermissions(doel, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(uit.result, bestand::Result::ReadOnly);
    EXPECT_TRUE(uit.error.contains("alleen-lezen"));
    EXPECT_EQ(Waarde(doel), "oud");
    EXPECT_EQ(Werkbestanden(map), QStringList());
}

TEST_F(DatabaseFileTest, AReadyFileOlderThanWorkDoneSinceIsDroppedNotRenamedOverIt) {
    const QString map = ScratchPath("m");
    QDir().mkpath(map);
    const QString doel = map + "/A.db";
    ASSERT_TRUE(Bouw(doel, "oud"));
    ASSERT_TRUE(VervangInKind(doel, {}, bestand::Step::Ready));
    // The user went on with the file in place before anything put the swap right.
    {
        QFile klaar(bestand::ReadyPath(doel));
        ASSERT_TRUE(klaar.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            klaar.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    {
        Database db;
        ASSERT_TRUE(db.Open(doel));
        ASSERT_TRUE(db.Exec("UPDATE t SET v='gewerkt'"));
    }
    bestand::FinishInterrupted(doel);
    EXPECT_EQ(Waarde(doel), "gewerkt");
    EXPECT_EQ(Werkbestanden(map), QStringList());
}

TEST_F(DatabaseFileTest, KeptCopiesGetTheNextFreeNumber) {
    const QString map = ScratchPath("m");
    QDir().mkpath(map);
    const QString doel = map + "/Bakker.db";
    EXPECT_EQ(bestand::FreeCopyName(doel, "_voor_herstel"), map + "/Bakker_voor_herstel_1.db");
    QFile bezet(map + "/Bakker_voor_herstel_1.db");
    ASSERT_TRUE(bezet.open(QIODevice::WriteOnly));
    bezet.close();
    EXPECT_EQ(bestand::FreeCopyName(doel, "_voor_herstel"), map + "/Bakker_voor_herstel_2.db");
}

// Under a mask that lets everybody read what is made, the lock a make or replace holds
// ("<file>-slot") is its owner's only for as long as it is there, and so is the kept copy of the
// old file where it cannot be a second name of it (another file system), even of a file that
// others could read.
TEST_F(DatabaseFileTest, TheSwapsLockAndAKeptCopyAreTheOwnersOnly) {
    QTemporaryDir anderSysteem(QDir::tempPath() == "/dev/shm" ? "/tmp/kopie-XXXXXX"
                                                              : "/dev/shm/kopie-XXXXXX");
    if (!anderSysteem.isValid()) GTEST_SKIP() << "no second file system to keep a copy on";
    const QString map = ScratchPath("m");
    QDir().mkpath(map);
    const QString doel = map + "/A.db";
    ASSERT_TRUE(Bouw(doel, "oud"));
    ASSERT_TRUE(QFile::setPermissions(doel, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                QFile::ReadOther));
    const mode_t oud = ::umask(022);
    int slotGezien = 0, slotOpen = 0;
    bestand::SetStepHook([&](bestand::Step s) {
        if (s != bestand::Step::Built) return;
        ++slotGezien;
        if (!platform::FileRights::IsPrivate(doel + "-slot")) ++slotOpen;
    });
    bestand::Options opties;
    opties.keepOldAs = anderSysteem.filePath("A_voor_herstel_1.db");
    const auto uit = bestand::Replace(
        doel, [](const QString& werk, QString*) { return Bouw(werk, "nieuw"); }, opties);
    ::umask(oud);
    ASSERT_TRUE(uit.ok()) << uit.error.toStdString();
    EXPECT_EQ(slotGezien, 1);
    EXPECT_EQ(slotOpen, 0);
    EXPECT_EQ(Waarde(opties.keepOldAs), "oud");
    EXPECT_TRUE(platform::FileRights::IsPrivate(opties.keepOldAs));
    EXPECT_FALSE(QFileInfo::exists(doel + "-slot"));
}
