#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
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
#include "Tests/Support/LogCapture.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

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

namespace
{
// An asset that notes, as it is read on the loading thread, how far its load says it is.
class ProgressProbe : public NamedObject
{
    ORVEX_DECLARE_OBJECT_CLASS(ProgressProbe, NamedObject, 49)
public:
    ProgressProbe(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

std::atomic<AsyncOperation*> gProbedOperation{nullptr};
std::mutex gProbeMutex;
std::vector<float> gProbedProgress;

template <class TransferFunction>
void ProgressProbe::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    AsyncOperation* operation = gProbedOperation.load();
    if (TransferFunction::IsReading() && operation != nullptr)
    {
        std::lock_guard<std::mutex> lock(gProbeMutex);
        gProbedProgress.push_back(operation->GetProgress());
    }
}
ORVEX_IMPLEMENT_OBJECT_CLASS(ProgressProbe)

const bool gProgressProbeBound = [] {
    RegisterNativeClass<ProgressProbe>(nullptr, nullptr, nullptr);
    return true;
}();

template <class T>
T* ProduceObject()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// "level<index>": a root game object, then the given assets (each written and deleted again).
void WriteLevelWithAssets(const std::string& path, const char* rootName, const std::vector<Object*>& assets)
{
    Transform* root = NewTransformObject(rootName);
    SerializedFileBuilder builder;
    builder.MapInstanceID(root->GetGameObject()->GetInstanceID(), 0, 1);
    builder.MapInstanceID(root->GetInstanceID(), 0, 2);
    builder.AddObject(1, *root->GetGameObject());
    builder.AddObject(2, *root);
    int64_t pathID = 3;
    for (Object* asset : assets)
        builder.AddObject(pathID++, *asset);
    ASSERT_TRUE(builder.WriteFile(path));
    DestroyTransformObject(root);
    for (Object* asset : assets)
        DeleteObject(asset);
}

int CountObjectsOfClass(int classID)
{
    std::vector<int> instanceIDs;
    Object::FindAllInstanceIDsOfType(classID, instanceIDs, false);
    return int(instanceIDs.size());
}

void DeleteObjectsOfClass(int classID)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(classID, objects, false);
    for (Object* object : objects)
        DeleteObject(object);
}
}  // namespace

TEST_F(FrameSceneLoadTest, ProgressRisesAsTheLoadingThreadReadsAndIsOneOnlyOnceIntegrated)
{
    std::vector<Object*> probes;
    for (int i = 0; i < 20; ++i)
        probes.push_back(ProduceObject<ProgressProbe>());
    WriteLevelWithAssets(PathOf("level1"), "ForestRoot", probes);
    gProbedProgress.clear();

    AsyncOperation* forest = nullptr;
    RunFrame([&] {
        // Holds the loading thread before it lists the level, so that no probe is read before
        // the probes know their operation.
        GetPersistentManager().Lock();
        forest = AskToLoad("Forest", true, false);
        forest->SetAllowSceneActivation(false);
        gProbedOperation = forest;
        GetPersistentManager().Unlock();
    });
    RunFramesUntil([&] { return StatusOf(forest) == kPreloadPerformed; });
    gProbedOperation = nullptr;
    EXPECT_FLOAT_EQ(forest->GetProgress(), 0.9f);
    {
        std::lock_guard<std::mutex> lock(gProbeMutex);
        ASSERT_EQ(gProbedProgress.size(), 20u);
        EXPECT_GT(gProbedProgress.front(), 0.0f);
        EXPECT_LT(gProbedProgress.front(), 0.9f);
        for (size_t i = 1; i < gProbedProgress.size(); ++i)
            EXPECT_GT(gProbedProgress[i], gProbedProgress[i - 1]) << i;
        EXPECT_LE(gProbedProgress.back(), 0.9f);
    }
    for (int i = 0; i < 3; ++i)
        RunFrame();
    EXPECT_FLOAT_EQ(forest->GetProgress(), 0.9f);
    EXPECT_FALSE(forest->IsDone());

    RunFrame([&] { forest->SetAllowSceneActivation(true); });
    RunFrame();
    EXPECT_TRUE(forest->IsDone());
    EXPECT_EQ(forest->GetProgress(), 1.0f);
    EXPECT_EQ(CountObjectsOfClass(ProgressProbe::kClassID), 20);
    DeleteObjectsOfClass(ProgressProbe::kClassID);
}

// The first scene of the player is not announced to scripts; later single loads are, additive
// ones are not.
TEST_F(FrameSceneLoadTest, OnLevelWasLoadedGoesOutForSingleLoadsOnlyAndNotForTheFirstScene)
{
    TransformListener* listener = AddListener(*GetTransformOf(*m_Waiter));
    HeardMessages().clear();
    ASSERT_NE(Manager().LoadScene("Assets/Start.scene", "level0", "sharedassets0.assets", 0, kSceneLoadFirstScene),
              nullptr);
    EXPECT_EQ(CountMessages(*listener, "OnLevelWasLoaded"), 0);

    AskToLoadDuringNextFrame("Forest", false, true);
    RunFrame();
    EXPECT_EQ(CountMessages(*listener, "OnLevelWasLoaded"), 1);

    AskToLoadDuringNextFrame("Cave", true, true);
    RunFrame();
    EXPECT_EQ(CountMessages(*listener, "OnLevelWasLoaded"), 1);
    EXPECT_EQ(Completions().size(), 2u);
}

