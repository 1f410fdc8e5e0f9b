#pragma once

// Quillomar.SortingStyle and Quillomar.TargetComparer: the orders a tracker sorts its targets
// in, and the comparison of two targets by one of them from a transform's current position.
// Sort values are floats compared with NaN before every number, a strict weak order, so that
// a NaN distance or strength never breaks a sort.

#include <cstdint>

#include "Game/Kit/Targeting/Target.h"

namespace Quillomar
{
enum class SortingStyle : int32_t
{
    None = 0,
    NearestFirst = 1,
    FarthestFirst = 2,
    NearestToDestination = 3,
    FarthestFromDestination = 4,
    StrongestFirst = 5,
    WeakestFirst = 6,
};

struct TargetComparer : System::Object
{
    SortingStyle style;
    OrvexEngine::Transform* origin;

    XELCOR_MANAGED_CLASS();

    void _ctor(SortingStyle sortingStyle, OrvexEngine::Transform* transform);
    // Raises NotImplementedException for None and for a value outside the styles.
    int32_t Compare(Target a, Target b);
    // The float compare-to: NaN first, then the numbers in order.
    static int32_t CompareFloats(float a, float b);
};
}
XELCOR_MANAGED_ENUM(Quillomar::SortingStyle);
