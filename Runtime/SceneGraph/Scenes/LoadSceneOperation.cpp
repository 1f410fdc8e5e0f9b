#include "Runtime/SceneGraph/Scenes/LoadSceneOperation.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <vector>

#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Modules/IAudio.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/InstanceIDMap.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageIdentifier.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/GameObjectQueries.h"
#include "Runtime/SceneGraph/Player/PlayerStartup.h"
#include "Runtime/SceneGraph/Scenes/PreloadData.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Scenes/ProceduralWorkInterface.h"

namespace
{
constexpr uint32_t kHideFlagDontSave = 4;

// Classes whose objects in a level file are assets, integrated with the shared assets instead
// of waiting for the scene to awake.
constexpr int kLevelAssetClassIDs[] = {
    21,    // Material
    213,   // Sprite
    74,    // AnimationClip
    27,    // Texture
    43,    // Mesh
};

bool IsLevelAssetClass(int classID)
{
    for (int assetClassID : kLevelAssetClassIDs)
    {
        if (Object::IsDerivedFrom(classID, assetClassID))
            return true;
    }
    return false;
}

// What a level load does with the objects of a class: the global managers were loaded at
// start-up, so a level file's copies are not listed; the others are listed as scene objects (1)
// or assets (0).
uint8_t LevelListingOfClass(int classID)
{
    if (Object::IsDerivedFrom(classID, GlobalGameManager::kClassID))
        return PersistentManager::kClassNotListed;
    return IsLevelAssetClass(classID) ? 0 : 1;
}

// How many entries at the front of the listing are scene objects that got an instance ID: the
// first of the other kind is looked for with the library's searches rather than a test of both
// lists an entry.
size_t LeadingSceneObjectCount(const std::vector<int>& instanceIDs, const std::vector<uint8_t>& isSceneObject)
{
    const size_t count = instanceIDs.size();
    if (count == 0)
        return 0;
    const void* firstOther = std::memchr(isSceneObject.data(), 0, count);
    const size_t scenePrefix =
        firstOther != nullptr ? size_t(static_cast<const uint8_t*>(firstOther) - isSceneObject.data()) : count;
    return size_t(std::find(instanceIDs.begin(), instanceIDs.begin() + ptrdiff_t(scenePrefix), 0) - instanceIDs.begin());
}

// The serialized files of a scene are no longer needed once its objects are read; files that
// came as streams from a bundle stay with their bundle.
void CloseUnlessExternalStream(PersistentManager& manager, const std::string& path)
{
    if (!path.empty() && !manager.IsExternalStreamPath(path))
        manager.UnloadStream(path, false);
}

// The objects that survive a single load carry hide flag 4 while the previous scenes are
// destroyed, which spares them; the flag is taken off again afterwards.
class SurvivorsMarkedDontSave
{
public:
    SurvivorsMarkedDontSave()
    {
        std::set<int32_t> survivors;
        GetRuntimeSceneManager().CollectDontDestroyOnLoadObjects(survivors);
        for (int32_t instanceID : survivors)
        {
            Object* object = Object::IDToPointer(instanceID);
            if (object == nullptr || (object->GetHideFlags() & kHideFlagDontSave) != 0)
                continue;
            // Object's own setter: a game object must not pass the flag on to its components.
            object->Object::SetHideFlags(object->GetHideFlags() | kHideFlagDontSave);
            m_Marked.push_back(instanceID);
        }
    }

    ~SurvivorsMarkedDontSave()
    {
        for (int32_t instanceID : m_Marked)
        {
            if (Object* object = Object::IDToPointer(instanceID))
                object->Object::SetHideFlags(object->GetHideFlags() & ~kHideFlagDontSave);
        }
    }

    SurvivorsMarkedDontSave(const SurvivorsMarkedDontSave&) = delete;
    SurvivorsMarkedDontSave& operator=(const SurvivorsMarkedDontSave&) = delete;

private:
    std::vector<int32_t> m_Marked;
};
}  // namespace

