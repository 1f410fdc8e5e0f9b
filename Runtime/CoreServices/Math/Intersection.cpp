/*
 * Tests boxes, spheres, rays, segments and triangles against one another or against planes, and
 * carries axis-aligned boxes through transforms. Boxes come as centre and half-extent or as
 * minimum and maximum. The plane-set tests reject a volume once it lies wholly behind a single
 * plane, so a volume near an edge where planes meet can pass while still outside.
 * PrepareOptimizedPlanes packs planes four to a group and returns the rounded count that the
 * packed tests expect. The functions share no state, but whether mere touching counts as a hit
 * differs from one to the next.
 */
#include "Runtime/CoreServices/Math/Intersection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/CoreServices/Math/Float4.h"
#include "Runtime/CoreServices/Math/Matrix3x3.h"

#if ORVEX_MATH_SSE
#include <emmintrin.h>
#endif

namespace
{
// The absolute values pick, on each axis, the box side that adds to the distance, so the three
// parts sum to the box's half-width along the normal. Normal (0.6, -0.8, 0) with extent (1, 2, 3)
// gives 0.6 + 1.6 + 0 = 2.2.
Vector3f AbsoluteProjectedExtent(const Vector3f& normal, const Vector3f& extent)
{
    return Vector3f(std::fabs(normal.x) * extent.x, std::fabs(normal.y) * extent.y, std::fabs(normal.z) * extent.z);
}

// n·c + d + |n|·e: the signed distance of the box's farthest corner on the plane's inner side.
float PlaneBoxReach(const Plane& plane, const AABB& box)
{
    const float s = Dot(plane.m_Normal, box.m_Center) + plane.m_Distance;
    const Vector3f r = AbsoluteProjectedExtent(plane.m_Normal, box.m_Extent);
    // Negative only when the whole box is behind the plane: a centre at -3 with a half-width of 2
    // reaches -1, while a half-width of 3 reaches 0 and still counts as touching.
    return s + (r.x + r.y + r.z);
}

void AccumulateMinMax(const Vector3f& p, Vector3f& minimum, Vector3f& maximum)
{
    minimum = Vector3f(std::min(minimum.x, p.x), std::min(minimum.y, p.y), std::min(minimum.z, p.z));
    maximum = Vector3f(std::max(maximum.x, p.x), std::max(maximum.y, p.y), std::max(maximum.z, p.z));
}

// Start value for running minimums and maximums, so the first corner replaces both ends.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
}

// Sums the squared overshoot past the nearer face on each axis; an axis where the point lies
// between the faces adds nothing, so a point inside gives 0. With d = 5 and e = 2 an axis adds 9.
// The result stays squared so that the sphere tests can compare it with a squared radius and skip
// the root.
float SqrDistancePointAABB(const Vector3f& point, const AABB& box)
{
    float sum = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float d = point[axis] - box.m_Center[axis];
        const float e = box.m_Extent[axis];
        if (d < -e)
            sum += (d + e) * (d + e);
        else if (d > e)
            sum += (d - e) * (d - e);
    }
    return sum;
}

// Bits 0, 1 and 2 of the index choose the positive side in x, y and z, so corner 5 is (+, -, +).
// This order differs from that of GetMinMaxAABBCorners: corner 2 is (-, +, -) here but (max, max,
// min) there.
void GetAABBCorners(const AABB& box, Vector3f corners[8])
{
    for (int i = 0; i < 8; ++i)
    {
        const Vector3f sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corners[i] = box.m_Center + Scale(sign, box.m_Extent);
    }
}

