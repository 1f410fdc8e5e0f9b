/*
 * Keeps the list of scenes and the active one, and carries scenes through loading, activation,
 * merging and unloading. A load resolves a name or index to files, lists a new record in the
 * loading state and queues an operation on the preload manager. BeginIntegratingScene and
 * EndIntegratingScene frame the integration; the latter marks the scene loaded and makes it active
 * when no other is. Unloading destroys a scene's roots and managers before the record is freed.
 * One global instance is created at startup or on first use and is also set as the transforms'
 * scene-roots object.
 */
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"

#include <algorithm>

#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/GenerateIDFunctor.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"
#include "Runtime/SceneGraph/Scenes/LoadSceneOperation.h"
#include "Runtime/SceneGraph/Scenes/PreloadManager.h"
#include "Runtime/SceneGraph/Scenes/UnloadUnusedAssets.h"
#include "Runtime/SceneGraph/Scenes/UnloadUnusedAssetsOperation.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
RuntimeSceneManager* gRuntimeSceneManager = nullptr;

void CreateRuntimeSceneManagerAtStartup(void*)
{
    CreateRuntimeSceneManager();
}

void DestroyRuntimeSceneManagerAtShutdown(void*)
{
    DestroyRuntimeSceneManager();
}

InitCleanupRegistrar gRuntimeSceneManagerInitCleanup(CreateRuntimeSceneManagerAtStartup,
                                                     DestroyRuntimeSceneManagerAtShutdown, 0, nullptr);

// Every scene keeps its settings objects while it is listed, whatever its load state.
void MarkSceneLevelManagers(GenericSlowGarbageCollector& markingContext)
{
    // The constructor registers this callback before the global pointer is assigned, so null is
    // possible here.
    if (gRuntimeSceneManager == nullptr)
        return;
    for (int i = 0; i < gRuntimeSceneManager->GetSceneCount(); ++i)
    {
        RuntimeScene* scene = gRuntimeSceneManager->GetSceneAt(i);
        for (int k = 0; k < kLevelManagerCount; ++k)
            MarkInstanceID(scene->GetLevelManagerID(k), markingContext);
    }
}

// Collects an object and everything it refers to, transitively.
class SceneReferenceCollector : public GenerateIDFunctor
{
public:
    explicit SceneReferenceCollector(std::set<int32_t>& collected) : m_Collected(collected) {}

    // Works from a pending list rather than by recursion, so long reference chains do not deepen
    // the call stack. TransferRemap hands each reference to GenerateInstanceID, which queues the
    // new ones. If A and B refer to each other, A's transfer queues B, B's transfer finds A
    // already collected, and the loop ends.
    void Collect(int32_t instanceID)
    {
        Visit(instanceID);
        while (!m_Pending.empty())
        {
            Object* object = Object::IDToPointer(m_Pending.back());
            m_Pending.pop_back();
            if (object == nullptr)
                continue;
            RemapTransfer transfer(*this, 0, false);
            object->TransferRemap(transfer);
        }
    }

    int32_t GenerateInstanceID(int32_t instanceID, uint32_t) override
    {
        Visit(instanceID);
        // Answering the same ID turns the remap into a plain read: the object's references keep
        // their values.
        return instanceID;
    }

private:
    void Visit(int32_t instanceID)
    {
        // References to objects that are not in memory are neither collected nor loaded.
        if (instanceID == 0 || Object::IDToPointer(instanceID) == nullptr)
            return;
        // The set is shared by successive Collect calls, so an object reached from an earlier root
        // is not walked again.
        if (m_Collected.insert(instanceID).second)
            m_Pending.push_back(instanceID);
    }

    std::set<int32_t>& m_Collected;
    std::vector<int32_t> m_Pending;
};

int32_t NewSceneHandle()
{
    // The allocator takes no lock itself, as its name says, so the registry is locked around it.
    LockObjectRegistry();
    int32_t handle = Object::AllocateInstanceIDNoLock();
    UnlockObjectRegistry();
    return handle;
}

std::string LevelFileName(int index)
{
    return FormatString("level%d", index);
}

