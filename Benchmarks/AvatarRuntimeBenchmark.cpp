// The avatar runtime's per-frame steps under load, each against a plain loop doing the same work.
//
// Values from clips: 1,000 node evaluations of 60 transforms (position, Euler rotation in order
// 0, scale) from a sampled clip output, against a plain loop making the same copies through the
// same binding maps, with the same presence flags and glm's Euler conversion. Target: within
// 1.0x.
//
// Skeleton poses: SkeletonPoseComputeGlobal on 1,000 poses of a 60-node skeleton, against glm
// composing the same translate x rotate x scale matrices parent by parent. Target: at most 0.8x.
//
// Motion outputs: 1,000 mixers each adding 8 weighted children (AddWeightedMotionOutput) and
// normalising (NormaliseMotionOutput), against a plain scalar loop of the same sums. Target:
// within 1.0x.
//
// Every benchmark checks, outside the timed loop, that the runtime and its baseline compute the
// same results, and counts the work each timed iteration did.
#include <cmath>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Runtime/AnimationStateMachines/Avatar/AvatarEvaluationSteps.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Blob/ChainedAllocator.h"
#include "Runtime/AnimationStateMachines/Motion/MotionOutput.h"
#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"

using namespace kinetra;
using namespace kinetra::animation;
using math::float4;
using math::xform;

namespace
{
// Measures three runtime steps in pairs, a runtime benchmark and a baseline that read the same
// inputs from one shared fixture. The runtime half of a pair first runs an untimed agreement check
// and skips itself with an error if results differ. Inside the timed loop both halves add one
// result per item to a checksum and count the items; afterwards the count must equal iterations
// times batch size and the checksum must be finite. The runtime steps overwrite result objects
// held in the fixtures, so the benchmarks rely on running one after another.
constexpr uint32_t kTransforms = 60;
// Three position floats, three Euler angles and three scale floats, in that order. Transform i
// owns samples 9i to 9i + 8, so one clip output holds 540 floats.
constexpr uint32_t kCurvesPerTransform = 9;
constexpr uint32_t kNodeEvaluations = 1000;
constexpr uint32_t kSampledOutputs = 8;
constexpr uint32_t kPoses = 1000;
constexpr uint32_t kMixers = 1000;
constexpr uint32_t kChildren = 8;

// Repeatable test data between -scale and scale, the same in every run. The 0.1 phase keeps index
// 0 from giving zero.
float Wave(uint32_t i, float scale) { return scale * std::sin(0.37f * float(i) + 0.1f); }

// The tolerance is absolute near zero and relative to b for large values: with 1e-5, b = 0 allows
// a gap of 1e-5 and b = 99 allows 1e-3. A NaN on either side makes the comparison false, so it
// counts as a mismatch.
bool Near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance * (1.0f + std::fabs(b)); }

