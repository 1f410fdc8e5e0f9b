// The animator's characters, the humanoid solvers and the animator's name hash under load, each
// against a baseline doing the same work.
//
// Characters: 300 characters, each an Animator over a chain of 20 bone transforms, driven by a
// controller of 3 states whose motion is a 1D blend tree over the same 3 looping clips (1, 1.5 and
// 2 s) of 20 rotation curves, one per bone. State 0 goes to 1 when the float "Speed" passes 1/3,
// state 1 to 2 when it passes 2/3, state 2 back to 0 at its exit time; every transition fades for
// 0.25 s. One iteration is 600 frames of 1/60 s after 60 untimed ones, each frame the parameters
// set and the director's animator stages run (state machines, sampling, blending and the write to
// the bone transforms; no skinning), with 0 and 4 workers. The outside peer, godot3-server,
// advances 300 Skeleton characters driven by AnimationTree nodes of the same states, blend space
// and tracks (Benchmarks/Peers/AnimatorCharacters) and times its own animation processing per
// frame. Target: at most 0.7x the peer's frame time. The peer is installed only when asked:
// ORVEX_INSTALL_BENCHMARK_PEERS=1 runs scripts/install-benchmark-peers first; without it the
// peer's benchmark reports that it is absent.
//
// Human IK: HumanSolveIK of 1,000 poses of the test human, each with its four limb goals in
// reach at position weight 1, against a plain loop solving the same four two-bone limbs
// analytically with glm and libm (acos, atan2) on the same global positions. Target: within 1.0x.
//
// Name hash: the animator's StringToHash (the animation name hash) of 1,000 UTF-8 names against
// zlib's crc32 over the same bytes. Target: within 1.2x.
//
// Every benchmark checks, outside the timed loop, that the runtime and its baseline reach the
// same results, and counts the work each timed iteration did.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <zlib.h>

#include "Benchmarks/BenchmarkPeers.h"
#include "Runtime/AnimationClips/AnimationClasses.h"
#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Director/DirectorManager.h"
#include "Runtime/AnimationClips/Playables/AnimatorControllerPlayable.h"
#include "Runtime/AnimationClips/Tests/AnimatorTestControllers.h"
#include "Runtime/AnimationStateMachines/BlendTrees/BlendTreeConstant.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"
#include "Runtime/AnimationStateMachines/Controller/StateConstant.h"
#include "Runtime/AnimationStateMachines/Human/HumanBodyComputations.h"
#include "Runtime/AnimationStateMachines/Human/HumanSolverPasses.h"
#include "Runtime/AnimationStateMachines/Human/HumanTables.h"
#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayConstant.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Tests/Support/HumanoidRig.h"
#include "Tests/Support/ScopedJobWorkers.h"

using namespace kinetra;
using namespace kinetra::animation;
using math::float4;

namespace
{
constexpr uint32_t kPoses = 1000;
constexpr uint32_t kNames = 1000;

glm::vec3 Glm(const float4& v) { return glm::vec3(v.x, v.y, v.z); }

// 1,000 poses of the test human, knees and elbows bent, each with reachable goals.
struct IKFixture
{
    HumanoidRig rig;
    std::vector<SkeletonPose*> reference, referenceGlobal, local, global;
    SkeletonPose* work = CreateSkeletonPose(*rig.skeleton, rig.allocator);
    std::vector<HumanPose> poses = std::vector<HumanPose>(kPoses);

