#include "shell/LettertypenVooruit.h"

#include "platform/DraadVoorrang.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <dlfcn.h>
#endif

namespace LettertypenVooruit {

namespace Zijbaan = platform::DraadVoorrang::Zijbaan;

namespace {
// The read runs on the start's side lane, and so does the filling after it. Whether this start's
// read was given to it, and whether its filling was.
bool gelezen = false;
bool gevuld = false;

void sluitBaan() {
    // The lane's font engines go with its thread, before the application object's fonts do.
    Zijbaan::Sluit();
    gelezen = false;
}
} // namespace

bool Start() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (gelezen) return true;
    // fontconfig is Qt's own dependency: looked up among the libraries already loaded, so the
    // program names no library of its own for it. Its first FcInit reads the configuration, a
    // later one (Qt's) finds it read.
    using FcInit = int (*)();
    const auto init = reinterpret_cast<FcInit>(::dlsym(RTLD_DEFAULT, "FcInit"));
    if (!init) return false;
    // The lane is begun here, first of the start's threads; the main thread waits for the read
    // before its first text, and keeps its core meanwhile.
    gelezen = Zijbaan::Begin([init] { init(); });
    gevuld = false;
    return gelezen;
#else
    return false;
#endif
}

bool VulQtDatabase(const QList<QFont>& lettertypen) {
    if (!gelezen || gevuld || !QCoreApplication::instance()) return false;
    // Qt's database lists every family once, for all threads, and keeps the fallback families of a
    // font for all threads as well. The font engines made here are the lane's own.
    gevuld = Zijbaan::Geef([lettertypen] {
        (void)QFontDatabase::families();
        for (const QFont& f : lettertypen)
            (void)QFontMetrics(f).height();
    });
    if (gevuld) qAddPostRoutine(sluitBaan);
    return gevuld;
}

void Wacht() {
    // (a main thread that measured before the filling had found a font's fallbacks would look for
    // them itself, beside it: waiting for what is left of the same work costs it no more)
    if (gelezen) Zijbaan::Wacht();
}

} // namespace LettertypenVooruit