// Goes around the minimum z face, then around the maximum z face in the same order, which is the
// frustum-corner order and not the bit order of GetAABBCorners.
void GetMinMaxAABBCorners(const MinMaxAABB& box, Vector3f corners[8])
{
    const Vector3f& a = box.m_Min;
    const Vector3f& b = box.m_Max;
    corners[0] = Vector3f(a.x, a.y, a.z);
    corners[1] = Vector3f(b.x, a.y, a.z);
    corners[2] = Vector3f(b.x, b.y, a.z);
    corners[3] = Vector3f(a.x, b.y, a.z);
    corners[4] = Vector3f(a.x, a.y, b.z);
    corners[5] = Vector3f(b.x, a.y, b.z);
    corners[6] = Vector3f(b.x, b.y, b.z);
    corners[7] = Vector3f(a.x, b.y, b.z);
}

// Each new half-extent is the sum of the absolute contributions of the three old ones, which
// bounds all eight corners without visiting them. A quarter turn about z takes extent (1, 2, 3) to
// (2, 1, 3).
void TransformAABB(const AABB& box, const Matrix4x4f& matrix, AABB& out)
{
    const Vector3f& e = box.m_Extent;
    // Built in a local because e refers into the box: writing straight to out would spoil later
    // rows when both are the same object.
    Vector3f extent;
    for (int row = 0; row < 3; ++row)
        extent[row] = std::fabs(matrix.Get(row, 0) * e.x) + std::fabs(matrix.Get(row, 1) * e.y) +
                      std::fabs(matrix.Get(row, 2) * e.z);
    out.m_Center = matrix.MultiplyPoint3(box.m_Center);
    out.m_Extent = extent;
}

// Reaches the bounds by transforming all eight corners and measuring them. The corners are copied
// out before out is written, so out may be the input box.
void TransformAABBByCorners(const AABB& box, const Matrix4x4f& matrix, AABB& out)
{
    Vector3f corners[8];
    GetAABBCorners(box, corners);
    Vector3f minimum(kInfinity, kInfinity, kInfinity), maximum(-kInfinity, -kInfinity, -kInfinity);
    for (const Vector3f& corner : corners)
        AccumulateMinMax(matrix.MultiplyPoint3(corner), minimum, maximum);
    out.m_Center = (maximum + minimum) * 0.5f;
    out.m_Extent = (maximum - minimum) * 0.5f;
}

void TransformAABBCorners(const MinMaxAABB& box, const Matrix4x4f& matrix, MinMaxAABB& out)
{
    Vector3f corners[8];
    GetMinMaxAABBCorners(box, corners);
    Vector3f minimum(kInfinity, kInfinity, kInfinity), maximum(-kInfinity, -kInfinity, -kInfinity);
    for (const Vector3f& corner : corners)
        AccumulateMinMax(matrix.MultiplyPoint3(corner), minimum, maximum);
    out.m_Min = minimum;
    out.m_Max = maximum;
}

// Takes the box into the space of a frame given by position and rotation, without scale. The
// conjugate undoes the rotation only for a unit quaternion.
void InverseTransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out)
{
    Matrix3x3f r;
    QuaternionToMatrix3x3(Conjugate(rotation), r);
    const Vector3f& e = box.m_Extent;
    Vector3f extent;
    for (int row = 0; row < 3; ++row)
        extent[row] = std::fabs(r.Get(row, 0) * e.x) + std::fabs(r.Get(row, 1) * e.y) + std::fabs(r.Get(row, 2) * e.z);
    // The position comes off before the rotation is undone, the reverse of the order in which the
    // frame is applied; the extent above needs no translation.
    const Vector3f center = r.MultiplyVector3(box.m_Center - position);
    out.m_Center = center;
    out.m_Extent = extent;
}

// Shared faces count as inside. The negated condition makes a NaN bound fail the test.
bool IsAABBInside(const AABB& inner, const AABB& outer)
{
    const Vector3f innerMin = inner.GetMin(), innerMax = inner.GetMax();
    const Vector3f outerMin = outer.GetMin(), outerMax = outer.GetMax();
    for (int axis = 0; axis < 3; ++axis)
        if (!(innerMin[axis] >= outerMin[axis] && innerMax[axis] <= outerMax[axis]))
            return false;
    return true;
}

