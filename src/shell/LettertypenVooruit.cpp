#include "shell/LettertypenVooruit.h"

#include "platform/DraadVoorrang.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QtGlobal>
#include <thread>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <dlfcn.h>
#endif

namespace LettertypenVooruit {

namespace {
// Joined by Wacht, or at the end of the process should the start stop before it measures text;
// joined by the filler instead where one runs.
std::jthread& lezer() {
    static std::jthread t;
    return t;
}
// Fills Qt's font database once the configuration is read. Joined by Wacht, or as the application
// object goes (its fonts go with it), or at the end of the process.
std::jthread& vuller() {
    static std::jthread t;
    return t;
}
void wachtOpVuller() {
    if (vuller().joinable()) vuller().join();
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
    // The main thread waits for it before its first text, and keeps its core meanwhile.
    const platform::DraadVoorrang::Naast naast;
    lezer() = std::jthread([init] { init(); });
    return true;
#else
    return false;
#endif
}

bool VulQtDatabase(const QList<QFont>& lettertypen) {
    if (!lezer().joinable() || vuller().joinable() || !QCoreApplication::instance()) return false;
    const platform::DraadVoorrang::Naast naast;
    vuller() = std::jthread([lettertypen] {
        lezer().join();
        // Qt's database lists every family once, for all threads, and keeps the fallback
        // families of a font for all threads as well. The font engines made here are this
        // thread's own and go with it.
        (void)QFontDatabase::families();
        for (const QFont& f : lettertypen)
            (void)QFontMetrics(f).height();
    });
    qAddPostRoutine(wachtOpVuller);
    return true;
}

void Wacht() {
    // (a main thread that measured before the filler had found a font's fallbacks would look for
    // them itself, beside it: waiting for what is left of the same work costs it no more)
    if (vuller().joinable())
        vuller().join();
    else if (lezer().joinable())
        lezer().join();
}

} // namespace LettertypenVooruit
