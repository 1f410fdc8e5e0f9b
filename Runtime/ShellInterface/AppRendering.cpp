/*
 * Links the shell's choice of rendering API to the graphics device behind the installed hooks.
 * InitializeShellGraphicsDevice records in `gHasDevice` whether a device was made, and the frame
 * calls reach their hooks just while that flag is set.
 */
#include "Runtime/ShellInterface/AppRendering.h"

#include "Runtime/ShellInterface/ShellCallbacks.h"
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"

namespace
{
ShellGraphicsDeviceHooks gDeviceHooks = {};
bool gHasDevice = false;
}  // namespace

ShellGraphicsDeviceHooks& GetShellGraphicsDeviceHooks()
{
    return gDeviceHooks;
}

int AppGetRenderingAPIs(int maxCount, RenderingAPI* apis)
{
    const BuildSettings* buildSettings = FindBuildSettings();
    static const std::vector<int32_t> kNoRenderers;
    return RenderingAPIsFromRendererList(buildSettings != nullptr ? buildSettings->m_GraphicsAPIs : kNoRenderers,
                                         maxCount, apis);
}

RenderingAPI AppGetRenderingAPI()
{
    int (*selected)() = GetShellCallbacks().selectedRenderingAPI;
    return selected != nullptr ? RenderingAPI(selected()) : kRenderingAPINone;
}

bool InitializeShellGraphicsDevice(RenderingAPI api)
{
    // Success without a device: `gHasDevice` is not touched, so HasShellGraphicsDevice can still
    // answer false after this returned true.
    if (gDeviceHooks.initialize == nullptr)
        return true;
    gHasDevice = gDeviceHooks.initialize(api);
    return gHasDevice;
}

bool HasShellGraphicsDevice()
{
    return gHasDevice;
}

void ForgetShellGraphicsDevice()
{
    // Clears the flag alone; the hooks stay installed, so a later initialise can make a device
    // again.
    gHasDevice = false;
}

void AppStartFrameRendering(void* colorSurface, void* depthSurface)
{
    if (gHasDevice && gDeviceHooks.startFrameRendering != nullptr)
        gDeviceHooks.startFrameRendering(colorSurface, depthSurface);
}

void AppEndFrameRendering()
{
    if (gHasDevice && gDeviceHooks.endFrameRendering != nullptr)
        gDeviceHooks.endFrameRendering();
}