// Boxes overlap when, on every axis, their centres are closer than the sum of their half-extents.
// The comparison is strict, so boxes that only touch do not intersect, and neither do two
// zero-size boxes at the same point.
bool IntersectAABBAABB(const AABB& a, const AABB& b)
{
    for (int axis = 0; axis < 3; ++axis)
        if (!(std::fabs(b.m_Center[axis] - a.m_Center[axis]) < a.m_Extent[axis] + b.m_Extent[axis]))
            return false;
    return true;
}

// As IntersectAABBAABB, but touching faces count: centres 3 apart with half-extents 1 and 2
// intersect here and not there.
bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b)
{
    for (int axis = 0; axis < 3; ++axis)
        if (!(std::fabs(b.m_Center[axis] - a.m_Center[axis]) <= a.m_Extent[axis] + b.m_Extent[axis]))
            return false;
    return true;
}

// Looks for an axis that separates the boxes; touching faces do not separate them.
bool IntersectMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b)
{
    for (int axis = 0; axis < 3; ++axis)
        if (a.m_Min[axis] > b.m_Max[axis] || a.m_Max[axis] < b.m_Min[axis])
            return false;
    return true;
}

// Boxes that only touch give a result of zero thickness on that axis. Without an intersection out
// is left as it was.
bool GetMinMaxAABBIntersection(const MinMaxAABB& a, const MinMaxAABB& b, MinMaxAABB& out)
{
    if (!IntersectMinMaxAABB(a, b))
        return false;
    for (int axis = 0; axis < 3; ++axis)
    {
        out.m_Min[axis] = std::max(a.m_Min[axis], b.m_Min[axis]);
        out.m_Max[axis] = std::min(a.m_Max[axis], b.m_Max[axis]);
    }
    return true;
}

// Strict, so a sphere that just touches the box misses, and one of radius 0 misses even from
// inside.
bool IntersectAABBSphere(const AABB& box, const Sphere& sphere)
{
    return SqrDistancePointAABB(sphere.m_Center, box) < sphere.m_Radius * sphere.m_Radius;
}

