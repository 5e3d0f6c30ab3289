#pragma once
// Memory a program is about to fill, taken from the system at once: the pages of a large buffer
// come one fault at a time as they are first written, and a fault costs far more than its share
// of one call that gives them all (a megabyte of a file's writer or a sort's run at a time).

#include <cstddef>

namespace platform {

// The whole pages of [p, p + n) made present and writable; where the system has no such call,
// nothing (they come as they are written). The bytes stay as they were.
void NeemPaginas(void* p, size_t n);

// Asks the system to back the whole 2 MB stretches of [p, p + n) with large pages when they are
// first written: on a virtual machine each small page's first write can cost tens of
// microseconds, and a large page takes one such cost for 512 of them. A hint: where the system
// has no large pages, or none to spare, nothing changes. Call it before the memory is written.
void GrotePaginas(void* p, size_t n);

} // namespace platform
