#pragma once

// The clock of tests that run scripts in scenes built in code (header only, for programs that
// link the scene graph): a manual clock behind a time manager, and a delayed-call manager, in
// their context slots from Start to Stop. Time moves only when the test advances it.

#include <cstdint>

#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Tests/Support/TestPlatform.h"

class SceneFrameClock
{
public:
    // The managers in their slots, and time past the first two steps: the frame after a reset
    // does not advance time, and the nominal first step does.
    void Start()
    {
        m_Time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Time->Reset();
        m_Time->SetMaximumTimestep(100.0f);
        m_Time->ResetTime(true);
        SetManagerInContext(kTimeManager, m_Time);
        m_Calls = static_cast<DelayedCallManager*>(Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kDelayedCallManager, m_Calls);
        Advance(0.1);
        Advance(0.1);
    }

    void Stop()
    {
        SetManagerInContext(kDelayedCallManager, nullptr);
        DeleteObject(m_Calls);
        m_Calls = nullptr;
        SetManagerInContext(kTimeManager, nullptr);
        DeleteObject(m_Time);
        m_Time = nullptr;
    }

    void Advance(double seconds)
    {
        m_Clock.Advance(uint64_t(seconds * 1e9));
        m_Time->Update();
    }

    TimeManager& Time() { return *m_Time; }

private:
    ScopedManualClock m_Clock{1};
    ScopedTimebase m_Timebase{1, 1};
    TimeManager* m_Time = nullptr;
    DelayedCallManager* m_Calls = nullptr;
};
