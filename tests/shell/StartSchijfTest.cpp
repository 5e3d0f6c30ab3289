// What the start and the close wait for: which files they wait for the disk on, and which
// libraries the product executable needs before its first screen.
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "platform/Modules.h"
#include "platform/ProgramFolder.h"
#include "shell/EersteStart.h"
#include "shell/FormRegistry.h"
#include "shell/HelpPaginas.h"
#include "shell/Installatie.h"
#include "shell/LettertypenVooruit.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Registry.h"
#include "shell/SplashScherm.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <thread>
#include <vector>
#include <unistd.h>

// Every sync of this test executable, by SQLite, Qt and the program alike, passes here on its way
// to the system's own and is noted with the file it was for.
namespace {
std::mutex synchronen;
QStringList* gesynchroniseerd = nullptr; // noted only while a test holds a list here
QStringList* opDeHoofddraad = nullptr;   // those of them the noting thread made itself
std::thread::id hoofddraad;

void noteer(int fd) {
    std::lock_guard l(synchronen);
    if (!gesynchroniseerd) return;
    char pad[4096] = {};
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = ::readlink(link.constData(), pad, sizeof pad - 1);
    const QString naam = n > 0 ? QFile::decodeName(QByteArray(pad, int(n))) : QStringLiteral("?");
    gesynchroniseerd->append(naam);
    if (opDeHoofddraad && std::this_thread::get_id() == hoofddraad) opDeHoofddraad->append(naam);
}

template <class F> F echte(const char* naam) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, naam));
}
} // namespace

extern "C" int fsync(int fd) {
    static const auto f = echte<int (*)(int)>("fsync");
    noteer(fd);
    return f(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto f = echte<int (*)(int)>("fdatasync");
    noteer(fd);
    return f(fd);
}

// Every rename of this test executable passes here too and is noted with its two paths, while a
// test holds a list here.
namespace {
QStringList* hernoemd = nullptr;

void noteerNaam(const char* van, const char* naar) {
    std::lock_guard l(synchronen);
    if (hernoemd) hernoemd->append(QFile::decodeName(van) + QStringLiteral(" -> ") + QFile::decodeName(naar));
}
} // namespace

extern "C" int rename(const char* van, const char* naar) {
    static const auto f = echte<int (*)(const char*, const char*)>("rename");
    noteerNaam(van, naar);
    return f(van, naar);
}

extern "C" int renameat2(int vanMap, const char* van, int naarMap, const char* naar, unsigned int vlaggen) {
    static const auto f = echte<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    noteerNaam(van, naar);
    return f(vanMap, van, naarMap, naar, vlaggen);
}

// Every read of the font configuration (fontconfig's FcInit, Qt's and the start's own) passes
// here too and is noted with its thread and its begin and end, while a test holds a list here.
namespace {
struct FontLezing {
    std::thread::id draad;
    std::chrono::steady_clock::time_point begin, einde;
};
std::vector<FontLezing>* fontLezingen = nullptr;
} // namespace

extern "C" int FcInit() {
    static const auto f = echte<int (*)()>("FcInit");
    const auto begin = std::chrono::steady_clock::now();
    const int uit = f ? f() : 0;
    std::lock_guard l(synchronen);
    if (fontLezingen) fontLezingen->push_back({std::this_thread::get_id(), begin, std::chrono::steady_clock::now()});
    return uit;
}

// Qt's own font database passes here as it is filled: its list of every installed font
// (FcFontList) and each family's fallback families (FcFontSort), noted with their threads.
namespace {
std::vector<std::pair<std::thread::id, char>>* qtVullingen = nullptr;
void noteerVulling(char soort) {
    std::lock_guard l(synchronen);
    if (qtVullingen) qtVullingen->emplace_back(std::this_thread::get_id(), soort);
}
} // namespace

extern "C" void* FcFontList(void* config, void* patroon, void* velden) {
    static const auto f = echte<void* (*)(void*, void*, void*)>("FcFontList");
    noteerVulling('L');
    return f(config, patroon, velden);
}

extern "C" void* FcFontSort(void* config, void* patroon, int bijsnijden, void* tekens, void* uitkomst) {
    static const auto f = echte<void* (*)(void*, void*, int, void*, void*)>("FcFontSort");
    noteerVulling('S');
    return f(config, patroon, bijsnijden, tekens, uitkomst);
}

// Every thread this test executable begins passes here too: while a test holds a list here, the
// scheduling policy each such thread begins and ends with is noted.
namespace {
struct DraadBeleid {
    int begin = -1, einde = -1;
};
std::vector<DraadBeleid>* draden = nullptr;

struct DraadStart {
    void* (*werk)(void*);
    void* argument;
    size_t plek; // in `draden`
};

void noteerBeleid(size_t plek, int DraadBeleid::*wanneer) {
    const int beleid = ::sched_getscheduler(0);
    std::lock_guard l(synchronen);
    if (draden && plek < draden->size()) (*draden)[plek].*wanneer = beleid;
}

void* beginDraad(void* p) {
    const DraadStart start = *static_cast<DraadStart*>(p);
    delete static_cast<DraadStart*>(p);
    noteerBeleid(start.plek, &DraadBeleid::begin);
    void* uit = start.werk(start.argument);
    noteerBeleid(start.plek, &DraadBeleid::einde);
    return uit;
}
} // namespace

extern "C" int pthread_create(pthread_t* draad, const pthread_attr_t* attr, void* (*werk)(void*), void* argument) {
    static const auto f = echte<int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)>("pthread_create");
    size_t plek = 0;
    {
        std::lock_guard l(synchronen);
        if (!draden) return f(draad, attr, werk, argument);
        plek = draden->size();
        draden->emplace_back();
    }
    auto* start = new DraadStart{werk, argument, plek};
    const int uit = f(draad, attr, beginDraad, start);
    if (uit != 0) delete start;
    return uit;
}

