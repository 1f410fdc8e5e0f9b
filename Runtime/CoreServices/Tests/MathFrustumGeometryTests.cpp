/*
 * Compares frustum, sphere, polygon and box helpers with answers worked out separately, in double
 * precision or by hand. MakeCamera builds a clip-to-world matrix in double; ToFloat narrows it for
 * the code under test, while ProjectDouble uses the unrounded one for the expected corners.
 * Circumspheres are checked against a linear solve, and extruded points against a slab
 * intersection. Frustums, slices and boxes share one corner order, so an index means the same
 * place on all three.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/CoreServices/Math/FrustumGeometry.h"
#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/CoreServices/Tests/MathDoubleReference.h"

using namespace MathReference;

namespace
{
// Near face first, then the far face in the same x and y order, so corners i and i + 4 end the
// same side edge. The slice checks rely on that pairing.
const Vector3f kClipCorners[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                  {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};

// Gauss-Jordan inverse in double precision with partial pivoting.
Mat4 Inverse(Mat4 a)
{
    Mat4 r = Identity4();
    for (int column = 0; column < 4; ++column)
    {
        // Taking the largest remaining entry avoids dividing by a zero or tiny pivot when an
        // invertible matrix has one on its diagonal.
        int pivot = column;
        for (int row = column + 1; row < 4; ++row)
            if (std::fabs(a.m[row][column]) > std::fabs(a.m[pivot][column]))
                pivot = row;
        std::swap(a.m[column], a.m[pivot]);
        std::swap(r.m[column], r.m[pivot]);
        // Held in a variable because the loop overwrites the pivot with 1 at k == column; later
        // entries would otherwise be divided by 1. f below is kept for the same reason.
        const double p = a.m[column][column];
        for (int k = 0; k < 4; ++k)
        {
            a.m[column][k] /= p;
            r.m[column][k] /= p;
        }
        for (int row = 0; row < 4; ++row)
        {
            if (row == column)
                continue;
            const double f = a.m[row][column];
            for (int k = 0; k < 4; ++k)
            {
                a.m[row][k] -= f * a.m[column][k];
                r.m[row][k] -= f * r.m[column][k];
            }
        }
    }
    return r;
}

Matrix4x4f ToFloat(const Mat4& m)
{
    Matrix4x4f f;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            f.Get(row, column) = float(m.m[row][column]);
    return f;
}

Vec3 ProjectDouble(const Mat4& m, const Vector3f& p)
{
    double out[4];
    for (int row = 0; row < 4; ++row)
        out[row] = m.m[row][0] * p.x + m.m[row][1] * p.y + m.m[row][2] * p.z + m.m[row][3];
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

double DistanceTo(const Vector3f& p, const Vec3& c)
{
    return std::sqrt((p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) + (p.z - c.z) * (p.z - c.z));
}

// The circumcentre from the three linear equations 2 (Pi - P0) · C = |Pi|² - |P0|², solved by
// Cramer's rule in double.
Vec3 ReferenceCircumcenter(const Vector3f p[4])
{
    double a[3][3], b[3];
    for (int i = 0; i < 3; ++i)
    {
        const Vector3f& q = p[i + 1];
        a[i][0] = 2.0 * (double(q.x) - p[0].x);
        a[i][1] = 2.0 * (double(q.y) - p[0].y);
        a[i][2] = 2.0 * (double(q.z) - p[0].z);
        // Widened before squaring, so the squares carry no float rounding into a difference that
        // can be small.
        b[i] = (double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z) -
               (double(p[0].x) * p[0].x + double(p[0].y) * p[0].y + double(p[0].z) * p[0].z);
    }
    auto det3 = [](double m[3][3]) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    const double d = det3(a);
    double result[3];
    for (int k = 0; k < 3; ++k)
    {
        double m[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m[i][j] = j == k ? b[i] : a[i][j];
        result[k] = det3(m) / d;
    }
    return {result[0], result[1], result[2]};
}

// A perspective camera at (1, 2, 3) looking along a tilted axis, as the clip-to-world matrix
// light set-up hands in, with its double-precision twin.
void MakeCamera(Mat4& clipToWorld)
{
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.5f, 0.5f, 40.0f);
    Matrix4x4f cameraToWorld;
    cameraToWorld.SetTR(Vector3f(1, 2, 3), Normalize(Quaternionf(0.1f, 0.3f, -0.2f, 0.9f)));
    const Mat4 worldToClip = Multiply(FromMatrix(projection), Inverse(FromMatrix(cameraToWorld)));
    // Inverting in double keeps the reference free of the rounding that ToFloat adds to the matrix
    // under test.
    clipToWorld = Inverse(worldToClip);
}
}

TEST(FrustumGeometry, CornersFollowTheClipCubeOrder)
{
    Vector3f corners[8];
    GetFrustumCornersFromMatrix(Matrix4x4f(), corners);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], kClipCorners[i]) << i;

    Matrix4x4f flat;
    // Zeroing this element makes w zero for all eight corners.
    flat.Get(3, 3) = 0.0f;
    GetFrustumCornersFromMatrix(flat, corners);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], Vector3f(0, 0, 0)) << "a zero w cannot be divided by: " << i;

    Mat4 clipToWorld;
    MakeCamera(clipToWorld);
    GetFrustumCornersFromMatrix(ToFloat(clipToWorld), corners);
    for (int i = 0; i < 8; ++i)
        EXPECT_LT(DistanceTo(corners[i], ProjectDouble(clipToWorld, kClipCorners[i])), 1e-3) << i;
}

TEST(FrustumGeometry, SlicesInterpolateBetweenTheFaces)
{
    Mat4 clipToWorld;
    MakeCamera(clipToWorld);
    Vector3f corners[8], slice[8];
    GetFrustumCornersFromMatrix(ToFloat(clipToWorld), corners);

    GetFrustumSliceCorners(corners, slice, 0.0f, 1.0f);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(slice[i], corners[i]) << "fractions 0 and 1 reproduce the frustum: " << i;

    GetFrustumSliceCorners(corners, slice, 0.25f, 0.5f);
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f& n = corners[i];
        const Vector3f& f = corners[i + 4];
        // Both fractions are measured from the original near corner along the same edge: 0.25 for
        // the slice's near corner and 0.5 for its far one, not 0.5 of what is left.
        const Vec3 nearExpected{n.x + 0.25 * (double(f.x) - n.x), n.y + 0.25 * (double(f.y) - n.y), n.z + 0.25 * (double(f.z) - n.z)};
        const Vec3 farExpected{n.x + 0.5 * (double(f.x) - n.x), n.y + 0.5 * (double(f.y) - n.y), n.z + 0.5 * (double(f.z) - n.z)};
        EXPECT_LT(DistanceTo(slice[i], nearExpected), 1e-5) << i;
        EXPECT_LT(DistanceTo(slice[i + 4], farExpected), 1e-5) << i;
    }
}

TEST(FrustumGeometry, CircumsphereMatchesDoubleReference)
{
    TestRandom random;
    for (int trial = 0; trial < 100; ++trial)
    {
        Vector3f p[4];
        for (Vector3f& q : p)
            q = Vector3f(random.Next(-10, 10), random.Next(-10, 10), random.Next(-10, 10));
        const Vec3 c = ReferenceCircumcenter(p);
        const double r = DistanceTo(p[0], c);
        if (r > 100)
            continue;  // nearly coplanar draws: the reference itself is poorly conditioned
        Vector3f center;
        float radius;
        CalculateCircumsphere(p, center, radius);
        EXPECT_LT(DistanceTo(center, c), 1e-3 * r) << "trial " << trial;
        EXPECT_NEAR(radius, r, 1e-3 * r) << "trial " << trial;
    }
}

// Each of the three ways the slice sphere can be chosen must hold the whole slice.
TEST(FrustumGeometry, SliceSphereHoldsEverySliceCorner)
{
    Mat4 clipToWorld;
    MakeCamera(clipToWorld);
    Vector3f corners[8], slice[8];
    GetFrustumCornersFromMatrix(ToFloat(clipToWorld), corners);
    const float fractions[][2] = {{0.0f, 0.02f}, {0.0f, 0.3f}, {0.3f, 1.0f}, {0.9f, 1.0f}};
    for (const auto& f : fractions)
    {
        GetFrustumSliceCorners(corners, slice, f[0], f[1]);
        Vector3f center;
        float radius;
        CalculateFrustumSliceBoundingSphere(slice, center, radius);
        // The sphere may pass exactly through a corner, so a small relative slack allows for
        // rounding.
        for (int i = 0; i < 8; ++i)
            EXPECT_LE(Magnitude(slice[i] - center), radius * (1 + 1e-4f)) << f[0] << "-" << f[1] << " corner " << i;
    }

    // The three ways, each on a slice built to take it: only corners 0, 3, 5 and 7 are read.
    struct Case
    {
        const char* what;
        Vector3f c0, c3, c5, c7;
        Vector3f center;
        float radius;
    };
    // Case one: corners 5 and 7 are 2 * sqrt(200) apart, and corner 0 lies about 1.01 from their
    // midpoint, well inside. Case two: corners 0 and 3 give radius 10, and corner 5 is about 1.42
    // away. Case three: the far diagonal gives radius 1.41 with corner 0 at 2.45, the near edge
    // gives 1 with corner 5 at 3, so neither holds and the sphere through all four is expected.
    const Case cases[] = {
        {"far diagonal holds the near corners", {-0.1f, -0.1f, 0}, {-0.1f, 0.1f, 0}, {10, -10, 1}, {-10, 10, 1},
         {0, 0, 1}, std::sqrt(200.0f)},
        {"near edge holds the far corners", {-1, -10, 0}, {-1, 10, 0}, {0, -0.1f, 1}, {-0.1f, 0.1f, 1}, {-1, 0, 0}, 10.0f},
        {"cube corners need the circumsphere", {-1, -1, -1}, {-1, 1, -1}, {1, -1, 1}, {-1, 1, 1}, {0, 0, 0},
         std::sqrt(3.0f)},
    };
    for (const Case& c : cases)
    {
        Vector3f input[8];
        input[0] = c.c0;
        input[3] = c.c3;
        input[5] = c.c5;
        input[7] = c.c7;
        Vector3f center;
        float radius;
        CalculateFrustumSliceBoundingSphere(input, center, radius);
        EXPECT_LT(Magnitude(center - c.center), 1e-5f) << c.what;
        EXPECT_NEAR(radius, c.radius, 1e-5f) << c.what;
    }
}

TEST(FrustumGeometry, PyramidCornersAreApexThenBase)
{
    Matrix4x4f m;
    m.SetTR(Vector3f(5, 0, 0), Quaternionf(0, 0, 0, 1));
    Vector3f corners[5];
    GetPyramidCorners(m, corners, 4.0f, 2.0f);
    // The apex is the matrix's translation. The base lies 4 along z with half-width 2, so x runs
    // from 5 - 2 = 3 to 5 + 2 = 7.
    EXPECT_EQ(corners[0], Vector3f(5, 0, 0));
    EXPECT_EQ(corners[1], Vector3f(3, -2, 4));
    EXPECT_EQ(corners[2], Vector3f(7, -2, 4));
    EXPECT_EQ(corners[3], Vector3f(7, 2, 4));
    EXPECT_EQ(corners[4], Vector3f(3, 2, 4));
}

TEST(FrustumGeometry, ClipPolygonByPlane)
{
    const Vector3f square[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    Vector3f kept[8];
    Vector3f cuts[8];

    // Wholly inside: the same polygon, rotated by one point, and no cut point.
    int keptCount = -1, cutCount = 0;
    EXPECT_TRUE(ClipPolygonByPlane(4, square, Plane(0, 0, 1, 0), keptCount, kept, cutCount, cuts));
    ASSERT_EQ(keptCount, 4);
    EXPECT_EQ(cutCount, 0);
    // The output follows the edges and takes their end points, so edge 0-1 puts square[1] first
    // and square[0] comes last.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(kept[i], square[(i + 1) % 4]) << i;

    // Cut at x = 0 keeping x >= 0; the cut count keeps growing from what it held.
    cutCount = 3;
    EXPECT_TRUE(ClipPolygonByPlane(4, square, Plane(1, 0, 0, 0), keptCount, kept, cutCount, cuts));
    ASSERT_EQ(keptCount, 4);
    // Edge 0-1 enters the kept side and gives its cut (0, -1, 0) and its end point, edge 1-2 gives
    // (1, 1, 0), edge 2-3 leaves and gives the cut (0, 1, 0), and edge 3-0 lies outside and gives
    // nothing.
    const Vector3f expected[4] = {{0, -1, 0}, {1, -1, 0}, {1, 1, 0}, {0, 1, 0}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(kept[i], expected[i]) << i;
    // Two cuts are added to the 3 already counted and written to slots 3 and 4. Cuts can thus be
    // gathered over several calls, and the caller must set the count before the first.
    ASSERT_EQ(cutCount, 5);
    EXPECT_EQ(cuts[3], Vector3f(0, -1, 0));
    EXPECT_EQ(cuts[4], Vector3f(0, 1, 0));

    cutCount = 0;
    EXPECT_FALSE(ClipPolygonByPlane(4, square, Plane(1, 0, 0, -2), keptCount, kept, cutCount, cuts));
    EXPECT_EQ(keptCount, 0);
    EXPECT_EQ(cutCount, 0);
    // Two points enclose no area, so they are refused even though both lie on the plane.
    EXPECT_FALSE(ClipPolygonByPlane(2, square, Plane(0, 0, 1, 0), keptCount, kept, cutCount, cuts));
    EXPECT_EQ(keptCount, 0);
}

TEST(FrustumGeometry, ClippedProjectedBoundsClampOnlyXAndY)
{
    // Two triangles; the plane z >= 0 cuts away the second one's lower half.
    const Vector3f points[6] = {{-3, 0, 1}, {0.5f, 0, 1}, {0, 0.5f, 5}, {0, 0, -2}, {0.5f, 0, 2}, {0, 0.25f, 2}};
    const uint8_t counts[2] = {3, 3};
    // The minimum starts above the maximum because the call widens the bounds it is given, and the
    // first point then sets both ends.
    MinMaxAABB bounds(Vector3f(1e9f, 1e9f, 1e9f), Vector3f(-1e9f, -1e9f, -1e9f));
    CalculateClippedProjectedBounds(points, counts, 2, Plane(0, 0, 1, 0), Matrix4x4f(), bounds);
    // The second triangle's edges meet the plane at (0.25, 0, 0) and (0, 0.125, 0), so its point
    // at z = -2 does not count.
    EXPECT_EQ(bounds.m_Min, Vector3f(-1, 0, 0)) << "x clamped to -1; the cut point sits at z = 0";
    EXPECT_EQ(bounds.m_Max, Vector3f(0.5f, 0.5f, 5)) << "z is never clamped";
}

namespace
{
// The exit of p - t * direction (t >= 0) through the bounds, by slabs in double; false when the
// ray misses.
bool ReferenceExit(const Vector3f& p, const Vector3f& direction, const MinMaxAABB& b, Vec3& out)
{
    // Starting enter at zero restricts the ray to t >= 0.
    double enter = 0, exit = 1e30;
    const double d[3] = {-double(direction.x), -double(direction.y), -double(direction.z)};
    for (int axis = 0; axis < 3; ++axis)
    {
        // A ray parallel to this pair of faces does not cross them, so it misses if it starts
        // outside; this also avoids dividing by zero.
        if (d[axis] == 0)
        {
            if (p[axis] < b.m_Min[axis] || p[axis] > b.m_Max[axis])
                return false;
            continue;
        }
        double t0 = (b.m_Min[axis] - double(p[axis])) / d[axis], t1 = (b.m_Max[axis] - double(p[axis])) / d[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::fmax(enter, t0);
        exit = std::fmin(exit, t1);
    }
    // The slabs' intervals must overlap: the last entry may not come after the first exit.
    if (enter > exit)
        return false;
    out = {p.x + d[0] * exit, p.y + d[1] * exit, p.z + d[2] * exit};
    return true;
}

bool InsideBounds(const Vector3f& p, const MinMaxAABB& b, float tolerance)
{
    for (int axis = 0; axis < 3; ++axis)
        if (p[axis] < b.m_Min[axis] - tolerance || p[axis] > b.m_Max[axis] + tolerance)
            return false;
    return true;
}

void MakeBoxCorners(const MinMaxAABB& box, Vector3f corners[8])
{
    for (int i = 0; i < 8; ++i)
    {
        // The sign of a clip coordinate picks the minimum or maximum, which gives the box the
        // frustum's corner order.
        const Vector3f& c = kClipCorners[i];
        corners[i] = Vector3f(c.x < 0 ? box.m_Min.x : box.m_Max.x, c.y < 0 ? box.m_Min.y : box.m_Max.y,
                              c.z < 0 ? box.m_Min.z : box.m_Max.z);
    }
}
}

TEST(FrustumGeometry, BoxInsideBoundsKeepsItsFacesAndExtrudesEveryPoint)
{
    const MinMaxAABB bounds(Vector3f(-10, -10, -10), Vector3f(10, 10, 10));
    Vector3f corners[8];
    MakeBoxCorners(MinMaxAABB(Vector3f(-1, -2, -3), Vector3f(1, 2, 3)), corners);
    const Vector3f direction(0.3f, -1.0f, 0.2f);
    dynamic_array<Vector3f> points(kMemTempAlloc);
    ClipBoxAndExtrudeToBounds(corners, direction, bounds, points);
    ASSERT_EQ(points.size(), 48u) << "six faces of four points, each followed by its extrusion";
    for (size_t i = 0; i < points.size(); i += 2)
    {
        Vec3 expected;
        ASSERT_TRUE(ReferenceExit(points[i], direction, bounds, expected));
        EXPECT_LT(DistanceTo(points[i + 1], expected), 1e-4) << i;
        // Rising from y = -2 to 10 takes t = 12, in which x moves by -3.6 and z by -2.4. The
        // points stay well clear of the side faces over that distance, so they leave through the
        // top.
        EXPECT_NEAR(points[i + 1].y, 10.0, 1e-4) << "a light shining down pushes points to the top of the bounds";
    }
}

TEST(FrustumGeometry, BoxCrossingBoundsIsCutToThem)
{
    const MinMaxAABB bounds(Vector3f(0, 0, 0), Vector3f(4, 4, 4));
    Vector3f corners[8];
    // Shares x 0 to 2, y 1 to 3 and z 1 to 4 with the bounds, so its faces at x = -1 and z = 6
    // fall outside.
    MakeBoxCorners(MinMaxAABB(Vector3f(-1, 1, 1), Vector3f(2, 3, 6)), corners);
    // Along an axis, so that the extrusion uses the parallel-slab rule on the other two.
    const Vector3f direction(0, 0, 1);
    dynamic_array<Vector3f> points(kMemTempAlloc);
    ClipBoxAndExtrudeToBounds(corners, direction, bounds, points);
    ASSERT_FALSE(points.empty());
    ASSERT_EQ(points.size() % 2, 0u);
    bool sawCorner = false;
    for (size_t i = 0; i < points.size(); i += 2)
    {
        EXPECT_TRUE(InsideBounds(points[i], bounds, 1e-5f)) << i;
        EXPECT_TRUE(points[i].x >= -1e-5f && points[i].x <= 2 + 1e-5f && points[i].z <= 4 + 1e-5f) << i;
        EXPECT_EQ(points[i + 1], Vector3f(points[i].x, points[i].y, 0)) << "pushed back to min z: " << i;
        sawCorner |= points[i] == Vector3f(2, 1, 1);
    }
    EXPECT_TRUE(sawCorner) << "a box corner inside the bounds survives";

    // A box wholly outside leaves what the vector held alone.
    points.clear();
    points.push_back(Vector3f(7, 7, 7));
    MakeBoxCorners(MinMaxAABB(Vector3f(5, 5, 5), Vector3f(6, 6, 6)), corners);
    ClipBoxAndExtrudeToBounds(corners, direction, bounds, points);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], Vector3f(7, 7, 7));
}
