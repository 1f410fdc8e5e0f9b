#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// The two sky meshes, as the device buffers hold them: a cube of six two-triangle faces for
// six-sided sky materials (pass i draws face i), and a unit sphere whose triangles gather
// around the horizon, where sky shaders change fastest. Both are opaque white.

struct SkyboxCubeVertex
{
    float position[3];
    uint8_t color[4];
    float uv[2];
};
static_assert(sizeof(SkyboxCubeVertex) == 24, "sky cube vertices are 24 bytes");

struct SkyboxSphereVertex
{
    float position[3];
    uint8_t color[4];
    // The position again: sphere sky shaders look the sky up by direction.
    float uv[3];
};
static_assert(sizeof(SkyboxSphereVertex) == 28, "sky sphere vertices are 28 bytes");

constexpr int kSkyboxFaceCount = 6;
constexpr int kSkyboxVerticesPerFace = 6;
constexpr int kSkyboxCubeVertexCount = kSkyboxFaceCount * kSkyboxVerticesPerFace;

// Faces +Z, -Z, +X, -X, +Y, -Y in that order, each as the triangles (A, B, C) and (A, C, D).
const SkyboxCubeVertex* GetSkyboxCubeVertices();

// The octahedron subdivided three times (512 triangles), then refined near the horizon (two
// steps unless told otherwise); a non-indexed triangle list.
constexpr int kSkyboxHorizonSteps = 2;
void BuildSkyboxSphereVertices(dynamic_array<SkyboxSphereVertex>& vertices, int horizonSteps = kSkyboxHorizonSteps);