    IKFixture()
    {
        for (uint32_t p = 0; p < kPoses; ++p)
        {
            reference.push_back(CreateSkeletonPose(*rig.skeleton, rig.allocator));
            local.push_back(CreateSkeletonPose(*rig.skeleton, rig.allocator));
            global.push_back(CreateSkeletonPose(*rig.skeleton, rig.allocator));
            HumanPose& pose = poses[p];
            for (int muscle : {21, 29, 39, 48})
                pose.m_DoFArray[muscle] = 0.3f + 0.4f * float(p % 7) / 7.0f;
            SkeletonPoseCopy(*rig.pose, *reference[p]);
            HumanPoseToSkeletonPose(*rig.human, pose, *reference[p]);
            SkeletonPoseComputeGlobal(*rig.skeleton, *reference[p], *global[p]);
            referenceGlobal.push_back(CreateSkeletonPose(*rig.skeleton, rig.allocator));
            SkeletonPoseCopy(*global[p], *referenceGlobal[p]);
            for (uint32_t goal = 0; goal < uint32_t(kHumanGoalCount); ++goal)
            {
                // Drawn in towards the middle joint and sideways: always in reach.
                const HumanLimb limb = GetGoalLimb(goal);
                const float4 end = global[p]->m_X[uint32_t(limb.endBone)].t;
                const float4 middle = global[p]->m_X[uint32_t(limb.middleBone)].t;
                const float pull = 0.1f + 0.3f * float((p + goal) % 5) / 5.0f;
                pose.m_GoalArray[goal].m_X.t = end + (middle - end) * pull + float4(0.0f, 0.0f, 0.03f, 0.0f);
                pose.m_GoalArray[goal].m_WeightT = 1.0f;
            }
        }
        rig.human->m_LegStretch = 0.0f;
        rig.human->m_ArmStretch = 0.0f;
    }
    // The solver works in place: pose p's reference pose and globals are restored by copies
    // before each solve, outside the timing.
    void Restore(uint32_t p)
    {
        SkeletonPoseCopy(*reference[p], *local[p]);
        SkeletonPoseCopy(*referenceGlobal[p], *global[p]);
    }
    // The runtime's solve of pose p; the number of limbs whose bend it changed.
    uint32_t SolveRestored(uint32_t p)
    {
        HumanSolveIK(*rig.human, poses[p], *local[p], *global[p], *work);
        uint32_t solved = 0;
        for (uint32_t goal = 0; goal < uint32_t(kHumanGoalCount); ++goal)
        {
            const uint32_t middle = uint32_t(GetGoalLimb(goal).middleBone);
            solved += local[p]->m_X[middle].q == reference[p]->m_X[middle].q ? 0 : 1;
        }
        return solved;
    }
    uint32_t Solve(uint32_t p)
    {
        Restore(p);
        return SolveRestored(p);
    }
};

// The same limbs solved on plain global positions: bend by the law of cosines, then aim. Like
// the runtime, each solve writes the joints it moves: the top and middle joints' rotations and
// the middle and end positions.
struct AnalyticLimbs
{
    std::vector<glm::vec3> positions;  // per pose, per goal: top, middle, end
    std::vector<glm::vec3> goals;
    std::vector<glm::quat> rotations;  // per pose, per goal: top, middle (the reference's)

    // What the solves write, per pose and goal.
    struct Written
    {
        glm::quat top, middle;
        glm::vec3 middlePosition, endPosition;
    };
    std::vector<Written> written;