// A scene of a loaded scene bundle, once its serialized file is registered with the persistent
// manager, loads from the bundle and keeps its shared assets beside it.
bool ResolveBundleScenePaths(const std::string& name, ResolvedScenePaths& out)
{
    AssetBundleManager* bundles = GetAssetBundleManager();
    PersistentManager* persistentManager = GetPersistentManagerPtr();
    if (bundles == nullptr || persistentManager == nullptr)
        return false;
    std::string path = bundles->GetSceneBundlePath(name);
    if (path.empty() || !persistentManager->IsStreamLoaded(path))
        return false;
    out.scenePath = path;
    out.fileToLoad = path;
    out.sharedAssetsPath = path + ".sharedAssets";
    return true;
}
}  // namespace

bool ResolveScenePaths(const std::string& name, int32_t index, ResolvedScenePaths& out)
{
    out = ResolvedScenePaths();
    // A loaded scene bundle wins over the build settings, but only for a lookup by name; the build
    // index then keeps its default.
    if (index == -1 && ResolveBundleScenePaths(name, out))
        return true;
    BuildSettings* buildSettings = FindBuildSettings();
    const int sceneCount = buildSettings != nullptr ? buildSettings->GetSceneCount() : 0;
    if (index == -1)
    {
        out.buildIndex = buildSettings != nullptr ? buildSettings->GetSceneIndex(name) : -1;
    }
    else
    {
        out.buildIndex = index;
        // An index out of range fails here without a message. An unknown name goes on with -1,
        // leaves both paths empty and ends in the error below.
        if (index < 0 || index >= sceneCount)
            return false;
    }
    // For build index 3 this gives the path from the build settings and the file "level3", and the
    // shared assets below become "sharedassets3.assets".
    if (out.buildIndex >= 0 && out.buildIndex < sceneCount)
    {
        out.scenePath = buildSettings->GetScenePath(out.buildIndex);
        out.fileToLoad = LevelFileName(out.buildIndex);
    }
    if (out.scenePath.empty() && out.fileToLoad.empty())
    {
        ErrorString(FormatString("Scene '%s' (%d) couldn't be loaded because it has not been added to the build settings "
                                 "or the AssetBundle has not been loaded.\nTo add a scene to the build settings use "
                                 "the menu File->Build Settings...",
                                 name.c_str(), int(index)));
        return false;
    }
    out.sharedAssetsPath = FormatString("sharedassets%d.assets", int(out.buildIndex));
    return true;
}

RuntimeSceneManager::RuntimeSceneManager()
{
    GetGlobalCallbacks().markUnusedAssets.Register(&MarkSceneLevelManagers);
}

RuntimeSceneManager::~RuntimeSceneManager()
{
    // Unregistered first, so that no marking walks the list while its scenes are being freed.
    GetGlobalCallbacks().markUnusedAssets.Unregister(&MarkSceneLevelManagers);
    for (RuntimeScene* scene : m_Scenes)
    {
        // The root objects are not destroyed here, so their nodes must leave the list before its
        // memory goes.
        scene->ReleaseRootTransforms();
        DeleteLabeled(scene, kMemSceneManager);
    }
}

RuntimeScene* RuntimeSceneManager::NewScene(const std::string& path, const std::string& sharedAssetsPath,
                                            int32_t buildIndex)
{
    RuntimeScene* scene = NewLabeled<RuntimeScene>(kMemSceneManager, NewSceneHandle(), path, sharedAssetsPath, buildIndex);
    m_Scenes.push_back(scene);
    return scene;
}

// Clears the active pointer and the integration stack before deleting the record. Taking the scene
// out of m_Scenes is left to the callers, since ClearLoadedScenes calls this while iterating over
// that list.
void RuntimeSceneManager::FreeScene(RuntimeScene* scene)
{
    if (m_ActiveScene == scene)
        m_ActiveScene = nullptr;
    m_LoadingScenes.erase(std::remove(m_LoadingScenes.begin(), m_LoadingScenes.end(), scene), m_LoadingScenes.end());
    scene->ReleaseRootTransforms();
    DeleteLabeled(scene, kMemSceneManager);
}

bool RuntimeSceneManager::IsListed(const RuntimeScene* scene) const
{
    // Only addresses are compared; nothing is read through the pointer.
    return scene != nullptr && std::find(m_Scenes.begin(), m_Scenes.end(), scene) != m_Scenes.end();
}

RuntimeScene* RuntimeSceneManager::FindSceneByHandle(int32_t handle)
{
    for (RuntimeScene* scene : m_Scenes)
    {
        if (scene->GetHandle() == handle)
            return scene;
    }
    return nullptr;
}

