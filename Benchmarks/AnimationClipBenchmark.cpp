// Animation clips and their bindings under load.
//
// Clip reading: 200 stored clips of 100 float curves x 120 keys each with a 64 KB dense baked
// clip, read from memory through the streamed reader, against a plain loop copying the same
// bytes into preallocated arrays. Target: within 2x.
//
// Binding: 10,000 float bindings over 100 game objects with 20 float fields each through the
// binding cache's BindFloat, against std::unordered_map lookups of the same hashes to offsets
// plus the store of the bound address. Target: within 1.5x.
//
// Director: 2,000 bound native graphs (a root with four native inputs), time-stepped, prepared
// and batched per frame on 4 workers, against a plain loop over the same playables computing the
// same fingerprint and visiting the same nodes on one thread. Target: at most the baseline's
// time with 4 workers; 0 workers (everything on the calling thread) is reported beside it.
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/AnimationClips/AnimationClasses.h"
#include "Runtime/AnimationClips/Bindings/AnimationBindingCache.h"
#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Director/DirectorManager.h"
#include "Runtime/AnimationClips/Director/DirectorPlayer.h"
#include "Runtime/AnimationClips/Playables/Playable.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/AnimationStateMachines/Clips/ClipMuscleConstant.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/ObjectClassDeclaration.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Tests/Support/ScopedJobWorkers.h"

namespace
{
constexpr int kClipCount = 200;
constexpr int kCurvesPerClip = 100;
constexpr int kKeysPerCurve = 120;
// 64 KB of four-byte floats is 65,536 / 4 = 16,384 samples. The clip reader compares the array it
// read with this count, and the baseline turns it back into bytes with sizeof(float).
constexpr uint32_t kDenseSampleCount = 64 * 1024 / 4;
constexpr int kFieldCount = 20;
constexpr int kBoundObjectCount = 100;
// 100 objects with 20 fields give 2,000 distinct pairs of object and field, so one pass over the
// bindings binds each pair five times.
constexpr int kBindingCount = 10000;

// The index of a name is also the index of its float in m_Fields. The transfer, the binding hashes
// and the baseline's offsets all rely on that, so a new name needs a new field and a larger
// kFieldCount.
const char* const kFieldNames[kFieldCount] = {"f00", "f01", "f02", "f03", "f04", "f05", "f06", "f07", "f08", "f09",
                                              "f10", "f11", "f12", "f13", "f14", "f15", "f16", "f17", "f18", "f19"};

// A behaviour with twenty animatable floats, on a row derived from Behaviour.
class FieldsBehaviour : public Behaviour
{
    ORVEX_DECLARE_OBJECT_CLASS(FieldsBehaviour, Behaviour, 20)
public:
    FieldsBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    void AddToManager() override {}
    void RemoveFromManager() override {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        // Each float goes out under its own name instead of as one array, because the bindings
        // address single fields by the CRC32 of these same names.
        for (int i = 0; i < kFieldCount; ++i)
            transfer.Transfer(m_Fields[i], kFieldNames[i]);
    }
    float m_Fields[kFieldCount] = {};
};

// A player that asks for one batch at the update stage, which counts the entries it is given.
class BenchmarkDirectorPlayer : public DirectorPlayer
{
    ORVEX_DECLARE_OBJECT_CLASS(BenchmarkDirectorPlayer, DirectorPlayer, 302)
public:
    BenchmarkDirectorPlayer(MemoryLabel label, ObjectCreationMode mode) : DirectorPlayer(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }
    void AddStageCallbacks(dynamic_array<StageCallback>& callbacks) override
    {
        // The 2 is the stage number BM_DirectorFrame hands to ProcessStage. The two must agree,
        // since that benchmark expects this callback to have counted one entry per player in each
        // frame.
        callbacks.push_back(StageCallback{&CountBatch, 2});
    }
    // Adds the size of the batch and not one per call, so the frame's total is 2,000 however the
    // entries are divided between calls.
    static void CountBatch(dynamic_array<StageEntry>& entries) { s_BatchedEntries += entries.size(); }
    static inline size_t s_BatchedEntries = 0;
};
}  // namespace
ORVEX_IMPLEMENT_OBJECT_CLASS(FieldsBehaviour)
ORVEX_IMPLEMENT_OBJECT_CLASS(BenchmarkDirectorPlayer)