namespace {

class StartSchijfTest : public SuiteTest {
  protected:
    void TearDown() override {
        {
            std::lock_guard l(synchronen);
            gesynchroniseerd = opDeHoofddraad = nullptr;
        }
        SuiteTest::TearDown();
    }
    // Notes the syncs from here on, and which of them this thread made.
    void Noteer() {
        std::lock_guard l(synchronen);
        lijst_.clear();
        hoofdLijst_.clear();
        hoofddraad = std::this_thread::get_id();
        gesynchroniseerd = &lijst_;
        opDeHoofddraad = &hoofdLijst_;
    }
    // The program folder filled, a first start and its close; the administration's file.
    QString EersteStartEnSluiting() {
        if (!EersteStart::VulProgrammaMap()) return {};
        Startup::StartMainWindow(Product::Boekhouding);
        if (!module1ext::DatabaseVerbinding || !module1ext::DatabaseVerbinding->IsOpen()) return {};
        const QString db = module1ext::DatabaseVerbinding->Path();
        if (!MDIForm1::Instance().close()) return {};
        Startup::EndProgram();
        return db;
    }
    QStringList Gesynchroniseerd() {
        std::lock_guard l(synchronen);
        return lijst_;
    }
    QStringList OpDeHoofddraad() {
        std::lock_guard l(synchronen);
        return hoofdLijst_;
    }
    // Runs the child test `naam` of this executable (StartSchijfKind.DISABLED_...) in a process of
    // its own on the program folder `map`, its settings and installation in the scratch folders
    // `instellingen` and `installatie`; false when it did not end within two minutes.
    bool Kind(QProcess& kind, const char* naam, const QString& map, const QString& instellingen = "instellingen",
              const QString& installatie = "installatie") {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("SUITE_KIND_INSTELLINGEN", ScratchPath(instellingen));
        env.insert("SUITE_KIND_INSTALLATIE", ScratchPath(installatie));
        kind.setProcessEnvironment(env);
        kind.start(QCoreApplication::applicationFilePath(),
                   {"--gtest_also_run_disabled_tests", QStringLiteral("--gtest_filter=StartSchijfKind.DISABLED_") + naam,
                    "--programmamap", map});
        return kind.waitForFinished(120000);
    }

  private:
    QStringList lijst_, hoofdLijst_;
};

// The names of the libraries an ELF executable names as needed (DT_NEEDED).
QStringList Nodig(const QString& pad) {
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("(unreadable)")};
    const QByteArray b = f.readAll();
    auto lees = [&b]<class T>(qint64 plaats, T& uit) {
        if (plaats < 0 || plaats + qint64(sizeof(T)) > b.size()) return false;
        std::memcpy(&uit, b.constData() + plaats, sizeof(T));
        return true;
    };
    Elf64_Ehdr kop{};
    if (!lees(0, kop) || std::memcmp(kop.e_ident, ELFMAG, SELFMAG) != 0 || kop.e_ident[EI_CLASS] != ELFCLASS64)
        return {QStringLiteral("(no ELF64)")};
    std::vector<Elf64_Phdr> delen(kop.e_phnum);
    for (int i = 0; i < kop.e_phnum; ++i)
        if (!lees(qint64(kop.e_phoff) + qint64(i) * kop.e_phentsize, delen[size_t(i)])) return {};
    // A virtual address in the file, through the loaded segment that holds it.
    auto inBestand = [&delen](quint64 adres) -> qint64 {
        for (const Elf64_Phdr& d : delen)
            if (d.p_type == PT_LOAD && adres >= d.p_vaddr && adres < d.p_vaddr + d.p_filesz)
                return qint64(adres - d.p_vaddr + d.p_offset);
        return -1;
    };
    QStringList namen;
    for (const Elf64_Phdr& d : delen) {
        if (d.p_type != PT_DYNAMIC) continue;
        std::vector<quint64> nodig;
        quint64 tekens = 0;
        for (qint64 p = qint64(d.p_offset); p + qint64(sizeof(Elf64_Dyn)) <= qint64(d.p_offset + d.p_filesz);
             p += sizeof(Elf64_Dyn)) {
            Elf64_Dyn e{};
            if (!lees(p, e) || e.d_tag == DT_NULL) break;
            if (e.d_tag == DT_NEEDED) nodig.push_back(e.d_un.d_val);
            if (e.d_tag == DT_STRTAB) tekens = e.d_un.d_ptr;
        }
        const qint64 tabel = inBestand(tekens);
        for (quint64 n : nodig)
            if (tabel >= 0 && tabel + qint64(n) < b.size()) namen << QString::fromLatin1(b.constData() + tabel + n);
    }
    return namen;
}

} // namespace

