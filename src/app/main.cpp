// Entry point of both products; the build fixes which one this executable is.
#include "shell/Startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
#if defined(SUITE_PRODUCT_SERVICE)
    return Startup::RunProgram(app, Product::Service);
#else
    return Startup::RunProgram(app, Product::Boekhouding);
#endif
}
