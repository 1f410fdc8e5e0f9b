#include "Runtime/SceneGraph/Scenes/LoadSceneOperation.h"

#include <set>
#include <vector>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageIdentifier.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/GameObjectQueries.h"
#include "Runtime/SceneGraph/Player/PlayerStartup.h"
#include "Runtime/SceneGraph/Scenes/UnloadUnusedAssets.h"
#include "Runtime/SceneGraph/TimeManager.h"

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

LoadSceneOperation::LoadSceneOperation(RuntimeScene& scene, const std::string& fileToLoad, SceneLoadMode mode)
    : m_SceneHandle(scene.GetHandle()),
      m_FileToLoad(fileToLoad),
      m_SharedAssetsPath(scene.GetSharedAssetsPath()),
      m_Mode(mode),
      m_AwakeQueue(kMemSerialization)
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
    // The last tenth of the progress is the integration.
    constexpr float kProgressWhenRead = 0.9f;
    PersistentManager* manager = GetPersistentManagerPtr();
    if (manager != nullptr)
    {
        ReadSharedAssets(m_SharedAssetsPath);
        ReadLevelFile();
        CloseUnlessExternalStream(*manager, m_FileToLoad);
        CloseUnlessExternalStream(*manager, m_SharedAssetsPath);
    }
    SetProgress(kProgressWhenRead);
}

bool LoadSceneOperation::CanIntegrate(int32_t)
{
    if (GetStatus() == kPreloadPerformed && !m_ActivationDelayedOnce)
    {
        m_ActivationDelayedOnce = true;
        return false;
    }
    return true;
}

void LoadSceneOperation::ReadSharedAssets(const std::string& sharedAssetsPath)
{
    // A scene without assets of its own has no shared-assets file; that is not an error.
    PersistentManager& manager = GetPersistentManager();
    if (sharedAssetsPath.empty() || !FileExists(manager.RemapToAbsolutePath(sharedAssetsPath)))
        return;
    manager.LoadFileCompletelyThreaded(sharedAssetsPath, nullptr, nullptr, -1, false, nullptr);
}

void LoadSceneOperation::ReadLevelFile()
{
    PersistentManager& manager = GetPersistentManager();
    std::vector<int64_t> localIDs;
    std::vector<int> classIDs;
    manager.GetObjectsOfFile(m_FileToLoad, localIDs, classIDs);
    std::string error = manager.GetLoadErrorMessage(m_FileToLoad);
    if (!error.empty())
        ErrorString(error);

    // The global managers were loaded at start-up; a level file's copies are not read again.
    std::vector<int64_t> levelIDs;
    std::vector<size_t> sceneObjectPositions;
    for (size_t i = 0; i < localIDs.size(); ++i)
    {
        if (Object::IsDerivedFrom(classIDs[i], GlobalGameManager::kClassID))
            continue;
        if (!IsLevelAssetClass(classIDs[i]))
            sceneObjectPositions.push_back(levelIDs.size());
        levelIDs.push_back(localIDs[i]);
    }
    if (levelIDs.empty())
        return;

    // Scene objects are run-time objects from the start, with one contiguous block of IDs.
    std::vector<int> instanceIDs(levelIDs.size(), 0);
    manager.LoadFileCompletelyThreaded(m_FileToLoad, levelIDs.data(), instanceIDs.data(), int(levelIDs.size()), true,
                                       nullptr);
    std::vector<int> sceneObjectIDs;
    sceneObjectIDs.reserve(sceneObjectPositions.size());
    for (size_t position : sceneObjectPositions)
    {
        if (instanceIDs[position] != 0)
            sceneObjectIDs.push_back(instanceIDs[position]);
    }
    m_AwakeQueue.Reserve(sceneObjectIDs.size());
    manager.ExtractThreadedObjects(sceneObjectIDs.data(), int(sceneObjectIDs.size()), m_AwakeQueue);
}

void LoadSceneOperation::IntegrateMainThread()
{
    RuntimeSceneManager& manager = GetRuntimeSceneManager();
    RuntimeScene* scene = manager.FindSceneByHandle(m_SceneHandle);
    if (scene == nullptr)
    {
        SetProgress(1.0f);
        return;
    }
    manager.BeginIntegratingScene(*scene);
    // The scene's assets come first, so that its objects find them when they awake.
    if (PersistentManager* persistentManager = GetPersistentManagerPtr())
        persistentManager->IntegrateLoadedObjects();

    if (m_Mode == kSceneLoadAdditive)
        SceneFinish(*scene);
    else
        SingleFinish(*scene);

    manager.EndIntegratingScene();
    m_AwakeQueue.Clear();
    SetProgress(1.0f);
}

void LoadSceneOperation::SingleFinish(RuntimeScene& scene)
{
    {
        SurvivorsMarkedDontSave survivors;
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

void LoadSceneOperation::SceneFinish(RuntimeScene& scene)
{
    m_AwakeQueue.RegisterAll();
    std::vector<SceneObjectEntry> entries;
    for (int group = 0; group < AwakeQueue::kGroupCount; ++group)
    {
        for (size_t i = 0; i < m_AwakeQueue.GetGroupSize(group); ++i)
        {
            const AwakeQueue::Entry& entry = m_AwakeQueue.GetEntry(group, i);
            entries.push_back(SceneObjectEntry{entry.instanceID, entry.classID});
        }
    }
    scene.AssignLevelManagers(entries);
    if (m_Mode != kSceneLoadAdditive)
        scene.InstallLevelManagers();

    GlobalCallbacks& callbacks = GetGlobalCallbacks();
    callbacks.beforeSceneIntegration.Invoke(m_SceneHandle, m_AwakeQueue, int(m_Mode));
    m_AwakeQueue.IntegrateByInstanceID();
    callbacks.afterSceneIntegration.Invoke(m_SceneHandle, m_AwakeQueue, int(m_Mode));
}

void UnloadUnusedAssetsOperation::IntegrateMainThread()
{
    GarbageCollectSharedAssets(m_IncludeManagedHeap);
    SetProgress(1.0f);
}
