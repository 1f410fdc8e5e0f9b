/*
 * Decides whether a set of points makes a usable convex polygon, without building one. Close
 * points are welded, the rest are wrapped into a hull, and the hull's edges and area are then
 * measured.
 */
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DPolygon.h"

#include <cmath>

namespace
{
constexpr int kMaximumPolygonPoints = 8;
// The square of 0.0025, so points nearer to each other than that count as one.
constexpr float kWeldDistanceSquared = 6.25e-6f;
constexpr float kSmallestEdgeSquared = 1.4210855e-14f;
constexpr float kSmallestArea = 1.1920929e-7f;

float Cross(const Vector2f& a, const Vector2f& b)
{
    return a.x * b.y - a.y * b.x;
}

float LengthSquared(const Vector2f& v)
{
    return v.x * v.x + v.y * v.y;
}

// Keeps the first of each group of close points, in input order. welded needs room for count
// points.
int WeldPoints(const Vector2f* points, int count, Vector2f* welded)
{
    int kept = 0;
    for (int i = 0; i < count; ++i)
    {
        bool unique = true;
        for (int j = 0; j < kept && unique; ++j)
            unique = LengthSquared(points[i] - welded[j]) >= kWeldDistanceSquared;
        if (unique)
            welded[kept++] = points[i];
    }
    return kept;
}

// Gift wrapping from the point of largest x; 0 when the hull does not close within 8 points.
int WrapHull(const Vector2f* points, int count, Vector2f* hull)
{
    int start = 0;
    for (int i = 1; i < count; ++i)
        if (points[i].x > points[start].x || (points[i].x == points[start].x && points[i].y < points[start].y))
            start = i;
    int hullCount = 0;
    int current = start;
    for (;;)
    {
        if (hullCount == kMaximumPolygonPoints)
            return 0;
        hull[hullCount++] = points[current];
        int next = 0;
        for (int j = 1; j < count; ++j)
        {
            // The search starts at index 0, which may be the current point itself; that would give
            // an edge of no length to compare with.
            if (next == current)
            {
                next = j;
                continue;
            }
            const Vector2f edge = points[next] - points[current];
            const Vector2f candidate = points[j] - points[current];
            const float cross = Cross(edge, candidate);
            // A negative cross product means the candidate lies clockwise of the edge, so the hull
            // winds counter-clockwise. On a tie the farther point wins, which skips points in the
            // middle of a straight side.
            if (cross < 0.0f || (cross == 0.0f && LengthSquared(candidate) > LengthSquared(edge)))
                next = j;
        }
        current = next;
        if (current == start)
            return hullCount;
    }
}
}  // namespace

bool IsValidPhysics2DPolygon(const Vector2f* points, int count)
{
    if (points == nullptr || count < 3 || count > kMaximumPolygonPoints)
        return false;
    Vector2f welded[kMaximumPolygonPoints];
    const int weldedCount = WeldPoints(points, count, welded);
    if (weldedCount < 3)
        return false;
    Vector2f hull[kMaximumPolygonPoints];
    const int hullCount = WrapHull(welded, weldedCount, hull);
    if (hullCount < 3)
        return false;
    float twiceArea = 0.0f;
    for (int i = 0; i < hullCount; ++i)
    {
        const Vector2f& a = hull[i];
        const Vector2f& b = hull[(i + 1) % hullCount];
        if (LengthSquared(b - a) <= kSmallestEdgeSquared)
            return false;
        twiceArea += Cross(a, b);
    }
    // Positive because of the counter-clockwise winding; points on one line give about zero and
    // are refused.
    const float area = 0.5f * twiceArea;
    return std::isfinite(area) && area > kSmallestArea;
}
