/*
 * Connects the engine's frame loop and device start-up to the OpenGL ES device through function
 * hooks, and takes those hooks out again at shutdown. Installing only registers callbacks; the
 * device comes into being when the shell calls the initialize hook, which also fills the player's
 * frame services. From then on a frame runs through start, display rendering and present, all
 * working on the one device pointer kept here. Shutdown undoes the steps while a usable GL context
 * can still be made current.
 */
#include "Classes/Orvex/GLESGraphicsDevice.h"

#include "Classes/Orvex/GLESDeviceSurfaces.h"
#include "Classes/Orvex/GLESHelper.h"
#include "Classes/ShellRendering.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/DynamicVBO.h"
#include "Runtime/GraphicsDevice/GLES/GLESShellContext.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/InitializeGfxDevice.h"
#include "Runtime/ShellInterface/AppDisplaySurfaces.h"
#include "Runtime/ShellInterface/AppRendering.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/SceneGraph/Screen/Screenshot.h"
#include "Runtime/TexturesImages/RenderTexture.h"

namespace
{
constexpr uint32_t kClearEverything = kGfxClearColor | kGfxClearDepth | kGfxClearStencil;

// Set by CreateDevice and reset by ShutdownGLESGraphicsDevice. Null means no device exists, and
// the frame callbacks then return without doing anything.
GfxDeviceGLES* gDevice = nullptr;

// Screenshots read the frame the display resolved into; a larger-than-screen capture needs
// cameras to render tiles, which do not exist yet, so each tile is the frame as it is.
class ScreenshotDeviceGLES final : public ScreenshotGraphicsDevice
{
public:
    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) override
    {
        // The null test comes first, so a request made without a device answers false and leaves
        // the pixel buffer untouched.
        return gDevice != nullptr && gDevice->CaptureScreenshot(x, y, width, height, rgba);
    }
    void BeginSuperSize(int32_t) override {}
    void RenderSuperSizeTile(int32_t, int32_t, int32_t) override {}
    void EndSuperSize() override {}
};

ScreenshotDeviceGLES gScreenshotDevice;

bool IsGLES(RenderingAPI api)
{
    return api == apiOpenGLES2 || api == apiOpenGLES3;
}

// Counts only cameras that would really draw: an entry whose camera no longer resolves is skipped,
// and so is a disabled one. A display whose cameras are all disabled therefore reports false and
// gets the black clear.
bool HasCameraForDisplay(const RenderManager& manager, int displayIndex)
{
    for (const PPtr<Camera>& entry : manager.GetOnscreenCameras())
    {
        const Camera* camera = entry.Dereference();
        if (camera != nullptr && camera->GetEnabled() && camera->GetTargetDisplay() == displayIndex)
            return true;
    }
    return false;
}

