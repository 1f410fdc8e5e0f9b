/*
 * Advances the game's time once per frame and decides how many fixed steps fit into it. Update
 * measures real time, asks NextDynamicTime for the next scaled reading and stores it in the
 * dynamic clock; StepFixedTime then moves the fixed clock towards that reading. The clock that is
 * running is copied into m_ActiveTime for the readers. A reset or scene load sets two flags that
 * make Update skip one frame and then take one nominal step.
 */
#include "Runtime/SceneGraph/TimeManager.h"

#include <cmath>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/PlatformIOS/MonotonicClock.h"

namespace
{
constexpr uint32_t kTimeManagerFieldMetaFlags = 0x800;
constexpr float kSmallestTimeStep = 1e-5f;
constexpr float kMinimumFixedTimestep = 1e-4f;
constexpr float kMaximumFixedTimestep = 10.0f;
constexpr float kMaximumTimeScale = 100.0f;
}

float InverseDeltaTime(float deltaTime)
{
    return deltaTime > kSmallestTimeStep ? 1.0f / deltaTime : 1.0f;
}

TimeManager::TimeManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    m_FixedTime.deltaTime = kDefaultFixedTimestep;
    ResetTime(IsGamePlaying());
}

template <class TransferFunction>
void TimeManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FixedTime.deltaTime, "Fixed Timestep", kTimeManagerFieldMetaFlags);
    transfer.Transfer(m_MaximumTimestep, "Maximum Allowed Timestep", kTimeManagerFieldMetaFlags);
    transfer.Transfer(m_TimeScale, "m_TimeScale", kTimeManagerFieldMetaFlags);
}

ORVEX_IMPLEMENT_OBJECT_CLASS(TimeManager)

void TimeManager::Reset()
{
    Super::Reset();
    m_FixedTime.deltaTime = kDefaultFixedTimestep;
    m_TimeScale = 1.0f;
    m_MaximumTimestep = kDefaultMaximumTimestep;
}

void TimeManager::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    m_FixedTime.inverseDeltaTime = 1.0f / m_FixedTime.deltaTime;
}

void TimeManager::CheckConsistency()
{
    Super::CheckConsistency();
    // Written as negated comparisons so that a stored NaN is repaired too.
    if (!(m_FixedTime.deltaTime >= kMinimumFixedTimestep))
        m_FixedTime.deltaTime = kMinimumFixedTimestep;
    if (m_FixedTime.deltaTime > kMaximumFixedTimestep)
        m_FixedTime.deltaTime = kMaximumFixedTimestep;
    // Done after the fixed step is clamped, because a frame's limit may not be smaller than one
    // fixed step. A stored pair of 0 and 0 ends as 0.0001 for both.
    if (!(m_MaximumTimestep >= m_FixedTime.deltaTime))
        m_MaximumTimestep = m_FixedTime.deltaTime;
    // The after-load step derived this from the unrepaired value (1 / 0 for a stored 0).
    m_FixedTime.inverseDeltaTime = 1.0f / m_FixedTime.deltaTime;
}

void TimeManager::ResetTime(bool primeDelta)
{
    m_DynamicTime.currentTime = 0.0;
    m_DynamicTime.previousTime = 0.0;
    // When primed, readers find a step of 0.02 s and its inverse 50 before the first Update;
    // otherwise both are 0.
    m_DynamicTime.deltaTime = primeDelta ? kNominalStep : 0.0f;
    m_DynamicTime.inverseDeltaTime = primeDelta ? 50.0f : 0.0f;

    m_FixedTime.currentTime = 0.0;
    m_FixedTime.previousTime = 0.0;
    m_FixedTime.inverseDeltaTime = 1.0f / m_FixedTime.deltaTime;

    m_ActiveTime = m_DynamicTime;
    // The two flags work in turn: the next Update only refreshes real time, and the one after it
    // advances by the nominal step without measuring.
    m_SkipNextUpdate = true;
    m_NominalStepNext = true;
    m_FirstFixedStep = true;
    m_FrameCount = 0;
    m_RenderFrameCount = 0;
    m_ZeroTime = m_StartTime = GetMonotonicSeconds();
    m_RealTimeSinceStartup = 0.0;
    m_UnscaledDeltaTime = 0.0;
    m_SceneLoadOffset = 0.0;
}

