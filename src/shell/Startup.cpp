#include "shell/Startup.h"

#include "platform/MessageService.h"
#include "platform/ProcessState.h"
#include "platform/ProgramFolder.h"
#include "shell/EersteStart.h"
#include "shell/MDIForm1.h"

#include <QApplication>
#include <QLocale>

namespace Startup {

void PrepareApplication(QApplication& app, Product product) {
    app.setOrganizationName("Brookvaltimers");
    app.setApplicationName(product == Product::Boekhouding ? "Boekhouden" : "Service");
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    platform::ProgramFolder::InitFromArguments(app.arguments());
}

bool FillProgramFolder() {
    if (EersteStart::VulProgrammaMap()) return true;
    platform::MessageService::MsgBox("De programmamap " + platform::ProgramFolder::Path() +
                                         " kan niet worden gevuld. Controleer de schrijfrechten.",
                                     platform::vbCritical);
    return false;
}

void StartMainWindow(Product product) {
    MDIForm1::Instance().Start(product);
}

int RunProgram(QApplication& app, Product product) {
    PrepareApplication(app, product);
    if (!FillProgramFolder()) return 1;
    StartMainWindow(product);
    const int rc = app.exec();
    EndProgram();
    return rc;
}

void EndProgram() {
    // Screens, the connection and its lock file go while Qt is still there to release them;
    // left to the exit handlers they were freed in the wrong order.
    platform::ProcessState::ResetAll();
}

} // namespace Startup