// 60 transforms of values and the clip outputs their curves were sampled into.
struct ValueFixture
{
    ValueFixture()
    {
        constant = NewBlobRecord<ValueArrayConstant>(blob);
        ResizeBlobArray(constant->m_ValueArray, blob, 3 * kTransforms);
        for (uint32_t i = 0; i < kTransforms; ++i)
        {
            // Entries are interleaved by transform, while the last number is the slot among values
            // of the same type. Transform 2 fills entries 6, 7 and 8, all with slot 2.
            // PlainValuesFromClip lays out its flags in the same interleaved order.
            constant->m_ValueArray[3 * i] = ValueConstant{3 * i, 0, kPositionType, i};
            constant->m_ValueArray[3 * i + 1] = ValueConstant{3 * i + 1, 0, kQuaternionType, i};
            constant->m_ValueArray[3 * i + 2] = ValueConstant{3 * i + 2, 0, kScaleType, i};
        }
        // These three are made from the constant, so its entries have to be filled in before this
        // point.
        values = CreateValueArray(constant, blob);
        defaults = CreateValueArray(constant, blob);
        mask = CreateValueArrayMask(constant, blob);
        // Builds a map from transform to its first sample. With offset 3, transform 2 starts at 9
        // * 2 + 3 = 21. The largest entry is 9 * 59 + 6 = 537, well inside int16_t; a much larger
        // kTransforms would need that checked again.
        auto map = [&](uint32_t offset) {
            int16_t* entries = NewZeroedBlobArray<int16_t>(blob, kTransforms);
            for (uint32_t i = 0; i < kTransforms; ++i)
                entries[i] = int16_t(kCurvesPerTransform * i + offset);
            return entries;
        };
        bindings.m_PositionCount = kTransforms;
        bindings.m_PositionMap = map(0);
        bindings.m_QuaternionCount = kTransforms;
        bindings.m_QuaternionMap = NewZeroedBlobArray<int16_t>(blob, kTransforms);
        // No transform has a quaternion curve, so rotations come from the Euler map set next. The
        // plain loop reads only the Euler map, and the two sides agree only while this stays so.
        std::fill(bindings.m_QuaternionMap, bindings.m_QuaternionMap + kTransforms, int16_t(-1));
        bindings.m_EulerMap = map(3);
        // Left zeroed, which gives every transform rotation order 0. That has to match glm's Euler
        // constructor in the plain loop, which turns about x, then y, then z.
        bindings.m_RotationOrderMap = NewZeroedBlobArray<uint8_t>(blob, kTransforms);
        bindings.m_ScaleCount = kTransforms;
        bindings.m_ScaleMap = map(6);
        for (uint32_t o = 0; o < kSampledOutputs; ++o)
        {
            outputs[o] = CreateClipOutput(kTransforms * kCurvesPerTransform, blob);
            // Remainders 3 to 5 are the Euler angles, in degrees up to 170 either way; the rest
            // stay within 2. Sample 13 has remainder 4, so it is the y angle of transform 1. The
            // shifts by o make the eight outputs differ.
            for (uint32_t k = 0; k < outputs[o]->m_Count; ++k)
                outputs[o]->m_Values[k] = k % kCurvesPerTransform >= 3 && k % kCurvesPerTransform < 6
                                              ? Wave(k + 31 * o, 170.0f)
                                              : Wave(k + 17 * o, 2.0f);
        }
    }

    // Holds the records, maps and clip outputs that the pointers below refer to, so those pointers
    // are good only while the fixture lives.
    memory::ChainedAllocator blob{1 << 16};
    ValueArrayConstant* constant = nullptr;
    ValueArray* values = nullptr;
    ValueArray* defaults = nullptr;
    ValueArrayMask* mask = nullptr;
    ClipBindings bindings;
    ClipOutput* outputs[kSampledOutputs] = {};
    ClipMuscleConstant clip;
};

// The plain loop: the same copies through the same binding maps, with the same presence flags,
// Euler angles through glm; no checks.
void PlainValuesFromClip(const ClipBindings& bindings, const float* samples, float4* positions, float4* quaternions,
                         float4* scales, bool* flags)
{
    for (uint32_t i = 0; i < kTransforms; ++i)
    {
        const float* p = samples + bindings.m_PositionMap[i];
        // The fourth component is 0 here and 1 for scales. ValuesAgree compares these vectors with
        // == and no tolerance, since this side only copies samples.
        positions[i] = float4(p[0], p[1], p[2], 0.0f);
        flags[3 * i] = true;
    }
    for (uint32_t i = 0; i < kTransforms; ++i)
    {
        const float* e = samples + bindings.m_EulerMap[i];
        // The samples are in degrees and glm's constructor takes radians.
        const glm::quat q(glm::radians(glm::vec3(e[0], e[1], e[2])));
        quaternions[i] = float4(q.x, q.y, q.z, q.w);
        flags[3 * i + 1] = true;
    }
    for (uint32_t i = 0; i < kTransforms; ++i)
    {
        const float* c = samples + bindings.m_ScaleMap[i];
        scales[i] = float4(c[0], c[1], c[2], 1.0f);
        flags[3 * i + 2] = true;
    }
}

// Built on the first call, which comes from a running benchmark and so after main has called
// RuntimeInitialize. A namespace-scope object would be constructed before main instead.
ValueFixture& Values()
{
    static ValueFixture fixture;
    return fixture;
}

bool ValuesAgree()
{
    ValueFixture& f = Values();
    std::vector<float4> positions(kTransforms), quaternions(kTransforms), scales(kTransforms);
    bool flags[3 * kTransforms];
    // Covers all eight outputs, because the timed loop cycles through all of them.
    for (uint32_t o = 0; o < kSampledOutputs; ++o)
    {
        ValuesFromClip(*f.defaults, f.clip, *f.outputs[o], f.bindings, 4, *f.values, *f.mask, true);
        PlainValuesFromClip(f.bindings, f.outputs[o]->m_Values.Get(), positions.data(), quaternions.data(),
                            scales.data(), flags);
        for (uint32_t i = 0; i < kTransforms; ++i)
        {
            const float4& q = f.values->m_QuaternionValues[i];
            // Rotations go through trigonometry and get a tolerance, unlike the copied values.
            // Components are compared without regard to q and -q being the same rotation, so both
            // sides must also arrive at the same sign.
            if (!(f.values->m_PositionValues[i] == positions[i]) || !(f.values->m_ScaleValues[i] == scales[i]) ||
                !Near(q.x, quaternions[i].x, 1e-5f) || !Near(q.w, quaternions[i].w, 1e-5f) ||
                !Near(q.y, quaternions[i].y, 1e-5f) || !Near(q.z, quaternions[i].z, 1e-5f))
                return false;
        }
    }
    return true;
}

