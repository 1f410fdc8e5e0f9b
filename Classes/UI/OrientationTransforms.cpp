#include "Classes/UI/OrientationTransforms.h"

#include <cmath>

namespace
{
// Quarter turns clockwise from portrait: portrait, landscape right, upside down, landscape left.
int QuarterTurns(int orientation)
{
    switch (orientation)
    {
    case 3:
        return 1;
    case 2:
        return 2;
    case 4:
        return 3;
    default:
        return 0;
    }
}

int OrientationOfTurns(int turns)
{
    static const int kOrientations[] = {1, 3, 2, 4};
    return kOrientations[((turns % 4) + 4) % 4];
}
}  // namespace

int ClampOrientation(int orientation)
{
    return orientation > 4 ? 1 : orientation;
}

OrientationTransform TransformBetweenOrientations(int from, int to)
{
    const double angle = (QuarterTurns(to) - QuarterTurns(from)) * M_PI / 2;
    OrientationTransform transform;
    transform.a = std::cos(angle);
    transform.b = std::sin(angle);
    transform.c = -transform.b;
    transform.d = transform.a;
    return transform;
}

int OrientationAfterTransform(int orientation, const OrientationTransform& transform)
{
    const int turns = int(std::lround(std::atan2(transform.b, transform.a) / (M_PI / 2)));
    if (orientation < 1 || orientation > 4)
        return orientation;
    return OrientationOfTurns(QuarterTurns(orientation) + turns);
}
