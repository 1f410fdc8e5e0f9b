#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/MeshesRenderers/StrideIterator.h"

// Area-weighted vertex normals: each triangle adds the cross product of its two edges from its
// first corner (not normalised, so larger triangles weigh more) to its three vertices; then each
// sum is normalised, a zero sum staying zero. Positions and normals may lie inside interleaved
// vertex streams; every triangle index must be below vertexCount.
void ComputeVertexNormals(StrideIterator<Vector3f> positions, const uint32_t* triangles, uint32_t vertexCount,
                          uint32_t triangleCount, StrideIterator<Vector3f> normals);
