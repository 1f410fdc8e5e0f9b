/*
 * Makes and frees the position array in the kit's allocator, and ties both parts of a probe set to
 * one destructor.
 */
#include "Runtime/Lighting/GI/Realtime/ProbeSetData.h"

#include <new>

#include "Platform/Enlighten/GeoAllocator.h"

ProbeSetPositions* CreateProbeSetPositions()
{
    void* memory = Geo::AnsiAllocator::Allocate(sizeof(ProbeSetPositions), "ProbeSetPositions");
    return memory != nullptr ? new (memory) ProbeSetPositions(kMemDynamicArray) : nullptr;
}

void DestroyProbeSetPositions(ProbeSetPositions* positions)
{
    if (positions == nullptr)
        return;
    // Free only takes back the block, so the array's destructor has to run first.
    positions->~ProbeSetPositions();
    Geo::AnsiAllocator::Free(positions);
}

ProbeSetData::~ProbeSetData()
{
    Enlighten::DestroyPrecomputedObject(probeSet);
    DestroyProbeSetPositions(positions);
}
