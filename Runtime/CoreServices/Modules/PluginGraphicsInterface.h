#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Modules/PluginInterfaceRegistry.h"

// The graphics interface the engine registers for plug-ins: the active renderer and the
// device events (initialised, shut down, ...).
using PluginDeviceEventCallback = void (*)(int eventType);

struct IPluginGraphics
{
    int32_t (*GetRenderer)();
    void (*RegisterDeviceEventCallback)(PluginDeviceEventCallback callback);
    void (*UnregisterDeviceEventCallback)(PluginDeviceEventCallback callback);
};

constexpr PluginInterfaceGUID kPluginGraphicsGUID = {0x7CBA0A9CA4DDB544ull, 0x8C5AD4926EB17B11ull};
// The renderer id before any device was initialised.
constexpr int32_t kPluginRendererNone = 4;
constexpr int kPluginDeviceEventInitialize = 0;

namespace PluginGraphics
{
int32_t GetRenderer();
// At most kMaxCallback, shared with the engine's own device-event listeners.
void RegisterDeviceEventCallback(PluginDeviceEventCallback callback);
void UnregisterDeviceEventCallback(PluginDeviceEventCallback callback);
// The player's device-event step calls this first, then its per-plug-in event functions. The
// initialise event records the renderer before anyone hears of it.
void DispatchDeviceEvent(int eventType, int32_t rendererId);
}  // namespace PluginGraphics
