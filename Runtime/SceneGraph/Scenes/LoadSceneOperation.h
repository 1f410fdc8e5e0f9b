#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/SceneGraph/Scenes/AwakeQueue.h"
#include "Runtime/SceneGraph/Scenes/LoadOperation.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"

struct LoadProgress;

// Reads a scene's level file with its shared-assets file on the loading thread, then makes the
// scene live on the main thread: a single load (and the player's first scene) first destroys
// what the previous scenes left, an additive one keeps it. The scene's assets are integrated in
// time slices while its game objects and components wait in the awake queue for activation.
// A level file that cannot be read fails the load: its scene is dropped and the scenes already
// loaded stay as they are.
class LoadSceneOperation : public LoadOperation
{
public:
    LoadSceneOperation(RuntimeScene& scene, const std::string& levelPath, SceneLoadMode mode);
    // A scene that never finished loading is dropped with its operation.
    ~LoadSceneOperation() override;

    void Perform() override;
    // The scene activates no earlier than the frame after the one that integrated its last asset.
    bool CanIntegrate(int32_t timeBudgetMs) override;
    void IntegrateMainThread() override;

    bool GetAllowSceneActivation() override { return m_AllowSceneActivation.load(std::memory_order_relaxed); }
    void SetAllowSceneActivation(bool allow) override { m_AllowSceneActivation.store(allow, std::memory_order_relaxed); }
    // Set for the immediate loads that scripts ask for.
    void SetMustCompleteNextFrame(bool must) { m_MustCompleteNextFrame.store(must, std::memory_order_relaxed); }
    bool MustCompleteNow() override { return m_MustCompleteNextFrame.load(std::memory_order_relaxed); }

private:
    void CollectPreloadList(std::vector<int>& preloadList);
    bool ListLevelObjects(std::vector<int64_t>& levelIDs, std::vector<uint8_t>& isSceneObject);
    // Releases the listing once it has served.
    void LoadLevelObjects(std::vector<int64_t>& levelIDs, std::vector<uint8_t>& isSceneObject, LoadProgress& progress);
    void PrepareRegistryWhileReading();
    void ReserveRegistryForSceneObjects();
    void SingleFinish(RuntimeScene& scene);
    void SceneFinish(RuntimeScene& scene);
    std::vector<SceneObjectEntry> CollectLevelManagerCandidates() const;

    int32_t m_SceneHandle;
    std::string m_LevelPath;
    std::string m_SharedAssetsPath;
    AwakeQueue m_AwakeQueue;
    SceneLoadMode m_Mode;
    std::atomic<bool> m_AllowSceneActivation{true};
    bool m_ActivationDelayedOnce = false;
    std::atomic<bool> m_MustCompleteNextFrame{false};
    // Written by Perform; read on the main thread only after the status says performed.
    bool m_LevelFileFailed = false;
    // The objects the level file lists for the scene, once Perform has listed them; 0 before.
    std::atomic<size_t> m_ListedObjectCount{0};
    // Main thread only.
    bool m_RegistryPrepared = false;
};
