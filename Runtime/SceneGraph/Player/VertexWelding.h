#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// Per-vertex skin influences as collision meshes store them.
struct WeldSkinInfluence
{
    float weight[4];
    int32_t boneIndex[4];
};

// The largest vertex count the 16-bit remap and index values can address.
constexpr size_t kMaxWeldVertexCount = 65536;

// Merges vertices with equal positions (and, with skin, equal influences): positions shrink to
// the kept vertices, every index is rewritten through the remap. Returns false, leaving
// positions and indices untouched, when nothing was welded or when there are more vertices
// than a 16-bit remap can address (the remap is then left empty).
bool WeldVertices(dynamic_array<Vector3f>& positions, dynamic_array<uint16_t>& indices,
                  dynamic_array<uint16_t>& remap);
bool WeldVerticesWithSkin(dynamic_array<Vector3f>& positions, dynamic_array<WeldSkinInfluence>& skin,
                          dynamic_array<uint16_t>& indices, dynamic_array<uint16_t>& remap);
