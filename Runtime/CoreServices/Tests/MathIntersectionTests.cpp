/*
 * Checks the plane, box, sphere, ray and triangle tests in two ways. Hand-picked values that sit
 * on or just beside a boundary fix whether touching counts, and seeded-by-default random trials
 * compare the float routines with double-precision references or with simpler routines that apply
 * the same rule. The helpers at the top supply the random matrices, the reference box transform
 * and the reference ray test. Trials too close to a boundary for float and double to agree
 * reliably are skipped in the ray and transformed-box tests. Sentinel values placed in output
 * arguments show whether a failed test left them alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/CoreServices/Tests/MathDoubleReference.h"

using namespace MathReference;

namespace
{
// The arguments are centre and half-extent, so this box runs from -1 to 1 on each axis and is 2
// wide.
const AABB kUnitBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1));

// Builds translation, rotation and scale with no shear. The scale factors stay at 0.2 or more in
// size, so the matrix never flattens a box, and mirroring negates just y, which makes the
// determinant negative.
Matrix4x4f RandomAffine(TestRandom& random, bool mirrored)
{
    Matrix4x4f m;
    const Quaternionf q = Normalize(Quaternionf(random.Next(-1, 1), random.Next(-1, 1), random.Next(-1, 1), random.Next(-1, 1)));
    Vector3f scale(random.Next(0.2f, 3), random.Next(0.2f, 3), random.Next(0.2f, 3));
    if (mirrored)
        scale.y = -scale.y;
    m.SetTRS(Vector3f(random.Next(-10, 10), random.Next(-10, 10), random.Next(-10, 10)), q, scale);
    return m;
}

// Arvo's box transform in double precision: for each output axis, the minimum and maximum of the
// products of the matrix entries with the input box's minimum and maximum.
void ArvoTransform(const AABB& box, const Matrix4x4f& matrix, Vec3& outMin, Vec3& outMax)
{
    const Mat4 m = FromMatrix(matrix);
    const double lo[3] = {double(box.m_Center.x) - box.m_Extent.x, double(box.m_Center.y) - box.m_Extent.y,
                          double(box.m_Center.z) - box.m_Extent.z};
    const double hi[3] = {double(box.m_Center.x) + box.m_Extent.x, double(box.m_Center.y) + box.m_Extent.y,
                          double(box.m_Center.z) + box.m_Extent.z};
    double rmin[3], rmax[3];
    for (int r = 0; r < 3; ++r)
    {
        // Both bounds start at the translation, the fourth column, and then grow by one product
        // pair per input axis.
        rmin[r] = rmax[r] = m.m[r][3];
        for (int c = 0; c < 3; ++c)
        {
            const double a = m.m[r][c] * lo[c], b = m.m[r][c] * hi[c];
            // A negative matrix entry swaps which end of the input gives the smaller product. With
            // an entry of -2 and an input range of 0.5 to 1.5, the products are -1 and -3, so the
            // minimum takes -3 and the maximum -1.
            rmin[r] += std::fmin(a, b);
            rmax[r] += std::fmax(a, b);
        }
    }
    outMin = {rmin[0], rmin[1], rmin[2]};
    outMax = {rmax[0], rmax[1], rmax[2]};
}

// Compares the faces of the box, centre minus and plus extent, with the reference bounds, so an
// error in either the centre or the extent shows up.
void ExpectBoxNear(const AABB& box, const Vec3& minimum, const Vec3& maximum, double tolerance, const char* what)
{
    EXPECT_NEAR(box.m_Center.x - box.m_Extent.x, minimum.x, tolerance) << what;
    EXPECT_NEAR(box.m_Center.y - box.m_Extent.y, minimum.y, tolerance) << what;
    EXPECT_NEAR(box.m_Center.z - box.m_Extent.z, minimum.z, tolerance) << what;
    EXPECT_NEAR(box.m_Center.x + box.m_Extent.x, maximum.x, tolerance) << what;
    EXPECT_NEAR(box.m_Center.y + box.m_Extent.y, maximum.y, tolerance) << what;
    EXPECT_NEAR(box.m_Center.z + box.m_Extent.z, maximum.z, tolerance) << what;
}

// Möller–Trumbore in double precision, edges included, without the determinant cut-off.
bool ReferenceRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, double& t,
                          double& u, double& v)
{
    // Widening to double before the subtraction keeps the difference free of float rounding.
    auto sub = [](const Vector3f& p, const Vector3f& q) { return Vec3{double(p.x) - q.x, double(p.y) - q.y, double(p.z) - q.z}; };
    auto cross = [](const Vec3& p, const Vec3& q) { return Vec3{p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x}; };
    auto dot = [](const Vec3& p, const Vec3& q) { return p.x * q.x + p.y * q.y + p.z * q.z; };
    const Vec3 d{ray.m_Direction.x, ray.m_Direction.y, ray.m_Direction.z};
    const Vec3 e1 = sub(b, a), e2 = sub(c, a);
    const Vec3 p = cross(d, e2);
    // The determinant is zero when the ray runs parallel to the triangle's plane or the triangle
    // has no area; dividing by it would then be meaningless.
    const double det = dot(e1, p);
    if (det == 0)
        return false;
    const Vec3 s = sub(ray.m_Origin, a);
    u = dot(s, p) / det;
    const Vec3 q = cross(s, e1);
    v = dot(d, q) / det;
    t = dot(e2, q) / det;
    // u and v are the weights of b and c, and a has the remaining 1 - u - v. All three must be
    // non-negative for the hit to lie in the triangle, and t must not be negative for it to lie
    // ahead of the origin.
    return u >= 0 && v >= 0 && u + v <= 1 && t >= 0;
}

// One row of the boundary table. The call is stored as a function and runs only in the checking
// loop, where the text names the row that failed.
struct BoundaryCase
{
    const char* what;
    std::function<bool()> test;
    bool expected;
};
}

// The comparisons at the exact boundary are what culling and physics rely on, so they are
// checked together on values that sit exactly on it.
TEST(Intersection, BoundaryCases)
{
    // The box reaches x = 1, where this plane's value is 1 - 1 = 0, and zero still passes. For the
    // next plane the best corner gives 1 - 1.5 = -0.5, so the box is wholly outside.
    const Plane touching(1, 0, 0, -1);  // inside is x >= 1: the unit box touches it from outside
    const Plane beyond(1, 0, 0, -1.5f);
    const BoundaryCase cases[] = {
        {"box touching a plane passes", [&] { return IntersectAABBPlaneBounds(kUnitBox, &touching, 1); }, true},
        {"box short of a plane fails", [&] { return IntersectAABBPlaneBounds(kUnitBox, &beyond, 1); }, false},
        {"no planes pass", [&] { return IntersectAABBPlaneBounds(kUnitBox, &beyond, 0); }, true},
        {"mask 0 passes whatever the planes", [&] { return IntersectAABBPlaneBoundsMasked(kUnitBox, &beyond, 0u); }, true},
        {"mask 1 tests the first plane", [&] { return IntersectAABBPlaneBoundsMasked(kUnitBox, &beyond, 1u); }, false},
        {"sphere at distance 2 only touches", [] { return IntersectAABBSphere(kUnitBox, Sphere(Vector3f(2, 0, 0), 1)); }, false},
        {"sphere at 1.999 overlaps", [] { return IntersectAABBSphere(kUnitBox, Sphere(Vector3f(1.999f, 0, 0), 1)); }, true},
        {"boxes 2 apart fail strict",
         [] { return IntersectAABBAABB(kUnitBox, AABB(Vector3f(2, 0, 0), Vector3f(1, 1, 1))); }, false},
        {"boxes 2 apart pass inclusive",
         [] { return IntersectAABBAABBInclusive(kUnitBox, AABB(Vector3f(2, 0, 0), Vector3f(1, 1, 1))); }, true},
        {"min-max boxes sharing a face overlap",
         [] { return IntersectMinMaxAABB(MinMaxAABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), MinMaxAABB(Vector3f(1, 0, 0), Vector3f(2, 1, 1))); }, true},
        {"a box is inside itself", [] { return IsAABBInside(kUnitBox, kUnitBox); }, true},
        {"a box poking out is not inside",
         [] { return IsAABBInside(AABB(Vector3f(0.5f, 0, 0), Vector3f(1, 1, 1)), kUnitBox); }, false},
        {"segment ending on the plane hits",
         [] { Vector3f p; return IntersectSegmentPlane(Vector3f(-1, 0, 0), Vector3f(0, 0, 0), Plane(1, 0, 0, 0), p); }, true},
        {"segment parallel to the plane misses",
         [] { Vector3f p; return IntersectSegmentPlane(Vector3f(0, 0, 0), Vector3f(0, 1, 0), Plane(1, 0, 0, 0), p); }, false},
        {"ray through a vertex (u = 1, v = 0) hits",
         [] { return IntersectRayTriangle(Ray(Vector3f(1, 0, -1), Vector3f(0, 0, 1)), Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)); }, true},
        {"ray just past the hypotenuse misses",
         [] { return IntersectRayTriangle(Ray(Vector3f(0.51f, 0.51f, -1), Vector3f(0, 0, 1)), Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)); }, false},
        {"ray hits the back face too",
         [] { return IntersectRayTriangle(Ray(Vector3f(0.2f, 0.2f, 1), Vector3f(0, 0, -1)), Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)); }, true},
        {"triangle behind the ray misses",
         [] { return IntersectRayTriangle(Ray(Vector3f(0.2f, 0.2f, 1), Vector3f(0, 0, 1)), Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)); }, false},
    };
    // The rows that use the two planes capture them by reference, so the table has to be run while
    // those locals are alive.
    for (const BoundaryCase& c : cases)
        EXPECT_EQ(c.test(), c.expected) << c.what;

    // The -5 is a sentinel that no expected result equals, which separates a written t from an
    // untouched one. It is set again before the parallel case because the first call overwrites
    // it.
    float t = -5.0f;
    EXPECT_FALSE(IntersectRayPlane(Ray(Vector3f(0, 0, 0), Vector3f(1, 0, 0)), Plane(1, 0, 0, 0), t));
    EXPECT_EQ(t, 0.0f) << "a ray starting on the plane still reports where it met it";
    t = -5.0f;
    EXPECT_FALSE(IntersectRayPlane(Ray(Vector3f(0, 0, 0), Vector3f(0, 1, 0)), Plane(1, 0, 0, 0), t));
    EXPECT_EQ(t, -5.0f) << "a parallel ray leaves t untouched";
    // The origin lies 4 behind the plane x = 1 and the direction covers 2 per unit of t, so t is 4
    // / 2 = 2 rather than the distance 4.
    EXPECT_TRUE(IntersectRayPlane(Ray(Vector3f(-3, 0, 0), Vector3f(2, 0, 0)), Plane(1, 0, 0, -1), t));
    EXPECT_EQ(t, 2.0f) << "t counts in multiples of the unnormalised direction";

    // At the origin these planes give -3, -1 and 5. The expected 1 is the smaller of the two
    // depths, not the larger or their sum. A point in front of the only plane, or an empty plane
    // list, gives 0.
    const Plane behind[] = {Plane(1, 0, 0, -3), Plane(0, 1, 0, -1), Plane(0, 0, 1, 5)};
    EXPECT_EQ(DistanceOutsidePlanes(Vector3f(0, 0, 0), behind, 3), 1.0f) << "3 behind one plane and 1 behind another";
    EXPECT_EQ(DistanceOutsidePlanes(Vector3f(0, 0, 0), behind + 2, 1), 0.0f);
    EXPECT_EQ(DistanceOutsidePlanes(Vector3f(0, 0, 0), behind, 0), 0.0f);
}

// Planes are packed four to a group, one lane each, and the returned count is rounded up to whole
// groups. Six planes fill two groups and give 8, with the spare lanes holding copies of plane 5.
TEST(Intersection, PrepareOptimizedPlanesRepeatsTheLastPlane)
{
    Plane planes[6];
    // Each component carries the plane index plus its own multiple of ten, so a swapped lane or a
    // swapped component gives a wrong number instead of passing by chance.
    for (int i = 0; i < 6; ++i)
        planes[i] = Plane(float(i), float(10 + i), float(20 + i), float(30 + i));
    OptimizedPlaneGroup groups[2];
    EXPECT_EQ(PrepareOptimizedPlanes(planes, 6, groups), 8);
    for (int lane = 0; lane < 4; ++lane)
    {
        // In the second group, lanes 0 and 1 hold planes 4 and 5, and lanes 2 and 3 repeat plane
        // 5.
        const int source = lane < 2 ? 4 + lane : 5;
        EXPECT_EQ(groups[0].normalX[lane], float(lane));
        EXPECT_EQ(groups[1].normalX[lane], float(source));
        EXPECT_EQ(groups[1].normalY[lane], float(10 + source));
        EXPECT_EQ(groups[1].normalZ[lane], float(20 + source));
        EXPECT_EQ(groups[1].distance[lane], float(30 + source));
    }
    // No planes need no group, and exactly four need no padding, so neither count is rounded up.
    EXPECT_EQ(PrepareOptimizedPlanes(planes, 0, groups), 0);
    EXPECT_EQ(PrepareOptimizedPlanes(planes, 4, groups), 4);
}

// The lane-by-lane tests must answer exactly what the plane-by-plane rules answer, for every
// plane count, including the padding lanes of the last group.
TEST(Intersection, OptimizedPlanesAgreeWithPlaneByPlaneTests)
{
    TestRandom random;
    for (int trial = 0; trial < 400; ++trial)
    {
        // Runs through counts 1 to 9, covering every remainder of a division by four. Nine planes
        // round up to 12, which is why three groups are reserved.
        const int count = 1 + trial % 9;
        Plane planes[9];
        for (int i = 0; i < count; ++i)
            planes[i] = Plane(random.Next(-1, 1), random.Next(-1, 1), random.Next(-1, 1), random.Next(-2, 2));
        OptimizedPlaneGroup groups[3];
        const int rounded = PrepareOptimizedPlanes(planes, count, groups);
        const AABB box(Vector3f(random.Next(-2, 2), random.Next(-2, 2), random.Next(-2, 2)),
                       Vector3f(random.Next(0, 1), random.Next(0, 1), random.Next(0, 1)));
        // The packed test receives the rounded count, the other the true one. They can still agree
        // because a repeated plane adds no new condition to a test that all planes must pass.
        EXPECT_EQ(IntersectAABBOptimizedPlanes(box, groups, rounded), IntersectAABBPlaneBounds(box, planes, count))
            << "trial " << trial;

        const Sphere sphere(box.m_Center, box.m_Extent.x);
        bool expected = true;
        // A plane rejects the sphere only when the centre lies more than one radius behind it, so
        // touching passes, and one rejecting plane is enough to fail the whole test.
        for (int i = 0; i < count; ++i)
            expected &= planes[i].GetDistanceToPoint(sphere.m_Center) >= -sphere.m_Radius;
        EXPECT_EQ(IntersectSphereOptimizedPlanes(sphere, groups, rounded), expected) << "trial " << trial;
    }
    // A sphere touching a plane from outside passes; one a hair further fails.
    const Plane plane(1, 0, 0, 0);
    OptimizedPlaneGroup group;
    // A single plane rounds up to one full group, so the calls below also run over three padding
    // lanes.
    const int rounded = PrepareOptimizedPlanes(&plane, 1, &group);
    EXPECT_TRUE(IntersectSphereOptimizedPlanes(Sphere(Vector3f(-1, 0, 0), 1), &group, rounded));
    EXPECT_FALSE(IntersectSphereOptimizedPlanes(Sphere(Vector3f(-1.001f, 0, 0), 1), &group, rounded));
    EXPECT_TRUE(IntersectAABBOptimizedPlanes(AABB(Vector3f(-1, 0, 0), Vector3f(1, 1, 1)), &group, rounded));
    // This sphere lies far behind the plane, so it can pass only because a count of zero tests
    // nothing.
    EXPECT_TRUE(IntersectSphereOptimizedPlanes(Sphere(Vector3f(-9, 0, 0), 1), &group, 0));
}

// Bit i of the mask selects plane i. Only planes 2 and 31 reject the box, so each result depends
// on whether bit 2 or bit 31 is set.
TEST(Intersection, MaskedPlanesTestOnlyTheChosenPlanes)
{
    Plane planes[32];
    for (Plane& p : planes)
        p = Plane(0, 1, 0, 0);   // y >= 0: the unit box straddles it
    planes[2] = Plane(1, 0, 0, -5);   // x >= 5: the box is outside
    planes[31] = Plane(1, 0, 0, -5);
    EXPECT_TRUE(IntersectAABBPlaneBoundsMasked(kUnitBox, planes, 0x3u));
    EXPECT_FALSE(IntersectAABBPlaneBoundsMasked(kUnitBox, planes, 0x4u));
    // This mask has bits 0 to 30 set except bit 2, so it selects only planes that the box
    // straddles.
    EXPECT_TRUE(IntersectAABBPlaneBoundsMasked(kUnitBox, planes, 0x7FFFFFFBu));
    // The highest bit must end the walk rather than overflow the bit value and loop for ever.
    EXPECT_FALSE(IntersectAABBPlaneBoundsMasked(kUnitBox, planes, 0x80000000u));
    EXPECT_TRUE(IntersectAABBPlaneBoundsMasked(kUnitBox, planes, 0x7FFFFFFFu & ~0x4u));
    // The frustum test takes no mask. Starting at plane 0 it meets the rejecting plane 2; starting
    // at plane 3 it must pass, which also shows that it stops before plane 31.
    EXPECT_FALSE(IntersectAABBFrustum(kUnitBox, planes));
    EXPECT_TRUE(IntersectAABBFrustum(kUnitBox, planes + 3));
}

// Sends the same box through three float routines and holds each to the double-precision bounds.
// Odd trials use a mirrored matrix, where a routine that forgot the absolute value of an entry
// would shrink or invert the box.
TEST(Intersection, TransformedBoxesMatchArvosMethod)
{
    TestRandom random;
    for (int trial = 0; trial < 200; ++trial)
    {
        const Matrix4x4f m = RandomAffine(random, trial % 2 == 1);
        const AABB box(Vector3f(random.Next(-3, 3), random.Next(-3, 3), random.Next(-3, 3)),
                       Vector3f(random.Next(0, 2), random.Next(0, 2), random.Next(0, 2)));
        Vec3 lo, hi;
        ArvoTransform(box, m, lo, hi);
        AABB byMatrix, byCorners;
        TransformAABB(box, m, byMatrix);
        TransformAABBByCorners(box, m, byCorners);
        ExpectBoxNear(byMatrix, lo, hi, 1e-4, "TransformAABB");
        ExpectBoxNear(byCorners, lo, hi, 1e-4, "TransformAABBByCorners");
        MinMaxAABB minMax;
        // This routine works on minimum and maximum corners, so the box is converted on the way in
        // and back to centre and extent for the comparison.
        TransformAABBCorners(MinMaxAABB(box), m, minMax);
        ExpectBoxNear(AABB(minMax.GetCenter(), minMax.GetExtent()), lo, hi, 1e-4, "TransformAABBCorners");
    }

    // A mirrored scale gives exactly the extent of its unmirrored twin.
    Matrix4x4f plus, minus;
    plus.SetScale(Vector3f(2, 1, 1));
    // Along x the extent is 0.5 * 2 = 1 for both signs, while the centre moves from 2 to -2. These
    // values are exact in float, so plain equality can be used.
    minus.SetScale(Vector3f(-2, 1, 1));
    const AABB box(Vector3f(1, 2, 3), Vector3f(0.5f, 1, 1.5f));
    AABB a, b;
    TransformAABB(box, plus, a);
    TransformAABB(box, minus, b);
    EXPECT_EQ(a.m_Extent, b.m_Extent);
    EXPECT_EQ(a.m_Extent, Vector3f(1, 1, 1.5f));
    EXPECT_EQ(b.m_Center, Vector3f(-2, 2, 3));
}

// Compares the routine that takes a position and a rotation with an explicit inverse matrix run
// through the reference box transform.
TEST(Intersection, InverseTransformIsTheBoxSeenFromTheFrame)
{
    TestRandom random;
    for (int trial = 0; trial < 100; ++trial)
    {
        const Quaternionf q = Normalize(Quaternionf(random.Next(-1, 1), random.Next(-1, 1), random.Next(-1, 1), random.Next(-1, 1)));
        const Vector3f position(random.Next(-5, 5), random.Next(-5, 5), random.Next(-5, 5));
        const AABB box(Vector3f(random.Next(-3, 3), random.Next(-3, 3), random.Next(-3, 3)),
                       Vector3f(random.Next(0, 2), random.Next(0, 2), random.Next(0, 2)));
        // The world-to-frame matrix in double: R^T (p - position).
        const Mat3 r = QuaternionMatrix(q);
        Matrix4x4f inverse;
        for (int row = 0; row < 3; ++row)
        {
            double t = 0;
            for (int column = 0; column < 3; ++column)
            {
                // The inverse of a rotation is its transpose, hence the swapped row and column.
                // The same loop builds the translation, minus the transposed rotation times the
                // position.
                inverse.Get(row, column) = float(r.m[column][row]);
                t -= r.m[column][row] * position[column];
            }
            inverse.Get(row, 3) = float(t);
        }
        Vec3 lo, hi;
        ArvoTransform(box, inverse, lo, hi);
        AABB local;
        InverseTransformAABB(box, position, q, local);
        ExpectBoxNear(local, lo, hi, 1e-4, "InverseTransformAABB");
    }
}

// Compares the float ray test with the double-precision one on random triangles, checking both the
// verdict and the reported t.
TEST(Intersection, RayTriangleMatchesMollerTrumbore)
{
    TestRandom random;
    int hits = 0;
    for (int trial = 0; trial < 2000; ++trial)
    {
        const Vector3f a(random.Next(-1, 1), random.Next(-1, 1), random.Next(-1, 1));
        const Vector3f b(random.Next(-1, 1), random.Next(-1, 1), random.Next(-1, 1));
        const Vector3f c(random.Next(-1, 1), random.Next(-1, 1), random.Next(-1, 1));
        // Aimed at a point of the triangle's plane around the triangle, from either side, with
        // some rays pointing away, so that hits, misses and rays behind all occur.
        const Vector3f origin(random.Next(-3, 3), random.Next(-3, 3), random.Next(-3, 3));
        // The two edge weights run from -0.3 to 1.1, so a target can fall inside the triangle,
        // past any edge, or beyond the far edge when the weights add up to more than 1.
        const Vector3f target = a + (b - a) * random.Next(-0.3f, 1.1f) + (c - a) * random.Next(-0.3f, 1.1f);
        // The target lies at t = 1 / factor: a factor of 0.5 gives t = 2, and a negative factor
        // puts the triangle behind the ray.
        const Ray ray(origin, (target - origin) * random.Next(-0.5f, 2.0f));
        double t, u, v;
        const bool expected = ReferenceRayTriangle(ray, a, b, c, t, u, v);
        // Skip draws within rounding of an edge, the ray's start or the parallel cut-off.
        const double margin = 1e-3;
        // The first three checks drop hits near one of the triangle's edges, the last drops planes
        // met close to the origin. There, float and double may rightly give different verdicts.
        if (std::fabs(u) < margin || std::fabs(v) < margin || std::fabs(1 - u - v) < margin || std::fabs(t) < margin)
            continue;
        // This is the same determinant that the reference divides by, so nearly parallel rays and
        // very thin triangles are left out.
        if (std::fabs(Dot(Cross(ray.m_Direction, c - a), b - a)) < 1e-4f)
            continue;
        float outT = -1.0f;
        ASSERT_EQ(IntersectRayTriangle(ray, a, b, c, outT), expected) << "trial " << trial;
        if (expected)
        {
            // The tolerance grows with t above 1, because a short direction vector makes t, and
            // its rounding error, large.
            EXPECT_NEAR(outT, t, 1e-3 * std::fmax(1.0, t)) << "trial " << trial;
            ++hits;
        }
        else
        {
            EXPECT_EQ(outT, -1.0f) << "a miss leaves t untouched";
        }
    }
    // Keeps the test from passing on misses alone, since t is compared only for hits.
    EXPECT_GT(hits, 50);
    EXPECT_FLOAT_EQ(TriangleArea(Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(0, 3, 0)), 3.0f);
}

// A sphere against a box carried by a matrix, checked against the exact distance from the
// sphere's centre to the transformed box, computed in double in the box's own frame.
TEST(Intersection, TransformedBoxSphereMatchesExactDistance)
{
    TestRandom random;
    for (int trial = 0; trial < 600; ++trial)
    {
        // Kind 0 has no scale, kind 1 a uniform one and kind 2 a different factor per axis with y
        // mirrored. The value is also passed to the tested routine, so it must match the matrix
        // built below.
        const int kind = trial % 3 == 0 ? 0 : (trial % 3 == 1 ? 1 : 2);
        const Quaternionf q = Normalize(Quaternionf(random.Next(-1, 1), random.Next(-1, 1), random.Next(-1, 1), random.Next(-1, 1)));
        Vector3f scale(1, 1, 1);
        if (kind == 1)
            scale = Vector3f(1, 1, 1) * random.Next(0.3f, 3);
        else if (kind == 2)
            scale = Vector3f(random.Next(0.3f, 3), -random.Next(0.3f, 3), random.Next(0.3f, 3));
        Matrix4x4f m;
        m.SetTRS(Vector3f(random.Next(-4, 4), random.Next(-4, 4), random.Next(-4, 4)), q, scale);
        const AABB box(Vector3f(random.Next(-1, 1), random.Next(-1, 1), random.Next(-1, 1)),
                       Vector3f(random.Next(0.1f, 1), random.Next(0.1f, 1), random.Next(0.1f, 1)));
        const Sphere sphere(Vector3f(random.Next(-8, 8), random.Next(-8, 8), random.Next(-8, 8)), random.Next(0.1f, 4));

        // World offset from the box centre, expressed along the box's unit axes; the box's
        // half-lengths along them are extent * |scale|.
        const Mat3 r = QuaternionMatrix(q);
        const Vector3f worldCenter = m.MultiplyPoint3(box.m_Center);
        const double v[3] = {double(sphere.m_Center.x) - worldCenter.x, double(sphere.m_Center.y) - worldCenter.y,
                             double(sphere.m_Center.z) - worldCenter.z};
        double squared = 0;
        for (int axis = 0; axis < 3; ++axis)
        {
            // Projects the offset onto one column of the rotation, which is the world direction of
            // that box axis.
            const double along = r.m[0][axis] * v[0] + r.m[1][axis] * v[1] + r.m[2][axis] * v[2];
            const double half = double(box.m_Extent[axis]) * std::fabs(scale[axis]);
            // An axis adds distance only for the part beyond the half-length. With 3 along the
            // axis and a half-length of 1 the gap is 2; with 0.4 along it the gap is 0. A centre
            // inside the box therefore ends at distance 0.
            const double gap = std::fmax(0.0, std::fabs(along) - half);
            squared += gap * gap;
        }
        const double distance = std::sqrt(squared);
        // Near-touching pairs are skipped because the strict comparison below could flip on float
        // rounding.
        if (std::fabs(distance - sphere.m_Radius) < 1e-3)
            continue;
        EXPECT_EQ(IntersectTransformedAABBSphere(box, m, kind, sphere), distance < sphere.m_Radius)
            << "trial " << trial << " kind " << kind;
    }
}

TEST(Intersection, SkewedBoxSphereUsesFaceNormals)
{
    // x' = x + y: a unit box becomes a parallelogram slab between the planes y = ±1 (z ±1).
    Matrix4x4f shear;
    // Only the shear term is set; the other entries are expected to be those of the identity
    // matrix.
    shear.Get(0, 1) = 1.0f;
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    // The centre is 0.5 above the face y = 1, so a radius of 0.6 reaches it and 0.4 does not.
    EXPECT_TRUE(IntersectTransformedAABBSphere(box, shear, 2, Sphere(Vector3f(0, 1.5f, 0), 0.6f)));
    EXPECT_FALSE(IntersectTransformedAABBSphere(box, shear, 2, Sphere(Vector3f(0, 1.5f, 0), 0.4f)));
    // (3, 0, 0) lies sqrt(2) beyond the slanted face x - y = 1, though only 1 beyond x = 2, the
    // box's reach along its own x axis.
    EXPECT_FALSE(IntersectTransformedAABBSphere(box, shear, 2, Sphere(Vector3f(3, 0, 0), 1.2f)));
    // A radius of 1.5 exceeds sqrt(2), about 1.414. The 1.2 above lies between 1 and 1.414, so a
    // test using only the reach along x would have accepted it.
    EXPECT_TRUE(IntersectTransformedAABBSphere(box, shear, 2, Sphere(Vector3f(3, 0, 0), 1.5f)));
}

TEST(Intersection, PointBoxDistanceAndCornerOrders)
{
    EXPECT_EQ(SqrDistancePointAABB(Vector3f(0.5f, -0.5f, 0), kUnitBox), 0.0f);
    // The point is 2 beyond the box in x and 1 beyond it in y, so the squared distance is 4 + 1 =
    // 5.
    EXPECT_EQ(SqrDistancePointAABB(Vector3f(3, -2, 0), kUnitBox), 5.0f);

    Vector3f corners[8];
    // The box spans (0, 1, 2) to (2, 3, 4). In the corner index, bit 0 picks the upper x, bit 1
    // the upper y and bit 2 the upper z, so corner 4 differs from corner 0 only in z.
    GetAABBCorners(AABB(Vector3f(1, 2, 3), Vector3f(1, 1, 1)), corners);
    EXPECT_EQ(corners[0], Vector3f(0, 1, 2));
    EXPECT_EQ(corners[1], Vector3f(2, 1, 2));
    EXPECT_EQ(corners[2], Vector3f(0, 3, 2));
    EXPECT_EQ(corners[4], Vector3f(0, 1, 4));
    EXPECT_EQ(corners[7], Vector3f(2, 3, 4));

    GetMinMaxAABBCorners(MinMaxAABB(Vector3f(0, 0, 0), Vector3f(1, 2, 3)), corners);
    // This order walks around the low-z face and then the high-z face. Corner 2 is (1, 2, 0) here
    // but would be (0, 2, 0) in the bit order above, so the two corner arrays cannot be
    // interchanged.
    const Vector3f expected[8] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 3}, {1, 0, 3}, {1, 2, 3}, {0, 2, 3}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], expected[i]) << i;

    // Starts with values that the result cannot contain, so the checks below prove that both
    // corners were written.
    MinMaxAABB overlap(Vector3f(-9, -9, -9), Vector3f(-9, -9, -9));
    EXPECT_TRUE(GetMinMaxAABBIntersection(MinMaxAABB(Vector3f(0, 0, 0), Vector3f(2, 2, 2)),
                                          MinMaxAABB(Vector3f(1, -1, 2), Vector3f(3, 1, 5)), overlap));
    // The result takes the larger minimum and the smaller maximum per axis. In z the boxes share
    // only the plane z = 2, so the overlap has no thickness and still counts.
    EXPECT_EQ(overlap.m_Min, Vector3f(1, 0, 2));
    EXPECT_EQ(overlap.m_Max, Vector3f(2, 1, 2));
    const MinMaxAABB before = overlap;
    // These boxes are apart in z, 0 to 1 against 1.5 to 2. The call must fail and leave the
    // earlier overlap in place.
    EXPECT_FALSE(GetMinMaxAABBIntersection(MinMaxAABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)),
                                           MinMaxAABB(Vector3f(0, 0, 1.5f), Vector3f(1, 1, 2)), overlap));
    EXPECT_EQ(overlap.m_Min, before.m_Min);
    EXPECT_EQ(AABB::zero.m_Center, Vector3f(0, 0, 0));
    EXPECT_EQ(AABB::zero.m_Extent, Vector3f(0, 0, 0));
}
