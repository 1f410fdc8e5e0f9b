// The rendering part of the application delegate: the rendering-API choice at launch, the
// display link and its frames, the engine's graphics-ready, present and frame-rate callbacks,
// and the shell functions through which the engine reaches them.
#include <cstdio>

#include "Classes/DisplayLinkInterval.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/GLESGraphicsDevice.h"
#include "Classes/Orvex/GLESHelper.h"
#include "Classes/Orvex/GameCenter.h"
#include "Classes/Orvex/ShellPlatformServicesRegistration.h"
#include "Classes/Orvex/HardwareInfoReporter.h"
#include "Classes/Orvex/MetalGraphicsDevice.h"
#include "Classes/Orvex/MetalHelper.h"
#include "Classes/Orvex/RenderPluginDelegate.h"
#include "Classes/Orvex/WWWConnection.h"
#include "Classes/OrvexAppController.h"
#include "Classes/RenderingAPIChoice.h"
#include "Classes/ShellRendering.h"
#include "Classes/ShellProcess.h"
#include "Classes/UI/KeyboardDelegate.h"
#include "Classes/ShellProcessState.h"
#include "Classes/UI/OrvexView.h"
#include "Platform/EAGL/EAGLContext.h"
#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/RenderingContexts.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/Screen.h"
#include "Runtime/GraphicsDevice/OrvexFrameStats.h"
#include "Runtime/PlatformIOS/DeviceInformation.h"
#include "Runtime/SceneGraph/Player/PlayerLoop.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/AppRendering.h"
#include "Runtime/ShellInterface/ShellCallbacks.h"
#include "Classes/Sensors/GameControllerInput.h"
#include "Classes/Sensors/MotionSensors.h"

namespace
{
// Capacity of the array that SelectRenderingAPI hands to AppGetRenderingAPIs: one slot each for
// Metal, OpenGL ES 3 and OpenGL ES 2, the APIs that can be probed.
constexpr int kMaxAllowedRenderingAPIs = 3;
constexpr const char* kMetalFrameworkPath = "/System/Library/Frameworks/Metal.framework";

const char* RenderingAPIName(RenderingAPI api)
{
    switch (api)
    {
    case apiOpenGLES2:
        return "OpenGL ES 2";
    case apiOpenGLES3:
        return "OpenGL ES 3";
    case apiMetal:
        return "Metal";
    default:
        return "none";
    }
}
}  // namespace

// Loads the framework bundle first, because the device is created from it, and keeps both only on
// full success. A bundle that yields no device is unloaded and its pointer cleared, so
// ShellGetMetalBundle does not hand out an unloaded bundle once the choice has moved on to OpenGL
// ES.
bool OrvexAppController::TryMetal()
{
    m_MetalBundle = HostLoadFrameworkBundle(kMetalFrameworkPath);
    if (m_MetalBundle == nullptr)
        return false;
    m_MetalDevice = HostCreateSystemDefaultMetalDevice(m_MetalBundle);
    if (m_MetalDevice != nullptr)
        return true;
    HostUnloadFrameworkBundle(m_MetalBundle);
    m_MetalBundle = nullptr;
    return false;
}

// Stores the result even on failure: with ES 3 and then ES 2 allowed, a failed ES 3 attempt leaves
// null and the ES 2 attempt overwrites it.
bool OrvexAppController::TryGLES(int version)
{
    m_EAGLContext = HostCreateGLESContext(version);
    return m_EAGLContext != nullptr;
}

