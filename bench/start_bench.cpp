// Start and close of the bookkeeping product against a bare Qt main window with the same menu
// bar and status text (bench/start_kaal.cpp, linked with Qt Widgets alone), whole processes
// started in turn: product, bare, product, bare ... so both see the same load.
//
//   start_bench [RUNS] [service]   (default 15 runs of the bookkeeping product; QT_QPA_PLATFORM
//                                   is set to offscreen when unset)
//
// Each run is timed from just before the child is started to its first idle moment (the main
// loop has nothing left to do and is about to wait), and from that moment to the exit of the
// child, whose window is then closed as the user closes it. The product runs once on a program
// folder it filled before ("existing"), once on a new empty folder ("fresh", the settings of the
// runs before still pointing at the existing folder's administration) and once on a new folder
// with no settings at all ("first": the first start of a new user, whose home screen opens the
// demonstration administration just placed); the bare window gets the same arguments. Prints the median of each figure and the medians of the ratios taken
// pair by pair. Beside them, the medians of the time the main thread was blocked (neither running
// nor waiting for a core: the disk, a lock, another thread) in the start and in the close, from the
// system's count of its run and wait times (/proc/<pid>/schedstat): a figure that moves little
// with what else the cores run, so a wait for the disk shows there even on a busy machine.
//
// As a child (the product side): start_bench --kind product|service --programmamap DIR [--menu FILE];
// with --menu the menu tree and status panel texts are written to FILE for the bare window.
#include "app/Samenstelling.h"
#include "shell/LettertypenVooruit.h"
#include "shell/MDIForm1.h"
#include "shell/Startup.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

qint64 nu() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// A thread's time on a core and waiting for one, in nanoseconds, as the system counts them; zeros
// where it does not.
struct Planning {
    qint64 loopt = 0, wacht = 0;
};

Planning leesPlanning(const char* pad) {
    Planning p;
    if (FILE* f = std::fopen(pad, "r")) {
        long long a = 0, b = 0;
        if (std::fscanf(f, "%lld %lld", &a, &b) == 2) p = {a, b};
        std::fclose(f);
    }
    return p;
}

// Calls `daarna` once, at the first moment the program's own main loop (not a nested one, not
// an event pass inside the start) is about to wait for input.
void BijEersteRust(std::function<void()> daarna) {
    QTimer::singleShot(0, qApp, [daarna] {
        if (QThread::currentThread()->loopLevel() != 1) {
            BijEersteRust(daarna);
            return;
        }
        auto* verbinding = new QMetaObject::Connection;
        *verbinding = QObject::connect(
            QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, qApp,
            [verbinding, daarna] {
                QObject::disconnect(*verbinding);
                delete verbinding;
                daarna();
            },
            Qt::DirectConnection);
    });
}

void schrijfMenu(QTextStream& uit, const QWidget* menu, int diepte) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            uit << diepte << "\t1\t-\n";
            continue;
        }
        uit << diepte << '\t' << (a->isVisible() ? 1 : 0) << '\t' << a->text() << '\n';
        if (a->menu()) schrijfMenu(uit, a->menu(), diepte + 1);
    }
}

int kind(int argc, char** argv) {
    const Product product = std::string(argv[2]) == "service" ? Product::Service : Product::Boekhouding;
    // As the product's main() begins.
    LettertypenVooruit::Start();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int m = args.indexOf("--menu");
    const QString menuBestand = m >= 0 && m + 1 < args.size() ? args.at(m + 1) : QString();
    const int pijp = qEnvironmentVariableIntValue("START_BENCH_FD");
    BijEersteRust([pijp, menuBestand] {
        const qint64 t = nu();
        const Planning p = leesPlanning("/proc/thread-self/schedstat");
        if (pijp > 0) {
            const qint64 bericht[3] = {t, p.loopt, p.wacht};
            (void)!::write(pijp, bericht, sizeof bericht);
            ::close(pijp);
        }
        auto& hoofd = MDIForm1::Instance();
        if (!menuBestand.isEmpty()) {
            QFile f(menuBestand);
            if (f.open(QIODevice::WriteOnly | QIODevice::Text)) {
                QTextStream uit(&f);
                uit << hoofd.windowTitle() << '\n'
                    << hoofd.PanelTekst(1) << '\n'
                    << hoofd.PanelTekst(2) << '\n'
                    << hoofd.PanelTekst(3) << '\n';
                schrijfMenu(uit, hoofd.menuBar(), 0);
            }
        }
        hoofd.close();
    });
    Samenstelling::Voor(product);
    // The product's own end, as its main() has it.
    const int rc = Startup::RunProgram(app, product);
    Startup::Verlaat(rc);
    return rc;
}

