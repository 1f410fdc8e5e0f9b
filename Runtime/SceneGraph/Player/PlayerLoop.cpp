/*
 * Drives one frame of the player as a fixed sequence of calls into two tables of function
 * pointers: services owned by managers and hooks owned by optional modules. PlayerLoop works out
 * the pace, starts the time frame, steps the uploads and then enters RunFrame under a recursion
 * guard. RunFrame goes through loading, input, fixed steps, script updates, audio and rendering in
 * that order, and null entries are passed over. The phases add their clock ticks to one shared
 * timings record, which is cleared right after the present. The state is plain globals without
 * locks, so the functions belong on one thread.
 */
#include "Runtime/SceneGraph/Player/PlayerLoop.h"

#include <chrono>
#include <thread>

#include "Platform/Host/MachTime.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/MemoryManager.h"
#include "Runtime/CoreServices/Modules/IAudio.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"

namespace
{
constexpr float kMaximumFrameRateForTime = 1000.0f;
constexpr float kDefaultRefreshRate = 60.0f;
// Each mode is a single bit, so the delayed-call service can test its argument as a mask; the loop
// passes one mode per call.
constexpr int kDelayedCallFixedUpdate = 1;
constexpr int kDelayedCallUpdate = 2;
constexpr int kDelayedCallStart = 4;
constexpr int kDelayedCallEndOfFrame = 32;

bool gPlayerLoopRunning = false;
// -1 means no target: with vertical sync off, ComputeFrameRateForTime turns a value of zero or
// below into its cap of 1000.
int gTargetFrameRate = -1;
TargetFrameRateChangedFunction gTargetFrameRateChanged = nullptr;
PlayerLoopTimings gPlayerLoopTimings = {};
int32_t gLastFrameFixedStepCount = 0;

void RunLoopHook(PlayerLoopHooks::Hook hook)
{
    if (hook != nullptr)
        hook();
}

template <class Function, class... Arguments>
void RunService(Function function, Arguments... arguments)
{
    if (function != nullptr)
        function(arguments...);
}

// A missing entry counts as a valid device, so the hooks and displays that depend on this check
// still run when nobody has installed one.
bool IsGraphicsDeviceValid()
{
    const PlayerFrameServices& services = GetPlayerFrameServices();
    return services.graphicsDeviceValid == nullptr || services.graphicsDeviceValid();
}

// Adds the ticks spent between construction and destruction to one accumulator.
class ScopedLoopTimer
{
public:
    explicit ScopedLoopTimer(uint64_t& accumulator) : m_Accumulator(accumulator), m_Start(mach_absolute_time()) {}
    ~ScopedLoopTimer() { m_Accumulator += mach_absolute_time() - m_Start; }
    ScopedLoopTimer(const ScopedLoopTimer&) = delete;
    ScopedLoopTimer& operator=(const ScopedLoopTimer&) = delete;

private:
    // Held by reference, so the accumulator has to outlive the timer; the ones used here are
    // fields of a global.
    uint64_t& m_Accumulator;
    uint64_t m_Start;
};

// Marks the loop as running for a scope and clears the mark on a return as well as on an
// exception. It does not remember the earlier value, so it may be created only while the flag is
// false.
class ScopedRecursionGuard
{
public:
    ScopedRecursionGuard() { gPlayerLoopRunning = true; }
    ~ScopedRecursionGuard() { gPlayerLoopRunning = false; }
    ScopedRecursionGuard(const ScopedRecursionGuard&) = delete;
    ScopedRecursionGuard& operator=(const ScopedRecursionGuard&) = delete;
};

void RunDelayedCalls(int modeMask)
{
    ScopedLoopTimer timer(gPlayerLoopTimings.delayedCallTicks);
    RunService(GetPlayerFrameServices().delayedCallUpdate, modeMask);
}

void TellScreenWherePointerIs()
{
    PlayerFrameServices& services = GetPlayerFrameServices();
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    if (services.setPointerInsideScreen == nullptr || services.mousePosition == nullptr ||
        !services.mousePosition(x, y, width, height))
        return;
    // Both borders count as inside: with a width of 1920, x = 1920 is in and x = 1921 is out.
    services.setPointerInsideScreen(x >= 0.0f && y >= 0.0f && x <= width && y <= height);
}

// Runs as many fixed steps as the time service grants, possibly none. If it grants two and then
// refuses, behaviours and physics run twice in this frame and the count ends at 2. Without the
// service no step runs.
void RunFixedSteps()
{
    PlayerFrameServices& services = GetPlayerFrameServices();
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    int32_t steps = 0;
    while (services.stepFixedTime != nullptr && services.stepFixedTime())
    {
        RunLoopHook(hooks.FixedStepBegin);
        if (steps == 0)
            RunLoopHook(hooks.FirstFixedStep);
        if (IAudio* audio = GetAudioInterface())
            audio->FixedUpdate();
        {
            ScopedLoopTimer timer(gPlayerLoopTimings.fixedBehaviourTicks);
            RunService(services.fixedBehaviourUpdate);
            RunLoopHook(hooks.AfterFixedBehaviours);
        }
        {
            ScopedLoopTimer timer(gPlayerLoopTimings.physicsTicks);
            RunLoopHook(hooks.PhysicsStep);
            RunLoopHook(hooks.Physics2DStep);
        }
        RunLoopHook(hooks.AfterPhysicsStep);
        RunDelayedCalls(kDelayedCallFixedUpdate);
        ++steps;
    }
    // Published once the loop is over, so a hook inside a step still gets the previous frame's
    // number from GetLastFrameFixedStepCount.
    gPlayerLoopTimings.fixedStepCount = steps;
    gLastFrameFixedStepCount = steps;
}

void SendMouseEventsToScripts()
{
    PlayerFrameServices& services = GetPlayerFrameServices();
    if (services.usesOnMouseEvents == nullptr || !services.usesOnMouseEvents() || services.sendMouseEvents == nullptr)
        return;
    if (services.sendMouseEvents(1))
        ForwardEscapedScriptException();
}

void RunBehaviourUpdates()
{
    PlayerFrameServices& services = GetPlayerFrameServices();
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    RunLoopHook(hooks.BeforeBehaviourUpdate);
    {
        ScopedLoopTimer timer(gPlayerLoopTimings.behaviourTicks);
        RunService(services.behaviourUpdate);
        RunLoopHook(hooks.AfterBehaviourUpdate);
    }
    RunDelayedCalls(kDelayedCallUpdate);
    {
        ScopedLoopTimer timer(gPlayerLoopTimings.directorTicks);
        RunLoopHook(hooks.AfterDelayedCalls);
        RunLoopHook(hooks.AfterDelayedCallsLate);
    }
    RunService(services.networkUpdate);
    RunLoopHook(hooks.BeforeLateUpdate);
    {
        ScopedLoopTimer timer(gPlayerLoopTimings.behaviourTicks);
        RunService(services.lateBehaviourUpdate);
        RunLoopHook(hooks.AfterLateUpdate);
    }
    // The same mode comes round a second time after the late updates, so the delayed-call service
    // sees two update passes per frame.
    RunDelayedCalls(kDelayedCallUpdate);
}

// Clears the timings after the present call, so the present entry can still read the finished
// frame's ticks. The clearing happens even when no present entry is installed.
void PresentFrame()
{
    RunService(GetPlayerFrameServices().presentFrame);
    gPlayerLoopTimings = PlayerLoopTimings{};
}

void RenderAndEndFrame()
{
    uint64_t start = mach_absolute_time();
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    RunLoopHook(hooks.BeforeRendering);
    // Passing false keeps the displays from being presented here; PresentFrame does it below,
    // after the end-of-frame calls and the last tick count. With true the frame would be presented
    // twice.
    RenderFrameForAllDisplays(false);
    // These calls fall inside the rendering measurement too, so their time appears in both
    // delayedCallTicks and renderingTicks and the phases cannot simply be summed.
    RunDelayedCalls(kDelayedCallEndOfFrame);
    RunLoopHook(hooks.AfterRendering);
    uint64_t elapsed = mach_absolute_time() - start;
    gPlayerLoopTimings.renderingTicks += elapsed;
    PresentFrame();
}

void RunFrame()
{
    PlayerFrameServices& services = GetPlayerFrameServices();
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    RunService(services.beginDynamicGeometryFrame);
    RunLoopHook(hooks.FrameStart);
    RunService(services.runMainThreadCallbacks);
    TellScreenWherePointerIs();
    RunService(services.updateStreamLoads);
    RunService(services.updatePreloading);
    RunLoopHook(hooks.AfterPreloading);
    RunLoopHook(hooks.CanvasEarlyUpdate);
    RunService(services.inputUpdate);
    RunDelayedCalls(kDelayedCallStart);
    RunService(services.deferredApplicationEvents);
    RunService(services.runMessageQueue);

    RunLoopHook(hooks.BeforeFixedUpdates);
    RunFixedSteps();
    RunLoopHook(hooks.AfterFixedUpdates);
    RunLoopHook(hooks.Physics2DAfterFixedUpdates);

    RunLoopHook(hooks.BeforeUpdate);
    SendMouseEventsToScripts();
    RunBehaviourUpdates();

    // This hook already ran before the input update; it repeats here after the scripts, so its
    // receiver has to cope with two calls per frame.
    RunLoopHook(hooks.CanvasEarlyUpdate);
    RunLoopHook(hooks.CanvasLateUpdate);
    RunLoopHook(hooks.CanvasWillRender);
    if (IAudio* audio = GetAudioInterface())
        audio->Update();
    RunLoopHook(hooks.AfterAudioUpdate);
    if (IsGraphicsDeviceValid())
        RunLoopHook(hooks.BeforeRenderSync);
    RunLoopHook(hooks.ParticleUpdate);
    RunLoopHook(hooks.ProceduralUpdate);
    RunLoopHook(hooks.GlobalIlluminationUpdate);
    RunService(services.runQueuedSendMessages);
    RunService(services.updateManagerUpdate);
    if (IsGraphicsDeviceValid())
    {
        if (IAudio* audio = GetAudioInterface())
            audio->MediaPlayersFrame();
        RunLoopHook(hooks.BeforeRenderDirector);
    }
    RunLoopHook(hooks.CanvasBeforeRender);
    if (HasGlobalJobScheduler())
        ExecuteMainThreadJobs();
    RunLoopHook(hooks.CanvasAfterJobs);

    RenderAndEndFrame();
    // Input moves on only after rendering and the end-of-frame delayed calls, so those still work
    // with the current frame's input.
    RunService(services.inputNextFrame);
    RunService(services.endOfFrameMaintenance);
    RunService(services.endDynamicGeometryFrame);
    MemoryManager::PerformMaintenance(false);
    RunService(services.drainSocialCallbacks);
}
}  // namespace

