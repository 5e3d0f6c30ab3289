// The program's end as its main() has it: after the close, a process that leaves at once
// (Startup::Verlaat) leaves its folder, its settings and its administration as a process that
// lets Qt tear everything down, and ends with the same exit code.
#include "platform/Database.h"
#include "shell/FormRegistry.h"
#include "shell/Installatie.h"
#include "shell/MDIForm1.h"
#include "shell/Registry.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlRecord>
#include <QThread>
#include <QTimer>
#include <functional>
#include <iostream>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#endif

namespace {

const QString VerlatenInstelling = QStringLiteral("Één 😀 ç");

// Every file under `map`, by its path below it, with the contents of the settings files (the
// program folder's own path in them put as "MAP").
QStringList Bestanden(const QString& map, const QString& programmaMap) {
    QStringList uit;
    QDirIterator it(map, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pad = it.next();
        QString regel = QDir(map).relativeFilePath(pad);
        if (pad.endsWith(QLatin1String(".ini"))) {
            QFile f(pad);
            if (f.open(QIODevice::ReadOnly))
                regel += '\n' + QString::fromUtf8(f.readAll()).replace(programmaMap, QStringLiteral("MAP"));
        }
        uit << regel;
    }
    uit.sort();
    return uit;
}

// Every row of every table of the administration, read back through a connection of its own.
QStringList Inhoud(const QString& bestand) {
    QStringList uit;
    platform::Database db;
    if (!db.Open(bestand)) return {QStringLiteral("niet te openen: ") + db.LastError()};
    for (const QString& tabel : db.Tables()) {
        auto q = db.Query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(tabel));
        if (!q) continue;
        while (q->next()) {
            QString rij = tabel;
            for (int i = 0; i < q->record().count(); ++i)
                rij += '\t' + q->value(i).toString();
            uit << rij;
        }
    }
    return uit;
}

struct Einde {
    int exitCode = -1;
    bool normaal = false;
    QString uitvoer;
    QStringList programma, instellingen, administratie;
};

// Runs the product in a child process on a new program folder, changes a setting and the
// administration once it runs, and stops it as the system does (a close of the main window).
Einde DraaiEnSluit(const QString& basis, bool snel) {
    Einde e;
    const QString map = basis + "/programma";
    const QString instellingen = basis + "/instellingen";
    QProcess kind;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("SUITE_KIND_INSTELLINGEN", instellingen);
    env.insert("SUITE_KIND_INSTALLATIE", basis + "/installatie");
    env.insert("SUITE_KIND_SNEL", snel ? "1" : "0");
    kind.setProcessEnvironment(env);
    kind.start(QCoreApplication::applicationFilePath(),
               {"--gtest_also_run_disabled_tests", "--gtest_filter=VerlatenKind.DISABLED_Draai", "--programmamap",
                map});
    QByteArray uit;
    while (!uit.contains("gewijzigd\n")) {
        if (!kind.waitForReadyRead(60000)) {
            e.uitvoer = QString::fromUtf8(uit + kind.readAllStandardError());
            return e;
        }
        uit += kind.readAllStandardOutput();
    }
#ifdef Q_OS_UNIX
    ::kill(pid_t(kind.processId()), SIGTERM);
#endif
    if (!kind.waitForFinished(60000)) return e;
    e.uitvoer = QString::fromUtf8(uit + kind.readAllStandardOutput());
    e.exitCode = kind.exitCode();
    e.normaal = kind.exitStatus() == QProcess::NormalExit;
    e.programma = Bestanden(map, map);
    e.instellingen = Bestanden(instellingen, map);
    e.administratie = Inhoud(QDir(map).filePath("Database/DEMO/DEMO.db"));
    return e;
}

} // namespace

class VerlatenTest : public SuiteTest {};

// Run only as a child process by the test below: the bookkeeping product's start and end as its
// main() runs them; once the program runs it changes a setting and a field of the administration
// and says "gewijzigd".
TEST(VerlatenKind, DISABLED_Draai) {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qEnvironmentVariable("SUITE_KIND_INSTELLINGEN"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, qEnvironmentVariable("SUITE_KIND_INSTALLATIE"));
    Installatie::ZetBestand(qEnvironmentVariable("SUITE_KIND_INSTALLATIE") + "/Brookvaltimers/Installatie.ini");
    static std::function<void()> wijzig = [] {
        auto* hoofd = FormRegistry::Find<MDIForm1>();
        if (QThread::currentThread()->loopLevel() == 0 || !hoofd || !hoofd->isVisible() ||
            !module1ext::DatabaseVerbinding) {
            QTimer::singleShot(20, wijzig);
            return;
        }
        Registry::Instance().RegSave(QStringLiteral("Verlaten"), VerlatenInstelling);
        const bool opgeslagen = module1ext::DatabaseVerbinding->Exec(QStringLiteral("UPDATE TABELA SET Afsluiting = ?"),
                                                                     {VerlatenInstelling});
        std::cout << (opgeslagen ? "gewijzigd" : "niet opgeslagen") << std::endl;
    };
    QTimer::singleShot(0, wijzig);
    const int rc = Startup::RunProgram(*qobject_cast<QApplication*>(qApp), Product::Boekhouding);
    if (qEnvironmentVariableIntValue("SUITE_KIND_SNEL")) Startup::Verlaat(rc);
    // Only the careful end comes here.
    std::cout << "netjes " << rc << std::endl;
    EXPECT_EQ(rc, 0);
}

TEST_F(VerlatenTest, LeavingAtOnceKeepsWhatACarefulEndKeeps) {
#ifdef Q_OS_UNIX
    const Einde netjes = DraaiEnSluit(ScratchPath("netjes"), false);
    const Einde snel = DraaiEnSluit(ScratchPath("snel"), true);
    for (const Einde* e : {&netjes, &snel}) {
        SCOPED_TRACE(e == &snel ? "at once" : "careful");
        ASSERT_TRUE(e->normaal) << e->uitvoer.toStdString();
        EXPECT_EQ(e->exitCode, 0) << e->uitvoer.toStdString();
        // The roster beside the administration and every work file are gone.
        for (const QString& f : e->programma) {
            EXPECT_FALSE(f.contains(".ldb")) << f.toStdString();
            EXPECT_FALSE(f.endsWith("-journal")) << f.toStdString();
        }
        EXPECT_TRUE(e->instellingen.join('\n').contains("Verlaten=" + VerlatenInstelling) ||
                    e->instellingen.join('\n').contains("Verlaten=\"" + VerlatenInstelling))
            << e->instellingen.join('\n').toStdString();
        EXPECT_TRUE(e->administratie.join('\n').contains(VerlatenInstelling));
    }
    // The careful end ran on after its main window closed; the other left at once.
    EXPECT_TRUE(netjes.uitvoer.contains("netjes 0")) << netjes.uitvoer.toStdString();
    EXPECT_FALSE(snel.uitvoer.contains("netjes")) << snel.uitvoer.toStdString();
    const auto tekst = [](const QStringList& l) { return l.join('\n').toStdString(); };
    EXPECT_EQ(tekst(snel.programma), tekst(netjes.programma));
    EXPECT_EQ(tekst(snel.instellingen), tekst(netjes.instellingen));
    EXPECT_EQ(tekst(snel.administratie), tekst(netjes.administratie));
#endif
}
