/*
 * Fills the kit's resource descriptor from a zeroed array: bytes 4 to 35 hold one usage code per
 * slot, and bytes 72 to 79 hold the memory budget. Bytes outside those ranges stay zero.
 */
#include "Runtime/TexturesImages/Procedural/SubstanceBudgetDescriptor.h"

#include <algorithm>
#include <cstring>

#include "Platform/Substance/SubstanceEngine.h"

namespace
{
constexpr size_t kFirstSlotByte = 4;
constexpr int32_t kSlotCount = 32;
constexpr size_t kBudgetByte = 72;
constexpr uint8_t kSlotIdle = 1;
constexpr uint64_t kDefaultActiveBudget = 0x4000000;

bool IsSlotIdle(int32_t budgetMode, int32_t processorCount, int32_t slot)
{
    int32_t processors = std::max(processorCount, 0);
    // With 8 processors, slots 0 to 3 compute; with 1, 0 or a negative count, slot 0 still does.
    if (budgetMode == kSubstanceBudgetHalfProcessors)
        return slot >= std::max(1, processors / 2);
    return budgetMode == kSubstanceBudgetOneProcessor && slot > 0;
}
}  // namespace

SubstanceBudgetDescriptor MakeSubstanceBudgetDescriptor(int32_t budgetMode, int32_t processorCount, int32_t level, bool activate)
{
    SubstanceBudgetDescriptor descriptor{};
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        descriptor[kFirstSlotByte + size_t(slot)] = IsSlotIdle(budgetMode, processorCount, slot) ? kSlotIdle : kSubstanceSlotComputes;
    uint64_t budget = SubstanceMemoryBudgetForLevel(level);
    // Only activation replaces the 1-byte answer; deactivation passes it on unchanged.
    if (activate && budget == 1)
        budget = kDefaultActiveBudget;
    std::memcpy(descriptor.data() + kBudgetByte, &budget, sizeof(budget));
    return descriptor;
}
