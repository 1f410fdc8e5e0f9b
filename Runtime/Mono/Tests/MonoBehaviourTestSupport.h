#pragma once

// A scene built in code for the script component tests: game objects with recording scripts,
// a time manager on a manual clock, a delayed-call manager, and one call per player frame.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/Tests/RecordingScripts.h"
#include "Runtime/Mono/Tests/ScriptingTestSupport.h"
#include "Runtime/ObjectModel/BehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TestPlatform.h"

using Log = std::vector<std::string>;

class MonoBehaviourTest : public ScriptingTest
{
protected:
    static void SetUpTestSuite()
    {
        ScriptingTest::SetUpTestSuite();
        MonoFixture::RegisterRecordingScripts();
        // The core class table sees the stand-ins registered above.
        LogCapture quiet;
        FillCoreScriptingClasses();
        GetMonoManager().RebuildClassIDTables();
    }
    // The run-time script assets made for the classes added here.
    static void TearDownTestSuite()
    {
        for (const char* name : {"Recorder", "FailingAwake", "AbstractScript", "CoroutineHost", "Mover", "BaseMover"})
            if (MonoScript* script = FindScriptByClass(FixtureClass(name)))
                DeleteObject(script);
    }
    void SetUp() override
    {
        ScriptingTest::SetUp();
        MonoFixture::Recordings() = {};
        m_Time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Time->Reset();
        m_Time->SetMaximumTimestep(100.0f);
        m_Time->ResetTime(true);
        SetManagerInContext(kTimeManager, m_Time);
        m_Calls = static_cast<DelayedCallManager*>(Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kDelayedCallManager, m_Calls);
        AdvanceTime(0.1);  // the frame after a reset does not advance time
        AdvanceTime(0.1);  // the nominal first step; from here each frame is a tenth of a second
    }
    void TearDown() override
    {
        for (int id : m_CreatedIDs)
            if (Object* gameObject = Object::IDToPointer(id))
                DestroyObjectImmediate(gameObject, true);
        SetManagerInContext(kDelayedCallManager, nullptr);
        DeleteObject(m_Calls);
        SetManagerInContext(kTimeManager, nullptr);
        DeleteObject(m_Time);
        MonoFixture::Recordings() = {};
        ScriptingTest::TearDown();
    }

    void AdvanceTime(double seconds)
    {
        m_Clock.Advance(uint64_t(seconds * 1e9));
        m_Time->Update();
    }

    GameObject& MakeGameObject(const char* name, bool active = true)
    {
        GameObject* gameObject = CreateGameObjectWithTransform(name);
        if (!active)
            gameObject->SetActive(false);
        m_CreatedIDs.push_back(gameObject->GetInstanceID());
        return *gameObject;
    }

    static MonoBehaviour* AddScript(GameObject& gameObject, const char* className)
    {
        ScriptingObjectPtr wrapper = AddComponentByManagedType(gameObject, ScriptingClassGetReflectionType(FixtureClass(className)));
        return static_cast<MonoBehaviour*>(GetNativePointerFromManagedObject(wrapper));
    }

    // One player frame of a tenth of a second: fixed steps with their delayed calls, then the
    // dynamic calls, updates and late updates.
    void RunFrame(int fixedSteps)
    {
        AdvanceTime(0.1);
        for (int step = 0; step < fixedSteps; ++step)
        {
            GetDelayedCallManager().Update(kRunFixedFrameRate);
            GetFixedBehaviourManager().Update();
        }
        GetDelayedCallManager().Update(kRunDynamicFrameRate);
        GetBehaviourManager().Update();
        GetLateBehaviourManager().Update();
    }

    static Log TakeLog()
    {
        Log log = std::move(MonoFixture::Recordings().entries);
        MonoFixture::Recordings().entries.clear();
        return log;
    }

private:
    ScopedManualClock m_Clock{1};
    ScopedTimebase m_Timebase{1, 1};
    TimeManager* m_Time = nullptr;
    DelayedCallManager* m_Calls = nullptr;
    std::vector<int> m_CreatedIDs;
};
