/*
 * Keeps a process-wide list of plug-in callbacks without duplicates and passes device events to
 * them in order of registration.
 */
#include "Runtime/GraphicsDevice/GLES/PluginDeviceEvents.h"

#include <algorithm>
#include <vector>

namespace
{
std::vector<PluginDeviceEventCallback>& Callbacks()
{
    static std::vector<PluginDeviceEventCallback> callbacks;
    return callbacks;
}
int32_t gRendererCode = 0;
}  // namespace

void RegisterPluginDeviceEventCallback(PluginDeviceEventCallback callback)
{
    if (callback != nullptr && std::find(Callbacks().begin(), Callbacks().end(), callback) == Callbacks().end())
        Callbacks().push_back(callback);
}

void UnregisterPluginDeviceEventCallback(PluginDeviceEventCallback callback)
{
    std::vector<PluginDeviceEventCallback>& callbacks = Callbacks();
    callbacks.erase(std::remove(callbacks.begin(), callbacks.end(), callback), callbacks.end());
}

void NotifyPluginsOfDeviceEvent(int32_t rendererCode, int32_t event)
{
    // Only an initialise changes the stored code, so it still reads the same after a shutdown.
    if (event == kPluginDeviceInitialize)
        gRendererCode = rendererCode;
    // Iterates over a copy, so a callback may register or unregister callbacks without
    // invalidating the loop; such changes count from the next event.
    const std::vector<PluginDeviceEventCallback> callbacks = Callbacks();
    for (PluginDeviceEventCallback callback : callbacks)
        callback(event, rendererCode);
}

int32_t GetPluginRendererCode() { return gRendererCode; }
