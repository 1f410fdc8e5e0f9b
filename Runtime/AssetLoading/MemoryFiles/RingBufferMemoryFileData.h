#pragma once

#include <vector>

#include "Runtime/AssetLoading/MemoryFiles/MemoryFileData.h"
#include "Runtime/PlatformIOS/Semaphore.h"

// A bounded stream between one writing and one consuming thread. The consumer gives bytes
// back with ReleaseBefore; in blocking mode the writer waits while about eight blocks are
// held ahead of it. Released blocks are reused; beyond eight spares they are given up (64 KiB
// blocks to the memory-file chunk pool).
class RingBufferMemoryFileData : public MemoryFileData
{
public:
    RingBufferMemoryFileData(MemoryLabel label, uint64_t blockSize);
    ~RingBufferMemoryFileData() override;

    bool Lock(void**) override { return false; }
    void Unlock(void*) override {}
    // Copies what is already buffered from the position; never waits.
    uint64_t Read(uint64_t position, uint64_t size, void* destination) override;
    uint64_t Write(uint64_t position, uint64_t size, const void* source) override;
    void SetSize(uint64_t) override {}
    uint64_t GetSize() override;

    // The buffered bytes from the position to the end of its block, read in place: they stay
    // valid until the consumer releases them, so only the consuming thread may ask. Null when
    // nothing is buffered at the position.
    const uint8_t* ReadWindow(uint64_t position, uint64_t& windowSize);

    void SetBlocking(bool blocking);
    // Drops every whole block that ends before the position.
    void ReleaseBefore(uint64_t position);
    // The consumer cannot go on before the stream reaches the position (it needs a piece
    // larger than the blocking limit whole): until then a blocking writer does not wait for room.
    // Also wakes a writer that waits now, so that it looks again.
    void RequireUpTo(uint64_t position);

private:
    // The writable bytes at the position up to the end of its block; null when none.
    uint8_t* WriteWindow(uint64_t position, uint64_t& windowSize);
    uint8_t* NewBlock();
    void FreeBlock(uint8_t* block);

    uint64_t m_BasePosition = 0;
    std::vector<uint8_t*> m_BlocksInUse;
    std::vector<uint8_t*> m_SpareBlocks;
    uint64_t m_BufferedBytes = 0;
    uint64_t m_RequiredEnd = 0;  // the consumer waits until the stream reaches it
    uint64_t m_BlockSize;
    bool m_Closed = false;
    bool m_NonBlocking = true;
    Semaphore m_WriterWakeUp;
};
