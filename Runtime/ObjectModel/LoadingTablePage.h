#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

class Object;

// A load's table of queued objects keeps its slots in pages of a fixed number each, so that
// the pages emptied by taking the load's objects out in instance-ID order can be given back one
// by one. Slot n is at page n / kLoadingTablePageSlots, place n % kLoadingTablePageSlots.
constexpr int kLoadingTablePageShift = 10;
constexpr size_t kLoadingTablePageSlots = size_t(1) << kLoadingTablePageShift;

// The slot of an instance ID in a run of slots, one per even ID, whose first slot has the ID
// given, and one past every slot for any other: the ID's offset from the first, turned right by
// one, is its slot when the offset is even and at least 2^31 when it is odd (or the ID lies
// before the first), so that one unsigned comparison against the slot count tells both.
inline uint32_t SlotFromInstanceID(int32_t instanceID, uint32_t firstInstanceID)
{
    return std::rotr(uint32_t(instanceID) - firstInstanceID, 1);
}

// The table's pages: for each, its slots' object pointers, and apart from them their state words
// (ThreadedActivationEntry.h), twelve bytes a slot in all. No objects: no table.
struct LoadingTablePages
{
    Object** const* objects = nullptr;
    uint32_t* const* states = nullptr;

    Object*& ObjectAt(size_t slot) const { return objects[PageOf(slot)][PlaceOf(slot)]; }
    uint32_t& StateAt(size_t slot) const { return states[PageOf(slot)][PlaceOf(slot)]; }

    static size_t PageOf(size_t slot) { return slot >> kLoadingTablePageShift; }
    static size_t PlaceOf(size_t slot) { return slot & (kLoadingTablePageSlots - 1); }
};