namespace
{
// Each benchmark calls this first: a filter may run any one of them alone, the library may enter
// the same function several times to settle its iteration count, and BENCHMARK_MAIN has no place
// for engine startup.
void StartEngineOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    RuntimeInitialize();
    RegisterTransformClasses();
    RegisterAnimationClasses();
    RegisterNativeClass<FieldsBehaviour>(nullptr, nullptr, nullptr);
    // The lookup further down reads the object size and the factory out of the binding registered
    // here, so this call has to come before it.
    RegisterNativeClass<BenchmarkDirectorPlayer>(nullptr, nullptr, nullptr);
    RegisterAllClasses();
    Object::InitializeAllClasses();
    // The benchmark's player has no row in the class table: it is registered below the
    // director player directly.
    const NativeClassBinding* player = FindNativeClassBinding(BenchmarkDirectorPlayer::kClassID);
    Object::RegisterClass(BenchmarkDirectorPlayer::kClassID, DirectorPlayer::kClassID, "BenchmarkDirectorPlayer",
                          player->size, player->factory, false);
    if (!HasMessageHandler())
        CreateMessageHandler();
    Object::CallInitializeClass();
    // Comes last, when both benchmark classes are registered and the class initialization has run.
    GetMessageHandler().BuildHandlerTables();
}

