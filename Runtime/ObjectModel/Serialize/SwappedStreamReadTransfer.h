#pragma once

#include "Runtime/ObjectModel/Serialize/StreamReadTransferBase.h"

// Like StreamReadTransfer, for data of the other byte order: every 2-, 4- and 8-byte scalar
// is reversed as a whole (an int64 is not two swapped halves); bytes and text are not.
class SwappedStreamReadTransfer : public StreamReadTransferBase<SwappedStreamReadTransfer, true>
{
public:
    explicit SwappedStreamReadTransfer(uint32_t flags = kTransferOptionSwapEndianess, MemoryLabel label = kMemBaseObject)
        : StreamReadTransferBase(flags, label)
    {
    }

    // A single reversed 4-byte value at the cursor.
    void TransferUInt32(uint32_t& value) { ReadScalar(value); }
};
