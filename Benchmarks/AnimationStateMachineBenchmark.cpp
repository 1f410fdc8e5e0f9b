// The animation state machines, clip sampling and value arrays under load.
//
// State machines: 1,000 controllers of two layers, each layer a state machine of 8 states whose
// motion is a 1D blend tree over 3 clips, with transitions on a float parameter and on exit
// times (0.25 s each); one iteration is one 1/60 s frame of every state machine through
// EvaluateStateMachine against a lean playable graph. The outside peer, godot3-server, advances
// 1,000 AnimationTree nodes of the same 8-state machine (Benchmarks/Peers/AnimatorStateMachines),
// run headless in the same benchmark run. Target: at most half the peer's time per frame.
// The peer is installed only when asked: ORVEX_INSTALL_BENCHMARK_PEERS=1 runs
// scripts/install-benchmark-peers first; without it the peer's benchmark reports that it is absent.
//
// Clip sampling: a 200-curve streamed clip played forward at 60 Hz, and jumping back every 10
// samples, against a plain loop evaluating the same cubics from per-curve key arrays found by
// binary search. Targets: 1.0x forward, 2x with the jumps.
//
// Value arrays: accumulating 4 inputs and blending 3 layers over 256 floats, 64 positions and
// 64 quaternions, against a plain scalar loop of the same sums and nlerps. Target: at most 0.8x.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Benchmarks/BenchmarkPeers.h"

#include "Runtime/AnimationStateMachines/Behaviours/StateMachineBehaviourMessages.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Blob/ChainedAllocator.h"
#include "Runtime/AnimationStateMachines/Clips/ClipSampling.h"
#include "Runtime/AnimationStateMachines/Controller/ControllerMemory.h"
#include "Runtime/AnimationStateMachines/Math/Quaternion.h"
#include "Runtime/AnimationStateMachines/StateMachine/StateMachineEvaluation.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/ObjectClassDeclaration.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

using namespace kinetra;
using namespace kinetra::animation;

// A clip with a length, on the "AnimationClip" row.
class BenchAnimationClip : public NamedObject
{
    ORVEX_DECLARE_OBJECT_CLASS(BenchAnimationClip, NamedObject, 74)
public:
    BenchAnimationClip(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Only the base class's data is transferred. The length below is left out, so it exists
        // just in memory and whoever produces a clip has to set it afterwards, as
        // StateMachineWorld does.
        Super::Transfer(transfer);
    }
    float length = 1.0f;
};
ORVEX_IMPLEMENT_OBJECT_CLASS(BenchAnimationClip)

namespace kinetra
{
namespace animation
{
// The lean graph: fixed-capacity input lists, nothing recorded.
struct Playable
{
    // Only kClip changes what the services do: GetClipPlayableState hands out a clip state for
    // that kind and null for the others. Mixers and poses have the same storage and differ in the
    // tag alone.
    enum Kind : uint8_t
    {
        kMixer,
        kClip,
        kPose,
    };
    Kind kind = kMixer;
    int32_t inputCount = 0;
    // Four slots is the hard limit that Connect enforces. A slot below inputCount may still be
    // null after a disconnect, so walkers test each pointer and not just the count.
    Playable* inputs[4] = {};
    float weights[4] = {};
    ClipPlayableState clipState;
    Object* clip = nullptr;
};
}  // namespace animation
}  // namespace kinetra

