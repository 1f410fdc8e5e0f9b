/*
 * Keeps one global pair of cube map functions and answers a cube map request by making one,
 * destroying it and returning null.
 */
#include "Runtime/Lighting/GI/Realtime/OrvexGPUTextureAllocator.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"

namespace
{
GICubemapFactory gGICubemapFactory;
}  // namespace

void SetGICubemapFactory(const GICubemapFactory& factory)
{
    gGICubemapFactory = factory;
}

const GICubemapFactory& GetGICubemapFactory()
{
    return gGICubemapFactory;
}

Enlighten::IGpuTexture* OrvexGPUTextureAllocator::CreateDynamicCubemap(int32_t resolution)
{
    Texture* cubemap = gGICubemapFactory.create != nullptr ? gGICubemapFactory.create(resolution) : nullptr;
    if (cubemap == nullptr)
    {
        ErrorString("Error allocating texture for dynamic cubemap.");
        return nullptr;
    }
    if (gGICubemapFactory.destroy != nullptr)
        gGICubemapFactory.destroy(cubemap);
    // Null is returned after a successful creation too, so only the logged error tells a failure
    // apart.
    return nullptr;
}
