#pragma once

#include <cstddef>
#include <cstdint>

// A block sink: the written stream as a sequence of equal-sized blocks, one locked at a time.
class CacheWriterBase
{
public:
    virtual ~CacheWriterBase() = default;

    // Told the final length of the stream; true on success.
    virtual bool FinishWriting(size_t size) = 0;
    // Kept for the shape of the sink interface; every sink of this build answers false.
    virtual bool CompletedWriting() { return false; }
    virtual void LockBlock(int32_t block, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockBlock(int32_t block) = 0;
    virtual size_t GetBlockSize() const = 0;
    virtual const char* GetPath() const = 0;
    virtual size_t GetLength() const = 0;
    virtual void* GetAddressOfMemory();
};
