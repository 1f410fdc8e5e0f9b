// The UI component base over the real engine: messages by name reach a subclass's override, and
// the destroyed and active tests answer as UI code expects.

#include <gtest/gtest.h>

#include "Managed/UIBase/Tests/UIBaseFixtures.h"
#include "Managed/UIBase/Tests/UITestWorld.h"
#include "Managed/UIBase/UIBaseClasses.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ManagedWrappers.h"

namespace
{
using UIBaseFixtures::EnableRecorder;
using OrvexEngine::EventSystems::UIBehaviour;

class UIBehaviourTest : public UIWorldTest
{
protected:
    static void SetUpTestSuite()
    {
        UITest::StartWorld(UIBaseFixtures::kImage, {&EnableRecorder::Class, &UIBaseFixtures::TweenValues::Class},
                           &RegisterUIBaseClasses);
    }
    void SetUp() override
    {
        UIWorldTest::SetUp();
        UIBaseFixtures::HookLog().clear();
    }
};

TEST_F(UIBehaviourTest, TheEngineCallsTheOverriddenOnEnableAndTheBaseHooksDoNothing)
{
    GameObject& host = MakeGameObject("Host");
    EnableRecorder* recorder = Add<EnableRecorder>(host);
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(UIBaseFixtures::HookLog(), (std::vector<std::string>{"OnEnable"}));

    // Disabling and enabling again: OnDisable is the base's (nothing), OnEnable the override.
    recorder->set_enabled(false);
    recorder->set_enabled(true);
    RunFrame();
    EXPECT_EQ(UIBaseFixtures::HookLog(), (std::vector<std::string>{"OnEnable", "OnEnable"}));
}

TEST_F(UIBehaviourTest, DestroyedComponentReportsDestroyedWhileStillHeld)
{
    GameObject& host = MakeGameObject("Host");
    EnableRecorder* recorder = Add<EnableRecorder>(host);
    EXPECT_FALSE(recorder->IsDestroyed());
    auto* native = static_cast<Object*>(recorder->m_CachedPtr);
    DestroyObjectImmediate(native, false);
    EXPECT_TRUE(recorder->IsDestroyed());
}

TEST_F(UIBehaviourTest, IsActiveNeedsAnEnabledComponentOnAnActiveObject)
{
    GameObject& host = MakeGameObject("Host");
    EnableRecorder* recorder = Add<EnableRecorder>(host);
    EXPECT_TRUE(UIBehaviour::IsActiveVirtual(recorder));
    host.SetActive(false);
    EXPECT_TRUE(recorder->get_enabled());
    EXPECT_FALSE(UIBehaviour::IsActiveVirtual(recorder));
    host.SetActive(true);
    recorder->set_enabled(false);
    EXPECT_FALSE(UIBehaviour::IsActiveVirtual(recorder));
}
}
