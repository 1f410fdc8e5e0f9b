// Links: AnimationStateMachines CoreServices
// Clip muscle constants as they arrive in downloaded bundles, made from the input: the index
// array, stored start, stop and reference values, loop and root settings, and streamed, dense
// and constant curves, with value bindings of every kind (curve indices, rotation orders, an
// integer table). Root motion, the previous human transforms, boundary values and values from
// the sampled curves must read nothing outside a record; when every float of the input is
// finite and bounded (the structured mode), every output must be finite too.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Runtime/AnimationStateMachines/Avatar/AvatarEvaluationSteps.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Blob/ChainedAllocator.h"
#include "Runtime/AnimationStateMachines/Motion/ClipRootMotion.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"
#include "Tests/Fuzz/FuzzSupport.h"

using namespace kinetra;
using namespace kinetra::animation;

namespace
{
// Builds a clip, its muscle constant, a value layout and curve bindings from the input, then plays
// the clip in steps with the bytes that are left. The low bit of the first byte selects the
// bounded mode, in which a non-finite result aborts. The builders draw from this one cursor in
// turn, so the order of reads is the input format: moving a read changes the meaning of the bytes
// after it. An exhausted cursor yields zeros. The clip records share one chained allocator, and
// the same ClipMemory is passed to each step, so a step can depend on those before it.
struct RootMotionInput
{
    const uint8_t* data;
    size_t size;
    bool bounded;  // floats come from 16-bit fixed point, so they are finite and moderate

