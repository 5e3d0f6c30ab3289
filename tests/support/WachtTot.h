#pragma once
// A waiting check that a test can fail on: lets window events and timers run until the
// condition holds or the time is up, and says which. Use it inside ASSERT_TRUE/EXPECT_TRUE, so a
// condition that never comes fails the test instead of passing by silence.
//
//     ASSERT_TRUE(WachtTot([&] { return lijst.Rows() == 3; }, 2000)) << "the search never ended";

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

// How long a wait without a time of its own gives the program before it fails. Only a guard against
// a program that never gets there: the desktop roads, whose keys go through an X server and a
// window manager that a loaded machine may keep waiting for seconds, give it far longer.
inline int WachtTotGeduldMs = 5000;

template <class Voorwaarde> bool WachtTot(Voorwaarde&& voorwaarde, int ms = WachtTotGeduldMs) {
    QDeadlineTimer deadline(ms);
    for (;;) {
        if (voorwaarde()) return true;
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qSleep(5);
    }
}
