/*
 * Takes the application from launch to shutdown and keeps the engine's pause and focus state in
 * step with the system's life-cycle calls. Launching sets up the engine without graphics, then the
 * window, view and display; the first activation queues StartOrvex, which brings up graphics, the
 * first scene and the display link. Later activations and resignations work through the shared
 * ShellProcessState, whose flags tell a pause made here from one already in force.
 */
#include "Classes/OrvexAppController.h"

#include <cstdio>

#include "Classes/Orvex/DisplayManager.h"
#include "Classes/ShellGameView.h"
#include "Classes/ShellProcess.h"
#include "Classes/ShellProcessState.h"
#include "Classes/UI/KeyboardDelegate.h"
#include "Classes/Sensors/MotionSensors.h"
#include "Classes/UI/OrvexView.h"
#include "Classes/UI/OrvexViewController.h"
#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/MainBundleInfo.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/Window.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/AppStartup.h"
#include "Runtime/ShellInterface/PendingShellEvents.h"
#include "Runtime/ShellInterface/TouchInput.h"

namespace
{
OrvexAppController* gSharedController = nullptr;

void PrintLifeCycleLine(const char* line)
{
    std::printf("%s\n", line);
    // Flushed at once, so the line is not left in a buffer if the process is ended abruptly.
    std::fflush(stdout);
}
}  // namespace

OrvexAppController::OrvexAppController()
{
    gSharedController = this;
}

OrvexAppController::~OrvexAppController()
{
    // Clears the pointer only if it still names this object, as a controller constructed later
    // will have replaced it.
    if (gSharedController == this)
        gSharedController = nullptr;
    if (ShellGetGameView() == m_OrvexView.get())
        ShellSetGameView(nullptr);
}

OrvexAppController* OrvexAppController::GetShared()
{
    return gSharedController;
}

bool OrvexAppController::WillFinishLaunching()
{
    return true;
}

bool OrvexAppController::DidFinishLaunching()
{
    PrintLifeCycleLine("-> applicationDidFinishLaunching()");
    std::string bundle = m_BundlePath.empty() ? HostGetMainBundlePath() : m_BundlePath;
    AppInitWithoutGraphics(bundle.c_str());
    // The display manager exists before any view.
    DisplayManager::Instance();
    // Sets the order for what follows: the view class is initialized for the chosen API before a
    // view is created, and the display needs both window and view.
    SelectRenderingAPI();
    OrvexRenderingView::InitializeForAPI(m_RenderingAPI);
    m_Window = std::make_unique<HostWindow>(HostGetMainScreenBounds());
    m_OrvexView = CreateOrvexView();
    SetTouchGameView(m_OrvexView.get());
    ShellSetGameView(m_OrvexView.get());
    DisplayManager::Instance()->MainDisplay()->CreateWithWindow(m_Window.get(), m_OrvexView.get());
    CreateUI();
    if (KeyboardDelegate::Existing() == nullptr)
        KeyboardDelegate::Initialize();
    PreStartOrvex();
    return true;
}

void OrvexAppController::DidBecomeActive()
{
    PrintLifeCycleLine("-> applicationDidBecomeActive()");
    ShellProcessState& state = GetShellProcessState();
    if (state.applicationStarted)
    {
        // Undoes only a pause made by WillResignActive. If the game was already paused when it
        // resigned, pausedAtResign is true and it stays paused.
        if (AppIsPaused() && !state.pausedAtResign)
        {
            AppSetPaused(false);
            AppQueueDidResume();
        }
        AppSetFocus(true);
    }
    else if (!state.startRequested)
    {
        // Set when the start is queued, not when it runs, so a second activation in between cannot
        // queue another. The queued call captures this, so the controller must still exist when it
        // runs.
        state.startRequested = true;
        HostRunLoop::Main().Perform([this] { StartOrvex(); });
    }
    state.resignedActive = false;
}

void OrvexAppController::WillResignActive()
{
    PrintLifeCycleLine("-> applicationWillResignActive()");
    ShellProcessState& state = GetShellProcessState();
    if (state.applicationStarted)
    {
        AppSetFocus(false);
        // Read before the pause below; read afterwards it would be true for that pause too, and
        // DidBecomeActive would not resume the game.
        state.pausedAtResign = AppIsPaused();
        int backgroundBehavior = AppBackgroundBehavior();
        // With any other behaviour value the game loses focus but is not paused here.
        if (!state.pausedAtResign && (backgroundBehavior == 0 || backgroundBehavior == 1))
        {
            AppQueueWillPause();
            // One more frame delivers the queued pause message to the scripts.
            Repaint();
            AppSetPaused(true);
        }
    }
    state.resignedActive = true;
}

void OrvexAppController::DidEnterBackground()
{
    PrintLifeCycleLine("-> applicationDidEnterBackground()");
}

void OrvexAppController::WillEnterForeground()
{
    PrintLifeCycleLine("-> applicationWillEnterForeground()");
}

void OrvexAppController::WillTerminate()
{
    PrintLifeCycleLine("-> applicationWillTerminate()");
    ShellStopMotionSensors();
    AppShutdownEngine();
}

void OrvexAppController::DidReceiveMemoryWarning()
{
    PrintLifeCycleLine("WARNING -> applicationDidReceiveMemoryWarning()");
}

void OrvexAppController::StartOrvex()
{
    ShellProcessState& state = GetShellProcessState();
    ShellAssert(!state.applicationStarted, "[OrvexAppController startOrvex:] called after Orvex has been initialized");
    // Should the assert return, this still keeps graphics and the first scene from being set up
    // twice.
    if (state.applicationStarted)
        return;
    AppInitGraphics();
    AppLoadFirstScene();
    ShowGameUI();
    CreateDisplayLink();
    AppSetFocus(true);
}

bool OrvexAppController::IsPaused() const
{
    return AppIsPaused();
}

void OrvexAppController::SetPaused(bool paused)
{
    // Changes the state only; unlike the activation calls, it queues no pause or resume message
    // for the scripts.
    AppSetPaused(paused);
}
