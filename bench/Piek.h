#pragma once
// Peak resident memory of one run: the high-water mark above what the process held just before
// it ("piek_MiB"). Linux lets a process reset its high-water mark ("5" to clear_refs); memory
// freed by an earlier run is handed back first, so it does not hide this run's peak. The pages of
// files mapped during the run (the administration's file is read through a map) are the system's
// file cache, not the process's own memory: what they add to the resident set is taken off.
#include <QFile>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <malloc.h>

namespace bench {

inline qint64 StatusKiB(const char* veld) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& regel : f.readAll().split('\n'))
        if (regel.startsWith(veld)) return regel.mid(qstrlen(veld)).trimmed().split(' ').value(0).toLongLong();
    return 0;
}
inline void ResetPiek() {
    malloc_trim(0);
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}
struct Piek {
    qint64 voor;
    qint64 bestandVoor = StatusKiB("RssFile:");
    Piek() : voor((ResetPiek(), StatusKiB("VmRSS:"))) {}
    void Meld(benchmark::State& s) {
        const qint64 bestand = std::max<qint64>(StatusKiB("RssFile:") - bestandVoor, 0);
        s.counters["piek_MiB"] = double(StatusKiB("VmHWM:") - voor - bestand) / 1024.0;
    }
};

} // namespace bench