// Bit 1 of transformKind (value 2) selects the world-space path. Without it, 0 means the axes
// already have unit length, and other values take the scale from the first axis alone, so the
// three axes must then be perpendicular and equally long.
bool IntersectTransformedAABBSphere(const AABB& box, const Matrix4x4f& matrix, int transformKind,
                                    const Sphere& sphere)
{
    const float radius = sphere.m_Radius;
    if ((transformKind & 2) == 0)
    {
        // Rotation, translation and at most a uniform scale: take the sphere into the box's space.
        const float f = transformKind != 0 ? 1.0f / Magnitude(matrix.GetAxis(0)) : 1.0f;
        const Vector3f offset = sphere.m_Center - matrix.GetAxis(3);
        // Each dot product carries the scale once from the axis and once from the offset, hence
        // the division by its square. With scale 2 and an offset of 4 along the axis, 8 * 0.25 = 2
        // local units.
        const Vector3f localCenter =
            Vector3f(Dot(offset, matrix.GetAxis(0)), Dot(offset, matrix.GetAxis(1)), Dot(offset, matrix.GetAxis(2))) *
            (f * f);
        const float localRadius = radius * f;
        return SqrDistancePointAABB(localCenter, box) < localRadius * localRadius;
    }

    // Non-uniform or mirrored: measure the gap along the box's own axes in world space.
    const Vector3f v = sphere.m_Center - matrix.MultiplyPoint3(box.m_Center);
    // A box centre inside the sphere settles the matter before any axis is measured.
    if (SqrMagnitude(v) < radius * radius)
        return true;

    Vector3f axes[3];
    float lengths[3];
    for (int j = 0; j < 3; ++j)
    {
        axes[j] = matrix.GetAxis(j);
        lengths[j] = Magnitude(axes[j]);
        // An axis of zero length stays a zero vector, which keeps a division by zero out of the
        // dot products below.
        if (lengths[j] > 0.0f)
            axes[j] = axes[j] / lengths[j];
    }
    // The largest cosine between two axes, as they now have unit length; 0 means all are
    // perpendicular.
    const float skew = std::max(std::fabs(Dot(axes[0], axes[1])),
                                std::max(std::fabs(Dot(axes[1], axes[2])), std::fabs(Dot(axes[2], axes[0]))));
    if (skew > 1e-4f)
    {
        // A skewed box: its faces are not perpendicular to its axes, so use the face normals,
        // the rows of the inverse of the axis matrix.
        Matrix4x4f basis;
        basis.SetBasis(axes[0], axes[1], axes[2]);
        Matrix4x4f inverse;
        basis.InvertAffine(inverse);
        inverse.Transpose();
        float largestGap = 0.0f;
        for (int j = 0; j < 3; ++j)
        {
            Vector3f normal = inverse.GetAxis(j);
            const float length = Magnitude(normal);
            normal = length > 1e-5f ? normal / length : Vector3f(0.0f, 0.0f, 0.0f);
            // Each normal is perpendicular to the other two axes, so only axis j adds to the box's
            // half-width along it.
            const float halfLength = box.m_Extent[j] * Dot(matrix.GetAxis(j), normal);
            const float gap = std::max(0.0f, std::fabs(Dot(v, normal)) - std::fabs(halfLength));
            // The normals of a skewed box are not perpendicular to each other, so their gaps
            // cannot be summed as squares. The largest one never exceeds the true distance: a
            // false result is certain, while a true one can be a near miss past an edge or corner.
            largestGap = std::max(largestGap, gap);
        }
        return largestGap < radius;
    }

    // Perpendicular axes make the gaps the legs of a right triangle, so their squares add up to
    // the squared distance.
    float sum = 0.0f;
    for (int j = 0; j < 3; ++j)
    {
        const float halfLength = box.m_Extent[j] * lengths[j];
        const float gap = std::max(0.0f, std::fabs(Dot(v, axes[j])) - std::fabs(halfLength));
        sum += gap * gap;
    }
    return sum < radius * radius;
}

// One plane with the whole box behind it is enough to reject. With no planes the box passes.
bool IntersectAABBPlaneBounds(const AABB& box, const Plane* planes, int planeCount)
{
    for (int i = 0; i < planeCount; ++i)
        if (PlaneBoxReach(planes[i], box) < 0.0f)
            return false;
    return true;
}

bool IntersectAABBFrustum(const AABB& box, const Plane frustum[6])
{
    return IntersectAABBPlaneBounds(box, frustum, 6);
}

// Bit i enables planes[i], and the pointer advances for cleared bits too, so the array must reach
// the highest set bit. Mask 5 tests planes 0 and 2 and stops at bit value 8; mask 0 tests nothing
// and passes.
bool IntersectAABBPlaneBoundsMasked(const AABB& box, const Plane* planes, unsigned int planeMask)
{
    const Plane* plane = planes;
    // The bit value is widened so that a mask with bit 31 set still ends the walk.
    for (unsigned long long bit = 1; bit <= planeMask; bit <<= 1, ++plane)
        if ((planeMask & bit) != 0 && PlaneBoxReach(*plane, box) < 0.0f)
            return false;
    return true;
}

