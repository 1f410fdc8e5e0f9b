#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"

// One submesh, shared by the mesh that owns it and the device that draws it. Its first seven
// words have the layout of a DrawBuffersRange, so the device can take a submesh as its draw
// range. Index positions are byte offsets into the mesh's 16-bit index buffer, here and in the
// draw range alike.
struct SubMesh
{
    int32_t topology = 0;            // 0 triangles, 1 strip, 2 quads, others lines or points
    uint32_t firstByte = 0;          // of the first index
    uint32_t indexCount = 0;
    int32_t baseVertex = 0;          // always 0 for meshes
    uint32_t firstVertex = 0;        // the vertices the indices reference
    uint32_t vertexCount = 0;
    uint32_t reserved = 0;           // the draw range's seventh word, 0 for meshes
    uint32_t triangleListFirstByte = 0;  // where the upload placed the triangle-list copy of a
    uint32_t triangleListIndexCount = 0; // strip or quad submesh
    AABB localAABB;
};
static_assert(sizeof(DrawBuffersRange) == 7 * sizeof(uint32_t), "a draw range is seven words");
static_assert(offsetof(SubMesh, triangleListFirstByte) == sizeof(DrawBuffersRange),
              "a submesh starts with its draw range");
