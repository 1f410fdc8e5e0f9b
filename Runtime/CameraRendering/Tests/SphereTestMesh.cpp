/*
 * Builds a sphere and a cube as meshes in code, so tests need no asset for them. Both functions
 * collect positions, normals and indices in local arrays, copy them into a newly produced Mesh as
 * one triangle submesh and compute its bounds last. The sphere tests each triangle's winding
 * against its centre, while the cube gets it from the order of its corners.
 */
#include "Runtime/CameraRendering/Tests/SphereTestMesh.h"

#include <cmath>
#include <vector>

#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/MeshesRenderers/Mesh.h"

Mesh* NewSphereMesh()
{
    constexpr int kRings = 16;
    constexpr int kSegments = 32;
    constexpr float kPi = 3.14159265f;
    std::vector<Vector3f> positions;
    std::vector<Vector2f> uvs;
    // Both loops include their end value, giving 17 * 33 = 561 vertices. The last segment repeats
    // the first at the seam, and each pole is a whole row of coinciding vertices.
    for (int ring = 0; ring <= kRings; ++ring)
    {
        const float polar = kPi * float(ring) / float(kRings);
        for (int segment = 0; segment <= kSegments; ++segment)
        {
            const float azimuth = 2.0f * kPi * float(segment) / float(kSegments);
            positions.emplace_back(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
            uvs.emplace_back(0.5f, 0.5f);
        }
    }
    std::vector<int32_t> triangles;
    auto addTriangle = [&](int32_t a, int32_t b, int32_t c) {
        const Vector3f& pa = positions[size_t(a)];
        const Vector3f& pb = positions[size_t(b)];
        const Vector3f& pc = positions[size_t(c)];
        const Vector3f normal = Cross(pb - pa, pc - pa);
        // At the poles two corners of a triangle coincide and its area is practically zero. This
        // drops 32 triangles at each pole, leaving 1024 - 64 = 960.
        if (SqrMagnitude(normal) < 1e-12f)
            return;
        // The sum of the corners points from the centre out through the triangle; if the normal
        // opposes it, b and c are swapped.
        const bool outwards = Dot(normal, pa + pb + pc) > 0.0f;
        triangles.insert(triangles.end(), {a, outwards ? b : c, outwards ? c : b});
    };
    const int32_t row = kSegments + 1;
    for (int32_t ring = 0; ring < kRings; ++ring)
        for (int32_t segment = 0; segment < kSegments; ++segment)
        {
            // With 33 vertices to a row, ring 1 and segment 2 give 35, hence triangles (35, 68,
            // 69) and (35, 69, 36).
            const int32_t first = ring * row + segment;
            addTriangle(first, first + row, first + row + 1);
            addTriangle(first, first + row + 1, first + 1);
        }
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    const uint32_t count = uint32_t(positions.size());
    mesh->SetVertices(positions.data(), count);
    // On a unit sphere around the origin a position is its own unit normal.
    mesh->SetNormals(positions.data(), count);
    mesh->SetUv(0, uvs.data(), count);
    mesh->SetSubMeshCount(1, false);
    mesh->SetTriangles(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles);
    mesh->RecalculateBounds();
    return mesh;
}

Mesh* NewUnitCubeMesh()
{
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<int32_t> triangles;
    const Vector3f axes[3] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
    for (const Vector3f& axis : axes)
        for (float sign : {1.0f, -1.0f})
        {
            const Vector3f normal = axis * sign;
            // Up must not be parallel to the normal, or the cross product below would be zero and
            // the face would collapse.
            const Vector3f up = axis.y != 0.0f ? Vector3f(0, 0, 1) : Vector3f(0, 1, 0);
            const Vector3f right = Cross(normal, up) * 0.5f;
            const Vector3f centre = normal * 0.5f;
            const int32_t first = int32_t(positions.size());
            // Four corners per face, 24 in all, keep the normals flat. For +X they run (0.5, -0.5,
            // -0.5), (0.5, 0.5, -0.5), (0.5, 0.5, 0.5), (0.5, -0.5, 0.5), and triangle 0, 1, 2
            // faces +X. For the opposite side right flips as well, so the winding stays outward.
            for (const Vector3f& corner : {centre - right - up * 0.5f, centre - right + up * 0.5f,
                                           centre + right + up * 0.5f, centre + right - up * 0.5f})
            {
                positions.push_back(corner);
                normals.push_back(normal);
            }
            for (int32_t index : {0, 1, 2, 0, 2, 3})
                triangles.push_back(first + index);
        }
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    const uint32_t count = uint32_t(positions.size());
    mesh->SetVertices(positions.data(), count);
    mesh->SetNormals(normals.data(), count);
    mesh->SetSubMeshCount(1, false);
    mesh->SetTriangles(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles);
    mesh->RecalculateBounds();
    return mesh;
}
