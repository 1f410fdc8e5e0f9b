/*
 * Keeps the hooks that the shell and the back ends install, and runs graphics start-up through
 * them. The shell's API becomes a renderer code, the code selects a factory, and the new device is
 * then made current and set up. The setters only store a function pointer, so a hook has to be
 * installed before the start-up that is to use it.
 */
#include "Runtime/GraphicsDevice/InitializeGfxDevice.h"

#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/RendererCodes.h"

namespace
{
SelectedRenderingAPIQuery gRenderingAPIQuery = nullptr;
GLESDeviceFactory gGLESFactory = nullptr;
MetalDeviceFactory gMetalFactory = nullptr;
ActivateBackBufferFunction gActivateBackBuffer = nullptr;
}  // namespace

void SetSelectedRenderingAPIQuery(SelectedRenderingAPIQuery query)
{
    gRenderingAPIQuery = query;
}

void SetGLESDeviceFactory(GLESDeviceFactory factory)
{
    gGLESFactory = factory;
}

void SetMetalDeviceFactory(MetalDeviceFactory factory)
{
    gMetalFactory = factory;
}

void SetActivateBackBufferFunction(ActivateBackBufferFunction function)
{
    gActivateBackBuffer = function;
}

int32_t RendererCodeForShellAPI(int32_t api)
{
    switch (api)
    {
        case kShellRenderingAPIOpenGLES2:
            return kGfxRendererOpenGLES20;
        case kShellRenderingAPIOpenGLES3:
            return kGfxRendererOpenGLES3x;
        case kShellRenderingAPIMetal:
            return kGfxRendererMetal;
        default:
            return kGfxRendererNull;
    }
}

GfxDevice* CreateBackendGfxDevice(int32_t rendererCode, bool creationArgument)
{
    (void)creationArgument;
    // A factory that was not installed and one that fails both give null, so the caller cannot
    // tell them apart.
    if (IsGLRendererFamily(rendererCode))
        return gGLESFactory != nullptr ? gGLESFactory(rendererCode) : nullptr;
    if (rendererCode == kGfxRendererMetal)
        return gMetalFactory != nullptr ? gMetalFactory() : nullptr;
    return nullptr;
}

GfxDevice* InitializeGfxDevice(uint32_t flags)
{
    // Runs before the API is queried, and even if no device results, so a callback can still
    // install hooks.
    GetGlobalCallbacks().beforeGraphicsDeviceCreated.Invoke();

    // Start-up always drives the back end directly, threaded or not: no device client and no
    // render thread come into being here.
    const int32_t api = gRenderingAPIQuery != nullptr ? gRenderingAPIQuery() : kShellRenderingAPINone;
    GfxDevice* device =
        CreateBackendGfxDevice(RendererCodeForShellAPI(api), (flags & kGfxCreateBackendArgument) != 0);
    if (device == nullptr)
        return nullptr;
    // The flag skips only this step; the preparation below runs either way.
    if ((flags & kGfxCreateDontMakeCurrent) == 0)
        SetGfxDevice(device);

    GetEffectiveColorSpace();
    GetGraphicsCaps().InitDeferredSupport();
    CreateTextureIDMap();
    // Optional, and last, when the device and its texture ID map have been set up.
    if (gActivateBackBuffer != nullptr)
        gActivateBackBuffer();
    return device;
}
