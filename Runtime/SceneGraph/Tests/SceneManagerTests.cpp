/*
 * Drives scene path resolution and the runtime scene manager: level files are written to a private
 * folder and loaded, mostly through the preload queue, and the resulting scenes, roots, settings
 * objects and callbacks are compared with what was written. The fixture below installs a build of
 * three scenes and a helper that starts a load and drains the queue, so its callers see a finished
 * scene; other tests create scenes or operations by hand to look at the states in between. The
 * manager context, preload queue, object registry, callbacks and start hook are shared by the
 * whole process, so tests that register a callback or hook remove it again. Load operations are
 * reference counted, and a test releases those it obtains.
 */
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/InstanceIDMap.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/Scenes/AsyncOperation.h"
#include "Runtime/SceneGraph/Scenes/LoadSceneOperation.h"
#include "Runtime/SceneGraph/Scenes/PreloadManager.h"
#include "Runtime/SceneGraph/Tests/SceneGraphTestSupport.h"
#include "Runtime/SceneGraph/Tests/SceneManagerTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
// Takes the requested name and then the requested index, both as the caller gave them: a lookup by
// name alone prints -1, as in "Scene 'Desert' (-1) couldn't be loaded".
const char kUnknownSceneError[] =
    "Scene '%s' (%d) couldn't be loaded because it has not been added to the build settings or the AssetBundle has "
    "not been loaded.\nTo add a scene to the build settings use the menu File->Build Settings...";

std::string UnknownSceneError(const char* name, int index)
{
    // snprintf cuts the text at 511 characters plus the terminator. The fixed part takes about 200
    // of them, so the short names used here fit; a very long name would be cut and the comparison
    // would fail.
    char text[512];
    snprintf(text, sizeof(text), kUnknownSceneError, name, index);
    return text;
}

// Each level has its own root name and fog density, so a test can tell from either one which file
// was loaded and whose settings are installed.
class SceneManagerLoadTest : public SceneManagerTest
{
protected:
    void SetUp() override
    {
        SceneManagerTest::SetUp();
        // The position in this list is the build index and picks the file: Start is 0 and
        // "level0", Forest is 1 and "level1", Cave is 2 and "level2". Keep the writes below in the
        // same order.
        m_BuildSettings = InstallBuildSettings({"Assets/Start.scene", "Assets/Levels/Forest.scene", "Assets/Cave.scene"});
        WriteLevelFile(0, "StartRoot", 0.25f);
        WriteLevelFile(1, "ForestRoot", 0.5f);
        WriteLevelFile(2, "CaveRoot", 0.75f);
    }

    // Starts a load, blocks until the queue is empty and returns the finished scene. A refused
    // request returns null before anything is waited for, and a scene that was dropped during its
    // load gives null as well.
    RuntimeScene* Load(const std::string& name, int index, bool additive)
    {
        AsyncOperation* operation = Manager().LoadSceneByNameOrIndex(name, index, additive, true);
        if (operation == nullptr)
            return nullptr;
        // Taken after the request, which has already appended its new scene in the loading state.
        // With one scene up beforehand the count is 2 here, and entry 1 is the scene being loaded.
        int sceneCountBefore = Manager().GetSceneCount();
        RuntimeScene* scene = Manager().GetSceneAt(sceneCountBefore - 1);
        // The handle is kept because the pointer could dangle if the load failed and its scene
        // were dropped; looking up a handle that is gone yields null instead.
        int handle = scene->GetHandle();
        GetPreloadManager().WaitForAllOperations();
        EXPECT_TRUE(operation->IsDone());
        // Gives up the caller's reference, which may be the last one now that the queue has
        // finished, so the operation must not be read after this.
        operation->Release();
        return Manager().FindSceneByHandle(handle);
    }

    // Reads the fog of the settings object installed in the manager context, not that of a
    // particular scene. Without one the result is -1, which matches none of the densities written
    // by these tests.
    static float ActiveFog()
    {
        auto* settings = static_cast<RenderSettingsStandIn*>(GetManagerFromContext(kRenderSettings));
        return settings != nullptr ? settings->fogDensity : -1.0f;
    }
};
}  // namespace

