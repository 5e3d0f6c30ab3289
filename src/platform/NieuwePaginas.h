#pragma once
// Memory a program is about to fill, taken from the system at once: the pages of a large buffer
// come one fault at a time as they are first written, and a fault costs far more than its share
// of one call that gives them all (a megabyte of a file's writer or a sort's run at a time).

#include <QtGlobal>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace platform {

// The whole pages of [p, p + n) made present and writable; where the system has no such call,
// nothing (they come as they are written). The bytes stay as they were.
void NeemPaginas(void* p, size_t n);

// Asks the system to back the whole 2 MB stretches of [p, p + n) with large pages when they are
// first written: on a virtual machine each small page's first write can cost tens of
// microseconds, and a large page takes one such cost for 512 of them. A hint: where the system
// has no large pages, or none to spare, nothing changes. Call it before the memory is written.
void GrotePaginas(void* p, size_t n);

// An allocator for a large buffer filled once: from 2 MB on, a whole number of large pages set on
// their boundary (a buffer from the plain heap starts anywhere, and up to its first 2 MB stay in
// small pages), advised as GrotePaginas advises; a smaller one as the heap gives it.
template <class T>
struct GrootGeheugen {
    using value_type = T;
    static constexpr size_t Groot = size_t(2) << 20;
    GrootGeheugen() = default;
    template <class U>
    GrootGeheugen(const GrootGeheugen<U>&) {}
    T* allocate(size_t n) {
        const size_t bytes = n * sizeof(T);
#ifdef Q_OS_LINUX
        // (memory from aligned_alloc goes back with free, as the heap's does)
        const size_t heel = (bytes + Groot - 1) / Groot * Groot;
        void* p = bytes >= Groot ? std::aligned_alloc(Groot, heel) : std::malloc(bytes);
        if (p && bytes >= Groot) GrotePaginas(p, heel);
#else
        void* p = std::malloc(bytes);
#endif
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t) { std::free(p); }
    template <class U>
    bool operator==(const GrootGeheugen<U>&) const { return true; }
};

} // namespace platform