LoadSceneOperation::LoadSceneOperation(RuntimeScene& scene, const std::string& levelPath, SceneLoadMode mode)
    : m_SceneHandle(scene.GetHandle()),
      m_LevelPath(levelPath),
      m_SharedAssetsPath(scene.GetSharedAssetsPath()),
      m_AwakeQueue(kMemSerialization),
      m_Mode(mode)
{
}

LoadSceneOperation::~LoadSceneOperation()
{
    // Objects read for a scene that never awoke belong to nobody.
    for (int group = 0; group < AwakeQueue::kGroupCount; ++group)
    {
        for (size_t i = 0; i < m_AwakeQueue.GetGroupSize(group); ++i)
            Object::DestroyAndFree(m_AwakeQueue.GetEntry(group, i).object);
    }
    // The last reference may go after the scene manager has been shut down.
    RuntimeSceneManager* manager = FindRuntimeSceneManager();
    if (manager == nullptr)
        return;
    RuntimeScene* scene = manager->FindSceneByHandle(m_SceneHandle);
    if (scene != nullptr && scene->GetLoadState() == kSceneLoading)
        manager->RemoveScene(scene);
}

void LoadSceneOperation::Perform()
{
    CountProceduralSceneLoad();
    // The last tenth of the progress is the integration.
    constexpr float kProgressSpan = 0.9f;
    PersistentManager* manager = GetPersistentManagerPtr();
    if (manager == nullptr)
    {
        m_LevelFileFailed = true;
        SetProgress(kProgressSpan);
        return;
    }
    std::vector<int64_t> levelIDs;
    std::vector<uint8_t> isSceneObject;
    if (!ListLevelObjects(levelIDs, isSceneObject))
    {
        m_LevelFileFailed = true;
        SetProgress(kProgressSpan);
        return;
    }
    m_ListedObjectCount.store(levelIDs.size(), std::memory_order_release);
    std::vector<int> preloadList;
    CollectPreloadList(preloadList);

    LoadProgress progress;
    progress.progress = &GetProgressField();
    progress.scale = kProgressSpan;
    progress.totalItems = float(levelIDs.size() + preloadList.size());
    progress.callbacks.push_back(
        {&LoadOperation::EnqueueLoadedObject, static_cast<LoadOperation*>(this), &LoadOperation::EnqueuesClass});

    manager->LoadObjectsThreaded(preloadList.data(), int(preloadList.size()), &progress);
    preloadList.clear();
    if (!m_SharedAssetsPath.empty())
        manager->LoadFileCompletelyThreaded(m_SharedAssetsPath, nullptr, nullptr, -1, false, &progress);
    manager->PushAwaitingIntegration(GetObjectQueue());
    LoadLevelObjects(levelIDs, isSceneObject, progress);
    SetProgress(kProgressSpan);
}

void LoadSceneOperation::CollectPreloadList(std::vector<int>& preloadList)
{
    if (m_SharedAssetsPath.empty())
        return;
    PersistentManager& manager = GetPersistentManager();
    const int instanceID = manager.PathAndLocalIDToInstanceID(m_SharedAssetsPath, 1);
    Object* object = Object::IDToPointer(instanceID);
    if (object == nullptr)
        object = manager.ReadObjectThreaded(instanceID);
    if (object == nullptr || !object->IsDerivedFrom(PreloadData::kClassID))
        return;
    const PreloadData& preloadData = static_cast<const PreloadData&>(*object);
    for (const PPtr<Object>& asset : preloadData.m_Assets)
        preloadList.push_back(asset.GetInstanceID());
    // The bundles the scene's assets come from decide what loads with them and in which order.
    if (AssetBundleManager* bundles = GetAssetBundleManager())
        bundles->CollectPreloadData(nullptr, preloadData.m_Dependencies, preloadList);
}

