#pragma once

#include <cstdint>
#include <string>

#include "Runtime/SceneGraph/Scenes/PreloadOperationQueue.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"

// Reads a scene's files and integrates its objects into its scene record. A single load first
// destroys the scenes loaded before it.
class LoadSceneOperation : public PreloadOperation
{
public:
    LoadSceneOperation(RuntimeScene& scene, const std::string& fileToLoad, SceneLoadMode mode);
    // A scene that never finished loading is dropped with its operation.
    ~LoadSceneOperation() override;

    void Perform() override {}
    void IntegrateMainThread() override;

private:
    void DestroyPreviousScenes();
    void ReadSceneFiles(RuntimeScene& scene);

    int32_t m_SceneHandle;
    std::string m_FileToLoad;
    SceneLoadMode m_Mode;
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