// The probes do the real initialisation and leave their bundle, device or context in the members,
// so when ChooseRenderingAPI returns, the winner is already set up. A run that ended with no API
// may be repeated; one that found an API may not.
void OrvexAppController::SelectRenderingAPI()
{
    ShellAssert(!(m_RenderingAPIChosen && m_RenderingAPI != kRenderingAPINone),
                "[OrvexAppController selectRenderingApi] called twice");
    // Tests the asserted condition again, so that if ShellAssert returns, the first choice and its
    // context or device stay in place.
    if (m_RenderingAPIChosen && m_RenderingAPI != kRenderingAPINone)
        return;
    RenderingAPI allowed[kMaxAllowedRenderingAPIs];
    int count = AppGetRenderingAPIs(kMaxAllowedRenderingAPIs, allowed);
    RenderingAPIProbes probes;
    probes.tryMetal = [this] { return TryMetal(); };
    probes.tryGLES = [this](int version) { return TryGLES(version); };
    m_RenderingAPI = ChooseRenderingAPI(allowed, count, GetShellProcessState().systemVersion, probes);
    // Set even when nothing initialised: HasChosenRenderingAPI then answers true while
    // GetChosenRenderingAPI gives none, which is how a headless run differs from one that has not
    // chosen yet.
    m_RenderingAPIChosen = true;
    // Comes after the choice because only the winner's device may be installed. With none, neither
    // is, and CallbackGfxInited later skips the surface set-up.
    if (m_RenderingAPI == apiOpenGLES2 || m_RenderingAPI == apiOpenGLES3)
        InstallGLESGraphicsDevice();
    else if (m_RenderingAPI == apiMetal)
        InstallMetalGraphicsDevice();
    // An extra reason printed ahead of the general headless message below, which follows in this
    // case too.
    if (m_RenderingAPI == kRenderingAPINone && !EAGLContext::IsDisplayAvailable())
        std::printf("-> no EGL display: OpenGL ES needs Mesa's surfaceless EGL platform, which this machine lacks\n");
    if (m_RenderingAPI == kRenderingAPINone)
        std::printf("-> no graphics device: none of the allowed rendering APIs could be initialised; frames run headless\n");
    else
        std::printf("-> rendering API: %s\n", RenderingAPIName(m_RenderingAPI));
    std::fflush(stdout);
}

// Replaces any earlier choice without the called-twice check. It probes nothing and installs no
// graphics device, and it leaves the Metal bundle as it was; the caller keeps the API and the two
// pointers consistent.
void OrvexAppController::AdoptRenderingAPI(RenderingAPI api, void* eaglContext, void* metalDevice)
{
    m_RenderingAPI = api;
    m_RenderingAPIChosen = true;
    m_EAGLContext = eaglContext;
    m_MetalDevice = metalDevice;
}

// For callers that need a working API: the check fails before the choice and also after a headless
// one. Code that must cope with either uses GetChosenRenderingAPI.
RenderingAPI OrvexAppController::GetRenderingAPI() const
{
    ShellAssert(m_RenderingAPIChosen && m_RenderingAPI != kRenderingAPINone,
                "[OrvexAppController renderingAPI] called before [OrvexAppController selectRenderingApi]");
    return m_RenderingAPI;
}

void OrvexAppController::CreateDisplayLink()
{
    // Converts the engine's target rate into a count of display refreshes per tick; 1 means a tick
    // on each refresh, and anything lower is refused by the assertion.
    int interval = DisplayLinkIntervalAtStart(AppGetTargetFrameRate());
    ShellAssert(interval >= 1, "animationFrameInterval >= 1");
    m_DisplayLink = std::make_unique<HostDisplayLink>([this] { RepaintDisplayLink(); });
    m_DisplayLink->SetFrameInterval(interval);
    m_DisplayLink->AddToRunLoop(HostRunLoop::Main());
    // Input is taken once more at the end of each frame only when the link starts out ticking on
    // each refresh and there is a second processor. An interval of 2, or a single processor, turns
    // it off.
    m_AcceptInput = interval == 1 && GetProcessorCount() > 1;
}

// One tick of the link. While the application has resigned active the frame is left out, but the
// link is resumed all the same, so ticks go on and drawing restarts by itself on the first tick
// after the flag clears.
void OrvexAppController::RepaintDisplayLink()
{
    // The link's own refreshes are not counted while the frame runs.
    m_DisplayLink->SetPaused(true);
    if (!GetShellProcessState().resignedActive)
        Repaint();
    // Dereferences the link again after the frame, so nothing run from Repaint may destroy or
    // reset m_DisplayLink.
    m_DisplayLink->SetPaused(false);
}

