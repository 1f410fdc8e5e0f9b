#pragma once

#include <cstdint>

#include "Runtime/ObjectModel/GameManager.h"

// One clock reading.
struct TimeRecord
{
    double currentTime = 0.0;
    double previousTime = 0.0;
    float deltaTime = 0.0f;
    float inverseDeltaTime = 0.0f;
};

// 1 / dt, or 1 for steps too small to divide by.
float InverseDeltaTime(float deltaTime);

// The game's clocks: a dynamic clock that follows real time once per frame (scaled and limited
// per frame), a fixed clock stepped in whole fixed steps by the player loop, and the active clock
// every reader uses, which copies whichever of the two is running.
class TimeManager : public GlobalGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(TimeManager, GlobalGameManager, 5)
public:
    static constexpr float kDefaultFixedTimestep = 0.02f;
    static constexpr float kDefaultMaximumTimestep = 1.0f / 3.0f;
    // Steps after a reset, a scene load or a pause change: loading time never reaches game time.
    static constexpr float kNominalStep = 0.02f;

    TimeManager(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;

    void ResetTime(bool primeDelta);
    // Once per frame, right after frame pacing.
    void Update();
    // True while one more fixed step is due; the player loop runs one step per true answer.
    bool StepFixedTime();
    void DidChangePause() { m_NominalStepNext = true; }
    void DidLoadScene();
    // Refuses (with an error) values outside 0 to 100, NaN included.
    void SetTimeScale(float scale);
    double GetRealtimeSinceStartup() const;

    // Readers.
    double GetCurTime() const { return m_ActiveTime.currentTime; }
    double GetTimeSinceSceneLoad() const { return m_ActiveTime.currentTime + m_SceneLoadOffset; }
    float GetDeltaTime() const { return m_ActiveTime.deltaTime; }
    float GetInvDeltaTime() const { return m_ActiveTime.inverseDeltaTime; }
    double GetUnscaledTime() const { return m_RealTimeSinceStartup; }
    double GetUnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    float GetTimeScale() const { return m_TimeScale; }
    int32_t GetFrameCount() const { return m_FrameCount; }
    int32_t GetRenderFrameCount() const { return m_RenderFrameCount; }
    const TimeRecord& GetActiveClock() const { return m_ActiveTime; }
    const TimeRecord& GetFixedClock() const { return m_FixedTime; }
    const TimeRecord& GetDynamicClock() const { return m_DynamicTime; }
    float GetFixedDeltaTime() const { return m_FixedTime.deltaTime; }
    void SetFixedDeltaTime(float step) { m_FixedTime.deltaTime = step; }
    float GetMaximumTimestep() const { return m_MaximumTimestep; }
    void SetMaximumTimestep(float step) { m_MaximumTimestep = step; }

private:
    double NextDynamicTime(double now) const;

    TimeRecord m_FixedTime;
    TimeRecord m_DynamicTime;
    TimeRecord m_ActiveTime;
    bool m_SkipNextUpdate = false;
    bool m_NominalStepNext = false;
    bool m_FirstFixedStep = false;
    int32_t m_FrameCount = 0;
    int32_t m_RenderFrameCount = 0;
    double m_ZeroTime = 0.0;
    double m_StartTime = 0.0;
    double m_SceneLoadOffset = 0.0;
    double m_RealTimeSinceStartup = 0.0;
    double m_UnscaledDeltaTime = 0.0;
    float m_TimeScale = 0.0f;
    float m_MaximumTimestep = 0.0f;
};

// The manager in its context slot; null before the global managers exist.
TimeManager* GetTimeManagerPtr();
TimeManager& GetTimeManager();