// A start from a folder filled before, and its close, wait for the disk on nothing: not on the
// open marker's commits, the roster or the roster's lock, none of which holds what a user made.
TEST_F(StartSchijfTest, AStartFromAnExistingFolderAndItsCloseWaitForTheDiskOnNothing) {
    const QString db = EersteStartEnSluiting();
    ASSERT_FALSE(db.isEmpty());

    Noteer();
    Startup::StartMainWindow(Product::Boekhouding);
    ASSERT_TRUE(module1ext::DatabaseVerbinding && module1ext::DatabaseVerbinding->IsOpen());
    EXPECT_EQ(module1ext::DatabaseVerbinding->Scalar("SELECT MVorig FROM TABELA").toInt(), 1);
    ASSERT_TRUE(MDIForm1::Instance().close());
    Startup::EndProgram();
    EXPECT_EQ(Gesynchroniseerd().join(QLatin1Char(' ')).toStdString(), "");

    // The roster went with the close, and the marker was written all the same: cleared.
    EXPECT_FALSE(QFileInfo::exists(platform::Database::LockPathFor(db)));
    platform::Database na;
    ASSERT_TRUE(na.Open(db));
    EXPECT_EQ(na.Scalar("SELECT MVorig FROM TABELA").toInt(), 0);
}

// A first start waits for the disk on the demonstration administration's file, before it has a
// name, and on its folder once it has: no lock file, no work file renamed twice.
TEST_F(StartSchijfTest, AFirstStartWaitsForTheDiskOnTheDemoFileAndItsFolderAlone) {
    const QString demoMap = QDir(platform::ProgramFolder::Path()).filePath("Database/DEMO");
    Noteer();
    ASSERT_TRUE(EersteStart::VulProgrammaMap());
    const QString echt = QFileInfo(demoMap).canonicalFilePath();
    ASSERT_FALSE(echt.isEmpty());
    QStringList demo;
    for (const QString& pad : Gesynchroniseerd())
        if (pad == echt || pad.startsWith(echt + '/')) demo << pad;
    ASSERT_EQ(demo.size(), 2) << demo.join(' ').toStdString();
    EXPECT_TRUE(demo[0].startsWith(echt + '/') && demo[0].endsWith(QStringLiteral("(deleted)")))
        << demo[0].toStdString();
    EXPECT_EQ(demo[1], echt);
    EXPECT_EQ(QDir(echt).entryList(QDir::Files), QStringList{QStringLiteral("DEMO.db")});
}

// A first start's home screen stores the administration's folder and name and the relations
// menu's choice in the user's settings: they reach the disk in one save (Qt's lock file and the
// settings file, a wait each), not in one save per setting, on a thread of its own, so the
// window does not wait for the disk; the file holds every one of them once that save is done.
TEST_F(StartSchijfTest, AFirstStartsSettingsReachTheDiskInOneSave) {
    ASSERT_TRUE(EersteStart::VulProgrammaMap());
    const QString map = QFileInfo(QFileInfo(ProgramDir()).dir().filePath("settings")).canonicalFilePath();
    ASSERT_FALSE(map.isEmpty());
    Noteer();
    Startup::StartMainWindow(Product::Boekhouding);
    ASSERT_TRUE(module1ext::DatabaseVerbinding && module1ext::DatabaseVerbinding->IsOpen());
    Registry::WachtOpSchrijven();
    QStringList instellingen;
    for (const QString& pad : Gesynchroniseerd())
        if (pad.startsWith(map + '/')) instellingen << pad;
    EXPECT_EQ(instellingen.size(), 2) << instellingen.join(' ').toStdString();
    EXPECT_EQ(OpDeHoofddraad().join(' ').toStdString(), "");

    // Read from the file itself, not from what this process keeps of it.
    const QString bestand = QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                                      Registry::Instance().AppName + module1ext::LoginNaam)
                                .fileName();
    QFile f(bestand);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << bestand.toStdString();
    const QString tekst = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(tekst.contains("DatabaseNaam=DEMO")) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains("RelatieMenu=0")) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains("DatabaseDir=" + QDir(ProgramDir()).filePath("Database")) ||
                tekst.contains("DatabaseDir=" + QDir(QFileInfo(ProgramDir()).canonicalFilePath()).filePath("Database")))
        << tekst.toStdString();
    EXPECT_FALSE(QFileInfo::exists(bestand + ".lock"));
    ASSERT_TRUE(MDIForm1::Instance().close());
    Startup::EndProgram();
}

