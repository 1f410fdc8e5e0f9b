#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Curves/AnimationCurveCache.h"
#include "Runtime/CoreServices/Curves/Keyframe.h"
#include "Runtime/CoreServices/Math/RotationOrder.h"
#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// What a curve does outside its keys; any other stored value behaves as repeat.
enum CurveWrapMode : int32_t
{
    kCurveWrapPingPong = 0,
    kCurveWrapRepeat = 1,
    kCurveWrapClamp = 2,
};

// A keyframed float curve: Hermite segments between keys sorted by time, wrap modes on both
// sides and a one-segment cache. Evaluate writes the cache, so one curve must not be
// evaluated from two threads at once; the other queries only read.
class AnimationCurve
{
public:
    using Keyframes = dynamic_array<Keyframe>;

    // Not explicit, so a record holding a curve can be brace-initialised member by member.
    AnimationCurve() : AnimationCurve(kMemAnimation) {}
    explicit AnimationCurve(MemoryLabel label) : m_Curve(label) {}

    float Evaluate(float t);
    // Reads the cache's index as a search hint and leaves the cache as it is.
    float EvaluateWithoutCache(float t) const;
    float WrapTime(float t) const;
    void FindIndex(const AnimationCurveCache& hint, float t, int& left, int& right) const;
    void CalculateCacheData(AnimationCurveCache& cache, int left, int right, float timeOffset) const;
    // The cubic ((a u + b) u + c) u + d of the segment from key `left` to key `right` in local
    // time u from the left key; a stepped segment holds the left key's value.
    void GetSegmentCoefficients(int left, int right, float coefficients[4]) const;

    // The index the key went to, or -1 when a key with exactly that time exists.
    int AddKey(const Keyframe& key);
    void RemoveKeys(int first, int last);
    // Leaves the caches alone: callers invalidate once after their own changes.
    void RemoveNonFiniteKeys();
    void InvalidateCache();

    int GetKeyCount() const { return int(m_Curve.size()); }
    const Keyframe& GetKey(int index) const { return m_Curve[size_t(index)]; }
    Keyframes& GetKeys() { return m_Curve; }
    const AnimationCurveCache& GetCache() const { return cache; }

    static const char* GetTypeString() { return "AnimationCurve"; }
    // Version 2: "m_Curve", "m_PreInfinity", "m_PostInfinity", "m_RotationOrder". A read
    // invalidates the cache.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    int32_t m_PreInfinity = kCurveWrapClamp;
    int32_t m_PostInfinity = kCurveWrapClamp;
    int32_t m_RotationOrder = int32_t(kDefaultRotationOrder);

private:
    float EvaluateSegment(int left, int right, float timeOffset, float t);
    float HoldCached(float start, float end, float value);

    AnimationCurveCache cache;
    AnimationCurveCache secondCache;  // reset with the first; kept for its users
    Keyframes m_Curve;
};

// Every key's time times s, both slopes divided by s; values stay. Invalidates the caches.
void ScaleCurveTime(AnimationCurve& curve, float s);

template <class TransferFunction>
void AnimationCurve::Transfer(TransferFunction& transfer)
{
    constexpr uint32_t kHiddenField = 0x1;
    transfer.SetVersion(2);
    // The visitors know standard vectors; the keys pass through one for the transfer.
    std::vector<Keyframe, FixedLabelStlAllocator<Keyframe, kMemTempAlloc>> keys(m_Curve.begin(), m_Curve.end());
    transfer.Transfer(keys, "m_Curve", kHiddenField);
    transfer.Transfer(m_PreInfinity, "m_PreInfinity", kHiddenField);
    transfer.Transfer(m_PostInfinity, "m_PostInfinity", kHiddenField);
    transfer.Transfer(m_RotationOrder, "m_RotationOrder", kHiddenField);
    if (transfer.IsReading())
    {
        m_Curve.clear();
        m_Curve.append(keys.data(), keys.data() + keys.size());
        InvalidateCache();
    }
}
