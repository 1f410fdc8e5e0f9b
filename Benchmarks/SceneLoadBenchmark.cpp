// Loading a scene of 10,000 game objects with transforms, from the request to the integrated
// scene, through the loading thread and the frame-budgeted integration, against reading the
// same file's bytes alone. Counters: the longest single preloading step on the main thread (the
// frame's stall), the extra memory in use at its highest sampled point, what the integrated scene
// keeps of it, and the file's size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Memory/BaseAllocator.h"
#include "Runtime/CoreServices/Memory/MemoryManager.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/ObjectModel/AsyncReadFileBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/BatchDelete.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Player/PlayerStartup.h"
#include "Runtime/SceneGraph/Scenes/AsyncOperation.h"
#include "Runtime/SceneGraph/Scenes/PreloadManager.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"
#include "Runtime/SceneGraph/Scenes/SceneManagementClasses.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
constexpr int kRootCount = 100;
constexpr int kChildrenPerRoot = 99;   // 100 x (1 + 99) = 10,000 game objects
const char kLevelName[] = "level0";

// One folder per process: runs at the same time must not write and delete each other's file.
std::string DataFolder()
{
    static const std::string folder =
        (std::filesystem::temp_directory_path() / ("orvex-scene-load-benchmark-" + std::to_string(getpid()))).string();
    return folder;
}

size_t UsedBytes()
{
    MemoryManager& manager = GetMemoryManager();
    size_t used = 0;
    for (int i = 0; i < manager.GetRegisteredAllocatorCount(); ++i)
        used += manager.GetRegisteredAllocator(i)->GetUsedBytes();
    return used;
}

// Everything the C library heap holds, mapped blocks included. The allocators' counters leave out
// what goes through the global operator new (standard containers with their default allocator),
// whose allocator keeps no statistics, and the blocks an allocator holds in reserve: this figure
// has both, so the memory counters are given both ways.
size_t HeapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

GameObject* NewGameObjectWithTransform(const char* name, Transform* parent)
{
    GameObject* gameObject = CreateGameObject(name, {"Transform"});
    if (parent != nullptr)
        GetTransformOf(*gameObject)->SetParent(parent, kTransformKeepLocalValues);
    return gameObject;
}

// Built once: the hierarchies in memory, written with the data builder, then destroyed.
uint64_t WriteLevelFile()
{
    std::vector<GameObject*> gameObjects;
    for (int r = 0; r < kRootCount; ++r)
    {
        GameObject* root = NewGameObjectWithTransform("Root", nullptr);
        gameObjects.push_back(root);
        for (int c = 0; c < kChildrenPerRoot; ++c)
            gameObjects.push_back(NewGameObjectWithTransform("Child", GetTransformOf(*root)));
    }
    SerializedFileBuilder builder;
    int64_t pathID = 1;
    for (GameObject* gameObject : gameObjects)
    {
        builder.MapInstanceID(gameObject->GetInstanceID(), 0, pathID++);
        builder.MapInstanceID(GetTransformOf(*gameObject)->GetInstanceID(), 0, pathID++);
    }
    pathID = 1;
    for (GameObject* gameObject : gameObjects)
    {
        builder.AddObject(pathID++, *gameObject);
        builder.AddObject(pathID++, *GetTransformOf(*gameObject));
    }
    const std::string path = DataFolder() + "/" + kLevelName;
    builder.WriteFile(path);
    for (int r = 0; r < kRootCount; ++r)
        DestroyObjectImmediate(gameObjects[size_t(r) * (1 + kChildrenPerRoot)], false);
    return GetFileLength(path);
}

uint64_t LevelFileSize()
{
    static uint64_t size = WriteLevelFile();
    return size;
}

struct LoadMeasures
{
    double longestStepMs = 0;
    size_t peakExtraBytes = 0;
    size_t sceneBytes = 0;   // what the integrated scene itself keeps
    size_t peakExtraHeapBytes = 0;
    size_t sceneHeapBytes = 0;
};

