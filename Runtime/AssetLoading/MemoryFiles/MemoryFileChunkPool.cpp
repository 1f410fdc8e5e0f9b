/*
 * Keeps a small stack of freed chunks behind one mutex so that Take can reuse memory that Give
 * received. The label decides the route in both functions, so a chunk must be given back under the
 * label it was taken with.
 */
#include "Runtime/AssetLoading/MemoryFiles/MemoryFileChunkPool.h"

#include <new>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Threads/Mutex.h"

namespace
{
const MemoryLabel kPooledLabel = kMemFile;

struct SpareChunks
{
    Mutex mutex;
    uint8_t* chunks[MemoryFileChunkPool::kMostSpareChunks] = {};
    size_t count = 0;
};

// Never destroyed: stores released during static destruction may still give chunks back.
SpareChunks& Spares()
{
    // Placement new into static storage registers no destructor, and the static pointer makes the
    // construction happen once, even with several threads calling.
    alignas(SpareChunks) static unsigned char storage[sizeof(SpareChunks)];
    static SpareChunks* spares = new (storage) SpareChunks();
    return *spares;
}

uint8_t* AllocateChunk(MemoryLabel label)
{
    return static_cast<uint8_t*>(ORVEX_MALLOC(label, size_t(MemoryFileChunkPool::kChunkSize)));
}
}

namespace MemoryFileChunkPool
{
uint8_t* Take(MemoryLabel label)
{
    if (label != kPooledLabel)
        return AllocateChunk(label);
    SpareChunks& spares = Spares();
    {
        Mutex::AutoLock lock(spares.mutex);
        // The chunk given back last is handed out first. The lock ends with this block, so a new
        // allocation does not hold up other threads.
        if (spares.count > 0)
            return spares.chunks[--spares.count];
    }
    return AllocateChunk(label);
}

void Give(uint8_t* chunk, MemoryLabel label)
{
    if (chunk == nullptr)
        return;
    if (label == kPooledLabel)
    {
        SpareChunks& spares = Spares();
        Mutex::AutoLock lock(spares.mutex);
        // At most 32 chunks of 65536 bytes, 2 MiB, stay here; further ones are freed below, after
        // the lock is released.
        if (spares.count < kMostSpareChunks)
        {
            spares.chunks[spares.count++] = chunk;
            return;
        }
    }
    FreeLabeled(chunk, label);
}

size_t GetSpareCount()
{
    SpareChunks& spares = Spares();
    Mutex::AutoLock lock(spares.mutex);
    return spares.count;
}

void FreeSpares()
{
    SpareChunks& spares = Spares();
    Mutex::AutoLock lock(spares.mutex);
    // Every spare can be freed under the one label because Give stores no chunk of another label.
    while (spares.count > 0)
        FreeLabeled(spares.chunks[--spares.count], kPooledLabel);
}
}
