#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Lighting/SkyboxMeshes.h"

namespace
{
dynamic_array<SkyboxSphereVertex> SkySphereOfSteps(int horizonSteps)
{
    dynamic_array<SkyboxSphereVertex> vertices(kMemTempAlloc);
    BuildSkyboxSphereVertices(vertices, horizonSteps);
    return vertices;
}

bool AllWithinHorizonBand(const SkyboxSphereVertex* triangle, float band)
{
    for (int i = 0; i < 3; ++i)
        if (std::fabs(triangle[i].position[1]) > band)
            return false;
    return true;
}

int CountTrianglesOutsideBand(const dynamic_array<SkyboxSphereVertex>& vertices, float band)
{
    int count = 0;
    for (size_t i = 0; i < vertices.size(); i += 3)
        count += AllWithinHorizonBand(&vertices[i], band) ? 0 : 1;
    return count;
}
}  // namespace

// 512 triangles after the uniform subdivision; every vertex on the unit sphere, opaque white,
// with its position as texture coordinate.
TEST(SkyboxMeshes, TheSphereIsUnitLengthWhiteAndCarriesItsPositionAsTexCoord)
{
    EXPECT_EQ(SkySphereOfSteps(0).size(), 512u * 3u);
    const dynamic_array<SkyboxSphereVertex> sphere = SkySphereOfSteps(kSkyboxHorizonSteps);
    ASSERT_EQ(sphere.size() % 3, 0u);
    for (const SkyboxSphereVertex& v : sphere)
    {
        const float length = std::sqrt(v.position[0] * v.position[0] + v.position[1] * v.position[1] +
                                       v.position[2] * v.position[2]);
        ASSERT_NEAR(length, 1.0f, 1e-5f);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(v.uv[i], v.position[i]);
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(v.color[i], 255);
    }
}

// The horizon steps split only triangles whose every vertex lies within |y| <= 0.5 (then
// 0.25): those outside stay exactly as many as before, while the band gains triangles.
TEST(SkyboxMeshes, TheHorizonStepsAddTrianglesOnlyInsideTheBand)
{
    const dynamic_array<SkyboxSphereVertex> uniform = SkySphereOfSteps(0);
    const dynamic_array<SkyboxSphereVertex> firstStep = SkySphereOfSteps(1);
    const dynamic_array<SkyboxSphereVertex> refined = SkySphereOfSteps(2);
    EXPECT_EQ(CountTrianglesOutsideBand(firstStep, 0.5f), CountTrianglesOutsideBand(uniform, 0.5f));
    EXPECT_GT(firstStep.size(), uniform.size());
    EXPECT_EQ(CountTrianglesOutsideBand(refined, 0.25f), CountTrianglesOutsideBand(firstStep, 0.25f));
    EXPECT_GT(refined.size(), firstStep.size());
    // Each triangle inside the band becomes three.
    const int inside = 512 - CountTrianglesOutsideBand(uniform, 0.5f);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(firstStep.size() / 3, size_t(512 + 2 * inside));
}

// The cube: six faces of two triangles, opaque white, corners (0,1) (1,1) (1,0) / (0,1) (1,0)
// (0,0), face 0 on +Z and face 2 on +X.
TEST(SkyboxMeshes, TheCubeHoldsSixFacesInOrder)
{
    const SkyboxCubeVertex* cube = GetSkyboxCubeVertices();
    const float expectedUV[6][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 1}, {1, 0}, {0, 0}};
    const int axis[kSkyboxFaceCount] = {2, 2, 0, 0, 1, 1};
    const float sign[kSkyboxFaceCount] = {1, -1, 1, -1, 1, -1};
    for (int face = 0; face < kSkyboxFaceCount; ++face)
    {
        for (int i = 0; i < kSkyboxVerticesPerFace; ++i)
        {
            const SkyboxCubeVertex& v = cube[face * kSkyboxVerticesPerFace + i];
            EXPECT_EQ(v.position[axis[face]], sign[face]) << face << "/" << i;
            EXPECT_EQ(v.uv[0], expectedUV[i][0]) << face << "/" << i;
            EXPECT_EQ(v.uv[1], expectedUV[i][1]) << face << "/" << i;
            EXPECT_EQ(v.color[3], 255);
        }
    }
}
