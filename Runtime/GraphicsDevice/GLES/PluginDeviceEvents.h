#pragma once

#include <cstdint>

// Graphics-device events for native plug-ins: 0 the device was initialised, 1 it is shutting
// down. The plug-in registry lives with the player loop; until it exists, callbacks register
// here and the renderer code of the last initialise is kept for the plug-in interface.
enum PluginDeviceEvent : int32_t
{
    kPluginDeviceInitialize = 0,
    kPluginDeviceShutdown = 1,
};
using PluginDeviceEventCallback = void (*)(int32_t event, int32_t rendererCode);

void RegisterPluginDeviceEventCallback(PluginDeviceEventCallback callback);
void UnregisterPluginDeviceEventCallback(PluginDeviceEventCallback callback);
void NotifyPluginsOfDeviceEvent(int32_t rendererCode, int32_t event);
int32_t GetPluginRendererCode();