// A marker stored as another number (an older program's -1 for true) does not change in place:
// its commit waits for the disk, as every save's does.
TEST_F(StartSchijfTest, AMarkerStoredInAnotherFormIsWrittenWithTheWait) {
    const QString db = EersteStartEnSluiting();
    ASSERT_FALSE(db.isEmpty());

    for (const QString& waarde : {QStringLiteral("-1"), QStringLiteral("2")}) {
        SCOPED_TRACE(waarde.toStdString());
        {
            platform::Database d;
            ASSERT_TRUE(d.Open(db));
            ASSERT_TRUE(d.Exec("UPDATE TABELA SET MVorig = " + waarde));
        }
        Noteer();
        Startup::StartMainWindow(Product::Boekhouding);
        ASSERT_TRUE(module1ext::DatabaseVerbinding && module1ext::DatabaseVerbinding->IsOpen());
        EXPECT_TRUE(Gesynchroniseerd().contains(QFileInfo(db).absoluteFilePath())) << Gesynchroniseerd().join(' ').toStdString();
        EXPECT_EQ(module1ext::DatabaseVerbinding->Scalar("SELECT MVorig FROM TABELA").toInt(), 1);
        ASSERT_TRUE(MDIForm1::Instance().close());
        Startup::EndProgram();
    }
}

namespace {
// Two sides that each wait, a while at most, for the other to have begun: both come through only
// when they run at the same time.
struct Ontmoeting {
    std::mutex m;
    std::condition_variable cv;
    bool vuller = false, venster = false;
    // Notes side `mijn` as begun and waits for `ander`; false when it did not come.
    bool Wacht(bool& mijn, const bool& ander) {
        std::unique_lock l(m);
        mijn = true;
        cv.notify_all();
        return cv.wait_for(l, std::chrono::seconds(10), [&] { return ander; });
    }
};
} // namespace

// The main window is built while the database folder gets its demonstration administration, on a
// thread of its own; both have ended when the folder counts as filled, and a failure of either
// part is still the start's failure, with its message.
TEST_F(StartSchijfTest, TheMainWindowIsBuiltWhileTheDatabaseFolderIsFilled) {
    const auto vorige = EersteStart::VulDatabaseMap;
    for (const bool gelukt : {true, false}) {
        SCOPED_TRACE(gelukt);
        platform::MessageService::ClearShown();
        Ontmoeting o;
        bool vullerZagVenster = false, vensterZagVuller = false;
        std::thread::id vullersDraad;
        int vensters = 0;
        EersteStart::VulDatabaseMap = [&](const QString& map) {
            vullersDraad = std::this_thread::get_id();
            vullerZagVenster = o.Wacht(o.vuller, o.venster);
            return vorige(map) && gelukt;
        };
        const bool gevuld = Startup::FillProgramFolder([&] {
            ++vensters;
            vensterZagVuller = o.Wacht(o.venster, o.vuller);
        });
        EXPECT_EQ(gevuld, gelukt);
        EXPECT_EQ(vensters, 1);
        EXPECT_TRUE(vullerZagVenster);
        EXPECT_TRUE(vensterZagVuller);
        EXPECT_NE(vullersDraad, std::this_thread::get_id());
        EXPECT_EQ(platform::MessageService::Shown().size(), gelukt ? 0u : 1u);
        EXPECT_TRUE(QFileInfo::exists(QDir(platform::ProgramFolder::Path()).filePath("Database/DEMO/DEMO.db")));
    }
    EersteStart::VulDatabaseMap = vorige;
}