// The orientation check, the surface check and the keyboard step run even while the engine is
// paused; only the frame itself is skipped. The surface is renewed before RunFrame, which fetches
// the main display's buffers for the engine.
void OrvexAppController::Repaint()
{
    CheckOrientationRequest();
    if (m_OrvexView)
        m_OrvexView->RecreateGLESSurfaceIfNeeded();
    AppKeyboardStep();
    if (!AppIsPaused())
        RunFrame();
}

void OrvexAppController::RunFrame()
{
    AppInputStep();
    // Every display starts its frame (a Metal display takes its drawable), then the engine on
    // the main display's surfaces.
    ShellStartFrameRendering();
    // The buffers are fetched here, on each frame, and not kept: the step above may have given the
    // display a new drawable, and Repaint may have recreated the surface.
    AppStartFrameRendering(ShellGetMainDisplayColorBuffer(), ShellGetMainDisplayDepthBuffer());
    AppPlayerLoop();
    // The displays end their frame before the engine ends its own, so keep this pair in order.
    DisplayManager::Instance()->EndFrameRendering();
    AppEndFrameRendering();
    m_FirstFrameDone = true;
    if (m_AcceptInput)
        HostRunLoop::Main().AcceptInput();
}

// Reached from the engine through notifyGfxInited. The order matters: the surfaces are set up
// first, then the hook lets a derived controller attach its render delegate, and only then is the
// delegate told of the main display. Notifying before the hook would miss a delegate attached
// there.
void OrvexAppController::CallbackGfxInited()
{
    // The surfaces' set-up needs a device of the chosen API; headless there is none.
    if (m_RenderingAPI == apiMetal && m_MetalDevice != nullptr)
        InitRenderingMTL();
    else if ((m_RenderingAPI == apiOpenGLES2 || m_RenderingAPI == apiOpenGLES3) && HasShellGraphicsDevice() &&
             GetCurrentEAGLContext() != nullptr)
        InitRenderingGLES();
    GetShellProcessState().renderingInitialized = true;
    ShouldAttachRenderDelegate();
    DisplayConnection* main = DisplayManager::Instance()->MainDisplay();
    // Stays null when there is no main display or it has no surface, and the notification below is
    // sent even then.
    OrvexDisplaySurfaceBase* mainSurface = main != nullptr ? main->Surface() : nullptr;
    NotifyRenderDelegateMainDisplayInited(mainSurface);
    if (m_OrvexView)
        m_OrvexView->RecreateGLESSurface();
    // Asks the display for its surface again instead of using mainSurface, so that the flag lands
    // on the current one if RecreateGLESSurface replaced it.
    if (main != nullptr && main->Surface() != nullptr)
        main->Surface()->screenshotsEnabled = 1;
}

void OrvexAppController::CallbackPresent(const void* frameStats)
{
    (void)frameStats;
    const ShellProcessState& state = GetShellProcessState();
    // Either flag drops the present alone; the engine has already done its work for the frame.
    if (state.skipPresent || state.resignedActive)
        return;
    DisplayManager::Instance()->Present();
}

void OrvexAppController::CallbackFramerateChange(int rate)
{
    // Before CreateDisplayLink there is no link to adjust and the change is passed over;
    // CreateDisplayLink reads the target rate itself when it runs.
    if (m_DisplayLink)
        m_DisplayLink->SetFrameInterval(DisplayLinkIntervalForRateChange(rate));
}

// The callback table holds plain functions without an object, so this one and its neighbours look
// up the controller on each call and do nothing, or return null or none, when there is none.
void ShellNotifyGfxInited()
{
    if (OrvexAppController* controller = OrvexAppController::GetShared())
        controller->CallbackGfxInited();
}

void ShellPresentFrame(const void* frameStats)
{
    if (OrvexAppController* controller = OrvexAppController::GetShared())
        controller->CallbackPresent(frameStats);
}

void ShellFrameRateChanged(int rate)
{
    if (OrvexAppController* controller = OrvexAppController::GetShared())
        controller->CallbackFramerateChange(rate);
}

