#pragma once

#include <cstdint>
#include <string>

#include "Runtime/SceneGraph/Scenes/AwakeQueue.h"
#include "Runtime/SceneGraph/Scenes/PreloadOperationQueue.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"

// Reads a scene's files, then makes the scene live on the main thread: a single load (and the
// player's first scene) first destroys what the previous scenes left, an additive one keeps it.
class LoadSceneOperation : public PreloadOperation
{
public:
    LoadSceneOperation(RuntimeScene& scene, const std::string& fileToLoad, SceneLoadMode mode);
    // A scene that never finished loading is dropped with its operation.
    ~LoadSceneOperation() override;

    // Reads the shared assets and the level file; the scene's own objects wait in the awake queue.
    void Perform() override;
    // The scene activates no earlier than the frame after the one that loaded it.
    bool CanIntegrate(int32_t timeBudgetMs) override;
    void IntegrateMainThread() override;

    bool GetAllowSceneActivation() override { return m_AllowSceneActivation; }
    void SetAllowSceneActivation(bool allow) override { m_AllowSceneActivation = allow; }
    // Set for the immediate loads that scripts ask for.
    void SetMustCompleteNextFrame(bool must) { m_MustCompleteNextFrame = must; }
    bool MustCompleteNow() override { return m_MustCompleteNextFrame; }

private:
    void ReadSharedAssets(const std::string& sharedAssetsPath);
    void ReadLevelFile();
    void SingleFinish(RuntimeScene& scene);
    void SceneFinish(RuntimeScene& scene);

    int32_t m_SceneHandle;
    std::string m_FileToLoad;
    std::string m_SharedAssetsPath;
    SceneLoadMode m_Mode;
    AwakeQueue m_AwakeQueue;
    bool m_AllowSceneActivation = true;
    bool m_ActivationDelayedOnce = false;
    bool m_MustCompleteNextFrame = false;
};

// Unloads what nothing refers to any more after a scene change.
class UnloadUnusedAssetsOperation : public PreloadOperation
{
public:
    explicit UnloadUnusedAssetsOperation(bool includeManagedHeap) : m_IncludeManagedHeap(includeManagedHeap) {}
    void Perform() override {}
    void IntegrateMainThread() override;

private:
    bool m_IncludeManagedHeap;
};
