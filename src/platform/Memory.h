#pragma once
// Loading the full databases touches some 40 MB of fresh heap memory; with
// 4 KiB pages every first touch of a page is a page fault, and the faults
// cost more than reading the files. Called once at the start of a program,
// before anything large is allocated: the heap then grows in large steps
// that the kernel may back with transparent huge pages (where the system
// allows them on request), and large buffers come from the heap too.
// Elsewhere it does nothing.

namespace velmora {

void PrepareHeapForLargeTables();

}  // namespace velmora
