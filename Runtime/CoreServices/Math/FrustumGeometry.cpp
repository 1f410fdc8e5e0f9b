/*
 * Computes corner points, enclosing spheres and clipped bounds for frusta, pyramids and boxes.
 * Corner arrays of eight share one order, near face first and far face second, and the slice,
 * sphere and box routines all index by it. Polygon work goes through ClipPolygonByPlane, which
 * handles one polygon and one plane; its callers loop over polygons, supply the buffers and then
 * project or extrude the points that remain.
 */
#include "Runtime/CoreServices/Math/FrustumGeometry.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CoreServices/Math/Intersection.h"

namespace
{
// Entries i and i + 4 differ only in z, so they are the two ends of one side edge. Slicing
// interpolates along these pairs, so the order must not change.
const float kCubeCorners[8][3] = {
    {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
    {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1},
};

// (M * (p, 1)).xyz / w, or the origin when w is too small to divide by.
Vector3f ProjectPoint(const Matrix4x4f& m, const Vector3f& p)
{
    // This is the fourth row of the product. With a fourth row of (0, 0, 0, 1) it is 1, and the
    // division changes nothing.
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
    if (std::fabs(w) > 1e-7f)
        return m.MultiplyPoint3(p) / w;
    return Vector3f(0.0f, 0.0f, 0.0f);
}

double Determinant3(double a, double b, double c, double d, double e, double f, double g, double h, double i)
{
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

// Expansion along the first row; rows are m[row][0..3].
double Determinant4(const double m[4][4])
{
    double result = 0.0;
    for (int column = 0; column < 4; ++column)
    {
        double minor[9];
        int k = 0;
        // The minor is rows 1 to 3 without the chosen column, filled row by row, so k ends at 9.
        for (int row = 1; row < 4; ++row)
            for (int c = 0; c < 4; ++c)
                if (c != column)
                    minor[k++] = m[row][c];
        const double cofactor = Determinant3(minor[0], minor[1], minor[2], minor[3], minor[4], minor[5], minor[6],
                                             minor[7], minor[8]);
        result += (column % 2 == 0 ? 1.0 : -1.0) * m[0][column] * cofactor;
    }
    return result;
}

// A list of convex polygons stored point after point, with a count per polygon.
struct PolygonList
{
    // The counts must add up to the number of points, because a polygon is found only by stepping
    // over the counts before it. The box clipper fills both arrays directly and has to keep this
    // true.
    dynamic_array<Vector3f> points{kMemTempAlloc};
    dynamic_array<int> counts{kMemTempAlloc};

    void Clear()
    {
        points.clear();
        counts.clear();
    }
    void Add(const Vector3f* polygon, int count)
    {
        for (int i = 0; i < count; ++i)
            points.push_back(polygon[i]);
        counts.push_back(count);
    }
};

// The ray from p along d leaves the bounds at outExit; false when it misses them.
bool ExitDistanceThroughBounds(const Vector3f& p, const Vector3f& d, const MinMaxAABB& bounds, float& outExit)
{
    // Each axis narrows the interval of ray parameters that lie inside the bounds. Starting at 0
    // ignores what is behind p. For bounds from -1 to 1, p at the origin and d = (0, 0, 2), the z
    // axis gives -0.5 and 0.5, so the exit is 0.5.
    float enter = 0.0f;
    float exit = 1e30f;
    for (int axis = 0; axis < 3; ++axis)
    {
        // A ray parallel to this pair of faces never crosses them, so only the position of p
        // decides, and a division by almost zero is avoided.
        if (std::fabs(d[axis]) <= 1e-10f)
        {
            if (p[axis] < bounds.m_Min[axis] || p[axis] > bounds.m_Max[axis])
                return false;
            continue;
        }
        float t0 = (bounds.m_Min[axis] - p[axis]) / d[axis];
        float t1 = (bounds.m_Max[axis] - p[axis]) / d[axis];
        // A negative direction component meets the maximum face first.
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, std::min(t1, 1e30f));
        if (enter > exit)
            return false;
    }
    outExit = exit;
    return true;
}
}

void GetFrustumCornersFromMatrix(const Matrix4x4f& clipToWorld, Vector3f corners[8])
{
    for (int i = 0; i < 8; ++i)
        corners[i] = ProjectPoint(clipToWorld, Vector3f(kCubeCorners[i][0], kCubeCorners[i][1], kCubeCorners[i][2]));
}

void GetFrustumSliceCorners(const Vector3f corners[8], Vector3f slice[8], float nearFraction, float farFraction)
{
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f& nearCorner = corners[i];
        const Vector3f& farCorner = corners[i + 4];
        // Fraction 0 is the near corner and 1 the far one. With corners at z = 1 and z = 11,
        // fractions 0.1 and 0.5 give z = 2 and z = 6.
        slice[i] = farCorner * nearFraction + nearCorner * (1.0f - nearFraction);
        slice[i + 4] = farCorner * farFraction + nearCorner * (1.0f - farFraction);
    }
}

