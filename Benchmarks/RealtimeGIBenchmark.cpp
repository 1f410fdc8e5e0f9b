// Reading a 1 MB GI file as 4-byte elements through the GI file stream, against the same reads
// made straight through the file accessor. Target: the stream at least 10x faster.
// An unchanged GI frame with 64 live systems and 8 lights, the kit threaded, against a loop doing
// the work an unchanged frame must do: the light state hashes, one environment hash and the
// solver-settings compares. Target: within 2x. The frame must queue no kit pass.
#include <benchmark/benchmark.h>

#include <vector>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/Lighting/GI/GIInputHashes.h"
#include "Runtime/Lighting/GI/GISettings.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/GI/Realtime/AtlasedSystem.h"
#include "Runtime/Lighting/GI/Realtime/EnlightenRuntimeManager.h"
#include "Runtime/Lighting/GI/Realtime/HLRTManager.h"
#include "Runtime/Lighting/GI/Realtime/OrvexGeoStream.h"
#include "Runtime/Lighting/GI/Realtime/Tests/CurrentLightmapSettings.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/Lighting/LightingClasses.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
// Makes two comparisons, each as a pair of benchmarks over the same data. One pair sums a
// temporary file of 32-bit values through OrvexGeoStream and through FileAccessor, and the sum
// must equal the one taken while writing. The other pair builds UnchangedGIScene and times the
// manager's update against the hashes and compares done by hand. The classes the scene needs are
// registered in main before anything runs, and the shared file is deleted there at the end.
constexpr size_t kGIFileBytes = 1u << 20;
constexpr size_t kElementCount = kGIFileBytes / 4;

struct BenchmarkGIFile
{
    std::string folder;
    std::string path;
    // The sum of every element, which each timed pass must reproduce.
    uint64_t elementSum = 0;
};

// Writes the file on first use and returns the same one afterwards. main calls this too in order
// to delete it, so a run filtered to the other benchmarks creates the file just before removing
// it.
const BenchmarkGIFile& SharedGIFile()
{
    static const BenchmarkGIFile file = [] {
        BenchmarkGIFile made;
        char folderTemplate[] = "/tmp/orvex-gi-benchmark-XXXXXX";
        made.folder = mkdtemp(folderTemplate);
        made.path = made.folder + "/1m.vis";
        // The stream is local to this initializer, so it is flushed and closed before a caller can
        // open the path.
        std::ofstream out(made.path, std::ios::binary);
        for (uint32_t i = 0; i < kElementCount; ++i)
        {
            // Unsigned multiplication wraps modulo 2^32: element 1 is 2654435761 and element 2 is
            // 1013904226. The odd factor keeps all 262144 values distinct, and their 64-bit sum
            // stays below 2^50.
            const uint32_t value = i * 2654435761u;
            out.write(reinterpret_cast<const char*>(&value), sizeof(value));
            made.elementSum += value;
        }
        return made;
    }();
    return file;
}

void BM_GeoStreamElementReads(benchmark::State& state)
{
    const BenchmarkGIFile& file = SharedGIFile();
    FileAccessor accessor;
    if (!accessor.OpenPath(file.path.c_str(), kFileOpenRead, 0))
        return state.SkipWithError("open failed");
    for (auto _ : state)
    {
        // Each pass makes a new stream on the accessor opened once outside the loop. It has to
        // start at the beginning of the file again, or the second pass would miss the expected
        // sum.
        OrvexGeoStream stream(accessor);
        uint64_t sum = 0;
        for (size_t i = 0; i < kElementCount; ++i)
        {
            uint32_t value = 0;
            // The result counts elements, not bytes, so a full read of one 4-byte element gives 1.
            if (stream.Read(&value, 4, 1) != 1)
                return state.SkipWithError("short read");
            sum += value;
        }
        if (sum != file.elementSum)
            return state.SkipWithError("wrong bytes");
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kGIFileBytes));
}
BENCHMARK(BM_GeoStreamElementReads)->Unit(benchmark::kMillisecond);

