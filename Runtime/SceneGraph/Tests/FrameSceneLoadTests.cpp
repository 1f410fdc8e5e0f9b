#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/GameObjectQueries.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/SceneGraph/Player/PlayerLoop.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/SceneGraph/Player/PlayerManagerWiring.h"
#include "Runtime/SceneGraph/Scenes/AsyncOperation.h"
#include "Runtime/SceneGraph/Scenes/PreloadOperationQueue.h"
#include "Runtime/SceneGraph/Tests/SceneGraphTestSupport.h"
#include "Runtime/SceneGraph/Tests/SceneManagerTestSupport.h"

namespace
{
using Names = std::vector<std::string>;

int gFrame = 0;
std::function<void()> gDuringScriptUpdate;

void RunScriptUpdate()
{
    if (gDuringScriptUpdate)
        gDuringScriptUpdate();
}

struct Completion
{
    std::string scene;
    int frame;
    bool operator==(const Completion& other) const { return scene == other.scene && frame == other.frame; }
};

std::vector<Completion>& Completions()
{
    static std::vector<Completion> completions;
    return completions;
}

void RecordCompletion(Object*, void* sceneName)
{
    Completions().push_back({static_cast<const char*>(sceneName), gFrame});
}

// Frames of the player loop with the scene-graph services wired as the player wires them; scripts'
// load requests are made from the behaviour update. "Start" is loaded before the first frame.
class FrameSceneLoadTest : public SceneManagerTest
{
protected:
    void SetUp() override
    {
        SceneManagerTest::SetUp();
        m_BuildSettings = InstallBuildSettings({"Assets/Start.scene", "Assets/Forest.scene", "Assets/Cave.scene"});
        WriteLevelFile(0, "StartRoot", 0.25f);
        WriteLevelFile(1, "ForestRoot", 0.5f);
        WriteLevelFile(2, "CaveRoot", 0.75f);
        m_SavedServices = GetPlayerFrameServices();
        m_SavedHooks = GetPlayerLoopHooks();
        GetPlayerFrameServices() = PlayerFrameServices{};
        GetPlayerLoopHooks() = PlayerLoopHooks{};
        InstallSceneGraphFrameServices();
        GetPlayerFrameServices().behaviourUpdate = &RunScriptUpdate;
        gFrame = 0;
        gDuringScriptUpdate = nullptr;
        Completions().clear();

        ASSERT_NE(Manager().LoadScene("Assets/Start.scene", "level0", "sharedassets0.assets", 0, kSceneLoadSingle),
                  nullptr);
        // The coroutine that waits must survive the single loads it waits for.
        Transform* waiter = NewTransformObject("Waiter");
        ASSERT_TRUE(Manager().DontDestroyOnLoad(waiter));
        m_Waiter = waiter->GetGameObject();
    }

    void TearDown() override
    {
        GetPreloadOperationQueue().Shutdown();
        for (AsyncOperation* operation : m_Operations)
            operation->Release();
        gDuringScriptUpdate = nullptr;
        GetPlayerFrameServices() = m_SavedServices;
        GetPlayerLoopHooks() = m_SavedHooks;
        SetCameraEnabledFunction(nullptr);
        SceneManagerTest::TearDown();
    }

    // The next frame; `duringUpdate` runs in its script update.
    void RunFrame(std::function<void()> duringUpdate = nullptr)
    {
        ++gFrame;
        gDuringScriptUpdate = std::move(duringUpdate);
        PlayerLoop();
        gDuringScriptUpdate = nullptr;
    }

    AsyncOperation* AskToLoad(const char* sceneName, bool additive, bool immediate)
    {
        AsyncOperation* operation = Manager().LoadSceneByNameOrIndex(sceneName, -1, additive, immediate);
        EXPECT_NE(operation, nullptr);
        if (operation == nullptr)
            return nullptr;
        operation->SetCoroutineCallback(&RecordCompletion, m_Waiter, const_cast<char*>(sceneName), nullptr);
        m_Operations.push_back(operation);
        return operation;
    }

    AsyncOperation* AskToLoadDuringNextFrame(const char* sceneName, bool additive, bool immediate = false)
    {
        AsyncOperation* operation = nullptr;
        RunFrame([&] { operation = AskToLoad(sceneName, additive, immediate); });
        return operation;
    }

    Names SceneNames()
    {
        Names names;
        for (int i = 0; i < Manager().GetSceneCount(); ++i)
            names.push_back(Manager().GetSceneAt(i)->GetName());
        return names;
    }

    std::string ActiveSceneName()
    {
        RuntimeScene* active = Manager().GetActiveScene();
        return active != nullptr ? active->GetName() : "(none)";
    }

    RuntimeScene* SceneNamed(const std::string& name)
    {
        for (int i = 0; i < Manager().GetSceneCount(); ++i)
        {
            if (Manager().GetSceneAt(i)->GetName() == name)
                return Manager().GetSceneAt(i);
        }
        return nullptr;
    }

    PlayerFrameServices m_SavedServices;
    PlayerLoopHooks m_SavedHooks;
    GameObject* m_Waiter = nullptr;
    std::vector<AsyncOperation*> m_Operations;
};

struct FrameLoadCase
{
    const char* name;
    bool additive;
    bool immediate;
    int integratedFrame;   // the request is made in frame 1
    Names scenesAfter;
    const char* activeAfter;
};

class FrameLoadModeTest : public FrameSceneLoadTest, public testing::WithParamInterface<FrameLoadCase>
{
};
}  // namespace