    explicit AnalyticLimbs(IKFixture& fixture)
    {
        for (uint32_t p = 0; p < kPoses; ++p)
        {
            SkeletonPoseComputeGlobal(*fixture.rig.skeleton, *fixture.reference[p], *fixture.global[p]);
            for (uint32_t goal = 0; goal < uint32_t(kHumanGoalCount); ++goal)
            {
                const HumanLimb limb = GetGoalLimb(goal);
                for (int32_t bone : {limb.topBone, limb.middleBone, limb.endBone})
                    positions.push_back(Glm(fixture.global[p]->m_X[uint32_t(bone)].t));
                for (int32_t bone : {limb.topBone, limb.middleBone})
                {
                    const float4 q = fixture.reference[p]->m_X[uint32_t(bone)].q;
                    rotations.push_back(glm::quat(q.w, q.x, q.y, q.z));
                }
                goals.push_back(Glm(fixture.poses[p].m_GoalArray[goal].m_X.t));
            }
        }
        written.resize(goals.size());
    }
    static float InteriorAngle(float u, float l, float d)
    {
        return std::acos(glm::clamp((u * u + l * l - d * d) / (2.0f * u * l), -1.0f, 1.0f));
    }
    static glm::quat Between(const glm::vec3& a, const glm::vec3& b)
    {
        const glm::vec3 axis = glm::cross(a, b);
        const float length = glm::length(axis);
        if (length <= 0.0f)
            return glm::quat(1, 0, 0, 0);
        return glm::angleAxis(std::atan2(length, glm::dot(a, b)), axis / length);
    }
    // Whether limb i's solved end differs from where it was: the counterpart of the runtime's
    // check that it changed the bend.
    bool Moved(size_t i) const { return written[i].endPosition != positions[3 * i + 2]; }
    // Solves limb i and writes its joints; answers the solved end position.
    glm::vec3 Solve(size_t i)
    {
        const glm::vec3 a = positions[3 * i], b = positions[3 * i + 1], c = positions[3 * i + 2];
        const glm::vec3 g = goals[i];
        const float u = glm::length(b - a), l = glm::length(c - b);
        const float turn = InteriorAngle(u, l, glm::length(c - a)) - InteriorAngle(u, l, glm::length(g - a));
        const glm::vec3 bend = glm::normalize(glm::cross(b - a, c - b));
        const glm::quat bendRotation = glm::angleAxis(turn, bend);
        const glm::vec3 bent = b + bendRotation * (c - b);
        const glm::quat aim = Between(bent - a, g - a);
        Written& out = written[i];
        out.middle = bendRotation * rotations[2 * i + 1];
        out.top = aim * rotations[2 * i];
        out.middlePosition = a + aim * (b - a);
        out.endPosition = a + aim * (bent - a);
        return out.endPosition;
    }
};

void HumanSolveIKBenchmark(benchmark::State& state)
{
    IKFixture fixture;
    for (uint32_t p = 0; p < kPoses; ++p)
    {
        if (fixture.Solve(p) != uint32_t(kHumanGoalCount))
        {
            state.SkipWithError("the solver left a limb unbent");
            return;
        }
        SkeletonPoseComputeGlobal(*fixture.rig.skeleton, *fixture.local[p], *fixture.global[p]);
        for (uint32_t goal = 0; goal < uint32_t(kHumanGoalCount); ++goal)
        {
            const float4 end = fixture.global[p]->m_X[uint32_t(GetGoalLimb(goal).endBone)].t;
            const float4 wanted = fixture.poses[p].m_GoalArray[goal].m_X.t;
            if (glm::length(Glm(end) - Glm(wanted)) > 2e-3f)
            {
                state.SkipWithError("the solver missed a goal");
                return;
            }
        }
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        for (uint32_t p = 0; p < kPoses; ++p)
            fixture.Restore(p);
        state.ResumeTiming();
        uint32_t limbs = 0;
        for (uint32_t p = 0; p < kPoses; ++p)
            limbs += fixture.SolveRestored(p);
        benchmark::DoNotOptimize(fixture.local[kPoses - 1]->m_X[kLeftHand].q);
        if (limbs != kPoses * kHumanGoalCount)
            state.SkipWithError("an iteration solved fewer limbs");
    }
    state.counters["limbs"] = double(kPoses * kHumanGoalCount);
}

void AnalyticTwoBoneBaseline(benchmark::State& state)
{
    IKFixture fixture;
    AnalyticLimbs limbs(fixture);
    for (size_t i = 0; i < limbs.goals.size(); ++i)
    {
        if (glm::length(limbs.Solve(i) - limbs.goals[i]) > 2e-3f)
        {
            state.SkipWithError("the baseline missed a goal");
            return;
        }
    }
    for (auto _ : state)
    {
        uint32_t solved = 0;
        glm::vec3 sum(0.0f);
        for (size_t i = 0; i < limbs.goals.size(); ++i)
        {
            sum += limbs.Solve(i);
            solved += limbs.Moved(i) ? 1 : 0;
        }
        benchmark::DoNotOptimize(sum);
        if (solved != kPoses * kHumanGoalCount)
            state.SkipWithError("an iteration solved fewer limbs");
    }
    state.counters["limbs"] = double(kPoses * kHumanGoalCount);
}

std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (uint32_t i = 0; i < kNames; ++i)
        names.push_back("Base Layer.State " + std::to_string(i) + (i % 3 == 0 ? " \xC3\xA9t\xC3\xA9" : ""));
    return names;
}

void StringToHashBenchmark(benchmark::State& state)
{
    const std::vector<std::string> names = Names();
    for (const std::string& name : names)
    {
        if (AnimationNameHash(name.c_str()) != uint32_t(crc32(0, reinterpret_cast<const Bytef*>(name.data()), uInt(name.size()))))
        {
            state.SkipWithError("the hash differs from crc32");
            return;
        }
    }
    for (auto _ : state)
    {
        uint32_t combined = 0;
        for (const std::string& name : names)
            combined ^= AnimationNameHash(name.c_str());
        benchmark::DoNotOptimize(combined);
    }
    state.counters["names"] = double(kNames);
}

