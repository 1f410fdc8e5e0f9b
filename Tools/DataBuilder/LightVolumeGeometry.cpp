/*
 * Builds closed triangle meshes that enclose a unit sphere or a unit cone. Both sphere shapes
 * start from one icosahedron with its corners on the sphere; the finer one is split twice before
 * the last step scales it outwards. That scaling takes the face normals to point out, so
 * orientation has to come first. The pyramid is a fixed vertex list that needs only the
 * orientation step.
 */
#include "Tools/DataBuilder/LightVolumeGeometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace
{
// The vector must not be zero. The callers pass normals of real triangles, icosahedron corners and
// sums of two neighbouring vertices.
Vector3f Normalised(const Vector3f& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return Vector3f(v.x / length, v.y / length, v.z / length);
}

float DistanceBetween(const Vector3f& a, const Vector3f& b)
{
    const Vector3f d(a.x - b.x, a.y - b.y, a.z - b.z);
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

Vector3f FaceNormal(const LightVolumeGeometry& geometry, size_t face)
{
    const Vector3f& a = geometry.positions[size_t(geometry.triangles[face * 3])];
    const Vector3f& b = geometry.positions[size_t(geometry.triangles[face * 3 + 1])];
    const Vector3f& c = geometry.positions[size_t(geometry.triangles[face * 3 + 2])];
    return Cross(b - a, c - a);
}

// Faces of a convex shape around the origin turned so that their winding's normal points out.
void OrientOutwards(LightVolumeGeometry& geometry, const Vector3f& inside)
{
    for (size_t face = 0; face * 3 < geometry.triangles.size(); ++face)
    {
        const Vector3f& a = geometry.positions[size_t(geometry.triangles[face * 3])];
        if (Dot(FaceNormal(geometry, face), a - inside) < 0.0f)
            std::swap(geometry.triangles[face * 3 + 1], geometry.triangles[face * 3 + 2]);
    }
}

// Scales a sphere approximation so that its nearest face plane lies at distance 1.
void CircumscribeUnitSphere(LightVolumeGeometry& geometry)
{
    float nearest = 1.0f;
    for (size_t face = 0; face * 3 < geometry.triangles.size(); ++face)
    {
        const Vector3f normal = Normalised(FaceNormal(geometry, face));
        // With a unit outward normal this is the distance of the face's plane from the origin. For
        // the plain icosahedron it is about 0.795, so the corners move out to about 1.258. An
        // inward normal would give a negative value and mirror the shape through the origin.
        nearest = std::min(nearest, Dot(normal, geometry.positions[size_t(geometry.triangles[face * 3])]));
    }
    for (Vector3f& position : geometry.positions)
        position = position * (1.0f / nearest);
}

LightVolumeGeometry UnitIcosahedron()
{
    const float phi = (1.0f + std::sqrt(5.0f)) * 0.5f;
    LightVolumeGeometry geometry;
    for (float a : {-1.0f, 1.0f})
        for (float b : {-phi, phi})
        {
            geometry.positions.push_back(Vector3f(0.0f, a, b));
            geometry.positions.push_back(Vector3f(a, b, 0.0f));
            geometry.positions.push_back(Vector3f(b, 0.0f, a));
        }
    // Before normalising the edges are 2 long: every triple of mutual neighbours is a face.
    const size_t count = geometry.positions.size();
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j)
            for (size_t k = j + 1; k < count; ++k)
            {
                const Vector3f& a = geometry.positions[i];
                const Vector3f& b = geometry.positions[j];
                const Vector3f& c = geometry.positions[k];
                // The next larger distance between corners is 2 * phi, about 3.236, so the
                // tolerance only absorbs rounding. With i < j < k each face is found once, in
                // arbitrary winding, which OrientOutwards settles below.
                if (std::fabs(DistanceBetween(a, b) - 2.0f) < 1e-3f && std::fabs(DistanceBetween(b, c) - 2.0f) < 1e-3f &&
                    std::fabs(DistanceBetween(a, c) - 2.0f) < 1e-3f)
                    for (size_t index : {i, j, k})
                        geometry.triangles.push_back(int32_t(index));
            }
    for (Vector3f& position : geometry.positions)
        position = Normalised(position);
    OrientOutwards(geometry, Vector3f(0.0f, 0.0f, 0.0f));
    return geometry;
}

// Splits every face into four, the new vertices pushed out onto the unit sphere.
void Subdivide(LightVolumeGeometry& geometry)
{
    std::map<std::pair<int32_t, int32_t>, int32_t> midpoints;
    auto midpoint = [&geometry, &midpoints](int32_t a, int32_t b) {
        // The two faces at an edge name its ends in opposite order; the sorted key makes them
        // share one new vertex. One pass turns 12 vertices and 20 faces into 12 + 30 = 42 and 80.
        const std::pair<int32_t, int32_t> key(std::min(a, b), std::max(a, b));
        const auto found = midpoints.find(key);
        if (found != midpoints.end())
            return found->second;
        const Vector3f& p = geometry.positions[size_t(a)];
        const Vector3f& q = geometry.positions[size_t(b)];
        // p and q refer into positions, which this push_back may reallocate, so they must not be
        // used after it.
        geometry.positions.push_back(Normalised(Vector3f(p.x + q.x, p.y + q.y, p.z + q.z)));
        const int32_t index = int32_t(geometry.positions.size() - 1);
        midpoints.emplace(key, index);
        return index;
    };
    std::vector<int32_t> split;
    for (size_t face = 0; face * 3 < geometry.triangles.size(); ++face)
    {
        const int32_t a = geometry.triangles[face * 3];
        const int32_t b = geometry.triangles[face * 3 + 1];
        const int32_t c = geometry.triangles[face * 3 + 2];
        const int32_t ab = midpoint(a, b);
        const int32_t bc = midpoint(b, c);
        const int32_t ca = midpoint(c, a);
        // Three corner triangles and the middle one, each in the parent's winding.
        for (int32_t index : {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca})
            split.push_back(index);
    }
    geometry.triangles.swap(split);
}
}  // namespace

LightVolumeGeometry MakeIcosahedronGeometry()
{
    LightVolumeGeometry geometry = UnitIcosahedron();
    CircumscribeUnitSphere(geometry);
    return geometry;
}

LightVolumeGeometry MakeIcosphereGeometry()
{
    LightVolumeGeometry geometry = UnitIcosahedron();
    Subdivide(geometry);
    Subdivide(geometry);
    OrientOutwards(geometry, Vector3f(0.0f, 0.0f, 0.0f));
    CircumscribeUnitSphere(geometry);
    return geometry;
}

LightVolumeGeometry MakePyramidGeometry()
{
    LightVolumeGeometry geometry;
    geometry.positions = {Vector3f(0.0f, 0.0f, 0.0f), Vector3f(-1.0f, -1.0f, 1.0f), Vector3f(1.0f, -1.0f, 1.0f),
                          Vector3f(1.0f, 1.0f, 1.0f), Vector3f(-1.0f, 1.0f, 1.0f)};
    geometry.triangles = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 1, 3, 2, 1, 4, 3};
    // The origin would not do as the inside point: it is the apex and the first vertex of the four
    // sides, so their test would give 0 and never swap. For side 0, 1, 2 the normal is (0, 2, 2)
    // and a - inside is (0, 0, -0.5), which gives -1, so the side becomes 0, 2, 1.
    OrientOutwards(geometry, Vector3f(0.0f, 0.0f, 0.5f));
    return geometry;
}