// The caller owns the clip and gives it back with DeleteObject, as the writer and the reader below
// both do.
AnimationClip* NewClip()
{
    return static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// One stored clip of the benchmark's shape.
std::vector<uint8_t> StoredBenchmarkClip()
{
    AnimationClip* clip = NewClip();
    for (int c = 0; c < kCurvesPerClip; ++c)
    {
        FloatCurve curve;
        // 100 curves share 20 names, so a name comes back every 20 curves: curves 3, 23, 43, 63
        // and 83 all animate "f03".
        curve.attribute = kFieldNames[c % kFieldCount];
        curve.path = "Body";
        // Keys lie a thirtieth of a second apart, the last at 119 / 30, about 3.97 seconds. Adding
        // the curve's number to the value keeps the curves from being copies of one another: key 5
        // of curve 7 holds 12.
        for (int k = 0; k < kKeysPerCurve; ++k)
            curve.curve.GetKeys().push_back(Keyframe(float(k) / 30.0f, float(k + c), 0.5f, 0.5f));
        clip->GetFloatCurves().push_back(curve);
    }
    kinetra::animation::ClipMuscleConstant* constant = clip->GetOrCreateMuscleClip();
    // The record and its samples come from the clip's own blob allocator, so no separate release
    // appears here and neither may be used after the clip is deleted.
    auto* record = kinetra::NewBlobRecord<kinetra::animation::Clip>(clip->GetBlobAllocator());
    constant->m_Clip.Set(record);
    kinetra::ResizeBlobArray(record->m_DenseClip.m_SampleArray, clip->GetBlobAllocator(), kDenseSampleCount);
    clip->SetMuscleClip(constant, 80 * 1024);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer transfer(0);
    transfer.GetStream().Init(sink);
    transfer.TransferRoot(*clip, "AnimationClip");
    transfer.GetStream().Finish();
    // The clip goes only after Finish, since the writer has read its curves and blob until then.
    // The bytes are then copied out of the temporary array into a vector that can outlive this
    // function.
    DeleteObject(clip);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Reads one stored clip 200 times per iteration. The clip is written before the timed loop, so
// only the reading side is measured.
void BM_ClipRead(benchmark::State& state)
{
    StartEngineOnce();
    const std::vector<uint8_t> stored = StoredBenchmarkClip();
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(stored.data(), stored.data() + stored.size());
    for (auto _ : state)
    {
        size_t keysRead = 0;
        for (int i = 0; i < kClipCount; ++i)
        {
            // A new object for every read, with its creation and deletion inside the timed loop;
            // the figure therefore includes the allocation of curves and blob as well as the
            // transfer.
            AnimationClip* clip = NewClip();
            MemoryCacheReader source(bytes);
            StreamReadTransfer transfer(0, kMemBaseObject);
            transfer.GetStream().Init(source, 0, bytes.size());
            transfer.TransferRoot(*clip, "AnimationClip");
            transfer.GetStream().End();
            for (FloatCurve& curve : clip->GetFloatCurves())
                keysRead += size_t(curve.curve.GetKeyCount());
            const auto* constant = clip->GetMuscleClip();
            // Setting the count to zero is enough to fail the check after the loop. Even if the
            // first clip is the bad one, the other 199 add 199 x 12,000 = 2,388,000 keys, short of
            // the 2,400,000 expected.
            if (constant == nullptr || constant->m_Clip->m_DenseClip.m_SampleArray.size() != kDenseSampleCount)
                keysRead = 0;
            DeleteObject(clip);
        }
        if (keysRead != size_t(kClipCount) * kCurvesPerClip * kKeysPerCurve)
        {
            state.SkipWithError("a clip read lost curves or its baked clip");
            break;
        }
        benchmark::DoNotOptimize(keysRead);
    }
    // The baseline counts the same full stored size for its 200 clips, so the two rates in bytes
    // per second differ only through the time taken.
    state.SetBytesProcessed(int64_t(state.iterations()) * kClipCount * int64_t(stored.size()));
}
BENCHMARK(BM_ClipRead)->Unit(benchmark::kMillisecond);

// The same bytes of every clip copied into arrays sized beforehand: the key block of each curve
// and the dense samples, reused from clip to clip as the reads reuse their memory.
void BM_ClipReadBaseline(benchmark::State& state)
{
    StartEngineOnce();
    const std::vector<uint8_t> stored = StoredBenchmarkClip();
    const size_t keyBlock = sizeof(Keyframe) * kKeysPerCurve;
    const size_t denseBytes = sizeof(float) * kDenseSampleCount;
    // The stream is not parsed: the sources of the key blocks are spaced evenly over the bytes
    // that remain beside the dense block. The division rounds down, so 100 strides never reach
    // past the start of the last denseBytes bytes.
    const size_t curveStride = (stored.size() - denseBytes) / kCurvesPerClip;
    std::vector<std::vector<uint8_t>> keys(kCurvesPerClip, std::vector<uint8_t>(keyBlock));
    std::vector<uint8_t> dense(denseBytes);
    for (auto _ : state)
    {
        size_t copied = 0;
        for (int clip = 0; clip < kClipCount; ++clip)
        {
            for (int curve = 0; curve < kCurvesPerClip; ++curve)
            {
                std::memcpy(keys[size_t(curve)].data(), stored.data() + size_t(curve) * curveStride, keyBlock);
                copied += keyBlock;
            }
            std::memcpy(dense.data(), stored.data() + stored.size() - denseBytes, denseBytes);
            copied += denseBytes;
            // Every clip overwrites the same arrays and nothing reads them. Without these barriers
            // the compiler could drop all the copies but the last, or every one of them.
            benchmark::DoNotOptimize(keys.data());
            benchmark::DoNotOptimize(dense.data());
            benchmark::ClobberMemory();
        }
        if (copied != size_t(kClipCount) * (keyBlock * kCurvesPerClip + denseBytes))
        {
            state.SkipWithError("a copy was short");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kClipCount * int64_t(stored.size()));
}
BENCHMARK(BM_ClipReadBaseline)->Unit(benchmark::kMillisecond);

// Each of the two binding benchmarks keeps its own scene in a function-local static. It is built
// on first entry, which has to follow StartEngineOnce because it creates game objects, and it is
// reused on later entries.
struct BindingScene
{
    std::vector<GameObject*> objects;
    std::vector<Transform*> transforms;
    std::vector<GenericBinding> bindings;

    BindingScene()
    {
        for (int i = 0; i < kBoundObjectCount; ++i)
        {
            GameObject* object = CreateGameObjectWithTransform("Bound");
            std::string error;
            AddComponent(*object, FieldsBehaviour::kClassID, &error);
            objects.push_back(object);
            transforms.push_back(GetTransformOf(*object));
        }
        for (int i = 0; i < kBindingCount; ++i)
        {
            GenericBinding binding;
            // The object changes with every binding and the field with every hundredth. Binding
            // 2,345 gets path 46, which stands for object 45, and field (2,345 / 100) % 20 = 3,
            // "f03". The benchmarks find the object again as i % kBoundObjectCount, so both must
            // follow the same rule.
            binding.path = uint32_t(i % kBoundObjectCount + 1);
            binding.attribute = kinetra::animation::ComputeCRC32(kFieldNames[(i / kBoundObjectCount) % kFieldCount]);
            binding.classID = FieldsBehaviour::kClassID;
            bindings.push_back(binding);
        }
    }
};

void BM_BindFloat(benchmark::State& state)
{
    StartEngineOnce();
    static BindingScene scene;
    AnimationBindingCache& cache = *GetAnimationBindingCache();
    std::vector<BoundProperty> bound(kBindingCount);
    for (auto _ : state)
    {
        int boundCount = 0;
        for (int i = 0; i < kBindingCount; ++i)
        {
            // The slot is cleared so that each iteration binds from an empty property and not from
            // what the previous pass left there.
            bound[size_t(i)] = BoundProperty();
            // Only a result of kBindFloatValue is counted. A single binding with another result
            // leaves the total below 10,000 and stops the run.
            if (cache.BindFloat(scene.bindings[size_t(i)], *scene.transforms[size_t(i % kBoundObjectCount)],
                                bound[size_t(i)]) == kBindFloatValue)
                ++boundCount;
        }
        if (boundCount != kBindingCount)
        {
            state.SkipWithError("a binding did not bind");
            break;
        }
        benchmark::DoNotOptimize(bound.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kBindingCount);
}
BENCHMARK(BM_BindFloat)->Unit(benchmark::kMicrosecond);

void BM_BindFloatBaseline(benchmark::State& state)
{
    StartEngineOnce();
    static BindingScene scene;
    std::unordered_map<uint32_t, uint32_t> offsets;
    // The table maps the hash of a name to the field's distance from the start of the object:
    // "f03" lies 12 bytes after the first float.
    for (int i = 0; i < kFieldCount; ++i)
        offsets[kinetra::animation::ComputeCRC32(kFieldNames[i])] = uint32_t(offsetof(FieldsBehaviour, m_Fields) + 4 * i);
    std::vector<Object*> components;
    // The components are found before timing starts, so the loop pays only for the hash lookup and
    // the stores.
    for (GameObject* object : scene.objects)
        components.push_back(object->FindComponentDerivedFrom(FieldsBehaviour::kClassID));
    std::vector<BoundProperty> bound(kBindingCount);
    for (auto _ : state)
    {
        int boundCount = 0;
        for (int i = 0; i < kBindingCount; ++i)
        {
            Object* component = components[size_t(i % kBoundObjectCount)];
            auto found = offsets.find(scene.bindings[size_t(i)].attribute);
            if (found == offsets.end())
                continue;
            // The offset counts from the start of FieldsBehaviour while the pointer is an Object*,
            // so the sum is the field's address only as long as Object sits at the start of the
            // class. The address is stored and not read through here.
            bound[size_t(i)].valueWord = reinterpret_cast<uintptr_t>(component) + found->second;
            bound[size_t(i)].kind = 5;
            bound[size_t(i)].targetObject = component;
            ++boundCount;
        }
        if (boundCount != kBindingCount)
        {
            state.SkipWithError("a lookup missed");
            break;
        }
        benchmark::DoNotOptimize(bound.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kBindingCount);
}
BENCHMARK(BM_BindFloatBaseline)->Unit(benchmark::kMicrosecond);

constexpr int kGraphCount = 2000;
constexpr int kInputsPerRoot = 4;
// One root and four inputs make five, so a frame over 2,000 graphs has to prepare 10,000
// playables.
constexpr int kPlayablesPerGraph = 1 + kInputsPerRoot;

// A native playable that counts its prepares, from any thread.
class CountedPlayable : public kinetra::animation::Playable
{
public:
    // Relaxed order is enough, because nothing else is published through the counter: only its
    // total is read, after the stage has been processed.
    void PrepareFrame(kinetra::animation::FrameData&) override { s_Prepares.fetch_add(1, std::memory_order_relaxed); }
    static inline std::atomic<int64_t> s_Prepares{0};
};

// The benchmark's graphs, each bound to its own player.
struct DirectorScene
{
    DirectorScene()
    {
        for (int g = 0; g < kGraphCount; ++g)
        {
            auto root = std::make_unique<CountedPlayable>();
            for (int i = 0; i < kInputsPerRoot; ++i)
            {
                playables.push_back(std::make_unique<CountedPlayable>());
                kinetra::animation::ConnectPlayables(playables.back().get(), root.get(), -1, -1);
            }
            // The plain pointer is taken before the move. Moving the unique_ptr leaves the
            // playable where it is, so this pointer and the connections made above stay valid
            // while the playables vector grows.
            roots.push_back(root.get());
            playables.push_back(std::move(root));
        }
    }
    // Players are made for one run only, between the creation and the destruction of the director
    // manager. Unbind deletes the players and leaves the graphs to the playables vector, ready for
    // the next run.
    void Bind()
    {
        for (kinetra::animation::Playable* root : roots)
        {
            auto* player = static_cast<BenchmarkDirectorPlayer*>(
                Object::Produce(BenchmarkDirectorPlayer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            player->Play(root, nullptr);
            players.push_back(player);
        }
    }
    void Unbind()
    {
        for (BenchmarkDirectorPlayer* player : players)
            DeleteObject(player);
        players.clear();
    }
    std::vector<std::unique_ptr<CountedPlayable>> playables;
    std::vector<kinetra::animation::Playable*> roots;
    std::vector<BenchmarkDirectorPlayer*> players;
};

// One scene serves the director benchmark and its baseline, so both visit the same nodes at the
// same addresses.
DirectorScene& SharedDirectorScene()
{
    static DirectorScene scene;
    return scene;
}

void BM_DirectorFrame(benchmark::State& state)
{
    StartEngineOnce();
    // Declared ahead of everything else, so the worker setting is undone only when the function
    // returns, after the players and the director manager are gone.
    ScopedJobWorkers workers(int(state.range(0)));
    CreateDirectorManager();
    DirectorScene& scene = SharedDirectorScene();
    scene.Bind();
    DirectorManager& director = GetDirectorManager();
    for (auto _ : state)
    {
        // Both counters restart each frame, so the check below is exact per frame: 10,000 prepares
        // and 2,000 batched entries. Totals over the run could hide a frame that did too little
        // behind one that did too much.
        CountedPlayable::s_Prepares = 0;
        BenchmarkDirectorPlayer::s_BatchedEntries = 0;
        director.StepFrameTime();
        director.ProcessStage(2);
        if (CountedPlayable::s_Prepares.load() != int64_t(kGraphCount) * kPlayablesPerGraph ||
            BenchmarkDirectorPlayer::s_BatchedEntries != size_t(kGraphCount))
        {
            state.SkipWithError("a frame did not prepare and batch every graph");
            break;
        }
    }
    state.counters["workers"] = double(workers.Count());
    state.SetItemsProcessed(int64_t(state.iterations()) * kGraphCount);
    scene.Unbind();
    DestroyDirectorManager();
}
// Real time is needed because the main thread's CPU time leaves out what the workers do, and would
// make the run with 4 workers look cheaper than it is.
BENCHMARK(BM_DirectorFrame)->Arg(4)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

uint64_t RotateLeftBits(uint64_t value, uint32_t shift)
{
    shift &= 63;
    // A shift of zero is taken apart because value >> 64 is undefined. The mask above makes 65
    // behave as 1, and rotating 0x8000000000000001 by 1 gives 3.
    return shift == 0 ? value : (value << shift) | (value >> (64 - shift));
}

void BM_DirectorFrameBaseline(benchmark::State& state)
{
    StartEngineOnce();
    DirectorScene& scene = SharedDirectorScene();
    std::vector<double> times(scene.roots.size(), 0.0);
    std::vector<uint64_t> fingerprints(scene.roots.size(), 0);
    kinetra::animation::FrameData frameData;
    for (auto _ : state)
    {
        CountedPlayable::s_Prepares = 0;
        for (size_t g = 0; g < scene.roots.size(); ++g)
        {
            times[g] += 1.0 / 60.0;
            kinetra::animation::Playable& root = *scene.roots[g];
            root.PrepareFrame(frameData);
            uint64_t hash = 0;
            for (int32_t i = 0; i < root.GetInputCount(); ++i)
            {
                kinetra::animation::Playable* input = root.GetInputPorts()[i].target;
                // The rotation depends on the port, 1 for the first input up to 4 for the last, so
                // the order of the inputs counts. A plain exclusive or would give the same hash
                // after two inputs changed places.
                hash ^= RotateLeftBits(uint64_t(reinterpret_cast<uintptr_t>(input)) * 0x106689d45497fdb5ull,
                                       uint32_t(i + 1));
                input->PrepareFrame(frameData);
            }
            fingerprints[g] = hash;
        }
        if (CountedPlayable::s_Prepares.load() != int64_t(kGraphCount) * kPlayablesPerGraph)
        {
            state.SkipWithError("a frame did not visit every playable");
            break;
        }
        // Nothing else reads the fingerprints and times, so without these two lines the compiler
        // could remove the work that produces them.
        benchmark::DoNotOptimize(fingerprints.data());
        benchmark::DoNotOptimize(times.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kGraphCount);
}
BENCHMARK(BM_DirectorFrameBaseline)->Unit(benchmark::kMicrosecond);
}  // namespace
BENCHMARK_MAIN();