// False when the level file cannot be read; the error is posted. A scene lists tens of
// thousands of objects: they are listed and judged in one walk of the file's table, and whether
// each is a scene object takes a byte.
bool LoadSceneOperation::ListLevelObjects(std::vector<int64_t>& levelIDs, std::vector<uint8_t>& isSceneObject)
{
    PersistentManager& manager = GetPersistentManager();
    manager.Lock();
    manager.ListObjectsOfFile(m_LevelPath, &LevelListingOfClass, levelIDs, isSceneObject);
    manager.Unlock();
    std::string error = manager.GetLoadErrorMessage(m_LevelPath);
    if (!error.empty())
    {
        ErrorString(error);
        levelIDs.clear();
        isSceneObject.clear();
        return false;
    }
    return true;
}

// Under the loading lock from reading to sorting, so that nothing integrates a scene object
// before it is in the awake queue. The listing and the files are given up as soon as they have
// served: the whole scene is in memory by then, and the awake queue is about to be filled next
// to it.
void LoadSceneOperation::LoadLevelObjects(std::vector<int64_t>& levelIDs, std::vector<uint8_t>& isSceneObject,
                                          LoadProgress& progress)
{
    PersistentManager& manager = GetPersistentManager();
    manager.Lock();
    // Scene objects get one contiguous block of instance IDs; none when the file does not open.
    std::vector<int> instanceIDs;
    if (!levelIDs.empty())
        manager.LoadFileCompletelyThreaded(m_LevelPath, levelIDs, instanceIDs, true, &progress);
    CloseUnlessExternalStream(manager, m_LevelPath);
    CloseUnlessExternalStream(manager, m_SharedAssetsPath);
    // The scene objects' IDs are gathered at the front of the same list, in order. Those before
    // the first that is not one, usually all of them, stay where they are.
    size_t sceneObjectCount = LeadingSceneObjectCount(instanceIDs, isSceneObject);
    for (size_t i = sceneObjectCount; i < instanceIDs.size(); ++i)
    {
        if (isSceneObject[i] && instanceIDs[i] != 0)
            instanceIDs[sceneObjectCount++] = instanceIDs[i];
    }
    std::vector<uint8_t>().swap(isSceneObject);
    m_AwakeQueue.Reserve(sceneObjectCount);
    manager.ExtractThreadedObjects(instanceIDs.data(), int(sceneObjectCount), m_AwakeQueue);
    manager.PushAwaitingIntegration(GetObjectQueue());
    manager.Unlock();
}

bool LoadSceneOperation::CanIntegrate(int32_t timeBudgetMs)
{
    if (GetStatus() != kPreloadPerformed)
        PrepareRegistryWhileReading();
    if (!LoadOperation::CanIntegrate(timeBudgetMs))
        return false;
    if (GetStatus() == kPreloadPerformed && !m_ActivationDelayedOnce)
    {
        m_ActivationDelayedOnce = true;
        ReserveRegistryForSceneObjects();
        return false;
    }
    return true;
}

// The loading thread lists the level's objects before it reads them: room for all of them is
// made in the registry meanwhile, so that the copy of the table (compacting away the erased places
// of a scene unloaded before, or growing it) runs beside the read instead of in a frame after it.
// The loading thread seldom needs the registry meanwhile (a scene's references resolve among the
// objects being read), and the lock is only tried, so that a frame never waits for it.
void LoadSceneOperation::PrepareRegistryWhileReading()
{
    if (m_RegistryPrepared)
        return;
    const size_t count = m_ListedObjectCount.load(std::memory_order_acquire);
    if (count == 0 || !TryLockObjectRegistry())
        return;
    CompactObjectRegistryLocked(count);
    ReserveObjectRegistryLocked(count);
    UnlockObjectRegistry();
    m_RegistryPrepared = true;
}

// Growing the registry for a whole scene copies the table, and so does dropping the erased places
// of a scene unloaded before. Usually that was done while the scene was read; what is still missing
// (the read ended before a frame could try, or objects were deleted since) is made in the step that
// holds activation back a frame, off the step that awakens the scene.
void LoadSceneOperation::ReserveRegistryForSceneObjects()
{
    const size_t count = m_AwakeQueue.GetObjectCount();
    if (count == 0)
        return;
    LockObjectRegistry();
    CompactObjectRegistryLocked(count);
    ReserveObjectRegistryLocked(count);
    UnlockObjectRegistry();
}

