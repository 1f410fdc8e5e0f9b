#pragma once

#include <cstddef>
#include <vector>

#include "Runtime/ObjectModel/Object.h"

// One node of an object's event-callback list.
struct EventCallbackEntry
{
    void* userData;
    EventCallbackEntry* next;
    ObjectEventCallback callback;
};

// Fixed-size nodes carved from 4096-byte chunks ("EventManager"). No lock of its own: nodes are
// taken and returned on the main thread or under the object registry lock.
class EventCallbackPool
{
public:
    static constexpr size_t kChunkSize = 4096;
    static constexpr size_t kNodesPerChunk = kChunkSize / sizeof(EventCallbackEntry);

    EventCallbackPool() = default;
    ~EventCallbackPool();
    EventCallbackPool(const EventCallbackPool&) = delete;
    EventCallbackPool& operator=(const EventCallbackPool&) = delete;

    EventCallbackEntry* Allocate();
    void Deallocate(EventCallbackEntry* entry);
    size_t GetChunkCount() const { return m_Chunks.size(); }
    const char* GetName() const { return "EventManager"; }

private:
    struct FreeNode
    {
        FreeNode* next;
    };
    void AddChunk();

    FreeNode* m_FreeList = nullptr;
    std::vector<void*> m_Chunks;
};

// The process-wide pool, created and destroyed with the object registry.
EventCallbackPool* GetEventCallbackPool();
