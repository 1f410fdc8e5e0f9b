#pragma once

#include "Runtime/CoreServices/Curves/AnimationCurveCache.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"

// The vector- and rotation-valued curves keep the same pair of segment caches; their keys and
// evaluation belong to the animation code that uses them.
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
struct AnimationCurveQuat : AnimationCurveCachePair<Quaternionf>
{
};
