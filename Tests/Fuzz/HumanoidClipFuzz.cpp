// Links: AnimationStateMachines CoreServices
// Humanoid clip steps made from the input: every field of the clip muscle constant (index
// array, delta pose, start transforms, stored start and stop values, loop and bake options),
// the sampled values with their count, and the step's times, speed, target and mirror. The
// resulting pose is then retargeted onto the test human and solved towards its goals. Nothing
// may read outside a record; when every float comes from the bounded form (16-bit fixed
// point), every output must be finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Runtime/AnimationStateMachines/Human/HumanSolverPasses.h"
#include "Runtime/AnimationStateMachines/Motion/HumanoidClipEvaluation.h"
#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"
#include "Tests/Fuzz/FuzzSupport.h"
#include "Tests/Support/HumanoidRig.h"

using namespace kinetra;
using namespace kinetra::animation;
using kinetra::math::float4;
using kinetra::math::xform;

namespace
{
// Turns one fuzz input into a complete run of the humanoid pipeline. A single cursor over the
// bytes feeds the clip constant, then the step, the sampled values and last the solver's goals, so
// the order of the reads is the input format and moving one changes what saved inputs mean. Reads
// past the end give zero, so a short input still runs through every stage. The evaluated pose is
// retargeted to a skeleton pose, solved and twisted in place, and for bounded inputs checked at
// the end.
struct HumanoidClipInput
{
    const uint8_t* data;
    size_t size;
    bool bounded;

