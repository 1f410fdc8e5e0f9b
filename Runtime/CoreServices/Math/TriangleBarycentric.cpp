/*
 * Weighs a point against a triangle by projecting all four points onto a coordinate plane and
 * comparing signed areas there. A point off the triangle's plane is therefore judged by its
 * projection along the dropped axis.
 */
#include "Runtime/CoreServices/Math/TriangleBarycentric.h"

#include <cmath>

namespace
{
struct PlanePoint
{
    float u;
    float v;
};

// Twice the signed area; (0, 0), (1, 0), (0, 1) give 1, and swapping two corners gives -1.
float DoubleArea(const PlanePoint& x, const PlanePoint& y, const PlanePoint& z)
{
    return (y.u - x.u) * (z.v - x.v) - (y.v - x.v) * (z.u - x.u);
}
}  // namespace

Vector3f ComputeBarycentricCoordinates(const Vector3f& a, const Vector3f& b, const Vector3f& c, const Vector3f& p)
{
    const Vector3f normal = Cross(b - a, c - a);
    const float nx = std::fabs(normal.x);
    const float ny = std::fabs(normal.y);
    const float nz = std::fabs(normal.z);
    int uAxis = 1;
    int vAxis = 2;   // drop x
    if (ny > nx && ny >= nz)
    {
        uAxis = 0;
        vAxis = 2;
    }
    else if (nz > nx && nz > ny)
    {
        uAxis = 0;
        vAxis = 1;
    }
    auto project = [uAxis, vAxis](const Vector3f& point) { return PlanePoint{point[uAxis], point[vAxis]}; };
    const PlanePoint pa = project(a);
    const PlanePoint pb = project(b);
    const PlanePoint pc = project(c);
    const PlanePoint pp = project(p);
    const float area = DoubleArea(pa, pb, pc);
    if (area == 0.0f || !std::isfinite(area))
        return Vector3f(1.0f, 0.0f, 0.0f);
    const float inverse = 1.0f / area;
    // Dividing by the signed area cancels the winding. For that triangle and p = (0.25, 0.25) the
    // weights are 0.5, 0.25 and 0.25; outside it, some weight is negative.
    const float wa = DoubleArea(pp, pb, pc) * inverse;
    const float wb = DoubleArea(pp, pc, pa) * inverse;
    return Vector3f(wa, wb, 1.0f - wa - wb);
}
