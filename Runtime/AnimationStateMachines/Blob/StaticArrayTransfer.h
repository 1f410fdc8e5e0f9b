#pragma once

// Transfer of a fixed-capacity array stored as a counted one ("staticvector"): the record holds
// the full capacity in memory, the writer stores every entry, and a reader keeps at most the
// capacity. A stored count above the capacity is read through and the surplus dropped, so the
// stream stays in step; a count that cannot fit in the bytes left marks the stream corrupt and
// nothing is read. Elements hold no links, so no allocator is needed.

#include <cstddef>
#include <cstdint>

#include "Runtime/AnimationStateMachines/Blob/BlobTransfer.h"

namespace kinetra
{
template <class TF, class E, size_t N>
void TransferStaticArray(TF& transfer, E (&elements)[N], const char* name)
{
    using namespace blobtransfer;
    if constexpr (kRemaps<TF>)
    {
        return;
    }
    else if constexpr (kDescribes<TF>)
    {
        transfer.BeginTransfer(name, kCommonStringStaticvector, &elements, 0);
        transfer.BeginArrayTransfer(kCommonStringArray, kCommonStringArray, 0);
        E prototype{};
        transfer.Transfer(prototype, kCommonStringData);
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
    }
    else if constexpr (std::is_same_v<TF, StreamWriteTransfer>)
    {
        uint32_t stored = static_cast<uint32_t>(N);
        transfer.Transfer(stored, kCommonStringSize);
        for (E& element : elements)
            transfer.Transfer(element, kCommonStringData);
    }
    else if constexpr (kStreamedRead<TF>)
    {
        uint32_t stored = 0;
        transfer.Transfer(stored, kCommonStringSize);
        if (!transfer.GetStream().CheckBytesLeft(uint64_t(stored) * MinimumStoredSize<E>()))
            return;
        for (uint32_t i = 0; i < stored; ++i)
        {
            E surplus{};
            transfer.Transfer(i < N ? elements[i] : surplus, kCommonStringData);
        }
    }
    else
    {
        static_assert(kChecked<TF>, "an unknown transfer visitor");
        const int found = transfer.BeginTransfer(name, kCommonStringStaticvector, nullptr, false);
        if (found == 0)
            return;
        int32_t stored = 0;
        if (found < 0 || transfer.BeginArrayTransfer(kCommonStringArray, kCommonStringArray, stored) == 0)
        {
            transfer.EndTransfer();
            return;
        }
        if (CheckedCountFits(transfer, stored, MinimumStoredSize<E>()))
        {
            for (int32_t i = 0; i < stored; ++i)
            {
                E surplus{};
                transfer.Transfer(static_cast<size_t>(i) < N ? elements[i] : surplus, kCommonStringData);
            }
        }
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
    }
}
}  // namespace kinetra