namespace
{
void (*gSceneLoadStartHook)() = nullptr;
} // namespace

void SetSceneLoadStartHook(void (*hook)())
{
    gSceneLoadStartHook = hook;
}

AsyncOperation* RuntimeSceneManager::LoadSceneAsync(const std::string& scenePath, const std::string& fileToLoad,
                                                    const std::string& sharedAssetsPath, int32_t buildIndex,
                                                    SceneLoadMode mode, bool mustCompleteNextFrame,
                                                    RuntimeScene** outScene)
{
    // Runs before the new record is listed, so the hook sees the scenes as they were before this
    // load.
    if (gSceneLoadStartHook != nullptr)
        gSceneLoadStartHook();
    RuntimeScene* scene = NewScene(scenePath, sharedAssetsPath, buildIndex);
    LoadSceneOperation* operation = new LoadSceneOperation(*scene, fileToLoad, mode);
    operation->SetMustCompleteNextFrame(mustCompleteNextFrame);
    // Set before the operation is queued, because the loading thread may take it at once. While
    // the state lasts, UnloadScene refuses the scene and ClearLoadedScenes keeps it.
    scene->SetLoadState(kSceneLoading);
    GetPreloadManager().AddToQueue(*operation);
    // The unload runs behind the load, once the previous scenes' objects are gone.
    if (mode == kSceneLoadSingle)
        UnloadUnusedAssetsOperation::Create(1)->Release();
    if (outScene != nullptr)
        *outScene = scene;
    // The reference from `new` passes to the caller, who must release it as LoadScene does; the
    // preload manager's queues hold their own.
    return operation;
}

RuntimeScene* RuntimeSceneManager::LoadScene(const std::string& scenePath, const std::string& fileToLoad,
                                             const std::string& sharedAssetsPath, int32_t buildIndex,
                                             SceneLoadMode mode)
{
    RuntimeScene* scene = nullptr;
    AsyncOperation* operation = LoadSceneAsync(scenePath, fileToLoad, sharedAssetsPath, buildIndex, mode, true, &scene);
    // A load that cannot complete frees the record while it integrates: only the handle outlives it.
    const int32_t handle = scene->GetHandle();
    // Empties both queues, so other pending operations complete here too, not this load alone. If
    // the record was freed meanwhile, the lookup by handle answers null.
    GetPreloadManager().WaitForAllOperations();
    operation->Release();
    return FindSceneByHandle(handle);
}

AsyncOperation* RuntimeSceneManager::LoadSceneByNameOrIndex(const std::string& name, int32_t index, bool additive,
                                                            bool mustCompleteNextFrame)
{
    ResolvedScenePaths paths;
    if (!ResolveScenePaths(name, index, paths))
        return nullptr;
    RuntimeScene* scene = nullptr;
    AsyncOperation* operation =
        LoadSceneAsync(paths.scenePath, paths.fileToLoad, paths.sharedAssetsPath, paths.buildIndex,
                       additive ? kSceneLoadAdditive : kSceneLoadSingle, mustCompleteNextFrame, &scene);
    // A lookup by name keeps the caller's spelling as the scene name: "Maps/Cave" stays so, where
    // the path "Assets/Maps/Cave.unity" had given "Cave".
    if (index == -1)
        scene->SetName(name);
    return operation;
}

RuntimeScene* RuntimeSceneManager::CreateScene()
{
    RuntimeScene* scene = NewScene(std::string(), std::string(), -1);
    // With no objects to choose from, each slot that has a class gets a freshly produced manager.
    // This comes before the loaded state, from which on SetActiveScene may install them.
    scene->AssignLevelManagers(std::vector<SceneObjectEntry>());
    scene->SetLoadState(kSceneLoaded);
    return scene;
}

RuntimeScene* RuntimeSceneManager::CreateEmptyActiveScene()
{
    RuntimeScene* scene = CreateScene();
    SetActiveScene(scene);
    return scene;
}

bool RuntimeSceneManager::SetActiveScene(RuntimeScene* scene)
{
    // Choosing the scene that is already active also answers false, so the callback below fires
    // only on a real change.
    if (scene == nullptr || !scene->IsLoaded() || scene == m_ActiveScene || !IsListed(scene))
        return false;
    RuntimeScene* previous = m_ActiveScene;
    m_ActiveScene = scene;
    // The pointer and the managers are both in place before the callback, so listeners already see
    // the new scene's settings.
    scene->InstallLevelManagers();
    GetGlobalCallbacks().activeSceneChanged.Invoke(previous, scene);
    return true;
}