// A scene is found by its bare name in either letter case, or by its path without the leading
// "Assets/" and the extension. The path with "Assets/" but without the extension is not found.
TEST(ResolveScenePathsTest, NamesAndIndicesMapToBuildFiles)
{
    // This test runs without a fixture, so it prepares the manager context before installing build
    // settings and takes them out again at the end.
    InitManagerContextClassIDs();
    BuildSettings* settings =
        InstallBuildSettings({"Assets/A.scene", "Assets/B.scene", "Assets/C.scene", "Assets/Scenes/Main.scene", "Assets/E.scene"});
    struct Case
    {
        const char* name;
        int index;
        bool resolves;
        int buildIndex;
    };
    // Lookups by name pass index -1, and lookups by index pass an empty name. "Main" is the fourth
    // path in the list, hence build index 3, "level3" and "sharedassets3.assets".
    const Case kCases[] = {
        {"Main", -1, true, 3},
        {"main", -1, true, 3},
        {"Scenes/Main", -1, true, 3},
        {"", 0, true, 0},
        {"", 4, true, 4},
    };
    for (const Case& c : kCases)
    {
        // A new capture for each case, so the count of 0 below speaks for that case alone.
        LogCapture log;
        ResolvedScenePaths paths;
        ASSERT_EQ(ResolveScenePaths(c.name, c.index, paths), c.resolves) << c.name << " " << c.index;
        EXPECT_EQ(paths.buildIndex, c.buildIndex);
        EXPECT_EQ(paths.scenePath, settings->scenes[size_t(c.buildIndex)]);
        EXPECT_EQ(paths.fileToLoad, "level" + std::to_string(c.buildIndex));
        EXPECT_EQ(paths.sharedAssetsPath, "sharedassets" + std::to_string(c.buildIndex) + ".assets");
        EXPECT_EQ(log.Count(), 0u);
    }

    {
        LogCapture log;
        ResolvedScenePaths paths;
        // Five scenes make 0 to 4 valid: 5 is the first index past the end, 7 lies further out and
        // -2 is below the range.
        for (int index : {7, 5, -2})
            EXPECT_FALSE(ResolveScenePaths("", index, paths)) << index;
        EXPECT_EQ(log.Count(), 0u);   // out-of-range indices fail silently
    }
    {
        LogCapture log;
        ResolvedScenePaths paths;
        EXPECT_FALSE(ResolveScenePaths("Assets/Scenes/Main", -1, paths));
        EXPECT_TRUE(log.Contains(UnknownSceneError("Assets/Scenes/Main", -1), kLogTypeError));
        EXPECT_EQ(log.Count(), 1u);
    }
    // The context lets go of the settings before they are deleted, so that it does not keep a
    // pointer to a dead object.
    SetManagerInContext(kBuildSettings, nullptr);
    DeleteObject(settings);
}