// Packs the planes by component, four to a group, and returns the count rounded up to a multiple
// of four. out needs room for that count divided by 4.
int PrepareOptimizedPlanes(const Plane* planes, int planeCount, OptimizedPlaneGroup* out)
{
    if (planeCount < 1)
        return 0;
    const int rounded = (planeCount + 3) & ~3;
    for (int group = 0; group < rounded / 4; ++group)
    {
        OptimizedPlaneGroup& g = out[group];
        for (int lane = 0; lane < 4; ++lane)
        {
            // Spare lanes repeat the last plane, which cannot change the outcome of a test. Six
            // planes give a count of 8, with the sixth also in the last two lanes.
            const Plane& p = planes[std::min(group * 4 + lane, planeCount - 1)];
            g.normalX[lane] = p.m_Normal.x;
            g.normalY[lane] = p.m_Normal.y;
            g.normalZ[lane] = p.m_Normal.z;
            g.distance[lane] = p.m_Distance;
        }
    }
    return rounded;
}

// The lanes add in the same order in both forms, so SSE and scalar builds agree bit for bit.
bool IntersectAABBOptimizedPlanes(const AABB& box, const OptimizedPlaneGroup* planes, int roundedCount)
{
    const Vector3f& c = box.m_Center;
    const Vector3f& e = box.m_Extent;
#if ORVEX_MATH_SSE
    const __m128 cx = _mm_set1_ps(c.x), cy = _mm_set1_ps(c.y), cz = _mm_set1_ps(c.z);
    const __m128 ex = _mm_set1_ps(e.x), ey = _mm_set1_ps(e.y), ez = _mm_set1_ps(e.z);
    // Clearing the sign bit gives the absolute value of each lane.
    const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128 zero = _mm_setzero_ps();
    for (int group = 0; group < roundedCount / 4; ++group)
    {
        const OptimizedPlaneGroup& g = planes[group];
        const __m128 nx = _mm_loadu_ps(g.normalX), ny = _mm_loadu_ps(g.normalY), nz = _mm_loadu_ps(g.normalZ);
        const __m128 d = _mm_loadu_ps(g.distance);
        const __m128 s = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(nx, cx), d), _mm_mul_ps(ny, cy)), _mm_mul_ps(nz, cz));
        const __m128 r = _mm_add_ps(_mm_add_ps(_mm_mul_ps(ex, _mm_and_ps(nx, absMask)), _mm_mul_ps(ey, _mm_and_ps(ny, absMask))),
                                    _mm_mul_ps(ez, _mm_and_ps(nz, absMask)));
        // A set bit marks a lane whose plane has the whole box behind it; one is enough to reject.
        if (_mm_movemask_ps(_mm_cmplt_ps(_mm_add_ps(s, r), zero)) != 0)
            return false;
    }
#else
    for (int group = 0; group < roundedCount / 4; ++group)
    {
        const OptimizedPlaneGroup& g = planes[group];
        bool outside = false;
        for (int lane = 0; lane < 4; ++lane)
        {
            const float s = g.normalX[lane] * c.x + g.distance[lane] + g.normalY[lane] * c.y + g.normalZ[lane] * c.z;
            const float r = e.x * std::fabs(g.normalX[lane]) + e.y * std::fabs(g.normalY[lane]) +
                            e.z * std::fabs(g.normalZ[lane]);
            outside |= (s + r) < 0.0f;
        }
        if (outside)
            return false;
    }
#endif
    return true;
}

// Compares signed distances with the radius directly, so the normals must have unit length. A
// sphere that just touches a plane from behind passes.
bool IntersectSphereOptimizedPlanes(const Sphere& sphere, const OptimizedPlaneGroup* planes, int roundedCount)
{
    const Vector3f& c = sphere.m_Center;
#if ORVEX_MATH_SSE
    const __m128 cx = _mm_set1_ps(c.x), cy = _mm_set1_ps(c.y), cz = _mm_set1_ps(c.z);
    const __m128 limit = _mm_set1_ps(-sphere.m_Radius);
    for (int group = 0; group < roundedCount / 4; ++group)
    {
        const OptimizedPlaneGroup& g = planes[group];
        const __m128 nx = _mm_loadu_ps(g.normalX), ny = _mm_loadu_ps(g.normalY), nz = _mm_loadu_ps(g.normalZ);
        const __m128 d = _mm_loadu_ps(g.distance);
        const __m128 s = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(nx, cx), d), _mm_mul_ps(ny, cy)), _mm_mul_ps(nz, cz));
        if (_mm_movemask_ps(_mm_cmplt_ps(s, limit)) != 0)
            return false;
    }
