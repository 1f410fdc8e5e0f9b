/*
 * Hooks real-time GI into the engine's start-up by registering two start-up entries and installing
 * the cube map functions. The small wrappers in the unnamed namespace adapt the GI calls to the
 * signatures those registrations expect.
 */
#include "Runtime/Lighting/GI/Realtime/RealtimeGIModule.h"

#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/Lighting/GI/GITextures.h"
#include "Runtime/Lighting/GI/Realtime/EnlightenRuntimeManager.h"
#include "Runtime/Lighting/GI/Realtime/GIDebugVisualiser.h"
#include "Runtime/Lighting/GI/Realtime/OrvexGPUTextureAllocator.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/TexturesImages/Cubemap.h"

namespace
{
// The manager registers its own clean-up in the engine clean-up list when it starts.
void StartRealtimeGIManager(void*)
{
    InitializeRealtimeGI();
}

void StartGIDebugView(void*)
{
    InitializeGIDebugVisualiser();
}

void StopGIDebugView(void*)
{
    CleanupGIDebugVisualiser();
}

Texture* MakeDynamicGICubemap(int32_t resolution)
{
    return CreateGICubemap(resolution, false);
}

void DestroyDynamicGICubemap(Texture* cubemap)
{
    DestroyObjectImmediate(cubemap, true);
}
}  // namespace

void RegisterRealtimeGIModule()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // No clean-up function is passed here because the manager registers its own; the debug view
    // below has none of its own and needs the pair.
    RegisterInitCleanupPair(&StartRealtimeGIManager, nullptr, 0, nullptr);
    RegisterInitCleanupPair(&StartGIDebugView, &StopGIDebugView, 0, nullptr);
    // The temporary may end with this statement, since SetGICubemapFactory copies both pointers
    // into its global.
    SetGICubemapFactory({&MakeDynamicGICubemap, &DestroyDynamicGICubemap});
}
