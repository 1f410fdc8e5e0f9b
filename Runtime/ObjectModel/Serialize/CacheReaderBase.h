#pragma once

#include <cstddef>
#include <cstdint>

// A block source: data seen as a sequence of equal-sized blocks, one made addressable at a
// time. The last block may be shorter; a block past the data may come back empty.
class CacheReaderBase
{
public:
    virtual ~CacheReaderBase() = default;

    // Copies size bytes starting at the absolute position, past the block cache where the
    // source can; false when the source could not supply them.
    virtual bool ReadRange(void* destination, size_t position, size_t size) = 0;
    // A block the source cannot supply (past the data, or a failed read) comes back empty,
    // never with stale bytes.
    virtual void LockBlock(int32_t block, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockBlock(int32_t block) = 0;
    virtual size_t GetBlockSize() const = 0;
    // Names the data in messages only.
    virtual const char* GetPath() const = 0;
    virtual size_t GetLength() const = 0;
    virtual void* GetAddressOfMemory();
};