void CalculateFrustumSliceBoundingSphere(const Vector3f corners[8], Vector3f& outCenter, float& outRadius)
{
    const Vector3f& p0 = corners[0];
    const Vector3f& p1 = corners[3];
    const Vector3f& p2 = corners[5];
    const Vector3f& p3 = corners[7];

    // The sphere on the far diagonal holds the whole slice when the near corners fit in it.
    Vector3f center = (p2 + p3) * 0.5f;
    // p2 and p3 are opposite corners of the far face, so this radius is half of that face's
    // diagonal.
    float radiusSquared = SqrMagnitude(p2 - center);
    if (SqrMagnitude(p0 - center) <= radiusSquared && SqrMagnitude(p1 - center) <= radiusSquared)
    {
        outCenter = center;
        outRadius = std::sqrt(radiusSquared);
        return;
    }
    center = (p0 + p1) * 0.5f;
    radiusSquared = SqrMagnitude(p0 - center);
    if (SqrMagnitude(p2 - center) <= radiusSquared && SqrMagnitude(p3 - center) <= radiusSquared)
    {
        outCenter = center;
        outRadius = std::sqrt(radiusSquared);
        return;
    }
    // These four corners do not share a plane while the frustum has volume and its near face has
    // not shrunk to a point, as the circumsphere needs.
    const Vector3f points[4] = {p0, p1, p2, p3};
    CalculateCircumsphere(points, outCenter, outRadius);
}

// Every point on the sphere satisfies s = 2 * dot(centre, p) + (r * r - |centre|^2), where s is
// the squared length of p. Four points give a linear system, solved by Cramer's rule: dx, dy and
// dz are matrix a with one coordinate column replaced by s. The points (0, 0, 0), (2, 0, 0), (0,
// 2, 0) and (0, 0, 2) give detA = -8 and det(dx) = -16, so the centre is (1, 1, 1) and the squared
// radius 3.
void CalculateCircumsphere(const Vector3f points[4], Vector3f& outCenter, float& outRadius)
{
    double x[4], y[4], z[4], s[4];
    for (int i = 0; i < 4; ++i)
    {
        x[i] = points[i].x;
        y[i] = points[i].y;
        z[i] = points[i].z;
        s[i] = x[i] * x[i] + y[i] * y[i] + z[i] * z[i];
    }
    double a[4][4], dx[4][4], dy[4][4], dz[4][4], c[4][4];
    for (int i = 0; i < 4; ++i)
    {
        const double ra[4] = {x[i], y[i], z[i], 1.0};
        const double rx[4] = {s[i], y[i], z[i], 1.0};
        const double ry[4] = {x[i], s[i], z[i], 1.0};
        const double rz[4] = {x[i], y[i], s[i], 1.0};
        const double rc[4] = {s[i], x[i], y[i], z[i]};
        std::copy(ra, ra + 4, a[i]);
        std::copy(rx, rx + 4, dx[i]);
        std::copy(ry, ry + 4, dy[i]);
        std::copy(rz, rz + 4, dz[i]);
        std::copy(rc, rc + 4, c[i]);
    }
    const double detA = Determinant4(a);
    // The points must not lie in one plane, since detA would then be 0.
    const double half = 0.5 / detA;
    const double cx = Determinant4(dx) * half, cy = Determinant4(dy) * half, cz = Determinant4(dz) * half;
    // Matrix c has the s column in front instead of last, an odd permutation, which is why its
    // determinant is subtracted.
    const double radiusSquared = cx * cx + cy * cy + cz * cz - Determinant4(c) / detA;
    outCenter = Vector3f(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(cz));
    outRadius = static_cast<float>(std::sqrt(radiusSquared));
}

