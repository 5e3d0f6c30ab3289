// Entry point of both products; the build fixes which one this executable is.
#include "app/Samenstelling.h"
#include "shell/LettertypenVooruit.h"
#include "shell/Startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The font configuration is read beside the window system's start and the menus.
    LettertypenVooruit::Start();
    QApplication app(argc, argv);
#if defined(SUITE_PRODUCT_SERVICE)
    constexpr Product product = Product::Service;
#else
    constexpr Product product = Product::Boekhouding;
#endif
    Samenstelling::Voor(product);
    const int rc = Startup::RunProgram(app, product);
    Startup::Verlaat(rc);
    return rc;
}
