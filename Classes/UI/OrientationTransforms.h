#pragma once

#include <cstdint>

// Interface orientations (1 portrait, 2 upside down, 3 landscape right, 4 landscape left) as
// quarter turns of the content, and the rotations between them. A transform here is the 2 x 2
// part of an affine transform; an all-zero one turns nothing.
struct OrientationTransform
{
    double a = 1, b = 0, c = 0, d = 1;
};

// Values above 4 count as portrait.
int ClampOrientation(int orientation);
int64_t ClampOrientation(int64_t orientation);
// The rotation that shows portrait content in the orientation; identity for unknown values.
OrientationTransform TransformForOrientation(int orientation);
OrientationTransform InvertTransform(const OrientationTransform& transform);
// first, then second.
OrientationTransform ConcatTransforms(const OrientationTransform& first, const OrientationTransform& second);
OrientationTransform TransformBetweenOrientations(int from, int to);
// The orientation reached by turning `orientation` by the transform. A turn other than a
// multiple of 90 degrees is a broken shell rule and keeps the orientation; an orientation
// outside 1 to 4 is printed and kept.
int OrientationAfterTransform(int orientation, const OrientationTransform& transform);

// A view's transform and bounds size, as turned by OrientViewForOrientation.
struct OrientedView
{
    OrientationTransform transform;
    double width = 0;
    double height = 0;
};
// Turns the view's content from the controller's orientation to the target; systems before
// 8.0 turn from portrait, since their bounds do not follow the interface orientation.
void OrientViewForOrientation(int controllerOrientation, int target, bool atLeast8_0, OrientedView& view);