double TimeManager::NextDynamicTime(double now) const
{
    double current = m_DynamicTime.currentTime;
    if (m_NominalStepNext)
        return current + kNominalStep * m_TimeScale;
    // m_ZeroTime is kept so that now minus it equalled the clock at the last advancing Update;
    // this is the unscaled time since then.
    double elapsed = (now - m_ZeroTime) - current;
    // The limit applies before scaling: a 2 s hitch with a limit of 1/3 s moves the clock by 1/3 s
    // at scale 1 and by 1 s at scale 3.
    if (elapsed > m_MaximumTimestep)
        return current + m_MaximumTimestep * m_TimeScale;
    if (elapsed < kSmallestTimeStep)
        return current + m_TimeScale * kSmallestTimeStep;
    // At real speed the clock is taken from real time itself, so it collects no rounding error.
    if (std::fabs(m_TimeScale - 1.0f) <= 1e-6f)
        return now - m_ZeroTime;
    return current + m_TimeScale * float(elapsed);
}

void TimeManager::Update()
{
    ++m_FrameCount;
    ++m_RenderFrameCount;
    double now = GetMonotonicSeconds();
    double real = now - m_StartTime;
    m_UnscaledDeltaTime = real - m_RealTimeSinceStartup;
    m_RealTimeSinceStartup = real;

    if (m_SkipNextUpdate)
    {
        m_SkipNextUpdate = false;
        return;
    }

    double next = NextDynamicTime(now);
    m_DynamicTime.previousTime = m_DynamicTime.currentTime;
    m_DynamicTime.currentTime = next;
    m_DynamicTime.deltaTime = float(next - m_DynamicTime.previousTime);
    m_DynamicTime.inverseDeltaTime = InverseDeltaTime(m_DynamicTime.deltaTime);
    m_ActiveTime = m_DynamicTime;
    // Rebased so that now - m_ZeroTime equals the clock again; time that was cut off or scaled
    // away is not made up for in the next frame.
    m_ZeroTime = now - next;
    m_NominalStepNext = false;
}

bool TimeManager::StepFixedTime()
{
    double next = m_FixedTime.currentTime + m_FixedTime.deltaTime;
    // With the fixed clock at 0.04 and a step of 0.02, a dynamic time of 0.07 allows 0.06 and then
    // answers false, as 0.08 lies beyond it.
    if (next <= m_DynamicTime.currentTime)
    {
        m_FixedTime.previousTime = m_FixedTime.currentTime;
        if (!m_FirstFixedStep)
            m_FixedTime.currentTime = next;
    }
    else
    {
        // The first step after a reset is granted in any case and does not advance the clock, so
        // it runs at time 0.
        if (!m_FirstFixedStep)
        {
            // Code that runs after the last fixed step reads m_ActiveTime, so the dynamic clock is
            // put back.
            m_ActiveTime = m_DynamicTime;
            return false;
        }
        m_FixedTime.previousTime = m_FixedTime.currentTime;
    }
    m_ActiveTime = m_FixedTime;
    m_FirstFixedStep = false;
    return true;
}

void TimeManager::DidLoadScene()
{
    // Cancels the current reading: at 12.5 s the offset is -12.5, and GetTimeSinceSceneLoad starts
    // from 0.
    m_SceneLoadOffset = -m_DynamicTime.currentTime;
    m_SkipNextUpdate = true;
    m_NominalStepNext = true;
}

void TimeManager::SetTimeScale(float scale)
{
    if (scale >= 0.0f && scale <= kMaximumTimeScale)
        m_TimeScale = scale;
    else
        ErrorString("Time.timeScale is out of range. Needs to be between 0 and 100.");
}

double TimeManager::GetRealtimeSinceStartup() const
{
    return GetMonotonicSeconds() - m_StartTime;
}

TimeManager* GetTimeManagerPtr()
{
    return static_cast<TimeManager*>(GetManagerFromContext(kTimeManager));
}

TimeManager& GetTimeManager()
{
    return *GetTimeManagerPtr();
}