void BM_ValuesFromClip1000Nodes60Transforms(benchmark::State& state)
{
    ValueFixture& f = Values();
    // The library may call this function several times while settling on an iteration count; the
    // check repeats each time but stays outside the timed loop.
    if (!ValuesAgree())
    {
        state.SkipWithError("ValuesFromClip and the plain loop disagree");
        return;
    }
    uint64_t evaluations = 0;
    double checksum = 0.0;
    for (auto _ : state)
    {
        for (uint32_t n = 0; n < kNodeEvaluations; ++n)
        {
            ValuesFromClip(*f.defaults, f.clip, *f.outputs[n % kSampledOutputs], f.bindings, 4, *f.values, *f.mask,
                           true);
            // Reading a different rotation each time ties the sum to the work done. A NaN or
            // infinity stays in the sum, so the single isfinite test after the loop catches one
            // from any evaluation read here.
            checksum += f.values->m_QuaternionValues[n % kTransforms].w;
            ++evaluations;
        }
    }
    benchmark::DoNotOptimize(checksum);
    if (evaluations != uint64_t(state.iterations()) * kNodeEvaluations || !std::isfinite(checksum))
        state.SkipWithError("an iteration did not evaluate every node");
    // This counter kind multiplies by the iterations and divides by the elapsed time, so the
    // report shows node evaluations per second. At 500 microseconds an iteration it would read 2
    // million.
    state.counters["node_evaluations"] =
        benchmark::Counter(double(kNodeEvaluations), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ValuesFromClip1000Nodes60Transforms)->Unit(benchmark::kMicrosecond);

void BM_BaselinePlainValues1000Nodes60Transforms(benchmark::State& state)
{
    ValueFixture& f = Values();
    std::vector<float4> positions(kTransforms), quaternions(kTransforms), scales(kTransforms);
    bool flags[3 * kTransforms];
    uint64_t evaluations = 0;
    double checksum = 0.0;
    for (auto _ : state)
    {
        for (uint32_t n = 0; n < kNodeEvaluations; ++n)
        {
            PlainValuesFromClip(f.bindings, f.outputs[n % kSampledOutputs]->m_Values.Get(), positions.data(),
                                quaternions.data(), scales.data(), flags);
            // Nothing here reads the flags, so without this the compiler could drop the stores
            // that are part of the work being compared.
            benchmark::DoNotOptimize(flags);
            benchmark::DoNotOptimize(quaternions.data());
            checksum += quaternions[n % kTransforms].w;
            ++evaluations;
        }
    }
    benchmark::DoNotOptimize(checksum);
    if (evaluations != uint64_t(state.iterations()) * kNodeEvaluations || !std::isfinite(checksum))
        state.SkipWithError("an iteration did not evaluate every node");
}
BENCHMARK(BM_BaselinePlainValues1000Nodes60Transforms)->Unit(benchmark::kMicrosecond);

// A 60-node skeleton (a spine with branches) and 1,000 local poses of it.
struct PoseFixture
{
    PoseFixture()
    {
        skeleton = NewBlobRecord<Skeleton>(blob);
        SkeletonNode* nodes = NewZeroedBlobArray<SkeletonNode>(blob, kTransforms);
        // Every fourth node branches from i / 2 and the others follow the node before: node 7 has
        // parent 6, node 8 has parent 4. A parent's index is always below its child's, which
        // GlmComputeGlobal needs for its single pass.
        for (uint32_t i = 0; i < kTransforms; ++i)
            nodes[i] = SkeletonNode{i == 0 ? -1 : int32_t(i % 4 == 0 ? i / 2 : i - 1), -1};
        skeleton->m_Count = kTransforms;
        skeleton->m_Node.Set(nodes);
        for (uint32_t p = 0; p < kPoses; ++p)
        {
            locals.push_back(CreateSkeletonPose(*skeleton, blob));
            for (uint32_t i = 0; i < kTransforms; ++i)
            {
                xform& x = locals.back()->m_X[i];
                x.t = float4(Wave(i + p, 0.3f), 0.2f + Wave(3 * i + p, 0.1f), Wave(7 * i, 0.2f), 0.0f);
                // The w of 1 before normalising keeps the length at 1 or more, so there is no
                // division by zero.
                x.q = math::QuaternionNormalize(
                    float4(Wave(i + 2 * p, 0.4f), Wave(5 * i + p, 0.4f), Wave(i, 0.3f), 1.0f));
                // One factor for all three axes, between 0.95 and 1.05. Uneven scale under a
                // rotated child produces shear, which a matrix can hold but a translation,
                // rotation and scale cannot, and the two sides would then drift apart.
                const float s = 1.0f + Wave(i + p, 0.05f);
                x.s = float4(s, s, s, 1.0f);
            }
        }
        // A single result pose, overwritten by each computation; read it before composing the next
        // one.
        global = CreateSkeletonPose(*skeleton, blob);
    }
    memory::ChainedAllocator blob{1 << 20};
    Skeleton* skeleton = nullptr;
    std::vector<SkeletonPose*> locals;
    SkeletonPose* global = nullptr;
};

PoseFixture& Poses()
{
    static PoseFixture fixture;
    return fixture;
}

glm::mat4 GlmTrs(const xform& x)
{
    // The glm quaternion constructor takes w first, while xform keeps it last. The product scales
    // a point first, then rotates it, then moves it.
    return glm::translate(glm::mat4(1.0f), glm::vec3(x.t.x, x.t.y, x.t.z)) *
           glm::mat4_cast(glm::quat(x.q.w, x.q.x, x.q.y, x.q.z)) *
           glm::scale(glm::mat4(1.0f), glm::vec3(x.s.x, x.s.y, x.s.z));
}

void GlmComputeGlobal(const Skeleton& skeleton, const SkeletonPose& local, glm::mat4* global)
{
    for (uint32_t i = 0; i < skeleton.m_Count; ++i)
    {
        const int32_t parent = skeleton.m_Node[i].m_ParentId;
        const glm::mat4 m = GlmTrs(local.m_X[i]);
        // Reads the parent's finished matrix, so parents must come earlier in the node array. The
        // caller provides room for m_Count matrices.
        global[i] = parent < 0 ? m : global[parent] * m;
    }
}

bool PosesAgree()
{
    PoseFixture& f = Poses();
    std::vector<glm::mat4> matrices(kTransforms);
    // Samples 11 poses, from 0 to 970 in steps of 97.
    for (uint32_t p = 0; p < kPoses; p += 97)
    {
        SkeletonPoseComputeGlobal(*f.skeleton, *f.locals[p], *f.global);
        GlmComputeGlobal(*f.skeleton, *f.locals[p], matrices.data());
        for (uint32_t i = 0; i < kTransforms; ++i)
        {
            const float4& t = f.global->m_X[i].t;
            // glm matrices are indexed by column, so [3] is the translation. A parent's rotation
            // and scale show up in its children's translations. The tolerance is wider than for
            // values because rounding builds up along the parent chain.
            if (!Near(t.x, matrices[i][3][0], 1e-4f) || !Near(t.y, matrices[i][3][1], 1e-4f) ||
                !Near(t.z, matrices[i][3][2], 1e-4f))
                return false;
        }
    }
    return true;
}

void BM_SkeletonPoseComputeGlobal1000Poses60Nodes(benchmark::State& state)
{
    PoseFixture& f = Poses();
    if (!PosesAgree())
    {
        state.SkipWithError("SkeletonPoseComputeGlobal and glm disagree");
        return;
    }
    uint64_t poses = 0;
    double checksum = 0.0;
    for (auto _ : state)
    {
        for (SkeletonPose* local : f.locals)
        {
            SkeletonPoseComputeGlobal(*f.skeleton, *local, *f.global);
            // The last node depends on a long chain: 59, 58, 57, 56, 28, 14, 13, 12, 6, 5, 4, 2,
            // 1, 0. Its height therefore reflects the composing of 13 ancestors.
            checksum += f.global->m_X[kTransforms - 1].t.y;
            ++poses;
        }
    }
    benchmark::DoNotOptimize(checksum);
    if (poses != uint64_t(state.iterations()) * kPoses || !std::isfinite(checksum))
        state.SkipWithError("an iteration did not compose every pose");
}
BENCHMARK(BM_SkeletonPoseComputeGlobal1000Poses60Nodes)->Unit(benchmark::kMicrosecond);

void BM_BaselineGlmMatrices1000Poses60Nodes(benchmark::State& state)
{
    PoseFixture& f = Poses();
    std::vector<glm::mat4> matrices(kTransforms);
    uint64_t poses = 0;
    double checksum = 0.0;
    for (auto _ : state)
    {
        for (SkeletonPose* local : f.locals)
        {
            GlmComputeGlobal(*f.skeleton, *local, matrices.data());
            benchmark::DoNotOptimize(matrices.data());
            // The same quantity the runtime benchmark sums, the last node's global y.
            checksum += matrices[kTransforms - 1][3][1];
            ++poses;
        }
    }
    benchmark::DoNotOptimize(checksum);
    if (poses != uint64_t(state.iterations()) * kPoses || !std::isfinite(checksum))
        state.SkipWithError("an iteration did not compose every pose");
}
BENCHMARK(BM_BaselineGlmMatrices1000Poses60Nodes)->Unit(benchmark::kMicrosecond);

// 1,000 mixers of 8 root-motion children each.
struct MotionFixture
{
    // Children lie in one flat array: mixer m owns entries 8m to 8m + 7.
    MotionFixture() : children(kMixers * kChildren), sums(kMixers)
    {
        for (uint32_t c = 0; c < children.size(); ++c)
        {
            MotionOutput& child = children[c];
            child.m_DeltaTime = 1.0f / 60.0f;
            child.m_Velocity = float4(Wave(c, 2.0f), 0.0f, Wave(3 * c, 1.0f), 0.0f);
            child.m_AngularVelocity = float4(0.0f, Wave(c, 1.5f), 0.0f, 0.0f);
            child.m_GravityWeight = 0.5f + Wave(c, 0.5f);
            for (xform* x : {&child.m_MotionX, &child.m_MotionStartX, &child.m_MotionStopX})
            {
                x->t = float4(Wave(c, 1.0f), Wave(c + 1, 1.0f), Wave(c + 2, 1.0f), 0.0f);
                // A turn about y alone. The two waves are 5 * 0.37 = 1.85 radians apart, so they
                // are never both zero and the quaternion always has a length to normalise. Some w
                // values are negative, which exercises the sign alignment in the mix.
                x->q = math::QuaternionNormalize(float4(0.0f, Wave(c, 0.7f), 0.0f, Wave(c + 5, 1.0f)));
            }
        }
        for (uint32_t k = 0; k < kChildren; ++k)
            weights[k] = 1.0f / kChildren;
    }
    std::vector<MotionOutput> children;
    std::vector<MotionOutput> sums;
    float weights[kChildren];
};

MotionFixture& Motions()
{
    static MotionFixture fixture;
    return fixture;
}

void RuntimeMix(MotionFixture& f, uint32_t mixer)
{
    MotionOutput& sum = f.sums[mixer];
    // The sums are reused in every iteration, so without this reset a mix would pile onto the
    // previous one. Normalising comes once, after the last child.
    ResetMotionAccumulator(sum);
    for (uint32_t k = 0; k < kChildren; ++k)
        AddWeightedMotionOutput(sum, f.children[mixer * kChildren + k], true, false, HumanPoseMask(), f.weights[k]);
    NormaliseMotionOutput(sum, true, false, HumanPoseMask(), 1.0f);
}

// The plain loop: the same sums, rotations aligned and completed and normalised the same way.
struct PlainMotion
{
    float dt, velocity[3], angular[3], gravity;
    // The first index picks the transform: 0 for m_MotionX, 1 for m_MotionStartX, 2 for
    // m_MotionStopX.
    float t[3][3], q[3][4];
};

void PlainMix(const MotionFixture& f, uint32_t mixer, PlainMotion& sum)
{
    sum = PlainMotion{};
    for (uint32_t k = 0; k < kChildren; ++k)
    {
        const MotionOutput& child = f.children[mixer * kChildren + k];
        const float w = f.weights[k];
        sum.dt += w * child.m_DeltaTime;
        sum.gravity += w * child.m_GravityWeight;
        // Walks on from x to the next components, which relies on float4 storing x, y, z and w one
        // after another.
        const float* v = &child.m_Velocity.x;
        const float* a = &child.m_AngularVelocity.x;
        for (int i = 0; i < 3; ++i)
        {
            sum.velocity[i] += w * v[i];
            sum.angular[i] += w * a[i];
        }
        const xform* transforms[3] = {&child.m_MotionX, &child.m_MotionStartX, &child.m_MotionStopX};
        for (int x = 0; x < 3; ++x)
        {
            const float* t = &transforms[x]->t.x;
            const float* q = &transforms[x]->q.x;
            float dot = 0.0f;
            for (int i = 0; i < 4; ++i)
                dot += sum.q[x][i] * q[i];
            // q and -q are the same rotation, so a child pointing away from the running sum is
            // flipped; otherwise (0, 0, 0, 1) and (0, 0, 0, -1) would cancel out. For the first
            // child the sum is zero, dot stays +0 and the child is added as it is.
            const float sign = std::signbit(dot) ? -1.0f : 1.0f;
            for (int i = 0; i < 3; ++i)
                sum.t[x][i] += w * t[i];
            for (int i = 0; i < 4; ++i)
                sum.q[x][i] += w * sign * q[i];
        }
    }
    for (int x = 0; x < 3; ++x)
    {
        float length = 0.0f;
        for (int i = 0; i < 4; ++i)
            length += sum.q[x][i] * sum.q[x][i];
        // Until the square root, length holds the squared length. Thanks to the alignment each
        // unit child adds at least its squared weight, so eight children give at least 8 / 64 =
        // 1/8 and the division is never by zero.
        const float scale = 1.0f / std::sqrt(length);
        for (int i = 0; i < 4; ++i)
            sum.q[x][i] *= scale;
    }
}

bool MotionsAgree()
{
    MotionFixture& f = Motions();
    PlainMotion plain;
    // Samples 28 mixers, the last being 999, and compares a few components drawn from different
    // fields and transforms.
    for (uint32_t m = 0; m < kMixers; m += 37)
    {
        RuntimeMix(f, m);
        PlainMix(f, m, plain);
        const MotionOutput& sum = f.sums[m];
        if (!Near(sum.m_Velocity.x, plain.velocity[0], 1e-5f) || !Near(sum.m_GravityWeight, plain.gravity, 1e-5f) ||
            !Near(sum.m_MotionStopX.q.y, plain.q[2][1], 1e-5f) || !Near(sum.m_MotionX.t.z, plain.t[0][2], 1e-5f) ||
            !Near(sum.m_DeltaTime, plain.dt, 1e-5f))
            return false;
    }
    return true;
}

void BM_MotionOutputMix1000Mixers8Children(benchmark::State& state)
{
    MotionFixture& f = Motions();
    if (!MotionsAgree())
    {
        state.SkipWithError("the motion output operations and the plain loop disagree");
        return;
    }
    uint64_t mixes = 0;
    double checksum = 0.0;
    for (auto _ : state)
    {
        for (uint32_t m = 0; m < kMixers; ++m)
        {
            RuntimeMix(f, m);
            checksum += f.sums[m].m_MotionX.q.w;
            ++mixes;
        }
    }
    benchmark::DoNotOptimize(checksum);
    if (mixes != uint64_t(state.iterations()) * kMixers || !std::isfinite(checksum))
        state.SkipWithError("an iteration did not mix every node");
}
BENCHMARK(BM_MotionOutputMix1000Mixers8Children)->Unit(benchmark::kMicrosecond);

void BM_BaselineScalarMix1000Mixers8Children(benchmark::State& state)
{
    MotionFixture& f = Motions();
    std::vector<PlainMotion> sums(kMixers);
    uint64_t mixes = 0;
    double checksum = 0.0;
    for (auto _ : state)
    {
        for (uint32_t m = 0; m < kMixers; ++m)
        {
            PlainMix(f, m, sums[m]);
            checksum += sums[m].q[0][3];
            ++mixes;
        }
        // Makes the whole array count as used, since the checksum reads just one float of each
        // mix.
        benchmark::DoNotOptimize(sums.data());
    }
    benchmark::DoNotOptimize(checksum);
    if (mixes != uint64_t(state.iterations()) * kMixers || !std::isfinite(checksum))
        state.SkipWithError("an iteration did not mix every node");
}
BENCHMARK(BM_BaselineScalarMix1000Mixers8Children)->Unit(benchmark::kMicrosecond);
}  // namespace

// The runtime is up before any fixture is built, because benchmarks run only inside
// RunSpecifiedBenchmarks. A failed check appears in the benchmark report, not in the exit code,
// which is 0 whenever main reaches its end.
int main(int argc, char** argv)
{
    RuntimeInitialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RuntimeCleanup();
    return 0;
}