TEST_F(SceneManagerLoadTest, LoadingByIndexIntegratesRootsAndInstallsTheSceneSettings)
{
    LogCapture log;
    RuntimeScene* scene = Load("", 1, false);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetLoadState(), kSceneLoaded);
    EXPECT_EQ(scene->GetPath(), "Assets/Levels/Forest.scene");
    // A scene loaded by index has no requested name, so its name comes from its path: folder and
    // extension are dropped from "Assets/Levels/Forest.scene".
    EXPECT_EQ(scene->GetName(), "Forest");
    EXPECT_EQ(scene->GetBuildIndex(), 1);
    EXPECT_EQ(scene->GetSharedAssetsPath(), "sharedassets1.assets");
    // The level also holds a child object, which does not appear here because the list holds roots
    // alone.
    EXPECT_EQ(RootNames(*scene), std::vector<std::string>{"ForestRoot"});
    EXPECT_EQ(scene->GetRootTransforms().First()->GetOwningScene(), scene);
    EXPECT_FALSE(scene->GetRootTransforms().First()->IsPersistent());
    EXPECT_TRUE(scene->GetRootTransforms().First()->GetGameObject()->IsActiveInHierarchy());

    // The first loaded scene becomes active and its settings object is installed.
    EXPECT_EQ(Manager().GetActiveScene(), scene);
    EXPECT_FLOAT_EQ(ActiveFog(), 0.5f);
    // The file had no lightmap settings, so the scene got a fresh one named after its class.
    Object* lightmap = Object::IDToPointer(scene->GetLevelManagerID(kLightmapSettings - kSceneSettings));
    ASSERT_NE(lightmap, nullptr);
    EXPECT_STREQ(lightmap->GetName(), "LightmapSettings");
    EXPECT_EQ(GetManagerFromContext(kLightmapSettings), lightmap);
    EXPECT_FALSE(log.ContainsSubstring("couldn't be loaded"));
}

TEST_F(SceneManagerLoadTest, LoadingByNameUsesTheRequestedName)
{
    RuntimeScene* scene = Load("cave", -1, false);
    ASSERT_NE(scene, nullptr);
    // The name keeps the letter case of the request, although the lookup matched
    // "Assets/Cave.scene"; code that compares scene names has to allow for this.
    EXPECT_EQ(scene->GetName(), "cave");
    EXPECT_EQ(scene->GetBuildIndex(), 2);
    EXPECT_EQ(RootNames(*scene), std::vector<std::string>{"CaveRoot"});
}

TEST_F(SceneManagerLoadTest, FailedRequestsCreateNothing)
{
    LogCapture log;
    EXPECT_EQ(Manager().LoadSceneByNameOrIndex("", 7, false, true), nullptr);
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(Manager().LoadSceneByNameOrIndex("Desert", -1, false, true), nullptr);
    EXPECT_TRUE(log.Contains(UnknownSceneError("Desert", -1), kLogTypeError));
    // An accepted request creates its scene at once, so a count of 0 shows that both were turned
    // down before that step.
    EXPECT_EQ(Manager().GetSceneCount(), 0);
}

TEST_F(SceneManagerLoadTest, SingleLoadReplacesScenesAndAdditiveLoadKeepsThem)
{
    RuntimeScene* start = Load("Start", -1, false);
    ASSERT_NE(start, nullptr);
    // Read now, because the single load further down destroys this scene and leaves `start`
    // dangling.
    const int startHandle = start->GetHandle();

    RuntimeScene* cave = Load("", 2, true);
    ASSERT_NE(cave, nullptr);
    EXPECT_EQ(Manager().GetSceneCount(), 2);
    EXPECT_EQ(Manager().GetActiveScene(), start);
    EXPECT_FLOAT_EQ(ActiveFog(), 0.25f);   // additive loads do not install their settings

    // The callback has no captures and reaches this local vector through a static pointer. It has
    // to be unregistered before the vector goes out of scope, or a later removal would write to a
    // dead object.
    std::vector<int> removed;
    static std::vector<int>* sRemoved = nullptr;
    sRemoved = &removed;
    auto onRemoved = [](int handle) { sRemoved->push_back(handle); };
    GetGlobalCallbacks().sceneRemoved.Register(onRemoved);
    RuntimeScene* forest = Load("Forest", -1, false);
    GetGlobalCallbacks().sceneRemoved.Unregister(onRemoved);

    ASSERT_NE(forest, nullptr);
    EXPECT_EQ(Manager().GetSceneCount(), 1);
    EXPECT_EQ(Manager().FindSceneByHandle(startHandle), nullptr);
    // One call for Start and one for Cave: a single load removes the additively loaded scene along
    // with the active one.
    EXPECT_EQ(removed.size(), 2u);
    EXPECT_EQ(Manager().GetActiveScene(), forest);
    EXPECT_FLOAT_EQ(ActiveFog(), 0.5f);
    std::vector<int> gameObjects;
    Object::FindAllInstanceIDsOfType(GameObject::kClassID, gameObjects, false);
    EXPECT_EQ(gameObjects.size(), 2u);   // only the forest's root and child remain
}