void Crc32Baseline(benchmark::State& state)
{
    const std::vector<std::string> names = Names();
    for (auto _ : state)
    {
        uint32_t combined = 0;
        for (const std::string& name : names)
            combined ^= uint32_t(crc32(0, reinterpret_cast<const Bytef*>(name.c_str()), uInt(std::strlen(name.c_str()))));
        benchmark::DoNotOptimize(combined);
    }
    state.counters["names"] = double(kNames);
}

// ---- Characters -------------------------------------------------------------------------------

constexpr int kCharacters = 300;
constexpr int kBones = 20;
constexpr int kStates = 3;
constexpr int kClips = 3;
constexpr int kWarmUpFrames = 60;
constexpr int kTimedFrames = 600;
constexpr double kCharacterFrameStep = 1.0 / 60.0;
constexpr float kClipSamplesPerSecond = 30.0f;
constexpr float kTurnAmplitude = 0.4f;
constexpr float kFadeSeconds = 0.25f;

void StartAnimatorEngineOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    RegisterTransformClasses();
    RegisterAnimationClasses();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    if (!HasMessageHandler())
        CreateMessageHandler();
    Object::CallInitializeClass();
    GetMessageHandler().BuildHandlerTables();
}

std::string BonePath(int bone)
{
    std::string path = "Bone0";
    for (int b = 1; b <= bone; ++b)
        path += "/Bone" + std::to_string(b);
    return path;
}

float ClipLength(int clip) { return 1.0f + 0.5f * float(clip); }

// Clip c turns every bone about its own axis (z, x, y for clips 0, 1, 2) by a sine that each bone
// runs a little later than its parent; one rotation curve (four dense curves) per bone.
AnimationClip* NewCharacterClip(int clip)
{
    const int frames = int(ClipLength(clip) * kClipSamplesPerSecond) + 1;
    std::vector<DenseCurve> curves;
    for (int bone = 0; bone < kBones; ++bone)
    {
        const GenericBinding rotation = RotationBinding(BonePath(bone));
        std::vector<DenseCurve> quaternion(4, DenseCurve{rotation, {}});
        for (int f = 0; f < frames; ++f)
        {
            const float t = float(f) / kClipSamplesPerSecond;
            const float angle = kTurnAmplitude * std::sin(6.2831853f * t / ClipLength(clip) + 0.3f * float(bone));
            float q[4] = {0.0f, 0.0f, 0.0f, std::cos(0.5f * angle)};
            q[clip == 0 ? 2 : (clip == 1 ? 0 : 1)] = std::sin(0.5f * angle);
            for (int c = 0; c < 4; ++c)
                quaternion[size_t(c)].frames.push_back(q[c]);
        }
        curves.insert(curves.end(), quaternion.begin(), quaternion.end());
    }
    return NewDenseClip(curves, kClipSamplesPerSecond, true);
}

// The state's motion becomes a 1D tree over the three clips at 0, 0.5 and 1 of "Blend".
void GiveStateBlendTree(StateConstant& state, uint32_t blendID, memory::Allocator& blob)
{
    BlendTreeConstant* tree = NewBlobRecord<BlendTreeConstant>(blob);
    ResizeBlobArray(tree->m_NodeArray, blob, kClips + 1);
    BlendTreeNodeConstant* root = NewBlobRecord<BlendTreeNodeConstant>(blob);
    tree->m_NodeArray[0].Set(root);
    root->m_BlendEventID = blendID;
    ResizeBlobArray(root->m_ChildIndices, blob, kClips);
    root->m_Blend1dData.Set(NewBlobRecord<Blend1dDataConstant>(blob));
    ResizeBlobArray(root->m_Blend1dData->m_ChildThresholdArray, blob, kClips);
    for (uint32_t c = 0; c < uint32_t(kClips); ++c)
    {
        root->m_ChildIndices[c] = c + 1;
        root->m_Blend1dData->m_ChildThresholdArray[c] = 0.5f * float(c);
        BlendTreeNodeConstant* leaf = NewBlobRecord<BlendTreeNodeConstant>(blob);
        leaf->m_ClipID = c;
        leaf->m_Duration = ClipLength(int(c));
        tree->m_NodeArray[c + 1].Set(leaf);
    }
    state.m_BlendTreeConstantArray[0].Set(tree);
}

TransitionConstant& LastTransition(StateConstant& state)
{
    return *state.m_TransitionConstantArray[state.m_TransitionConstantArray.count - 1].Get();
}

