/*
 * Publishes the renderer query and the device-event registration to plug-ins as a table of
 * function pointers, entered in the interface registry at start-up. Device events come in through
 * DispatchDeviceEvent, which updates the stored renderer id and then invokes the shared listener
 * list.
 */
#include "Runtime/CoreServices/Modules/PluginGraphicsInterface.h"

#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"

namespace
{
int32_t gRendererId = kPluginRendererNone;
IPluginGraphics gGraphicsInterface = {};

void RegisterGraphicsInterface(void*)
{
    gGraphicsInterface = {&PluginGraphics::GetRenderer, &PluginGraphics::RegisterDeviceEventCallback,
                          &PluginGraphics::UnregisterDeviceEventCallback};
    // The registry keeps this address, not a copy, so the table must be a process-wide object.
    GetPluginInterfaceRegistry()->RegisterInterface(&kPluginGraphicsGUID, &gGraphicsInterface);
}

// After the interface map (order -1) exists.
InitCleanupRegistrar gGraphicsInterfaceStartup(&RegisterGraphicsInterface, nullptr, 0, nullptr);
}  // namespace

int32_t PluginGraphics::GetRenderer()
{
    return gRendererId;
}

void PluginGraphics::RegisterDeviceEventCallback(PluginDeviceEventCallback callback)
{
    GetGlobalCallbacks().graphicsDeviceEvent.Register(callback);
}

void PluginGraphics::UnregisterDeviceEventCallback(PluginDeviceEventCallback callback)
{
    GetGlobalCallbacks().graphicsDeviceEvent.Unregister(callback);
}

void PluginGraphics::DispatchDeviceEvent(int eventType, int32_t rendererId)
{
    // Other events leave the id alone, so a listener told of a shutdown can still ask which
    // renderer it was.
    if (eventType == kPluginDeviceEventInitialize)
        gRendererId = rendererId;
    GetGlobalCallbacks().graphicsDeviceEvent.Invoke(eventType);
}
