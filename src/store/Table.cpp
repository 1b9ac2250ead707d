/*
 * Hands out record identities from one process-wide atomic counter starting at 1.
 */
#include "store/Table.h"

#include <atomic>

namespace velmora {

RecordId NextRecordId() {
    static std::atomic<RecordId> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace velmora
