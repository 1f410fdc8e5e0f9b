#pragma once

#include <cstdint>

class GfxDevice;

// Rendering APIs as the application shell reports its selection.
enum ShellRenderingAPI : int32_t
{
    kShellRenderingAPINone = 0,
    kShellRenderingAPIOpenGLES2 = 2,
    kShellRenderingAPIOpenGLES3 = 3,
    kShellRenderingAPIMetal = 4,
};

// Flags of device creation.
enum GfxDeviceCreationFlags : uint32_t
{
    kGfxCreateThreaded = 0x01,
    kGfxCreateBackendArgument = 0x02,
    kGfxCreateBackendOnly = 0x04,
    kGfxCreateClientWithoutBackend = 0x08,
    kGfxCreateNoRenderThread = 0x10,
    kGfxCreateDontMakeCurrent = 0x20,
};

// The shell and the back ends live around this library and install themselves: the shell
// answers the rendering API it selected, each back end how its device is made (null when it
// cannot be). Unset, the API is none and no device is made.
using SelectedRenderingAPIQuery = int32_t (*)();
using GLESDeviceFactory = GfxDevice* (*)(int32_t rendererCode);
using MetalDeviceFactory = GfxDevice* (*)();
void SetSelectedRenderingAPIQuery(SelectedRenderingAPIQuery query);
void SetGLESDeviceFactory(GLESDeviceFactory factory);
void SetMetalDeviceFactory(MetalDeviceFactory factory);
// What makes the back buffer the active render target once the device exists (the render
// texture layer above installs it).
using ActivateBackBufferFunction = void (*)();
void SetActivateBackBufferFunction(ActivateBackBufferFunction function);

// The renderer code of a shell API: 2 -> 8, 3 -> 11, 4 -> 16, anything else 4 (no back end).
int32_t RendererCodeForShellAPI(int32_t api);
// 8, 11 and 17 make a GLES device, 16 a Metal device, every other code null.
GfxDevice* CreateBackendGfxDevice(int32_t rendererCode, bool creationArgument);

// Graphics start-up: runs the before-device callbacks, creates the back end for the shell's
// API and (unless kGfxCreateDontMakeCurrent) makes it current, then prepares what depends on
// a device. Null when no device could be made; the current device is then left alone.
GfxDevice* InitializeGfxDevice(uint32_t flags);