void RuntimeSceneManager::BeginIntegratingScene(RuntimeScene& scene)
{
    m_LoadingScenes.push_back(&scene);
}

void RuntimeSceneManager::EndIntegratingScene()
{
    // The stack may be empty, since FreeScene also removes a scene from it.
    if (m_LoadingScenes.empty())
        return;
    RuntimeScene* scene = m_LoadingScenes.back();
    m_LoadingScenes.pop_back();
    // The state must change first, because SetActiveScene refuses a scene that is not loaded. An
    // additive scene leaves an existing active scene alone.
    scene->SetLoadState(kSceneLoaded);
    if (m_ActiveScene == nullptr)
        SetActiveScene(scene);
}

int RuntimeSceneManager::GetLoadedSceneCount() const
{
    return int(std::count_if(m_Scenes.begin(), m_Scenes.end(), [](const RuntimeScene* s) { return s->IsLoaded(); }));
}

bool RuntimeSceneManager::UnloadScene(RuntimeScene* scene)
{
    if (!IsListed(scene))
        return false;
    // A scene that is not loaded has only its record removed; no sceneRemoved callback is invoked.
    if (scene->GetLoadState() == kSceneNotLoaded)
        return RemoveScene(scene);
    // The queued load still works on this record, so it cannot be freed yet.
    if (scene->GetLoadState() == kSceneLoading)
        return false;
    if (GetLoadedSceneCount() == 1)
    {
        WarningString(FormatString("Unloading the last scene %s(build index: %d), is not supported. Please use "
                                   "SceneManager.LoadScene()/EditorSceneManager.OpenScene() to switch to another scene.",
                                   scene->GetPath().c_str(), int(scene->GetBuildIndex())));
        return false;
    }
    // Another loaded scene takes over before anything is destroyed, so its managers go into the
    // context first. With A active, B loading and C loaded, unloading A activates C; the count
    // above guarantees that such a scene exists.
    if (scene == m_ActiveScene)
    {
        for (RuntimeScene* other : m_Scenes)
        {
            if (other != scene && other->IsLoaded())
            {
                SetActiveScene(other);
                break;
            }
        }
    }
    scene->DestroyRootGameObjects();
    // The root objects are gone by now, but the record is still listed, so a listener can find the
    // scene by its handle.
    GetGlobalCallbacks().sceneRemoved.Invoke(scene->GetHandle());
    scene->DestroyLevelManagers();
    scene->SetLoadState(kSceneNotLoaded);
    return RemoveScene(scene);
}

bool RuntimeSceneManager::RemoveScene(RuntimeScene* scene)
{
    auto found = std::find(m_Scenes.begin(), m_Scenes.end(), scene);
    if (found == m_Scenes.end())
        return false;
    // Erased before the record is deleted, so the list does not hold a freed scene.
    m_Scenes.erase(found);
    FreeScene(scene);
    return true;
}

void RuntimeSceneManager::MergeScenes(RuntimeScene* source, RuntimeScene* destination)
{
    if (!IsListed(source) || !IsListed(destination) || source == destination)
        return;
    while (Transform* root = source->GetRootTransforms().First())
    {
        // AddRootTransform ignores a linked transform, so without this step the root would stay at
        // the head of the source and the loop would not end.
        RuntimeScene::RemoveRootTransform(*root);
        destination->AddRootTransform(*root);
    }
    // The source has no roots left, so unloading it destroys none of the moved objects.
    // UnloadScene may still refuse, for example while the source is loading; the source then stays
    // listed.
    UnloadScene(source);
}

void RuntimeSceneManager::ClearLoadedScenes()
{
    // All callbacks run before the first record is freed, so listeners can still look up every
    // scene.
    for (RuntimeScene* scene : m_Scenes)
    {
        if (scene->IsLoaded())
            GetGlobalCallbacks().sceneRemoved.Invoke(scene->GetHandle());
    }
    std::vector<RuntimeScene*> remaining;
    for (RuntimeScene* scene : m_Scenes)
    {
        // Scenes that are loading survive, as their operations still need them. From A loaded, B
        // loading and C not loaded, only B remains; with no active scene left, EndIntegratingScene
        // then makes B active.
        if (scene->GetLoadState() == kSceneLoading)
        {
            remaining.push_back(scene);
            continue;
        }
        if (scene->IsLoaded())
            scene->DestroyLevelManagers();
        // This unlinks the roots without destroying them, so the game objects are still there
        // afterwards.
        FreeScene(scene);
    }
    m_Scenes.swap(remaining);
    m_ActiveScene = nullptr;
}

