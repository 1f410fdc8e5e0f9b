#pragma once

#include "Runtime/ShellInterface/RenderingAPI.h"

// The rendering side of the shell-to-engine boundary: the allowed APIs, the chosen one, and
// the graphics device's frame calls. The graphics layer installs its device hooks; until it
// does the engine runs headless: no device, frames run and draw nothing.
struct ShellGraphicsDeviceHooks
{
    // Creates the device for the API; false when it cannot.
    bool (*initialize)(RenderingAPI api);
    void (*startFrameRendering)(void* colorSurface, void* depthSurface);
    void (*endFrameRendering)();
};
ShellGraphicsDeviceHooks& GetShellGraphicsDeviceHooks();

// The build settings' allowed APIs (RenderingAPIsFromRendererList); OpenGL ES 2 alone before
// the build settings are loaded.
int AppGetRenderingAPIs(int maxCount, RenderingAPI* apis);
// The shell's choice.
RenderingAPI AppGetRenderingAPI();

// With device hooks, their device for the API; without, the headless device (always made).
bool InitializeShellGraphicsDevice(RenderingAPI api);
bool HasShellGraphicsDevice();
// The device is gone (destroyed by the graphics layer): frames run headless again.
void ForgetShellGraphicsDevice();

void AppStartFrameRendering(void* colorSurface, void* depthSurface);
void AppEndFrameRendering();
