#pragma once

#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Curves/AnimationCurve.h"
#include "Runtime/CoreServices/Curves/AnimationCurveCache.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// The vector- and rotation-valued curves keep the same pair of segment caches; their evaluation
// (and the vector curve's keys) belong to the animation code that uses them.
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

struct AnimationCurveVec3 : AnimationCurveCachePair<Vector3f>
{
};
// One key of a rotation curve; the slopes are per component.
struct QuaternionKeyframe
{
    float time = 0.0f;
    Quaternionf value;
    Quaternionf inSlope{0.0f, 0.0f, 0.0f, 0.0f};
    Quaternionf outSlope{0.0f, 0.0f, 0.0f, 0.0f};
};

// A rotation curve of an animation clip: the path of the object it animates, its keys (under the
// curve's label) and its wrap modes. Change a wrap mode, then InvalidateCache.
struct AnimationCurveQuat : AnimationCurveCachePair<Quaternionf>
{
    explicit AnimationCurveQuat(MemoryLabel label = kMemAnimation) : m_Curve(label) {}

    std::string m_Path;
    dynamic_array<QuaternionKeyframe> m_Curve;
    int32_t m_PreInfinity = kCurveWrapClamp;
    int32_t m_PostInfinity = kCurveWrapClamp;
};
