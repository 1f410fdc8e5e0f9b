#pragma once

#include <cstddef>

#include "Runtime/ObjectModel/ThreadedActivationEntry.h"

// A load's table of queued objects keeps its slots in pages of a fixed number each, so that
// the pages emptied by taking the load's objects out in instance-ID order can be given back one
// by one. Slot n is at page n / kLoadingTablePageSlots, place n % kLoadingTablePageSlots.
constexpr int kLoadingTablePageShift = 10;
constexpr size_t kLoadingTablePageSlots = size_t(1) << kLoadingTablePageShift;

inline ThreadedActivationEntry& LoadingTableSlot(ThreadedActivationEntry* const* pages, size_t slot)
{
    return pages[slot >> kLoadingTablePageShift][slot & (kLoadingTablePageSlots - 1)];
}
