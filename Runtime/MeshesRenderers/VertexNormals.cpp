/*
 * Sums the face normals straight into the output and scales the sums in a last pass, which needs
 * no scratch memory but requires that the normals do not overlap the positions.
 */
#include "Runtime/MeshesRenderers/VertexNormals.h"

#include <cmath>
#include <initializer_list>

void ComputeVertexNormals(StrideIterator<Vector3f> positions, const uint32_t* triangles, uint32_t vertexCount,
                          uint32_t triangleCount, StrideIterator<Vector3f> normals)
{
    for (uint32_t v = 0; v < vertexCount; ++v)
        normals.Store(int32_t(v), Vector3f(0, 0, 0));
    for (uint32_t t = 0; t < triangleCount; ++t)
    {
        const int32_t a = int32_t(triangles[3 * t]);
        const int32_t b = int32_t(triangles[3 * t + 1]);
        const int32_t c = int32_t(triangles[3 * t + 2]);
        const Vector3f origin = positions.Load(a);
        // Corners (0,0,0), (2,0,0) and (0,2,0) give (0,0,4), twice the area of 2; swapping b and c
        // flips the sign.
        const Vector3f normal = Cross(positions.Load(b) - origin, positions.Load(c) - origin);
        for (const int32_t corner : {a, b, c})
            normals.Store(corner, normals.Load(corner) + normal);
    }
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        Vector3f normal = normals.Load(int32_t(v));
        const float squared = normal.x * normal.x + normal.y * normal.y + normal.z * normal.z;
        // A vertex without triangles, or whose normals cancel out, would otherwise divide by zero.
        if (squared != 0.0f)
            normals.Store(int32_t(v), normal * (1.0f / std::sqrt(squared)));
    }
}
