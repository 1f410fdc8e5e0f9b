#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/SceneGraph/TransformSceneRoots.h"

class Transform;

enum SceneLoadState : int32_t
{
    kSceneNotLoaded = 0,
    kSceneLoading = 1,
    kSceneLoaded = 2,
};

constexpr int kLevelManagerCount = 4;   // ManagerContext slots kSceneSettings to kNavMeshSettings

// One object that came with a scene file.
struct SceneObjectEntry
{
    int32_t instanceID;
    int32_t classID;
};

// One scene: loaded, loading or created empty. Owns the list of its root transforms and the IDs
// of its per-scene managers.
class RuntimeScene
{
public:
    RuntimeScene(int32_t handle, const std::string& path, const std::string& sharedAssetsPath, int32_t buildIndex);
    RuntimeScene(const RuntimeScene&) = delete;
    RuntimeScene& operator=(const RuntimeScene&) = delete;

    int32_t GetHandle() const { return m_Handle; }
    const std::string& GetPath() const { return m_Path; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    const std::string& GetSharedAssetsPath() const { return m_SharedAssetsPath; }
    int32_t GetBuildIndex() const { return m_BuildIndex; }
    SceneLoadState GetLoadState() const { return m_LoadState; }
    void SetLoadState(SceneLoadState state) { m_LoadState = state; }
    bool IsLoaded() const { return m_LoadState == kSceneLoaded; }
    int32_t GetLevelManagerID(int index) const { return m_LevelManagers[index]; }

    // Appends unless the transform is in some root list already; the scene becomes its owner.
    void AddRootTransform(Transform& transform);
    static void RemoveRootTransform(Transform& transform);
    const TransformRootList& GetRootTransforms() const { return m_Roots; }
    TransformRootList& GetRootTransforms() { return m_Roots; }
    int GetRootCount() const { return m_Roots.Count(); }

    // Takes the managers out of the scene's objects; classes with none get a fresh object.
    void AssignLevelManagers(const std::vector<SceneObjectEntry>& objects);
    // The classes of the level managers, -1 for empty slots: objects of other classes are never
    // taken by AssignLevelManagers.
    static std::array<int, kLevelManagerCount> GetLevelManagerClassIDs();
    // Puts the live managers into the context; slots without one keep what they hold.
    void InstallLevelManagers();
    void DestroyLevelManagers();
    void DestroyRootGameObjects();
    // Unlinks every root without destroying it; each keeps its owning-scene pointer.
    void ReleaseRootTransforms();

private:
    int32_t m_Handle;
    std::string m_Path;
    std::string m_Name;
    std::string m_SharedAssetsPath;
    int32_t m_BuildIndex;
    SceneLoadState m_LoadState = kSceneNotLoaded;
    int32_t m_LevelManagers[kLevelManagerCount] = {};
    TransformRootList m_Roots;
};

// The last path component without its extension.
std::string SceneNameFromPath(const std::string& path);
