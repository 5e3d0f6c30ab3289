/*
 * Passes madvise only the whole pages inside a buffer, rounding its start up and its end down so
 * that neighbouring memory is left alone.
 */
#include "platform/NieuwePaginas.h"

#include <QtGlobal>
#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace platform {

void NeemPaginas(void* p, size_t n) {
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    static const uintptr_t pagina = uintptr_t(sysconf(_SC_PAGESIZE));
    // With 4096-byte pages, p = 5000 and n = 10000 give 8192 to 12288, one page. A buffer holding
    // no whole page gives tot <= van and no call.
    const uintptr_t van = (uintptr_t(p) + pagina - 1) & ~(pagina - 1);
    const uintptr_t tot = (uintptr_t(p) + n) & ~(pagina - 1);
    // (an older system refuses the call: the pages then come as they are written)
    if (tot > van) ::madvise(reinterpret_cast<void*>(van), tot - van, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(p);
    Q_UNUSED(n);
#endif
}

void GrotePaginas(void* p, size_t n) {
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t groot = uintptr_t(2) << 20;
    const uintptr_t van = (uintptr_t(p) + groot - 1) & ~(groot - 1);
    const uintptr_t tot = (uintptr_t(p) + n) & ~(groot - 1);
    if (tot > van) ::madvise(reinterpret_cast<void*>(van), tot - van, MADV_HUGEPAGE);
#else
    Q_UNUSED(p);
    Q_UNUSED(n);
#endif
}

} // namespace platform