struct Meting {
    double start = 0, sluiten = 0;              // seconds
    double startGeblokt = 0, sluitGeblokt = 0; // the main thread's blocked time, seconds
    double startLoopt = 0, startWacht = 0;      // the main thread on a core, and waiting for one
    bool ok = false;
};

// `instellingen`, when given, is the folder of the child's own settings and data (a first start).
Meting draai(const std::vector<std::string>& argumenten, const std::string& instellingen = {}) {
    int p[2];
    if (pipe(p) != 0) return {};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v(*e);
        bool eigen = false;
        for (const char* naam : {"START_BENCH_FD=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME="})
            eigen = eigen || v.rfind(naam, 0) == 0;
        if (!eigen) env.push_back(v);
    }
    env.push_back("START_BENCH_FD=" + std::to_string(p[1]));
    env.push_back("XDG_CONFIG_HOME=" + (instellingen.empty() ? qEnvironmentVariable("XDG_CONFIG_HOME").toStdString()
                                                             : instellingen + "/config"));
    env.push_back("XDG_DATA_HOME=" + (instellingen.empty() ? qEnvironmentVariable("XDG_DATA_HOME").toStdString()
                                                           : instellingen + "/data"));
    std::vector<char*> av, ev;
    for (const auto& a : argumenten)
        av.push_back(const_cast<char*>(a.c_str()));
    av.push_back(nullptr);
    for (auto& e : env)
        ev.push_back(e.data());
    ev.push_back(nullptr);
    posix_spawn_file_actions_t acties;
    posix_spawn_file_actions_init(&acties);
    posix_spawn_file_actions_addopen(&acties, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acties, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&acties, p[0]);
    const qint64 t0 = nu();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, av[0], &acties, nullptr, av.data(), ev.data());
    posix_spawn_file_actions_destroy(&acties);
    ::close(p[1]);
    Meting m;
    if (rc != 0) {
        ::close(p[0]);
        return m;
    }
    qint64 bericht[3] = {};
    const bool gelezen = ::read(p[0], bericht, sizeof bericht) == sizeof bericht;
    ::close(p[0]);
    // The child's main thread's counts at its end are read before it is reaped.
    siginfo_t info{};
    waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT);
    const qint64 t1 = nu();
    const Planning eind = leesPlanning(("/proc/" + std::to_string(pid) + "/schedstat").c_str());
    int status = 0;
    waitpid(pid, &status, 0);
    m.ok = gelezen && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const qint64 rust = bericht[0];
    m.start = (rust - t0) / 1e9;
    m.sluiten = (t1 - rust) / 1e9;
    m.startLoopt = bericht[1] / 1e9;
    m.startWacht = bericht[2] / 1e9;
    m.startGeblokt = std::max<qint64>(0, rust - t0 - bericht[1] - bericht[2]) / 1e9;
    m.sluitGeblokt =
        std::max<qint64>(0, t1 - rust - (eind.loopt - bericht[1]) - (eind.wacht - bericht[2])) / 1e9;
    return m;
}