struct CharacterParameters
{
    uint32_t speed = uint32_t(Animator::StringToHash("Speed"));
    uint32_t blend = uint32_t(Animator::StringToHash("Blend"));

    // What both sides set on character i before frame f.
    static float SpeedAt(int frame, int character)
    {
        return std::fmod(float(frame) * 0.013f + float(character % 7) * 0.1f, 1.0f);
    }
    static float BlendOf(int character) { return float(character % 5) * 0.25f; }
};

AnimatorController* NewCharacterController(const std::vector<AnimationClip*>& clips, const CharacterParameters& ids)
{
    TestControllerBuilder builder;
    builder.AddParameter(ids.speed, kFloatType);
    builder.AddParameter(ids.blend, kFloatType);
    for (AnimationClip* clip : clips)
        builder.AddClip(clip);
    memory::Allocator& blob = builder.Get()->GetBlobAllocator();
    StateConstant* states[kStates];
    for (int s = 0; s < kStates; ++s)
    {
        states[s] = builder.AddState(uint32_t(Animator::StringToHash(("State" + std::to_string(s)).c_str())), 0, true);
        GiveStateBlendTree(*states[s], ids.blend, blob);
    }
    for (int s = 0; s + 1 < kStates; ++s)
    {
        ConditionConstant faster;
        faster.m_ConditionMode = kConditionGreater;
        faster.m_EventID = ids.speed;
        faster.m_EventThreshold = float(s + 1) / float(kStates);
        builder.AddTransition(states[s], uint32_t(s + 1), kFadeSeconds, {faster});
        LastTransition(*states[s]).m_HasFixedDuration = true;
    }
    builder.AddTransition(states[kStates - 1], 0, kFadeSeconds, {});
    TransitionConstant& back = LastTransition(*states[kStates - 1]);
    back.m_HasFixedDuration = true;
    back.m_HasExitTime = true;
    back.m_ExitTime = 0.9f;
    return builder.Finish();
}

// 300 characters sharing one controller and its three clips.
struct CharacterScene
{
    CharacterScene()
    {
        for (int c = 0; c < kClips; ++c)
            clips.push_back(NewCharacterClip(c));
        controller = NewCharacterController(clips, ids);
        for (int i = 0; i < kCharacters; ++i)
        {
            GameObject* root = CreateGameObjectWithTransform("Character");
            Transform* parent = GetTransformOf(*root);
            Transform* middle = nullptr;
            for (int bone = 0; bone < kBones; ++bone)
            {
                GameObject* object = CreateGameObjectWithTransform(("Bone" + std::to_string(bone)).c_str());
                GetTransformOf(*object)->SetParent(parent, kTransformKeepLocalValues);
                GetTransformOf(*object)->SetLocalPosition(Vector3f(0.0f, 0.1f, 0.0f));
                parent = GetTransformOf(*object);
                if (bone == kBones / 2)
                    middle = parent;
            }
            watched.push_back({middle, parent});
            std::string error;
            auto* animator = static_cast<Animator*>(AddComponent(*root, Animator::kClassID, &error));
            animator->SetControllerReference(PPtr<RuntimeAnimatorController>(controller));
            animator->AfterLoad(kAfterLoadFromFile);
            animators.push_back(animator);
            roots.push_back(root);
        }
    }
    ~CharacterScene()
    {
        for (GameObject* root : roots)
            DestroyObjectImmediate(root, true);
        DeleteObject(controller);
        for (AnimationClip* clip : clips)
            DeleteObject(clip);
    }

    // One frame of every character: its parameters, its time step, the director's evaluate and
    // write stages. The number of characters whose controller took the parameters.
    int Frame(int frame)
    {
        int driven = 0;
        for (size_t i = 0; i < animators.size(); ++i)
        {
            Animator* animator = animators[i];
            if (AnimatorControllerPlayable* playable = animator->GetControllerPlayable())
                driven += playable->SetFloat(ids.speed, CharacterParameters::SpeedAt(frame, int(i))) == 1 &&
                                  playable->SetFloat(ids.blend, CharacterParameters::BlendOf(int(i))) == 1
                              ? 1
                              : 0;
            if (DirectorPlayerRecord* record = animator->GetRecord())
            {
                record->frameData.m_PreviousTime = record->frameData.m_Time;
                record->frameData.m_Time += kCharacterFrameStep;
            }
        }
        DirectorManager& director = GetDirectorManager();
        director.ProcessStage(3);
        director.ProcessStage(4);
        return driven;
    }
    // How many characters turned a bone since the last call, watching the middle bone and the
    // tip (one bone alone can hold still for a frame when two blended states cancel out).
    int CountTurnedCharacters(std::vector<Quaternionf>& last) const
    {
        int turned = 0;
        last.resize(2 * watched.size(), Quaternionf(2.0f, 2.0f, 2.0f, 2.0f));
        for (size_t i = 0; i < watched.size(); ++i)
        {
            bool moved = false;
            for (size_t k = 0; k < 2; ++k)
            {
                const Quaternionf q = watched[i][k]->GetLocalRotation();
                moved |= !(q == last[2 * i + k]);
                last[2 * i + k] = q;
            }
            turned += moved ? 1 : 0;
        }
        return turned;
    }