// A first start's help pages are written on a thread of their own while the main window is built;
// when the folder counts as filled every page is written, and has its name once the thread is done.
TEST_F(StartSchijfTest, TheHelpPagesAreWrittenWhileTheMainWindowIsBuilt) {
    Ontmoeting o;
    bool paginasZagenVenster = false, vensterZagPaginas = false;
    std::thread::id schrijversDraad;
    HelpPaginas::ZetSchrijfHaak([&] {
        schrijversDraad = std::this_thread::get_id();
        paginasZagenVenster = o.Wacht(o.vuller, o.venster);
    });
    const bool gevuld = Startup::FillProgramFolder([&] { vensterZagPaginas = o.Wacht(o.venster, o.vuller); });
    HelpPaginas::ZetSchrijfHaak({});
    EXPECT_TRUE(gevuld);
    EXPECT_TRUE(paginasZagenVenster);
    EXPECT_TRUE(vensterZagPaginas);
    EXPECT_NE(schrijversDraad, std::this_thread::get_id());
    HelpPaginas::WachtOpPaginas();
    for (const auto& p : HelpPaginas::Alle()) {
        QFile f(QDir(HelpPaginas::Map(QString::fromLatin1(p.bestand))).filePath(QString::fromUtf8(p.naam)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p.naam;
        EXPECT_EQ(f.readAll(), HelpPaginas::Html(p)) << p.naam;
    }
}

// A first start names each help folder once, whole, after the sync: no page of it is renamed, and
// no work folder is left. Every page is there under its own name.
TEST_F(StartSchijfTest, AFirstStartNamesEachHelpFolderOnceAndNoPage) {
    QStringList namen;
    {
        std::lock_guard l(synchronen);
        hernoemd = &namen;
    }
    const bool gevuld = Startup::FillProgramFolder();
    HelpPaginas::WachtOpPaginas();
    {
        std::lock_guard l(synchronen);
        hernoemd = nullptr;
    }
    ASSERT_TRUE(gevuld);
    QStringList hulp;
    for (const QString& n : namen)
        if (n.contains(QLatin1String("HELP"))) hulp << n;
    hulp.sort();
    const QString map = platform::ProgramFolder::Path();
    EXPECT_EQ(hulp.join('\n').toStdString(),
              (map + "/DUVAHELP.nieuw -> " + map + "/DUVAHELP\n" + map + "/KELHELP.nieuw -> " + map + "/KELHELP")
                  .toStdString());
    for (const char* sub : {"KELHELP.nieuw", "DUVAHELP.nieuw"})
        EXPECT_FALSE(QFileInfo::exists(platform::ProgramFolder::File(sub))) << sub;
    for (const auto& p : HelpPaginas::Alle()) {
        QFile f(QDir(HelpPaginas::Map(QString::fromLatin1(p.bestand))).filePath(QString::fromUtf8(p.naam)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p.naam;
        EXPECT_EQ(f.readAll(), HelpPaginas::Html(p)) << p.naam;
    }
}

namespace {
// A child process's start as the product's executable makes it: its settings and installation
// where the test that began it put them (StartSchijfTest::Kind), and boxes answered by script.
void kindOmgeving() {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qEnvironmentVariable("SUITE_KIND_INSTELLINGEN"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, qEnvironmentVariable("SUITE_KIND_INSTALLATIE"));
    Installatie::ZetBestand(qEnvironmentVariable("SUITE_KIND_INSTALLATIE") + "/Brookvaltimers/Installatie.ini");
    platform::MessageService::SetScripted(true);
}

// The moment the main window was closed by sluitInDeLus.
std::chrono::steady_clock::time_point gesloten;

// Closes the main window as soon as the program's own event loop runs, as its user would.
void sluitInDeLus() {
    if (QThread::currentThread()->loopLevel() > 0 && MDIForm1::Instance().isVisible()) {
        gesloten = std::chrono::steady_clock::now();
        MDIForm1::Instance().close();
    } else {
        QTimer::singleShot(20, sluitInDeLus);
    }
}
} // namespace

// Run only as a child process by the test below: a first start of the bookkeeping product as its
// executable runs it, whose demonstration administration is made only once the home screen has
// been built (or ten seconds have passed); it closes as soon as its event loop runs.
TEST(StartSchijfKind, DISABLED_ThuisschermTijdensVullen) {
    kindOmgeving();
    static std::mutex m;
    static std::condition_variable cv;
    static bool gebouwd = false;
    bool gezien = false;
    MenuRoute::RegistreerScherm(QString::fromLatin1(TagBoekhouding), [] {
        Form* f = &FormRegistry::Get<frmBoekhouding>();
        {
            std::lock_guard l(m);
            gebouwd = true;
        }
        cv.notify_all();
        return f;
    });
    const auto vorige = EersteStart::VulDatabaseMap;
    EersteStart::VulDatabaseMap = [&gezien, vorige](const QString& map) {
        {
            std::unique_lock l(m);
            gezien = cv.wait_for(l, std::chrono::seconds(10), [] { return gebouwd; });
        }
        return vorige(map);
    };
    QTimer::singleShot(0, sluitInDeLus);
    const int rc = Startup::RunProgram(*qobject_cast<QApplication*>(qApp), Product::Boekhouding);
    std::cout << "thuisscherm tijdens vullen " << gezien << "\neinde " << rc << std::endl;
    EersteStart::VulDatabaseMap = vorige;
}

// A first start builds the home screen while its demonstration administration is made, so the
// waits for the disk pass beside that work; the home screen opens the administration only once
// it lies there whole.
TEST_F(StartSchijfTest, AFirstStartBuildsTheHomeScreenWhileTheDemoAdministrationIsMade) {
    const QString map = ScratchPath("programma");
    QProcess kind;
    ASSERT_TRUE(Kind(kind, "ThuisschermTijdensVullen", map));
    const QString uit = QString::fromUtf8(kind.readAllStandardOutput());
    EXPECT_TRUE(uit.contains("thuisscherm tijdens vullen 1\neinde 0")) << uit.toStdString();
    EXPECT_EQ(kind.exitCode(), 0) << uit.toStdString();
    platform::Database demo;
    ASSERT_TRUE(demo.Open(QDir(map).filePath("Database/DEMO/DEMO.db")));
    EXPECT_EQ(demo.Scalar("SELECT MVorig FROM TABELA").toInt(), 0);
}

// Run only as a child process by the test below: a start whose demonstration administration
// cannot be made gives up after its windows were built, its icon perhaps still being drawn.
TEST(StartSchijfKind, DISABLED_StartGeeftOp) {
    kindOmgeving();
    EersteStart::VulDatabaseMap = [](const QString&) { return false; };
    const int rc = Startup::RunProgram(*qobject_cast<QApplication*>(qApp), Product::Boekhouding);
    std::cout << "einde " << rc << std::endl;
}

// A start that gives up once its windows are built (the program folder could not be filled)
// ends with its own code, not with a crash of the icon's drawing after the application went.
TEST_F(StartSchijfTest, AStartThatGivesUpEndsWithItsCodeWhileItsIconWasDrawn) {
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        QProcess kind;
        ASSERT_TRUE(Kind(kind, "StartGeeftOp", ScratchPath(QStringLiteral("programma %1 🚀").arg(i)),
                         QStringLiteral("instellingen %1 ☕").arg(i), QStringLiteral("installatie %1").arg(i)));
        const QString uit = QString::fromUtf8(kind.readAllStandardOutput());
        EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit) << kind.readAllStandardError().toStdString();
        EXPECT_EQ(kind.exitCode(), 0) << uit.toStdString();
        EXPECT_TRUE(uit.contains("einde 1\n")) << uit.toStdString();
    }
}

namespace {
// Counts the paints of every widget of the process.
class Verven : public QObject {
  public:
    int aantal = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++aantal;
        return false;
    }
};
} // namespace

// The program's close with the home screen alone paints nothing more of a window that is going,
// though a message was on its status bar; the marker and the roster are still cleared.
TEST_F(StartSchijfTest, ACloseWithTheHomeScreenAlonePaintsNothing) {
    ASSERT_FALSE(EersteStartEnSluiting().isEmpty());
    Startup::StartMainWindow(Product::Boekhouding);
    ASSERT_TRUE(module1ext::DatabaseVerbinding && module1ext::DatabaseVerbinding->IsOpen());
    const QString db = module1ext::DatabaseVerbinding->Path();
    auto& hoofd = MDIForm1::Instance();
    QCoreApplication::processEvents();
    hoofd.Mededeling("Een melding voor het sluiten", Kleur::Groen, Kleur::Zwart, 0);
    Verven verven;
    qApp->installEventFilter(&verven);
    EXPECT_TRUE(hoofd.close());
    qApp->removeEventFilter(&verven);
    EXPECT_EQ(verven.aantal, 0);
    Startup::EndProgram();
    EXPECT_FALSE(QFileInfo::exists(platform::Database::LockPathFor(db)));
    platform::Database na;
    ASSERT_TRUE(na.Open(db));
    EXPECT_EQ(na.Scalar("SELECT MVorig FROM TABELA").toInt(), 0);
}

// The libraries only some screens use are loaded when first used (platform/LaterGeladen.h, and
// Qt's print, network and serial-port libraries through the modules of platform/Modules.h):
// neither product's executable names them, so the start does not load them.
TEST_F(StartSchijfTest, TheProductsNeedNoneOfTheLibrariesLoadedWhenFirstUsed) {
#ifndef Q_OS_LINUX
    GTEST_SKIP() << "reads an ELF executable";
#else
    for (const char* exe : {SUITE_BOEKHOUDING_EXE, SUITE_SERVICE_EXE}) {
        SCOPED_TRACE(exe);
        const QStringList nodig = Nodig(QString::fromUtf8(exe));
        ASSERT_TRUE(nodig.contains(QStringLiteral("libQt6Widgets.so.6"))) << nodig.join(' ').toStdString();
        for (const char* later : {"libxml2", "libshp", "libcurl", "libzip", "libqpdf", "libcrypto",
                                  "libQt6Network", "libQt6PrintSupport", "libQt6SerialPort"})
            for (const QString& n : nodig)
                EXPECT_FALSE(n.startsWith(QLatin1String(later))) << n.toStdString();
    }
#endif
}

// The modules lie beside the products and are of this build: each loads from there, and it is
// the module, not the product, that names the library it wraps.
TEST_F(StartSchijfTest, EachModuleLoadsFromTheProductsFolder) {
    const QString map = QFileInfo(QString::fromUtf8(SUITE_BOEKHOUDING_EXE)).absolutePath();
    platform::Modules::ZetMap(map);
    platform::Modules::Vergeet();
    EXPECT_NE(platform::Modules::Afdrukken(), nullptr);
    EXPECT_NE(platform::Modules::Netwerk(), nullptr);
    EXPECT_NE(platform::Modules::Modem(), nullptr);
#ifdef Q_OS_LINUX
    const std::pair<const char*, const char*> modules[] = {
        {"afdrukken", "libQt6PrintSupport"}, {"netwerk", "libQt6Network"}, {"modem", "libQt6SerialPort"}};
    for (const auto& [naam, bibliotheek] : modules) {
        const QString pad = QDir(map).filePath(platform::Modules::Bestandsnaam(naam));
        EXPECT_TRUE(Nodig(pad).join(' ').contains(QLatin1String(bibliotheek))) << pad.toStdString();
    }
#endif
    platform::Modules::ZetMap(QStringLiteral(SUITE_MODULE_MAP));
}

// Run only as a child process by the test below, whose process has measured no text yet: the start
// begins reading the font configuration and builds its windows (the main window, whose status bar
// measures the first text, and the home screen). Prints whether the first read ran on a thread of its own, and whether every read of
// the main thread began once it had ended (it then finds the configuration read); and how often
// the main thread itself filled Qt's font database: its list of fonts, and the fallback families
// (the status bar's font and the screens' font, the only ones the windows measure while built).
TEST(StartSchijfKind, DISABLED_LettertypenVooruit) {
    std::vector<FontLezing> lezingen;
    std::vector<std::pair<std::thread::id, char>> vullingen;
    {
        std::lock_guard l(synchronen);
        fontLezingen = &lezingen;
        qtVullingen = &vullingen;
    }
    const bool gestart = LettertypenVooruit::Start();
    Startup::BouwVensters(Product::Boekhouding);
    // This process ends before a main window takes the icon: its drawing must end before the
    // application object goes.
    SplashScherm::WachtOpIcoon();
    {
        std::lock_guard l(synchronen);
        fontLezingen = nullptr;
        qtVullingen = nullptr;
    }
    bool eigenDraad = !lezingen.empty() && lezingen.front().draad != std::this_thread::get_id();
    bool hoofdDaarna = !lezingen.empty();
    for (const FontLezing& l : lezingen)
        if (l.draad == std::this_thread::get_id()) hoofdDaarna = hoofdDaarna && l.begin >= lezingen.front().einde;
    int lijst = 0, hoofdLijst = 0, hoofdTerugval = 0;
    for (const auto& [draad, soort] : vullingen) {
        lijst += soort == 'L';
        hoofdLijst += soort == 'L' && draad == std::this_thread::get_id();
        hoofdTerugval += soort == 'S' && draad == std::this_thread::get_id();
    }
    std::cout << "gestart " << gestart << "\neigen draad " << eigenDraad << "\nhoofddraad daarna " << hoofdDaarna
              << "\ndatabase gevuld " << (lijst > 0) << "\nhoofddraad vult lijst " << hoofdLijst
              << "\nhoofddraad zoekt terugval " << hoofdTerugval << "\nlezingen " << lezingen.size() << std::endl;
}

// The start reads the font configuration on a thread of its own, begun before the application
// object, and the main window measures its first text only once that read has ended, so the main
// thread never reads it a second time beside it. Qt's font database and the fallback families of
// the fonts the windows measure while they are built are filled beside the menus as well: the
// main thread finds them made.
TEST_F(StartSchijfTest, TheFontConfigurationIsReadBesideTheStartBeforeTheFirstText) {
#ifndef Q_OS_LINUX
    GTEST_SKIP() << "fontconfig";
#else
    QProcess kind;
    kind.start(QCoreApplication::applicationFilePath(),
               {"--gtest_also_run_disabled_tests", "--gtest_filter=StartSchijfKind.DISABLED_LettertypenVooruit"});
    ASSERT_TRUE(kind.waitForFinished(120000));
    const QString uit = QString::fromUtf8(kind.readAllStandardOutput());
    EXPECT_TRUE(uit.contains("gestart 1\neigen draad 1\nhoofddraad daarna 1\n")) << uit.toStdString();
    EXPECT_TRUE(uit.contains("database gevuld 1\nhoofddraad vult lijst 0\nhoofddraad zoekt terugval 0\n"))
        << uit.toStdString();
    EXPECT_EQ(kind.exitCode(), 0) << uit.toStdString();
#endif
}

// Run only as a child process by the test below: a first start of the bookkeeping product as its
// executable runs it (its font reading begun first, as its main() begins it), closed as soon as
// its event loop runs. Prints how many threads the start and its end began, how many of them began
// and ended as batch threads, and the main thread's own policy afterwards.
TEST(StartSchijfKind, DISABLED_DradenVanDeStart) {
    kindOmgeving();
    std::vector<DraadBeleid> lijst;
    {
        std::lock_guard l(synchronen);
        draden = &lijst;
    }
    LettertypenVooruit::Start();
    QTimer::singleShot(0, sluitInDeLus);
    const int rc = Startup::RunProgram(*qobject_cast<QApplication*>(qApp), Product::Boekhouding);
    {
        std::lock_guard l(synchronen);
        draden = nullptr;
    }
    int begin = 0, einde = 0;
    for (const DraadBeleid& d : lijst) {
        begin += d.begin == SCHED_BATCH;
        einde += d.einde == SCHED_BATCH;
    }
    std::cout << "draden " << lijst.size() << "\nbeginnen als batch " << begin << "\neindigen als batch " << einde
              << "\nhoofddraad gewoon " << (::sched_getscheduler(0) == SCHED_OTHER) << "\neinde " << rc << std::endl;
}

// The threads a first start begins beside the main thread take no core from it: each is a batch
// thread from its first instruction to its last (it runs on a core that is free, or in turn, but
// does not push the main thread off its own), and the main thread itself stays of the usual policy.
// The start's short side work shares one thread, so the main thread begins three, not six.
TEST_F(StartSchijfTest, TheThreadsOfAStartTakeNoCoreFromTheMainThread) {
#ifndef Q_OS_LINUX
    GTEST_SKIP() << "Linux's scheduling policies";
#else
    QProcess kind;
    ASSERT_TRUE(Kind(kind, "DradenVanDeStart", ProgramDir()));
    const QString uit = QString::fromUtf8(kind.readAllStandardOutput());
    // The side lane (the font configuration's read and Qt's font database, the icon, the
    // settings), the help pages and the demonstration administration.
    EXPECT_TRUE(uit.contains("draden 3\nbeginnen als batch 3\neindigen als batch 3\nhoofddraad gewoon 1\neinde 0\n"))
        << uit.toStdString();
    EXPECT_EQ(kind.exitCode(), 0) << uit.toStdString();
#endif
}

// Run only as a child process by the test below: a first start of the bookkeeping product as its
// executable runs it, the whole program on one core beside a thread of its own that keeps that
// core busy from before the start until the program has ended; closed as soon as its event loop
// runs. Prints how long the end took from the close, and where the settings file is.
TEST(StartSchijfKind, DISABLED_EindeNaastBezetteKern) {
    kindOmgeving();
    cpu_set_t een;
    CPU_ZERO(&een);
    CPU_SET(::sched_getcpu(), &een);
    ASSERT_EQ(::sched_setaffinity(0, sizeof een, &een), 0);
    std::atomic<bool> klaar = false;
    std::thread bezig([&klaar] {
        while (!klaar.load(std::memory_order_relaxed)) {
        }
    });
    LettertypenVooruit::Start();
    QTimer::singleShot(0, sluitInDeLus);
    const int rc = Startup::RunProgram(*qobject_cast<QApplication*>(qApp), Product::Boekhouding);
    const auto einde = std::chrono::steady_clock::now() - gesloten;
    klaar = true;
    bezig.join();
    std::cout << "einde " << rc << "\nsluiten duurde "
              << std::chrono::duration_cast<std::chrono::milliseconds>(einde).count() << " ms\ninstellingen "
              << QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                           Registry::Instance().AppName + module1ext::LoginNaam)
                     .fileName()
                     .toStdString()
              << std::endl;
}