TEST_F(SceneManagerLoadTest, UnloadingMovesTheActiveSceneAndRefusesTheLastOne)
{
    RuntimeScene* start = Load("Start", -1, false);
    RuntimeScene* cave = Load("Cave", -1, true);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(cave, nullptr);

    // Start is active because it was loaded first, and the additive load of Cave did not change
    // that. Unloading it hands the active role to the scene that remains.
    EXPECT_TRUE(Manager().UnloadScene(start));
    EXPECT_EQ(Manager().GetActiveScene(), cave);
    EXPECT_EQ(Manager().GetSceneCount(), 1);

    LogCapture log;
    EXPECT_FALSE(Manager().UnloadScene(cave));
    EXPECT_TRUE(log.Contains("Unloading the last scene Assets/Cave.scene(build index: 2), is not supported. Please use "
                             "SceneManager.LoadScene()/EditorSceneManager.OpenScene() to switch to another scene.",
                             kLogTypeWarning));
    EXPECT_EQ(Manager().GetSceneCount(), 1);
    // The refusal comes before anything is torn down, so the scene still has its root.
    EXPECT_EQ(RootNames(*cave), std::vector<std::string>{"CaveRoot"});
}

TEST_F(SceneManagerLoadTest, DontDestroyOnLoadObjectsSurviveASingleLoad)
{
    RuntimeScene* start = Load("Start", -1, false);
    ASSERT_NE(start, nullptr);
    Transform* root = start->GetRootTransforms().First();
    ASSERT_NE(root, nullptr);
    // Kept as an ID, so that survival can be checked after the next load without touching a
    // pointer that may be dead.
    const int rootID = root->GetGameObject()->GetInstanceID();

    LogCapture log;
    Transform* child = &root->GetChild(0);
    EXPECT_FALSE(Manager().DontDestroyOnLoad(child));
    EXPECT_TRUE(log.Contains("DontDestroyOnLoad only work for root GameObjects or components on root GameObjects.",
                             kLogTypeWarning));
    // A settings manager is neither a game object nor a component, so there is no root to keep and
    // the call is refused.
    EXPECT_FALSE(Manager().DontDestroyOnLoad(GetManagerFromContext(kRenderSettings)));

    EXPECT_TRUE(Manager().DontDestroyOnLoad(root));   // a component stands for its game object
    EXPECT_TRUE(Manager().DontDestroyOnLoad(root->GetGameObject()));
    // A kept root leaves its scene's root list at once, which is why destroying that scene later
    // does not take it along.
    EXPECT_TRUE(start->GetRootTransforms().IsEmpty());
    // The list records the ID of the game object even when a transform was passed, and it does not
    // filter duplicates: two calls for one root leave two equal entries.
    EXPECT_EQ(Manager().GetDontDestroyOnLoadList(), (std::vector<int32_t>{rootID, rootID}));

    std::set<int32_t> kept;
    Manager().CollectDontDestroyOnLoadObjects(kept);
    // The set folds the duplicate entries of the list together, and the walk includes children:
    // two game objects plus two transforms make 4.
    EXPECT_EQ(kept.size(), 4u);   // both game objects and both transforms
    EXPECT_TRUE(kept.count(child->GetInstanceID()));

    RuntimeScene* forest = Load("Forest", -1, false);
    ASSERT_NE(forest, nullptr);
    ASSERT_NE(Object::IDToPointer(rootID), nullptr);
    // The kept root does not join the newly loaded scene either.
    EXPECT_EQ(RootNames(*forest), std::vector<std::string>{"ForestRoot"});

    DestroyTransformObject(GetTransformOf(*static_cast<GameObject*>(Object::IDToPointer(rootID))));
    // `kept` still holds four IDs from the first call, so an empty result means that collecting
    // starts the set afresh. The two list entries of the destroyed root are gone afterwards too.
    Manager().CollectDontDestroyOnLoadObjects(kept);
    EXPECT_TRUE(kept.empty());
    EXPECT_TRUE(Manager().GetDontDestroyOnLoadList().empty());
}

