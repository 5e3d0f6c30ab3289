#include "shell/Startup.h"

#include "platform/ProgramFolder.h"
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

void StartMainWindow(Product product) {
    (void)product;
    MDIForm1& main = MDIForm1::Instance();
    main.show();
}

int RunProgram(QApplication& app, Product product) {
    PrepareApplication(app, product);
    StartMainWindow(product);
    return app.exec();
}

} // namespace Startup
