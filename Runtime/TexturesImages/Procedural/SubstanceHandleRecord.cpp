/*
 * Manages the lifetime of a linked handle record, from labelled allocation to the last release.
 * Whichever thread drops the last reference tears down the engine handle first, then any bytes the
 * record owns, then the record itself.
 */
#include "Runtime/TexturesImages/Procedural/SubstanceHandleRecord.h"

#include "Platform/Substance/SubstanceEngine.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/TexturesImages/Procedural/SubstanceSystem.h"

#include <cstring>

// The count starts at zero, so a holder must call AddRef before its matching Release.
SubstanceHandleRecord* SubstanceHandleRecord::Create()
{
    return NewLabeled<SubstanceHandleRecord>(kMemSubstance);
}

void SubstanceHandleRecord::Release()
{
    // fetch_sub returns the count before the decrement: 2 means another holder remains, 1 means
    // this was the last.
    if (referenceCount.fetch_sub(1, std::memory_order_seq_cst) != 1)
        return;
    if (engineHandle != nullptr)
    {
        // With a queue the release goes through it, which forgets the handle's materials and
        // budget and waits for the worker's batch when called from the main thread.
        if (SubstanceSystem* system = GetSubstanceSystem())
        {
            system->OnHandleReleased(this);
            system->ReleaseHandle(engineHandle);
        }
        else
        {
            substanceHandleRelease(engineHandle);
        }
    }
    if (!packageOwned && linkedBytes != nullptr)
        FreeLabeled(const_cast<uint8_t*>(linkedBytes), kMemSubstance);
    DeleteLabeled(this, kMemSubstance);
}

bool SubstanceHandleRecord::CopyLinkedBytes(const uint8_t* bytes, size_t size)
{
    void* copy = AllocateLabeledWithOptions(size, 32, kMemSubstance, kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__);
    // A failed allocation returns before any field changes.
    if (copy == nullptr)
    {
        ErrorString("Could not allocate memory for Substance linked data");
        return false;
    }
    std::memcpy(copy, bytes, size);
    linkedBytes = static_cast<const uint8_t*>(copy);
    // Marks the copy as the record's own, so the last Release frees it.
    packageOwned = false;
    return true;
}