int OrvexSelectedRenderingAPI()
{
    OrvexAppController* controller = OrvexAppController::GetShared();
    // Uses the getter without the assertion, so the engine may ask before a choice is made or in a
    // headless run and gets none.
    return controller != nullptr ? controller->GetChosenRenderingAPI() : kRenderingAPINone;
}

void* ShellGetEAGLContext()
{
    OrvexAppController* controller = OrvexAppController::GetShared();
    return controller != nullptr ? controller->GetEAGLContext() : nullptr;
}

void* ShellGetMetalDevice()
{
    OrvexAppController* controller = OrvexAppController::GetShared();
    return controller != nullptr ? controller->GetMetalDevice() : nullptr;
}

void* ShellGetMetalBundle()
{
    OrvexAppController* controller = OrvexAppController::GetShared();
    return controller != nullptr ? controller->GetMetalBundle() : nullptr;
}

// The player loop's timings as the devices' present records carry them.
FrameTimingFigures PlayerFrameTimingFigures()
{
    const PlayerLoopTimings& timings = GetPlayerLoopTimings();
    // Filled by position: the seven tick counts must keep the order of the fields in
    // FrameTimingFigures, and the count of fixed steps stands outside the inner braces.
    return FrameTimingFigures{{timings.fixedBehaviourTicks, timings.physicsTicks, timings.behaviourTicks,
                               timings.delayedCallTicks, timings.skinningTicks, timings.directorTicks,
                               timings.renderingTicks},
                              timings.fixedStepCount};
}

// Fills the table entry by entry, then lets the other shell services install their own hooks. Only
// addresses are stored for the controller's callbacks, so no controller need exist yet.
void InstallShellCallbacks()
{
    SetFrameTimingQuery(&PlayerFrameTimingFigures);
    ShellCallbacks& callbacks = GetShellCallbacks();
    callbacks.requestQuit = &ShellRequestQuit;
    callbacks.notifyGfxInited = &ShellNotifyGfxInited;
    callbacks.presentFrame = &ShellPresentFrame;
    callbacks.frameRateChanged = &ShellFrameRateChanged;
    callbacks.selectedRenderingAPI = &OrvexSelectedRenderingAPI;
    callbacks.keyboardShow = &ShellKeyboardShow;
    callbacks.keyboardCreate = &ShellKeyboardCreate;
    callbacks.keyboardHide = &ShellKeyboardHide;
    callbacks.keyboardSetText = &ShellKeyboardSetText;
    callbacks.keyboardGetText = &ShellKeyboardGetText;
    callbacks.keyboardIsActive = &ShellKeyboardIsActive;
    callbacks.keyboardIsDone = &ShellKeyboardIsDone;
    callbacks.keyboardWasCanceled = &ShellKeyboardWasCanceled;
    callbacks.keyboardSetInputHidden = &ShellKeyboardSetInputHidden;
    callbacks.startMotionSensors = &ShellStartMotionSensors;
    callbacks.updateDeviceMotion = &ShellUpdateDeviceMotion;
    callbacks.touchFrameUpdate = &ShellUpdateGameControllers;
    ShellInitSensorFlags();
    InstallWWWConnectionFunctions();
    InstallHardwareSurveyPlayerHooks();
    InstallGameCenterPlayerHook();
    RegisterShellPlatformServices();
    callbacks.screenCount = [] { return int(ShellDisplayCount()); };
    callbacks.displayRenderSize = [](int displayIndex, int& width, int& height) {
        const std::vector<HostScreen*>& screens = HostGetScreens();
        // The range is tested first because the last test reads screens[displayIndex]. With two
        // screens, 0 and 1 go on to the availability test, while -1 and 2 return false and leave
        // width and height untouched.
        if (displayIndex < 0 || size_t(displayIndex) >= screens.size() || !ShellDisplayAvailable(screens[displayIndex]))
            return false;
        ShellGetDisplayRenderSize(screens[displayIndex], &width, &height);
        return true;
    };
}