void BM_AccessorElementReads(benchmark::State& state)
{
    const BenchmarkGIFile& file = SharedGIFile();
    FileAccessor accessor;
    if (!accessor.OpenPath(file.path.c_str(), kFileOpenRead, 0))
        return state.SkipWithError("open failed");
    for (auto _ : state)
    {
        uint64_t sum = 0;
        for (size_t i = 0; i < kElementCount; ++i)
        {
            uint32_t value = 0;
            uint64_t read = 0;
            // Each element costs one accessor call at its own offset, the last at 262143 * 4 =
            // 1048572. The byte count is tested besides the result, so a short read cannot pass as
            // a full one.
            if (!accessor.ReadAt(i * 4, 4, &value, &read) || read != 4)
                return state.SkipWithError("short read");
            sum += value;
        }
        if (sum != file.elementSum)
            return state.SkipWithError("wrong bytes");
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kGIFileBytes));
}
BENCHMARK(BM_AccessorElementReads)->Unit(benchmark::kMillisecond);

constexpr int kFrameSystemCount = 64;
constexpr int kFrameLightCount = 8;

// The scene of an unchanged frame: lightmap settings with real-time lightmaps on, eight
// real-time lights, and a runtime manager whose kit holds 64 systems.
class UnchangedGIScene
{
public:
    UnchangedGIScene()
    {
        for (int i = 0; i < kFrameLightCount; ++i)
        {
            GameObject* gameObject = CreateGameObjectWithTransform("GI light");
            auto* light = static_cast<Light*>(AddComponent(*gameObject, Light::kClassID, nullptr));
            light->GetWritableLightData().m_Type = i == 0 ? kLightDirectional : kLightPoint;
            light->GetWritableLightData().m_Lightmapping = 4;
            light->SetBounceIntensity(1.0f);
            // Lights of one state would be one light to the GI.
            static_cast<Transform*>(gameObject->GetTransform())->SetPosition(Vector3f(float(i), 2.0f, 0.0f));
            // Runs after the type, bounce intensity and position have been written, so that the
            // derived data can reflect them.
            light->RefreshDerivedData();
            m_GameObjects.push_back(gameObject);
            m_Lights.push_back(light);
        }
        manager.RecreateUpdateManager();
        for (int i = 0; i < kFrameSystemCount; ++i)
        {
            // The GUIDs run from {1, 7} to {64, 7}, so no two systems share one. Each system is
            // both enqueued for the kit and tracked by the manager.
            AtlasedSystem* system = CreateAtlasedSystem(manager, Geo::GeoGuid{uint64_t(i + 1), 7}, 8, 8);
            manager.GetUpdateManager()->EnqueueAddSystem(system);
            manager.TrackSystem(system);
        }
    }
    // The body runs before the members are destroyed, so the lights go while the manager and the
    // settings still exist.
    ~UnchangedGIScene()
    {
        for (GameObject* gameObject : m_GameObjects)
            DestroyObjectImmediate(gameObject, true);
    }

    const std::vector<Light*>& Lights() const { return m_Lights; }
    const GISettings& Settings() const { return m_Settings.Get()->GetGISettings(); }

private:
    // Members are built in declaration order and destroyed in reverse, so the settings are there
    // before the manager and outlast it. Moving this below the manager would turn that around.
    CurrentLightmapSettings m_Settings;

public:
    EnlightenRuntimeManager manager;

private:
    std::vector<GameObject*> m_GameObjects;
    std::vector<Light*> m_Lights;
};

