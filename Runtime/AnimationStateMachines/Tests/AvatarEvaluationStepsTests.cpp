/*
 * Checks the steps that move animation data between clip curves, typed value arrays, skeleton
 * poses and the avatar's transform. The clip tests share one rig: they set curve indices in its
 * bindings, load samples, run the step, then read the values and the mask that tells which of them
 * were animated. The later tests build their own poses, outputs and memory, and chain calls on
 * them, so an assertion often depends on what an earlier call left behind. Expected numbers are
 * chosen so that a wrong index, component or order gives a different result.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/AnimationStateMachines/Avatar/AvatarEvaluationSteps.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationTestSupport.h"
#include "Runtime/AnimationStateMachines/Tests/AvatarTestMath.h"
#include "Runtime/AnimationStateMachines/Tests/MuscleClipFixture.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"
#include "Tests/Support/HumanoidRig.h"

using namespace kinetra;
using namespace kinetra::animation;
using kinetra::math::float4;
using kinetra::math::xform;

namespace
{
// Values of every kind, one each unless asked, with their defaults and a clip output whose
// curves the bindings point into.
struct ValueStepRig
{
    // Starts with no value bound to a curve, so a test binds just the ones it is about. curveCount
    // sizes the clip output, which is the limit that curve indices are checked against.
    explicit ValueStepRig(uint32_t curveCount, uint32_t quaternions = 1)
    {
        // The first number is the value's id, the second its kind. Quaternions get ids from 10
        // upwards, clear of the fixed ids 1 to 5 however many are asked for.
        std::vector<std::pair<uint32_t, uint32_t>> entries = {
            {1, kPositionType}, {3, kScaleType}, {4, kFloatType}, {5, kIntType}};
        for (uint32_t q = 0; q < quaternions; ++q)
            entries.push_back({10 + q, kQuaternionType});
        constant = blob.Parameters({});
        ResizeBlobArray(constant->m_ValueArray, blob.allocator, uint32_t(entries.size()));
        // Numbers the values within their own kind: with two quaternions they get indices 0 and 1,
        // while the position, scale, float and int each get 0. The kind is used as the array
        // index, so its codes must stay below 16.
        uint32_t counts[16] = {};
        for (uint32_t i = 0; i < entries.size(); ++i)
            constant->m_ValueArray[i] =
                ValueConstant{entries[i].first, 0, entries[i].second, counts[entries[i].second]++};
        values = CreateValueArray(constant, blob.allocator);
        defaults = CreateValueArray(constant, blob.allocator);
        mask = CreateValueArrayMask(constant, blob.allocator);
        // The defaults are negative or otherwise unlike the samples used in the tests, so a value
        // that fell back to its default can be told from one read from a curve.
        defaults->m_PositionValues[0] = float4(-1, -2, -3, 0);
        defaults->m_ScaleValues[0] = float4(2, 2, 2, 1);
        defaults->m_FloatValues[0] = -5.0f;
        defaults->m_IntValues[0] = -7;
        for (uint32_t q = 0; q < quaternions; ++q)
            defaults->m_QuaternionValues[q] = float4(0, 0, 0, 1);
        sampled = CreateClipOutput(curveCount, blob.allocator);
        bindings.m_PositionCount = 1;
        // An entry of -1 means that the value has no curve. The other maps start the same way,
        // except the rotation orders, which start at code 0.
        bindings.m_PositionMap = Map({-1});
        bindings.m_QuaternionCount = quaternions;
        bindings.m_QuaternionMap = Map(std::vector<int16_t>(quaternions, -1));
        bindings.m_EulerMap = Map(std::vector<int16_t>(quaternions, -1));
        bindings.m_RotationOrderMap = NewZeroedBlobArray<uint8_t>(blob.allocator, quaternions);
        bindings.m_ScaleCount = 1;
        bindings.m_ScaleMap = Map({-1});
        bindings.m_FloatCount = 1;
        bindings.m_FloatMap = Map({-1});
        bindings.m_IntCount = 1;
        bindings.m_IntMap = Map({-1});
    }
    // Copies the indices into the blob, because the bindings hold bare pointers and the vector is
    // gone when the call returns.
    int16_t* Map(std::vector<int16_t> entries)
    {
        int16_t* map = NewZeroedBlobArray<int16_t>(blob.allocator, uint32_t(entries.size()));
        std::copy(entries.begin(), entries.end(), map);
        return map;
    }
    // Overwrites the first curves and leaves later ones as they were. The list must not be longer
    // than the curveCount given to the constructor, as nothing here checks it.
    void Sample(std::initializer_list<float> curves)
    {
        uint32_t k = 0;
        for (float value : curves)
            sampled->m_Values[k++] = value;
    }
    // Runs the step on the current bindings and samples. Values and mask are reused between runs,
    // so a test that runs twice sees the second result in the same arrays. The stride is the size
    // in bytes of one integer table entry, 4 for int32_t.
    void Run(bool markDefaults = true, int32_t stride = 4)
    {
        ValuesFromClip(*defaults, clip, *sampled, bindings, stride, *values, *mask, markDefaults);
    }

    // Owns the memory behind the pointers below, so they stay valid for as long as the rig does.
    TestBlob blob;
    ClipMuscleConstant clip;
    ValueArrayConstant* constant = nullptr;
    ValueArray* values = nullptr;
    ValueArray* defaults = nullptr;
    ValueArrayMask* mask = nullptr;
    ClipOutput* sampled = nullptr;
    ClipBindings bindings;
};

// Rotation about one coordinate axis, with 0, 1 and 2 for x, y and z. It builds expected values
// independently of the conversion under test.
glm::quat AxisQuat(float degrees, int axis)
{
    glm::vec3 v(0.0f);
    v[axis] = 1.0f;
    return glm::angleAxis(glm::radians(degrees), v);
}
}  // namespace

TEST(ValuesFromClip, EulerCurvesInEveryRotationOrder)
{
    // Three curves feed six quaternion values, one for each rotation order, so a single run covers
    // all the codes.
    ValueStepRig rig(3, 6);
    for (uint8_t order = 0; order < 6; ++order)
    {
        // All six values read their angles from curves 0 to 2 and differ in the order code alone.
        // The quaternion map stays at -1, so the rotation can come only from the Euler curves.
        rig.bindings.m_EulerMap[order] = 0;
        rig.bindings.m_RotationOrderMap[order] = order;
    }
    // With y and z at zero their rotations are identities, so the order cannot matter and all six
    // results agree: sin 45° = cos 45° = 0.7071068. This checks the degrees and the half angle
    // before the order comes into play.
    rig.Sample({90.0f, 0.0f, 0.0f});
    rig.Run();
    for (uint32_t order = 0; order < 6; ++order)
    {
        ExpectFloat4Near(rig.values->m_QuaternionValues[order], float4(0.7071068f, 0, 0, 0.7071068f), 1e-6f,
                         "quarter turn about x");
        EXPECT_TRUE(rig.mask->m_QuaternionValues[order]);
    }

    // Each order is the product of the three axis rotations, the first applied rightmost.
    const glm::quat x = AxisQuat(30.0f, 0), y = AxisQuat(45.0f, 1), z = AxisQuat(60.0f, 2);
    // Entry 0 is z * y * x: x turns first, then y, then z. The three angles differ and none is
    // zero, so swapping two rotations changes the result.
    const glm::quat expected[6] = {z * y * x, y * z * x, x * z * y, z * x * y, y * x * z, x * y * z};
    rig.Sample({30.0f, 45.0f, 60.0f});
    rig.Run();
    for (uint32_t order = 0; order < 6; ++order)
    {
        const glm::quat& e = expected[order];
        ExpectFloat4Near(rig.values->m_QuaternionValues[order], float4(e.x, e.y, e.z, e.w), 1e-6f, "rotation order");
    }
    // Code 0 is the composition glm makes from Euler angles.
    const glm::quat fromEuler(glm::radians(glm::vec3(30.0f, 45.0f, 60.0f)));
    ExpectFloat4Near(rig.values->m_QuaternionValues[0], float4(fromEuler.x, fromEuler.y, fromEuler.z, fromEuler.w),
                     1e-6f, "glm's Euler conversion");
}

TEST(ValuesFromClip, CurvesAndDefaultsPerSection)
{
    // The eleven curves are laid out without gaps: position in 0 to 2, quaternion in 3 to 6, scale
    // in 7 to 9 and the float in 10. A binding names the first curve of its group.
    ValueStepRig rig(11);
    rig.bindings.m_PositionMap[0] = 0;
    rig.bindings.m_QuaternionMap[0] = 3;
    rig.bindings.m_ScaleMap[0] = 7;
    rig.bindings.m_FloatMap[0] = 10;
    // The quaternion (0, 0.6, 0, 0.8) already has length 1, as 0.36 + 0.64 = 1, so the exact
    // comparison below can expect the samples back unchanged.
    rig.Sample({1, 2, 3, 0, 0.6f, 0, 0.8f, 4, 5, 6, 9});
    rig.Run();
    // The fourth component has no curve: it comes out as 0 for a position and as 1 for a scale.
    EXPECT_TRUE(rig.values->m_PositionValues[0] == float4(1, 2, 3, 0));
    EXPECT_TRUE(rig.values->m_QuaternionValues[0] == float4(0, 0.6f, 0, 0.8f));
    EXPECT_TRUE(rig.values->m_ScaleValues[0] == float4(4, 5, 6, 1));
    EXPECT_EQ(rig.values->m_FloatValues[0], 9.0f);
    EXPECT_EQ(rig.values->m_IntValues[0], -7);  // no curve: the default

    // Without curves the defaults come back, marked as the node asks.
    rig.bindings.m_PositionMap[0] = -1;
    // Quaternion and scale keep their curves. That is why the scale's mask stays true below even
    // when defaults are not marked, while position, float and int follow markDefaults.
    rig.bindings.m_FloatMap[0] = -1;
    for (bool markDefaults : {true, false})
    {
        rig.Run(markDefaults);
        EXPECT_TRUE(rig.values->m_PositionValues[0] == float4(-1, -2, -3, 0));
        EXPECT_EQ(rig.values->m_FloatValues[0], -5.0f);
        EXPECT_EQ(rig.mask->m_PositionValues[0], markDefaults);
        EXPECT_EQ(rig.mask->m_IntValues[0], markDefaults);
        EXPECT_TRUE(rig.mask->m_ScaleValues[0]);
    }
}

// A group counts as animated only if all its curves exist. One index too far must give the whole
// default, not a mix of sampled and default components.
TEST(ValuesFromClip, CurveIndicesOutsideTheSampledCurvesAreNotAnimated)
{
    ValueStepRig rig(4);
    rig.Sample({1, 2, 3, 4});
    const struct
    {
        // With four curves, the first case starts inside but ends one past the last: position 2
        // needs curves 2 to 4, quaternion 1 needs 1 to 4. The second uses the largest int16_t,
        // where adding an offset in 16 bits would wrap round. The third has a negative index other
        // than -1, and Euler curves 2 to 4 with no quaternion curve to use instead.
        int16_t position, quaternion, euler, scale, floatCurve;
    } cases[] = {{2, 1, -1, 2, 4}, {32767, 32767, 32767, 32767, 32767}, {-2, -1, 2, 3, 100}};
    for (const auto& c : cases)
    {
        rig.bindings.m_PositionMap[0] = c.position;
        rig.bindings.m_QuaternionMap[0] = c.quaternion;
        rig.bindings.m_EulerMap[0] = c.euler;
        rig.bindings.m_ScaleMap[0] = c.scale;
        rig.bindings.m_FloatMap[0] = c.floatCurve;
        // Defaults are left unmarked here, so a false mask shows that the value was not taken from
        // a curve.
        rig.Run(false);
        EXPECT_TRUE(rig.values->m_PositionValues[0] == float4(-1, -2, -3, 0));
        EXPECT_TRUE(rig.values->m_QuaternionValues[0] == float4(0, 0, 0, 1));
        EXPECT_TRUE(rig.values->m_ScaleValues[0] == float4(2, 2, 2, 1));
        EXPECT_EQ(rig.values->m_FloatValues[0], -5.0f);
        EXPECT_FALSE(rig.mask->m_PositionValues[0]);
        EXPECT_FALSE(rig.mask->m_QuaternionValues[0]);
    }

    // Bindings shorter than the values leave the rest at their defaults.
    ValueStepRig two(4, 2);
    // The second quaternion value now has no binding entry at all, which must count the same as
    // having no curve.
    two.bindings.m_QuaternionCount = 1;
    two.Run(false);
    EXPECT_FALSE(two.mask->m_QuaternionValues[1]);
}

// The sampled float is cut to a whole number and used as an index into the integer table. The
// value comes from the table, not from the sample.
TEST(ValuesFromClip, IntegerCurvesSelectTableEntries)
{
    ValueStepRig rig(1);
    const int32_t table[] = {100, 101, 102, 103};
    rig.bindings.m_IntegerTable = reinterpret_cast<const uint8_t*>(table);
    rig.bindings.m_IntegerTableCount = 4;
    rig.bindings.m_IntMap[0] = 0;
    const struct
    {
        float sample;
        int32_t expected;
        bool animated;
    } cases[] = {{2.7f, 102, true},
                 {0.0f, 100, true},
                 {3.99f, 103, true},
                 {4.0f, -7, false},
                 {-0.5f, -7, false},
                 {std::numeric_limits<float>::quiet_NaN(), -7, false},
                 {std::numeric_limits<float>::infinity(), -7, false},
                 {3e9f, -7, false}};
    for (const auto& c : cases)
    {
        // Cleared so that the expected -7 must have been written by this run and cannot be left
        // from the case before.
        rig.values->m_IntValues[0] = 0;
        rig.Sample({c.sample});
        rig.Run(false);
        EXPECT_EQ(rig.values->m_IntValues[0], c.expected) << c.sample;
        EXPECT_EQ(rig.mask->m_IntValues[0], c.animated) << c.sample;
    }
    // A stride smaller than an entry reads nothing.
    rig.Sample({1.0f});
    // The sample 1.0 would select 101 with the normal stride. With 2 bytes per entry a 4-byte read
    // would not fit, so the default comes back.
    rig.Run(false, 2);
    EXPECT_EQ(rig.values->m_IntValues[0], -7);
}

// The boundary values come from the clip's stored pair per curve, one for the start and one for
// the stop, without sampling. Bindings pick the entries just as they pick curves.
TEST(ClipBoundaryValues, StartStopAndReferenceFromTheStoredEntries)
{
    MuscleClipFixture clip({}, 1.0f);
    ValueStepRig rig(12);
    ResizeBlobArray(clip.constant->m_ValueArrayDelta, clip.blob.allocator, 12);
    // Entry k starts at k and stops at 100 + k, so a result shows both which entry was read and
    // from which side. Entry 7, for example, gives 7 or 107.
    for (uint32_t k = 0; k < 12; ++k)
        clip.constant->m_ValueArrayDelta[k] = ValueDelta{float(k), 100.0f + k};
    rig.bindings.m_PositionMap[0] = 0;
    rig.bindings.m_EulerMap[0] = 3;  // the four stored entries from the first Euler curve
    rig.bindings.m_ScaleMap[0] = 7;
    rig.bindings.m_FloatMap[0] = 11;
    rig.bindings.m_IntMap[0] = 10;
    // Masked-off values are skipped, so all are switched on first to let the first call fill
    // everything it can.
    ValueArrayMaskFill(*rig.mask, true);
    ValueArray* start = CreateValueArray(rig.constant, rig.blob.allocator);
    ValueArray* stop = CreateValueArray(rig.constant, rig.blob.allocator);
    ValueArray* reference = CreateValueArray(rig.constant, rig.blob.allocator);
    // A marker that must survive the call, although the integer below is bound to an entry that
    // exists.
    start->m_IntValues[0] = 55;
    ClipBoundaryValues(*clip.constant, rig.bindings, *rig.mask, *start, *stop, *reference);
    EXPECT_TRUE(start->m_PositionValues[0] == float4(0, 1, 2, 0));
    EXPECT_TRUE(stop->m_PositionValues[0] == float4(100, 101, 102, 0));
    // With no reference pose stored yet, the start values serve as the reference.
    EXPECT_TRUE(reference->m_PositionValues[0] == start->m_PositionValues[0]);
    // Entries 3 to 6 are taken as the four quaternion components as they stand. No angle
    // conversion happens here, unlike in the sampled Euler case.
    EXPECT_TRUE(start->m_QuaternionValues[0] == float4(3, 4, 5, 6));
    EXPECT_TRUE(stop->m_ScaleValues[0] == float4(107, 108, 109, 1));
    EXPECT_EQ(start->m_FloatValues[0], 11.0f);
    EXPECT_EQ(start->m_IntValues[0], 55);  // integers are not filled

    // With a stored reference pose the reference values come from it; masked-off values stay.
    ResizeBlobArray(clip.constant->m_ValueArrayReferencePose, clip.blob.allocator, 12);
    // Negated so that reference values cannot be confused with start or stop values. Entry 0
    // becomes -0.0, which still compares equal to 0.
    for (uint32_t k = 0; k < 12; ++k)
        clip.constant->m_ValueArrayReferencePose[k] = -float(k);
    rig.mask->m_ScaleValues[0] = false;
    reference->m_ScaleValues[0] = float4(9, 9, 9, 9);
    ClipBoundaryValues(*clip.constant, rig.bindings, *rig.mask, *start, *stop, *reference);
    EXPECT_TRUE(reference->m_PositionValues[0] == float4(0, -1, -2, 0));
    EXPECT_EQ(reference->m_FloatValues[0], -11.0f);
    EXPECT_TRUE(reference->m_ScaleValues[0] == float4(9, 9, 9, 9));

    // Entries the clip does not store leave the value as it is.
    rig.bindings.m_FloatMap[0] = 12;
    start->m_FloatValues[0] = 0.5f;
    ClipBoundaryValues(*clip.constant, rig.bindings, *rig.mask, *start, *stop, *reference);
    EXPECT_EQ(start->m_FloatValues[0], 0.5f);
}

// A chain step walks from a node up through its parents until it meets the stop node, which it
// does not touch. A bound part comes from the values, and one without a usable value comes from
// the default pose.
TEST(SkeletonValueSteps, ChainsExchangeTransformsWithTheirBoundValues)
{
    HumanoidRig humanoid;
    const Skeleton& skeleton = *humanoid.skeleton;
    TestBlob blob;
    ValueArrayConstant* constant =
        blob.Parameters({{1, kPositionType}, {2, kQuaternionType}, {3, kScaleType}, {4, kPositionType}});
    ValueArray* values = CreateValueArray(constant, blob.allocator);
    values->m_PositionValues[0] = float4(5, 6, 7, 0);
    values->m_QuaternionValues[0] = UnitQuaternion(0, 1, 0, 1);
    values->m_ScaleValues[0] = float4(3, 3, 3, 1);
    values->m_PositionValues[1] = float4(-1, -1, -1, 0);
    // The left foot is bound completely, the left lower leg by its position only (to a value
    // that does not exist); the others are unbound.
    std::vector<SkeletonNodeBinding> nodes(kHumanBoneCount);
    // The three numbers are the indices of the position, quaternion and scale values, with -1 for
    // none. There are two positions, so index 9 on the lower leg is out of range and must act as
    // unbound.
    nodes[kLeftFoot] = SkeletonNodeBinding{0, 0, 0};
    nodes[kLeftLowerLeg] = SkeletonNodeBinding{9, -1, -1};
    nodes[kLeftUpperLeg] = SkeletonNodeBinding{1, -1, -1};
    const SkeletonNodeBindings bindings{kHumanBoneCount, nodes.data()};

    SkeletonPose* pose = CreateSkeletonPose(skeleton, blob.allocator);
    // A marker position: a node that still holds 99 after a call was not visited.
    for (uint32_t i = 0; i < kHumanBoneCount; ++i)
        pose->m_X[i].t = float4(99, 99, 99, 0);
    SkeletonChainFromValues(skeleton, *humanoid.pose, *values, bindings, nullptr, *pose, kLeftFoot, kLeftUpperLeg);
    EXPECT_TRUE(pose->m_X[kLeftFoot].t == float4(5, 6, 7, 0));
    EXPECT_TRUE(pose->m_X[kLeftFoot].s == float4(3, 3, 3, 1));
    EXPECT_TRUE(pose->m_X[kLeftLowerLeg].t == humanoid.pose->m_X[kLeftLowerLeg].t);
    EXPECT_TRUE(pose->m_X[kLeftUpperLeg].t == float4(99, 99, 99, 0));  // the stop node is left out
    EXPECT_TRUE(pose->m_X[kHips].t == float4(99, 99, 99, 0));
    // With -1 there is no stop node, so the walk goes on through the upper leg to the hips, which
    // take their default position.
    SkeletonChainFromValues(skeleton, *humanoid.pose, *values, bindings, nullptr, *pose, kLeftFoot, -1);
    EXPECT_TRUE(pose->m_X[kLeftUpperLeg].t == float4(-1, -1, -1, 0));
    EXPECT_TRUE(pose->m_X[kHips].t == humanoid.pose->m_X[kHips].t);

    // Back into the values: only bound, existing values are written.
    pose->m_X[kLeftFoot].t = float4(1, 1, 1, 0);
    pose->m_X[kLeftUpperLeg].t = float4(2, 2, 2, 0);
    // The upper leg is the stop node again, so its new position (2, 2, 2) does not reach value 1
    // yet. The pose version below has no stop node and writes it.
    ValuesFromSkeletonChain(skeleton, *humanoid.pose, *values, bindings, nullptr, *pose, kLeftFoot, kLeftUpperLeg);
    EXPECT_TRUE(values->m_PositionValues[0] == float4(1, 1, 1, 0));
    EXPECT_TRUE(values->m_PositionValues[1] == float4(-1, -1, -1, 0));
    ValuesFromSkeletonPose(skeleton, *pose, bindings, *values);
    EXPECT_TRUE(values->m_PositionValues[1] == float4(2, 2, 2, 0));

    // Through a node-to-avatar map, the avatar node's binding and default pose are used.
    std::vector<int32_t> toAvatar(kHumanBoneCount, -1);
    // The right foot has no binding of its own. Mapped to the left foot it reads position value 0,
    // which the write above set to (1, 1, 1).
    toAvatar[kRightFoot] = kLeftFoot;
    SkeletonChainFromValues(skeleton, *humanoid.pose, *values, bindings, toAvatar.data(), *pose, kRightFoot,
                            kRightLowerLeg);
    EXPECT_TRUE(pose->m_X[kRightFoot].t == float4(1, 1, 1, 0));
}

TEST(AvatarTransformStep, MovesTheAvatarByTheVelocityStep)
{
    HumanoidRig humanoid;
    memory::KinetraAllocator heap(kMemAnimation);
    AvatarConstant* generic = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), heap);
    AvatarOutput* output = CreateAvatarOutput(*generic, false, true, heap);
    AvatarInput input;
    AvatarMemory memory;
    memory.m_AvatarX.t = float4(1, 0, 0, 0);
    memory.m_AvatarX.q = UnitQuaternion(0, 1, 0, 1);  // facing +x
    memory.m_AvatarX.s = float4(2, 2, 2, 1);
    MotionOutput& motion = *output->m_MotionOutput;
    // Half a second at speed 2 moves one unit along local z. The quarter turn about y points that
    // at +x, the scale of 2 doubles it, and 1 + 2 = 3. The turn is π · 0.5, a quarter on top of
    // the first, so the half turn about y is (0, 1, 0, 0).
    motion.m_DeltaTime = 0.5f;
    motion.m_Velocity = float4(0, 0, 2, 0);
    motion.m_AngularVelocity = float4(0, 3.14159265f, 0, 0);
    AvatarTransformStep(*generic, input, *output, memory);
    // One unit forward in the avatar's frame, at its scale, and a further quarter turn.
    ExpectFloat4Near(memory.m_AvatarX.t, float4(3, 0, 0, 0), 1e-5f, "position");
    ExpectFloat4Near(memory.m_AvatarX.q, float4(0, 1, 0, 0), 1e-5f, "rotation");
    EXPECT_TRUE(memory.m_AvatarX.s == float4(2, 2, 2, 1));

    // A human's step is in units of its scale.
    humanoid.human->m_Scale = 1.5f;
    AvatarConstant* human = CreateAvatarConstant(nullptr, nullptr, nullptr, humanoid.human, nullptr, -1, xform(), heap);
    // A fresh memory with the same velocity and time step. The move is 2 · 0.5 · 1.5 = 1.5 along
    // z, and with the angular velocity cleared nothing turns it.
    AvatarMemory still;
    motion.m_AngularVelocity = float4();
    AvatarTransformStep(*human, input, *output, still);
    ExpectFloat4Near(still.m_AvatarX.t, float4(0, 0, 1.5f, 0), 1e-6f, "scaled step");

    // Without a motion output nothing moves.
    AvatarOutput* none = CreateAvatarOutput(*generic, false, false, heap);
    AvatarTransformStep(*generic, input, *none, still);
    // The tolerance is zero because the transform must be left exactly as the previous call set
    // it.
    ExpectFloat4Near(still.m_AvatarX.t, float4(0, 0, 1.5f, 0), 0.0f, "unmoved");
    DestroyAvatarConstant(generic, heap);
    DestroyAvatarConstant(human, heap);
    DestroyAvatarOutput(output, heap);
    DestroyAvatarOutput(none, heap);
}