#else
    for (int group = 0; group < roundedCount / 4; ++group)
    {
        const OptimizedPlaneGroup& g = planes[group];
        bool outside = false;
        for (int lane = 0; lane < 4; ++lane)
        {
            const float s = g.normalX[lane] * c.x + g.distance[lane] + g.normalY[lane] * c.y + g.normalZ[lane] * c.z;
            outside |= s < -sphere.m_Radius;
        }
        if (outside)
            return false;
    }
#endif
    return true;
}

// Of the planes the point is behind, the one closest to it gives the result: distances -3, -1 and
// 2 return 1. A point behind none returns 0.
float DistanceOutsidePlanes(const Vector3f& point, const Plane* planes, int planeCount)
{
    float nearestBehind = -kInfinity;
    bool behindAny = false;
    for (int i = 0; i < planeCount; ++i)
    {
        const float distance = planes[i].GetDistanceToPoint(point);
        if (distance < 0.0f)
        {
            behindAny = true;
            nearestBehind = std::max(nearestBehind, distance);
        }
    }
    // Without the flag, a point behind no plane would return infinity, the negated start value.
    return behindAny ? -nearestBehind : 0.0f;
}

// t counts in lengths of the ray direction. A nearly parallel ray leaves outT alone, but a plane
// at or behind the origin returns false with outT already written.
bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& outT)
{
    const float denominator = Dot(plane.m_Normal, ray.m_Direction);
    if (std::fabs(denominator) <= 1e-6f)
        return false;
    const float t = (-Dot(plane.m_Normal, ray.m_Origin) - plane.m_Distance) / denominator;
    outT = t;
    return t > 0.0f;
}

// Both end points count as hits. From height 1 to height -3 over the plane y = 0, m is -4 and t is
// 0.25. out is written only on a hit.
bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& out)
{
    const Vector3f ab = b - a;
    const float m = Dot(plane.m_Normal, ab);
    if (std::fabs(m) <= 1e-6f)
        return false;
    const float t = (-Dot(plane.m_Normal, a) - plane.m_Distance) / m;
    if (t < 0.0f || t > 1.0f)
        return false;
    out = a + ab * t;
    return true;
}

// The Möller–Trumbore test: solves for the distance t and the weights u of b and v of c without
// first building the triangle's plane. outT is written only on a hit.
bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float& outT)
{
    const Vector3f e1 = b - a;
    const Vector3f e2 = c - a;
    const Vector3f p = Cross(ray.m_Direction, e2);
    const float det = Dot(e1, p);
    // Taking the absolute value accepts hits from both faces and rejects only rays nearly parallel
    // to the triangle, along with degenerate triangles.
    if (std::fabs(det) < 1e-6f)
        return false;
    const Vector3f s = ray.m_Origin - a;
    const float u = Dot(s, p) / det;
    if (u < 0.0f || u > 1.0f)
        return false;
    const Vector3f q = Cross(s, e1);
    const float v = Dot(ray.m_Direction, q) / det;
    // The weight of a is 1 - u - v, so a sum above 1 lies beyond the edge from b to c. Points on
    // an edge count as hits.
    if (v < 0.0f || u + v > 1.0f)
        return false;
    const float t = Dot(e2, q) / det;
    if (t < 0.0f)
        return false;
    outT = t;
    return true;
}

bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    float t;
    return IntersectRayTriangle(ray, a, b, c, t);
}

// The cross product's length is the area of the parallelogram on two edges, twice the triangle's;
// corners on one line give 0.
float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return 0.5f * Magnitude(Cross(b - a, c - a));
}