TEST_F(SceneManagerTest, CreatedScenesGetFreshSettingsAndTheActiveSceneDecidesWhereRootsGo)
{
    // With neither an active scene nor one being integrated, a new root has no scene to go to.
    EXPECT_EQ(Manager().GetSceneForNewRoots(), nullptr);
    RuntimeScene* first = Manager().CreateEmptyActiveScene();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetBuildIndex(), -1);
    EXPECT_TRUE(first->GetPath().empty());
    EXPECT_TRUE(first->IsLoaded());
    // A scene numbers its settings slots from kSceneSettings, while the manager context uses the
    // full constants, hence the subtraction.
    Object* render = Object::IDToPointer(first->GetLevelManagerID(kRenderSettings - kSceneSettings));
    Object* lightmap = Object::IDToPointer(first->GetLevelManagerID(kLightmapSettings - kSceneSettings));
    ASSERT_NE(render, nullptr);
    ASSERT_NE(lightmap, nullptr);
    EXPECT_STREQ(render->GetName(), "RenderSettings");
    EXPECT_STREQ(lightmap->GetName(), "LightmapSettings");
    EXPECT_EQ(GetManagerFromContext(kRenderSettings), render);

    RuntimeScene* second = Manager().CreateScene();
    Manager().BeginIntegratingScene(*second);
    EXPECT_EQ(Manager().GetSceneForNewRoots(), first);   // the active scene wins over a loading one
    Manager().EndIntegratingScene();
    Transform* made = NewTransformObject("Made");
    EXPECT_EQ(made->GetOwningScene(), first);

    // Changing the active scene calls the listeners with the old and new scene.
    static std::vector<std::pair<RuntimeScene*, RuntimeScene*>> sChanges;
    // A static vector outlives the test body, so entries from an earlier run in the same process
    // would upset the count below.
    sChanges.clear();
    auto onChanged = [](RuntimeScene* previous, RuntimeScene* next) { sChanges.push_back({previous, next}); };
    GetGlobalCallbacks().activeSceneChanged.Register(onChanged);
    EXPECT_TRUE(Manager().SetActiveScene(second));
    // Activating the scene that is already active returns false and calls no listener, so one
    // change is recorded for two calls.
    EXPECT_FALSE(Manager().SetActiveScene(second));
    GetGlobalCallbacks().activeSceneChanged.Unregister(onChanged);
    ASSERT_EQ(sChanges.size(), 1u);
    EXPECT_EQ(sChanges[0].first, first);
    EXPECT_EQ(sChanges[0].second, second);

    // Moves the roots of `first` into `second` and removes `first`. The recorded pointers are
    // compared before this, and `first` must not be used after it.
    Manager().MergeScenes(first, second);
    EXPECT_EQ(Manager().GetSceneCount(), 1);
    EXPECT_EQ(RootNames(*second), std::vector<std::string>{"Made"});
    EXPECT_EQ(made->GetOwningScene(), second);
}

TEST_F(SceneManagerTest, WithoutAnActiveSceneNewRootsGoToTheLastLoadingScene)
{
    RuntimeScene* a = Manager().CreateScene();
    RuntimeScene* b = Manager().CreateScene();
    // Integrations nest like a stack: `b` begins last, so it receives new roots, and the first end
    // belongs to it.
    Manager().BeginIntegratingScene(*a);
    Manager().BeginIntegratingScene(*b);
    EXPECT_EQ(Manager().GetSceneForNewRoots(), b);
    Manager().EndIntegratingScene();
    // Ending an integration with no active scene activates the scene.
    EXPECT_EQ(Manager().GetActiveScene(), b);
    // This ends the integration of `a`. There is an active scene by now, so `a` does not replace
    // it.
    Manager().EndIntegratingScene();
    EXPECT_EQ(Manager().GetActiveScene(), b);
}