// Gives the rate as a float and the sync rate as a truncated integer, 0 when vertical sync is off.
// A 60 Hz screen with a count of 2 gives 30 and 30; 59.94 Hz with a count of 1 gives 59.94 and 59.
// A count of 0 with a target of 30 gives 30 and 0, and with a target of -1 it gives 1000 and 0.
FrameRateForTime ComputeFrameRateForTime()
{
    const PlayerFrameServices& services = GetPlayerFrameServices();
    const int vSyncCount = services.qualityVSyncCount != nullptr ? services.qualityVSyncCount() : 0;
    float rate;
    if (vSyncCount >= 1)
    {
        float refreshRate = services.screenRefreshRate != nullptr ? services.screenRefreshRate() : kDefaultRefreshRate;
        if (refreshRate <= 0.0f)
            refreshRate = kDefaultRefreshRate;
        rate = refreshRate / float(vSyncCount);
    }
    else
    {
        rate = float(gTargetFrameRate);
    }
    // Also catches a NaN from a broken refresh rate.
    if (!(rate > 0.0f) || rate > kMaximumFrameRateForTime)
        rate = kMaximumFrameRateForTime;
    return FrameRateForTime{rate, vSyncCount >= 1 ? int(rate) : 0};
}

void PlayerLoop()
{
    const FrameRateForTime pace = ComputeFrameRateForTime();
    RunService(GetPlayerFrameServices().startTimeFrame, pace.frameRate, pace.syncRate);
    RunService(GetPlayerFrameServices().stepAsyncUploads);
    if (gPlayerLoopRunning)
    {
        ErrorString("An abnormal situation has occurred: the PlayerLoop internal function has been called recursively. "
                    "Please contact Customer Support with a sample project so that we can reproduce the problem and "
                    "troubleshoot it.");
        return;
    }
    // Created after the check above: the rejected nested call must leave without a guard, or its
    // destructor would clear the flag while the outer frame is still running.
    ScopedRecursionGuard guard;
    RunFrame();
}

