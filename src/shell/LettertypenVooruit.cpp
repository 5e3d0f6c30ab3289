#include "shell/LettertypenVooruit.h"

#include <QtGlobal>
#include <thread>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <dlfcn.h>
#endif

namespace LettertypenVooruit {

namespace {
// Joined by Wacht, or at the end of the process should the start stop before it measures text.
std::jthread& lezer() {
    static std::jthread t;
    return t;
}
} // namespace

bool Start() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (lezer().joinable()) return true;
    // fontconfig is Qt's own dependency: looked up among the libraries already loaded, so the
    // program names no library of its own for it. Its first FcInit reads the configuration, a
    // later one (Qt's) finds it read.
    using FcInit = int (*)();
    const auto init = reinterpret_cast<FcInit>(::dlsym(RTLD_DEFAULT, "FcInit"));
    if (!init) return false;
    lezer() = std::jthread([init] { init(); });
    return true;
#else
    return false;
#endif
}

void Wacht() {
    if (lezer().joinable()) lezer().join();
}

} // namespace LettertypenVooruit
