#pragma once

// The player started inside a test or fuzz program, as the player starts it: the runtime, the
// player's classes and managed modules, the persistent manager on a bundle's "Data" folder, the
// global managers, and graphics on a recording device of no real renderer (every program type
// counts as supported, so the scenes' shaders are kept and drawn with). Once per process.

#include <string>

#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/Lighting/LightingClasses.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/Mono/PlayerGameAssemblies.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/AppRendering.h"
#include "Runtime/ShellInterface/AppStartup.h"
#include "Runtime/TexturesImages/TextureClasses.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

namespace in_process_player
{
constexpr int kBackBufferSize = 64;

// Keeps no calls, which over millions of frames would only fill memory.
class ForgetfulDevice : public RecordingGfxDevice
{
public:
    ForgetfulDevice() : RecordingGfxDevice(kGfxRendererNull) {}

    void BeginFrame() override
    {
        ClearCalls();
        RecordingGfxDevice::BeginFrame();
    }
};

inline bool StartRecordingDevice(RenderingAPI)
{
    static ForgetfulDevice device;
    RenderSurface* color = device.AllocRenderSurface(true);
    RenderSurface* depth = device.AllocRenderSurface(false);
    color->width = depth->width = kBackBufferSize;
    color->height = depth->height = kBackBufferSize;
    device.SetBackBufferColorDepthSurface(color, depth);
    device.FreeRenderSurface(color);
    device.FreeRenderSurface(depth);
    SetGfxDevice(&device);
    return true;
}

// The rendering classes and the internal calls, without the modules of physics, audio and the UI.
inline void RegisterRenderingPlayerClasses()
{
    RegisterTextureClasses();
    RegisterShaderAssetClasses();
    RegisterMeshClasses();
    RegisterLightingClasses();
    RegisterCameraRenderingClasses();
    RegisterEngineBindings();
}

// registerClasses registers the native classes and modules (the player's own registration, or
// RegisterRenderingPlayerClasses); registerAssemblies describes the managed assemblies the data's
// scripting manager opens; printHook, when given, takes the console's lines.
inline void StartPlayerEngine(const std::string& bundleFolder, void (*registerClasses)(), void (*registerAssemblies)(),
                              ConsolePrintHook printHook = nullptr)
{
    static char programName[] = "InProcessPlayer";
    static char* arguments[] = {programName, nullptr};
    AppInitRuntime(1, arguments);
    registerClasses();
    SetPlayerGameAssemblyRegistration(registerAssemblies);
    if (printHook != nullptr)
        SetConsolePrintHook(printHook);
    GetShellGraphicsDeviceHooks().initialize = &StartRecordingDevice;
    AppInitWithoutGraphics(bundleFolder.c_str());
    AppInitGraphics();
}

inline void RunFrame()
{
    AppInputStep();
    AppStartFrameRendering(nullptr, nullptr);
    AppPlayerLoop();
    AppEndFrameRendering();
}
}  // namespace in_process_player
