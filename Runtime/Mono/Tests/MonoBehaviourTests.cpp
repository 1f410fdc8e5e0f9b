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
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TestPlatform.h"

namespace
{
using Log = std::vector<std::string>;

class MonoBehaviourTest : public ScriptingTest
{
protected:
    static void SetUpTestSuite()
    {
        ScriptingTest::SetUpTestSuite();
        MonoFixture::RegisterRecordingScripts();
    }
    // The run-time script assets made for the classes added here.
    static void TearDownTestSuite()
    {
        for (const char* name : {"Recorder", "FailingAwake", "AbstractScript", "Spawner"})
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
        AdvanceTime(0.1);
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

TEST_F(MonoBehaviourTest, MessagesArriveInLifecycleOrder)
{
    GameObject& player = MakeGameObject("Player");
    MonoBehaviour* script = AddScript(player, "Recorder");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(TakeLog(), (Log{"Player.Awake", "Player.OnEnable"}));

    RunFrame(2);
    EXPECT_EQ(TakeLog(), (Log{"Player.Start", "Player.FixedUpdate", "Player.FixedUpdate", "Player.Update", "Player.LateUpdate"}));
    RunFrame(0);
    EXPECT_EQ(TakeLog(), (Log{"Player.Update", "Player.LateUpdate"}));

    // A re-enable sends OnEnable again, never Awake or Start.
    script->SetEnabled(false);
    RunFrame(1);
    script->SetEnabled(true);
    RunFrame(0);
    EXPECT_EQ(TakeLog(), (Log{"Player.OnDisable", "Player.OnEnable", "Player.Update", "Player.LateUpdate"}));

    DestroyObjectImmediate(script, true);
    EXPECT_EQ(TakeLog(), (Log{"Player.OnDisable", "Player.OnDestroy"}));
    RunFrame(1);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(MonoBehaviourTest, InactiveGameObjectGetsNothingAndNoDestroyWithoutAwake)
{
    GameObject& sleeper = MakeGameObject("Sleeper", false);
    MonoBehaviour* script = AddScript(sleeper, "Recorder");
    ASSERT_NE(script, nullptr);
    RunFrame(1);
    EXPECT_TRUE(TakeLog().empty());
    DestroyObjectImmediate(&sleeper, true);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(MonoBehaviourTest, DisabledComponentOnActiveObjectAwakesAtLoadWithoutEnable)
{
    GameObject& host = MakeGameObject("Host", false);
    MonoBehaviour* script = AddScript(host, "Recorder");
    ASSERT_NE(script, nullptr);
    script->SetEnabled(false);
    host.SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"Host.Awake"}));
    RunFrame(1);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(MonoBehaviourTest, BehaviourEnabledDuringAnotherUpdateStartsAtTheNextPass)
{
    GameObject& first = MakeGameObject("First");
    GameObject& second = MakeGameObject("Second", false);
    AddScript(first, "Recorder");
    AddScript(second, "Recorder");
    RunFrame(0);
    TakeLog();
    MonoFixture::Recordings().onRecord = [&](MonoBehaviour& behaviour, const std::string& message) {
        if (&*behaviour.GetGameObject() == &first && message == "Update")
            second.SetActive(true);
    };
    RunFrame(0);
    MonoFixture::Recordings().onRecord = nullptr;
    // The late-update list takes it in the same frame; its first update-type call starts it.
    EXPECT_EQ(TakeLog(), (Log{"First.Update", "Second.Awake", "Second.OnEnable", "First.LateUpdate", "Second.Start",
                              "Second.LateUpdate"}));
    RunFrame(0);
    EXPECT_EQ(TakeLog(), (Log{"First.Update", "Second.Update", "First.LateUpdate", "Second.LateUpdate"}));
}

TEST_F(MonoBehaviourTest, ExceptionInAwakeDisablesOnlyThatBehaviour)
{
    GameObject& broken = MakeGameObject("Broken");
    GameObject& healthy = MakeGameObject("Healthy");
    LogCapture log;
    MonoBehaviour* failing = AddScript(broken, "FailingAwake");
    AddScript(healthy, "Recorder");
    ASSERT_NE(failing, nullptr);
    EXPECT_FALSE(failing->GetEnabled());
    EXPECT_TRUE(log.ContainsSubstring("awake failed"));
    RunFrame(1);
    EXPECT_EQ(TakeLog(), (Log{"Broken.Awake", "Broken.OnDisable", "Healthy.Awake", "Healthy.OnEnable", "Healthy.Start", "Healthy.FixedUpdate",
                              "Healthy.Update", "Healthy.LateUpdate"}));
}

TEST_F(MonoBehaviourTest, DisabledInAwakeGetsNoEnableNorUpdates)
{
    GameObject& host = MakeGameObject("Host");
    MonoFixture::Recordings().onRecord = [](MonoBehaviour& behaviour, const std::string& message) {
        if (message == "Awake")
            behaviour.SetEnabled(false);
    };
    AddScript(host, "Recorder");
    MonoFixture::Recordings().onRecord = nullptr;
    RunFrame(1);
    EXPECT_EQ(TakeLog(), (Log{"Host.Awake", "Host.OnDisable"}));
}

TEST_F(MonoBehaviourTest, ScriptChecksRefuseClassesThatCannotBeComponents)
{
    GameObject& host = MakeGameObject("Host");
    LogCapture log;
    EXPECT_EQ(AddScript(host, "AbstractScript"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("The class named 'MonoFixture.AbstractScript' is abstract. The script class can't be abstract!"));
    EXPECT_EQ(host.GetComponentCount(), 1);
}

TEST_F(MonoBehaviourTest, NamesFollowTheGameObjectOrTheOwnName)
{
    GameObject& host = MakeGameObject("Host");
    MonoBehaviour* attached = AddScript(host, "Recorder");
    ASSERT_NE(attached, nullptr);
    attached->SetName("Renamed");
    EXPECT_STREQ(host.GetName(), "Renamed");
    EXPECT_EQ(attached->GetScriptClassName(), "Recorder");
    EXPECT_EQ(attached->GetScriptFullClassName(), "MonoFixture.Recorder");

    auto* loose = static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    loose->SetName("Loose");
    EXPECT_STREQ(loose->GetName(), "Loose");
    EXPECT_EQ(loose->GetScriptType(), -1);
    DestroyObjectImmediate(loose, true);
}

TEST_F(MonoBehaviourTest, CopyScriptFromTakesTheScriptOrTheClass)
{
    GameObject& host = MakeGameObject("Host");
    MonoBehaviour* source = AddScript(host, "Recorder");
    ASSERT_NE(source, nullptr);
    auto* byScript = static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    byScript->CopyScriptFrom(*source);
    EXPECT_EQ(byScript->GetScript(), source->GetScript());
    EXPECT_TRUE(byScript->HasInstance());
    EXPECT_NE(byScript->GetInstance(), source->GetInstance());

    // A source bound to its class alone hands over the class; the script reference stays empty.
    auto* byClass = static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* classOnly = static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    classOnly->SetScriptClass(FixtureClass("BaseMover"), nullptr);
    EXPECT_TRUE(classOnly->GetScript().IsNull());
    byClass->CopyScriptFrom(*classOnly);
    EXPECT_EQ(byClass->GetClass(), FixtureClass("BaseMover"));
    EXPECT_TRUE(byClass->HasInstance());
    for (MonoBehaviour* behaviour : {byScript, byClass, classOnly})
        DestroyObjectImmediate(behaviour, true);
}
}  // namespace
