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

} // namespace platform::DraadVoorrang
