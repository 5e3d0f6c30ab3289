// How the threads begun beside a running one get a core: they take none from it when they begin
// or wake, and the thread that begins them is as it was afterwards.
#include "platform/DraadVoorrang.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Zijbaan = platform::DraadVoorrang::Zijbaan;

// The side lane does what it is given in the order given, on one thread that is not the giver's;
// Wacht returns only once the work given before it is done, however long that takes; work given
// after Laat is refused (the giver does it its own way) while what was given before is still done;
// and a lane closed may be begun anew.
TEST(DraadVoorrangTest, TheSideLaneDoesItsWorkInTurnOnOneThread) {
    std::mutex slot;
    std::vector<std::pair<int, std::thread::id>> gedaan;
    const auto stuk = [&](int n, std::chrono::milliseconds duur = {}) {
        return [&, n, duur] {
            std::this_thread::sleep_for(duur);
            std::lock_guard l(slot);
            gedaan.emplace_back(n, std::this_thread::get_id());
        };
    };
    ASSERT_TRUE(Zijbaan::Begin(stuk(1, std::chrono::milliseconds(150))));
    ASSERT_TRUE(Zijbaan::Geef(stuk(2)));
    ASSERT_TRUE(Zijbaan::Begin(stuk(3))); // a lane that runs takes it as Geef does
    Zijbaan::Wacht();
    {
        std::lock_guard l(slot);
        ASSERT_EQ(gedaan.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(gedaan[i].first, i + 1);
            EXPECT_EQ(gedaan[i].second, gedaan[0].second);
        }
        EXPECT_NE(gedaan[0].second, std::this_thread::get_id());
    }

    ASSERT_TRUE(Zijbaan::Geef(stuk(4, std::chrono::milliseconds(150))));
    Zijbaan::Laat();
    EXPECT_FALSE(Zijbaan::Geef(stuk(5)));
    Zijbaan::Wacht();
    {
        std::lock_guard l(slot);
        ASSERT_EQ(gedaan.size(), 4u);
        EXPECT_EQ(gedaan.back().first, 4);
    }

    // Begun anew, right after Laat, and again after Sluit.
    ASSERT_TRUE(Zijbaan::Begin(stuk(6)));
    Zijbaan::Sluit();
    EXPECT_FALSE(Zijbaan::Geef(stuk(7)));
    ASSERT_TRUE(Zijbaan::Begin(stuk(8)));
    Zijbaan::Sluit();
    Zijbaan::Wacht(); // no lane: at once
    std::lock_guard l(slot);
    ASSERT_EQ(gedaan.size(), 6u);
    EXPECT_EQ(gedaan[4].first, 6);
    EXPECT_EQ(gedaan[5].first, 8);
}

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

// The side lane is a batch thread from its first piece of work on, and its beginner is of the
// usual policy again once it has begun it.
TEST(DraadVoorrangTest, TheSideLaneTakesNoCoreFromItsBeginner) {
    if (!beleidKanWisselen()) GTEST_SKIP() << "this system keeps the threads' policies";
    opEigenDraad([] {
        std::promise<int> lane;
        ASSERT_TRUE(Zijbaan::Begin([&lane] { lane.set_value(beleid()); }));
        EXPECT_EQ(beleid(), SCHED_OTHER);
        EXPECT_EQ(lane.get_future().get(), SCHED_BATCH);
        Zijbaan::Sluit();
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