// A first start on one core that another thread of the same program keeps busy all the while
// still ends, and in good time: the settings it writes aside and the help pages it syncs, begun
// beside the main thread, get their share of the busy core while the end waits for them, and are
// on the disk whole when the program has ended.
TEST_F(StartSchijfTest, AnEndBesideABusyCoreStillWritesEverything) {
    QProcess kind;
    ASSERT_TRUE(Kind(kind, "EindeNaastBezetteKern", ProgramDir(), "instellingen ☕"));
    const QString uit = QString::fromUtf8(kind.readAllStandardOutput());
    ASSERT_TRUE(uit.contains("einde 0\n")) << uit.toStdString();
    EXPECT_EQ(kind.exitCode(), 0) << uit.toStdString();
    const QRegularExpressionMatch duur = QRegularExpression("sluiten duurde (\\d+) ms").match(uit);
    ASSERT_TRUE(duur.hasMatch()) << uit.toStdString();
    EXPECT_LT(duur.captured(1).toInt(), 10000) << uit.toStdString();

    const QRegularExpressionMatch pad = QRegularExpression("instellingen (.*)\n").match(uit);
    ASSERT_TRUE(pad.hasMatch()) << uit.toStdString();
    QFile instellingen(pad.captured(1));
    ASSERT_TRUE(instellingen.open(QIODevice::ReadOnly)) << pad.captured(1).toStdString();
    const QString tekst = QString::fromUtf8(instellingen.readAll());
    EXPECT_TRUE(tekst.contains("DatabaseNaam=DEMO") && tekst.contains("RelatieMenu=0")) << tekst.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pad.captured(1) + ".lock"));
    for (const auto& p : HelpPaginas::Alle()) {
        QFile f(QDir(HelpPaginas::Map(QString::fromLatin1(p.bestand))).filePath(QString::fromUtf8(p.naam)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p.naam;
        EXPECT_EQ(f.readAll(), HelpPaginas::Html(p)) << p.naam;
    }
    for (const char* sub : {"KELHELP.nieuw", "DUVAHELP.nieuw"})
        EXPECT_FALSE(QFileInfo::exists(platform::ProgramFolder::File(sub))) << sub;
}