void BM_UnchangedGIFrame(benchmark::State& state)
{
    UnchangedGIScene scene;
    // The first frame sends the lights and the settings and its pass settles every system; every
    // later one finds nothing new and must not wake the kit's thread with a pass.
    scene.manager.Update();
    scene.manager.GetUpdateManager()->FlushAndWait();
    scene.manager.Update();
    // Taken after the settling frames, so a pass queued by a later frame shows up as a difference.
    const int32_t queuedPasses = scene.manager.GetUpdateManager()->GetQueuedPassCount();
    for (auto _ : state)
    {
        state.PauseTiming();
        // Waits outside the timed part so that leftover kit work does not compete with the
        // measured update.
        scene.manager.GetUpdateManager()->FlushAndWait();
        const int64_t before = scene.manager.GetUpdateCount();
        state.ResumeTiming();
        scene.manager.Update();
        state.PauseTiming();
        // A skipped update would look very fast, so the count must rise by exactly one.
        if (scene.manager.GetUpdateCount() != before + 1)
            return state.SkipWithError("the frame was skipped");
        state.ResumeTiming();
    }
    scene.manager.GetUpdateManager()->FlushAndWait();
    if (scene.manager.GetUpdateManager()->GetQueuedPassCount() != queuedPasses)
        state.SkipWithError("an unchanged frame queued a pass");
    // An empty kit would queue no pass either; these counts show that the 64 systems and 8 lights
    // were really there.
    if (scene.manager.GetUpdateManager()->GetSystemCount() != size_t(kFrameSystemCount) ||
        scene.manager.GetUpdateManager()->GetLightCount() != size_t(kFrameLightCount))
        state.SkipWithError("the kit does not hold the scene");
}
BENCHMARK(BM_UnchangedGIFrame)->Unit(benchmark::kMicrosecond);

void BM_UnchangedGIFrameBaseline(benchmark::State& state)
{
    UnchangedGIScene scene;
    const Enlighten::UpdateManagerWorkerProperties stored = scene.manager.GetWorkerProperties();
    for (auto _ : state)
    {
        // This empty pair, with the one around the check below, matches the two pairs in
        // BM_UnchangedGIFrame, so both loops carry the same timer calls.
        state.PauseTiming();
        state.ResumeTiming();
        Hash128 combined;
        for (Light* light : scene.Lights())
        {
            const Hash128 hash = ComputeGILightHash(*light);
            // Folds something of every light's hash into one value that is kept, so that the
            // hashing cannot be dropped as unused. Masking with 15 keeps the index within the 16
            // bytes: 0x2A gives 10.
            combined.bytes[hash.bytes[0] & 15] ^= hash.bytes[1];
        }
        const Hash128 environment = ComputeGIEnvironmentHash();
        const GISettings& settings = scene.Settings();
        const bool same = stored.bounceScale == settings.m_BounceScale &&
                          stored.indirectOutputScale == settings.m_IndirectOutputScale &&
                          stored.temporalCoherenceThreshold == settings.m_TemporalCoherenceThreshold;
        benchmark::DoNotOptimize(combined);
        benchmark::DoNotOptimize(environment);
        state.PauseTiming();
        if (!same)
            return state.SkipWithError("the settings changed");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UnchangedGIFrameBaseline)->Unit(benchmark::kMicrosecond);

// The classes an unchanged frame's scene is made of.
void RegisterGIFrameClasses()
{
    RegisterTextureClasses();
    RegisterTransformClasses();
    RegisterLightingClasses();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    // The handler exists before the class initializers run, and its tables are built after them.
    // The persistent manager comes last and is the first thing CleanupGIFrameClasses destroys.
    CreateMessageHandler();
    Object::CallInitializeClass();
    Object::CallPostInitializeClass();
    GetMessageHandler().BuildHandlerTables();
    CreatePersistentManager();
}

void CleanupGIFrameClasses()
{
    DestroyPersistentManager();
    Object::CleanupAllClasses();
}
}  // namespace

int main(int argc, char** argv)
{
    InstallRuntimeFileSystemHooks();
    RuntimeInitialize();
    RegisterGIFrameClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CleanupGIFrameClasses();
    RuntimeCleanup();
    const BenchmarkGIFile& file = SharedGIFile();
    unlink(file.path.c_str());
    rmdir(file.folder.c_str());
    return 0;
}