double mediaan(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--kind") return kind(argc, argv);
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? QByteArray("offscreen")
                                                                              : qgetenv("QT_QPA_PLATFORM"));
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string soort = argc > 2 && std::string(argv[2]) == "service" ? "service" : "product";
    QTemporaryDir basis;
    // The settings and data of the runs stay out of the user's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(basis.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(basis.filePath("data")));
    const std::string zelf =
        QFile::encodeName(QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath()).toStdString();
    const std::string kaal =
        QFile::encodeName(QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteDir().filePath("start_kaal"))
            .toStdString();
    const std::string bestaand = QFile::encodeName(basis.filePath("bestaand")).toStdString();
    const std::string menu = QFile::encodeName(basis.filePath("menu.txt")).toStdString();
    // The first run fills the existing folder and writes the menu for the bare window.
    if (!draai({zelf, "--kind", soort, "--programmamap", bestaand, "--menu", menu}).ok) {
        std::fprintf(stderr, "the product did not start and close\n");
        return 1;
    }
    struct Reeks {
        std::vector<double> start, sluiten, startRatio, sluitRatio, kaalStart, kaalSluiten;
        std::vector<double> geblokt[4]; // start, bare start, close, bare close
        std::vector<double> loopt[2], wacht[2]; // the start on a core and waiting for one: product, bare
    } reeks[3];
    for (int i = 0; i < runs; ++i)
        for (int vers = 0; vers < 3; ++vers) {
            std::string map = bestaand;
            if (vers) map = QFile::encodeName(basis.filePath(QStringLiteral("vers%1").arg(i))).toStdString();
            // A first start: a new folder and no settings yet, so the home screen opens the
            // demonstration administration the start has just placed.
            const std::string instellingen =
                vers == 2 ? QFile::encodeName(basis.filePath(QStringLiteral("eerste%1").arg(i))).toStdString()
                          : std::string();
            const Meting p = draai({zelf, "--kind", soort, "--programmamap", map}, instellingen);
            if (vers) QDir(QString::fromStdString(map)).removeRecursively();
            if (!instellingen.empty()) QDir(QString::fromStdString(instellingen)).removeRecursively();
            const Meting k = draai({kaal, menu, "--programmamap", map}, instellingen);
            if (vers) QDir(QString::fromStdString(map)).removeRecursively();
            if (!instellingen.empty()) QDir(QString::fromStdString(instellingen)).removeRecursively();
            if (!p.ok || !k.ok) {
                std::fprintf(stderr, "run %d failed (product %d, bare %d)\n", i, p.ok, k.ok);
                return 1;
            }
            auto& r = reeks[vers];
            r.start.push_back(p.start);
            r.sluiten.push_back(p.sluiten);
            r.kaalStart.push_back(k.start);
            r.kaalSluiten.push_back(k.sluiten);
            r.startRatio.push_back(p.start / k.start);
            r.sluitRatio.push_back(p.sluiten / k.sluiten);
            r.geblokt[0].push_back(p.startGeblokt);
            r.geblokt[1].push_back(k.startGeblokt);
            r.geblokt[2].push_back(p.sluitGeblokt);
            r.geblokt[3].push_back(k.sluitGeblokt);
            r.loopt[0].push_back(p.startLoopt);
            r.loopt[1].push_back(k.startLoopt);
            r.wacht[0].push_back(p.startWacht);
            r.wacht[1].push_back(k.startWacht);
        }
    std::printf("%-9s %12s %12s %8s %12s %12s %8s\n", "folder", "start", "bare start", "ratio", "close",
                "bare close", "ratio");
    const char* mapNamen[3] = {"existing", "fresh", "first"};
    for (int vers = 0; vers < 3; ++vers) {
        const auto& r = reeks[vers];
        std::printf("%-9s %10.1f ms %10.1f ms %7.2fx %10.1f ms %10.1f ms %7.2fx\n",
                    mapNamen[vers], mediaan(r.start) * 1e3, mediaan(r.kaalStart) * 1e3,
                    mediaan(r.startRatio), mediaan(r.sluiten) * 1e3, mediaan(r.kaalSluiten) * 1e3,
                    mediaan(r.sluitRatio));
    }
    std::printf("medians of %d runs each, product and bare window in turn\n", runs);
    std::printf("\nthe main thread in the start on a core, waiting for one, and blocked (neither: the disk, a\n"
                "lock, another thread); blocked in the close; medians, product / bare window:\n");
    std::printf("%-9s %17s %17s %17s %17s\n", "folder", "start on a core", "waiting for one", "start blocked",
                "close blocked");
    for (int vers = 0; vers < 3; ++vers) {
        const auto& r = reeks[vers];
        std::printf("%-9s %7.1f / %4.1f ms %7.1f / %4.1f ms %7.1f / %4.1f ms %7.1f / %4.1f ms\n",
                    mapNamen[vers], mediaan(r.loopt[0]) * 1e3, mediaan(r.loopt[1]) * 1e3,
                    mediaan(r.wacht[0]) * 1e3, mediaan(r.wacht[1]) * 1e3, mediaan(r.geblokt[0]) * 1e3,
                    mediaan(r.geblokt[1]) * 1e3, mediaan(r.geblokt[2]) * 1e3, mediaan(r.geblokt[3]) * 1e3);
    }
    return 0;
}
