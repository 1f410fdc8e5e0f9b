#pragma once

#include <cstdint>

// Entry points a native plug-in may export.
using PluginDeviceEventFunction = void (*)(void* device, int32_t rendererType, int32_t eventType);
using PluginRenderEventFunction = void (*)(int32_t eventID);
using PluginDefinitionsFunction = int32_t (*)(void** definitions);

struct NativePluginRecord
{
    PluginDeviceEventFunction deviceEvent;
    PluginRenderEventFunction renderEvent;
    PluginDefinitionsFunction definitions;
};

constexpr int32_t kGraphicsDeviceEventInitialize = 0;
constexpr int32_t kGraphicsDeviceEventShutdown = 1;

void SendDeviceEventToPlugins(void* device, int32_t rendererType, int32_t eventType);
// Only with a graphics device (device non-null); the device prepares and restores its state
// around each plug-in call through the two optional functions.
void SendRenderEventToPlugins(void* device, int32_t eventID);
using PluginRenderEventStateFunction = void (*)(void* device);
void SetPluginRenderEventStateFunctions(PluginRenderEventStateFunction before, PluginRenderEventStateFunction after);

// Calls visit with each loaded plug-in's render-event entry (null when it exports none), in load
// order; the shape the graphics device walks when a script issues a plug-in event.
void ForEachPluginRenderEntry(void (*visit)(void* context, PluginRenderEventFunction renderEvent), void* context);

int32_t GetPluginCount();
int32_t CallPluginDefinitions(int32_t index, void** definitions);
// The renderer type recorded at the device's initialisation event.
int32_t GetPluginRendererType();