// Draws the display, then its canvas, then its GUI, so later layers are issued over earlier ones.
// An invalid device ends the call before the present as well.
void RenderFrameForAllDisplays(bool present)
{
    if (!IsGraphicsDeviceValid())
    {
        LogString("Skipped rendering frame because GfxDevice is in invalid state (device lost)");
        return;
    }
    // This platform renders only its main display through the loop.
    const int displayIndex = 0;
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    RunService(GetPlayerFrameServices().renderDisplay, displayIndex);
    if (hooks.DisplayCanvasRender != nullptr)
        hooks.DisplayCanvasRender(displayIndex);
    if (hooks.DisplayGUIRender != nullptr)
        hooks.DisplayGUIRender(displayIndex);
    if (present)
        RunService(GetPlayerFrameServices().presentFrame);
}

int GetTargetFrameRate()
{
    return gTargetFrameRate;
}

// The value is stored before the callback runs, so a receiver that asks GetTargetFrameRate gets
// the new one. The callback also fires when the rate has not changed.
void SetTargetFrameRate(int rate)
{
    gTargetFrameRate = rate;
    if (gTargetFrameRateChanged != nullptr)
        gTargetFrameRateChanged(rate);
}

void SetTargetFrameRateChangedFunction(TargetFrameRateChangedFunction function)
{
    gTargetFrameRateChanged = function;
}

const PlayerLoopTimings& GetPlayerLoopTimings()
{
    return gPlayerLoopTimings;
}

int32_t GetLastFrameFixedStepCount()
{
    return gLastFrameFixedStepCount;
}

void SleepBetweenLoadingSteps()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}