// The display's frame: the cameras drawing into textures first, then those of the display, into
// the back buffer. Without a camera for the display it shows black rather than an old frame.
void RenderMainDisplay(int displayIndex)
{
    // Only display 0 is drawn here; for other indices the call has no effect.
    if (gDevice == nullptr || displayIndex != 0)
        return;
    // Drops any render texture still active, so that the clear below lands in the back buffer and
    // not in that texture.
    RenderTexture::SetActive(nullptr, 0, -1, 0);
    RenderManager* manager = TryGetRenderManager();
    if (manager == nullptr || !HasCameraForDisplay(*manager, displayIndex))
        gDevice->Clear(kClearEverything, ColorRGBAf{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    if (manager == nullptr)
        return;
    // These run even when the display has no camera of its own, since their textures may be used
    // elsewhere.
    manager->RenderOffscreenCameras();
    // An offscreen camera can leave its texture active, so the back buffer is selected again
    // before the display's cameras draw.
    RenderTexture::SetActive(nullptr, 0, -1, 0);
    manager->RenderCameras(displayIndex);
}

void PresentDeviceFrame()
{
    if (gDevice == nullptr)
        return;
    // The device closes its frame before presenting it, pairing with the BeginFrame in
    // StartDeviceFrame.
    gDevice->EndFrame();
    gDevice->PresentFrame();
}

// The current device (the threaded client when rendering is threaded) rewinds its dynamic
// geometry for the next frame.
void EndDynamicGeometryFrame()
{
    // The frame number is cut to 16 bits and wraps: frame 65537 is passed as 1.
    if (GfxDevice* device = GetGfxDevice())
        device->EndDynamicVBOFrame(uint16_t(DynamicVBO::GetFrameNumber()));
}

bool CreateDevice(RenderingAPI api)
{
    // The API is tested first, so no device is made for a non-GLES choice. On either failure
    // nothing has been installed yet and gDevice stays as it was.
    if (!IsGLES(api) || InitializeGfxDevice(0) == nullptr)
        return false;
    gDevice = GetCurrentGfxDeviceGLES();
    InstallGLESDeviceSurfaces(*gDevice);
    SetScreenshotGraphicsDevice(&gScreenshotDevice);
    PlayerFrameServices& services = GetPlayerFrameServices();
    services.renderDisplay = &RenderMainDisplay;
    services.presentFrame = &PresentDeviceFrame;
    services.beginDynamicGeometryFrame = &DynamicVBO::BeginMainThreadFrame;
    services.endDynamicGeometryFrame = &EndDynamicGeometryFrame;
    return true;
}

void StartDeviceFrame(void* colorSurface, void* depthSurface)
{
    if (gDevice == nullptr)
        return;
    // The surfaces are made active before BeginFrame, so the frame opens with them as its target.
    AppSetActiveRenderSurfaces(static_cast<RenderSurfaceBase*>(colorSurface),
                               static_cast<RenderSurfaceBase*>(depthSurface));
    gDevice->BeginFrame();
}

GLESShellContextFunctions ShellContextFunctions()
{
    GLESShellContextFunctions functions;
    functions.getSelectedGLESApi = [] { return int32_t(OrvexSelectedRenderingAPI()); };
    functions.createMasterGraphicsContext = [](int32_t) { return GLESInitContext(); };
    functions.makeMasterGraphicsContextCurrent = [] { return int32_t(GLESMakeDeviceContextCurrent()); };
    functions.clearCurrentGraphicsContext = &GLESClearCurrentContext;
    functions.checkGraphicsContextLost = [](bool* lost) { return int32_t(GLESAnswerFalseFlag(lost)); };
    functions.presentGLESFrame = &GLESPresentFrame;
    return functions;
}
}  // namespace

void InstallGLESGraphicsDevice()
{
    RegisterGfxDeviceGLESFactory();
    SetSelectedRenderingAPIQuery([] { return int32_t(OrvexSelectedRenderingAPI()); });
    SetGLESShellContextFunctions(ShellContextFunctions());
    ShellGraphicsDeviceHooks& hooks = GetShellGraphicsDeviceHooks();
    hooks.initialize = &CreateDevice;
    hooks.startFrameRendering = &StartDeviceFrame;
    // No work hangs on this hook; the device frame is closed in PresentDeviceFrame instead.
    hooks.endFrameRendering = nullptr;
}

void ShutdownGLESGraphicsDevice()
{
    PlayerFrameServices& services = GetPlayerFrameServices();
    // Each service is cleared only if it still holds the function installed here, so a replacement
    // set by someone else survives.
    if (services.renderDisplay == &RenderMainDisplay)
        services.renderDisplay = nullptr;
    if (services.presentFrame == &PresentDeviceFrame)
        services.presentFrame = nullptr;
    if (services.beginDynamicGeometryFrame == &DynamicVBO::BeginMainThreadFrame)
        services.beginDynamicGeometryFrame = nullptr;
    if (services.endDynamicGeometryFrame == &EndDynamicGeometryFrame)
        services.endDynamicGeometryFrame = nullptr;
    SetScreenshotGraphicsDevice(nullptr);
    if (gDevice != nullptr)
    {
        // The displays may be gone with their contexts: the device releases its objects in
        // the master context, which lives as long as the process.
        GLESShellContextFunctions functions = ShellContextFunctions();
        // Only this entry differs from the usual set. It has to be in place before the device is
        // deleted below, because the display's own context may no longer exist.
        functions.makeMasterGraphicsContextCurrent = [] {
            SetCurrentEAGLContext(GLESGetMasterContext());
            return int32_t(1);
        };
        SetGLESShellContextFunctions(functions);
        UninstallGLESDeviceSurfaces();
        // The current device is cleared only when it is this very object; a different current
        // device is left in place.
        if (GetGfxDevice() == gDevice)
            SetGfxDevice(nullptr);
        DeleteLabeled(static_cast<GfxDevice*>(gDevice), kMemGfxDevice);
        gDevice = nullptr;
    }
    ForgetShellGraphicsDevice();
    GetShellGraphicsDeviceHooks() = ShellGraphicsDeviceHooks{};
    SetGLESShellContextFunctions(GLESShellContextFunctions{});
    SetSelectedRenderingAPIQuery(nullptr);
    SetGLESDeviceFactory(nullptr);
}
