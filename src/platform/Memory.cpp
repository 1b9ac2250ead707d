#include "platform/Memory.h"

#include <cstdint>
#include <cstdlib>  // defines __GLIBC__

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace velmora {

#if defined(__linux__) && defined(__GLIBC__)

void PrepareHeapForLargeTables() {
    constexpr std::size_t kStep = std::size_t{64} << 20;  // both full databases fit
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    // File buffers and the row arrays of the tables stay on the heap rather
    // than in mappings of their own.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TOP_PAD, static_cast<int>(kStep));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kStep));
    // A first large block makes the heap grow by itself and the pad.
    void* probe = std::malloc(kStep / 4);
    if (!probe) return;
    auto from = (reinterpret_cast<std::uintptr_t>(probe) + kHugePage - 1) & ~(kHugePage - 1);
    auto to = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    std::free(probe);
}

#else

void PrepareHeapForLargeTables() {}

#endif

}  // namespace velmora
