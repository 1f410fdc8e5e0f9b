/*
 * Keeps one scene's root transforms and the instance IDs of its per-scene managers.
 * AssignLevelManagers picks the managers from the objects that came with the scene and produces
 * the missing ones; InstallLevelManagers later publishes them in the manager context. Because
 * managers are held by ID and looked up at each use, one that has been destroyed reads as null.
 * DestroyRootGameObjects and DestroyLevelManagers tear the content down, while
 * ReleaseRootTransforms only unlinks.
 */
#include "Runtime/SceneGraph/Scenes/RuntimeScene.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

std::string SceneNameFromPath(const std::string& path)
{
    // The folders go first, so that a dot in a folder name is not taken for the extension:
    // "Maps.old/Cave.v2.unity" becomes "Cave.v2.unity", then "Cave.v2".
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

RuntimeScene::RuntimeScene(int32_t handle, const std::string& path, const std::string& sharedAssetsPath,
                           int32_t buildIndex)
    : m_Handle(handle), m_Path(path), m_Name(SceneNameFromPath(path)), m_SharedAssetsPath(sharedAssetsPath),
      m_BuildIndex(buildIndex)
{
}

void RuntimeScene::AddRootTransform(Transform& transform)
{
    // A transform that is still linked stays where it is; moving it to another scene takes
    // RemoveRootTransform first, as MergeScenes does.
    if (transform.IsLinkedAsSceneRoot())
        return;
    m_Roots.PushBack(transform.GetSceneRootNode());
    transform.SetOwningScene(this);
}

void RuntimeScene::RemoveRootTransform(Transform& transform)
{
    TransformRootList::Unlink(transform.GetSceneRootNode());
}

std::array<int, kLevelManagerCount> RuntimeScene::GetLevelManagerClassIDs()
{
    const ManagerContext& context = GetManagerContext();
    std::array<int, kLevelManagerCount> classIDs;
    for (int k = 0; k < kLevelManagerCount; ++k)
        classIDs[k] = context.managerClassIDs[kSceneSettings + k];
    return classIDs;
}

void RuntimeScene::AssignLevelManagers(const std::vector<SceneObjectEntry>& objects)
{
    const ManagerContext& context = GetManagerContext();
    for (int k = 0; k < kLevelManagerCount; ++k)
    {
        m_LevelManagers[k] = 0;
        const int classID = context.managerClassIDs[kSceneSettings + k];
        if (classID == -1)
            continue;
        for (const SceneObjectEntry& entry : objects)
        {
            if (entry.classID != classID)
                continue;
            // The first live manager of a class keeps the slot and later ones are reported. An
            // entry that is not loaded or is no LevelGameManager leaves 0, so a later entry can
            // still fill the slot.
            if (Object::IDToPointer(m_LevelManagers[k]) != nullptr)
            {
                ErrorString(FormatString("Multiple managers are loaded of type: %s", Object::ClassIDToName(classID)));
                continue;
            }
            Object* manager = Object::IDToPointer(entry.instanceID);
            m_LevelManagers[k] = manager != nullptr && manager->IsDerivedFrom(LevelGameManager::kClassID) ? entry.instanceID : 0;
        }
    }

    for (int k = 0; k < kLevelManagerCount; ++k)
    {
        const int classID = context.managerClassIDs[kSceneSettings + k];
        // Testing for a live object covers both a class with no entry and one whose entries gave
        // nothing usable.
        if (classID == -1 || Object::IDToPointer(m_LevelManagers[k]) != nullptr)
            continue;
        Object* manager = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        if (manager == nullptr)
        {
            m_LevelManagers[k] = 0;
            continue;
        }
        // No stored data fills this object, so Reset sets it up before AfterLoad runs.
        manager->Reset();
        manager->AfterLoad(0);
        manager->SetName(Object::ClassIDToName(classID));
        m_LevelManagers[k] = manager->GetInstanceID();
    }
}

void RuntimeScene::InstallLevelManagers()
{
    for (int k = 0; k < kLevelManagerCount; ++k)
    {
        if (Object* manager = Object::IDToPointer(m_LevelManagers[k]))
            SetManagerInContext(kSceneSettings + k, manager);
    }
}

void RuntimeScene::DestroyLevelManagers()
{
    for (int k = 0; k < kLevelManagerCount; ++k)
    {
        DestroyObjectImmediate(Object::IDToPointer(m_LevelManagers[k]), false);
        m_LevelManagers[k] = 0;
    }
}

void RuntimeScene::DestroyRootGameObjects()
{
    // The head is read anew each round, because destroying a game object changes the list under
    // the loop.
    while (Transform* root = m_Roots.First())
    {
        GameObject* gameObject = root->GetGameObject();
        if (gameObject == nullptr)
        {
            // A root without a game object cannot be destroyed through it; drop it from the list.
            RemoveRootTransform(*root);
            continue;
        }
        // After this call `root` may be gone, so it is only compared by address until the list
        // shows that it is still linked.
        DestroyObjectImmediate(gameObject, false);
        // Destruction normally unlinks the root; make sure the loop always advances.
        if (m_Roots.First() == root)
            RemoveRootTransform(*root);
    }
}

void RuntimeScene::ReleaseRootTransforms()
{
    while (Transform* root = m_Roots.First())
        RemoveRootTransform(*root);
}
