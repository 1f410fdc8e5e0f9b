#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/MeshesRenderers/VertexNormals.h"

namespace
{
// Positions and normals interleaved, as in a vertex stream: position, normal, 4 bytes of padding.
struct Vertex
{
    Vector3f position;
    Vector3f normal;
    float padding;
};

void ComputeNormals(std::vector<Vertex>& vertices, const std::vector<uint32_t>& triangles)
{
    ComputeVertexNormals(StrideIterator<Vector3f>(&vertices[0].position, sizeof(Vertex)), triangles.data(),
                         uint32_t(vertices.size()), uint32_t(triangles.size() / 3),
                         StrideIterator<Vector3f>(&vertices[0].normal, sizeof(Vertex)));
}
}  // namespace

TEST(VertexNormals, OneTriangleFacesAlongItsWindingAndUnusedVerticesStayZero)
{
    std::vector<Vertex> vertices = {{{0, 0, 0}, {9, 9, 9}, 7.0f},
                                    {{1, 0, 0}, {9, 9, 9}, 7.0f},
                                    {{0, 1, 0}, {9, 9, 9}, 7.0f},
                                    {{5, 5, 5}, {9, 9, 9}, 7.0f}};
    ComputeNormals(vertices, {0, 1, 2});
    for (int v = 0; v < 3; ++v)
        EXPECT_EQ(vertices[size_t(v)].normal, Vector3f(0, 0, 1)) << v;
    EXPECT_EQ(vertices[3].normal, Vector3f(0, 0, 0));
    EXPECT_EQ(vertices[0].padding, 7.0f);  // the stride is honoured
}

// Larger triangles weigh more: a shared vertex leans towards the bigger one. The expected
// direction is the sum of the two unnormalised face normals, worked out by hand.
TEST(VertexNormals, SharedVerticesAverageByArea)
{
    // Triangle A in z = 0 (area 0.5, normal +z); triangle B in x = 0 (area 2, normal +x).
    std::vector<Vertex> vertices = {{{0, 0, 0}, {}, 0}, {{1, 0, 0}, {}, 0}, {{0, 1, 0}, {}, 0},
                                    {{0, 0, 2}, {}, 0}, {{0, 2, 0}, {}, 0}};
    ComputeNormals(vertices, {0, 1, 2, 0, 4, 3});
    // A contributes (0, 0, 1), B contributes cross((0,2,0), (0,0,2)) = (4, 0, 0).
    const float length = std::sqrt(17.0f);
    EXPECT_FLOAT_EQ(vertices[0].normal.x, 4.0f / length);
    EXPECT_FLOAT_EQ(vertices[0].normal.z, 1.0f / length);
    EXPECT_EQ(vertices[3].normal, Vector3f(1, 0, 0));
    // A degenerate triangle adds nothing: its vertex keeps a zero normal.
    std::vector<Vertex> flat = {{{1, 1, 1}, {}, 0}, {{1, 1, 1}, {}, 0}, {{2, 2, 2}, {}, 0}};
    ComputeNormals(flat, {0, 1, 2});
    EXPECT_EQ(flat[2].normal, Vector3f(0, 0, 0));
}
