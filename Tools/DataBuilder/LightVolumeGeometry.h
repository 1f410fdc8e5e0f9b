#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Math/Vector3.h"

// The shapes the deferred lights draw their volumes with, as plain triangle lists wound the
// engine's front-face way seen from outside. Each encloses the volume it stands for, so that no
// lit pixel falls between its flat faces: the spheres the unit sphere, the pyramid the unit cone.
struct LightVolumeGeometry
{
    std::vector<Vector3f> positions;
    std::vector<int32_t> triangles;
};

// "icosahedron.fbx": 12 vertices, 20 faces.
LightVolumeGeometry MakeIcosahedronGeometry();
// "icosphere.fbx": the icosahedron subdivided twice, 162 vertices, 320 faces.
LightVolumeGeometry MakeIcosphereGeometry();
// "pyramid.fbx": the apex at the origin, a square base of half-edge 1 at z = 1, which holds the
// circle of radius 1 a spot light's cone reaches there once scaled by range / cotangent.
LightVolumeGeometry MakePyramidGeometry();

// The built-in resource names of the three shapes.
inline constexpr const char kIcosahedronMeshName[] = "icosahedron.fbx";
inline constexpr const char kIcosphereMeshName[] = "icosphere.fbx";
inline constexpr const char kPyramidMeshName[] = "pyramid.fbx";
