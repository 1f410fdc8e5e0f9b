/*
 * Keeps an atomic flag per class ID, false until set; IDs outside 0 to kClassIDCount - 1 are
 * ignored when setting and answer false when asked.
 */
#include "Runtime/ObjectModel/IndependentReadClasses.h"

#include <atomic>

#include "Runtime/ObjectModel/Object.h"

namespace
{
std::atomic<bool> gReadsIndependently[kClassIDCount];

bool IsClassID(int classID)
{
    return classID >= 0 && classID < kClassIDCount;
}
}  // namespace

void SetClassReadIndependently(int classID, bool readsIndependently)
{
    // Relaxed order keeps the flag itself atomic but publishes no other data.
    if (IsClassID(classID))
        gReadsIndependently[classID].store(readsIndependently, std::memory_order_relaxed);
}

bool IsClassReadIndependently(int classID)
{
    return IsClassID(classID) && gReadsIndependently[classID].load(std::memory_order_relaxed);
}
