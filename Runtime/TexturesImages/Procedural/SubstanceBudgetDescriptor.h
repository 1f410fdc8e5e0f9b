#pragma once

#include <array>
#include <cstdint>

#include "Platform/Substance/SubstanceTypes.h"

// How many processors the kit may compute on: all of them, one, or half.
enum SubstanceBudgetMode : int32_t
{
    kSubstanceBudgetAllProcessors = 0,
    kSubstanceBudgetOneProcessor = 1,
    kSubstanceBudgetHalfProcessors = 2,
};

using SubstanceBudgetDescriptor = std::array<uint8_t, kSubstanceBudgetDescSize>;

// The kit's resource descriptor for a handle record's budget level: one usage code per
// processor slot (9 computes, 1 does not) and the budget in bytes. Activating takes the active
// level's budget (a level without one, answering 1 byte, takes 64 MiB); deactivating takes the
// inactive level's.
SubstanceBudgetDescriptor MakeSubstanceBudgetDescriptor(int32_t budgetMode, int32_t processorCount, int32_t level, bool activate);
