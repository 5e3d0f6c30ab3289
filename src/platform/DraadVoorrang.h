#pragma once
// How the threads the program begins beside its main thread get a core. The start begins a few
// (the font configuration's read and Qt's font database, the icon's drawing, the help pages, the
// demonstration administration, the settings written aside). A new or woken thread of the usual
// kind takes the core of the thread that woke it at once: on a machine of two cores the main
// thread then waited for a core while the other one often stood idle. Every such thread is begun
// under `Naast`, one rule for all: it takes no core from a running thread when it begins or wakes
// (Linux's SCHED_BATCH, which a thread inherits from the thread that begins it). Once it runs it
// weighs as much as any thread: a core that is free takes it at once, and where none is it shares
// one at the system's usual turns, so a thread the main thread waits for is not slowed, and the
// program's end, which waits for them all, is not held up on a busy core.
//
// (A lower weight, SCHED_IDLE or the highest nice value, for the threads the first screen does not
// wait for would cost the end: beside a busy core it then waits for them many times longer, and an
// ordinary user cannot raise them back before it does.)
//
// Where the system has no such policy (or refuses it), the threads are begun as they were.
//
// Beginning a thread costs its beginner more than the call: the new thread's stack is mapped and
// first touched under the process's memory map lock, which the other threads take meanwhile to map
// files and to grow their heaps, so a main thread that begins one while others run may wait for
// them there. The start's short side work (the font configuration's read, Qt's font database, the
// icon, the settings the home screen kept) therefore runs on one thread, the `Zijbaan`, begun first
// of all while nothing else maps memory, in the order it is given, which is the order the main
// thread needs it; and the main thread no longer waits for a thread's end where it waits for its
// work.

#include <functional>
#include <future>
#include <memory>
#include <system_error>
#include <type_traits>

namespace platform::DraadVoorrang {

// While this lives the calling thread is a batch thread, so the threads it begins meanwhile are
// too; then it is what it was. Nothing where it was of another policy than the usual one already.
// Make it just before the thread is begun and let it go right after: it holds back the calling
// thread's own wake-ups as well.
class Naast {
  public:
    Naast();
    ~Naast();
    Naast(const Naast&) = delete;
    Naast& operator=(const Naast&) = delete;

  private:
    bool terug_ = false; // the calling thread was made a batch thread and is set back when this goes
};

// One thread beside the main thread that does the work given to it one piece after the other, in
// the order given. It is a batch thread (as under Naast). Work may be given from any thread; the lane
// is begun and closed by one.
namespace Zijbaan {

// Gives `werk` to the lane, after the work given before; begins the lane where none runs. False
// where no thread could be begun (nothing was given).
bool Begin(std::function<void()> werk);
// Gives `werk` to the lane, after the work given before. False where no lane runs (never begun, or
// closed): the caller does the work its own way.
bool Geef(std::function<void()> werk);
// Waits until the work given before this call is done; at once where no lane runs. Not from the
// lane's own work.
void Wacht();
// The lane takes no more work: what was given is done, then its thread ends by itself (Geef then
// returns false). Returns at once.
void Laat();
// As Laat, and waits for the thread's end. Also at the end of the process; a later Begin begins a
// new lane.
void Sluit();

// `werk` beside the calling thread: on the lane where it takes work, else on a batch thread of its
// own. Its result comes through the future; an invalid one where no thread could be begun (nothing
// was done: the caller does the work itself or goes without).
template <typename F> std::future<std::invoke_result_t<F&>> Ernaast(F werk) {
    using Uitkomst = std::invoke_result_t<F&>;
    auto taak = std::make_shared<std::packaged_task<Uitkomst()>>(werk);
    std::future<Uitkomst> uitkomst = taak->get_future();
    if (Geef([taak] { (*taak)(); })) return uitkomst;
    try {
        const DraadVoorrang::Naast naast;
        return std::async(std::launch::async, std::move(werk));
    } catch (const std::system_error&) {
        return {};
    }
}

} // namespace Zijbaan

} // namespace platform::DraadVoorrang
