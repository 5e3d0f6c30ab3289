#include "platform/DraadVoorrang.h"

#include <QtGlobal>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

namespace platform::DraadVoorrang {

// On Linux a thread's policy is its own (pid 0: the calling thread), and a thread started by
// pthread_create, std::thread or std::async inherits its starter's.

Naast::Naast() {
#ifdef Q_OS_LINUX
    const sched_param gewoon{};
    terug_ = ::sched_getscheduler(0) == SCHED_OTHER && ::sched_setscheduler(0, SCHED_BATCH, &gewoon) == 0;
#endif
}

Naast::~Naast() {
#ifdef Q_OS_LINUX
    // Back from batch to the usual policy at the same nice value: every user may.
    const sched_param gewoon{};
    if (terug_) ::sched_setscheduler(0, SCHED_OTHER, &gewoon);
#endif
}

namespace Zijbaan {

namespace {
struct Baan {
    std::mutex slot;
    std::condition_variable gegevenOfDicht, gedaanWerk;
    std::deque<std::function<void()>> werk;
    std::uint64_t gegeven = 0, gedaan = 0;
    bool dicht = true;
    std::thread draad;

    ~Baan() { sluit(); }

    void laat() {
        std::lock_guard l(slot);
        dicht = true;
        gegevenOfDicht.notify_one();
    }
    void sluit() {
        laat();
        if (draad.joinable()) draad.join();
    }

    void loop() {
        std::unique_lock l(slot);
        for (;;) {
            gegevenOfDicht.wait(l, [this] { return !werk.empty() || dicht; });
            if (werk.empty()) return;
            std::function<void()> volgende = std::move(werk.front());
            werk.pop_front();
            l.unlock();
            volgende();
            volgende = nullptr; // what the work held goes on this thread, before it counts as done
            l.lock();
            ++gedaan;
            gedaanWerk.notify_all();
        }
    }
};
Baan& baan() {
    static Baan b;
    return b;
}

// Under the lane's lock, on a lane that runs.
void geefAan(Baan& b, std::function<void()> werk) {
    b.werk.push_back(std::move(werk));
    ++b.gegeven;
    b.gegevenOfDicht.notify_one();
}
} // namespace

bool Begin(std::function<void()> werk) {
    Baan& b = baan();
    std::unique_lock l(b.slot);
    if (b.dicht) {
        // (a lane let go before may still be ending)
        if (b.draad.joinable()) {
            l.unlock();
            b.draad.join();
            l.lock();
        }
        try {
            const Naast naast;
            b.draad = std::thread([&b] { b.loop(); });
        } catch (const std::system_error&) {
            return false;
        }
        b.dicht = false;
    }
    geefAan(b, std::move(werk));
    return true;
}

bool Geef(std::function<void()> werk) {
    Baan& b = baan();
    std::lock_guard l(b.slot);
    if (b.dicht) return false;
    geefAan(b, std::move(werk));
    return true;
}

void Wacht() {
    Baan& b = baan();
    std::unique_lock l(b.slot);
    const std::uint64_t tot = b.gegeven;
    b.gedaanWerk.wait(l, [&b, tot] { return b.gedaan >= tot; });
}

void Laat() {
    baan().laat();
}

void Sluit() {
    baan().sluit();
}

} // namespace Zijbaan

} // namespace platform::DraadVoorrang