TEST_F(SceneManagerTest, AScenesSecondSettingsObjectIsRefused)
{
    RenderSettingsStandIn* first = static_cast<RenderSettingsStandIn*>(
        Object::Produce(RenderSettingsStandIn::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    RenderSettingsStandIn* second = static_cast<RenderSettingsStandIn*>(
        Object::Produce(RenderSettingsStandIn::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    RuntimeScene* scene = Manager().CreateScene();
    // Empties the settings slots, so that the clash below is between the two objects passed in and
    // not with one the scene already had.
    scene->DestroyLevelManagers();

    LogCapture log;
    scene->AssignLevelManagers({{first->GetInstanceID(), RenderSettingsStandIn::kClassID},
                                {second->GetInstanceID(), RenderSettingsStandIn::kClassID}});
    EXPECT_TRUE(log.Contains("Multiple managers are loaded of type: RenderSettings", kLogTypeError));
    // The first object in the list takes the slot; the later one is reported and left alone.
    EXPECT_EQ(scene->GetLevelManagerID(kRenderSettings - kSceneSettings), first->GetInstanceID());
    // The refused object belongs to no scene, so nothing else here would destroy it.
    DeleteObject(second);
}

TEST_F(SceneManagerTest, ALoadingSceneCannotBeUnloadedAndGoesWithItsOperation)
{
    m_BuildSettings = InstallBuildSettings({"Assets/Only.scene"});
    RuntimeScene* scene = nullptr;
    AsyncOperation* operation = Manager().LoadSceneAsync("Assets/Only.scene", "level0", "sharedassets0.assets", 0,
                                                         kSceneLoadAdditive, false, &scene);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetLoadState(), kSceneLoading);
    EXPECT_EQ(operation->GetReferenceCount(), 2);   // the caller and the queue
    EXPECT_FALSE(Manager().UnloadScene(scene));

    // The queue shuts down without running it; the last release drops the unfinished scene.
    GetPreloadManager().Stop();
    // Stopping the queue gives up its own reference. The scene stays as long as the caller still
    // holds the operation.
    EXPECT_EQ(Manager().GetSceneCount(), 1);
    operation->Release();
    EXPECT_EQ(Manager().GetSceneCount(), 0);
}

int gLoadStarts = 0;
// No scene count can be -1, so the check for 0 also fails if the hook never ran.
int gScenesAtLoadStart = -1;

TEST_F(SceneManagerTest, EverySceneLoadRunsTheStartHookBeforeItsSceneExists)
{
    m_BuildSettings = InstallBuildSettings({"Assets/Only.scene"});
    gLoadStarts = 0;
    SetSceneLoadStartHook([] {
        // The hook captures nothing, so it reports through the two globals above. It runs inside
        // the load call, so the counts can be checked as soon as that call returns.
        ++gLoadStarts;
        gScenesAtLoadStart = GetRuntimeSceneManager().GetSceneCount();
    });
    AsyncOperation* first = Manager().LoadSceneAsync("Assets/Only.scene", "level0", "sharedassets0.assets", 0,
                                                     kSceneLoadAdditive, false, nullptr);
    EXPECT_EQ(gLoadStarts, 1);
    EXPECT_EQ(gScenesAtLoadStart, 0);
    AsyncOperation* second = Manager().LoadSceneByNameOrIndex("", 0, true, false);
    EXPECT_EQ(gLoadStarts, 2);
    // The hook is shared by the process and would go on counting loads of later tests if it stayed
    // installed.
    SetSceneLoadStartHook(nullptr);
    GetPreloadManager().Stop();
    first->Release();
    if (second != nullptr)
        second->Release();
}

// Growing the registry copies the whole table: a scene makes room for its objects in the step that
// holds its activation back, so that the step that awakens it never grows the table.
TEST_F(SceneManagerLoadTest, TheStepThatAwakensASceneDoesNotGrowTheRegistry)
{
    // Fill the registry to a few places below the size at which it grows; the scene's five
    // objects do not fit in what is left.
    std::vector<Object*> filler;
    InstanceIDMap& registry = *GetInstanceIDMap();
    // The table grows at half its bucket count. With 1024 buckets, say, the loop stops at 508
    // entries, since 508 + 4 is no longer below 512. That leaves room for four, while the scene
    // brings two game objects, two transforms and a RenderSettings.
    while (registry.size() + 4 < registry.bucket_count() / 2)
        filler.push_back(NewSceneGraphObject<SpriteRendererStandIn>());

    AsyncOperation* operation = Manager().LoadSceneByNameOrIndex("", 2, true, false);
    ASSERT_NE(operation, nullptr);
    PreloadManager& preload = GetPreloadManager();
    bool integrated = false;
    // Bounds the wait, so a load that never completes fails the assertion after the loop instead
    // of hanging the test run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!integrated && std::chrono::steady_clock::now() < deadline)
    {
        // Measured again before each step, because earlier steps are allowed to grow the table;
        // just the step that integrates the scene must leave it alone.
        const size_t bucketsBefore = registry.bucket_count();
        integrated = preload.UpdatePreloadingSingleStep(0, PreloadManager::kUnlimitedBudgetMs);
        if (integrated)
            EXPECT_EQ(registry.bucket_count(), bucketsBefore);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(integrated);
    EXPECT_TRUE(operation->IsDone());
    operation->Release();
    for (Object* object : filler)
        DeleteObject(object);
}

// A scene's objects are listed before they are read: the registry makes room for them in a frame
// while the scene is still being read, and the frame that holds activation back once it is read
// has nothing left to copy.
TEST_F(SceneManagerLoadTest, TheRegistryMakesRoomForASceneWhileItIsRead)
{
    // A few places below the size at which the registry grows; the scene's five objects do not
    // fit in what is left.
    std::vector<Object*> filler;
    InstanceIDMap& registry = *GetInstanceIDMap();
    while (registry.size() + 4 < registry.bucket_count() / 2)
        filler.push_back(NewSceneGraphObject<SpriteRendererStandIn>());
    const size_t bucketsAtStart = registry.bucket_count();

    // Read on this thread, so that the frames around the end of the read can be told apart: the
    // operation is read but not yet marked performed, as while the loading thread finishes.
    RuntimeScene* scene = Manager().CreateScene();
    // Built by hand and never queued, so the loading thread does not touch it and the test decides
    // when its status changes.
    auto* operation = new LoadSceneOperation(*scene, "level2", kSceneLoadAdditive);
    operation->Perform();
    // The answer matters less here than the side effect: the table has grown by the time this call
    // returns, before the operation is marked as performed.
    EXPECT_TRUE(operation->CanIntegrate(PreloadManager::kUnlimitedBudgetMs));
    const size_t bucketsWhileRead = registry.bucket_count();
    EXPECT_GT(bucketsWhileRead, bucketsAtStart);

    operation->SetStatus(kPreloadPerformed);
    // The first call after the status change answers false once and the next one true, which puts
    // a frame between the end of the read and the activation.
    EXPECT_FALSE(operation->CanIntegrate(PreloadManager::kUnlimitedBudgetMs));   // held back a frame
    EXPECT_EQ(registry.bucket_count(), bucketsWhileRead);
    EXPECT_TRUE(operation->CanIntegrate(PreloadManager::kUnlimitedBudgetMs));

    operation->Release();
    for (Object* object : filler)
        DeleteObject(object);
}

// A scene large enough to be read in parts comes up as one read on the loading thread alone: every
// child under its own root, in its place, every game object with its transform, and the settings
// object, which the parts leave to the loading thread, installed.
TEST_F(SceneManagerLoadTest, ALargeSceneReadInPartsComesUpWithItsWholeHierarchy)
{
    // 40 roots with 59 children each make 2400 game objects and as many transforms; with the
    // settings object the file holds 4801 objects.
    constexpr int kRoots = 40;
    constexpr int kChildrenPerRoot = 59;
    // A scheduler that already exists is used and left running; one created here is destroyed at
    // the end.
    const bool ownsScheduler = !HasGlobalJobScheduler();
    if (ownsScheduler)
        CreateDefaultJobScheduler();
    {
        std::vector<Transform*> roots;
        std::vector<const Object*> objects;
        for (int r = 0; r < kRoots; ++r)
        {
            roots.push_back(NewTransformObject(("Root" + std::to_string(r)).c_str()));
            objects.push_back(roots.back()->GetGameObject());
            objects.push_back(roots.back());
            for (int c = 0; c < kChildrenPerRoot; ++c)
            {
                Transform* child = NewTransformObject(("Child" + std::to_string(c)).c_str(), roots.back());
                // The position encodes root and child, so child 7 of root 3 sits at (3, 7, 0). A
                // child that ends up under the wrong root shows up even though child names repeat
                // under each root.
                child->SetLocalPosition(Vector3f(float(r), float(c), 0.0f));
                objects.push_back(child->GetGameObject());
                objects.push_back(child);
            }
        }
        auto* settings = static_cast<RenderSettingsStandIn*>(
            Object::Produce(RenderSettingsStandIn::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        settings->fogDensity = 0.125f;
        objects.push_back(settings);
        SerializedFileBuilder builder;
        // The IDs of the whole set are mapped before the first object is added, because game
        // objects, transforms, parents and children refer to each other, also forwards.
        // Identifiers follow list order from 1: Root0 and its transform are 1 and 2, Child0 and
        // its transform 3 and 4.
        for (size_t i = 0; i < objects.size(); ++i)
            builder.MapInstanceID(objects[i]->GetInstanceID(), 0, int64_t(i + 1));
        for (size_t i = 0; i < objects.size(); ++i)
            builder.AddObject(int64_t(i + 1), const_cast<Object&>(*objects[i]));
        // Replaces the small "level2" written by the fixture, so the load by index 2 below reads
        // this file.
        ASSERT_TRUE(builder.WriteFile(PathOf("level2")));
        // The live originals go away before the load, so that what is checked afterwards comes
        // from the file.
        for (Transform* root : roots)
            DestroyTransformObject(root);
        DeleteObject(settings);
    }
    // Additive, yet the settings are installed: no other scene is up, so this one becomes active.
    RuntimeScene* scene = Load("", 2, true);
    ASSERT_NE(scene, nullptr);
    const std::vector<std::string> names = RootNames(*scene);
    ASSERT_EQ(size_t(kRoots), names.size());
    int r = 0;
    const TransformRootList& roots = scene->GetRootTransforms();
    for (Transform* root = roots.First(); root != nullptr; root = roots.Next(root->GetSceneRootNode()), ++r)
    {
        EXPECT_EQ("Root" + std::to_string(r), root->GetGameObject()->GetName());
        // Asserted rather than expected, because the loop below asks for children up to this
        // count.
        ASSERT_EQ(kChildrenPerRoot, root->GetChildrenCount());
        for (int c = 0; c < kChildrenPerRoot; ++c)
        {
            Transform& child = root->GetChild(c);
            EXPECT_EQ(root, child.GetParent());
            EXPECT_EQ(&child, GetTransformOf(*child.GetGameObject()));
            EXPECT_EQ("Child" + std::to_string(c), child.GetGameObject()->GetName());
            EXPECT_EQ(float(r), child.GetLocalPosition().x);
            EXPECT_EQ(float(c), child.GetLocalPosition().y);
            EXPECT_TRUE(child.GetGameObject()->IsActiveInHierarchy());
        }
    }
    EXPECT_FLOAT_EQ(ActiveFog(), 0.125f);
    if (ownsScheduler)
        DestroyGlobalJobScheduler();
}
