#pragma once

// The repeating strip's measures: the scenery group (the tagged object whose children are the
// repeated pieces) and its width, from the pieces' renderer bounds: a box at the mean of their
// centres grown round every piece. A group without pieces has no width.

#include "Managed/EngineAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct GameObject;
struct Transform;
}

namespace Game
{
// A missing group raises the null reference.
OrvexEngine::GameObject* FindSceneryGroup();
float GroupHalfWidth(OrvexEngine::GameObject* group);
// The copy beside the tracked piece, `offset` along x.
void PlaceCopy(OrvexEngine::Transform* tracked, OrvexEngine::Transform* copy, float offset);

// The coordinate on the other side once it has passed an end of [low, high] (the high end
// itself counting as passed when `highIncluded`); false while it is inside.
inline bool WrappedAcross(float value, float low, float high, bool highIncluded, float& wrapped)
{
    if (value > high || (highIncluded && value == high))
    {
        wrapped = low;
        return true;
    }
    if (value < low)
    {
        wrapped = high;
        return true;
    }
    return false;
}
}
