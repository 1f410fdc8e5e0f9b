#pragma once

// Interface orientations (1 portrait, 2 upside down, 3 landscape right, 4 landscape left) as
// quarter turns of the content, and the rotations between them. A transform here is the 2 x 2
// part of an affine transform; an all-zero one turns nothing.
struct OrientationTransform
{
    double a = 1, b = 0, c = 0, d = 1;
};

// Values above 4 count as portrait.
int ClampOrientation(int orientation);
OrientationTransform TransformBetweenOrientations(int from, int to);
int OrientationAfterTransform(int orientation, const OrientationTransform& transform);
