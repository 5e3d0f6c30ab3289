// Test runner of the desktop roads: its own X server and window manager, then one QApplication on
// them (the xcb platform, whatever QT_QPA_PLATFORM says), with both products' subsystems
// registered as their executables register them.
#include "app/Samenstelling.h"
#include "platform/Modules.h"
#include "desktop/Bureaublad.h"

#include <QApplication>
#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // A road waits for the program, however busy the machine: the limit only ends a hang.
    WachtTotGeduldMs = 120000;
    // Listing the tests (CTest's discovery) needs no screen.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return RUN_ALL_TESTS();
    if (!Bureaublad::StartScherm()) {
        Bureaublad::StopScherm();
        return 1;
    }
    int rc = 1;
    {
        qputenv("QT_QPA_PLATFORM", "xcb");
        QApplication app(argc, argv);
        QApplication::setOrganizationName("Brookvaltimers");
        QApplication::setApplicationName("Test");
        // The modules are beside the products, not beside the tests.
        platform::Modules::ZetMap(QStringLiteral(SUITE_MODULE_MAP));
        Samenstelling::Boekhouding();
        Samenstelling::Service();
        if (Bureaublad::KoppelToetsenbord()) rc = RUN_ALL_TESTS();
    }
    Bureaublad::StopScherm();
    return rc;
}