namespace
{
// The peer's result is checked against this count as well. Changing it means changing the number
// of trees the peer script advances, or the peer's benchmark ends with an error instead of a time.
constexpr int kControllers = 1000;
constexpr int kStates = 8;
// These IDs join three places: the transition conditions and blend tree root in BuildMachine, and
// the parameter table in StateMachineWorld. An ID that is absent from the table would leave its
// condition or blend without the value that Frame writes.
constexpr uint32_t kSpeedID = 1;
constexpr uint32_t kBlendID = 2;

// Implements the playable services with plain structs and direct pointers, so the time measured is
// mostly that of the state machine evaluation and not of a full graph. StateMachineWorld installs
// it for the evaluator and also calls it directly to make and destroy the layer mixers.
class LeanPlayables final : public AnimationRuntimeServices
{
public:
    void* CreateAnimationSetBindings(const ControllerConstant&, Object* const*, uint32_t, memory::Allocator&) override
    {
        return nullptr;
    }
    TwoWayLinkList* GetClipUserList(Object&) override { return nullptr; }
    const ClipMuscleConstant* GetClipMuscleConstant(Object&) override { return nullptr; }
    float GetClipLength(Object& clip) override { return static_cast<BenchAnimationClip&>(clip).length; }
    Playable* CreateMixerPlayable(memory::Allocator& a) override { return Make(a, Playable::kMixer, nullptr); }
    Playable* CreateClipPlayable(Object* clip, memory::Allocator& a) override { return Make(a, Playable::kClip, clip); }
    Playable* CreatePosePlayable(memory::Allocator& a) override { return Make(a, Playable::kPose, nullptr); }
    // Frees the whole tree below the playable, children first, because the parent holds the only
    // list of them. Each playable must have a single parent, or it would be freed twice, and the
    // allocator must be the one that created it.
    void DestroyPlayableWithInputs(Playable* playable, memory::Allocator& allocator) override
    {
        for (int32_t i = 0; i < playable->inputCount; ++i)
        {
            if (playable->inputs[i] != nullptr)
                DestroyPlayableWithInputs(playable->inputs[i], allocator);
        }
        DeleteBlobRecord(playable, allocator);
    }
    // A negative port appends at the end of the list. Ports 0 to 3 are accepted and any higher one
    // is refused before anything is written, so a parent with four inputs returns false for a
    // further append. The count only grows: connecting port 2 on an empty parent makes it 3, with
    // ports 0 and 1 null.
    bool Connect(Playable* child, Playable* parent, int32_t, int32_t port) override
    {
        if (port < 0)
            port = parent->inputCount;
        if (port >= 4)
            return false;
        parent->inputs[port] = child;
        parent->inputCount = std::max(parent->inputCount, port + 1);
        return true;
    }
    // Empties the slot without lowering inputCount or moving later inputs, so the other ports keep
    // their numbers. The child is not freed here; after this call the parent no longer reaches it,
    // and destroying it falls to the caller.
    void DisconnectInput(Playable* parent, int32_t port) override
    {
        if (port < parent->inputCount)
        {
            parent->inputs[port] = nullptr;
            parent->weights[port] = 0.0f;
        }
    }
    int32_t GetInputCount(const Playable* playable) override { return playable->inputCount; }
    Playable* GetInput(const Playable* playable, int32_t port) override
    {
        return port >= 0 && port < playable->inputCount ? playable->inputs[port] : nullptr;
    }
    // A negative weight or a port outside the list leaves the stored weight as it was. Since
    // stored weights are therefore never negative, GetInputWeight can return -1 to mean that there
    // is no such port.
    void SetInputWeight(Playable* playable, int32_t port, float weight) override
    {
        if (weight >= 0.0f && port >= 0 && port < playable->inputCount)
            playable->weights[port] = weight;
    }
    float GetInputWeight(const Playable* playable, int32_t port) override
    {
        return port >= 0 && port < playable->inputCount ? playable->weights[port] : -1.0f;
    }
    void SetPlayState(Playable*, int32_t) override {}
    // Null tells the caller that the playable is not a clip, and a null playable is answered the
    // same way, so the evaluator can ask about an empty input.
    ClipPlayableState* GetClipPlayableState(Playable* playable) override
    {
        return playable != nullptr && playable->kind == Playable::kClip ? &playable->clipState : nullptr;
    }
    Object* GetPlayableClip(Playable* playable) override { return playable != nullptr ? playable->clip : nullptr; }
    void SetPoseCapturePending(Playable*) override {}

private:
    static Playable* Make(memory::Allocator& allocator, Playable::Kind kind, Object* clip)
    {
        Playable* playable = NewBlobRecord<Playable>(allocator);
        playable->kind = kind;
        playable->clip = clip;
        return playable;
    }
};

// Reports itself active but without behaviours, and its list stays empty, so the benchmark sends
// no behaviour messages while the evaluator still gets a valid context to consult.
class QuietSender final : public IStateMachineBehaviourSender
{
public:
    bool IsActive() const override { return true; }
    bool HasBehaviours() const override { return false; }
    const dynamic_array<PPtr<MonoBehaviour>>& GetBehaviours() const override { return behaviours; }
    const StateMachineBehaviourVectorDescription& GetDescription() const override { return description; }
    dynamic_array<PPtr<MonoBehaviour>> behaviours{kMemDynamicArray};
    StateMachineBehaviourVectorDescription description;
};

// Allocates a record and stores it in one slot of an array of offset pointers. The array must
// already have been resized to hold the index, which is why each ResizeBlobArray in BuildMachine
// comes before the Link calls that fill it.
template <class T>
T* Link(BlobArray<OffsetPtr<T>>& array, uint32_t index, memory::Allocator& allocator)
{
    T* record = NewBlobRecord<T>(allocator);
    array[index].Set(record);
    return record;
}

// One state machine of 8 states: each a 1D tree over 3 clips; state i goes to i + 1 when the
// speed parameter passes i / 8, and back to 0 from the last at its exit time.
StateMachineConstant* BuildMachine(memory::Allocator& allocator)
{
    StateMachineConstant* machine = NewBlobRecord<StateMachineConstant>(allocator);
    // One motion set means one blend tree index per state, one mixer per layer and one weight. The
    // constructor and Frame supply exactly one of each, so raising this count requires longer
    // arrays in both.
    machine->m_MotionSetCount = 1;
    ResizeBlobArray(machine->m_StateConstantArray, allocator, kStates);
    for (uint32_t s = 0; s < kStates; ++s)
    {
        StateConstant* state = Link(machine->m_StateConstantArray, s, allocator);
        state->m_NameID = 100 + s;
        state->m_FullPathID = 200 + s;
        state->m_Loop = true;
        ResizeBlobArray(state->m_BlendTreeConstantIndexArray, allocator, 1);
        state->m_BlendTreeConstantIndexArray[0] = 0;
        ResizeBlobArray(state->m_BlendTreeConstantArray, allocator, 1);
        BlendTreeConstant* tree = Link(state->m_BlendTreeConstantArray, 0, allocator);
        ResizeBlobArray(tree->m_NodeArray, allocator, 4);
        BlendTreeNodeConstant* root = Link(tree->m_NodeArray, 0, allocator);
        // Node 0 is the root and nodes 1 to 3 are its leaves, so child c sits at index c + 1. The
        // thresholds are 0, 0.5 and 1, and each leaf's clip ID is its position in the clip list
        // that Frame passes, so that list needs at least three clips.
        root->m_BlendEventID = kBlendID;
        ResizeBlobArray(root->m_ChildIndices, allocator, 3);
        root->m_Blend1dData.Set(NewBlobRecord<Blend1dDataConstant>(allocator));
        ResizeBlobArray(root->m_Blend1dData->m_ChildThresholdArray, allocator, 3);
        for (uint32_t c = 0; c < 3; ++c)
        {
            root->m_ChildIndices[c] = c + 1;
            root->m_Blend1dData->m_ChildThresholdArray[c] = float(c) * 0.5f;
            BlendTreeNodeConstant* leaf = Link(tree->m_NodeArray, c + 1, allocator);
            leaf->m_ClipID = c;
            leaf->m_Duration = 1.0f;
        }
        ResizeBlobArray(state->m_TransitionConstantArray, allocator, 1);
        TransitionConstant* transition = Link(state->m_TransitionConstantArray, 0, allocator);
        transition->m_TransitionDuration = 0.25f;
        transition->m_HasFixedDuration = true;
        // States 0 to 6 advance on the speed parameter, with thresholds from 0 up to 0.75 in steps
        // of 0.125. State 6, for example, needs a speed above 6 / 8 = 0.75. State 7 has no
        // condition and leaves by exit time alone, which closes the ring so that the load never
        // runs dry.
        if (s + 1 < kStates)
        {
            transition->m_DestinationState = s + 1;
            ResizeBlobArray(transition->m_ConditionConstantArray, allocator, 1);
            ConditionConstant* condition = Link(transition->m_ConditionConstantArray, 0, allocator);
            condition->m_ConditionMode = kConditionGreater;
            condition->m_EventID = kSpeedID;
            condition->m_EventThreshold = float(s) / float(kStates);
        }
        else
        {
            transition->m_DestinationState = 0;
            transition->m_HasExitTime = true;
            transition->m_ExitTime = 0.9f;
        }
    }
    return machine;
}

// The data of one controller. The two layers share the parameter values but have their own memory,
// workspace, output and mixer. Workspaces and outputs point into this struct, so an instance must
// not move once it has been set up.
struct ControllerInstance
{
    StateMachineMemory* memories[2];
    StateMachineWorkspace* workspaces[2];
    StateMachineOutput outputs[2];
    Playable* mixers[2];
    ValueArray* values;
    GotoStateInfo gotoInfos[2];
    bool triggers[1];
};

// Owns everything the evaluator touches. One machine constant and one parameter table in the blob
// allocator are shared by all 2,000 state machines, while the mutable data comes from the heap
// allocator and is released by the destructor. The runtime services are a global setting, so only
// one world should be alive at a time.
class StateMachineWorld
{
public:
    StateMachineWorld()
    {
        SetAnimationRuntimeServices(&m_Playables);
        for (int c = 0; c < 3; ++c)
        {
            auto* clip = static_cast<BenchAnimationClip*>(
                Object::Produce(BenchAnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            // The lengths are 1, 1.5 and 2 seconds. Because they differ, controllers with
            // different blend values play motions of different length and drift apart instead of
            // changing state in step.
            clip->length = 1.0f + 0.5f * float(c);
            m_Clips.push_back(clip);
        }
        m_Machine = BuildMachine(m_Blob);
        m_Parameters = NewBlobRecord<ValueArrayConstant>(m_Blob);
        ResizeBlobArray(m_Parameters->m_ValueArray, m_Blob, 2);
        // The last field is the index within the values of that type, so speed is m_FloatValues[0]
        // and blend is m_FloatValues[1]. Frame writes by those indices and must be changed
        // together with this table.
        m_Parameters->m_ValueArray[0] = ValueConstant{kSpeedID, 0, kFloatType, 0};
        m_Parameters->m_ValueArray[1] = ValueConstant{kBlendID, 0, kFloatType, 1};
        m_Context.m_Sender = &m_Sender;
        // The vector gets its final size before any instance is filled in. The loop below stores
        // the addresses of each instance's triggers and mixers, and a later resize would leave
        // those pointers dangling.
        m_Instances.resize(kControllers);
        for (ControllerInstance& instance : m_Instances)
        {
            instance.values = CreateValueArray(m_Parameters, m_Heap);
            for (int layer = 0; layer < 2; ++layer)
            {
                instance.memories[layer] = CreateStateMachineMemory(*m_Machine, m_Heap);
                instance.workspaces[layer] = CreateStateMachineWorkspace(*m_Machine, 4, m_Heap);
                instance.workspaces[layer]->m_ValueConstant = m_Parameters;
                instance.workspaces[layer]->m_TriggerMarks = instance.triggers;
                instance.workspaces[layer]->m_TriggerMarkCount = 0;
                instance.mixers[layer] = m_Playables.CreateMixerPlayable(m_Heap);
                instance.outputs[layer].m_MotionSetMixers = &instance.mixers[layer];
                instance.outputs[layer].m_MotionSetMixerCount = 1;
                instance.gotoInfos[layer] = GotoStateInfo();
            }
        }
    }
    // Releases each layer's mixer together with the playables that evaluation connected below it,
    // then the workspaces, memories and values, all through the heap allocator that made them. The
    // clips go last because playables keep raw pointers to them. The machine and the parameter
    // table are not released singly, since they live in the blob allocator.
    ~StateMachineWorld()
    {
        for (ControllerInstance& instance : m_Instances)
        {
            for (int layer = 0; layer < 2; ++layer)
            {
                m_Playables.DestroyPlayableWithInputs(instance.mixers[layer], m_Heap);
                DestroyStateMachineWorkspace(instance.workspaces[layer], m_Heap);
                DestroyStateMachineMemory(instance.memories[layer], m_Heap);
            }
            DestroyValueArray(instance.values, m_Heap);
        }
        SetAnimationRuntimeServices(nullptr);
        for (Object* clip : m_Clips)
            DeleteObject(clip);
    }

    // One frame of every state machine; returns the number of state machines in transition.
    int Frame(int frame)
    {
        int inTransition = 0;
        // Speed climbs by 0.013 a frame and wraps at 1, so one sweep takes about 77 frames, or 1.3
        // seconds of animation. That carries it across every transition threshold again and again.
        const float speed = std::fmod(float(frame) * 0.013f, 1.0f);
        StateMachineInput input;
        input.m_DeltaTime = 1.0f / 60.0f;
        input.m_Clips = ClipList{m_Clips.data(), uint32_t(m_Clips.size())};
        input.m_MotionSetWeights = &m_OneWeight;
        input.m_FirstEval = frame == 0 ? 1 : 2;
        input.m_BehaviourContext = &m_Context;
        input.m_Allocator = &m_Heap;
        for (size_t i = 0; i < m_Instances.size(); ++i)
        {
            ControllerInstance& instance = m_Instances[i];
            // Seven speed offsets and five blend values spread the controllers over different
            // states and blends. At frame 50 the speed is 0.65, and a controller with i % 7 == 6
            // gets 1.25, wrapped to 0.25. Blend values of 0.25 and 0.75 fall between two
            // thresholds; 0, 0.5 and 1 land exactly on one.
            instance.values->m_FloatValues[0] = std::fmod(speed + float(i % 7) * 0.1f, 1.0f);
            instance.values->m_FloatValues[1] = float(i % 5) * 0.25f;
            input.m_Values = instance.values;
            for (int layer = 0; layer < 2; ++layer)
            {
                input.m_LayerIndex = layer;
                input.m_GotoStateInfo = &instance.gotoInfos[layer];
                EvaluateStateMachine(*m_Machine, input, instance.outputs[layer], *instance.memories[layer],
                                     *instance.workspaces[layer]);
                inTransition += instance.memories[layer]->m_InTransition ? 1 : 0;
            }
        }
        return inTransition;
    }
    // Sums the current state index over both layers of every controller, at most 2,000 * 7 =
    // 14,000. It is published as a counter, so a run in which the machines stay in their first
    // state shows up as a very low number.
    int CurrentStateSum() const
    {
        int sum = 0;
        for (const ControllerInstance& instance : m_Instances)
            sum += instance.memories[0]->m_CurrentStateIndex + instance.memories[1]->m_CurrentStateIndex;
        return sum;
    }

private:
    memory::ChainedAllocator m_Blob{4096};
    memory::KinetraAllocator m_Heap{kMemAnimation};
    LeanPlayables m_Playables;
    QuietSender m_Sender;
    StateMachineBehaviourContext m_Context;
    std::vector<Object*> m_Clips;
    StateMachineConstant* m_Machine = nullptr;
    ValueArrayConstant* m_Parameters = nullptr;
    std::vector<ControllerInstance> m_Instances;
    float m_OneWeight = 1.0f;
};

// Building and destroying the world happens outside the timed loop. The library may call this
// function several times with growing iteration counts, and each call starts again from a fresh
// world at frame 0.
void BM_StateMachines1000ControllersPerFrame(benchmark::State& state)
{
    StateMachineWorld world;
    int frame = 0;
    int transitions = 0;
    for (auto _ : state)
    {
        const int inTransition = world.Frame(frame % 600);
        transitions += inTransition;
        benchmark::DoNotOptimize(inTransition);
        ++frame;
    }
    // Every frame evaluated all state machines, and the workload started transitions.
    if (transitions == 0)
        state.SkipWithError("the state machines never started a transition");
    state.counters["state_machines_per_frame"] = 2.0 * kControllers;
    // Counts machine-frames and not separate transitions: one transition of 0.25 seconds at 60
    // frames a second adds about 15.
    state.counters["transition_frames"] = transitions;
    state.counters["state_sum"] = world.CurrentStateSum();
}
BENCHMARK(BM_StateMachines1000ControllersPerFrame)->Unit(benchmark::kMillisecond);

std::string PeerFolder()
{
    return std::string(ORVEX_SOURCE_DIR) + "/Benchmarks/Peers/AnimatorStateMachines";
}

// Runs the peer as a separate process and reports the frame time the peer measured itself, so
// starting and loading the engine are not counted. Each failure ends in SkipWithError and a
// return, so a missing, hung or incomplete peer gives an error line and never a misleading time.
void BM_PeerGodot3AnimationTrees1000PerFrame(benchmark::State& state)
{
    if (!BenchmarkPeerInstalled("godot3-server"))
    {
        state.SkipWithError("godot3-server is not installed: set ORVEX_INSTALL_BENCHMARK_PEERS=1 to install it "
                            "(scripts/install-benchmark-peers)");
        return;
    }
    for (auto _ : state)
    {
        // The timeout ends a peer that hangs after 600 seconds. Joining its error output to the
        // transcript means that the text printed for an incomplete report also contains the
        // engine's own messages.
        const std::optional<std::string> transcript = RunBenchmarkPeer(
            "timeout 600 godot3-server --path '" + PeerFolder() + "' --script res://state_machine_bench.gd 2>&1");
        if (!transcript)
        {
            state.SkipWithError("godot3-server could not be started");
            return;
        }
        // The fallbacks are chosen to fail the check below: a missing time reads as -1 and a
        // missing tree count as 0, while a full run must report 600 * 1,000 = 600,000 advanced
        // trees.
        const double frameNanoseconds = double(ReadBenchmarkPeerValue(*transcript, "PEER_FRAME_NS", -1));
        const long long advanced = ReadBenchmarkPeerValue(*transcript, "PEER_TREES_ADVANCED", 0);
        // The peer must have advanced every tree in every frame, as our side does.
        if (frameNanoseconds < 0.0 || advanced != 600LL * kControllers)
        {
            std::fprintf(stderr, "%s", transcript->c_str());
            state.SkipWithError("godot3-server ran but did not report the full workload");
            return;
        }
        state.SetIterationTime(frameNanoseconds * 1e-9);
    }
}
// One iteration is enough because a single launch already covers 600 frames. Manual time makes the
// library use the value given to SetIterationTime instead of the duration of the process.
BENCHMARK(BM_PeerGodot3AnimationTrees1000PerFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// A 200-curve streamed clip: a key for every curve every 1/30 s, over 10 s.
constexpr uint32_t kCurves = 200;
constexpr int kKeyFrames = 300;
constexpr float kKeyStep = 1.0f / 30.0f;

struct StreamedFixture
{
    // Writes the same cubics in two layouts. The stream holds, for each key frame, its time, its
    // curve count and then five words per curve: the index and four coefficients. That is 2 + 200
    // * 5 = 1,002 words a frame. The per-curve arrays hold the same keys for the baseline's binary
    // search.
    StreamedFixture()
    {
        for (int f = 0; f <= kKeyFrames; ++f)
        {
            // The last pass writes only an end marker, a frame at time 1e9 with no curves. No
            // sample time comes near it, so a reader moving forward always finds a later frame to
            // stop at.
            const float time = f == kKeyFrames ? 1e9f : float(f) * kKeyStep;
            words.push_back(Word(time));
            words.push_back(f == kKeyFrames ? 0 : kCurves);
            if (f == kKeyFrames)
                break;
            for (uint32_t c = 0; c < kCurves; ++c)
            {
                const float k[4] = {0.01f * float(c % 7), -0.02f, 0.5f + 0.001f * float(c), float(f) * 0.1f};
                words.push_back(c);
                for (float coefficient : k)
                    words.push_back(Word(coefficient));
                perCurve[c].push_back({time, k[0], k[1], k[2], k[3]});
            }
        }
        ResizeBlobArray(clip.m_StreamedClip.data, blob, uint32_t(words.size()));
        std::memcpy(clip.m_StreamedClip.data.begin(), words.data(), words.size() * 4);
        clip.m_StreamedClip.curveCount = kCurves;
    }
    // Copies the bits of the float unchanged, since the stream mixes floats and integers in one
    // array of 32-bit words. A numeric conversion would destroy the fraction: 0.5 would become 0.
    static uint32_t Word(float value)
    {
        uint32_t word;
        std::memcpy(&word, &value, 4);
        return word;
    }
    memory::ChainedAllocator blob{1 << 20};
    std::vector<uint32_t> words;
    std::vector<StreamedCurveKey> perCurve[kCurves];
    Clip clip;
};

// Built on first use and then shared by the streamed and the baseline benchmarks, so both sample
// identical data. Callers must treat it as read-only and keep their mutable clip memory to
// themselves.
StreamedFixture& Streamed()
{
    static StreamedFixture fixture;
    return fixture;
}

// Sample times: forward at 60 Hz, or stepping back a second every 10 samples.
float SampleTime(int64_t sample, bool jumps)
{
    // Wraps after 540 samples, so the time stays below 9 seconds and inside the 10 seconds of
    // keys.
    const float forward = float(sample % 540) / 60.0f;
    if (!jumps)
        return forward;
    // Alternate blocks of ten samples lie one second earlier. Sample 69 is at 1.15 s, sample 70 at
    // 1.167 - 1 = 0.167 s, and sample 80 is back at 1.333 s. During the first second the
    // subtraction would go below zero, hence the clamp.
    return std::max(0.0f, forward - float((sample / 10) % 2));
}

void StreamedClipSampling(benchmark::State& state, bool jumps)
{
    StreamedFixture& fixture = Streamed();
    memory::KinetraAllocator heap(kMemAnimation);
    // One memory and one output serve the whole run and are passed to every call, so the loop
    // times no allocation and the sampler can carry its position from one sample to the next.
    ClipMemory* memory = CreateClipMemory(fixture.clip, kCurves, heap);
    ClipOutput* output = CreateClipOutput(kCurves, heap);
    int64_t sample = 0;
    double checksum = 0.0;
    for (auto _ : state)
    {
        EvaluateClip(fixture.clip, SampleTime(sample++, jumps), *memory, *output);
        checksum += output->m_Values[kCurves - 1];
    }
    benchmark::DoNotOptimize(checksum);
    // A zero sum is accepted after a single iteration because sample 0 is at time 0, where the
    // last curve's value is its constant term, 0. From the second sample on the sum must be above
    // zero.
    if (!std::isfinite(checksum) || (state.iterations() > 1 && checksum == 0.0))
        state.SkipWithError("sampling produced no values");
    state.counters["curves"] = kCurves;
    DestroyClipOutput(output, heap);
    DestroyClipMemory(memory, heap);
}

void BaselineBinarySearchSampling(benchmark::State& state, bool jumps)
{
    StreamedFixture& fixture = Streamed();
    std::vector<float> output(kCurves);
    int64_t sample = 0;
    double checksum = 0.0;
    for (auto _ : state)
    {
        const float time = SampleTime(sample++, jumps);
        for (uint32_t c = 0; c < kCurves; ++c)
        {
            const std::vector<StreamedCurveKey>& keys = fixture.perCurve[c];
            // Finds the first key later than the time; the one before it is the active key. At
            // 0.05 s the keys around it are 0.0333 and 0.0667, so the first is used with dt =
            // 0.0167. A time before every key falls back to the front key.
            auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                          [](float t, const StreamedCurveKey& key) { return t < key.time; });
            const StreamedCurveKey& key = after == keys.begin() ? keys.front() : *(after - 1);
            const float dt = time - key.time;
            // Horner's form of the cubic, in time relative to the key. For curve 0 at 0.05 s the
            // coefficients are 0, -0.02, 0.5 and 0.1, which gives about 0.1083.
            output[c] = ((key.c0 * dt + key.c1) * dt + key.c2) * dt + key.c3;
        }
        checksum += output[kCurves - 1];
    }
    benchmark::DoNotOptimize(checksum);
    if (!std::isfinite(checksum) || (state.iterations() > 1 && checksum == 0.0))
        state.SkipWithError("sampling produced no values");
    state.counters["curves"] = kCurves;
}

void BM_StreamedClip200CurvesForward(benchmark::State& state) { StreamedClipSampling(state, false); }
void BM_StreamedClip200CurvesJumpingBack(benchmark::State& state) { StreamedClipSampling(state, true); }
void BM_BaselineBinarySearch200CurvesForward(benchmark::State& state) { BaselineBinarySearchSampling(state, false); }
void BM_BaselineBinarySearch200CurvesJumpingBack(benchmark::State& state) { BaselineBinarySearchSampling(state, true); }
BENCHMARK(BM_StreamedClip200CurvesForward);
BENCHMARK(BM_BaselineBinarySearch200CurvesForward);
BENCHMARK(BM_StreamedClip200CurvesJumpingBack);
BENCHMARK(BM_BaselineBinarySearch200CurvesJumpingBack);

// 256 floats, 64 positions, 64 quaternions.
struct ValueFixture
{
    // All arrays, masks and weights are created from one constant and so share a layout. The IDs
    // start at 0, 1000 and 2000 to keep the three types apart, and the last field restarts at 0
    // for each type because it indexes that type's own section.
    ValueFixture()
    {
        constant = NewBlobRecord<ValueArrayConstant>(blob);
        ResizeBlobArray(constant->m_ValueArray, blob, 256 + 64 + 64);
        uint32_t i = 0;
        for (uint32_t k = 0; k < 256; ++k)
            constant->m_ValueArray[i++] = ValueConstant{k, 0, kFloatType, k};
        for (uint32_t k = 0; k < 64; ++k)
            constant->m_ValueArray[i++] = ValueConstant{1000 + k, 0, kPositionType, k};
        for (uint32_t k = 0; k < 64; ++k)
            constant->m_ValueArray[i++] = ValueConstant{2000 + k, 0, kQuaternionType, k};
        for (int n = 0; n < 4; ++n)
        {
            inputs[n] = CreateValueArray(constant, blob);
            for (uint32_t k = 0; k < 256; ++k)
                inputs[n]->m_FloatValues[k] = float(n + 1) * 0.1f + float(k) * 0.001f;
            for (uint32_t k = 0; k < 64; ++k)
            {
                inputs[n]->m_PositionValues[k] = math::float4(float(n), float(k), 1.0f, 0.0f);
                inputs[n]->m_QuaternionValues[k] =
                    math::QuaternionNormalize(math::float4(0.1f * float(n), 0.05f * float(k % 5), 0.0f, 1.0f));
            }
        }
        // Every value is let through, because the scalar loop has no mask and would otherwise do
        // different work.
        mask = CreateValueArrayMask(constant, blob);
        ValueArrayMaskFill(*mask, true);
        pending = CreateValueArrayMask(constant, blob);
        touched = CreateValueArrayMask(constant, blob);
        weights = CreateValueArrayWeights(constant, blob);
        accumulator = CreateValueArray(constant, blob);
        destination = CreateValueArray(constant, blob);
    }
    memory::ChainedAllocator blob{1 << 16};
    ValueArrayConstant* constant;
    ValueArray* inputs[4];
    ValueArrayMask* mask;
    ValueArrayMask* pending;
    ValueArrayMask* touched;
    ValueArrayWeights* weights;
    ValueArray* accumulator;
    ValueArray* destination;
};

// These sum to 1, so the accumulated floats and positions are weighted averages as they stand.
// Float 0 has inputs 0.1, 0.2, 0.3 and 0.4, which accumulate to 0.2.
constexpr float kInputWeights[4] = {0.4f, 0.3f, 0.2f, 0.1f};
// Applied in order over the same inputs. Layer 0 at full weight takes its input outright, and the
// others blend over the result. Float 0 goes 0.1, then 0.5 * 0.2 + 0.5 * 0.1 = 0.15, then 0.25 *
// 0.3 + 0.75 * 0.15 = 0.1875.
constexpr float kLayerWeights[3] = {1.0f, 0.5f, 0.25f};

// One mix through the value arrays: the fixture's destination gets the result, its touched flags
// end all set and its pending flags all clear.
void MixValueArrays(ValueFixture& fixture)
{
    // Flags left from the previous mix would make MixedToTheEnd pass even if this mix had stopped
    // short, so they are cleared before the first input.
    ValueArrayMaskClear(*fixture.touched);
    for (int n = 0; n < 4; ++n)
        ValueArrayAccumulate(*fixture.accumulator, *fixture.weights, *fixture.touched, *fixture.inputs[n], *fixture.mask,
                             kInputWeights[n]);
    ValueArrayAccumulateFinish(*fixture.accumulator, *fixture.touched, *fixture.weights, nullptr);
    // A pending value has not been blended yet, so its first layer starts from the accumulator and
    // later layers from the destination. All flags must be set again for every mix, or the first
    // layer would blend over the previous mix's result.
    ValueArrayMaskFill(*fixture.pending, true);
    for (int layer = 0; layer < 3; ++layer)
        ValueArrayBlend(*fixture.accumulator, *fixture.inputs[layer], *fixture.mask, false, *fixture.destination,
                        *fixture.pending, kLayerWeights[layer]);
}

// Whether the last mix touched the last value of every section and blended it.
bool MixedToTheEnd(const ValueFixture& fixture)
{
    // Looks only at the final element of each section, which is where a loop that handles values
    // in groups would fall short. That keeps it cheap enough to run inside the timed loop;
    // CompareMixes checks every value once afterwards.
    return fixture.touched->m_FloatValues[255] && fixture.touched->m_PositionValues[63] &&
           fixture.touched->m_QuaternionValues[63] && !fixture.pending->m_FloatValues[255] &&
           !fixture.pending->m_PositionValues[63] && !fixture.pending->m_QuaternionValues[63];
}

// The plain scalar loop of the same sums and nlerps, on plain arrays.
struct ScalarMix
{
    // Sized once when the struct is made. MixScalar refills and copies between vectors of equal
    // size, so the timed loop reuses this storage and does not measure allocation.
    std::vector<float> floats = std::vector<float>(256), outFloats = std::vector<float>(256);
    std::vector<math::float4> positions = std::vector<math::float4>(64), quaternions = std::vector<math::float4>(64);
    std::vector<math::float4> outPositions = std::vector<math::float4>(64), outQuaternions = std::vector<math::float4>(64);
};

void MixScalar(const ValueFixture& fixture, ScalarMix& mix)
{
    std::vector<float>& floats = mix.floats;
    std::vector<math::float4>& positions = mix.positions;
    std::vector<math::float4>& quaternions = mix.quaternions;
    std::fill(floats.begin(), floats.end(), 0.0f);
    std::fill(positions.begin(), positions.end(), math::float4());
    std::fill(quaternions.begin(), quaternions.end(), math::float4());
    for (int n = 0; n < 4; ++n)
    {
        const ValueArray& in = *fixture.inputs[n];
        const float w = kInputWeights[n];
        for (uint32_t k = 0; k < 256; ++k)
            floats[k] += w * in.m_FloatValues[k];
        for (uint32_t k = 0; k < 64; ++k)
        {
            positions[k] = positions[k] + w * in.m_PositionValues[k];
            // A quaternion and its negative are the same rotation, so each input is first flipped
            // to the side of the running sum. Without that, inputs of opposite sign would cancel
            // out. The sum is not of unit length, which is why a normalize pass follows the loop.
            quaternions[k] = quaternions[k] + w * math::QuaternionAlignHemisphere(quaternions[k], in.m_QuaternionValues[k]);
        }
    }
    for (uint32_t k = 0; k < 64; ++k)
        quaternions[k] = math::QuaternionNormalize(quaternions[k]);
    mix.outFloats = floats;
    mix.outPositions = positions;
    mix.outQuaternions = quaternions;
    for (int layer = 0; layer < 3; ++layer)
    {
        const ValueArray& in = *fixture.inputs[layer];
        const float w = kLayerWeights[layer];
        // Does the job of the pending flags: the first layer blends over the accumulated values,
        // the later ones over the output so far.
        const bool first = layer == 0;
        for (uint32_t k = 0; k < 256; ++k)
        {
            const float base = first ? floats[k] : mix.outFloats[k];
            // Floats use w * in + (1 - w) * base, while positions below use base + w * (in -
            // base). The two are equal in algebra but round differently, and CompareMixes wants
            // identical bits, so neither may be rewritten in the other's form.
            mix.outFloats[k] = w >= 1.0f ? in.m_FloatValues[k] : w * in.m_FloatValues[k] + (1.0f - w) * base;
        }
        for (uint32_t k = 0; k < 64; ++k)
        {
            const math::float4 basePosition = first ? positions[k] : mix.outPositions[k];
            mix.outPositions[k] =
                w >= 1.0f ? in.m_PositionValues[k] : basePosition + w * (in.m_PositionValues[k] - basePosition);
            const math::float4 baseRotation = first ? quaternions[k] : mix.outQuaternions[k];
            mix.outQuaternions[k] =
                w >= 1.0f ? in.m_QuaternionValues[k] : math::QuaternionNlerp(baseRotation, in.m_QuaternionValues[k], w);
        }
    }
}

// Empty when the value arrays' destination holds the scalar loop's results bit for bit (the two do
// the same operations in the same order), else the first section that differs.
std::string CompareMixes(const ValueFixture& fixture, const ScalarMix& mix)
{
    // Comparing bytes is stricter than comparing floats: 0 and -0 count as different, and the
    // unused fourth component of each position has to match too.
    const ValueArray& d = *fixture.destination;
    if (std::memcmp(d.m_FloatValues.Get(), mix.outFloats.data(), 256 * sizeof(float)) != 0)
        return "the floats differ from the scalar loop's";
    if (std::memcmp(d.m_PositionValues.Get(), mix.outPositions.data(), 64 * sizeof(math::float4)) != 0)
        return "the positions differ from the scalar loop's";
    if (std::memcmp(d.m_QuaternionValues.Get(), mix.outQuaternions.data(), 64 * sizeof(math::float4)) != 0)
        return "the quaternions differ from the scalar loop's";
    return "";
}

void BM_ValueArraysAccumulate4Blend3(benchmark::State& state)
{
    static ValueFixture fixture;
    double checksum = 0.0;
    int64_t unfinished = 0;
    for (auto _ : state)
    {
        MixValueArrays(fixture);
        // Tallied for each iteration, so one short mix among many is still reported. The full
        // comparison after the loop sees only the last mix, which is enough for the values because
        // every iteration mixes the same inputs.
        unfinished += MixedToTheEnd(fixture) ? 0 : 1;
        checksum += fixture.destination->m_FloatValues[255] + fixture.destination->m_QuaternionValues[63].w;
    }
    benchmark::DoNotOptimize(checksum);
    ScalarMix expected;
    MixScalar(fixture, expected);
    const std::string difference = CompareMixes(fixture, expected);
    if (!std::isfinite(checksum) || checksum == 0.0)
        state.SkipWithError("no values were mixed");
    else if (unfinished != 0)
        state.SkipWithError((std::to_string(unfinished) + " timed mixes stopped short of the last values").c_str());
    else if (!difference.empty())
        state.SkipWithError(difference.c_str());
}
BENCHMARK(BM_ValueArraysAccumulate4Blend3);

void BM_BaselineScalarAccumulate4Blend3(benchmark::State& state)
{
    static ValueFixture fixture;
    ScalarMix mix;
    double checksum = 0.0;
    for (auto _ : state)
    {
        MixScalar(fixture, mix);
        checksum += mix.outFloats[255] + mix.outQuaternions[63].w;
    }
    benchmark::DoNotOptimize(checksum);
    // The same work as the value arrays: their mix of the same fixture gives the same values.
    MixValueArrays(fixture);
    const std::string difference = CompareMixes(fixture, mix);
    if (!std::isfinite(checksum) || checksum == 0.0)
        state.SkipWithError("no values were mixed");
    else if (!difference.empty())
        state.SkipWithError(difference.c_str());
}
BENCHMARK(BM_BaselineScalarAccumulate4Blend3);

}  // namespace

// The clip class has to be registered before the classes are initialized, and both must be done
// before a benchmark produces a clip. Each StateMachineWorld lives inside its benchmark function,
// so its clips are deleted before RuntimeCleanup runs.
int main(int argc, char** argv)
{
    // Runs before the benchmarks because the peer's benchmark looks for the installed program when
    // it starts and reports an error if it is absent.
    InstallBenchmarkPeersWhenAsked(ORVEX_SOURCE_DIR, "AnimationStateMachineBenchmark");
    RuntimeInitialize();
    RegisterNativeClass<BenchAnimationClip>(nullptr, nullptr, nullptr);
    RegisterAllClasses();
    Object::InitializeAllClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RuntimeCleanup();
    return 0;
}