void GetPyramidCorners(const Matrix4x4f& matrix, Vector3f corners[5], float depth, float divisor)
{
    // Half the side of the base: depth 10 and divisor 2 give 5, a base of 10 by 10 before the
    // matrix applies. The apex is the matrix position.
    const float s = depth / divisor;
    corners[0] = matrix.GetPosition();
    corners[1] = matrix.MultiplyPoint3(Vector3f(-s, -s, depth));
    corners[2] = matrix.MultiplyPoint3(Vector3f(s, -s, depth));
    corners[3] = matrix.MultiplyPoint3(Vector3f(s, s, depth));
    corners[4] = matrix.MultiplyPoint3(Vector3f(-s, s, depth));
}

// Walks the edges and emits the end point of each, so the first input point comes out with the
// closing edge. If A and B are inside and C and D outside, the result is B, cut, cut, A. The kept
// count restarts on each call, but the new-point count carries on, so a caller can gather the cuts
// of many polygons. The kept buffer needs room for twice the input points.
bool ClipPolygonByPlane(int pointCount, const Vector3f* points, const Plane& plane, int& keptCount,
                        Vector3f* kept, int& newPointCount, Vector3f* newPoints)
{
    keptCount = 0;
    if (pointCount < 3)
        return false;
    for (int k = 0; k < pointCount; ++k)
    {
        const Vector3f& from = points[k];
        const Vector3f& to = points[(k + 1) % pointCount];
        // A point exactly on the plane counts as inside.
        const bool fromInside = plane.GetDistanceToPoint(from) >= 0.0f;
        const bool toInside = plane.GetDistanceToPoint(to) >= 0.0f;
        if (fromInside && toInside)
        {
            kept[keptCount++] = to;
        }
        else if (fromInside != toInside)
        {
            Vector3f cut;
            if (IntersectSegmentPlane(from, to, plane, cut))
            {
                kept[keptCount++] = cut;
                newPoints[newPointCount++] = cut;
            }
            // An edge coming back inside yields its cut first and then its end, which preserves
            // the order round the polygon.
            if (toInside)
                kept[keptCount++] = to;
        }
    }
    return keptCount > 0;
}

void CalculateClippedProjectedBounds(const Vector3f* points, const uint8_t* pointCounts, int polygonCount,
                                     const Plane& plane, const Matrix4x4f& matrix, MinMaxAABB& bounds)
{
    // A count is a byte, so these hold the worst case of any one polygon.
    Vector3f kept[2 * 255];
    Vector3f cuts[255];
    const Vector3f* polygon = points;
    for (int i = 0; i < polygonCount; ++i)
    {
        // The bounds are only ever grown by points, so the caller must pass in starting values.
        const int count = pointCounts[i];
        int keptCount = 0;
        int cutCount = 0;
        // The result can be ignored, because a polygon that is clipped away has a kept count of 0
        // and the loop below does nothing.
        ClipPolygonByPlane(count, polygon, plane, keptCount, kept, cutCount, cuts);
        for (int k = 0; k < keptCount; ++k)
        {
            // Clipping comes first so that points beyond the plane never reach the division by w.
            const Vector3f p = ProjectPoint(matrix, kept[k]);
            for (int axis = 0; axis < 3; ++axis)
            {
                bounds.m_Min[axis] = std::min(bounds.m_Min[axis], p[axis]);
                bounds.m_Max[axis] = std::max(bounds.m_Max[axis], p[axis]);
            }
        }
        // Advances by the original count, however many points were kept.
        polygon += count;
    }
    // Only x and y are limited to the range -1 to 1; z keeps its projected extent.
    bounds.m_Min.x = std::max(bounds.m_Min.x, -1.0f);
    bounds.m_Min.y = std::max(bounds.m_Min.y, -1.0f);
    bounds.m_Max.x = std::min(bounds.m_Max.x, 1.0f);
    bounds.m_Max.y = std::min(bounds.m_Max.y, 1.0f);
}

