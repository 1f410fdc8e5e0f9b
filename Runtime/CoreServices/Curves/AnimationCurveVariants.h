#pragma once

#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Curves/AnimationCurve.h"
#include "Runtime/CoreServices/Curves/AnimationCurveCache.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// The vector- and rotation-valued curves keep the same pair of segment caches; their evaluation
// belongs to the animation code that uses them. Both store as "AnimationCurve" version 2, like
// the float curve, with keys whose value and slopes carry the 0x200000 type-tree flag.
template <class Value>
struct AnimationCurveCachePair
{
    AnimationCurveCacheOf<Value> cache;
    AnimationCurveCacheOf<Value> secondCache;

    void InvalidateCache()
    {
        cache.Invalidate();
        secondCache.Invalidate();
    }
};

inline constexpr uint32_t kVectorKeyValueMetaFlag = 0x200000;

// Keys of the vector and rotation curves: time, value, in- and out-slope (per component).
template <class Value>
struct VectorValuedKeyframe
{
    float time = 0.0f;
    Value value;
    Value inSlope;
    Value outSlope;

    static const char* GetTypeString() { return "Keyframe"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value", kVectorKeyValueMetaFlag);
        transfer.Transfer(inSlope, "inSlope", kVectorKeyValueMetaFlag);
        transfer.Transfer(outSlope, "outSlope", kVectorKeyValueMetaFlag);
    }
};

// The keys and wrap modes shared by the vector and rotation curves.
template <class Key>
struct VectorValuedCurveKeys
{
    explicit VectorValuedCurveKeys(MemoryLabel label) : m_Curve(label) {}

    dynamic_array<Key> m_Curve;
    int32_t m_PreInfinity = kCurveWrapClamp;
    int32_t m_PostInfinity = kCurveWrapClamp;
    int32_t m_RotationOrder = int32_t(kDefaultRotationOrder);

    static const char* GetTypeString() { return "AnimationCurve"; }
    template <class TransferFunction>
    void TransferKeys(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        constexpr uint32_t kHiddenField = 0x1;
        transfer.Transfer(m_Curve, "m_Curve", kHiddenField);
        transfer.Transfer(m_PreInfinity, "m_PreInfinity", kHiddenField);
        transfer.Transfer(m_PostInfinity, "m_PostInfinity", kHiddenField);
        transfer.Transfer(m_RotationOrder, "m_RotationOrder", kHiddenField);
    }
};

using Vector3Keyframe = VectorValuedKeyframe<Vector3f>;

// A vector curve of an animation clip (positions, scales, Euler angles): the path of the object
// it animates, its keys (under the curve's label) and its wrap modes.
struct AnimationCurveVec3 : AnimationCurveCachePair<Vector3f>, VectorValuedCurveKeys<Vector3Keyframe>
{
    AnimationCurveVec3() : AnimationCurveVec3(kMemAnimation) {}
    explicit AnimationCurveVec3(MemoryLabel label) : VectorValuedCurveKeys(label) {}

    std::string m_Path;

    // A read invalidates the caches.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferKeys(transfer);
        if (transfer.IsReading())
            InvalidateCache();
    }
};

// One key of a rotation curve; the slopes are per component.
struct QuaternionKeyframe : VectorValuedKeyframe<Quaternionf>
{
    QuaternionKeyframe()
    {
        inSlope = Quaternionf{0.0f, 0.0f, 0.0f, 0.0f};
        outSlope = Quaternionf{0.0f, 0.0f, 0.0f, 0.0f};
    }
};

// A rotation curve of an animation clip: the path of the object it animates, its keys (under the
// curve's label) and its wrap modes. Change a wrap mode, then InvalidateCache.
struct AnimationCurveQuat : AnimationCurveCachePair<Quaternionf>, VectorValuedCurveKeys<QuaternionKeyframe>
{
    AnimationCurveQuat() : AnimationCurveQuat(kMemAnimation) {}
    explicit AnimationCurveQuat(MemoryLabel label) : VectorValuedCurveKeys(label) {}

    std::string m_Path;

    // A read invalidates the caches.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferKeys(transfer);
        if (transfer.IsReading())
            InvalidateCache();
    }
};
