/*
 * Builds the vertices of the two sky meshes, both as plain triangle lists around the origin. The
 * cube is a fixed table of six quads. The sphere starts as an octahedron, is split evenly three
 * times and is then split further near the horizon, with each stage reading one triangle list and
 * writing another. Every split keeps the winding of the triangle it came from, so the whole mesh
 * faces the same way.
 */
#include "Runtime/Lighting/SkyboxMeshes.h"

#include <cmath>
#include <utility>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"

namespace
{
struct SkyTriangle
{
    Vector3f a;
    Vector3f b;
    Vector3f c;
};
using SkyTriangleList = dynamic_array<SkyTriangle>;

// Corners in the order top left, top right, bottom right, bottom left of the face's image, which
// is how SkyCubeTable assigns the texture coordinates.
struct SkyCubeFace
{
    Vector3f a;
    Vector3f b;
    Vector3f c;
    Vector3f d;
};

// The row is the face number and so the material pass: +Z, -Z, +X, -X, +Y, -Y. Reordering rows
// would put images on the wrong sides.
const SkyCubeFace kSkyCubeFaces[kSkyboxFaceCount] = {
    {{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}},
    {{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}},
    {{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}},
    {{-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {-1, -1, -1}},
    {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}},
    {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}},
};

SkyboxCubeVertex CubeVertex(const Vector3f& position, float u, float v)
{
    return SkyboxCubeVertex{{position.x, position.y, position.z}, {255, 255, 255, 255}, {u, v}};
}

struct SkyCubeTable
{
    SkyboxCubeVertex vertices[kSkyboxCubeVertexCount];

    // Reads kSkyCubeFaces during start-up, which works because that table is defined earlier in
    // the same file and so is initialised first.
    SkyCubeTable()
    {
        SkyboxCubeVertex* out = vertices;
        for (const SkyCubeFace& face : kSkyCubeFaces)
        {
            const SkyboxCubeVertex a = CubeVertex(face.a, 0.0f, 1.0f);
            const SkyboxCubeVertex b = CubeVertex(face.b, 1.0f, 1.0f);
            const SkyboxCubeVertex c = CubeVertex(face.c, 1.0f, 0.0f);
            const SkyboxCubeVertex d = CubeVertex(face.d, 0.0f, 0.0f);
            // Two triangles that share the diagonal from a to c.
            const SkyboxCubeVertex order[kSkyboxVerticesPerFace] = {a, b, c, a, c, d};
            for (const SkyboxCubeVertex& vertex : order)
                *out++ = vertex;
        }
    }
};

// Built by a start-up initialiser, so that the first draw does not build it.
const SkyCubeTable gSkyCubeTable;

// Puts the middle of an edge back on the unit sphere: (1,0,0) and (0,1,0) give (0.5,0.5,0), then
// (0.707,0.707,0). Opposite points would give length 0, but the octahedron's edges span only 90
// degrees.
Vector3f NormalisedMidpoint(const Vector3f& p, const Vector3f& q)
{
    const Vector3f m((p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f, (p.z + q.z) * 0.5f);
    const float length = std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z);
    return Vector3f(m.x / length, m.y / length, m.z / length);
}

float DistanceSquared(const Vector3f& p, const Vector3f& q)
{
    const float x = p.x - q.x;
    const float y = p.y - q.y;
    const float z = p.z - q.z;
    return x * x + y * y + z * z;
}

void AppendOctahedron(SkyTriangleList& triangles)
{
    const Vector3f xp(1, 0, 0), xn(-1, 0, 0), yp(0, 1, 0), yn(0, -1, 0), zp(0, 0, 1), zn(0, 0, -1);
    const SkyTriangle faces[] = {{yp, zn, xp}, {yp, xp, zp}, {yp, zp, xn}, {yp, xn, zn},
                                 {yn, xp, zn}, {yn, zp, xp}, {yn, xn, zp}, {yn, zn, xn}};
    for (const SkyTriangle& face : faces)
        triangles.push_back(face);
}