// A level file that cannot be read fails its load with the persistent manager's error; its
// scene goes away and the scenes already loaded stay as they were.
TEST_F(FrameSceneLoadTest, AMissingOrCorruptLevelFileFailsItsLoadAndKeepsTheLoadedScene)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::string& path)> damage;
    };
    const Case kCases[] = {
        {"missing", [](const std::string& path) { ASSERT_TRUE(DeleteFileOrDirectory(path)); }},
        {"not a serialized file", [](const std::string& path) { ASSERT_TRUE(WriteBytesToFile("not a scene", 11, path)); }},
        {"truncated", [](const std::string& path) {
             std::string bytes;
             ASSERT_TRUE(ReadStringFromFile(bytes, path));
             ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size() / 3, path));
         }},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        WriteLevelFile(1, "ForestRoot", 0.5f);
        c.damage(PathOf("level1"));
        LogCapture log;
        Completions().clear();
        AsyncOperation* forest = AskToLoadDuringNextFrame("Forest", false);
        RunFramesUntil([&] { return forest->IsDone(); });
        EXPECT_EQ(Completions(), (std::vector<Completion>{{"Forest", gFrame}}));
        EXPECT_EQ(SceneNames(), Names{"Start"});
        EXPECT_EQ(ActiveSceneName(), "Start");
        EXPECT_EQ(RootNames(*SceneNamed("Start")), Names{"StartRoot"});
        // The loading thread logs too; the log is read once it is idle.
        RunFramesUntil([&] { return !GetPreloadManager().IsLoadingOrQueued(); });
        std::vector<std::string> errors;
        for (const CapturedLog& entry : log.Entries())
        {
            if (entry.type == kLogTypeError)
                errors.push_back(entry.message);
        }
        EXPECT_EQ(errors, std::vector<std::string>{"Unknown error occurred while loading 'level1'."});
    }
}

// A load that waits for itself finds its scene by handle: the failed load's record is gone.
TEST_F(FrameSceneLoadTest, AWaitedLoadOfAnEmptyLevelFileReturnsNoSceneAndKeepsTheLoadedOne)
{
    ASSERT_TRUE(WriteBytesToFile("", 0, PathOf("level1")));
    LogCapture log;
    EXPECT_EQ(Manager().LoadScene("Assets/Forest.scene", "level1", "sharedassets1.assets", 1, kSceneLoadAdditive),
              nullptr);
    EXPECT_EQ(SceneNames(), Names{"Start"});
    EXPECT_EQ(ActiveSceneName(), "Start");
    EXPECT_TRUE(log.Contains("Unknown error occurred while loading 'level1'.", kLogTypeError));
}

// While another thread holds the persistent manager's integration lock, the scene's assets wait
// in their queue and the scene does not activate; nothing is lost when the lock comes free.
TEST_F(FrameSceneLoadTest, ABusyIntegrationLockDefersTheLoadToALaterFrame)
{
    WriteLevelWithAssets(PathOf("level1"), "ForestRoot", {ProduceObject<Texture2DStandIn>()});
    ASSERT_EQ(CountObjectsOfClass(Texture2DStandIn::kClassID), 0);
    // The loading thread runs since the first scene; no frame runs until it has read the scene,
    // so every asset is still queued for the main thread.
    AsyncOperation* forest = AskToLoad("Forest", true, false);
    for (int i = 0; i < 20000 && StatusOf(forest) != kPreloadPerformed; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(StatusOf(forest), kPreloadPerformed);

    std::atomic<bool> locked{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        GetPersistentManager().LockIntegration();
        locked = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        GetPersistentManager().UnlockIntegration();
    });
    while (!locked)
        std::this_thread::yield();
    for (int i = 0; i < 3; ++i)
        RunFrame();
    const bool doneWhileLocked = forest->IsDone();
    const int texturesWhileLocked = CountObjectsOfClass(Texture2DStandIn::kClassID);
    release = true;
    holder.join();
    EXPECT_FALSE(doneWhileLocked);
    EXPECT_EQ(texturesWhileLocked, 0);

    RunFramesUntil([&] { return forest->IsDone(); });
    EXPECT_EQ(CountObjectsOfClass(Texture2DStandIn::kClassID), 1);
    EXPECT_EQ(RootNames(*SceneNamed("Forest")), Names{"ForestRoot"});
}

TEST_F(FrameSceneLoadTest, ALevelOfGlobalManagersOnlyLoadsNothingAndStillActivates)
{
    BuildSettings* stored = ProduceObject<BuildSettings>();
    SerializedFileBuilder builder;
    builder.AddObject(1, *stored);
    ASSERT_TRUE(builder.WriteFile(PathOf("level1")));
    DeleteObject(stored);
    const int objectsBefore = CountObjectsOfClass(Object::kClassID);

    AsyncOperation* forest = AskToLoadDuringNextFrame("Forest", true);
    RunFramesUntil([&] { return forest->IsDone(); });
    EXPECT_EQ(SceneNamed("Forest")->GetLoadState(), kSceneLoaded);
    EXPECT_EQ(RootNames(*SceneNamed("Forest")), Names{});
    // Only the scene's fresh settings objects are new.
    EXPECT_EQ(CountObjectsOfClass(Object::kClassID), objectsBefore + 2);
}