    uint32_t Word()
    {
        uint32_t word = 0;
        // A short tail is padded with zero bytes: with 3 bytes left, 3 are copied and the fourth
        // stays 0. An empty input copies nothing and returns 0.
        const size_t take = size < 4 ? size : 4;
        std::memcpy(&word, data, take);
        data += take;
        size -= take;
        return word;
    }
    uint16_t Half()
    {
        uint16_t half = 0;
        const size_t take = size < 2 ? size : 2;
        std::memcpy(&half, data, take);
        data += take;
        size -= take;
        return half;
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
        // Dividing a signed 16-bit value by 32 gives -1024 to 1023.96875 in steps of 1/32; the
        // half 0xFFE0 is -32 and becomes -1. This mode uses two bytes per float, the raw mode
        // four.
        if (bounded)
            return float(int16_t(Half())) / 32.0f;
        const uint32_t word = Word();
        float value;
        std::memcpy(&value, &word, 4);
        return value;
    }
};

template <class T, class Make>
void FillBlobArray(BlobArray<T>& array, memory::Allocator& allocator, uint32_t count, Make make)
{
    ResizeBlobArray(array, allocator, count);
    // The loop runs to the array's own count, not the requested one, so it stays inside whatever
    // the resize produced.
    for (uint32_t i = 0; i < array.count; ++i)
        array[i] = make();
}

// A stream of frames whose every float comes from the input; in the raw mode the words are
// taken as they are, so key counts and curve indices are arbitrary too.
void FillStream(RootMotionInput& in, Clip& clip, memory::Allocator& allocator)
{
    // This byte is consumed in both modes although the raw mode makes no use of it.
    const uint32_t frames = in.Byte() % 8;
    if (!in.bounded)
    {
        FillBlobArray(clip.m_StreamedClip.data, allocator, in.Word() % 256, [&] { return in.Word(); });
        return;
    }
    // The words are collected first because the array's length is known only after the last frame.
    // A frame is one float, a key count and five words per key, so a frame with 2 keys takes 2 + 2
    // * 5 = 12 words.
    std::vector<uint32_t> words;
    auto push = [&](float value) {
        uint32_t word;
        std::memcpy(&word, &value, 4);
        words.push_back(word);
    };
    for (uint32_t f = 0; f < frames; ++f)
    {
        push(in.Float());
        const uint32_t keys = in.Byte() % 4;
        words.push_back(keys);
        for (uint32_t k = 0; k < keys; ++k)
        {
            // The curve index, 0 to 39, is drawn independently of the clip's curveCount, so a key
            // may name a curve that the clip does not have.
            words.push_back(in.Byte() % 40);
            for (int c = 0; c < 4; ++c)
                push(in.Float());
        }
    }
    uint32_t i = 0;
    FillBlobArray(clip.m_StreamedClip.data, allocator, uint32_t(words.size()), [&] { return words[i++]; });
}

int16_t* NewMap(RootMotionInput& in, memory::Allocator& allocator, uint32_t count)
{
    int16_t* map = NewZeroedBlobArray<int16_t>(allocator, count);
    // Entries run from -8 to 71: a half of 7 gives -1, and 79 gives 71. The null test skips the
    // filling when the allocator returned no array.
    for (uint32_t i = 0; map != nullptr && i < count; ++i)
        map[i] = int16_t(in.Half() % 80) - 8;  // -1 and other negatives, inside and past the curves
    return map;
}

bool Finite(const math::float4& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

bool FiniteMotion(const MotionOutput& motion)
{
    return std::isfinite(motion.m_DeltaTime) && Finite(motion.m_Velocity) && Finite(motion.m_AngularVelocity) &&
           Finite(motion.m_MotionX.t) && Finite(motion.m_MotionX.q) && Finite(motion.m_MotionStartX.t) &&
           Finite(motion.m_MotionStopX.q) && Finite(motion.m_PreviousMotionX.t) && Finite(motion.m_PreviousRootX.q) &&
           Finite(motion.m_LeftGoalX.t) && Finite(motion.m_RightGoalX.q);
}

bool FiniteValues(const ValueArray& values)
{
    for (uint32_t i = 0; i < values.m_FloatCount; ++i)
        if (!std::isfinite(values.m_FloatValues[i]))
            return false;
    for (uint32_t i = 0; i < values.m_PositionCount; ++i)
        if (!Finite(values.m_PositionValues[i]))
            return false;
    for (uint32_t i = 0; i < values.m_QuaternionCount; ++i)
        if (!Finite(values.m_QuaternionValues[i]))
            return false;
    for (uint32_t i = 0; i < values.m_ScaleCount; ++i)
        if (!Finite(values.m_ScaleValues[i]))
            return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool started = (StartQuietRuntimeForFuzzing(), true);
    (void)started;
    // The mode byte is read next, so an empty input has to leave here.
    if (size == 0)
        return 0;
    RootMotionInput in{data + 1, size - 1, (data[0] & 1) != 0};
    memory::ChainedAllocator blob(4096);

    Clip* clip = NewBlobRecord<Clip>(blob);
    FillStream(in, *clip, blob);
    clip->m_StreamedClip.curveCount = in.Byte() % 40;
    // The raw mode passes any 32-bit count, negative ones included.
    clip->m_DenseClip.m_FrameCount = in.bounded ? int32_t(in.Byte() % 8) : int32_t(in.Word());
    clip->m_DenseClip.m_CurveCount = in.Byte() % 40;
    clip->m_DenseClip.m_SampleRate = in.Float();
    clip->m_DenseClip.m_BeginTime = in.Float();
    // The sample count does not depend on the sizes above: 7 frames of 39 curves call for 273
    // samples, while the array may hold anything from 0 to 511.
    FillBlobArray(clip->m_DenseClip.m_SampleArray, blob, in.Half() % 512, [&] { return in.Float(); });
    FillBlobArray(clip->m_ConstantClip.data, blob, in.Byte() % 40, [&] { return in.Float(); });

    ClipMuscleConstant* constant = NewBlobRecord<ClipMuscleConstant>(blob);
    // A byte divisible by 8 leaves the constant without a clip; the sampling below still uses the
    // clip directly.
    constant->m_Clip.Set(in.Byte() % 8 == 0 ? nullptr : clip);
    for (int32_t& index : constant->m_IndexArray)
    {
        const uint8_t byte = in.Byte();
        // Half of the byte values mean no curve. The rest give -4 to 125: byte 128 gives 124, and
        // byte 130 wraps to 0 and gives -4. The arrays below have at most 119 entries, so indices
        // past their ends occur.
        index = byte < 128 ? -1 : int32_t(byte % 130) - 4;
    }
    FillBlobArray(constant->m_ValueArrayDelta, blob, in.Byte() % 120, [&] {
        // Braces evaluate the two reads from left to right; as arguments of a parenthesised call
        // their order would be unspecified, and one input could mean different things between
        // builds.
        return ValueDelta{in.Float(), in.Float()};
    });
    FillBlobArray(constant->m_ValueArrayReferencePose, blob, in.Byte() % 120, [&] { return in.Float(); });
    constant->m_StartTime = in.Float();
    constant->m_StopTime = in.Float();
    constant->m_OrientationOffsetY = in.Float();
    constant->m_Level = in.Float();
    constant->m_CycleOffset = in.Float();
    const uint8_t flags = in.Byte();
    // Bits 0 to 6 set one option each and bit 7 is ignored; flags of 5 turn on m_LoopTime and
    // m_LoopBlendPositionY.
    constant->m_LoopTime = flags & 1;
    constant->m_LoopBlendOrientation = flags & 2;
    constant->m_LoopBlendPositionY = flags & 4;
    constant->m_LoopBlendPositionXZ = flags & 8;
    constant->m_KeepOriginalOrientation = flags & 16;
    constant->m_KeepOriginalPositionY = flags & 32;
    constant->m_KeepOriginalPositionXZ = flags & 64;

    // Values of every kind and the bindings of the clip's curves to them.
    ValueArrayConstant* values = NewBlobRecord<ValueArrayConstant>(blob);
    const uint32_t valueCount = in.Byte() % 24;
    ResizeBlobArray(values->m_ValueArray, blob, valueCount);
    static constexpr uint32_t kTypes[] = {kFloatType, kIntType, kPositionType, kQuaternionType, kScaleType, kBoolType};
    // One running counter per type, indexed by the type constant itself, so each constant in
    // kTypes must be below 16.
    uint32_t sections[16] = {};
    for (uint32_t i = 0; i < values->m_ValueArray.count; ++i)
    {
        const uint32_t type = kTypes[in.Byte() % 6];
        // The last field is the value's position among values of its own type: float, position,
        // float get 0, 0 and 1.
        values->m_ValueArray[i] = ValueConstant{i, 0, type, sections[type]++};
    }
    ClipBindings bindings;
    bindings.m_PositionCount = in.Byte() % 8;
    bindings.m_PositionMap = NewMap(in, blob, bindings.m_PositionCount);
    bindings.m_QuaternionCount = in.Byte() % 8;
    bindings.m_QuaternionMap = NewMap(in, blob, bindings.m_QuaternionCount);
    // The Euler and rotation order maps have no counts of their own and must be as long as the
    // quaternion map.
    bindings.m_EulerMap = NewMap(in, blob, bindings.m_QuaternionCount);
    bindings.m_RotationOrderMap = NewZeroedBlobArray<uint8_t>(blob, bindings.m_QuaternionCount);
    for (uint32_t i = 0; bindings.m_RotationOrderMap != nullptr && i < bindings.m_QuaternionCount; ++i)
        bindings.m_RotationOrderMap[i] = in.Byte();
    bindings.m_ScaleCount = in.Byte() % 8;
    bindings.m_ScaleMap = NewMap(in, blob, bindings.m_ScaleCount);
    bindings.m_FloatCount = in.Byte() % 8;
    bindings.m_FloatMap = NewMap(in, blob, bindings.m_FloatCount);
    bindings.m_IntCount = in.Byte() % 8;
    bindings.m_IntMap = NewMap(in, blob, bindings.m_IntCount);
    // The bindings keep a pointer into this local array, so it has to outlive the stepping loop.
    const int32_t table[] = {11, 12, 13, 14, 15};
    bindings.m_IntegerTable = reinterpret_cast<const uint8_t*>(table);
    bindings.m_IntegerTableCount = in.Byte() % 6;
    const int32_t stride = in.Byte() % 2 == 0 ? 4 : int32_t(in.Byte()) - 8;
    // The table is 20 bytes long. At a stride of 8, entry 4 would begin at byte 32, while entry 0
    // begins at byte 0 whatever the stride.
    if (stride > 4)
        bindings.m_IntegerTableCount = 1;  // one entry is all the table holds at a wider stride

    ClipMemory* memory = CreateClipMemory(*clip, in.Word(), blob);
    // The output holds 0 to 99 values regardless of the clip's curve count, so it may be too small
    // for all curves.
    ClipOutput* sampled = CreateClipOutput(in.Byte() % 100, blob);
    ValueArray* output = CreateValueArray(values, blob);
    ValueArray* defaults = CreateValueArray(values, blob);
    ValueArray* stop = CreateValueArray(values, blob);
    ValueArray* reference = CreateValueArray(values, blob);
    ValueArrayMask* mask = CreateValueArrayMask(values, blob);
    ValueArrayMaskFill(*mask, true);

    // A full step takes 9 bytes in bounded mode and 17 in raw mode. A shorter tail still makes a
    // step, with zeros for what is missing, and the loop ends because every step consumes input.
    while (in.size >= 4)
    {
        ClipMuscleInput step;
        step.m_PreviousTime = in.Float();
        step.m_Time = in.Float();
        step.m_Speed = in.Float();
        step.m_CycleOffset = in.Float();
        const ClipTime time = ClipTimeFromNormalized(*constant, constant->m_LoopTime, step.m_Time,
                                                     constant->m_CycleOffset + step.m_CycleOffset, step.m_Speed);
        // The order matters: sampling fills the curve values that ValuesFromClip turns into typed
        // values.
        EvaluateClip(*clip, time.time, *memory, *sampled);
        ValuesFromClip(*defaults, *constant, *sampled, bindings, stride, *output, *mask, in.Byte() & 1);
        ClipBoundaryValues(*constant, bindings, *mask, *defaults, *stop, *reference);
        MotionOutput motion;
        EvaluateClipRootMotion(*constant, step, motion, *memory);
        StorePreviousHumanX(*constant, step, motion, *memory);
        // The check waits until both root motion calls have had the motion. Raw floats may be NaN
        // or infinite themselves, so non-finite results prove nothing in that mode.
        if (in.bounded && (!FiniteMotion(motion) || !FiniteValues(*output)))
            abort();
    }
    return 0;
}
