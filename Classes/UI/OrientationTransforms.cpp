#include "Classes/UI/OrientationTransforms.h"

#include <cmath>
#include <cstdio>

#include "Classes/ShellProcess.h"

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

OrientationTransform RotationByQuarterTurns(int turns)
{
    static const double kCos[] = {1, 0, -1, 0};
    static const double kSin[] = {0, 1, 0, -1};
    const int index = ((turns % 4) + 4) % 4;
    return OrientationTransform{kCos[index], kSin[index], -kSin[index], kCos[index]};
}

int RotationDegrees(const OrientationTransform& transform)
{
    const float degrees = float(std::atan2(transform.b, transform.a) * 57.29577951308232);
    return int(std::lround(degrees));
}
}  // namespace

int ClampOrientation(int orientation)
{
    return orientation > 4 ? 1 : orientation;
}

int64_t ClampOrientation(int64_t orientation)
{
    return orientation > 4 ? 1 : orientation;
}

OrientationTransform TransformForOrientation(int orientation)
{
    return RotationByQuarterTurns(QuarterTurns(orientation));
}

OrientationTransform InvertTransform(const OrientationTransform& t)
{
    const double determinant = t.a * t.d - t.b * t.c;
    if (determinant == 0)
        return t;
    return OrientationTransform{t.d / determinant, -t.b / determinant, -t.c / determinant, t.a / determinant};
}

OrientationTransform ConcatTransforms(const OrientationTransform& first, const OrientationTransform& second)
{
    return OrientationTransform{first.a * second.a + first.b * second.c, first.a * second.b + first.b * second.d,
                                first.c * second.a + first.d * second.c, first.c * second.b + first.d * second.d};
}

OrientationTransform TransformBetweenOrientations(int from, int to)
{
    return ConcatTransforms(InvertTransform(TransformForOrientation(from)), TransformForOrientation(to));
}

int OrientationAfterTransform(int orientation, const OrientationTransform& transform)
{
    const int degrees = RotationDegrees(transform);
    if (degrees == 0)
        return orientation;
    const bool quarterTurn = degrees == 90 || degrees == -90 || degrees == 180 || degrees == -180;
    ShellAssert(quarterTurn, "rotDeg == 0 || rotDeg == 90 || rotDeg == -90 || rotDeg == 180 || rotDeg == -180");
    if (!quarterTurn)
        return orientation;
    if (orientation < 1 || orientation > 4)
    {
        std::printf("rotation unhandled: %d\n", degrees);
        return orientation;
    }
    return OrientationOfTurns(QuarterTurns(orientation) + degrees / 90);
}

void OrientViewForOrientation(int controllerOrientation, int target, bool atLeast8_0, OrientedView& view)
{
    const OrientationTransform turn =
        atLeast8_0 ? TransformBetweenOrientations(controllerOrientation, target) : TransformForOrientation(target);
    const OrientationTransform change = ConcatTransforms(InvertTransform(view.transform), turn);
    const double width = view.width, height = view.height;
    view.transform = turn;
    view.width = std::fabs(width * change.a + height * change.c);
    view.height = std::fabs(width * change.b + height * change.d);
}