// A background load is read in the frame after the request and activates one frame later; an
// immediate one completes in the frame after the request.
TEST_P(FrameLoadModeTest, ALoadAskedForDuringAFrameIntegratesInTheFrameItsModeGives)
{
    const FrameLoadCase& c = GetParam();
    AsyncOperation* operation = AskToLoadDuringNextFrame("Forest", c.additive, c.immediate);
    ASSERT_NE(operation, nullptr);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(operation->GetProgress(), 0.0f);
    EXPECT_EQ(SceneNamed("Forest")->GetLoadState(), kSceneLoading);

    while (gFrame < c.integratedFrame - 1)
    {
        RunFrame();
        EXPECT_FALSE(operation->IsDone());
        EXPECT_FLOAT_EQ(operation->GetProgress(), 0.9f);
        EXPECT_EQ(SceneNames(), (Names{"Start", "Forest"}));
        EXPECT_EQ(SceneNamed("Forest")->GetLoadState(), kSceneLoading);
        EXPECT_EQ(ActiveSceneName(), "Start");
        EXPECT_EQ(RootNames(*SceneNamed("Start")), Names{"StartRoot"});
    }
    EXPECT_TRUE(Completions().empty());

    RunFrame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_EQ(Completions(), (std::vector<Completion>{{"Forest", c.integratedFrame}}));
    EXPECT_EQ(SceneNames(), c.scenesAfter);
    EXPECT_EQ(ActiveSceneName(), c.activeAfter);
    EXPECT_EQ(SceneNamed("Forest")->GetLoadState(), kSceneLoaded);
    EXPECT_EQ(RootNames(*SceneNamed("Forest")), Names{"ForestRoot"});
    EXPECT_NE(Object::IDToPointer(m_Waiter->GetInstanceID()), nullptr);

    // The queue let go of everything, the single load's unused-asset sweep included.
    RunFrame();
    EXPECT_EQ(operation->GetReferenceCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    LoadModes, FrameLoadModeTest,
    testing::Values(FrameLoadCase{"Single", false, false, 3, {"Forest"}, "Forest"},
                    FrameLoadCase{"Additive", true, false, 3, {"Start", "Forest"}, "Start"},
                    FrameLoadCase{"ImmediateSingle", false, true, 2, {"Forest"}, "Forest"},
                    FrameLoadCase{"ImmediateAdditive", true, true, 2, {"Start", "Forest"}, "Start"}),
    [](const testing::TestParamInfo<FrameLoadCase>& info) { return std::string(info.param.name); });

TEST_F(FrameSceneLoadTest, AHeldSceneWaitsWithEverythingBehindItUntilActivationIsAllowed)
{
    AsyncOperation* forest = nullptr;
    RunFrame([&] {
        forest = AskToLoad("Forest", false, false);
        forest->SetAllowSceneActivation(false);
    });
    AsyncOperation* cave = AskToLoadDuringNextFrame("Cave", true);
    for (int i = 0; i < 3; ++i)
        RunFrame();
    EXPECT_FALSE(forest->IsDone());
    EXPECT_FLOAT_EQ(forest->GetProgress(), 0.9f);
    EXPECT_FALSE(cave->IsDone());
    EXPECT_EQ(cave->GetProgress(), 0.0f);
    EXPECT_EQ(ActiveSceneName(), "Start");
    EXPECT_EQ(RootNames(*SceneNamed("Start")), Names{"StartRoot"});
    EXPECT_TRUE(Completions().empty());

    RunFrame([&] { forest->SetAllowSceneActivation(true); });
    const int allowedFrame = gFrame;
    RunFrame();
    EXPECT_TRUE(forest->IsDone());
    EXPECT_EQ(ActiveSceneName(), "Forest");
    // The single load replaced the loaded scenes only; the one still loading stays.
    EXPECT_EQ(SceneNames(), (Names{"Forest", "Cave"}));

    for (int i = 0; i < 4 && !cave->IsDone(); ++i)
        RunFrame();
    ASSERT_EQ(Completions().size(), 2u);
    EXPECT_EQ(Completions()[0], (Completion{"Forest", allowedFrame + 1}));
    EXPECT_EQ(Completions()[1].scene, "Cave");
    EXPECT_GT(Completions()[1].frame, allowedFrame + 1);
    EXPECT_EQ(ActiveSceneName(), "Forest");
    EXPECT_EQ(RootNames(*SceneNamed("Cave")), Names{"CaveRoot"});
}

TEST_F(FrameSceneLoadTest, ScenesAskedForInOneFrameActivateOnePerFrameInPriorityOrder)
{
    AsyncOperation* forest = nullptr;
    AsyncOperation* cave = nullptr;
    RunFrame([&] {
        forest = AskToLoad("Forest", true, false);
        cave = AskToLoad("Cave", true, false);
        cave->SetPriority(1);
    });
    for (int i = 0; i < 6 && !forest->IsDone(); ++i)
        RunFrame();

    ASSERT_EQ(Completions().size(), 2u);
    EXPECT_EQ(Completions()[0], (Completion{"Cave", 3}));
    EXPECT_EQ(Completions()[1].scene, "Forest");
    EXPECT_GT(Completions()[1].frame, 3);
    EXPECT_EQ(SceneNames(), (Names{"Start", "Forest", "Cave"}));
    EXPECT_EQ(ActiveSceneName(), "Start");
}