bool RuntimeSceneManager::DontDestroyOnLoad(Object* object)
{
    GameObject* gameObject = nullptr;
    if (object != nullptr && object->IsDerivedFrom(GameObject::kClassID))
        gameObject = static_cast<GameObject*>(object);
    else if (object != nullptr && object->IsDerivedFrom(Component::kClassID))
        gameObject = static_cast<Component*>(object)->GetGameObject();

    Transform* transform = gameObject != nullptr ? GetTransformOf(*gameObject) : nullptr;
    // A null object or a component without a game object also ends here. A game object without a
    // transform is accepted, as it has no parent.
    if (gameObject == nullptr || (transform != nullptr && transform->GetParent() != nullptr))
    {
        WarningString("DontDestroyOnLoad only work for root GameObjects or components on root GameObjects.");
        return false;
    }
    // Kept by ID, so an object destroyed later is noticed and dropped by
    // CollectDontDestroyOnLoadObjects.
    m_DontDestroyOnLoad.push_back(gameObject->GetInstanceID());
    // Out of the scene's root list, the object is no longer reached by DestroyRootGameObjects when
    // that scene is unloaded.
    if (transform != nullptr)
        RuntimeScene::RemoveRootTransform(*transform);
    return true;
}

void RuntimeSceneManager::CollectDontDestroyOnLoadObjects(std::set<int32_t>& instanceIDs)
{
    instanceIDs.clear();
    SceneReferenceCollector collector(instanceIDs);
    for (size_t i = 0; i < m_DontDestroyOnLoad.size();)
    {
        if (Object::IDToPointer(m_DontDestroyOnLoad[i]) == nullptr)
        {
            // The last entry fills the gap and the index stays, so that entry is examined next:
            // with 5 destroyed, {5, 8, 9} becomes {9, 8} and position 0 is tested again.
            m_DontDestroyOnLoad[i] = m_DontDestroyOnLoad.back();
            m_DontDestroyOnLoad.pop_back();
            continue;
        }
        collector.Collect(m_DontDestroyOnLoad[i]);
        ++i;
    }
}

RuntimeScene* RuntimeSceneManager::GetSceneForNewRoots()
{
    // After ClearLoadedScenes no scene is active until one finishes integrating; meanwhile new
    // roots go to the scene on top of the integration stack, or get null when there is none.
    if (m_ActiveScene != nullptr)
        return m_ActiveScene;
    return GetLastLoadingScene();
}

RuntimeScene* RuntimeSceneManager::GetLastLoadingScene()
{
    return m_LoadingScenes.empty() ? nullptr : m_LoadingScenes.back();
}

void RuntimeSceneManager::AddRootTransform(RuntimeScene& scene, Transform& transform)
{
    scene.AddRootTransform(transform);
}

RuntimeSceneManager& GetRuntimeSceneManager()
{
    if (gRuntimeSceneManager == nullptr)
        CreateRuntimeSceneManager();
    return *gRuntimeSceneManager;
}

// Unlike GetRuntimeSceneManager, this does not create the manager, so callers must expect null
// before startup and after shutdown.
RuntimeSceneManager* FindRuntimeSceneManager()
{
    return gRuntimeSceneManager;
}

void CreateRuntimeSceneManager()
{
    if (gRuntimeSceneManager != nullptr)
        return;
    gRuntimeSceneManager = NewLabeled<RuntimeSceneManager>(kMemSceneManager);
    SetTransformSceneRoots(gRuntimeSceneManager);
}

void DestroyRuntimeSceneManager()
{
    if (gRuntimeSceneManager == nullptr)
        return;
    // Only its own registration is withdrawn, so a different object set in the meantime stays. It
    // happens before the deletion, so that transforms do not reach a freed manager through it.
    if (GetTransformSceneRoots() == gRuntimeSceneManager)
        SetTransformSceneRoots(nullptr);
    DeleteLabeled(gRuntimeSceneManager, kMemSceneManager);
    gRuntimeSceneManager = nullptr;
}
