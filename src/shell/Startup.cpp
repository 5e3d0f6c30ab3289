#include "shell/Startup.h"

#include "platform/BureaubladStijl.h"
#include "platform/DraadVoorrang.h"
#include "platform/MessageService.h"
#include "platform/ProcessState.h"
#include "platform/ProgramFolder.h"
#include "platform/StopSignal.h"
#include "shell/EersteStart.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/ModLogIn.h"
#include "shell/SplashScherm.h"

#include <QApplication>
#include <QClipboard>
#include <QLibraryInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QThreadPool>
#include <QTranslator>
#include <cstdio>
#include <unistd.h>

namespace Startup {

void PrepareApplication(QApplication& app, Product product) {
    app.setOrganizationName("Brookvaltimers");
    app.setApplicationName(product == Product::Boekhouding ? "Boekhouden" : "Service");
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    LaadQtVertaling();
    platform::ProgramFolder::InitFromArguments(app.arguments());
}

bool LaadQtVertaling() {
    static QTranslator* vertaling = nullptr;
    if (vertaling) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    vertaling = t;
    return true;
}

bool FillProgramFolder(const std::function<void()>& ondertussen) {
    if (EersteStart::VulProgrammaMap(true, ondertussen)) return true;
    platform::MessageService::MsgBox("De programmamap " + platform::ProgramFolder::Path() +
                                         " kan niet worden gevuld. Controleer de schrijfrechten.",
                                     platform::vbCritical);
    return false;
}

void BouwVensters(Product product) {
    // The screens' style is the application's before the main window is built, so its widgets are
    // polished once, in it, not first in Qt's own and again when the home screen installs it.
    platform::BureaubladStijl::Installeer();
    MDIForm1::Instance();
    // The window's icon, text in fonts of its own, is drawn beside the home screen; the font
    // database it reads has been filled for the status bar by now.
    SplashScherm::TekenIcoonVooruit(product);
    MenuRoute::Scherm(QString::fromLatin1(ThuisSchermTag(product)));
}

void StartMainWindow(Product product) {
    MDIForm1::Instance().Start(product);
}

namespace {
// True while the program's own event loop runs; before it, the start may be waiting in a box of
// its own (the repair question, an unreadable administration), where quitting would do nothing.
bool hoofdLusLoopt = false;
bool stopTijdensStart = false;

void stopOpVerzoek(QApplication& app) {
    // A stop request (logout, shutdown, Ctrl+C) is a close of the main window: the screens are
    // asked and closed, the home screen clears the open marker. A screen that refuses keeps the
    // program running, as for the user's own close; a second request ends it without asking
    // (the connection and the lock entry still go in EndProgram).
    static int verzoeken = 0;
    verzoeken = 0;
    hoofdLusLoopt = stopTijdensStart = false;
    platform::StopSignal::Install([&app] {
        if (!hoofdLusLoopt) {
            // During the start: its open box closes, it asks nothing more, and the program ends
            // as soon as the start returns, instead of running on.
            stopTijdensStart = true;
            platform::StopSignal::BeginStop();
            return;
        }
        auto& main = MDIForm1::Instance();
        if (++verzoeken > 1 || !main.isVisible() || main.close()) app.quit();
    });
}
} // namespace

int RunProgram(QApplication& app, Product product) {
    PrepareApplication(app, product);
    if (const QString fout = ModLogIn::InstallatieFout(); !fout.isEmpty()) {
        platform::MessageService::MsgBox(fout, platform::vbCritical);
        return 1;
    }
    // The main window and the home screen (menus, status bar, their widgets and the fonts they
    // measure) are built while the program folder gets what it lacks; a first start makes its
    // demonstration administration then, and its waits for the disk pass while they are built.
    if (!FillProgramFolder([product] { BouwVensters(product); })) {
        SplashScherm::WachtOpIcoon();
        return 1;
    }
    stopOpVerzoek(app);
    StartMainWindow(product);
    // The start's side work has all been given: the lane ends once it is done, beside the first
    // paint instead of in the close.
    platform::DraadVoorrang::Zijbaan::Laat();
    int rc = 0;
    if (stopTijdensStart) {
        // The same close as a request in the event loop would make; nothing is asked.
        MDIForm1::Instance().close();
    } else {
        hoofdLusLoopt = true;
        rc = app.exec();
        hoofdLusLoopt = false;
    }
    platform::StopSignal::Uninstall();
    EndProgram();
    return rc;
}

namespace {
// Set once the program's end has released what it holds; a start that gave up before it leaves
// through Qt's own teardown.
bool vrijgegeven = false;
} // namespace

void EndProgram() {
    // Screens, the connection and its lock file go while Qt is still there to release them;
    // left to the exit handlers they were freed in the wrong order.
    platform::ProcessState::ResetAll();
    vrijgegeven = true;
}

void Verlaat(int rc) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || !vrijgegeven) return;
    // Qt's teardown hands what this program put on the clipboard to the system's clipboard keeper,
    // so that it can still be pasted after the program has gone.
    if (QClipboard* klembord = QGuiApplication::clipboard();
        klembord && (klembord->ownsClipboard() || klembord->ownsSelection()))
        return;
    // A connection nobody closed is closed by Qt's teardown, with the roster line beside its file.
    if (!QSqlDatabase::connectionNames().isEmpty()) return;
#if QT_CONFIG(sessionmanager)
    // The session manager is told the program leaves, rather than finding it gone.
    if (!app->sessionId().isEmpty()) return;
#endif
    // What QCoreApplication's end waits for: a mail connection saying goodbye on a worker.
    QThreadPool::globalInstance()->waitForDone();
    std::fflush(nullptr);
    ::_exit(rc);
}

} // namespace Startup
