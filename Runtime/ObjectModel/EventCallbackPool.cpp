/*
 * Holds the process-wide pool for event-callback nodes, created at start-up, and checks at compile
 * time that a node fills its 24-byte block.
 */
#include "Runtime/ObjectModel/EventCallbackPool.h"

#include "Runtime/CoreServices/Startup/RuntimeStatic.h"

static_assert(sizeof(EventCallbackEntry) == 24, "event callback nodes are 24-byte pool blocks");

namespace
{
RuntimeStatic<EventCallbackPool> gEventCallbackPool(kMemManager, 16, "EventManager", nullptr,
                                                    kRuntimeStaticCreateAtStartup, 0);
}

EventCallbackPool* GetEventCallbackPool()
{
    return gEventCallbackPool.Get();
}
