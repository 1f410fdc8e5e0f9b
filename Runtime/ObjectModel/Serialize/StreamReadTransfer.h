#pragma once

#include "Runtime/ObjectModel/Serialize/StreamReadTransferBase.h"

// Reads field values back in visit order from data of the native byte order, with no
// per-field checks: a read past the object is caught by the stream's bounds check and by the
// caller comparing the consumed bytes with the stored size.
class StreamReadTransfer : public StreamReadTransferBase<StreamReadTransfer, false>
{
public:
    explicit StreamReadTransfer(uint32_t flags = 0, MemoryLabel label = kMemBaseObject)
        : StreamReadTransferBase(flags, label)
    {
    }
};
