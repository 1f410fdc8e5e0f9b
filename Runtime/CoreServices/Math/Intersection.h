#pragma once

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Plane.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Ray.h"
#include "Runtime/CoreServices/Math/Sphere.h"
#include "Runtime/CoreServices/Math/Vector3.h"

// Bounds and intersection tests shared by culling, lights, shadows, physics and renderers.
// Single-precision arithmetic, nothing allocates, results go to out-parameters. Whether a
// comparison is strict is part of each routine's contract: culling and physics depend on what
// happens exactly at the boundary, so the comments below state it.

// Squared distance from the point to the box; 0 inside or on it.
float SqrDistancePointAABB(const Vector3f& point, const AABB& box);

// Corner i has +x when bit 0 is set, +y for bit 1 and +z for bit 2.
void GetAABBCorners(const AABB& box, Vector3f corners[8]);
// The near face (min z) counter-clockwise from the minimum corner, then the same four at max z.
void GetMinMaxAABBCorners(const MinMaxAABB& box, Vector3f corners[8]);

// The box around the transformed box, from the absolute matrix entries: a mirrored matrix gives
// the same extent as its unmirrored twin.
void TransformAABB(const AABB& box, const Matrix4x4f& matrix, AABB& out);
// The same bounds, from the eight transformed corners.
void TransformAABBByCorners(const AABB& box, const Matrix4x4f& matrix, AABB& out);
void TransformAABBCorners(const MinMaxAABB& box, const Matrix4x4f& matrix, MinMaxAABB& out);
// The box seen from the frame at (position, rotation).
void InverseTransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out);

// Inner lies within outer on every axis; shared faces count as inside.
bool IsAABBInside(const AABB& inner, const AABB& outer);
// Strict: boxes whose faces only touch do not intersect.
bool IntersectAABBAABB(const AABB& a, const AABB& b);
// Touching faces intersect.
bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b);
// Touching faces intersect.
bool IntersectMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b);
// The overlap of two intersecting boxes; false (out untouched) when they do not intersect.
bool GetMinMaxAABBIntersection(const MinMaxAABB& a, const MinMaxAABB& b, MinMaxAABB& out);

// Strict: a sphere that only touches the box does not intersect it.
bool IntersectAABBSphere(const AABB& box, const Sphere& sphere);
// The box is in a local space that the matrix maps to world space; transformKind is the
// transform's scale kind (0 none, 1 uniform, bit 1 set for non-uniform or mirrored scale).
bool IntersectTransformedAABBSphere(const AABB& box, const Matrix4x4f& matrix, int transformKind,
                                    const Sphere& sphere);

// False when the box lies wholly on the outside of one of the planes; a box touching a plane
// from outside passes. A count of 0 or less passes.
bool IntersectAABBPlaneBounds(const AABB& box, const Plane* planes, int planeCount);
bool IntersectAABBFrustum(const AABB& box, const Plane frustum[6]);
// Tests plane i only when bit i of the mask is set; a mask of 0 passes.
bool IntersectAABBPlaneBoundsMasked(const AABB& box, const Plane* planes, unsigned int planeMask);

// Four planes laid out lane by lane so that one pass tests all four.
struct OptimizedPlaneGroup
{
    float normalX[4];
    float normalY[4];
    float normalZ[4];
    float distance[4];
};
static_assert(sizeof(OptimizedPlaneGroup) == 64, "groups are 16 packed floats");

// Writes (count rounded up to a multiple of 4) / 4 groups and answers that rounded count (0 when
// count < 1). The last plane fills the unused lanes, which never changes a result.
int PrepareOptimizedPlanes(const Plane* planes, int planeCount, OptimizedPlaneGroup* out);
// Same rule as IntersectAABBPlaneBounds; roundedCount is what PrepareOptimizedPlanes answered.
bool IntersectAABBOptimizedPlanes(const AABB& box, const OptimizedPlaneGroup* planes, int roundedCount);
// A sphere touching a plane from outside passes.
bool IntersectSphereOptimizedPlanes(const Sphere& sphere, const OptimizedPlaneGroup* planes, int roundedCount);

// How far the point is outside the planes it is behind, measured to the nearest of them; 0 when
// it is on the inner side of every plane.
float DistanceOutsidePlanes(const Vector3f& point, const Plane* planes, int planeCount);

// t goes to outT unless the ray is parallel to the plane; the result is t > 0, so a ray starting
// on the plane answers false with t = 0.
bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& outT);
// Both end points count; out is written only on a hit.
bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& out);
// Two-sided; the edges and vertices of the triangle count. outT is written only on a hit.
bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float& outT);
bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c);

float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c);
