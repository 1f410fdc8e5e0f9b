#include "Runtime/CoreServices/Memory/LabelFastRoutes.h"

constinit std::atomic<uint8_t> g_LabelFastRoutes[kMemLabelCount] = {};

void SetLabelFastRoute(MemoryLabel label, LabelFastRoute route)
{
    g_LabelFastRoutes[label].store(route, std::memory_order_relaxed);
}

void ClearLabelFastRoutes()
{
    for (std::atomic<uint8_t>& route : g_LabelFastRoutes)
        route.store(kLabelRouteManager, std::memory_order_relaxed);
}