void ClipBoxAndExtrudeToBounds(const Vector3f corners[8], const Vector3f& direction, const MinMaxAABB& bounds,
                               dynamic_array<Vector3f>& outPoints)
{
    static const int kFaces[6][4] = {
        {0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4}, {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2},
    };
    const Vector3f& lo = bounds.m_Min;
    const Vector3f& hi = bounds.m_Max;
    // The normals point into the bounds, so inside means a distance of at least 0 for all six.
    // With lo.y = -2 the first plane measures y + 2.
    const Plane planes[6] = {
        Plane(0, 1, 0, -lo.y), Plane(0, -1, 0, hi.y), Plane(1, 0, 0, -lo.x),
        Plane(-1, 0, 0, hi.x), Plane(0, 0, 1, -lo.z), Plane(0, 0, -1, hi.z),
    };

    PolygonList lists[2];
    PolygonList* current = &lists[0];
    PolygonList* next = &lists[1];
    for (const auto& face : kFaces)
    {
        const Vector3f quad[4] = {corners[face[0]], corners[face[1]], corners[face[2]], corners[face[3]]};
        current->Add(quad, 4);
    }

    dynamic_array<Vector3f> cuts(kMemTempAlloc);
    for (int planeIndex = 0; planeIndex < 6 && !current->counts.empty(); ++planeIndex)
    {
        // Each edge keeps at most two points and cuts at most one.
        const size_t total = current->points.size();
        next->Clear();
        next->points.resize(2 * total);
        cuts.resize(total);
        if (next->points.size() != 2 * total || cuts.size() != total)
            return;  // out of scratch memory (already reported): append nothing rather than overrun
        // Both counters run across all polygons of this pass, packing the output without gaps.
        int written = 0;
        int cutCount = 0;
        const Vector3f* polygon = current->points.data();
        for (int count : current->counts)
        {
            int keptCount = 0;
            if (ClipPolygonByPlane(count, polygon, planes[planeIndex], keptCount, next->points.data() + written,
                                   cutCount, cuts.data()))
            {
                written += keptCount;
                next->counts.push_back(keptCount);
            }
            polygon += count;
        }
        // Shrinking to the written size makes the cap land directly after the last polygon, in
        // step with its count.
        next->points.resize(written);
        // The cut points close the hole the plane left in the solid; the last plane's cap is
        // not needed by anything that follows.
        if (planeIndex < 5 && cutCount > 0)
            next->Add(cuts.data(), cutCount);
        // The output of this plane becomes the input of the next, and after the last swap the
        // result is in current.
        std::swap(current, next);
    }

    if (current->counts.empty())
        return;
    outPoints.reserve(outPoints.size() + 2 * current->points.size());
    // Each remaining point is paired with the place where a ray against the direction leaves the
    // bounds. Points shared by several polygons are appended once for each.
    const Vector3f away = -direction;
    for (const Vector3f& p : current->points)
    {
        outPoints.push_back(p);
        float exit;
        // Rounding can leave a clipped point just outside the bounds; if its ray then misses, the
        // point stands alone.
        if (ExitDistanceThroughBounds(p, away, bounds, exit))
            outPoints.push_back(p + away * exit);
    }
}