    CharacterParameters ids;
    std::vector<AnimationClip*> clips;
    AnimatorController* controller = nullptr;
    std::vector<GameObject*> roots;
    std::vector<Animator*> animators;
    std::vector<std::array<Transform*, 2>> watched;  // per character: its middle bone and its tip
};

void AnimatorCharactersBenchmark(benchmark::State& state)
{
    StartAnimatorEngineOnce();
    ScopedJobWorkers workers(int(state.range(0)));
    CreateDirectorManager();
    {
        CharacterScene scene;
        std::vector<Quaternionf> last;
        int frame = 0;
        for (; frame < kWarmUpFrames; ++frame)
            scene.Frame(frame);
        scene.CountTurnedCharacters(last);
        for (auto _ : state)
        {
            for (int timed = 0; timed < kTimedFrames; ++timed, ++frame)
            {
                const int driven = scene.Frame(frame);
                state.PauseTiming();
                const int turned = scene.CountTurnedCharacters(last);
                state.ResumeTiming();
                if (driven != kCharacters || turned != kCharacters)
                {
                    state.SkipWithError("a frame did not drive and turn every character");
                    break;
                }
            }
        }
        state.counters["workers"] = double(workers.Count());
        state.counters["frame"] = benchmark::Counter(double(state.iterations()) * kTimedFrames,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.SetItemsProcessed(int64_t(state.iterations()) * kTimedFrames * kCharacters);
    }
    DestroyDirectorManager();
}

std::string CharactersPeerFolder() { return std::string(ORVEX_SOURCE_DIR) + "/Benchmarks/Peers/AnimatorCharacters"; }

// The peer times its own 600 frames; one iteration reports its time per frame.
void PeerGodot3AnimationTreeCharacters300PerFrame(benchmark::State& state)
{
    if (!BenchmarkPeerInstalled("godot3-server"))
    {
        state.SkipWithError("godot3-server is not installed: set ORVEX_INSTALL_BENCHMARK_PEERS=1 to install it "
                            "(scripts/install-benchmark-peers)");
        return;
    }
    for (auto _ : state)
    {
        const std::optional<std::string> transcript =
            RunBenchmarkPeer("timeout 600 godot3-server --path '" + CharactersPeerFolder() +
                             "' --script res://animator_characters_bench.gd 2>&1");
        if (!transcript)
        {
            state.SkipWithError("godot3-server could not be started");
            return;
        }
        const double frameNanoseconds = double(ReadBenchmarkPeerValue(*transcript, "PEER_FRAME_NS", -1));
        const long long advanced = ReadBenchmarkPeerValue(*transcript, "PEER_TREES_ADVANCED", 0);
        if (frameNanoseconds < 0.0 || advanced != (long long)kTimedFrames * kCharacters)
        {
            std::fprintf(stderr, "%s", transcript->c_str());
            state.SkipWithError("godot3-server ran but did not report the full workload");
            return;
        }
        state.SetIterationTime(frameNanoseconds * 1e-9);
    }
}
}  // namespace

BENCHMARK(HumanSolveIKBenchmark)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnalyticTwoBoneBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(StringToHashBenchmark)->Unit(benchmark::kMicrosecond);
BENCHMARK(Crc32Baseline)->Unit(benchmark::kMicrosecond);

BENCHMARK(AnimatorCharactersBenchmark)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PeerGodot3AnimationTreeCharacters300PerFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv)
{
    InstallBenchmarkPeersWhenAsked(ORVEX_SOURCE_DIR, "AnimatorCharactersBenchmark");
    RuntimeInitialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