// From the request to the integrated scene; the memory in use is sampled after every step only
// when asked, since summing the allocators' counters costs more than a step. Null when the
// scene did not come up whole.
RuntimeScene* LoadScene(LoadMeasures& measures, bool sampleMemory)
{
    RuntimeSceneManager& scenes = GetRuntimeSceneManager();
    PreloadManager& preload = GetPreloadManager();
    const size_t usedBefore = sampleMemory ? UsedBytes() : 0;
    const size_t heapBefore = sampleMemory ? HeapBytes() : 0;
    RuntimeScene* scene = nullptr;
    AsyncOperation* operation =
        scenes.LoadSceneAsync("Assets/Benchmark.scene", kLevelName, "", -1, kSceneLoadAdditive, false, &scene);
    while (!operation->IsDone())
    {
        const auto start = std::chrono::steady_clock::now();
        preload.UpdatePreloading();
        const double stepMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        measures.longestStepMs = std::max(measures.longestStepMs, stepMs);
        // The rest of a frame: the loading thread, kept to the first processor, gets it meanwhile.
        std::this_thread::yield();
        if (sampleMemory)
        {
            const size_t used = UsedBytes();
            measures.peakExtraBytes = std::max(measures.peakExtraBytes, used > usedBefore ? used - usedBefore : 0);
            const size_t heap = HeapBytes();
            measures.peakExtraHeapBytes = std::max(measures.peakExtraHeapBytes, heap > heapBefore ? heap - heapBefore : 0);
        }
    }
    operation->Release();
    if (sampleMemory)
    {
        const size_t used = UsedBytes();
        measures.sceneBytes = used > usedBefore ? used - usedBefore : 0;
        const size_t heap = HeapBytes();
        measures.sceneHeapBytes = heap > heapBefore ? heap - heapBefore : 0;
    }
    return scene->GetRootCount() == kRootCount ? scene : nullptr;
}

// Leaves only the empty active scene, whether or not the load came up whole, and waits until
// its objects are freed, so that the next load does not share the processors with their deletion.
void UnloadLoadedScenes()
{
    RuntimeSceneManager& scenes = GetRuntimeSceneManager();
    for (int i = scenes.GetSceneCount() - 1; i >= 0; --i)
    {
        RuntimeScene* scene = scenes.GetSceneAt(i);
        if (scene != scenes.GetActiveScene())
            scenes.UnloadScene(scene);
    }
    WaitForBatchDeleteQueue();
}

void BM_LoadSceneOfTenThousandGameObjects(benchmark::State& state)
{
    const uint64_t fileSize = LevelFileSize();
    LoadMeasures measures;
    for (auto _ : state)
    {
        const bool whole = LoadScene(measures, false) != nullptr;
        // The target is the request to the integrated scene: destroying it again is not part of it.
        state.PauseTiming();
        UnloadLoadedScenes();
        state.ResumeTiming();
        if (!whole)
            state.SkipWithError("the scene did not come up whole");
    }
    // One more load, untimed, for the memory.
    LoadScene(measures, true);
    UnloadLoadedScenes();
    state.counters["longest_step_ms"] = measures.longestStepMs;
    state.counters["budget_ms"] = PreloadManager::GetIntegrationBudgetMs(GetPreloadManager().GetThreadPriority());
    state.counters["peak_extra_bytes"] = double(measures.peakExtraBytes);
    state.counters["file_bytes"] = double(fileSize);
    state.counters["peak_extra_per_file_byte"] = double(measures.peakExtraBytes) / double(fileSize);
    // The loaded objects themselves are the result, not the cost of loading: what the load
    // needs beyond them (read buffers, queues, temporary arrays) at its highest point.
    const size_t transient = measures.peakExtraBytes > measures.sceneBytes ? measures.peakExtraBytes - measures.sceneBytes : 0;
    state.counters["scene_bytes"] = double(measures.sceneBytes);
    state.counters["peak_transient_per_file_byte"] = double(transient) / double(fileSize);
    state.counters["peak_extra_heap_bytes"] = double(measures.peakExtraHeapBytes);
    state.counters["peak_extra_heap_per_file_byte"] = double(measures.peakExtraHeapBytes) / double(fileSize);
    state.counters["scene_heap_bytes"] = double(measures.sceneHeapBytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fileSize));
}
BENCHMARK(BM_LoadSceneOfTenThousandGameObjects)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same file's bytes read into memory, nothing parsed.
void BM_ReadSceneFileBytes(benchmark::State& state)
{
    const uint64_t fileSize = LevelFileSize();
    const std::string path = DataFolder() + "/" + kLevelName;
    for (auto _ : state)
    {
        std::string bytes;
        ReadStringFromFile(bytes, path);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_bytes"] = double(fileSize);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fileSize));
}
BENCHMARK(BM_ReadSceneFileBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The player's own start-up stages, on a data folder of the benchmark's own.
void StartEngineWithoutData()
{
    InstallRuntimeFileSystemHooks();
    RegisterTransformClasses();
    RegisterFrameManagerClasses();
    RegisterSceneManagementClasses();
    RuntimeInitialize();
    InstallAsyncReadEngineFileOperations();
    std::filesystem::create_directories(DataFolder());
    SetCurrentDirectory(DataFolder());
    CreatePersistentManager();
    InitializeEngineNoGraphics();
    InitializeEngineGraphics();
    // An empty active scene, so that the loaded one can be unloaded after each run.
    GetRuntimeSceneManager().CreateEmptyActiveScene();
}
}  // namespace

int main(int argc, char** argv)
{
    StartEngineWithoutData();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PlayerCleanup();
    RuntimeCleanup();
    std::filesystem::remove_all(DataFolder());
    return 0;
}
