#include "platform/DraadVoorrang.h"

#include <QtGlobal>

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

} // namespace platform::DraadVoorrang
