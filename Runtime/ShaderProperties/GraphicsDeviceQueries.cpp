/*
 * Keeps two replaceable callbacks in atomics, so they can be installed on one thread while another
 * asks.
 */
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"

#include <atomic>

#include "Runtime/PlatformIOS/DeviceInformation.h"
#include "Runtime/ShaderProperties/RendererCodes.h"

namespace
{
std::atomic<CurrentRendererQuery> gRendererQuery{nullptr};
std::atomic<PhysicalMemoryQuery> gPhysicalMemoryQuery{nullptr};
}

void SetCurrentRendererQuery(CurrentRendererQuery query) { gRendererQuery.store(query); }

int32_t GetCurrentRendererCode()
{
    // Loaded once into a local, so the pointer tested is the pointer called even if it is replaced
    // in between.
    CurrentRendererQuery query = gRendererQuery.load();
    return query != nullptr ? query() : kGfxRendererNone;
}

void SetPhysicalMemoryQuery(PhysicalMemoryQuery query) { gPhysicalMemoryQuery.store(query); }

uint32_t QueryPhysicalMemoryMB()
{
    if (PhysicalMemoryQuery query = gPhysicalMemoryQuery.load())
        return query();
    const int memory = GetPhysicalMemoryMB();
    // A negative reading would become a huge unsigned size, so it is reported as unknown.
    return memory > 0 ? uint32_t(memory) : 0;
}