    uint32_t Word()
    {
        uint32_t word = 0;
        // With fewer than four bytes left, only those are copied and the rest of the word stays
        // zero; at the end this copies nothing.
        const size_t take = size < 4 ? size : 4;
        std::memcpy(&word, data, take);
        data += take;
        size -= take;
        return word;
    }
    uint8_t Byte()
    {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
    float Float()
    {
        // Bounded values run from -1024 to just under 1024 in steps of 1/32: a 16-bit value of 48
        // gives 1.5.
        if (bounded)
            return float(int16_t(uint16_t(Byte() | (Byte() << 8)))) / 32.0f;
        // The raw form takes any bit pattern, so NaN, infinities and denormals all reach the code
        // under test.
        const uint32_t word = Word();
        float value;
        std::memcpy(&value, &word, 4);
        return value;
    }
    float4 Vector() { return float4(Float(), Float(), Float(), Float()); }
    xform Transform()
    {
        xform x;
        x.t = Vector();
        // The rotation is not normalized, and is all zeros once the input has run out, so callees
        // get quaternions of any length.
        x.q = Vector();
        x.s = Vector();
        return x;
    }
};

// Leaves the look-at fields as they were; the entry point sets those on the retargeted pose
// instead.
void FillPose(HumanoidClipInput& in, HumanPose& pose)
{
    pose.m_RootX = in.Transform();
    for (HumanGoal& goal : pose.m_GoalArray)
    {
        goal.m_X = in.Transform();
        goal.m_WeightT = in.Float();
        goal.m_WeightR = in.Float();
        goal.m_HintT = in.Vector();
        goal.m_HintWeightT = in.Float();
    }
    for (float& value : pose.m_DoFArray)
        value = in.Float();
    for (float4& value : pose.m_TDoFArray)
        value = in.Vector();
}

void FillConstant(HumanoidClipInput& in, ClipMuscleConstant& constant, memory::Allocator& allocator)
{
    for (int32_t& index : constant.m_IndexArray)
    {
        const uint8_t kind = in.Byte();
        // Of the 256 kinds, 96 give a small index (50 gives 2), 128 give -1 and 32 take a whole
        // word, so wild and negative indices occur too. An exhausted input gives kind 0 and so
        // index 0, not -1.
        index = kind < 96 ? int32_t(kind % 48) : (kind < 224 ? -1 : int32_t(in.Word()));
    }
    FillPose(in, constant.m_DeltaPose);
    constant.m_StartX = in.Transform();
    constant.m_LeftFootStartX = in.Transform();
    constant.m_RightFootStartX = in.Transform();
    constant.m_StartTime = in.Float();
    constant.m_StopTime = in.Float();
    constant.m_OrientationOffsetY = in.Float();
    constant.m_Level = in.Float();
    constant.m_CycleOffset = in.Float();
    // Between 0 and 63 deltas, chosen apart from the indices and from the number of sampled
    // values, so an index such as 47 can lie past the end of either array.
    const uint32_t deltas = in.Byte() % 64;
    ResizeBlobArray(constant.m_ValueArrayDelta, allocator, deltas);
    for (uint32_t i = 0; i < constant.m_ValueArrayDelta.count; ++i)
        constant.m_ValueArrayDelta[i] = ValueDelta{in.Float(), in.Float()};
    const uint32_t flags = in.Word();
    // A position in this table is the flag bit that sets the option: bit 0 is m_Mirror, bit 9
    // m_HeightFromFeet. Inserting an entry in the middle shifts the bits of those after it.
    bool* options[] = {&constant.m_Mirror,
                       &constant.m_LoopTime,
                       &constant.m_LoopBlend,
                       &constant.m_LoopBlendOrientation,
                       &constant.m_LoopBlendPositionY,
                       &constant.m_LoopBlendPositionXZ,
                       &constant.m_KeepOriginalOrientation,
                       &constant.m_KeepOriginalPositionY,
                       &constant.m_KeepOriginalPositionXZ,
                       &constant.m_HeightFromFeet};
    for (uint32_t i = 0; i < sizeof(options) / sizeof(options[0]); ++i)
        *options[i] = ((flags >> i) & 1u) != 0;
}

bool Finite(const float4& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w); }

bool Finite(const xform& x) { return Finite(x.t) && Finite(x.q) && Finite(x.s); }

// Call this only for bounded inputs, since raw ones may carry NaN in from the start. The pose is
// the evaluated one, while the local pose has been through the solver and the twist pass; its
// scales are not checked.
void CheckFinite(const MotionOutput& output, const HumanPose& pose, const SkeletonPose& local)
{
    bool finite = Finite(output.m_Velocity) && Finite(output.m_AngularVelocity) && Finite(output.m_MotionX) &&
                  Finite(output.m_ExtraX) && Finite(output.m_LeftGoalX) && Finite(output.m_RightGoalX) &&
                  Finite(output.m_FootSpeedAllowances) && Finite(pose.m_RootX) && std::isfinite(output.m_DeltaTime);
    for (const HumanGoal& goal : pose.m_GoalArray)
        finite = finite && Finite(goal.m_X);
    for (uint32_t i = 0; i < local.m_Count; ++i)
        finite = finite && Finite(local.m_X[i].q) && Finite(local.m_X[i].t);
    if (!finite)
        std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The static initializer starts the runtime once per process, on the first input.
    static bool started = (StartQuietRuntimeForFuzzing(), true);
    (void)started;
    if (size == 0)
        return 0;
    // Bit 0 of the first byte picks the bounded form; its other bits are ignored and the cursor
    // starts at the second byte.
    HumanoidClipInput in{data + 1, size - 1, (data[0] & 1) != 0};
    HumanoidRig rig;
    ClipMuscleConstant* constant = CreateClipMuscleConstant(rig.allocator);
    FillConstant(in, *constant, rig.allocator);

    ClipMuscleInput step;
    step.m_Time = in.Float();
    step.m_PreviousTime = in.Float();
    // Any 32-bit value, negative ones included.
    step.m_TargetIndex = int32_t(in.Word());
    step.m_TargetTime = in.Float();
    step.m_Speed = in.Float();
    step.m_Mirror = (in.Byte() & 1) != 0;
    step.m_CycleOffset = in.Float();

    MotionOutput output;
    // These are set before the evaluation, which receives the same output object, so it starts
    // from the input's previous motion and goals.
    output.m_PreviousMotionX = in.Transform();
    output.m_PreviousRootX = in.Transform();
    output.m_LeftGoalX = in.Transform();
    output.m_RightGoalX = in.Transform();

    // The count may be 0, in which case the evaluation gets an empty range.
    std::vector<float> values(in.Byte() % 64);
    for (float& value : values)
        value = in.Float();

    // Pose and memory are fresh for each input, so no state from an earlier evaluation carries
    // over.
    HumanPose pose;
    ClipMemory memory;
    EvaluateClipMuscle(*constant, step, values.data(), uint32_t(values.size()), output, pose, memory);

    SkeletonPose* local = CreateSkeletonPose(*rig.skeleton, rig.allocator);
    SkeletonPose* global = CreateSkeletonPose(*rig.skeleton, rig.allocator);
    SkeletonPose* work = CreateSkeletonPose(*rig.skeleton, rig.allocator);
    HumanPose retargeted;
    RetargetHumanPoseToSkeleton(*rig.human, pose, nullptr, xform(), retargeted, *local, *global);
    // Weights and look-at come from the input too, so the solver sees every branch.
    for (HumanGoal& goal : retargeted.m_GoalArray)
    {
        // Only weights and hints are replaced; each goal's m_X stays as retargeting left it.
        goal.m_WeightT = in.Float();
        goal.m_WeightR = in.Float();
        goal.m_HintT = in.Vector();
        goal.m_HintWeightT = in.Float();
    }
    retargeted.m_LookAtPosition = in.Vector();
    retargeted.m_LookAtWeight = in.Vector();
    // Brings the global pose in line with the local one before the solver takes both.
    SkeletonPoseComputeGlobal(*rig.skeleton, *local, *global);
    HumanSolveIK(*rig.human, retargeted, *local, *global, *work);
    HumanTwistPass(*rig.human, *local, *global);

    // Raw inputs end without a check of their values; for them the run itself is the test.
    if (in.bounded)
        CheckFinite(output, pose, *local);
    return 0;
}