void LoadSceneOperation::IntegrateMainThread()
{
    RuntimeSceneManager& manager = GetRuntimeSceneManager();
    RuntimeScene* scene = manager.FindSceneByHandle(m_SceneHandle);
    if (scene != nullptr && m_LevelFileFailed)
    {
        manager.RemoveScene(scene);
        scene = nullptr;
    }
    if (scene == nullptr)
    {
        LoadOperation::IntegrateMainThread();
        SetProgress(1.0f);
        return;
    }
    manager.BeginIntegratingScene(*scene);
    LoadOperation::IntegrateMainThread();
    if (m_Mode == kSceneLoadAdditive)
        SceneFinish(*scene);
    else
        SingleFinish(*scene);
    if (m_Mode == kSceneLoadFirstScene)
    {
        if (Object* physicsManager = FindManagerInContext(kPhysicsManager))
            physicsManager->AfterLoad(0);
    }
    manager.EndIntegratingScene();
    m_AwakeQueue.Clear();
    SetProgress(1.0f);
}

void LoadSceneOperation::SingleFinish(RuntimeScene& scene)
{
    {
        SurvivorsMarkedDontSave survivors;
        if (IAudio* audio = GetAudioInterface())
            audio->MediaPlayersSceneChange();
        DestroyPreviousSceneObjects();
    }
    SceneFinish(scene);
    RunAfterSceneLoadSteps();
    if (m_Mode != kSceneLoadFirstScene)
    {
        MessageData data = MessageData::With(MessageIdentifier::kIntParameter, scene.GetBuildIndex());
        SendMessageToActiveGameObjects(kOnLevelWasLoaded, data);
    }
    GetGlobalCallbacks().sceneLoaded.Invoke();
    if (TimeManager* time = GetTimeManagerPtr())
        time->DidLoadScene();
}

// Only objects of the level managers' classes matter to the scene here, and a class always falls
// into the same group of the awake queue: only those groups are looked through, and no list of
// every object is made in the step that awakens the scene.
std::vector<SceneObjectEntry> LoadSceneOperation::CollectLevelManagerCandidates() const
{
    const std::array<int, kLevelManagerCount> managerClassIDs = RuntimeScene::GetLevelManagerClassIDs();
    bool groupMayHoldManagers[AwakeQueue::kGroupCount] = {};
    for (int classID : managerClassIDs)
    {
        if (classID != -1)
            groupMayHoldManagers[AwakeQueue::GetGroupOfClass(classID)] = true;
    }
    std::vector<SceneObjectEntry> candidates;
    for (int group = 0; group < AwakeQueue::kGroupCount; ++group)
    {
        for (size_t i = 0; groupMayHoldManagers[group] && i < m_AwakeQueue.GetGroupSize(group); ++i)
        {
            const AwakeQueue::Entry& entry = m_AwakeQueue.GetEntry(group, i);
            const int classID = entry.object->GetClassID();
            if (classID != -1 && std::find(managerClassIDs.begin(), managerClassIDs.end(), classID) != managerClassIDs.end())
                candidates.push_back(SceneObjectEntry{entry.instanceID, classID});
        }
    }
    return candidates;
}

void LoadSceneOperation::SceneFinish(RuntimeScene& scene)
{
    m_AwakeQueue.RegisterAll();
    m_AwakeQueue.CheckConsistencyOfAll();
    scene.AssignLevelManagers(CollectLevelManagerCandidates());
    if (m_Mode != kSceneLoadAdditive)
        scene.InstallLevelManagers();

    GlobalCallbacks& callbacks = GetGlobalCallbacks();
    callbacks.beforeSceneIntegration.Invoke(m_SceneHandle, m_AwakeQueue, int(m_Mode));
    m_AwakeQueue.IntegrateByInstanceID();
    callbacks.afterSceneIntegration.Invoke(m_SceneHandle, m_AwakeQueue, int(m_Mode));
}
