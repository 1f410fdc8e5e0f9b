/*
 * Packs a quaternion curve into three bit-packed vectors and unpacks it again. Packing turns key
 * times into running differences, then flattens the values and both slopes into float arrays with
 * four floats per key. Unpacking must restore the times first, because that step sizes the key
 * array which values and slopes are then written into. Whether out-slopes were stored is not kept
 * in a flag; it is read off the number of slope floats.
 */
#include "Runtime/MeshesRenderers/CompressedAnimationCurve.h"

#include <algorithm>

#include "Runtime/CoreServices/Curves/AnimationCurveVariants.h"

namespace
{
constexpr int32_t kSlopeBitSize = 6;
constexpr uint32_t kFloatsPerQuat = 4;

// Hundredths of a second since tmin, truncated in single precision.
uint32_t TimeInHundredths(float time, float earliest)
{
    const float hundredths = (time - earliest) * 100.0f;
    if (!(hundredths >= 0.0f))  // also NaN
        return 0;
    // Converting a float of 2^32 or more to uint32_t is undefined in C++, so such times stop at
    // the largest value.
    if (hundredths >= 4294967296.0f)
        return 0xFFFFFFFFu;
    return uint32_t(hundredths);
}

void CopyQuat(const Quaternionf& from, float* to)
{
    to[0] = from.x;
    to[1] = from.y;
    to[2] = from.z;
    to[3] = from.w;
}

// Components past the end of the array stay 0, so a short slope list gives zero slopes instead of
// a read out of bounds.
Quaternionf QuatAt(const dynamic_array<float>& floats, size_t first)
{
    float q[kFloatsPerQuat] = {};
    for (size_t c = 0; c < kFloatsPerQuat; ++c)
        if (first + c < floats.size())
            q[c] = floats[first + c];
    return Quaternionf(q[0], q[1], q[2], q[3]);
}

// Exact comparison: a NaN component makes the slopes unequal, so both halves are then stored.
bool SameComponents(const Quaternionf& a, const Quaternionf& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
}  // namespace

void CompressedAnimationCurve::CompressTimeKeys(const AnimationCurveQuat& curve)
{
    const uint32_t keyCount = uint32_t(curve.m_Curve.size());
    // Starting from 0 keeps a curve that begins later at its own times: keys at 0.5 and 1.0 s
    // become 50 and 100, stored as 50 and 50. Only a negative time moves the origin: -0.5 and 0.25
    // s become 0 and 75.
    float earliest = 0.0f;
    for (const QuaternionKeyframe& key : curve.m_Curve)
        earliest = std::min(earliest, key.time);
    dynamic_array<uint32_t> differences(kMemTempAlloc);
    differences.resize(keyCount);
    uint32_t previous = 0;
    for (uint32_t i = 0; i < keyCount; ++i)
    {
        const uint32_t h = TimeInHundredths(curve.m_Curve[i].time, earliest);
        differences[i] = h - previous;  // wraps modulo 2^32, as the sum on decoding does
        previous = h;
    }
    m_Times.PackInts(differences.data(), keyCount);
}

void CompressedAnimationCurve::DecompressTimeKeys(AnimationCurveQuat& curve) const
{
    dynamic_array<uint32_t> differences(kMemTempAlloc);
    differences.resize(m_Times.m_NumItems);
    m_Times.UnpackInts(differences.data());
    curve.m_Curve.resize(m_Times.m_NumItems);
    uint32_t sum = 0;
    for (size_t i = 0; i < curve.m_Curve.size(); ++i)
    {
        // Undoes the differences: 50 and 50 add up to 50 and 100, giving 0.5 and 1.0 s. The
        // product is taken in double and rounded to float once.
        sum += differences[i];
        curve.m_Curve[i].time = float(double(sum) * 0.01);
    }
}

void CompressedAnimationCurve::CompressQuatCurve(const AnimationCurveQuat& curve)
{
    CompressTimeKeys(curve);

    const size_t keyCount = curve.m_Curve.size();
    dynamic_array<float> values(kMemTempAlloc);
    values.resize(keyCount * kFloatsPerQuat);
    for (size_t i = 0; i < keyCount; ++i)
        CopyQuat(curve.m_Curve[i].value, values.data() + i * kFloatsPerQuat);
    m_Values.PackQuats(values.data(), uint32_t(keyCount));

    // In-slopes of every key, then out-slopes; the second half is left out when it repeats the first.
    dynamic_array<float> slopes(kMemTempAlloc);
    slopes.resize(keyCount * kFloatsPerQuat * 2);
    bool outEqualsIn = true;
    for (size_t i = 0; i < keyCount; ++i)
    {
        const QuaternionKeyframe& key = curve.m_Curve[i];
        CopyQuat(key.inSlope, slopes.data() + i * kFloatsPerQuat);
        CopyQuat(key.outSlope, slopes.data() + (keyCount + i) * kFloatsPerQuat);
        outEqualsIn = outEqualsIn && SameComponents(key.inSlope, key.outSlope);
    }
    const int32_t slopeCount = int32_t(keyCount * kFloatsPerQuat * (outEqualsIn ? 1 : 2));
    m_Slopes.PackFloats(slopes.data(), 1, sizeof(float), slopeCount, kSlopeBitSize, false);

    m_PreInfinity = curve.m_PreInfinity;
    m_PostInfinity = curve.m_PostInfinity;
    m_Path = curve.m_Path;
}

void CompressedAnimationCurve::DecompressQuatCurve(AnimationCurveQuat& curve) const
{
    DecompressTimeKeys(curve);

    // More values than keys lie outside the format: only keys that exist get one.
    dynamic_array<float> values(kMemTempAlloc);
    values.resize(size_t(m_Values.m_NumItems) * kFloatsPerQuat);
    m_Values.UnpackQuats(values.data());
    const size_t valueCount = std::min<size_t>(m_Values.m_NumItems, curve.m_Curve.size());
    for (size_t i = 0; i < valueCount; ++i)
        curve.m_Curve[i].value = QuatAt(values, i * kFloatsPerQuat);

    dynamic_array<float> slopes(kMemTempAlloc);
    slopes.resize(m_Slopes.m_NumItems);
    m_Slopes.UnpackFloats(slopes.data(), 1, sizeof(float), 0, -1);
    // Three keys have 12 in-slope floats; 24 floats mean that the out-slopes start at 12. With any
    // other count the offset is 0 and the out-slopes are read from the in-slopes.
    const size_t outOffset =
        m_Slopes.m_NumItems == uint64_t(m_Values.m_NumItems) * kFloatsPerQuat * 2 ? m_Values.m_NumItems * kFloatsPerQuat : 0;
    for (size_t i = 0; i < valueCount; ++i)
    {
        curve.m_Curve[i].inSlope = QuatAt(slopes, i * kFloatsPerQuat);
        curve.m_Curve[i].outSlope = QuatAt(slopes, outOffset + i * kFloatsPerQuat);
    }

    curve.m_PreInfinity = m_PreInfinity;
    curve.InvalidateCache();
    curve.m_PostInfinity = m_PostInfinity;
    curve.InvalidateCache();
    curve.m_Path = m_Path;
}