// Makes three corner triangles and a middle one from each input triangle. Input and output must be
// different lists, as the output is cleared first.
void SubdivideUniformly(const SkyTriangleList& input, SkyTriangleList& output)
{
    output.clear();
    for (const SkyTriangle& t : input)
    {
        const Vector3f mab = NormalisedMidpoint(t.a, t.b);
        const Vector3f mac = NormalisedMidpoint(t.a, t.c);
        const Vector3f mbc = NormalisedMidpoint(t.b, t.c);
        output.push_back({t.a, mab, mac});
        output.push_back({mab, t.b, mbc});
        output.push_back({mbc, mac, mab});
        output.push_back({t.c, mac, mbc});
    }
}

// The absolute height treats both sides of the horizon alike. A vertex exactly at the threshold
// still counts as inside the band.
bool HasVertexAbove(const SkyTriangle& t, float threshold)
{
    return std::fabs(t.a.y) > threshold || std::fabs(t.b.y) > threshold || std::fabs(t.c.y) > threshold;
}

// Splits the triangle across its two edges of largest height change, so that new vertices
// land between the horizon rows.
void RefineTowardsHorizon(const SkyTriangle& t, SkyTriangleList& output)
{
    const float dab = std::fabs(t.b.y - t.a.y);
    const float dbc = std::fabs(t.b.y - t.c.y);
    const float dac = std::fabs(t.c.y - t.a.y);
    Vector3f apex, e, f;
    // The apex is the corner opposite the edge with the least height change. Heights 0, 0 and 0.2
    // for a, b and c give differences 0, 0.2 and 0.2, so c is the apex and its two edges are
    // split.
    if (dab < dbc && dab < dac)
        apex = t.c, e = t.a, f = t.b;
    else if (dab > dbc && dbc < dac)
        apex = t.a, e = t.b, f = t.c;
    else
        apex = t.b, e = t.c, f = t.a;
    const Vector3f l = NormalisedMidpoint(apex, e);
    const Vector3f n = NormalisedMidpoint(apex, f);
    output.push_back({apex, l, n});
    // The four-sided rest is cut along its shorter diagonal, which avoids thin triangles.
    if (DistanceSquared(n, e) > DistanceSquared(l, f))
    {
        output.push_back({l, e, f});
        output.push_back({n, l, f});
    }
    else
    {
        output.push_back({n, l, e});
        output.push_back({n, e, f});
    }
}

void RefineHorizonBand(const SkyTriangleList& input, float threshold, SkyTriangleList& output)
{
    output.clear();
    for (const SkyTriangle& t : input)
    {
        if (HasVertexAbove(t, threshold))
            output.push_back(t);
        else
            RefineTowardsHorizon(t, output);
    }
}

// The position doubles as the texture coordinate, giving the shader a direction from the centre.
SkyboxSphereVertex SphereVertex(const Vector3f& p)
{
    return SkyboxSphereVertex{{p.x, p.y, p.z}, {255, 255, 255, 255}, {p.x, p.y, p.z}};
}
}  // namespace

const SkyboxCubeVertex* GetSkyboxCubeVertices()
{
    return gSkyCubeTable.vertices;
}

void BuildSkyboxSphereVertices(dynamic_array<SkyboxSphereVertex>& vertices, int horizonSteps)
{
    SkyTriangleList current(kMemTempAlloc);
    SkyTriangleList next(kMemTempAlloc);
    AppendOctahedron(current);
    // Takes the 8 triangles to 32, 128 and then 512.
    for (int level = 0; level < 3; ++level)
    {
        SubdivideUniformly(current, next);
        current = std::move(next);
        next = SkyTriangleList(kMemTempAlloc);
    }
    const float thresholds[kSkyboxHorizonSteps] = {0.5f, 0.25f};
    // The second, narrower band splits some pieces of the first again, so detail rises towards the
    // horizon. Zero steps leave the even sphere, and a count beyond the table is cut off.
    for (int step = 0; step < horizonSteps && step < kSkyboxHorizonSteps; ++step)
    {
        const float threshold = thresholds[step];
        RefineHorizonBand(current, threshold, next);
        current = std::move(next);
        next = SkyTriangleList(kMemTempAlloc);
    }
    vertices.clear();
    vertices.reserve(current.size() * 3);
    for (const SkyTriangle& t : current)
    {
        vertices.push_back(SphereVertex(t.a));
        vertices.push_back(SphereVertex(t.b));
        vertices.push_back(SphereVertex(t.c));
    }
}
