#pragma once

#include "Runtime/CoreServices/Utilities/MemoryPool.h"
#include "Runtime/ObjectModel/Object.h"

// One node of an object's event-callback list.
struct EventCallbackEntry
{
    void* userData;
    EventCallbackEntry* next;
    ObjectEventCallback callback;
};

// The "EventManager" pool of event-callback nodes: 24-byte blocks in 4096-byte chunks. No lock of
// its own: nodes are taken and returned on the main thread or under the object registry lock.
class EventCallbackPool : public MemoryPool
{
public:
    EventCallbackPool()
        : MemoryPool(true, "EventManager", int(sizeof(EventCallbackEntry)), 4096, kMemPoolAlloc, 16)
    {
    }

    EventCallbackEntry* AllocateEntry() { return static_cast<EventCallbackEntry*>(AllocateBlock()); }
};

// The process-wide pool, created and destroyed by the start-up initialisers and clean-ups.
EventCallbackPool* GetEventCallbackPool();
