// The floor of bench/start_bench.cpp: a bare Qt main window with the product's menu bar (its
// menus, items and separators, hidden ones hidden) and status texts, read from the file the
// product's run wrote, built with the same flags but linked with Qt Widgets alone, and maximised
// as the product's home screen leaves its main window (the same area painted). It reports
// its first idle moment as the product does and then closes its window.
//
//   start_kaal MENUFILE [--programmamap DIR]   (the folder is not used)
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

qint64 nu() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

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

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return 2;
    QTextStream in(&f);
    QMainWindow w;
    w.setWindowTitle(in.readLine());
    auto* mdi = new QMdiArea(&w);
    w.setCentralWidget(mdi);
    auto* rij = new QWidget(w.statusBar());
    auto* lay = new QHBoxLayout(rij);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    for (int i = 0; i < 3; ++i)
        lay->addWidget(new QLabel(in.readLine(), rij));
    lay->addStretch(1);
    w.statusBar()->addWidget(rij, 1);
    std::vector<QWidget*> ouders{w.menuBar()};
    QAction* laatste = nullptr;
    while (!in.atEnd()) {
        const QStringList d = in.readLine().split('\t');
        if (d.size() < 3) continue;
        const int diepte = d[0].toInt();
        if (diepte + 1 > int(ouders.size())) {
            // An item deeper than the one before opens that one as a menu.
            auto* m = new QMenu(laatste->text(), ouders.back());
            laatste->setMenu(m);
            ouders.push_back(m);
        }
        ouders.resize(diepte + 1);
        QWidget* ouder = ouders.back();
        if (d[2] == "-") {
            laatste = new QAction(ouder);
            laatste->setSeparator(true);
        } else {
            laatste = new QAction(d[2], ouder);
        }
        laatste->setVisible(d[1] == "1");
        ouder->addAction(laatste);
    }
    w.resize(792, 516);
    // Maximised before it shows, as the product's home screen leaves its main window: both paint
    // the same area.
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
    w.show();
    const int pijp = qEnvironmentVariableIntValue("START_BENCH_FD");
    BijEersteRust([&w, pijp] {
        const qint64 t = nu();
        // The main thread's time on a core and waiting for one, as the product's run reports them.
        long long loopt = 0, wacht = 0;
        if (FILE* f = std::fopen("/proc/thread-self/schedstat", "r")) {
            if (std::fscanf(f, "%lld %lld", &loopt, &wacht) != 2) loopt = wacht = 0;
            std::fclose(f);
        }
        if (pijp > 0) {
            const qint64 bericht[3] = {t, loopt, wacht};
            (void)!::write(pijp, bericht, sizeof bericht);
            ::close(pijp);
        }
        w.close();
    });
    return app.exec();
}
