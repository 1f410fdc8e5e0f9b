#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

struct SubstanceHandle;

// The linked bytes and the kit engine handle shared by every material linked in one linking
// call, with the materials' and requests' references. Made with Create (under "Substance",
// aligned to 32); the last Release releases the engine handle, frees the linked bytes unless the
// package owns them, and frees the record. The counts are atomic with full barriers: the last
// release may run on the processing worker as well as on the main thread.
struct alignas(32) SubstanceHandleRecord
{
    const uint8_t* linkedBytes = nullptr;
    SubstanceHandle* engineHandle = nullptr;
    std::atomic<int32_t> referenceCount{0};
    std::atomic<int32_t> pendingComputations{0};
    bool packageOwned = false;
    int32_t activeBudgetLevel = 0;
    int32_t inactiveBudgetLevel = 4;

    static SubstanceHandleRecord* Create();

    void AddRef() { referenceCount.fetch_add(1, std::memory_order_seq_cst); }
    void Release();
    void IncrementPending() { pendingComputations.fetch_add(1, std::memory_order_seq_cst); }
    void DecrementPending() { pendingComputations.fetch_sub(1, std::memory_order_seq_cst); }

    // Takes a copy of `bytes` as the record's own linked bytes; false when the copy cannot be
    // allocated (logged), the record then holding none.
    bool CopyLinkedBytes(const uint8_t* bytes, size_t size);
};
