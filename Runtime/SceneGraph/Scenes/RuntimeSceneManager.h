#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Runtime/SceneGraph/Scenes/RuntimeScene.h"
#include "Runtime/SceneGraph/TransformSceneRoots.h"

class AsyncOperation;
class Object;

enum SceneLoadMode : int32_t
{
    kSceneLoadSingle = 0,
    kSceneLoadAdditive = 1,
    kSceneLoadFirstScene = 2,
};

// Where a requested scene comes from.
struct ResolvedScenePaths
{
    std::string scenePath;
    std::string fileToLoad;
    std::string sharedAssetsPath;
    int32_t buildIndex = -1;
};

// Fills `out` from the build settings (index -1: by name). Out-of-range indices fail silently,
// unknown names with an error.
bool ResolveScenePaths(const std::string& name, int32_t index, ResolvedScenePaths& out);

// The registry of every scene that is loaded, loading or created empty; the active scene, the
// scenes being integrated, and the objects that survive scene loads. Main thread only.
class RuntimeSceneManager : public TransformSceneRoots
{
public:
    RuntimeSceneManager();
    ~RuntimeSceneManager() override;

    virtual RuntimeScene* FindSceneByHandle(int32_t handle);
    virtual void MergeScenes(RuntimeScene* source, RuntimeScene* destination);

    // The operation carries one reference for the caller.
    AsyncOperation* LoadSceneAsync(const std::string& scenePath, const std::string& fileToLoad,
                                   const std::string& sharedAssetsPath, int32_t buildIndex, SceneLoadMode mode,
                                   bool mustCompleteNextFrame, RuntimeScene** outScene);
    // Loads and integrates before returning.
    RuntimeScene* LoadScene(const std::string& scenePath, const std::string& fileToLoad,
                            const std::string& sharedAssetsPath, int32_t buildIndex, SceneLoadMode mode);
    // The managed load request: null when the scene cannot be resolved.
    AsyncOperation* LoadSceneByNameOrIndex(const std::string& name, int32_t index, bool additive,
                                           bool mustCompleteNextFrame);

    RuntimeScene* CreateScene();
    RuntimeScene* CreateEmptyActiveScene();
    bool SetActiveScene(RuntimeScene* scene);
    RuntimeScene* GetActiveScene() const { return m_ActiveScene; }

    void BeginIntegratingScene(RuntimeScene& scene);
    void EndIntegratingScene();

    bool UnloadScene(RuntimeScene* scene);
    bool RemoveScene(RuntimeScene* scene);
    void ClearLoadedScenes();

    bool DontDestroyOnLoad(Object* object);
    void CollectDontDestroyOnLoadObjects(std::set<int32_t>& instanceIDs);
    void ClearDontDestroyOnLoadList() { m_DontDestroyOnLoad.clear(); }
    const std::vector<int32_t>& GetDontDestroyOnLoadList() const { return m_DontDestroyOnLoad; }

    int GetSceneCount() const { return int(m_Scenes.size()); }
    RuntimeScene* GetSceneAt(int index) const { return m_Scenes[index]; }
    int GetLoadedSceneCount() const;

    // Transform hierarchy seam.
    RuntimeScene* GetSceneForNewRoots() override;
    RuntimeScene* GetLastLoadingScene() override;
    void AddRootTransform(RuntimeScene& scene, Transform& transform) override;

private:
    RuntimeScene* NewScene(const std::string& path, const std::string& sharedAssetsPath, int32_t buildIndex);
    void FreeScene(RuntimeScene* scene);
    bool IsListed(const RuntimeScene* scene) const;

    std::vector<RuntimeScene*> m_Scenes;
    RuntimeScene* m_ActiveScene = nullptr;
    std::vector<RuntimeScene*> m_LoadingScenes;
    std::vector<int32_t> m_DontDestroyOnLoad;
};

// Runs as every scene load starts, before its scene exists (the platform closes its on-screen
// keyboard there); null for none.
void SetSceneLoadStartHook(void (*hook)());

RuntimeSceneManager& GetRuntimeSceneManager();
// Null before start-up and after shutdown.
RuntimeSceneManager* FindRuntimeSceneManager();
void CreateRuntimeSceneManager();
void DestroyRuntimeSceneManager();
