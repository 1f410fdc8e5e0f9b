#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Plane.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// Frustum and shadow-volume geometry for light and shadow set-up: frustum corners and slices,
// bounding spheres of slices, light pyramids, polygon clipping, projected bounds of clipped
// polygons and a box clipped to scene bounds and extruded away from a light.
//
// Frustum corners come in one order everywhere: at clip z = -1 the points (-1, -1), (+1, -1),
// (+1, +1), (-1, +1) in (x, y), then the same four at z = +1. Corners 0-3 are the near face and
// 4-7 the far face, each counter-clockwise seen from the near side.

// The corners of the clip cube taken through the matrix (an inverse view-projection) with the
// division by w; a corner whose |w| is not above 1e-7 becomes (0, 0, 0).
void GetFrustumCornersFromMatrix(const Matrix4x4f& clipToWorld, Vector3f corners[8]);

// The part of the frustum between two fractions of the way from its near to its far face.
void GetFrustumSliceCorners(const Vector3f corners[8], Vector3f slice[8], float nearFraction, float farFraction);

// A sphere around a slice: the smallest of the two diagonals' spheres that holds the four corners
// that bound it, else the circumsphere of corners 0, 3, 5 and 7.
void CalculateFrustumSliceBoundingSphere(const Vector3f corners[8], Vector3f& outCenter, float& outRadius);

// The sphere through four points, from determinants in double precision. The points must not be
// coplanar.
void CalculateCircumsphere(const Vector3f points[4], Vector3f& outCenter, float& outRadius);

// Output 0 is the matrix's translation (the apex); outputs 1-4 are the base corners at local
// (±s, ±s, depth) with s = depth / divisor, counter-clockwise from (-s, -s).
void GetPyramidCorners(const Matrix4x4f& matrix, Vector3f corners[5], float depth, float divisor);

// Keeps the part of a polygon on the inner side of the plane (a point is outside only when its
// signed distance is below 0). kept needs room for 2 * pointCount points. The points where edges
// cross the plane are also appended to newPoints at newPointCount, which only grows, so one list
// can gather the cuts of several polygons; newPoints needs room for pointCount more. A polygon
// of fewer than 3 points keeps nothing. The result is whether any point was kept.
bool ClipPolygonByPlane(int pointCount, const Vector3f* points, const Plane& plane, int& keptCount,
                        Vector3f* kept, int& newPointCount, Vector3f* newPoints);

// Clips each polygon (pointCounts[i] points, stored one polygon after another) by the plane,
// projects what remains through the matrix with the division by w and grows the bounds, which
// the caller initialises. x and y are then clamped into [-1, 1]; z is not.
void CalculateClippedProjectedBounds(const Vector3f* points, const uint8_t* pointCounts, int polygonCount,
                                     const Plane& plane, const Matrix4x4f& matrix, MinMaxAABB& bounds);

// Appends the points of the box (eight corners in frustum-corner order) that lie inside the
// bounds, each followed by its projection back along -direction onto the far side of the
// bounds. A box wholly outside the bounds appends nothing.
void ClipBoxAndExtrudeToBounds(const Vector3f corners[8], const Vector3f& direction, const MinMaxAABB& bounds,
                               dynamic_array<Vector3f>& outPoints);
