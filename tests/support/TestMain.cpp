// Test runner of every test executable: one QApplication on the offscreen platform, with both
// products' subsystems registered as their executables register them.
#include "app/Samenstelling.h"
#include "platform/Modules.h"

#include <QApplication>
#include <QThreadPool>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Brookvaltimers");
    QApplication::setApplicationName("Test");
    // The modules are beside the products, not beside the tests.
    platform::Modules::ZetMap(QStringLiteral(SUITE_MODULE_MAP));
    Samenstelling::Boekhouding();
    Samenstelling::Service();
    ::testing::InitGoogleTest(&argc, argv);
    const int uitkomst = RUN_ALL_TESTS();
    // As the products end: work still on the pool's threads (a mail connection's QUIT) ends
    // before the application and the statics go.
    QThreadPool::globalInstance()->waitForDone();
    return uitkomst;
}
