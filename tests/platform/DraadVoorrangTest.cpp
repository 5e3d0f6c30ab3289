// How the threads begun beside a running one get a core: they take none from it when they begin
// or wake, and the thread that begins them is as it was afterwards.
#include "platform/DraadVoorrang.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>

#ifdef __linux__
#include <sched.h>

namespace {

// The scheduling policy of the calling thread.
int beleid() {
    return ::sched_getscheduler(0);
}

// The policy a thread begun now runs with, by each way the program begins one.
struct Begonnen {
    int draad, async;
};
Begonnen begin() {
    int draad = -1;
    std::thread([&draad] { draad = beleid(); }).join();
    return {draad, std::async(std::launch::async, beleid).get()};
}

// Runs `f` on a thread of its own (of the usual policy, whatever the test's own thread is), so a
// thread made an idle one stays out of the other tests.
template <class F> void opEigenDraad(F f) {
    std::thread([&f] {
        const sched_param gewoon{};
        ASSERT_EQ(::sched_setscheduler(0, SCHED_OTHER, &gewoon), 0);
        f();
    }).join();
}

// Whether this system lets a thread make itself a batch thread and back (a container may not).
bool beleidKanWisselen() {
    bool kan = false;
    std::thread([&kan] {
        const sched_param gewoon{};
        kan = ::sched_setscheduler(0, SCHED_BATCH, &gewoon) == 0 && ::sched_setscheduler(0, SCHED_OTHER, &gewoon) == 0;
    }).join();
    return kan;
}

} // namespace

// Threads begun while a Naast lives (by std::thread and by std::async alike) are batch threads; the
// beginning thread is of the usual policy again once it goes, also after nested ones and when
// what was begun threw, and threads it begins then are of the usual policy too.
TEST(DraadVoorrangTest, ThreadsBegunBesideTakeNoCoreFromTheirBeginner) {
    if (!beleidKanWisselen()) GTEST_SKIP() << "this system keeps the threads' policies";
    opEigenDraad([] {
        {
            const platform::DraadVoorrang::Naast naast;
            const Begonnen b = begin();
            EXPECT_EQ(b.draad, SCHED_BATCH);
            EXPECT_EQ(b.async, SCHED_BATCH);
            {
                const platform::DraadVoorrang::Naast binnen;
                EXPECT_EQ(begin().draad, SCHED_BATCH);
            }
            // The inner one found a batch thread and leaves it so for the outer one.
            EXPECT_EQ(beleid(), SCHED_BATCH);
            EXPECT_EQ(begin().draad, SCHED_BATCH);
        }
        EXPECT_EQ(beleid(), SCHED_OTHER);
        const Begonnen na = begin();
        EXPECT_EQ(na.draad, SCHED_OTHER);
        EXPECT_EQ(na.async, SCHED_OTHER);

        try {
            const platform::DraadVoorrang::Naast naast;
            throw std::runtime_error("de draad kon niet beginnen ☹");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(beleid(), SCHED_OTHER);
    });
}

// A thread of another policy than the usual one keeps it: a batch thread, and an idle thread,
// which an ordinary user could not raise back anyway; what it begins beside is of its own policy.
TEST(DraadVoorrangTest, AThreadOfAnotherPolicyKeepsIt) {
    if (!beleidKanWisselen()) GTEST_SKIP() << "this system keeps the threads' policies";
    for (const int eigen : {SCHED_BATCH, SCHED_IDLE}) {
        SCOPED_TRACE(eigen);
        opEigenDraad([eigen] {
            const sched_param gewoon{};
            ASSERT_EQ(::sched_setscheduler(0, eigen, &gewoon), 0);
            {
                const platform::DraadVoorrang::Naast naast;
                EXPECT_EQ(begin().draad, eigen);
            }
            EXPECT_EQ(beleid(), eigen);
        });
    }
}

#endif
