#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/ObjectModel/AfterLoadQueue.h"
#include "Runtime/ObjectModel/Tests/SerializedFileTestClasses.h"

namespace
{
using ObjectLoadingTest = PersistentManagerTest;

// "scene.asset": a renderer (path ID 1) referring to asset 7 of "shared.assets" and to asset 2
// of its own file.
void WriteSceneAndSharedAssets(const std::string& scenePath, const std::string& sharedPath)
{
    {
        SerializedFileBuilder shared;
        Object* asset = Object::Produce(StoredTestAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        static_cast<StoredTestAsset*>(asset)->m_Text = "shared";
        shared.AddObject(7, *asset);
        ASSERT_TRUE(shared.WriteFile(sharedPath));
        DeleteObject(asset);
    }
    SerializedFileBuilder scene;
    int shared = scene.AddExternalReference("shared.assets");
    Object* renderer = Object::Produce(StoredTestRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    Object* local = Object::Produce(StoredTestAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    Object* foreign = Object::Produce(StoredTestAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    scene.MapInstanceID(foreign->GetInstanceID(), shared, 7);
    static_cast<StoredTestRenderer*>(renderer)->m_Asset = foreign;
    static_cast<StoredTestRenderer*>(renderer)->m_A = 42;
    static_cast<StoredTestAsset*>(local)->m_Other = PPtr<Object>(renderer->GetInstanceID());
    scene.AddObject(1, *renderer);
    scene.AddObject(2, *local);
    ASSERT_TRUE(scene.WriteFile(scenePath));
    DeleteObject(renderer);
    DeleteObject(local);
    DeleteObject(foreign);
}
}  // namespace

TEST_F(ObjectLoadingTest, DereferenceLoadsTheReferencedClosureAcrossFilesInGroupOrder)
{
    WriteSceneAndSharedAssets(PathOf("scene.asset"), PathOf("shared.assets"));
    PersistentManager& manager = GetPersistentManager();
    int rendererID = manager.PathAndLocalIDToInstanceID("scene.asset", 1);
    LogCapture log;
    auto* renderer = static_cast<StoredTestRenderer*>(PPtrDereference(rendererID));
    ASSERT_NE(nullptr, renderer);
    EXPECT_EQ(0u, log.Count());
    EXPECT_EQ(42, renderer->m_A);
    ASSERT_NE(nullptr, renderer->m_Asset.Get());
    int assetID = renderer->m_Asset->GetInstanceID();
    EXPECT_EQ(assetID, manager.PathAndLocalIDToInstanceID("shared.assets", 7));
    // Both are registered without another load, and the asset (earlier group) woke first.
    auto* asset = static_cast<StoredTestAsset*>(Object::IDToPointer(assetID));
    ASSERT_NE(nullptr, asset);
    EXPECT_EQ(renderer, Object::IDToPointer(rendererID));
    EXPECT_EQ("shared", asset->m_Text);
    EXPECT_TRUE(asset->IsPersistent());
    ASSERT_EQ(2u, StoredTestAfterLoadCalls().size());
    EXPECT_EQ(std::make_pair(assetID, int(StoredTestAsset::kClassID)), StoredTestAfterLoadCalls()[0]);
    EXPECT_EQ(std::make_pair(rendererID, int(StoredTestRenderer::kClassID)), StoredTestAfterLoadCalls()[1]);
    // Object 2 of the scene was not referenced, so it was not loaded.
    EXPECT_EQ(nullptr, Object::IDToPointer(manager.PathAndLocalIDToInstanceID("scene.asset", 2)));
    EXPECT_EQ(StoredTestAsset::kClassID, manager.GetClassIDAtPath("scene.asset", 2));
    EXPECT_TRUE(manager.IsObjectProducible(manager.PathAndLocalIDToInstanceID("scene.asset", 2)));
}

TEST_F(ObjectLoadingTest, AnUnproducibleClassIsSkippedAndTheRestOfTheFileLoads)
{
    SerializedFileBuilder builder;
    StoredTestAsset* asset = NewUnregistered<StoredTestAsset>();
    asset->m_Value = 5;
    builder.AddObject(1, *asset);
    builder.AddRawObject(2, 104, std::vector<uint8_t>(4, 0));   // "RenderSettings": no class in this binary
    builder.AddObject(3, *asset);
    ASSERT_TRUE(builder.WriteFile(PathOf("mixed.asset")));

    PersistentManager& manager = GetPersistentManager();
    LogCapture log;
    std::vector<int64_t> locals;
    manager.GetObjectLocalIDs("mixed.asset", locals);
    EXPECT_EQ((std::vector<int64_t>{1, 3}), locals);
    EXPECT_FALSE(manager.IsObjectProducible(manager.PathAndLocalIDToInstanceID("mixed.asset", 2)));
    int ids[3] = {manager.PathAndLocalIDToInstanceID("mixed.asset", 1), manager.PathAndLocalIDToInstanceID("mixed.asset", 2),
                  manager.PathAndLocalIDToInstanceID("mixed.asset", 3)};
    manager.LoadObjectsThreaded(ids, 3, nullptr);
    // The object that could not be produced leaves no entry behind in the activation queue.
    std::set<int> queued;
    manager.CollectQueuedInstanceIDs(queued);
    EXPECT_EQ((std::set<int>{ids[0], ids[2]}), queued);
    manager.IntegrateAllThreadedObjects();
    EXPECT_TRUE(log.Contains("Could not produce class with ID 104.\nThis could be caused by a class being stripped from "
                             "the build even though it is needed. Try disabling 'Strip Engine Code' in Player Settings.",
                             kLogTypeError));
    EXPECT_NE(nullptr, Object::IDToPointer(ids[0]));
    EXPECT_EQ(nullptr, Object::IDToPointer(ids[1]));
    EXPECT_NE(nullptr, Object::IDToPointer(ids[2]));
}

TEST_F(ObjectLoadingTest, PreallocatedFileLoadsUseArithmeticIDsAndStayUnpersistent)
{
    WriteSceneAndSharedAssets(PathOf("scene.asset"), PathOf("shared.assets"));
    PersistentManager& manager = GetPersistentManager();
    manager.PathAndLocalIDToInstanceID("elsewhere", 1);   // highest ID is now 2
    int ids[2] = {0, 0};
    int64_t locals[2] = {1, 2};
    ASSERT_FALSE(manager.LoadFileCompletelyThreaded("scene.asset", locals, ids, 2, true, nullptr));
    manager.IntegrateAllThreadedObjects();
    EXPECT_EQ(4 + 2 * 1, ids[0]);
    EXPECT_EQ(4 + 2 * 2, ids[1]);
    Object* renderer = Object::IDToPointer(ids[0]);
    ASSERT_NE(nullptr, renderer);
    EXPECT_FALSE(renderer->IsPersistent());
    // The reference inside the file resolved into the range; the range is gone afterwards.
    EXPECT_EQ(ids[0], static_cast<StoredTestAsset*>(Object::IDToPointer(ids[1]))->m_Other.GetInstanceID());
    SerializedObjectIdentifier identifier;
    EXPECT_FALSE(manager.InstanceIDToSerializedObjectIdentifier(ids[1], identifier));
    // The shared asset the renderer names was read with it, as an ordinary persistent object.
    Object* shared = static_cast<StoredTestRenderer*>(renderer)->m_Asset.Get();
    ASSERT_NE(nullptr, shared);
    EXPECT_TRUE(shared->IsPersistent());
}

TEST_F(ObjectLoadingTest, ListedLoadsLeaveRegisteredObjectsAloneAndStillCountThem)
{
    WriteSceneAndSharedAssets(PathOf("scene.asset"), PathOf("shared.assets"));
    PersistentManager& manager = GetPersistentManager();
    int sharedID = manager.PathAndLocalIDToInstanceID("shared.assets", 7);
    auto* shared = static_cast<StoredTestAsset*>(PPtrDereference(sharedID));
    ASSERT_NE(nullptr, shared);
    shared->m_Text = "changed in memory";
    StoredTestAfterLoadCalls().clear();

    std::atomic<float> progress{0};
    LoadProgress tracker;
    tracker.progress = &progress;
    tracker.totalItems = 2;
    std::vector<Object*> seen;
    tracker.callbacks.push_back({[](Object* object, void* user) { static_cast<std::vector<Object*>*>(user)->push_back(object); },
                                 &seen});
    int ids[2] = {sharedID, manager.PathAndLocalIDToInstanceID("scene.asset", 2)};
    manager.LoadObjectsThreaded(ids, 2, &tracker);
    manager.IntegrateAllThreadedObjects();
    EXPECT_EQ("changed in memory", shared->m_Text);
    EXPECT_FLOAT_EQ(1.0f, progress);
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(ids[1], seen[0]->GetInstanceID());
}

TEST_F(ObjectLoadingTest, ReloadFromDiskRestoresStoredValues)
{
    WriteSceneAndSharedAssets(PathOf("scene.asset"), PathOf("shared.assets"));
    PersistentManager& manager = GetPersistentManager();
    auto* shared = static_cast<StoredTestAsset*>(PPtrDereference(manager.PathAndLocalIDToInstanceID("shared.assets", 7)));
    ASSERT_NE(nullptr, shared);
    shared->m_Text = "edited";
    EXPECT_TRUE(manager.ReloadFromDisk(shared));
    EXPECT_EQ("shared", shared->m_Text);

    StoredTestAsset* runtimeOnly = NewUnregistered<StoredTestAsset>();
    LogCapture log;
    EXPECT_FALSE(manager.ReloadFromDisk(runtimeOnly));
    EXPECT_TRUE(log.Contains("Trying to reload asset from disk that is not stored on disk", kLogTypeError));
}

// The loading thread holds the general mutex for a whole file while the main thread takes
// finished objects and integrates; neither may wait for the other in the wrong order.
TEST_F(ObjectLoadingTest, LoadingThreadAndMainThreadIntegrationKeepTheLockOrder)
{
    {
        SerializedFileBuilder builder;
        StoredTestAsset* asset = NewUnregistered<StoredTestAsset>();
        for (int i = 1; i <= 400; ++i)
        {
            asset->m_Value = i;
            builder.AddObject(i, *asset);
        }
        ASSERT_TRUE(builder.WriteFile(PathOf("big.asset")));
    }
    WriteSceneAndSharedAssets(PathOf("scene.asset"), PathOf("shared.assets"));
    PersistentManager& manager = GetPersistentManager();
    std::atomic<bool> done{false};
    std::thread loader([&] {
        manager.LoadFileCompletelyThreaded("big.asset", nullptr, nullptr, -1, false, nullptr);
        done = true;
    });
    int rendererID = manager.PathAndLocalIDToInstanceID("scene.asset", 1);
    int firstID = manager.PathAndLocalIDToInstanceID("big.asset", 1);
    Object* renderer = nullptr;
    while (!done.load())
    {
        if (renderer == nullptr)
            renderer = PPtrDereference(rendererID);
        // Takes the object from the queue as soon as the loader finished it.
        manager.FindCompletedQueuedObject(firstID);
    }
    loader.join();
    manager.IntegrateAllThreadedObjects();
    if (renderer == nullptr)
        renderer = PPtrDereference(rendererID);
    EXPECT_NE(nullptr, renderer);
    for (int i = 1; i <= 400; ++i)
    {
        auto* asset = static_cast<StoredTestAsset*>(Object::IDToPointer(manager.PathAndLocalIDToInstanceID("big.asset", i)));
        ASSERT_NE(nullptr, asset) << i;
        EXPECT_EQ(i, asset->m_Value);
    }
}

TEST_F(ObjectLoadingTest, DereferencingWhileAnObjectIsReadIsRefused)
{
    WriteSceneAndSharedAssets(PathOf("scene.asset"), PathOf("shared.assets"));
    static int sTargetID;
    static Object* sResult;
    sTargetID = GetPersistentManager().PathAndLocalIDToInstanceID("shared.assets", 7);
    sResult = reinterpret_cast<Object*>(1);
    StoredTestAsset::s_OnRead = [](StoredTestAsset&) { sResult = PPtrDereference(sTargetID); };
    LogCapture log;
    Object* loaded = PPtrDereference(GetPersistentManager().PathAndLocalIDToInstanceID("scene.asset", 2));
    StoredTestAsset::s_OnRead = nullptr;
    EXPECT_NE(nullptr, loaded);
    EXPECT_EQ(nullptr, sResult);
    EXPECT_TRUE(log.Contains("Recursive Serialization is not supported. You can't dereference a PPtr while loading. "
                             "(Constructors of C# classes may not load objects either eg. "
                             "EditorGUIUtility.TextContent should be moved to OnEnable. See stacktrace.)",
                             kLogTypeError));
    EXPECT_EQ(nullptr, Object::IDToPointer(sTargetID));
}

namespace
{
// Renderers referring to assets of their own file, one asset before them and one after:
// local IDs in order {asset, renderer, renderer, asset}, spaced by `spacing`.
struct RendererFile
{
    int64_t locals[4];
};

RendererFile WriteRenderersAndAssets(const std::string& path, int64_t spacing)
{
    RendererFile file{{1, 1 + spacing, 1 + 2 * spacing, 1 + 3 * spacing}};
    SerializedFileBuilder builder;
    Object* earlier = Object::Produce(StoredTestAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    Object* later = Object::Produce(StoredTestAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    Object* renderer = Object::Produce(StoredTestRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    builder.MapInstanceID(earlier->GetInstanceID(), 0, file.locals[0]);
    builder.MapInstanceID(later->GetInstanceID(), 0, file.locals[3]);
    builder.AddObject(file.locals[0], *earlier);
    static_cast<StoredTestRenderer*>(renderer)->m_Asset = earlier;
    builder.AddObject(file.locals[1], *renderer);
    static_cast<StoredTestRenderer*>(renderer)->m_Asset = later;
    builder.AddObject(file.locals[2], *renderer);
    builder.AddObject(file.locals[3], *later);
    EXPECT_TRUE(builder.WriteFile(path));
    DeleteObject(renderer);
    DeleteObject(earlier);
    DeleteObject(later);
    return file;
}
}  // namespace

// References among a scene's own objects, to objects read before and after them, resolve to the
// very objects the load integrates, whether the file's identifiers are dense or spread out.
TEST_F(ObjectLoadingTest, PreallocatedLoadsResolveReferencesToEarlierAndLaterObjectsOfTheFile)
{
    for (int64_t spacing : {int64_t(1), int64_t(100000)})
    {
        SCOPED_TRACE(spacing);
        const std::string name = "renderers" + std::to_string(spacing) + ".asset";
        RendererFile file = WriteRenderersAndAssets(PathOf(name), spacing);
        PersistentManager& manager = GetPersistentManager();
        int ids[4] = {};
        ASSERT_FALSE(manager.LoadFileCompletelyThreaded(name, file.locals, ids, 4, true, nullptr));
        manager.IntegrateAllThreadedObjects();
        for (int id : ids)
            DeleteLater(id);
        auto* first = static_cast<StoredTestRenderer*>(Object::IDToPointer(ids[1]));
        auto* second = static_cast<StoredTestRenderer*>(Object::IDToPointer(ids[2]));
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, second);
        EXPECT_EQ(Object::IDToPointer(ids[0]), first->m_Asset.Get());
        EXPECT_EQ(Object::IDToPointer(ids[3]), second->m_Asset.Get());
        EXPECT_NE(nullptr, second->m_Asset.Get());
    }
}

// The main thread may integrate an object of a load as soon as it is read, and destroy it,
// while the loading thread goes on reading objects that refer to it: those references get the
// integrated object while it lives, never a second copy, and once it is destroyed a fresh copy
// read from the file, never the destroyed one.
TEST_F(ObjectLoadingTest, AnObjectIntegratedDuringItsLoadIsReferencedOnceAndNotAfterItsDestruction)
{
    for (bool destroy : {false, true})
    {
        SCOPED_TRACE(destroy);
        const std::string name = destroy ? "destroyed.asset" : "kept.asset";
        RendererFile file = WriteRenderersAndAssets(PathOf(name), 1);
        PersistentManager& manager = GetPersistentManager();
        struct EarlyIntegration
        {
            PersistentManager* manager;
            bool destroy;
            bool done = false;
        } early{&manager, destroy};
        LoadProgress progress;
        progress.callbacks.push_back({[](Object* object, void* user) {
                                          auto& self = *static_cast<EarlyIntegration*>(user);
                                          if (self.done || object->GetClassID() != StoredTestAsset::kClassID)
                                              return;
                                          self.done = true;
                                          self.manager->LockIntegration();
                                          self.manager->IntegrateObjectAndUnlock(object->GetInstanceID());
                                          if (self.destroy)
                                              DeleteObject(object);
                                      },
                                      &early});
        static int sAssetReads;
        sAssetReads = 0;
        StoredTestAsset::s_OnRead = [](StoredTestAsset&) { ++sAssetReads; };
        int ids[4] = {};
        ASSERT_FALSE(manager.LoadFileCompletelyThreaded(name, file.locals, ids, 4, true, &progress));
        StoredTestAsset::s_OnRead = nullptr;
        manager.IntegrateAllThreadedObjects();
        for (int id : ids)
            DeleteLater(id);
        auto* renderer = static_cast<StoredTestRenderer*>(Object::IDToPointer(ids[1]));
        ASSERT_NE(nullptr, renderer);
        ASSERT_NE(nullptr, renderer->m_Asset.Get());
        EXPECT_EQ(Object::IDToPointer(ids[0]), renderer->m_Asset.Get());
        // Both assets once, and the destroyed one again for the reference to it.
        EXPECT_EQ(destroy ? 3 : 2, sAssetReads);
    }
}

// The objects a load leaves waiting for the main thread (its assets) stay queued after the load
// ends and while the next load reads, and come up whole, each once, when integrated.
TEST_F(ObjectLoadingTest, ObjectsLeftQueuedByOneLoadSurviveTheNextLoadUntilIntegrated)
{
    RendererFile firstFile = WriteRenderersAndAssets(PathOf("first.asset"), 1);
    RendererFile secondFile = WriteRenderersAndAssets(PathOf("second.asset"), 1);
    PersistentManager& manager = GetPersistentManager();
    int first[4] = {};
    int second[4] = {};
    ASSERT_FALSE(manager.LoadFileCompletelyThreaded("first.asset", firstFile.locals, first, 4, true, nullptr));
    ASSERT_NE(nullptr, manager.FindCompletedQueuedObject(first[0])) << "read and still queued after its load";
    ASSERT_FALSE(manager.LoadFileCompletelyThreaded("second.asset", secondFile.locals, second, 4, true, nullptr));
    std::set<int> queued;
    manager.CollectQueuedInstanceIDs(queued);
    EXPECT_EQ((std::set<int>{first[0], first[1], first[2], first[3], second[0], second[1], second[2], second[3]}), queued);

    // One taken out on its own, the way the main thread integrates an asset early.
    manager.LockIntegration();
    manager.IntegrateObjectAndUnlock(first[3]);
    EXPECT_EQ(nullptr, manager.FindQueuedObject(first[3]));
    manager.IntegrateAllThreadedObjects();
    for (const int* ids : {first, second})
    {
        for (int i = 0; i < 4; ++i)
            DeleteLater(ids[i]);
        auto* renderer = static_cast<StoredTestRenderer*>(Object::IDToPointer(ids[1]));
        auto* laterRenderer = static_cast<StoredTestRenderer*>(Object::IDToPointer(ids[2]));
        ASSERT_NE(nullptr, renderer);
        ASSERT_NE(nullptr, laterRenderer);
        EXPECT_EQ(Object::IDToPointer(ids[0]), renderer->m_Asset.Get());
        EXPECT_EQ(Object::IDToPointer(ids[3]), laterRenderer->m_Asset.Get());
        EXPECT_NE(nullptr, laterRenderer->m_Asset.Get());
    }
    std::set<int> left;
    manager.CollectQueuedInstanceIDs(left);
    EXPECT_TRUE(left.empty());
}

// A file read in several batches: renderers refer to assets stored well after them (across
// batch boundaries) and, later in the file, back to assets read long before; every reference
// gets the one object the load integrates, and every asset is read once.
TEST_F(ObjectLoadingTest, ReferencesAcrossTheBatchesOfALargeFileResolveToTheLoadedObjects)
{
    constexpr int kAssets = 700;
    constexpr int kForwardRenderers = 700;   // locals 1..700, assets 701..1400
    constexpr int kBackwardRenderers = 200;  // locals 1401..1600
    auto assetLocal = [](int n) { return int64_t(kForwardRenderers + 1 + n); };
    auto forwardTarget = [](int i) { return (i * 13) % kAssets; };
    auto backwardTarget = [](int i) { return (i * 7) % kAssets; };
    {
        SerializedFileBuilder builder;
        std::vector<Object*> assets;
        for (int n = 0; n < kAssets; ++n)
        {
            assets.push_back(Object::Produce(StoredTestAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            builder.MapInstanceID(assets.back()->GetInstanceID(), 0, assetLocal(n));
        }
        Object* renderer = Object::Produce(StoredTestRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        for (int i = 0; i < kForwardRenderers; ++i)
        {
            static_cast<StoredTestRenderer*>(renderer)->m_Asset = assets[size_t(forwardTarget(i))];
            builder.AddObject(1 + i, *renderer);
        }
        for (int n = 0; n < kAssets; ++n)
            builder.AddObject(assetLocal(n), *assets[size_t(n)]);
        for (int i = 0; i < kBackwardRenderers; ++i)
        {
            static_cast<StoredTestRenderer*>(renderer)->m_Asset = assets[size_t(backwardTarget(i))];
            builder.AddObject(kForwardRenderers + kAssets + 1 + i, *renderer);
        }
        ASSERT_TRUE(builder.WriteFile(PathOf("large.asset")));
        DeleteObject(renderer);
        for (Object* asset : assets)
            DeleteObject(asset);
    }
    constexpr int kCount = kForwardRenderers + kAssets + kBackwardRenderers;
    std::vector<int64_t> locals(kCount);
    for (int i = 0; i < kCount; ++i)
        locals[size_t(i)] = 1 + i;
    std::vector<int> ids(kCount);
    static int sAssetReads;
    sAssetReads = 0;
    StoredTestAsset::s_OnRead = [](StoredTestAsset&) { ++sAssetReads; };
    PersistentManager& manager = GetPersistentManager();
    const bool failed = manager.LoadFileCompletelyThreaded("large.asset", locals.data(), ids.data(), kCount, true, nullptr);
    StoredTestAsset::s_OnRead = nullptr;
    ASSERT_FALSE(failed);
    manager.IntegrateAllThreadedObjects();
    for (int id : ids)
        DeleteLater(id);
    EXPECT_EQ(kAssets, sAssetReads);
    auto targetOf = [&](int position) {
        auto* renderer = static_cast<StoredTestRenderer*>(Object::IDToPointer(ids[size_t(position)]));
        return renderer != nullptr ? renderer->m_Asset.Get() : nullptr;
    };
    auto assetAt = [&](int n) { return Object::IDToPointer(ids[size_t(assetLocal(n) - 1)]); };
    for (int i = 0; i < kForwardRenderers; ++i)
    {
        ASSERT_NE(nullptr, assetAt(forwardTarget(i)));
        ASSERT_EQ(assetAt(forwardTarget(i)), targetOf(i)) << "forward renderer " << i;
    }
    for (int i = 0; i < kBackwardRenderers; ++i)
        ASSERT_EQ(assetAt(backwardTarget(i)), targetOf(kForwardRenderers + kAssets + i)) << "backward renderer " << i;
}

// A listed load takes each file once per run of its objects: whatever the order of the list,
// destroyed objects, objects a file does not hold and files that do not open are still skipped
// one by one, and the file changes with the list.
TEST_F(ObjectLoadingTest, ListedLoadsAcrossFilesSkipDestroyedMissingAndUnopenedObjects)
{
    for (const char* name : {"a.asset", "b.asset"})
    {
        SerializedFileBuilder builder;
        StoredTestAsset* asset = NewUnregistered<StoredTestAsset>();
        for (int64_t pathID : {1, 2, 3})
        {
            asset->m_Value = int32_t(pathID) + (name[0] == 'a' ? 100 : 200);
            builder.AddObject(pathID, *asset);
        }
        ASSERT_TRUE(builder.WriteFile(PathOf(name)));
    }
    PersistentManager& manager = GetPersistentManager();
    ASSERT_NE(nullptr, manager.GetSerializedFileByPath("a.asset"));
    // Destroyed since its file was opened: a new mapping of the same place must not read it.
    manager.MakeObjectUnpersistent(manager.PathAndLocalIDToInstanceID("a.asset", 2), 1);
    const int ids[] = {
        manager.PathAndLocalIDToInstanceID("a.asset", 1),   manager.PathAndLocalIDToInstanceID("a.asset", 2),
        manager.PathAndLocalIDToInstanceID("a.asset", 3),   manager.PathAndLocalIDToInstanceID("a.asset", 9),
        manager.PathAndLocalIDToInstanceID("b.asset", 2),   manager.PathAndLocalIDToInstanceID("missing.asset", 1),
        manager.PathAndLocalIDToInstanceID("missing.asset", 2), manager.PathAndLocalIDToInstanceID("b.asset", 3),
        manager.PathAndLocalIDToInstanceID("a.asset", 2),
    };
    const int kExpectedValues[] = {101, 0, 103, 0, 202, 0, 0, 203, 0};   // 0: not loaded
    LogCapture log;
    manager.LoadObjectsThreaded(ids, int(std::size(ids)), nullptr);
    manager.IntegrateAllThreadedObjects();
    for (size_t i = 0; i < std::size(ids); ++i)
    {
        auto* loaded = static_cast<StoredTestAsset*>(Object::IDToPointer(ids[i]));
        EXPECT_EQ(kExpectedValues[i], loaded != nullptr ? loaded->m_Value : 0) << "entry " << i;
    }
}

// A listed load reads each run of one file's objects in that file's name space and changes it
// with the file: every renderer of a list that goes back and forth between two files resolves
// its reference in its own file. The read callbacks run between the reads, outside any name space.
TEST_F(ObjectLoadingTest, ListedLoadsAlternatingFilesResolveReferencesInEachObjectsOwnFile)
{
    const RendererFile a = WriteRenderersAndAssets(PathOf("a.asset"), 1);
    const RendererFile b = WriteRenderersAndAssets(PathOf("b.asset"), 1);
    PersistentManager& manager = GetPersistentManager();
    auto idOf = [&manager](const char* path, int64_t local) { return manager.PathAndLocalIDToInstanceID(path, local); };
    const int ids[] = {idOf("a.asset", a.locals[1]), idOf("b.asset", b.locals[1]), idOf("b.asset", b.locals[2]),
                       idOf("a.asset", a.locals[2])};
    const int targets[] = {idOf("a.asset", a.locals[0]), idOf("b.asset", b.locals[0]), idOf("b.asset", b.locals[3]),
                           idOf("a.asset", a.locals[3])};
    std::vector<bool> inNameSpaceAtCallback;
    LoadProgress progress;
    progress.callbacks.push_back({[](Object*, void* user) {
                                      static_cast<std::vector<bool>*>(user)->push_back(t_HeldReadingNameSpace != nullptr);
                                  },
                                  &inNameSpaceAtCallback});
    manager.LoadObjectsThreaded(ids, int(std::size(ids)), &progress);
    manager.IntegrateAllThreadedObjects();
    for (size_t i = 0; i < std::size(ids); ++i)
    {
        DeleteLater(ids[i]);
        DeleteLater(targets[i]);
    }
    for (size_t i = 0; i < std::size(ids); ++i)
    {
        auto* renderer = static_cast<StoredTestRenderer*>(Object::IDToPointer(ids[i]));
        ASSERT_NE(nullptr, renderer) << "renderer " << i;
        EXPECT_EQ(Object::IDToPointer(targets[i]), renderer->m_Asset.Get()) << "renderer " << i;
        EXPECT_NE(nullptr, renderer->m_Asset.Get()) << "renderer " << i;
    }
    EXPECT_EQ(std::vector<bool>(std::size(ids), false), inNameSpaceAtCallback);
}

// A load that left nothing pending lets the next one skip looking through the queue only while
// nothing was queued without a read: the next load's reference into another file queues its
// target so, and the target is read, whole, before the load ends.
TEST_F(ObjectLoadingTest, AReferenceIntoAnotherFileIsReadAfterALoadThatLeftNothingPending)
{
    WriteSceneAndSharedAssets(PathOf("scene.asset"), PathOf("shared.assets"));
    StoredTestAsset* asset = NewUnregistered<StoredTestAsset>();
    SerializedFileBuilder plain;
    plain.AddObject(1, *asset);
    ASSERT_TRUE(plain.WriteFile(PathOf("plain.asset")));
    PersistentManager& manager = GetPersistentManager();
    ASSERT_FALSE(manager.LoadFileCompletelyThreaded("plain.asset", nullptr, nullptr, -1, false, nullptr));

    int ids[2] = {0, 0};
    int64_t locals[2] = {1, 2};
    ASSERT_FALSE(manager.LoadFileCompletelyThreaded("scene.asset", locals, ids, 2, true, nullptr));
    const int sharedID = manager.PathAndLocalIDToInstanceID("shared.assets", 7);
    Object* shared = manager.FindCompletedQueuedObject(sharedID);
    ASSERT_NE(nullptr, shared) << "the target in the other file was queued but not read";
    EXPECT_EQ("shared", static_cast<StoredTestAsset*>(shared)->m_Text);
    manager.IntegrateAllThreadedObjects();
}

// A load of a preallocated range finds its objects in its file's table by their place, and
// still skips what that table lacks (a gap in its numbering) and what was destroyed in the file,
// whatever the list gives (the instance IDs of the vector form equal the array form's).
TEST_F(ObjectLoadingTest, RangeLoadsSkipGapsAndDestroyedObjectsOfTheirFile)
{
    StoredTestAsset* asset = NewUnregistered<StoredTestAsset>();
    for (const char* name : {"gaps.asset", "destroyed.asset"})
    {
        SerializedFileBuilder builder;
        for (int64_t pathID : {1, 2, 4, 5})
        {
            asset->m_Value = int32_t(pathID);
            builder.AddObject(pathID, *asset);
        }
        ASSERT_TRUE(builder.WriteFile(PathOf(name)));
    }
    PersistentManager& manager = GetPersistentManager();
    ASSERT_NE(nullptr, manager.GetSerializedFileByPath("destroyed.asset"));
    manager.MakeObjectUnpersistent(manager.PathAndLocalIDToInstanceID("destroyed.asset", 2), 1);
    const int64_t locals[] = {1, 2, 3, 4, 5};
    struct Case
    {
        const char* name;
        int expectedValues[5];   // 0: not loaded
    };
    const Case kCases[] = {
        {"gaps.asset", {1, 2, 0, 4, 5}},
        {"destroyed.asset", {1, 0, 0, 4, 5}},
    };
    for (const Case& c : kCases)
    {
        std::vector<int> ids;
        std::vector<int64_t> listing(std::begin(locals), std::end(locals));
        ASSERT_FALSE(manager.LoadFileCompletelyThreaded(c.name, listing, ids, true, nullptr));
        ASSERT_EQ(std::size(locals), ids.size());
        EXPECT_TRUE(listing.empty()) << "the listing goes once its instance IDs are made";
        manager.IntegrateAllThreadedObjects();
        for (size_t i = 0; i < std::size(locals); ++i)
        {
            auto* loaded = static_cast<StoredTestAsset*>(Object::IDToPointer(ids[i]));
            EXPECT_EQ(c.expectedValues[i], loaded != nullptr ? loaded->m_Value : 0) << c.name << " local " << locals[i];
            EXPECT_EQ(ids[0] + 2 * int(i), ids[i]) << "one contiguous range";
        }
    }
}

// While a load reads its preallocated range, the main thread keeps trying to integrate every
// object of it, the way it takes loaded assets early: it gets an object only once the object is
// read, whole, and never one that is still to be read; and no object is lost between the loading
// thread marking it complete and the main thread taking it.
namespace
{
constexpr int kNumberedAssets = 1500;

// Assets 1..kNumberedAssets whose value is their local identifier; the locals to load them by.
std::vector<int64_t> WriteNumberedAssets(const std::string& path, StoredTestAsset& asset)
{
    SerializedFileBuilder builder;
    std::vector<int64_t> locals;
    for (int i = 1; i <= kNumberedAssets; ++i)
    {
        asset.m_Value = i;
        builder.AddObject(i, asset);
        locals.push_back(i);
    }
    EXPECT_TRUE(builder.WriteFile(path));
    return locals;
}

std::atomic<int> gReadsOfIntegrated;
std::atomic<bool> gReadStarted;

// Counts reads of objects that are already in the registry, which must never happen. With a
// pause, the first read lingers, so that the main thread acts while the load is under way.
void WatchReadsOfIntegratedAssets(bool pauseInFirstRead)
{
    gReadsOfIntegrated = 0;
    gReadStarted = false;
    static bool sPause;
    sPause = pauseInFirstRead;
    StoredTestAsset::s_OnRead = [](StoredTestAsset& read) {
        if (Object::IDToPointer(read.GetInstanceID()) != nullptr)
            ++gReadsOfIntegrated;
        if (!gReadStarted.exchange(true) && sPause)
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
    };
}

// After the load: everything integrated, no read of an integrated object, every asset whole.
void FinishNumberedAssetLoad(std::thread& loader, PersistentManager& manager, const std::vector<int>& ids)
{
    loader.join();
    StoredTestAsset::s_OnRead = nullptr;
    manager.IntegrateAllThreadedObjects();
    EXPECT_EQ(0, gReadsOfIntegrated.load()) << "an object was integrated before its read";
    for (size_t i = 0; i < ids.size(); ++i)
    {
        auto* asset = static_cast<StoredTestAsset*>(Object::IDToPointer(ids[i]));
        ASSERT_NE(nullptr, asset) << i;
        EXPECT_EQ(int(i + 1), asset->m_Value);
    }
    std::set<int> left;
    manager.CollectQueuedInstanceIDs(left);
    EXPECT_TRUE(left.empty());
}
}  // namespace

TEST_F(ObjectLoadingTest, ObjectsOfARangeLeaveTheQueueEarlyOnlyOnceTheyAreRead)
{
    constexpr int kCount = kNumberedAssets;
    std::vector<int64_t> locals = WriteNumberedAssets(PathOf("range.asset"), *NewUnregistered<StoredTestAsset>());
    PersistentManager& manager = GetPersistentManager();
    // The range starts right after the highest instance ID given so far.
    const int firstID = manager.GetRemapper().GetHighestInstanceID() + 2;
    WatchReadsOfIntegratedAssets(false);
    std::vector<int> ids(kCount);
    std::atomic<bool> done{false};
    std::thread loader([&] {
        manager.LoadFileCompletelyThreaded("range.asset", locals.data(), ids.data(), kCount, true, nullptr);
        done = true;
    });
    std::vector<int> valueWhenIntegrated(kCount + 1, -1);
    while (!done.load())
    {
        for (int local = 1; local <= kCount; ++local)
        {
            if (valueWhenIntegrated[size_t(local)] != -1)
                continue;
            const int instanceID = firstID + 2 * local;
            manager.LockIntegration();
            manager.IntegrateObjectAndUnlock(instanceID);
            if (auto* asset = static_cast<StoredTestAsset*>(Object::IDToPointer(instanceID)))
                valueWhenIntegrated[size_t(local)] = asset->m_Value;
        }
    }
    FinishNumberedAssetLoad(loader, manager, ids);
    for (int id : ids)
        DeleteLater(id);
    int integratedEarly = 0;
    for (int local = 1; local <= kCount; ++local)
    {
        ASSERT_EQ(firstID + 2 * local, ids[size_t(local - 1)]);
        if (valueWhenIntegrated[size_t(local)] != -1)
        {
            ++integratedEarly;
            EXPECT_EQ(local, valueWhenIntegrated[size_t(local)]) << "integrated before it was read whole";
        }
    }
    // Not asserted: how many the main thread caught during the load depends on the scheduler.
    RecordProperty("IntegratedDuringTheLoad", integratedEarly);
}

// Integrating every queued object while another thread's load is reading waits for that load:
// its objects queued ahead of their reads are not registered unread.
TEST_F(ObjectLoadingTest, IntegratingEverythingDuringALoadWaitsForItsReads)
{
    std::vector<int64_t> locals = WriteNumberedAssets(PathOf("waited.asset"), *NewUnregistered<StoredTestAsset>());
    PersistentManager& manager = GetPersistentManager();
    WatchReadsOfIntegratedAssets(true);
    std::vector<int> ids(locals.size());
    std::thread loader([&] {
        manager.LoadFileCompletelyThreaded("waited.asset", locals.data(), ids.data(), int(locals.size()), true, nullptr);
    });
    while (!gReadStarted.load())
        std::this_thread::yield();
    manager.IntegrateAllThreadedObjects();
    FinishNumberedAssetLoad(loader, manager, ids);
    for (int id : ids)
        DeleteLater(id);
}

// A reference into the file being read finds the load's object of that identifier, and nothing
// where the file has no such object: inside the load's range, past its end, or null.
TEST_F(ObjectLoadingTest, SameFileReferencesOfALoadResolveOnlyToObjectsTheFileHolds)
{
    struct Case
    {
        int64_t rendererLocal;
        int64_t targetLocal;   // 0: a null reference
        bool resolves;
    };
    const Case cases[] = {
        {1, 2, true},     // the file's asset, read after the renderer
        {4, 3, false},    // inside the range, not in the file
        {5, 50, false},   // past the range's end, not in the file
        {6, 0, false},    // null
    };
    {
        SerializedFileBuilder builder;
        StoredTestAsset* asset = NewUnregistered<StoredTestAsset>();
        StoredTestRenderer* renderer = NewUnregistered<StoredTestRenderer>();
        builder.MapInstanceID(asset->GetInstanceID(), 0, 2);
        builder.AddObject(2, *asset);
        for (const Case& c : cases)
        {
            StoredTestAsset* target = c.targetLocal != 0 ? NewUnregistered<StoredTestAsset>() : nullptr;
            if (target != nullptr && c.targetLocal != 2)
                builder.MapInstanceID(target->GetInstanceID(), 0, c.targetLocal);
            renderer->m_Asset = c.targetLocal == 2 ? static_cast<Object*>(asset) : target;
            builder.AddObject(c.rendererLocal, *renderer);
        }
        ASSERT_TRUE(builder.WriteFile(PathOf("targets.asset")));
    }
    PersistentManager& manager = GetPersistentManager();
    const int64_t locals[] = {1, 2, 4, 5, 6};
    int ids[5] = {};
    ASSERT_FALSE(manager.LoadFileCompletelyThreaded("targets.asset", locals, ids, 5, true, nullptr));
    manager.IntegrateAllThreadedObjects();
    for (int id : ids)
        DeleteLater(id);
    Object* asset = Object::IDToPointer(ids[1]);
    ASSERT_NE(nullptr, asset);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.targetLocal);
        const size_t position = size_t(std::find(std::begin(locals), std::end(locals), c.rendererLocal) - locals);
        auto* renderer = static_cast<StoredTestRenderer*>(Object::IDToPointer(ids[position]));
        ASSERT_NE(nullptr, renderer);
        EXPECT_EQ(c.resolves ? asset : nullptr, renderer->m_Asset.Get());
    }
}

// A scene's objects taken out of a finished load into an after-load queue leave the rest of
// the load queued and whole, also the ones sharing the last table page taken from, and the
// rest integrate later as usual.
TEST_F(ObjectLoadingTest, ExtractingPartOfALoadLeavesTheRestQueuedAndWhole)
{
    std::vector<int64_t> locals = WriteNumberedAssets(PathOf("part.asset"), *NewUnregistered<StoredTestAsset>());
    PersistentManager& manager = GetPersistentManager();
    std::vector<int> ids(locals.size());
    ASSERT_FALSE(manager.LoadFileCompletelyThreaded("part.asset", locals.data(), ids.data(), int(ids.size()), true, nullptr));
    for (int id : ids)
        DeleteLater(id);
    constexpr size_t kExtracted = 1100;   // past the first table page, short of the last object
    // Extraction skips IDs that are not queued.
    std::vector<int> extracted(ids.begin(), ids.begin() + kExtracted);
    extracted.push_back(ids.back() + 2);
    AfterLoadQueue queue(kMemTempAlloc);
    manager.ExtractThreadedObjects(extracted.data(), int(extracted.size()), queue);

    ASSERT_EQ(kExtracted, queue.GetObjectCount());
    const int group = AfterLoadQueue::GetGroupOfClass(StoredTestAsset::kClassID);
    for (size_t i = 0; i < kExtracted; ++i)
    {
        const AfterLoadQueue::Entry& entry = queue.GetEntry(group, i);
        ASSERT_EQ(ids[i], entry.instanceID) << i;
        EXPECT_EQ(StoredTestAsset::kClassID, entry.object->GetClassID()) << i;
        EXPECT_EQ(int(i + 1), static_cast<StoredTestAsset*>(entry.object)->m_Value) << i;
        EXPECT_EQ(nullptr, manager.FindQueuedObject(ids[i])) << i;
    }
    for (size_t i = kExtracted; i < ids.size(); ++i)
    {
        auto* asset = static_cast<StoredTestAsset*>(manager.FindCompletedQueuedObject(ids[i]));
        ASSERT_NE(nullptr, asset) << i;
        EXPECT_EQ(int(i + 1), asset->m_Value) << i;
    }
    queue.RegisterAll();
    queue.IntegrateByInstanceID();
    manager.IntegrateAllThreadedObjects();
    for (size_t i = 0; i < ids.size(); ++i)
    {
        auto* asset = static_cast<StoredTestAsset*>(Object::IDToPointer(ids[i]));
        ASSERT_NE(nullptr, asset) << i;
        EXPECT_EQ(int(i + 1), asset->m_Value) << i;
    }
}

// A callback with a class filter sees only the objects of the classes it asked for, one
// without sees every object; the progress rises while the file is read, never falls, and
// ends complete.
TEST_F(ObjectLoadingTest, ReadCallbacksSeeTheirClassesAndProgressRisesWhileReading)
{
    constexpr int kPairs = 100;
    {
        SerializedFileBuilder builder;
        Object* asset = Object::Produce(StoredTestAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        Object* renderer = Object::Produce(StoredTestRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        for (int i = 0; i < kPairs; ++i)
        {
            builder.AddObject(1 + 2 * i, *asset);
            builder.AddObject(2 + 2 * i, *renderer);
        }
        ASSERT_TRUE(builder.WriteFile(PathOf("many.asset")));
        DeleteObject(asset);
        DeleteObject(renderer);
    }
    struct Seen
    {
        std::atomic<float>* progress;
        std::vector<int> classes;
        std::vector<float> progressAtRead;
    };
    std::atomic<float> progressValue{0};
    Seen all{&progressValue, {}, {}};
    Seen renderers{&progressValue, {}, {}};
    auto record = [](Object* object, void* user) {
        auto& seen = *static_cast<Seen*>(user);
        seen.classes.push_back(object->GetClassID());
        seen.progressAtRead.push_back(seen.progress->load());
    };
    LoadProgress progress;
    progress.progress = &progressValue;
    progress.callbacks.push_back({record, &all});
    progress.callbacks.push_back({record, &renderers, [](int classID) { return classID == StoredTestRenderer::kClassID; }});
    PersistentManager& manager = GetPersistentManager();
    ASSERT_FALSE(manager.LoadFileCompletelyThreaded("many.asset", nullptr, nullptr, -1, false, &progress));
    manager.IntegrateAllThreadedObjects();
    for (int i = 0; i < 2 * kPairs; ++i)
        DeleteLater(manager.PathAndLocalIDToInstanceID("many.asset", 1 + i));

    ASSERT_EQ(size_t(2 * kPairs), all.classes.size());
    EXPECT_EQ(kPairs, std::count(all.classes.begin(), all.classes.end(), StoredTestAsset::kClassID));
    ASSERT_EQ(size_t(kPairs), renderers.classes.size());
    EXPECT_EQ(size_t(kPairs), size_t(std::count(renderers.classes.begin(), renderers.classes.end(),
                                                StoredTestRenderer::kClassID)));
    EXPECT_TRUE(std::is_sorted(all.progressAtRead.begin(), all.progressAtRead.end()));
    EXPECT_GT(all.progressAtRead.front(), 0.0f);
    EXPECT_LT(all.progressAtRead.front(), 0.5f);
    EXPECT_FLOAT_EQ(1.0f, all.progressAtRead.back());
    EXPECT_FLOAT_EQ(1.0f, progressValue.load());
}
