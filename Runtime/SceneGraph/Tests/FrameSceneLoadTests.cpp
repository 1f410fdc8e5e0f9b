#include <chrono>
#include <functional>
#include <thread>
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
#include "Runtime/SceneGraph/Scenes/PreloadManager.h"
#include "Runtime/SceneGraph/Scenes/PreloadManagerOperation.h"
#include "Runtime/SceneGraph/Scenes/UnloadUnusedAssetsOperation.h"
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
        GetPreloadManager().Stop();
        for (AsyncOperation* operation : m_Operations)
            operation->Release();
        gDuringScriptUpdate = nullptr;
        GetPlayerFrameServices() = m_SavedServices;
        GetPlayerLoopHooks() = m_SavedHooks;
        SetCameraEnabledFunction(nullptr);
        SceneManagerTest::TearDown();
    }

    // Frames until `done` answers true (asked before each frame), with a pause for the loading
    // thread between them.
    void RunFramesUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < kFrameLimit; ++i)
        {
            if (done())
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            RunFrame();
        }
        ADD_FAILURE() << "still not done after " << kFrameLimit << " frames";
    }

    static PreloadOperationStatus StatusOf(AsyncOperation* operation)
    {
        return static_cast<PreloadManagerOperation*>(operation)->GetStatus();
    }

    static constexpr int kFrameLimit = 5000;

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
    Names scenesAfter;
    const char* activeAfter;
};

class FrameLoadModeTest : public FrameSceneLoadTest, public testing::WithParamInterface<FrameLoadCase>
{
};
}  // namespace

// An immediate load completes in the frame after the request. A background load is read on the
// loading thread meanwhile and activates no earlier than the frame after the one that
// integrated its last asset; until then its progress stays at most 0.9 and the scenes already
// loaded are untouched.
TEST_P(FrameLoadModeTest, ALoadAskedForDuringAFrameIntegratesInTheFrameItsModeGives)
{
    const FrameLoadCase& c = GetParam();
    AsyncOperation* operation = AskToLoadDuringNextFrame("Forest", c.additive, c.immediate);
    ASSERT_NE(operation, nullptr);
    const int requestFrame = gFrame;
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(SceneNamed("Forest")->GetLoadState(), kSceneLoading);

    std::vector<float> progressSeen;
    RunFramesUntil([&] {
        if (operation->IsDone())
            return true;
        progressSeen.push_back(operation->GetProgress());
        EXPECT_EQ(SceneNames(), (Names{"Start", "Forest"}));
        EXPECT_EQ(SceneNamed("Forest")->GetLoadState(), kSceneLoading);
        EXPECT_EQ(ActiveSceneName(), "Start");
        EXPECT_EQ(RootNames(*SceneNamed("Start")), Names{"StartRoot"});
        return false;
    });
    ASSERT_TRUE(operation->IsDone());
    for (float progress : progressSeen)
        EXPECT_LE(progress, 0.9f);
    if (c.immediate)
        EXPECT_EQ(gFrame, requestFrame + 1);
    else
        EXPECT_GE(gFrame, requestFrame + 2);

    EXPECT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_EQ(Completions(), (std::vector<Completion>{{"Forest", gFrame}}));
    EXPECT_EQ(SceneNames(), c.scenesAfter);
    EXPECT_EQ(ActiveSceneName(), c.activeAfter);
    EXPECT_EQ(SceneNamed("Forest")->GetLoadState(), kSceneLoaded);
    EXPECT_EQ(RootNames(*SceneNamed("Forest")), Names{"ForestRoot"});
    EXPECT_NE(Object::IDToPointer(m_Waiter->GetInstanceID()), nullptr);

    // The queues let go of everything, the single load's unused-asset sweep included.
    RunFramesUntil([&] { return !GetPreloadManager().IsLoadingOrQueued(); });
    EXPECT_EQ(operation->GetReferenceCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    LoadModes, FrameLoadModeTest,
    testing::Values(FrameLoadCase{"Single", false, false, {"Forest"}, "Forest"},
                    FrameLoadCase{"Additive", true, false, {"Start", "Forest"}, "Start"},
                    FrameLoadCase{"ImmediateSingle", false, true, {"Forest"}, "Forest"},
                    FrameLoadCase{"ImmediateAdditive", true, true, {"Start", "Forest"}, "Start"}),
    [](const testing::TestParamInfo<FrameLoadCase>& info) { return std::string(info.param.name); });

// The single load's unused-asset sweep holds the loading thread until it is integrated, which
// cannot happen before the held scene: the additive load behind them is not even read.
TEST_F(FrameSceneLoadTest, AHeldSceneWaitsWithEverythingBehindItUntilActivationIsAllowed)
{
    AsyncOperation* forest = nullptr;
    RunFrame([&] {
        forest = AskToLoad("Forest", false, false);
        forest->SetAllowSceneActivation(false);
    });
    AsyncOperation* cave = AskToLoadDuringNextFrame("Cave", true);
    RunFramesUntil([&] { return StatusOf(forest) == kPreloadPerformed; });
    for (int i = 0; i < 3; ++i)
        RunFrame();
    EXPECT_FALSE(forest->IsDone());
    EXPECT_FLOAT_EQ(forest->GetProgress(), 0.9f);
    EXPECT_FALSE(cave->IsDone());
    EXPECT_EQ(cave->GetProgress(), 0.0f);
    EXPECT_EQ(StatusOf(cave), kPreloadQueued);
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

    RunFramesUntil([&] { return cave->IsDone(); });
    ASSERT_EQ(Completions().size(), 2u);
    EXPECT_EQ(Completions()[0], (Completion{"Forest", allowedFrame + 1}));
    EXPECT_EQ(Completions()[1].scene, "Cave");
    EXPECT_GT(Completions()[1].frame, allowedFrame + 1);
    EXPECT_EQ(ActiveSceneName(), "Forest");
    EXPECT_EQ(RootNames(*SceneNamed("Cave")), Names{"CaveRoot"});
}

// The thread is held by an unused-asset sweep while both loads are asked for, so it takes
// them in priority order afterwards; each activates in its own frame.
TEST_F(FrameSceneLoadTest, ScenesAskedForTogetherAreReadInPriorityOrderAndActivateInThatOrder)
{
    AsyncOperation* forest = nullptr;
    AsyncOperation* cave = nullptr;
    RunFrame([&] {
        UnloadUnusedAssetsOperation::Create(1)->Release();
        forest = AskToLoad("Forest", true, false);
        cave = AskToLoad("Cave", true, false);
        cave->SetPriority(1);
    });
    RunFramesUntil([&] { return forest->IsDone(); });

    ASSERT_EQ(Completions().size(), 2u);
    EXPECT_EQ(Completions()[0].scene, "Cave");
    EXPECT_EQ(Completions()[1].scene, "Forest");
    EXPECT_GT(Completions()[1].frame, Completions()[0].frame);
    EXPECT_EQ(SceneNames(), (Names{"Start", "Forest", "Cave"}));
    EXPECT_EQ(ActiveSceneName(), "Start");
}
