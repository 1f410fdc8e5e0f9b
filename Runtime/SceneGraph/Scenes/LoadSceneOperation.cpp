#include "Runtime/SceneGraph/Scenes/LoadSceneOperation.h"

#include <set>
#include <vector>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/Scenes/UnloadUnusedAssets.h"
#include "Runtime/SceneGraph/Transform.h"

LoadSceneOperation::LoadSceneOperation(RuntimeScene& scene, const std::string& fileToLoad, SceneLoadMode mode)
    : m_SceneHandle(scene.GetHandle()), m_FileToLoad(fileToLoad), m_Mode(mode)
{
}

LoadSceneOperation::~LoadSceneOperation()
{
    // The last reference may go after the scene manager has been shut down.
    RuntimeSceneManager* manager = FindRuntimeSceneManager();
    if (manager == nullptr)
        return;
    RuntimeScene* scene = manager->FindSceneByHandle(m_SceneHandle);
    if (scene != nullptr && scene->GetLoadState() == kSceneLoading)
        manager->RemoveScene(scene);
}

void LoadSceneOperation::IntegrateMainThread()
{
    RuntimeSceneManager& manager = GetRuntimeSceneManager();
    RuntimeScene* scene = manager.FindSceneByHandle(m_SceneHandle);
    if (scene == nullptr)
        return;
    if (m_Mode != kSceneLoadAdditive)
        DestroyPreviousScenes();

    manager.BeginIntegratingScene(*scene);
    ReadSceneFiles(*scene);
    manager.EndIntegratingScene();
}

void LoadSceneOperation::DestroyPreviousScenes()
{
    // Objects marked to survive are not in any root list, so destroying the roots spares them.
    RuntimeSceneManager& manager = GetRuntimeSceneManager();
    for (int i = 0; i < manager.GetSceneCount(); ++i)
    {
        RuntimeScene* scene = manager.GetSceneAt(i);
        if (scene->IsLoaded())
            scene->DestroyRootGameObjects();
    }
    manager.ClearLoadedScenes();
}

void LoadSceneOperation::ReadSceneFiles(RuntimeScene& scene)
{
    PersistentManager* persistentManager = GetPersistentManagerPtr();
    if (persistentManager == nullptr)
        return;
    // A scene without assets of its own has no shared-assets file; that is not an error.
    const std::string& sharedAssets = scene.GetSharedAssetsPath();
    if (!sharedAssets.empty() && FileExists(persistentManager->RemapToAbsolutePath(sharedAssets)))
        persistentManager->LoadFileCompletely(sharedAssets);
    if (persistentManager->LoadFileCompletely(m_FileToLoad))
        ErrorString(FormatString("Could not load the scene file '%s'", m_FileToLoad.c_str()));

    std::set<int> loaded;
    persistentManager->CollectLoadedObjectsOfFile(m_FileToLoad, loaded);
    std::vector<SceneObjectEntry> entries;
    entries.reserve(loaded.size());
    for (int instanceID : loaded)
    {
        Object* object = Object::IDToPointer(instanceID);
        if (object == nullptr)
            continue;
        // Scene objects live in the scene, not in the file: they become run-time objects.
        persistentManager->MakeObjectUnpersistent(instanceID, 0);
        entries.push_back(SceneObjectEntry{instanceID, object->GetClassID()});
    }

    scene.AssignLevelManagers(entries);
    if (m_Mode != kSceneLoadAdditive)
        scene.InstallLevelManagers();

    for (const SceneObjectEntry& entry : entries)
    {
        if (!Object::IsDerivedFrom(entry.classID, Transform::kClassID))
            continue;
        Transform* transform = static_cast<Transform*>(Object::IDToPointer(entry.instanceID));
        if (transform != nullptr && transform->GetParent() == nullptr)
            scene.AddRootTransform(*transform);
    }
}

void UnloadUnusedAssetsOperation::IntegrateMainThread()
{
    GarbageCollectSharedAssets(m_IncludeManagedHeap);
}
